-- Opening: ぺるの and her friends Kiri and Tobi reach the shore of the dream sea, where the stars of the
-- night sky are falling into the water. Ruby over the kanji and a voice in the first line, a red span in
-- Tobi's; Tobi waits dimmed on the right until he speaks.
g_ADVObject:drawBG(3)
g_ADVObject:active(kiri, 0, 0)
g_ADVObject:messageWithVoice(kiri, "ここが<rubi:ゆめ>夢</rubi>の<rubi:うみ>海</rubi>。", 1, 0)
g_ADVObject:inactive(tobi, 3, 0)
say(tobi, "星が海に落ちていく。このままじゃ<red>夜</red>がおわらないぞ。", 1)
say(kiri, "ぺるの、星をとりもどしに行こう！", 1)
narrate("「まかせて！」ぺるのは大きくうなずいた。")
