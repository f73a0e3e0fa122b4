-- A fork in the path: a question from both.
g_ADVObject:active(kiri, 0, 0)
g_ADVObject:active(tobi, 3, 0)
g_ADVObject:messageMulti("tobi;kiri", "どっちへ行く？", nil)
