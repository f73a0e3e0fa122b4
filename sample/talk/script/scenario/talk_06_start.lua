-- In the dream sea everyone floats: Kiri's picture given an effect of its own.
g_ADVObject:active(kiri, 0, 7)
local picture = g_ADVObject:getCharDrawObjByPos(0)
if picture then
  local effect = DrawEffect()
  effect:movePersistent(0, 60, 0, -10, 0)
  picture:AddDrawEffect(effect)
end
say(kiri, "夢の海だと、からだがふわふわうくよ。", 7)
