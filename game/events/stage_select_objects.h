// Classes (type ids): StageSelect_Stage (240, 243), StageSelect_Road (241), StageSelect_Shop (242).
// The world-map markers: stage, road and shop cells. No world map runs in this game, so they are plain
// objects with their constructor values and nothing beyond the base.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory types 240 and 243: a stage cell of the world map (kind 240).
class StageSelect_Stage : public cEnemyObjectBase {
public:
    StageSelect_Stage();
};

// Factory type 241: a road cell (kind 241).
class StageSelect_Road : public cEnemyObjectBase {
public:
    StageSelect_Road();
};

// Factory type 242: a shop cell (kind 242).
class StageSelect_Shop : public cEnemyObjectBase {
public:
    StageSelect_Shop();
};
