// The branch marker: the switch of route, the markers on screen used up together, and its ring and sparks.
#include "game/gimmicks/scroll_branch.h"

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"

namespace {

// Touching the marker redirects the shared g_AutoScroll to another route group and then retires
// the branch markers on screen. CheckCollision sets index, group and speed before asking for the
// next point, then changes the markers' State. Draw runs the fade through Vx, while the used
// branch of CheckCollision counts Frame and removes the marker.
constexpr int kBranchKind = 226;
constexpr int kFadeFrames = 40;

}  // namespace

ScrollBunki::ScrollBunki() { ApplyScrollBunkiRow(*this); }

void ScrollBunki::CheckCollision() {
    if (State == ScrollBunki::kUsed) {
        if (Frame >= kFadeFrames) IsDead = 1;
        return;
    }
    if (GetDistanceToPlayer(true) > static_cast<float>(g_Player.HitRadius) + Radius) return;
    const int group = Trunc(Angle);
    g_AutoScroll.Index = 0;
    g_AutoScroll.Group = group;
    CharacterManager& m = cCharacterManagerObj;
    for (size_t i = 0; i < m.Objects.size(); ++i) {
        const cEnemyObjectBase& o = *m.Objects[i];
        // The speed comes from the group's point 0. If none is found the old speed stays, and if
        // several match the last one wins.
        if (!o.IsDead && o.Kind == kScrollPointKind && o.Angle == static_cast<float>(group) && o.Param == 0)
            g_AutoScroll.Speed = o.Vx;
    }
    // Called after the new index and group are in place, so that the target is chosen on the new
    // route.
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    if (!IsHidden())
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::ExpandingRing,
                     .speed = 50,
                     .sprite = 6,
                     .alpha = 80});
    // Every marker on screen is used up with this one; off screen, this one waits for the next touch.
    bool used = false;
    for (size_t i = 0; i < m.Objects.size(); ++i) {
        cEnemyObjectBase& o = *m.Objects[i];
        if (o.IsDead || o.Kind != kBranchKind) continue;
        if (!(g_Camera.X < o.DrawX && o.DrawX < g_Camera.X + 1100 && g_Camera.Y < o.DrawY &&
              o.DrawY < g_Camera.Y + 720))
            continue;
        o.SetState(kUsed);
        used = true;
    }
    // One marker used up on screen is enough to retire this one as well, even if it is itself
    // outside the view.
    if (used) SetState(kUsed);
}

void ScrollBunki::Draw() {
    // The mask wraps the angle at a full turn of 65536.
    DrawAngle = (DrawAngle + 60) & 0xFFFF;
    // Vx falls from 164 by 4 a draw, so after 40 draws it is 4, nearly clear when the marker is
    // removed.
    if (State == kWaiting)
        Vx = 164;
    else
        Vx -= 4;
    if (IsHidden()) return;
    if (AnimCounter % 2 == 0) {
        Angle16 = (Angle16 + 1000) & 0xFFFF;
        // 66 is half the 132 px picture, so the two sparks start at opposite points of the ring's
        // edge.
        const float c = 66 * GetCos(Angle16), s = 66 * GetSin(Angle16);
        SpawnEffect({.x = X + c, .y = Y + s, .kind = EffectKind::TumbleBitLong, .speed = 3, .angle = 49152});
        SpawnEffect({.x = X - c, .y = Y - s, .kind = EffectKind::TumbleBitLong, .speed = 3, .angle = 49152});
    }
    if (AnimCounter % 140 == 0)
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::ExpandingRing,
                     .speed = 50,
                     .sprite = 5,
                     .alpha = 30});
    // Clamped because Vx could fall below 0 if drawing goes on past the fade.
    const int alpha = std::clamp(Trunc(Vx), 0, 255);
    const stRect src{128, 130, 132, 132};
    const stRect dst{DrawX - 66 - g_Camera.X, DrawY - 66 - g_Camera.Y, 132, 132};
    DrawImageRectEx(57, &src, &dst, 38767, DrawAngle, 0.5f, 0.5f, stColor(alpha, 255, 255, 255), 0);
}
