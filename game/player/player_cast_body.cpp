// The magic actions that act on the heroine's own body and motion: Ball and AquaBall (a damaging body
// while rolling), DashBroom (a level dash), AirBound (an air jump), Swim (a stroke in water) and Wind (a
// rising trail), ControlBubble (a steered bubble) and AquaParasol (an umbrella striking what comes down on
// her head and stopping enemy shots). Each runs once a frame at the end of her input step.
#include <cstddef>

#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

using namespace MagicKind;

constexpr int kAttackVoice = 6;
constexpr int kCastVoice = 2;
constexpr int kBroomSound = 35;  // "SE/houki.wav"
constexpr int kDashFrames = 35;
constexpr int kSpringSound = 21;       // "SE/bane.wav"
constexpr int kShotStoppedSound = 13;  // "SE/enemybullethit_s.wav"
constexpr int kMovingSpikeKind = 37;   // Toge_Move
constexpr int kBossBattle = static_cast<int>(eBossState::Battle);

// The zone above her head that the umbrella strikes: sideways within `margin` of her box, and from 70 to
// 50 px above the head line b (below it, under reversed gravity).
bool UnderUmbrella(const cEnemyObjectBase& o, const cPlayer& p, float b, int g, float margin) {
    if (!(o.Right > p.BoxLeft - margin && o.Left < p.BoxRight + margin)) return false;
    if (g == -1) return o.Top < b + 70 && o.Bottom >= b + 50;
    return o.Bottom > b - 70 && o.Top <= b - 50;
}

// The sparks of an umbrella strike at (x, y).
void StrikeSparks(float x, float y) {
    // Each spark draws its angle, then its speed: the order they have always drawn in.
    for (int i = 0; i < 3; ++i) {
        const int angle = RandomAngle();
        SpawnEffect(
            {.x = x, .y = y, .kind = EffectKind::PetalFlick, .speed = RandomWhole(5, 10), .angle = angle});
    }
    for (int i = 0; i < 7; ++i) {
        const int angle = RandomAngle();
        SpawnEffect(
            {.x = x, .y = y, .kind = EffectKind::HitStreak, .speed = RandomWhole(3, 6), .angle = angle});
    }
}

}  // namespace

void cPlayer::CastBall() {
    if (ButtonPressed(eKeySlot::Magic) && CastState == 0) PlayVoice(kAttackVoice);
    // A body hit every other frame: two frames of life, so one is always out while she rolls.
    ++CastFrame;
    if (CastFrame % 2 == 0) cCharacterManagerObj.CreatePlayerShot(X, Y, Ball, 0, 0, 0);
}

void cPlayer::CastDashBroom() {
    const int f = Facing();
    if (ButtonPressed(eKeySlot::Magic) && CastState == 0 && SelectedCooldown() <= 0) {
        PlaySeWithCooldown(kBroomSound);
        CastState = 1;
        CastFrame = 0;
        Vy = 0;
        SelectedCooldown() = 220;
        return;
    }
    if (CastState != 1) return;
    // The dash holds her height: no gravity, no vertical speed.
    GravityScale = 0;
    ActionLockTime = 2;
    const float sideways = f == 1 ? -1.0f : 1.0f;
    if (CastFrame == 1) {
        cCharacterManagerObj.CreatePlayerShot(PrevX + 45 * sideways, PrevY, DashBroom, 0,
                                              static_cast<float>(f * 0x8000), 0);
    }
    Vx = 14 * sideways;
    ActionState = 56 + f;
    const int was = CastFrame;
    ++CastFrame;
    Vy = 0;
    if (was == 0 || was == 10 || was == 22)
        SpawnEffect({.x = PrevX, .y = PrevY, .kind = EffectKind::CastBloom, .angle = f * 0x8000});
    if (CastFrame % 2 == 0) {
        const int back = f * 0x8000 + 0x8000;
        // Each trail piece draws its angle, speed and y in that order, as it always has.
        int angle = back + GetRandomInt(-1000, 1000);
        float speed = RandomWhole(5, 8);
        SpawnEffect({.x = PrevX,
                     .y = PrevY - 10 + RandomWhole(0, 35),
                     .kind = EffectKind::Streak,
                     .speed = speed,
                     .angle = angle});
        angle = back + GetRandomInt(-2000, 2000);
        speed = RandomWhole(7, 11);
        SpawnEffect({.x = PrevX,
                     .y = PrevY - 10 + RandomWhole(0, 35),
                     .kind = EffectKind::VariantParticle,
                     .speed = speed,
                     .angle = angle});
    }
    if (CastFrame >= kDashFrames) {
        ResetMagicAction();
        ActionLockTime = 0;
        Vx = NormalRunSpeed * sideways;  // she leaves the dash at running speed
    }
}

void cPlayer::CastAirBound() {
    MagicCost = 10;  // set, never tested
    const bool trigger = ButtonPressed(eKeySlot::Magic) || (ButtonPressed(eKeySlot::Jump) && !OnGround);
    if (!trigger || CastState != 0 || SelectedCooldown() > 0 || JumpFrame == 1 || JumpFrame == 2) return;
    const int g = g_GameState.GravitySign;
    ActionState = 8 + Facing();
    PlayVoice(kCastVoice);
    JumpFrame = JumpFrameMax;  // the held jump stops rising
    Vy = static_cast<float>(-16 * g);
    SpawnEffect({.x = PrevX,
                 .y = PrevY + 5,
                 .kind = EffectKind::FlatFlash,
                 .alpha = 120,
                 .alphaStep = -5,
                 .scale = 0.5f});
    SpawnEffect({.x = PrevX,
                 .y = PrevY + 20,
                 .kind = EffectKind::FlatFlash,
                 .alpha = 120,
                 .alphaStep = -5,
                 .scale = 0.6f});
    SpawnEffect({.x = PrevX,
                 .y = PrevY + 35,
                 .kind = EffectKind::FlatFlash,
                 .alpha = 120,
                 .alphaStep = -5,
                 .scale = 0.7f});
    SelectedCooldown() = 600;
}

void cPlayer::CastSwim() {
    const bool press = ButtonPressed(eKeySlot::Magic) || ButtonPressed(eKeySlot::Jump);
    if (WaterFrames > 0 && press && Y > 20 && Y <= static_cast<float>(g_Map.HeightPx)) SwimStroke();
}

void cPlayer::CastWind() {
    const int g = g_GameState.GravitySign;
    const bool rising = g == -1 ? Vy > 5 : Vy < -5;
    if (!rising) return;
    const float r = RandomWhole(25, 50);
    const float y = g == -1 ? PrevY - r : PrevY + r;
    SpawnEffect({.x = PrevX,
                 .y = y,
                 .kind = EffectKind::CastBloomSlow,
                 .angle = 9384 + GetRandomInt(0, 14000),
                 .alpha = 200,
                 .alphaStep = -5,
                 .scale = 0.6f});
    SpawnEffect({.x = PrevX,
                 .y = y + 15,
                 .kind = EffectKind::CastBloomSlow,
                 .angle = 9384 + GetRandomInt(0, 14000),
                 .alpha = 200,
                 .alphaStep = -5,
                 .scale = 0.5f});
}

void cPlayer::CastControlBubble() {
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    const int f = Facing();
    if (counter == 1 && CastState == 0 && SelectedCooldown() <= 0) {
        const float g = static_cast<float>(g_GameState.GravitySign);
        ActionState = 42 + f;
        PlayVoice(kCastVoice);
        CastState = 1;
        ActionLockTime = 10;
        cCharacterManagerObj.CreatePlayerShot(PrevX, PrevY - 30 * g, ControlBubble, 0, 0, 3);
    } else if (counter >= 2 && CastState == 1) {
        ActionLockTime = 10;
        ActionState = 42 + f;
        ChargeParticle(false);
    } else if (counter == 0 && CastState == 1) {
        // The bubble's own end follows in the shots' update: pose 0 and slot 0's cooldown 20 remain.
        ResetMagicAction();
        ActionState = 44 + f;
        SelectedCooldown() = 30;
    }
}

void cPlayer::CastAquaParasol() {
    CharacterManager& cm = cCharacterManagerObj;
    const int g = Sign();
    const float hh = static_cast<float>(NormalHalfSize[1]);
    const float b = g == -1 ? Y + hh : Y - hh;  // the head line
    const float e = b - 60;                     // the umbrella line
    const float strength = AttackPower * 0.1f * MagicDamage[AquaParasol];
    ++CastFrame;
    if (CastFrame % 2 == 0) {
        cBossBase* boss = g_Boss.get();
        if (boss != nullptr && boss->IsActive && boss->BossState == kBossBattle && !boss->NotDamageable &&
            UnderUmbrella(*boss, *this, b, g, 20) && boss->Invincible <= 0 && boss->Hp > 0) {
            StrikeSparks(boss->DrawX, boss->DrawY);
            boss->HitStop = 2;
            boss->ReceiveDamage(strength, 20.0f);
            if (boss->Invincible < 1) boss->Invincible = 15;
        }
        // By index: a defeat may append its drops while the walk runs.
        auto& objects = cm.Objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            cEnemyObjectBase& o = *objects[i];
            if (!o.IsActive || (o.Respawns && o.Frame <= 0)) continue;
            if (o.Kind == kMovingSpikeKind && o.Vy > -4 && UnderUmbrella(o, *this, b, g, 25)) {
                // A falling spike bounces off the umbrella.
                o.Vy = static_cast<float>(-9 * g);
                o.Vx += (o.DrawX - PrevX) / 15;
                PlaySeWithCooldown(kSpringSound);
                const float cx = PrevX, cy = PrevY - 70 * static_cast<float>(g);
                const int toward = GetAngleF(o.DrawX - cx, o.DrawY - cy);
                SpawnEffect({.x = cx + 40 * GetCos(toward),
                             .y = cy + 40 * GetSin(toward),
                             .kind = EffectKind::BounceFlash,
                             .angle = toward});
                for (int k = 0; k < 7; ++k) {
                    const int angle =
                        toward + GetRandomInt(-3000, 3000);  // drawn before the speed, as always
                    SpawnEffect({.x = cx,
                                 .y = cy,
                                 .kind = EffectKind::VariantParticle,
                                 .speed = RandomWhole(8, 14),
                                 .angle = angle});
                }
            } else if (o.Damageable && UnderUmbrella(o, *this, b, g, 25) && o.Invincible <= 0) {
                StrikeSparks(o.DrawX, o.DrawY);
                o.HitStop = 3;
                o.TakeDamage(strength);
                o.Invincible = 15;
            }
        }
    }
    // Enemy shots entering the band above her head are stopped.
    const float top = g == -1 ? b + 40 : e;
    const float bottom = g == -1 ? b + 60 : b - 40;
    for (EnemyBullet* s : cm.EnemyBullets) {
        if (!s->IsActive) continue;
        if (s->DrawX > BoxLeft - 25 && s->DrawX < BoxRight + 25 && s->DrawY > top && s->DrawY < bottom) {
            PlaySeWithCooldown(kShotStoppedSound);
            SpawnEffect({.x = s->DrawX, .y = s->DrawY, .kind = EffectKind::FlashRing});
            s->End();
        }
    }
}
