// Water: its box, the in-water marks of what is inside, the current, the level and the splashes.
#include "game/gimmicks/water.h"

#include <algorithm>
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
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

// Each water body works from a rectangle that CheckCollision rebuilds every call from the
// position, the size and LevelOffset. Act runs on the rectangle left by the last such call: it
// pushes the player along the current and moves LevelOffset between two levels, which the next
// rebuild and Draw pick up. CheckCollision then either sets a hovering player on the surface or
// lets her enter the water, and marks the objects, shots and effects inside. An Angle of exactly 1
// makes the water cover the whole stage, and the rectangle is left out altogether.
constexpr int kSplashSoundSlot = 52;
constexpr int kFireWeapon = 1;  // eMagicKind::Fire: the weapon number of the fire shots
constexpr int kFireElement = 4;

// A splash drop's fade: the water's shards and droplets (EffectKind::Shard to Droplet) that have lived 10
// frames become a Ripple.
void QuenchWaterEffect(cEffect& e) {
    // The range test relies on the order of the EffectKind values: whatever stands between Shard
    // and Droplet is quenched too.
    if (!e.Active || e.Kind < EffectKind::Shard || e.Kind > EffectKind::Droplet || e.Frame < 10) return;
    // The position is copied out first because the ripple must appear where the drop was, after
    // Clear has given up the old effect.
    const float x = e.X, y = e.Y;
    e.Clear();
    SpawnEffect({.x = x, .y = y, .kind = EffectKind::Ripple, .alpha = 0});
}

}  // namespace

// --- Water ----------------------------------------------------------------------------------------

Water::Water() {
    ApplyWaterRow(*this);
    // Set after the row is applied, so these three hold whatever the row contains.
    HurtsPlayer = 0;
    IsSolid = 0;
    Damageable = 0;
}

// X and Y are the centre of the first 40 px cell, hence the 20 px to the left and top edges, and
// HalfWidth and HalfHeight hold full extents measured from there. A positive LevelOffset raises
// the surface and leaves the bottom where it is.
void Water::SetBox() {
    Left = X - 20;
    Right = X + HalfWidth;
    Top = Y - 20 - LevelOffset;
    Bottom = Y + HalfHeight;
    const float mapHeight = static_cast<float>(g_Map.HeightPx);
    // Water that reaches the end of the map goes on 200 px below it, so nothing sinking past the
    // map's edge leaves the water there.
    if (Bottom >= mapHeight) Bottom = mapHeight + 200;
    // A strongly negative LevelOffset would put the surface under the bottom. The box then shrinks
    // to no height, and the strict comparisons in MarkInside find nothing in it.
    if (Top > Bottom) Top = Bottom;
}

void Water::Act() {
    cPlayer& p = g_Player;
    // The current also takes her up to 15 px above or below the box, but sideways her position
    // must lie strictly inside.
    if (CurrentSpeed() != 0 && p.PrevX > Left && p.PrevX < Right && p.PrevY > Top - 15 &&
        p.PrevY < Bottom + 15) {
        const float speed = static_cast<float>(CurrentSpeed());
        // Touching a wall stops only the sideways part of the push, so the current cannot press
        // her into it but can still carry her up or down along it.
        if (!p.SideContact) p.MoveByX(speed * GetCos(CurrentAngle()));
        p.MoveByY(speed * GetSin(CurrentAngle()));
        p.RefreshHitBox();
    }
    // The level waits until Frame reaches 120, then moves half a pixel a call. Going from 0 to 80
    // takes 158 steps: at 79 it is within 1 px, so the phase flips and the wait starts again. A
    // target of 0 means no movement, so a body whose second level is 0 stays at its first.
    const int target = LevelPhase == 0 ? FirstLevel() : SecondLevel();
    if (Frame >= 120 && target != 0) {
        const float t = static_cast<float>(target);
        // The min and max stop the step at the target; without them a level less than half a pixel
        // away would jump past it.
        if (LevelOffset < t) LevelOffset = std::min(LevelOffset + 0.5f, t);
        if (LevelOffset > t) LevelOffset = std::max(LevelOffset - 0.5f, t);
        if (std::fabs(LevelOffset - t) <= 1.0f) {
            LevelPhase = LevelPhase == 0 ? 1 : 0;
            Frame = 0;
        }
    }
}

// Has no position test, and CheckCollision returns right after it, so this kind of water has no
// hover, splash or cold. Unlike MarkInside it moves burning enemy bullets 20 frames on with each
// call and gives fire shots of the player no extra frames.
void Water::WholeStage() {
    cPlayer& p = g_Player;
    p.MarkInWater();
    CharacterManager& cm = cCharacterManagerObj;
    for (size_t i = 0; i < cm.Objects.size(); ++i) {
        cEnemyObjectBase& o = *cm.Objects[i];
        if (!o.IsActive || o.IsDead || o.Hp <= 0) continue;
        o.SparkleHold = 1;
        o.SparkleTimer += 1;
    }
    for (EnemyBullet* b : cm.EnemyBullets) {
        if (b->IsActive && b->Element == kFireElement) b->Frame += 20;
    }
    for (cPlayerBullet* s : cm.PlayerShots) {
        if (s->Active) s->InWater = 1;
    }
    for (cEffect* e : cm.Effects) QuenchWaterEffect(*e);
}

void Water::MarkInside() {
    CharacterManager& cm = cCharacterManagerObj;
    auto inside = [this](float x, float y) { return Left < x && x < Right && Top < y && y < Bottom; };
    for (size_t i = 0; i < cm.Objects.size(); ++i) {
        cEnemyObjectBase& o = *cm.Objects[i];
        // Water skips itself, since its own draw position can lie in its box. Objects already
        // marked are passed over too, so where two waters overlap the timer does not rise twice
        // for one mark.
        if (o.Id == Id || !o.IsActive || o.IsDead || o.Hp <= 0 || o.SparkleHold) continue;
        if (!inside(o.DrawX, o.DrawY)) continue;
        o.SparkleHold = 1;
        // A negative timer is lifted to 0 before counting, so an object at -30 starts at 1.
        o.SparkleTimer = std::max(o.SparkleTimer, 0) + 1;
    }
    for (EnemyBullet* b : cm.EnemyBullets) {
        if (b->IsActive && inside(b->DrawX, b->DrawY)) b->SparkleHold = 1;
    }
    for (cPlayerBullet* s : cm.PlayerShots) {
        if (!s->Active || !inside(s->X, s->Y)) continue;
        s->InWater = 1;
        if (s->Kind == kFireWeapon) s->Frame += 5;
    }
    for (cEffect* e : cm.Effects) {
        if (e->Active && inside(e->X, e->Y)) QuenchWaterEffect(*e);
    }
}

void Water::CheckCollision() {
    if (Angle == 1.0f) {
        WholeStage();
        return;
    }
    // Done on the first call only, so later changes to the cell counts have no effect. Vx is the
    // height in cells here, not a speed: a Vx of 5 gives 200 px.
    if (State == kUnset) {
        State = kSet;
        HalfWidth = 40.0f * static_cast<float>(WidthCells());
        HalfHeight = 40.0f * Vx;
    }
    SetBox();
    cPlayer& p = g_Player;
    const float half = static_cast<float>(p.HalfHeight);
    // With the hover spell the surface acts as a floor, but only when met from the air side. Her
    // feet less this frame's Vy must have been no more than 1 px past the surface, and must reach
    // it now. With Top 300, a half height of 20, PrevY 285 and Vy 8, the feet went from 297 to
    // 305, so she is put at 280. Rising from below fails the first test.
    if (p.SelectedSpell() == MagicKind::WaterHover) {
        bool stands = false;
        if (Sign() == 1) {
            if (Left < p.PrevX && p.PrevX < Right && Top + 1 >= p.PrevY + half - p.Vy &&
                p.BoxBottom + 1 >= Top) {
                p.PlaceAtY(Top - half);
                stands = true;
            }
        } else {
            const float s = Bottom - 20;
            if (Left < p.PrevX && p.PrevX < Right && p.PrevY - half - p.Vy >= s && s >= p.BoxBottom - 1) {
                p.PlaceAtY(s + half);
                stands = true;
            }
        }
        if (stands) {
            p.Land();
            p.MarkOnGround();
            p.MarkOnWaterSurface();
            p.SetPose(p.Facing() == 1 ? 7 : 6);
            p.StartWaterHover();
        }
    }
    // A player held on the surface skips the entry, and with it the splash and the cold, but what
    // else is inside the box is still marked below.
    if (!p.OnWaterSurface) {
        const bool insideX = p.PrevX + 15 > Left && p.PrevX - 15 < Right;
        const bool insideY = Sign() == 1 ? p.PrevY + 13 > Top && Bottom > p.PrevY - 13
                                         : p.PrevY - 8 > Top && Bottom > p.PrevY - 8;
        if (insideX && insideY) EnterWater();
    }
    MarkInside();
}

// Runs on every frame she touches the water, not just the first. The edge within 50 px sets the
// surface angle, and later tests overwrite earlier ones, so in a corner the side wins over the top
// or bottom. Farther than that from all edges the last angle stays.
void Water::EnterWater() {
    cPlayer& p = g_Player;
    const bool betweenX = p.PrevX > Left && p.PrevX < Right;
    const bool betweenY = Top < p.PrevY && p.PrevY < Bottom;
    if (betweenX && p.PrevY < Top + 50) p.SetWaterSurfaceAngle(0);
    if (betweenX && p.PrevY + 50 > Bottom) p.SetWaterSurfaceAngle(32768);
    if (p.PrevX < Left + 50 && betweenY) p.SetWaterSurfaceAngle(49152);
    if (p.PrevX > Right - 50 && betweenY) p.SetWaterSurfaceAngle(16384);
    // Tested before MarkInWater, because the splash belongs only to a frame on which she was not
    // yet marked.
    if (p.InWater == 0) Splash();
    p.MarkInWater();
    if (ColdWater() == 1.0f && p.GoalReached == 0) {
        p.LowerWaterGauge(0.5f);
        if (p.WaterFrames == 190) {
            g_Camera.SetShake(6.0f, 12);
        }
        if (p.WaterFrames == 250) {
            g_Camera.SetShake(9.0f, 18);
        }
        // Reaching -100 does not hurt at once; the hit waits for a multiple of 300. If the gauge
        // gets there at WaterFrames 400, the first hit comes at 600.
        if (p.WaterGauge <= -100.0f && p.WaterFrames % 300 == 0) p.TakeHit(1);
    }
}

void Water::Splash() {
    const cPlayer& p = g_Player;
    const int stateFrames = g_GameState.StateFrames;
    // The StateFrames limits here and below keep a player who starts in the water from splashing
    // as play begins.
    if (p.WaterFrames <= 3 && stateFrames >= 6) {
        // The clamp and the finite check keep the conversion to int defined and limit the drops to
        // 1003. A fall at Vy 12 gives a lift of 6 and 9 drops; standing still or rising gives 5.
        const float halfVy = std::isfinite(p.Vy) ? std::clamp(0.5f * p.Vy, -1000.0f, 1000.0f) : 0.0f;
        const int lift = Trunc(halfVy);
        const int drops = lift <= 0 ? 5 : lift + 3;
        const float vx = std::isfinite(p.Vx) ? std::clamp(p.Vx, -1000.0f, 1000.0f) : 0.0f;
        const int b = Top < p.PrevY ? 32768 : 0;
        // The spread is 6000 units wide. At rest it is centred on -16384, a quarter turn one way,
        // and on 16384, the opposite way, once she is below the surface. Each pixel of sideways
        // speed turns it by 1000.
        const int lo = Trunc(1000.0f * vx) + b - 19384;
        for (int k = 0; k < drops; ++k) {
            const float x = p.PrevX + static_cast<float>(RandomBelow(61) - 30);
            const float y = p.BoxBottom + static_cast<float>(RandomBelow(11) - 5);
            const float speed = static_cast<float>(1 + RandomBelow(5));
            SpawnEffect({.x = x,
                         .y = y,
                         .kind = EffectKind::GreyVariantParticle,
                         .speed = speed,
                         .angle = lo + RandomBelow(6001),
                         .sprite = 90});
        }
    }
    if (p.WaterFrames <= 0 && stateFrames >= 3) {
        // The entry test reaches 13 to 15 px past the box, so on her first frame her centre may
        // still be outside, and that tells which side she came through. If it is already inside,
        // only the sound plays.
        if (p.PrevY <= Top) {
            SpawnEffect(
                {.x = p.PrevX, .y = p.PrevY + 15, .kind = EffectKind::Splash, .speed = 182, .alpha = 0});
        } else if (p.PrevY >= Bottom) {
            SpawnEffect({.x = p.PrevX,
                         .y = p.PrevY - 12,
                         .kind = EffectKind::Splash,
                         .speed = 182,
                         .angle = 32768,
                         .alpha = 0});
        } else if (p.PrevX <= Left) {
            SpawnEffect({.x = p.PrevX - 15,
                         .y = p.PrevY,
                         .kind = EffectKind::Splash,
                         .speed = 182,
                         .angle = 49152,
                         .alpha = 0});
        } else if (p.PrevX >= Right) {
            SpawnEffect({.x = p.PrevX - 5,
                         .y = p.PrevY,
                         .kind = EffectKind::Splash,
                         .speed = 182,
                         .angle = 16384,
                         .alpha = 0});
        }
        PlaySoundCooled(g_SeMiscWaterSplashMinor, kSplashSoundSlot, 6);
    }
}

void Water::Draw() {
    // An alpha of 0 stands for unset and is replaced for good, so it cannot be used to hide the
    // body.
    if (BodyAlpha() == 0) BodyAlpha() = 100;
    const stColor body(std::clamp(BodyAlpha(), 0, 255), 255, 255, 255);
    const cGameState& g = g_GameState;
    if (Angle == 1.0f) {
        const stRect src{0, 100, 1024, 720};
        const stRect dst{0, 0, 1280, 720};
        ::DrawImageRect(17, &src, &dst, 39762, body);
        ::DrawImageRect(18, &src, &dst, 42367, stColor(20, 255, 255, 255));
        if (AnimCounter % 17 == 0) {
            // Speed, y, then x: the order this mote has always drawn in.
            const float speed = GetRandomFloat(1, 2);
            const float y = GetRandomFloat(g.ViewTop + 100, g.ViewBottom);
            SpawnEffect({.x = GetRandomFloat(g.ViewLeft + 20, g.ViewRight),
                         .y = y,
                         .kind = EffectKind::CurrentBubble,
                         .speed = speed,
                         .angle = 49152});
        }
        return;
    }
    // Height and top are worked out from the position and level, not from Top and Bottom, so the
    // 200 px added at the map's end are not drawn.
    const float h = HalfHeight + LevelOffset;
    const float top = Y - 20 - LevelOffset;
    if (std::isfinite(HalfWidth) && std::isfinite(h) && h > 0 &&
        OnScreenish(X - g_Camera.X, top - g_Camera.Y)) {
        // Only columns whose left edge lies within 2000 px of the camera draw, so the walk starts at the
        // first of them and ends after the last: a few columns whatever the width (a body millions of pixels
        // wide would cost millions of steps a frame, and past 2^34 px adding 1024 no longer moves a float).
        // One column of margin each side leaves the decision to the float test below, as before.
        const double left = static_cast<double>(X) - 20.0 - static_cast<double>(g_Camera.X);
        // With the left edge 5000 px left of the camera and a body wide enough, the walk covers
        // columns 2 to 7, and the float test leaves 3 to 6.
        const double first = std::max(0.0, std::ceil((-2000.0 - left) / 1024.0) - 1.0);
        const double last = std::floor((2000.0 - left) / 1024.0) + 1.0;
        for (double column = first; column <= last; ++column) {
            const float cx = static_cast<float>(column * 1024.0);
            if (!(cx < HalfWidth)) break;
            const float x = X - 20 + cx;
            const float w = std::min(1024.0f, HalfWidth - cx);
            if (std::fabs(x - g_Camera.X) > 2000) continue;
            // The picture is 1024 px high at most, so deeper water stretches it over the full
            // height, while the last column is cut to the width that remains.
            const stRect src{0, 0, w, std::min(h, 1024.0f)};
            const stRect dst{x - g_Camera.X, top - g_Camera.Y, w, h};
            ::DrawImageRect(17, &src, &dst, 39762, body);
            ::DrawImageRect(18, &src, &dst, 42367, stColor(0xFFFFFFFFu));
        }
    }
    // Outside the visibility test, so bubbles also appear while the body is not drawn. With a
    // current they start inside the box and drift along it, faster by its speed.
    if (AnimCounter % 14 == 0) {
        const int kind = ColdWater() == 1.0f ? EffectKind::Smoke : EffectKind::CurrentBubble;
        for (int k = 0; k < 2; ++k) {
            const float x = GetRandomFloat(X + 20, X + HalfWidth);
            if (CurrentSpeed() != 0) {
                const float y = GetRandomFloat(Top + 20, Bottom - 20);
                SpawnEffect({.x = x,
                             .y = y,
                             .kind = kind,
                             .speed = GetRandomFloat(1, 2) + static_cast<float>(CurrentSpeed()),
                             .angle = CurrentAngle()});
            } else {
                const float y = GetRandomFloat(Top + 80, Bottom + 60);
                SpawnEffect({.x = x, .y = y, .kind = kind, .speed = GetRandomFloat(1, 2), .angle = 49152});
            }
        }
    }
}
