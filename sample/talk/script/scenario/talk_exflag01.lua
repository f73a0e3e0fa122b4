-- Extra 1 (the game loads its compiled companion, talk_exflag01.bin).
g_ADVObject:active(kiri, 0, 2)
say(kiri, "おまけの話。", 2)
