-- World 1: both speak at once (a shared label), icons keep their 30-pixel space, spans change size.
g_ADVObject:active(kiri, 0, 1)
g_ADVObject:active(tobi, 2, 0)
g_ADVObject:messageMulti("kiri;tobi", "せーの、<icon:star/>スタート<icon:star/>！", {2, 1})
say(kiri, "<size:30>大きい</size>声と<tume>つめた文字</tume>。", 0)
