-- Hiding from a sleeping guard: a wait that input cannot cut, and a line that a held Skip must let go of
-- first.
narrate("しーっ……しずかに。")
g_ADVObject:waitMust(30)
g_ADVObject:stopFast()
narrate("……よし、ねむってる。今のうちだ。")
