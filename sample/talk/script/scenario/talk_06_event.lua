-- Everyone falls asleep: the friends leave; narration at the right side.
g_ADVObject:active(kiri, 0, 0)
g_ADVObject:active(tobi, 3, 0)
g_ADVObject:deleteAllChara()
narrate("みんな、ねむってしまった……")
g_ADVObject:messageNoName("だれかが、よんでいる。", 3)
