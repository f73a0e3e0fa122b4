// The world-6 boss: the walk-in and intro talk (and the hold a walk-in across its line never ends), stuns per
// phase, the attacks of her four phases (spawn logs, shot fans, the sword's reach), the last stand's
// timetable, the four phase ends that rebuild the arena, the defeat, the result's records and the off-screen
// pointer.
#include "game/bosses/boss_6world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/map_hit_object_base.h"
#include "game/stage/stage.h"
#include "scenario/adv_manager.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/quiet_sound.h"
#include "tests/support/talk_recorder.h"

namespace {

using testsupport::ActiveShots;
using testsupport::AddObject;
using testsupport::InertStandIn;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;

constexpr int kLifeUpType = 430;

int LastScenario() {
    const auto& ids = testsupport::Talks().RequestedIds;
    return ids.empty() ? -1 : ids.back();
}

// A sound that counts its plays and stops.
class CountingSound : public testsupport::QuietSound {
public:
    void Play() override { ++Plays; }
    void Stop() override { ++Stops; }
    int Plays = 0;
    int Stops = 0;
};

cEnemyObjectBase& StandIn(int kind, float x, float y) {
    auto& o = AddObject(std::make_unique<InertStandIn>(), x, y);
    o.Kind = kind;
    return o;
}

std::vector<cEnemyObjectBase*> OfType(const std::vector<cEnemyObjectBase*>& list, int type) {
    std::vector<cEnemyObjectBase*> out;
    for (auto* o : list)
        if (o->TypeId == type) out.push_back(o);
    return out;
}

void FreeShots() {
    for (EnemyBullet* b : ActiveShots()) b->End();
}

class WorldSixBossTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        for (int set : {91, 98}) {
            stImageSet& s = g_ImageSets[static_cast<size_t>(set)];
            s.atlas = &hud_test::TestAtlas();
            s.pageHandles = {reckit::CreateImage(256, 256)};
            for (const stAtlasRect& r : hud_test::TestAtlas().rects)
                s.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, s.pageHandles[0]));
        }
        SeedRandom(1);
        g_GameState.HazardLevel = 3;
        g_GlobalSave.EnjoyMode = 0;
        g_StageSelect.World = 6;
        g_StageSelect.Stage = 8;
        g_Map.WidthPx = 1680;
        g_Map.HeightPx = 2400;
        g_Camera.X = 0;
        g_Camera.Y = 1000;
        g_GameState.ViewLeft = 0;
        g_GameState.ViewRight = 1280;
        g_GameState.ViewTop = 1000;
        g_GameState.ViewBottom = 1720;
        g_GameState.SubState = eGameSubState::Play;
        PlaceHeroine(600, 1540);
        testsupport::Spawn({.x = 1000, .y = 1500, .type = 261});
        boss = dynamic_cast<Boss_6World*>(g_Boss.get());
        ASSERT_NE(boss, nullptr);
        boss->SetPosition(1000, 1500);
        boss->DrawX = boss->X;
        boss->DrawY = boss->Y;
    }
    void TearDown() override {
        g_SeSecretmoon = nullptr;
        g_BgmStream = nullptr;
        BossFixture::TearDown();
    }

    // One play frame of the boss as the in-game scene runs it: update, end-of-frame tick, draw.
    void Tick() {
        boss->UpdateBoss();
        boss->UpdateStatus();
        boss->Draw();
        ClearDrawQueue();
    }
    void StartBattle() {
        for (int call = 1; call <= 60; ++call) Tick();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::IntroTalk));
        g_GameState.SubState = eGameSubState::Play;
        Tick();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    }
    // Puts the boss at (x, y) this frame and the last.
    void Place(float x, float y) {
        boss->SetPosition(x, y);
        boss->DrawX = x;
        boss->DrawY = y;
        boss->RefreshHitBox();
    }
    // The boss in phase `phase` of a running battle, its HP full.
    void EnterPhase(int phase) {
        boss->BossState = static_cast<int>(eBossState::Battle);
        boss->PhaseIndex = phase;
        boss->SetupPhase(phase);
        boss->NotDamageable = 0;
    }
    // Ticks until the boss picks another action (LastActionNumber changes) and returns it, or -1.
    int RunUntilNextAction(int limit) {
        const int before = boss->LastActionNumber;
        for (int call = 0; call < limit; ++call) {
            Tick();
            FreeShots();
            if (boss->LastActionNumber != before) return boss->LastActionNumber;
        }
        return -1;
    }

    Boss_6World* boss = nullptr;
};

TEST_F(WorldSixBossTest, WaitsForTheHeroineThenWalksHerInAndTalks) {
    EXPECT_EQ(boss->Kind, 261);
    EXPECT_EQ(boss->HudTitle, 3);
    EXPECT_FLOAT_EQ(boss->Radius, 33);
    EXPECT_FLOAT_EQ(boss->HalfHeight, 34);
    EXPECT_EQ(boss->StunFrames[9], 350);
    EXPECT_EQ(boss->NotDamageable, 1);
    // She stands exactly 50 px below the boss: nothing happens.
    PlaceHeroine(600, 1550);
    for (int call = 0; call < 20; ++call) Tick();
    EXPECT_EQ(boss->Frame, 0);
    EXPECT_EQ(boss->Lives, 1);
    EXPECT_FLOAT_EQ(g_Player.X, 600);
    // One pixel higher: the first counted frame reads the tables.
    PlaceHeroine(600, 1549);
    Tick();
    EXPECT_EQ(boss->Lives, 4);
    EXPECT_FLOAT_EQ(boss->MaxHp, 200);
    EXPECT_EQ(g_Player.ControlFrozen, 1);
    for (int call = 2; call <= 59; ++call) {
        Tick();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting)) << call;
    }
    EXPECT_EQ(LastScenario(), -1);
    Tick();  // 59 frames after the tables: phase 0 and the talk
    EXPECT_FLOAT_EQ(g_Player.X, 720);
    EXPECT_FLOAT_EQ(g_Player.Y, 1669);
    EXPECT_EQ(g_Player.ActionState, 0);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::IntroTalk));
    EXPECT_EQ(LastScenario(), 19);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.4f);
    // Level 3: 200 x (0.09 + 2.1) = 438.
    EXPECT_NEAR(boss->Hp, 438, 1e-3);
    g_GameState.SubState = eGameSubState::Play;
    Tick();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    EXPECT_EQ(g_GameState.StateFrames, -5);
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    Tick();  // the decide action's first frame
    EXPECT_NEAR(boss->DamageMultiplier, 0.42f, 1e-6);
    EXPECT_EQ(boss->Dir, 3);  // she is to the left
}

// Each counted frame of the walk-in takes her 2 px down, with her own input and physics stopped: when it
// starts less than 120 px above the line 50 px below the boss, the walk carries her across the line before
// its 60th frame. The line only starts the walk-in; once started it runs its 60 frames to the talk. Here she
// starts 2 px above the line (1550) and the play frame's end keeps her PrevY: 60 frames of 2 px take her
// to (720, 1668), the talk starts and she is let go of when it ends.
TEST_F(WorldSixBossTest, AWalkInThatCarriesHerAcrossTheLineStillReachesTheTalk) {
    PlaceHeroine(600, 1548);
    Tick();
    g_Player.UpdateHistory();  // the play frame's end: PrevY := Y
    EXPECT_EQ(boss->Frame, 1);
    EXPECT_EQ(g_Player.ControlFrozen, 1);
    EXPECT_FLOAT_EQ(g_Player.X, 602);
    EXPECT_FLOAT_EQ(g_Player.Y, 1550);
    for (int call = 2; call <= 59; ++call) {
        Tick();
        g_Player.UpdateHistory();
        ASSERT_EQ(boss->Frame, call) << call;
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting)) << call;
    }
    EXPECT_EQ(LastScenario(), -1);
    Tick();
    EXPECT_FLOAT_EQ(g_Player.X, 720);
    EXPECT_FLOAT_EQ(g_Player.Y, 1668);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::IntroTalk));
    EXPECT_EQ(LastScenario(), 19);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
}

TEST_F(WorldSixBossTest, StunEndsRestartThePhasesDecideOrTheRunningAction) {
    StartBattle();
    PlaceHeroine(600, 1400);
    struct stCase {
        int phase, set, number, state;
        int dir;
        float vx;
    };
    // The heroine is left of the boss at x 1000: the decide actions of phases 0-2 fly left (Dir 3); in
    // phase 3 the damage chains start over and fly toward the nearer side (right of x 800: Dir 2).
    const stCase cases[] = {
        {0, 1, 4, 1, 3, -2.0f},
        {1, 2, 2, 1, 3, -2.0f},
        {2, 3, 3, 1, 3, -2.0f},
        {3, 4, 3, 2, 2, 2.0f},
    };
    for (const stCase& c : cases) {
        EnterPhase(c.phase);
        Place(1000, 1000);
        boss->SelectAction(c.set, c.number);
        boss->State = c.state;
        boss->Frame = 40;
        boss->StunTimer = 1;
        Tick();
        EXPECT_EQ(boss->State, 0) << c.phase;
        Tick();
        EXPECT_EQ(boss->Frame, 1) << c.phase;
        EXPECT_EQ(boss->Dir, c.dir) << c.phase;
        EXPECT_FLOAT_EQ(boss->Vx, c.vx) << c.phase;
    }
}

TEST_F(WorldSixBossTest, FourPhaseEndsRebuildTheArenaAndEndInTheDefeat) {
    StartBattle();
    CountingSound bgm;
    g_BgmStream = &bgm;
    cEnemyObjectBase& water = StandIn(12, 840, 1500);
    int lifeUps = 0;

    // PhaseEnd1: up to y 1100, the water to 960, cannons and medal makers, then it waits for her.
    Place(1000, 1500);
    PlaceHeroine(600, 1400);
    {
        ObjectWatch watch;
        boss->Hp = 0;
        Tick();
        lifeUps += static_cast<int>(OfType(watch.New(), kLifeUpType).size());
    }
    EXPECT_EQ(boss->PhaseIndex, 1);
    PlaceHeroine(600, 1900);
    int call = 0;
    while (boss->State == 0 && call < 400) {
        Tick();
        ++call;
        if (call < 120) {
            ASSERT_FLOAT_EQ(boss->Y, 1500) << call;
        }
    }
    EXPECT_LE(boss->Y, 1100);
    EXPECT_GT(boss->Y, 1100 - 14);
    EXPECT_FLOAT_EQ(boss->Vy, 0);
    {
        ObjectWatch watch;
        for (int frame = 1; frame <= 10; ++frame) Tick();
        const auto made = watch.New();
        EXPECT_EQ(OfType(made, 123).size(), 2u);
        const auto makers = OfType(made, 10);
        ASSERT_EQ(makers.size(), 2u);
        EXPECT_FLOAT_EQ(makers[0]->X, 640);
        EXPECT_FLOAT_EQ(makers[1]->X, 960);
        EXPECT_FLOAT_EQ(makers[0]->Y, 1880);
    }
    for (int frame = 11; frame <= 200; ++frame) Tick();
    EXPECT_FLOAT_EQ(water.Y, 960);
    EXPECT_EQ(boss->NotDamageable, 1);  // she is still below y 1222
    // From frame 60, 1 a frame from the 1 the phase end left.
    EXPECT_FLOAT_EQ(boss->Hp, 1 + 141);
    PlaceHeroine(600, 1221);
    Tick();
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.5f);
    EXPECT_EQ(boss->Frame, 0);

    // PhaseEnd2: the chips 247 at y 1260 open, 42 walls and grid row 31 close the floor.
    CharacterManager& cm = cCharacterManagerObj;
    cm.CreateMapHitObject(3, 31, 247);
    cm.CreateMapHitObject(4, 31, 247);
    cm.CreateMapHitObject(5, 30, 247);
    cm.CreateMapHitObject(6, 31, 1);
    cEnemyObjectBase& laser = StandIn(426, 840, 560);
    {
        ObjectWatch watch;
        boss->Hp = 0;
        Tick();
        lifeUps += static_cast<int>(OfType(watch.New(), kLifeUpType).size());
        Tick();
        const auto walls = OfType(watch.New(), 217);
        ASSERT_EQ(walls.size(), 42u);
        EXPECT_FLOAT_EQ(walls.front()->X, 0);
        EXPECT_FLOAT_EQ(walls.back()->X, 1640);
        EXPECT_FLOAT_EQ(walls.front()->Y, 1260);
    }
    EXPECT_EQ(laser.IsDead, 1);
    std::vector<int> removed;
    for (auto& chip : cm.MapHitObjects) removed.push_back(chip->RemoveFlag);
    EXPECT_EQ(removed, (std::vector<int>{1, 1, 0, 0}));
    for (int column : {0, 20, 41}) EXPECT_EQ(g_GameState.GetGridCell(column, 31), eGridCell::Solid) << column;
    EXPECT_EQ(g_GameState.GetGridCell(42, 31), eGridCell::Empty);
    for (int frame = 2; frame <= 221; ++frame) Tick();
    EXPECT_FLOAT_EQ(water.Y, 480);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.2f);

    // PhaseEnd3: screw lasers and homing shots go, +5 HP a frame from frame 60.
    cEnemyObjectBase& homing = StandIn(431, 500, 500);
    cEnemyObjectBase& other = StandIn(424, 500, 500);
    {
        ObjectWatch watch;
        boss->Hp = 0;
        Tick();
        lifeUps += static_cast<int>(OfType(watch.New(), kLifeUpType).size());
    }
    for (int frame = 1; frame <= 59; ++frame) Tick();
    EXPECT_EQ(homing.IsDead, 1);
    EXPECT_EQ(other.IsDead, 0);
    EXPECT_FLOAT_EQ(boss->Hp, 1);
    Tick();
    EXPECT_FLOAT_EQ(boss->Hp, 6);
    Tick();
    EXPECT_FLOAT_EQ(boss->Hp, 11);
    for (int frame = 62; frame <= 191; ++frame) Tick();
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_EQ(boss->Frame, 0);

    // PhaseEnd4: slow motion, gravity back, the music stops at 120, talk 20 after 300.
    g_GameState.SetGravitySign(-1);
    {
        ObjectWatch watch;
        boss->Hp = 0;
        Tick();
        lifeUps += static_cast<int>(OfType(watch.New(), kLifeUpType).size());
    }
    EXPECT_EQ(lifeUps, 4);
    Tick();
    EXPECT_EQ(g_GameState.SlowFrames, 298);
    EXPECT_EQ(g_GameState.GravitySign, 1);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    for (int frame = 2; frame <= 119; ++frame) Tick();
    EXPECT_EQ(bgm.Stops, 0);
    Tick();
    EXPECT_EQ(bgm.Stops, 1);
    for (int frame = 121; frame <= 301; ++frame) Tick();
    EXPECT_EQ(g_Player.StarInvincibleTime, 10);
    EXPECT_NE(LastScenario(), 20);
    Tick();
    EXPECT_EQ(LastScenario(), 20);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::DefeatTalk));
    g_GameState.SubState = eGameSubState::Play;
    Tick();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    for (int frame = 1; frame <= 59; ++frame) Tick();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_Player.ActionState, 105);
    Tick();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::ChangeMap);
    EXPECT_EQ(g_Stage.AreaNumber, 5);
    EXPECT_EQ(cWipeManagerObj.Pattern, 17);
}

TEST_F(WorldSixBossTest, ResultRecordsTheLastProgressFlags) {
    CountingSound moon;
    g_SeSecretmoon = &moon;
    const int slot = g_SaveData.CurrentSlot();
    struct stCase {
        bool unhurt;
        int seconds, misses, spent;
        std::vector<int> flags;  // 26, 24, 31, 30, 32 afterwards
        int sounds;
    };
    const stCase cases[] = {
        {true, 7200, 20, 0, {1, 1, 1, 1, 1}, 1},
        {false, 7201, 21, 1, {0, 1, 0, 0, 0}, 1},
        {false, 7200, 21, 1, {0, 1, 1, 0, 0}, 1},
        {true, 7201, 20, 1, {1, 1, 0, 1, 0}, 1},
    };
    const int order[] = {26, 24, 31, 30, 32};
    int wins = 0;
    for (const stCase& c : cases) {
        for (int flag : order) g_GlobalSave.ProgressFlags[flag] = 0;
        moon.Plays = 0;
        g_GameState.Banner.Active = 0;
        g_GameState.NoDamageFlag = c.unhurt ? 1 : 0;
        g_SaveData.PlaySeconds[slot] = c.seconds;
        g_SaveData.MissCount[slot] = c.misses;
        g_SaveData.MoneySpent[slot] = c.spent;
        boss->Frame = 1;
        boss->Result();
        ++wins;
        std::vector<int> got;
        for (int flag : order) got.push_back(g_GlobalSave.ProgressFlags[flag]);
        EXPECT_EQ(got, c.flags) << c.seconds << " " << c.misses;
        EXPECT_EQ(moon.Plays, c.sounds);
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        EXPECT_EQ(g_GameState.Banner.Number, 3);
    }
    // A second win with every flag set: none again, no sound, no banner; the clear still counts.
    moon.Plays = 0;
    g_GameState.Banner.Active = 0;
    g_GameState.MoonsTaken[1] = 1;
    boss->Frame = 0;
    boss->Result();
    ++wins;
    EXPECT_EQ(moon.Plays, 0);
    EXPECT_EQ(g_GameState.Banner.Active, 0);
    EXPECT_EQ(g_SaveData.StageCleared[slot][6][8], wins);
    EXPECT_EQ(g_SaveData.MoonFlags[slot][6][8][1], 1);
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 6);
    EXPECT_EQ(g_Player.ControlFrozen, 1);
}

TEST_F(WorldSixBossTest, PhaseZeroDecisions) {
    StartBattle();
    // The sword only when she is within 160 px; with the gauge past 1/1.8 only 1_3, 1_5 or 1_8.
    struct stCase {
        float heroineX;
        float gauge;
        int decideFrame;
        std::set<int> allowed;
    };
    const stCase cases[] = {
        {1161, 0, 130, {2, 3, 4, 5, 6, 7}},
        {1000, 0, 130, {2, 3, 4, 5, 6, 7, 8}},
        {600, 556, 60, {3, 5, 8}},
    };
    for (const stCase& c : cases) {
        std::set<int> picked;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SeedRandom(seed);
            Place(1000, 1500);
            PlaceHeroine(c.heroineX, 1500);
            boss->StunGauge = c.gauge;
            boss->FramesSinceHit = 0;
            boss->SelectAction(1, 1);
            for (int frame = 1; frame < c.decideFrame; ++frame) {
                boss->UpdateBoss();
                boss->SetPosition(1000, 1500);
                ASSERT_EQ(boss->LastActionNumber, 1);
            }
            boss->UpdateBoss();
            picked.insert(boss->LastActionNumber);
        }
        EXPECT_EQ(picked, c.allowed) << c.heroineX;
    }
    // With the gauge just under 1000 / 1.8 the decide action waits for frame 130.
    boss->StunGauge = 555;
    boss->FramesSinceHit = 0;
    PlaceHeroine(600, 1500);
    boss->SelectAction(1, 1);
    for (int frame = 1; frame < 130; ++frame) boss->UpdateBoss();
    EXPECT_EQ(boss->LastActionNumber, 1);
    // The water ball leads to the thunder.
    boss->SelectAction(1, 7);
    EXPECT_EQ(RunUntilNextAction(400), 5);
}

TEST_F(WorldSixBossTest, StarRainAndWindRows) {
    StartBattle();
    // 43 stars from the frame she stops rising, one every 4th frame.
    boss->SelectAction(1, 2);
    std::vector<int> starFrames;
    for (int call = 0; call < 400 && boss->LastActionNumber == 2; ++call) {
        const size_t before = ActiveShots().size();
        Tick();
        if (ActiveShots().size() > before) {
            if (starFrames.empty()) {
                EXPECT_EQ(boss->State, 2);
                EXPECT_FLOAT_EQ(boss->Vy, 0);
            }
            starFrames.push_back(boss->Frame);
        }
    }
    ASSERT_EQ(starFrames.size(), 43u);
    EXPECT_EQ(starFrames.front(), 0);
    EXPECT_EQ(starFrames.back(), 168);
    for (EnemyBullet* b : ActiveShots()) {
        EXPECT_EQ(b->Dir, 46);
        EXPECT_GE(b->Angle16, 14384);
        EXPECT_LE(b->Angle16, 18384);
    }
    FreeShots();

    // Wind rows: she is left of the boss (Dir 7): first from the right edge, then from the left.
    PlaceHeroine(600, 1500);
    ObjectWatch watch;
    boss->SelectAction(1, 4);
    EXPECT_EQ(RunUntilNextAction(300), 1);
    const auto winds = OfType(watch.New(), 406);
    ASSERT_EQ(winds.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        const bool first = i < 8;
        EXPECT_FLOAT_EQ(winds[i]->X, first ? 1280 : 0) << i;
        EXPECT_FLOAT_EQ(winds[i]->Angle, first ? 32768 : 0) << i;
        EXPECT_FLOAT_EQ(winds[i]->Y, 1960 - 50.0f * static_cast<float>(i % 8)) << i;
        EXPECT_FLOAT_EQ(winds[i]->Param2, 170) << i;
    }
}

TEST_F(WorldSixBossTest, SwordReachFollowsTheBladeFrames) {
    StartBattle();
    Place(1000, 1500);
    struct stCase {
        int animFrame;
        float dx;
        bool hit;
    };
    const stCase cases[] = {
        {2, 10, false}, {3, 20, true}, {3, 21, false}, {4, 36, true},  {4, 37, false}, {5, 33, true},
        {5, 34, false}, {6, 59, true}, {7, 59, true},  {7, 60, false}, {8, 10, false}, {6, -1, false},
    };
    for (bool left : {false, true}) {
        for (const stCase& c : cases) {
            const float sign = left ? -1.0f : 1.0f;
            PlaceHeroine(1000 + sign * c.dx, 1510);
            g_Player.DamageInvincibleTime = 0;
            g_Player.StarInvincibleTime = 0;
            boss->SelectAction(1, 8);
            boss->State = 1;
            boss->Frame = 10;
            boss->Dir = left ? 11 : 10;
            boss->AnimFrame = static_cast<uint16_t>(c.animFrame);
            const int before = g_GameState.HitsTaken;
            boss->UpdateBoss();
            EXPECT_EQ(g_GameState.HitsTaken - before, c.hit ? 1 : 0)
                << left << " " << c.animFrame << " " << c.dx;
        }
    }
    // The swing's animation runs in the draw: every 4th draw a frame, at 11 back to floating.
    boss->Dir = 10;
    boss->AnimFrame = 0;
    boss->Draw();
    for (int draw = 2; draw <= 43; ++draw) boss->Draw();
    EXPECT_EQ(boss->Dir, 10);
    EXPECT_EQ(boss->AnimFrame, 10);
    boss->Draw();
    EXPECT_EQ(boss->Dir, 0);
    EXPECT_EQ(boss->AnimFrame, 10);
    ClearDrawQueue();
}

TEST_F(WorldSixBossTest, SwordBlastThrowsHerAlongTheLine) {
    StartBattle();
    Place(1000, 1500);
    struct stCase {
        float dx, dy;
        bool onLadder, returning;
        float vx, vy;
        int actionState;
    };
    const stCase cases[] = {
        {100, 0, false, false, 25, 0, 0},    // straight right
        {0, 150, true, false, 0, 20, 9},     // straight below, off the ladder
        {-160, 0, false, false, -25, 0, 0},  // at the edge of the reach
        {161, 0, false, false, 3, 4, 0},     // too far: untouched
        {100, 0, false, true, 3, 4, 0},      // flying back: untouched
    };
    for (const stCase& c : cases) {
        PlaceHeroine(1000 + c.dx, 1500 + c.dy);
        g_Player.Vx = 3;
        g_Player.Vy = 4;
        g_Player.OnLadder = c.onLadder ? 1 : 0;
        g_Player.ActionState = c.onLadder ? 3 : 0;
        g_Player.Returning = c.returning ? 1 : 0;
        boss->SelectAction(1, 8);
        boss->State = 1;
        boss->Frame = 54;
        boss->Dir = 0;
        boss->UpdateBoss();
        EXPECT_NEAR(g_Player.Vx, c.vx, 1e-3) << c.dx << " " << c.dy;
        EXPECT_NEAR(g_Player.Vy, c.vy, 1e-3) << c.dx << " " << c.dy;
        EXPECT_EQ(g_Player.ActionState, c.actionState) << c.dx << " " << c.dy;
        EXPECT_EQ(g_Player.OnLadder, 0);
    }
}

TEST_F(WorldSixBossTest, PhaseOneChainWindsFansAndCrystals) {
    StartBattle();
    EnterPhase(1);
    Place(1000, 900);
    PlaceHeroine(600, 900);
    ObjectWatch watch;
    boss->SelectAction(2, 2);
    std::vector<int> chain;
    for (int step = 0; step < 5; ++step) chain.push_back(RunUntilNextAction(3000));
    EXPECT_EQ(chain, (std::vector<int>{3, 4, 5, 6, 1}));
    const auto made = watch.New();
    const auto winds = OfType(made, 406);
    ASSERT_EQ(winds.size(), 28u);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_FLOAT_EQ(winds[i]->Y, 1200 - 50.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(winds[i]->X, 1280) << i;
        EXPECT_FLOAT_EQ(winds[14 + i]->Y, 640 - 50.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(winds[14 + i]->X, 0) << i;
    }
    const auto crystals = OfType(made, 424);
    ASSERT_EQ(crystals.size(), 4u);
    const float expected[4][2] = {{480, 480}, {1120, 480}, {240, 880}, {1360, 880}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(crystals[i]->X, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(crystals[i]->Y, expected[i][1]) << i;
    }
    EXPECT_EQ(OfType(made, 426).size(), 2u);
    EXPECT_EQ(OfType(made, 189).size(), 3u);

    // The wall run ends 80 px from an edge; the fans' base angle is 32768 right of x 1280, else 0.
    struct stFanCase {
        float bossX, heroineX;
        int angle;
    };
    for (const stFanCase& c : {stFanCase{1000, 600, 32768}, stFanCase{600, 1000, 0}}) {
        Place(c.bossX, 900);
        PlaceHeroine(c.heroineX, 900);
        FreeShots();
        boss->SelectAction(2, 3);
        std::vector<EnemyBullet*> fans;
        for (int call = 0; call < 1500 && boss->LastActionNumber == 3; ++call) {
            Tick();
            for (EnemyBullet* b : ActiveShots()) {
                if (std::find(fans.begin(), fans.end(), b) == fans.end()) fans.push_back(b);
            }
        }
        ASSERT_EQ(fans.size(), 48u) << c.bossX;
        for (size_t i = 0; i < fans.size(); ++i) {
            EXPECT_EQ(fans[i]->Dir, 36);
            EXPECT_EQ(fans[i]->Angle16, c.angle) << c.bossX;
            EXPECT_NEAR(fans[i]->Vx, 0.5f + 2.2f * static_cast<float>(i % 8), 1e-4) << i;
        }
        FreeShots();
    }
}

TEST_F(WorldSixBossTest, PhaseTwoRingWindWallAndGravityCast) {
    StartBattle();
    EnterPhase(2);
    // The broken ring: 70 shots at 655 k, gaps where k mod 10 is 5-7.
    Place(800, 1000);
    PlaceHeroine(600, 1000);
    FreeShots();
    boss->SelectAction(3, 4);
    for (int call = 0; call < 180 + 41; ++call) Tick();
    std::set<int> angles;
    for (EnemyBullet* b : ActiveShots()) angles.insert(b->Angle16);
    std::set<int> expected;
    for (int k = 0; k < 100; ++k)
        if (k % 10 < 5 || k % 10 > 7) expected.insert(655 * k);
    EXPECT_EQ(angles, expected);
    FreeShots();

    // 3_4 picks the wind wall only within 300 px at its frame 340.
    for (float dx : {300.0f, 301.0f}) {
        boss->SelectAction(3, 4);
        boss->State = 1;
        boss->Frame = 339;
        Place(800, 1000);
        PlaceHeroine(800 - dx, 1000);
        boss->UpdateBoss();
        if (dx <= 300) {
            EXPECT_EQ(boss->LastActionNumber, 5);
        } else {
            EXPECT_TRUE(boss->LastActionNumber == 6 || boss->LastActionNumber == 7);
        }
    }
    // The wind wall: 80 winds once she is within 120 px.
    ObjectWatch watch;
    boss->SelectAction(3, 5);
    Place(800, 1000);
    PlaceHeroine(700, 1000);
    for (int call = 0; call < 300; ++call) {
        boss->UpdateBoss();
        boss->SetPosition(800, 1000);
        FreeShots();
    }
    EXPECT_EQ(OfType(watch.New(), 406).size(), 80u);

    // The gravity cast: the flip at frame 160, the hint once per fight, the tints to 20, 20, 40.
    for (int cast = 0; cast < 2; ++cast) {
        ObjectWatch casting;
        boss->SelectAction(3, 2);
        const int signBefore = g_GameState.GravitySign;
        for (int frame = 1; frame <= 159; ++frame) boss->UpdateBoss();
        EXPECT_EQ(g_GameState.GravitySign, signBefore);
        if (cast == 0) {
            EXPECT_EQ(g_Stage.LayerRed[2], 20);
            EXPECT_EQ(g_Stage.LayerBlue[0], 40);
        }
        boss->UpdateBoss();
        EXPECT_EQ(g_GameState.GravitySign, -signBefore);
        const auto hints = OfType(casting.New(), 208);
        ASSERT_EQ(hints.size(), cast == 0 ? 1u : 0u);
        if (cast == 0) {
            EXPECT_EQ(hints[0]->Param, 26);
        }
    }
    EXPECT_EQ(g_GameState.GravitySign, 1);
    EXPECT_EQ(g_Stage.LayerGreen[1], 20);
}

TEST_F(WorldSixBossTest, PhaseThreeSprayFishChainsAndTheLastStandTrigger) {
    StartBattle();
    EnterPhase(3);
    // 4_2: fans of 17 at step-1 frames 170 (kind 8) and 310 (kind 9), 3855 apart.
    Place(800, 560);
    PlaceHeroine(1000, 560);
    boss->SelectAction(4, 2);
    boss->State = 1;
    for (int frame : {170, 310}) {
        FreeShots();
        boss->Frame = frame - 1;
        boss->UpdateBoss();
        std::vector<EnemyBullet*> fan;
        for (EnemyBullet* b : ActiveShots())
            if (b->Vx == 0.5f) fan.push_back(b);
        ASSERT_EQ(fan.size(), 17u);
        for (size_t i = 0; i < fan.size(); ++i) {
            EXPECT_EQ(fan[i]->Dir, frame == 170 ? 8 : 9);
            EXPECT_EQ(fan[i]->Angle16, 3855 * static_cast<int>(i));  // she is straight right
        }
    }
    FreeShots();

    // 4_4: 14 swordfish from the left, 7 red fish from the right, rows 80 px apart.
    ObjectWatch watch;
    boss->SelectAction(4, 4);
    boss->State = 2;
    for (int frame = 1; frame <= 300; ++frame) boss->UpdateBoss();
    const auto made = watch.New();
    const auto swordfish = OfType(made, 106);
    const auto redfish = OfType(made, 85);
    ASSERT_EQ(swordfish.size(), 14u);
    ASSERT_EQ(redfish.size(), 7u);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_FLOAT_EQ(swordfish[i]->X, -80);
        EXPECT_FLOAT_EQ(swordfish[i]->Y, 80.0f * static_cast<float>(i));
    }
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(redfish[i]->X, 1640);
        EXPECT_FLOAT_EQ(redfish[i]->Y, 1160 - 80.0f * static_cast<float>(2 * i + 1));
    }

    // 4_3: each chain aims from its own point; a bearing of exactly 0 turns to a live decoy.
    for (bool decoy : {false, true}) {
        if (decoy) AddObject(std::make_unique<testsupport::DecoyStandIn>(), 920, 1130);
        ObjectWatch chains;
        Place(1000, 950);
        PlaceHeroine(1080, 1030);
        g_Player.CenterOffsetY = 0;
        boss->SelectAction(4, 3);
        boss->State = 2;
        boss->Frame = 99;
        boss->Dir = 7;
        boss->UpdateBoss();
        const auto made2 = OfType(chains.New(), 432);
        ASSERT_EQ(made2.size(), 4u);
        const int angles[4] = {16384, 49152, decoy ? 16384 : 0, 8192};
        const float xs[4] = {1080, 1080, 920, 920};
        const float ys[4] = {680, 1220, 1030, 870};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(made2[static_cast<size_t>(i)]->Param, i);
            EXPECT_FLOAT_EQ(made2[static_cast<size_t>(i)]->X, xs[i]) << i;
            EXPECT_FLOAT_EQ(made2[static_cast<size_t>(i)]->Y, ys[i]) << i;
            // The angle table gives 8191 for the diagonal.
            EXPECT_NEAR(made2[static_cast<size_t>(i)]->Angle, static_cast<float>(angles[i]), 1.0f)
                << i << decoy;
        }
    }

    // The last stand starts on the first frame HP < max HP / 1.8 in any of 4_1 to 4_4.
    for (int number = 1; number <= 4; ++number) {
        for (bool below : {false, true}) {
            boss->SelectAction(4, number);
            boss->State = number == 1 ? 0 : 1;
            boss->Frame = 20;
            boss->Hp = below ? boss->MaxHp / 1.8f - 0.5f : boss->MaxHp / 1.8f;
            boss->UpdateBoss();
            EXPECT_EQ(boss->LastActionNumber, below ? 8 : number) << number;
        }
    }
}

TEST_F(WorldSixBossTest, LastStandTimetable) {
    StartBattle();
    EnterPhase(3);
    Place(800, 560);
    PlaceHeroine(600, 560);
    g_GameState.SetGravitySign(-1);
    boss->SelectAction(4, 8);
    struct stFlip {
        int frame, sign;
    };
    std::vector<stFlip> flips;
    // First volley of each spiral, identified by kind and speed.
    struct stSpiral {
        int kind;
        float speed;
        int first;
    };
    stSpiral spirals[5] = {{8, 2.0f, -1}, {9, 4.0f, -1}, {36, 3.0f, -1}, {46, 1.5f, -1}, {45, 2.0f, -1}};
    std::vector<int> waterBalls, chains, bubbles;
    int sign = 1;
    for (int call = 0; call <= 9100; ++call) {
        ObjectWatch watch;
        Tick();
        const int frame = boss->Frame;
        if (call == 0) {
            // The opening: gravity back, and already at the middle, so step 1 starts in this call.
            ASSERT_EQ(frame, 0);
            ASSERT_EQ(g_GameState.GravitySign, 1);
        }
        if (g_GameState.GravitySign != sign) {
            sign = g_GameState.GravitySign;
            flips.push_back({frame, sign});
        }
        for (EnemyBullet* b : ActiveShots()) {
            EXPECT_EQ(b->State, 12);
            for (stSpiral& s : spirals)
                if (s.first < 0 && b->Dir == s.kind && b->Vx == s.speed) s.first = frame;
        }
        FreeShots();
        const auto made = watch.New();
        if (!OfType(made, 412).empty()) waterBalls.push_back(frame);
        if (!OfType(made, 432).empty()) chains.push_back(frame);
        if (!OfType(made, 506).empty()) bubbles.push_back(frame);
        cCharacterManagerObj.Objects.clear();
        ASSERT_EQ(boss->State, 1);
    }
    ASSERT_EQ(flips.size(), 4u);
    const stFlip expectedFlips[4] = {{3000, -1}, {4500, 1}, {7500, -1}, {9000, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(flips[i].frame, expectedFlips[i].frame) << i;
        EXPECT_EQ(flips[i].sign, expectedFlips[i].sign) << i;
    }
    const int firsts[5] = {0, 440, 1040, 1840, 2640};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spirals[i].first, firsts[i]) << i;
    EXPECT_EQ(waterBalls, (std::vector<int>{1900, 3800, 5700, 7600}));
    EXPECT_EQ(chains, (std::vector<int>{6600, 8250}));
    EXPECT_EQ(bubbles.size(), 16u);    // 0, 600, ..., 9000
    EXPECT_EQ(boss->AuraFrames, 199);  // 200 each frame, the draw counts one down
}

TEST_F(WorldSixBossTest, OffScreenPointer) {
    StartBattle();
    g_Camera.X = 0;
    g_Camera.Y = 1000;
    struct stCase {
        float x, y;
        bool shown;
        float px, py;
    };
    const stCase cases[] = {
        {1320, 1300, false, 0, 0},  // inside the view grown by 40
        {1321, 1300, true, 1260, 300},
        {-100, 900, true, 20, 20},
        {600, 1800, true, 600, 700},
    };
    for (const stCase& c : cases) {
        ClearDrawQueue();
        Place(c.x, c.y);
        boss->Draw();
        const auto pointer = bosstest::AtlasRequests(98);
        ASSERT_EQ(pointer.size(), c.shown ? 1u : 0u) << c.x;
        if (c.shown) {
            EXPECT_FLOAT_EQ(pointer[0].x, c.px);
            EXPECT_FLOAT_EQ(pointer[0].y, c.py);
            EXPECT_EQ(pointer[0].entry, 0u);
        }
    }
    ClearDrawQueue();
}

}  // namespace
