// The pooled enemy shot's motion: the move modes, the crawl along solid surfaces, the water reactions, the
// wall and solid-object stops, the life with its fade and slow motion.
#include "game/enemies/enemy_bullet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kFixedLife = 1200;      // frames, for a shot launched without a life
constexpr float kWallGrace = 62;      // pixels travelled (beyond Radius) before walls stop a shot
constexpr int kWaterSparkType = 509;  // WaterSpark
constexpr int kIceBulletType = 421;   // IceBullet

// Crawl directions by code: 0 and 2 down, 4 left, 6 right, 8 up.
enum class eCrawl { None, Down, Left, Right, Up };

eCrawl CrawlOf(float code) {
    if (code == 0.0f || code == 2.0f) return eCrawl::Down;
    if (code == 4.0f) return eCrawl::Left;
    if (code == 6.0f) return eCrawl::Right;
    if (code == 8.0f) return eCrawl::Up;
    return eCrawl::None;
}

// A box in screen sense whatever the gravity: upper < lower.
struct stBox {
    float left, right, upper, lower;
};

stBox ScreenBox(float top, float bottom, float left, float right) {
    return {left, right, std::min(top, bottom), std::max(top, bottom)};
}

// Strict overlap of two spans, and inclusive meeting.
bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }
bool Meets(float a0, float a1, float b0, float b1) { return a0 <= b1 && b0 <= a1; }

// Visits, in list order, the map chips whose box may reach the horizontal span lo-hi.
template <class F>
void ForChipsNear(float lo, float hi, F&& visit) {
    CharacterManager& cm = cCharacterManagerObj;
    const auto& chips = cm.MapHitObjects;
    cMapChipGrid::Near near;
    if (cm.ChipGrid.CandidatesNear(chips, lo, hi, &near)) {
        for (size_t k = 0; k < near.Count; ++k) visit(*chips[near.Index[k]]);
        for (size_t i = near.Covered; i < chips.size(); ++i) visit(*chips[i]);
        return;
    }
    for (size_t i = 0; i < chips.size(); ++i) visit(*chips[i]);
}

// The crawler's box after a step, top and bottom swapped under reversed gravity.
void StoreCrawlBox(EnemyBullet& b) {
    b.Left = b.X - b.Radius;
    b.Right = b.X + b.Radius;
    b.Top = Sign() == 1 ? b.Y - b.Radius : b.Y + b.Radius;
    b.Bottom = Sign() == 1 ? b.Y + b.Radius : b.Y - b.Radius;
}

// One crawl step's walls: every test reads the box of this step's move (snaps do not update it) and the
// hand the crawler keeps to the wall (0 or 1); the walls stop it or touch it.
struct stCrawl {
    EnemyBullet& b;
    stBox s;
    int hand;
    bool blocked = false;
    bool touched = false;
};

// Each direction: a wall ahead stops the crawler flush against it; a wall along its hand's side touches it.
void MeetGoingDown(stCrawl& c, const stBox& w) {
    const stBox& s = c.s;
    if (Overlaps(s.left, s.right, w.left, w.right) && w.upper <= s.lower && s.lower < w.lower) {
        c.b.Y = w.upper - c.b.Radius;
        c.blocked = true;
    } else if (Meets(s.upper, s.lower, w.upper, w.lower) &&
               (c.hand == 0 ? s.right == w.left : s.left == w.right)) {
        c.touched = true;
    }
}

void MeetGoingLeft(stCrawl& c, const stBox& w) {
    const stBox& s = c.s;
    if (Overlaps(s.upper, s.lower, w.upper, w.lower) && w.left < s.left && s.left <= w.right) {
        c.b.X = w.right + c.b.Radius;
        c.blocked = true;
    } else if (Meets(s.left, s.right, w.left, w.right) &&
               (c.hand == 0 ? s.lower == w.upper : s.upper == w.lower)) {
        c.touched = true;
    }
}

void MeetGoingRight(stCrawl& c, const stBox& w) {
    const stBox& s = c.s;
    if (Overlaps(s.upper, s.lower, w.upper, w.lower) && w.left <= s.right && s.right < w.right) {
        c.b.X = w.left - c.b.Radius;
        c.blocked = true;
    } else if (Meets(s.left, s.right, w.left, w.right) &&
               (c.hand == 0 ? s.upper == w.lower : s.lower == w.upper)) {
        c.touched = true;
    }
}

void MeetGoingUp(stCrawl& c, const stBox& w) {
    const stBox& s = c.s;
    if (Overlaps(s.left, s.right, w.left, w.right) && w.upper < s.upper && s.upper <= w.lower) {
        c.b.Y = w.lower + c.b.Radius;
        c.blocked = true;
    } else if (Meets(s.upper, s.lower, w.upper, w.lower) &&
               (c.hand == 0 ? s.left == w.right : s.right == w.left)) {
        c.touched = true;
    }
}

// One crawl direction: its step in units of Vx, its wall test, and the direction code it turns to, by hand,
// when a wall stopped it and when nothing met it (round the corner). Hand 0 turns down -> right -> up ->
// left -> down at a wall; hand 1 the other way round.
struct stCrawlRule {
    float dx, dy;
    void (*meet)(stCrawl& c, const stBox& w);
    float blockedTurn[2];
    float cornerTurn[2];
};

constexpr stCrawlRule kCrawlRules[] = {
    {0, 0, nullptr, {0, 0}, {0, 0}},                     // None: no step, no walls
    {0, 1, MeetGoingDown, {6.0f, 4.0f}, {4.0f, 6.0f}},   // Down
    {-1, 0, MeetGoingLeft, {2.0f, 8.0f}, {8.0f, 2.0f}},  // Left
    {1, 0, MeetGoingRight, {8.0f, 2.0f}, {2.0f, 8.0f}},  // Right
    {0, -1, MeetGoingUp, {4.0f, 6.0f}, {6.0f, 4.0f}},    // Up
};
static_assert(std::size(kCrawlRules) == static_cast<size_t>(eCrawl::Up) + 1);

}  // namespace

void EnemyBullet::End() {
    Distance = 0;
    State = static_cast<int>(eEnemyBulletMove::None);
    Dir = 0;
    IsActive = 0;
}

void EnemyBullet::Sparks() {
    for (int i = 0; i < 5; ++i) {
        SpawnEffect({.x = DrawX + Radius,
                     .y = DrawY + Radius + 2,
                     .kind = EffectKind::LongStreak,
                     .speed = 6.0f,
                     .angle = RandomAngle()});
    }
}

void EnemyBullet::MoveStraight() {
    const float dx = GetCos(Angle16) * Vx;
    const float dy = GetSin(Angle16) * Vx;
    X += dx;
    Y += dy;
    Distance += std::fabs(dx) + std::fabs(dy);
}

void EnemyBullet::MoveFalling() {
    const float dx = GetCos(Angle16) * Vx;
    const float dy = GetSin(Angle16) * Vx;
    X += dx;
    Y += dy;
    const int g = Sign();
    // The extra fall grows until it (with the angle's own share) reaches 10 px a frame toward gravity.
    if (g == 1 ? Vy + dy <= 10.0f : Vy + dy >= -10.0f) Vy += 0.14f * static_cast<float>(g);
    Vy = std::clamp(Vy, -20.0f, 20.0f);
    Y += Vy;
    Distance += std::fabs(dx) + std::fabs(dy);
}

void EnemyBullet::MoveAccelerating() {
    float dx = GetCos(Angle16) * Vx;
    float dy = GetSin(Angle16) * Vx;
    X += dx;
    Y += dy;
    Vx += Step();
    // The distance counts the step at the new speed.
    dx = GetCos(Angle16) * Vx;
    dy = GetSin(Angle16) * Vx;
    Distance += std::fabs(dx) + std::fabs(dy);
}

void EnemyBullet::MoveTurning() {
    float dx = GetCos(Angle16) * Vx;
    float dy = GetSin(Angle16) * Vx;
    X += dx;
    Y += dy;
    if (Frame <= TurnFrames() || TurnFrames() == 0) {
        Angle16 = Trunc(static_cast<float>(Angle16) + Step());
    }
    dx = GetCos(Angle16) * Vx;
    dy = GetSin(Angle16) * Vx;
    Distance += std::fabs(dx) + std::fabs(dy);
}

namespace {

// The move modes by State; a mode without a row moves nothing. A crawler's distance never grows: walls
// never stop it.
using MoveMode = void (EnemyBullet::*)();
struct stMoveModeRow {
    eEnemyBulletMove mode;
    MoveMode move;
};
constexpr stMoveModeRow kMoveModeRows[] = {
    {eEnemyBulletMove::Straight, &EnemyBullet::MoveStraight},
    {eEnemyBulletMove::Falling, &EnemyBullet::MoveFalling},
    {eEnemyBulletMove::Accelerating, &EnemyBullet::MoveAccelerating},
    {eEnemyBulletMove::ByKind, &EnemyBullet::MoveByDirection},
    {eEnemyBulletMove::Turning, &EnemyBullet::MoveTurning},
};

constexpr int kMoveModeLimit = 13;
using MoveModeTable = std::array<MoveMode, kMoveModeLimit>;

constexpr MoveModeTable MakeMoveModeTable() {
    MoveModeTable table{};
    for (const stMoveModeRow& row : kMoveModeRows) table[static_cast<size_t>(row.mode)] = row.move;
    return table;
}
constexpr MoveModeTable kMoveModes = MakeMoveModeTable();

}  // namespace

void EnemyBullet::Act() {
    ++Frame;
    if (State >= 0 && State < kMoveModeLimit && kMoveModes[static_cast<size_t>(State)] != nullptr)
        (this->*kMoveModes[static_cast<size_t>(State)])();

    // Water (SparkleHold stays set for the rest of the flight once the shot has touched water).
    if (!SparkleHold) return;
    if (Dir == 47 || Dir == 48) RespawnParam += 400;  // the life keeps ahead of the age
    if (Element == 4) Frame += 30;                    // fire dies fast in water
    if (Element == 7 && !SparkDone) {
        SparkDone = 1;
        g_SoundCooldown.PlaySeWithCooldown(28);
        cCharacterManagerObj.SpawnObject(
            {.x = DrawX, .y = DrawY, .type = kWaterSparkType, .startActive = 1.0f});
    }
    if (Element == 5 && Frame >= 15) {
        g_SoundCooldown.PlaySeWithCooldown(22);
        cCharacterManagerObj.SpawnObject({.x = DrawX + GetCos(Angle16) * 10.0f,
                                          .y = DrawY,
                                          .type = kIceBulletType,
                                          .speed = Vx,
                                          .angle = static_cast<float>(Angle16),
                                          .startActive = 1.0f});
        End();
    }
}

void EnemyBullet::MoveByDirection() {
    if (X <= -40.0f || X + 20.0f >= static_cast<float>(g_Map.WidthPx) || Y <= -40.0f ||
        Y + 20.0f >= static_cast<float>(g_Map.HeightPx)) {
        End();  // off the map; the rest of the step still runs
    }
    const eCrawl dir = CrawlOf(Angle);
    const stCrawlRule& rule = kCrawlRules[static_cast<size_t>(dir)];
    if (rule.dx != 0) X += rule.dx * Vx;
    if (rule.dy != 0) Y += rule.dy * Vx;
    StoreCrawlBox(*this);
    const int hand = Angle16;
    if ((hand != 0 && hand != 1) || dir == eCrawl::None) return;

    stCrawl c{*this, {X - Radius, X + Radius, Y - Radius, Y + Radius}, hand};
    // Chips a crawler can touch lie within a pixel of its box side to side.
    ForChipsNear(c.s.left - 1, c.s.right + 1, [&](const cMapHitObjectBase& h) {
        if (h.IsSolid || (hand == 1 && h.IsPlatform))
            rule.meet(c, ScreenBox(h.Top, h.Bottom, h.Left, h.Right));
    });
    const auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const cEnemyObjectBase& o = *objects[i];
        if (o.IsSolid || o.Kind == 30) rule.meet(c, ScreenBox(o.Top, o.Bottom, o.Left, o.Right));
    }

    if (c.blocked)
        Angle = rule.blockedTurn[hand];
    else if (!c.touched && !(dir == eCrawl::Down && Angle == 0.0f))
        Angle = rule.cornerTurn[hand];  // code 0 keeps falling straight down
    StoreCrawlBox(*this);
}

void EnemyBullet::CheckCollision() {
    ContactFlagB = 0;
    // The first Radius + 62 px pass through walls and solid objects: shots may be fired from inside them.
    if (Distance >= Radius + kWallGrace && NoContact == 0) CollideWithObjects();
    if (Dir == 40 && Frame % 3 == 0) {
        const int r1 = GetRandomInt(-20, 20);
        const int r2 = GetRandomInt(-20, 20);
        const int spread = GetRandomInt(0, 2000);
        SpawnEffect({.x = DrawX + 9.0f + static_cast<float>(r1),
                     .y = DrawY + 6.0f + static_cast<float>(r2),
                     .kind = EffectKind::TrailSpark,
                     .speed = 3.0f,
                     .angle = WrapAdd(Angle16, 31768 + spread)});
    }
    if (RespawnParam != 0.0f) {
        const float age = static_cast<float>(Frame);
        if (age >= RespawnParam - 10.0f) {
            Alpha -= 15;
            if (Alpha <= 0) {
                Alpha = 0;
                End();
            }
        }
        if (age >= RespawnParam) End();
    } else if (Frame >= kFixedLife) {
        End();
    }
    if (g_GameState.SlowFrames > 0) {
        X = X + (DrawX - X) * 0.5f;
        Y = Y + (DrawY - Y) * 0.5f;
    }
    DrawX = X;
    DrawY = Y;
}

void EnemyBullet::CollideWithObjects() {
    const stBox s{DrawX - Radius, DrawX + Radius, DrawY - Radius, DrawY + Radius};
    auto hits = [&](const stBox& w) {
        return Overlaps(s.left, s.right, w.left, w.right) && Overlaps(s.upper, s.lower, w.upper, w.lower);
    };
    const auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (!o.IsSolid || !StopsAtSolids) continue;
        if (!hits(ScreenBox(o.Top, o.Bottom, o.Left, o.Right))) continue;
        // Every overlapping solid object takes the element (an ice shot freezes, a fire shot melts).
        o.HitElement = Element;
        End();
        Sparks();
    }
    ForChipsNear(s.left - 1, s.right + 1, [&](const cMapHitObjectBase& h) {
        // Slopes count as full boxes.
        if (!h.IsSolid || !hits(ScreenBox(h.Top, h.Bottom, h.Left, h.Right))) return;
        End();
        Sparks();
    });
}
