-- A voice from the sky: the message moved up the screen, then back.
g_MossSpireADVObject:setMessagePos(100, 200)
narrate("空の上から、小さな声がきこえる。「ここだよ……」")
g_MossSpireADVObject:resetMessagePos()
narrate("ぺるのは、夜空を見あげた。")
