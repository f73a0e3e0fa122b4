-- Characters of the sample talk scenes (ぺるの's friends Kiri and Tobi; she herself speaks in the
-- narration), registered once when the talk player starts with
-- g_ADVObject:regChara(name, picture folder, display name); each name also becomes a Lua global.
-- kiri: a body with a face sheet (faces 0-7, and 10-13 on a second image standing higher).
g_ADVObject:regChara("kiri", "talk/chara/kiri", "キリ")
-- tobi: an old sheet of whole pictures (faces 0-5).
g_ADVObject:regChara("tobi", "talk/chara/tobi", "トビ")
