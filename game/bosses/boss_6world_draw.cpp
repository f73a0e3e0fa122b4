// The world-6 boss's drawing: her poses, the stun stars and the arrow that points at her from the screen's
// edge while she is out of view.
#include <algorithm>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "game/bosses/boss_6world.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Shared by the stun stars and the edge arrow, so both are queued at the same priority.
constexpr uint16_t kOverlayPriority = 38767;

}  // namespace

void Boss_6World::Draw() {
    // A picture advances once every `every` drawings; on reaching wrapAt it goes back to wrapTo.
    // The Chant row (4, 1) therefore plays 0 1 2 3 1 2 3, and picture 0 shows only at its start.
    struct stPose {
        int set, every, wrapAt, wrapTo, dx, dy;
    };
    // By Dir / 2; set 0 marks a pose without a picture.
    static const stPose kPoses[9] = {
        {203, 8, 12, 0, 0, 0}, {204, 8, 6, 0, -15, -5}, {206, 8, 4, 0, 0, 0},
        {205, 8, 4, 0, 0, 0},  {207, 6, 4, 1, 0, 0},    {208, 4, 11, 10, 12, 0},
        {210, 8, 4, 0, 0, 0},  {0, 0, 0, 0, 0, 0},      {209, 0, 0, 0, 0, 0},
    };
    // Dir includes the facing, so a mere turn restarts the counter too. AnimFrame is left alone
    // here.
    if (Dir != LastPose) AnimCounter = 0;
    LastPose = Dir;
    if (BossState == static_cast<int>(eBossState::Battle)) DrawBossHud();
    const int pose = Dir / 2;
    if (pose >= 0 && pose <= 8 && kPoses[pose].set != 0) {
        const stPose& p = kPoses[pose];
        DrawOffsetX = static_cast<float>(Facing() != 0 ? -p.dx : p.dx);
        DrawOffsetY = static_cast<float>(p.dy);
        ++AnimCounter;
        // The Stunned row has `every` = 0, so this branch also keeps the modulo below from
        // dividing by zero.
        if (InPose(ePose::Stunned)) {
            AnimFrame = 0;
        } else {
            if (AnimCounter % p.every == 0) ++AnimFrame;
            if (AnimFrame >= p.wrapAt) {
                AnimFrame = static_cast<uint16_t>(p.wrapTo);
                // Started from picture 0, a swing of 11 pictures at 4 drawings each ends on
                // drawing 44. `p` still refers to the sword row, so this last drawing uses set
                // 208.
                if (InPose(ePose::Sword)) SetPose(ePose::Float, Facing());  // the swing is over
            }
        }
        DrawAnimFrame(p.set);
        if (InPose(ePose::Stunned)) {
            if (AnimCounter % 8 == 0) ++StunStarFrame;
            if (StunStarFrame >= 4) StunStarFrame = 0;
            const stPoint pos{DrawX - g_Camera.X, DrawY - 30 - g_Camera.Y};
            QueueAtlasDraw(&g_ImageSets[91], static_cast<uint32_t>(StunStarFrame), &pos, kOverlayPriority, 0,
                           0, 0.5f, 0.5f, 1.5f, 1.5f, stColor(0xff404040u), 0, true, 0, 0, 1, 1);
        }
    }
    DrawAura();
    if (BossState != static_cast<int>(eBossState::Battle)) return;
    // She must be more than 40 px past an edge of the view before the arrow replaces the sight of
    // her.
    const bool outside = DrawX < g_GameState.ViewLeft - 40 || DrawX > g_GameState.ViewRight + 40 ||
                         DrawY < g_GameState.ViewTop - 40 || DrawY > g_GameState.ViewBottom + 40;
    if (!outside) return;
    // At screen position (-300, 360) she gets her arrow at (20, 360).
    const stPoint pos{std::clamp(DrawX - g_Camera.X, 20.0f, 1260.0f),
                      std::clamp(DrawY - g_Camera.Y, 20.0f, 700.0f)};
    // Half a turn is added to the angle from her to the heroine, which gives the direction from
    // the heroine to her.
    QueueAtlasDraw(&g_ImageSets[98], 0, &pos, kOverlayPriority, GetAngleToPlayer(false) + 0x8000, 0, 0.5f,
                   0.5f, 1.0f, 1.0f, stColor(0xff404040u), 0, true, 0, 0, 1, 1);
}
