-- World 2: automatic mode (the scene goes on by itself) with a voice, then back to normal input.
g_ADVObject:active(kiri, 0, 0)
g_ADVObject:setAutoMode(true, nil, nil, nil)
g_ADVObject:messageWithVoice(kiri, "自動で進むよ。", 2, 0)
say(kiri, "もう一行。", 1)
g_ADVObject:setAutoMode(false, nil, nil, nil)
say(kiri, "ここからは手で。", 0)
