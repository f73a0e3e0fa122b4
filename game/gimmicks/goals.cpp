// The goal gate, the dream goal and the checkpoint flag: reaching a goal, the burst, the checkpoint save
// and the flag's cheer balloon, and their pictures.
#include "game/gimmicks/goals.h"

#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "frontend/achievements.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kGoalSet = 39;  // the pole, the flag and the checkpoint flag are cut from this sheet
constexpr int kDreamSet = 174;
constexpr int kGlowSet = 81;
constexpr uint32_t kGlowEntry = 3;
constexpr uint16_t kPolePriority = 40269;
constexpr uint16_t kFlagPriority = 38762;
constexpr uint16_t kDreamPriority = 40267;
constexpr uint16_t kGlowPriority = 38767;
constexpr uint16_t kCheckpointPriority = 39767;
constexpr int kFirstGoalFlag = 1;  // achievement: the first goal gate ever reached
constexpr int kCheerBalloonType = 208;
constexpr int kCheckpointCheer = 102;
constexpr float kCheckpointReach = 60;  // pixels from the flag's middle to her centre

// A random fraction 0 to 1 inclusive.

// Her side of reaching a goal: she stops and takes the goal pose.
void ReachGoal(int pose) {
    cPlayer& p = g_Player;
    p.StopMoving();
    p.MarkGoalReached();
    p.SetPose(pose);
}

// Takes x and y as stage coordinates of the top-left corner and subtracts the camera here, so
// callers must pass them without the camera offset. Source and destination share w and h, so the
// cut is drawn unscaled.
void DrawSheetRect(float sx, float sy, float w, float h, float x, float y, uint16_t priority) {
    stRect src, dst;
    src.Set(sx, sy, w, h);
    dst.Set(x - g_Camera.X, y - g_Camera.Y, w, h);
    DrawImageRect(kGoalSet, &src, &dst, priority, stColor(0xFFFFFFFFu));
}

}  // namespace

void GoalBurst(float x, float y) {
    // Angles are 16-bit, 65536 to a full turn, so a step of 5461 is about 30 degrees. Twelve steps
    // make 65532, and the strict comparison stops after a = 60071, so no direction is doubled at
    // the full turn.
    for (int a = 0; a < 65532; a += 5461) {
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::VariantParticle,
                     .speed = 3,
                     .angle = a,
                     .alpha = 90,
                     .alphaStep = -1,
                     .life = 60});
        // The random share gives a speed from 4 to 7, so the sparks spread into a ragged ring
        // instead of moving as one circle.
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::Spark,
                     .speed = 4 + 3 * RandomUnit(),
                     .angle = a,
                     .sprite = 1,
                     .alpha = 100,
                     .alphaStep = -1,
                     .life = 90});
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::Twinkle,
                     .angle = RandomAngle(),
                     .alpha = 10,
                     .scale = 1.4f,
                     .life = 100});
    }
    // 18 streaks: the angles run on past a full turn.
    for (int a = 0; a < 98298; a += 5461)
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::GlowMote,
                     .speed = 6 + 5 * RandomUnit(),
                     .angle = a,
                     .sprite = 1,
                     .alpha = 100,
                     .alphaStep = -1,
                     .life = 90});
}

GoalGeat::GoalGeat() { ApplyGoalGeatRow(*this); }

// Works out the box from the current position, tests her against it, then hands the scene over to
// the clear result. The last step is separate from the touch test and does not depend on this
// gate's State.
void GoalGeat::CheckCollision() {
    Left = DrawX - 20;
    Right = DrawX + 100;
    Top = DrawY - 340;
    Bottom = DrawY + 20;
    cPlayer& p = g_Player;
    // Sideways the two boxes must overlap, and edges that just meet do not count. Vertically it is
    // her Y that must lie between Top and Bottom, while her box may reach one pixel below Bottom.
    // With DrawY 1000 the range is 660 to 1020, so a BoxBottom of 1021 passes and 1022 does not.
    // GoalReached must still be 0, so a second goal cannot be taken in the same run.
    if (State == kWaiting && p.BoxRight > Left && Right > p.BoxLeft && Bottom >= p.Y &&
        Bottom >= p.BoxBottom - 1 && Top <= p.Y && p.Returning == 0 && p.GoalReached == 0) {
        ReachGoal(2);
        // The gate also ends the small size: she grows back upwards.
        if (p.SelectedSpell() == MagicKind::Minimum) {
            // The move goes against gravity: 20 pixels up with sign 1, 20 down with sign -1. It
            // comes before the growth to make room for the larger body, and the hit box is
            // refreshed in between so that it matches the new position.
            p.MoveByY(-(20.0f * static_cast<float>(g_GameState.GravitySign)));
            p.RefreshHitBox();
            p.GrowToNormalSize();
        }
        // Leaving kWaiting keeps the burst and the achievement from being repeated while she
        // stands in the box.
        State = kReached;
        GoalBurst(DrawX + 50, DrawY - 100);
        if (g_GlobalSave.ProgressFlags[kFirstGoalFlag] == 0) SetProgressFlag(kFirstGoalFlag);
    }
    // The SubState test lets this run once per clear. Without it StateFrames would be set back to
    // 0 on each call and the clear result's frame count could not advance.
    if (p.GoalReached == 1 && g_GameState.SubState != eGameSubState::GameClear) {
        g_GameState.StateFrames = 0;
        g_GameState.SubState = eGameSubState::GameClear;
    }
}

void GoalGeat::Draw() {
    // The position is rounded to whole pixels before the camera is subtracted. Both cuts hang
    // upwards from it: the pole ends 10 pixels above y (290 - 280) and the flag 9 above (361 -
    // 352).
    const float x = WholePixel(DrawX) - 10;
    const float y = WholePixel(DrawY);
    const bool second = Variant() == 1;
    DrawSheetRect(second ? 980 : 960, 440, 20, 280, x, y - 290, kPolePriority);
    DrawSheetRect(second ? 1103 : 1001, 369, 102, 352, x, y - 361, kFlagPriority);
}

GoalDream::GoalDream() { ApplyGoalDreamRow(*this); }

void GoalDream::Act() {
    // Angle serves as a switch here, not as a direction: any non-zero value makes the goal fall,
    // and CheckCollision tests the same value before colliding with objects.
    if (Angle != 0) {
        MoveFall();
        // Set after the move, so this limit counts from the next fall step on.
        MaxFallSpeed = 5.0f;
    }
    // Sixty steps of 0.01 change Scale by 0.6 before the direction flips, so a goal that starts
    // growing at 1.0 swings up to about 1.6 and back.
    if (Frame % 60 == 0) Shrinking() = 1 - Shrinking();
    Scale += Shrinking() == 0 ? 0.01f : -0.01f;
    // Done after the fall step, because CheckCollision compares her with Left, Right, Top and
    // Bottom and needs them at the new position.
    RefreshHitBox();
}

void GoalDream::CheckCollision() {
    if (Angle != 0) CollideWithObjects();
    cPlayer& p = g_Player;
    if (State == kWaiting && p.Returning == 0 && p.BoxRight > Left && Right > p.BoxLeft &&
        p.GoalReached == 0) {
        // Under reversed gravity Bottom is taken as the smaller y, so the two edges swap places in
        // the test. Both ends are inclusive.
        const bool inside =
            g_GameState.GravitySign == -1 ? (Bottom <= p.Y && p.Y <= Top) : (Top <= p.Y && p.Y <= Bottom);
        if (inside) {
            ReachGoal(104);
            // The counters restart with the change to kReached, which also restarts the 60-frame
            // count of the pulse in Act.
            AnimFrame = 0;
            Frame = 0;
            AnimCounter = 0;
            State = kReached;
            GoalBurst(DrawX, DrawY);
        }
    }
    // Both conditions are needed: GoalReached alone would also be true after another goal was
    // touched.
    if (p.GoalReached == 1 && State == kReached) g_GameState.SubState = eGameSubState::GameClear;
}

void GoalDream::Draw() {
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(kDreamSet, static_cast<uint32_t>(Picture()), &pos, kDreamPriority, 0, 0, 0.5f, 0.5f,
                      1.0f, 1.0f, stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
    // Both angles advance per drawn frame, not per Act. The glow turns once in about 328 draws
    // (65536 / 200), and the squash runs through one wave in about 197 (65536 / 333).
    Angle16 += 200;
    GlowPhase += 333;
    const stColor glow(120, Color[1], Color[2], Color[3]);
    // The sine takes the height from full Scale through zero to the negative and back, while the
    // width stays at Scale, so the glow seems to flip over.
    const float squash = Scale * GetSin(GlowPhase);
    // The second glow is a quarter turn ahead of the first (16384 of 65536), which makes a cross
    // of two.
    for (int angle : {Angle16, Angle16 + 16384}) {
        DrawAtlasSpriteEx(kGlowSet, kGlowEntry, &pos, kGlowPriority, angle, 0, 0.5f, 0.5f, Scale, squash,
                          glow, 0, true, 0, 0, 1, 1);
    }
}

ChuukanPoint::ChuukanPoint() { ApplyChuukanPointRow(*this); }

void ChuukanPoint::Act() {
    cPlayer& p = g_Player;
    // The stage was restarted at this flag (which put her exactly there): raised, without a new save.
    if (State == kWaiting && p.PrevX == DrawX && p.PrevY == DrawY - 10) State = kRaisedAtRestart;
    // While she is returning, 9999 stands in for the distance. It is far above the reach of 60, so
    // the flag cannot be taken then. Otherwise the distance runs from a point 20 pixels above
    // DrawY to her centre.
    const float d =
        p.Returning ? 9999.0f : std::hypot(DrawX - p.PrevX, DrawY - 20 - (p.PrevY + p.CenterOffsetY));
    CharacterManager& cm = cCharacterManagerObj;
    if (d <= kCheckpointReach && State == kWaiting) {
        // The saved point must equal the one tested at the top of Act, since that test compares
        // floats exactly. Changing the 10 in one place alone would make the flag save again after
        // a restart.
        g_GameState.SaveCheckpoint(DrawX, DrawY - 10);
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::CheckpointMark, .alpha = 0});
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::GlowRing,
                     .sprite = 3,
                     .alpha = 240,
                     .alphaStep = -5,
                     .scale = 0.2f,
                     .scaleStep = 0.06f,
                     .life = 60});
        SetState(kTaken);
    }
    // The cheer belongs to kTaken, so a flag raised at a restart gives none. Either condition is
    // enough to suppress it: the whole of world 6, and stage 7 of any world.
    if (State == kTaken && Frame == 10 && g_StageSelect.World != 6 && g_StageSelect.Stage != 7) {
        cm.SpawnObject({.x = p.PrevX,
                        .y = p.PrevY,
                        .type = kCheerBalloonType,
                        .param = kCheckpointCheer,
                        .startActive = 1.0f});
    }
}

void ChuukanPoint::Draw() {
    float sx = 0;
    if (State != kWaiting) {
        if (AnimCounter > 24) AnimCounter = 25;  // the last of the six flag frames stays
        // Each flag frame is 65 pixels wide and lasts 5 counts: a count of 12 gives cell 2 at sx
        // 130, and the held 25 gives cell 5 at sx 325. A waiting flag keeps cell 0.
        sx = 65.0f * static_cast<float>(AnimCounter / 5);
    }
    DrawSheetRect(sx, 560, 65, 51, DrawX - 32, DrawY - 30, kCheckpointPriority);
}
