// Classes (type ids): NormalKurage (1, 44), NotFallKurage (2), FallDistanceKurage (3), JumpKurage (4),
//   ToughKurage (5), BiribiriKurage (6), DistanceKurage (7), NormalKurage_Big (108), NotFallKurage_Big (109),
//   DistanceKurage_Big (110), FallDistanceKurage_Big (111), ToughKurage_Big (112), BiribiriKurage_Big (113).
// The jellyfish (types 1-7 and 44) and the big jellyfish (108-113): small walkers that drift along the
// ground and hurt on touch, each kind with one rule of its own; the big ones knock the heroine away.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// Spawn values: Vx the walking speed (pixels a frame), Param the kind's switch (0 walks), Angle a distance
// or a jump speed as each kind says. All of them walk with MoveWithGravity (0.3 a frame toward gravity).

// The jellyfish's base: the fields every kind gives the same meaning.
class cJellyfish : public cEnemyObjectBase {
public:
    // The electric ones' State (the numbers stay fixed).
    enum eShockState : int {
        kWalk = 0,         // tests her distance every 10 frames
        kElectrified = 1,  // stands and sparks
    };

    // The kind's switch (the stage file's Param): 0 walks; what another value does, each kind says.
    int& Mode() { return Param; }
    // The small electric one's frames in the air since it last stood (it turns at a ledge on the first).
    int& AirFrames() { return ParamD; }
};

// 1, 44: walks; with Param 1 it stays inside the map's sides.
class NormalKurage : public cJellyfish {
public:
    NormalKurage() { ApplyNormalKurageRow(*this); }
    void Act() override;
    void Draw() override;
};

// 2: turns back at floor edges; a Param other than 0 and 2 hangs where it was placed.
class NotFallKurage : public cJellyfish {
public:
    NotFallKurage() { ApplyNotFallKurageRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int LedgeTimer = 0;  // frames since it last landed
};

// 3: jumps off a floor edge at Angle (-10 when 0, toward gravity's opposite) instead of walking over it.
class FallDistanceKurage : public cJellyfish {
public:
    FallDistanceKurage() { ApplyFallDistanceKurageRow(*this); }
    void Act() override;
    void Draw() override;
};

// 4: hops at 9 px a frame on every landing.
class JumpKurage : public cJellyfish {
public:
    JumpKurage() { ApplyJumpKurageRow(*this); }
    void Act() override;
    void Draw() override;
};

// 5: 5 HP; a Param other than 0 stands still.
class ToughKurage : public cJellyfish {
public:
    ToughKurage() { ApplyToughKurageRow(*this); }
    void Act() override;
    void Draw() override;
};

// 6: electrifies itself for 150 frames when the heroine comes within 141 px (tested every 10 frames); with
// Angle 1 or more it turns back at floor edges. Param 2 only walks, other non-zero Params stand.
class BiribiriKurage : public cJellyfish {
public:
    BiribiriKurage() { ApplyBiribiriKurageRow(*this); }
    void Act() override;
    void Draw() override;
};

// 7: asleep until the heroine comes within Angle px across (200 when 0), then walks toward her.
class DistanceKurage : public cJellyfish {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWaitForHer = 0,  // stands until she is within Angle px across
        kWalkOn = 1,
    };

    DistanceKurage() { ApplyDistanceKurageRow(*this); }
    void Act() override;
    void Draw() override;
};

// 108: a big walker.
class NormalKurage_Big : public cJellyfish {
public:
    NormalKurage_Big() { ApplyNormalKurage_BigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

// 109: a big walker turning at floor edges.
class NotFallKurage_Big : public cJellyfish {
public:
    NotFallKurage_Big() { ApplyNotFallKurage_BigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int LedgeTimer = 0;  // frames since it last landed
};

// 110: a big hopper.
class DistanceKurage_Big : public cJellyfish {
public:
    DistanceKurage_Big() { ApplyDistanceKurage_BigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

// 111: a big one jumping off floor edges.
class FallDistanceKurage_Big : public cJellyfish {
public:
    FallDistanceKurage_Big() { ApplyFallDistanceKurage_BigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

// 112: a big tough one (20 HP; the stomp still hurts it).
class ToughKurage_Big : public cJellyfish {
public:
    ToughKurage_Big() { ApplyToughKurage_BigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

// 113: a big electric one: it hurts only while electrified and carries the Spark medal.
class BiribiriKurage_Big : public cJellyfish {
public:
    BiribiriKurage_Big() { ApplyBiribiriKurage_BigRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};
