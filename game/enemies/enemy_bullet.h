// The pooled enemy shot (least form until the enemy shots are built): the members a launch writes.
#pragma once

#include <cstdint>

#include "game/enemy_object_base.h"
#include "game/object_types.h"

class EnemyBullet : public cEnemyObjectBase {
public:
    // The pool row of the type table: kind 400, always active (never switched off by the camera) and
    // returned to the pool off screen, among others.
    EnemyBullet() { ApplyEnemyBulletRow(*this); }

    int SpareColor[3] = {255, 255, 255};  // not read
    uint8_t SparkDone = 0;                // an element-7 shot has made its water spark (once per launch)
    uint8_t StopsAtSolids = 1;
    int PulseHeight = 60;  // drawn height of shot kinds 20-23, pixels
    uint8_t PulseGrowing = 0;
    int Alpha = 255;     // draw alpha; 250 at launch
    float Distance = 0;  // path length travelled, pixels (sum of |dx| + |dy|)
    int Spare = 0;       // 0 again at every launch; not read
};
