// The rail ladder and the shooting ladder: start when climbed, carry her, go home after her flight back.
#include "game/gimmicks/moving_ladders.h"

#include <cmath>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/gimmicks/rail.h"
#include "game/gimmicks/sheet_tile.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// The ladder box: one cell wide, from its own cell down `extra` more cells (swapped under reversed gravity).
void LadderBox(cEnemyObjectBase& o, int extra) {
    o.Left = o.X - 20;
    o.Right = o.X + 20;
    // With Y 100 and 4 extra cells the box runs from 80 to 280, five cells of 40 px.
    const float far = o.Y + 20 + 40.0f * static_cast<float>(extra);
    if (Sign() == -1) {
        o.Top = far;
        o.Bottom = o.Y - 20;
    } else {
        o.Top = o.Y - 20;
        o.Bottom = far;
    }
}

// Her box overlaps the ladder box (sideways strict, along the ladder inclusive).
bool OverlapsLadder(const cEnemyObjectBase& o) {
    const cPlayer& p = g_Player;
    if (!(o.Right > p.BoxLeft && p.BoxRight > o.Left)) return false;
    if (Sign() == 1) return p.BoxBottom >= o.Top && o.Bottom >= p.BoxTop;
    // Under reversed gravity Top is the larger number in both boxes, so the comparisons trade
    // places.
    return p.BoxTop >= o.Bottom && o.Top >= p.BoxBottom;
}

// `cells` ladder tiles of sheet 39 from the object's cell downward.
void DrawLadderTiles(const cEnemyObjectBase& o, int cells) {
    for (int i = 0; i < cells; ++i) DrawSheetTile(o, 440, 320, 40267, 0, 0, i);
}

}  // namespace

// This is the smooth form of the movement in Hasigo_Kasoku::Act: 0.2 a frame gives 0.1 x frames
// squared, and 10 px per frame is reached at frame 50. The default 180 frames give 250 + 1300 =
// 1550 px. Change both together, or the drawn rail no longer fits the trip.
float KasokuRailLength(float frames) {
    return frames <= 50 ? 0.1f * frames * frames : 250.0f + 10.0f * (frames - 50);
}

// --- Hasigo_Move ------------------------------------------------------------------------------------

Hasigo_Move::Hasigo_Move() { ApplyHasigo_MoveRow(*this); }

void Hasigo_Move::Act() {
    cPlayer& p = g_Player;
    // A moving ladder goes home at once. Clearing Running lets the next climb start it again, and
    // direction 0 makes the switch below take the standing case in this same frame.
    if (p.Returning && Direction() != 0) {
        Medals = HomeMedals;
        SetPosition(HomeX, HomeY);
        Vy = 0;
        Direction() = 0;
        Vx = 0;
        Running = Held = 0;
    }
    const float speed = static_cast<float>(Speed);
    switch (Direction()) {
        case RailDir::Stand:
            Frame = 0;
            // Speed is reloaded while standing, so the ladder has it ready when a climb gives it a
            // direction. CheckCollision also uses it as the reach for meeting rail tiles.
            Speed = RailSpeed();
            Vx = Vy = 0;
            break;
        case RailDir::Up:
            Vx = 0;
            Vy = -speed;
            break;
        case RailDir::Down:
            Vx = 0;
            Vy = speed;
            break;
        case RailDir::Left:
            Vy = 0;
            Vx = -speed;
            break;
        case RailDir::Right:
            Vy = 0;
            Vx = speed;
            break;
        // Other direction codes keep the current Vx and Vy.
        default:
            break;
    }
    if (Held) {
        // While SlowFrames runs she is moved by half the ladder's speed.
        const float k = g_GameState.SlowFrames != 0 ? 0.5f : 1.0f;
        if (Direction() == RailDir::Up) {
            p.MoveByY(-(k * speed));
        } else if (Direction() == RailDir::Down) {
            if (p.Vy != 6) p.MoveByY(k * speed);
        } else if (Direction() == RailDir::Left || Direction() == RailDir::Right) {
            // A wall in the way pushes her against the direction of travel, so for a ladder going
            // left the contact to look for is PushedRight.
            const bool pushedAway = Direction() == RailDir::Left ? p.PushedRight : p.PushedLeft;
            if (!p.SideContact) {
                p.MoveByX(k * Vx);
            } else if (pushedAway || p.Embedded) {
                // Touching something at her side normally stops the carrying; she still goes along
                // when pushed against the travel or embedded, and the embedded mark is then
                // cleared.
                p.MoveByX(k * Vx);
                p.ClearEmbedded();
            }
        }
    }
    X += Vx;
    Y += Vy;
    LadderBox(*this, Cells(Angle));
    // She may have been moved above, so her box has to match before CheckCollision compares it
    // with the ladder's.
    p.RefreshHitBox();
}

void Hasigo_Move::CheckCollision() {
    cPlayer& p = g_Player;
    const bool overlap = OverlapsLadder(*this);
    if (overlap && !Running && p.OnLadder) {
        PlayNamedSound(g_SeLiftOn);
        Running = 1;
        Frame = 0;
        bool found = false;
        const int dir = StartTileUnder(*this, found);
        // Direction 0 is a valid answer from a tile, so found decides, not the value. Without a
        // tile under it the ladder leaves in the direction it already has in Param.
        if (found) Direction() = dir;
        ClearRailMarks();
    }
    // The reach equals one frame's travel, so the ladder cannot step over a tile between two
    // passes.
    if (Running) FollowRails(*this, Speed, eRailMeet::NearNoSnap);
    Held = overlap && p.OnLadder;
}

void Hasigo_Move::Draw() {
    // The default is written back to Angle so that the box built in Act has the same length as the
    // picture. One more tile is drawn for the ladder's own cell, five in all.
    if (Angle == 0) Angle = 4;
    DrawLadderTiles(*this, Cells(Angle) + 1);
}

// --- Hasigo_Kasoku ----------------------------------------------------------------------------------

Hasigo_Kasoku::Hasigo_Kasoku() { ApplyHasigo_KasokuRow(*this); }

void Hasigo_Kasoku::Act() {
    cPlayer& p = g_Player;
    if (p.Returning) {
        SetPosition(HomeX, HomeY);
        Trip() = 0;
        Vx = 0;
        Started = 0;
    }
    // Stored, not just assumed, because Draw computes the rail length from the same value.
    if (Trip() == 0 && TripFrames() == 0) TripFrames() = 180;
    if (Trip() == 1) {
        // Vx is the speed along Angle here, not a horizontal speed; the sine and cosine below
        // split it.
        Vx += 0.2f;
        if (Vx > 10) Vx = 10;
        const int a = ObjectAngleIndex(Angle);
        const float dx = GetCos(a) * Vx, dy = GetSin(a) * Vx;
        X += dx;
        Y += dy;
        if (Held) {
            const float k = g_GameState.SlowFrames >= 1 ? 0.5f : 1.0f;
            p.MoveByX(k * dx);
            p.MoveByY(k * dy);
            // Jumping off: her speed is the ladder's, plus or minus 3 by the held direction. Only from the
            // ladder she held (she leaves it in this frame's input), not on any jump while it travels.
            if (p.Jumping) {
                float vx = dx;
                if (ButtonHeld(eKeySlot::Right)) {
                    vx += 3;
                } else if (ButtonHeld(eKeySlot::Left)) {
                    vx -= 3;
                }
                p.SetVx(vx);
                // Going down at 1 px per frame or more, she gets only the sine, at most 1, instead
                // of the full speed. Straight down at 10 adds 1, straight up at 10 adds the whole
                // -10.
                p.AddVy(dy >= 1 ? GetSin(a) : dy);
            }
        }
        // CheckCollision set Frame to 0 at the start, so it counts the frames of this trip.
        if (static_cast<float>(Frame) >= TripFrames()) Trip() = 2;
    } else if (Trip() == 2) {
        // Draw turns the wheel only for a positive Vx, so this also stops the wheel.
        Vx = 0;
        if (p.Returning) {
            Trip() = 0;
            Frame = 0;
            Held = 0;
            SetPosition(HomeX, HomeY);
            SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::CirclingSparks});
            Started = 0;
        }
    }
    LadderBox(*this, Cells(static_cast<float>(ExtraCells())));
    p.RefreshHitBox();
}

void Hasigo_Kasoku::CheckCollision() {
    const cPlayer& p = g_Player;
    const bool overlap = OverlapsLadder(*this);
    // Started blocks a second launch until Act clears it on her return. Frame must restart here
    // because the trip's end is measured with it.
    if (overlap && !Started && p.OnLadder) {
        PlayNamedSound(g_SeLiftOn);
        Started = 1;
        Trip() = 1;
        Frame = 0;
    }
    if (Started) Held = overlap && p.OnLadder;
}

void Hasigo_Kasoku::Draw() {
    if (ExtraCells() == 0) ExtraCells() = 4;
    DrawLadderTiles(*this, Cells(static_cast<float>(ExtraCells())) + 1);
    const int a = ObjectAngleIndex(Angle);
    const float c = GetCos(a), s = GetSin(a);
    const float b = KasokuRailLength(TripFrames());
    const float hx = HomeX - g_Camera.X, hy = HomeY - 40 - g_Camera.Y;
    // The rail sprite is placed by its middle and stretched to length b, so its centre lies half
    // the length from home. For b 1550 that is 775 px along Angle.
    const stPoint rail{hx + c * b / 2, hy + s * b / 2};
    DrawAtlasSpriteEx(221, 5, &rail, 40272, a, 0, 0.5f, 0.5f, b, 0.5f, stColor(0xFF202020u), 0, true, 0, 0, 1,
                      1);
    const stPoint near{hx, hy}, far{hx + c * b, hy + s * b};
    for (const stPoint& pulley : {near, far})
        DrawAtlasSpriteEx(164, 0, &pulley, 40270, a, 0, 0.5f, 0.5f, 1.0f, 1.0f, stColor(0xFF404040u), 0, true,
                          0, 0, 1, 1);
    // The wheel's turn is a 16-bit angle: only the low 16 bits of 500 x Vx count (defined for any Vx).
    if (Vx > 0) DrawAngle = (DrawAngle + ObjectAngleIndex(500 * Vx)) & 0xFFFF;
    // The wheel is placed from the ladder's present position, while rail and pulleys stay with its
    // home.
    const stPoint wheel{DrawX - 30 - g_Camera.X, DrawY - 60 - g_Camera.Y};
    DrawAtlasSpriteEx(160, 0, &wheel, 40262, DrawAngle, 0, 0.5f, 0.5f, 0.5f, 0.5f, stColor(0xFF404040u), 0,
                      false, 0, 0, 1, 1);
}
