// Classes (type ids): ScrollPoint (225).
// The scroll marker: an invisible stage object that carries one point of an auto-scroll route.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 225. Its spawn values are the route data that cAutoScroll::TargetNextPoint reads (see
// kScrollPointKind in game/stage/auto_scroll.h); the object itself does nothing but keep its box (the base
// Act) and draws nothing (the base Draw). Not solid, not hurting, not damageable, no contact with objects.
class ScrollPoint : public cEnemyObjectBase {
public:
    ScrollPoint();
};
