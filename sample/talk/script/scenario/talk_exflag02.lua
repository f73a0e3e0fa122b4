-- Extra 2: Tobi's secret, with his voice.
g_ADVObject:active(tobi, 3, 1)
g_ADVObject:messageWithVoice(tobi, "かけらが何こあるかは、ないしょだ！", 1, 1)
