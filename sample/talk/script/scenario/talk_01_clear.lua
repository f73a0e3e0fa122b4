-- Stage 1 clear: a choice. Choices are not drawn, so the message names them first (Up or Down picks,
-- Decide takes it).
g_ADVObject:active(kiri, 0, 0)
say(kiri, "次はどうする？　上：すすむ　下：やすむ", 0)
local taken = choose({"すすむ", "やすむ"})
if taken == 0 then
  say(kiri, "すすもう！", 4)
else
  say(kiri, "すこしやすもう。", 1)
end
