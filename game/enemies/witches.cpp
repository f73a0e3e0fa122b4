// The small witches' walk-and-cast cycle, their variant table (one row per class and Param), the spells
// and the six-frame sprites.
#include "game/enemies/witches.h"

#include <cstdint>

#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/enemies/creature_common.h"
#include "game/player/player.h"
#include "game/state/game_state.h"

namespace witch_cast {

void FaceHeroine(cEnemyObjectBase& o) { o.Dir = o.IsRightOfPlayer(false) ? 11 : 10; }

void Spawn(float x, float y, int type, int param, float speed, float angle, float param2) {
    cCharacterManagerObj.SpawnObject({.x = x,
                                      .y = y,
                                      .type = type,
                                      .param = param,
                                      .speed = speed,
                                      .angle = angle,
                                      .param2 = param2,
                                      .startActive = 1.0f});
}

void CastHeading(cEnemyObjectBase& o) { o.Dir = o.Vx <= 0 ? 11 : 10; }

void CastHeadingOrHeroine(cEnemyObjectBase& o) {
    if (o.Vx < 0) {
        o.Dir = 11;
    } else if (o.Vx > 0) {
        o.Dir = 10;
    } else {
        FaceHeroine(o);
    }
}

void PickWitchFrame(cEnemyObjectBase& o) {
    if (o.Dir == 0 || o.Dir == 1) {
        if (o.AnimCounter >= 40) o.AnimCounter = 0;
        o.AnimFrame = static_cast<uint16_t>(o.AnimCounter / 10);
    } else if (o.Dir == 10 || o.Dir == 11) {
        // Frame 4 for six counts, then 5; the counter is not reset at the cast, so most show 5 at once.
        const int frame = o.AnimCounter / 6 + 4;
        o.AnimFrame = static_cast<uint16_t>(frame > 5 ? 5 : frame);
    }
}

void PickMermaidFrame(cEnemyObjectBase& o) {
    if (o.Dir == 0 || o.Dir == 1) {
        if (o.AnimCounter >= 40) o.AnimCounter = 0;
        o.AnimFrame = static_cast<uint16_t>(o.AnimCounter / 10);
    } else if (o.Dir == 10 || o.Dir == 11) {
        int frame = o.AnimCounter / 10 + 4;
        if (frame >= 8) {
            frame = 4;
            o.AnimCounter = 0;
        }
        o.AnimFrame = static_cast<uint16_t>(frame);
    } else {
        o.AnimFrame = 0;
    }
}

}  // namespace witch_cast

using creature::PlayerAngle;
using creature::Shot;
using namespace witch_cast;

namespace {

constexpr int kFireShot = 40;

// How the walking facing is chosen.
enum class eWalkFacing : uint8_t {
    FirstFrames,    // while Frame <= 1: by the sign of Vx, by the heroine when Vx is 0
    EveryFrame,     // every frame: 1 when Vx <= 0, else 0
    EveryFrameKeep  // every frame: 1 when Vx < 0, 0 when Vx > 0, unchanged when Vx is 0
};

// How Dir is set on every casting frame.
enum class eCastFacing : uint8_t {
    None,           // left as it is
    Heading,        // 11 when Vx < 0, 10 when Vx > 0, the heroine when Vx is 0
    HeadingFrom30,  // as Heading, but Vx 0 keeps the walking Dir until Frame 30
    HeadingOnly,    // 11 when Vx <= 0, else 10
    HeadingAt30,    // as HeadingOnly, and Vx 0 faces the heroine on Frame 30 only
    Heroine         // the heroine every frame
};

// Every casting frame, after the facing and the flash; reads Frame itself.
using SpellFn = void (*)(cCaster&);

struct stWitchVariant {
    int Kind;
    int Variant;  // the spell variant; -1: any variant without a row of its own
    int Medal;    // the medal of the switch; -1 leaves Medals as it is
    bool Inert;   // does nothing beyond the medal set-up
    eWalkFacing Walk;
    eCastFacing Facing;
    int FlashFrame;  // 0: no flash of its own
    SpellFn Spell;
    int EndFrame;               // -1: stays casting for good
    int EndClears;              // 0 nothing, 1 AnimCounter, 2 AnimCounter and AnimFrame
    cCaster::eState NextState;  // after the cast: walk (kWait) or rest (kRest)
};

// --- the spells -------------------------------------------------------------------------------------

void RedFire(cCaster& o) {
    if (o.Frame != 40) return;
    // Shooting left the shot fades out after 180 frames; shooting right it keeps the shot's own limit.
    Shot(o.DrawX, o.DrawY + 4, 1, kFireShot, 6, CastAngle(o), 0, o.Dir == 11 ? 180.0f : 0.0f);
    PlaySeWithCooldown(30);
}

void RedAimed(cCaster& o) {
    if (o.Frame != 40) return;
    Shot(o.DrawX, o.DrawY + 4, 1, kFireShot, 6, PlayerAngle(o), 0, 180);
    PlaySeWithCooldown(30);
}

void RedSoundOnly(cCaster& o) {
    if (o.Frame == 40) PlaySeWithCooldown(30);
}

void BlueIce(cCaster& o) {
    o.MoveFall();
    // The water test is made every frame: slower in water.
    const bool wet = o.SparkleHold != 0;
    const bool fire = wet ? (o.Frame >= 20 && o.Frame % 15 == 0) : (o.Frame >= 30 && o.Frame % 5 == 0);
    if (!fire) return;
    Shot(o.DrawX, o.DrawY + 4, 1, 1, 3, CastAngle(o), 0, 60);
    PlaySeWithCooldown(33);
}

void BlueBubbles(cCaster& o) {
    if (o.Frame < 30 || o.Frame % 15 != 0) return;
    Spawn(o.DrawX, o.DrawY - 10, static_cast<int>(eObjectType::BulletBubble), 0, 2, CastAngle(o));
    PlaySeWithCooldown(31);
}

void BlueBigBubble(cCaster& o) {
    if (o.Frame != 60) return;
    Spawn(CastAheadX(o, 10), o.DrawY - 10, static_cast<int>(eObjectType::BulletBubble), 3, 2, CastAngle(o));
    PlaySeWithCooldown(31);
}

void BlueWater(cCaster& o) {
    if (o.Frame != 60) return;
    Shot(o.DrawX, o.DrawY + 4, 1, 45, 8, PlayerAngle(o), 0, 120);
    PlaySeWithCooldown(31);
}

void YellowLightning(cCaster& o) {
    if (o.Frame != 40) return;
    const bool left = o.Dir == 11;
    const cGameState& g = g_GameState;
    if (g.GravitySign == 1) {
        Shot(CastAheadX(o, 80), g.ViewTop - (left ? 160.0f : 60.0f), 1, 39, 16, 16384);
    } else {
        Shot(CastAheadX(o, 80), g.ViewBottom + (left ? 160.0f : 60.0f), 1, 39, 16, 49152);
    }
    PlaySeWithCooldown(55);
}

void YellowSlowShot(cCaster& o) {
    if (o.Frame != 40) return;
    Shot(CastAheadX(o, 20), o.DrawY - 10 * Sign(), 7, 36, 10, CastAngle(o), -0.2f);
    PlaySeWithCooldown(1);
}

void YellowCrawler(cCaster& o) {
    if (o.Frame != 40) return;
    PlaySeWithCooldown(28);
    // A crawler reads its angle as the hand it keeps to the surface.
    Shot(CastAheadX(o, 5), o.DrawY - 15, 9, 50, 8, o.Dir == 11 ? 1.0f : 0.0f);
}

void PinkSpike(cCaster& o) {
    if (o.Frame != 30) return;
    Spawn(o.DrawX, o.DrawY - 10, static_cast<int>(eObjectType::Toge_Move), 0, o.Dir == 11 ? -4.0f : 4.0f, 0);
    PlaySeWithCooldown(2);
}

void PurpleOrb(cCaster& o) {
    if (o.Frame != 30) return;
    // Mode 13 has no motion: the orb stays where it is made.
    Shot(CastAheadX(o, 20), o.DrawY - 20, 13, 3, o.Dir == 11 ? -4.0f : 4.0f, 0);
    PlaySeWithCooldown(1);
}

void GreenGust(cCaster& o) {
    if (o.Frame != 30 || !o.IsInScreen(120)) return;
    FlashTint(o, 200);
    Spawn(o.DrawX, o.DrawY - 10, static_cast<int>(eObjectType::EnemyBullet_Wind), 0, 3, CastAngle(o));
    PlaySeWithCooldown(1);
}

void GreenRisingGust(cCaster& o) {
    const cPlayer& p = g_Player;
    if (o.Frame == 1) {
        // The spot is taken on the cast's first frame; the gust comes there even if she moves.
        o.AimX() = Trunc(p.PrevX);
        o.AimY() = Trunc(p.PrevY + 20);
        SpawnEffect({.x = p.PrevX - 20, .y = p.PrevY + 20, .kind = EffectKind::StripBurst});
    }
    if (o.Frame != 40 || !o.IsInScreen(120)) return;
    Spawn(static_cast<float>(o.AimX()), static_cast<float>(o.AimY()) - 60,
          static_cast<int>(eObjectType::EnemyBullet_Wind), 0, 0, 49152);
    PlaySeWithCooldown(1);
}

void GreenBall(cCaster& o) {
    if (o.Frame != 40 || !o.IsInScreen(120)) return;
    Spawn(o.DrawX, o.DrawY, static_cast<int>(eObjectType::EnemyBullet_BoundBall), 0,
          o.Dir == 11 ? -3.0f : 3.0f, -11 * Sign());
    PlaySeWithCooldown(1);
}

void GreenBlades(cCaster& o) {
    if (o.Frame != 40 && o.Frame != 70) return;
    if (!o.IsInScreen(120)) return;
    Shot(o.DrawX, o.DrawY + 4, 7, 49, 8, CastAngle(o), -0.1f, 80);
    PlaySeWithCooldown(51);
}

void LightBlueLightning(cCaster& o) {
    if (o.Frame != 30) return;
    Shot(CastAheadX(o, 80), g_GameState.ViewTop - 60, 1, 39, 16, 16384);
    PlaySeWithCooldown(1);
}

// The next angle of the fan: it opens upwards, away from the heroine's side.
int FanStep(int a) { return a >= 16384 && a <= 49152 ? a + 4500 : a - 4500; }

void BlackFan(cCaster& o) {
    if (o.Frame != 60) return;
    const int a = o.GetAngleToPlayer(false);
    const int b = FanStep(a);
    const int c = FanStep(b);
    for (int angle : {a, b, c}) Shot(o.DrawX, o.DrawY + 4, 4, 45, 7, static_cast<float>(angle), 0, 120);
    PlaySeWithCooldown(31);
}

void BlackSlowShot(cCaster& o) {
    if (o.Frame != 60) return;
    Shot(o.DrawX, o.DrawY + 4, 1, 28, 3, PlayerAngle(o), 0, 600);
    PlaySeWithCooldown(31);
}

void WhiteStar(cCaster& o) {
    if (o.Frame != 30) return;
    const int r = RandomBelow(4001);
    Shot(CastAheadX(o, 80), g_GameState.ViewTop - 60, 1, 46, 7, static_cast<float>(14384 + r));
    PlaySeWithCooldown(1);
}

using W = eWalkFacing;
using C = eCastFacing;
constexpr cCaster::eState kWalkOn = cCaster::kWait;
constexpr cCaster::eState kRest = cCaster::kRest;

// clang-format off
constexpr stWitchVariant kWitchVariants[] = {
    // kind, variant, medal, inert, walk, cast facing, flash, spell, end, clears, next
    {26,  0,  1, false, W::FirstFrames, C::Heading,       19, RedFire,           55, 2, kWalkOn},
    {26,  1,  1, false, W::FirstFrames, C::Heroine,       19, RedAimed,          55, 2, kWalkOn},
    {26, -1, -1, false, W::FirstFrames, C::Heading,       19, RedSoundOnly,      55, 2, kWalkOn},
    {27,  0,  3, false, W::FirstFrames, C::HeadingFrom30, 30, BlueIce,           55, 0, kWalkOn},
    {27,  1, 31, false, W::EveryFrameKeep, C::HeadingAt30, 30, BlueBubbles,      60, 0, kWalkOn},
    {27,  2, 28, false, W::EveryFrameKeep, C::HeadingAt30, 30, BlueBigBubble,    60, 0, kWalkOn},
    {27,  5, 18, false, W::EveryFrame,  C::Heroine,       50, BlueWater,         80, 0, kWalkOn},
    {27, -1, -1, true,  W::FirstFrames, C::None,           0, nullptr,           -1, 0, kWalkOn},
    {28,  0, 16, false, W::FirstFrames, C::HeadingFrom30, 30, YellowLightning,   50, 0, kRest},
    {28,  1, 39, false, W::FirstFrames, C::HeadingFrom30, 30, YellowSlowShot,    50, 0, kRest},
    {28,  4, 15, false, W::FirstFrames, C::HeadingFrom30, 30, YellowCrawler,     50, 0, kRest},
    {28, -1, -1, false, W::FirstFrames, C::HeadingFrom30, 30, nullptr,           50, 0, kRest},
    {29,  0, 36, false, W::FirstFrames, C::Heading,       30, PinkSpike,         40, 0, kWalkOn},
    {29, -1, -1, true,  W::FirstFrames, C::None,           0, nullptr,           -1, 0, kWalkOn},
    {30,  0, 10, false, W::FirstFrames, C::Heading,       30, PurpleOrb,         40, 0, kWalkOn},
    {30, -1, -1, true,  W::FirstFrames, C::None,           0, nullptr,           -1, 0, kWalkOn},
    {31,  0,  2, false, W::FirstFrames, C::Heading,        0, GreenGust,         40, 0, kWalkOn},
    {31,  1, 32, false, W::FirstFrames, C::Heading,       30, GreenRisingGust,   50, 0, kWalkOn},
    {31,  2, 10, false, W::FirstFrames, C::Heading,       30, GreenBall,         50, 0, kWalkOn},
    {31,  3, 40, false, W::FirstFrames, C::Heading,       19, GreenBlades,      175, 1, kWalkOn},
    {31, -1, -1, false, W::FirstFrames, C::None,           0, nullptr,           -1, 0, kWalkOn},
    {32,  0,  2, false, W::FirstFrames, C::Heading,       30, LightBlueLightning, 40, 0, kWalkOn},
    {32, -1, -1, true,  W::FirstFrames, C::None,           0, nullptr,           -1, 0, kWalkOn},
    {33,  0, 18, false, W::EveryFrame,  C::Heroine,       40, BlackFan,          80, 2, kWalkOn},
    {33,  1,  1, false, W::EveryFrame,  C::Heroine,       40, BlackSlowShot,     80, 2, kWalkOn},
    {33, -1, -1, false, W::EveryFrame,  C::None,           0, nullptr,           -1, 0, kWalkOn},
    {34,  0, 38, false, W::FirstFrames, C::HeadingOnly,   30, WhiteStar,         40, 0, kWalkOn},
    {34, -1, -1, true,  W::FirstFrames, C::None,           0, nullptr,           -1, 0, kWalkOn},
};
// clang-format on

// The row of the witch's class and Param, else its class's row for any other Param.
const stWitchVariant& FindVariant(int kind, int param) {
    const stWitchVariant* other = &kWitchVariants[0];
    for (const stWitchVariant& v : kWitchVariants) {
        if (v.Kind != kind) continue;
        if (v.Variant == param) return v;
        if (v.Variant == -1) other = &v;
    }
    return *other;
}

void MedalSetUp(cCaster& o, const stWitchVariant& v) {
    // The yellow witch never changes its hit sizes and has no case for 0: it keeps its Thunder medal.
    const bool yellow = o.Kind == static_cast<int>(eObjectType::KiMahoutukai);
    if (o.MedalSwitch() == 1.0f) {
        if (v.Medal >= 0) o.Medals = v.Medal;
        o.HomeMedals = o.Medals;
        if (!yellow) {
            o.Radius = o.HalfWidth = 24;
            o.HalfHeight = 29;
        }
        o.MedalSwitch() = 2;
    } else if (o.MedalSwitch() == 0.0f && !yellow) {
        o.Medals = 0;
        o.Radius = o.HalfWidth = 22;
        o.HalfHeight = 25;
    }
}

void WalkFacing(cCaster& o, eWalkFacing rule) {
    switch (rule) {
        case eWalkFacing::FirstFrames:
            if (o.Frame > 1) return;
            if (o.Vx < 0) {
                o.Dir = 1;
            } else if (o.Vx > 0) {
                o.Dir = 0;
            } else {
                o.Dir = o.IsRightOfPlayer(false) ? 1 : 0;
            }
            return;
        case eWalkFacing::EveryFrame:
            o.Dir = o.Vx <= 0 ? 1 : 0;
            return;
        case eWalkFacing::EveryFrameKeep:
            if (o.Vx < 0) o.Dir = 1;
            if (o.Vx > 0) o.Dir = 0;
            return;
    }
}

void CastFacing(cCaster& o, eCastFacing rule) {
    switch (rule) {
        case eCastFacing::None:
            return;
        case eCastFacing::Heading:
            CastHeadingOrHeroine(o);
            return;
        case eCastFacing::HeadingFrom30:
            if (o.Vx < 0 || o.Vx > 0 || o.Frame >= 30) CastHeadingOrHeroine(o);
            return;
        case eCastFacing::HeadingOnly:
            CastHeading(o);
            return;
        case eCastFacing::HeadingAt30:
            CastHeading(o);
            if (o.Vx == 0 && o.Frame == 30) FaceHeroine(o);
            return;
        case eCastFacing::Heroine:
            FaceHeroine(o);
            return;
    }
}

void Cast(cCaster& o, const stWitchVariant& v) {
    CastFacing(o, v.Facing);
    if (v.FlashFrame != 0 && o.Frame == v.FlashFrame) FlashTint(o, 200);
    if (v.Spell) v.Spell(o);
    if (v.EndFrame < 0 || o.Frame < v.EndFrame) return;
    o.State = v.NextState;
    o.Frame = 0;
    if (v.EndClears >= 1) o.AnimCounter = 0;
    if (v.EndClears >= 2) o.AnimFrame = 0;
}

void ActWitch(cCaster& o) {
    const stWitchVariant& v = FindVariant(o.Kind, o.Spell());
    MedalSetUp(o, v);
    if (v.Inert) return;
    if (o.State == cCaster::kWait) {
        o.MoveWithGravity();
        WalkFacing(o, v.Walk);
        if (o.CastWait() == 0) o.CastWait() = 180;
        if (static_cast<float>(o.Frame) < o.CastWait()) return;
        o.State = cCaster::kCast;
        o.Frame = 0;
        // Only the red witch starts its cast at once, and with a fresh animation.
        if (o.Kind == static_cast<int>(eObjectType::AkaMahoutukai)) {
            o.AnimCounter = 0;
            o.AnimFrame = 0;
            Cast(o, v);
        }
        return;
    }
    if (o.State == cCaster::kCast) {
        Cast(o, v);
        return;
    }
    if (o.State == cCaster::kRest && o.Frame >= 30) {
        o.State = cCaster::kWait;
        o.Frame = 0;
    }
}

void DrawWitch(cCaster& o, int plainSet, int medalSet) {
    PickWitchFrame(o);
    o.DrawAnimFrame(o.MedalSwitch() != 0 ? medalSet : plainSet);
}

}  // namespace

void AkaMahoutukai::Act() { ActWitch(*this); }
void AkaMahoutukai::Draw() { DrawWitch(*this, 107, 116); }

void AoMahoutukai::Act() { ActWitch(*this); }
void AoMahoutukai::Draw() { DrawWitch(*this, 108, 117); }

void KiMahoutukai::Act() { ActWitch(*this); }
void KiMahoutukai::Draw() { DrawWitch(*this, 111, 120); }

void PinkMahoutukai::Act() { ActWitch(*this); }
void PinkMahoutukai::Draw() { DrawWitch(*this, 114, 123); }

void MurasakiMahoutukai::Act() { ActWitch(*this); }
void MurasakiMahoutukai::Draw() { DrawWitch(*this, 113, 122); }

void MidoriMahoutukai::Act() { ActWitch(*this); }
void MidoriMahoutukai::Draw() { DrawWitch(*this, 112, 121); }

void MizuiroMahoutukai::Act() { ActWitch(*this); }
void MizuiroMahoutukai::Draw() { DrawWitch(*this, 110, 119); }

void BlackMahoutukai::Act() { ActWitch(*this); }
void BlackMahoutukai::Draw() { DrawWitch(*this, 109, 118); }

void WhiteMahoutukai::Act() { ActWitch(*this); }
void WhiteMahoutukai::Draw() { DrawWitch(*this, 115, 124); }
