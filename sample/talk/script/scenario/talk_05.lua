-- The talk point on the upper floor of 1_0 (Up on it, as often as she likes): Kiri and Tobi's tips, with
-- coloured spans.
g_ADVObject:active(kiri, 0, 6)
g_ADVObject:active(tobi, 3, 0)
say(kiri, "ドアの前で<color:-65536>上</color>をおすと、中に入れるよ。", 6)
say(tobi, "<white>星</white>のかけらも<color:-16711936>月</color>もさがそうな。", 1)
