// The lifts: shuttles, the falling lift, the circling lift, the pendulum and the balance pans. Each finds
// out in CheckCollision whether she stands on it and carries her in its next Act.
#include "game/gimmicks/lifts.h"

#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kSheet = 39;
constexpr float kTile = 40.0f;

// The rider speed factor: half while the Slow spell runs.
float SlowFactor() { return g_GameState.SlowFrames > 0 ? 0.5f : 1.0f; }

}  // namespace

namespace lift {

bool OverlapsPlayerX(const cEnemyObjectBase& o) {
    return o.Right > g_Player.BoxLeft && g_Player.BoxRight > o.Left;
}

}  // namespace lift

using lift::OverlapsPlayerX;

void cLiftBase::DrawBody(int cells, int sourceY, uint16_t priority) {
    HalfWidth = 20.0f * static_cast<float>(cells);
    const float sx = DrawX - g_Camera.X, sy = DrawY - g_Camera.Y;
    if (!std::isfinite(sx) || !std::isfinite(sy) || std::fabs(sx) > 100000.0f || std::fabs(sy) > 100000.0f)
        return;
    const float y = static_cast<float>(Trunc(sy - 20.0f));
    // A width of billions of cells puts the end tiles beyond the int range: their whole part saturates.
    auto tile = [&](float x, float srcX) {
        const stRect src{srcX, static_cast<float>(sourceY), kTile, kTile};
        const stRect dst{static_cast<float>(Trunc(x)), y, kTile, kTile};
        ::DrawImageRect(kSheet, &src, &dst, priority, stColor(0xFFFFFFFFu));
    };
    tile(sx - HalfWidth, 0);
    // Middle tiles: none for a lift of two cells or less (the count may come out negative).
    const int middle = Trunc((2.0f * HalfWidth - 80.0f) / kTile);
    for (int i = 0; i < middle && i < 400; ++i) tile(sx - HalfWidth + kTile * static_cast<float>(i + 1), 40);
    tile(sx + HalfWidth - kTile, 80);
}

// --- Lift_sayuu ---------------------------------------------------------------------------------------

Lift_sayuu::Lift_sayuu() { ApplyLift_sayuuRow(*this); }

void Lift_sayuu::Act() {
    if (SecondValue() == 0) SecondValue() = 1.0f;
    if (CruiseFrames() == 0) CruiseFrames() = 120;
    ++Frame;  // on top of the activation pass: the cruise lasts ParamD / 2 real frames
    MoveShuttleAlongAngle(1.0f);
    if (Rider) g_Player.MoveByX(Vx * SlowFactor());
    CarryRiders();
}

void Lift_sayuu::CheckCollision() { Rider = OverlapsPlayerX(*this) && g_Player.BoxBottom == Top; }

void Lift_sayuu::Draw() { DrawBody(WidthCells(), 200, 40267); }

// --- FallLift -----------------------------------------------------------------------------------------

FallLift::FallLift() { ApplyFallLiftRow(*this); }

void FallLift::Act() {
    if (FallLimitSetting() == 0) FallLimitSetting() = 5;
    FallLimit = static_cast<float>(FallLimitSetting());
    const float v = FallLimit;
    if (FallState() == 0) {
        HomeY = DrawY;  // the rest height follows the lift
    } else if (FallState() == 1) {
        if (Vy < v) Vy += 0.05f;
        if (Vy > v) Vy = v;
        Y += Vy;
    } else if (FallState() == 2) {
        if (Vy > -v) Vy -= 0.05f;
        if (Vy < -v) Vy = -v;
        Y += Vy;
    }
    // A lift falling upward is never put back.
    if (Y >= static_cast<float>(g_Map.HeightPx) + 300.0f) {
        Medals = HomeMedals;
        SetPosition(HomeX, HomeY);
        Vy = 0;
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::CirclingSparks});
        FallState() = 0;
    }
    RefreshHitBox();
    if (Rider) CarryPlayer();
}

void FallLift::CheckCollision() {
    const cPlayer& p = g_Player;
    const float a = std::fabs(Vy);
    bool stands;
    int falling;
    if (Sign() == 1) {
        stands = OverlapsPlayerX(*this) && Within(p.BoxBottom, Top - a - 1, Top + a + 1) &&
                 (p.Vy >= 0 || p.OnGround);
        falling = 1;
    } else {
        stands = OverlapsPlayerX(*this) && Within(Top, p.BoxBottom - a, p.BoxBottom + a) &&
                 (-p.Vy >= 0 || p.OnGround);
        falling = 2;
    }
    if (stands) {
        if (FallState() == 0) PlayNamedSound(g_SeLiftOn);
        FallState() = falling;
    }
    Rider = stands;
}

void FallLift::Draw() { DrawBody(Cells(Angle), 240, 40269); }

// --- JougeLift ----------------------------------------------------------------------------------------

JougeLift::JougeLift() { ApplyJougeLiftRow(*this); }

void JougeLift::Act() {
    if (SecondValue() == 0) SecondValue() = 1.0f;
    if (CruiseFrames() == 0) CruiseFrames() = 120;
    ++Frame;
    Vx = 0;
    MoveShuttleVertical(0.8f);
    RefreshHitBox();
    if (Rider) CarryPlayer();
}

// Under reversed gravity both boxes have Top and Bottom swapped, so the same test finds her standing on
// its Top edge and she is carried in both gravities.
void JougeLift::CheckCollision() { Rider = OverlapsPlayerX(*this) && g_Player.BoxBottom == Top; }

void JougeLift::Draw() { DrawBody(Cells(Angle), 200, 40269); }

// --- KaitenLift ---------------------------------------------------------------------------------------

KaitenLift::KaitenLift() { ApplyKaitenLiftRow(*this); }

void KaitenLift::Act() {
    if (TurnWay() == 0) {
        MoveAlongAngleTurning(TurnStep());
    } else if (TurnWay() == 1) {
        MoveAlongAngleTurning(-TurnStep());
    }
    // The angle only ever turns one way: keep it inside one turn (the tables read its low 16 bits).
    Angle = std::fmod(Angle, 65536.0f);
    if (Angle < 0) Angle += 65536.0f;
    if (TurnWay() == 1 && Angle == 0) {
        // Once a turn it passes home: put it there exactly, so rounding never lets it drift.
        X = DrawX = HomeX;
        Y = DrawY = HomeY;
    }
    RefreshHitBox();
    if (Rider && !g_Player.GoalReached) {
        Vy = Sin(Angle) * Vx;
        CarryPlayer();
    }
    g_Player.RefreshHitBox();
    CarryRiders();
}

void KaitenLift::CheckCollision() {
    const cPlayer& p = g_Player;
    const float a = std::fabs(Sin(Angle) * Vx);
    if (Sign() == 1) {
        Rider = OverlapsPlayerX(*this) && Within(p.BoxBottom, Top - a - 1, Top + a + 1) && p.Vy >= 0;
    } else {
        Rider = OverlapsPlayerX(*this) && Within(Top, p.BoxBottom - a, p.BoxBottom + a) && -p.Vy >= 0;
    }
}

void KaitenLift::Draw() { DrawBody(WidthCells() == 0 ? 4 : WidthCells(), 240, 40269); }

// --- HurikoLift ---------------------------------------------------------------------------------------

namespace {

// The pendulum's angles: 16-bit units held in a float, looked up by their whole part.
float HSin(float a) { return GetSin(Trunc(a)); }
float HCos(float a) { return GetCos(Trunc(a)); }

// The rider moves with the pendulum's step (vx, vy), by the gravity, a hit on this very frame, a jump and
// a wall at her side.
void CarryRider(cPlayer& p, float vx, float vy) {
    const bool justHit = p.DamageInvincibleTime == p.DamageInvincibleTimeMax - 1;
    if (Sign() == 1) {
        if (vy > 0) {
            p.AddVy(vy);
            p.MoveByY(vy);
        } else if (vy < 0 && justHit) {
            p.MoveByY(2 * vy);
        }
    } else {
        if (vy < 0) {
            p.AddVy(vy);
            p.MoveByY(vy);
        } else if (vy > 0 && justHit) {
            p.MoveByY(2 * vy);
        }
    }
    if (p.Jumping) {
        p.AddVx(vx);
        if (vy < 0) {
            p.AddVy(0.7f * vy);
        } else if (vy > 0) {
            p.AddVy(-(vy));
        }
    }
    if (!p.SideContact) p.MoveByX(vx);
    if (p.PushedRight || p.Embedded) {
        p.AddVx(-(vx));
        p.ClearEmbedded();
    }
}

// Objects standing on the lift (no grid cell, contact on), moved by its vertical motion and their gravity.
void CarryStandingObjects(const cEnemyObjectBase& lift) {
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& r = *objects[i];
        if (&r == &lift || r.IsSolidBlock || r.NoContact) continue;
        if (!(r.Right > lift.Left && lift.Right > r.Left)) continue;
        bool moved = false;
        if (lift.Vy < 0) {
            if (r.GravityMode == 1 && Within(r.Bottom, lift.Top - 8, lift.Top + 8)) {
                r.Y += lift.Vy;
                moved = true;
            } else if (r.GravityMode == -1 && Within(r.Bottom, lift.Top - 7, lift.Top + 7)) {
                r.Vy = lift.Vy;
                r.Y = lift.Bottom + r.HalfHeight;
                moved = true;
            }
        } else if (lift.Vy > 0) {
            if (r.GravityMode == -1 && Within(r.Top, lift.Bottom - 7, lift.Bottom + 7)) {
                r.Y += lift.Vy + 2;
                moved = true;
            } else if (r.GravityMode == 1 && Within(r.Bottom, lift.Top - 8, lift.Top + 3)) {
                r.Vy += lift.Vy;
                r.Y = lift.Top - r.HalfHeight;
                moved = true;
            }
        }
        if (moved) {
            r.RefreshHitBox();
            r.X += lift.Vx;
        }
    }
}

}  // namespace

HurikoLift::HurikoLift() { ApplyHurikoLiftRow(*this); }

void HurikoLift::Act() {
    cPlayer& p = g_Player;
    if (p.Returning) {
        X = HomeX;
        Y = HomeY;
        Swing = 0;
        Angle = static_cast<float>(StartAngle());
    }
    if (!std::isfinite(Angle)) Angle = 16384.0f;
    if (State == kUnset) {
        StartAngle() = Trunc(Angle);
        if (RopeLength() == 0) RopeLength() = 200;
        const float length = static_cast<float>(RopeLength());
        PivotX = DrawX - HCos(Angle) * length;
        PivotY = DrawY - HSin(Angle) * length;
        State = kSwinging;
    }
    const float length = static_cast<float>(RopeLength());
    if (Rider) {
        // The kick reads the speed before gravity's step: resting at the bottom (speed 0) it swings off by
        // 20, rather than creeping at the step's 5.
        const bool atRest = Swing == 0;
        if ((Angle > 16384 && Angle < 49152) || (Angle > -49152 && Angle < -16384)) {
            Swing -= 5;
        } else {
            Swing += 5;
        }
        if (Swing < -1500) Swing = -1500;
        if (Swing > 1500) Swing = 1500;
        if (Angle > 15384 && Angle < 17384 && atRest) Swing = Angle > 16384 ? -20 : 20;
    } else {
        // Left alone it only slows down; it never swings back by itself.
        const int s = Swing;  // both thresholds read the speed before this frame's step
        if (s >= 3) Swing -= s >= 80 ? 3 : 1;
        if (s <= -3) Swing += s <= -80 ? 3 : 1;
        if (Swing >= -3 && Swing <= 3) Swing = 0;
    }
    if (Angle <= -65536) Angle += 65536;
    if (Angle >= 65536) Angle -= 65536;
    const float next = Angle + static_cast<float>(Swing);
    Vx = HCos(next) * length - HCos(Angle) * length;
    Vy = HSin(next) * length - HSin(Angle) * length;
    Angle = next;
    X += Vx;
    Y += Vy;
    RefreshHitBox();

    if (Rider) CarryRider(p, Vx, Vy);
    p.RefreshHitBox();

    CarryStandingObjects(*this);
}

void HurikoLift::CheckCollision() {
    cPlayer& p = g_Player;
    const float length = static_cast<float>(RopeLength());
    const float a = std::fabs(HSin(Angle + static_cast<float>(Swing)) * length - HSin(Angle) * length);
    if (Sign() == 1) {
        if (OverlapsPlayerX(*this) && Within(p.BoxBottom, Top - a - 10, Top + a + 10) && p.Vy >= 0) {
            if (!Rider) PlayNamedSound(g_SeLiftOn);
            State = kSwinging;
            Rider = 1;
        } else {
            Rider = 0;
        }
    } else {
        Rider = OverlapsPlayerX(*this) && Within(Top, p.BoxBottom - a, p.BoxBottom + a) && -p.Vy >= 0;
    }
}

void HurikoLift::Draw() {
    DrawBody(WidthCells() == 0 ? 4 : WidthCells(), 240, 40269);
    if (State == kUnset) return;
    const int a = ObjectAngleIndex(Angle);
    const float step = static_cast<float>(RopeLength() / 10);
    for (int i = 0; i < 10; ++i) {
        const stPoint pos{PivotX + GetCos(a) * step * static_cast<float>(i) - g_Camera.X,
                          PivotY + GetSin(a) * step * static_cast<float>(i) - g_Camera.Y};
        DrawAtlasSpriteEx(164, 0, &pos, 40272, a, 0, 0.5f, 0.5f, 1.0f, 1.0f, stColor(0xFF404040u), 0, true, 0,
                          0, 1, 1);
    }
    const stPoint knob{PivotX - g_Camera.X, PivotY - g_Camera.Y};
    DrawAtlasSpriteEx(160, 0, &knob, 40272, a, 0, 0.5f, 0.5f, 0.5f, 0.5f, stColor(0xFF464646u), 0, true, 0, 0,
                      1, 1);
}

// --- TenbinLift ---------------------------------------------------------------------------------------

TenbinLift::TenbinLift() { ApplyTenbinLiftRow(*this); }

void TenbinLift::Act() {
    cPlayer& p = g_Player;
    if (SpeedLimitSetting() == 0) SpeedLimitSetting() = 5;
    SpeedLimit = static_cast<float>(SpeedLimitSetting());
    const float v = SpeedLimit;
    if (p.Returning) {
        Medals = HomeMedals;
        SetPosition(HomeX, HomeY);
        Vy = 0;
        PanState() = 0;
        Vx = 0;
    }
    if (PanState() == 1) {
        if (Vx < v) Vx += 0.05f;
        if (Vx > v) Vx = v;
        Y += Vx;
        if (!Rider) {
            PanState() = 3;
            Frame = 0;
        }
    } else if (PanState() == 2) {
        if (Vx > -v) Vx -= 0.05f;
        if (Vx < -v) Vx = -v;
        Y += Vx;
        if (!Rider) {
            Frame = 0;
            PanState() = 3;
        }
    }
    if (PanState() == 3) {
        if (std::fabs(Vx) > 0.2f) {
            Vx += Vx > 0 ? -0.05f : 0.05f;
        } else {
            Vx = 0;
        }
        if (Frame >= 80) {
            if (DrawY > HomeY + 0.5f) {
                Vx = -0.4f;
            } else if (DrawY < HomeY - 0.5f) {
                Vx = 0.4f;
            } else {
                Vx = 0;
            }
        }
        Y += Vx;
    }
    // The other pans of the balance (and any crumbling floor given the same pair number) move against it.
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (o.Id != Id && o.Kind == Kind && o.ParamD == BalanceGroup()) o.Y -= Vx;
    }
    RefreshHitBox();
    Vy = Vx;
    if (Rider) {
        if (Vx > 0 && Sign() == 1) {
            PanState() = 1;
            if (!p.Jumping) {
                if (DrawY > Y) {
                    p.MoveByY(-(Vx));
                    p.AddVy(-(Vx));
                } else {
                    p.MoveByY(Vx);
                    p.AddVy(Vx);
                }
            }
            p.RefreshHitBox();
        } else if (Vy < 0 && Sign() == -1) {
            PanState() = 2;
            if (!p.Jumping) {
                p.MoveByY(Vx);
                p.AddVy(Vx);
            }
            p.RefreshHitBox();
        }
    }
}

void TenbinLift::CheckCollision() {
    const cPlayer& p = g_Player;
    const float a = std::fabs(Vy);
    if (Sign() == 1) {
        if (OverlapsPlayerX(*this) && Within(p.BoxBottom, Top - a - 1, Top + a + 1) && p.Vy >= 0) {
            if (PanState() == 0) PlayNamedSound(g_SeLiftOn);
            PanState() = 1;
            Rider = 1;
        } else {
            Rider = 0;
        }
    } else {
        if (OverlapsPlayerX(*this) && Within(Top, p.BoxBottom - a, p.BoxBottom + a) && -p.Vy >= 0) {
            PanState() = 2;
            Rider = 1;
        } else {
            Rider = 0;
        }
    }
}

void TenbinLift::Draw() {
    DrawBody(Cells(Angle), 320, 40269);
    const float h = std::fmax(40.0f, DrawY - HomeY + 200.0f);
    const stPoint rope{HomeX - g_Camera.X, DrawY - h / 2 - g_Camera.Y};
    DrawAtlasSpriteEx(221, 7, &rope, 40272, 49152, 0, 0.5f, 0.5f, h, 0.5f, stColor(0xFF202020u), 0, true, 0,
                      0, 1, 1);
    const stPoint pulley{HomeX - g_Camera.X, HomeY - g_Camera.Y};
    DrawAtlasSpriteEx(164, 0, &pulley, 40270, 49152, 0, 0.5f, 0.5f, 1.0f, 1.0f, stColor(0xFF404040u), 0, true,
                      0, 0, 1, 1);
}
