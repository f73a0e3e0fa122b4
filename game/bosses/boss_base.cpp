// The boss base: phases, damage and stun, the shot test, the end-of-frame tick, aura and HUD, the clean-ups
// of a fight's end, and the boss slot with its test option and trace.
#include "game/bosses/boss_base.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/math_util.h"
#include "engine/number_table.h"
#include "engine/trace.h"
#include "frontend/stage_select.h"
#include "game/core/box_contact.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"
#include "scenario/adv_manager.h"

// Carries a boss through its fight on fields that the collision, tick and drawing steps share. The
// collision step tests the heroine's shots and passes a hit to ReceiveDamage, which lowers Hp and
// fills StunGauge; a full gauge starts a stun that UpdateStun counts down and ends. UpdateStatus
// then ages the hit's traces (invincibility, hit stop, trailing bar, tint), and DrawBossHud shows
// the same numbers. A beaten phase goes through EndPhase, which leaves Hp at 1 until SetupPhase
// gives the next phase its level-scaled HP.
std::unique_ptr<cBossBase> g_Boss;
stBossDamageOption g_BossDamageOption;
bool g_TraceBoss = false;

namespace {

constexpr int kWeaponNone = 0;          // the plain shot, the one that knocks medals out
constexpr int kWeaponMagicalSword = 4;  // eMagicKind
constexpr int kMagicMedalType = 13;
constexpr int kDoorKind = 200;        // NormalDoor
constexpr int kEnemyLevelValue = 21;  // the slot value that holds the enemy level
constexpr int kHudSet = 222;
constexpr int kAuraSets[2] = {79, 80};
// The trailing bar lies at the same place as the HP bar, and the title shadow 2 pixels below the
// title, so it is the priority number that separates the layers. Keep the order of these values
// when changing one.
constexpr uint16_t kHudPriority = 39762;
constexpr uint16_t kTrailPriority = 39764;
constexpr uint16_t kTitlePriority = 33267;
constexpr uint16_t kTitleShadowPriority = 33271;
constexpr uint16_t kAuraPriority = 38767;
constexpr int kDamageSoundSlot = 12;
constexpr int kMedalSoundSlot = 9;

// The hazards a fight's end removes besides the damageable objects: wind, thunder, water balls, the
// reflecting shot and the damage chain.
constexpr int kBattleHazardKinds[] = {406, 411, 412, 427, 432};

struct stHudTitle {
    int index;
    const char16_t* text;
    int x;
};
constexpr stHudTitle kHudTitles[] = {
    {0, u"はれのちくらげ「マリン」", 520},
    {1, u"はらはら突撃ガール「アクア」", 508},
    {2, u"騎士ラムダとぬくぬくの守護者アクア＆マリン", 535},
    {3, u"不思議な夢の海の姫「ヴィアシーラ」", 485},
    {10, u"海底の重戦車「じぇりーぬちゃん」", 485},
};

const char* StateName(int state) {
    switch (state) {
        case 0:
            return "Waiting";
        case 1:
            return "IntroTalk";
        case 2:
            return "Battle";
        case 3:
            return "DefeatTalk";
        case 4:
            return "Finished";
        default:
            return "?";
    }
}

// A 31-bit random number, the r of the effect formulas.
// u: 0 to 1 in 100000001 steps.

int FadeTint(int c) { return c > 64 ? std::max(64, c - 10) : c; }

float DecayKnockSpeed(float v) {
    // Multiplying alone would leave a tiny speed for a very long time, so anything within 0.01 of
    // zero becomes exactly 0: 0.0104 turns into 0.00988 and then 0. UpdateStatus relies on this,
    // since it tests KnockVy against 0.
    v *= 0.95f;
    return v > -0.01f && v < 0.01f ? 0.0f : v;
}

// A HUD sprite placed by its top-left corner, stretched horizontally by `width`.
void HudSprite(int entry, float x, float y, float width, uint16_t priority, stColor colour) {
    const stPoint pos{x, y};
    DrawAtlasSpriteEx(kHudSet, static_cast<uint32_t>(entry), &pos, priority, 0, 0, 0.5f, 0.5f, width, 1.0f,
                      colour, 0, false, 0, 0, 1, 1);
}

// share x width, or an empty bar when the divisor is 0 or less (or not a number).
float BarWidth(float value, float divisor, float width) {
    if (!(divisor > 0)) return 0.0f;
    // The result is not capped: 30 of 120 on a 400 bar gives 100, but a value above the divisor
    // gives a bar longer than its frame.
    return value / divisor * width;
}

// The boss's shot shapes: (sx, sy) the shot's centre, r its radius.
bool ShotTouchesBoss(const cBossBase& b, float sx, float sy, float r) {
    // The shapes are tried in a fixed order: a rotated box wins over a plain box, and the circle
    // is used when neither flag is set.
    if (b.RotatedBoxHit)
        return RotatedBoxGap(sx, sy, b.DrawX, b.DrawY, b.Angle16, b.HalfWidth, b.HalfHeight) <= r;
    if (b.BoxHit) {
        if (!(sx + r > b.Left && sx - r < b.Right)) return false;
        // With SignF() at -1 the box is upside down, so Top holds the larger y. For Top 300 and
        // Bottom 200, a shot at y 250 with radius 5 hits because 245 < 300 and 255 > 200.
        if (SignF() == 1) return sy + r > b.Top && sy - r < b.Bottom;
        return sy - r < b.Top && sy + r > b.Bottom;
    }
    return std::hypot(b.DrawX - sx, b.DrawY - sy) <= r + b.Radius;
}

}  // namespace

void BreakUpBurst(float x, float y, const stBreakUpBurst& burst) {
    // One effect at a random angle and speed base + spread u, its two draws in the burst's order.
    const auto spawn = [&](int kind, float base, float spread, const stEffectSpawn& rest) {
        stEffectSpawn e = rest;
        e.x = x;
        e.y = y;
        e.kind = kind;
        // The two draws stand in separate statements so that their order is fixed. Swapping them
        // hands the same random numbers to the other field and changes how the burst looks.
        if (burst.angleFirst) {
            e.angle = RandomAngle();
            e.speed = base + spread * RandomUnit();
        } else {
            e.speed = base + spread * RandomUnit();
            e.angle = RandomAngle();
        }
        SpawnEffect(e);
    };
    SpawnEffect({.x = x, .y = y, .kind = EffectKind::BurstRing});
    for (int k = 0; k < burst.sparks; ++k) spawn(72, 7, burst.sparkSpread, {});
    for (int k = 0; k < burst.streaks; ++k) spawn(77, 3, burst.streakSpread, {});
    if (burst.flashAlpha > 0)
        spawn(EffectKind::Spark, 4, 8,
              {.sprite = 4, .alpha = burst.flashAlpha, .alphaStep = -4, .scaleStep = -0.02f});
}

void InitBossTrace() { g_TraceBoss = TraceEnabled("NUKU_TRACE_BOSS"); }

void ApplyBossDamageOption() {
    // The slot can be empty and a dead boss can still sit in it, so both are checked before
    // BossState is read. The hit itself passes through ReceiveDamage and is dropped while the boss
    // is invincible.
    if (!g_BossDamageOption.active || !g_Boss || g_Boss->IsDead) return;
    if (g_Boss->BossState != static_cast<int>(eBossState::Battle)) return;
    g_Boss->TakeTestDamage(g_BossDamageOption.damage, g_BossDamageOption.stun);
}

cBossBase::cBossBase() {
    // One coin count per phase index 0 to 5, read by DropPhaseCoins.
    const int coins[6] = {10, 10, 15, 20, 25, 30};
    std::copy(std::begin(coins), std::end(coins), Drops);
    Dir = 0;
    IsSolid = 0;
}

cBossBase::~cBossBase() = default;

// MoveToNextPhase raises PhaseIndex without a limit, so table reads go through this clamp.
int cBossBase::PhaseSlot() const { return std::clamp(PhaseIndex, 0, kBossPhaseSlots - 1); }

void cBossBase::SetBossState(eBossState state) {
    const int before = BossState;
    BossState = static_cast<int>(state);
    // Some callers set the state on every frame, as Boss_6World::PhaseEnd4 does; comparing with
    // the old value keeps the trace to one line per change.
    if (g_TraceBoss && before != BossState) {
        cTraceLine("boss")
            .Add("kind", Kind)
            .Add("state", StateName(BossState))
            .Add("from", StateName(before))
            .Write();
    }
}

void cBossBase::SetGameSubState(eGameSubState state) {
    g_GameState.SubState = state;
    if (g_TraceBoss) cTraceLine("boss").Add("kind", Kind).Add("substate", static_cast<int>(state)).Write();
}

void cBossBase::StartTalk(int id) {
    ADVManager::GetInstance().StartScenario(id);
    if (g_TraceBoss) cTraceLine("boss").Add("kind", Kind).Add("scenario", id).Write();
    SetGameSubState(eGameSubState::Talk);
}

void cBossBase::ReadBossTables(const char* hpFile, const char* stunFile) {
    // A null file name leaves that table alone, so a boss can load HP and keep the default stun
    // thresholds of 1000.
    if (hpFile) ReadNumberTable(hpFile, PhaseHp, kBossPhaseSlots);
    if (stunFile) ReadNumberTable(stunFile, StunThreshold, kBossPhaseSlots);
}

// ---- the per-frame pieces -------------------------------------------------------------------------------

void cBossBase::UpdateStatus() {
    if (Invincible > 0) --Invincible;
    if (!SparkleHold) --SparkleTimer;
    // After a hit the trailing bar stands still for TrailingDelay ticks, then sinks by 0.2 HP a
    // tick.
    if (TrailingDelay > 0) {
        --TrailingDelay;
    } else {
        if (TrailingHp > Hp) TrailingHp -= 0.2f;
        // Catches both an overshoot and a refill: with Hp 50, a trailing value of 50.1 drops to
        // 49.9 and is set back to 50.
        if (Hp >= TrailingHp) TrailingHp = Hp;
    }
    bool frozen = false;
    // Hit stop falls by 2 a tick, and the tick that brings it to 0 or below already moves the
    // boss. A value of 7 goes 5, 3, 1, -1 and so freezes three ticks.
    if (HitStop > 0) {
        HitStop -= 2;
        frozen = HitStop > 0;
    }
    if (!frozen) {
        // DrawX and DrawY still hold the last shown position here, so averaging halves this
        // frame's movement: from 100, a step to 110 becomes 105. It has to run before they are
        // overwritten below.
        if (g_GameState.SlowFrames > 0) {
            X = (X + DrawX) * 0.5f;
            Y = (Y + DrawY) * 0.5f;
        }
        DrawX = X;
        DrawY = Y;
        if (KnockVy != 0) {
            KnockVx = DecayKnockSpeed(KnockVx);
            KnockVy = DecayKnockSpeed(KnockVy);
        }
    }
    if (!KeepColor) {
        // Entry 0 is left out of the fade. A component at 230 takes 17 ticks to reach 64: sixteen
        // steps of 10 down to 70, then the floor.
        for (int i = 1; i <= 3; ++i) Color[i] = FadeTint(Color[i]);
    }
}

void cBossBase::CheckCollision() {
    // The shot test reads the box edges, so they are refreshed first.
    RefreshHitBox();
    // ReceiveDamage stops Hp at 0, which still passes this test; it is the Finished state that
    // ends the shot test for a beaten boss.
    if (Hp >= 0 && BossState != static_cast<int>(eBossState::Finished)) HitTestPlayerShots();
    if (!NoContact) CollideWithObjects();
}

namespace {

// A plain shot knocks the boss's magic medals out, toward where the heroine looks.
void KnockOutMedals(cBossBase& b, bool heroineFacesLeft) {
    const float sign = SignF();
    g_GameState.HitStopFrames = 10;
    // Facing 1 means looking left, so the medals appear at +30, behind her back; looking right
    // they appear at -30.
    cCharacterManagerObj.SpawnObject({.x = b.DrawX - 30 + (b.Facing() != 0 ? 60.0f : 0.0f),
                                      .y = b.DrawY - 18 * sign,
                                      .type = kMagicMedalType,
                                      .param = b.Medals,
                                      .speed = heroineFacesLeft ? -5.0f : 5.0f,
                                      .angle = -7 * sign,
                                      .paramG = 240.0f,
                                      .startActive = 1.0f});
    // The count was handed to the spawned object above. Clearing it afterwards keeps the next
    // plain shot from knocking the same medals out again.
    b.Medals = 0;
    PlaySoundCooled(g_SeTuepoko, kMedalSoundSlot, 3);
    SpawnEffect({.x = b.DrawX,
                 .y = b.DrawY,
                 .kind = EffectKind::MedalBurst,
                 .angle = b.KnockAngle + 24768 + RandomBelow(16001)});
}

// The sparks of a shot that hurts the boss: they grow with the shot power, which a stage's number sets, at
// most what the effect pool holds at once; the magical sword adds its slashes.
void ShotHitSparks(const cBossBase& b, cPlayerBullet& shot, bool heroineFacesLeft) {
    SpawnEffect({.x = shot.X, .y = shot.Y, .kind = EffectKind::HitFlash});
    // The limit applies to one ring, not to their sum: with n sparks the four rings ask for 4n + 3
    // effects, so a ShotPower of 5 gives 23.
    const int sparks = std::min(b.ShotPower, CharacterManager::EffectLimit);
    // `count` effects of `kind` from the shot, speed base + R(spread), at the angle `angle()` draws.
    const auto ring = [&](int count, int kind, int base, int spread, auto angle) {
        for (int k = 0; k < count; ++k) {
            // Drawn before the speed, which keeps the order of the random numbers fixed.
            const int a = angle();
            SpawnEffect({.x = shot.X,
                         .y = shot.Y,
                         .kind = kind,
                         .speed = static_cast<float>(RandomBelow(spread) + base),
                         .angle = a});
        }
    };
    // The angle runs from 24768 to 40768 past KnockAngle, which is half a turn (32768) give or
    // take 8000. These sparks fly back against the knock, while the last two rings go along with
    // it within 4000.
    ring(sparks, 91, 5, 6, [&] { return b.KnockAngle + 24768 + RandomBelow(16001); });
    ring(sparks + 2, 27, 3, 4, [] { return RandomAngle(); });
    ring(sparks, 24, 5, 9, [&] { return b.KnockAngle + RandomBelow(8001) - 4000; });
    ring(sparks + 1, 13, 5, 6, [&] { return b.KnockAngle + RandomBelow(8001) - 4000; });
    shot.SpawnHitSparks();
    if (shot.Kind != kWeaponMagicalSword) return;
    for (int k = 0; k < 9; ++k) {
        const float ox = static_cast<float>(RandomBelow(81) - 40);
        const float oy = static_cast<float>(RandomBelow(71) - 40);
        // Facing left centres the slashes on 32768, facing right on 0, both with 3000 to either
        // side.
        const int angle = heroineFacesLeft ? 29768 + RandomBelow(6001) : RandomBelow(6001) - 3000;
        SpawnEffect({.x = shot.X + ox,
                     .y = shot.Y + oy,
                     .kind = EffectKind::Shard,
                     .speed = 6.0f,
                     .angle = angle,
                     .sprite = 30});
    }
}

}  // namespace

void cBossBase::HitTestPlayerShots() {
    // Cleared on each test, so ShotHit tells of this frame's shots alone.
    ShotHit = 0;
    const bool heroineFacesLeft = (g_Player.ActionState & 1) != 0;
    auto& shots = cCharacterManagerObj.PlayerShots;
    const size_t n = std::min<size_t>(shots.size(), CharacterManager::PlayerShotLimit);
    for (size_t i = 0; i < n; ++i) {
        cPlayerBullet& shot = *shots[i];
        if (!shot.Active || !ShotTouchesBoss(*this, shot.X, shot.Y, shot.Radius)) continue;
        HitElement = shot.Element;
        HitX = shot.X;
        HitY = shot.Y;
        // Medals come loose before the damage check, so a plain shot frees them even from a boss
        // whose Damageable is off.
        if (Invincible <= 0 && shot.Kind == kWeaponNone && Medals >= 1)
            KnockOutMedals(*this, heroineFacesLeft);
        // This asks Damageable, while ReceiveDamage asks NotDamageable. A boss with both set still
        // uses up the shot, sparks and flashes, but loses no HP.
        if (Damageable && Invincible <= 0) {
            --shot.HitsLeft;
            ShotHit = 1;
            ShotHitSparks(*this, shot, heroineFacesLeft);
            // Must come before Invincible is set, because ReceiveDamage refuses a hit on an
            // invincible boss. Once it is set above 0, further shots in this loop deal no damage
            // in the same frame.
            ReceiveDamage(shot.Damage, shot.Stun);
            Invincible = shot.HitInvincibleTime;
            // Three tenths of the shot's time, cut to a whole number: 25 gives 7, which
            // UpdateStatus turns into three frozen ticks.
            HitStop = Trunc(static_cast<double>(shot.HitStopTime) * 0.3);
            SetColor(230, 170, 64);
        }
        // Set last, so the sparks and medals above used the angle left by the previous touching
        // shot. Shots that touch without hurting update it too.
        KnockAngle = GetAngleF(DrawX - shot.X, DrawY - shot.Y);
    }
}

void cBossBase::ReceiveDamage(float damage, float stun) {
    if (Invincible <= 0 && !NotDamageable) {
        const float applied = damage * DamageMultiplier;
        Hp -= applied;
        LastDamage = Trunc(applied);
        // Uses the damage before the multiplier: a hit of 3 holds the trailing bar for 90 ticks.
        TrailingDelay = Trunc(static_cast<double>(damage) * 10 + 60);
        // The speed field carries the damage number and the angle field a 0 or 1 for stunned. The
        // hit that starts a stun still passes 0, since StunTimer is set further down.
        SpawnEffect({.x = DrawX - 14,
                     .y = DrawY,
                     .kind = EffectKind::DamageNumber,
                     .speed = applied,
                     .angle = Stunned() ? 1 : 0});
        PlaySoundCooled(g_SeBossdamage, kDamageSoundSlot, 3);
        FramesSinceHit = 0;
        // Hits during a stun cost HP but add nothing to the gauge, so a stun cannot be prolonged
        // by them.
        if (!Stunned()) {
            StunGauge += stun;
            const int phase = PhaseSlot();
            if (StunGauge >= StunThreshold[phase]) {
                SetPose(eBossPose::StunStart, Facing());
                Vx = 0;
                Vy = 0;
                // UpdateStun takes back 0.4 of this 0.5, so a stun that runs its course leaves the
                // multiplier 0.1 higher: 1.0, then 1.5, then 1.1.
                DamageMultiplier += 0.5f;
                g_Camera.SetShake(14.0f, 10);
                // A heavier final hit delays the later drain: with the base of 150, a damage of 10
                // gives 170 frames.
                StunDecayDelay = Trunc(static_cast<double>(StunDecayDelayBase) + 2.0 * damage);
                StunGauge = StunThreshold[phase];
                StunTimer = StunFrames[phase];
                PlaySound(g_SeBossbrake);
                SpawnEffect({.x = DrawX,
                             .y = DrawY,
                             .kind = EffectKind::GlowRing,
                             .alpha = 200,
                             .alphaStep = -5,
                             .scale = 0.4f,
                             .scaleStep = 0.02f,
                             .life = 40});
                for (int k = 0; k < 24; ++k) {
                    const float speed = static_cast<float>(RandomBelow(6) + 5);
                    SpawnEffect({.x = DrawX,
                                 .y = DrawY,
                                 .kind = EffectKind::VariantParticle,
                                 .speed = speed,
                                 .angle = RandomAngle()});
                }
            }
        }
    }
    // Stands outside the guard, so Hp is held at 0 or above even when the hit was refused.
    if (Hp <= 0) Hp = 0;
}

void cBossBase::UpdateStun() {
    --StunTimer;
    Vx = 0;
    // A stunned boss falls with the current gravity sign, gaining 0.1 a frame up to a speed of 3,
    // while Vx is held at 0.
    Vy += 0.1f * SignF();
    Vy = SignF() == 1 ? std::min(Vy, 3.0f) : std::max(Vy, -3.0f);
    if (StunTimer % 14 == 0)
        SpawnEffect({.x = DrawX,
                     .y = DrawY - 30,
                     .kind = EffectKind::BlueStar,
                     .speed = 1.0f,
                     .angle = 42152 + RandomBelow(14001)});
    if (StunTimer <= 0) {
        // Puts the action back to its first step without choosing another, so whatever is bound
        // starts over.
        State = kFirstStep;
        Frame = 0;
        HitStop = 0;
        StunGauge = 0;
        StunTimer = 0;
        DamageMultiplier -= 0.4f;
    }
}

void cBossBase::DecayStunGauge() {
    FramesSinceHit += 1;
    // ReceiveDamage resets FramesSinceHit, so the gauge drains by 1 a frame only after
    // StunDecayDelay frames without a hit that counted.
    if (FramesSinceHit >= static_cast<float>(StunDecayDelay)) StunGauge = std::max(0.0f, StunGauge - 1.0f);
}

void cBossBase::LoadParameters() {}

void cBossBase::SetAura(int frames, int sprite, int spin, int alpha, float scale) {
    AuraFrames = frames;
    AuraSprite = sprite;
    AuraSpin = spin;
    AuraAlpha = alpha;
    AuraScale = scale;
}

void cBossBase::DrawAura() {
    if (AuraFrames <= 0) return;
    // The aura's spin, lifetime and fade advance here, so they run at the pace of the drawing
    // calls.
    AuraSpin += 500;
    --AuraFrames;
    // The fade takes 5 a call once 30 frames remain, so the default alpha of 120 is gone after 24
    // calls.
    if (AuraAlpha > 0 && AuraFrames <= 30) AuraAlpha = std::max(0, AuraAlpha - 5);
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    for (int set : kAuraSets) {
        DrawAtlasSpriteEx(set, static_cast<uint32_t>(AuraSprite), &pos, kAuraPriority, AuraSpin, 0, 0.5f,
                          0.5f, AuraScale, AuraScale, stColor(AuraAlpha, 64, 64, 64), 0, true, 0, 0, 1, 1);
    }
}

void cBossBase::SetActionStep(int step) {
    State = step;
    Frame = 0;
}

void cBossBase::CheckCollisionClearingContact() {
    // Unlike CheckCollision this does not refresh the box, so the boss must have set its edges for
    // this frame already.
    ClearContactFlags();
    if (Hp >= 0 && BossState != static_cast<int>(eBossState::Finished)) HitTestPlayerShots();
    if (!NoContact) CollideWithObjects();
}

void cBossBase::SelectRandomActionRedrawingLast(int set, int low, int high) {
    const int lo = std::min(low, high);
    const auto draw = [&] {
        // Counted in 64 bits so that a wide range cannot overflow. Low 1 and high 4 give a span of
        // 4; low 5 and high 3 give lo 3 and a span of 1, hence 3.
        const int64_t span = static_cast<int64_t>(high) - lo + 1;
        return static_cast<int>(lo + static_cast<int64_t>(NextRandom() >> 1) % span);
    };
    int n = draw();
    // One redraw makes repeats rare without ruling them out: among four actions the chance falls
    // from 1 in 4 to 1 in 16. LastActionNumber is not updated here.
    if (n == LastActionNumber) n = draw();
    SelectAction(set, n);
}

void cBossBase::SelectAction(int, int) {}
void cBossBase::SelectRandomAction(int, int, int) {}
void cBossBase::EmptySlot62() {}

void cBossBase::RaiseDamageMultiplier(float add) {
    DamageMultiplier += add;
    // The cap belongs to this call alone; the 0.5 a stun adds may go past it. A multiplier already
    // above 1.5 is pulled down to it.
    if (DamageMultiplier >= 1.5f) DamageMultiplier = 1.5f;
}

void cBossBase::ClearBattleObjects() {
    for (auto& object : cCharacterManagerObj.Objects) {
        cEnemyObjectBase& o = *object;
        if (o.IsDead) continue;
        const bool hazard = std::find(std::begin(kBattleHazardKinds), std::end(kBattleHazardKinds), o.Kind) !=
                            std::end(kBattleHazardKinds);
        // Objects are marked, not erased, so the list keeps its shape while the loop walks it.
        if (o.Damageable || hazard) o.IsDead = 1;
    }
}

void cBossBase::EmptySlot65() {}
void cBossBase::UpdateBoss() {}

void cBossBase::TakeTestDamage(float damage, float stun) { ReceiveDamage(damage, stun); }

void cBossBase::DropPhaseCoins(int) {
    // Reads PhaseIndex, so the drop has to happen before MoveToNextPhase raises it. Phases past
    // the sixth use the last count.
    const int coins = Drops[std::clamp(PhaseIndex, 0, 5)];
    for (int k = 0; k < coins; ++k) {
        const float vx = 2 * RandomUnit() - 1;
        cCharacterManagerObj.DropCoin(DrawX, DrawY - 32 * SignF(), 0, vx, -6.0f);
    }
}

void cBossBase::OnBattleFrame() {}

void cBossBase::SetupPhase(int phase) {
    float base = PhaseHp[std::clamp(phase, 0, kBossPhaseSlots - 1)];
    if (g_GlobalSave.EnjoyMode == 1) base *= 0.8f;
    TrailingDelay = 0;
    const int slot = g_SaveData.CurrentSlot();
    Level = g_SaveData.SlotValues[slot][kEnemyLevelValue] + g_GameState.HazardLevel;
    const float level = static_cast<float>(Level);
    // HP grows with the square of the level: a base of 100 gives 71 at level 1 and 800 at level
    // 10.
    Hp = base * (level * level * 0.01f + level * 0.7f);
    // Also a table value that is not a number ends at 1.
    if (!(Hp > 1.0f)) Hp = 1.0f;
    MaxHp = Hp;
    TrailingHp = Hp;
    // Works on the current value, so a second set-up scales the result of the first. A
    // ContactDamage of 4 becomes 3 at level 1 and 32.7 at level 10.
    ContactDamage = (ContactDamage * level * 0.5f + level) * (level + 99) * 0.01f;
    // An Exp of 0 stays 0 and gains no level share. Otherwise 4 at level 6 becomes 12 + 3 = 15.
    if (Exp != 0) {
        Exp = Exp * Level / 2 + Level / 2;
        if (Exp < 1 && Exp != 0) Exp = 1;
    }
    if (g_TraceBoss) {
        cTraceLine("boss")
            .Add("kind", Kind)
            .Add("phase", phase)
            .Add("hp_x100", TraceHundredths(Hp))
            .Add("maxhp_x100", TraceHundredths(MaxHp))
            .Add("level", Level)
            .Write();
    }
}

void cBossBase::EndPhase() {
    // The burst comes first, at the spot where the boss was last shown; the life, the coins and
    // the phase index follow in that order.
    BreakUpBurst(DrawX, DrawY, {.angleFirst = true});
    SpendLife();
    Frame = 0;
    if (g_StageSelect.World != 3) DropPhaseCoins(PhaseIndex);
    MoveToNextPhase();
}

void cBossBase::SpendLife() {
    // Held at 0 because the HUD draws one icon per life.
    Lives = std::max(0, Lives - 1);
    PlaySound(g_SeBossbrake);
    cCharacterManagerObj.ClearEnemyBullets();
    Angle16 = 0;
    Vx = 0;
    Angle = 0;
    Param2 = 0;
}

void cBossBase::MoveToNextPhase() {
    PhaseIndex += 1;
    // A placeholder above 0 until SetupPhase runs; MaxHp still belongs to the old phase.
    Hp = 1.0f;
    HitStop = 0;
    // Cuts a running stun short without touching DamageMultiplier, so the 0.5 it added remains
    // until something sets the multiplier, as the world-6 phase ends do.
    StunTimer = 0;
    StunGauge = 0;
    Frame = 0;
    State = kFirstStep;
    g_Camera.SetShake(10.0f, 10);
    // PhaseIndex has already moved on, so the phase that just ended is one less.
    if (g_TraceBoss)
        cTraceLine("boss").Add("kind", Kind).Add("phase_end", PhaseIndex - 1).Add("lives", Lives).Write();
}

void cBossBase::ReopenDoors() {
    int doors = 0;
    for (auto& object : cCharacterManagerObj.Objects) {
        if (object->Kind != kDoorKind) continue;
        object->ParamD = 0;
        ++doors;
    }
    if (g_TraceBoss) cTraceLine("boss").Add("kind", Kind).Add("doors_reopened", doors).Write();
}

// The slots have empty bodies instead of being pure virtual, so a boss overrides just the ones it
// uses and running an unfilled slot does nothing.
void cBossBase::Action1_1() {}
void cBossBase::Action1_2() {}
void cBossBase::Action1_3() {}
void cBossBase::Action1_4() {}
void cBossBase::Action1_5() {}
void cBossBase::Action1_6() {}
void cBossBase::Action1_7() {}
void cBossBase::Action1_8() {}
void cBossBase::Action1_9() {}
void cBossBase::Action2_1() {}
void cBossBase::Action2_2() {}
void cBossBase::Action2_3() {}
void cBossBase::Action2_4() {}
void cBossBase::Action2_5() {}
void cBossBase::Action2_6() {}
void cBossBase::Action2_7() {}
void cBossBase::Action2_8() {}
void cBossBase::Action2_9() {}
void cBossBase::Action3_1() {}
void cBossBase::Action3_2() {}
void cBossBase::Action3_3() {}
void cBossBase::Action3_4() {}
void cBossBase::Action3_5() {}
void cBossBase::Action3_6() {}
void cBossBase::Action3_7() {}
void cBossBase::Action3_8() {}
void cBossBase::Action3_9() {}
void cBossBase::Action4_1() {}
void cBossBase::Action4_2() {}
void cBossBase::Action4_3() {}
void cBossBase::Action4_4() {}
void cBossBase::Action4_5() {}
void cBossBase::Action4_6() {}
void cBossBase::Action4_7() {}
void cBossBase::Action4_8() {}
void cBossBase::Action4_9() {}
void cBossBase::PhaseEnd1() {}
void cBossBase::PhaseEnd2() {}
void cBossBase::PhaseEnd3() {}
void cBossBase::PhaseEnd4() {}

// ---- drawing ---------------------------------------------------------------------------------------------

void cBossBase::DrawBossHud() {
    if (BossState != static_cast<int>(eBossState::Battle)) return;
    for (const stHudTitle& t : kHudTitles) {
        // A HudTitle without an entry in the table draws no title, and the bars still appear.
        if (t.index != HudTitle) continue;
        DrawFontText(0, t.text, t.x, 7, kTitlePriority, stColor(0xFFFFFFFFu));
        DrawFontText(0, t.text, t.x, 9, kTitleShadowPriority, stColor(0xFF1E1E1Eu));
    }
    const stColor neutral(255, 64, 64, 64);
    HudSprite(0, 375, 34, 1.0f, kHudPriority, neutral);
    HudSprite(1, 440, 47, BarWidth(TrailingHp, MaxHp, 400), kTrailPriority, stColor(0xC8A85E5Eu));
    // The fill sprite changes with the HP left: for a MaxHp of 500 it is 1 above 250, 2 from 250
    // down, and 3 from 100 down.
    const int fill = Hp <= MaxHp / 5 ? 3 : (Hp <= MaxHp / 2 ? 2 : 1);
    HudSprite(fill, 440, 47, BarWidth(Hp, MaxHp, 400), kHudPriority, neutral);
    const int phase = PhaseSlot();
    // One bar serves two readings: stun time left while stunned (250 of 500 frames gives 100
    // pixels), otherwise the gauge filling towards its threshold.
    if (Stunned()) {
        HudSprite(5, 536, 64,
                  BarWidth(static_cast<float>(StunTimer), static_cast<float>(StunFrames[phase]), 200),
                  kHudPriority, neutral);
    } else {
        HudSprite(4, 536, 64, BarWidth(StunGauge, StunThreshold[phase], 200), kHudPriority, neutral);
    }
    // Icons stand 18 pixels apart from x 433, so three lives are drawn at 433, 451 and 469.
    for (int i = 0; i < Lives; ++i)
        HudSprite(6, static_cast<float>(433 + 18 * i), 60, 1.0f, kHudPriority, neutral);
}
