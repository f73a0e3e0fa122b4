// The bosses' starting values, which their constructors take from the generated boss rows: each boss as
// it stands in the boss slot before its parameters are read, checked by hand against the game's values.
#include "game/bosses/boss_rows.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/bosses/boss_1ststage01.h"
#include "game/bosses/boss_1world.h"
#include "game/bosses/boss_2world.h"
#include "game/bosses/boss_3world.h"
#include "game/bosses/boss_5world.h"
#include "game/bosses/boss_6world.h"
#include "tests/game/bosses/boss_fixture.h"

namespace {

class BossRowsTest : public bosstest::BossFixture {};

struct stBossStart {
    int kind;
    float radius, halfWidth, halfHeight;
    float firstPhaseHp;
    float hp;  // MaxHp and Hp
    int hudTitle;
    int stunFrames;      // every phase
    int stunDecayDelay;  // and its base value
    float contactDamage, gravity, maxFallSpeed;
    int hurtsPlayer, damageable, isRideable, standsOnObjects, notDamageable;
};

void ExpectStart(const cBossBase& b, const stBossStart& e) {
    EXPECT_EQ(b.Kind, e.kind);
    EXPECT_FLOAT_EQ(b.Radius, e.radius);
    EXPECT_FLOAT_EQ(b.HalfWidth, e.halfWidth);
    EXPECT_FLOAT_EQ(b.HalfHeight, e.halfHeight);
    // Every boss's first four phases: its first phase's HP, then 250, 300 and 400; the rest stay 0.
    const float phases[kBossPhaseSlots] = {e.firstPhaseHp, 250, 300, 400};
    for (int i = 0; i < kBossPhaseSlots; ++i) EXPECT_FLOAT_EQ(b.PhaseHp[i], phases[i]) << i;
    EXPECT_FLOAT_EQ(b.MaxHp, e.hp);
    EXPECT_FLOAT_EQ(b.Hp, e.hp);
    EXPECT_EQ(b.HudTitle, e.hudTitle);
    for (int i = 0; i < kBossPhaseSlots; ++i) EXPECT_EQ(b.StunFrames[i], e.stunFrames) << i;
    EXPECT_EQ(b.StunDecayDelay, e.stunDecayDelay);
    EXPECT_EQ(b.StunDecayDelayBase, e.stunDecayDelay);
    EXPECT_FLOAT_EQ(b.ContactDamage, e.contactDamage);
    EXPECT_FLOAT_EQ(b.Gravity, e.gravity);
    EXPECT_FLOAT_EQ(b.MaxFallSpeed, e.maxFallSpeed);
    EXPECT_EQ(b.HurtsPlayer, e.hurtsPlayer);
    EXPECT_EQ(b.Damageable, e.damageable);
    EXPECT_EQ(b.IsRideable, e.isRideable);
    EXPECT_EQ(b.StandsOnObjects, e.standsOnObjects);
    EXPECT_EQ(b.NotDamageable, e.notDamageable);
    // What no boss row changes: facing 0, no angle, not solid, contact on, the boss base's coins.
    EXPECT_EQ(b.Dir, 0);
    EXPECT_EQ(b.Angle16, 0);
    EXPECT_EQ(b.IsSolid, 0);
    EXPECT_EQ(b.NoContact, 0);
    const int coins[6] = {10, 10, 15, 20, 25, 30};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Drops[i], coins[i]) << i;
}

// Base values where a row is silent: HP 1, HUD title 0, stun 500 frames and 150 frames' decay delay,
// contact damage 1, gravity 0.5, falls up to 12.
TEST_F(BossRowsTest, StageOneBossIsAHeavyRideableJellyfishThatHurts) {
    ExpectStart(*std::make_unique<Boss_1ststage01>(),
                {250, 75, 80, 80, 50, 50, 0, 500, 150, 1, 0.5f, 12, 1, 1, 1, 1, 0});
}

TEST_F(BossRowsTest, WorldOneBoss) {
    ExpectStart(*std::make_unique<Boss_1World>(),
                {251, 32, 30, 40, 200, 200, 0, 500, 180, 1, 0.5f, 4, 0, 1, 0, 1, 0});
}

TEST_F(BossRowsTest, WorldTwoBossDoesNotStandOnObjects) {
    ExpectStart(*std::make_unique<Boss_2World>(),
                {253, 33, 30, 34, 200, 200, 1, 500, 180, 1, 0.5f, 4, 0, 1, 0, 0, 0});
}

TEST_F(BossRowsTest, WorldThreeBoss) {
    ExpectStart(*std::make_unique<Boss_3World>(),
                {255, 33, 30, 34, 200, 200, 1, 500, 180, 1, 0.5f, 4, 0, 1, 0, 1, 0});
}

TEST_F(BossRowsTest, WorldFiveBossHitsHarderFallsSlowerAndStaysStunnedShorter) {
    ExpectStart(*std::make_unique<Boss_5World>(),
                {259, 33, 30, 34, 200, 200, 2, 350, 180, 10, 0.2f, 4, 0, 1, 0, 1, 0});
}

TEST_F(BossRowsTest, WorldSixBossStartsOutOfReach) {
    ExpectStart(*std::make_unique<Boss_6World>(),
                {261, 33, 30, 34, 200, 200, 3, 350, 180, 1, 0.12f, 4, 0, 1, 0, 1, 1});
}

// The row functions alone set the same values on a plain boss.
TEST_F(BossRowsTest, RowFunctionsSetTheValuesOnAnyBoss) {
    bosstest::PlainBoss b;
    ApplyBoss_6WorldRow(b);
    ExpectStart(b, {261, 33, 30, 34, 200, 200, 3, 350, 180, 1, 0.12f, 4, 0, 1, 0, 1, 1});
}

}  // namespace
