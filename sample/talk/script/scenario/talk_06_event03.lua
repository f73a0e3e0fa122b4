-- Kiri goes on (also scene 32).
g_ADVObject:active(kiri, 1, 5)
say(kiri, "ぺるの、行こう！", 5)
