// Turrets and the gravity switch: the laser's cycle and beam, the stardust stream's push, the shot
// turret's firing modes and limit, the gravity switch's trigger and rearming, and their sprites.
#include "game/gimmicks/cannons.h"

#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Works the turrets and the gravity switch in two halves: the game step settles phases, beam
// lengths and pushes, and Draw shows what was stored, such as BeamLengthPx and StreamLength. Both
// beam cannons measure their free path with BeamLength before testing the heroine against it, so a
// solid thing in the way also shields her. The shot turret hands its bullets to the character
// manager. The gravity switches share one sign in g_GameState, and each reacts to just one of its
// two values.
constexpr int kWarningFrames = 30;
constexpr int kGravitySoundCooldown = 24;

bool Horizontal(int direction) { return direction == 0 || direction == 32768; }

// Whether a box (top, bottom, left, right) with centre (cx, cy) lies in the beam's line and ahead of it;
// the centre distance when it does.
bool InLine(int direction, float x, float y, float top, float bottom, float left, float right, float cx,
            float cy, float& distance) {
    bool ahead = false;
    if (Horizontal(direction)) {
        // Strict on both sides: a box whose edge merely touches the line does not block it.
        if (!(top < y && y < bottom)) return false;
        ahead = direction == 0 ? cx > x : cx < x;
    } else {
        if (!(left < x && x < right)) return false;
        ahead = direction == 16384 ? cy > y : cy < y;
    }
    if (!ahead) return false;
    // Written only on success, so callers must check the result first. The centre may sit off the
    // line: from (100, 100) to a centre at (300, 110) this gives about 200.2.
    distance = std::hypot(cx - x, cy - y);
    return true;
}

}  // namespace

// Starts from the full length and keeps the smallest distance found, so the order of the lists
// does not matter. Self is left out so that a solid turret cannot block its own beam.
float BeamLength(const cEnemyObjectBase& self, int direction, float x, float y, float full) {
    float length = full;
    const CharacterManager& m = cCharacterManagerObj;
    for (size_t i = 0; i < m.Objects.size(); ++i) {
        const cEnemyObjectBase& o = *m.Objects[i];
        if (&o == &self || o.IsDead || !o.IsSolid) continue;
        float d = 0;
        if (InLine(direction, x, y, o.Top, o.Bottom, o.Left, o.Right, o.X, o.Y, d) && d < length) length = d;
    }
    for (size_t i = 0; i < m.MapHitObjects.size(); ++i) {
        const cMapHitObjectBase& c = *m.MapHitObjects[i];
        if (!c.IsActive || !c.IsSolid || c.RemoveFlag) continue;
        float d = 0;
        if (InLine(direction, x, y, c.Top, c.Bottom, c.Left, c.Right, c.X, c.Y, d) && d < length) length = d;
    }
    return length;
}

// --- LaserHoudai ------------------------------------------------------------------------------------

LaserHoudai::LaserHoudai() { ApplyLaserHoudaiRow(*this); }

void LaserHoudai::CheckCollision() {
    CountUp(PhaseFrames());
    // Both times zero pins the turret in phase 2 on every call, and the switch-off test at the end
    // is skipped for the same pair of values.
    if (Angle == 0 && FiringFrames() == 0) {
        Phase = 2;
        PhaseFrames() = -1;
    }
    if (Phase == 0) {
        // With Angle 0 but a firing time set, this passes at once and the cycle goes straight to
        // the warning.
        if (static_cast<float>(PhaseFrames()) >= Angle) {
            Phase = 1;
            PhaseFrames() = 0;
        }
        return;
    }
    // The length is measured during the warning too, so the thin line already shows how far the
    // beam will reach.
    const float full = Horizontal(Aim()) ? 1280.0f : 720.0f;
    const float length = BeamLength(*this, Aim(), DrawX, DrawY, full);
    BeamLengthPx = Trunc(length);
    if (Phase == 1) {
        if (PhaseFrames() >= kWarningFrames) {
            Phase = 2;
            PhaseFrames() = 0;
        }
        return;
    }
    cPlayer& p = g_Player;
    bool hit = false;
    if (Horizontal(Aim())) {
        const bool ahead = Aim() == 0 ? p.PrevX > DrawX : p.PrevX < DrawX;
        // Her PrevX must be nearer than the blocker's centre: with the turret at 100 and a blocker
        // at 400 the length is 300, so 399 is hit and 400 is not.
        hit = p.BoxTop < DrawY && DrawY < p.BoxBottom && ahead && std::fabs(p.PrevX - DrawX) < length;
    } else {
        const bool ahead = Aim() == 16384 ? p.PrevY > DrawY : p.PrevY < DrawY;
        hit = p.BoxLeft < DrawX && DrawX < p.BoxRight && ahead && std::fabs(p.PrevY - DrawY) < length;
    }
    if (hit) p.TakeHit(1);
    // The hit test comes before this, so with Angle 120 and a firing time of 0 the beam still gets
    // one testing call before it goes off.
    if (Angle != 0 || FiringFrames() != 0) {
        if (static_cast<float>(PhaseFrames()) >= FiringFrames()) {
            Phase = 0;
            PhaseFrames() = 0;
        }
    }
}

void LaserHoudai::Draw() {
    ++AnimCounter;
    const float cx = WholePixel(DrawX) - g_Camera.X;
    const float cy = DrawY - g_Camera.Y;
    const stRect turret{320, 280, 40, 40};
    const stRect turretDst{cx - 20, cy - 20, 40, 40};
    DrawImageRectEx(39, &turret, &turretDst, 39767, Aim(), 0.5f, 0.5f, Tint(*this), 0);
    if (Phase == 1 || Phase == 2) {
        const float len = static_cast<float>(BeamLengthPx);
        const bool firing = Phase == 2;
        const float h = firing ? 26.0f : 4.0f;
        float x = 0, y = 0;
        switch (Aim()) {
            case 32768:
                x = cx - len + 10, y = cy - (firing ? 13.0f : 2.0f);
                break;
            case 0:
                x = cx - 10, y = cy - (firing ? 13.0f : 2.0f);
                break;
            case 16384:
                // The rectangle is laid out level and turned about its middle, so a vertical beam
                // needs its middle half a length away from the turret. Firing down with len 300,
                // the middle is cy + 150 - 22 + 13, or 141 below cy, and the turned beam runs from
                // 9 above cy to 291 below.
                x = cx - len / 2, y = cy + len / 2 - (firing ? 22.0f : 13.0f);
                break;
            case 49152:
                x = cx - len / 2, y = cy - len / 2 + (firing ? -4.0f : 6.0f);
                break;
            default:
                x = cx, y = cy;
                break;
        }
        const stRect beam{0, 750, 100, 26};
        const stRect beamDst{x, y, len, h};
        DrawImageRectEx(57, &beam, &beamDst, 39767, Aim(), 0.5f, 0.5f, stColor(0xFFFFFFFFu), 0);
    }
    if (AnimCounter % 6 == 0) {
        const int a = RandomBelow(0x10000);
        SpawnEffect({.x = DrawX + 40 * GetCos(a),
                     .y = DrawY + 40 * GetSin(a),
                     .kind = EffectKind::GatherDot,
                     .speed = -2,
                     .angle = a});
    }
}

// --- HosikuzuLaserHoudai ----------------------------------------------------------------------------

HosikuzuLaserHoudai::HosikuzuLaserHoudai() { ApplyHosikuzuLaserHoudaiRow(*this); }

void HosikuzuLaserHoudai::CheckCollision() {
    // Stored back into the field, so the particles in Draw get the same default speed as the push.
    if (Vx == 0) Vx = 4;
    if (Switching() == 0) {
        if (State == kOff) {
            SetState(kFiring);
            return;
        }
    } else if (Switching() == 1) {
        HitTestPlayerShots();
        // The shot test runs on every call, but a hit within the first 25 frames of a state does
        // not toggle it.
        if (ShotHit && Frame >= 25) SetState(State == kFiring ? kOff : kFiring);
    }
    if (State != kFiring) return;
    const int direction = ObjectAngleIndex(Angle);
    const float full = Reach() == 0 ? 1280.0f : Reach();
    const float length = BeamLength(*this, direction, DrawX, DrawY, full);
    StreamLength = Trunc(length);
    cPlayer& p = g_Player;
    const float strength = Vx;
    switch (direction) {
        case 0:
            // The stream is as wide as the cannon's own box and starts at its back edge, so she is
            // pushed while overlapping the cannon too. The speed limit is checked before the push:
            // at strength 4, a speed of 3.5 still gets the whole 0.9.
            if (p.BoxBottom >= Top && Bottom >= p.BoxTop && p.PrevX >= Left && p.PrevX - DrawX < length &&
                p.Vx < strength)
                p.AddVx(0.9f);
            break;
        case 32768:
            if (p.BoxBottom >= Top && Bottom >= p.BoxTop && Right >= p.PrevX && DrawX - p.PrevX < length &&
                p.Vx > -strength)
                p.AddVx(-(0.9f));
            break;
        case 16384:
            if (Right >= p.BoxLeft && p.BoxRight >= Left && p.PrevY >= Top &&
                std::fabs(DrawY - p.PrevY) < length) {
                if (p.Vy < strength) p.AddVy(1.1f);
                // Outside the speed check, so she is still nudged along when she already moves at
                // full strength.
                p.MoveByY(0.1f);
            }
            break;
        case 49152:
            if (Right >= p.BoxLeft && p.BoxRight >= Left && p.PrevY <= Bottom &&
                std::fabs(DrawY - p.PrevY) < length) {
                if (p.Vy > -strength) p.AddVy(-(1.1f));
                p.MoveByY(-(0.1f));
            }
            break;
        default:
            break;
    }
}

void HosikuzuLaserHoudai::Draw() {
    const int direction = ObjectAngleIndex(Angle);
    const float c = GetCos(direction), s = GetSin(direction);
    if (IsOn()) {
        if (AnimCounter % 2 == 0) {
            for (const int kind : {EffectKind::VariantParticle, EffectKind::VariantParticle,
                                   EffectKind::GreyVariantParticle, EffectKind::SinkingMote}) {
                const float across = RandomWhole(-40, 40);
                // The upper bound is held at -40 or more so that the random range cannot turn
                // inside out.
                const float along = RandomWhole(-40, StreamLength > -40 ? StreamLength : -40);
                // Turns the along and across offsets into world axes: at direction 0 along adds to
                // x, while at 16384 along adds to y and across is taken from x.
                SpawnEffect({.x = DrawX + c * along - s * across,
                             .y = DrawY + s * along + c * across,
                             .kind = kind,
                             .speed = Vx,
                             .angle = direction,
                             .alpha = 120,
                             .alphaStep = -3});
            }
        }
        // The mask wraps the 16-bit angle: 65500 + 500 becomes 464.
        RotorAngle = (RotorAngle + 500) & 0xFFFF;
    }
    Glow += GlowDirection ? 5 : -5;
    if (Glow >= 230) GlowDirection = 0;
    if (Glow <= 150) GlowDirection = 1;
    const stColor neutral(255, 64, 64, 64);
    const uint32_t body = Switching() == 0 ? 6u : IsOn() ? 0u : 3u;
    const uint32_t rotor = Switching() == 0 ? 7u : IsOn() ? 2u : 1u;
    // Body and rotor are set back 5 and 15 pixels against the aim, so the gap between them turns
    // with the cannon.
    const stPoint bodyPos{DrawX - 5 * c - g_Camera.X, DrawY - 5 * s - g_Camera.Y};
    DrawAtlasSpriteEx(175, body, &bodyPos, 40267, direction, 0, 0.5f, 0.5f, 1.0f, 1.0f, neutral, 0, true, 0,
                      0, 1, 1);
    const stPoint rotorPos{DrawX - 15 * c - g_Camera.X, DrawY - 15 * s - g_Camera.Y};
    DrawAtlasSpriteEx(175, rotor, &rotorPos, 40267, RotorAngle, 0, 0.5f, 0.5f, 1.0f, 1.0f, neutral, 0, true,
                      0, 0, 1, 1);
}

// --- ShotHoudai -------------------------------------------------------------------------------------

ShotHoudai::ShotHoudai() { ApplyShotHoudaiRow(*this); }

void ShotHoudai::Act() {
    if (FirstFrame() != 0) {
        // Applied once, since the field is then cleared. A first frame of 170 with interval 180
        // leaves ten counts until the first shot.
        Frame = FirstFrame();
        FirstFrame() = 0;
    }
    const int interval = Interval() == 0 ? 180 : Interval();
    // The count is compared before firing: with a limit of 3, counts 0 to 3 pass and the fourth
    // shot is the last.
    if (ShotLimit() != 0 && ShotsFired > ShotLimit()) return;
    if (interval <= 0 || Frame % interval != 0) return;
    const float speed = ShotSpeed() == 0 ? 4.0f : static_cast<float>(ShotSpeed());
    int kind = 0;
    float shotSpeed = 0, angle = 0;
    switch (Mode()) {
        case 0:
            // This mode ignores ShotSpeed; mode 10 fires the same kind at the chosen speed.
            kind = 40, shotSpeed = 4, angle = Aim();
            break;
        case 1:
            kind = 36, shotSpeed = speed, angle = static_cast<float>(GetAngleToPlayer(false));
            break;
        case 2:
            kind = 36, shotSpeed = speed, angle = Aim();
            break;
        case 10:
            kind = 40, shotSpeed = speed, angle = Aim();
            break;
        default:
            // An unknown mode leaves before the shot is counted.
            return;
    }
    cCharacterManagerObj.CreateEnemyBullet(DrawX, DrawY - 2, 1, kind, shotSpeed, angle, 0, 0, 0, 0, 1.0f);
    ++ShotsFired;
}

void ShotHoudai::CheckCollision() { RefreshHitBox(); }

void ShotHoudai::Draw() {
    // Mode 1 is aimed anew at every draw, so the turret follows her between shots as well.
    DrawAngle = Mode() == 1 ? GetAngleToPlayer(false) : ObjectAngleIndex(Aim());
    AnimFrame = 0;
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(157, 0, &pos, 39767, DrawAngle, 0, 0.5f, 0.5f, 1.0f, 1.0f,
                      stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
}

// --- GravityChangeSwitch ----------------------------------------------------------------------------

GravityChangeSwitch::GravityChangeSwitch() { ApplyGravityChangeSwitchRow(*this); }

void GravityChangeSwitch::CheckCollision() {
    const int sign = g_GameState.GravitySign;
    if (!((Turn() == 2 && sign == -1) || (Turn() == 8 && sign == 1))) return;
    cPlayer& p = g_Player;
    if (GetDistanceToPlayer(true) <= 35 && !p.Returning) {
        // The latch stops two switches close together from flipping gravity back and forth: a Turn
        // 8 and a Turn 2 switch both in reach each fire once, then wait until she leaves.
        if (TouchedByHer) return;
        TouchedByHer = 1;
        SpawnEffect({.x = X, .y = Y, .kind = EffectKind::SpinGlow});
        // Replaces her fall speed with a small one against the coming pull: Turn 8 sends her down
        // at 2 just before gravity turns upward.
        p.SetVy(Turn() == 2 ? -2.0f : 2.0f);
        PlaySoundCooled(g_SeGravitychange, kGravitySoundCooldown, 10);
        g_GameState.SetGravitySign(Turn() == 8 ? -1 : 1);
    } else {
        // Reached only under the gravity this switch reacts to. Returning counts as being away, so
        // it rearms the switch even at close range.
        TouchedByHer = 0;
    }
}

void GravityChangeSwitch::Draw() {
    Scale += PulseDirection ? 0.01f : -0.01f;
    if (Scale >= 1.2f) PulseDirection = 0;
    if (Scale <= 0.8f) PulseDirection = 1;
    // Angle serves here as the arrow's travel in pixels, not as a rotation. It restarts after
    // about 67 draws, when the arrow has faded to roughly half.
    Angle += 0.6f;
    ArrowAlpha -= 2;
    if (Angle >= 40) {
        Angle = 0;
        ArrowAlpha = 255;
    }
    if (ArrowAlpha < 0) ArrowAlpha = 0;
    const bool up = Turn() == 2;
    const stPoint body{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    // Y grows downward, so Turn 2's arrow slides from 20 above the centre to 20 below, and Turn
    // 8's goes the other way.
    const stPoint arrow{DrawX - g_Camera.X, DrawY - g_Camera.Y + (up ? -20 + Angle : 20 - Angle)};
    DrawAtlasSpriteEx(171, up ? 0u : 2u, &body, 39767, 0, 0, 0.5f, 0.5f, Scale, Scale,
                      stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
    DrawAtlasSpriteEx(171, up ? 1u : 3u, &arrow, 39767, 0, 0, 0.5f, 0.5f, Scale, Scale,
                      stColor(ArrowAlpha, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
}
