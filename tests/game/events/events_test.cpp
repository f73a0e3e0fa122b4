// The stage events on the recording kit with a heroine set by hand: the moons' banners, coins and counts;
// the nine story scenes' talks, freezes, releases and done flags; the gate; the map change with its
// checkpoint; the map name's fade; the background and music bands; the talk point's press frame; the
// staff roll's wait, best stage and figures; the warp marker's sprites. Talk scenes are read from the
// talk player's requested ids (no scene runs here). Expected values are worked out by hand.
#include "game/events/events.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/bgm_player.h"
#include "engine/math_util.h"
#include "engine/wipe_manager.h"
#include "frontend/stage_select.h"
#include "game/core/object_types.h"
#include "game/items/coin.h"
#include "game/items/items.h"
#include "game/player/spell_objects.h"
#include "game/stage/stage.h"
#include "scenario/adv_manager.h"
#include "tests/game/gimmicks/gimmick_fixture.h"
#include "tests/support/talk_recorder.h"

namespace {

using gimmicktest::Hold;

// Fixture for the stage events. Each test places the heroine with PlayerBox, makes an event by its
// kind number, calls its Act, CheckCollision or Draw by hand and reads the globals it changed.
// World 1 and stage 0 select the moon flags MoonFlags[0][1][0][n] used below, and the hit radius
// of 14 is her share of a moon's reach.
class EventsTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        // Coins are thrown with random speeds; a fixed seed makes every run draw the same ones.
        SeedRandom(5);
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 0;
        g_Player.HitRadius = 14;
    }
    void TearDown() override {
        // The music player is a global that outlives a test, so its layer goes back to 0 here. A
        // layer left over would change the next test's climb, which depends on the layer it starts
        // from.
        g_BgmPlayer.LayerRow = g_BgmPlayer.RequestedLayer = g_BgmPlayer.ActiveLayer = 0;
        GimmickFixture::TearDown();
    }
    static std::vector<int> Talks() { return testsupport::Talks().RequestedIds; }
    // The id of the latest talk asked for, or -1 when there was none. 0 cannot stand for "none",
    // because the scene of Param 4 starts talk 0.
    static int LastTalk() {
        const std::vector<int> ids = Talks();
        return ids.empty() ? -1 : ids.back();
    }
    static int CountActiveCoins() {
        int n = 0;
        // The coin list also holds coins that are not in use, so its size says nothing; the sum of
        // the IsActive flags is the number thrown.
        for (const Coin* c : cCharacterManagerObj.Coins) n += c->IsActive;
        return n;
    }
};

// ---------------------------------------------------------------------------------------------------------
// SecretMoon: at (1000, 500), radius 25: her centre within 14 + 25 = 39 takes it.

TEST_F(EventsTest, TheFirstMoonEverShowsTheMoonBannerThenTheCollectionBanner) {
    cEnemyObjectBase& moon = Make(212, 1000, 500, 0);
    PlayerBox(1015, 1045, 473, 527);  // centre (1030, 500): 30 away
    moon.CheckCollision();
    EXPECT_EQ(moon.IsDead, 1);
    EXPECT_EQ(g_GameState.MoonsTaken[0], 1);
    EXPECT_EQ(g_GlobalSave.ProgressFlags[3], 1);
    EXPECT_EQ(g_GameState.Banner.Active, 1);
    EXPECT_EQ(g_GameState.Banner.Number, 3);  // banner 1 first, then 3 in its place
    EXPECT_EQ(Plays(g_SeSecretmoon), 1);
    EXPECT_EQ(CountEffects(60), 8);
    EXPECT_EQ(CountEffects(115), 1);
    EXPECT_EQ(CountEffects(40), 18);
    EXPECT_EQ(CountEffects(28), 18);
    EXPECT_EQ(CountActiveCoins(), 0);
}

TEST_F(EventsTest, AMoonRecordedOnAnEarlierVisitThrowsSevenCoinsAndStillCounts) {
    // With this flag already set the collection banner is not due again, so banner 1 keeps its
    // place.
    g_GlobalSave.ProgressFlags[3] = 1;
    // The indices are save slot 0, world 1, stage 0 and moon 1, matching the stage chosen in SetUp
    // and the moon's Param below.
    g_SaveData.MoonFlags[0][1][0][1] = 1;
    cEnemyObjectBase& moon = Make(212, 1000, 500, 1);
    PlayerBox(985, 1015, 473, 527);
    moon.CheckCollision();
    EXPECT_EQ(moon.IsDead, 1);
    EXPECT_EQ(g_GameState.MoonsTaken[1], 1);
    EXPECT_EQ(g_GameState.Banner.Number, 1);  // the collection banner only once
    ASSERT_EQ(CountActiveCoins(), 7);
    for (const Coin* c : cCharacterManagerObj.Coins) {
        if (!c->IsActive) continue;
        EXPECT_EQ(c->Param, 0);
        EXPECT_FLOAT_EQ(c->Y, 465.0f);  // DrawY - 35
        // The speeds are random, so only their limits are checked.
        EXPECT_GE(c->Vx, -1.0f);
        EXPECT_LE(c->Vx, 1.0f);
        EXPECT_GE(c->Vy, -11.0f);  // rnd(6) - 11: -11 to -6
        EXPECT_LE(c->Vy, -6.0f);
    }
}

// Her centre is level with the moon, so the distance is the difference in x alone: 39 is still
// inside the reach of 14 + 25, 40 is not. While Returning is set even a distance of 0 takes
// nothing.
TEST_F(EventsTest, AMoonIsTakenOnlyWithinReachAndNotWhileSheFliesBack) {
    struct Case {
        const char* name;
        float x;
        bool returning, taken;
    } const cases[] = {
        {"39 away", 1039, false, true}, {"40 away", 1040, false, false}, {"flying back", 1000, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        // The count of an earlier case would otherwise still be there when a refused moon is
        // checked for 0.
        g_GameState.MoonsTaken[2] = 0;
        cEnemyObjectBase& moon = Make(212, 1000, 500, 2);
        PlayerBox(c.x - 15, c.x + 15, 473, 527);
        g_Player.Returning = c.returning ? 1 : 0;
        moon.CheckCollision();
        EXPECT_EQ(moon.IsDead, c.taken ? 1 : 0);
        EXPECT_EQ(g_GameState.MoonsTaken[2], c.taken ? 1 : 0);
    }
}

TEST_F(EventsTest, AMoonNumberOutsideZeroToTwoIsTakenButRecordsNothing) {
    // Moon 0 is marked as recorded on purpose. If a bad number were pulled back to 0, this flag
    // would be read and coins would fly, so the coin count of 0 below rules that out.
    g_SaveData.MoonFlags[0][1][0][0] = 1;
    for (int number : {-1, 3, 1000}) {
        SCOPED_TRACE(number);
        cCharacterManagerObj.Objects.clear();
        cEnemyObjectBase& moon = Make(212, 1000, 500, number);
        PlayerBox(985, 1015, 473, 527);
        moon.CheckCollision();
        EXPECT_EQ(moon.IsDead, 1);
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        EXPECT_EQ(CountActiveCoins(), 0);  // nothing read, so no earlier visit
    }
    EXPECT_EQ(g_GameState.MoonsTaken[0] + g_GameState.MoonsTaken[1] + g_GameState.MoonsTaken[2], 0);
    // A stage outside the per-stage tables reads no flag either.
    g_StageSelect.World = 25;
    // She still stands where the loop left her, so this moon is taken at once. Its flag is the one
    // set above for world 1; in world 25 no coins come, yet MoonsTaken, which is indexed by the
    // moon's number alone, is still written.
    cEnemyObjectBase& moon = Make(212, 1000, 500, 0);
    moon.CheckCollision();
    EXPECT_EQ(CountActiveCoins(), 0);
    EXPECT_EQ(g_GameState.MoonsTaken[0], 1);
}

TEST_F(EventsTest, ARecordedMoonIsDrawnFaded) {
    GiveSet(153);
    GiveSet(81);
    for (int recorded : {0, 1}) {
        // Without this the second pass would also find the first pass's sprites, and the counts of
        // 1 body and 2 beams would not hold.
        ClearDrawQueue();
        g_SaveData.MoonFlags[0][1][0][0] = recorded;
        cEnemyObjectBase& moon = Make(212, 1000, 500, 0);
        moon.Draw();
        const auto body = Atlas(153);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].colour.Alpha(), recorded ? 100 : 255);
        EXPECT_EQ(body[0].priority, 40267);
        EXPECT_EQ(body[0].entry, 1u);  // AnimCounter 0: the first step of the animation
        const auto beams = Atlas(81);
        ASSERT_EQ(beams.size(), 2u);
        EXPECT_EQ(beams[0].angle, 200);
        EXPECT_EQ(beams[1].angle, 200 + 0x4000);
        EXPECT_FLOAT_EQ(beams[0].scaleY, 0.7f * GetSin(333));
        EXPECT_EQ(beams[0].colour.argb, 0x785A5A28u);
    }
}

// ---------------------------------------------------------------------------------------------------------
// ScenarioEvent at (1000, 500): box 960-1040 x 460-540. She stands over it, grounded, her centre level
// with it (below counts from PrevY >= DrawY).

TEST_F(EventsTest, EachSceneStartsItsTalkFreezesAndReleasesWithItsDoneFlag) {
    // What a scene must show right after its start and again after one step. The scenes fall into
    // three groups: 3 and 4 write their done flag at the start, 5, 7 and 8 write it when they
    // release her, and 0, 1, 2 and 6 are still holding her after the step with the flag at 0.
    // Scene 6 also differs in starting in State 2 instead of 1.
    struct Case {
        int param, talk, flag;
        int startState, pose, flagAtStart;
        int stepState;
        bool released;
        int flagAfterStep;
    } const cases[] = {
        {0, 9, 15, 1, 0, 0, 2, false, 0},  {1, 2, 16, 1, 0, 0, 2, false, 0}, {2, 5, 17, 1, 0, 0, 2, false, 0},
        {3, 10, 10, 1, 0, 1, 2, true, 1},  {4, 0, 11, 1, 0, 1, 2, true, 1},  {5, 30, 12, 1, 0, 0, 2, true, 1},
        {6, 16, 18, 2, 0, 0, 3, false, 0}, {7, 31, 19, 1, 6, 0, 2, true, 1}, {8, 32, 20, 1, 0, 0, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        cCharacterManagerObj.Objects.clear();
        g_SaveData.SlotValues[0][c.flag] = 0;
        // Below 4 the gate of Param 0 is closed, which gives talk 9; at 4 it would take the open
        // path with talk 12.
        g_SaveData.WorldProgress[0] = 3;
        g_GameState.SubState = eGameSubState::Play;
        g_GameState.SwitchStates[6] = 0;
        g_Player.ControlFrozen = 0;
        // A value that no scene sets, so the check on the pose shows that the start really wrote
        // 0, or 6 for Param 7.
        g_Player.ActionState = 31;
        cEnemyObjectBase& event = Make(227, 1000, 500, c.param);
        event.Frame = 70;  // past the walk-ins' 40 and the map change's 70
        PlayerBox(990, 1020, 473, 527);
        event.CheckCollision();
        EXPECT_EQ(LastTalk(), c.talk);
        EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
        EXPECT_EQ(event.State, c.startState);
        EXPECT_EQ(g_Player.ControlFrozen, 1);
        EXPECT_EQ(g_Player.ActionState, c.pose);
        EXPECT_EQ(g_SaveData.SlotValues[0][c.flag], c.flagAtStart);

        // Back in play, 10 frames after the talk.
        g_GameState.SubState = eGameSubState::Play;
        // The step is taken from the state the start left, with the frame count set by hand in
        // place of running 10 frames.
        event.Frame = 10;
        PlayerBox(990, 1020, 473, 527);
        event.CheckCollision();
        EXPECT_EQ(event.State, c.stepState);
        EXPECT_EQ(g_Player.ControlFrozen, c.released ? 0 : 1);
        EXPECT_EQ(g_SaveData.SlotValues[0][c.flag], c.flagAfterStep);
        EXPECT_EQ(Talks().size(), 1u);                                 // no second start
        EXPECT_EQ(g_GameState.SwitchStates[6], c.param == 7 ? 1 : 0);  // the scene of Param 7 sets its switch
        // The recorder is shared by all the cases. Left uncleared, the check for exactly one talk
        // would fail from the second case on.
        testsupport::Talks().RequestedIds.clear();
    }
}

TEST_F(EventsTest, ASceneWhoseFlagIsSetNeverStartsButOneLeftTalkingFinishesItsStep) {
    // Slot value 10 is the done flag of the scene with Param 3, as in the table of the test above.
    g_SaveData.SlotValues[0][10] = 1;
    cEnemyObjectBase& event = Make(227, 1000, 500, 3);
    PlayerBox(990, 1020, 473, 527);
    event.CheckCollision();
    EXPECT_TRUE(Talks().empty());
    EXPECT_EQ(event.State, 0);
    // Started before the flag was set (a save in between): the State 1 step still runs.
    event.SetState(1);
    // The flag blocks only the start from State 0. If it blocked the later steps too, she would
    // stay frozen, since this step is what clears ControlFrozen.
    event.Frame = 10;
    g_Player.ControlFrozen = 1;
    event.CheckCollision();
    EXPECT_EQ(event.State, 2);
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    EXPECT_TRUE(Talks().empty());
}

TEST_F(EventsTest, TheClosedGateHoldsHerAtItsXAndTheOpenOneReaches500FurtherLeft) {
    // Closed (world progress 3): she is kept at or left of x 1000 without touching it.
    g_SaveData.WorldProgress[0] = 3;
    cEnemyObjectBase& gate = Make(227, 1000, 500, 0);
    // Her centre is at 1115, so the gate pulls her back to 1000. The second box, centred on 485,
    // is already on the allowed side and must not be moved.
    PlayerBox(1100, 1130, 473, 527);  // her box is away from the gate's
    gate.CheckCollision();
    EXPECT_EQ(g_Player.X, 1000.0f);
    EXPECT_TRUE(Talks().empty());
    PlayerBox(470, 500, 473, 527);
    gate.CheckCollision();
    EXPECT_EQ(g_Player.X, 485.0f);
    EXPECT_TRUE(Talks().empty());

    // Open (4): State 3 at once; her right edge past Left - 500 = 460 starts talk 12, released at once.
    struct Case {
        // Her right edge has to be strictly past 460: 461 starts the talk and goes on to State 4,
        // while 460 leaves the gate waiting in State 3. The start also writes flag 15 and releases
        // her within the same call, so ControlFrozen reads 0 in both cases.
        float right;
        bool starts;
    } const cases[] = {{461, true}, {460, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        cCharacterManagerObj.Objects.clear();
        testsupport::Talks().RequestedIds.clear();
        g_SaveData.WorldProgress[0] = 4;
        g_SaveData.SlotValues[0][15] = 0;
        cEnemyObjectBase& open = Make(227, 1000, 500, 0);
        PlayerBox(c.right - 30, c.right, 473, 527);
        g_Player.ControlFrozen = 0;
        open.CheckCollision();
        EXPECT_EQ(g_Player.X, c.right - 15);  // not held
        EXPECT_EQ(LastTalk(), c.starts ? 12 : -1);
        EXPECT_EQ(open.State, c.starts ? 4 : 3);
        EXPECT_EQ(g_Player.ControlFrozen, 0);
        EXPECT_EQ(g_SaveData.SlotValues[0][15], c.starts ? 1 : 0);
    }
}

TEST_F(EventsTest, TheClosedGateSendsHerBackToTheWorldMapAfterItsTalk) {
    // Any progress below 4 is meant to count as closed; the other gate tests use 3, this one 2.
    g_SaveData.WorldProgress[0] = 2;
    cEnemyObjectBase& gate = Make(227, 1000, 500, 0);
    PlayerBox(985, 1015, 473, 527);
    gate.CheckCollision();  // talk 9
    gate.CheckCollision();  // after the talk: State 2 and the wipe
    EXPECT_EQ(gate.State, 2);
    EXPECT_EQ(cWipeManagerObj.Pattern, 13);
    // The change of scene comes some time after the wipe was asked for, and at frame 60 it is due.
    // It writes the world map's position and background together with the new SubState.
    gate.Frame = 60;
    gate.CheckCollision();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::ReturnToStart);
    EXPECT_EQ(g_StageSelect.World, 4);
    EXPECT_EQ(g_StageSelect.WalkerCol, 19);
    EXPECT_EQ(g_StageSelect.WalkerRow, 12);
    EXPECT_EQ(g_StageSelect.MapArea, 1);
    EXPECT_EQ(g_StageBackground.CurrentBackground, 43);
}

TEST_F(EventsTest, TheMapChangeMakesACheckpointInArea2OnBothVisits) {
    for (int visit : {1, 2}) {
        SCOPED_TRACE(visit);
        cCharacterManagerObj.Objects.clear();
        // Drops the checkpoint that the first visit made, so that CheckpointActive, its gravity
        // and its stage have to be written again on the second.
        g_GameState = cGameState{};
        g_GameState.SubState = eGameSubState::Play;
        // Reversed gravity differs from the usual 1, so the check on CheckpointGravity proves that
        // the current sign was copied.
        g_GameState.GravitySign = -1;
        g_StageSelect.Stage = 3;
        g_Stage.AreaNumber = 0;
        g_SaveData.SlotValues[0][18] = visit == 1 ? 0 : 1;
        cWipeManagerObj.Pattern = 0;
        cEnemyObjectBase& event = Make(227, 1000, 500, 6);
        // On the first visit the event is put straight into State 3, the one that follows its
        // talk. On the second, flag 18 is set and it begins in State 0; both ways must lead
        // through the same wipe and checkpoint to State 4.
        if (visit == 1) event.SetState(3);
        event.Frame = 10;
        PlayerBox(985, 1015, 473, 527);
        event.CheckCollision();
        EXPECT_EQ(cWipeManagerObj.Pattern, 13);
        event.Frame = 120;
        event.CheckCollision();
        EXPECT_EQ(g_Stage.AreaNumber, 2);
        EXPECT_EQ(g_GameState.SubState, eGameSubState::ChangeMap);
        EXPECT_EQ(g_Stage.CheckpointArea, 2);
        EXPECT_EQ(g_GameState.CheckpointActive, 1);
        EXPECT_EQ(g_GameState.CheckpointGravity, -1);
        EXPECT_EQ(g_GameState.CheckpointStage, 3);
        EXPECT_EQ(g_Camera.CheckpointX, 1000.0f);
        // 10 above 500, the height shared by the event and her centre.
        EXPECT_EQ(g_Camera.CheckpointY, 490.0f);
        EXPECT_EQ(g_Player.CheckpointX, 1000.0f);
        EXPECT_EQ(g_Player.CheckpointY, 490.0f);
        EXPECT_EQ(event.State, 4);
        EXPECT_EQ(g_SaveData.SlotValues[0][18], 1);
    }
}

// ---------------------------------------------------------------------------------------------------------
// MapNameDraw

TEST_F(EventsTest, TheMapNameTurnsIntoName4ForGoodAtWorldProgress4InLayout1Only) {
    GiveSet(235);
    GiveSet(234);
    struct Case {
        // Both conditions are needed: progress 4 in layout 0 and progress 9 in layout 2 each leave
        // name 1 as it is.
        float layout;
        int progress, expected;
    } const cases[] = {{1, 3, 1}, {1, 4, 4}, {0, 4, 1}, {2, 9, 1}};
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: layout 1 with progress 4 prints
        // 14.
        SCOPED_TRACE(c.layout * 10 + c.progress);
        cCharacterManagerObj.Objects.clear();
        g_SaveData.WorldProgress[0] = c.progress;
        cEnemyObjectBase& name = Make(207, 1000, 500, 1, 0, c.layout);
        name.Draw();
        EXPECT_EQ(name.Param, c.expected);
        // The new name is stored in Param itself, so taking the progress away again does not bring
        // the old one back.
        g_SaveData.WorldProgress[0] = 0;
        name.Draw();
        EXPECT_EQ(name.Param, c.expected);  // for good
    }
}

TEST_F(EventsTest, TheMapNameFadesInHoldsUntilFrame200AndFadesOut) {
    cEnemyObjectBase& name = Make(207, 1000, 500, 1, 0, 1);
    PlayerBox(1106, 1136, 473, 527);  // 121 away sideways
    name.Draw();
    EXPECT_EQ(name.State, 0);
    EXPECT_EQ(name.Color[0], 0);
    PlayerBox(1105, 1135, 0, 54);  // 120 away, any height
    // Any frame other than 0 will do; it makes the restart of the count visible when the name
    // enters State 1.
    name.Frame = 33;
    name.Draw();
    EXPECT_EQ(name.State, 1);
    EXPECT_EQ(name.Frame, 0);
    EXPECT_EQ(name.Color[0], 2);
    // These 198 draws would add 396 to the 2 already there. The cap is reached after 127 of them,
    // and the rest check that the value does not run past 255.
    for (int f = 1; f < 199; ++f) {
        name.Frame = f;
        name.Draw();
    }
    EXPECT_EQ(name.Color[0], 255);  // capped
    name.Frame = 200;
    name.Draw();  // up to 255, then down by 2 in the same frame
    EXPECT_EQ(name.State, 2);
    EXPECT_EQ(name.Color[0], 253);
    int draws = 0;
    // The limit of 200 ends the loop if the name never dies, so a failure shows as a wrong count
    // and not as a hang.
    while (!name.IsDead && draws < 200) {
        name.Draw();
        ++draws;
    }
    EXPECT_EQ(draws, 127);  // 253 = 126 x 2 + 1: the 127th reaches -1 and ends at 0
    EXPECT_EQ(name.Color[0], 0);
}

// ---------------------------------------------------------------------------------------------------------
// BGChangeEvent

TEST_F(EventsTest, TheMusicClimbsOneLayerAtATimeAndReturnsToLayer0OnlyFromLayer1) {
    cEnemyObjectBase& o = Make(249, 100, 100);
    // Puts her at a height and runs the event for one frame. Y grows downwards, so a climb means
    // smaller values.
    auto at = [&o](float y) {
        g_Player.Y = y;
        o.Act();
    };
    // A climb through every band: 13000 band 1, 12000 band 2, 9000 band 3, 6000 band 4, 4000 band 5.
    const struct {
        float y;
        int param, row;
    } climb[] = {{15000, 0, 0}, {13000, 1, 1}, {12000, 2, 2}, {9000, 3, 3}, {6000, 4, 4}, {4000, 5, 5}};
    for (const auto& step : climb) {
        at(step.y);
        EXPECT_EQ(o.Param, step.param) << step.y;
        EXPECT_EQ(g_BgmPlayer.LayerRow, step.row) << step.y;
    }
    // A jump over a band: the pictures follow, the music moves one layer only.
    g_BgmPlayer.LayerRow = 0;
    // Band 3 raised the music from layer 2 in the climb above, but from layer 0 it leaves it
    // alone: Param jumps to 3 and LayerRow is still 0 after this call.
    at(9000);
    EXPECT_EQ(o.Param, 3);
    EXPECT_EQ(g_BgmPlayer.LayerRow, 0);
    // A fall from the band of layer 3 to the bottom: the music stays on 3, the pictures go to 0.
    g_BgmPlayer.LayerRow = 3;
    // 14641 is one below the edge of band 1, the nearest height that still counts as the bottom.
    at(14641);
    EXPECT_EQ(o.Param, 0);
    EXPECT_EQ(g_BgmPlayer.LayerRow, 3);
    // From layer 1 it goes back to 0.
    g_BgmPlayer.LayerRow = 1;
    g_BgmPlayer.RequestedLayer = 1;
    at(14641);
    EXPECT_EQ(g_BgmPlayer.LayerRow, 0);
    EXPECT_EQ(g_BgmPlayer.RequestedLayer, 0);
    // The band edges: 14640 is band 1, 12760 band 2.
    g_BgmPlayer.LayerRow = 0;
    at(14640);
    EXPECT_EQ(o.Param, 1);
    at(12760);
    EXPECT_EQ(o.Param, 2);
}

TEST_F(EventsTest, ThePicturesFadeInBy2AndOutBy1AndPicture0NeverFades) {
    // Make returns the base type, and LayerAlpha is reached through the event's own. The cast to a
    // reference throws if the kind made another class, which fails the test at once.
    BGChangeEvent& o = dynamic_cast<BGChangeEvent&>(Make(249, 100, 100));
    g_Player.Y = 9000;  // band 3
    // Three frames at +2 bring picture 3 to 6; the single frame after the fall takes 1 off and
    // leaves 5.
    for (int i = 0; i < 3; ++i) o.Act();
    EXPECT_EQ(o.LayerAlpha[0], 255);
    EXPECT_EQ(o.LayerAlpha[3], 6);
    g_Player.Y = 15000;
    o.Act();
    EXPECT_EQ(o.LayerAlpha[3], 5);
    // She went from band 3 to band 0 without a frame in band 1, so picture 1 never began to fade
    // in, and the draw below queues nothing for it.
    EXPECT_EQ(o.LayerAlpha[1], 0);
    for (int k = 20; k <= 25; ++k) GiveSet(k);
    o.Draw();
    ASSERT_EQ(Atlas(20).size(), 1u);
    ASSERT_EQ(Atlas(23).size(), 1u);
    EXPECT_TRUE(Atlas(21).empty());
    const stDrawRequest r = Atlas(23)[0];
    // The top byte is the alpha, here the 5 that the fade left.
    EXPECT_EQ(r.colour.argb, 0x05404040u);
    EXPECT_EQ(r.priority, 42367);
    EXPECT_FALSE(r.centred);
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
}

// ---------------------------------------------------------------------------------------------------------
// TalkTestObj at (1000, 500): box 980-1020 x 460-540.

TEST_F(EventsTest, TheTalkPointStartsOnlyOnThePressFrameOfUpWhileSheStandsAtIt) {
    // Each case changes one thing from the first, which starts the talk. Her feet may be from 30
    // above the point's bottom edge of 540 to 1 below it, so 510 to 541 pass while 509 and 542
    // fail. In the last case her left edge only touches the point's right edge at 1020, which is
    // not enough.
    struct Case {
        const char* name;
        float left, bottom;
        bool grounded;
        int hold, lock;
        bool starts;
    } const cases[] = {
        {"pressed", 990, 540, true, 1, 0, true},
        {"held from before", 990, 540, true, 2, 0, false},
        {"the press itself (counter 0)", 990, 540, true, 0, 0, false},
        {"locked", 990, 540, true, 1, 3, false},
        {"in the air", 990, 540, false, 1, 0, false},
        {"feet 1 below its bottom", 990, 541, true, 1, 0, true},
        {"feet 2 below", 990, 542, true, 1, 0, false},
        {"feet 30 above", 990, 510, true, 1, 0, true},
        {"feet 31 above", 990, 509, true, 1, 0, false},
        {"beside it", 1020, 540, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        testsupport::Talks().RequestedIds.clear();
        // A case that starts the talk leaves SubState on Talk, which would spoil the check of the
        // next one.
        g_GameState.SubState = eGameSubState::Play;
        // The Param of 7 is the id of the talk to start.
        cEnemyObjectBase& point = Make(270, 1000, 500, 7);
        PlayerBox(c.left, c.left + 30, c.bottom - 54, c.bottom, c.grounded);
        g_Player.ActionLockTime = c.lock;
        Hold(eKeySlot::Up) = c.hold;
        point.Act();
        EXPECT_EQ(LastTalk(), c.starts ? 7 : -1);
        EXPECT_EQ(g_GameState.SubState, c.starts ? eGameSubState::Talk : eGameSubState::Play);
    }
}

// ---------------------------------------------------------------------------------------------------------
// StaffRollEvent

TEST_F(EventsTest, TheStaffRollWaitsForTheLastEnemyAndRaisesTheBestStageTo31) {
    struct Case {
        int best, expected;
    } const cases[] = {{40, 40}, {20, 31}, {31, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        cCharacterManagerObj.Objects.clear();
        g_Player.ControlFrozen = 0;
        cWipeManagerObj.Pattern = 0;
        g_SaveData.BestStage[0] = c.best;
        cEnemyObjectBase& enemy = Make(105, 500, 500);
        // An active, damageable enemy with Hp left is what holds the roll back. Setting only its
        // Hp to 0 lets the roll go on, though the object is still in the list.
        enemy.IsActive = 1;
        enemy.Damageable = 1;
        enemy.Hp = 3;
        cEnemyObjectBase& roll = Make(248, 100, 100);
        // Not 0, so that the restart of the frame count is seen when the wait ends.
        roll.Frame = 50;
        roll.Act();
        EXPECT_EQ(g_Player.ControlFrozen, 0);
        EXPECT_EQ(cWipeManagerObj.Pattern, 0);
        EXPECT_EQ(g_SaveData.BestStage[0], c.best);
        enemy.Hp = 0;
        roll.Act();
        EXPECT_EQ(roll.Frame, 0);
        EXPECT_EQ(g_Player.ControlFrozen, 1);
        EXPECT_EQ(cWipeManagerObj.Pattern, 16);
        // The best stage is only ever raised: 20 becomes 31, while 40 is kept.
        EXPECT_EQ(g_SaveData.BestStage[0], c.expected);
        roll.Frame = 180;
        roll.Act();
        EXPECT_EQ(roll.State, 1);
    }
}

TEST_F(EventsTest, TheStaffRollTakesTheClockAtFrame60AndDecideOnItsPressFrame) {
    StaffRollEvent& roll = dynamic_cast<StaffRollEvent&>(Make(248, 100, 100));
    // 3723 seconds are 1 x 3600 + 2 x 60 + 3, so the clock must read 1, 2 and 3.
    g_SaveData.PlaySeconds[0] = 3723;
    roll.SetState(1);
    roll.Frame = 60;
    roll.Act();
    EXPECT_EQ(roll.ClearHours, 1);
    EXPECT_EQ(roll.ClearMinutes, 2);
    EXPECT_EQ(roll.ClearSeconds, 3);
    EXPECT_EQ(cWipeManagerObj.Pattern, 1);
    roll.Frame = 240;
    // A hold count of 2 means the key was already down a frame earlier, so it must not skip ahead;
    // only the count of 1 does.
    Hold(eKeySlot::Decide) = 2;
    roll.Act();
    EXPECT_EQ(roll.State, 1);
    Hold(eKeySlot::Decide) = 1;
    roll.Act();
    EXPECT_EQ(roll.State, 2);
    roll.Frame = 179;
    roll.Act();
    EXPECT_EQ(roll.State, 2);
    roll.Frame = 180;
    roll.Act();
    EXPECT_EQ(roll.State, 3);
}

TEST_F(EventsTest, TheResultPanelDrawsTheClockAndTheLivesAtTheirPlaces) {
    GiveSet(228);
    GiveSet(229);
    struct Digit {
        uint32_t entry;
        float x;
    };
    // Collects the digits queued at one height, in drawing order. Comparing floats with == is
    // sound here because the rows lie at whole numbers, which a float holds exactly.
    auto row = [](float y) {
        std::vector<Digit> out;
        for (const stDrawRequest& r : Atlas(229))
            if (r.y == y) out.push_back({r.entry, r.x});
        return out;
    };
    auto expectRow = [&row](float y, const std::vector<Digit>& expected) {
        const std::vector<Digit> got = row(y);
        // A failed ASSERT leaves only this lambda, which is enough to keep the loop from indexing
        // past the shorter list.
        ASSERT_EQ(got.size(), expected.size()) << y;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].entry, expected[i].entry) << y << " " << i;
            EXPECT_FLOAT_EQ(got[i].x, expected[i].x) << y << " " << i;
        }
    };
    for (int lives : {5, 12, 345}) {
        SCOPED_TRACE(lives);
        ClearDrawQueue();
        cCharacterManagerObj.Objects.clear();
        StaffRollEvent& roll = dynamic_cast<StaffRollEvent&>(Make(248, 100, 100));
        roll.SetState(1);
        // The clock is filled in by hand, because the step at frame 60 that would take it from the
        // save is not run here.
        roll.ClearHours = 1;
        roll.ClearMinutes = 2;
        roll.ClearSeconds = 3;
        g_SaveData.Lives[0] = lives;
        g_SaveData.MissCount[0] = 1234;
        g_SaveData.SlotMoney[0] = 56;
        g_SaveData.MoneySpent[0] = 12345;
        roll.Draw();
        // Hours, minutes and seconds are padded to two digits each, 18 apart within a pair: 01,
        // 02, 03.
        expectRow(451, {{0, 1100}, {1, 1118}, {0, 1167}, {2, 1185}, {0, 1220}, {3, 1238}});
        if (lives == 5) expectRow(498, {{5, 1126}});
        if (lives == 12) expectRow(498, {{1, 1126}, {2, 1146}});
        // One or two digits begin at 1126; a third makes the number begin 20 further left, at
        // 1106. The rows below keep their start at 1126 whatever their length.
        if (lives == 345) expectRow(498, {{3, 1106}, {4, 1126}, {5, 1146}});
        expectRow(543, {{1, 1126}, {2, 1146}, {3, 1166}, {4, 1186}});
        expectRow(588, {{5, 1126}, {6, 1146}});
        expectRow(633, {{1, 1126}, {2, 1146}, {3, 1166}, {4, 1186}, {5, 1206}});
        const auto panel = Atlas(228);
        ASSERT_EQ(panel.size(), 3u);
        EXPECT_EQ(panel[0].colour.Alpha(), 255);
        EXPECT_EQ(panel[1].colour.Alpha(), 2);  // the figures' alpha, +2 a drawn frame
        EXPECT_FLOAT_EQ(panel[1].scaleY, 36.0f);
    }
}

TEST_F(EventsTest, AMissCountOrMoneyOf10000OrMoreShowsAllItsDigits) {
    GiveSet(229);
    StaffRollEvent& roll = dynamic_cast<StaffRollEvent&>(Make(248, 100, 100));
    roll.SetState(1);
    // The zeros inside the number must be drawn as well, so 10203 gives five entries.
    g_SaveData.MissCount[0] = 10203;
    roll.Draw();
    std::vector<uint32_t> entries;
    for (const stDrawRequest& r : Atlas(229))
        if (r.y == 543) entries.push_back(r.entry);
    EXPECT_EQ(entries, (std::vector<uint32_t>{1, 0, 2, 0, 3}));
}

// ---------------------------------------------------------------------------------------------------------
// WarpPoint

TEST_F(EventsTest, TheWarpMarkerQueuesItsTwoTurningSprites) {
    GiveSet(80);
    GiveSet(78);
    // A camera away from the origin shows that the marker is drawn in screen coordinates: 700 -
    // 200 = 500 and 400 - 100 = 300.
    g_Camera.X = 200;
    g_Camera.Y = 100;
    cEnemyObjectBase& marker = Make(429, 700, 400);
    EXPECT_EQ(marker.Kind, 429);
    EXPECT_EQ(marker.AlwaysActive, 1);
    marker.Draw();
    marker.Draw();
    const auto outer = Atlas(80), inner = Atlas(78);
    ASSERT_EQ(outer.size(), 2u);
    ASSERT_EQ(inner.size(), 2u);
    // Index 1 is the sprite of the second draw. The outer one has then turned to 400 and the inner
    // one to -200, the opposite way and half as far.
    EXPECT_EQ(outer[1].angle, 400);
    EXPECT_FLOAT_EQ(outer[1].x, 500);
    EXPECT_FLOAT_EQ(outer[1].y, 300);
    EXPECT_FLOAT_EQ(outer[1].scaleX, 1.4f);
    EXPECT_EQ(outer[1].colour.argb, 0x78404040u);
    EXPECT_EQ(outer[1].priority, 38767);
    EXPECT_EQ(inner[1].angle, -200);
    // The inner sprite sits 3 to the right of the outer one and 2 above it.
    EXPECT_FLOAT_EQ(inner[1].x, 503);
    EXPECT_FLOAT_EQ(inner[1].y, 298);
    EXPECT_FLOAT_EQ(inner[1].scaleX, 1.0f);
    EXPECT_EQ(inner[1].colour.argb, 0x40404028u);
    EXPECT_EQ(inner[1].priority, 38767);
}

}  // namespace
