-- World 3: a screen transition to black and back.
g_ADVObject:active(tobi, 3, 1)
say(tobi, "暗くなるぞ。", 1)
cWipeManagerObj:WipeSet(WipePaternNum.Normal)
pause(40)
cWipeManagerObj:WipeSet(WipePaternNum.None)
say(tobi, "明るくなった。", 0)
