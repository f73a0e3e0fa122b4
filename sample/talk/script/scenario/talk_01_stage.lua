-- Stage 1: narration, a mirrored character and a short pause.
narrate("風がふいている。")
g_ADVObject:setMirror(1, true)
g_ADVObject:active(tobi, 1, 2)
pause(30)
say(tobi, "こっちを向いてるぞ。", 2)
