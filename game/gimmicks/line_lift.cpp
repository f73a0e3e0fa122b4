// The rail lift and the rail tiles: start on landing, follow the track, carry the heroine and the objects
// on it, stop when left alone.
#include "game/gimmicks/line_lift.h"

#include <cmath>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/gimmicks/rail.h"
#include "game/gimmicks/sheet_tile.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Counted in CheckCollision calls since she was last on the lift: the 40th call in a row without
// her stops it.
constexpr int kIdleStopFrames = 40;

}  // namespace

using lift::OverlapsPlayerX;

LineLift::LineLift() : LineLift(false) {}

// m_IsBlock is set before the body runs and stays fixed; Act and CheckCollision branch on it
// instead of LineBlock overriding them.
LineLift::LineLift(bool block) : m_IsBlock(block) {
    if (block) {
        ApplyLineBlockRow(*this);
    } else {
        ApplyLineLiftRow(*this);
    }
}

// Carries her first, by the Rider flag and Direction that CheckCollision left, then moves the lift
// itself, and last the objects standing on it. When she is returning, the lift's own state is
// reset before any of this.
void LineLift::Act() {
    cPlayer& p = g_Player;
    const int speed = RailSpeed();
    if (p.Returning) {
        SetPosition(HomeX, HomeY);
        Direction() = HomeParam;
        Vx = HomeVx;
        // Back at home it waits for her again: left running, a lift that starts standing would never be
        // started by a landing again.
        Running = 0;
        SavedDir = 0;
        IdleFrames = 0;
    }
    if (m_IsBlock && Icy() == 1.0f) Slippery = 1;
    // Must come before the carrying, since the sideways branch below reads Vx.
    ApplyRailDirection(*this, speed);

    // CheckCollision rewrites Rider only while Running, so the flag can outlive a stop. With
    // Direction 0 no branch below matches, and she is left where she is.
    if (Rider) {
        // The block takes her along at full speed even under the Slow spell.
        const float k = g_GameState.SlowFrames > 0 && !m_IsBlock ? 0.5f : 1.0f;
        // A speed of 4 under the Slow spell gives a step of 2 on the lift and 4 on the block.
        const float step = k * static_cast<float>(speed);
        // A negative SlowFrames turns off the vertical carry only; the sideways branch does not
        // look at it.
        const bool vertical = g_GameState.SlowFrames >= 0;
        const int sign = Sign();
        if (Direction() == RailDir::Up && vertical) {
            // A vertical speed of exactly -6 (6 under reversed gravity) suspends the vertical
            // carry for this frame. The comparison is exact, so -5.9 is still carried.
            if (sign == 1 && p.Vy != -6) {
                p.CarryY(-step);
                g_Camera.ScrollByY(-step);
            } else if (sign == -1 && p.Vy != 6) {
                p.AddVy(-step);
                p.PlaceAtY(Bottom + static_cast<float>(p.HalfHeight));
                g_Camera.ScrollByY(step);
            }
        } else if (Direction() == RailDir::Down && vertical) {
            if (sign == 1 && p.Vy != -6) {
                p.AddVy(step);
                p.MoveByY(step);
                g_Camera.ScrollByY(step);
            } else if (sign == -1 && p.Vy != 6) {
                p.CarryY(step);
                g_Camera.ScrollByY(step);
            }
        } else if (Direction() == RailDir::Left || Direction() == RailDir::Right) {
            // A push against the direction of travel: on a lift going left, something has pushed
            // her right.
            const bool pushedBack = Direction() == RailDir::Left ? p.PushedRight : p.PushedLeft;
            // With no contact at her side she moves along. With contact she is held still while
            // the lift slides on under her, and the step is taken back if she was pushed against
            // the motion or is embedded.
            if (!p.SideContact) {
                p.MoveByX(k * Vx);
                if (m_IsBlock) g_Camera.ScrollByX(Vx);
            } else if (pushedBack || p.Embedded) {
                if (g_GameState.SlowFrames > 0) {
                    p.MoveByX(-(0.5f * Vx));
                } else {
                    p.AddVx(-Vx);
                    if (m_IsBlock) g_Camera.ScrollByX(-Vx);
                }
                p.ClearEmbedded();
            }
        }
    }

    X += Vx;
    Y += Vy;
    // The object tests below need the moved edges, so their tolerances have to cover this frame's
    // step as well.
    RefreshHitBox();

    if (m_IsBlock) return;  // the block carries nobody but her
    // Objects standing on it follow its motion.
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& r = *objects[i];
        if (&r == this || r.IsSolidBlock || r.NoContact || r.IgnoresPlatforms) continue;
        // Strict on both sides: an object whose edge merely touches the lift's edge is not on it.
        if (!(r.Right > Left && Right > r.Left)) continue;
        bool moved = false;
        if (Vx != 0) {
            const bool on =
                r.GravityMode == 1 ? Within(r.Bottom, Top - 8, Top + 8) : Within(r.Bottom, Top - 7, Top + 7);
            if (on) {
                r.X += Vx;
                moved = true;
            }
        }
        if (Vy != 0) {
            // Measured against the moved lift: after a descent of 4, an object that rested on the
            // old Top has its Bottom 4 px above the new one, inside the 8 px allowed.
            const bool on = r.GravityMode == -1 ? Within(r.Top, Bottom - 7, Bottom + 7)
                                                : (r.GravityMode == 1 && Within(r.Bottom, Top - 8, Top + 3));
            if (on) {
                r.Y += Vy;
                moved = true;
            }
        }
        // Refreshed once, after both axes, so the vertical test still reads the same box as the
        // sideways one.
        if (moved) r.RefreshHitBox();
    }
}

// Lands her, starts, pauses or resumes the lift, then follows the rails and sets Rider for the
// next Act. The order matters: a lift started or resumed here already follows its track in the
// same call.
void LineLift::CheckCollision() {
    cPlayer& p = g_Player;
    if (p.Returning) return;
    const int sign = Sign();
    const int speed = RailSpeed();
    bool startedNow = false;

    const float half = static_cast<float>(p.HalfHeight);
    // Reversed gravity swaps Top and Bottom, hence the swapped bounds. The speed condition lets
    // her jump up through the lift without being caught.
    bool feetInside = sign == 1 ? Within(p.BoxBottom, Top, Bottom) && p.Vy >= 0
                                : Within(p.BoxBottom, Bottom, Top) && p.Vy <= 0;
    // The block takes her only when she comes from above (her last feet within 5 px over its top).
    if (m_IsBlock)
        feetInside = feetInside && (sign == 1 ? Top >= p.PrevY + half - 5 : p.PrevY - half + 5 >= Top);
    if (OverlapsPlayerX(*this) && feetInside) {
        // With Top 300 and a half height of 20 the call gets 280, 260 and 300; under reversed
        // gravity 320, 340 and 300.
        p.StandAt(sign == 1 ? Top - half : Top + half, sign == 1 ? Top - 2 * half : Top + 2 * half, Top);
        if (m_IsBlock) {
            p.MarkOnGround();
        } else {
            p.Land();
        }
        // A lift paused with a saved direction is excluded here, so it resumes below and no start
        // tile can redirect it.
        if (!Running && SavedDir == 0) {
            PlayNamedSound(g_SeLiftOn);
            Running = 1;
            startedNow = true;
            Frame = 0;
            bool found = false;
            const int dir = StartTileUnder(*this, found);
            // With no start tile found, the lift leaves in the direction it already holds.
            if (found) Direction() = dir;
            ClearRailMarks();
        }
    }

    if (m_IsBlock && OverlapsPlayerX(*this)) {
        // A block moving down onto her rising head pushes her down.
        if (sign == 1 && p.BoxTop <= Bottom && Bottom <= p.Y && Bottom <= p.PrevY + half + 13 && p.Vy < 0 &&
            Vy > 0) {
            // With Bottom 200, a half height of 20 and Vy 4 the value passed is 237.
            p.HitCeiling(Bottom + half + 13 + Vy);
        } else if (sign == -1 && p.BoxTop >= Bottom && Bottom >= p.Y && Bottom >= p.PrevY - half - 13 &&
                   p.Vy > 0 && Vy < 0) {
            p.HitCeiling(Bottom - (half + 13 + Vy));
        }
    }

    if (PausesWhenLeft() != 0) {
        const bool on = sign == 1 ? Within(p.BoxBottom, Top, Bottom) : Within(p.BoxTop, Bottom, Top);
        if (OverlapsPlayerX(*this) && on) {
            IdleFrames = 0;
            if (!Running) {
                if (!startedNow) PlayNamedSound(g_SeLiftOn);
                Running = 1;
                // SavedDir is not cleared on resuming, so the landing start above stays closed to
                // this lift until Act's reset, or until a later pause saves 0.
                if (SavedDir != 0) Direction() = SavedDir;
            }
        } else {
            ++IdleFrames;
            if (Running && IdleFrames >= kIdleStopFrames) {
                // Saved before Direction is zeroed, or there would be nothing to resume with.
                SavedDir = Direction();
                Running = 0;
                Direction() = 0;
                Vx = Vy = 0;
            }
        }
    }

    if (Running) {
        if (m_IsBlock) {
            FollowRails(*this, speed, eRailMeet::Exact);
            Rider = OverlapsPlayerX(*this) && p.BoxBottom == Top;
        } else {
            FollowRails(*this, speed, eRailMeet::Near);
            // Tested after the rails have acted. The lift allows 1 px between her feet and Top,
            // while the block demands equality.
            Rider = OverlapsPlayerX(*this) && std::fabs(p.BoxBottom - Top) <= 1;
        }
        p.RefreshHitBox();
    }
}

// Angle is a width here: 4 cells make HalfWidth 80.
void LineLift::Draw() { DrawBody(Cells(Angle), 280, 40269); }

LineBlock::LineBlock() : LineLift(true) {}

// Its half sizes hold the full sizes: the box is half of them each side of the centre.
void LineBlock::RefreshHitBox() {
    // A HalfWidth of 160 gives a box from X - 80 to X + 80.
    Left = X - HalfWidth / 2;
    Right = X + HalfWidth / 2;
    // Top becomes the larger Y, so it is the edge she stands on in both gravities.
    if (g_GameState.GravitySign == -1) {
        Top = Y + HalfHeight / 2;
        Bottom = Y - HalfHeight / 2;
    } else {
        Top = Y - HalfHeight / 2;
        Bottom = Y + HalfHeight / 2;
    }
}

void LineBlock::Draw() {
    const float w = static_cast<float>(Cells(Angle)) * 40.0f,
                h = static_cast<float>(Cells(HeightCells())) * 40.0f;
    // These feed RefreshHitBox, so a changed cell count reaches the box only at the first refresh
    // after a draw.
    HalfWidth = w;
    HalfHeight = h;
    const stPoint pos{DrawX - w / 2 - g_Camera.X, DrawY - h / 2 - g_Camera.Y};
    // The scale is relative to 160 px: 3 cells are 120 px, drawn at 0.75.
    DrawAtlasSpriteEx(163, Icy() == 1.0f ? 2 : 0, &pos, 39767, 0, 0, 0.5f, 0.5f, w / 160.0f, h / 160.0f,
                      stColor(static_cast<uint8_t>(Color[0]), static_cast<uint8_t>(Color[1]),
                              static_cast<uint8_t>(Color[2]), static_cast<uint8_t>(Color[3])),
                      0, false, 0, 0, 1, 1);
}

LineLift_Line::LineLift_Line() { ApplyLineLift_LineRow(*this); }

void LineLift_Line::Draw() {
    float x = 600, y = 560;
    // Picks the tile's place on the sheet. Codes 2 and 4 share x 400 and differ only in the row;
    // unlisted codes keep 600, 560.
    switch (RailCode()) {
        case 1:
            x = 560;
            break;
        case 3:
            x = 520;
            break;
        case 4:
            x = 400;
            break;
        case 7:
            x = 480;
            break;
        case 9:
            x = 440;
            break;
        case 2:
            x = 400;
            y = 600;
            break;
        default:
            break;
    }
    DrawSheetTile(*this, x, y, 40277);
}

LineLift_Line_Start::LineLift_Line_Start() { ApplyLineLift_Line_StartRow(*this); }

void LineLift_Line_Start::Draw() {
    // The shift waits for the first draw, so until then the tile is still on its placed cell.
    // Sending right from DrawX 200, it ends at 240.
    if (Frame <= 1) {
        switch (SendsDir()) {
            case RailDir::Down:
                SetPosition(DrawX, DrawY + 40);
                break;
            case RailDir::Left:
                SetPosition(DrawX - 40, DrawY);
                break;
            case RailDir::Right:
                SetPosition(DrawX + 40, DrawY);
                break;
            case RailDir::Up:
                SetPosition(DrawX, DrawY - 40);
                break;
            default:
                break;
        }
        // Lifts Frame above the test, so the shift is not repeated; a Frame set back to 1 or less
        // would move the tile another cell.
        Frame = 10;
    }
    float x = 560;
    switch (SendsDir()) {
        case RailDir::Down:
            x = 440;
            break;
        case RailDir::Left:
            x = 480;
            break;
        case RailDir::Right:
            x = 520;
            break;
        // Up has no case of its own and keeps x 560, as does an unknown direction.
        default:
            break;
    }
    DrawSheetTile(*this, x, 600, 40277);
}
