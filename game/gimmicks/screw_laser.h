// Classes (type ids): ScrewLaser (426).
// The turning beam of the last boss's battle: up to 40 points 40 px apart that hurt once fully charged.
#pragma once

#include "game/core/enemy_object_base.h"

// Type 426 (Kind 426), made at run time. Param2 the number of beam points minus one (clamped to 0-39),
// Vx the turn a frame (16-bit units, half under the Slow spell), Angle the start angle, Param its look and
// damage mode (2 = defeat at once). Its charge (held in the tint alpha) is 40 until Frame 119, rises by 20 a
// frame from Frame 120 to 255 (reached on Frame 130), and from Frame 2061 falls by 40 a frame: the beam ends
// at 0 or below, on Frame 2067. It hurts only at full charge.
class ScrewLaser : public cEnemyObjectBase {
public:
    static constexpr int kPoints = 40;

    ScrewLaser();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    // The last point used: Param2 clamped to 0-39.
    int LastPoint() const;

    float PointX[kPoints] = {};
    float PointY[kPoints] = {};

    int& Look() { return Param; }                 // its look and damage (2 defeats at once)
    float& LastPointSetting() { return Param2; }  // the points minus one
    float LastPointSetting() const { return Param2; }
};
