// Classes (type ids): BrakeBlock (74), BrakeBlock_Fire (75), BrakeBlock_Ice (79), FakeBlock_Move (90),
//   KakusiBlock (139), IceBlock_melt (143), ItemBlock (164), IcePall (511).
// Blocks that react to what hits them: the breakable blocks (plain, burning, icy), the ice block that thaws
// and freezes, the ice pillar, the hidden block, the item block and the block drawn as a map chip.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 74 (Kind 74): a solid block that the ball and blast weapons (elements 8 and 9) break.
class BrakeBlock : public cEnemyObjectBase {
public:
    BrakeBlock();
    void CheckCollision() override;
    void Draw() override;

protected:
    // The look of the broken pieces (3 plain, 4 fire, 5 ice).
    explicit BrakeBlock(int pieces) : m_Pieces(pieces) {}
    // The class's own rules, run after the shot tests and before the break test.
    virtual void ApplyRules() {}
    void Break();

    int m_Pieces = 3;
};

// Factory type 75 (Kind 75): a burning block that hurts her until water or ice puts it out (State 0
// burning, 1 put out); harmless while Ball or AquaBall is her selected spell.
class BrakeBlock_Fire : public BrakeBlock {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kBurning = 0,  // hurts unless she rolls as a ball
        kPutOut = 1,
    };

    BrakeBlock_Fire();
    void Draw() override;
    void PutOut();

protected:
    void ApplyRules() override;
};

// Factory type 79 (Kind 79): an icy block that fire thaws for good (State 0 icy, 1 thawed).
class BrakeBlock_Ice : public BrakeBlock {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kFrozen = 0,  // slippery
        kMelted = 1,
    };

    BrakeBlock_Ice();
    void Draw() override;

protected:
    void ApplyRules() override;
};

// Factory type 143 (Kind 143): a solid ice block that fire thaws and ice freezes again, as often as they
// reach it (State 0 icy, 1 thawed).
class IceBlock_melt : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kFrozen = 0,  // slippery
        kMelted = 1,  // fire melts it, ice freezes it again
    };

    IceBlock_melt();
    void CheckCollision() override;
    void Draw() override;
};

// Run-time type 511 (Kind 511), raised by the world-5 boss: an ice pillar that takes the heroine's shots and
// swallows the older kind-1 enemy shots, throwing them back out upward.
class IcePall : public cEnemyObjectBase {
public:
    IcePall();
    void CheckCollision() override;
    void Draw() override;
};

// Factory type 139 (Kind 85): invisible and passable until she jumps into it from below in normal gravity
// (Param 0 hidden, 1 revealed); then solid and drawn.
class KakusiBlock : public cEnemyObjectBase {
public:
    KakusiBlock();
    void CheckCollision() override;
    void Draw() override;

    int& Found() { return Param; }  // 1 once she has hit it from below
};

// Factory type 164 (Kind 164): a solid block that opens once, bumped from below or hit by the basic shot,
// and gives what Param says (0 a coin, 1 ten coins, 2 a LifeUP, 3 a OneUP, 10 a medal of spell trunc(Vx)).
class ItemBlock : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kClosed = 0,
        kOpened = 1,
    };

    ItemBlock();
    void CheckCollision() override;
    void Draw() override;
    void Open();

    int& Content() { return Param; }  // what it gives, as the stage file says
};

// Factory type 90 (Kind 90): a solid block (as an object) that looks like map chip Param.
class FakeBlock_Move : public cEnemyObjectBase {
public:
    FakeBlock_Move();
    void Act() override;
    void Draw() override;

    int& ChipLook() { return Param; }  // the map chip it looks like
};

// The source rectangle of map chip `chip` in the chip sheet as FakeBlock_Move draws it; false for chips it
// does not draw (below 1, from 400).
bool FakeBlockChipRect(int chip, float& x, float& y, float& w, float& h);
