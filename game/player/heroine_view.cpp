// The heroine as the object core sees her (game/stage/heroine_view.h): reads of g_Player and the carry of a
// moving platform.
#include "game/stage/heroine_view.h"

#include "game/player/magic_kind.h"
#include "game/player/player.h"

namespace heroine {

float X() { return g_Player.X; }
float Y() { return g_Player.Y; }
float PrevX() { return g_Player.PrevX; }
float PrevY() { return g_Player.PrevY; }
float Vx() { return g_Player.Vx; }
float Vy() { return g_Player.Vy; }
float PushVx() { return g_Player.PushVx; }
float PushVy() { return g_Player.PushVy; }
int DamageInvincibleTime() { return g_Player.DamageInvincibleTime; }
// Goes by the selected spell, not by SmallSize or HalfWidth, so the answer changes as soon as the
// selection does: 14 with Minimum, 15 otherwise, at the starting sizes.
float BodyHalfWidth() {
    const cPlayer& p = g_Player;
    return static_cast<float>(p.SelectedSpell() == MagicKind::Minimum ? p.SmallHalfSize[0]
                                                                      : p.NormalHalfSize[0]);
}
float BodyHalfHeight() {
    const cPlayer& p = g_Player;
    return static_cast<float>(p.SelectedSpell() == MagicKind::Minimum ? p.SmallHalfSize[1]
                                                                      : p.NormalHalfSize[1]);
}
void PlaceAt(int x, int y) { g_Player.SetPosition(&x, &y); }
float CenterOffsetY() { return g_Player.CenterOffsetY; }
float DecoyX() { return g_Player.DecoyX; }
float DecoyY() { return g_Player.DecoyY; }
bool Returning() { return g_Player.Returning != 0; }
bool FacesLeft() { return (g_Player.ActionState & 1) != 0; }
int StompCount() { return g_Player.StompCount; }
void AddExp(uint32_t exp) { g_Player.AddExp(exp); }

void CarryBy(float dx, float dy, int sign) {
    cPlayer& p = g_Player;
    if (sign == 1 && dy > 0) {
        // A sinking platform takes her along in both position and velocity. It leaves her behind
        // during a jump or while the invincibility timer is high: 71 blocks the carry, 70 allows
        // it.
        if (!(p.Jumping || p.DamageInvincibleTime > 70)) {
            p.Y += dy;
            p.Vy += dy;
        }
    } else if (sign == 1) {
        if (!p.Jumping) {
            p.Y += dy;
        } else {
            // In a jump the platform's rise goes into her speed and not her position: dy -3 makes
            // her rise 3 pixels per frame faster.
            p.Vy += dy;
        }
    } else if (dy < 0 && !p.Jumping) {
        p.Y += dy;
        p.Vy += dy;
    }
    if (!p.SideContact) p.X += dx;
    // Embedded is used up here, so it passes dx into Vx once; PushedRight stays set.
    if (p.PushedRight || p.Embedded) {
        p.Embedded = 0;
        p.Vx += dx;
    }
    // The box edges are derived from X and Y and would otherwise lag behind the carry.
    p.RefreshHitBox();
}

}  // namespace heroine
