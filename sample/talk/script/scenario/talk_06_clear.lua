-- The ending, after the last boss's defeat (6_8): the ending's presentation over its picture.
g_MossSpireADVObject:setEndingMode(0)
g_ADVObject:drawBG(2)
narrate("やったね！")
narrate("星は夜空へかえっていった。")
narrate("ヴィアシーラにも友だちができた。")
