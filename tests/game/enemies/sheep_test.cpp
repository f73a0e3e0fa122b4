// The dream sheep: its eight-state cycle (5, 8 and 9 sparks, dashes at 5, 3 and 4, not rideable from frame
// 60 of a charge), the discharge's answer to hits, and the no-damage reward whatever defeats it.
#include "game/enemies/sheep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "assets/sound_catalogue.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/enemy_fixture.h"

namespace {

using testsupport::ActiveShots;
using testsupport::PlaceHeroine;

// Each test steps the sheep by hand instead of running a whole play frame: Tick drives its state
// cycle, while CheckCollision, UpdateStatus and Draw are called only by the tests about them.
class SheepTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        // Wide enough for a sheep spawned at 6000 with the heroine on either side of it, at 100 or
        // at 9000.
        g_Map.WidthPx = 10000;
        g_Map.HeightPx = 1000;
        g_SeSecretmoon = &m_Secretmoon;
        PlaceHeroine(100, 300);  // far to its left for the whole cycle
    }
    // The global points at a member of this fixture, so it is cleared before the fixture goes
    // away; otherwise it would dangle into the next test.
    void TearDown() override {
        g_SeSecretmoon = nullptr;
        GameFixture::TearDown();
    }
    // The cast is to a reference, so if id 197 made another class it would throw std::bad_cast
    // here rather than hand back a null pointer.
    static Enemy_Sheep& MakeSheep(float x = 6000) {
        return dynamic_cast<Enemy_Sheep&>(
            *testsupport::Spawn({.x = x, .y = 300, .type = 197, .startActive = 1.0f}));
    }
    // Frame goes up before Act, as in a play frame. Only the sheep acts: the shots it makes are
    // not moved, so the tests can still read their starting positions and speeds many frames
    // later.
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
    // A plain player shot of `damage` on the sheep.
    static void ShootAt(const cEnemyObjectBase& o, float damage) {
        cPlayerBullet& s = *cCharacterManagerObj.PlayerShots[0];
        s.Active = 1;
        s.Kind = 8;
        s.X = o.DrawX;
        s.Y = o.DrawY;
        s.Damage = damage;
    }
    playertest::RecordingSound m_Secretmoon;
};

TEST_F(SheepTest, TheCycleSendsItsSparksDashesAndHoldsItsRiders) {
    Enemy_Sheep& s = MakeSheep();
    EXPECT_EQ(s.Medals, 0);
    Tick(s);
    EXPECT_EQ(s.Param, 1);
    EXPECT_EQ(g_GameState.NoDamageFlag, 1);
    EXPECT_EQ(s.Medals, 12) << "Spark, from frame 1";
    EXPECT_FLOAT_EQ(s.Vx, -2) << "she is to its left";

    // Sparks per state; the speed at Frame 80 of each dash and when it stops; the first frame of each
    // charge on which it cannot be stood on.
    std::map<int, int> sparks;
    std::map<int, float> dashSpeed, stopFrame;
    std::map<int, int> firstUnrideable;
    std::vector<int> order{0};
    int frames = 1;
    // The cycle starts in state 0 and also ends there, so the size check keeps the loop from
    // stopping before the first change. The limit of 4000 ends the test if the cycle never closes.
    while (frames < 4000 && !(order.size() > 1 && s.State == 0)) {
        // State, shot count and speed are taken before the Tick, so a spark made on the frame that
        // changes state is counted for the state that ran it.
        const int state = s.State;
        const size_t before = ActiveShots().size();
        const float vxBefore = s.Vx;
        Tick(s);
        ++frames;
        sparks[state] += static_cast<int>(ActiveShots().size() - before);
        if (s.State == state) {
            if (s.Frame == 80 && (state == 2 || state == 4 || state == 6)) dashSpeed[state] = s.Vx;
            // Only a change from moving to standing after frame 80 counts, which leaves out any
            // standstill before the dash speed has been sampled.
            if (vxBefore != 0 && s.Vx == 0 && s.Frame > 80) stopFrame[state] = static_cast<float>(s.Frame);
            // Only the first such frame is kept; later frames of the same state find the key
            // already there.
            if (!s.IsRideable && firstUnrideable.count(state) == 0) firstUnrideable[state] = s.Frame;
        } else {
            order.push_back(s.State);
            EXPECT_EQ(s.IsRideable, 1) << "rideable again after state " << state;
        }
    }
    // The closing 0 is the return to the approach, so eight changes give nine entries.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    // 120 + 300 + 300 + 450 + 330 + 320 + 290 + 550 frames in all.
    EXPECT_EQ(frames, 2660);
    EXPECT_EQ(sparks[1], 5);
    EXPECT_EQ(sparks[3], 8);
    EXPECT_EQ(sparks[7], 9);
    EXPECT_EQ(sparks[5], 0) << "never struck: no lightning";
    EXPECT_FLOAT_EQ(dashSpeed[2], -5);
    EXPECT_FLOAT_EQ(dashSpeed[4], -3);
    EXPECT_FLOAT_EQ(dashSpeed[6], -4);
    EXPECT_FLOAT_EQ(stopFrame[2], 200);
    EXPECT_FLOAT_EQ(stopFrame[4], 180);
    EXPECT_FLOAT_EQ(stopFrame[6], 160);
    EXPECT_EQ(firstUnrideable[1], 60);
    EXPECT_EQ(firstUnrideable[3], 60);
    EXPECT_EQ(firstUnrideable[5], 60);
    EXPECT_EQ(firstUnrideable[7], 60);
    EXPECT_EQ(firstUnrideable.count(0) + firstUnrideable.count(2) + firstUnrideable.count(4) +
                  firstUnrideable.count(6),
              0u)
        << "the approach and the dashes can be stood on";

    // Facing her (Dir 2) the sparks leave from the right hand: (DrawX + 5, DrawY - 15), crawl hand 1;
    // mode 9, kind 51, life 722; speed 10, and 14 in the last charge.
    const std::vector<EnemyBullet*> shots = ActiveShots();
    // 5 + 8 + 9 sparks from the three charges. All are expected at the same X in spite of the
    // dashes, because they start from DrawX, which stays at 6000 under Tick alone: 6000 + 5 and
    // 300 - 15.
    ASSERT_EQ(shots.size(), 22u);
    for (const EnemyBullet* b : shots) {
        EXPECT_EQ(b->State, 9);
        EXPECT_EQ(b->Dir, 51);
        EXPECT_EQ(b->Angle16, 1);
        EXPECT_FLOAT_EQ(b->X, 6005);
        EXPECT_FLOAT_EQ(b->Y, 285);
        EXPECT_FLOAT_EQ(b->RespawnParam, 722);
    }
    EXPECT_FLOAT_EQ(shots[0]->Vx, 10);
    EXPECT_FLOAT_EQ(shots[21]->Vx, 14);
}

TEST_F(SheepTest, FacingRightTheSparksLeaveFromTheLeftHand) {
    PlaceHeroine(9000, 300);
    Enemy_Sheep& s = MakeSheep();
    // One ordinary first frame runs before the state is forced, so that the start-up done on frame
    // 1 does not fall inside the charge.
    Tick(s);
    s.SetState(1);
    // 100 frames take in just the first of this charge's five sparks. The hand is mirrored: 6000 -
    // 5 = 5995.
    for (int f = 0; f < 100; ++f) Tick(s);
    const std::vector<EnemyBullet*> shots = ActiveShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(s.Dir, 3);
    EXPECT_EQ(shots[0]->Angle16, 0);
    EXPECT_FLOAT_EQ(shots[0]->X, 5995);
}

TEST_F(SheepTest, TheDischargeAnswersEachStruckFrameFromFortyWithTwoShots) {
    Enemy_Sheep& s = MakeSheep();
    Tick(s);
    s.SetState(5);
    // Hits are seen as a difference between Hp and PrevHp, so both start equal. UpdateStatus is
    // not called here, so Act itself must bring PrevHp up to date: the hit on 41 is answered once
    // and 42 to 44 stay quiet.
    s.PrevHp = s.Hp;
    // Frame, whether its Hp changed since the previous frame.
    std::vector<int> struck{10, 39, 40, 41, 45, 46, 319};
    std::vector<std::pair<int, int>> answered;
    for (int f = 1; f <= 320; ++f) {
        if (std::find(struck.begin(), struck.end(), f) != struck.end()) s.Hp -= 1;
        const size_t before = ActiveShots().size();
        Tick(s);
        const size_t made = ActiveShots().size() - before;
        if (made > 0) answered.emplace_back(f, static_cast<int>(made));
    }
    // The hits on 10 and 39 come too early and get no answer. The one on 319 still does, a frame
    // before state 5 ends on its 320th.
    EXPECT_EQ(answered, (std::vector<std::pair<int, int>>{{40, 2}, {41, 2}, {45, 2}, {46, 2}, {319, 2}}));
    EXPECT_EQ(s.State, 6);
    for (const EnemyBullet* b : ActiveShots()) {
        EXPECT_EQ(b->State, 1);
        EXPECT_EQ(b->Dir, 36);
        EXPECT_FLOAT_EQ(b->Vx, 4);
        EXPECT_NEAR(b->X, 6000, 10);
        EXPECT_NEAR(b->Y, 300, 10);
        EXPECT_FLOAT_EQ(b->RespawnParam, 722);
    }
}

TEST_F(SheepTest, TheNoDamageRewardWhateverDefeatsItAndOnlyOnce) {
    struct Case {
        const char* name;
        bool hurt;       // the heroine was hurt during the fight
        bool byShot;     // defeated by a shot in its collision step, else by something else (Hp set to 0)
        int flagBefore;  // flag 18 from an earlier fight
        int wantPlays;
    } const cases[] = {
        {"unhurt, shot", false, true, 0, 1},          {"unhurt, water spark", false, false, 0, 1},
        {"unhurt, earned before", false, true, 1, 1}, {"hurt, shot", true, true, 0, 0},
        {"hurt, water spark", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset gives each case fresh globals, so the scene, map and sound pointer are set
        // again. The play count lives in the fixture and has to be zeroed by hand.
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        g_Map.WidthPx = 10000;
        g_Map.HeightPx = 1000;
        m_Secretmoon.Plays = 0;
        g_SeSecretmoon = &m_Secretmoon;
        g_GlobalSave.ProgressFlags[18] = c.flagBefore;
        Enemy_Sheep& s = MakeSheep();
        Tick(s);
        // This has to follow the first Tick, which sets the flag to 1; cleared any earlier, it
        // would be set again and the case would count as unhurt.
        if (c.hurt) g_GameState.NoDamageFlag = 0;
        if (c.byShot) {
            s.Hp = 0.5f;
            ShootAt(s, 10);
            s.CheckCollision();
            ASSERT_LE(s.Hp, 0);
            EXPECT_EQ(m_Secretmoon.Plays, c.wantPlays) << "at once, in the collision step";
        } else {
            // No collision step runs on this path, so the reward can only come from UpdateStatus
            // noticing that Hp is 0.
            s.Hp = 0;
        }
        // Three updates show that the reward is not repeated, neither after the collision step has
        // given it nor on later updates of a defeated sheep.
        for (int f = 0; f < 3; ++f) s.UpdateStatus();
        EXPECT_EQ(m_Secretmoon.Plays, c.wantPlays);
        if (c.wantPlays == 0) {
            EXPECT_EQ(g_GlobalSave.ProgressFlags[18], c.flagBefore);
            EXPECT_EQ(g_GameState.Banner.Active, 0);
            continue;
        }
        // The case with the flag already at 1 comes through here too: having earned it before does
        // not hold back the sound or the banner.
        EXPECT_EQ(g_GlobalSave.ProgressFlags[18], 1);
        const stBanner& b = g_GameState.Banner;
        EXPECT_FLOAT_EQ(b.X, -600);
        EXPECT_FLOAT_EQ(b.Y, 660);
        EXPECT_FLOAT_EQ(b.Stretch, 20);
        EXPECT_EQ(b.Number, 3);
        EXPECT_EQ(b.Frames, 0);
        EXPECT_EQ(b.Alpha, 10);
        EXPECT_EQ(b.Active, 1);
    }
}

TEST_F(SheepTest, DrawFacesItsMotionAndStepsFasterWithSpeed) {
    // The frame gap is max(2, whole part of 9 - |Vx|): 7 at speed 2, 4 at 5, 9 standing.
    const struct {
        float vx;
        int dir, gap;
    } rows[] = {{-2, 2, 7}, {5, 3, 4}, {0, 3, 9}, {-8.5f, 2, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.vx);
        Enemy_Sheep& s = MakeSheep();
        s.Dir = 3;
        s.Vx = row.vx;
        // Both sides of the limit are tried: at speed 5 a counter of 3 must leave the picture
        // alone, and a counter of 4 must step it and start again from 0.
        s.AnimCounter = row.gap - 1;
        s.Draw();
        EXPECT_EQ(s.AnimFrame, 0);
        s.AnimCounter = row.gap;
        s.Draw();
        EXPECT_EQ(s.AnimFrame, 1);
        EXPECT_EQ(s.AnimCounter, 0);
        EXPECT_EQ(s.Dir, row.dir);
        EXPECT_FLOAT_EQ(s.Scale, 2);
        EXPECT_FLOAT_EQ(s.DrawOffsetY, 2);
    }
}

}  // namespace
