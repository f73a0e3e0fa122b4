// The heroine's drawing: the pose animation and its endings, her cell of the sprite sheet with blink, flash
// colour and mirroring, the ball, umbrella, magic circle, after-images, hover board, dark water, fly-back
// bubble and the rising experience numbers; and the pose rules of SetActionState.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kSheetSet = 33;  // img/dot/peruno.png
constexpr int kDigitSet = 44;  // img/system/main_set.png
constexpr int kWaterSet = 57;
constexpr int kParasolSet = 70;
constexpr int kBubbleSet = 73;
constexpr int kMagicSet = 80;  // entry 1 the magic circle and board, entry 3 the ball
constexpr int kDarkWaterSet = 88;

constexpr uint16_t kSpritePriority = 39767;
constexpr uint16_t kAfterImagePriority = 39777;
constexpr uint16_t kBoardPriority = 39772;
constexpr uint16_t kBehindPriority = 38767;  // ball, magic circle, dark water, bubble
constexpr uint16_t kDigitPriority = 33265;
constexpr uint16_t kLabelPriority = 33267;

constexpr int kExpPopupFrames = 90;

// One cell of the sheet: its size, the offset subtracted from the draw position, and its source corner.
struct stPoseCell {
    int w = 0, h = 0;
    int ox = 0, oy = 0;
    int sx = 0, sy = 0;
};

}  // namespace

void cPlayer::SetActionState(int pose) {
    const int f = Facing();
    const bool minimum = SelectedSpell() == MagicKind::Minimum;
    switch (pose) {
        case 6:
            ActionState = (minimum ? 88 : 6) + f;
            return;
        case 14:
            ActionState = (minimum ? 96 : 14) + f;
            return;
        case 60:
            ActionState = (minimum ? 100 : 60) + f;
            return;
        case 28: {
            // The cast pose follows what she is doing: walking, running, turning and sliding have casting
            // forms of their own on the ground; in the air it is rising or falling.
            if (!OnGround) {
                const bool falling = static_cast<float>(g_GameState.GravitySign) * Vy > 0;
                ActionState = (falling ? 40 : 38) + f;
                return;
            }
            static constexpr int kGroundForms[][2] = {{2, 30}, {4, 32}, {16, 34}, {18, 36}};
            const int family = ActionState & ~1;
            for (const auto& form : kGroundForms) {
                if (family == form[0] || family == form[1]) {
                    ActionState = form[1] + f;
                    return;
                }
            }
            ActionState = 28 + f;
            return;
        }
        case 50:
            if (SelectedSpell() == MagicKind::BasicShotLarge) {
                if (ButtonHeld(eKeySlot::Right)) {
                    ActionState = 50;
                } else if (ButtonHeld(eKeySlot::Left)) {
                    ActionState = 51;
                } else {
                    ActionState = 50 + f;
                }
            } else {
                ActionState = 50 + f;
            }
            return;
        case 106:
            // Stored first: the pick-up's ending stands her with the facing she had.
            SavedActionState = ActionState;
            ActionState = 106;
            return;
        case 108:
        case 110:
            ActionState = pose;
            return;
        case 111:
            ActionState = minimum ? 103 : 111;
            return;
        case 112:
            ActionState = minimum ? 102 : 112;
            return;
        case 0:
        case 8:
        case 10:
        case 12:
        case 18:
        case 26:
        case 42:
        case 44:
        case 46:
        case 52:
        case 58:
        case 62:
        case 64:
        case 66:
        case 68:
        case 70:
        case 72:
        case 74:
        case 76:
        case 78:
        case 80:
            ActionState = pose + f;
            return;
        default:
            return;  // not a pose that can be set
    }
}

namespace {

// The side she faces: `offset` for an odd pose (its facing bit set), else -`away`.
int FacingOffset(const cPlayer& p, int offset, int away) { return (p.ActionState & 1) ? offset : -away; }
int FacingOffset(const cPlayer& p, int offset) { return FacingOffset(p, offset, offset); }

// The poses whose cell is not one strip of the sheet stepped by the counter. Each sets the cell for the
// counter t (held or wrapped by the pose's row before it runs).

// Twelve frames: the six cells twice.
void CastPoseCell(cPlayer& p, int& t, bool, stPoseCell& c) {
    p.ExtraAnimFrame = (t / 8) % 6;
    c = {80, 80, FacingOffset(p, 20), 10, 240 + 80 * ((t / 8) % 6), 0};
}

void AttackPoseCell(cPlayer& p, int& t, bool, stPoseCell& c) {
    if (t < 16)
        c = {120, 121, 0, 29, 120 * (t / 2), 720};
    else
        c = {120, 121, FacingOffset(p, 34), 29, 120 * ((t - 16) / 2), 841};
}

void SwimStrokeCell(cPlayer& p, int& t, bool advanced, stPoseCell& c) {
    if (advanced && t % 8 == 0) p.ExtraAnimFrame = (p.ExtraAnimFrame + 1) % 6;
    c = {80, 80, 0, 10, 80 * (p.ExtraAnimFrame + 1), 2240};
}

void TeaTimeCell(cPlayer& p, int& t, bool advanced, stPoseCell& c) {
    if (advanced && t >= 40 && t % 10 == 0) p.ExtraAnimFrame = (p.ExtraAnimFrame + 1) % 4;
    const int e = p.ExtraAnimFrame;
    if (t < 40)
        c = {80, 80, 0, 9, 80 * (t / 10), 2320};
    else if (t < 120)
        c = {80, 80, 0, 9, 80 * (e + 4), 2320};
    else if (t < 200)
        c = {80, 80, 0, 9, 80 * (e + 8), 2320};
    else if (t < 240)
        c = {80, 80, 0, 9, 80 * e, 2400};
    else
        c = {80, 80, 0, 9, 320 + 80 * ((t - 240) / 10), 2400};
}

void BowDrawCell(cPlayer&, int& t, bool, stPoseCell& c) { c = {80, 120, 0, 30, t <= 4 ? 400 : 480, 1680}; }

void SwordFirstSwingCell(cPlayer& p, int& t, bool, stPoseCell& c) {
    if (t <= 5)
        c = {40, 120, 0, 30, 40 * (t / 3), 1800};
    else if (t <= 17)
        c = {120, 120, FacingOffset(p, 35, 40), 30, 80 + 120 * ((t - 6) / 3), 1800};
    else
        c = {40, 120, 0, 30, 560 + 40 * ((t - 18) / 3), 1800};
}

void SwordSecondSwingCell(cPlayer& p, int& t, bool, stPoseCell& c) {
    if (t <= 8)
        c = {40, 120, 0, 30, 720 + 40 * (t / 3), 1800};
    else if (t <= 11)
        c = {80, 120, FacingOffset(p, 20), 30, 840, 1800};
    else if (t <= 17)
        c = {120, 120, FacingOffset(p, 40), 30, 120 * ((t - 12) / 3), 1920};
    else if (t <= 20)
        c = {80, 120, FacingOffset(p, 20), 30, 240, 1920};
    else
        c = {40, 120, 0, 30, 320 + 40 * ((t - 21) / 3), 1920};
}

void SwordThirdSwingCell(cPlayer& p, int& t, bool, stPoseCell& c) {
    if (t <= 11)
        c = {120, 120, FacingOffset(p, 30), 30, 480 + 120 * (t / 3), 1920};
    else
        c = {120, 120, FacingOffset(p, 30), 30, 120 * ((t - 12) / 3), 2040};
}

void AxeChargeCell(cPlayer& p, int& t, bool, stPoseCell& c) {
    if (t <= 15)
        c = {160, 120, FacingOffset(p, 20), 30, 160 * (t / 8 + 4), 2480};
    else
        c = {160, 120, FacingOffset(p, 20), 30, 160 * ((t - 16) / 8), 2600};
}

// The swing shakes by a pixel on even ticks while the game runs.
void AxeSwingCell(cPlayer& p, int& t, bool, stPoseCell& c) {
    const bool shake = t % 2 == 0 && g_GameState.SubState == eGameSubState::Play;
    const int ox = FacingOffset(p, shake ? 19 : 20);
    if (t < 24)
        c = {160, 120, ox, 30, 160 * (t / 4), 2720};
    else
        c = {160, 120, ox, 30, 160 * ((t - 24) / 4), 2840};
}

// The goal pose: four rows of 48 ticks, the last ticks looping.
void GoalPoseCell(cPlayer&, int& t, bool, stPoseCell& c) {
    if (t > 172) t = 162;
    static constexpr int kRowY[4] = {960, 1080, 1200, 1320};
    const int row = std::min(t / 48, 3);
    c = {120, 120, 0, 30, 120 * ((t - 48 * row) / 6), kRowY[row]};
}

void VictoryPoseCell(cPlayer&, int& t, bool, stPoseCell& c) {
    if (t > 52) t = 42;
    c = {80, 120, 0, 30, 80 * (t / 6), 1440};
}

void PickUpPoseCell(cPlayer&, int& t, bool, stPoseCell& c) {
    c = {40, 80, 0, 10, t <= 32 ? 40 * (t / 4) : 320, 560};
}

void SmallPickUpPoseCell(cPlayer&, int& t, bool, stPoseCell& c) {
    if (t <= 20)
        c = {40, 80, 0, 5, 720 + 40 * (t / 7), 80};
    else
        c = {40, 40, 0, 5, 280, 2160};
}

enum class eCount : uint8_t { Free, Wrap, Hold };  // the counter runs on, goes back to 0, or stops at `at`
using PoseCellCode = void (*)(cPlayer& p, int& t, bool advanced, stPoseCell& c);

// One pose: its counter rule, then either a strip of the sheet (cell x = sx + step x (t / every); the x
// offset toward the side she faces when `facing`) or the code of an irregular pose.
struct stPoseRow {
    int pose = -1;
    eCount count = eCount::Free;
    int at = 0;
    int w = 0, h = 0;
    bool facing = false;
    int oy = 0;
    int sx = 0, step = 0, every = 1, sy = 0;
    PoseCellCode code = nullptr;
};

constexpr stPoseRow Strip(int pose, eCount count, int at, int w, int h, bool facing, int oy, int sx, int step,
                          int every, int sy) {
    return {pose, count, at, w, h, facing, oy, sx, step, every, sy, nullptr};
}
constexpr stPoseRow Irregular(int pose, eCount count, int at, PoseCellCode code) {
    stPoseRow row;
    row.pose = pose;
    row.count = count;
    row.at = at;
    row.code = code;
    return row;
}

constexpr eCount F = eCount::Free, W = eCount::Wrap, H = eCount::Hold;
constexpr bool kAhead = true;  // offset 20 pixels toward the side she faces

// Keyed by the pose without its facing bit; from 104 on each pose has its own row.
constexpr stPoseRow kPoseRows[] = {
    // Strip(pose, counter rule, at, w, h, facing, oy, sx, step, every, sy); Irregular(pose, rule, at, code)
    Strip(0, W, 48, 40, 80, false, 10, 0, 40, 8, 0),
    Strip(2, W, 48, 40, 80, false, 10, 0, 40, 8, 80),
    Strip(4, W, 48, 80, 80, false, 10, 0, 80, 8, 160),
    Strip(6, W, 12, 40, 80, false, 10, 80, 40, 6, 240),
    Strip(8, W, 12, 40, 80, false, 10, 0, 40, 6, 240),
    Strip(10, H, 15, 40, 80, false, 10, 0, 40, 4, 320),
    Strip(12, F, 0, 40, 80, false, 10, 160, 40, 4, 320),
    Strip(14, W, 12, 40, 80, false, 10, 0, 40, 6, 400),
    Strip(16, F, 0, 80, 80, false, 10, 480, 0, 1, 240),
    Strip(18, W, 32, 80, 80, false, 10, 640, 80, 8, 240),
    Strip(26, W, 16, 40, 75, false, 10, 0, 40, 8, 2240),
    Irregular(28, F, 0, CastPoseCell),
    Strip(30, F, 0, 80, 80, kAhead, 10, 240, 80, 8, 80),
    Strip(32, F, 0, 80, 80, false, 10, 480, 80, 8, 160),
    Strip(34, F, 0, 80, 80, false, 10, 560, 0, 1, 240),
    Strip(36, F, 0, 80, 80, false, 10, 640, 80, 8, 320),
    Strip(38, F, 0, 80, 80, kAhead, 10, 160, 80, 6, 240),
    Strip(40, F, 0, 80, 80, kAhead, 10, 320, 80, 6, 240),
    Strip(42, F, 0, 80, 80, false, 10, 320, 80, 5, 480),
    Strip(44, F, 0, 80, 80, kAhead, 10, 480, 80, 5, 480),
    Strip(46, W, 18, 80, 80, false, 10, 0, 80, 6, 480),
    Irregular(50, H, 27, AttackPoseCell),
    Irregular(52, F, 0, SwimStrokeCell),
    Strip(54, F, 0, 80, 80, false, 10, 560, 0, 1, 2240),
    Strip(56, W, 12, 80, 80, false, 10, 360, 80, 6, 560),
    Irregular(58, H, 289, TeaTimeCell),
    Strip(60, H, 35, 40, 80, false, 10, 280, 40, 6, 320),
    Strip(62, H, 19, 80, 120, false, 30, 0, 80, 4, 1680),
    Irregular(64, F, 0, BowDrawCell),
    Irregular(66, H, 23, SwordFirstSwingCell),
    Irregular(68, H, 24, SwordSecondSwingCell),
    Irregular(70, H, 24, SwordThirdSwingCell),
    Strip(72, H, 23, 160, 120, kAhead, 30, 0, 160, 6, 2480),
    Irregular(74, W, 32, AxeChargeCell),
    Strip(76, W, 32, 160, 120, kAhead, 30, 320, 160, 8, 2600),
    Irregular(78, H, 35, AxeSwingCell),
    Strip(80, W, 32, 40, 40, false, 5, 0, 40, 8, 2160),
    Strip(82, W, 32, 40, 40, false, 5, 0, 40, 8, 2200),
    Strip(86, W, 32, 40, 40, false, 5, 160, 40, 8, 2200),
    Strip(88, F, 0, 40, 40, false, 5, 360, 0, 1, 2160),
    Strip(90, W, 8, 40, 40, false, 5, 320, 0, 1, 2160),
    Strip(92, H, 23, 40, 40, false, 5, 120, 40, 8, 2160),
    Strip(94, H, 23, 40, 40, false, 5, 200, -40, 8, 2160),
    Strip(96, F, 0, 40, 40, false, 5, 400, 0, 1, 2160),
    Strip(100, F, 0, 40, 40, false, 5, 560, 0, 1, 2160),
    Strip(102, W, 16, 40, 40, false, 5, 600, 40, 8, 2160),
    Irregular(104, F, 0, GoalPoseCell),
    Irregular(105, F, 0, VictoryPoseCell),
    Irregular(106, F, 0, PickUpPoseCell),
    Irregular(107, F, 0, SmallPickUpPoseCell),
    Strip(108, W, 28, 80, 80, false, 10, 160, 80, 7, 640),
    Strip(110, W, 28, 120, 80, false, 10, 480, 120, 7, 640),
    Strip(111, W, 24, 40, 80, false, 10, 560, 40, 12, 320),
    Strip(112, W, 24, 40, 80, false, 10, 600, -40, 12, 320),
};

constexpr int kPoseKeyLimit = 113;
using PoseTable = std::array<stPoseRow, kPoseKeyLimit>;

constexpr PoseTable MakePoseTable() {
    PoseTable table{};
    for (const stPoseRow& row : kPoseRows) table[static_cast<size_t>(row.pose)] = row;
    return table;
}
constexpr PoseTable kPoses = MakePoseTable();

}  // namespace

// The pose's cell at counter t (after its wrap or hold); the counter itself is wrapped or held here.
// False for a pose without an entry: the previous cell stays.
static bool PoseCell(cPlayer& p, int& t, bool advanced, stPoseCell& c) {
    const int pose = p.ActionState;
    const int key = pose >= 104 ? pose : pose & ~1;
    if (key < 0 || key >= kPoseKeyLimit || kPoses[static_cast<size_t>(key)].pose != key) return false;
    const stPoseRow& row = kPoses[static_cast<size_t>(key)];
    if (row.count == eCount::Wrap && t >= row.at) t = 0;
    if (row.count == eCount::Hold) t = std::min(t, row.at);
    if (row.code != nullptr) {
        row.code(p, t, advanced, c);
    } else {
        c = {row.w, row.h, row.facing ? FacingOffset(p, 20) : 0, row.oy, row.sx + row.step * (t / row.every),
             row.sy};
    }
    return true;
}

void cPlayer::EndPose() {
    const int pose = ActionState;
    const int t = AnimCounter;
    // The casting poses end in the stand; a spell still locking her starts the pose over instead.
    const auto standOrReplay = [this] {
        if (ActionLockTime != 0) {
            AnimCounter = 0;
        } else {
            SetActionState(0);
            AnimCounter = 0;
        }
    };
    switch (pose) {
        case 12:
        case 13:
        case 44:
        case 45:
            if (t >= 11) SetActionState(0);
            break;
        case 28:
        case 29:
            if (t >= 96) standOrReplay();
            break;
        case 30:
        case 31:
        case 32:
        case 33:
            if (t >= 48) standOrReplay();
            break;
        case 34:
        case 35:
            if (t >= 20) SetActionState(0);
            break;
        case 36:
        case 37:
            if (t >= 31) SetActionState(18);
            break;
        case 38:
        case 39:
        case 40:
        case 41:
            if (t >= 12) standOrReplay();
            break;
        case 42:
        case 43:
            if (t >= 15) standOrReplay();
            break;
        case 64:
        case 65:
            // The release stays on its last cell while the spell locks her.
            if (t >= 11) {
                if (ActionLockTime <= 0) {
                    SetActionState(0);
                } else {
                    AnimCounter = 11;
                }
            }
            break;
        case 106:
            if (t >= 50) {
                ActionState = SavedActionState & 1;
                AnimCounter = 0;
                g_GameState.PickupPause = 0;
            }
            break;
        case 107:
            if (t >= 35) {
                ActionState = 80 + (SavedActionState & 1);
                AnimCounter = 0;
                g_GameState.PickupPause = 0;
            }
            break;
        default:
            break;
    }
}

void cPlayer::RunGoalPose(bool advanced) {
    const int t = AnimCounter;
    const int sign = g_GameState.GravitySign;
    cGameState& gs = g_GameState;
    Vy = 0;
    GravityScale = 0;
    if (t < 84) return;
    if (advanced) {
        if (t == 84) {
            gs.GoalPoseHeight = 0;
            gs.GoalPoseVy = 0;
            gs.GoalPoseFrame = 0;
            gs.GoalPoseY = PrevY - 114.0f * static_cast<float>(sign);
            SpawnEffect({.x = PrevX + 90, .y = PrevY - 80, .kind = EffectKind::FlatFlash});
        }
        gs.GoalPoseHeight = std::min(gs.GoalPoseHeight + 9.0f, 72.0f);
        gs.GoalPoseVy = std::clamp(gs.GoalPoseVy + 0.4f * static_cast<float>(sign), -6.0f, 6.0f);
        if (t <= 108) gs.GoalPoseY += gs.GoalPoseVy;
        if (t >= 138) gs.GoalPoseFrame = std::min(gs.GoalPoseFrame + 1, 23);
        if (t == 132) {
            SpawnEffect({.x = PrevX + 40, .y = PrevY, .kind = EffectKind::GrowingPuff});
            SpawnEffect({.x = PrevX + 40, .y = PrevY, .kind = EffectKind::SpinningRing});
            for (int i = 0; i < 20; ++i) {
                // Drawn in the order angle, u, y, x.
                const int angle = RandomAngle();
                const float u = RandomUnit();
                const float y = PrevY - 10 + static_cast<float>(RandomBelow(21));
                const float x = PrevX + 20 + static_cast<float>(RandomBelow(21));
                SpawnEffect({.x = x,
                             .y = y,
                             .kind = EffectKind::Spark,
                             .speed = 2 + 4 * u,
                             .angle = angle,
                             .sprite = 100,
                             .alpha = 180,
                             .alphaStep = -1,
                             .life = 180});
            }
        }
    }
    // The item she holds up, drawn before her.
    const float camX = g_Camera.X, camY = g_Camera.Y;
    const float sx = static_cast<float>(120 * (gs.GoalPoseFrame / 8) + (gs.ResultMagicCount >= 20 ? 480 : 0));
    const stRect src{sx, 1608, 119, gs.GoalPoseHeight};
    const stRect dst{PrevX + 39 - camX, gs.GoalPoseY - 36 - camY, 119, gs.GoalPoseHeight};
    DrawImageRectEx(kSheetSet, &src, &dst, kSpritePriority, 0, 0.5f, 0.5f, stColor(255, 64, 64, 64),
                    sign == -1 ? 2 : 0);
}

void cPlayer::Draw() {
    const bool reversed = g_GameState.GravitySign == -1;
    const bool paused = g_GameState.SubState == eGameSubState::Pause;
    AdvancePose(paused);
    const float screenX = PrevX - g_Camera.X, screenY = PrevY - g_Camera.Y;
    DrawSpellsBehind(paused, reversed, screenX, screenY);
    // 6. Blink while the hit's invincibility runs.
    DrawAlpha = DamageInvincibleTime > 0 && DamageInvincibleTime % 2 == 0 ? 50 : 255;
    DrawBody(reversed);
    DrawWaterAndBubble(reversed, screenX, screenY);
    // 13.
    DrawExpPopups();
}

void cPlayer::AdvancePose(bool paused) {
    const int pose = ActionState;
    const bool ladder = pose == 102 || pose == 103 || pose == 111 || pose == 112;
    // 1. The counter; the ladder poses stand still while she does.
    const bool advanced = !paused && !(ladder && Vx == 0 && Vy == 0);
    if (advanced) ++AnimCounter;
    SpriteOffset[0] = SpriteOffset[1] = 0;

    // 2. The endings change the pose first, then the cell of the pose now in force.
    if (!paused) EndPose();
    if (ActionState == 104) RunGoalPose(advanced);
    int t = AnimCounter;
    stPoseCell c;
    if (PoseCell(*this, t, advanced, c)) {
        AnimCounter = t;
        SpriteCellWidth = c.w;
        SpriteCellHeight = c.h;
        SpriteOffset[0] = c.ox;
        SpriteOffset[1] = c.oy;
        SpriteRect[0] = static_cast<float>(c.sx);
        SpriteRect[1] = static_cast<float>(c.sy);
        SpriteRect[2] = static_cast<float>(c.w);
        SpriteRect[3] = static_cast<float>(c.h);
    }
}

void cPlayer::DrawSpellsBehind(bool paused, bool reversed, float screenX, float screenY) {
    // 3. The ball, behind her, squashed by a bounce and easing back.
    if (ActionState == 26 || ActionState == 27) {
        const stPoint at(screenX, screenY + (reversed ? 6.0f : -10.0f));
        DrawAtlasSpriteEx(kMagicSet, 3, &at, kBehindPriority, BallRollAngle, 0, 0.5f, 0.5f, 1.0f, BallSquash,
                          stColor(130, GlowColor[0], GlowColor[1], GlowColor[2]), 0, true, 0, 0, 1, 1);
        if (!paused) BallSquash = std::min(BallSquash + 0.05f, 1.0f);
    }
    // 4. The umbrella.
    if (SelectedSpell() == MagicKind::AquaParasol) {
        if (!paused && FrameCounter % 10 == 0 && FrameCounter >= 3) ParasolFrame = (ParasolFrame + 1) % 4;
        const stPoint at(screenX, screenY + (reversed ? 70.0f : -70.0f));
        DrawAtlasSpriteEx(kParasolSet, static_cast<uint32_t>(ParasolFrame), &at, kSpritePriority, 0,
                          reversed ? 2 : 0, 0.5f, 0.5f, 1.5f, 1.5f, stColor(255, 64, 64, 64), 0, true, 0, 0,
                          1, 1);
    }
    // 5. The magic circle of the charging and time spells; the ball's angle turns it.
    if (ActionState == 46 || ActionState == 47 || ActionState == 108 || ActionState == 110) {
        const bool spark = ActionState == 108;
        if (!paused) BallRollAngle = (BallRollAngle + (spark ? 800 : 1200)) & 0xFFFF;
        const float scale = spark ? 1.5f : ActionState == 110 ? 2.0f : 1.0f;
        const stPoint at(screenX, screenY - 10);
        DrawAtlasSpriteEx(kMagicSet, 1, &at, kBehindPriority, BallRollAngle, 0, 0.5f, 0.5f, scale, scale,
                          stColor(spark ? 70 : 120, 64, 64, 64), 0, true, 0, 0, 1, 1);
    }
}

void cPlayer::DrawBody(bool reversed) {
    const float camX = g_Camera.X, camY = g_Camera.Y;
    const int flip = (Facing() ? 1 : 0) + (reversed ? 2 : 0);
    // 7. Placement: the cell centred on her, moved by its offset (against gravity for the vertical one).
    const int w = SpriteCellWidth, h = SpriteCellHeight;
    const auto place = [&](float x, float y, float* out) {
        const int oy = reversed ? -SpriteOffset[1] : SpriteOffset[1];
        // Whole pixels, summed as doubles: a stage can put her (or the camera) beyond the int range.
        const auto whole = [](float v) { return static_cast<double>(WholePixel(v)); };
        out[0] = static_cast<float>(whole(x) - w / 2 - whole(camX) - SpriteOffset[0]);
        out[1] = static_cast<float>(whole(y) - h / 2 - whole(camY) - oy);
        out[2] = static_cast<float>(w);
        out[3] = static_cast<float>(h);
    };
    place(PrevX, PrevY, SpriteDst);
    // 8. Her cell.
    const stRect src{SpriteRect[0], SpriteRect[1], SpriteRect[2], SpriteRect[3]};
    const stRect dst{SpriteDst[0], SpriteDst[1], SpriteDst[2], SpriteDst[3]};
    DrawImageRectEx(kSheetSet, &src, &dst, kSpritePriority, 0, 0.5f, 0.5f,
                    stColor(DrawAlpha, FlashColor[0], FlashColor[1], FlashColor[2]), flip);
    // 9. SpeedUp's after-images at entries 1 and 3 of the position history.
    if (SpeedUpTime > 0) {
        for (int entry : {1, 3}) {
            float shadow[4];
            place(PositionHistory[0][entry], PositionHistory[1][entry], shadow);
            const stRect at{shadow[0], shadow[1], shadow[2], shadow[3]};
            DrawImageRectEx(kSheetSet, &src, &at, kAfterImagePriority, 0, 0.5f, 0.5f,
                            stColor(150, 32, 32, 64), flip);
        }
    }
}

void cPlayer::DrawWaterAndBubble(bool reversed, float screenX, float screenY) {
    // 10. The hover board on a water surface, and the water it stirs. The stirred strip's source runs past
    // its picture after a few frames; a source outside the picture draws nothing.
    if (OnWaterSurface && OnGround) {
        const stPoint board(screenX, screenY + (reversed ? -30.0f : 30.0f));
        DrawAtlasSpriteEx(kMagicSet, 1, &board, kBoardPriority, 0, 0, 0.5f, 0.5f, 0.6f, 0.2f,
                          stColor(170, 64, 64, 64), 0, true, 0, 0, 1, 1);
        const stRect stirSrc{static_cast<float>(950 + 273 * (AnimCounter / 3)), 677, 273, 83};
        const stRect stirDst{screenX - 63, screenY + (reversed ? -35.0f : -5.0f), 136, 41};
        DrawImageRectEx(kWaterSet, &stirSrc, &stirDst, kBoardPriority, reversed ? 0x8000 : 0, 0.5f, 0.5f,
                        stColor(200, 255, 255, 255), 0);
    }
    // 11. Dark water over the whole screen.
    if (WaterGauge <= -2) {
        const stPoint corner(0, 0);
        DrawAtlasSpriteEx(kDarkWaterSet, 1, &corner, kBehindPriority, 0, 0, 0.5f, 0.5f, 4, 4,
                          stColor(Trunc(WaterGauge * -2.5f), 64, 64, 64), 0, false, 0, 0, 1, 1);
    }
    // 12. The bubble she flies back in.
    if (Returning) {
        const stPoint at(screenX, screenY);
        DrawAtlasSpriteEx(kBubbleSet, 0, &at, kBehindPriority, ReturnAngle, 0, 0.5f, 0.5f, 1.2f, 1.2f,
                          stColor(160, 99, 99, 99), 0, true, 0, 0, 1, 1);
    }
}

void cPlayer::DrawExpPopups() {
    const bool paused = g_GameState.SubState == eGameSubState::Pause;
    const float camX = g_Camera.X, camY = g_Camera.Y;
    for (int i = 0; i < 10; ++i) {
        const int v = ExpGainHistory[i];
        if (v <= 0) continue;
        if (!paused) {
            ++ExpPopupFrames[i];
            // Rises 1 px a frame from 15 px above her centre, following her x.
            ExpPopupY[i] = (ExpPopupY[i] == 0 ? PrevY - 15 : ExpPopupY[i]) - 1;
        }
        // Every digit, most significant first, 13 px apart (a gain of 1000 or more shows all of them).
        const std::string digits = std::to_string(v);
        float x = PrevX - 20 - camX;
        const float y = ExpPopupY[i] - camY;
        for (size_t d = 0; d < digits.size(); ++d) {
            const int digit = digits[d] - '0';
            const stRect src{static_cast<float>(1658 + 14 * digit), 43, 14, 17};
            const stRect dst{x, y, 14, 17};
            DrawImageRectEx(kDigitSet, &src, &dst, kDigitPriority, 0, 0.5f, 0.5f, stColor(255, 255, 255, 255),
                            0);
            if (d + 1 < digits.size()) x += 13;
        }
        const stRect labelSrc{1628, 61, 27, 14};
        const stRect labelDst{x + 14, y, 27, 14};
        DrawImageRectEx(kDigitSet, &labelSrc, &labelDst, kLabelPriority, 0, 0.5f, 0.5f,
                        stColor(255, 255, 255, 255), 0);
        if (ExpPopupFrames[i] >= kExpPopupFrames) {
            ExpGainHistory[i] = 0;
            ExpPopupFrames[i] = 0;
            ExpPopupY[i] = 0;
        }
    }
}
