// The world-3 boss's conductor: tables, intro and defeat talks, the three phases that end when both sisters
// are down, the joint pattern orders, the revivals, the defeat and the result.
#include "game/bosses/boss_3world.h"

#include <algorithm>
#include <cmath>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/math_util.h"
#include "engine/trace.h"
#include "game/bosses/boss_rows.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kMarinKind = 274;
constexpr int kAquaKind = 275;
constexpr int kWaterKind = 12;
constexpr int kIntroTalk = 7;
constexpr int kDefeatTalk = 8;
constexpr int kNoDamageFlag = 14;
constexpr int kWorldBeatenFlag = 12;
constexpr int kWipePattern = 17;
constexpr int kRestFrames = 150;
constexpr int kRevivalFrame = 150;  // the sisters stand up after this frame of a phase end
constexpr char16_t kTitle[] = u"蒼海の双星「アクア＆マリン」";

bool IsSister(const cEnemyObjectBase& o) { return o.Kind == kMarinKind || o.Kind == kAquaKind; }

// The defeat burst over one sister.
void SisterDefeatBurst(const cEnemyObjectBase& o) { BreakUpBurst(o.DrawX, o.DrawY, {.flashAlpha = 180}); }

}  // namespace

Boss_3World::Boss_3World() : cTalkingBoss(kIntroTalk, kDefeatTalk) {
    ApplyBoss_3WorldRow(*this);
    Bind(&Boss_3World::Intro);
}

// The sisters must already be in the object list when this runs, since their HP is written
// straight into them. The bar's total is their sum: with a table value of 1000 each sister gets
// 1000 and the bar 2000, in EnjoyMode 1 they get 800 each and the bar 1600.
void Boss_3World::LoadParameters() {
    ReadBossTables("txt/world03bossHP.txt", "txt/world03bossPiyori.txt");
    MaxHp = PhaseHp[0];
    TrailingDelay = 0;
    const bool easy = g_GlobalSave.EnjoyMode == 1;
    for (auto& object : cCharacterManagerObj.Objects) {
        if (!IsSister(*object)) continue;
        object->MaxHp = object->Hp = easy ? PhaseHp[0] * 0.8f : PhaseHp[0];
    }
    TrailingDelay = 0;
    MaxHp = Hp = TrailingHp = PhaseHp[0] * (easy ? 1.6f : 2.0f);
    Lives = 3;
    g_Camera.Unlock();
    NotDamageable = 1;
    DrawAngle = 0;
}

void Boss_3World::UpdateBoss() {
    // No stun step: nothing fills the controller's gauge, so its drain in BeginBossFrame stays at 0.
    BeginBossFrame();
    RunCurrentAction();
    RefreshHitBox();
    X += Vx;
    Y += Vy;
    // A drop past the bottom wraps to above the top: on a map 720 px high, a DrawY over 840 puts Y
    // at -60.
    if (DrawY > static_cast<float>(g_Map.HeightPx) + 120) Y = -60;

    // The running action comes first, so a revival made in this same frame is already seen here.
    // One sister at 0 HP ends nothing; the phase waits until a Marin and an Aqua in the list are
    // both down.
    bool marinDown = false, aquaDown = false;
    for (auto& object : cCharacterManagerObj.Objects) {
        if (object->Kind == kMarinKind && object->Hp <= 0) marinDown = true;
        if (object->Kind == kAquaKind && object->Hp <= 0) aquaDown = true;
    }
    if (marinDown && aquaDown && BossState == static_cast<int>(eBossState::Battle) && !PhaseEndRunning)
        EndPhaseOfPair();
}

void Boss_3World::EndPhaseOfPair() {
    g_Camera.StartShake(15, 14);
    SpendLife();
    MoveToNextPhase();
    PhaseEndRunning = true;
    // PhaseIndex is read after MoveToNextPhase, so it names the phase being entered: 1 means phase
    // 0 was just beaten, and 3 leads to the defeat instead of a revival.
    if (PhaseIndex == 1) Bind(&Boss_3World::PhaseEnd1);
    if (PhaseIndex == 2) Bind(&Boss_3World::PhaseEnd2);
    if (PhaseIndex == 3) Bind(&Boss_3World::PhaseEnd3);
}

void Boss_3World::TakeTestDamage(float damage, float) {
    for (auto& object : cCharacterManagerObj.Objects) {
        if (IsSister(*object) && !object->IsDead && object->Hp > 0) object->TakeDamage(damage);
    }
}

// ---- drawing ---------------------------------------------------------------------------------------------

void Boss_3World::Draw() {
    if (BossState == static_cast<int>(eBossState::Battle)) DrawBossHud();
}

void Boss_3World::DrawBossHud() {
    if (BossState != static_cast<int>(eBossState::Battle)) return;
    DrawFontText(0, kTitle, 375, 4, 33267, stColor(0xFFFFFFFFu));
    DrawFontText(0, kTitle, 375, 6, 33271, stColor(0xFF202020u));
    // The bars and icons of the base, without its title line.
    const int title = HudTitle;
    // HudTitle is changed for the base call alone and must be put back, or the next frame would
    // save -1 as the title.
    HudTitle = -1;
    cBossBase::DrawBossHud();
    HudTitle = title;
}

// ---- life cycle ----------------------------------------------------------------------------------------

void Boss_3World::Intro() {
    // Leaving before the count goes up keeps the set-up below, due by frame 1, for the moment the
    // view is there.
    if (!InWidenedView()) return;
    ++Frame;
    Dir = 0;
    WalkHeroineIn(2);
    if (Frame <= 1) LoadParameters();
    if (Frame < 60) return;
    Vx = 0;
    // Phase 0 is not set up: the sisters fight it with the HP LoadParameters gave them.
    BeginIntroTalk(0.5f, 0, false);
}

void Boss_3World::BindFirstAction() { Bind(&Boss_3World::Action1_1); }

void Boss_3World::OrderSisters(int pattern) {
    for (auto& object : cCharacterManagerObj.Objects) {
        if (!IsSister(*object)) continue;
        // The order overwrites whatever pattern is running. State and Frame have to go back with
        // it, or the new pattern would begin in the middle of its steps.
        object->Param = pattern;  // the sister's Pattern(), through the object base
        object->State = World3Boss_Marin::kPatternStart;
        object->Frame = 0;
    }
}

// Alternates a rest of 150 frames with one randomly drawn order, and the same slot may come up
// twice running. With Action2_1's table, slot 3 orders pattern 7 and holds it for 330 frames.
void Boss_3World::Conduct(const int (&table)[4]) {
    HurtsPlayer = 0;
    NotDamageable = 1;
    if (State == kConductRest) {
        if (Frame >= kRestFrames) {
            State = kFirstSlot + RandomBelow(4);
            // The order goes out only when Frame reads exactly 1, so a count left at 150 would
            // pass the whole slot without one.
            Frame = 0;
            AnimCounter = 0;
            AnimFrame = 0;
        }
        return;
    }
    // The clamp keeps the table index within 0 to 3 whatever State holds.
    const int step = std::clamp<int>(State, kFirstSlot, kLastSlot);
    if (AtFrame(1)) OrderSisters(table[step - kFirstSlot]);
    const int length = step <= 2 ? 360 : 330;
    if (Frame >= length) {
        State = kConductRest;
        Frame = 0;
    }
}

// One number serves both sisters, but each has her own pattern under it: 4 is Marin's jellyfish
// rain and Aqua's punches.
void Boss_3World::Action1_1() { Conduct({1, 2, 3, 4}); }

void Boss_3World::Action2_1() { Conduct({5, 6, 7, 4}); }

// No draw here: the duet, pattern 8, takes 360 frames, then a rest of 150. Unlike Conduct, the
// rest gives an order too, sending both back to pattern 0.
void Boss_3World::Action3_1() {
    HurtsPlayer = 0;
    NotDamageable = 1;
    if (State == kConductRest) {
        if (AtFrame(1)) OrderSisters(0);
        if (Frame >= kRestFrames) {
            State = kFirstSlot;
            Frame = 0;
            AnimCounter = 0;
            AnimFrame = 0;
        }
        return;
    }
    if (AtFrame(1)) OrderSisters(8);
    if (Frame >= 360) {
        State = kConductRest;
        Frame = 0;
    }
}

// Runs by Frame: set-up first, water from 20, the bar's refill from 60, and past 150 the revival,
// which hands over to the next conductor.
void Boss_3World::PhaseEndCommon(int n) {
    NotDamageable = 1;
    if (Frame <= 1) SetupPhase(n);
    if (Frame <= 10) {
        // Written after SetupPhase, so the pair's doubled maximum replaces the one set there.
        MaxHp = 2 * PhaseHp[n];
        TrailingDelay = 0;
    }
    if (n == 1 && Frame >= 20) {
        for (auto& object : cCharacterManagerObj.Objects) {
            // One pixel up per frame from 20 to 151, about 132 px in all, so moving kRevivalFrame
            // also changes how high the water ends.
            if (object->Kind == kWaterKind && object->IsActive) object->Y -= 1;
        }
    }
    if (Frame >= 60) {
        // Also holds HP at max HP when the set-up left it above (the level-scaled value is larger than the
        // bar's twice-the-table maximum).
        Hp = std::min(Hp + 1.5f, MaxHp);
        TrailingHp = Hp;
    }
    if (n == 2 && (AtFrame(60, 110))) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BossBanner, .sprite = AtFrame(60) ? 1 : 2});
    }
    if (Frame <= kRevivalFrame) return;
    for (auto& object : cCharacterManagerObj.Objects) {
        if (!IsSister(*object)) continue;
        object->MaxHp = object->Hp = PhaseHp[n];
        object->StartActiveParam = 0;
        object->Param = 20;  // her Pattern() 20: down until the next order
        object->HurtsPlayer = 0;
        if (g_TraceBoss) {
            cTraceLine("boss")
                .Add("kind", Kind)
                .Add("revived", object->Kind)
                .Add("phase", n)
                .Add("sister_hp_x100", TraceHundredths(object->Hp))
                .Write();
        }
    }
    DamageMultiplier = 0.5f;
    // Cleared only after both sisters have HP again; otherwise UpdateBoss would find them down in
    // this same frame and spend another life.
    PhaseEndRunning = false;
    if (n == 1) {
        Angle16 = 0;
        Angle = 32768.0f;
        Bind(&Boss_3World::Action2_1);
    } else {
        Frame = 0;
        State = kFirstStep;
        Bind(&Boss_3World::Action3_1);
    }
}

void Boss_3World::PhaseEnd1() { PhaseEndCommon(1); }

void Boss_3World::PhaseEnd2() { PhaseEndCommon(2); }

// There is no revival, and PhaseEndRunning stays set. The Finished state also takes down the HUD
// and stops the pair test, as both ask for Battle. Two rounds of bursts follow, on frame 1 and
// frame 80, before the talk.
void Boss_3World::PhaseEnd3() {
    NotDamageable = 1;
    // Granted anew on each call, so the heroine stays covered until the talk takes over.
    g_Player.GrantStarInvincibility(10);
    g_GameState.SlowFrames = 90;
    SetBossState(eBossState::Finished);
    if (Frame <= 1 || AtFrame(80)) {
        // Going by index, with the size read on each pass, stays valid even if the list grows
        // during the loop.
        for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
            const cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
            if (IsSister(o)) SisterDefeatBurst(o);
        }
    }
    if (Frame > 160) {
        DamageMultiplier = 0.5f;
        Frame = 0;
        State = kFirstStep;
        Bind(&cTalkingBoss::DefeatTalk);
    }
}

void Boss_3World::Result() {
    if (Frame <= 1) RecordWin(kNoDamageFlag, false, kWorldBeatenFlag);
    if (DrawX > g_Player.PrevX) Dir = 13;
    VictoryPose();
    if (Frame >= 60) ReturnToStartAfterWin(kWipePattern);
}
