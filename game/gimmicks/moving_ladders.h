// Classes (type ids): Hasigo_Move (157), Hasigo_Kasoku (158).
// Ladders that move while she climbs them: one that rides the rail track, one that shoots off along a line.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 157 (Kind 150). Starts along the rail track (rail.h) the first time she climbs it: ParamA
// speed (px per frame), Angle extra ladder cells below its cell (4 when 0), Param its direction. Start
// tiles give their direction without snapping it. Back home at a standstill when she is sent back.
class Hasigo_Move : public cEnemyObjectBase {
public:
    Hasigo_Move();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Running = 0;
    uint8_t Held = 0;  // she holds this ladder
    int Speed = 0;

    int& RailSpeed() { return ParamA; }  // px per frame

    int& Direction() { return Param; }  // its rail direction (RailDir), 0 at a standstill
};

// Factory type 158 (Kind 150). Shoots off along Angle the first time she climbs it, accelerating by 0.2 a
// frame to 10 px per frame, and stops after Param2 frames (180 when 0); ParamD extra ladder cells (4 when
// 0). Param 0 waiting, 1 travelling, 2 arrived. Jumping off it gives her its speed.
class Hasigo_Kasoku : public cEnemyObjectBase {
public:
    Hasigo_Kasoku();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Started = 0;
    uint8_t Held = 0;

    int& ExtraCells() { return ParamD; }  // ladder cells below its own (4 when 0)

    int& Trip() { return Param; }           // 0 waits, 1 travels, 2 arrived
    float& TripFrames() { return Param2; }  // 180 when 0
};

// The length of the rail drawn under a shooting ladder travelling for `frames` frames: 0.1 x frames squared
// up to 50 frames, then 250 + 10 a frame (pixels).
float KasokuRailLength(float frames);
