// The world-2 boss: the wait for the widened view, the walk-in and intro talk, the phase ends with their
// LifeUP, coins, flooding and refill, the defeat talk and the result's records, and the choices of her
// decide actions, the end of her series at low HP, the last stand's multiplier and the wall dashes.
#include "game/bosses/boss_2world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/wipe_manager.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "scenario/adv_manager.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/talk_recorder.h"

namespace {

using testsupport::AddObject;
using testsupport::InertStandIn;
using testsupport::PlaceHeroine;

int LastScenario() {
    const auto& ids = testsupport::Talks().RequestedIds;
    return ids.empty() ? -1 : ids.back();
}

// The stun stars' image set on the test atlas.
void GiveStarSet() {
    stImageSet& s = g_ImageSets[91];
    s.atlas = &hud_test::TestAtlas();
    s.pageHandles = {reckit::CreateImage(256, 256)};
    for (const stAtlasRect& r : hud_test::TestAtlas().rects)
        s.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, s.pageHandles[0]));
}

// Records every action selected.
class SpyAqua : public Boss_2World {
public:
    void SelectAction(int set, int number) override {
        Selected.emplace_back(set, number);
        Boss_2World::SelectAction(set, number);
    }
    std::vector<std::pair<int, int>> Selected;
};

class WorldTwoBossTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        g_GameState.HazardLevel = 3;
        g_GlobalSave.EnjoyMode = 0;
        g_StageSelect.World = 2;
        g_StageSelect.Stage = 5;
        g_Map.WidthPx = 1280;
        g_Map.HeightPx = 1360;
        g_Camera.X = 0;
        g_Camera.Y = 640;
        PlaceHeroine(200, 1250);
        testsupport::Spawn({.x = 980, .y = 1220, .type = 253});
        boss = dynamic_cast<Boss_2World*>(g_Boss.get());
        ASSERT_NE(boss, nullptr);
    }

    void StartBattle(Boss_2World& b) {
        for (int call = 1; call <= 60; ++call) b.UpdateBoss();
        ASSERT_EQ(b.BossState, static_cast<int>(eBossState::IntroTalk));
        g_GameState.SubState = eGameSubState::Play;
        b.UpdateBoss();
        ASSERT_EQ(b.BossState, static_cast<int>(eBossState::Battle));
    }

    // A spy in Battle at (x, 1246) with the heroine `dx` px right of her, in `phase`.
    std::unique_ptr<SpyAqua> Spy(float x, float dx, int phase) {
        auto spy = std::make_unique<SpyAqua>();
        spy->SetPosition(x, 1246);
        spy->BossState = static_cast<int>(eBossState::Battle);
        spy->PhaseIndex = phase;
        spy->Hp = spy->MaxHp = 500;
        spy->StunThreshold[phase] = 150;
        PlaceHeroine(x + dx, 1250);
        spy->SelectAction(phase + 1, 1);
        spy->Selected.clear();
        return spy;
    }

    Boss_2World* boss = nullptr;
};

TEST_F(WorldTwoBossTest, WaitsForTheWidenedViewThenWalksInAndTalks) {
    EXPECT_EQ(boss->Kind, 253);
    EXPECT_FLOAT_EQ(boss->Radius, 33);
    EXPECT_FLOAT_EQ(boss->HalfHeight, 34);
    EXPECT_EQ(boss->HudTitle, 1);
    EXPECT_EQ(boss->StandsOnObjects, 0);
    EXPECT_EQ(boss->StunDecayDelayBase, 180);

    // Outside the view widened by 120 px nothing happens: no frame, no tables, no walk-in.
    g_Camera.X = -300;  // the view reaches x 980 only below -300 + 1280
    for (int call = 0; call < 30; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->Frame, 0);
    EXPECT_EQ(boss->Lives, 1);
    EXPECT_EQ(g_Camera.Locked, 0);
    EXPECT_FLOAT_EQ(g_Player.X, 200);

    // In view, with Minimum in the selected slot: the small walk and stand.
    g_Camera.X = 0;
    g_Player.SelectedMagicSlot = 1;
    g_Player.EquippedMagic[1] = MagicKind::Minimum;
    g_GameState.TimeStopFrames = 300;  // a time stop does not hold her
    for (int call = 1; call <= 59; ++call) {
        boss->UpdateBoss();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting)) << call;
    }
    EXPECT_EQ(g_Player.ActionState, 82);
    EXPECT_EQ(boss->NotDamageable, 1);
    EXPECT_EQ(boss->Lives, 2);
    EXPECT_EQ(g_Camera.Locked, 1);
    boss->UpdateBoss();
    EXPECT_FLOAT_EQ(g_Player.X, 320);
    EXPECT_FLOAT_EQ(g_Player.Y, 1370);
    EXPECT_EQ(g_Player.ActionState, 80);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::IntroTalk));
    EXPECT_EQ(LastScenario(), 4);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.4f);
    EXPECT_EQ(boss->Dir, 1);
    EXPECT_FLOAT_EQ(boss->Vx, 0);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_NEAR(boss->Hp, 438, 1e-3);  // level 3: 200 x (0.09 + 2.1)
    g_GameState.SubState = eGameSubState::Play;
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    EXPECT_EQ(g_GameState.StateFrames, -5);
    EXPECT_EQ(g_Player.ControlFrozen, 0);
}

TEST_F(WorldTwoBossTest, PhaseEndsFloodTheArenaRefillAndEndInTheResult) {
    StartBattle(*boss);
    auto& water = AddObject(std::make_unique<InertStandIn>(), 640, 1300);
    water.Kind = 12;
    testsupport::ObjectWatch watch;
    boss->Hp = 0;
    boss->UpdateBoss();
    const auto made = watch.New();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->TypeId, 430);
    EXPECT_EQ(bosstest::ActiveCoins(), 10);
    EXPECT_EQ(boss->PhaseIndex, 1);
    water.IsActive = 1;  // the phase end's deactivation; the activation pass wakes it in the game

    // The water stands for 19 frames, then rises 7 px a frame.
    for (int call = 1; call <= 19; ++call) boss->UpdateBoss();
    EXPECT_FLOAT_EQ(water.Y, 1300);
    boss->UpdateBoss();
    EXPECT_FLOAT_EQ(water.Y, 1293);
    for (int call = 21; call <= 60; ++call) boss->UpdateBoss();
    EXPECT_FLOAT_EQ(water.Y, 1300 - 7 * 41);
    EXPECT_FLOAT_EQ(boss->Hp, 2);  // refilled from frame 60
    EXPECT_FLOAT_EQ(boss->Vy, 2.0f);
    EXPECT_EQ(boss->NotDamageable, 1);
    EXPECT_EQ(boss->Dir, 13);  // dizzy, facing the heroine on her left
    for (int call = 61; call <= 150; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->NotDamageable, 1);
    boss->UpdateBoss();
    EXPECT_NEAR(boss->MaxHp, 547.5f, 1e-3);  // 250 x 2.19
    EXPECT_FLOAT_EQ(boss->Hp, boss->MaxHp);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.4f);
    EXPECT_EQ(boss->Frame, 0);

    // A stun in phase 1 restarts the phase-1 decide action.
    boss->StunTimer = 1;
    boss->State = 3;
    boss->UpdateBoss();
    EXPECT_EQ(boss->State, 0);
    EXPECT_EQ(boss->Frame, 0);

    // The defeat: Finished, slow motion, the defeat talk after frame 140.
    boss->Hp = 0;
    boss->UpdateBoss();
    EXPECT_EQ(bosstest::ActiveCoins(), 20);
    for (int call = 1; call <= 140; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    EXPECT_EQ(g_GameState.SlowFrames, 120);
    EXPECT_EQ(g_Player.StarInvincibleTime, 10);
    boss->UpdateBoss();  // frame 141 binds the talk
    EXPECT_NE(LastScenario(), 6);
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::DefeatTalk));
    EXPECT_EQ(LastScenario(), 6);
    g_GameState.SubState = eGameSubState::Play;
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    for (int call = 1; call <= 59; ++call) boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_Player.ActionState, 105);
    boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::ReturnToStart);
    EXPECT_EQ(cWipeManagerObj.Pattern, 17);
}

TEST_F(WorldTwoBossTest, ResultRecordsTheWinWithFlagsTenAndEight) {
    struct stCase {
        bool unhurt;
        int flag8Before;
        int flag10, flag8, banner;
    };
    const stCase cases[] = {
        {true, 0, 1, 1, 1},
        {false, 0, 0, 1, 1},
        {false, 1, 0, 1, 0},
        {true, 1, 1, 1, 1},  // the no-damage win is announced again
    };
    const int slot = g_SaveData.CurrentSlot();
    for (const stCase& c : cases) {
        g_GlobalSave.ProgressFlags[10] = 0;
        g_GlobalSave.ProgressFlags[8] = c.flag8Before;
        g_GameState.Banner.Active = 0;
        g_GameState.NoDamageFlag = c.unhurt ? 1 : 0;
        boss->Frame = 1;
        boss->Result();
        EXPECT_EQ(g_GlobalSave.ProgressFlags[10], c.flag10) << c.unhurt << c.flag8Before;
        EXPECT_EQ(g_GlobalSave.ProgressFlags[8], c.flag8) << c.unhurt << c.flag8Before;
        EXPECT_EQ(g_GameState.Banner.Active, c.banner) << c.unhurt << c.flag8Before;
    }
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 2);
    EXPECT_EQ(g_SaveData.StageCleared[slot][2][5], 4);
    EXPECT_EQ(boss->Dir, 13);  // right of the heroine
    EXPECT_EQ(g_Player.ControlFrozen, 1);
}

TEST_F(WorldTwoBossTest, DecideActionsChooseByGaugeDistanceAndHp) {
    // Phase, distance, gauge, HP -> the call of the first choice and the numbers it may pick.
    struct stCase {
        int phase;
        float dx, gauge, hp;
        int call;
        std::vector<int> numbers;
    };
    const stCase cases[] = {
        {0, 100, 100, 500, 31, {2, 6}},  // the gauge at two thirds of 150: out after frame 30
        {0, 100, 99.5f, 500, 60, {5, 6}},
        {0, 200, 0, 500, 60, {3, 4}},  // exactly 200: the long-range pick
        {0, 199.5f, 0, 500, 60, {5, 6}},
        {0, -300, 0, 500, 60, {3, 4}},
        {1, 100, 100, 500, 31, {2, 4}},
        {1, 300, 0, 500, 60, {2, 3, 4}},
        {1, 100, 0, 500, 60, {5, 6}},
        {1, 100, 100, 20, 30, {7}},  // at HP 20 the gauge does not count, frame 30 goes to the last stand
        {1, 100, 0, 20.5f, 60, {5, 6}},
    };
    for (const stCase& c : cases) {
        auto spy = Spy(640, c.dx, c.phase);
        spy->StunGauge = c.gauge;
        spy->Hp = c.hp;
        int call = 0;
        while (spy->Selected.empty() && call < 100) {
            spy->DrawX = 640;  // her draw position stays where the test put her
            spy->UpdateBoss();
            ++call;
        }
        ASSERT_EQ(spy->Selected.size(), 1u) << c.phase << " " << c.dx;
        EXPECT_EQ(call, c.call) << c.phase << " " << c.dx;
        EXPECT_EQ(spy->Selected[0].first, c.phase + 1);
        EXPECT_NE(std::find(c.numbers.begin(), c.numbers.end(), spy->Selected[0].second), c.numbers.end())
            << c.phase << " " << c.dx << " picked " << spy->Selected[0].second;
    }
}

TEST_F(WorldTwoBossTest, SeriesEndAtLowHpAndTheLastStandRaisesTheMultiplier) {
    // Action2_3 and Action2_5 in their wait step: at HP 20 back to the decide action at once.
    for (int number : {3, 5}) {
        auto spy = Spy(640, 100, 1);
        spy->SelectAction(2, number);
        spy->State = 2;
        spy->Hp = 20;
        spy->Selected.clear();
        spy->UpdateBoss();
        ASSERT_EQ(spy->Selected.size(), 1u);
        EXPECT_EQ(spy->Selected[0], std::make_pair(2, 1));
    }
    // The end of the last stand's impact adds 0.1, held at 1.5.
    const std::pair<float, float> multipliers[] = {{1.0f, 1.1f}, {1.45f, 1.5f}, {1.5f, 1.5f}};
    for (const auto& [before, after] : multipliers) {
        auto spy = Spy(640, 100, 1);
        spy->SelectAction(2, 7);
        spy->State = 4;
        spy->Frame = 129;
        spy->DamageMultiplier = before;
        spy->UpdateBoss();
        EXPECT_EQ(spy->State, 5);
        EXPECT_NEAR(spy->DamageMultiplier, after, 1e-6) << before;
    }
}

TEST_F(WorldTwoBossTest, WallDashesEndAtTheirTenthFrameInsideTheMap) {
    // Action, start x, heroine offset, frames before the dash, margin -> x after the wall, pose.
    struct stCase {
        int set, number;
        float x, dx;
        int windUp;
        float x2;
        int dir;
    };
    const stCase cases[] = {
        {1, 4, 40, -30, 40, 10 + 30, 13},         // toward the left wall: dizzy looking left
        {2, 6, 1240, 30, 20, 1280 - 5 - 30, 10},  // toward the right wall: the dash pose stays
    };
    for (const stCase& c : cases) {
        auto spy = Spy(c.x, c.dx, c.set - 1);
        spy->SelectAction(c.set, c.number);
        for (int call = 1; call <= c.windUp; ++call) spy->UpdateBoss();
        ASSERT_EQ(spy->State, 1);
        // Past the edge from her second dash frame on, she runs on until the dash's frame 10.
        for (int call = 1; call <= 9; ++call) {
            spy->UpdateBoss();
            ASSERT_EQ(spy->State, 1) << call;
        }
        EXPECT_TRUE(spy->Left < 0 || spy->Right > 1280);
        spy->UpdateBoss();
        EXPECT_EQ(spy->State, 2);
        EXPECT_FLOAT_EQ(spy->X, c.x2);
        EXPECT_FLOAT_EQ(spy->Vx, 0);
        EXPECT_EQ(spy->Dir, c.dir);
        EXPECT_GE(spy->Left, 0);
        EXPECT_LE(spy->Right, 1280);
    }
}

TEST_F(WorldTwoBossTest, DizzyPoseDrawsTheStunStars) {
    GiveStarSet();
    boss->DrawX = 980;
    boss->DrawY = 1220;
    // Dir -> star requests: only the dizzy poses have them, entry = the pose's frame.
    const std::pair<int, size_t> cases[] = {{13, 1}, {12, 1}, {1, 0}, {9, 0}};
    for (const auto& [dir, count] : cases) {
        g_DrawQueue.clear();
        boss->Dir = dir;
        boss->AnimCounter = 0;
        boss->AnimFrame = 2;
        boss->Draw();
        const auto stars = bosstest::AtlasRequests(91);
        ASSERT_EQ(stars.size(), count) << dir;
        if (count == 0) continue;
        EXPECT_EQ(stars[0].entry, 2u);
        EXPECT_FLOAT_EQ(stars[0].x, 980);
        EXPECT_FLOAT_EQ(stars[0].y, 1220 - 35 - 640);
        EXPECT_FLOAT_EQ(stars[0].scaleX, 1.5f);
        EXPECT_FLOAT_EQ(stars[0].scaleY, 1.5f);
        EXPECT_EQ(stars[0].priority, 38767);
        EXPECT_TRUE(stars[0].centred);
        EXPECT_EQ(stars[0].colour.argb, 0xff404040u);
    }
}

}  // namespace
