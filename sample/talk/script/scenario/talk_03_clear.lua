-- Stage 3 clear: stage effects spawned behind the talk.
for i = 0, 4 do
  cCharacterManagerObj:CreateEffect(200 + i * 200, 300, 3, 1, 0, 0, 255, -4, 1, 0, 60)
end
narrate("キラキラ！")
