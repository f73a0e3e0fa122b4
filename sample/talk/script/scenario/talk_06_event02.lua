-- World 6 event, second (also scene 31).
g_ADVObject:active(tobi, 2, 3)
say(tobi, "ここで待つ。", 3)
