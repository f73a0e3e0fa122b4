// The stage trace: the kinds list of NUKU_TRACE_KINDS and the per-frame line, on the recording kit.
#include "app/stage_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/scene.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "platform/record/record_kit.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(StageTraceKinds, ReadsTheWholeNumbersOfTheList) {
    const struct {
        const char* text;
        std::vector<int> kinds;
    } cases[] = {
        {"131,151", {131, 151}}, {"225", {225}},        {"", {}},
        {",,7,", {7}},           {"x,12,1.5,3x", {12}}, {"-4,99999999999", {-4}},
    };
    for (const auto& c : cases) EXPECT_EQ(cStageTrace::ParseKinds(c.text), c.kinds) << c.text;
}

class StageTraceLine : public testsupport::GameFixture {};

TEST_F(StageTraceLine, ListsTheLiveObjectsOfTheKindsAskedFor) {
    auto& objects = cCharacterManagerObj.Objects;
    const struct {
        int kind;
        float x, y, hp;
        bool dead;
    } placed[] = {{131, 1620, 660, 1, false},
                  {151, 1860, 540, 2.5f, false},
                  {200, 10, 10, 1, false},
                  {151, 40, 80, 1, true}};
    for (const auto& p : placed) {
        auto o = std::make_unique<cEnemyObjectBase>();
        o->Kind = p.kind;
        o->X = p.x;
        o->Y = p.y;
        o->Hp = p.hp;
        o->IsDead = p.dead ? 1 : 0;
        objects.push_back(std::move(o));
    }
    objects[1]->State = 3;
    objects[1]->Param = 1;
    std::map<std::string, std::string> fields;
    ASSERT_TRUE(ParseTraceLine(cStageTrace::StageLine(7, {151, 131}).Text(), "stage", fields));
    EXPECT_EQ(fields["frame"], "7");
    // List order, the dead block left out, kind 200 not asked for; each with its Param last.
    objects[0]->TypeId = 61;  // as the factory would have set it
    ASSERT_TRUE(ParseTraceLine(cStageTrace::StageLine(7, {151, 131}).Text(), "stage", fields));
    EXPECT_EQ(fields["objects"], "131:0:1620.00:660.00:1.00:61:0,151:3:1860.00:540.00:2.50:0:1");
    ASSERT_TRUE(ParseTraceLine(cStageTrace::StageLine(7, {}).Text(), "stage", fields));
    EXPECT_EQ(fields.count("objects"), 0u);
    ASSERT_TRUE(ParseTraceLine(cStageTrace::StageLine(7, {5}).Text(), "stage", fields));
    EXPECT_EQ(fields["objects"], "-");
}

// The darkness of a dark stage (Kind 220): its alpha as "dark", the first live one's; -1 without one.
TEST_F(StageTraceLine, ShowsTheAlphaOfTheDarkness) {
    auto& objects = cCharacterManagerObj.Objects;
    std::map<std::string, std::string> fields;
    ASSERT_TRUE(ParseTraceLine(cStageTrace::StageLine(3, {}).Text(), "stage", fields));
    EXPECT_EQ(fields["dark"], "-1");
    for (const int alpha : {90, 181}) {
        auto o = std::make_unique<cEnemyObjectBase>();
        o->Kind = 220;
        o->Color[0] = alpha;
        objects.push_back(std::move(o));
    }
    objects[0]->IsDead = 1;
    ASSERT_TRUE(ParseTraceLine(cStageTrace::StageLine(3, {}).Text(), "stage", fields));
    EXPECT_EQ(fields["dark"], "181");
}

// "control" says whether her keys move her after the frame: 1 only in play past its first frame, with no hit
// stop, no boss in its intro talk, and her not flying back, held, knocked back or at the goal.
TEST_F(StageTraceLine, SaysWhetherTheHeroinesKeysMoveHer) {
    const struct {
        const char* what;
        eGameSubState sub;
        int stateFrames, hitStop, bossState;  // bossState -1: no boss
        uint8_t returning, frozen, knockedBack, goal;
        const char* control;
    } cases[] = {
        {"play", eGameSubState::Play, 5, 0, -1, 0, 0, 0, 0, "1"},
        {"a boss in battle", eGameSubState::Play, 5, 0, static_cast<int>(eBossState::Battle), 0, 0, 0, 0,
         "1"},
        {"the first play frame", eGameSubState::Play, -1, 0, -1, 0, 0, 0, 0, "0"},
        {"a hit stop", eGameSubState::Play, 5, 3, -1, 0, 0, 0, 0, "0"},
        {"the boss's intro talk", eGameSubState::Play, 5, 0, static_cast<int>(eBossState::IntroTalk), 0, 0, 0,
         0, "0"},
        {"flying back", eGameSubState::Play, 5, 0, -1, 1, 0, 0, 0, "0"},
        {"held", eGameSubState::Play, 5, 0, -1, 0, 1, 0, 0, "0"},
        {"knocked back", eGameSubState::Play, 5, 0, -1, 0, 0, 1, 0, "0"},
        {"at the goal", eGameSubState::Play, 5, 0, -1, 0, 0, 0, 1, "0"},
        {"the pause", eGameSubState::Pause, 5, 0, -1, 0, 0, 0, 0, "0"},
        {"a talk scene", eGameSubState::Talk, 5, 0, -1, 0, 0, 0, 0, "0"},
        {"a shop", eGameSubState::Shop, 5, 0, -1, 0, 0, 0, 0, "0"},
        {"a door", eGameSubState::ChangeMap, 5, 0, -1, 0, 0, 0, 0, "0"},
    };
    std::map<std::string, std::string> fields;
    for (const auto& c : cases) {
        g_GameState.SubState = c.sub;
        g_GameState.StateFrames = c.stateFrames;
        g_GameState.HitStopFrames = c.hitStop;
        g_Boss.reset();
        if (c.bossState >= 0) {
            g_Boss = std::make_unique<testsupport::BossStandIn>();
            g_Boss->BossState = c.bossState;
        }
        g_Player.Returning = c.returning;
        g_Player.ControlFrozen = c.frozen;
        g_Player.KnockedBack = c.knockedBack;
        g_Player.GoalReached = c.goal;
        ASSERT_TRUE(ParseTraceLine(cStageTrace::StageLine(9, {}).Text(), "stage", fields));
        EXPECT_EQ(fields["control"], c.control) << c.what;
    }
    g_Boss.reset();
}

// With the trace on, every in-game frame writes its "stage" line; a frame that ends in another sub-state
// than the last one seen adds a "substate" line with both numbers.
TEST_F(StageTraceLine, ASubStateChangeAddsItsOwnLineAfterTheFramesStageLine) {
    setenv("NUKU_TRACE_STAGE", "1", 1);
    g_Scene = eScene::InGame;
    g_GameState.SubState = eGameSubState::Play;
    cStageTrace trace;
    trace.Start();
    reckit::Core().log.clear();
    const eGameSubState frames[] = {eGameSubState::Play, eGameSubState::Pause, eGameSubState::Pause,
                                    eGameSubState::Config, eGameSubState::Play};
    for (size_t i = 0; i < std::size(frames); ++i) {
        g_LoopFrames = static_cast<long>(100 + i);
        g_GameState.SubState = frames[i];
        trace.AfterFrame(eScene::InGame);
    }
    unsetenv("NUKU_TRACE_STAGE");
    std::vector<std::string> changes;
    int stageLines = 0;
    std::map<std::string, std::string> fields;
    for (const std::string& line : reckit::Core().log) {
        if (ParseTraceLine(line, "stage", fields)) ++stageLines;
        if (ParseTraceLine(line, "substate", fields))
            changes.push_back(fields["frame"] + ":" + fields["from"] + ">" + fields["to"]);
    }
    EXPECT_EQ(stageLines, 5);
    // Pause is 2, Config 9, Play 1.
    EXPECT_EQ(changes, (std::vector<std::string>{"101:1>2", "103:2>9", "104:9>1"}));
    const std::vector<std::string>& log = reckit::Core().log;
    const auto firstChange = std::find_if(log.begin(), log.end(),
                                          [](const std::string& l) { return l.rfind("substate ", 0) == 0; });
    ASSERT_NE(firstChange, log.end());
    ASSERT_NE(firstChange, log.begin());
    EXPECT_EQ(std::prev(firstChange)->rfind("stage frame=101 ", 0), 0u);
}

// NUKU_TRACE_SHOTS=1 writes "shots" lines after the frame's stage line: every active pooled enemy shot in
// pool order as kind:mode:x:y:radius:speed:angle:accel, 24 a line, "list=-" when none flies; without the
// switch there are none.
TEST_F(StageTraceLine, ListsTheActiveEnemyShotsWhenAskedFor) {
    g_Scene = eScene::InGame;
    g_GameState.SubState = eGameSubState::Play;
    auto shotLines = [] {
        std::vector<std::string> lists;
        std::map<std::string, std::string> fields;
        for (const std::string& line : reckit::Core().log) {
            if (ParseTraceLine(line, "shots", fields))
                lists.push_back(fields["frame"] + " " + fields["list"]);
        }
        return lists;
    };
    {
        cStageTrace off;
        off.Start();
        EXPECT_FALSE(off.Enabled());
    }
    setenv("NUKU_TRACE_SHOTS", "1", 1);
    cStageTrace trace;
    trace.Start();
    unsetenv("NUKU_TRACE_SHOTS");
    EXPECT_TRUE(trace.Enabled());
    reckit::Core().log.clear();
    g_LoopFrames = 40;
    trace.AfterFrame(eScene::InGame);
    EXPECT_EQ(shotLines(), (std::vector<std::string>{"40 -"}));
    ASSERT_FALSE(reckit::Core().log.empty());
    EXPECT_EQ(reckit::Core().log.front().rfind("stage frame=40 ", 0), 0u);  // the stage line comes first

    CharacterManager& m = cCharacterManagerObj;
    // An accelerating ring shot (kind 1) and a straight one; a pool object's radius is 10 until it is drawn.
    m.CreateEnemyBullet(2220, 600, 7, 1, 1.0f, 13106, 0.02f, 0, 0, 0, 1.0f);
    m.CreateEnemyBullet(100.5f, -40.25f, 1, 3, 3.2f, 32768, 0, 0, 0, 0, 1.0f);
    m.EnemyBullets[1]->Radius = 24;
    reckit::Core().log.clear();
    g_LoopFrames = 41;
    trace.AfterFrame(eScene::InGame);
    EXPECT_EQ(shotLines(),
              (std::vector<std::string>{
                  "41 1:7:2220.00:600.00:10.00:1.00:13106:0.02,3:1:100.50:-40.25:24.00:3.20:32768:0.00"}));
    m.EnemyBullets[0]->End();
    EXPECT_EQ(cStageTrace::ShotLists(),
              (std::vector<std::string>{"3:1:100.50:-40.25:24.00:3.20:32768:0.00"}));

    // Fifty shots: lines of 24, 24 and 2.
    for (int i = 0; i < 49; ++i) m.CreateEnemyBullet(10.0f * i, 5, 1, 3, 1, 0, 0, 0, 0, 0, 1.0f);
    const std::vector<std::string> lists = cStageTrace::ShotLists();
    ASSERT_EQ(lists.size(), 3u);
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(std::count(lists[i].begin(), lists[i].end(), ','), i < 2 ? 23 : 1) << i;
    }
}

}  // namespace
