// The boss base: phase HP by level, damage and the stun cycle, the gauge drain, the phase end, the shot
// shapes and the medal, the HUD, and the boss tables read from files.
#include "game/bosses/boss_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/voice_cues.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "platform/record/record_kit.h"
#include "tests/engine/file/file_fixture.h"
#include "tests/game/bosses/boss_fixture.h"

namespace {

using bosstest::ActiveCoins;
using bosstest::AtlasRequests;
using bosstest::PlainBoss;
using testsupport::CountEffects;

// The entry of g_SoundCooldown that ReceiveDamage touches: an accepted hit sets it to 3, an
// ignored one leaves it at 0.
constexpr int kDamageSoundSlot = 12;

// SetupPhase takes the sum of entry 21 of the current save slot and the hazard level. Clearing the
// hazard makes the boss level equal the argument exactly; tests that need both parts write them
// directly.
void SetLevel(int level) {
    g_SaveData.SlotValues[g_SaveData.CurrentSlot()][21] = level;
    g_GameState.HazardLevel = 0;
}

// Puts one boss at (640, 360), the point that the expected positions and shot distances are
// measured from. Some tests call SetUp again between cases. The boss is a member built once per
// test, so this SetUp restores only its position and Damageable; a case has to set every other
// boss field it relies on.
class BossBaseTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        boss.SetPosition(640, 360);
        boss.Damageable = 1;
    }
    PlainBoss boss;
};

// ---- phase set-up ----------------------------------------------------------------------------------------

TEST_F(BossBaseTest, SetupPhaseScalesTheHpByLevel) {
    struct Case {
        float phaseHp;
        int level;
        int easy;
        float hp;
    };
    // The level factor is level x level x 0.01 + level x 0.7, and easy mode first takes the table
    // HP x 0.8. Level 5 gives 0.25 + 3.5 = 3.75, so 200 on easy becomes 160 x 3.75 = 600. Level 0
    // gives a factor of 0, which is why a floor of 1 is needed.
    const Case cases[] = {
        {200, 0, 0, 1.0f},   // 0 x anything, held at 1
        {200, 1, 0, 142},    // 200 x 0.71
        {200, 10, 0, 1600},  // 200 x (1 + 7)
        {250, 1, 1, 142},    // 250 x 0.8 x 0.71
        {200, 5, 1, 600},    // 160 x (0.25 + 3.5)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phaseHp << " level " << c.level << " easy " << c.easy);
        PlainBoss b;
        b.PhaseHp[2] = c.phaseHp;
        // Starts non-zero so that the check for 0 after SetupPhase proves a reset.
        b.TrailingDelay = 30;
        g_GlobalSave.EnjoyMode = c.easy;
        SetLevel(c.level);
        b.SetupPhase(2);
        EXPECT_NEAR(b.Hp, c.hp, 1e-3f);
        EXPECT_FLOAT_EQ(b.MaxHp, b.Hp);
        EXPECT_FLOAT_EQ(b.TrailingHp, b.Hp);
        EXPECT_EQ(b.TrailingDelay, 0);
        EXPECT_EQ(b.Level, c.level);
    }
}

// A boss table may hold the float's largest values: the trace writes the HP at its end of 9e18 hundredths
// instead of converting a number that no integer holds (at level 10, 3.4e38 x (100 x 0.01 + 10 x 0.7)
// overflows the float to infinity).
TEST_F(BossBaseTest, HugeTableHpIsTracedAtTheTracesLimit) {
    const struct {
        float phaseHp;
        const char* hp;
    } cases[] = {{3.4e38f, "hp_x100=9000000000000000000 maxhp_x100=9000000000000000000"},
                 {-3.4e38f, "hp_x100=100 maxhp_x100=100"}};  // not above 1: held at 1
    g_TraceBoss = true;
    for (const auto& c : cases) {
        // Each case searches only its own trace lines; without this, text left by the first case
        // could satisfy the second.
        reckit::Core().log.clear();
        PlainBoss b;
        b.PhaseHp[0] = c.phaseHp;
        SetLevel(10);
        b.SetupPhase(0);
        std::string log;
        for (const std::string& line : reckit::Core().log) log += line + "\n";
        EXPECT_NE(log.find(c.hp), std::string::npos) << log;
    }
    // The flag is a global and would keep tracing on for later tests. The loop uses EXPECT, not
    // ASSERT, so a failed check still gets here.
    g_TraceBoss = false;
}

TEST_F(BossBaseTest, SetupPhaseAddsTheHazardLevelAndScalesContactDamageAndExp) {
    struct Case {
        int slotLevel, hazard;
        float contact;
        int exp;
        float contactAfter;
        int expAfter;
    };
    // Both halves of the experience sum are integer divisions, cut separately: 3 x 5 / 2 = 7 and 5
    // / 2 = 2 make 9, where (15 + 5) / 2 would make 10. The same cut turns the last row into 0 +
    // 0. Contact damage gains half the level as a factor, then the level itself: 10 x 2.5 + 5 =
    // 30, and x 1.04 = 31.2.
    const Case cases[] = {
        {5, 0, 10, 3, 31.2f, 9},  // (10 x 2.5 + 5) x 1.04; 3 x 5 / 2 + 5 / 2
        {0, 1, 10, 0, 6.0f, 0},   // (5 + 1) x 1.00; no experience stays none
        {1, 0, 0, 1, 1.0f, 0},    // (0 + 1) x 1.00; 1 x 1 / 2 + 1 / 2 = 0, and 0 is not raised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.slotLevel << "+" << c.hazard);
        PlainBoss b;
        // Written directly because SetLevel would clear the hazard level that this test adds in.
        g_SaveData.SlotValues[g_SaveData.CurrentSlot()][21] = c.slotLevel;
        g_GameState.HazardLevel = c.hazard;
        // SetupPhase scales ContactDamage and Exp in place, so the inputs have to be set before
        // each call and are gone after it.
        b.ContactDamage = c.contact;
        b.Exp = c.exp;
        b.SetupPhase(0);
        EXPECT_EQ(b.Level, c.slotLevel + c.hazard);
        EXPECT_NEAR(b.ContactDamage, c.contactAfter, 1e-4f);
        EXPECT_EQ(b.Exp, c.expAfter);
    }
}

// ---- damage and stun -------------------------------------------------------------------------------------

TEST_F(BossBaseTest, DamageTimesTheMultiplierShowsItsNumberAndHoldsTheTrailingBar) {
    boss.Hp = boss.MaxHp = boss.TrailingHp = 100;
    boss.DamageMultiplier = 0.5f;
    boss.ReceiveDamage(10, 0);
    EXPECT_FLOAT_EQ(boss.Hp, 95);
    EXPECT_EQ(boss.LastDamage, 5);
    EXPECT_EQ(boss.TrailingDelay, 160);  // 10 x 10 + 60, from the raw damage
    EXPECT_EQ(boss.FramesSinceHit, 0);
    EXPECT_EQ(g_SoundCooldown[kDamageSoundSlot], 3);
    ASSERT_EQ(CountEffects(201), 1);
    // The number effect (kind 201) carries its data in motion fields: Speed holds the damage
    // shown, here 10 x 0.5 = 5, and Angle holds the stunned mark. Both are checked as data, not as
    // movement.
    for (const cEffect* e : cCharacterManagerObj.Effects) {
        if (!e->Active || e->Kind != 201) continue;
        EXPECT_FLOAT_EQ(e->Speed, 5);
        EXPECT_FLOAT_EQ(e->Angle, 0);  // not stunned
        EXPECT_FLOAT_EQ(e->X, 640 - 14);
    }
    // The bar holds 160 ticks, then loses 0.2 a tick.
    for (int i = 0; i < 160; ++i) boss.UpdateStatus();
    // The delay is used up before the bar moves at all: 160 calls leave it at 100, and call 161 is
    // the first to take HP from it.
    EXPECT_FLOAT_EQ(boss.TrailingHp, 100);
    boss.UpdateStatus();
    EXPECT_FLOAT_EQ(boss.TrailingHp, 99.8f);
}

TEST_F(BossBaseTest, InvincibleOrNotDamageableIgnoresTheHitEntirely) {
    // Invincible and NotDamageable must each stop a hit alone, so each pass sets one and clears
    // the other.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "invincible" : "not damageable");
        SetUp();
        boss.Hp = 50;
        // A threshold of 10 against 100 stun means that a hit leaking through would start a stun
        // at once, and the gauge and timer checks would show it.
        boss.StunThreshold[0] = 10;
        boss.Invincible = way == 0 ? 5 : 0;
        boss.NotDamageable = way == 1 ? 1 : 0;
        boss.ReceiveDamage(10, 100);
        EXPECT_FLOAT_EQ(boss.Hp, 50);
        EXPECT_EQ(CountEffects(201), 0);
        EXPECT_EQ(g_SoundCooldown[kDamageSoundSlot], 0);
        EXPECT_FLOAT_EQ(boss.StunGauge, 0);
        EXPECT_EQ(boss.StunTimer, 0);
        EXPECT_EQ(boss.TrailingDelay, 0);
    }
}

TEST_F(BossBaseTest, HpNeverStaysBelowZero) {
    boss.Hp = 3;
    boss.ReceiveDamage(10, 0);
    EXPECT_FLOAT_EQ(boss.Hp, 0);
}

// One hit that crosses the threshold: 95 + 10 = 105, held at 100. The decay delay is the base plus
// twice the raw damage, 150 + 8 x 2. The multiplier goes up by 0.5, from 1.4 to 1.9, so the limit
// of 1.5 in RaiseDamageMultiplier does not apply to the start of a stun.
TEST_F(BossBaseTest, AStunStartsWhenTheGaugeReachesThePhaseThreshold) {
    boss.Hp = 500;
    boss.PhaseIndex = 1;
    boss.StunThreshold[1] = 100;
    boss.StunFrames[1] = 350;
    boss.StunGauge = 95;
    boss.StunDecayDelayBase = 150;
    boss.DamageMultiplier = 1.4f;
    boss.Dir = 3;  // walking, facing left
    boss.Vx = 2;
    boss.Vy = 1;
    boss.ReceiveDamage(8, 10);
    EXPECT_EQ(boss.StunDecayDelay, 150 + 16);
    EXPECT_NEAR(boss.DamageMultiplier, 1.9f, 1e-5f);
    EXPECT_EQ(boss.Dir, 13);  // 12 + facing
    EXPECT_FLOAT_EQ(boss.Vx, 0);
    EXPECT_FLOAT_EQ(boss.Vy, 0);
    EXPECT_FLOAT_EQ(boss.StunGauge, 100);  // held full
    EXPECT_EQ(boss.StunTimer, 350);
    EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 14);
    EXPECT_EQ(g_Camera.ShakeFrames, 10);
    EXPECT_EQ(CountEffects(123), 1);
    EXPECT_EQ(CountEffects(57), 24);

    // While stunned hits still take HP but add nothing to the gauge; their number is marked.
    const float hp = boss.Hp;
    // Moved off the full mark on purpose: at 100 the hold at the threshold would hide a wrong
    // addition, while at 40 any gain shows.
    boss.StunGauge = 40;
    boss.ReceiveDamage(10, 50);
    EXPECT_FLOAT_EQ(boss.StunGauge, 40);
    EXPECT_EQ(boss.StunTimer, 350);
    // The raised multiplier already counts for hits during the stun: 10 x 1.9 = 19.
    EXPECT_NEAR(boss.Hp, hp - 19, 1e-3f);
    int marked = 0;
    for (const cEffect* e : cCharacterManagerObj.Effects)
        marked += e->Active && e->Kind == 201 && e->Angle == 1.0f ? 1 : 0;
    // Exactly one, so the hit that started the stun is not marked; only the hit taken during it
    // is.
    EXPECT_EQ(marked, 1);
}

// Each stun adds 0.5 at its start and takes 0.4 back at its end, a net gain of 0.1: 1.0, 1.5, 1.1,
// 1.6, 1.2, 1.7, 1.3.
TEST_F(BossBaseTest, ThreeStunsRaiseTheMultiplierByPointThree) {
    boss.Hp = 1000;
    boss.StunThreshold[0] = 50;
    boss.StunFrames[0] = 20;
    for (int stun = 0; stun < 3; ++stun) {
        boss.ReceiveDamage(1, 50);
        ASSERT_EQ(boss.StunTimer, 20);
        // The stun has to run out before the next hit, since a stunned boss gains no gauge. Its
        // end also empties the gauge, so another 50 reaches the threshold again.
        for (int f = 0; f < 20; ++f) boss.UpdateStun();
        EXPECT_EQ(boss.StunTimer, 0);
        EXPECT_FLOAT_EQ(boss.StunGauge, 0);
    }
    EXPECT_NEAR(boss.DamageMultiplier, 1.3f, 1e-5f);
}

// Starts in the middle of a stun, with the timer set by hand. The step (State, Frame, HitStop)
// must survive until the timer reaches 0 and restart only then, while the multiplier falls by 0.4,
// from 1.5 to 1.1.
TEST_F(BossBaseTest, TheEndOfAStunRestartsTheStepAndSprays) {
    boss.StunTimer = 15;
    boss.State = 3;
    boss.Frame = 77;
    boss.HitStop = 4;
    boss.DamageMultiplier = 1.5f;
    boss.Vy = 2.95f;
    boss.UpdateStun();  // 14 left: a spray
    EXPECT_EQ(CountEffects(29), 1);
    EXPECT_FLOAT_EQ(boss.Vy, 3.0f);  // held at 3
    EXPECT_EQ(boss.State, 3);
    for (int f = 0; f < 14; ++f) boss.UpdateStun();
    EXPECT_EQ(boss.StunTimer, 0);
    EXPECT_EQ(boss.State, 0);
    EXPECT_EQ(boss.Frame, 0);
    EXPECT_EQ(boss.HitStop, 0);
    EXPECT_NEAR(boss.DamageMultiplier, 1.1f, 1e-5f);
}

TEST_F(BossBaseTest, TheGaugeDrainsAfterTheDelay) {
    boss.StunDecayDelay = 150;
    boss.StunGauge = 50;
    boss.FramesSinceHit = 0;
    // Call 150 is the first to drain, so 149 calls change nothing. The next 49 calls take 1 each,
    // 50 down to 1, which fixes both the rate and the exact call where the drain begins.
    for (int f = 0; f < 149; ++f) boss.DecayStunGauge();
    EXPECT_FLOAT_EQ(boss.StunGauge, 50);
    for (int f = 0; f < 49; ++f) boss.DecayStunGauge();
    EXPECT_FLOAT_EQ(boss.StunGauge, 1);
    boss.DecayStunGauge();
    EXPECT_FLOAT_EQ(boss.StunGauge, 0);
    // One call more than needed, to show that an empty gauge stays at 0 and does not go negative.
    boss.DecayStunGauge();
    EXPECT_FLOAT_EQ(boss.StunGauge, 0);
}

TEST_F(BossBaseTest, RaiseDamageMultiplierIsCappedAtOnePointFive) {
    boss.DamageMultiplier = 1.2f;
    boss.RaiseDamageMultiplier(0.2f);
    EXPECT_NEAR(boss.DamageMultiplier, 1.4f, 1e-5f);
    // 1.4 + 0.2 would be 1.6; the raise is cut at the cap, not refused.
    boss.RaiseDamageMultiplier(0.2f);
    EXPECT_FLOAT_EQ(boss.DamageMultiplier, 1.5f);
}

// ---- phase end -------------------------------------------------------------------------------------------

TEST_F(BossBaseTest, EndPhaseBurstsDropsTheCoinsOfThePhaseAndMovesOn) {
    struct Case {
        int phase, world, lives;
        int coins, livesAfter;
    };
    const Case cases[] = {
        {0, 1, 2, 10, 1},
        {2, 1, 1, 15, 0},
        {2, 3, 0, 0, 0},  // world 3 drops none; lives stay at 0
        {5, 2, 3, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " world " << c.world);
        // The effect and coin counts below are exact, so nothing may be left over from the case
        // before.
        SetUp();
        g_StageSelect.World = c.world;
        boss.PhaseIndex = c.phase;
        boss.Lives = c.lives;
        boss.Hp = 0;
        // Each field that EndPhase has to reset starts at a non-zero value; otherwise the zero
        // checks below would pass without any reset.
        boss.StunTimer = 40;
        boss.StunGauge = 70;
        boss.State = 4;
        boss.Frame = 99;
        boss.Vx = 3;
        boss.Angle = 500;
        boss.Param2 = 2;
        boss.HitStop = 5;
        boss.EndPhase();
        EXPECT_EQ(CountEffects(70), 1);
        EXPECT_EQ(CountEffects(72), 13);
        EXPECT_EQ(CountEffects(77), 26);
        EXPECT_EQ(boss.Lives, c.livesAfter);
        EXPECT_EQ(ActiveCoins(), c.coins);
        EXPECT_EQ(boss.PhaseIndex, c.phase + 1);
        EXPECT_FLOAT_EQ(boss.Hp, 1.0f);
        EXPECT_EQ(boss.StunTimer, 0);
        EXPECT_FLOAT_EQ(boss.StunGauge, 0);
        EXPECT_EQ(boss.State, 0);
        EXPECT_EQ(boss.Frame, 0);
        EXPECT_EQ(boss.HitStop, 0);
        EXPECT_FLOAT_EQ(boss.Vx, 0);
        EXPECT_FLOAT_EQ(boss.Angle, 0);
        EXPECT_FLOAT_EQ(boss.Param2, 0);
        EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 10);
        EXPECT_EQ(g_Camera.ShakeFrames, 10);
    }
}

TEST_F(BossBaseTest, ClearBattleObjectsAndReopenDoors) {
    struct Made {
        int kind;
        bool damageable;
        bool cleared;
    };
    // Two reasons to be cleared: being damageable, as kind 1 is, or being one of the listed kinds
    // 406, 411, 412, 427 and 432, which go although they are not damageable. Kinds 200 and 17 meet
    // neither and must stay.
    const Made made[] = {{1, true, true},    {406, false, true}, {411, false, true},  {412, false, true},
                         {427, false, true}, {432, false, true}, {200, false, false}, {17, false, false}};
    std::vector<cEnemyObjectBase*> objects;
    for (const Made& m : made) {
        auto& o = testsupport::AddObject(std::make_unique<testsupport::InertStandIn>(), 100, 100);
        o.Kind = m.kind;
        o.Damageable = m.damageable ? 1 : 0;
        // Set on every object, not only the door (kind 200), so that ReopenDoors changing another
        // kind would be caught.
        o.ParamD = 1;
        objects.push_back(&o);
    }
    boss.ReopenDoors();
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->ParamD, made[i].kind == 200 ? 0 : 1);
    boss.ClearBattleObjects();
    // Reads through the pointers kept above, which works because ClearBattleObjects marks objects
    // with IsDead and does not free them on the spot.
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->IsDead, made[i].cleared ? 1 : 0) << i;
}

// ---- shot test -------------------------------------------------------------------------------------------

class BossShotTest : public BossBaseTest {
protected:
    // Always fills pool entry 0, so a second call replaces the first shot and only one is in play.
    // The default weapon 1 is not the one that knocks out a medal. HitStopTime and
    // HitInvincibleTime are not set here; a test that needs them sets them on the returned shot.
    cPlayerBullet& Shot(float x, float y, float radius, int weapon = 1) {
        cPlayerBullet& s = *cCharacterManagerObj.PlayerShots[0];
        s.Active = 1;
        s.X = x;
        s.Y = y;
        s.Radius = radius;
        s.Kind = weapon;
        s.Damage = 2;
        s.Stun = 5;
        s.HitsLeft = 1;
        return s;
    }
    // Runs one hit test from a fresh start. HP and Invincible are reset because an earlier hit may
    // have changed them, and an invincible boss would look like a miss. ShotHit is not reset, so a
    // false result after a true one also depends on HitTestPlayerShots clearing it.
    bool Hits(float x, float y, float radius) {
        Shot(x, y, radius);
        boss.Hp = 100;
        boss.Invincible = 0;
        boss.HitTestPlayerShots();
        return boss.ShotHit != 0;
    }
};

TEST_F(BossShotTest, CircleHitsAtExactlyTheSumOfTheRadii) {
    boss.Radius = 75;
    // 75 + 10 = 85 still hits: for circles the limit itself counts as contact.
    EXPECT_TRUE(Hits(640 + 85, 360, 10));
    EXPECT_FALSE(Hits(640 + 86, 360, 10));
    EXPECT_TRUE(Hits(640, 360 - 85, 10));
}

TEST_F(BossShotTest, RotatedBoxTurnsWithTheBoss) {
    boss.RotatedBoxHit = 1;
    boss.HalfWidth = 80;
    boss.HalfHeight = 20;
    // Angles run 65536 to a full turn. After a quarter turn the box reaches 80 vertically and 20
    // sideways, so the same distance of 70 hits below the boss and misses beside it.
    boss.Angle16 = 16384;  // a quarter turn: the long side stands upright
    EXPECT_TRUE(Hits(640, 360 + 70, 1));
    EXPECT_FALSE(Hits(640 + 70, 360, 1));
    EXPECT_TRUE(Hits(640 + 25, 360, 5));  // 20 + 5
    EXPECT_FALSE(Hits(640 + 26, 360, 5));
}

TEST_F(BossShotTest, AxisBoxUnderBothGravities) {
    boss.BoxHit = 1;
    boss.HalfWidth = 30;
    boss.HalfHeight = 40;
    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        g_GameState.GravitySign = sign;
        // The stored box has to be rebuilt after the gravity sign changes, before any shot is
        // tested against it.
        boss.RefreshHitBox();
        EXPECT_TRUE(Hits(640, 360 + 40 + 9.5f, 10));
        EXPECT_FALSE(Hits(640, 360 + 40 + 10.5f, 10));
        EXPECT_TRUE(Hits(640, 360 - 40 - 9.5f, 10));
        // Exactly 30 + 10 misses, unlike the circle and the rotated box, where touching at the
        // limit hits. The 9.5 and 10.5 offsets stay clear of that edge.
        EXPECT_FALSE(Hits(640 + 30 + 10, 360, 10));
        EXPECT_TRUE(Hits(640 + 30 + 9.5f, 360, 10));
    }
}

TEST_F(BossShotTest, AHitDealsTheShotsDamageAndStun) {
    cPlayerBullet& s = Shot(640, 360, 10);
    s.HitStopTime = 7;
    s.HitInvincibleTime = 12;
    boss.Hp = 100;
    boss.HitTestPlayerShots();
    EXPECT_FLOAT_EQ(boss.Hp, 98);
    EXPECT_FLOAT_EQ(boss.StunGauge, 5);
    EXPECT_EQ(s.HitsLeft, 0);
    EXPECT_EQ(boss.Invincible, 12);
    // 2.1 is cut to a whole frame.
    EXPECT_EQ(boss.HitStop, 2);  // 7 x 0.3
    EXPECT_EQ(boss.Color[1], 230);
    // Not damageable by its flag: the shot is not used up.
    SetUp();
    // Must come after SetUp, which turns Damageable back on.
    boss.Damageable = 0;
    // The first hit left 12 invincible frames. They have to go, or the shot would be ignored for
    // that reason and the flag would not be tested.
    boss.Invincible = 0;
    cPlayerBullet& t = Shot(640, 360, 10);
    boss.Hp = 100;
    boss.HitTestPlayerShots();
    EXPECT_FLOAT_EQ(boss.Hp, 100);
    EXPECT_EQ(t.HitsLeft, 1);
}

TEST_F(BossShotTest, OnlyThePlainShotKnocksTheMedalOutAndNotWhileInvincible) {
    struct Case {
        int weapon;
        int invincible;
        bool medal;
    };
    // One row that works and two that each break a single condition: the wrong weapon, and the
    // right weapon against an invincible boss.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " invincible " << c.invincible);
        SetUp();
        boss.Medals = 3;
        boss.Invincible = c.invincible;
        Shot(640, 360, 10, c.weapon);
        // Created just before the hit test so that it reports only objects of kind 13 made by that
        // hit.
        testsupport::ObjectWatch watch;
        boss.HitTestPlayerShots();
        const auto medals = watch.New(13);
        // ASSERT, because medals[0] is read below and must exist.
        ASSERT_EQ(medals.size(), c.medal ? 1u : 0u);
        EXPECT_EQ(boss.Medals, c.medal ? 0 : 3);
        EXPECT_EQ(g_GameState.HitStopFrames, c.medal ? 10 : 0);
        if (c.medal) {
            // All three medals leave in one object that carries the count in Param, which is why
            // the boss drops from 3 to 0 at once.
            EXPECT_EQ(medals[0]->Param, 3);
            EXPECT_FLOAT_EQ(medals[0]->X, 640 - 30);  // the boss faces right
            EXPECT_FLOAT_EQ(medals[0]->Y, 360 - 18);
            EXPECT_FLOAT_EQ(medals[0]->Vx, 5);  // the heroine faces right
        }
    }
}

TEST_F(BossShotTest, FinishedBossesAndNegativeHpAreNotTested) {
    Shot(640, 360, 10);
    boss.Hp = 0;  // exactly 0 is still tested
    boss.CheckCollision();
    EXPECT_EQ(boss.ShotHit, 1);
    // The first hit used up the shot's only HitsLeft. Without a new shot the check below would
    // pass even if finished bosses were still tested.
    Shot(640, 360, 10);
    boss.BossState = static_cast<int>(eBossState::Finished);
    // Cleared by hand: a skipped test does not touch the flag, and the 1 from the first hit would
    // remain.
    boss.ShotHit = 0;
    boss.CheckCollision();
    EXPECT_EQ(boss.ShotHit, 0);
}

// ---- HUD -------------------------------------------------------------------------------------------------

class BossHudTest : public BossBaseTest {
protected:
    // Battle is the state in which the HUD draws. The values give each bar its own width: HP 150 /
    // 600 of 400 is 100, the trailing bar 300 / 600 of 400 is 200, and the stun gauge 250 / 1000
    // of 200 is 50.
    void SetUp() override {
        BossBaseTest::SetUp();
        boss.BossState = static_cast<int>(eBossState::Battle);
        boss.MaxHp = 600;
        boss.Hp = 150;
        boss.TrailingHp = 300;
        boss.StunGauge = 250;
        boss.StunThreshold[0] = 1000;
        boss.Lives = 2;
        boss.HudTitle = 0;
    }
    // Picks the HUD's requests (atlas 222) for one picture: 0 is the frame, 1 the trailing bar, 1
    // to 3 the HP bar by share, 4 the stun gauge, 5 the stun timer and 6 a life icon.
    static std::vector<stDrawRequest> Entries(uint32_t entry) {
        std::vector<stDrawRequest> out;
        for (const stDrawRequest& r : AtlasRequests(222))
            if (r.entry == entry) out.push_back(r);
        return out;
    }
};

TEST_F(BossHudTest, BarsIconsAndTitle) {
    boss.DrawBossHud();
    // The title is drawn twice, in white and as a dark copy two pixels lower.
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].x, 520);
    EXPECT_EQ(Texts[0].y, 7);
    EXPECT_EQ(Texts[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(Texts[0].priority, 33267);
    EXPECT_EQ(Texts[1].x, 520);
    EXPECT_EQ(Texts[1].y, 9);
    EXPECT_EQ(Texts[1].colour, 0xFF1E1E1Eu);
    EXPECT_EQ(Texts[1].priority, 33271);
    EXPECT_EQ(Texts[0].text, u"はれのちくらげ「マリン」");

    const auto frame = Entries(0);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(frame[0].x, 375);
    EXPECT_FLOAT_EQ(frame[0].y, 34);
    EXPECT_FALSE(frame[0].centred);
    const auto trailing = Entries(1);  // 300 / 600 x 400
    ASSERT_EQ(trailing.size(), 1u);
    EXPECT_FLOAT_EQ(trailing[0].scaleX, 200);
    EXPECT_EQ(trailing[0].colour.argb, 0xC8A85E5Eu);
    EXPECT_EQ(trailing[0].priority, 39764);
    EXPECT_FLOAT_EQ(trailing[0].x, 440);
    EXPECT_FLOAT_EQ(trailing[0].y, 47);
    const auto hp = Entries(2);  // 150 is at most half (300) but above a fifth (120)
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_FLOAT_EQ(hp[0].scaleX, 100);
    EXPECT_EQ(hp[0].priority, 39762);
    const auto stun = Entries(4);  // 250 / 1000 x 200
    ASSERT_EQ(stun.size(), 1u);
    EXPECT_FLOAT_EQ(stun[0].scaleX, 50);
    EXPECT_FLOAT_EQ(stun[0].x, 536);
    EXPECT_FLOAT_EQ(stun[0].y, 64);
    EXPECT_TRUE(Entries(5).empty());
    const auto icons = Entries(6);
    // One icon per life, 18 pixels apart.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FLOAT_EQ(icons[0].x, 433);
    EXPECT_FLOAT_EQ(icons[1].x, 451);
    EXPECT_FLOAT_EQ(icons[0].y, 60);
}

// During a stun, entry 5 takes the place of the gauge and shows the time left: 250 / 500 x 200 =
// 100. A title index without a text draws neither copy, and the rest of the HUD still appears.
TEST_F(BossHudTest, StunnedShowsTheTimerAndOddTitlesAndNoLivesDrawNothingOfTheirs) {
    boss.StunTimer = 250;
    boss.StunFrames[0] = 500;
    boss.HudTitle = 11;
    boss.Lives = 0;
    boss.DrawBossHud();
    EXPECT_TRUE(Texts.empty());
    EXPECT_TRUE(Entries(4).empty());
    const auto timer = Entries(5);
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_FLOAT_EQ(timer[0].scaleX, 100);
    EXPECT_TRUE(Entries(6).empty());
}

TEST_F(BossHudTest, TitlesByIndexAndBarsByShare) {
    struct Case {
        int title;
        int x;
        float hp;
        uint32_t fill;
    };
    // The HP values sit on the limits for a MaxHp of 600. Exactly half (300) already uses fill 2
    // and exactly a fifth (120) already uses fill 3, while 121 is still fill 2.
    const Case cases[] = {{1, 508, 600, 1}, {2, 535, 300, 2}, {3, 485, 120, 3}, {10, 485, 121, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Requests and texts pile up over several draws, so both lists are emptied before each
        // case is counted.
        ClearDrawQueue();
        Texts.clear();
        boss.HudTitle = c.title;
        boss.Hp = c.hp;
        boss.DrawBossHud();
        ASSERT_EQ(Texts.size(), 2u);
        EXPECT_EQ(Texts[0].x, c.x);
        EXPECT_EQ(Entries(c.fill).size(), c.fill == 1 ? 2u : 1u);  // entry 1 is also the trailing bar
    }
}

TEST_F(BossHudTest, ZeroDivisorsDrawEmptyBarsAndOnlyBattleShowsTheHud) {
    boss.MaxHp = 0;
    boss.StunThreshold[0] = 0;
    boss.DrawBossHud();
    for (const stDrawRequest& r : AtlasRequests(222)) {
        if (r.entry >= 1 && r.entry <= 4) {
            EXPECT_FLOAT_EQ(r.scaleX, 0) << r.entry;
        }
    }
    // Raw eBossState values, none of them Battle. If the enum is renumbered, this list has to
    // follow.
    for (int state : {0, 1, 3, 4}) {
        ClearDrawQueue();
        boss.BossState = state;
        boss.DrawBossHud();
        EXPECT_TRUE(AtlasRequests(222).empty()) << state;
    }
}

// The frame scripts' words: the step's frame, and Dir as a pose of the boss's own enum plus the facing bit.
TEST_F(BossBaseTest, FrameScriptWordsReadTheFrameAndThePose) {
    boss.Frame = 30;
    EXPECT_TRUE(boss.AtFrame(30));
    EXPECT_FALSE(boss.AtFrame(29));
    EXPECT_TRUE(boss.AtFrame(10, 30, 50));
    EXPECT_FALSE(boss.AtFrame(10, 20, 31));

    // Pose values must be even, because the lowest bit of Dir holds the facing: Walk (2) facing 1
    // is 3, and 13 reads back as Cast (12) facing 1.
    enum class ePose : int { Stand = 0, Walk = 2, Cast = 12 };
    struct Case {
        ePose pose;
        int facing;
        int dir;
    };
    const Case cases[] = {
        {ePose::Stand, 1, 1}, {ePose::Walk, 0, 2}, {ePose::Walk, 1, 3}, {ePose::Cast, 0, 12}};
    for (const Case& c : cases) {
        boss.SetPose(c.pose, c.facing);
        EXPECT_EQ(boss.Dir, c.dir);
        EXPECT_EQ(boss.Facing(), c.facing);
        EXPECT_TRUE(boss.InPose(c.pose));
        EXPECT_TRUE(boss.InPose(c.pose, c.facing));
        EXPECT_FALSE(boss.InPose(c.pose, 1 - c.facing));
    }
    boss.Dir = 13;
    EXPECT_TRUE(boss.InPose(ePose::Cast));
    EXPECT_FALSE(boss.InPose(ePose::Walk));
}

TEST_F(BossBaseTest, AuraSpinsAndFadesOverItsLastThirtyFrames) {
    // 32 frames place the first draw just before the fade (31 left, alpha still 20) and the second
    // on its first step (30 left, alpha 15).
    boss.SetAura(32, 4, 1000, 20, 1.5f);
    g_Camera.X = 100;
    boss.DrawAura();
    EXPECT_EQ(boss.AuraSpin, 1500);
    EXPECT_EQ(boss.AuraFrames, 31);
    EXPECT_EQ(boss.AuraAlpha, 20);
    const auto first = AtlasRequests(79), second = AtlasRequests(80);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].entry, 4u);
    // The camera offset is taken off: 640 - 100.
    EXPECT_FLOAT_EQ(first[0].x, 540);
    EXPECT_FLOAT_EQ(first[0].scaleX, 1.5f);
    EXPECT_EQ(first[0].priority, 38767);
    EXPECT_EQ(first[0].angle, 1500);
    boss.DrawAura();  // 30 left: fading starts
    EXPECT_EQ(boss.AuraAlpha, 15);
    // At 5 a draw, 15 is gone after three; the remaining draws show that alpha stops at 0.
    for (int i = 0; i < 10; ++i) boss.DrawAura();
    EXPECT_EQ(boss.AuraAlpha, 0);
}

// ---- the stage change loads the world's boss sets
// ----------------------------------------------------------

TEST_F(BossBaseTest, ChangeStageIntoWorldSixRequestsTheCoelaSetsOnce) {
    g_StageSelect.World = 6;
    g_StageSelect.Stage = 8;
    g_GameState.ChangeStage();
    EXPECT_EQ(g_GameState.CoelaSetLoaded, 1);
    // Counts every match in the load list, not just whether a page is present, so a page requested
    // twice raises the total.
    auto requested = [] {
        int n = 0;
        const auto& list = g_GameState.StageLoadList;
        for (int slot = 203; slot <= 211; ++slot) {
            for (int page : g_ImageSets[static_cast<size_t>(slot)].pageHandles) {
                for (size_t i = 0; i < list.Size(); ++i)
                    n += list[i].kind == Vorlen::Resource::Handle && list[i].handle == page ? 1 : 0;
            }
        }
        return n;
    };
    const int first = requested();
    // Slots 203 to 211 are nine sets, so at least one page each is expected.
    EXPECT_GE(first, 9);
    for (int slot = 203; slot <= 211; ++slot)
        EXPECT_FALSE(g_ImageSets[static_cast<size_t>(slot)].IsEmpty()) << slot;
    g_GameState.ChangeStage();
    // A second change within the same world must add nothing; CoelaSetLoaded was already 1 after
    // the first.
    EXPECT_EQ(requested(), first);
}

// ---- the tables from files -------------------------------------------------------------------------------

class BossTableFile : public filetest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        MountGameSlots();
        // 7 marks an entry that the file did not write, so the expected lists show which phases
        // were read and which kept their value.
        for (int i = 0; i < kBossPhaseSlots; ++i) boss.PhaseHp[i] = 7;
    }
    // The file goes under data/ while the boss is given the path without that folder. The null
    // second path leaves the stun table out of the read, and the result is a copy of all phase
    // entries, including those not in the file.
    std::vector<float> Read(const std::string& text) {
        WriteFile("data/txt/world02bossHP.txt", text);
        boss.ReadBossTables("txt/world02bossHP.txt", nullptr);
        return std::vector<float>(boss.PhaseHp, boss.PhaseHp + kBossPhaseSlots);
    }
    PlainBoss boss;
};

TEST_F(BossTableFile, LinesFillThePhasesInOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<float> hp;
    };
    std::string twelve;
    for (int i = 1; i <= 12; ++i) twelve += std::to_string(i * 10) + "\n";
    // A line's position picks the phase, not the count of numbers found so far: a blank or
    // unreadable line uses up its entry, so the 100 after the blank lands in the third. "nan" is
    // refused like a word, although number parsers commonly accept it. Of the twelve lines, 110
    // and 120 have no entry and are dropped.
    const Case cases[] = {
        {"CRLF", "60\r\n80\r\n", {60, 80, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"note after the number", "250 phase 1\n", {250, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"blank line keeps its entry", "60\n\n100\n", {60, 7, 100, 7, 7, 7, 7, 7, 7, 7}},
        {"word", "abc\n90\n", {7, 90, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"nan", "nan\n90\n", {7, 90, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"three lines", "1\n2\n3\n", {1, 2, 3, 7, 7, 7, 7, 7, 7, 7}},
        {"twelve lines fill ten", twelve, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {"empty", "", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boss is shared by all cases, and a short file would otherwise show values from the
        // case before.
        for (int i = 0; i < kBossPhaseSlots; ++i) boss.PhaseHp[i] = 7;
        EXPECT_EQ(Read(c.text), c.hp);
    }
}

TEST_F(BossTableFile, MissingFilesKeepTheConstructorValues) {
    // Neither file was written in this test, so both tables must keep what they held: the 7 from
    // SetUp and the constructor's 1000.
    boss.ReadBossTables("txt/world09bossHP.txt", "txt/world09bossPiyori.txt");
    EXPECT_FLOAT_EQ(boss.PhaseHp[0], 7);
    EXPECT_FLOAT_EQ(boss.StunThreshold[0], 1000);
    WriteFile("data/txt/world06bossPiyori.txt", std::string("150\n180\n"));
    boss.ReadBossTables(nullptr, "txt/world06bossPiyori.txt");
    EXPECT_FLOAT_EQ(boss.StunThreshold[0], 150);
    EXPECT_FLOAT_EQ(boss.StunThreshold[1], 180);
    // A stun file of two lines follows the same rule as the HP table: the third entry is not
    // cleared.
    EXPECT_FLOAT_EQ(boss.StunThreshold[2], 1000);
}

}  // namespace
