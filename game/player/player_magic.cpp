// The heroine's magic: the spell table (which action each spell binds and the voice of its pick-up), the end
// of a cast, and the pieces every cast shares (cast pose, cast flash, swim stroke).
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

using namespace MagicKind;

constexpr int kPickUpHitStop = 49;  // a medal's pick-up pause is 50 frames: its first frames read 49 or more
constexpr int kWaterStrokeSound = 26;  // "SE/water01.wav"

struct stSpellRow {
    void (cPlayer::*Action)();  // null: the binding is kept
    int Voice;                  // voice event of the pick-up; -1 none
    bool VoiceFirst;            // the voice plays before the binding
};

// One row per spell id 0-42.
const stSpellRow kSpells[kMagicKindMax + 1] = {
    {&cPlayer::CastNone, -1, false},              // 0 None
    {&cPlayer::CastFire, 9, false},               // 1 Fire
    {&cPlayer::CastWind, 10, false},              // 2 Wind
    {&cPlayer::CastIce, 11, false},               // 3 Ice
    {&cPlayer::CastMagicalSword, 12, false},      // 4 MagicalSword
    {&cPlayer::CastNothing, 13, false},           // 5 Minimum (passive)
    {&cPlayer::CastDashBroom, 14, false},         // 6 DashBroom
    {nullptr, -1, false},                         // 7 blank: kept
    {&cPlayer::CastBall, 16, false},              // 8 Ball
    {&cPlayer::CastNothing, 17, true},            // 9 Light (passive)
    {&cPlayer::CastAirBound, 18, false},          // 10 AirBound
    {&cPlayer::CastMagicalBomb, 19, true},        // 11 MagicalBomb
    {&cPlayer::CastSpark, 20, false},             // 12 Spark
    {&cPlayer::CastMagicalArrow, 21, false},      // 13 MagicalArrow
    {&cPlayer::CastMagicalBeachBall, 22, false},  // 14 MagicalBeachBall
    {&cPlayer::CastGroundSpark, 23, false},       // 15 GroundSpark
    {&cPlayer::CastThunder, 24, false},           // 16 Thunder
    {nullptr, -1, false},                         // 17 blank: kept
    {&cPlayer::CastChargeWater, 26, false},       // 18 ChargeWater
    {&cPlayer::CastStop, 27, false},              // 19 Stop
    {&cPlayer::CastSpeedUp, 28, false},           // 20 SpeedUp
    {&cPlayer::CastSlow, 29, false},              // 21 Slow
    {&cPlayer::CastTeaTime, 30, true},            // 22 TeaTime
    {nullptr, -1, false},                         // 23 CrashStar: kept
    {&cPlayer::CastMagicalAxe, 32, false},        // 24 MagicalAxe
    {&cPlayer::CastInvincible, 33, true},         // 25 Invincible
    {nullptr, -1, false},                         // 26 blank: kept
    {&cPlayer::CastSwim, 35, false},              // 27 Swim
    {&cPlayer::CastControlBubble, 36, false},     // 28 ControlBubble
    {&cPlayer::CastWarp, 37, false},              // 29 Warp
    {&cPlayer::CastNothing, -1, false},           // 30 blank: an action that does nothing
    {&cPlayer::CastAquaBubble, 39, false},        // 31 AquaBubble
    {&cPlayer::CastNothing, 40, false},           // 32 WaterHover (passive)
    {&cPlayer::CastBall, 16, false},              // 33 AquaBall: Ball's line
    {&cPlayer::CastDecoy, 42, false},             // 34 Decoy
    {&cPlayer::CastSplash, 43, false},            // 35 Splash
    {&cPlayer::CastRollingNeedle, 112, false},    // 36 RollingNeedle
    {&cPlayer::CastAquaParasol, 45, false},       // 37 AquaParasol
    {&cPlayer::CastPetitStar, 46, false},         // 38 PetitStar
    {&cPlayer::CastForceRing, 47, false},         // 39 ForceRing
    {&cPlayer::CastWindCutter, 48, false},        // 40 WindCutter
    {&cPlayer::CastBasicShotLarge, 49, false},    // 41 BasicShotLarge
    {&cPlayer::CastBasicShot, 50, false},         // 42 BasicShot
};

}  // namespace

void cPlayer::SetMagicAction(int magicKind) {
    if (magicKind < 0 || magicKind > kMagicKindMax) return;
    const stSpellRow& row = kSpells[magicKind];
    const bool speaks = row.Voice >= 0 && g_GameState.HitStopFrames >= kPickUpHitStop;
    if (speaks && row.VoiceFirst) PlayVoice(row.Voice);
    if (row.Action != nullptr) MagicAction = row.Action;
    if (magicKind == TeaTime) DamageInvincibleTime = 0;
    if (speaks && !row.VoiceFirst) PlayVoice(row.Voice);
}

void cPlayer::ResetMagicAction() {
    ActionState &= 1;
    CastState = 0;
    CastFrame = 0;
    GravityScale = 1.0f;
    AnimCounter = 0;
    ChargeReady = 0;
}

void cPlayer::CastPose() {
    const int f = Facing();
    if (OnGround) {
        switch (ActionState) {
            case 2:
            case 30:
                ActionState = 30;
                return;
            case 3:
            case 31:
                ActionState = 31;
                return;
            case 4:
            case 32:
                ActionState = 32;
                return;
            case 5:
            case 33:
                ActionState = 33;
                return;
            case 16:
            case 34:
                ActionState = 34;
                return;
            case 17:
            case 35:
                ActionState = 35;
                return;
            case 18:
            case 36:
                ActionState = 36;
                return;
            case 19:
            case 37:
                ActionState = 37;
                return;
            default:
                ActionState = 28 + f;
                return;
        }
    }
    // Moving with gravity: the falling form.
    ActionState = static_cast<float>(g_GameState.GravitySign) * Vy > 0 ? 40 + f : 38 + f;
}

void cPlayer::CastFlash() {
    const float f = static_cast<float>(Facing());
    SpawnEffect({.x = PrevX + 30 - 60 * f, .y = PrevY - 15, .kind = EffectKind::TallFlash});
}

void cPlayer::SwimStroke() {
    const int g = g_GameState.GravitySign;
    ActionState = 52 + Facing();
    Vy = static_cast<float>(-7 * g);
    SpawnEffect({.x = PrevX, .y = PrevY + 5, .kind = EffectKind::FlatFlash, .alpha = 0, .scale = 0.2f});
    SpawnEffect({.x = PrevX, .y = PrevY + 15, .kind = EffectKind::FlatFlash, .alpha = 0, .scale = 0.3f});
    for (int i = 0; i < 4; ++i) {
        const float x = PrevX + RandomWhole(-30, 30);
        const float y = BoxBottom + RandomWhole(-5, 5);
        const int angle = Trunc(13384.0 - std::trunc(Vx * 1000) + GetRandomInt(0, 6000));
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::Droplet, .speed = 90, .angle = angle});
    }
    PlaySeWithCooldown(kWaterStrokeSound);
}
