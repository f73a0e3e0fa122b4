-- Marin's defeat (1_5): she gives the stars back, and the player picks an answer. Choices are not drawn,
-- so the message names them first (Up or Down picks, Decide takes it).
g_ADVObject:active(kiri, 0, 0)
say(kiri, "マリンが星をくれた！　上：おれい　下：またね", 0)
local taken = choose({"おれい", "またね"})
if taken == 0 then
  say(kiri, "ありがとう！", 1)
else
  say(kiri, "またあそぼうね！", 1)
end
