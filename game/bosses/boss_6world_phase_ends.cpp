// The world-6 boss's phase ends: the first rises over the water and sets up the star cannons, the next two
// lift the fight a floor higher (the second opens the floor of phase 2), the last breaks her up and hands
// over to the defeat talk.
#include <algorithm>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/sound/sound_player.h"
#include "game/bosses/boss_6world.h"
#include "game/bosses/boss_6world_kit.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map_hit_object_base.h"
#include "game/state/game_state.h"

using namespace coela;

namespace {

constexpr int kWaterKind = 12;
constexpr int kScrewLaserKind = 426;
constexpr int kHomingShotKind = 431;

// The floor of phase 2: chip 247 at row 31 (centre y 1260), 42 columns.
constexpr int kFloorChip = 247;
constexpr float kFloorY = 1260;
constexpr int kFloorRow = 31;
constexpr int kFloorColumns = 42;

// Every live active water of the stage still below `limit` rises by 5.
void RaiseWaterTo(float limit) {
    for (auto& object : cCharacterManagerObj.Objects) {
        cEnemyObjectBase& o = *object;
        if (o.Kind == kWaterKind && o.IsActive && !o.IsDead && o.Y > limit) o.Y -= 5;
    }
}

void KillKind(int kind) {
    for (auto& object : cCharacterManagerObj.Objects) {
        cEnemyObjectBase& o = *object;
        if (o.Kind == kind && o.IsActive && !o.IsDead) o.IsDead = 1;
    }
}

}  // namespace

// ---- phase ends ----------------------------------------------------------------------------------------

// The refills start from the 1 HP the phase end left: SetupPhase sets the new phase's max HP and level, the
// HP climbs to it. A hit that came after the phase end in the same frame is not carried over.
namespace {

void SetupPhaseFromOne(cBossBase& boss, int phase) {
    boss.SetupPhase(phase);
    boss.Hp = boss.TrailingHp = 1.0f;
}

void Refill(cBossBase& boss, float perFrame) {
    boss.Hp = std::min(boss.Hp + perFrame, boss.MaxHp);
    boss.TrailingHp = boss.Hp;
}

}  // namespace

void Boss_6World::PhaseEnd1() {
    HurtsPlayer = 0;
    NotDamageable = 1;
    const int away = DrawX > g_Player.PrevX ? 1 : 0;
    if (State == kPhaseEnd1Rise) {
        if (AtFrame(1)) {
            ClearBattleObjects();
            SetupPhaseFromOne(*this, 1);
            PlayCoelaVoice(4);
            SetPose(ePose::Stunned, away);
        }
        if (AtFrame(120)) SetPose(ePose::Hurt, away);
        if (Frame < 120) return;
        Vy -= 0.2f;
        if (Y <= 1100) {
            Vy = 0;
            Step(kPhaseEnd1Refill);
            SetPose(ePose::Float, Facing());
            return;
        }
        RaiseWaterTo(960);
        Light(400, 360, 0xC000, 150, 0.4f, 120);
        return;
    }
    RaiseWaterTo(960);
    SetPose(ePose::Float, away);
    if (AtFrame(10)) {
        Make(480, 1937, kStarCannonType, 0, 6.0f, 49152, 740.0f);
        Make(1120, 1937, kStarCannonType, 0, 6.0f, 49152, 740.0f);
        Make(640, 1880, kMedalMakerType, 27, 0, 0);
        Make(960, 1880, kMedalMakerType, 27, 0, 0);
    }
    if (Frame >= 60) Refill(*this, 1);
    if (Frame > 150 && g_Player.PrevY < 1222) {
        DamageMultiplier = 0.5f;
        NotDamageable = 0;
        State = 0;
        Frame = 0;
        Bind(&Boss_6World::Action2_1);
    }
}

// One phase end that lifts the fight a floor higher: its numbers.
struct Boss_6World::stLiftPhaseEnd {
    int phase;        // the phase it sets up
    int voice;        // her line as it starts
    bool openFloor;   // the floor at y 1260 opens and walls close it again
    bool killHoming;  // the homing shots go with the screw lasers
    int voice14At;    // her next line on this frame
    float refill;     // HP a frame from frame 60
    bool medals;      // 41 medals again on frame 120
    float waterTo;    // after frame 60 the water rises up to this y
    int lastFrame;    // after this frame the phase's first action
    void (Boss_6World::*first)();
};

void Boss_6World::LiftPhaseEnd(const stLiftPhaseEnd& end) {
    HurtsPlayer = 0;
    NotDamageable = 1;
    if (AtFrame(1)) {
        ClearBattleObjects();
        SetupPhaseFromOne(*this, end.phase);
        PlayCoelaVoice(end.voice);
        SetPose(ePose::Stunned, DrawX > g_Player.PrevX ? 1 : 0);
        KillKind(kScrewLaserKind);
        if (end.killHoming) KillKind(kHomingShotKind);
        if (end.openFloor) {
            for (auto& chip : cCharacterManagerObj.MapHitObjects)
                if (chip->ChipNumber == kFloorChip && chip->Y == kFloorY) chip->RemoveFlag = 1;
            for (int k = 0; k < kFloorColumns; ++k)
                Make(40.0f * static_cast<float>(k), kFloorY, kWallType, 0, 0, 0);
            for (int column = 0; column < kFloorColumns; ++column)
                g_GameState.SetGridCell(column, kFloorRow, eGridCell::Solid);
        }
    }
    if (AtFrame(end.voice14At)) PlayCoelaVoice(14);
    if (Frame >= 60) Refill(*this, end.refill);
    if (AtFrame(120)) {
        if (end.medals) Medals = 41;
        SetPose(ePose::Float, DrawX > g_Player.PrevX ? 1 : 0);
    }
    if (Frame > 60) {
        RaiseWaterTo(end.waterTo);
        Light(100, 660, 0xC000, 150, 0.4f, 120);
    }
    if (Frame > end.lastFrame) {
        NotDamageable = 0;
        DamageMultiplier = 0.2f;
        Frame = 0;
        State = 0;
        Bind(end.first);
    }
}

void Boss_6World::PhaseEnd2() {
    LiftPhaseEnd({2, 5, true, false, 90, 3, true, 480, 220, &Boss_6World::Action3_1});
}

void Boss_6World::PhaseEnd3() {
    LiftPhaseEnd({3, 6, false, true, 60, 5, false, 0, 190, &Boss_6World::Action4_1});
}

void Boss_6World::PhaseEnd4() {
    g_Player.GrantStarInvincibility(10);
    NotDamageable = 1;
    SetBossState(eBossState::Finished);
    if (AtFrame(1)) {
        g_GameState.SlowFrames = 298;
        g_GameState.SetGravitySign(1);
        ClearBattleObjects();
        SetupPhase(3);
        SetPose(ePose::Stunned, DrawX > g_Player.PrevX ? 1 : 0);
        PlayCoelaVoice(8);
    }
    if (AtFrame(50)) {
        PlaySound(g_SeBossbrake);
        BreakUpBurst(DrawX, DrawY, {});
    }
    if (AtFrame(120)) {
        PlaySound(g_SeBossbrake);
        BreakUpBurst(DrawX, DrawY,
                     {.sparks = 17, .sparkSpread = 9, .streaks = 31, .streakSpread = 8, .flashAlpha = 130});
        if (g_BgmStream) g_BgmStream->Stop();
    }
    if (Frame > 300) {
        DamageMultiplier = 0.4f;
        Frame = 0;
        State = 0;
        NotDamageable = 0;
        Bind(&Boss_6World::DefeatTalk);
    }
}
