// The big witches' walk-and-cast cycles, their medals and hit sizes, their banners and their sprites.
#include "game/enemies/big_witches.h"

#include <cstdint>

#include "engine/math_util.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/enemies/creature_common.h"
#include "game/enemies/witches.h"
#include "game/player/player.h"

using creature::PlayerAngle;
using creature::Shot;
using creature::SpawnObject;
using witch_cast::CastHeading;
using witch_cast::CastHeadingOrHeroine;
using witch_cast::FaceHeroine;
using witch_cast::PickMermaidFrame;
using witch_cast::PickWitchFrame;

namespace {

// Cooldown ids of the sounds the big witches play.
constexpr int kShotMSound = 2;
constexpr int kMagicFireSound = 30;
constexpr int kIceSound = 33;

// Stage object types they create.
constexpr int kTogeMoveType = 37;
constexpr int kBoundBallType = 405;
constexpr int kWindType = 406;
constexpr int kBubbleType = 506;

// The common walk: fall and walk, face along Vx every frame, and after Param2 frames (0 counts as 180)
// start casting. True on the frame the cast starts (State 1, Frame 0).
bool Walk(cCaster& o) {
    o.MoveWithGravity();
    o.Dir = o.Vx <= 0 ? 1 : 0;
    if (o.CastWait() == 0) o.CastWait() = 180;
    if (static_cast<float>(o.Frame) >= o.CastWait()) {
        o.State = cCaster::kCast;
        o.Frame = 0;
        return true;
    }
    return false;
}

// Back to walking: State 0 and Frame 0.
void EndCast(cEnemyObjectBase& o) {
    o.State = cCaster::kWait;
    o.Frame = 0;
}

// The small witch's hit box and the medal of the switch, every frame, for the four big witches drawn at
// the small size: with ParamG 1 the medal (Param 0 only) and 24 x 29, the switch staying at 1 (so the medal
// comes back every frame); otherwise no medal and 22 x 25.
void SmallSizeAndMedal(cCaster& o, int medal) {
    if (o.MedalSwitch() == 1.0f) {
        if (o.Spell() == 0) o.Medals = medal;
        o.HomeMedals = o.Medals;
        o.Radius = o.HalfWidth = 24;
        o.HalfHeight = 29;
    } else {
        o.Medals = 0;
        o.Radius = o.HalfWidth = 22;
        o.HalfHeight = 25;
    }
}

// The walk-and-shoot-once cycle of the small-sized big witches (Param 0): the spell on Frame 30, back to
// walking at 40.
template <class CastFn>
void WalkAndCastAt30(cCaster& o, CastFn spell) {
    if (o.Spell() != 0) return;
    if (o.State == cCaster::kWait) {
        Walk(o);
        return;
    }
    if (o.State != cCaster::kCast) return;
    CastHeading(o);
    if (o.Frame == 30) {
        FlashTint(o, 200);
        spell();
    }
    if (o.Frame >= 40) EndCast(o);
}

// Lightning straight down from 60 px above the view, 80 px ahead of the witch.
void LightningFromAbove(cEnemyObjectBase& o) {
    Shot(AheadX(o, 80), g_GameState.ViewTop - 60, 1, 39, 16, 16384);
}

// The shared Act of the light-blue and the black big witch.
void MizuiroAct(cCaster& o) {
    SmallSizeAndMedal(o, 2);
    WalkAndCastAt30(o, [&o] { LightningFromAbove(o); });
}

// The banner (with the title of Param 0; any other Param keeps title 0), then the sprite.
void DrawBigWitch(cCaster& o, int title, float scale, int set, bool banner = true) {
    if (o.Spell() == 0) o.MidBossTitle = title;
    if (banner) o.DrawBossHud();
    PickWitchFrame(o);
    o.Scale = scale;
    o.DrawAnimFrame(set);
}

// The medal set while the switch is not 0, else the plain set.
int SetBySwitch(cCaster& o, int medalSet, int plainSet) { return o.MedalSwitch() != 0 ? medalSet : plainSet; }

}  // namespace

// --- 165 ---------------------------------------------------------------------------------------------

void AkaMahoutukai_Big::Act() {
    if (MedalSwitch() <= 1) {
        Medals = HomeMedals = 1;
        MedalSwitch() = 2;
    }
    if (State == kWait) {
        if (!Walk(*this)) return;
        // Straight on into the cast, whose first step sees Frame 0.
        AnimCounter = 0;
        Volleys() = 0;
    }
    if (State == kCast) {
        if (Spell() == 0) {
            CastHeading(*this);
        } else if (Spell() == 1) {
            Dir = DrawX >= g_Player.X ? 11 : 10;
        }
        if (Frame == 19) FlashTint(*this, 200);
        if (Frame >= 40 && Frame % 50 == 0) {
            ++Volleys();
            const float x = DrawX, y = DrawY + 4;
            if (Spell() == 0) {
                Shot(x, y, 1, 41, 6, PlayerAngle(*this));
                PlaySeWithCooldown(kMagicFireSound);
            } else if (Spell() == 1) {
                const float a = PlayerAngle(*this);
                for (float d : {0.0f, -3000.0f, 3000.0f}) Shot(x, y, 1, 41, 4, a + d);
            }
        }
        if (Volleys() >= 3) {
            State = kRest;
            Frame = 0;
            AnimCounter = 0;
        }
        return;
    }
    if (State == kRest && Frame >= 30) {
        EndCast(*this);
        AnimCounter = 0;
    }
}

void AkaMahoutukai_Big::Draw() { DrawBigWitch(*this, 11, 3.0f, 116); }

// --- 166 ---------------------------------------------------------------------------------------------

namespace {

// Param 0: rings of ice, then aimed shots twice, then a rest.
void IceMaidenAct(AoMahoutukai_Big& o) {
    switch (o.State) {
        case AoMahoutukai_Big::kWait:
            o.MoveWithGravity();
            o.Dir = o.IsRightOfPlayer(false) ? 1 : 0;
            if (o.CastWait() == 0) o.CastWait() = 180;
            if (static_cast<float>(o.Frame) >= o.CastWait()) {
                o.State = AoMahoutukai_Big::kIceRings;
                o.Frame = 0;
                o.Volleys() = 0;
                o.Angle16 = RandomAngle();
            }
            return;
        case AoMahoutukai_Big::kIceRings:
            FaceHeroine(o);
            if (o.Frame == 10) {
                FlashTint(o, 200);
                o.Angle16 = o.GetAngleToPlayer(false);
            }
            if (o.Frame >= 30 && o.Frame % 5 == 0) {
                ++o.Volleys();
                for (int i = 0; i < 65530; i += 6553) {
                    Shot(o.DrawX, o.DrawY + 4, 7, 1, 1, static_cast<float>(o.Angle16 + i), 0.02f);
                }
                PlaySeWithCooldown(kIceSound);
            }
            if (o.Volleys() >= 10) {
                o.SetState(AoMahoutukai_Big::kAimedShots);
                o.Volleys() = 0;
            }
            return;
        case AoMahoutukai_Big::kAimedShots:
            if (o.Frame <= 1) FaceHeroine(o);
            if (o.Frame == 110) FlashTint(o, 200);
            if (o.Frame >= 140 && o.Frame % 8 == 0) Shot(o.DrawX, o.DrawY + 4, 1, 1, 3.2f, PlayerAngle(o));
            if (o.Frame >= 200) {
                ++o.Volleys();
                o.Frame = 0;
                if (o.Volleys() >= 2) {
                    o.State = AoMahoutukai_Big::kLongRest;
                    o.AnimCounter = 0;
                    o.AnimFrame = 0;
                }
            }
            return;
        case AoMahoutukai_Big::kLongRest:
            if (o.Frame >= 150) {
                EndCast(o);
                o.AnimCounter = 0;
            }
            return;
        default:
            return;
    }
}

}  // namespace

void AoMahoutukai_Big::Act() {
    if (MedalSwitch() <= 1) {
        if (Spell() == 0) {
            Medals = 3;
        } else if (Spell() == 1) {
            Medals = 31;
        } else if (Spell() == 5) {
            Medals = 18;
        }
        HomeMedals = Medals;
        MedalSwitch() = 2;
    } else {
        Medals = 0;
    }
    if (Spell() == 0) {
        IceMaidenAct(*this);
        return;
    }
    if (Spell() == 1) {
        Medals = 31;
        if (State == kWait) {
            Walk(*this);
        } else if (State == kCast) {
            CastHeading(*this);
            if (Frame == 30) FlashTint(*this, 200);
            if (Frame >= 30 && Frame % 15 == 0) {
                SpawnObject(DrawX, DrawY - 5, kBubbleType, 0, 2, FacingAngle(*this));
            }
            if (Frame >= 60) EndCast(*this);
        }
        return;
    }
    if (Spell() == 5) {
        if (State == kWait) {
            Walk(*this);
        } else if (State == kCast) {
            CastHeading(*this);
            if (Frame == 50) FlashTint(*this, 200);
            if (Frame == 60) Shot(DrawX, DrawY + 4, 1, 45, 8, PlayerAngle(*this), 0, 120);
            if (Frame >= 80) EndCast(*this);
        }
    }
}

void AoMahoutukai_Big::Draw() {
    if (Spell() != 0) {
        DrawBigWitch(*this, 0, 3.0f, 117);
        return;
    }
    // The ice maiden: a mermaid's body and sprites, four walking and four casting frames.
    MidBossTitle = 12;
    DrawBossHud();
    Radius = HalfWidth = 40;
    HalfHeight = 66;
    DrawOffsetY = -45;
    PickMermaidFrame(*this);
    Scale = 2.0f;
    DrawAnimFrame(141);
}

// --- 167 ---------------------------------------------------------------------------------------------

void KiMahoutukai_Big::Act() {
    if (MedalSwitch() <= 1) {
        HomeMedals = Medals;  // still 0: the yellow big witch carries no medal
        MedalSwitch() = 2;
    }
    if (State == kWait) {
        Walk(*this);
        return;
    }
    if (State == kCast) {
        CastHeading(*this);
        if (Frame == 30) FlashTint(*this, 200);
        if (Frame == 40 && IsInScreen(120)) {
            if (Spell() == 0) {
                LightningFromAbove(*this);
            } else if (Spell() == 1) {
                Shot(AheadX(*this, 20), DrawY - 10, 7, 36, 13, FacingAngle(*this), -0.1f);
            }
        }
        if (Frame >= 50) {
            State = kRest;
            Frame = 0;
        }
        return;
    }
    if (State == kRest && Frame >= 30) EndCast(*this);
}

void KiMahoutukai_Big::Draw() { DrawBigWitch(*this, 13, 3.0f, 120); }

// --- 168 ---------------------------------------------------------------------------------------------

void PinkMahoutukai_Big::Act() {
    if (MedalSwitch() <= 1) {
        Medals = HomeMedals = 36;
        MedalSwitch() = 2;
    }
    if (Spell() != 0) return;
    if (State == kOpeningPause) {
        // The opening pause, then straight on into the first walking step with Frame 0.
        if (Frame < 50) return;
        SetState(kPinkWalk);
    }
    if (State == kPinkWalk) {
        MoveWithGravity();
        if (Frame <= 1) {
            if (Vx < 0) {
                Dir = 1;
            } else if (Vx > 0) {
                Dir = 0;
            } else {
                Dir = IsRightOfPlayer(false) ? 1 : 0;
            }
        }
        if (CastWait() == 0) CastWait() = 180;
        if (static_cast<float>(Frame) >= CastWait()) SetState(kRollSpikes);
        return;
    }
    if (State == kRollSpikes) {
        CastHeadingOrHeroine(*this);
        if (Frame == 4) FlashTint(*this, 200);
        if (Frame == 30) {
            SpawnObject(DrawX, DrawY - 10, kTogeMoveType, 3, (Dir & 1) != 0 ? -4.0f : 4.0f, 0);
            PlaySeWithCooldown(kShotMSound);
        }
        if (Frame >= 40) {
            State = kPinkWalk;
            Frame = 0;
        }
    }
}

void PinkMahoutukai_Big::Draw() { DrawBigWitch(*this, 14, 3.0f, 123, State >= kPinkWalk); }

// --- 169 ---------------------------------------------------------------------------------------------

void MurasakiMahoutukai_Big::Act() {
    SmallSizeAndMedal(*this, 10);
    WalkAndCastAt30(*this, [this] {
        // A purple orb that stays where it is made (no motion handles mode 13).
        Shot(AheadX(*this, 20), DrawY - 20, 13, 3, (Dir & 1) != 0 ? -4.0f : 4.0f, 0);
    });
}

void MurasakiMahoutukai_Big::Draw() { DrawBigWitch(*this, 15, 1.0f, SetBySwitch(*this, 122, 113)); }

// --- 170 ---------------------------------------------------------------------------------------------

namespace {

// Param 0: a gust at Frame 30, eight gusts stepping 80 px down from 300 above, six at random heights.
// Facing left they start 150 px behind the witch; facing right at 50 px left of the view.
void GustSweep(MidoriMahoutukai_Big& o) {
    const float angle = FacingAngle(o);
    const float x0 = (o.Dir & 1) != 0 ? o.DrawX + 150 : g_GameState.ViewLeft - 50;
    if (o.Frame == 30) SpawnObject(o.DrawX, o.DrawY - 10, kWindType, 0, 3, angle);
    if (o.Frame == 90) {
        FlashTint(o, 200);
        o.GustOffsetY() = -300;
    }
    if (o.Frame >= 100 && o.Frame <= 350 && o.Frame % 30 == 0) {
        SpawnObject(x0, o.DrawY + static_cast<float>(o.GustOffsetY()), kWindType, 0, 3, angle);
        o.GustOffsetY() += 80;
    }
    if (o.Frame >= 470 && o.Frame <= 780 && o.Frame % 50 == 0) {
        o.GustOffsetY() = RandomBelow(321) - 160;
        SpawnObject(x0, o.DrawY + static_cast<float>(o.GustOffsetY()), kWindType, 0, 3, angle);
    }
    if (o.Frame > 820) o.SetState(cCaster::kWait);
}

// Param 1: a marker where the heroine stands on Frame 1, and at Frame 40 a gust rising 60 px above the
// remembered point (20 px below her), wherever she is by then.
void RisingGust(cCaster& o) {
    const cPlayer& p = g_Player;
    if (o.Frame == 1) {
        o.AimX() = Trunc(p.PrevX);
        o.AimY() = Trunc(p.PrevY + 20);
        SpawnEffect({.x = p.PrevX - 20, .y = p.PrevY + 20, .kind = EffectKind::StripBurst});
    }
    if (o.Frame == 30) FlashTint(o, 200);
    if (o.Frame == 40) {
        SpawnObject(static_cast<float>(o.AimX()), static_cast<float>(o.AimY()) - 60, kWindType, 0, 0, 49152);
    }
    if (o.Frame >= 50) EndCast(o);
}

// Param 2: a bouncing ball thrown up and ahead at Frame 40.
void BoundBall(cEnemyObjectBase& o) {
    if (o.Frame == 30) FlashTint(o, 200);
    if (o.Frame == 40) {
        SpawnObject(o.DrawX, o.DrawY, kBoundBallType, 0, (o.Dir & 1) != 0 ? -3.0f : 3.0f,
                    -11.0f * static_cast<float>(Sign()));
    }
    if (o.Frame >= 50) EndCast(o);
}

}  // namespace

void MidoriMahoutukai_Big::Act() {
    if (MedalSwitch() == 1) {
        if (Spell() == 0) {
            Medals = 2;
        } else if (Spell() == 1) {
            Medals = 32;
        } else if (Spell() == 2) {
            Medals = 10;
        }
        HomeMedals = Medals;
        MedalSwitch() = 2;
    } else if (MedalSwitch() == 0) {
        Medals = 0;
    }
    if (State == kWait) {
        if (Walk(*this)) {
            AnimCounter = 0;
            AnimFrame = 0;
        }
        return;
    }
    if (State != kCast) return;
    CastHeadingOrHeroine(*this);
    if (Frame == 1) FlashTint(*this, 200);
    // Any other Param casts nothing and never leaves State 1.
    if (Spell() == 0) {
        GustSweep(*this);
    } else if (Spell() == 1) {
        RisingGust(*this);
    } else if (Spell() == 2) {
        BoundBall(*this);
    }
}

void MidoriMahoutukai_Big::Draw() { DrawBigWitch(*this, 16, 3.0f, 121); }

// --- 171, 172 ----------------------------------------------------------------------------------------

void MizuiroMahoutukai_Big::Act() { MizuiroAct(*this); }

void MizuiroMahoutukai_Big::Draw() { DrawBigWitch(*this, 17, 1.0f, SetBySwitch(*this, 122, 113)); }

void BlackMahoutukai_Big::Act() { MizuiroAct(*this); }

void BlackMahoutukai_Big::Draw() { DrawBigWitch(*this, 18, 1.0f, SetBySwitch(*this, 118, 109)); }

// --- 173 ---------------------------------------------------------------------------------------------

void WhiteMahoutukai_Big::Act() {
    SmallSizeAndMedal(*this, 38);
    WalkAndCastAt30(*this, [this] {
        // A star falling up to 2000 either side of straight down.
        Shot(AheadX(*this, 80), g_GameState.ViewTop - 60, 1, 46, 7,
             14384.0f + static_cast<float>(RandomBelow(4001)));
    });
}

void WhiteMahoutukai_Big::Draw() { DrawBigWitch(*this, 19, 1.0f, SetBySwitch(*this, 124, 115)); }
