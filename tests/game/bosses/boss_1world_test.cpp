// The world-1 boss: the walk-in and intro talk, the phase ends with their LifeUP, coins and refill, the
// defeat talk and the result's records, the water she raises and lets sink, her parasol, and the spawn
// logs of her attacks.
#include "game/bosses/boss_1world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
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

constexpr int kLifeUpType = 430;
constexpr int kJellyfishType = 1;

// Returns -1 while no talk has been requested, so a comparison with a real scenario id fails
// cleanly instead of calling back() on an empty vector.
int LastScenario() {
    const auto& ids = testsupport::Talks().RequestedIds;
    return ids.empty() ? -1 : ids.back();
}

// A stand-in of the given kind (water, jellyfish, spike ball) in the live list.
cEnemyObjectBase& StandIn(int kind, float x, float y) {
    auto& o = AddObject(std::make_unique<InertStandIn>(), x, y);
    o.Kind = kind;
    o.HomeY = y;
    o.RefreshHitBox();
    return o;
}

// The stun stars' image set on the test atlas.
void GiveStarSet() {
    stImageSet& s = g_ImageSets[91];
    s.atlas = &hud_test::TestAtlas();
    s.pageHandles = {reckit::CreateImage(256, 256)};
    for (const stAtlasRect& r : hud_test::TestAtlas().rects)
        s.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, s.pageHandles[0]));
}

// Puts a level-3 boss into a 1280 x 1440 map without running the game loop. The tests call
// UpdateBoss themselves, so a call number in a test is a frame count, and they write SubState by
// hand where a finished talk would change it.
class WorldOneBossTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        g_GameState.HazardLevel = 3;
        g_GlobalSave.EnjoyMode = 0;
        // Result files the win under these two numbers, which is why the result test reads
        // StageCleared and MoonFlags at [1][5].
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 5;
        g_Map.WidthPx = 1280;
        g_Map.HeightPx = 1440;
        PlaceHeroine(200, 560);
        testsupport::Spawn({.x = 820, .y = 500, .type = 251});
        // g_Boss keeps ownership and this pointer only borrows. If the spawn yields another type
        // the cast gives null, and the fatal assertion in SetUp keeps the test body from running.
        boss = dynamic_cast<Boss_1World*>(g_Boss.get());
        ASSERT_NE(boss, nullptr);
    }

    void Intro() {
        for (int call = 1; call <= 60; ++call) boss->UpdateBoss();
    }
    // The 60th intro call opens the talk. Setting SubState back to Play stands for the player
    // finishing it, and the next update moves from IntroTalk to Battle. The walk has not run yet
    // when this returns.
    void StartBattle() {
        Intro();
        g_GameState.SubState = eGameSubState::Play;
        boss->UpdateBoss();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    }

    Boss_1World* boss = nullptr;
};

TEST_F(WorldOneBossTest, WalkInIntroTalkAndBattle) {
    EXPECT_EQ(boss->Kind, 251);
    EXPECT_FLOAT_EQ(boss->Radius, 32);
    EXPECT_FLOAT_EQ(boss->HalfHeight, 40);
    EXPECT_FLOAT_EQ(boss->MaxFallSpeed, 4.0f);
    EXPECT_EQ(boss->StunDecayDelayBase, 180);
    // The loop stops one call short of the switch, so a walk-in that ends early fails with its
    // call number, and the values below are read while she is still Waiting.
    for (int call = 1; call <= 59; ++call) {
        boss->UpdateBoss();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting)) << call;
    }
    EXPECT_EQ(boss->NotDamageable, 1);
    EXPECT_EQ(boss->Lives, 2);
    EXPECT_EQ(g_Camera.Locked, 1);
    boss->UpdateBoss();
    EXPECT_FLOAT_EQ(g_Player.X, 320);  // 120 right and down in 60 frames
    EXPECT_FLOAT_EQ(g_Player.Y, 680);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::IntroTalk));
    EXPECT_EQ(LastScenario(), 1);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.5f);
    // The intro sets the flag that Result later reads as an unhurt win.
    EXPECT_EQ(g_GameState.NoDamageFlag, 1);
    // Level 3: 200 x (0.09 + 2.1) = 438.
    EXPECT_NEAR(boss->Hp, 438, 1e-3);
    g_GameState.SubState = eGameSubState::Play;
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    EXPECT_EQ(g_GameState.StateFrames, -5);
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    boss->UpdateBoss();  // the walk's first call raises the multiplier
    EXPECT_NEAR(boss->DamageMultiplier, 0.55f, 1e-6);
}

TEST_F(WorldOneBossTest, PhaseEndsDefeatTalkAndResult) {
    StartBattle();
    // The watch has to exist before the update that ends the phase, because New() reports what was
    // made after it was set up.
    testsupport::ObjectWatch watch;
    // Writing Hp directly skips the damage path; the next update finds it at zero and ends the
    // phase.
    boss->Hp = 0;
    boss->UpdateBoss();
    const auto lifeUps = watch.New();
    ASSERT_EQ(lifeUps.size(), 1u);
    EXPECT_EQ(lifeUps[0]->TypeId, kLifeUpType);
    EXPECT_EQ(bosstest::ActiveCoins(), 10);
    EXPECT_EQ(boss->PhaseIndex, 1);
    // Phase 1: 250 x 2.19 = 547.5, refilled from 1 by 1 a frame from frame 60, full after 150.
    for (int call = 1; call <= 60; ++call) boss->UpdateBoss();
    EXPECT_NEAR(boss->MaxHp, 547.5f, 1e-3);
    EXPECT_FLOAT_EQ(boss->Hp, 2);
    EXPECT_EQ(boss->NotDamageable, 1);
    for (int call = 61; call <= 151; ++call) boss->UpdateBoss();
    // Counting up by 1 alone would give 2 + 91 = 93 at call 151, so this also checks that the end
    // of the refill sets Hp to the full 547.5.
    EXPECT_FLOAT_EQ(boss->Hp, boss->MaxHp);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.5f);
    EXPECT_EQ(boss->Frame, 0);

    // A stun in phase 1 resumes the phase-1 walk.
    boss->StunTimer = 1;
    // StunTimer 1 makes the next call the last stunned one. Starting from step 3 makes the reset
    // visible, since State would otherwise be 0 before and after.
    boss->State = 3;
    boss->UpdateBoss();
    EXPECT_EQ(boss->State, 0);
    EXPECT_EQ(boss->Frame, 0);

    // The second phase end: Finished, the defeat talk after 180 frames.
    boss->Hp = 0;
    boss->UpdateBoss();
    EXPECT_EQ(bosstest::ActiveCoins(), 20);
    EXPECT_EQ(boss->PhaseIndex, 2);
    for (int call = 1; call <= 181; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    // Call 181 must not request the talk yet; call 182 does. Checking both sides pins the exact
    // frame.
    EXPECT_NE(LastScenario(), 3);
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::DefeatTalk));
    EXPECT_EQ(LastScenario(), 3);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
    g_GameState.SubState = eGameSubState::Play;
    // Closing the defeat talk returns her to Finished, but now the result runs: 59 calls leave the
    // scene in Play and the 60th sends it to ReturnToStart.
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    for (int call = 1; call <= 59; ++call) boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_Player.ActionState, 105);
    boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::ReturnToStart);
}

TEST_F(WorldOneBossTest, ResultRecordsTheWin) {
    struct stCase {
        bool unhurt;
        int flag4Before;
        int flag6, flag4;
        int banner;
    };
    // Flag 6 marks an unhurt win and is cleared before each case, so an unhurt win raises the
    // banner even when flag 4 is already set. A hurt win with flag 4 set records nothing new and
    // raises none.
    const stCase cases[] = {
        {true, 0, 1, 1, 1},
        {false, 0, 0, 1, 1},
        {false, 1, 0, 1, 0},
        {true, 1, 1, 1, 1},
    };
    const int slot = g_SaveData.CurrentSlot();
    for (const stCase& c : cases) {
        g_GlobalSave.ProgressFlags[6] = 0;
        g_GlobalSave.ProgressFlags[4] = c.flag4Before;
        g_GameState.Banner.Active = 0;
        g_GameState.NoDamageFlag = c.unhurt ? 1 : 0;
        // Result is called directly here, so its frame is put back to the start for each case.
        // Each of the four calls then counts one win, which gives the 4 in StageCleared below.
        boss->Frame = 0;
        boss->Result();
        EXPECT_EQ(g_GlobalSave.ProgressFlags[6], c.flag6) << c.unhurt << c.flag4Before;
        EXPECT_EQ(g_GlobalSave.ProgressFlags[4], c.flag4) << c.unhurt << c.flag4Before;
        EXPECT_EQ(g_GameState.Banner.Active, c.banner) << c.unhurt << c.flag4Before;
        if (c.banner) {
            EXPECT_EQ(g_GameState.Banner.Number, 3);
        }
    }
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 1);
    EXPECT_EQ(g_SaveData.StageCleared[slot][1][5], 4);

    // A later win keeps the progress and counts on; taken moons are recorded.
    g_SaveData.WorldProgress[slot] = 3;
    g_GameState.MoonsTaken[0] = 0;
    g_GameState.MoonsTaken[2] = 1;
    boss->Frame = 1;
    boss->Result();
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 3);
    EXPECT_EQ(g_SaveData.StageCleared[slot][1][5], 5);
    EXPECT_EQ(g_SaveData.MoonFlags[slot][1][5][0], 0);
    EXPECT_EQ(g_SaveData.MoonFlags[slot][1][5][2], 1);
}

TEST_F(WorldOneBossTest, WaterRisesToSevenHundredAboveHomeAndSinksToTheFloor) {
    cEnemyObjectBase& water = StandIn(12, 640, 1300);
    // At 2 px a call the 700 px take 350 calls; the other 50 show that the water holds at 1300 -
    // 700 = 600.
    for (int i = 0; i < 400; ++i) RaiseBossWater();
    EXPECT_FLOAT_EQ(water.Y, 600);
    water.Y = 1388;
    StartBattle();
    // The water sinks 1 px when the frame is a multiple of 15. From 1388, frame 14 does nothing,
    // 15 gives 1389, 30 gives 1390, and 45 is stopped by the floor 50 px above the map's bottom.
    boss->Frame = 14;
    boss->CheckCollision();
    EXPECT_FLOAT_EQ(water.Y, 1388);
    boss->Frame = 15;
    boss->CheckCollision();
    EXPECT_FLOAT_EQ(water.Y, 1389);
    boss->Frame = 30;
    boss->CheckCollision();
    boss->Frame = 45;
    boss->CheckCollision();
    EXPECT_FLOAT_EQ(water.Y, 1390);  // 1440 - 50
}

TEST_F(WorldOneBossTest, ParasolThrowsBackFallingJellyfish) {
    StartBattle();
    boss->SetPosition(640, 500);
    boss->RefreshHitBox();
    struct stCase {
        float vy;
        float expectVy, expectVx;
    };
    // 30 px right of her: Vx += 30 / 15.
    for (const stCase& c : {stCase{2.1f, -7, 3}, stCase{2.0f, 2.0f, 1}}) {
        // The jellyfish is 60 px above her. Falling at 2.1 it is thrown up at -7 and Vx becomes 1
        // + 30 / 15 = 3; at exactly 2.0 it is not fast enough and keeps both speeds.
        cEnemyObjectBase& jelly = StandIn(1, 670, 440);
        jelly.Vy = c.vy;
        jelly.Vx = 1;
        boss->CheckCollision();
        EXPECT_FLOAT_EQ(jelly.Vy, c.expectVy);
        EXPECT_FLOAT_EQ(jelly.Vx, c.expectVx);
        jelly.IsDead = 1;
        jelly.Kind = 0;
    }
}

TEST_F(WorldOneBossTest, JellyfishLineAndFountainLogs) {
    StartBattle();
    g_GameState.ViewLeft = 0;
    g_GameState.ViewRight = 1280;
    g_GameState.ViewTop = 0;
    // The line from the right edge: 13 jellyfish at F 50..650, 120 px apart.
    boss->SelectAction(1, 3);
    boss->ActionWork[3] = 0;
    float right = 1280;
    // The action reads this work cell as a float, so the bits are copied. Assigning 1280 as an
    // integer would store a different bit pattern and the line would not start at the right edge.
    std::memcpy(&boss->ActionWork[3], &right, sizeof right);
    std::vector<int> frames;
    std::vector<float> xs;
    for (int call = 1; call <= 651; ++call) {
        // A new watch for each call limits New() to that call's objects, so the call number logged
        // is the frame of the spawn.
        testsupport::ObjectWatch watch;
        boss->UpdateBoss();
        for (auto* o : watch.New())
            if (o->TypeId == kJellyfishType) {
                frames.push_back(call);
                xs.push_back(o->X);
            }
    }
    ASSERT_EQ(frames.size(), 13u);
    EXPECT_EQ(frames.front(), 50);
    EXPECT_EQ(frames.back(), 650);
    EXPECT_FLOAT_EQ(xs[0], 1280);
    // The twelfth step ends at -160, so the line runs on past the left edge of the view.
    EXPECT_FLOAT_EQ(xs[12], 1280 - 12 * 120);
    EXPECT_EQ(boss->Frame, 0);  // back to the walk

    // The fountain: 25 drops from F 60 to 300, 67 water rises from F 102.
    cEnemyObjectBase& water = StandIn(12, 640, 1300);
    boss->SelectAction(1, 5);
    int drops = 0;
    for (int call = 1; call <= 301; ++call) {
        boss->UpdateBoss();
        // Assigned rather than added: the drops stay active, so the count is already the running
        // total.
        drops = static_cast<int>(testsupport::ActiveShots().size());
    }
    EXPECT_EQ(drops, 25);
    EXPECT_FLOAT_EQ(water.Y, 1300 - 2 * 67);
}

TEST_F(WorldOneBossTest, StunnedPoseDrawsTheStunStars) {
    GiveStarSet();
    boss->DrawX = 820;
    boss->DrawY = 500;
    g_Camera.X = 100;
    g_Camera.Y = 40;
    // Dir and animation counter -> star requests and entry: every 8 counts the next of 4.
    struct stCase {
        int dir, counter;
        size_t count;
        uint32_t entry;
    };
    // Counter 16 becomes 17, and 17 / 8 = 2. Counter 31 becomes 32, and 32 / 8 = 4 wraps to entry
    // 0; without the count-up first it would be 3. Dir 3 is not a stunned pose and gets no stars.
    const stCase cases[] = {{15, 16, 1, 2}, {14, 31, 1, 0}, {14, 6, 1, 0}, {3, 16, 0, 0}};
    for (const stCase& c : cases) {
        g_DrawQueue.clear();
        boss->Dir = c.dir;
        boss->AnimCounter = c.counter;  // the draw counts it up by one first
        boss->Draw();
        const auto stars = bosstest::AtlasRequests(91);
        ASSERT_EQ(stars.size(), c.count) << c.dir;
        if (c.count == 0) continue;
        EXPECT_EQ(stars[0].entry, c.entry) << c.counter;
        EXPECT_FLOAT_EQ(stars[0].x, 720);
        EXPECT_FLOAT_EQ(stars[0].y, 500 - 35 - 40);
        EXPECT_FLOAT_EQ(stars[0].scaleX, 1.5f);
        EXPECT_EQ(stars[0].priority, 38767);
        EXPECT_TRUE(stars[0].centred);
    }
}

// What each call of an action made: the calls that made jellyfish, spike balls, bubble shots and drops.
struct stSpawnLog {
    // The object lists get one entry per object, so a pair made in one call appears twice. The
    // drops list gets one entry per call however many fell, and dropCount holds the total.
    std::vector<int> jellyfish, spikeBalls, bubbles, drops;
    int dropCount = 0;
    std::vector<std::pair<int, int>> selected;
};

// Records every action selected.
class SpyMarin : public Boss_1World {
public:
    // Calls inside the boss reach this override because the method is virtual. It passes the
    // choice on, so the chosen action is really bound and the boss carries on as usual.
    void SelectAction(int set, int number) override {
        Selected.emplace_back(set, number);
        Boss_1World::SelectAction(set, number);
    }
    std::vector<std::pair<int, int>> Selected;
};

// Runs one action until it picks its successor or the call limit is reached. The record is cleared
// after the opening SelectAction, as that choice is the test's own and would end the loop at once.
stSpawnLog RunAction(SpyMarin& spy, int set, int number, int calls) {
    stSpawnLog log;
    spy.SelectAction(set, number);
    spy.Selected.clear();
    for (int call = 1; call <= calls && spy.Selected.empty(); ++call) {
        testsupport::ObjectWatch watch;
        spy.UpdateBoss();
        for (const cEnemyObjectBase* o : watch.New()) {
            if (o->TypeId == 1) log.jellyfish.push_back(call);
            if (o->TypeId == 37) log.spikeBalls.push_back(call);
            if (o->TypeId == 506) log.bubbles.push_back(call);
        }
        int shots = 0;
        for (EnemyBullet* b : testsupport::ActiveShots()) {
            ++shots;
            // Deactivating the counted shots keeps them out of the next call's count.
            b->IsActive = 0;
        }
        if (shots > 0) log.drops.push_back(call);
        log.dropCount += shots;
        for (const auto& pick : spy.Selected) log.selected.push_back(pick);
    }
    return log;
}

TEST_F(WorldOneBossTest, PhaseOneSpawnLogs) {
    SpyMarin spy;
    spy.SetPosition(640, 500);
    // The spy is not the spawned boss and skips the intro, so battle state, phase and HP are set
    // by hand. Phase index 1 goes with action set 2.
    spy.BossState = static_cast<int>(eBossState::Battle);
    spy.PhaseIndex = 1;
    spy.Hp = spy.MaxHp = 500;
    g_GameState.ViewTop = 0;

    // Rain: 21 drops on F 10..210, then back to the walk at F 211.
    stSpawnLog rain = RunAction(spy, 2, 4, 400);
    EXPECT_EQ(rain.dropCount, 21);
    EXPECT_EQ(rain.drops.front(), 10);
    EXPECT_EQ(rain.drops.back(), 210);
    EXPECT_EQ(rain.selected, (std::vector<std::pair<int, int>>{{2, 1}}));

    // Spike balls: 6 on F 50..300.
    stSpawnLog spikes = RunAction(spy, 2, 5, 400);
    EXPECT_EQ(spikes.spikeBalls, (std::vector<int>{50, 100, 150, 200, 250, 300}));

    // Bubble shots: 5 on F 90..210, back to the walk at F 230.
    spy.SetPosition(640, 500);
    stSpawnLog bubbles = RunAction(spy, 2, 2, 400);
    EXPECT_EQ(bubbles.bubbles, (std::vector<int>{90, 120, 150, 180, 210}));

    // Three jellyfish at F 40, 80, 120.
    stSpawnLog three = RunAction(spy, 2, 3, 400);
    EXPECT_EQ(three.jellyfish, (std::vector<int>{40, 80, 120}));

    // The spiral: 120 frames of gathering, 1500 of rain (125 drop pairs on F 8..1000 of the rain, a
    // jellyfish pair every 120), 120 of rest, then the spike balls.
    spy.SetPosition(640, 500);
    // The limit of 2000 leaves room for the whole 120 + 1500 + 120 = 1740 frames.
    stSpawnLog spiral = RunAction(spy, 2, 7, 2000);
    EXPECT_EQ(spiral.dropCount, 250);
    EXPECT_EQ(spiral.drops.front(), 120 + 8);
    EXPECT_EQ(spiral.drops.back(), 120 + 1000);
    // Pairs come on rain frames 120 to 960, within the first 1000 frames in which drops fall: 8
    // pairs, 16 jellyfish.
    EXPECT_EQ(spiral.jellyfish.size(), 16u);
    EXPECT_EQ(spiral.jellyfish.front(), 120 + 120);
    EXPECT_EQ(spiral.selected, (std::vector<std::pair<int, int>>{{2, 5}}));
}

TEST_F(WorldOneBossTest, WalkChoicesByDistanceGaugeAndHp) {
    // Phase, heroine offset, gauge, HP -> the call of the choice and the numbers it may pick.
    struct stCase {
        int phase;
        float dx, gauge, hp;
        int call;
        std::vector<int> numbers;
    };
    // The pairs 240 and 239 pin the distance limit, which is inclusive and the same on both sides.
    // Several numbers are listed where the pick may vary, so the test accepts any of them.
    const stCase cases[] = {
        {0, 240, 0, 500, 120, {3, 4, 5, 6}},
        {0, -240, 0, 500, 120, {3, 4, 5, 6}},
        {0, 239, 0, 500, 120, {4, 5}},
        {0, 100, 500, 500, 31, {2, 5}},  // the gauge half full: out after frame 30
        {1, 100, 0, 25, 20, {7}},
        {1, 100, 0, 500, 120, {2, 3, 4, 5}},
    };
    for (const stCase& c : cases) {
        SpyMarin spy;
        spy.SetPosition(640, 500);
        spy.BossState = static_cast<int>(eBossState::Battle);
        spy.PhaseIndex = c.phase;
        spy.MaxHp = 500;
        spy.Hp = c.hp;
        spy.StunGauge = c.gauge;
        PlaceHeroine(640 + c.dx, 500);
        spy.DamageMultiplier = 1.0f;
        spy.SelectAction(c.phase + 1, 1);
        spy.Selected.clear();
        int call = 0;
        // The cap turns a walk that never chooses into a failed size check below instead of an
        // endless loop.
        while (spy.Selected.empty() && call < 200) {
            // She moves while walking, so her draw position is put back before each update;
            // otherwise the distance would drift off the 239 or 240 being tested.
            spy.DrawX = 640;
            spy.UpdateBoss();
            ++call;
        }
        ASSERT_EQ(spy.Selected.size(), 1u) << c.phase << " " << c.dx;
        EXPECT_EQ(call, c.call) << c.phase << " " << c.dx;
        EXPECT_EQ(spy.Selected[0].first, c.phase + 1);
        EXPECT_NE(std::find(c.numbers.begin(), c.numbers.end(), spy.Selected[0].second), c.numbers.end())
            << c.phase << " " << c.dx << " picked " << spy.Selected[0].second;
        // Of the cases above, this holds for the last one, whose full 120-call walk raises the
        // multiplier from 1.0 to 1.1.
        if (c.phase == 1 && c.call == 120) {
            EXPECT_NEAR(spy.DamageMultiplier, 1.1f, 1e-6);
        }
    }
}

}  // namespace
