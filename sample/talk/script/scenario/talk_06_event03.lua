-- World 6 event, third (also scene 32).
g_ADVObject:active(kiri, 1, 5)
say(kiri, "行くよ！", 5)
