-- World 4, second: the ending's presentation faded in, then the usual one.
g_MossSpireADVObject:setEndingMode(30)
narrate("おわりの画面。")
g_MossSpireADVObject:setDefaultMode(30)
narrate("いつもの画面。")
