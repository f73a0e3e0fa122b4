// The stage-object base's movement library: the movers the subclasses' Act picks from, landing, the push
// out of map chips and solid objects, the ledge test and the carrying of riders by moving platforms.
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/math_util.h"
#include "game/core/box_contact.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_parts.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/heroine_view.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

// The follow mode as the movers see it: numbers outside 0-3 act as AutoScroll.
int FollowMode() {
    const int mode = static_cast<int>(g_Camera.Mode);
    return (mode < 0 || mode > 3) ? 1 : mode;
}

// Mirror about the horizontal (a floor or ceiling): a positive angle a becomes 65536 - a, a negative one
// -a, 0 stays 0.
float MirrorHorizontal(float a, bool negative, bool positive) {
    if (negative) return -a;
    if (positive) return 65536.0f - a;
    return a;
}

// Mirror about the vertical at a wall on the object's left: positive a -> 32768 - a, negative a ->
// -32768 - a, 0 stays 0.
float MirrorAtLeftWall(float a, bool negative, bool positive) {
    if (negative) return -32768.0f - a;
    if (positive) return 32768.0f - a;
    return a;
}

// The object's contact with one box, as it is now: the objects' rules of the shared contact geometry.
stBoxContact Contact(const cEnemyObjectBase& o, const stContactBox& box, const stContactCells& cells) {
    const stContactMover mover{.top = o.Top,
                               .bottom = o.Bottom,
                               .left = o.Left,
                               .right = o.Right,
                               .x = o.X,
                               .y = o.Y,
                               .prevX = o.DrawX,
                               .prevY = o.DrawY,
                               .halfWidth = o.HalfWidth,
                               .halfHeight = o.HalfHeight,
                               .vy = o.Vy,
                               .sign = Sign()};
    const stContactRules rules{
        .keptRise = o.SlopeOffset, .unorderedSurfaceCatches = true, .tallSeamTwoBeyond = true};
    return BoxContact(mover, box, cells, rules);
}

}  // namespace

int ObjectAngleIndex(float angle) { return EffectAngle(angle); }

void cEnemyObjectBase::MoveHorizontal() {
    X += Vx;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveWithGravity() {
    X += Vx;
    Vy += static_cast<float>(Sign()) * 0.3f;
    if (Sign() == 1) {
        if (Vy > MaxFallSpeed) Vy = MaxFallSpeed;
    } else if (Vy < -MaxFallSpeed) {
        Vy = -MaxFallSpeed;
    }
    Y += Vy;
    RefreshHitBox();
}

namespace {

// One step of a shuttle's speed: phase 0 speeds it up toward -limit and phase 1 toward +limit, 0.1 x the
// acceleration a frame; at the limit it pauses (phase 2) for `pause` frames and then heads back.
void StepShuttle(float& speed, int& phase, int& frame, float acceleration, float limit, int pause) {
    if (phase == 0) {
        speed -= acceleration * 0.1f;
        if (speed <= -limit) {
            speed = -limit;
            phase = 2;
            frame = 0;
        }
    } else if (phase == 1) {
        speed += acceleration * 0.1f;
        if (speed >= limit) {
            speed = limit;
            phase = 2;
            frame = 0;
        }
    } else if (phase == 2 && frame >= pause) {
        phase = speed < 0 ? 1 : 0;
        frame = 0;
    }
}

}  // namespace

void cEnemyObjectBase::MoveShuttleAlongAngle(float acceleration) {
    const int before = ParamC;
    StepShuttle(Vx, ParamC, Frame, acceleration, static_cast<float>(ParamA), ParamD);
    // Braking into an edge of the map turns it round at once, without the pause.
    if (before == 0 && Left < 0) {
        ParamC = 1;
        Frame = 0;
    } else if (before == 1 && Right > static_cast<float>(g_Map.WidthPx)) {
        ParamC = 0;
        Frame = 0;
    }
    X += Cos(Angle) * Vx;
    Y += Sin(Angle) * Vx;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveShuttleVertical(float acceleration) {
    StepShuttle(Vy, Param, Frame, acceleration, static_cast<float>(ParamA), ParamD);
    Y += Vy;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveWalkAndFall(float jumpSpeed) {
    if (GravityMode == 1) {
        // Vy exactly 0 off the ground jumps only on a frame it landed.
        if (Vy == 0 && !OnGround && Landed) {
            Vy = -jumpSpeed;
        } else if (Vy < MaxFallSpeed) {
            Vy += Gravity;
        }
    } else {
        if (Vy == 0 && !OnGround) {
            Vy = jumpSpeed;
        } else if (-Vy < MaxFallSpeed) {
            Vy -= Gravity;
        }
    }
    if (Param == 0) {
        X += Vx;
    } else if (Param == 1) {
        X -= Vx;
    }
    Y += Vy;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveWave() {
    X += Vx;
    Y += std::fabs(Vx) * GetSin(Angle16);
    RefreshHitBox();
}

void cEnemyObjectBase::MoveAlongAngleBouncing() {
    const float c = Cos(Angle) * Vx;
    const float s = Sin(Angle) * Vx;
    X += c;
    Vy = s;
    Y += Vy;
    if (Angle <= -65536.0f) {
        Angle += 65536.0f;
    } else if (Angle >= 65536.0f) {
        Angle -= 65536.0f;
    } else if (Angle < 0) {
        Angle += 65536.0f;
    }
    const int mode = FollowMode();
    if (BoundsCheck && mode != 3) {
        if ((g_GameState.ViewTop > Top && s < 0) || (Bottom > g_GameState.ViewBottom && s > 0)) {
            Y = DrawY;
            Angle = MirrorHorizontal(Angle, Angle<0, Angle> 0);
        }
    }
    if (BoundsCheck && mode != 2) {
        if (g_GameState.ViewLeft >= Left && c < 0) {
            X = DrawX;
            Angle = MirrorAtLeftWall(Angle, Angle<0, Angle> 0);
        } else if (Right >= g_GameState.ViewRight && c > 0) {
            X = DrawX;
            // The right screen edge turns an angle of 0 into -32768.
            Angle = Angle > 0 ? 32768.0f - Angle : -32768.0f - Angle;
        }
    }
    RefreshHitBox();
}

void cEnemyObjectBase::MoveHoming(int turn) {
    float tx = heroine::X(), ty = heroine::Y();
    for (size_t i = cCharacterManagerObj.Objects.size(); i-- > 0;) {
        const cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
        if (o.IsActive && o.Kind == 500) {
            tx = o.X;
            ty = o.Y;
            break;
        }
    }
    const float t = static_cast<float>(GetAngleF(tx - X, ty - Y));
    if (Angle - t > 32768.0f) {
        Angle -= 65536.0f;
    } else if (t - Angle > 32768.0f) {
        Angle += 65536.0f;
    }
    // An exact match turns by -turn as well.
    if (Angle >= t) {
        Angle -= static_cast<float>(turn);
    } else {
        Angle += static_cast<float>(turn);
    }
    X += Cos(Angle) * Vx;
    Y += Sin(Angle) * Vx;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveAlongAngleTurning(int turn) {
    X += Cos(Angle) * Vx;
    Y += Sin(Angle) * Vx;
    Angle += static_cast<float>(turn);
    RefreshHitBox();
}

void cEnemyObjectBase::MoveSlideAndFall() {
    if (Vy > -0.2f) {
        if (Vx > 0.2f) {
            Vx -= 0.2f;
        } else if (Vx < -0.2f) {
            Vx += 0.2f;
        } else {
            Vx = 0;
        }
    }
    if (Vy < MaxFallSpeed) Vy += static_cast<float>(Sign()) * Gravity;
    X += Vx;
    Y += Vy;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveFall() {
    // Under reversed gravity the upward speed has no cap: the test is on Vy itself.
    if (Vy < MaxFallSpeed) Vy += static_cast<float>(Sign()) * Gravity;
    Y += Vy;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveAlongAngle() {
    X += Cos(Angle) * Vx;
    const float dy = Sin(Angle) * Vx;
    Y += dy;
    if (UsesGravity) Vy = dy;
    RefreshHitBox();
}

void cEnemyObjectBase::MoveWithScroll() {
    // Locked holds the camera still (bosses, the scripted zone): then the route's scroll carries the object.
    if (!g_Camera.Locked) {
        X += g_Camera.DeltaX;
        Y += g_Camera.DeltaY;
    } else {
        X += GetCos(g_AutoScroll.Angle) * g_AutoScroll.Speed;
        Y += GetSin(g_AutoScroll.Angle) * g_AutoScroll.Speed;
    }
    RefreshHitBox();
}

void cEnemyObjectBase::MoveToward(float screenX, float screenY, float speed) {
    const float tx = g_Camera.X + screenX;
    const float ty = g_Camera.Y + screenY;
    const int a = GetAngleF(tx - DrawX, ty - DrawY);
    Angle16 = a;
    const float stepX = GetCos(a) * speed;
    const float stepY = GetSin(a) * speed;
    // Compared with the signed step: a step toward smaller coordinates is always taken.
    if (std::fabs(DrawX - tx) >= stepX) X += stepX;
    if (std::fabs(DrawY - ty) >= stepY) Y += stepY;
    Vx = stepX;
    Vy = stepY;
    RefreshHitBox();
}

void cEnemyObjectBase::LandAtY(float y) {
    OnGround = 1;
    Vy = 0;
    Y = y + 1;
    if (Sign() == -1) {
        Top = Y + HalfHeight;
        Bottom = Y - HalfHeight;
    } else {
        Top = Y - HalfHeight;
        Bottom = Y + HalfHeight;
    }
}

void cEnemyObjectBase::LandAndBounce() {
    if (Sign() == -1) {
        Top = Y + HalfHeight;
        Bottom = Y - HalfHeight;
    } else {
        Top = Y - HalfHeight;
        Bottom = Y + HalfHeight;
    }
    Landed = 1;
    WorkFlag5 = 0;
    if (Bounce > 0) {
        if (OnSlopeA || OnSlopeB) {
            if (Vy >= -0.3f && Vy <= 0.3f) Vy = 0;
        } else {
            Vy = -Bounce * Vy;
            if (Vy >= -0.6f && Vy <= 0.6f) Vy = 0;
        }
    } else {
        Vy = 0;
    }
}

void cEnemyObjectBase::CollideWithBox(float top, float bottom, float left, float right, bool solid,
                                      bool platform, int slopeA, int slopeB, int col, int row, float vy) {
    BoxResolved = 0;
    // Neither touching nor overlapping without meeting it sideways: most boxes of a pass end here.
    if (right < Left || Right < left) {
        RefreshHitBox();
        return;
    }
    const stContactBox box{.top = top,
                           .bottom = bottom,
                           .left = left,
                           .right = right,
                           .solid = solid,
                           .platform = platform && !IgnoresPlatforms,
                           .slopeUpRight = slopeA,
                           .slopeUpLeft = slopeB,
                           .vy = vy};
    // The surface rises to the right: the object's right side sets the height; then the one rising left.
    // Each is read as the object is then (catching the first moves it).
    if (slopeA != 0) {
        const stBoxContact c = Contact(*this, box, {});
        if (c.slopes && c.touches) CatchOnSlope(slopeA, c.upRight, OnSlopeA, -1.0f);
    }
    if (slopeB != 0) {
        const stBoxContact c = Contact(*this, box, {});
        if (c.slopes && c.touches) CatchOnSlope(slopeB, c.upLeft, OnSlopeB, 1.0f);
    }
    if (!Contact(*this, box, {}).overlaps) {
        RefreshHitBox();
        return;
    }
    const stBoxContact c = Contact(*this, box, ContactCellsAround(col, row, Sign(), right - left));
    if (c.landsOnTop) LandOnBox(c.landY);
    if (!BoxResolved && c.hitsCeiling) HitBoxFromBelow(c.ceilingY);
    if (!BoxResolved && c.meetsSide) {
        WallTouch = 1;
        if (c.wallOnRight) {
            BoxResolved = 1;
            Touched = 1;
            if (TurnsAtWalls) {
                Vx = -Vx;
            } else if (ReflectsAngle) {
                // A wall on the right: positive only when both angles are; 0 turns to 32768.
                if (Angle16 > 0 && Angle > 0) {
                    Angle = 32768.0f - Angle;
                } else if (Angle16 == 0 && Angle == 0) {
                    Angle = 32768.0f;
                } else {
                    Angle = -32768.0f - Angle;
                }
            }
            WallOnRight = 1;
            X = left - HalfWidth - 1;
        } else if (c.wallOnLeft) {
            BoxResolved = 1;
            Touched = 1;
            if (TurnsAtWalls) {
                Vx = -Vx;
            } else if (ReflectsAngle) {
                Angle = MirrorAtLeftWall(Angle, Angle16 < 0 || Angle<0, Angle16> 0 || Angle > 0);
            }
            WallOnLeft = 1;
            X = right + HalfWidth + 1;
        }
    }
    RefreshHitBox();
}

void cEnemyObjectBase::CatchOnSlope(int slope, const stSlopeContact& s, int& onSlope, float bounceSign) {
    SlopeOffset = s.rise;
    if (!s.catches) return;
    Y = s.y;
    RefreshHitBox();
    onSlope = slope;
    const bool fastEnough = bounceSign < 0 ? Vx > -15 : Vx < 15;
    if (Vy >= 3 && fastEnough && Bounce > 0) {
        if (slope == 30) {
            Vx += bounceSign * Bounce * Vy * 0.2f;
            Vy *= -0.7f;
        } else if (slope == 45) {
            Vx += bounceSign * Bounce * Vy * 0.5f;
            Vy *= -0.4f;
        }
    }
    if (!Landed) LandAndBounce();
    Landed = 1;
}

void cEnemyObjectBase::LandOnBox(float y) {
    BoxResolved = 1;
    Touched = 1;
    Y = y;
    if (ReflectsAngle) {
        Angle = MirrorHorizontal(Angle, Angle16 < 0 || Angle<0, Angle16> 0 || Angle > 0);
    } else {
        LandAndBounce();
    }
}

void cEnemyObjectBase::HitBoxFromBelow(float y) {
    BoxResolved = 1;
    Touched = 1;
    if (ReflectsAngle) {
        OnGround = 1;
        Angle16 = Angle16 > 0 ? 65536 - Angle16 : -Angle16;
        Angle = Angle > 0 ? 65536.0f - Angle : -Angle;
        Y = DrawY + Vy;
        RefreshHitBox();
    } else {
        LandAtY(y);
    }
}

void cEnemyObjectBase::CollideWithObjects() {
    if (Hp <= 0 && Damageable) return;
    const int sign = Sign();
    auto& objects = cCharacterManagerObj.Objects;
    // By index: nothing here appends, but a subclass's hook might.
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        // Every test below needs the boxes within 5 px side to side (o.Right >= Left implies
        // o.Right + 5 >= Left in floats too): an object farther off is passed over on its box alone.
        if (!(o.Right + 5 >= Left && Right + 5 >= o.Left)) continue;
        if (o.IsActive && o.Id != Id) {
            const bool overlaps =
                o.Right >= Left && Right >= o.Left &&
                (sign == 1 ? (o.Bottom >= Top && Bottom >= o.Top) : (o.Top >= Bottom && Top >= o.Bottom));
            if (overlaps && o.Element != 0) HitElement = o.Element;
            const bool strict =
                o.Right > Left && Right > o.Left &&
                (sign == 1 ? (o.Bottom > Top && Bottom > o.Top) : (o.Top > Bottom && Top > o.Bottom));
            if (StandsOnObjects && UsesGravity && o.IsRideable && o.Hp > 0 && (!o.Respawns || o.Frame > 0) &&
                strict) {
                if (sign == 1) {
                    if (Vy >= 0 && o.Top >= DrawY + HalfHeight - Vy) {
                        Y = o.Top - HalfHeight;
                        LandAndBounce();
                    }
                } else if (-Vy >= 0 && DrawY - HalfHeight - Vy >= o.Top) {
                    Y = o.Top + HalfHeight;
                    LandAndBounce();
                }
            }
        }
        if ((o.IsSolid || o.IsPlatformBlock) && o.Id != Id && o.Right + 5 >= Left && Right + 5 >= o.Left) {
            CollideWithBox(o.Top, o.Bottom, o.Left, o.Right, o.IsSolid, o.IsPlatformBlock, 0, 0, o.GridCol,
                           o.GridRow, o.Vy);
        }
    }
    // Map chips: only edge chips collide (interior chips never do); platforms always take part.
    const auto& chips = cCharacterManagerObj.MapHitObjects;
    auto meetChip = [&](size_t i) {
        const cMapHitObjectBase& h = *chips[i];
        if (!(h.Collides || h.IsPlatform)) return;
        if (h.Right + 5 >= Left && Right + 5 >= h.Left) {
            CollideWithBox(h.Top, h.Bottom, h.Left, h.Right, h.Collides, h.IsPlatform, h.SlopeAngleA,
                           h.SlopeAngleB, h.Column, h.Row, 0);
            RefreshHitBox();
        }
    };
    // The broad phase hands over the chips within 6 px of the box (one pixel beyond the 5 of the test, for
    // float rounding), ascending, so the chips are met as by the walk below. A box pushed past that span
    // goes back to the walk at the next chip.
    size_t next = 0;  // first chip not yet met
    const float lo = Left - 6, hi = Right + 6;
    cMapChipGrid::Near near;
    if (cCharacterManagerObj.ChipGrid.CandidatesNear(chips, lo, hi, &near)) {
        next = near.Covered;
        for (size_t k = 0; k < near.Count; ++k) {
            meetChip(near.Index[k]);
            if (!(Left - 6 >= lo && Right + 6 <= hi) || !cCharacterManagerObj.ChipGrid.Fresh(chips)) {
                next = near.Index[k] + 1;
                break;
            }
        }
    }
    for (size_t i = next; i < chips.size(); ++i) meetChip(i);
    if (!BoundsCheck) return;
    if (Left < 0) {
        if (TurnsAtWalls) {
            if (Vx < 0) {
                Vx = -Vx;
                X = HalfWidth + 5;
            }
        } else if (ReflectsAngle) {
            if (Angle != 0) {
                X = HalfWidth + 5;
                Angle = MirrorAtLeftWall(Angle, Angle16 < 0 || Angle<0, Angle16> 0 || Angle > 0);
            }
        } else {
            Vx = 0;
            X = HalfWidth + 5;
        }
    }
    if (Right > static_cast<float>(g_Map.WidthPx)) {
        X = Right - HalfWidth - 5;  // 5 px back
        if (TurnsAtWalls) {
            if (Vx > 0) Vx = -Vx;
        } else if (ReflectsAngle) {
            // The right map side: positive only when both angles are; 0 turns to 32768.
            if (Angle16 > 0 && Angle > 0) {
                Angle = 32768.0f - Angle;
            } else if (Angle16 == 0 && Angle == 0) {
                Angle = 32768.0f;
            } else {
                Angle = -32768.0f - Angle;
            }
        } else {
            Vx = 0;
        }
    }
}

bool cEnemyObjectBase::IsAtLedge() {
    if (Vx == 0) return true;
    const float cornerX = Vx > 0 ? Right : Left;
    const auto& chips = cCharacterManagerObj.MapHitObjects;
    auto standsOn = [&](const cMapHitObjectBase& h) {
        return (h.Collides || h.IsPlatform) && cornerX >= h.Left && cornerX <= h.Right && Bottom == h.Top;
    };
    // The broad phase lists every chip whose span holds the corner; the walk when it cannot answer.
    cMapChipGrid::Near near;
    if (cCharacterManagerObj.ChipGrid.CandidatesNear(chips, cornerX, cornerX, &near)) {
        for (size_t k = 0; k < near.Count; ++k)
            if (standsOn(*chips[near.Index[k]])) return false;
    } else {
        for (const auto& h : chips)
            if (standsOn(*h)) return false;
    }
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (!(o->IsSolid || o->StandsOnObjects || o->IsPlatformBlock)) continue;
        if (cornerX >= o->Left && cornerX <= o->Right && Bottom >= o->Top - 2 && Bottom <= o->Top + 2) {
            return false;
        }
    }
    return true;
}

void cEnemyObjectBase::CarryPlayer() { heroine::CarryBy(Cos(Angle) * Vx, Vy, Sign()); }

void cEnemyObjectBase::CarryRiders() {
    const float dy = Sin(Angle) * Vx;
    const float dx = Cos(Angle) * Vx;
    const float e = std::fabs(dy);
    const int sign = Sign();
    auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& r = *objects[i];
        // A platform never carries itself (its own box would move it twice).
        if (&r == this || r.IsSolidBlock || r.NoContact) continue;
        if (!(r.Right > Left && Right > r.Left)) continue;
        const bool stands = sign == 1 ? (within(r.Bottom, Top - (e + 1), Top + (e + 1)) && r.Vy >= 0)
                                      : (within(Top, r.Bottom - e, r.Bottom + e) && r.Vy <= 0);
        if (!stands) continue;
        if (dy < 0) {
            if (r.GravityMode == 1 && within(r.Bottom, Top - 8, Top + 8)) {
                r.Y += dy;
                r.Vy += dy;
                r.RefreshHitBox();
            } else if (r.GravityMode == -1 && within(r.Bottom, Top - 7, Top + 7)) {
                r.Vy += dy;
                r.Y = Bottom + r.HalfHeight;
                r.RefreshHitBox();
            }
        } else if (dy > 0) {
            if (r.GravityMode == -1 && within(r.Top, Bottom - 7, Bottom + 7)) {
                r.Y += dy + 2;
                r.Vy += dy;
                r.RefreshHitBox();
            } else if (r.GravityMode == 1 && within(r.Bottom, Top - 8, Top + 3)) {
                r.Vy += dy;
                r.Y = Top - r.HalfHeight;
                r.RefreshHitBox();
            }
        }
        r.X += dx;
    }
}
