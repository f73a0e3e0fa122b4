-- Kiri runs ahead: faces of the second image (10-13 stand higher), then she leaves.
g_ADVObject:active(kiri, 1, 10)
say(kiri, "わたし、先に行って見てくるね！", 11)
say(kiri, "ぺるの、あとでね！", 13)
g_ADVObject:deleteChara(kiri)
narrate("キリは、なみうちぎわを走っていった。")
