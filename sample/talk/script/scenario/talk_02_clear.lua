-- Aqua's defeat (2_5): music and the three interface sounds as the sea calms down.
g_ADVObject:changeBGM(1)
g_ADVObject:playSE(0)
narrate("ざぶん……")
g_ADVObject:playSE(1)
g_ADVObject:playSE(2)
narrate("アクアが星をかえした。")
