// The world-3 boss: the conductor's rests and joint orders, the phases that end only when both sisters are
// down, the revivals and the HP of every phase, the defeat and the result; each sister's damage rule and
// LifeUP, Marin's patterns and umbrella, Aqua's patterns, the parasol and the obstacles she breaks; the
// sisters' lines.
// Random draws are worked out with a second MT19937 seeded like the game's.
#include "game/bosses/boss_3world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "assets/sound_catalogue.h"
#include "engine/file/vfs.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "platform/kit_file.h"
#include "platform/os.h"
#include "scenario/adv_manager.h"
#include "tests/assets/sound_catalogue_expected.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/quiet_sound.h"
#include "tests/support/talk_recorder.h"

namespace {

using testsupport::AddObject;
using testsupport::InertStandIn;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;

constexpr int kLifeUpType = 430;

int LastScenario() {
    const auto& ids = testsupport::Talks().RequestedIds;
    return ids.empty() ? -1 : ids.back();
}

// The game's R(n) on a generator seeded like the game's.
int R(std::mt19937& mt, int n) { return static_cast<int>((mt() >> 1) % static_cast<uint32_t>(n)); }

// An inert object of `kind` (a sister, water, a block, an ice ball...) in the live list, active.
cEnemyObjectBase& StandIn(int kind, float x, float y, float half = 20) {
    auto& o = AddObject(std::make_unique<InertStandIn>(), x, y);
    o.Kind = kind;
    o.HalfWidth = o.HalfHeight = half;
    o.Hp = 50;
    o.RefreshHitBox();
    return o;
}

// One sister's frame as the scene runs it: her behaviour at the current Frame, then the activation pass's
// count for the next frame.
void PlayFrames(cEnemyObjectBase& o, int calls = 1) {
    for (int i = 0; i < calls; ++i) {
        o.Act();
        ++o.Frame;
    }
}

void Order(cEnemyObjectBase& o, int pattern) {
    o.Param = pattern;
    o.State = 0;
    o.Frame = 0;
}

// One play of a recorded sound (a sister's voice line, a jingle): who, which cue, and the clock at the call.
struct stLine {
    char speaker;  // 'M' Marin, 'A' Aqua
    int cue;
    int frame;
    bool operator==(const stLine&) const = default;
};

class LineRecorder : public testsupport::QuietSound {
public:
    LineRecorder(char speaker, int cue, std::vector<stLine>* log, const int* clock)
        : m_Speaker(speaker), m_Cue(cue), m_Log(log), m_Clock(clock) {}
    void Play() override { m_Log->push_back({m_Speaker, m_Cue, *m_Clock}); }

private:
    char m_Speaker;
    int m_Cue;
    std::vector<stLine>* m_Log;
    const int* m_Clock;
};

class WorldThreeBossTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        g_GameState.HazardLevel = 3;
        g_GlobalSave.EnjoyMode = 0;
        g_StageSelect.World = 3;
        g_StageSelect.Stage = 5;
        g_Map.WidthPx = 1920;
        g_Map.HeightPx = 1280;
        g_GameState.ViewLeft = 0;
        g_GameState.ViewRight = 1280;
        g_GameState.ViewTop = 100;
        g_GameState.ViewCenterX = 640;
        PlaceHeroine(300, 1100);
        g_Scene = eScene::InGame;
        testsupport::Spawn({.x = 640, .y = 600, .type = 255});
        boss = dynamic_cast<Boss_3World*>(g_Boss.get());
        ASSERT_NE(boss, nullptr);
    }

    // A sister of the factory, placed as the sample places her (start-active 0) and switched on.
    World3Boss_Marin& Sister(int type, float x, float y) {
        cEnemyObjectBase& o = *testsupport::Spawn({.x = x, .y = y, .type = type});
        o.IsActive = 1;
        o.SetPosition(x, y);
        auto* sister = dynamic_cast<World3Boss_Marin*>(&o);
        EXPECT_NE(sister, nullptr);
        return *sister;
    }

    void StartBattle() {
        for (int call = 1; call <= 60; ++call) boss->UpdateBoss();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::IntroTalk));
        g_GameState.SubState = eGameSubState::Play;
        boss->UpdateBoss();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    }

    Boss_3World* boss = nullptr;
};

// ---- the conductor -------------------------------------------------------------------------------------

TEST_F(WorldThreeBossTest, ConductorsOrderTheirTableForTheStepsLength) {
    cEnemyObjectBase& marin = StandIn(274, 500, 1100);
    cEnemyObjectBase& aqua = StandIn(275, 700, 1100);
    struct stCase {
        void (Boss_3World::*conductor)();
        int step, pattern, length;
    };
    const stCase cases[] = {
        {&Boss_3World::Action1_1, 1, 1, 360}, {&Boss_3World::Action1_1, 2, 2, 360},
        {&Boss_3World::Action1_1, 3, 3, 330}, {&Boss_3World::Action1_1, 4, 4, 330},
        {&Boss_3World::Action2_1, 1, 5, 360}, {&Boss_3World::Action2_1, 2, 6, 360},
        {&Boss_3World::Action2_1, 3, 7, 330}, {&Boss_3World::Action2_1, 4, 4, 330},
        {&Boss_3World::Action3_1, 1, 8, 360},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " pattern " << c.pattern);
        for (cEnemyObjectBase* s : {&marin, &aqua}) {
            s->Param = 99;
            s->State = 3;
            s->Frame = 7;
        }
        boss->State = c.step;
        boss->Frame = 0;
        boss->HurtsPlayer = 1;
        boss->NotDamageable = 0;
        (boss->*c.conductor)();
        EXPECT_EQ(marin.Param, 99);  // the order comes on the step's frame 1
        EXPECT_EQ(boss->HurtsPlayer, 0);
        EXPECT_EQ(boss->NotDamageable, 1);
        boss->Frame = 1;
        (boss->*c.conductor)();
        for (cEnemyObjectBase* s : {&marin, &aqua}) {
            EXPECT_EQ(s->Param, c.pattern);
            EXPECT_EQ(s->State, 0);
            EXPECT_EQ(s->Frame, 0);
        }
        boss->Frame = c.length - 1;
        (boss->*c.conductor)();
        EXPECT_EQ(boss->State, c.step);
        boss->Frame = c.length;
        (boss->*c.conductor)();
        EXPECT_EQ(boss->State, 0);
        EXPECT_EQ(boss->Frame, 0);
    }
}

TEST_F(WorldThreeBossTest, ConductorRestsUntilFrame150ThenDrawsItsStep) {
    cEnemyObjectBase& marin = StandIn(274, 500, 1100);
    for (uint32_t seed : {1u, 2u, 7u, 99u, 12345u}) {
        SeedRandom(seed);
        std::mt19937 mt(seed);
        for (void (Boss_3World::*conductor)() : {&Boss_3World::Action1_1, &Boss_3World::Action2_1}) {
            boss->State = 0;
            boss->Frame = 149;
            const uint64_t draws = RandomDrawCount();
            (boss->*conductor)();
            EXPECT_EQ(boss->State, 0);
            EXPECT_EQ(RandomDrawCount(), draws);
            boss->Frame = 150;
            (boss->*conductor)();
            EXPECT_EQ(boss->State, 1 + R(mt, 4)) << seed;
            EXPECT_EQ(boss->Frame, 0);
        }
    }
    // The last phase's conductor sends both to pattern 0 on its rest's frame 1 and always goes to step 1.
    marin.Param = 5;
    boss->State = 0;
    boss->Frame = 1;
    boss->Action3_1();
    EXPECT_EQ(marin.Param, 0);
    boss->Frame = 150;
    boss->Action3_1();
    EXPECT_EQ(boss->State, 1);
}

// ---- life cycle, phases and HP -------------------------------------------------------------------------

TEST_F(WorldThreeBossTest, IntroWaitsForTheViewThenLoadsAndStartsTalk7) {
    cEnemyObjectBase& marin = StandIn(274, 500, 1100);
    cEnemyObjectBase& aqua = StandIn(275, 700, 1100);
    boss->SetPosition(1280, 600);  // just right of the view: the intro waits
    boss->UpdateBoss();
    EXPECT_EQ(boss->Frame, 0);
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    boss->SetPosition(1279, 600);
    // Without the table file the constructor's phase values stand: 200 per sister, 400 for the pair (easy:
    // 160 and 320).
    struct stCase {
        int easy;
        float sister, pair;
    };
    for (const stCase& c : {stCase{0, 200, 400}, stCase{1, 160, 320}}) {
        g_GlobalSave.EnjoyMode = c.easy;
        boss->Frame = 0;
        boss->UpdateBoss();
        EXPECT_FLOAT_EQ(marin.Hp, c.sister);
        EXPECT_FLOAT_EQ(aqua.MaxHp, c.sister);
        EXPECT_FLOAT_EQ(boss->Hp, c.pair);
        EXPECT_FLOAT_EQ(boss->MaxHp, c.pair);
        EXPECT_FLOAT_EQ(boss->TrailingHp, c.pair);
    }
    EXPECT_EQ(boss->Lives, 3);
    EXPECT_EQ(g_Camera.Locked, 0);
    EXPECT_EQ(boss->NotDamageable, 1);
    EXPECT_EQ(g_Player.ControlFrozen, 1);
    EXPECT_EQ(g_GameState.NoDamageFlag, 1);
    for (int call = 2; call <= 59; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting));
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::IntroTalk));
    EXPECT_EQ(LastScenario(), 7);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(marin.Hp, 160);  // no set-up of phase 0 after the load
    g_GameState.SubState = eGameSubState::Play;
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    EXPECT_EQ(g_GameState.StateFrames, -5);
}

TEST_F(WorldThreeBossTest, TalkEndBindsTheConductorWithItsFrameRunningOn) {
    StartBattle();
    // The talk end's call counted Frame 1 and the conductor keeps it: its k-th call after the talk end
    // sees Frame 1 + k, so the rest ends on the 149th call (Frame 150), not the 150th.
    EXPECT_EQ(boss->Frame, 1);
    for (int call = 1; call <= 148; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->State, 0);
    EXPECT_EQ(boss->Frame, 149);
    boss->UpdateBoss();
    EXPECT_GE(boss->State, 1);
    EXPECT_EQ(boss->Frame, 0);
}

TEST_F(WorldThreeBossTest, BothSistersDownEndThePhaseAndThePhaseEndsReviveThem) {
    cEnemyObjectBase& marin = StandIn(274, 500, 1100);
    cEnemyObjectBase& aqua = StandIn(275, 700, 1100);
    cEnemyObjectBase& water = StandIn(12, 640, 1200);
    StartBattle();
    const float pairHp = boss->Hp;
    cCharacterManagerObj.CreateEnemyBullet(100, 100, 1, 47, 1.0f, 0, 0, 70, 0, 0, 1.0f);

    // One sister down: the phase runs on and the bar stands still.
    marin.Hp = 0;
    boss->UpdateBoss();
    EXPECT_EQ(boss->PhaseIndex, 0);
    EXPECT_FLOAT_EQ(boss->Hp, pairHp);
    EXPECT_EQ(testsupport::ActiveShots().size(), 1u);

    // Both down: the phase ends, without coins, effects or LifeUP from the conductor.
    aqua.Hp = 0;
    ObjectWatch watch;
    boss->UpdateBoss();
    EXPECT_EQ(boss->PhaseIndex, 1);
    EXPECT_EQ(boss->Lives, 2);
    EXPECT_FLOAT_EQ(boss->Hp, 1.0f);
    EXPECT_TRUE(testsupport::ActiveShots().empty());
    EXPECT_EQ(bosstest::ActiveCoins(), 0);
    EXPECT_TRUE(watch.New().empty());
    int effects = 0;
    for (const cEffect* e : cCharacterManagerObj.Effects) effects += e->Active ? 1 : 0;
    EXPECT_EQ(effects, 0);
    EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 10.0f);
    EXPECT_EQ(g_Camera.ShakeFrames, 10);

    // PhaseEnd1: the bar's maximum is twice the table (250), the water rises 1 px a frame from frame 20,
    // the bar refills 1.5 a frame from frame 60, and after frame 150 the sisters stand up in pattern 20.
    marin.StartActiveParam = aqua.StartActiveParam = 1.0f;
    for (int call = 1; call <= 150; ++call) boss->UpdateBoss();
    EXPECT_FLOAT_EQ(boss->MaxHp, 500);
    EXPECT_FLOAT_EQ(water.Y, 1200 - 131);  // frames 20..150
    EXPECT_FLOAT_EQ(marin.Hp, 0);
    boss->UpdateBoss();  // frame 151
    for (cEnemyObjectBase* s : {&marin, &aqua}) {
        EXPECT_FLOAT_EQ(s->Hp, 250);
        EXPECT_FLOAT_EQ(s->MaxHp, 250);
        EXPECT_EQ(s->Param, 20);
        EXPECT_FLOAT_EQ(s->StartActiveParam, 0);
    }
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(boss->Angle, 32768.0f);
    // Action2_1 finds its rest over and orders two frames later.
    boss->UpdateBoss();
    EXPECT_GE(boss->State, 1);
    EXPECT_EQ(marin.Param, 20);
    boss->UpdateBoss();
    EXPECT_NE(marin.Param, 20);
    EXPECT_EQ(marin.Frame, 0);

    // PhaseEnd2: effect 141 on frames 60 and 110, the sisters at 300.
    marin.Hp = aqua.Hp = 0;
    boss->UpdateBoss();
    EXPECT_EQ(boss->PhaseIndex, 2);
    for (int call = 1; call <= 59; ++call) boss->UpdateBoss();
    EXPECT_EQ(testsupport::CountEffects(141), 0);
    boss->UpdateBoss();
    EXPECT_EQ(testsupport::CountEffects(141), 1);
    for (int call = 61; call <= 110; ++call) boss->UpdateBoss();
    EXPECT_EQ(testsupport::CountEffects(141), 2);
    for (int call = 111; call <= 151; ++call) boss->UpdateBoss();
    EXPECT_FLOAT_EQ(marin.Hp, 300);
    EXPECT_EQ(boss->Frame, 0);

    // The last phase: down again, the defeat (Finished) and after frame 160 the defeat talk, then the
    // result leaves for the start after 60 frames.
    boss->UpdateBoss();  // Action3_1 frame 1: both to pattern 0
    EXPECT_EQ(aqua.Param, 0);
    marin.Hp = aqua.Hp = 0;
    boss->UpdateBoss();
    EXPECT_EQ(boss->PhaseIndex, 3);
    EXPECT_EQ(boss->Lives, 0);
    for (int call = 1; call <= 161; ++call) boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    EXPECT_GT(testsupport::CountEffects(72), 0);
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::DefeatTalk));
    EXPECT_EQ(LastScenario(), 8);
    g_GameState.SubState = eGameSubState::Play;
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    for (int call = 1; call <= 59; ++call) boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::ReturnToStart);
}

TEST_F(WorldThreeBossTest, PhaseEndRefillHoldsAtTheNewMaximum) {
    cEnemyObjectBase& marin = StandIn(274, 500, 1100);
    cEnemyObjectBase& aqua = StandIn(275, 700, 1100);
    StartBattle();
    marin.Hp = aqua.Hp = 0;
    boss->UpdateBoss();
    // Level 3: the set-up gives 250 x 2.19 = 547.5, above the bar's 500; from frame 60 it is held at 500.
    boss->UpdateBoss();
    EXPECT_NEAR(boss->Hp, 547.5f, 1e-3);
    for (int call = 2; call <= 60; ++call) boss->UpdateBoss();
    EXPECT_FLOAT_EQ(boss->Hp, 500);
    EXPECT_FLOAT_EQ(boss->TrailingHp, 500);
}

TEST_F(WorldThreeBossTest, HudShowsThePairsTitleOnlyInBattle) {
    boss->Draw();
    EXPECT_TRUE(Texts.empty());
    boss->BossState = static_cast<int>(eBossState::Battle);
    boss->Draw();
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].text, u"蒼海の双星「アクア＆マリン」");
    EXPECT_EQ(Texts[0].x, 375);
    EXPECT_EQ(Texts[0].y, 4);
    EXPECT_EQ(Texts[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(Texts[1].y, 6);
    EXPECT_EQ(Texts[1].colour, 0xFF202020u);
    EXPECT_FALSE(bosstest::AtlasRequests(222).empty());
}

TEST_F(WorldThreeBossTest, TestDamageOptionHitsEachLiveSister) {
    cEnemyObjectBase& marin = StandIn(274, 500, 1100);
    cEnemyObjectBase& aqua = StandIn(275, 700, 1100);
    aqua.Hp = 0;
    g_BossDamageOption = {true, 5, 0};
    boss->BossState = static_cast<int>(eBossState::Battle);
    ApplyBossDamageOption();
    g_BossDamageOption = {};
    EXPECT_FLOAT_EQ(marin.Hp, 45);
    EXPECT_FLOAT_EQ(aqua.Hp, 0);
    EXPECT_FLOAT_EQ(boss->Hp, 200);
}

TEST_F(WorldThreeBossTest, ResultRecordsTheWinAndFlags14And12) {
    struct stCase {
        bool unhurt;
        int flag14Before, flag12Before;
        int flag14, flag12, banner, jingles;
    };
    const stCase cases[] = {
        {true, 0, 0, 1, 1, 1, 1},  {false, 0, 0, 0, 1, 1, 1},
        {false, 0, 1, 0, 1, 0, 0}, {true, 1, 1, 1, 1, 0, 0},  // a repeated no-damage win is silent
        {true, 0, 1, 1, 1, 1, 1},
    };
    std::vector<stLine> jingles;
    int clock = 0;
    LineRecorder secretMoon('S', 0, &jingles, &clock);
    g_SeSecretmoon = &secretMoon;
    const int slot = g_SaveData.CurrentSlot();
    for (const stCase& c : cases) {
        jingles.clear();
        g_GlobalSave.ProgressFlags[14] = c.flag14Before;
        g_GlobalSave.ProgressFlags[12] = c.flag12Before;
        g_GameState.Banner.Active = 0;
        g_GameState.NoDamageFlag = c.unhurt ? 1 : 0;
        boss->Frame = 1;
        boss->Result();
        EXPECT_EQ(g_GlobalSave.ProgressFlags[14], c.flag14) << c.unhurt << c.flag14Before << c.flag12Before;
        EXPECT_EQ(g_GlobalSave.ProgressFlags[12], c.flag12) << c.unhurt << c.flag14Before << c.flag12Before;
        EXPECT_EQ(g_GameState.Banner.Active, c.banner) << c.unhurt << c.flag14Before << c.flag12Before;
        EXPECT_EQ(static_cast<int>(jingles.size()), c.jingles)
            << c.unhurt << c.flag14Before << c.flag12Before;
    }
    g_SeSecretmoon = nullptr;
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 3);
    EXPECT_EQ(g_SaveData.StageCleared[slot][3][5], 5);
    EXPECT_EQ(g_Player.ControlFrozen, 1);
}

// ---- the HP of the sample's table ----------------------------------------------------------------------

class WorldThreeBossSampleTable : public WorldThreeBossTest {
protected:
    void SetUp() override {
        WorldThreeBossTest::SetUp();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        Root = std::filesystem::temp_directory_path() / ("nuku_w3_" + std::to_string(stamp));
        std::filesystem::create_directories(Root / "data" / "txt");
        std::filesystem::copy_file(std::filesystem::path(NUKU_SOURCE_DIR) / "sample/txt/world03bossHP.txt",
                                   Root / "data/txt/world03bossHP.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        Previous = os::GetCurrentFolder();
        ASSERT_TRUE(os::ChangeCurrentFolder(Root.string()));
        ResetFileSystemForTests();
        g_BasePath = os::GetCurrentFolder();
        RegisterMountSlot(15, "data", "data.bin");
        for (int slot = 0; slot < Vorlen::File::MountSlotCount; ++slot) MountSlot(slot);
    }
    void TearDown() override {
        ResetFileSystemForTests();
        os::ChangeCurrentFolder(Previous);
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
        WorldThreeBossTest::TearDown();
    }
    std::filesystem::path Root;
    std::string Previous;
};

TEST_F(WorldThreeBossSampleTable, SistersAndBarTakeTheTableOfEachPhase) {
    g_GlobalSave.EnjoyMode = 1;
    cEnemyObjectBase& marin = StandIn(274, 500, 1100);
    cEnemyObjectBase& aqua = StandIn(275, 700, 1100);
    StartBattle();
    // Phase 0 in easy mode: 50 x 0.8 each, the bar 50 x 1.6.
    EXPECT_NEAR(marin.Hp, 40, 1e-4);
    EXPECT_NEAR(aqua.MaxHp, 40, 1e-4);
    EXPECT_NEAR(boss->MaxHp, 80, 1e-4);
    EXPECT_NEAR(boss->Hp, 80, 1e-4);
    // Phases 1 and 2: the full table, the bar's maximum twice it.
    const float sisters[2] = {60, 70};
    for (int n = 0; n < 2; ++n) {
        marin.Hp = aqua.Hp = 0;
        boss->UpdateBoss();
        boss->UpdateBoss();
        EXPECT_FLOAT_EQ(boss->MaxHp, 2 * sisters[n]);
        for (int call = 2; call <= 151; ++call) boss->UpdateBoss();
        EXPECT_FLOAT_EQ(marin.Hp, sisters[n]);
        EXPECT_FLOAT_EQ(aqua.MaxHp, sisters[n]);
        EXPECT_FLOAT_EQ(boss->Hp, 2 * sisters[n]);
    }
}

// ---- the sisters' damage -------------------------------------------------------------------------------

TEST_F(WorldThreeBossTest, SisterDamageCoinsDownPoseAndOneLifeUpPerPhase) {
    struct stCase {
        int type;
        int dirBefore, downDir;
    };
    for (const stCase& c : {stCase{274, 3, 15}, stCase{275, 2, 12}}) {
        SCOPED_TRACE(c.type);
        const int coins = bosstest::ActiveCoins();
        World3Boss_Marin& s = Sister(c.type, 600, 1000);
        boss->DamageMultiplier = 0.5f;  // not applied to a sister
        s.Hp = s.MaxHp = 40;
        s.Dir = c.dirBefore;
        s.TakeDamage(15);
        EXPECT_FLOAT_EQ(s.Hp, 25);
        EXPECT_EQ(s.LastDamage, 15);
        EXPECT_EQ(bosstest::ActiveCoins(), coins);
        s.Invincible = 5;
        s.TakeDamage(15);
        EXPECT_FLOAT_EQ(s.Hp, 25);
        s.Invincible = 0;
        s.TakeDamage(30);
        EXPECT_FLOAT_EQ(s.Hp, 0);
        EXPECT_EQ(s.Dir, c.downDir);
        EXPECT_EQ(bosstest::ActiveCoins(), coins + 10);
        s.TakeDamage(30);  // down: nothing more
        EXPECT_FLOAT_EQ(s.Hp, 0);
        EXPECT_EQ(bosstest::ActiveCoins(), coins + 10);
        // The status tick throws one LifeUP while the mark is clear, then no more.
        ObjectWatch watch;
        s.UpdateStatus();
        s.UpdateStatus();
        int lifeUps = 0;
        for (auto* o : watch.New()) lifeUps += o->TypeId == kLifeUpType ? 1 : 0;
        EXPECT_EQ(lifeUps, 1);
        s.IsDead = 1;
        s.Kind = 0;
    }
}

// ---- Marin ---------------------------------------------------------------------------------------------

TEST_F(WorldThreeBossTest, MarinPicksOneToSevenAboveHalfHpAndTwoToEightBelow) {
    World3Boss_Marin& marin = Sister(274, 600, 600);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        for (const float hp : {100.0f, 50.0f}) {
            SeedRandom(seed);
            std::mt19937 mt(seed);
            marin.Hp = hp;
            marin.MaxHp = 100;
            marin.SetPosition(600, 600);
            Order(marin, 0);
            marin.Frame = 120;
            marin.Act();
            const int expected = hp > 50 ? R(mt, 7) + 1 : R(mt, 7) + 2;
            EXPECT_EQ(marin.Param, expected) << seed << " " << hp;
            EXPECT_LE(marin.Param, hp > 50 ? 7 : 8);
            EXPECT_GE(marin.Param, hp > 50 ? 1 : 2);
        }
    }
}

TEST_F(WorldThreeBossTest, MarinRainJellyfishAndSpikedBallsComeOnTheirFrames) {
    World3Boss_Marin& marin = Sister(274, 800, 600);
    // Rain: 21 drops on frames 0..180 by 9, 30 px above the view, across 640 px either side of her.
    Order(marin, 2);
    PlayFrames(marin, 251);
    const auto drops = testsupport::ActiveShots();
    ASSERT_EQ(drops.size(), 21u);
    for (const EnemyBullet* d : drops) {
        EXPECT_FLOAT_EQ(d->Y, 70);
        EXPECT_GE(d->X, 800 - 640);
        EXPECT_LE(d->X, 800 + 640);
    }
    EXPECT_EQ(marin.Param, 0);

    struct stCase {
        int pattern, type, count, lastFrame;
    };
    for (const stCase& c : {stCase{4, 1, 7, 350}, stCase{6, 37, 7, 300}}) {
        SCOPED_TRACE(c.pattern);
        marin.SetPosition(800, 600);
        Order(marin, c.pattern);
        std::vector<int> frames;
        while (marin.Param == c.pattern && marin.Frame < 1000) {
            ObjectWatch watch;
            const int frame = marin.Frame;
            PlayFrames(marin);
            for (auto* o : watch.New())
                if (o->TypeId == c.type) frames.push_back(frame);
        }
        ASSERT_EQ(static_cast<int>(frames.size()), c.count);
        EXPECT_EQ(frames.back(), c.lastFrame);
        EXPECT_EQ(frames[1] - frames[0], 50);
    }
}

TEST_F(WorldThreeBossTest, RainPickedByPatternZeroAlsoGivesItsFirstDropAtFrameZero) {
    // A seed whose first R(7) is 1: pattern 0 picks 1 + 1 = 2 (rain) on its frame 120.
    uint32_t seed = 1;
    for (;; ++seed) {
        std::mt19937 mt(seed);
        if (R(mt, 7) == 1) break;
    }
    SeedRandom(seed);
    World3Boss_Marin& marin = Sister(274, 800, 600);
    marin.Hp = marin.MaxHp = 100;
    Order(marin, 0);
    marin.Frame = 120;
    PlayFrames(marin);
    ASSERT_EQ(marin.Param, 2);
    EXPECT_EQ(testsupport::ActiveShots().size(), 1u);  // frame 0's drop in the same call
    while (marin.Param == 2) PlayFrames(marin);
    EXPECT_EQ(testsupport::ActiveShots().size(), 21u);
}

TEST_F(WorldThreeBossTest, MarinBlowsBubblesOnTheSameFramesInBothStepsOfHerWalk) {
    World3Boss_Marin& marin = Sister(274, 300, 600);
    g_GameState.ViewRight = 100000;  // the walk ends by time: step 1 after frame 180
    Order(marin, 7);
    std::vector<int> frames;
    int calls = 0;
    while (marin.Param == 7 && calls < 1000) {
        ObjectWatch watch;
        const int frame = marin.Frame;
        PlayFrames(marin);
        ++calls;
        for (auto* o : watch.New())
            if (o->TypeId == 216) frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{30, 90, 150, 30, 90, 150, 210}));
    EXPECT_EQ(calls, 182 + 250);
}

TEST_F(WorldThreeBossTest, MarinBelowTheMapIsPutBackAboveTheView) {
    World3Boss_Marin& marin = Sister(274, 300, 600);
    Order(marin, 99);  // no pattern moves her
    marin.DrawY = 1281;
    marin.Act();
    EXPECT_FLOAT_EQ(marin.X, 640);
    EXPECT_FLOAT_EQ(marin.Y, 50);
}

TEST_F(WorldThreeBossTest, UmbrellaThrowsFallingThingsBackUp) {
    struct stCase {
        int gravity, kind;
        float y, vy;
        float expectVy, expectVx;
        int expectState;
    };
    const stCase cases[] = {
        {1, 1, 440, 2.1f, -9, 3, 0},  {1, 37, 440, 2.0f, 2.0f, 1, 0}, {1, 509, 440, 2.1f, -9, 3, 1},
        {-1, 37, 560, 2.1f, 9, 3, 0}, {1, 37, 300, 2.1f, 2.1f, 1, 0},  // above the zone
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gravity << " kind " << c.kind << " vy " << c.vy);
        g_GameState.SetGravitySign(c.gravity);
        World3Boss_Marin& marin = Sister(274, 640, 500);
        Order(marin, 99);
        marin.RefreshHitBox();
        cEnemyObjectBase& o = StandIn(c.kind, 670, c.y);
        o.Vy = c.vy;
        o.Vx = 1;
        o.State = 0;
        marin.Act();
        EXPECT_FLOAT_EQ(o.Vy, c.expectVy);
        EXPECT_FLOAT_EQ(o.Vx, c.expectVx);
        EXPECT_EQ(o.State, c.expectState);
        o.Kind = 0;
        o.IsDead = 1;
        marin.Kind = 0;
        marin.IsDead = 1;
    }
}

// ---- Aqua ----------------------------------------------------------------------------------------------

TEST_F(WorldThreeBossTest, AquaThrowsFourWaterBalls25FramesApart) {
    World3Boss_Marin& aqua = Sister(275, 600, 600);
    Order(aqua, 1);
    std::vector<int> frames;
    while (aqua.Param == 1 && aqua.Frame < 400) {
        ObjectWatch watch;
        const int frame = aqua.Frame;
        PlayFrames(aqua);
        for (auto* o : watch.New())
            if (o->TypeId == 510) frames.push_back(frame);
    }
    // From frame 100 the punch frame counts up every 5th frame (frame 100 included): 1 at 100, 5 at 120.
    EXPECT_EQ(frames, (std::vector<int>{120, 145, 170, 195}));
    EXPECT_EQ(aqua.Param, 0);  // back to pattern 0 on frame 210
    EXPECT_EQ(aqua.Frame, 1);
}

TEST_F(WorldThreeBossTest, AquaJumpThatLandsAfterFrame50EndsWithoutAPound) {
    PlaceHeroine(1500, 1100);  // never within 23 px
    struct stCase {
        int landedAt;
        int param, state;
    };
    for (const stCase& c : {stCase{30, 3, 1}, stCase{55, 0, 0}}) {
        World3Boss_Marin& aqua = Sister(275, 300, 400);
        Order(aqua, 3);
        ObjectWatch watch;
        PlayFrames(aqua);  // step 0: the jump
        ASSERT_EQ(aqua.State, 1);
        while (aqua.Frame < c.landedAt) PlayFrames(aqua);
        aqua.Landed = 1;
        PlayFrames(aqua);
        EXPECT_EQ(aqua.Param, c.param) << c.landedAt;
        EXPECT_EQ(aqua.State, c.state) << c.landedAt;
        EXPECT_TRUE(watch.New(212).empty());  // no shockwave
        aqua.Kind = 0;
        aqua.IsDead = 1;
    }
}

TEST_F(WorldThreeBossTest, ParasolThrowsAPoundingAquaBackEveryTime) {
    PlaceHeroine(500, 600);
    g_Player.BoxLeft = 485;
    g_Player.BoxRight = 515;
    struct stCase {
        int magic, pattern, step;
        int expectState;
        float expectVy;
    };
    const stCase cases[] = {
        {MagicKind::AquaParasol, 3, 2, 1, -13}, {MagicKind::AquaParasol, 3, 2, 1, -13},
        {MagicKind::AquaParasol, 8, 2, 0, 0},   {MagicKind::AquaParasol, 8, 6, 0, 0},
        {MagicKind::Ball, 3, 2, 2, 3},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magic << " " << c.pattern << " " << c.step);
        g_Player.EquippedMagic[0] = c.magic;
        World3Boss_Marin& aqua = Sister(275, 500, 516);  // her bottom at 550: over the heroine's head
        aqua.Param = c.pattern;
        aqua.State = c.step;
        aqua.Frame = 40;
        aqua.Vy = 0;
        boss->Frame = 7;
        aqua.Act();
        EXPECT_EQ(aqua.State, c.expectState);
        EXPECT_FLOAT_EQ(aqua.Vy, c.expectVy);
        const bool thrown = c.magic == MagicKind::AquaParasol;
        EXPECT_EQ(boss->Frame, thrown ? 50 : 7);
        EXPECT_EQ(aqua.HitStop, thrown ? 1 : 0);
        if (c.pattern == 3 && thrown) {
            EXPECT_EQ(aqua.Invincible, 20);
            EXPECT_FLOAT_EQ(aqua.Vx, 6);  // toward the middle of the view
        }
        aqua.Kind = 0;
        aqua.IsDead = 1;
    }
}

class AquaObstacles : public WorldThreeBossTest {
protected:
    // Aqua dashing (pattern 2, step 1, frame 5) at (x, 1000), to the right (Vx 8) or the left.
    World3Boss_Marin& Dasher(float x, bool right, int pattern = 2) {
        World3Boss_Marin& aqua = Sister(275, x, 1000);
        aqua.Param = pattern;
        aqua.State = 1;
        aqua.Frame = 5;
        aqua.Dir = right ? 10 : 11;
        aqua.Vx = right ? 8.0f : -8.0f;
        return aqua;
    }
};

TEST_F(AquaObstacles, IceBallShattersIntoSixShards) {
    StandIn(511, 320, 1000);
    Dasher(300, true).Act();
    int dead = 0;
    for (auto& o : cCharacterManagerObj.Objects) dead += o->Kind == 511 && o->IsDead ? 1 : 0;
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(testsupport::ActiveShots().size(), 6u);
}

TEST_F(AquaObstacles, BlockAheadBreaksAndClearsItsCell) {
    // A 3 x 3 block of map chips far away whose middle chip was left marked as an edge: the edges' update
    // after the break marks it inside again.
    for (int c = 30; c < 33; ++c)
        for (int r = 5; r < 8; ++r) cCharacterManagerObj.CreateMapHitObject(c, r, 1);
    cCharacterManagerObj.UpdateMapHitObjectEdges();
    int colliding = 0;
    for (const auto& chip : cCharacterManagerObj.MapHitObjects) colliding += chip->Collides;
    ASSERT_EQ(colliding, 8);
    for (const auto& chip : cCharacterManagerObj.MapHitObjects) chip->Collides = 1;

    cEnemyObjectBase& block = StandIn(74, 360, 1000);  // cell (8, 24)
    g_GameState.SetGridCell(8, 24, eGridCell::Solid);
    Dasher(300, true).Act();
    EXPECT_EQ(block.IsDead, 1);
    EXPECT_EQ(g_GameState.GetGridCell(8, 24), eGridCell::Empty);
    EXPECT_EQ(testsupport::CountEffects(7), 4);
    colliding = 0;
    for (const auto& chip : cCharacterManagerObj.MapHitObjects) colliding += chip->Collides;
    EXPECT_EQ(colliding, 8);

    // A block behind her is left alone; one off the grid dies but writes no cell.
    cEnemyObjectBase& behind = StandIn(74, 200, 1000);
    cEnemyObjectBase& outside = StandIn(74, -50, 1000);  // column -1
    g_GameState.SetGridCell(0, 24, eGridCell::Solid);
    Dasher(0, false).Act();
    EXPECT_EQ(behind.IsDead, 0);
    EXPECT_EQ(outside.IsDead, 1);
    EXPECT_EQ(g_GameState.GetGridCell(0, 24), eGridCell::Solid);
}

// A block breaks past the int range of cells: at x = +-85,899,345,920, the float of column +-(2^31 - 1)'s
// centre, (x - 20) / 40 is past 2^31. Floats are 8,192 apart there, so boxes of the table's sizes round to
// one point and never meet; hers and the block's are 8,192 wide either side, the block's left edge on her
// middle. Its cell, +-53,687,091, is off the grid: the grid keeps its cells.
TEST_F(AquaObstacles, ABlockPastTheIntRangeOfCellsBreaksAndWritesNoCell) {
    constexpr float kFar = 85899345920.0f, kHalf = 8192.0f;
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "dashing right at +x" : "dashing left at -x");
        cCharacterManagerObj.Objects.clear();
        const float x = right ? kFar : -kFar;
        cEnemyObjectBase& block = StandIn(74, right ? x + kHalf : x - kHalf, 1000, kHalf);
        g_GameState.SetGridCell(0, 24, eGridCell::Solid);
        g_GameState.SetGridCell(399, 24, eGridCell::Solid);
        World3Boss_Marin& aqua = Dasher(x, right);
        aqua.HalfWidth = kHalf;
        aqua.RefreshHitBox();
        aqua.Act();
        EXPECT_EQ(block.IsDead, 1);
        EXPECT_EQ(g_GameState.GetGridCell(0, 24), eGridCell::Solid);
        EXPECT_EQ(g_GameState.GetGridCell(399, 24), eGridCell::Solid);
    }
}

TEST_F(AquaObstacles, IceBulletAheadBreaksIntoARingAndOneOverlappedAtSpeedTakesTen) {
    cEnemyObjectBase& ahead = StandIn(421, 360, 1000);
    Dasher(300, true).Act();
    EXPECT_EQ(ahead.IsDead, 1);
    std::vector<int> angles;
    for (const cEffect* e : cCharacterManagerObj.Effects)
        if (e->Active && e->Kind == 57) angles.push_back(static_cast<int>(e->Angle));
    std::sort(angles.begin(), angles.end());
    std::vector<int> ring;
    for (int k = 1; k <= 11; ++k) ring.push_back(5957 * k);
    EXPECT_EQ(angles, ring);

    for (const float vx : {6.0f, -6.0f, 5.9f}) {
        cEnemyObjectBase& over = StandIn(421, 900, 700);
        World3Boss_Marin& aqua = Sister(275, 900, 700);
        Order(aqua, 99);
        aqua.Vx = vx;
        aqua.Act();
        const bool hit = vx >= 6 || vx <= -6;
        EXPECT_FLOAT_EQ(over.Hp, hit ? 40 : 50) << vx;
        EXPECT_EQ(over.Invincible, hit ? 100 : 0) << vx;
        over.Kind = 0;
        aqua.Kind = 0;
        aqua.IsDead = over.IsDead = 1;
    }
}

TEST_F(AquaObstacles, SpikedBallTouchedInTheSpikeDashIsPushedAtSixTenthsOfHerSpeed) {
    cEnemyObjectBase& ball = StandIn(37, 345, 1000);
    Dasher(300, true, 6).Act();
    EXPECT_FLOAT_EQ(ball.Vx, 4.8f);
}

TEST_F(AquaObstacles, DashIsPutBackTenPixelsInsideTheView) {
    g_GameState.ViewLeft = 200;
    g_GameState.ViewRight = 1000;
    World3Boss_Marin& left = Dasher(180, false);
    left.Frame = 10;
    left.Act();
    EXPECT_FLOAT_EQ(left.X, 240);  // ViewLeft + 10 + half width
    EXPECT_EQ(left.State, 2);
    EXPECT_EQ(left.Dir, 13);
    World3Boss_Marin& right = Dasher(990, true);
    right.Frame = 10;
    right.Act();
    EXPECT_FLOAT_EQ(right.X, 960);
    EXPECT_EQ(right.Dir, 12);
}

// ---- the sisters' lines ----------------------------------------------------------------------------------

class SisterLines : public WorldThreeBossTest {
protected:
    void SetUp() override {
        WorldThreeBossTest::SetUp();
        // Every line of the two sets gets a recorder that knows its cue number in the speaker's list.
        Install(eSoundSet::Marin, 'M', expected_sounds::kMarinVoiceCues);
        Install(eSoundSet::Aqua, 'A', expected_sounds::kAquaVoiceCues);
    }
    void TearDown() override {
        for (auto& line : m_Lines) *line.first = nullptr;
        WorldThreeBossTest::TearDown();
    }
    void Install(eSoundSet set, char speaker, const expected_sounds::stCueList& cues) {
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            int cue = -1;
            for (size_t n = 0; n < cues.Stems.size(); ++n)
                if (std::string(cues.Folder) + cues.Stems[n] + ".wav" == e.Path) cue = static_cast<int>(n);
            ASSERT_GE(cue, 0) << e.Path;
            m_Lines.push_back({e.Global, std::make_unique<LineRecorder>(speaker, cue, &Log, &Clock)});
            *e.Global = m_Lines.back().second.get();
        }
    }
    // Frames of the scene for one sister, the clock showing her Frame at each call.
    void Run(cEnemyObjectBase& o, int calls) {
        for (int i = 0; i < calls; ++i) {
            Clock = o.Frame;
            PlayFrames(o);
        }
    }

    std::vector<stLine> Log;
    int Clock = 0;

private:
    std::vector<std::pair<SoundPlayer::ISoundPlayer**, std::unique_ptr<LineRecorder>>> m_Lines;
};

TEST_F(SisterLines, GoingDownSaysTheLineOfTheConductorsPhaseOnce) {
    struct stCase {
        int type, phase;
        stLine line;
    };
    const stCase cases[] = {
        {274, 0, {'M', 2, 0}},  {274, 1, {'M', 11, 0}}, {274, 2, {'M', 20, 0}},
        {275, 0, {'A', 16, 0}}, {275, 1, {'A', 18, 0}}, {275, 2, {'A', 19, 0}},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " phase " << c.phase);
        Log.clear();
        boss->PhaseIndex = c.phase;
        World3Boss_Marin& s = Sister(c.type, 600, 1000);
        s.Hp = s.MaxHp = 40;
        s.TakeDamage(15);  // still standing: no line
        EXPECT_TRUE(Log.empty());
        s.TakeDamage(30);
        s.TakeDamage(30);  // hit again while down: silent
        EXPECT_EQ(Log, std::vector<stLine>{c.line});
        s.IsDead = 1;
        s.Kind = 0;
    }
}

TEST_F(SisterLines, MarinSpeaksOnTheFramesOfHerPatterns) {
    g_GameState.ViewRight = 100000;  // pattern 7's walk ends by time
    struct stCase {
        int pattern, calls;
        std::vector<stLine> lines;
    };
    const stCase cases[] = {
        {1, 200, {{'M', 9, 0}}},                 // the glide's first step
        {2, 251, {{'M', 14, 5}}},                // rain
        {3, 282, {{'M', 3, 30}}},                // bubbles
        {4, 352, {{'M', 5, 20}}},                // jellyfish
        {5, 200, {{'M', 13, 130}}},              // the fountain's fall
        {6, 312, {{'M', 18, 50}}},               // spiked balls
        {7, 432, {{'M', 3, 10}, {'M', 3, 10}}},  // on frame 10 of both steps
        {8, 200, {{'M', 1, 0}}},                 // the duet glide's first step
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern);
        Log.clear();
        World3Boss_Marin& marin = Sister(274, 800, 600);
        Order(marin, c.pattern);
        Run(marin, c.calls);
        EXPECT_EQ(Log, c.lines);
        marin.IsDead = 1;
        marin.Kind = 0;
    }
}

TEST_F(SisterLines, AquaSpeaksInTheStepsOfHerAttacks) {
    struct stCase {
        const char* what;
        int pattern, step, frame, workCount;
        float x, y;
        bool landed, parasol;
        int calls;
        std::vector<int> cues;
    };
    // The heroine stands at (300, 1100): (300, 900) is right above her, (800, 600) far from her.
    const stCase cases[] = {
        {"water balls", 1, 0, 100, 0, 800, 600, false, false, 1, {2}},
        {"wall dash starts", 2, 0, 20, 0, 800, 600, false, false, 1, {0}},
        {"wall dash crash", 2, 2, 1, 0, 800, 600, false, false, 1, {13}},
        {"spike dash starts", 6, 0, 20, 0, 800, 600, false, false, 1, {0}},
        {"first spike dash crash", 6, 2, 1, 0, 800, 600, false, false, 1, {15}},
        {"later spike dash crash", 6, 2, 1, 1, 800, 600, false, false, 1, {13}},
        {"jump", 3, 0, 0, 0, 800, 600, false, false, 1, {1}},
        {"pound over her", 3, 1, 20, 0, 300, 900, false, false, 1, {12}},
        {"pound below y 560", 3, 1, 50, 0, 800, 600, false, false, 1, {}},
        {"three punches", 4, 2, 0, 0, 800, 600, false, false, 90, {7, 7, 2}},
        {"five aimed shots", 7, 2, 0, 0, 800, 600, false, false, 150, {7, 7, 7, 7, 6}},
        {"duet leap", 8, 0, 0, 0, 800, 600, false, false, 1, {11}},
        {"duet leap over her", 8, 1, 60, 0, 300, 900, false, false, 1, {12}},
        {"duet drop lands", 8, 2, 41, 0, 800, 600, true, false, 1, {7}},
        {"catapulted", 8, 5, 1, 0, 800, 600, false, false, 1, {1}},
        {"catapulted over her", 8, 5, 2, 0, 300, 900, false, false, 1, {12}},
        {"big impact", 8, 7, 1, 0, 800, 600, false, false, 1, {3}},
        {"parasol in the pound", 3, 2, 40, 0, 500, 516, false, true, 1, {11}},
        {"parasol in the duet drop", 8, 2, 40, 0, 500, 516, false, true, 1, {}},
        {"parasol in the catapult pound", 8, 6, 40, 0, 500, 516, false, true, 1, {11}},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        Log.clear();
        if (c.parasol) {
            PlaceHeroine(500, 600);
            g_Player.BoxLeft = 485;
            g_Player.BoxRight = 515;
            g_Player.EquippedMagic[0] = MagicKind::AquaParasol;
        } else {
            PlaceHeroine(300, 1100);
            g_Player.EquippedMagic[0] = MagicKind::Ball;
        }
        World3Boss_Marin& aqua = Sister(275, c.x, c.y);
        aqua.Param = c.pattern;
        aqua.State = c.step;
        aqua.Frame = c.frame;
        aqua.WorkCount = c.workCount;
        aqua.Landed = c.landed ? 1 : 0;
        if (c.pattern == 7) aqua.Dir = 8;
        Run(aqua, c.calls);
        std::vector<int> cues;
        for (const stLine& line : Log) {
            EXPECT_EQ(line.speaker, 'A');
            cues.push_back(line.cue);
        }
        EXPECT_EQ(cues, c.cues);
        aqua.IsDead = 1;
        aqua.Kind = 0;
    }
}

}  // namespace
