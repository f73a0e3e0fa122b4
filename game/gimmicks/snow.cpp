// The snow objects: the monster's rest-and-attack cycle and its shots, the icicle's shake and fall, the
// snowball's roll, push and ride, and their sprites (set 132).
#include "game/gimmicks/snow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

// Moves and draws three snow objects. The monster falls to the ground and follows a frame
// timetable of rest and aimed shots; the icicle waits for her in CheckCollision and then shakes
// and falls in Act; the snowball rolls in Act, while its CheckCollision moves both the ball and
// g_Player as she stands on it, pushes it or touches it. The timetables of the first two rely on
// Frame starting again with each new State.
constexpr int kSheet = 132;
constexpr int kRestFrames = 170;
constexpr int kAttackFrames = 110;
constexpr int kIceMedal = 3;

}  // namespace

// --- YukiKaijuu -------------------------------------------------------------------------------------

YukiKaijuu::YukiKaijuu() { ApplyYukiKaijuuRow(*this); }

void YukiKaijuu::Act() {
    MoveFall();
    Scale = 2.0f;
    // The medal is given once: a shot that hits takes it, and a respawn brings it back (HomeMedals).
    if (MedalSwitch() == 1.0f && !m_MedalGiven) {
        Medals = HomeMedals = kIceMedal;
        m_MedalGiven = true;
    }
    if (State == kRest) {
        AnimFrame = 8;
        if (Frame >= kRestFrames) SetState(kAttack);
    }
    if (State != kAttack) return;
    // The low bit of Dir means left: 11 when she is to the left of the monster, 10 otherwise. The
    // shots below read that bit to choose their side.
    if (Frame == 20) {
        SetColor(255, 255, 255);
        Dir = 10 + (DrawX > g_Player.PrevX ? 1 : 0);
    }
    // The aim is taken once and kept for the whole attack, so she can move out of it. Each shot
    // then strays by up to 1000 to either side.
    if (Frame == 40) Angle = static_cast<float>(GetAngleToPlayer(false));
    // The next multiple of 16 after 96 is 112, but the attack ends on Frame 110, which leaves four
    // shots.
    if (Frame > 40 && Frame % 16 == 0) {
        const bool left = (Dir & 1) != 0;
        const float spread = RandomWhole(-1000, 1000);
        cCharacterManagerObj.CreateEnemyBullet(left ? DrawX - 20 : DrawX + 20, DrawY - 16, 1, 1, 4.0f,
                                               Angle + spread, 0, 280, 0, 0, 1.0f);
    }
    if (Frame == kAttackFrames) SetState(kRest);
}

void YukiKaijuu::Draw() {
    // The attack starts from frame 8 and steps through 9 and 10 to 11, where the clamp holds it.
    if (State == kAttack && AnimCounter % 9 == 0) {
        ++AnimFrame;
        if (AnimFrame > 10) AnimFrame = 11;
    }
    DrawOffsetY = 4.0f * static_cast<float>(Sign());
    DrawAnimFrame(kSheet);
}

// --- Turara -----------------------------------------------------------------------------------------

Turara::Turara() { ApplyTuraraRow(*this); }

// Only the sideways distance counts, so her height does not matter. The State test keeps a second
// pass from restarting the shake.
void Turara::CheckCollision() {
    if (Variant() != 1 || State != kHanging) return;
    if (std::fabs(DrawX - g_Player.PrevX) < 80) SetState(kFalling);
}

void Turara::Act() {
    if (State == kFalling) {
        if (Frame <= 50) {
            // The icicle goes 2 px right on Frame 4, back on Frame 6, and holds on the frames
            // between.
            if (Frame % 4 == 0) X += 2;
            if (Frame % 4 == 2) X -= 2;
        } else {
            // From rest it takes about 40 frames to reach the top speed of 8.
            if (Vy < 8) Vy += 0.2f;
            Y += Vy;
        }
    }
    RefreshHitBox();
}

void Turara::Draw() {
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(kSheet, Variant() == 1 || Variant() == 2 ? 13u : 14u, &pos, 40267, 0, 0, 0.5f, 0.5f,
                      1.0f, 1.0f, stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
}

// --- Yukidama ---------------------------------------------------------------------------------------

Yukidama::Yukidama() { ApplyYukidamaRow(*this); }

void Yukidama::Act() {
    // Friction is left out while the ball rises at 0.2 or faster. Speeds within 0.07 of zero
    // become 0, so the ball stops instead of swinging about zero.
    if (!(Vy <= -0.2f)) {
        if (Vx > 0.07f)
            Vx -= 0.07f;
        else if (Vx < -0.07f)
            Vx += 0.07f;
        else
            Vx = 0;
    }
    if (Vy < MaxFallSpeed) Vy += 0.3f;
    X += Vx;
    Y += Vy;
    // The picture turns with the distance rolled. At angle 65500 and Vx 1 the sum is 65600, which
    // the mask wraps to 64; rolling left from 50 gives 65486.
    const float turned = static_cast<float>(DrawAngle) + 100.0f * Vx;
    DrawAngle = Trunc(turned) & 0xFFFF;
    RefreshHitBox();
}

void Yukidama::CheckCollision() {
    CollideWithObjects();
    cPlayer& p = g_Player;
    const float hw = HalfWidth;
    // The last condition asks that her feet, taken from PrevY, are not yet below Top, so that
    // running into the side does not count as landing. Standing is tested before pushing because
    // the two boxes overlap in both cases.
    const bool standing = Right > p.BoxLeft && p.BoxRight > Left && Top <= p.BoxBottom &&
                          p.BoxBottom < Bottom && p.PrevY + static_cast<float>(p.HalfHeight) <= Top;
    if (standing) {
        p.PlaceAtY(Top - static_cast<float>(p.HalfHeight));
        p.Land();
        // Beyond speed 4 this takes slightly more than the 0.2 her weight adds below, so leaning
        // cannot keep speeding the ball up.
        if (Vx > 4)
            Vx -= 0.2002f;
        else if (Vx < -4)
            Vx += 0.2002f;
        // Her weight rolls it toward her side.
        if (p.PrevX > DrawX) Vx += 0.2f;
        if (p.PrevX < DrawX) Vx -= 0.2f;
    } else if (Right >= p.BoxLeft && p.BoxRight >= Left && Bottom > p.BoxTop && p.BoxBottom > Top) {
        if (p.Vx >= 0 && p.PrevX < DrawX) {
            // The first contact gives 5 and each further one adds 1 up to 19, so she keeps 0.25 of
            // her speed at first and 0.95 after 15 contacts.
            if (PushCounter < 19) PushCounter = std::max(PushCounter, 4) + 1;
            p.PlaceAtX(Left - static_cast<float>(p.HalfWidth));
            p.SetVx(static_cast<float>(PushCounter) * 0.05f * p.Vx);
            // The ball gains her speed but is capped at it, so a push never makes it outrun her.
            Vx = std::min(Vx + p.Vx, p.Vx);
            // A ball still rolling against her after the push carries her back with it.
            if (Vx <= 0 && !p.SideContact) p.MoveByX(Vx);
            if (WallTouch && !p.SideContact) {
                p.PlaceAtX(DrawX - hw);
                p.SetVx(-2);
            }
        } else if (p.Vx <= 0 && p.PrevX > DrawX) {
            if (PushCounter < 19) PushCounter = std::max(PushCounter, 4) + 1;
            p.PlaceAtX(Right + static_cast<float>(p.HalfWidth));
            p.SetVx(static_cast<float>(PushCounter) * 0.05f * p.Vx);
            // The mirrored case: both speeds point left and are negative, so max is the cap here.
            Vx = std::max(Vx + p.Vx, p.Vx);
            if (Vx >= 0 && !p.SideContact) p.MoveByX(Vx);
            if (WallTouch && !p.SideContact) {
                p.PlaceAtX(DrawX + hw);
                p.SetVx(2);
            }
        } else if (p.PrevX > Left && p.PrevX < Right && !p.SideContact) {
            // Reached when she overlaps the ball but moves away from its centre or stands exactly
            // on it. She is put out on her own side; exactly at the centre neither line applies.
            if (p.PrevX > DrawX) p.PlaceAtX(DrawX + hw + 6);
            if (p.PrevX < DrawX) p.PlaceAtX(DrawX - hw - 6);
        }
        p.RefreshHitBox();
    } else if (PushCounter > 0) {
        // The push fades by one a call, so a short break in contact does not lose it.
        --PushCounter;
    }
    // Carried along while she touches it and does not move with it.
    if (Right >= p.BoxLeft && p.BoxRight >= Left && Bottom > p.BoxTop && p.BoxBottom > Top &&
        !p.SideContact) {
        if ((Vx <= 0 && p.Vx >= 0) || (Vx >= 0 && p.Vx <= 0)) p.MoveByX(Vx);
    }
    RefreshHitBox();
    if (DrawY > static_cast<float>(g_Map.HeightPx) + 100) Respawn();
}

void Yukidama::Draw() {
    Scale = 1.5f;
    AnimFrame = 12;
    DrawAnimFrame(kSheet);
}
