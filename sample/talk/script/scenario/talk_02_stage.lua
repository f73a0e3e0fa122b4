-- A shooting star: a picture drawn with effects (it slides in and fades), and a cached picture.
g_ADVObject:createCache("talk/bg/bg02.png")
local picture = g_ADVObject:drawImage(11, "talk/auto.png", CADVPoint(600, 200), CADVRect(0, 0, 64, 55), false)
local effect = DrawEffect()
effect:move(0, 30, 0, 100, 0)
effect:alpha(30, 30, -128, 0)
picture:SetDrawEffect(effect)
narrate("ながれ星がひとつ、海へおちていった。")
picture:SetDelete(0)
