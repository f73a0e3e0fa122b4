// The heroine's shots on the recording kit: the pool probe, the launch rows, the first update's damage
// scaling, the per-kind steps (swing, ring, cutter, bubble), water, the crawler's turns on hand-built
// chips, walls, the end of a shot and the pictures of each style. Every expected value is worked out by hand
// from the weapon tables (the sample's tables give every weapon damage 1.0 and stun 10.0; the tests set
// their own).
#include "game/player/player_bullet.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "tests/game/player/player_fixture.h"

namespace {

using playertest::Hold;
using namespace MagicKind;

class PlayerBulletTest : public playertest::ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        // Spells of no row: nothing is doubled unless a case says so.
        g_Player.EquippedMagic[0] = g_Player.EquippedMagic[1] = None;
    }

    static CharacterManager& M() { return cCharacterManagerObj; }

    // Launches one shot into the next free entry and returns it.
    static cPlayerBullet& Launch(float x, float y, int weapon, float a, float b, float c) {
        const int before = M().PlayerShotCursor;
        M().CreatePlayerShot(x, y, weapon, a, b, c);
        return *M().PlayerShots[static_cast<size_t>(before)];
    }

    static int Live() {
        int n = 0;
        for (const cPlayerBullet* s : M().PlayerShots) n += s->Active;
        return n;
    }

    static std::vector<cEnemyObjectBase*> ObjectsOfKind(int kind) {
        std::vector<cEnemyObjectBase*> found;
        for (auto& o : M().Objects) {
            if (o->Kind == kind) found.push_back(o.get());
        }
        return found;
    }
};

// 201 entries, the cursor 0..200. Each launch into a free entry takes the cursor's entry and moves on; the
// 201st takes entry 200 and the cursor wraps to 0. The 202nd probes 0 (live) -> 1 (live) -> 2, which is
// live too: nothing launches and the cursor moves on to 3. Once entry 3 ends, the next launch finds it.
TEST_F(PlayerBulletTest, PoolProbesTwiceAndDropsTheShotWhenThreeAreLive) {
    for (int i = 0; i < 201; ++i) M().CreatePlayerShot(100, 100, Fire, 10, 0, 25);
    EXPECT_EQ(201, Live());
    EXPECT_EQ(0, M().PlayerShotCursor);
    M().CreatePlayerShot(100, 100, Ice, 7, 0, 0);
    EXPECT_EQ(201, Live());
    EXPECT_EQ(3, M().PlayerShotCursor);
    for (const cPlayerBullet* s : M().PlayerShots) EXPECT_EQ(Fire, s->Kind);
    M().PlayerShots[3]->Vanish();
    M().CreatePlayerShot(100, 100, Ice, 7, 0, 0);
    EXPECT_EQ(Ice, M().PlayerShots[3]->Kind);
    EXPECT_EQ(4, M().PlayerShotCursor);
}

// The launch rows. Damage starts from the table (1.0) for weapons 0-69; the waves and anything past the
// table start from 0 (weapon 70 reads no table entry at all) and take what their row sets.
TEST_F(PlayerBulletTest, LaunchFillsTheWeaponsRow) {
    struct Case {
        int weapon;
        float a, b, c;
        float radius;
        int hits, element, style, invincible, ignoresWalls;
        float damage, stun;
    } const cases[] = {
        {0, 0, 0, 1, 20, 100, 1, 0, 29, 1, 1.0f, 10},
        {BasicShotLarge, 0, 0, 0, 20, 100, 2, 0, 29, 1, 1.0f, 10},
        {kWeaponBigWave, 14, 0, 0, 35, 100, 6, 101, 23, 1, 10.0f, 0},
        {Fire, 10, 3000, 25, 15, 1, 0, 1, 7, 0, 1.0f, 10},
        {Ice, 7, 0, 0, 15, 1, 1, 3, 8, 0, 0.6f, 10},
        {MagicalSword, 0, 0, 0, 34, 10, 1, -1, 17, 0, 1.7f, 10},
        {MagicalSword, 0, 1, 0, 34, 10, 1, -1, 17, 0, 2.2f, 10},
        {MagicalSword, 0, 2, 0, 34, 10, 1, -1, 40, 0, 8.0f, 10},
        {DashBroom, 0, 0, 0, 70, 20, 1, 0, 20, 1, 1.0f, 10},
        {Spark, 5, 0, 0, 40, 1, 1, 0, 12, 1, 1.0f, 10},
        {MagicalArrow, 12, 0, 3.5f, 15, 4, 1, 2, 10, 0, 3.5f, 10},  // hits (int)(3.5 + 1)
        {MagicalBeachBall, 3, 0, 0, 15, 2, 1, 6, 13, 0, 1.0f, 10},
        {GroundSpark, 8, 1, 0, 15, 1, 1, 7, 17, 0, 1.0f, 10},
        {Thunder, 24, 16384, 0, 15, 3, 1, 5, 17, 0, 1.0f, 10},
        {ChargeWater, 10, 0, 2.5f, 15, 2, 1, 8, 10, 0, 2.5f, 10},  // hits (int)2.5
        {MagicalAxe, 0, 0, 4, 40, 100, 9, 0, 40, 1, 4.0f, 10},
        {ControlBubble, 0, 0, 0, 30, 5, 1, 4, 10, 0, 1.0f, 10},
        {AquaBubble, 3.5f, 0, 1, 25, 1, 1, 4, 6, 0, 2.0f, 10},  // table + 1
        {AquaBubble, 2.5f, 0, 0, 15, 1, 1, 4, 4, 0, 1.0f, 10},
        {Splash, 7, 0, 80, 15, 1, 6, 9, 7, 0, 1.0f, 10},
        {PetitStar, 10, 16000, 0, 20, 1, 10, 10, 5, 0, 1.0f, 10},
        {ForceRing, 9, 0, 0, 15, 2, 0, 11, 11, 0, 1.0f, 10},
        {WindCutter, 15, 0, 0, 15, 1, 0, 12, 8, 0, 1.0f, 10},
        {kWeaponAxeWave, 100, 0, 3, 50, 100, 9, 100, 40, 1, 3.0f, 400},
        {Wind, 2, 0, 0, 1, 1, 0, 0, 10, 0, 1.0f, 10},  // no row: the defaults
        {70, 2, 0, 0, 1, 1, 0, 0, 10, 0, 0.0f, 0},     // past the tables: nothing read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon * 100 + static_cast<int>(c.b));
        cPlayerBullet& s = Launch(300, 200, c.weapon, c.a, c.b, c.c);
        EXPECT_EQ(1, s.Active);
        EXPECT_EQ(c.weapon, s.Kind);
        EXPECT_EQ(0, s.Frame);
        EXPECT_EQ(300.0f, s.X);
        EXPECT_EQ(200.0f, s.Y);
        EXPECT_EQ(c.radius, s.Radius);
        EXPECT_EQ(c.hits, s.HitsLeft);
        EXPECT_EQ(c.element, s.Element);
        EXPECT_EQ(c.style, s.Style);
        EXPECT_EQ(c.invincible, s.HitInvincibleTime);
        EXPECT_EQ(c.ignoresWalls, s.IgnoresWalls);
        EXPECT_FLOAT_EQ(c.damage, s.Damage);
        EXPECT_FLOAT_EQ(c.stun, s.Stun);
        EXPECT_EQ(5, s.HitStopTime);
        EXPECT_EQ(static_cast<int>(c.b), s.Angle);
        EXPECT_EQ(static_cast<int>(c.c), s.Param);
        // The axe's wave takes a as its style and stands still.
        EXPECT_EQ(c.weapon == kWeaponAxeWave ? 0.0f : c.a, s.Speed);
        s.Vanish();
    }
}

// Doubled rows read both slots: the beach ball keeps 4 hits, the spark hits 1.2 times as hard, the ball adds
// (|Vx| + |Vy|) x 0.12 = (5 + 3) x 0.12 = 0.96 to 1.0 and takes x 1.5 doubled: 1.96 -> 2.94.
TEST_F(PlayerBulletTest, DoubledRowsAndTheBallsSpeedBonus) {
    cPlayer& p = g_Player;
    p.Vx = 5;
    p.Vy = -3;
    p.EquippedMagic[0] = Ball;
    EXPECT_FLOAT_EQ(1.96f, Launch(0, 0, Ball, 0, 0, 0).Damage);
    p.EquippedMagic[1] = Ball;
    EXPECT_FLOAT_EQ(2.94f, Launch(0, 0, Ball, 0, 0, 0).Damage);
    p.EquippedMagic[0] = p.EquippedMagic[1] = MagicalBeachBall;
    EXPECT_EQ(4, Launch(0, 0, MagicalBeachBall, 0, 0, 0).HitsLeft);
    p.EquippedMagic[0] = p.EquippedMagic[1] = Spark;
    EXPECT_FLOAT_EQ(1.2f, Launch(0, 0, Spark, 0, 0, 0).Damage);
    p.EquippedMagic[0] = p.EquippedMagic[1] = ControlBubble;
    cPlayerBullet& bubble = Launch(0, 0, ControlBubble, 0, 0, 0);
    EXPECT_EQ(7, bubble.HitsLeft);
    EXPECT_FLOAT_EQ(1.2f, bubble.Damage);
}

// The first update multiplies by the save slot's rate of the element's class, then by attack power x 0.1.
// Attack power 20, the class's rate 1.25: table 1.0 -> 1.0 x 1.25 x 2 = 2.5 (Ice's own 0.6 -> 1.5); the
// axe's blast has no class: its c of 1 -> 2.0. The element is the one the kind's step sets (Fire launches
// with 0 and burns with 4). Later updates leave it.
TEST_F(PlayerBulletTest, FirstUpdateScalesByTheElementsClassAndAttackPower) {
    struct Case {
        int weapon;
        float c;
        int rateClass;
        float damage;
    } const cases[] = {
        {Fire, 25, 0, 2.5f},      {Ice, 0, 1, 1.5f}, {Splash, 80, 1, 2.5f},    {Thunder, 0, 2, 2.5f},
        {PetitStar, 0, 2, 2.5f},  {0, 0, 3, 2.5f},   {WindCutter, 0, 3, 2.5f}, {MagicalBeachBall, 0, 4, 2.5f},
        {MagicalAxe, 1, 0, 2.0f},
    };
    g_Player.AttackPower = 20;
    g_Player.ActionState = 50;  // the swing lives only in the attack pose
    const int slot = g_SaveData.CurrentSlot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        for (auto& rate : g_SaveData.MagicRates) rate[slot] = 1.0f;
        g_SaveData.MagicRates[c.rateClass][slot] = 1.25f;
        cPlayerBullet& s = Launch(300, 200, c.weapon, 40, 0, c.c);
        s.Update();
        EXPECT_FLOAT_EQ(c.damage, s.Damage);
        s.Update();
        EXPECT_FLOAT_EQ(c.damage, s.Damage);
        s.Vanish();
    }
}

// The ring rescales itself every update: D := power x 0.1 x (D + 0.005, or 1.7 once D reached it). Power 20,
// rate 1.25: the first update 2 x 1.005 = 2.01, x 1.25 x 2 = 5.025; the second finds 5.025 >= 1.7: 2 x 1.7
// = 3.4, and stays. Power 10, rate 1: 1.005, then 1.01, growing 0.005 a frame.
TEST_F(PlayerBulletTest, RingRescalesItsDamageEveryUpdate) {
    g_Player.AttackPower = 20;
    g_SaveData.MagicRates[3][g_SaveData.CurrentSlot()] = 1.25f;
    cPlayerBullet& ring = Launch(300, 200, ForceRing, 9, 0, 0);
    ring.Update();
    EXPECT_FLOAT_EQ(5.025f, ring.Damage);
    ring.Update();
    EXPECT_FLOAT_EQ(3.4f, ring.Damage);
    ring.Update();
    EXPECT_FLOAT_EQ(3.4f, ring.Damage);
    EXPECT_FLOAT_EQ(10.03f, ring.Stun);  // + 0.01 a frame below 25

    g_Player.AttackPower = 10;
    g_SaveData.MagicRates[3][g_SaveData.CurrentSlot()] = 1.0f;
    cPlayerBullet& slow = Launch(300, 200, ForceRing, 9, 0, 0);
    slow.Update();
    EXPECT_FLOAT_EQ(1.005f, slow.Damage);
    slow.Update();
    EXPECT_FLOAT_EQ(1.01f, slow.Damage);
}

// The ring turns back from its tenth frame: speed 9 - 0.24 a frame, never below -14. At frame 9 it has
// moved 9 x 9 = 81 px; frames 10.. subtract 0.24 first: 8.76, 8.52, ...
TEST_F(PlayerBulletTest, RingSlowsFromItsTenthFrame) {
    cPlayerBullet& ring = Launch(300, 200, ForceRing, 9, 0, 0);
    for (int i = 0; i < 9; ++i) ring.Update();
    EXPECT_FLOAT_EQ(381.0f, ring.X);
    ring.Update();
    EXPECT_FLOAT_EQ(8.76f, ring.Speed);
    for (int i = 0; i < 200 && ring.Active; ++i) ring.Update();
    EXPECT_EQ(0, ring.Active);  // life 180
}

// A shot launched with HitsLeft 0 (charged water of c 0.5: (int)0.5) ends on its first update.
TEST_F(PlayerBulletTest, ShotWithoutHitsEndsOnItsFirstUpdate) {
    cPlayerBullet& s = Launch(300, 200, ChargeWater, 10, 0, 0.5f);
    EXPECT_EQ(0, s.HitsLeft);
    s.Update();
    EXPECT_EQ(0, s.Active);
    EXPECT_EQ(0, s.Kind);
}

// The cutter slows by 0.6 a frame from frame 3 and ends once its speed is 1 or less: 15 -> frames 3..
// 14.4, 13.8, ... 1.2 (frame 25), 0.6 (frame 26): gone on its 26th update.
TEST_F(PlayerBulletTest, CutterSlowsToAStop) {
    cPlayerBullet& s = Launch(300, 200, WindCutter, 15, 0, 0);
    for (int i = 0; i < 25; ++i) s.Update();
    EXPECT_EQ(1, s.Active);
    EXPECT_NEAR(1.2f, s.Speed, 1e-4f);
    s.Update();
    EXPECT_EQ(0, s.Active);
}

// Water: fire burns five frames a frame (life 40: the 8th update reaches 40); ice becomes an IceBullet
// 40 px ahead along its angle and ends; a thunder shot electrifies once; the spark never does.
TEST_F(PlayerBulletTest, WaterReactionsByElement) {
    cPlayerBullet& fire = Launch(300, 200, Fire, 0, 0, 25);
    fire.InWater = 1;
    fire.Update();
    EXPECT_EQ(5, fire.Frame);
    for (int i = 0; i < 6; ++i) fire.Update();
    EXPECT_EQ(35, fire.Frame);
    fire.Update();
    EXPECT_EQ(0, fire.Active);

    cPlayerBullet& ice = Launch(300, 200, Ice, 0, 0x8000, 0);  // speed 0, facing left
    ice.Update();
    ice.InWater = 1;
    ice.Update();
    EXPECT_EQ(0, ice.Active);
    const auto ices = ObjectsOfKind(421);
    ASSERT_EQ(1u, ices.size());
    EXPECT_FLOAT_EQ(260.0f, ices[0]->X);  // 300 + 40 x cos(0x8000)
    EXPECT_FLOAT_EQ(200.0f, ices[0]->Y);

    cPlayerBullet& bolt = Launch(300, 200, Thunder, 0, 0x4000, 0);
    bolt.InWater = 1;
    bolt.Update();
    bolt.Update();
    EXPECT_EQ(1u, ObjectsOfKind(509).size());

    cPlayerBullet& spark = Launch(300, 200, Spark, 0, 0, 0);
    spark.InWater = 1;
    spark.Update();
    EXPECT_EQ(1u, ObjectsOfKind(509).size());
}

// The crawler's winding comes from b: 0 cast facing right, 1 facing left. A crawler cast while the heroine
// stands in water never electrifies it.
TEST_F(PlayerBulletTest, CrawlerCastInWaterNeverElectrifies) {
    g_Player.InWater = 1;
    cPlayerBullet& s = Launch(300, 200, GroundSpark, 8, 0, 0);
    s.InWater = 1;
    s.Update();
    EXPECT_EQ(1, s.WaterSparkDone);
    EXPECT_TRUE(ObjectsOfKind(509).empty());
}

// The swing follows her pose: in the attack pose it turns and moves; once the pose changes it ends at once.
// Its speed is 7 (c = 0) or 5 (c = 1) before frame 10. It moves with her by last frame's step: history x[1]
// 200, PrevX 210 -> +10.
TEST_F(PlayerBulletTest, SwingEndsWhenTheAttackPoseBreaks) {
    cPlayer& p = g_Player;
    p.ActionState = 50;
    p.PrevX = 210;
    p.PositionHistory[0][1] = 200;
    p.PrevY = 300;
    p.PositionHistory[1][1] = 300;
    cPlayerBullet& high = Launch(200, 245, 0, 0, 0x8000, 0);
    cPlayerBullet& low = Launch(200, 280, 0, 0, 0x8000, 1);
    high.Update();
    low.Update();
    EXPECT_EQ(7.0f, high.Speed);
    EXPECT_EQ(5.0f, low.Speed);
    EXPECT_EQ(0x8000 - 1520, high.Angle);
    EXPECT_EQ(23.0f, high.Radius);
    // Launched at speed 0, the first update moves it only with her: 200 + 10.
    EXPECT_EQ(210.0f, high.X);
    high.Update();  // now 7 along 0x8000 - 1520 (cos -0.9894): 6.93 px left, then +10 again
    EXPECT_NEAR(210.0f - 7 * 0.9894f + 10, high.X, 0.01f);
    p.ActionState = 8;  // a jump
    high.Update();
    EXPECT_EQ(0, high.Active);
}

// The bubble rises and wobbles; a bubble launched with c 1 lives 220 frames, the small one 150.
TEST_F(PlayerBulletTest, BubbleLivesByItsSize) {
    cPlayerBullet& large = Launch(300, 1000, AquaBubble, 0, 0, 1);
    cPlayerBullet& small = Launch(300, 1000, AquaBubble, 0, 0, 0);
    for (int i = 0; i < 150; ++i) {
        large.Update();
        small.Update();
    }
    EXPECT_EQ(1, large.Active);
    EXPECT_EQ(0, small.Active);
    for (int i = 0; i < 70; ++i) large.Update();
    EXPECT_EQ(0, large.Active);
}

// --- The crawler -------------------------------------------------------------------------------------------

// One step of the crawler against one chip, a 40 x 40 box at (400..440, 400..440). The shot's box is its
// radius (15 at launch) around it after the move. Expected codes from the turn table: blocked, alongside
// (kept), or neither.
TEST_F(PlayerBulletTest, CrawlerTurnsByTheTable) {
    Chips(10, 10, 10);  // chip at column 10, row 10: x 400..440, y 400..440
    struct Case {
        const char* what;
        int winding, code;
        float x, y, speed;
        int want;
    } const cases[] = {
        // Falling onto the chip: y 380 -> 388, bottom 403 within 400..440.
        {"falls onto the floor (right)", 0, CrawlDirection::Fall, 420, 380, 8, CrawlDirection::Right},
        {"falls onto the floor (left)", 1, CrawlDirection::Fall, 420, 380, 8, CrawlDirection::Left},
        {"falls through air", 0, CrawlDirection::Fall, 420, 200, 8, CrawlDirection::Fall},
        // Running right into the chip's side: x 379 -> 387, right edge 402 within 400..440, rows overlap.
        {"runs into a wall: up", 0, CrawlDirection::Right, 379, 420, 8, CrawlDirection::Up},
        {"runs into a wall: down (winding 1)", 1, CrawlDirection::Right, 379, 420, 8, CrawlDirection::Down},
        {"runs left into a wall: down", 0, CrawlDirection::Left, 461, 420, 8, CrawlDirection::Down},
        {"rises into a ceiling: left", 0, CrawlDirection::Up, 420, 461, 8, CrawlDirection::Left},
        {"drops onto a floor: right", 0, CrawlDirection::Down, 420, 380, 8, CrawlDirection::Right},
        // Climbing up the chip's left side: x 385 -> right edge exactly 400 = the chip's left.
        {"climbs alongside the wall", 1, CrawlDirection::Up, 385, 430, 4, CrawlDirection::Up},
        {"runs right on top", 1, CrawlDirection::Right, 410, 385, 4, CrawlDirection::Right},
        {"runs left on top", 0, CrawlDirection::Left, 430, 385, 4, CrawlDirection::Left},
        // In the open with nothing alongside.
        {"right in the open: down", 0, CrawlDirection::Right, 100, 100, 4, CrawlDirection::Down},
        {"left in the open: up", 0, CrawlDirection::Left, 100, 100, 4, CrawlDirection::Up},
        {"up in the open: right", 0, CrawlDirection::Up, 100, 100, 4, CrawlDirection::Right},
        {"down in the open: left", 0, CrawlDirection::Down, 100, 100, 4, CrawlDirection::Left},
        {"right in the open: up (winding 1)", 1, CrawlDirection::Right, 100, 100, 4, CrawlDirection::Up},
        {"left in the open: down (winding 1)", 1, CrawlDirection::Left, 100, 100, 4, CrawlDirection::Down},
        {"up in the open: left (winding 1)", 1, CrawlDirection::Up, 100, 100, 4, CrawlDirection::Left},
        {"down in the open: right (winding 1)", 1, CrawlDirection::Down, 100, 100, 4, CrawlDirection::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPlayerBullet& s = Launch(c.x, c.y, GroundSpark, c.speed, static_cast<float>(c.winding), 0);
        s.Direction = c.code;
        s.MoveByDirection();
        EXPECT_EQ(c.want, s.Direction);
        s.Vanish();
    }
}

// Leaving the map ends the crawler: x <= -5 or x - 5 >= the width (4000), and the same for y.
TEST_F(PlayerBulletTest, CrawlerEndsOutsideTheMap) {
    const float places[][2] = {{-5, 100}, {4005, 100}, {100, -5}, {100, 2005}};
    for (const auto& at : places) {
        cPlayerBullet& s = Launch(at[0], at[1], GroundSpark, 8, 0, 0);
        s.MoveByDirection();
        EXPECT_EQ(0, s.Active) << at[0] << "," << at[1];
    }
    cPlayerBullet& inside = Launch(-4, 100, GroundSpark, 8, 0, 0);
    inside.MoveByDirection();
    EXPECT_EQ(1, inside.Active);
}

// --- Walls -------------------------------------------------------------------------------------------------

// A shot of radius 15 in a chip's square; plain chips stop it, slopes only past their diagonal. Chip at
// (400..440, 400..440): slope B (chip 5) stops it when y - 400 > x - 400, slope A (chip 4) when y - 400 >
// 440 - x; edge kind 7 when 440 - y > x - 400, 9 when 440 - y > 440 - x.
TEST_F(PlayerBulletTest, WallsStopShotsByChipShape) {
    struct Case {
        const char* what;
        int chip, edgeKind;
        float x, y;
        bool stops;
    } const cases[] = {
        {"plain", 1, 0, 410, 410, true},
        {"plain, just touching", 1, 0, 385.5f, 420, true},
        {"plain, apart", 1, 0, 385, 420, false},
        {"slope B below its diagonal", 5, 0, 410, 430, true},
        {"slope B above its diagonal", 5, 0, 430, 410, false},
        {"slope A below its diagonal", 4, 0, 430, 430, true},
        {"slope A above its diagonal", 4, 0, 410, 410, false},
        {"edge 7 near its top left", 1, 7, 410, 410, true},
        {"edge 7 near its bottom right", 1, 7, 430, 430, true},  // a plain chip is a wall whatever its edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().MapHitObjects.clear();
        Chips(10, 10, 10, c.chip);
        M().MapHitObjects[0]->IsActive = 1;
        M().MapHitObjects[0]->EdgeKind = c.edgeKind;
        cPlayerBullet& s = Launch(c.x, c.y, Fire, 0, 0, 25);
        s.CheckHits();
        EXPECT_EQ(c.stops ? 0 : 1, s.Active);
        s.Vanish();
    }
}

// Edge kinds on a chip that is neither plain nor a 30/45 slope (a small slope value, read as an angle):
// 7 stops a shot when (bottom - y) > (x - left), 9 when (bottom - y) > (right - x); without either nothing.
TEST_F(PlayerBulletTest, EdgeKindsStopShotsOnTheirSide) {
    struct Case {
        int edgeKind;
        float x, y;
        bool stops;
    } const cases[] = {
        {7, 410, 410, true},   // 30 > 10
        {7, 430, 430, false},  // 10 > 30 no
        {9, 430, 410, true},   // 30 > 10
        {9, 410, 430, false}, {0, 410, 410, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edgeKind * 1000 + static_cast<int>(c.x));
        M().MapHitObjects.clear();
        Chips(10, 10, 10);
        cMapHitObjectBase& chip = *M().MapHitObjects[0];
        chip.IsActive = 1;
        chip.SlopeAngleA = 20;
        chip.EdgeKind = c.edgeKind;
        cPlayerBullet& s = Launch(c.x, c.y, Ice, 0, 0, 0);
        s.CheckHits();
        EXPECT_EQ(c.stops ? 0 : 1, s.Active);
        s.Vanish();
    }
}

// IgnoresWalls passes; the steered bubble steps back by its last motion, stops and loses a hit; the aqua
// bubble bursts; fire bursts with effect 34 and no sparks, the others with two sparks (21) and effect 63.
// An arrow of damage 10 or more passes walls from its first update.
TEST_F(PlayerBulletTest, WallHitsByWeapon) {
    Chips(10, 10, 10);
    M().MapHitObjects[0]->IsActive = 1;

    cPlayerBullet& swing = Launch(420, 420, 0, 0, 0, 0);
    swing.CheckHits();
    EXPECT_EQ(1, swing.Active);
    swing.Vanish();

    cPlayerBullet& steered = Launch(420, 420, ControlBubble, 3, 0, 0);
    steered.Vy = 2;
    steered.CheckHits();
    EXPECT_EQ(1, steered.Active);
    EXPECT_EQ(4, steered.HitsLeft);
    EXPECT_EQ(417.0f, steered.X);
    EXPECT_EQ(418.0f, steered.Y);
    EXPECT_EQ(0.0f, steered.Speed);
    EXPECT_EQ(0.0f, steered.Vy);
    steered.Vanish();  // its own burst: ten effects 151
    M().ClearEffects();

    cPlayerBullet& bubble = Launch(420, 420, AquaBubble, 3, 0, 0);
    bubble.CheckHits();
    EXPECT_EQ(0, bubble.Active);
    EXPECT_EQ(10u, Effects(151).size());

    cPlayerBullet& fire = Launch(420, 420, Fire, 3, 0, 25);
    fire.CheckHits();
    EXPECT_EQ(0, fire.Active);
    EXPECT_EQ(1u, Effects(34).size());
    EXPECT_TRUE(Effects(21).empty());
    cPlayerBullet& ice = Launch(420, 420, Ice, 3, 0, 0);
    ice.CheckHits();
    EXPECT_EQ(2u, Effects(21).size());
    EXPECT_EQ(1u, Effects(63).size());

    cPlayerBullet& strong = Launch(420, 300, MagicalArrow, 12, 0, 10);
    cPlayerBullet& weak = Launch(420, 300, MagicalArrow, 12, 0, 9.5f);
    strong.Update();
    weak.Update();
    strong.X = weak.X = strong.Y = weak.Y = 420;
    strong.CheckHits();
    weak.CheckHits();
    EXPECT_EQ(1, strong.Active);
    EXPECT_EQ(0, weak.Active);
}

// A solid object stops shots by its box (BoxHit) or its circle: distance <= shot radius + its radius.
TEST_F(PlayerBulletTest, SolidObjectsStopShots) {
    auto o = std::make_unique<cEnemyObjectBase>();
    o->IsActive = 1;
    o->IsSolid = 1;
    o->DrawX = 600;
    o->DrawY = 300;
    o->Radius = 20;
    M().Objects.push_back(std::move(o));
    cPlayerBullet& near = Launch(634, 300, Ice, 0, 0, 0);  // 34 <= 15 + 20
    cPlayerBullet& far = Launch(636, 300, Ice, 0, 0, 0);
    near.CheckHits();
    far.CheckHits();
    EXPECT_EQ(0, near.Active);
    EXPECT_EQ(1, far.Active);
    cEnemyObjectBase& box = *M().Objects[0];
    box.BoxHit = 1;
    box.Left = 580;
    box.Right = 620;
    box.Top = 200;
    box.Bottom = 400;
    far.X = 634;  // left of the shot 619 < 620
    far.CheckHits();
    EXPECT_EQ(0, far.Active);
}

// Hit sparks: five effects 21 at (x + r, y + r + 2), speed 0, angle + 24768 .. + 40768.
TEST_F(PlayerBulletTest, HitSparksGoBehindTheShot) {
    cPlayerBullet& s = Launch(300, 200, Fire, 10, 1000, 25);
    s.SpawnHitSparks();
    const auto sparks = Effects(21);
    ASSERT_EQ(5u, sparks.size());
    for (const cEffect* e : sparks) {
        EXPECT_EQ(315.0f, e->X);
        EXPECT_EQ(217.0f, e->Y);
        EXPECT_GE(e->Angle, 1000.0f + 24768);
        EXPECT_LE(e->Angle, 1000.0f + 40768);
    }
}

// --- Drawing -----------------------------------------------------------------------------------------------

class PlayerBulletDrawTest : public PlayerBulletTest {
protected:
    void SetUp() override {
        PlayerBulletTest::SetUp();
        playertest::GivePlainSets({33, 37, 40, 57});
        playertest::GiveAtlasSets({72, 73, 74, 75, 77, 78, 99});
        SetView(100, 50);
    }

    static std::vector<stDrawRequest> Of(int set) { return testsupport::RequestsOf(set); }
};

// Each style's sprite: set, entry and priority, at the screen position (world 300, 200 minus camera 100, 50);
// the radius the style sets; the glow behind at 39762 where the style has one.
TEST_F(PlayerBulletDrawTest, EachStyleDrawsItsSprite) {
    struct Case {
        int weapon;
        float c;
        int set;
        int entry;  // -1: a plain picture
        int glow;   // glows queued on set 57
        float radius;
    } const cases[] = {
        {Fire, 25, 40, -1, 1, 20},
        {MagicalArrow, 3, 74, 0, 1, 10},
        {Ice, 0, 99, 0, 1, 20},
        {AquaBubble, 1, 73, 0, 0, 45},
        {AquaBubble, 0, 73, 0, 0, 35},
        {Thunder, 0, 77, 0, 0, 15},
        {MagicalBeachBall, 0, 37, -1, 1, 25},
        {GroundSpark, 0, 75, 0, 0, 19},
        {ChargeWater, 2, 72, 0, 0, 15},
        {PetitStar, 0, 78, 2, 0, 20},
        {ForceRing, 0, 73, 1, 0, 30},
        {WindCutter, 0, 73, 2, 0, 15},
        {kWeaponBigWave, 0, 72, 0, 0, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon * 10 + static_cast<int>(c.c));
        ClearDrawQueue();
        cPlayerBullet& s = Launch(300, 200, c.weapon, 0, 0, c.c);
        s.Draw();
        const auto sprites = Of(c.set);
        ASSERT_EQ(c.weapon == Thunder ? 2u : 1u, sprites.size());
        EXPECT_EQ(38767, sprites[0].priority);
        if (c.entry >= 0) {
            EXPECT_EQ(static_cast<uint32_t>(c.entry), sprites[0].entry);
            EXPECT_EQ(200.0f, sprites[0].x);
            EXPECT_EQ(150.0f, sprites[0].y);
        }
        const auto glows = Of(57);
        ASSERT_EQ(static_cast<size_t>(c.glow), glows.size());
        if (c.glow) {
            EXPECT_EQ(39762, glows[0].priority);
        }
        EXPECT_EQ(c.radius, s.Radius);
        s.Vanish();
    }
}

// Invisible styles draw nothing: the swing, the broom, the ball, the spark, the axe and the sword.
TEST_F(PlayerBulletDrawTest, InvisibleStylesDrawNothing) {
    for (const int weapon :
         std::vector<int>{0, BasicShotLarge, DashBroom, Ball, Spark, MagicalAxe, MagicalSword}) {
        ClearDrawQueue();
        cPlayerBullet& s = Launch(300, 200, weapon, 0, 0, 0);
        s.Draw();
        EXPECT_TRUE(g_DrawQueue.empty()) << weapon;
        s.Vanish();
    }
}

// The fireball's strip: frame (draw counter / 4) of 78 x 52 cells from (457, 216); the counter wraps to 0
// above 10, so the 11th draw shows frame 0 again. Centred: (200 - 39, 150 - 26).
TEST_F(PlayerBulletDrawTest, FireballStripFramesWrap) {
    cPlayerBullet& s = Launch(300, 200, Fire, 0, 0, 25);
    const float want[] = {457, 457, 457, 535, 535, 535, 535, 613, 613, 613, 457};  // draws 1..11
    for (float x : want) {
        ClearDrawQueue();
        s.Draw();
        const auto cells = Of(40);
        ASSERT_EQ(1u, cells.size());
        EXPECT_EQ(x, cells[0].src.x);
        EXPECT_EQ(161.0f, cells[0].dst.x);
        EXPECT_EQ(124.0f, cells[0].dst.y);
    }
}

}  // namespace
