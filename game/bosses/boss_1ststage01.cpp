// The stage-1 boss: intro, the walk-and-volley attack, the drift after its one phase and the vanish.
#include "game/bosses/boss_1ststage01.h"

#include <algorithm>
#include <cmath>

#include "engine/trace.h"
#include "game/bosses/boss_rows.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/player/player.h"
#include "game/stage/camera.h"

namespace {

// Runs a boss as a chain of routines, one of which UpdateBoss calls each frame through
// CurrentAction. Intro waits for the boss to come near the camera's view, then locks the camera
// and starts the battle. Action1_1 alternates between walking and spitting jellyfish until Hp runs
// out, PhaseEnd1 drifts the boss into place, and Vanish opens the doors and marks it dead. The
// routines share Frame and State, so whoever changes step also resets Frame.
constexpr int kJellyfishType = 1;  // NormalKurage
constexpr int kSpriteSet = 100;
constexpr int kIntroFrames = 42;
constexpr int kWalkFrames = 240;
constexpr int kShotInterval = 50;
constexpr int kLargestVolley = 6;
constexpr int kDriftFrames = 60;

}  // namespace

Boss_1ststage01::Boss_1ststage01() {
    ApplyBoss_1ststage01Row(*this);
    Bind(&Boss_1ststage01::Intro);
}

// The stored call captures this object's address, so a copied or moved boss would still drive the
// old one.
void Boss_1ststage01::Bind(void (Boss_1ststage01::*routine)()) {
    CurrentAction = [this, routine] { (this->*routine)(); };
}

void Boss_1ststage01::LoadParameters() {
    const float phaseHp[4] = {20, 50, 50, 50};
    std::copy(std::begin(phaseHp), std::end(phaseHp), PhaseHp);
    MaxHp = 20;
    TrailingDelay = 0;
    Lives = 1;
    DrawAngle = 0;
    HudTitle = 10;
}

void Boss_1ststage01::UpdateBoss() {
    // Counted before the routine runs, so a step that set Frame to 0 first sees 1. Below IntroTalk
    // nothing is counted here, and Intro counts for itself.
    if (BossState >= static_cast<int>(eBossState::IntroTalk)) ++Frame;
    if (BossState == static_cast<int>(eBossState::Battle)) OnBattleFrame();
    DrawOffsetX = DrawOffsetY = 0;
    DecayStunGauge();
    if (Stunned()) UpdateStun();
    // A copy runs: the routine may bind its successor while it runs.
    const std::function<void()> action = CurrentAction;
    if (action) action();
}

void Boss_1ststage01::Intro() {
    ++Frame;
    if (Frame < kIntroFrames) return;
    const float cx = g_Camera.X, cy = g_Camera.Y;
    // Reaches 120 px past the left edge but well past the right one, to cx + 1900. Frame goes on
    // counting outside it, so a boss that arrives late starts at once.
    const bool inWindow = DrawX >= cx - 120 && DrawX < cx + 1900 && DrawY >= cy - HalfHeight - 120 &&
                          DrawY < cy + 840 + HalfHeight;
    if (!inWindow) return;
    SetPose(ePose::Still, 0);
    NotDamageable = 1;
    LoadParameters();
    if (X >= cx + 1280) X -= 3;
    if (X <= cx) X += 3;
    DamageMultiplier = 0.8f;
    g_Camera.Lock();
    SetBossState(eBossState::Battle);
    Frame = 0;
    PhaseIndex = 0;
    SetupPhase(0);
    // Has to follow LoadParameters, which sets MaxHp.
    Hp = TrailingHp = MaxHp;
    NotDamageable = 0;
    Bind(&Boss_1ststage01::Action1_1);
}

void Boss_1ststage01::WalkTowardHeroine() {
    // When both stand at the same x, the boss walks right.
    if (DrawX > g_Player.PrevX) {
        Vx = -2;
        SetPose(ePose::Walk, 1);
    } else {
        Vx = 2;
        SetPose(ePose::Walk, 0);
    }
}

void Boss_1ststage01::Action1_1() {
    if (!Stunned()) {
        switch (State) {
            case kTurnToHer:
                WalkTowardHeroine();
                State = kWalk;
                Frame = 0;
                VolleyCount() = 0;
                break;
            case kWalk:
                if (AtFrame(0, 1)) WalkTowardHeroine();
                SetPose(ePose::Walk, Vx < 0 ? 1 : 0);
                MoveWithGravity();
                if (Frame >= kWalkFrames) {
                    State = kSpit;
                    Frame = 0;
                    Spat() = 0;
                    // The volley grows with each round: 2, 3, 4, 5, 6, then 2 again, because a
                    // volley of 6 sets the count back to 0.
                    VolleySize() = Trunc(VolleyCount()) + 2;
                }
                break;
            case kSpit:
                if (AtFrame(40)) {
                    SetColor(255, 255, 255);
                    SetPose(ePose::Walk, DrawX > g_Player.PrevX ? 1 : 0);
                }
                // Frame is already 1 on the first pass, so nothing is spat on entry. A volley of 2
                // fires on frames 50 and 100, and the walk resumes on frame 100.
                if (Frame % kShotInterval == 0) {
                    Spat() += 1;
                    const float speed = Facing() != 0 ? -3.0f : 3.0f;
                    cCharacterManagerObj.SpawnObject({.x = DrawX,
                                                      .y = DrawY,
                                                      .type = kJellyfishType,
                                                      .speed = speed,
                                                      .startActive = 1.0f});
                }
                if (Spat() >= VolleySize()) {
                    State = kWalk;
                    Frame = 0;
                    VolleyCount() += 1;
                    if (VolleySize() >= kLargestVolley) VolleyCount() = 0;
                }
                break;
            default:
                break;
        }
    }
    // Stands outside the stun test, so a boss beaten while stunned still ends its phase.
    if (Hp <= 0) {
        HurtsPlayer = 0;
        EndPhase();
        Bind(&Boss_1ststage01::PhaseEnd1);
    }
}

void Boss_1ststage01::PhaseEnd1() {
    const float cx = g_Camera.X, cy = g_Camera.Y;
    // The gap between the two limits is wider than the 2 px step, so the boss settles without
    // trembling: cy + 360 goes to 358 and cy + 357 to 359, and both stay there.
    if (Y >= cy + 360) {
        Y -= 2;
    } else if (Y <= cy + 357) {
        Y += 2;
    }
    if (X >= cx + 1000) X -= 2;
    HurtsPlayer = 0;
    NotDamageable = 1;
    if (AtFrame(0, 1)) SetupPhase(1);
    if (Frame > kDriftFrames) {
        DamageMultiplier = 0.5f;
        Angle16 = 0;
        Frame = 0;
        State = kFirstStep;
        NotDamageable = 0;
        Angle = 32768;
        Bind(&Boss_1ststage01::Vanish);
    }
}

void Boss_1ststage01::Vanish() {
    ReopenDoors();
    Hp = 0;
    IsDead = 1;
    if (g_TraceBoss) cTraceLine("boss").Add("kind", Kind).Add("vanished", 1).Write();
}

void Boss_1ststage01::Draw() {
    ++AnimCounter;
    HudTitle = 10;
    if (BossState == static_cast<int>(eBossState::Battle)) DrawBossHud();
    // Faster movement shortens the time per pose: 7 frames at rest, 5 at the walking speed of 2,
    // and never under 2. Spitting leaves Vx alone, so the legs keep their walking pace.
    const int period = std::max(2, Trunc(7 - std::fabs(Vx)));
    if (AnimCounter >= period) {
        AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % 4);
        AnimCounter = 0;
    }
    Scale = 5.0f;
    DrawAnimFrame(kSpriteSet);
}
