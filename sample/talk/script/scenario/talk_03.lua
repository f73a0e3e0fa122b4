-- The twin sisters' intro (3_5): the screen goes black and comes back, and Aqua and Marin stand together.
g_ADVObject:active(tobi, 3, 1)
say(tobi, "海が暗いぞ！", 1)
cWipeManagerObj:WipeSet(WipePaternNum.Normal)
pause(40)
cWipeManagerObj:WipeSet(WipePaternNum.None)
say(tobi, "ふたごの星だ！", 0)
