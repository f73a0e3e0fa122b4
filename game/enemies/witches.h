// Classes (type ids): AkaMahoutukai (26), AoMahoutukai (27), KiMahoutukai (28), PinkMahoutukai (29),
//   MurasakiMahoutukai (30), MidoriMahoutukai (31), MizuiroMahoutukai (32), BlackMahoutukai (33),
//   WhiteMahoutukai (34).
// The nine small witches (types 26-34): spell casters that walk along the ground for Param2 frames (180
// when 0), stop, flash and cast the spell of their robe colour and Param, then walk on. ParamG is the medal
// switch: 1 gives the variant's magic medal and the larger hit box once (then 2), 0 none.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"
#include "game/enemies/caster.h"

// State 0 walks, 1 casts (the yellow witch also rests in 2). Dir 0/1 walking right/left, 10/11 casting
// right/left. Vx is the walking speed with its sign. The spell, the walking frames, the medal switch and the
// green witch's aim point (spell 1) are the casters' (caster.h).

// 26: fire shots, straight ahead (Param 0) or at the heroine (1).
class AkaMahoutukai : public cCaster {
public:
    AkaMahoutukai() { ApplyAkaMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 27: ice shots (Param 0, slower in water), bubbles (1, 2) or an aimed water shot (5).
class AoMahoutukai : public cCaster {
public:
    AoMahoutukai() { ApplyAoMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 28: lightning from beyond the screen (Param 0), a slowing shot (1) or a crawling spark (4); rests 30
// frames after each cast.
class KiMahoutukai : public cCaster {
public:
    KiMahoutukai() { ApplyKiMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 29: a rolling spike.
class PinkMahoutukai : public cCaster {
public:
    PinkMahoutukai() { ApplyPinkMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 30: a purple orb that stays where it is made.
class MurasakiMahoutukai : public cCaster {
public:
    MurasakiMahoutukai() { ApplyMurasakiMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 31: a gust (Param 0), a gust rising under where the heroine stood (1), a bouncing ball (2) or wind
// blades (3).
class MidoriMahoutukai : public cCaster {
public:
    MidoriMahoutukai() { ApplyMidoriMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 32: lightning from above the view ahead of it.
class MizuiroMahoutukai : public cCaster {
public:
    MizuiroMahoutukai() { ApplyMizuiroMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 33: a fan of three falling shots (Param 0) or one slow aimed shot (1).
class BlackMahoutukai : public cCaster {
public:
    BlackMahoutukai() { ApplyBlackMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 34: a star falling from above the view.
class WhiteMahoutukai : public cCaster {
public:
    WhiteMahoutukai() { ApplyWhiteMahoutukaiRow(*this); }
    void Act() override;
    void Draw() override;
};

// Pieces of the walk-and-cast cycle that the mermaids and the big witches share.
namespace witch_cast {

// Dir 11 when the heroine (or a live decoy) is to the left, else 10.
void FaceHeroine(cEnemyObjectBase& o);
// A stage object of `type` at (x, y): int parameter, speed, angle and second parameter, active at once.
void Spawn(float x, float y, int type, int param, float speed, float angle, float param2 = 0);
// Casting along the walking speed: 11 for Vx <= 0, else 10.
void CastHeading(cEnemyObjectBase& o);
// Casting along the walking speed (11 for Vx < 0, 10 for Vx > 0), facing the heroine while standing still.
void CastHeadingOrHeroine(cEnemyObjectBase& o);
// The witches' six frames: 0-3 while walking (Dir 0/1, ten counts each), 4 for six counts then 5 while
// casting (Dir 10/11); any other Dir keeps the frame.
void PickWitchFrame(cEnemyObjectBase& o);
// The mermaids' eight frames: 0-3 while walking, 4-7 looping while casting, ten counts each; 0 for any
// other Dir.
void PickMermaidFrame(cEnemyObjectBase& o);

}  // namespace witch_cast
