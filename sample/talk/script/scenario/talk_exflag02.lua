-- Extra 2: Tobi's voice.
g_ADVObject:active(tobi, 3, 1)
g_ADVObject:messageWithVoice(tobi, "声つき。", 1, 1)
