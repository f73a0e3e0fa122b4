-- World 6 event: everyone leaves; narration at the right side.
g_ADVObject:active(kiri, 0, 0)
g_ADVObject:active(tobi, 3, 0)
g_ADVObject:deleteAllChara()
narrate("だれもいない。")
g_ADVObject:messageNoName("右から。", 3)
