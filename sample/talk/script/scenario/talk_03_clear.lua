-- The twin sisters' defeat (3_5): stage effects spawned behind the talk as their stars fly home.
for i = 0, 4 do
  cCharacterManagerObj:CreateEffect(200 + i * 200, 300, 3, 1, 0, 0, 255, -4, 1, 0, 60)
end
narrate("キラキラ！　星が空へかえっていく。")
