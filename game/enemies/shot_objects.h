// Classes (type ids): EnemyBullet_BoundBall (405), EnemyBullet_Wind (406), EnemyBullet_Shougekiha (407),
//   EnemyBullet_Bomb (408), EnemyBullet_Sakuretudan (410), EnemyBullet_ThunderBrake (411),
//   EnemyBullet_BallWater (412), CoelaHanshaBullet (427), CoelaTuibiBullet (431), WaterSpark (509),
//   Aqua_WaterBall (510), Lamdae_Crystalbit (512), Lamdae_SwordHantei (514).
// The shots that are stage objects of their own (made by the factory, types 405-412, 427, 431, 509, 510,
// 512, 514): bouncing balls, bombs and burst shells, wind, shock waves, the lightning strike, splitting water
// balls, the water spark, and the attacks of the world bosses.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// Frames count from 1 on a shot's first Act (the activation pass counts before the actions). Spawn values
// as the factory stores them: Vx the speed, Angle the spawn angle (16-bit units, also a throw's vertical
// speed for the thrown balls), Param the int parameter, Param2 the second parameter.

// 405: a ball thrown in an arc that bounces off floors for 600 frames; damageable.
class EnemyBullet_BoundBall : public cEnemyObjectBase {
public:
    EnemyBullet_BoundBall() { ApplyEnemyBullet_BoundBallRow(*this); }
    void Act() override;
    void Draw() override;

    int Alpha = 255;  // drawn by the burst shell only
    int Spare = 0;
};

// 406: a gust pushing the heroine along its angle, or (angle 49152) an updraft lifting her; Param 1 makes
// it a harmful whirlwind that lasts Param2 frames (180).
class EnemyBullet_Wind : public cEnemyObjectBase {
public:
    EnemyBullet_Wind() { ApplyEnemyBullet_WindRow(*this); }
    void Act() override;
    void Draw() override;

    int PuffFrameA = 0;  // animation frames 0-4 of the middle puffs
    int PuffFrameB = 0;  // and of the outer puffs
    int Alpha = 255;     // not drawn
    int Spare = 0;

private:
    bool IsUpdraft() const { return Angle == 49152.0f; }

    int& Whirlwind() { return Param; }       // 1 makes it a harmful whirlwind
    float& WhirlFrames() { return Param2; }  // how long a whirlwind lasts (180 when 0)
};

// 407: a shock wave running along the ground until a wall, the map's sides or frame 1200.
class EnemyBullet_Shougekiha : public cEnemyObjectBase {
public:
    // What State holds: the way the drawn pulse runs.
    enum ePulse : int {
        kGrow = 0,
        kShrink = 1,
    };

    EnemyBullet_Shougekiha() { ApplyEnemyBullet_ShougekihaRow(*this); }
    void Act() override;
    void Draw() override;

private:
    float m_Pulse = 0.2f;  // drawn size factor, 0.1 to 0.6; State is the way it runs
};

// 408: a bomb falling and bouncing a little, bursting at frame 200 or on touching a solid; breaks blocks.
class EnemyBullet_Bomb : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kFuse = 0,   // falls until 200 frames or a touch
        kBlast = 1,  // 18 frames
    };

    EnemyBullet_Bomb() { ApplyEnemyBullet_BombRow(*this); }
    void Act() override;
    void Draw() override;

    int Alpha = 255;  // drawn by the burst shell only
    int Spare = 0;
};

// 410: a burst shell flying along its angle, bursting at frame 200 or on touching a solid into Param2 fire
// shots (6 when 0); an ice or water hit defuses it.
class EnemyBullet_Sakuretudan : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kFuse = 0,
        kBurst = 1,
    };

    EnemyBullet_Sakuretudan() { ApplyEnemyBullet_SakuretudanRow(*this); }
    void Act() override;
    void Draw() override;

    int Alpha = 255;  // drawn by the burst shell only
    int Spare = 0;

    float& ShotCount() { return Param2; }  // fire shots of the burst (6 when 0)
};

// 411: a lightning strike: 60 frames of warning where its creator put it, then it falls along its angle and
// turns into two shock waves where it lands.
class EnemyBullet_ThunderBrake : public cEnemyObjectBase {
public:
    EnemyBullet_ThunderBrake() { ApplyEnemyBullet_ThunderBrakeRow(*this); }
    void Act() override;
    void Draw() override;

    int Alpha = 255;
};

// 412: a water ball that splits on landing: Param 0 into two of Param 1, those into two of Param 2 each;
// Param 3 is a big ball flying along its angle.
class EnemyBullet_BallWater : public cEnemyObjectBase {
public:
    EnemyBullet_BallWater() { ApplyEnemyBullet_BallWaterRow(*this); }
    void Act() override;
    void Draw() override;

    int Alpha = 255;  // drawn by the burst shell only
    int Spare = 0;

    int& Size() { return Param; }  // 0 splits into two of 1, those into two of 2; 3 flies
};

// 427: an orb reflected at the view's edges, fading from frame 1800.
class CoelaHanshaBullet : public cEnemyObjectBase {
public:
    CoelaHanshaBullet() { ApplyCoelaHanshaBulletRow(*this); }
    void Act() override;
    void Draw() override;
};

// 431: an orb homing on the heroine for 1200 frames, leaving a standing thorn every 30 frames; fades from
// frame 1500.
class CoelaTuibiBullet : public cEnemyObjectBase {
public:
    CoelaTuibiBullet() { ApplyCoelaTuibiBulletRow(*this); }
    void Act() override;
    void Draw() override;
};

// 509: the spark a thunder shot makes in water: a growing ring that hurts the heroine, the boss and the
// enemies it reaches for 40 frames.
class WaterSpark : public cEnemyObjectBase {
public:
    WaterSpark() { ApplyWaterSparkRow(*this); }
    void CheckCollision() override;
    void Draw() override;

    int Alpha = 255;
};

// 510 (kind 509): the world-3 boss's water bubble, flying along its angle until the boss bursts it into
// Param2 water shots (6 when 0).
class Aqua_WaterBall : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kFly = 0,
        kBurst = 1,  // set by the boss (World3Boss_Marin::kBattedBurst)
    };

    Aqua_WaterBall() { ApplyAqua_WaterBallRow(*this); }
    void Act() override;
    void Draw() override;

    int Alpha = 255;

    float& ShotCount() { return Param2; }  // water shots of the burst (6 when 0)
};

// 512: an ice crystal that grows where it was made, then at frame Param2 aims at the heroine and flies.
class Lamdae_Crystalbit : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kGather = 0,  // grows and spins until AimFrame
        kFly = 1,     // flies at her
    };

    Lamdae_Crystalbit() { ApplyLamdae_CrystalbitRow(*this); }
    void Act() override;
    void Draw() override;

    int Alpha = 255;

    float& AimFrame() { return Param2; }  // when it aims at the heroine and flies
};

// 514: the invisible 140 x 60 hit box of a sword swing, 15 frames.
class Lamdae_SwordHantei : public cEnemyObjectBase {
public:
    Lamdae_SwordHantei() { ApplyLamdae_SwordHanteiRow(*this); }
    void Act() override;
    void Draw() override {}

    int Alpha = 255;
};
