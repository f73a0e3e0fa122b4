// The heroine's drawing: the pose animation and its endings, her cell of the sprite sheet with blink, flash
// colour and mirroring, the ball, umbrella, magic circle, after-images, hover board, dark water, fly-back
// bubble and the rising experience numbers; and the pose rules of SetActionState.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_parts.h"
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

// The pose's cell at counter t (after its wrap or hold); the counter itself is wrapped or held here.
// False for a pose without an entry: the previous cell stays.
static bool PoseCell(cPlayer& p, int& t, bool advanced, stPoseCell& c) {
    const int pose = p.ActionState;
    const int f = pose & 1;
    const int facingOffset = f ? 20 : -20;  // toward the side she faces
    const auto wrap = [&t](int at) {
        if (t >= at) t = 0;
    };
    const auto hold = [&t](int at) { t = std::min(t, at); };
    const auto cell = [&c](int w, int h, int ox, int oy, int sx, int sy) { c = {w, h, ox, oy, sx, sy}; };
    switch (pose >= 104 ? pose : pose & ~1) {
        case 0:
            wrap(48);
            cell(40, 80, 0, 10, 40 * (t / 8), 0);
            return true;
        case 2:
            wrap(48);
            cell(40, 80, 0, 10, 40 * (t / 8), 80);
            return true;
        case 4:
            wrap(48);
            cell(80, 80, 0, 10, 80 * (t / 8), 160);
            return true;
        case 6:
            wrap(12);
            cell(40, 80, 0, 10, 80 + 40 * (t / 6), 240);
            return true;
        case 8:
            wrap(12);
            cell(40, 80, 0, 10, 40 * (t / 6), 240);
            return true;
        case 10:
            hold(15);
            cell(40, 80, 0, 10, 40 * (t / 4), 320);
            return true;
        case 12:
            cell(40, 80, 0, 10, 160 + 40 * (t / 4), 320);
            return true;
        case 14:
            wrap(12);
            cell(40, 80, 0, 10, 40 * (t / 6), 400);
            return true;
        case 16:
            cell(80, 80, 0, 10, 480, 240);
            return true;
        case 18:
            wrap(32);
            cell(80, 80, 0, 10, 640 + 80 * (t / 8), 240);
            return true;
        case 26:
            wrap(16);
            cell(40, 75, 0, 10, 40 * (t / 8), 2240);
            return true;
        case 28:
            // Twelve frames: the six cells twice.
            p.ExtraAnimFrame = (t / 8) % 6;
            cell(80, 80, facingOffset, 10, 240 + 80 * ((t / 8) % 6), 0);
            return true;
        case 30:
            cell(80, 80, facingOffset, 10, 240 + 80 * (t / 8), 80);
            return true;
        case 32:
            cell(80, 80, 0, 10, 480 + 80 * (t / 8), 160);
            return true;
        case 34:
            cell(80, 80, 0, 10, 560, 240);
            return true;
        case 36:
            cell(80, 80, 0, 10, 640 + 80 * (t / 8), 320);
            return true;
        case 38:
            cell(80, 80, facingOffset, 10, 160 + 80 * (t / 6), 240);
            return true;
        case 40:
            cell(80, 80, facingOffset, 10, 320 + 80 * (t / 6), 240);
            return true;
        case 42:
            cell(80, 80, 0, 10, 320 + 80 * (t / 5), 480);
            return true;
        case 44:
            cell(80, 80, facingOffset, 10, 480 + 80 * (t / 5), 480);
            return true;
        case 46:
            wrap(18);
            cell(80, 80, 0, 10, 80 * (t / 6), 480);
            return true;
        case 50:
            hold(27);
            if (t < 16) {
                cell(120, 121, 0, 29, 120 * (t / 2), 720);
            } else {
                cell(120, 121, f ? 34 : -34, 29, 120 * ((t - 16) / 2), 841);
            }
            return true;
        case 52:
            if (advanced && t % 8 == 0) p.ExtraAnimFrame = (p.ExtraAnimFrame + 1) % 6;
            cell(80, 80, 0, 10, 80 * (p.ExtraAnimFrame + 1), 2240);
            return true;
        case 54:
            cell(80, 80, 0, 10, 560, 2240);
            return true;
        case 56:
            wrap(12);
            cell(80, 80, 0, 10, 360 + 80 * (t / 6), 560);
            return true;
        case 58: {
            hold(289);
            if (advanced && t >= 40 && t % 10 == 0) p.ExtraAnimFrame = (p.ExtraAnimFrame + 1) % 4;
            const int e = p.ExtraAnimFrame;
            if (t < 40) {
                cell(80, 80, 0, 9, 80 * (t / 10), 2320);
            } else if (t < 120) {
                cell(80, 80, 0, 9, 80 * (e + 4), 2320);
            } else if (t < 200) {
                cell(80, 80, 0, 9, 80 * (e + 8), 2320);
            } else if (t < 240) {
                cell(80, 80, 0, 9, 80 * e, 2400);
            } else {
                cell(80, 80, 0, 9, 320 + 80 * ((t - 240) / 10), 2400);
            }
            return true;
        }
        case 60:
            hold(35);
            cell(40, 80, 0, 10, 280 + 40 * (t / 6), 320);
            return true;
        case 62:
            hold(19);
            cell(80, 120, 0, 30, 80 * (t / 4), 1680);
            return true;
        case 64:
            cell(80, 120, 0, 30, t <= 4 ? 400 : 480, 1680);
            return true;
        case 66:
            hold(23);
            if (t <= 5) {
                cell(40, 120, 0, 30, 40 * (t / 3), 1800);
            } else if (t <= 17) {
                cell(120, 120, f ? 35 : -40, 30, 80 + 120 * ((t - 6) / 3), 1800);
            } else {
                cell(40, 120, 0, 30, 560 + 40 * ((t - 18) / 3), 1800);
            }
            return true;
        case 68:
            hold(24);
            if (t <= 8) {
                cell(40, 120, 0, 30, 720 + 40 * (t / 3), 1800);
            } else if (t <= 11) {
                cell(80, 120, facingOffset, 30, 840, 1800);
            } else if (t <= 17) {
                cell(120, 120, f ? 40 : -40, 30, 120 * ((t - 12) / 3), 1920);
            } else if (t <= 20) {
                cell(80, 120, facingOffset, 30, 240, 1920);
            } else {
                cell(40, 120, 0, 30, 320 + 40 * ((t - 21) / 3), 1920);
            }
            return true;
        case 70:
            hold(24);
            if (t <= 11) {
                cell(120, 120, f ? 30 : -30, 30, 480 + 120 * (t / 3), 1920);
            } else {
                cell(120, 120, f ? 30 : -30, 30, 120 * ((t - 12) / 3), 2040);
            }
            return true;
        case 72:
            hold(23);
            cell(160, 120, facingOffset, 30, 160 * (t / 6), 2480);
            return true;
        case 74:
            wrap(32);
            if (t <= 15) {
                cell(160, 120, facingOffset, 30, 160 * (t / 8 + 4), 2480);
            } else {
                cell(160, 120, facingOffset, 30, 160 * ((t - 16) / 8), 2600);
            }
            return true;
        case 76:
            wrap(32);
            cell(160, 120, facingOffset, 30, 320 + 160 * (t / 8), 2600);
            return true;
        case 78: {
            hold(35);
            // The swing shakes by a pixel on even ticks while the game runs.
            const bool shake = t % 2 == 0 && g_GameState.SubState == eGameSubState::Play;
            const int ox = shake ? (f ? 19 : -19) : facingOffset;
            if (t < 24) {
                cell(160, 120, ox, 30, 160 * (t / 4), 2720);
            } else {
                cell(160, 120, ox, 30, 160 * ((t - 24) / 4), 2840);
            }
            return true;
        }
        case 80:
            wrap(32);
            cell(40, 40, 0, 5, 40 * (t / 8), 2160);
            return true;
        case 82:
            wrap(32);
            cell(40, 40, 0, 5, 40 * (t / 8), 2200);
            return true;
        case 86:
            wrap(32);
            cell(40, 40, 0, 5, 160 + 40 * (t / 8), 2200);
            return true;
        case 88:
            cell(40, 40, 0, 5, 360, 2160);
            return true;
        case 90:
            wrap(8);
            cell(40, 40, 0, 5, 320, 2160);
            return true;
        case 92:
            hold(23);
            cell(40, 40, 0, 5, 120 + 40 * (t / 8), 2160);
            return true;
        case 94:
            hold(23);
            cell(40, 40, 0, 5, 200 - 40 * (t / 8), 2160);
            return true;
        case 96:
            cell(40, 40, 0, 5, 400, 2160);
            return true;
        case 100:
            cell(40, 40, 0, 5, 560, 2160);
            return true;
        case 102:
            wrap(16);
            cell(40, 40, 0, 5, 600 + 40 * (t / 8), 2160);
            return true;
        case 104: {
            if (t > 172) t = 162;
            static constexpr int kRowY[4] = {960, 1080, 1200, 1320};
            const int row = std::min(t / 48, 3);
            cell(120, 120, 0, 30, 120 * ((t - 48 * row) / 6), kRowY[row]);
            return true;
        }
        case 105:
            if (t > 52) t = 42;
            cell(80, 120, 0, 30, 80 * (t / 6), 1440);
            return true;
        case 106:
            cell(40, 80, 0, 10, t <= 32 ? 40 * (t / 4) : 320, 560);
            return true;
        case 107:
            if (t <= 20) {
                cell(40, 80, 0, 5, 720 + 40 * (t / 7), 80);
            } else {
                cell(40, 40, 0, 5, 280, 2160);
            }
            return true;
        case 108:
            wrap(28);
            cell(80, 80, 0, 10, 160 + 80 * (t / 7), 640);
            return true;
        case 110:
            wrap(28);
            cell(120, 80, 0, 10, 480 + 120 * (t / 7), 640);
            return true;
        case 111:
            wrap(24);
            cell(40, 80, 0, 10, 560 + 40 * (t / 12), 320);
            return true;
        case 112:
            wrap(24);
            cell(40, 80, 0, 10, 600 - 40 * (t / 12), 320);
            return true;
        default:
            return false;
    }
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
        const auto whole = [](float v) { return static_cast<double>(EffectWhole64(v)); };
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
                          stColor(static_cast<int>(WaterGauge * -2.5f), 64, 64, 64), 0, false, 0, 0, 1, 1);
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
