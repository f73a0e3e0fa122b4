-- World 6: full-screen pictures; numbers outside the table show nothing.
g_ADVObject:drawBG(5)
narrate("森の奥。")
g_ADVObject:drawBG(6)
g_ADVObject:drawBG(-1)
g_ADVObject:drawBG(4)
narrate("夜の森。")
