// Classes (type ids): Tsuta (141), BallUsagi (147), PushKedama_Big (148), DossunKedama (149), Yukinko (184),
//   Yukidaruma (198), Awa_big (216), SnowBall_Small (420), IceBullet (421), IceBlock (425),
//   BallUsagi_Boss (513).
// The snow, ice and ball family (types 141, 147-149, 184, 198, 216, 420, 421, 425, 513): the vine that
// burns, the two ice blocks, the snowman and its snowballs, the snow child, the ball rabbits and their
// giant mid-boss, the crushing block, the big pushing fuzzball and the big bubble that can be frozen.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// 141: a vine block; fire sets it burning for 60 frames (passing the fire on from its 40th burning frame),
// water or ice puts it out. Its spawn angle picks the sprite.
class Tsuta : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kGrowing = 0,
        kBurning = 1,  // from a fire hit; water or ice puts it out
    };

    Tsuta() { ApplyTsutaRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

// 425: the ice block a frozen bubble leaves: it freezes what it touches and vanishes on its 180th frame,
// or drips for 40 frames once fire reaches it. Param is its melting flag.
class IceBlock : public cEnemyObjectBase {
public:
    IceBlock() { ApplyIceBlockRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& Melting() { return Param; }  // 0 holds, 1 melts away
};

// 420: a small snowball, sinking faster and faster, gone on touching a solid box.
class SnowBall_Small : public cEnemyObjectBase {
public:
    SnowBall_Small() { ApplySnowBall_SmallRow(*this); }
    void Act() override;
    void Draw() override;

    float& FallSpeed() { return Param2; }  // pixels a frame, growing by 0.07 up to 14
};

// 148: a big fuzzball: it rolls, carries a heroine standing on it and pushes one it runs into, twice its
// speed a frame.
class PushKedama_Big : public cEnemyObjectBase {
public:
    PushKedama_Big() { ApplyPushKedama_BigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

// 198: a snowman walking a cycle of ParamD frames (140 when 0), then throwing snowballs while on screen.
class Yukidaruma : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWalk = 0,   // a cycle of CycleFrames
        kThrow = 1,  // 60 frames of snowballs
    };

    Yukidaruma() { ApplyYukidarumaRow(*this); }
    void Act() override;
    void Draw() override;

    int& StartFrame() { return ParamA; }   // an offset into the first cycle
    int& CycleFrames() { return ParamD; }  // 140 when 0

    int& Pattern() { return Param; }  // 0 a volley, 1 three single shots
};

// 184: a snow child sliding after the heroine, at most 6 px a frame.
class Yukinko : public cEnemyObjectBase {
public:
    Yukinko() { ApplyYukinkoRow(*this); }
    void Act() override;
    void Draw() override;
};

// 147: a rabbit rolling in a ball.
class BallUsagi : public cEnemyObjectBase {
public:
    BallUsagi() { ApplyBallUsagiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 513: the giant ball rabbit, a mid-boss bouncing up at 12 px a frame on every landing.
class BallUsagi_Boss : public cEnemyObjectBase {
public:
    BallUsagi_Boss() { ApplyBallUsagi_BossRow(*this); }
    void Act() override;
    void Draw() override;
};

// 149: a crushing block: it falls when the heroine comes within ParamD across and ParamA up or down,
// shakes the screen on landing, rises back under a ceiling and rests. Param is its state: 0 waiting,
// 1 falling, 2 landed, 3 rising, 4 resting.
class DossunKedama : public cEnemyObjectBase {
public:
    DossunKedama() { ApplyDossunKedamaRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& ReachY() { return ParamA; }  // pixels up or down
    int& ReachX() { return ParamD; }  // pixels across

    int& Phase() { return Param; }  // 0 waits, 1 drops, 2 landed, 3 rises, 4 rests under the ceiling
};

// 421: a sliding ice block: it can be stood on, breaks 120 frames after a touch (frame 300) and is gone at
// 420; an ice shot freshens it by 30 frames.
class IceBullet : public cEnemyObjectBase {
public:
    IceBullet() { ApplyIceBulletRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

private:
    // The break starts (frame 300 with its twelve shards) unless it already has.
    void StartBreak();
};

// 216: a big floating bubble; a bubble shot nearby bursts it into six small bubbles, ice freezes it into an
// ice block, and it bursts by itself after 600 frames. WorkFlag0 is its pulse direction (1 shrinking).
class Awa_big : public cEnemyObjectBase {
public:
    Awa_big() { ApplyAwa_bigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

private:
    void Burst(bool byShot);
};
