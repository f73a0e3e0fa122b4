-- World 4: the message moved up the screen, then back.
g_MossSpireADVObject:setMessagePos(100, 200)
narrate("上に出る文字。")
g_MossSpireADVObject:resetMessagePos()
narrate("元の位置。")
