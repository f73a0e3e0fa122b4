-- The last boss Viashira's intro (6_8): full-screen pictures; numbers outside the table show nothing.
g_ADVObject:drawBG(5)
narrate("夢の海のいちばん奥。")
g_ADVObject:drawBG(6)
g_ADVObject:drawBG(-1)
g_ADVObject:drawBG(4)
narrate("ヴィアシーラひめが待っていた。")
