// The floating ice block and the turned block.
#include "game/gimmicks/moving_blocks.h"

#include <cmath>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

// --- MoveIceBlock -----------------------------------------------------------------------------------

MoveIceBlock::MoveIceBlock() { ApplyMoveIceBlockRow(*this); }

// Works in three steps: choose the block's speed from water and gravity, pass that speed to a
// rider found by the last CheckCollision, then move the block. The hit box is refreshed last so
// the collision pass sees the new place.
void MoveIceBlock::Act() {
    cPlayer& p = g_Player;
    const int sign = Sign();
    Slippery = 1;
    if (SparkleHold) {
        if (sign == 1) {
            // Buoyancy pushes against gravity by 0.2 a frame; from rest the limit of 3 is reached
            // in 15 frames.
            Vy -= 0.2f;
            if (Vy < -3) Vy = -3;
        } else {
            Vy += 0.2f;
            if (Vy > 3) Vy = 3;
        }
    } else if (sign == 1 && Vy < 0) {
        // From -3 it takes eight steps to pass zero, which leaves about 0.2: out of the water the
        // block ends in a slow sink, not at rest.
        Vy += 0.4f;  // a rising block slows; a sinking one keeps its speed
    } else if (sign == -1 && Vy > 0) {
        Vy -= 0.4f;
    }
    if (Rider) {
        const bool justHit = p.DamageInvincibleTime == p.DamageInvincibleTimeMax - 1;
        if ((sign == 1 && Vy > 0) || (sign == -1 && Vy < 0)) {
            // Sinking away from her feet, the block takes her along; otherwise a gap would open
            // and the exact contact test in CheckCollision would fail.
            p.AddVy(Vy);
            p.MoveByY(Vy);
        } else if (((sign == 1 && Vy < 0) || (sign == -1 && Vy > 0)) && justHit) {
            // A rising block normally lifts her through StandAt in CheckCollision. Only when her
            // invincibility timer is one below its maximum is she moved here, by twice the speed.
            p.MoveByY(2 * Vy);
        }
        if (p.Jumping) {
            p.AddVx(Vx);
            // Both branches lower her Vy by the block's speed: Vy 3 and Vy -3 each add -3.
            if (Vy < 0) {
                p.AddVy(Vy);
            } else if (Vy > 0) {
                p.AddVy(-(Vy));
            }
        }
        if (!p.SideContact) p.MoveByX(Vx);
        if (p.PushedRight || p.Embedded) {
            p.AddVx(-(Vx));
            p.ClearEmbedded();
        }
    }
    X += Vx;
    Y += Vy;
    RefreshHitBox();
}

void MoveIceBlock::CheckCollision() {
    cPlayer& p = g_Player;
    const int sign = Sign();
    const float half = static_cast<float>(p.HalfHeight);
    const bool overlapX = Right > p.BoxLeft && p.BoxRight > Left;
    // Her feet must be in the box, she must not be moving away from the top, and her feet of the
    // previous position may be at most 5 px past it. With Top 100 that means 105 at most, so
    // coming in from the side or below does not lift her onto the block.
    const bool feetInside = sign == 1
                                ? Within(p.BoxBottom, Top, Bottom) && p.Vy >= 0 && Top >= p.PrevY + half - 5
                                : Within(p.BoxBottom, Bottom, Top) && p.Vy <= 0 && p.PrevY - half + 5 >= Top;
    if (overlapX && feetInside) {
        p.StandAt(sign == 1 ? Top - half : Top + half, sign == 1 ? Top - 2 * half : Top + 2 * half, Top);
        p.MarkOnGround();
        LandedOn = 1;
    }
    // Exact equality on purpose: it holds for feet placed on Top, not for feet merely near it.
    const bool rides = overlapX && p.BoxBottom == Top;
    // Compares with the Rider of the previous pass, so it must come before the update below. In
    // water Act then takes 0.2 a frame off, and after 15 frames the block starts to rise again
    // under her.
    if (rides && !Rider) Vy = 3.0f * static_cast<float>(sign);  // stepped on: it sinks at 3 px per frame
    Rider = rides;
    CollideWithObjects();
    if (WallTouch) {
        IsDead = 1;
        Vx = Vy = 0;
        PlayNamedSound(g_SeCrystalbreak);
        // The offset comes from the width and serves both axes: a block two cells wide has
        // HalfWidth 40 and pieces 16 px from its centre.
        const float d = 0.4f * HalfWidth;
        // With 65536 units to a turn and y growing downward, these angles send each piece
        // diagonally outward from its own corner.
        struct Piece {
            float X, Y;
            int Angle;
        } pieces[4] = {{DrawX - d, DrawY - d, 40960},
                       {DrawX + d, DrawY - d, 57344},
                       {DrawX - d, DrawY + d, 24576},
                       {DrawX + d, DrawY + d, 8192}};
        static constexpr int kLooks[3] = {0, 4, 8};
        auto look = [] { return kLooks[RandomBelow(3)]; };
        for (const Piece& piece : pieces)
            SpawnEffect({.x = piece.X,
                         .y = piece.Y,
                         .kind = EffectKind::CrumbleCloud,
                         .speed = 3,
                         .angle = piece.Angle,
                         .sprite = look()});
        // Both angles are drawn before either look; another order would change the random
        // sequence. The low half turn points downward, the high one upward.
        const int low = RandomBelow(32769);
        const int high = 32768 + RandomBelow(32769);
        SpawnEffect({.x = DrawX + d,
                     .y = DrawY + d,
                     .kind = EffectKind::CrumbleCloud,
                     .speed = 3,
                     .angle = low,
                     .sprite = look()});
        SpawnEffect({.x = DrawX + d,
                     .y = DrawY + d,
                     .kind = EffectKind::CrumbleCloud,
                     .speed = 3,
                     .angle = high,
                     .sprite = look()});
    }
}

void MoveIceBlock::Draw() {
    // The half sizes are worked out here at 20 px per half cell and stored in the object: 2 x 1
    // cells give 40 and 20. CheckCollision reads HalfWidth when the block shatters.
    const float cw = static_cast<float>(Cells(Angle)), ch = static_cast<float>(Cells(HeightCells()));
    HalfWidth = cw * 20;
    HalfHeight = ch * 20;
    const stPoint pos{DrawX - HalfWidth - g_Camera.X, DrawY - HalfHeight - g_Camera.Y};
    DrawAtlasSpriteEx(165, 5, &pos, 39767, 0, 0, 0.5f, 0.5f, cw * 20 / 40, ch * 20 / 40, Tint(*this), 0,
                      false, 0, 0, 1, 1);
}

// --- AngleBlock -------------------------------------------------------------------------------------

AngleBlock::AngleBlock() { ApplyAngleBlockRow(*this); }

void AngleBlock::Act() {
    X += Vx;
    Y += Vy;
    RefreshHitBox();
}

// Nothing here tests her box, so she is neither stopped nor carried by this block.
void AngleBlock::CheckCollision() { CollideWithObjects(); }

void AngleBlock::Draw() {
    const float cw = static_cast<float>(Cells(Angle)), ch = static_cast<float>(Cells(HeightCells()));
    HalfWidth = cw * 20;
    HalfHeight = ch * 20;
    const stPoint pos{DrawX - HalfWidth - g_Camera.X, DrawY - HalfHeight - g_Camera.Y};
    // The scale is cells / 4, so a block four cells wide is drawn at scale 1.
    DrawAtlasSpriteEx(163, 0, &pos, 39767, Turn(), 0, 0.5f, 0.5f, cw * 20 / 80, ch * 20 / 80, Tint(*this), 0,
                      false, 0, 0, 1, 1);
}
