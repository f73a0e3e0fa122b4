// The stage-1 boss: its making, the intro window, the walk and the jellyfish volleys counted in calls
// after the battle starts, a stun freezing the attack, the phase end and the drift, the vanish with the
// doors, and its picture.
#include "game/bosses/boss_1ststage01.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/game/bosses/boss_fixture.h"

namespace {

using bosstest::AtlasRequests;
using testsupport::AddObject;
using testsupport::InertStandIn;
using testsupport::PlaceHeroine;

constexpr int kJellyfishType = 1;
constexpr int kIntroCalls = 42;

class StageOneBossTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        g_GameState.HazardLevel = 3;
        g_GlobalSave.EnjoyMode = 1;
        PlaceHeroine(200, 560);
        g_Scene = eScene::InGame;
        testsupport::Spawn({.x = 820, .y = 500, .type = 250});
        boss = dynamic_cast<Boss_1ststage01*>(g_Boss.get());
        ASSERT_NE(boss, nullptr);
    }

    // Runs the boss until the call that starts the battle.
    void StartBattle() {
        for (int call = 1; call <= kIntroCalls; ++call) {
            ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting)) << call;
            boss->UpdateBoss();
        }
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    }

    // The jellyfish made by one call.
    std::vector<cEnemyObjectBase*> Call() {
        testsupport::ObjectWatch watch;
        boss->UpdateBoss();
        std::vector<cEnemyObjectBase*> made;
        for (cEnemyObjectBase* o : watch.New())
            if (o->TypeId == kJellyfishType) made.push_back(o);
        return made;
    }

    Boss_1ststage01* boss = nullptr;
};

TEST_F(StageOneBossTest, ConstructorValues) {
    EXPECT_EQ(boss->Kind, 250);
    EXPECT_FLOAT_EQ(boss->Radius, 75);
    EXPECT_FLOAT_EQ(boss->HalfWidth, 80);
    EXPECT_FLOAT_EQ(boss->HalfHeight, 80);
    EXPECT_FLOAT_EQ(boss->PhaseHp[0], 50);
    EXPECT_FLOAT_EQ(boss->PhaseHp[3], 400);
    EXPECT_FLOAT_EQ(boss->Hp, 50);
    EXPECT_FLOAT_EQ(boss->MaxHp, 50);
    EXPECT_EQ(boss->HurtsPlayer, 1);
    EXPECT_EQ(boss->IsRideable, 1);
    EXPECT_EQ(boss->Damageable, 1);
    EXPECT_EQ(boss->IsSolid, 0);
    EXPECT_EQ(boss->StunFrames[9], 500);
    EXPECT_FLOAT_EQ(boss->StunThreshold[0], 1000);
    EXPECT_EQ(boss->StunDecayDelay, 150);
    EXPECT_EQ(boss->Drops[2], 15);
    EXPECT_TRUE(static_cast<bool>(boss->CurrentAction));
    EXPECT_TRUE(cCharacterManagerObj.Objects.empty());  // the boss is in no list
}

TEST_F(StageOneBossTest, TheIntroWaitsFortyTwoFramesThenStartsTheBattle) {
    StartBattle();
    EXPECT_EQ(boss->HudTitle, 10);
    EXPECT_EQ(boss->Lives, 1);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.8f);
    EXPECT_EQ(g_Camera.Locked, 1);
    EXPECT_EQ(boss->PhaseIndex, 0);
    EXPECT_EQ(boss->Level, 3);
    EXPECT_NEAR(boss->Hp, 35.04f, 1e-3f);  // 20 x 0.8 x (0.09 + 2.1)
    EXPECT_FLOAT_EQ(boss->MaxHp, boss->Hp);
    EXPECT_FLOAT_EQ(boss->TrailingHp, boss->Hp);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_EQ(boss->Frame, 0);
    EXPECT_EQ(boss->State, 0);  // the attack is bound, not yet run
}

TEST_F(StageOneBossTest, OutsideTheWindowItWaitsAndStartsOnTheFirstFrameInside) {
    struct Case {
        float x, y;
        bool inside;
    };
    // Camera at (0, 0): x from -120 to 1900 (exclusive), y from -200 to 920 (exclusive) for half height 80.
    const Case cases[] = {{-120, 300, true}, {-121, 300, false}, {1899, 300, true}, {1900, 300, false},
                          {600, -200, true}, {600, -201, false}, {600, 919, true},  {600, 920, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        SetUp();
        boss->SetPosition(c.x, c.y);
        for (int call = 0; call < kIntroCalls + 20; ++call) boss->UpdateBoss();
        EXPECT_EQ(boss->BossState == static_cast<int>(eBossState::Battle), c.inside);
    }
    // Moved into view later, it starts at once.
    SetUp();
    boss->SetPosition(3000, 300);
    for (int call = 0; call < 200; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting));
    boss->SetPosition(1500, 300);
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
}

TEST_F(StageOneBossTest, JellyfishComeAtFixedCallsAfterTheBattleStarts) {
    StartBattle();
    std::vector<int> calls;
    for (int call = 1; call <= 740; ++call) {
        for (cEnemyObjectBase* jelly : Call()) {
            calls.push_back(call);
            EXPECT_FLOAT_EQ(jelly->Vx, -3.0f);  // the heroine is to the left
            EXPECT_EQ(jelly->IsActive, 1);
        }
    }
    EXPECT_EQ(calls, (std::vector<int>{291, 341, 631, 681, 731}));
}

TEST_F(StageOneBossTest, VolleysGrowFromTwoToSixAndStartOver) {
    PlaceHeroine(1500, 560);  // to the right: the boss walks and spits right
    StartBattle();
    std::vector<int> volleys;
    int previousState = boss->State;
    for (int call = 0; call < 3200; ++call) {
        for (cEnemyObjectBase* jelly : Call()) EXPECT_FLOAT_EQ(jelly->Vx, 3.0f);
        if (boss->State == 2 && previousState != 2) volleys.push_back(boss->ParamE);
        previousState = boss->State;
    }
    ASSERT_GE(volleys.size(), 6u);
    volleys.resize(6);
    EXPECT_EQ(volleys, (std::vector<int>{2, 3, 4, 5, 6, 2}));
}

TEST_F(StageOneBossTest, AStunFreezesTheAttackAndItsEndRestartsTheWalk) {
    StartBattle();
    for (int call = 0; call < 100; ++call) boss->UpdateBoss();
    ASSERT_EQ(boss->State, 1);
    boss->StunThreshold[0] = 10;
    boss->ReceiveDamage(1, 10);
    ASSERT_EQ(boss->StunTimer, 500);
    const float x = boss->X;
    for (int call = 0; call < 499; ++call) boss->UpdateBoss();
    EXPECT_FLOAT_EQ(boss->X, x);  // no step logic ran
    EXPECT_EQ(boss->State, 1);
    // The last stunned frame resets the step, and the attack, no longer stunned, runs step 0 in the same
    // call: a new walk toward the heroine.
    boss->Param2 = 3;
    boss->UpdateBoss();
    EXPECT_EQ(boss->StunTimer, 0);
    EXPECT_EQ(boss->State, 1);
    EXPECT_EQ(boss->Frame, 0);
    EXPECT_FLOAT_EQ(boss->Param2, 0);
    EXPECT_FLOAT_EQ(boss->Vx, -2);
}

TEST_F(StageOneBossTest, HpZeroDuringAStunEndsThePhaseThenItDriftsAndVanishes) {
    auto& door = AddObject(std::make_unique<InertStandIn>(), 1500, 600);
    door.Kind = 200;
    door.ParamD = 1;
    auto& other = AddObject(std::make_unique<InertStandIn>(), 1400, 600);
    other.Kind = 17;
    other.ParamD = 1;
    StartBattle();
    boss->StunTimer = 100;
    boss->Hp = 0;
    boss->UpdateBoss();
    EXPECT_EQ(boss->PhaseIndex, 1);
    EXPECT_EQ(boss->Lives, 0);
    EXPECT_EQ(boss->HurtsPlayer, 0);
    EXPECT_EQ(boss->StunTimer, 0);
    EXPECT_EQ(bosstest::ActiveCoins(), 10);
    EXPECT_EQ(door.ParamD, 1);  // still closed
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));

    // The drift: up to the screen spot, not damageable, phase 1 set up on its first frame.
    g_Camera.Y = 0;
    boss->Y = 600;
    for (int call = 1; call <= 61; ++call) {
        boss->UpdateBoss();
        ASSERT_EQ(boss->IsDead, 0) << call;
        if (call < 61) {
            EXPECT_EQ(boss->NotDamageable, 1);
            boss->ReceiveDamage(5, 0);
        }
    }
    EXPECT_NEAR(boss->Hp, 87.6f, 1e-3f);  // 50 x 0.8 x 2.19, untouched by the hits
    EXPECT_FLOAT_EQ(boss->Y, 600 - 2 * 61);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(boss->Angle, 32768);
    EXPECT_EQ(door.ParamD, 1);
    boss->UpdateBoss();  // the vanish
    EXPECT_EQ(boss->IsDead, 1);
    EXPECT_FLOAT_EQ(boss->Hp, 0);
    EXPECT_EQ(door.ParamD, 0);
    EXPECT_EQ(other.ParamD, 1);

    // Dead, the in-game scene neither updates nor draws it.
    testsupport::EnterPlay();
    g_GameState.StageImagesReady = 1;
    const int frame = boss->Frame;
    ClearDrawQueue();
    g_GameState.Update();
    EXPECT_EQ(boss->Frame, frame);
    EXPECT_TRUE(AtlasRequests(100).empty());
    EXPECT_EQ(g_Boss.get(), boss);  // it stays in the slot until the stage is cleared out
}

TEST_F(StageOneBossTest, DrawingAnimatesByItsSpeedAtFiveTimesTheSize) {
    StartBattle();
    g_Camera.X = 20;
    boss->Vx = -2;  // period 5
    for (int i = 0; i < 4; ++i) boss->Draw();
    EXPECT_EQ(boss->AnimFrame, 0);
    ClearDrawQueue();
    boss->Draw();
    EXPECT_EQ(boss->AnimFrame, 1);
    const auto sprite = AtlasRequests(100);
    ASSERT_EQ(sprite.size(), 1u);
    EXPECT_EQ(sprite[0].entry, 1u);
    EXPECT_FLOAT_EQ(sprite[0].scaleX, 5);
    EXPECT_FLOAT_EQ(sprite[0].x, boss->DrawX - 20);
    EXPECT_FALSE(AtlasRequests(222).empty());  // the HUD in Battle
    // Fast: never faster than every second frame.
    boss->Vx = 9;
    boss->AnimCounter = 0;
    boss->Draw();
    EXPECT_EQ(boss->AnimFrame, 1);
    boss->Draw();
    EXPECT_EQ(boss->AnimFrame, 2);
}

}  // namespace
