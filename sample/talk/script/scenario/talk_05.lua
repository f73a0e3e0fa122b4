-- World 5: coloured spans.
g_ADVObject:active(kiri, 0, 6)
say(kiri, "<color:-65536>赤</color>と<white>白</white>と<color:-16711936>緑</color>。", 6)
