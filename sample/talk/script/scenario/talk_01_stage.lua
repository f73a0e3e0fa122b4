-- A walk-in on the beach: narration, Tobi mirrored to face the others, a short pause.
narrate("しおかぜが、ふいている。")
g_ADVObject:setMirror(1, true)
g_ADVObject:active(tobi, 1, 2)
pause(30)
say(tobi, "おーい、こっちだ！　星が光ってるぞ。", 2)
