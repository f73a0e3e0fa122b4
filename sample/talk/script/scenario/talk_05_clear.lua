-- Stage 5 clear: a wait that input cannot cut, and a line that a held Skip must let go of first.
narrate("待って……")
g_ADVObject:waitMust(30)
g_ADVObject:stopFast()
narrate("はい。")
