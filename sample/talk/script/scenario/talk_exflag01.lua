-- Extra 1 (the game loads its compiled companion, talk_exflag01.bin): Kiri's question.
g_ADVObject:active(kiri, 0, 2)
say(kiri, "かくれた星のかけら、見つけた？", 2)
