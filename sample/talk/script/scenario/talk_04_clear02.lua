-- Tobi reads his old map: the old sheet at the left and the right half, mirrored on the right.
g_ADVObject:active(tobi, 1, 3)
say(tobi, "地図だと、こっちの道は……", 5)
g_ADVObject:setMirror(2, true)
g_ADVObject:active(tobi, 2, 5)
say(tobi, "いや、こっちだな！", 5)
