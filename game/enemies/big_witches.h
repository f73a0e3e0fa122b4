// Classes (type ids): AkaMahoutukai_Big (165), AoMahoutukai_Big (166), KiMahoutukai_Big (167),
//   PinkMahoutukai_Big (168), MurasakiMahoutukai_Big (169), MidoriMahoutukai_Big (170),
//   MizuiroMahoutukai_Big (171), BlackMahoutukai_Big (172), WhiteMahoutukai_Big (173).
// The nine big witches (types 165-173): the mid-boss sisters of the small witches. They walk and cast
// longer spells (volleys, ice rings, gust sweeps), show the mid-boss banner with its HP bar, cannot be
// stomped, and their defeat opens the locked doors (the base's mid-boss defeat).
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"
#include "game/enemies/caster.h"

// Fields as the small witches use them: State 0 walks, 1 casts (2 and 3 rest or cast again where a class
// says so); Dir 0/1 walking right/left, 10/11 casting right/left; Vx the walking speed. The spell, the
// walking frames before a cast (0 counts as 180), the medal switch (1 carries the variant's medal, set to 2
// once applied) and the green one's aim point are the casters' (caster.h); each class names its own
// working fields.

// 165: three volleys of fire at the heroine, one shot (Param 0) or a three-way fan (Param 1). Always
// carries a Fire medal. The special spawn zone waits for this kind.
class AkaMahoutukai_Big : public cCaster {
public:
    AkaMahoutukai_Big() { ApplyAkaMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;

    int& Volleys() { return Work3; }  // volleys fired in the current cast
};

// 166: Param 0 is the ice maiden: ten rings of ice, two passes of aimed shots and a long rest, drawn with
// a mermaid's sprites. Param 1 blows bubbles, Param 5 a single water shot.
class AoMahoutukai_Big : public cCaster {
public:
    // The ice maiden's states after the wait (kWait).
    enum eIceMaidenState : int {
        kIceRings = 1,    // ten rings of ice
        kAimedShots = 2,  // two passes of aimed shots
        kLongRest = 3,
    };

    AoMahoutukai_Big() { ApplyAoMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;

    int& Volleys() { return Work3; }  // the ice maiden's rings, then her aimed passes, so far
};

// 167: lightning from above the view (Param 0) or a slowing shot ahead (Param 1), then a rest. No medal.
class KiMahoutukai_Big : public cCaster {
public:
    KiMahoutukai_Big() { ApplyKiMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;
};

// 168: waits 50 frames, then walks and rolls spikes; its banner shows only after the wait.
class PinkMahoutukai_Big : public cCaster {
public:
    // Its own states, an opening pause before the casters' walk and cast (numbered apart from cCaster's).
    enum ePinkState : int {
        kOpeningPause = 0,
        kPinkWalk = 1,
        kRollSpikes = 2,
    };

    PinkMahoutukai_Big() { ApplyPinkMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;
};

// 169: leaves a motionless orb; the small witch's hit box and size.
class MurasakiMahoutukai_Big : public cCaster {
public:
    MurasakiMahoutukai_Big() { ApplyMurasakiMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;
};

// 170: an 820-frame gust sweep (Param 0), a gust rising under where the heroine stood (1), or a bouncing
// ball (2).
class MidoriMahoutukai_Big : public cCaster {
public:
    MidoriMahoutukai_Big() { ApplyMidoriMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;

    int& GustOffsetY() { return Work4; }  // the height of the next gust of the sweep, pixels from her
};

// 171: lightning from above the view; the small witch's hit box and size. Shares its Act with 172.
class MizuiroMahoutukai_Big : public cCaster {
public:
    MizuiroMahoutukai_Big() { ApplyMizuiroMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;
};

// 172: acts as 171, drawn with the black witch's sprites.
class BlackMahoutukai_Big : public cCaster {
public:
    BlackMahoutukai_Big() { ApplyBlackMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;
};

// 173: a star falling from above the view; the small witch's hit box and size.
class WhiteMahoutukai_Big : public cCaster {
public:
    WhiteMahoutukai_Big() { ApplyWhiteMahoutukai_BigRow(*this); }
    void Act() override;
    void Draw() override;
};
