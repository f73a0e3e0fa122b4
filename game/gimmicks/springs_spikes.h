// Classes (type ids): Bane (61-64), Toge_Normal (65-68), Toge_Death (69-72), ScrewTogebar (120, 121),
//   TogeGear (142).
// Springs, spike blocks, the turning spiked bar and the spiked gear that grinds through blocks.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory types 61-64 (Kind 61). A spring block: Angle its direction (8 or 0 up, 2 down, 4 left, 6 right),
// Vx the launch speed (px per frame), Param its look (0, 1, 2). Launches her, whatever her invincibility,
// and the objects whose spring flag (WorkFlag2) is set. Dir 10 while the bounce animation runs.
class Bane : public cEnemyObjectBase {
public:
    Bane();
    void CheckCollision() override;
    void Draw() override;

    int& Look() { return Param; }  // 0, 1 or 2
};

// The spike blocks' base: the spiked side both kinds read.
class cSpikeBlock : public cEnemyObjectBase {
public:
    int& Side() { return Param; }  // the spiked side: 8 top, 2 bottom, 4 left, 6 right
    int Side() const { return Param; }
};

// Factory types 65-68 (Kind 64). A spike block: Param the spiked side (8 top, 2 bottom, 4 left, 6 right).
// Touching that side costs a life; its bottom side does not hurt where a solid neighbour covers the edge.
class Toge_Normal : public cSpikeBlock {
public:
    Toge_Normal();
    void CheckCollision() override;
    void Draw() override;
};

// Factory types 69-72 (Kind 64). A deadly spike block: touching its spiked side sends her back to her last
// safe ground, also during the invincibility after a hit (then without a life lost).
class Toge_Death : public cSpikeBlock {
public:
    Toge_Death();
    void CheckCollision() override;
    void Draw() override;
};

// Factory types 120 and 121 (Kind 120). A spiked bar turning about its centre: ParamD half length, ParamA
// half thickness (px), Param2 turn a frame (16-bit units, half under the Slow spell), Angle start angle.
// Hurts through her collision (its box turned by Angle16). Its angle is kept inside one turn.
class ScrewTogebar : public cEnemyObjectBase {
public:
    ScrewTogebar();
    void Act() override;
    void Draw() override;

    int& HalfLength() { return ParamD; }     // pixels
    int& HalfThickness() { return ParamA; }  // pixels
    float& TurnStep() { return Param2; }     // 16-bit a frame
};

// Factory type 142 (Kind 142). A spiked gear: after Param2 frames it travels along Angle at Vx and destroys
// every object (doors and goals excepted) and every solid or platform map chip it meets, leaving the holes
// empty in the collision grid.
class TogeGear : public cEnemyObjectBase {
public:
    TogeGear();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    float& StartFrames() { return Param2; }  // before it travels
};
