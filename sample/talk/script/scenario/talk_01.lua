-- The world-1 boss Marin's intro (1_5): both friends speak at once (a shared label; icons keep their
-- 30-pixel space), then a warning with spans that change size.
g_ADVObject:active(kiri, 0, 1)
g_ADVObject:active(tobi, 2, 0)
g_ADVObject:messageMulti("kiri;tobi", "<icon:star/>マリンが星をもってる！<icon:star/>", {2, 1})
say(kiri, "<size:30>かさ</size>に<tume>気をつけて</tume>！", 0)
