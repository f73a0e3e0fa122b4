-- Opening: the two travellers arrive at the lake. Ruby over the kanji, a voice, a red span; a second
-- speaker on the right; the backlog can be opened from the third line on.
g_ADVObject:drawBG(3)
g_ADVObject:active(kiri, 0, 0)
g_ADVObject:messageWithVoice(kiri, "ここが<rubi:ほし>星</rubi>の<rubi:みずうみ>湖</rubi>。", 1, 0)
g_ADVObject:inactive(tobi, 3, 0)
say(tobi, "やっと着いたな。<red>夜</red>になる前に行こう。", 1)
say(kiri, "うん、行こう！", 4)
narrate("ふたりは湖へ歩きだした。")
