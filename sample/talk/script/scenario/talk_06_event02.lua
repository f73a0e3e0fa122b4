-- Tobi keeps watch (also scene 31).
g_ADVObject:active(tobi, 2, 3)
say(tobi, "おれはここで見はってる。", 3)
