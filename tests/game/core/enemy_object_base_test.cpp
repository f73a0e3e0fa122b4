// The stage-object base: defaults, position and box, level scaling against the save file's bonus, and the
// end-of-frame status step (timers, slow motion, knock-back, tint fade, the 0-HP hand-over).
#include "game/core/enemy_object_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/support/game_fixture.h"

namespace {

// Records the 0-HP routines instead of running them.
class RecordingObject : public cEnemyObjectBase {
public:
    void Defeat() override { calls.push_back("Defeat"); }
    void Respawn() override { calls.push_back("Respawn"); }
    void DefeatMidBoss() override { calls.push_back("DefeatMidBoss"); }
    std::vector<std::string> calls;
};

// Every game global at its start (gravity +1, no slow motion, hazard level 0, slot 0 with bonus 0, the
// manager's pools filled and fresh).
using EnemyObjectBaseTest = testsupport::GameFixture;

TEST_F(EnemyObjectBaseTest, ConstructionSetsTheTableDefaults) {
    const cEnemyObjectBase o;
    EXPECT_EQ(o.Color[0], 255);
    EXPECT_EQ(o.Color[1], 64);
    EXPECT_EQ(o.Color[3], 64);
    EXPECT_FLOAT_EQ(o.Radius, 20.0f);
    EXPECT_FLOAT_EQ(o.HalfHeight, 20.0f);
    EXPECT_FLOAT_EQ(o.Hp, 1.0f);
    EXPECT_EQ(o.Level, 1);
    EXPECT_EQ(o.Exp, 1);
    EXPECT_EQ(o.GridCol, -1);
    EXPECT_EQ(o.GridRow, -1);
    EXPECT_FLOAT_EQ(o.MaxFallSpeed, 12.0f);
    EXPECT_FLOAT_EQ(o.Gravity, 0.5f);
    EXPECT_EQ(o.Stompable, 1);
    EXPECT_EQ(o.UsesGravity, 1);
    EXPECT_EQ(o.TurnsAtWalls, 1);
    EXPECT_EQ(o.BoundsCheck, 1);
    EXPECT_EQ(o.StandsOnObjects, 1);
    EXPECT_EQ(o.WorkFlag2 + o.WorkFlag3 + o.WorkFlag4, 3);
    EXPECT_EQ(o.ShotPower, 1);
    EXPECT_EQ(o.GravityMode, 1);
    EXPECT_EQ(o.Work12, 255);
    EXPECT_EQ(o.ReflectsAngle, 0);
    EXPECT_EQ(o.IsActive, 0);
}

TEST_F(EnemyObjectBaseTest, SetPositionSetsHomeAndAnUnswappedBoxRefreshHitBoxSwapsUnderReversedGravity) {
    cEnemyObjectBase o;
    o.HalfWidth = 10;
    o.HalfHeight = 15;
    g_GameState.GravitySign = -1;
    o.SetPosition(100, 200);
    EXPECT_FLOAT_EQ(o.DrawX, 100);
    EXPECT_FLOAT_EQ(o.HomeY, 200);
    EXPECT_FLOAT_EQ(o.Left, 90);
    EXPECT_FLOAT_EQ(o.Right, 110);
    EXPECT_FLOAT_EQ(o.Top, 185) << "SetPosition ignores the gravity sign";
    EXPECT_FLOAT_EQ(o.Bottom, 215);
    o.RefreshHitBox();
    EXPECT_FLOAT_EQ(o.Top, 215);
    EXPECT_FLOAT_EQ(o.Bottom, 185);
    g_GameState.GravitySign = 1;
    o.Act();  // the base Act only refreshes the box
    EXPECT_FLOAT_EQ(o.Top, 185);
}

TEST_F(EnemyObjectBaseTest, SetStateRestartsTheCountersSetColorLeavesAlpha) {
    cEnemyObjectBase o;
    o.Frame = 9;
    o.AnimCounter = 4;
    o.AnimFrame = 3;
    o.SetState(2);
    EXPECT_EQ(o.State, 2);
    EXPECT_EQ(o.Frame + o.AnimCounter + o.AnimFrame, 0);
    o.Color[0] = 100;
    o.SetColor(1, 2, 3);
    EXPECT_EQ(o.Color[0], 100);
    EXPECT_EQ(o.Color[1], 1);
    EXPECT_EQ(o.Color[3], 3);
}

// The random part r = (NextRandom() / 2) mod 3 of the next draw after seeding, from the standard generator.
int NextLevelRandom(uint32_t seed) {
    std::mt19937 mt(seed);
    return static_cast<int>((mt() / 2) % 3);
}

struct ScaleCase {
    int level;
    float hp;
    int exp;
    float contactDamage;
    float wantHp;
    int wantExp;
    float wantContactDamage;
};

TEST_F(EnemyObjectBaseTest, ScaleByLevelFollowsTheFormulasInCornerCases) {
    const ScaleCase cases[] = {
        // Hp 9 x 10 x 0.01 + 3 x 10 x 0.7 = 21.9; Exp 4 x 3 / 2 + 3 / 2 = 6 + 1 = 7;
        // damage (1.0 x 3 x 0.5 + 3) x (102 x 0.01) = 4.5 x 1.02 = 4.59.
        {3, 10.0f, 4, 1.0f, 21.9f, 7, 4.59f},
        // Exp 0 stays 0 at any level.
        {3, 10.0f, 0, 1.0f, 21.9f, 0, 4.59f},
        // Level 1: Hp 0.01 x 10 + 0.7 x 10 = 7.1; Exp 1 / 2 + 1 / 2 = 0 stays 0; damage 1.5 x 1.0 = 1.5.
        {1, 10.0f, 1, 1.0f, 7.1f, 0, 1.5f},
        // Level -1: Exp (-4) / 2 + (-1) / 2 = -2, raised to 1; Hp 0.1 - 7 <= 1 gives 1.0;
        // damage (-0.5 - 1) x 0.98 = -1.47.
        {-1, 10.0f, 4, 1.0f, 1.0f, 1, -1.47f},
        // Exp 1 at level -1: (-1) / 2 + (-1) / 2 = 0 + 0 = 0 stays 0.
        {-1, 10.0f, 1, 1.0f, 1.0f, 0, -1.47f},
        // Level 0: Hp 0 gives 1.0, damage 0.
        {0, 10.0f, 4, 1.0f, 1.0f, 0, 0.0f},
        // A formula result below 1: Hp 0.7 at level 1 gives 0.007 + 0.49 = 0.497, raised to 1.0.
        {1, 0.7f, 1, 1.0f, 1.0f, 0, 1.5f},
    };
    const uint32_t seed = 1234;
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " hp " << c.hp << " exp " << c.exp);
        g_GameState.HazardLevel = 2;
        g_SaveData.Slot = 1;
        // The bonus that, with the hazard level and the seeded draw, gives the wanted level.
        g_SaveData.SlotValues[1][21] = c.level - 2 - NextLevelRandom(seed);
        SeedRandom(seed);
        cEnemyObjectBase o;
        o.Hp = c.hp;
        o.Exp = c.exp;
        o.ContactDamage = c.contactDamage;
        o.ScaleByLevel();
        EXPECT_EQ(o.Level, c.level);
        EXPECT_NEAR(o.Hp, c.wantHp, 1e-4);
        EXPECT_FLOAT_EQ(o.MaxHp, o.Hp);
        EXPECT_EQ(o.Exp, c.wantExp);
        EXPECT_NEAR(o.ContactDamage, c.wantContactDamage, 1e-4);
    }
}

TEST_F(EnemyObjectBaseTest, ScaleByLevelWithTheLargestSaveBonusStaysDefined) {
    // The bonus is any int of the save file: the level saturates at the int maximum instead of wrapping.
    g_GameState.HazardLevel = 5;
    g_SaveData.SlotValues[0][21] = std::numeric_limits<int>::max();
    SeedRandom(7);
    cEnemyObjectBase o;
    o.Exp = 1000;
    o.ScaleByLevel();
    EXPECT_EQ(o.Level, std::numeric_limits<int>::max());
    // 1000 x L saturates at 2147483647; 2147483647 / 2 + 2147483647 / 2 = 2 x 1073741823.
    EXPECT_EQ(o.Exp, 2147483646);
    EXPECT_GT(o.Hp, 1.0f);

    g_SaveData.SlotValues[0][21] = std::numeric_limits<int>::min();
    g_GameState.HazardLevel = -5;
    cEnemyObjectBase low;
    low.Exp = 1000;
    low.ScaleByLevel();
    EXPECT_EQ(low.Level, std::numeric_limits<int>::min());
    EXPECT_EQ(low.Exp, 1) << "a negative result is raised to 1";
    EXPECT_FLOAT_EQ(low.Hp, 1.0f);
}

TEST_F(EnemyObjectBaseTest, TintChannelsFadeBackToNeutralUnlessKept) {
    RecordingObject o;
    o.SetColor(255, 63, 100);
    // 255 loses 7 a frame down to 150 (15 frames), then 2 a frame down to 64 (43 frames): 58 frames.
    for (int i = 0; i < 57; ++i) o.UpdateStatus();
    EXPECT_EQ(o.Color[1], 66);
    EXPECT_EQ(o.Color[2], 64) << "below 64 jumps to 64 on the first update";
    EXPECT_EQ(o.Color[3], 64);
    o.UpdateStatus();
    EXPECT_EQ(o.Color[1], 64);

    RecordingObject kept;
    kept.KeepColor = 1;
    kept.SetColor(255, 10, 64);
    kept.Color[0] = 30;
    kept.UpdateStatus();
    EXPECT_EQ(kept.Color[0], 30);
    EXPECT_EQ(kept.Color[1], 255);
    EXPECT_EQ(kept.Color[2], 10);
    EXPECT_TRUE(o.calls.empty() && kept.calls.empty()) << "Hp 1.0: nobody is defeated";
}

TEST_F(EnemyObjectBaseTest, TimersCountDownAndTheSparkleTimerHoldsOnlyWhileHeld) {
    RecordingObject o;
    o.Invincible = 2;
    o.HitStop = 1;
    o.UpdateStatus();
    EXPECT_EQ(o.Invincible, 1);
    EXPECT_EQ(o.HitStop, 0);
    EXPECT_EQ(o.SparkleTimer, -1) << "the sparkle timer may go negative";
    o.UpdateStatus();
    EXPECT_EQ(o.Invincible, 0);
    EXPECT_EQ(o.HitStop, 0);
    o.SparkleHold = 1;
    o.UpdateStatus();
    EXPECT_EQ(o.Invincible, 0);
    EXPECT_EQ(o.SparkleTimer, -2);
}

TEST_F(EnemyObjectBaseTest, KnockBackDecaysOnlyWhileItsVerticalPartRunsAndNoHitStop) {
    RecordingObject o;
    o.KnockVx = 4.0f;
    o.KnockVy = 0.0f;
    o.UpdateStatus();
    EXPECT_FLOAT_EQ(o.KnockVx, 4.0f) << "KnockVx decays only while KnockVy is not 0";
    o.KnockVy = 2.0f;
    o.HitStop = 2;  // 1 after this update: no decay
    o.UpdateStatus();
    EXPECT_FLOAT_EQ(o.KnockVy, 2.0f);
    o.UpdateStatus();  // HitStop reaches 0 in this update and the decay runs
    EXPECT_FLOAT_EQ(o.KnockVx, 3.8f);
    EXPECT_FLOAT_EQ(o.KnockVy, 1.9f);
    // 0.0105 x 0.95 = 0.009975, inside (-0.01, 0.01): 0; 0.2 x 0.95 = 0.19 stays.
    o.KnockVx = 0.2f;
    o.KnockVy = -0.0105f;
    o.UpdateStatus();
    EXPECT_EQ(o.KnockVy, 0.0f);
    EXPECT_FLOAT_EQ(o.KnockVx, 0.19f);
}

TEST_F(EnemyObjectBaseTest, UnderSlowFramesAFourPixelMoveEndsTwoPixelsFurther) {
    RecordingObject o;
    o.SetPosition(100, 50);
    g_GameState.SlowFrames = 30;
    o.X += 4;  // this frame's movement
    o.Y -= 4;
    o.UpdateStatus();
    EXPECT_FLOAT_EQ(o.X, 102);
    EXPECT_FLOAT_EQ(o.DrawX, 102);
    EXPECT_FLOAT_EQ(o.Y, 48);
    EXPECT_FLOAT_EQ(o.DrawY, 48);
    g_GameState.SlowFrames = 0;
    o.X += 4;
    o.UpdateStatus();
    EXPECT_FLOAT_EQ(o.DrawX, 106);
}

TEST_F(EnemyObjectBaseTest, AtZeroHpTheFirstMatchingRoutineRuns) {
    struct Case {
        uint8_t dropsLifeUp, respawns, isMidBoss;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {0, 0, 0, {"Defeat"}},
        {0, 0, 1, {"DefeatMidBoss"}},
        {0, 1, 1, {"Respawn"}},
        {1, 1, 1, {}},  // throws a LifeUP and stays
    };
    for (const Case& c : cases) {
        RecordingObject o;
        o.DropsLifeUp = c.dropsLifeUp;
        o.Respawns = c.respawns;
        o.IsMidBoss = c.isMidBoss;
        o.Hp = 0;
        o.UpdateStatus();
        EXPECT_EQ(o.calls, c.want);
    }
    RecordingObject alive;
    alive.Hp = 0.5f;
    alive.UpdateStatus();
    EXPECT_TRUE(alive.calls.empty());
}

TEST_F(EnemyObjectBaseTest, ALifeUpDropperBurstsOnceHoweverLongItStaysAtZeroHp) {
    CharacterManager& m = cCharacterManagerObj;
    RecordingObject o;
    o.DropsLifeUp = 1;
    o.Hp = 0;
    o.Vx = 5;
    o.SetPosition(300, 400);
    o.UpdateStatus();
    EXPECT_FLOAT_EQ(o.Vx, 0);
    EXPECT_FLOAT_EQ(o.StartActiveParam, 1.0f);
    // The burst: six pairs of effects 127 and 40, then one 71, at the object.
    ASSERT_EQ(m.EffectCursor, 13);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.Effects[static_cast<size_t>(i)]->Kind, i % 2 == 0 ? 127 : 40);
    EXPECT_EQ(m.Effects[12]->Kind, 71);
    EXPECT_FLOAT_EQ(m.Effects[12]->X, 300);
    o.Vx = 2;
    o.UpdateStatus();
    EXPECT_EQ(m.EffectCursor, 13) << "no second throw";
    EXPECT_FLOAT_EQ(o.Vx, 2);
    EXPECT_TRUE(o.calls.empty());
}

}  // namespace
