// Classes (type ids): Bird (42), HadeFish_Ao (80), HadeFish_Aka (81), HadeFish_Ki (82), MaruFish_Green (83),
//   MaruFish_Blue (84), MaruFish_Red (85), MaruFish_Black (86), Iruka_Blue (88), Iruka_Pink (89),
//   NormalKajiki (105), AngleKajiki (106), Manbou (195), Tinanago (196).
// The sea creatures (types 42, 80-86, 88, 89, 105, 106, 195, 196): swordfish, the striped and round fish,
// the two rideable dolphins, the bird over the water, the sunfish and the garden eel. Most swim only while a
// Water object marks them and drop out of the air when they leave it.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// The water marks: SparkleTimer counts the frames in water (max(c, 0) + 1 a frame inside, - 1 a frame
// outside), SparkleHold is the in-water flag of the last collision pass. AlwaysActiveParam is the fall
// speed out of water (the spawn record's always-active value lands there).

// 105: a swordfish speeding up from rest to its spawn speed along its heading.
class NormalKajiki : public cEnemyObjectBase {
public:
    NormalKajiki() { ApplyNormalKajikiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 106: the same on a round hit, its own sprite row.
class AngleKajiki : public cEnemyObjectBase {
public:
    AngleKajiki() { ApplyAngleKajikiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 80: swims in 120-frame strokes while in water, falls in the air.
class HadeFish_Ao : public cEnemyObjectBase {
public:
    HadeFish_Ao() { ApplyHadeFish_AoRow(*this); }
    void Act() override;
    void Draw() override;
};

// 81: swims up faster and faster (Param 0) and leaps out of the water against gravity.
class HadeFish_Aka : public cEnemyObjectBase {
public:
    HadeFish_Aka() { ApplyHadeFish_AkaRow(*this); }
    void Act() override;
    void Draw() override;

    int& Rises() { return Param; }  // 0 swims up faster and faster
};

// 82: swims straight and homing in turns of 240 frames; at the surface it turns back down.
class HadeFish_Ki : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kSwim = 0,  // 240 frames along its heading
        kHome = 1,  // 240 frames homing on her
    };

    HadeFish_Ki() { ApplyHadeFish_KiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 83: shuttles along its heading in water.
class MaruFish_Green : public cEnemyObjectBase {
public:
    MaruFish_Green() { ApplyMaruFish_GreenRow(*this); }
    void Act() override;
    void Draw() override;
};

// 84: swims straight (Param 0) or in a circle (Param 1, Param2 a frame, 1000 when 0).
class MaruFish_Blue : public cEnemyObjectBase {
public:
    MaruFish_Blue() { ApplyMaruFish_BlueRow(*this); }
    void Act() override;
    void Draw() override;

    int& Course() { return Param; }       // 0 straight, 1 in a circle
    float& TurnStep() { return Param2; }  // 16-bit a frame in a circle (1000 when 0)
};

// 85: cruises until the heroine is within Param2 (160 when 0), then chases her until she is 280 off.
class MaruFish_Red : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kSwim = 0,
        kChase = 1,  // from within its sight range until she is 280 px away
    };

    MaruFish_Red() { ApplyMaruFish_RedRow(*this); }
    void Act() override;
    void Draw() override;

    float& SightRange() { return Param2; }  // pixels (160 when 0)
};

// 86: swims; on its first frame out of the water it turns back once and falls until water takes it again
// (WorkFlag1 holds the fall).
class MaruFish_Black : public cEnemyObjectBase {
public:
    MaruFish_Black() { ApplyMaruFish_BlackRow(*this); }
    void Act() override;
    void Draw() override;

    int& Swims() { return Param; }  // 0 swims along its heading
};

// The dolphins' base: the fields both give the same meaning.
class cDolphin : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kSwim = 0,
        kLeap = 1,      // out of the water, falling back
        kDiveBack = 2,  // under water again, rising to its heading
    };

    int& Moves() { return Param; }          // 0 swims, leaps and dives; any other value keeps still
    float& StaysInMap() { return Param2; }  // 1 keeps it inside the map's sides
    float& RestVy() { return Work6; }       // the vertical speed it dives back to, pixels a frame
};

// 88: a dolphin the heroine rides, swimming, leaping out and diving back (Param 0).
class Iruka_Blue : public cDolphin {
public:
    Iruka_Blue() { ApplyIruka_BlueRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Riding = 0;  // the heroine stands on it
};

// 89: the pink dolphin: the same moves, its own sprites and a faster tail.
class Iruka_Pink : public cDolphin {
public:
    Iruka_Pink() { ApplyIruka_PinkRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Riding = 0;
};

// 42: a bird flying straight (Param 0), re-aiming off screen (1) or homing for 180 frames (2).
class Bird : public cEnemyObjectBase {
public:
    Bird() { ApplyBirdRow(*this); }
    void Act() override;
    void Draw() override;

    int& Flight() { return Param; }  // 0 straight, 1 re-aims off screen, 2 homes for 180 frames
};

// 195: a sunfish bobbing along its heading in water (Param 0); out of water it slows and falls.
class Manbou : public cEnemyObjectBase {
public:
    Manbou() { ApplyManbouRow(*this); }
    void Act() override;
    void Draw() override;

    int& Swims() { return Param; }        // 0 bobs along its heading
    float& BobAngle() { return Param2; }  // 16-bit, 600 a frame
};

// 196: a garden eel rising out of the ground when the heroine comes within 160 px across; its box grows
// to a half height of 116 and shrinks back to 10.
class Tinanago : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kHidden = 0,
        kRise = 1,  // grows to 116 px
        kSink = 2,  // shrinks to 10 px
    };

    Tinanago() { ApplyTinanagoRow(*this); }
    void Act() override;
    void Draw() override;
};
