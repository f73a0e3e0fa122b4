-- The story scene on the upper floor of 1_0 (once a slot): a dream shown in the ending's presentation
-- (faded in), then the usual one as ぺるの wakes.
g_MossSpireADVObject:setEndingMode(30)
narrate("ゆめの中で、だれかが泣いていた。\n「ひとりは、さびしいよ……」")
g_MossSpireADVObject:setDefaultMode(30)
narrate("ぺるのは目をさました。")
