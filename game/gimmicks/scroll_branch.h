// Classes (type ids): ScrollBunki (226).
// The branch marker of the auto-scroll routes.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 226 (Kind 226). A glowing ring on the route: touched, it switches the auto-scroll to route
// group Angle (from the speed of that group's point 0, toward its point 1), and every branch marker on
// screen is used up with it (they fade out in 40 frames). StartActiveParam not 0: a hidden marker that works
// the same but shows nothing. Vx is its alpha.
class ScrollBunki : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWaiting = 0,
        kUsed = 1,  // fades out over 40 frames
    };

    ScrollBunki();
    void CheckCollision() override;
    void Draw() override;
    bool IsHidden() const { return StartActiveParam != 0; }
};
