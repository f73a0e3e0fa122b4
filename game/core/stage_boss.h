// The stage's one boss as the object core sees it. The boss (g_Boss, a cBossBase of game/bosses/) sits on a
// higher floor; the boss floor defines these in game/bosses/stage_boss.cpp. The core only switches the boss
// on around the camera and has the factory replace it.
#pragma once

class cEnemyObjectBase;
enum class eObjectClass : int;

// The boss in play, as an object, or null.
cEnemyObjectBase* StageBoss();
// Drops the boss in play first (so that it is never alive beside the new one), then makes a boss of class
// `cls` in its place and returns it for the factory to place. A class that makes no boss leaves no boss and
// returns null.
cEnemyObjectBase* ReplaceStageBoss(eObjectClass cls);
