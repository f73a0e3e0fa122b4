-- Stage 2 clear: music and the three interface sounds.
g_ADVObject:changeBGM(1)
g_ADVObject:playSE(0)
narrate("ゴゴゴ……")
g_ADVObject:playSE(1)
g_ADVObject:playSE(2)
narrate("月の音と魔法の音。")
