// Springs, spikes, the spiked bar and the grinding gear: what each does to the heroine and to the objects
// and map chips it meets, and their sprites.
#include "game/gimmicks/springs_spikes.h"

#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/gimmicks/sheet_tile.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Tests contact for springs, spikes and the gear and writes the result straight into the heroine,
// other objects and the map grid. A spring launches whatever meets the side named by its Angle; a
// spike block hurts her through one side, and most of these tests change with gravity; the gear
// destroys objects and chips, empties their grid cells and then has the chip edges worked out
// again. The spiked bar only turns and takes its size from its parameters. Springs and spikes draw
// through DrawSheetTile, the bar and the gear through their own sprites.
constexpr int kSpringCooldown = 21;  // sound cooldown slot of the spring, 3 frames
constexpr int kGrindCooldown = 57;   // sound cooldown slot of the gear's crystal sound, 6 frames

// R(n): a random whole number 0..n-1; u: a random fraction 0..1.

}  // namespace

// --- Bane -------------------------------------------------------------------------------------------

Bane::Bane() { ApplyBaneRow(*this); }

namespace {

// The spring's own answer to any launch: the bounce animation and its sound.
void SpringBounce(cEnemyObjectBase& spring) {
    // Starts the bounce from its first picture, even if one is running. Dir 10 marks it as playing
    // until Draw sets it back to 0.
    spring.AnimCounter = 0;
    // The slot is shared by all springs, so several launches close together sound once.
    if (g_SoundCooldown[kSpringCooldown] <= 0) {
        PlayNamedSound(g_SeBane);
        g_SoundCooldown[kSpringCooldown] = 3;
    }
    spring.Dir = 10;
}

void SpringEffect(float x, float y, int angle) {
    SpawnEffect({.x = x, .y = y, .kind = EffectKind::BounceFlash, .angle = angle});
}

// Takes her off a ladder into the jump pose.
void LeaveLadder(cPlayer& p, int facing) {
    // Off a ladder her pose is left alone. Otherwise the pose is 8 or 9, the low bit being her
    // facing.
    if (!p.OnLadder) return;
    p.DropLadder();
    p.SetPose(8 + facing);
}

}  // namespace

// The whole part of Angle names the direction as on a number pad: 8 (or 0) up, 2 down, 4 left, 6
// right; other values do nothing. Vx is not the spring's motion but its launch speed. She gets all
// of it, objects 0.8 of it up or down and 0.6 sideways: with Vx 10 she leaves upward at 10, an
// object at 8.
void Bane::CheckCollision() {
    cPlayer& p = g_Player;
    const int sign = Sign();
    const int dir = Trunc(Angle);
    const int facing = p.ActionState & 1;
    const bool overlapX = Right > p.BoxLeft && p.BoxRight > Left;
    // Vertical overlap on the swapped edges under reversed gravity.
    const bool overlapY =
        sign == 1 ? (Bottom > p.BoxTop && p.BoxBottom > Top) : (p.BoxTop > Bottom && Top > p.BoxBottom);
    auto& objects = cCharacterManagerObj.Objects;

    if (dir == 8 || dir == 0) {
        const bool on =
            overlapX && (sign == 1 ? p.BoxBottom == Top : Within(p.BoxTop, Bottom - 2, Bottom + 2));
        // Under normal gravity this needs her feet exactly on Top, so it relies on her having been
        // set down there. Reversed gravity allows a band of 2 px.
        if (on) {
            const int pose = p.ActionState;
            // These poses last through the launch; other poses change to 8 or 9 by her facing.
            if (pose != 50 && pose != 51 && !(pose >= 72 && pose <= 79)) p.SetPose(8 + facing);
            p.LeaveGround();
            LeaveLadder(p, facing);
            p.SetVy(-Vx);
            p.EndHeldJump();  // the held jump no longer cuts the launch short
            p.ClearFall();
            p.RechargeAirBound(true);
            SpringEffect(p.PrevX, p.PrevY + 10, 16384);
            SpringBounce(*this);
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            cEnemyObjectBase& o = *objects[i];
            // Solid blocks are left out only for the upward spring; the other directions launch
            // them too if WorkFlag2 is 1.
            if (&o == this || !o.IsActive || o.WorkFlag2 != 1 || o.IsSolidBlock) continue;
            if (!(o.Right > Left && Right > o.Left) || !Within(o.Bottom, Top - 2, Top + 2)) continue;
            SpringBounce(*this);
            SpringEffect(o.DrawX, o.DrawY + 10, 16384);
            o.Vy = -(Vx * 0.8f);
            // Together with the new Vy this takes the object out of the 2 px contact band, so it
            // is not launched again at once.
            o.Y -= 2;
        }
    } else if (dir == 2) {
        // Her head meets this side in motion rather than resting on it, hence a band of 5 px
        // instead of an exact match.
        const bool on = overlapX && (sign == 1 ? Within(p.BoxTop, Bottom - 5, Bottom + 5)
                                               : Within(p.BoxBottom, Top - 5, Top + 5));
        if (on) {
            LeaveLadder(p, facing);
            p.SetVy(Vx);
            p.EndHeldJump();
            p.RechargeAirBound(true);
            SpringEffect(p.PrevX, p.PrevY, 49152);
            SpringBounce(*this);
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            cEnemyObjectBase& o = *objects[i];
            if (&o == this || !o.IsActive || o.WorkFlag2 != 1) continue;
            if (!(o.Right > Left && Right > o.Left)) continue;
            // The object's speed widens the band while it rises and narrows it while it falls.
            // With Bottom 100 and Vy -4, a Top from 94 to 106 counts; falling faster than 2,
            // nothing does.
            if (!(o.Top + o.Vy <= Bottom + 2 && o.Top - o.Vy >= Bottom - 2)) continue;
            SpringBounce(*this);
            SpringEffect(o.DrawX, o.DrawY - 10, 49152);
            o.Vy = Vx * 0.8f;
            o.Y += 2;
        }
    } else if (dir == 6 || dir == 4) {
        const bool right = dir == 6;
        // Sideways the edges must match exactly, as they do when she has been placed against the
        // spring.
        const bool on = overlapY && (right ? p.BoxLeft == Right : p.BoxRight == Left);
        if (on) {
            if (p.OnLadder) {
                p.DropLadder();
                // Under the Minimum spell the pose after the ladder is 88 or 89, otherwise 6 or 7.
                p.SetPose((p.SelectedSpell() == MagicKind::Minimum ? 88 : 6) + facing);
            }
            p.LockMoves(10);
            p.SetVx(right ? Vx : -Vx);
            SpringEffect(right ? p.PrevX - 10 : p.PrevX + 10, p.PrevY, right ? 32768 : 0);
            SpringBounce(*this);
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            cEnemyObjectBase& o = *objects[i];
            if (&o == this || !o.IsActive || o.WorkFlag2 != 1) continue;
            // The 3 px inset leaves out an object that merely rests on the spring's top, so it is
            // not thrown sideways.
            if (!(o.Top < Bottom - 3 && o.Bottom > Top + 3)) continue;
            // As with the downward spring, approaching speed widens the band. For a left spring
            // with Left 300 and an object at Vx 3, its Right may be from 295 to 305.
            const bool meets = right ? (o.Left + o.Vx <= Right + 2 && o.Left - o.Vx >= Right - 2)
                                     : (o.Right - o.Vx <= Left + 2 && o.Right + o.Vx >= Left - 2);
            if (!meets) continue;
            SpringBounce(*this);
            SpringEffect(right ? o.DrawX - 10 : o.DrawX + 10, o.DrawY, 32768);
            o.Vx = right ? Vx * 0.6f : -(Vx * 0.6f);
            o.X += right ? 2.0f : -2.0f;
        }
    }
}

void Bane::Draw() {
    // Any other look falls back to 0, which keeps the index inside both tables.
    const int look = Look() >= 0 && Look() <= 2 ? Look() : 0;
    static constexpr int kRest[3] = {40, 160, 280};
    static constexpr int kBounceBase[3] = {1, 4, 7};
    float srcX = static_cast<float>(kRest[look]);
    if (Dir == 10) {
        // The bounce is three pictures of 4 counts each. For look 1 at count 5 the column is 5 / 4
        // + 4 = 5, so srcX is 200; at count 12 the spring returns to its rest picture.
        if (AnimCounter >= 12) {
            AnimCounter = 0;
            Dir = 0;
        } else {
            srcX = 40.0f * static_cast<float>(AnimCounter / 4 + kBounceBase[look]);
        }
    }
    // The tile shows an upward spring, so 8 and 0 need no turn; 2 is half of the 65536 turn, 6 a
    // quarter and 4 three quarters.
    int angle = 0;
    switch (Trunc(Angle)) {
        case 2:
            angle = 32768;
            break;
        case 4:
            angle = 49152;
            break;
        case 6:
            angle = 16384;
            break;
        default:
            break;
    }
    DrawSheetTile(*this, srcX, 80, 40267, angle);
}

// --- Spikes -----------------------------------------------------------------------------------------

namespace {

// The two classes differ only in the test of the bottom side (2); the other sides treat them
// alike.
enum class eSpikeClass { Normal, Death };

// Whether she touches the spiked side this frame (the table of sides by gravity and the Ball spell).
bool TouchesSpikes(const cSpikeBlock& s, eSpikeClass cls) {
    const cPlayer& p = g_Player;
    const int sign = Sign();
    const bool ball = p.SelectedSpell() == MagicKind::Ball;
    const bool overlapX = p.BoxRight > s.Left && s.Right > p.BoxLeft;
    const bool overlapY = p.BoxBottom > s.Top && s.Bottom > p.BoxTop;
    switch (s.Side()) {
        case 8:
            if (!overlapX) return false;
            if (sign == 1) {
                if (ball) return Within(p.BoxBottom, s.Top - 2, s.Top + 1) && p.OnGround;
                // Her speed widens the test, so a fast landing is not missed: with Vy 3 and
                // BoxBottom 198, a Top of 200 lies between 195 and 201. At Vy 0 the edges must be
                // equal.
                return Within(s.Top, p.BoxBottom - p.Vy, p.BoxBottom + p.Vy) && p.OnGround &&
                       p.GravityScale > 0;
            }
            // The boxes' edges are swapped under reversed gravity, so BoxTop takes the part of
            // BoxBottom and s.Bottom that of s.Top.
            if (ball) return Within(p.BoxTop, s.Bottom - 2, s.Bottom + 1);
            return p.BoxTop == s.Bottom && p.Vy > 0;
        case 2:
            if (!overlapX) return false;
            if (cls == eSpikeClass::Normal) {
                // The Ball spell makes no difference here, while under reversed gravity it lifts
                // the condition on Vy. For a Death block it asks for OnGround instead.
                if (sign == 1) return Within(p.BoxTop, s.Bottom - 1, s.Bottom + 2) && p.Vy <= 0;
                return Within(p.BoxBottom, s.Top - 2, s.Top) && (p.Vy <= 0 || ball);
            }
            if (sign == 1) {
                if (ball) return Within(p.BoxTop, s.Bottom - 2, s.Bottom + 2) && p.OnGround;
                return Within(p.BoxTop, s.Bottom - 1, s.Bottom + 2) && p.Vy <= 0;
            }
            if (ball) return Within(p.BoxBottom, s.Top - 2, s.Top + 2) && p.OnGround;
            return Within(p.BoxBottom, s.Top - 1, s.Top + 2) && p.Vy <= 0 && p.OnGround;
        case 4:
            // A heroine pressed against the side with no speed is still hurt; one moving away is
            // not.
            return overlapY && Within(p.BoxRight, s.Left - 1, s.Left + 1) && p.Vx >= 0;
        case 6:
            return overlapY && p.BoxLeft == s.Right && p.Vx <= 0;
        default:
            return false;
    }
}

bool CellSolid(int column, int row) { return g_GameState.GetGridCell(column, row) == eGridCell::Solid; }

// The spiked bottom of a normal spike block hurts only where no solid neighbour covers the edge: on her side
// of its centre the neighbour cell must not be Solid, unless her centre is within the block's span. Cells
// outside the grid, and neighbours of a block without a cell, are not Solid.
bool BottomEdgeOpen(const cEnemyObjectBase& s) {
    const cPlayer& p = g_Player;
    // For a block spanning 80 to 120, a heroine at 110 finds the edge open whatever lies beside
    // it. At 125 a Solid cell on the right covers it.
    const bool within = s.Left < p.X && p.X < s.Right;
    const bool hasCell = s.GridCol >= 0 && s.GridRow >= 0;
    // Exactly on the centre both this test and the next apply, and one open side is enough.
    if (p.X >= s.DrawX) {
        if (!(hasCell && CellSolid(s.GridCol + 1, s.GridRow)) || within) return true;
    }
    if (p.X <= s.DrawX) {
        if (!(hasCell && CellSolid(s.GridCol - 1, s.GridRow)) || within) return true;
    }
    return false;
}

// The side picks the column and the caller the row: srcY 0 for the normal spikes, 40 for the
// deadly ones.
void DrawSpikes(const cSpikeBlock& s, float srcY) {
    float srcX = 0;
    switch (s.Side()) {
        case 8:
            srcX = 640;
            break;
        case 4:
            srcX = 680;
            break;
        case 2:
            srcX = 720;
            break;
        case 6:
            srcX = 760;
            break;
        default:
            // A block with another Side is not drawn, and TouchesSpikes never reports a touch for
            // it either.
            return;
    }
    DrawSheetTile(s, srcX, srcY, 40267);
}

}  // namespace

Toge_Normal::Toge_Normal() { ApplyToge_NormalRow(*this); }

void Toge_Normal::CheckCollision() {
    // The touch tests read the block's edges, so these must be up to date first.
    RefreshHitBox();
    cPlayer& p = g_Player;
    if (p.DamageInvincibleTime > 0 || p.StarInvincibleTime > 0 || p.Returning || p.GoalReached) return;
    if (!TouchesSpikes(*this, eSpikeClass::Normal)) return;
    // Asked only for the bottom side and only once she touches it. Toge_Death has no such test, so
    // a solid neighbour does not cover its edge.
    if (Side() == 2 && !BottomEdgeOpen(*this)) return;
    SpawnHitBurst(p.PrevX, p.PrevY);
    p.TakeHit(1);
}

void Toge_Normal::Draw() { DrawSpikes(*this, 0); }

Toge_Death::Toge_Death() { ApplyToge_DeathRow(*this); }

void Toge_Death::CheckCollision() {
    RefreshHitBox();
    cPlayer& p = g_Player;
    // The touch is tested before her invincibility, because the harder mode below hits her in
    // spite of it.
    if (!TouchesSpikes(*this, eSpikeClass::Death)) return;
    if (g_GlobalSave.EnjoyMode == 1) {
        // Back to her last safe ground; TakeHit costs a life only when she is not invincible.
        if (p.StarInvincibleTime <= 0 && !p.Returning && p.Hp > 0 && !p.GoalReached) {
            p.StartFlyBack();
            p.TakeHit(1);
        }
    } else {
        // The harder mode (play holds the easy one on): a hit even during the invincibility after a hit.
        if (p.DamageInvincibleTime <= 0) SpawnHitBurst(p.PrevX, p.PrevY);
        p.SetDamageInvincibility(0);
        p.TakeHit(10);
    }
}

void Toge_Death::Draw() { DrawSpikes(*this, 40); }

// --- ScrewTogebar -----------------------------------------------------------------------------------

ScrewTogebar::ScrewTogebar() { ApplyScrewTogebarRow(*this); }

void ScrewTogebar::Act() {
    // The size is taken from the parameters on each call, so a change to them shows at once.
    // RefreshHitBox has to follow.
    HalfWidth = static_cast<float>(HalfLength());
    HalfHeight = static_cast<float>(HalfThickness());
    // While SlowFrames runs the bar turns at half speed: a TurnStep of 300 becomes 150.
    Angle = WrapTurn(Angle + (g_GameState.SlowFrames > 0 ? TurnStep() * 0.5f : TurnStep()));
    Angle16 = Trunc(Angle);
    RefreshHitBox();
}

void ScrewTogebar::Draw() {
    // This is the top-left corner of the box, not its centre.
    const stPoint pos{DrawX - HalfWidth - g_Camera.X, DrawY - HalfHeight - g_Camera.Y};
    // The picture gets 5 px more than each half size before scaling; a half width of 185 and a
    // half height of 25 give scale 1.
    DrawAtlasSpriteEx(155, 4, &pos, 39767, Trunc(Angle), 0, 0.5f, 0.5f, (HalfWidth + 5) / 190.0f,
                      (HalfHeight + 5) / 30.0f, Tint(*this), 0, false, 0, 0, 1, 1);
}

// --- TogeGear ---------------------------------------------------------------------------------------

TogeGear::TogeGear() { ApplyTogeGearRow(*this); }

void TogeGear::Act() {
    // Draw starts the spin with the same test, so the two must change together or the gear would
    // slide without turning.
    if (static_cast<float>(Frame) >= StartFrames()) MoveAlongAngle();
}

namespace {

// The crystal sound (cooldown slot 57, 6 frames) and fifteen pairs of sparks at (x, y).
void GrindBurst(float x, float y) {
    // The cooldown limits only the sound; the sparks come for each thing destroyed.
    if (g_SoundCooldown[kGrindCooldown] <= 0) {
        PlayNamedSound(g_SeCrystalbreak);
        g_SoundCooldown[kGrindCooldown] = 6;
    }
    for (int i = 0; i < 15; ++i) {
        // Two sprites in each of fifteen rounds make 30 sparks, with speeds from 8 to 18 and
        // random directions.
        for (const int sprite : {4, 0}) {
            const float speed = 8.0f + 10.0f * RandomUnit();
            SpawnEffect({.x = x,
                         .y = y,
                         .kind = EffectKind::VariantParticle,
                         .speed = speed,
                         .angle = RandomBelow(65536),
                         .sprite = sprite});
        }
    }
}

// The gear passes over these kinds without destroying them.
bool IsDoorOrGoal(int kind) {
    return kind == 200 || kind == 202 || kind == 210 || kind == 211 || kind == 213;
}

}  // namespace

// Goes through the objects, then the map chips. What it destroys is only flagged here, not erased,
// so the indices of both loops stay valid.
void TogeGear::CheckCollision() {
    CharacterManager& m = cCharacterManagerObj;
    bool edgesChanged = false;
    for (size_t i = 0; i < m.Objects.size(); ++i) {
        cEnemyObjectBase& o = *m.Objects[i];
        if (&o == this || o.IsDead || IsDoorOrGoal(o.Kind)) continue;
        // Two circles: radii of 20 and 30 meet when the centres are at most 50 px apart.
        if (std::hypot(o.X - X, o.Y - Y) > o.Radius + Radius) continue;
        o.IsDead = 1;
        GrindBurst(o.DrawX, o.DrawY);
        // The hole is the destroyed block's own cell, so the chips around it collide again.
        if (o.IsSolidBlock && (o.IsSolid || o.IsPlatformBlock)) {
            g_GameState.SetGridCell(o.GridCol, o.GridRow, eGridCell::Empty);
            edgesChanged = true;
        }
    }
    for (size_t i = 0; i < m.MapHitObjects.size(); ++i) {
        cMapHitObjectBase& c = *m.MapHitObjects[i];
        // A chip already flagged is skipped, so it does not burst again; chips that are neither
        // solid nor platforms stay.
        if (c.RemoveFlag || !(c.IsSolid || c.IsPlatform)) continue;
        if (std::hypot(c.X - X, c.Y - Y) > static_cast<float>(c.HalfSize) + Radius) continue;
        c.RemoveFlag = 1;
        GrindBurst(c.X, c.Y);
        // Every cell the chip marked: one, or two by two for an 80-pixel chip.
        const int cells = c.HalfSize == 40 ? 2 : 1;
        for (int dc = 0; dc < cells; ++dc)
            for (int dr = 0; dr < cells; ++dr)
                g_GameState.SetGridCell(c.Column + dc, c.Row + dr, eGridCell::Empty);
        edgesChanged = true;
    }
    // Done once, after both loops, so that the edges are worked out with all the new holes in the
    // grid.
    if (edgesChanged) m.UpdateMapHitObjectEdges();
}

void TogeGear::Draw() {
    // At 1200 of 65536 a draw, a full turn takes about 55 draws. The mask wraps it: 65000 goes to
    // 664.
    if (static_cast<float>(Frame) >= StartFrames()) DrawAngle = (DrawAngle + 1200) & 0xFFFF;
    const stPoint pos{DrawX - 20 - g_Camera.X, DrawY - 20 - g_Camera.Y};
    DrawAtlasSpriteEx(154, 0, &pos, 40267, DrawAngle, 0, 0.5f, 0.5f, 1.0f, 1.0f, Tint(*this), 0, false, 0, 0,
                      1, 1);
}
