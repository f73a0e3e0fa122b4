-- Stage 4 clear: faces of the second image (10-13 stand higher), then Kiri leaves.
g_ADVObject:active(kiri, 1, 10)
say(kiri, "ちがう顔。", 11)
say(kiri, "もうひとつ。", 13)
g_ADVObject:deleteChara(kiri)
narrate("キリは去った。")
