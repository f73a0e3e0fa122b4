// The player shot: launch rows of every weapon, the per-frame update with each weapon's own motion, water,
// the damage scaling, walls, the end of a shot and its hit sparks. Drawing is in player_bullet_draw.cpp.
#include "game/player/player_bullet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

using namespace MagicKind;

constexpr int kIceBulletType = 421;
constexpr int kWaterSparkType = 509;
constexpr int kFreezeSound = 22;       // "SE/freeze.wav"
constexpr int kBubbleBreakSound = 29;  // "SE/bubblebrake.wav"
constexpr int kSolidObjectKind = 30;   // crawled along like a solid object

// A random 16-bit angle: the generator's value halved, modulo 65537 (0 to 65536).

int GravitySign() { return g_GameState.GravitySign; }

// Both magic slots hold the spell (its doubled form).
bool Doubled(int spell) { return g_Player.EquippedMagic[0] == spell && g_Player.EquippedMagic[1] == spell; }

// The save slot's damage multiplier of an element's class; 1 for the elements without a class.
float ClassMultiplier(int element) {
    // Five damage classes cover eight elements. Update reads this after StepWeapon has set the
    // element, so a shard launched as Basic is already Ice on its first frame and takes class 1,
    // not class 3.
    int damageClass = -1;
    switch (element) {
        case Element::Fire:
            damageClass = 0;
            break;
        case Element::Ice:
        case Element::Water:
            damageClass = 1;
            break;
        case Element::Thunder:
        case Element::Star:
            damageClass = 2;
            break;
        case Element::Basic:
        case Element::BasicLarge:
        case Element::Blade:
            damageClass = 3;
            break;
        case Element::Ball:
            damageClass = 4;
            break;
        default:
            return 1.0f;
    }
    return g_SaveData.MagicRates[damageClass][g_SaveData.CurrentSlot()];
}

// Geometric edges of a box whose top and bottom may be exchanged (reversed gravity).
struct stEdges {
    // Y grows downwards, so Top is the smaller number once Edges has ordered the pair. Every
    // comparison in CrawlTest and CheckHits relies on that order.
    float Top, Left, Right, Bottom;
};
stEdges Edges(float top, float left, float right, float bottom) {
    return {std::min(top, bottom), left, right, std::max(top, bottom)};
}

// The crawler against one surface: blocked in its direction, or running alongside it (edges compared
// exactly, as the crawler steps whole speeds from a chip-aligned start).
void CrawlTest(const stEdges& s, const stEdges& w, int code, int winding, bool& blocked, bool& alongside) {
    // Both flags are only ever raised here, so one pair can be carried through many surfaces; the
    // caller must start them at false. Blocked counts the near edge as contact but not a mere
    // touch from the side: going Down onto a surface whose Top is 100, a shot with Bottom 100 is
    // blocked, while one whose Right equals the surface's Left is not.
    switch (code) {
        case CrawlDirection::Fall:
        case CrawlDirection::Down:
            if (s.Right > w.Left && s.Left < w.Right && w.Top <= s.Bottom && s.Bottom < w.Bottom)
                blocked = true;
            break;
        case CrawlDirection::Left:
            if (s.Bottom > w.Top && s.Top < w.Bottom && w.Left < s.Left && s.Left <= w.Right) blocked = true;
            break;
        case CrawlDirection::Right:
            if (s.Bottom > w.Top && s.Top < w.Bottom && w.Left <= s.Right && s.Right < w.Right)
                blocked = true;
            break;
        case CrawlDirection::Up:
            if (s.Right > w.Left && s.Left < w.Right && w.Top < s.Top && s.Top <= w.Bottom) blocked = true;
            break;
        default:
            break;
    }
    const bool overlapY = s.Bottom >= w.Top && s.Top <= w.Bottom;
    const bool overlapX = s.Right >= w.Left && s.Left <= w.Right;
    bool touch = false;
    switch (code) {
        case CrawlDirection::Fall:
        case CrawlDirection::Down:
            touch = overlapY && (winding == 0 ? s.Right == w.Left : s.Left == w.Right);
            break;
        case CrawlDirection::Left:
            touch = overlapX && (winding == 0 ? s.Bottom == w.Top : s.Top == w.Bottom);
            break;
        case CrawlDirection::Right:
            touch = overlapX && (winding == 0 ? s.Top == w.Bottom : s.Bottom == w.Top);
            break;
        case CrawlDirection::Up:
            touch = overlapY && (winding == 0 ? s.Left == w.Right : s.Right == w.Left);
            break;
        default:
            break;
    }
    if (touch) alongside = true;
}

// The crawler's turn after its scan; `code` is kept when it runs alongside something.
int CrawlTurn(int code, int winding, bool blocked, bool alongside) {
    // Fall and Down turn alike when blocked, but only Down turns in open air. No branch gives Fall
    // to a shot in another direction, so the first landing ends the fall for good.
    const bool fall = code == CrawlDirection::Fall || code == CrawlDirection::Down;
    // Being blocked outranks running alongside, so a crawler that reaches a corner turns even
    // while it still touches a surface. With winding 0, a shot blocked in its fall goes Right, and
    // one blocked going Left goes Down.
    if (blocked) {
        if (winding == 0) {
            if (fall) return CrawlDirection::Right;
            if (code == CrawlDirection::Left) return CrawlDirection::Down;
            if (code == CrawlDirection::Right) return CrawlDirection::Up;
            if (code == CrawlDirection::Up) return CrawlDirection::Left;
        } else {
            if (fall) return CrawlDirection::Left;
            if (code == CrawlDirection::Left) return CrawlDirection::Up;
            if (code == CrawlDirection::Right) return CrawlDirection::Down;
            if (code == CrawlDirection::Up) return CrawlDirection::Right;
        }
        return code;
    }
    if (alongside) return code;
    // A falling crawler with nothing around it must keep falling; without this line it would leave
    // the function through the same return, but the rule would be lost if Fall were added to the
    // turns below.
    if (code == CrawlDirection::Fall) return code;
    // In open air the turn is the opposite of the one taken when blocked. With winding 0, Right
    // becomes Down here but Up when blocked; another winding swaps the two.
    if (winding == 0) {
        if (code == CrawlDirection::Down) return CrawlDirection::Left;
        if (code == CrawlDirection::Left) return CrawlDirection::Up;
        if (code == CrawlDirection::Right) return CrawlDirection::Down;
        if (code == CrawlDirection::Up) return CrawlDirection::Right;
    } else {
        if (code == CrawlDirection::Down) return CrawlDirection::Right;
        if (code == CrawlDirection::Left) return CrawlDirection::Down;
        if (code == CrawlDirection::Right) return CrawlDirection::Up;
        if (code == CrawlDirection::Up) return CrawlDirection::Left;
    }
    return code;
}

// What a launch hands the weapon rows: its three values, b as an int, and the stage's gravity sign.
struct stLaunchValues {
    // The values come straight from the arguments because the launch code runs before Launch
    // stores them in Speed, Angle and Param; those fields still hold the previous shot's numbers
    // at that point.
    float a, b, c;
    int ib;
    float g;
};
using LaunchCode = void (*)(cPlayerBullet& s, const stLaunchValues& v);

// The weapons whose launch is more than their row, run after it.
void LaunchSword(cPlayerBullet& s, const stLaunchValues& v) {
    s.Vy = -12 * v.g;
    // b picks the strike: 0, 1, or the default branch of UpdateSwordSweep for the rest. The three
    // damages here replace the table value; any other b keeps it. Vy does not move the sword,
    // since the sweep assigns X and Y outright each frame.
    s.Direction = v.ib;
    if (v.ib == 0) s.Damage = 1.7f;
    if (v.ib == 1) s.Damage = 2.2f;
    if (v.ib == 2) {
        s.Damage = 8.0f;
        s.HitInvincibleTime = 40;
    }
}

// The ball's damage grows with the heroine's speed.
void LaunchBall(cPlayerBullet& s, const stLaunchValues&) {
    // Damage already holds the table value here. With Vx 5 and Vy -5 the bonus is (5 + 5) * 0.12 =
    // 1.2, and the doubled spell multiplies the sum, bonus included.
    s.Damage += (std::fabs(g_Player.Vx) + std::fabs(g_Player.Vy)) * 0.12f;
    if (Doubled(Ball)) s.Damage *= 1.5f;
}

void LaunchSpark(cPlayerBullet& s, const stLaunchValues&) {
    if (Doubled(Spark)) s.Damage *= 1.2f;
}

// c serves twice, as the row's damage and as the number of hits: c = 2.5 gives damage 2.5 and
// Trunc(3.5) = 3 hits.
void LaunchArrow(cPlayerBullet& s, const stLaunchValues& v) { s.HitsLeft = Trunc(v.c + 1); }

void LaunchBeachBall(cPlayerBullet& s, const stLaunchValues& v) {
    s.HitsLeft = Doubled(MagicalBeachBall) ? 4 : 2;
    // The first update moves the ball by this full value before StepBeachBall pulls on it. At 0.6
    // a frame the rise is used up after 20 frames.
    s.Vy = -12 * v.g;
}

// The row also takes c as the damage. A c below 1 leaves no hits, and Update then ends the shot on
// its first frame.
void LaunchChargeWater(cPlayerBullet& s, const stLaunchValues& v) { s.HitsLeft = Trunc(v.c); }

void LaunchControlBubble(cPlayerBullet& s, const stLaunchValues&) {
    // These hits are also spent on walls: HitWall takes one for every solid piece the bubble runs
    // into, instead of ending it.
    s.HitsLeft = Doubled(ControlBubble) ? 7 : 5;
    if (Doubled(ControlBubble)) s.Damage *= 1.2f;
}

// c = 1 launches the large bubble.
void LaunchAquaBubble(cPlayerBullet& s, const stLaunchValues& v) {
    // Launch keeps the same c in Param, where UpdateAquaBubble finds the size again to choose the
    // lifetime.
    const bool large = Trunc(v.c) == 1;
    s.Radius = large ? 25.0f : 15.0f;
    s.Damage = g_Player.MagicDamage[AquaBubble] + (large ? 1.0f : 0.0f);
    s.HitInvincibleTime = large ? 6 : 4;
}

void LaunchSplash(cPlayerBullet& s, const stLaunchValues&) { s.Life = 50; }

// The axe's wave takes a as its style.
void LaunchAxeWave(cPlayerBullet& s, const stLaunchValues& v) {
    // The wave has no row in the heroine's tables, so Launch starts its Stun at 0 and it must be
    // given here; its damage comes from c.
    s.Style = Trunc(v.a);
    s.Stun = 400;
}

// Spin: left as it was, (int)b, a random angle, or the row's value. Damage: the heroine's table value, c,
// or the row's value.
enum class eLaunchSpin : uint8_t { Keep, FromB, Random, Fixed };
// Table needs no work in ApplyLaunchRow, because Launch has put the heroine's value in Damage
// beforehand.
enum class eLaunchDamage : uint8_t { Table, FromC, Fixed };

// One weapon's launch: the values its row sets over the defaults (radius 1, one hit, no element, 10
// invincibility frames), then its code.
struct stLaunchRow {
    int weapon;
    float radius;
    int hitsLeft;
    eElement element;
    eShotStyle style;
    bool ignoresWalls;
    eLaunchSpin spin;
    int spinValue;
    int hitInvincibleTime;
    eLaunchDamage damage;
    float damageValue;
    LaunchCode code;
};

using S = eLaunchSpin;
using D = eLaunchDamage;
namespace St = ShotStyle;
namespace El = Element;

// The order of the rows is free, as they are found through kLaunchIndex. Element and several other
// values hold only until the first update, where StepWeapon sets its own: Fire starts with no
// element and becomes Fire there.
constexpr stLaunchRow kLaunchRows[] = {
    // weapon, radius, hits, element, style, walls ignored, spin, spin value, invincibility, damage, value,
    // code
    {0, 20, 100, El::Basic, St::Invisible, true, S::Random, 0, 29, D::Table, 0, nullptr},  // the plain swing
    {BasicShotLarge, 20, 100, El::BasicLarge, St::Invisible, true, S::Random, 0, 29, D::Table, 0, nullptr},
    {kWeaponBigWave, 35, 100, El::Water, St::BigWave, true, S::Fixed, 0x4000, 23, D::Fixed, 10, nullptr},
    {Fire, 15, 1, El::None, St::Fireball, false, S::FromB, 0, 7, D::Table, 0, nullptr},
    {Ice, 15, 1, El::Basic, St::IceShard, false, S::FromB, 0, 8, D::Fixed, 0.6f, nullptr},
    {MagicalSword, 34, 10, El::Basic, St::Sword, false, S::FromB, 0, 17, D::Table, 0, LaunchSword},
    {DashBroom, 70, 20, El::Basic, St::Invisible, true, S::FromB, 0, 20, D::Table, 0, nullptr},
    {Ball, 1, 10, El::None, St::Invisible, true, S::Keep, 0, 9, D::Table, 0, LaunchBall},
    {Spark, 40, 1, El::Basic, St::Invisible, true, S::FromB, 0, 12, D::Table, 0, LaunchSpark},
    {MagicalArrow, 15, 1, El::Basic, St::Arrow, false, S::FromB, 0, 10, D::FromC, 0, LaunchArrow},
    {MagicalBeachBall, 15, 1, El::Basic, St::BeachBall, false, S::FromB, 0, 13, D::Table, 0, LaunchBeachBall},
    {GroundSpark, 15, 1, El::Basic, St::Crawler, false, S::FromB, 0, 17, D::Table, 0, nullptr},
    {Thunder, 15, 3, El::Basic, St::Bolt, false, S::FromB, 0, 17, D::Table, 0, nullptr},
    {ChargeWater, 15, 1, El::Basic, St::WaterJet, false, S::FromB, 0, 10, D::FromC, 0, LaunchChargeWater},
    {MagicalAxe, 40, 100, El::Blast, St::Invisible, true, S::Random, 0, 40, D::FromC, 0, nullptr},
    {ControlBubble, 30, 1, El::Basic, St::Bubble, false, S::FromB, 0, 10, D::Table, 0, LaunchControlBubble},
    {AquaBubble, 15, 1, El::Basic, St::Bubble, false, S::FromB, 0, 10, D::Table, 0, LaunchAquaBubble},
    {Splash, 15, 1, El::Water, St::Droplet, false, S::FromB, 0, 7, D::Table, 0, LaunchSplash},
    {PetitStar, 20, 1, El::Star, St::Star, false, S::Keep, 0, 5, D::Table, 0, nullptr},
    {ForceRing, 15, 2, El::None, St::Ring, false, S::FromB, 0, 11, D::Table, 0, nullptr},
    {WindCutter, 15, 1, El::None, St::Cutter, false, S::FromB, 0, 8, D::Table, 0, nullptr},
    {kWeaponAxeWave, 50, 100, El::Blast, St::Invisible, true, S::Fixed, 0, 40, D::FromC, 0, LaunchAxeWave},
};

// One past the highest weapon number that has a row. A row for a higher number needs this limit
// raised with it.
constexpr int kLaunchWeaponLimit = kWeaponBigWave + 1;

// The row of each weapon number; -1 for a weapon without one.
constexpr std::array<int, kLaunchWeaponLimit> MakeLaunchIndex() {
    std::array<int, kLaunchWeaponLimit> index{};
    index.fill(-1);
    // Each row is filed under its weapon number, so with two rows for one weapon the later would
    // win. A number at or past the limit would write outside the array, which a constant
    // expression does not allow, so it stops the build.
    for (size_t i = 0; i < std::size(kLaunchRows); ++i)
        index[static_cast<size_t>(kLaunchRows[i].weapon)] = static_cast<int>(i);
    return index;
}
constexpr std::array<int, kLaunchWeaponLimit> kLaunchIndex = MakeLaunchIndex();

void ApplyLaunchRow(cPlayerBullet& s, const stLaunchRow& row, const stLaunchValues& v) {
    s.Radius = row.radius;
    s.HitsLeft = row.hitsLeft;
    s.Element = row.element;
    s.Style = row.style;
    // The flag is only raised, never lowered, and relies on Launch having cleared it.
    if (row.ignoresWalls) s.IgnoresWalls = 1;
    if (row.damage == eLaunchDamage::FromC) s.Damage = v.c;
    if (row.damage == eLaunchDamage::Fixed) s.Damage = row.damageValue;
    if (row.spin == eLaunchSpin::FromB) s.Spin = v.ib;
    if (row.spin == eLaunchSpin::Random) s.Spin = RandomAngle();
    if (row.spin == eLaunchSpin::Fixed) s.Spin = row.spinValue;
    s.HitInvincibleTime = row.hitInvincibleTime;
    // The weapon's own code comes last so that it can override or build on the row: LaunchBall
    // adds to the damage and LaunchSword replaces the invincibility time.
    if (row.code != nullptr) row.code(s, v);
}

// Weapon steps of StepWeapon that are more than a life, an element and a hit stop.

// The axe's wave shrinks by 2 pixels a frame from 48.
void StepAxeWave(cPlayerBullet& s) {
    // Sets the size on the first update over the row's 50, then 46, 44 and so on. The wave ends at
    // frame 24, when the radius has come down to 48 - 23 * 2 = 2.
    if (s.Frame <= 1) {
        s.Radius = 48;
    } else if (s.Radius > 2) {
        s.Radius -= 2;
    }
    s.Life = 24;
}

// The arrow droops after flying 2 x Speed frames; a strong arrow flies through walls.
void StepArrow(cPlayerBullet& s) {
    // At Speed 10 the droop starts on frame 20. Angle 0x4000 points straight down, so under normal
    // gravity a shot flying right (0) turns up the scale by 50 and one flying left (0x8000) turns
    // down it, and both tip towards the ground.
    if (static_cast<float>(s.Frame) >= 2 * s.Speed) {
        const int g = GravitySign();
        s.Angle += s.Angle > 0x4000 ? -50 * g : 50 * g;
    }
    // On the first update this sees the raw launch damage, since Update scales it only after
    // StepWeapon; from the second update on it sees the scaled one. Once set, the flag stays until
    // the next launch.
    if (s.Damage >= 10) s.IgnoresWalls = 1;
    s.HitStopTime = 7;
}

// The broom stays 30 pixels to one side of the heroine, by her facing.
void StepDashBroom(cPlayerBullet& s) {
    const cPlayer& p = g_Player;
    // Replaces the move Update has just made, so the broom's Speed and Angle have no say in where
    // it is.
    s.X = p.X + (p.Facing() == 0 ? 30.0f : -30.0f);
    s.Y = p.Y;
    s.HitInvincibleTime = 30;
    s.Life = 35;
    s.HitStopTime = 15;
}

// The ball sits on the heroine (4 pixels up) and lasts 2 frames unless launched again.
void StepBall(cPlayerBullet& s) {
    s.X = g_Player.X;
    s.Y = g_Player.Y - 4;
    s.Radius = 48;
    s.HitInvincibleTime = 15;
    // Update ends a shot once Frame reaches Life, so frame 1 passes and frame 2 ends it. A new
    // launch sets Frame back to 0 and keeps the ball going.
    s.Life = 2;
    s.Element = Element::Ball;
    s.HitStopTime = 12;
}

// The beach ball falls with the gravity, at most 15 pixels a frame.
void StepBeachBall(cPlayerBullet& s) {
    const float gf = static_cast<float>(GravitySign());
    // The clamp works on both signs, so it limits the fall under either gravity. The new Vy is
    // used from the next frame, as Update has already moved the ball.
    s.Vy = std::clamp(s.Vy + 0.6f * gf, -15.0f, 15.0f);
    s.HitInvincibleTime = 35;
    s.Element = Element::Ball;
    s.HitStopTime = 11;
}

}  // namespace

void cPlayerBullet::SetPosition(const float* x, const float* y) {
    // Previous and spawn positions start equal to the current one, so the shot has no movement
    // behind it yet. The box is built from the Radius in place at the call; a radius changed
    // afterwards needs RefreshBox.
    SpawnX = X = PrevX = *x;
    SpawnY = Y = PrevY = *y;
    Top = *y - Radius;
    Left = *x - Radius;
    Right = *x + Radius;
    Bottom = *y + Radius;
}

void cPlayerBullet::RefreshBox() {
    Left = X - Radius;
    Right = X + Radius;
    // Under reversed gravity Top holds the larger y, the edge against gravity. Code that needs
    // plain geometric edges has to pass the box through Edges first.
    if (GravitySign() == -1) {
        Top = Y + Radius;
        Bottom = Y - Radius;
    } else {
        Top = Y - Radius;
        Bottom = Y + Radius;
    }
}

// Prepares the slot in a fixed order: defaults, table values, the weapon's row and code, then the
// arguments. Vy, Direction and Spin are not reset here; Vanish clears the first two, so a shot
// launched again while still active carries them over unless its launch code sets them.
void cPlayerBullet::Launch(float x, float y, int weapon, float a, float b, float c) {
    const cPlayer& p = g_Player;
    const float g = static_cast<float>(GravitySign());
    WaterSparkDone = 0;
    IgnoresWalls = 0;
    Life = 999;
    HitsLeft = 1;
    Radius = 1.0f;
    InWater = 0;
    Element = Element::None;
    // The tables have rows 0-69 only: the waves (100, 101) and anything else start from nothing.
    const bool inTable = weapon >= 0 && weapon < kMagicTableSize;
    Damage = inTable ? p.MagicDamage[weapon] : 0.0f;
    Stun = inTable ? p.MagicStun[weapon] : 0.0f;
    HitInvincibleTime = 10;
    HitStopTime = 5;
    // b as an int has several uses: it is the flight angle, the Spin of many weapons, the sword's
    // strike and the crawler's winding.
    const int ib = Trunc(b);
    // A negative number, one past the limit or one without a row keeps the defaults above: radius
    // 1, one hit and no element.
    if (weapon >= 0 && weapon < kLaunchWeaponLimit && kLaunchIndex[static_cast<size_t>(weapon)] >= 0)
        ApplyLaunchRow(*this, kLaunchRows[kLaunchIndex[static_cast<size_t>(weapon)]], {a, b, c, ib, g});
    // Update counts before it does anything else, so the first update sees Frame 1; the steps that
    // test for Frame <= 1 depend on this.
    Frame = 0;
    DrawCounter = 0;
    Active = 1;
    Kind = weapon;
    X = x;
    Y = y;
    // The axe's wave takes a as its style and stands still.
    Speed = weapon == kWeaponAxeWave ? 0.0f : a;
    Angle = ib;
    // For the swing and the aqua bubble a Param of 1 picks a variant; the wind cutter advances it
    // as a phase while in water.
    Param = Trunc(c);
}

// Moves the shot first, then lets StepWeapon adjust or replace the position, then handles water
// and the end of the shot, and scales the damage last. Expects an active shot: Vanish leaves Kind
// at 0, which is also the plain swing.
void cPlayerBullet::Update() {
    ++Frame;
    // The crawler's Angle holds its winding, not a heading, so MoveByDirection moves it instead.
    if (Kind != GroundSpark) {
        X += GetCos(Angle) * Speed;
        Y += GetSin(Angle) * Speed + Vy;
    }
    StepWeapon();
    // A weapon step may have ended the shot and cleared its Kind and Frame; going on would treat
    // it as a fresh swing on frame 0.
    if (!Active) return;
    if (InWater == 1 && !MeetWater()) return;
    if (Frame >= Life || HitsLeft <= 0) {
        Vanish();
        return;
    }
    // Done once, after StepWeapon, because only then is the element final. An AttackPower of 10 is
    // neutral: a raw damage of 2 with a multiplier of 1.5 stays at 3, and a power of 20 makes it
    // 6.
    if (Frame <= 1) {
        const cPlayer& p = g_Player;
        Damage *= ClassMultiplier(Element);
        Damage = p.AttackPower * 0.1f * Damage;
    }
}

void cPlayerBullet::StepWeapon() {
    const cPlayer& p = g_Player;
    // Life, Element and hit stop are written again on every frame, so for most weapons they
    // replace what the launch put there. A weapon without a case keeps its launch values, up to
    // the default life of 999 frames.
    switch (Kind) {
        case 0:
        case BasicShotLarge:
            UpdateSwing();
            Life = 25;
            HitStopTime = 13;
            break;
        case MagicalAxe:
            UpdateAxeOrbit();
            Life = 26;
            break;
        case kWeaponAxeWave:
            StepAxeWave(*this);
            break;
        case Fire:
            Life = 40;
            Element = Element::Fire;
            HitStopTime = 1;
            break;
        case ForceRing:
            UpdateForceRing();
            break;
        case Splash:
            Life = 120;
            Element = Element::Water;
            HitStopTime = 2;
            break;
        case WindCutter:
            UpdateWindCutter();
            break;
        case Ice:
            Life = 42;
            Element = Element::Ice;
            HitStopTime = 3;
            break;
        case GroundSpark:
            // While the heroine is in water the crawler counts its water spark as already made, so
            // MeetWater spawns none.
            if (p.InWater) WaterSparkDone = 1;
            Life = 720;
            Element = Element::Thunder;
            HitStopTime = 5;
            MoveByDirection();
            break;
        case Spark:
            // Set on every frame before Update reaches MeetWater, so this weapon never leaves a
            // spark object in water.
            WaterSparkDone = 1;
            Radius = Doubled(Spark) ? 60.0f : 45.0f;
            Life = 12;
            Element = Element::Thunder;
            HitStopTime = 4;
            break;
        case Thunder:
            Element = Element::Thunder;
            break;
        case MagicalSword:
            UpdateSwordSweep();
            break;
        case MagicalArrow:
            StepArrow(*this);
            break;
        case ChargeWater:
            UpdateChargeWater();
            break;
        case DashBroom:
            StepDashBroom(*this);
            break;
        case Ball:
            StepBall(*this);
            break;
        case MagicalBeachBall:
            StepBeachBall(*this);
            break;
        case AquaBubble:
            UpdateAquaBubble();
            break;
        case ControlBubble:
            UpdateControlBubble();
            break;
        default:
            break;
    }
}

void cPlayerBullet::UpdateForceRing() {
    // The ring slows, turns and comes back; its damage grows a little every frame and is rescaled by the
    // attack power every frame.
    if (Frame >= 10) Speed = std::max(Speed - 0.24f, -14.0f);
    // Resetting to 1.7 before the attack power is applied keeps the factor from compounding
    // without end. At AttackPower 20 a ring at the limit leaves each frame with 3.4, is put back
    // to 1.7 on the next and leaves with 3.4 again.
    if (Damage < 1.7f) {
        Damage += 0.005f;
    } else {
        Damage = 1.7f;
    }
    if (Stun < 25) Stun += 0.01f;
    Damage = g_Player.AttackPower * 0.1f * Damage;
    Life = 180;
    Element = Element::Blade;
    HitStopTime = 4;
}

void cPlayerBullet::UpdateWindCutter() {
    Life = 50;
    // Water halves the braking, delays it from frame 3 to frame 14 and lengthens the life, so the
    // cutter travels further there.
    if (InWater) {
        Life = 90;
        if (Frame >= 14) Speed -= 0.3f;
        // Phase of the bubble trail: at 6000 a frame a full turn of 65536 takes about 11 frames,
        // and the bubbles weave 20 pixels above and below the shot.
        Param += 6000;
        const float ex = X + GetRandomFloat(-10, 10);
        SpawnEffect({.x = ex, .y = Y + 20 * GetSin(Param), .kind = EffectKind::WaterBubble});
    } else if (Frame >= 3) {
        Speed -= 0.6f;
    }
    Element = Element::Blade;
    HitStopTime = 2;
    // The cutter normally ends by slowing down, not by age: launched at 12 in air it drops 0.6 a
    // frame from frame 3 and falls below 1 on frame 21. One launched at 1 or less ends at once.
    if (Speed <= 1) {
        Speed = 0;
        Vanish();
    }
}

void cPlayerBullet::UpdateChargeWater() {
    // Braking and the pull of gravity stop together. Once Speed has run out, Vy stays as it is and
    // the jet falls at a steady rate.
    if (Frame >= 4 && Speed >= 0.1f) {
        Speed -= 0.24f;
        Vy += 0.2f * static_cast<float>(GravitySign());
    }
    // On even frames only, a shard leaves within 3000 units either side of the flight angle.
    if (Frame % 2 == 0)
        SpawnEffect({.x = X,
                     .y = Y,
                     .kind = EffectKind::Shard,
                     .speed = 49,
                     .angle = Angle - 3000 + GetRandomInt(0, 6000)});
    Element = Element::Water;
    HitStopTime = 8;
}

void cPlayerBullet::UpdateAquaBubble() {
    const int g = GravitySign();
    Vy = -0.3f * static_cast<float>(g);
    // Direction is a bobbing phase for this weapon, not a crawl direction. At 600 a frame one full
    // bob takes about 109 frames, and up to 2 pixels a frame are added to the steady rise of 0.3
    // against gravity.
    Direction += -600 * g;
    Y += 2 * GetSin(Direction);
    HitInvincibleTime = 10;
    Life = Param == 1 ? 220 : 150;
    Element = Element::Water;
    HitStopTime = 6;
}

void cPlayerBullet::UpdateControlBubble() {
    // Letting go of the key ends the bubble, and Vanish then also releases the heroine from her
    // cast.
    if (!ButtonHeld(eKeySlot::Magic)) {
        Vanish();
        return;
    }
    // With Angle 0 the cosine is 1 and the sine 0, so Speed becomes the signed horizontal velocity
    // and Vy the vertical one. HitWall counts on this when it backs the bubble out.
    Angle = 0;
    // Each key changes the velocity by 0.3 up to 8. With no key held the bubble keeps drifting,
    // and a change shows on the next frame because the move is already made.
    if (ButtonHeld(eKeySlot::Up)) Vy = std::max(Vy - 0.3f, -8.0f);
    if (ButtonHeld(eKeySlot::Down)) Vy = std::min(Vy + 0.3f, 8.0f);
    if (ButtonHeld(eKeySlot::Left)) Speed = std::max(Speed - 0.3f, -8.0f);
    if (ButtonHeld(eKeySlot::Right)) Speed = std::min(Speed + 0.3f, 8.0f);
    HitInvincibleTime = 12;
    Element = Element::Water;
    HitStopTime = 5;
}

// Returns false when the shot has ended in the water, which makes Update stop at once. Thunder
// leaves a single spark object per launch, guarded by WaterSparkDone.
bool cPlayerBullet::MeetWater() {
    if (Element == Element::Thunder && !WaterSparkDone) {
        cCharacterManagerObj.SpawnObject({.x = X, .y = Y, .type = kWaterSparkType, .startActive = 1.0f});
        WaterSparkDone = 1;
    }
    // With the count in Update, fire ages 5 frames per update under water, so its life of 40 is
    // spent in 8 updates instead of 40.
    if (Element == Element::Fire) Frame += 4;
    // Ice hands over to an object 40 pixels ahead that takes its speed and angle. The object must
    // be spawned before Vanish, which clears Speed.
    if (Element == Element::Ice) {
        cCharacterManagerObj.SpawnObject({.x = X + 40 * GetCos(Angle),
                                          .y = Y,
                                          .type = kIceBulletType,
                                          .speed = Speed,
                                          .angle = static_cast<float>(Angle),
                                          .startActive = 1.0f});
        PlaySeWithCooldown(kFreezeSound);
        Vanish();
        return false;
    }
    return true;
}

void cPlayerBullet::UpdateSwing() {
    const cPlayer& p = g_Player;
    // The swing lives only as long as the heroine is in one of these two action states; if she
    // leaves them early, the shot ends with them.
    if (p.ActionState != 50 && p.ActionState != 51) {
        Vanish();
        return;
    }
    const int g = GravitySign();
    const int f = p.Facing();
    const bool lower = Param == 1;  // the shot launched with c = 1
    Radius = 23;
    if (lower) {
        Speed = Frame < 10 ? 5.0f : 14.0f;
    } else {
        Speed = Frame < 10 ? 7.0f : 19.0f;
    }
    const int mirror = f == 0 ? 1 : -1;
    // The path is steered by turning the heading: ten frames at 1520 wind it back about 83
    // degrees, frame 11 reverses it, and the faster second part turns the other way at 2800.
    // Update has already moved the shot, so each new angle takes effect on the next frame.
    if (Frame <= 10) {
        Angle += -1520 * g * mirror;
    } else if (Frame == 11) {
        Angle += (!lower && f == 1) ? 0x8000 * g : 0x8000;
    } else if (Frame <= 25) {
        Angle += 2800 * g * mirror;
    } else {
        Angle += 2050 * g * mirror;
    }
    if (!lower) {
        SpawnEffect({.x = X, .y = Y, .kind = EffectKind::VariantParticle, .speed = 3, .angle = Angle});
        if (Frame >= 10) {
            const int along = Angle + f * 0x8000 - 0x4000;
            SpawnEffect({.x = X + 7 * GetCos(along),
                         .y = Y + 7 * GetSin(along),
                         .kind = EffectKind::Spark,
                         .speed = 4,
                         .angle = Angle,
                         .alpha = 220,
                         .alphaStep = -6});
        }
        const float rx = RandomWhole(-25, 25);
        const float ry = RandomWhole(-25, 25);
        SpawnEffect({.x = X + rx, .y = Y + ry, .kind = EffectKind::VariantParticle, .speed = 2});
        if (Kind == BasicShotLarge) SpawnEffect({.x = X, .y = Y, .kind = EffectKind::Shard, .angle = Angle});
    }
    // Carried along with her by last frame's step.
    X -= p.PositionHistory[0][1] - p.PrevX;
    // The subtraction is the other way round from what one may expect: with a history value of 100
    // and a PrevY of 104 it takes away -4, so the shot moves 4 down with her. Index 0 of the
    // history is x, 1 is y.
    Y -= p.PositionHistory[1][1] - p.PrevY;
}

void cPlayerBullet::UpdateAxeOrbit() {
    const cPlayer& p = g_Player;
    const int g = GravitySign();
    const bool right = p.Facing() == 0;
    Radius = 40;
    Speed = 7;
    // Starts behind her and turns about 9 degrees a frame. Facing right under normal gravity it
    // passes over her head and comes down in front, some 225 degrees in the 25 frames before its
    // life of 26 runs out.
    if (Frame <= 1) Angle = right ? 0x8000 : 0;
    Angle += right ? 1638 * g : -1638 * g;
    // The position is set from the heroine's own, which discards the move Update made with Speed
    // 7, so the orbit stays at 58 pixels while she moves.
    X = p.X + 58 * GetCos(Angle);
    Y = p.Y + 58 * GetSin(Angle);
}

void cPlayerBullet::UpdateSwordSweep() {
    const cPlayer& p = g_Player;
    const bool left = p.Facing() == 1;
    const float m = left ? -1.0f : 1.0f;  // mirrors every x offset
    const int f = Frame;
    const float ff = static_cast<float>(f);
    Element = Element::Blade;
    // The sword's row has it stopped by walls; this lets it pass from the first update on, and the
    // radius of 50 replaces the row's 34.
    IgnoresWalls = 1;
    Radius = 50;
    const auto trailEffect = [&] {
        // Sparks fly forwards within 3000 units of her facing: around 32768, half a turn, to the
        // left and around 0 to the right.
        const int angle = left ? GetRandomInt(29768, 35768) : GetRandomInt(-3000, 3000);
        SpawnEffect({.x = TrailX, .y = TrailY, .kind = EffectKind::Shard, .speed = 19, .angle = angle});
    };
    switch (Direction) {
        case 0:
            Y = p.PrevY - 20;
            // Reaches out 5 pixels a frame and then comes back: 19 in front on frame 1, 74 on
            // frame 12, 85 on frame 13, then down to 55 on frame 19.
            X = f <= 12 ? p.X + m * (14 + 5 * ff) : p.X + m * (80 - (5 * ff - 70));
            // The trail point is placed on the first frame and from then on moved by her velocity
            // plus a drift of its own, so it must run on every frame. Effects start on frame 2,
            // once the point exists.
            if (f <= 1) {
                TrailX = X;
                TrailY = Y - 30;
            } else if (f <= 6) {
                TrailX += p.Vx + 6 * m;
                TrailY += p.Vy + 3;
            } else {
                TrailX += p.Vx - 8 * m;
                TrailY += p.Vy + 5;
            }
            if (f >= 2) trailEffect();
            Life = 20;
            HitStopTime = 6;
            break;
        case 1:
            // This strike comes down from 46 pixels above her to 26 below over frames 1 to 19,
            // while X goes out and back as in the first one.
            Y = p.PrevY - 50 + 4 * ff;
            X = f <= 12 ? p.X + m * (8 + 4 * ff) : p.X + m * (70 - (4 * ff - 56));
            if (f <= 1) {
                TrailX = X - 50 * m;
                TrailY = Y - 38;
            } else if (f <= 14) {
                TrailX += p.Vx + 9 * m;
                TrailY += p.Vy + 6.5f;
            } else {
                TrailX += p.Vx - 14 * m;
                TrailY += p.Vy + 3;
            }
            if (f >= 2) trailEffect();
            Life = 20;
            HitStopTime = 9;
            break;
        default:
            // The rising strike: it climbs 2 pixels a frame at a fixed 50 in front of her, and its
            // sparks fly within 3000 units of straight up (-16384).
            Y = p.PrevY - 30 - 2 * ff;
            X = p.PrevX + 50 * m;
            if (f <= 1) {
                TrailX = X - 10 * m;
                TrailY = Y - 30;
            } else {
                TrailX += p.Vx;
                TrailY += p.Vy;
            }
            const int angle = GetRandomInt(-19384, -13384);  // drawn before x, as it always has been
            SpawnEffect({.x = TrailX + RandomWhole(-40, 40),
                         .y = TrailY,
                         .kind = EffectKind::Shard,
                         .speed = 180,
                         .angle = angle});
            Life = 24;
            HitStopTime = 28;
            break;
    }
}

void cPlayerBullet::MoveByDirection() {
    const float w = static_cast<float>(g_Map.WidthPx);
    const float h = static_cast<float>(g_Map.HeightPx);
    // Tested before the move, with a margin of 5 pixels around the map: on a map 640 wide the
    // crawler ends at X 645. Without it one that finds no surface would go on until its life of
    // 720 is over.
    if (X <= -5 || X - 5 >= w || Y <= -5 || Y - 5 >= h) {
        Vanish();
        return;
    }
    switch (Direction) {
        // Only Fall follows the gravity; the other four are fixed directions on the screen.
        case CrawlDirection::Fall:
            Y += Speed * static_cast<float>(GravitySign());
            break;
        case CrawlDirection::Down:
            Y += Speed;
            break;
        case CrawlDirection::Left:
            X -= Speed;
            break;
        case CrawlDirection::Right:
            X += Speed;
            break;
        case CrawlDirection::Up:
            Y -= Speed;
            break;
        default:
            break;
    }
    // The scan below works on the box, so it has to be brought up to the new position first. Edges
    // then undoes the exchange that RefreshBox makes under reversed gravity.
    RefreshBox();
    const stEdges s = Edges(Top, Left, Right, Bottom);
    const int winding = Angle;
    // Gathered over all chips and objects before a single turn is decided, so the order in which
    // surfaces are scanned does not matter.
    bool blocked = false, alongside = false;
    for (const auto& chip : cCharacterManagerObj.MapHitObjects) {
        if (!chip->Collides && !chip->IsPlatform) continue;
        CrawlTest(s, Edges(chip->Top, chip->Left, chip->Right, chip->Bottom), Direction, winding, blocked,
                  alongside);
    }
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const cEnemyObjectBase& o = *objects[i];
        if (!o.IsActive || o.IsDead || !(o.IsSolid || o.Kind == kSolidObjectKind)) continue;
        CrawlTest(s, Edges(o.Top, o.Left, o.Right, o.Bottom), Direction, winding, blocked, alongside);
    }
    Direction = CrawlTurn(Direction, winding, blocked, alongside);
}

void cPlayerBullet::CheckHits() {
    // Cleared on each call, even for shots that ignore walls, which is why it stands before the
    // early return.
    SpeedFieldDone = 0;
    if (IgnoresWalls) return;
    const float r = Radius;
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const cEnemyObjectBase& o = *objects[i];
        if (!o.IsActive || o.IsDead || !o.IsSolid) continue;
        bool hit;
        // Boxes need a real overlap, touching edges do not count; round objects count from the
        // moment the two circles touch. The shot is taken as a square of side 2r against boxes. X
        // and Y are read afresh for each test, as HitWall may have moved a control bubble back.
        if (o.BoxHit) {
            const stEdges e = Edges(o.Top, o.Left, o.Right, o.Bottom);
            hit = e.Left < X + r && e.Right > X - r && e.Top < Y + r && e.Bottom > Y - r;
        } else {
            hit = std::hypot(X - o.DrawX, Y - o.DrawY) <= r + o.Radius;
        }
        if (hit) HitWall();
    }
    for (const auto& chip : cCharacterManagerObj.MapHitObjects) {
        if (!chip->IsActive || !chip->IsSolid) continue;
        const stEdges e = Edges(chip->Top, chip->Left, chip->Right, chip->Bottom);
        if (!(e.Left < X + r && e.Right > X - r && e.Top < Y + r && e.Bottom > Y - r)) continue;
        // Slopes take the shot only past their diagonal; the top is the edge against gravity.
        const float top = chip->Top;
        const float bottom = chip->Bottom;
        const bool plain = chip->SlopeAngleA == 0 && chip->SlopeAngleB == 0;
        // The test uses the shot's centre. For a chip with Left 0 and Top 0 and SlopeAngleB at 30
        // or more, a centre at (10, 20) hits because 20 > 10, while (20, 10) is still in the open
        // half. SlopeAngleA mirrors this from the right edge, and EdgeKind 7 and 9 measure from
        // the bottom.
        const bool hit = plain || (chip->SlopeAngleB >= 30 && (Y - top) > (X - chip->Left)) ||
                         (chip->SlopeAngleA >= 30 && (Y - top) > (chip->Right - X)) ||
                         (chip->EdgeKind == 7 && (bottom - Y) > (X - chip->Left)) ||
                         (chip->EdgeKind == 9 && (bottom - Y) > (chip->Right - X));
        if (hit) HitWall();
    }
}

void cPlayerBullet::HitWall() {
    if (Kind == ControlBubble) {
        --HitsLeft;
        // Steps back by the present velocity and stops, so the bubble does not lose a hit again on
        // the next frame just by resting where it struck. The player can steer it away until its
        // hits are gone.
        X -= Speed;
        Y -= Vy;
        Speed = 0;
        Vy = 0;
        return;
    }
    if (Kind == AquaBubble) {
        Vanish();
        return;
    }
    // Every weapon that gets this far ends here; fire only skips the two streaks. The effects are
    // spawned first because they need Kind and Angle, and Vanish sets Kind to 0.
    if (Kind != Fire) {
        for (int i = 0; i < 2; ++i)
            SpawnEffect({.x = X,
                         .y = Y + 2,
                         .kind = EffectKind::LongStreak,
                         .angle = Angle - 4000 + GetRandomInt(0, 8000)});
    }
    const float bx = X - 15 + RandomWhole(0, 30);
    const float by = Y - 15 + RandomWhole(0, 30);
    SpawnEffect({.x = bx, .y = by, .kind = Kind == Fire ? 34 : 63});
    Vanish();
}

// The single way a shot ends, by age, hits, walls, water or its own step. Effects and sounds are
// chosen first, since they need the Kind that is cleared below.
void cPlayerBullet::Vanish() {
    if (Kind == ControlBubble || Kind == AquaBubble) {
        PlaySeWithCooldown(kBubbleBreakSound);
        for (int i = 0; i < 10; ++i) {
            const int angle = RandomAngle();
            SpawnEffect({.x = X + 30 * GetCos(angle),
                         .y = Y + 30 * GetSin(angle),
                         .kind = EffectKind::FlatShard,
                         .speed = 19,
                         .angle = angle});
        }
    } else if (Kind == MagicalBeachBall) {
        PlaySeWithCooldown(kBubbleBreakSound);
        // Eleven steps of 5957 come to 65527, almost exactly one full turn, so the particles leave
        // in an even ring.
        for (int i = 0; i < 11; ++i)
            SpawnEffect({.x = X, .y = Y, .kind = EffectKind::VariantParticle, .speed = 5, .angle = 5957 * i});
    }
    // The heroine's cast lasts as long as the bubble, so every end of it has to set her cast and
    // action states back to 0 and start the cooldown of 20; otherwise she would stay in the cast.
    if (Kind == ControlBubble) {
        cPlayer& p = g_Player;
        p.CastFrame = 0;
        p.CastState = 0;
        p.ActionState = 0;
        p.MagicCooldown[0] = 20;
        PlaySeWithCooldown(kBubbleBreakSound);
    }
    // Launch does not reset Vy or Direction, so they must be cleared here or the next shot in this
    // slot would drift with the old values. Life, HitsLeft, Radius and Damage may stay, as Launch
    // sets them again.
    Vy = 0;
    Speed = 0;
    Kind = 0;
    Frame = 0;
    Style = ShotStyle::Invisible;
    Direction = 0;
    Active = 0;
}

void cPlayerBullet::SpawnHitSparks() {
    for (int i = 0; i < 5; ++i) {
        // The angle is 24768 to 40768 past the flight angle, which is half a turn give or take
        // 8000, so the sparks fly back the way the shot came.
        SpawnEffect({.x = X + Radius,
                     .y = Y + Radius + 2,
                     .kind = EffectKind::LongStreak,
                     .angle = Angle + 24768 + GetRandomInt(0, 16000)});
    }
}
