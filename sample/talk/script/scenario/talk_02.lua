-- The world-2 boss Aqua's intro (2_5): the first two lines go on by themselves (automatic mode, the first
-- with a voice), then back to normal input.
g_ADVObject:active(kiri, 0, 0)
g_ADVObject:setAutoMode(true, nil, nil, nil)
g_ADVObject:messageWithVoice(kiri, "アクアが来る！", 2, 0)
say(kiri, "はやーい！", 1)
g_ADVObject:setAutoMode(false, nil, nil, nil)
say(kiri, "とっしんをよけて！", 0)
