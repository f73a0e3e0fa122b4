// The doors, the hub doors, the area exit, the shop door and the arrow sign on the recording kit, with a
// heroine whose box is set by hand: when each hands over, what it writes, and what it draws. Expected
// values are worked out by hand from the door box (60 above, 20 below the centre) and the thresholds.
#include "game/gimmicks/doors.h"

#include <gtest/gtest.h>

#include "engine/wipe_manager.h"
#include "frontend/shop_manager.h"
#include "frontend/stage_select.h"
#include "game/stage/stage.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

using gimmicktest::Hold;

// Drives each door by hand: a test makes the object, sets the heroine's box and the Up hold count,
// then calls CheckCollision or Draw itself, as no game loop runs. Results are read from globals
// (the game's SubState, the chosen world and stage, the area, her pose), from the sound counts and
// from the queued sprites. Because these globals outlive a table row, loops put back the values
// they compare before each case, and the draw queue is cleared just before the Draw under test.
class DoorsTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 0;
        g_Stage.AreaNumber = 5;
        // A hold count of 1 is the press frame, the one count on which a door opens, so a test has
        // to touch Up only when it wants a refusal or a door that ignores the key.
        Hold(eKeySlot::Up) = 1;
    }
    // A door at (500, 300): box x 480-520, Bottom 320 (upside down: 280). She stands on its floor.
    static void StandAtDoor(float bottom = 320) { PlayerBox(490, 520, bottom - 54, bottom); }
    // Sees only the request for a map change. The request stays set until something puts SubState
    // back to Play, so a test that checks for a second entry must reset it first, or the earlier
    // one would count.
    static bool Changed() { return g_GameState.SubState == eGameSubState::ChangeMap; }
};

// Each refused row departs from the standing row in one condition, so a failure points at that
// condition. Her feet may be 1 px off the door's Bottom of 320 either way (319 and 321 enter) but
// not 2 (318 and 322 do not).
TEST_F(DoorsTest, ADoorIsEnteredOnlyStandingOnItsFloorOnTheUpPressFrame) {
    struct Case {
        const char* name;
        float left, right, bottom;
        bool onGround;
        int up, lock;
        bool enters;
    } const cases[] = {
        {"standing", 490, 520, 320, true, 1, 0, true},
        {"feet 1 above", 490, 520, 319, true, 1, 0, true},
        {"feet 1 below", 490, 520, 321, true, 1, 0, true},
        {"feet 2 above", 490, 520, 318, true, 1, 0, false},
        {"feet 2 below", 490, 520, 322, true, 1, 0, false},
        {"in the air", 490, 520, 320, false, 1, 0, false},
        {"Up held a second frame", 490, 520, 320, true, 2, 0, false},
        {"Up not pressed", 490, 520, 320, true, 0, 0, false},
        {"still locked by an action", 490, 520, 320, true, 1, 1, false},
        {"action lock run out", 490, 520, 320, true, 1, 0, true},
        // Overlap is strict: the door spans 480-520.
        {"left edge on its right edge", 520, 550, 320, true, 1, 0, false},
        {"right edge on its left edge", 450, 480, 320, true, 1, 0, false},
        {"one pixel in from the right", 519, 549, 320, true, 1, 0, true},
        {"one pixel in from the left", 451, 481, 320, true, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GameState.SubState = eGameSubState::Play;
        cCharacterManagerObj.Objects.clear();
        cEnemyObjectBase& door = Make(200, 500, 300, 2, 3.7f);
        PlayerBox(c.left, c.right, c.bottom - 54, c.bottom, c.onGround);
        Hold(eKeySlot::Up) = c.up;
        g_Player.ActionLockTime = c.lock;
        door.CheckCollision();
        EXPECT_EQ(Changed(), c.enters);
        // The box is the same whether or not she enters: 300 + 20 = 320 for the floor and 300 - 60
        // = 240 for the top.
        EXPECT_EQ(door.Bottom, 320.0f);
        EXPECT_EQ(door.Top, 240.0f);
    }
}

// The pose written is 60 with the Ball spell and 100 with Minimum, plus 1 when she faces left:
// pose 9 with Minimum gives 100 + 1 = 101.
TEST_F(DoorsTest, EnteringADoorWritesTheNextMapTheAreaAndThePose) {
    struct Case {
        const char* name;
        int pose, spell, wantPose;
    } const cases[] = {
        {"facing right", 0, MagicKind::Ball, 60},
        {"facing left", 7, MagicKind::Ball, 61},
        {"small, right", 2, MagicKind::Minimum, 100},
        {"small, left", 9, MagicKind::Minimum, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        g_GameState.SubState = eGameSubState::Play;
        // Set again for each row, since entering writes 0 here and a leftover 0 would hide a door
        // that no longer does so.
        g_Stage.AreaNumber = 5;
        // To world 2, stage 3.7 (the stage is truncated to 3).
        cEnemyObjectBase& door = Make(200, 500, 300, 2, 3.7f);
        StandAtDoor();
        g_Player.ActionState = c.pose;
        // The spell is put in slot 1 and that slot is selected, so the row's spell is the one in
        // use.
        g_Player.SelectedMagicSlot = 1;
        g_Player.EquippedMagic[1] = c.spell;
        door.CheckCollision();
        EXPECT_TRUE(Changed());
        EXPECT_EQ(g_StageSelect.World, 2);
        EXPECT_EQ(g_StageSelect.Stage, 3);
        EXPECT_EQ(g_Stage.AreaNumber, 0);
        EXPECT_EQ(g_Player.ActionState, c.wantPose);
    }
    // The sound count runs on over the whole loop: four rows, one sound for each entry.
    EXPECT_EQ(Plays(g_SeDooropen), 4);
}

TEST_F(DoorsTest, ALockedDoorIsNeitherDrawnNorUsableUntilItsLockTurnsZero) {
    GiveSet(161);
    cEnemyObjectBase& door = Make(200, 500, 300, 2, 3, 0, 0, /*d=*/1);
    StandAtDoor();
    door.CheckCollision();
    ClearDrawQueue();
    door.Draw();
    EXPECT_FALSE(Changed());
    EXPECT_TRUE(Atlas(161).empty());
    EXPECT_EQ(Plays(g_SeDooropen), 0);
    // A mid-boss falls: the same frame it works and draws.
    door.ParamD = 0;
    // Same door, same box and Up still at hold count 1, so the cleared ParamD is the only thing
    // that can have let her in.
    door.CheckCollision();
    door.Draw();
    EXPECT_TRUE(Changed());
    EXPECT_EQ(Atlas(161).size(), 1u);
}

TEST_F(DoorsTest, AnUpsideDownDoorIsEnteredWithHerFeetAt20AboveItsCentre) {
    // Reversed gravity: her feet face up; the door's Bottom is DrawY - 20 = 280.
    cEnemyObjectBase& door = Make(200, 500, 300, 1, 4, 0, /*param2=*/1);
    // Top is larger than bottom here because her feet point up. They are at 281, 1 px from the
    // door's Bottom of 280 and so within the tolerance.
    PlayerBox(490, 520, 334, 281);
    door.CheckCollision();
    // The box is mirrored about the centre: 300 + 60 = 360 for Top and 300 - 20 = 280 for Bottom,
    // so Top is the larger number and code using this box must not assume Top < Bottom.
    EXPECT_EQ(door.Top, 360.0f);
    EXPECT_EQ(door.Bottom, 280.0f);
    EXPECT_TRUE(Changed());
    g_GameState.SubState = eGameSubState::Play;
    PlayerBox(490, 520, 374, 320);  // standing as on a normal door: 40 too far
    door.CheckCollision();
    EXPECT_FALSE(Changed());
}

TEST_F(DoorsTest, TheDoorSpriteTakesItsLookOffsetAndFlip) {
    GiveSet(161);
    SetView(100, 50);
    struct Case {
        int look;
        float param2, g;
        bool drawn;
        uint32_t entry;
        float x, y;
        int flip;
    } const cases[] = {
        // (DrawX - 20 - camera x, DrawY - 57 + offset - camera y) = (380, 193 + offset).
        {0, 0, 0, true, 0, 380, 193, 0},  {1, 0, 0, true, 1, 380, 191, 0},   // offset -2
        {3, 0, 0, true, 3, 380, 188, 0},                                     // offset -5
        {4, 0, 0, true, 4, 380, 188, 0},                                     // offset -5
        {9, 0, 0, true, 9, 380, 193, 0},  {12, 0, 0, true, 0, 380, 193, 0},  // 10 and up draw look 0
        {-1, 0, 0, true, 0, 380, 193, 0},  // 65535 as an unsigned 16-bit look
        {0, 1, 0, true, 0, 380, 229, 2},   // upside down: DrawY - 21, flipped top-bottom
        {0, 0, 1, false, 0, 0, 0, 0},      // ParamG: not drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        cCharacterManagerObj.Objects.clear();
        // The look is passed as the a argument. The 0 before it is d, which leaves the door
        // unlocked, so in the undrawn row only ParamG can be what holds the sprite back.
        cEnemyObjectBase& door = Make(200, 500, 300, 1, 1, 0, c.param2, 0, c.look, c.g);
        ClearDrawQueue();
        door.Draw();
        const std::vector<stDrawRequest> drawn = Atlas(161);
        // Checks the count before drawn[0] is read; the undrawn row then leaves the loop body
        // early, as it has no sprite to compare.
        ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(drawn[0].entry, c.entry);
        EXPECT_FLOAT_EQ(drawn[0].x, c.x);
        EXPECT_FLOAT_EQ(drawn[0].y, c.y);
        EXPECT_EQ(drawn[0].flip, c.flip);
        EXPECT_FALSE(drawn[0].centred);
        EXPECT_EQ(drawn[0].priority, 40268);
        EXPECT_EQ(drawn[0].colour.argb, 0xFF404040u);
    }
}

// Doors 1 to 6 follow one pattern: door n opens at a best stage of 5n + 1 and leads to stage 5n,
// so door 3 needs 16 and leads to 15. Door 7 breaks it with 41 and 40.
TEST_F(DoorsTest, HubDoorsOpenAtTheirThresholdAndLeadToTheirStage) {
    GiveSet(162);
    struct Case {
        int door, threshold, stage;
    } const cases[] = {
        {1, 6, 5},   {2, 11, 10}, {3, 16, 15}, {4, 21, 20},
        {5, 26, 25}, {6, 31, 30}, {7, 41, 40},  // door 7: the best stage - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        // Tries the last value that keeps the door shut and the first that opens it, which pins
        // the comparison to >=.
        for (int best : {c.threshold - 1, c.threshold}) {
            cCharacterManagerObj.Objects.clear();
            g_GameState.SubState = eGameSubState::Play;
            // The frame count, world and stage start at values no open door writes, so both a
            // write and the lack of one show up.
            g_GameState.StateFrames = 33;
            g_StageSelect.World = 3;
            g_StageSelect.Stage = 3;
            // A fresh manager brings Pattern back to its default; otherwise the 15 from an opened
            // door would still be there in the next closed case.
            cWipeManagerObj = cWipeManager{};
            g_SaveData.BestStage[g_SaveData.CurrentSlot()] = best;
            auto& door = static_cast<WorldSelectDoor&>(Make(202, 500, 300, c.door, 0, /*angle=*/2));
            StandAtDoor();
            door.CheckCollision();
            ClearDrawQueue();
            door.Draw();
            const bool open = best >= c.threshold;
            EXPECT_EQ(door.IsOpen, open ? 1 : 0);
            EXPECT_EQ(Atlas(162).size(), open ? 1u : 0u);
            EXPECT_EQ(door.State, open ? 1 : 0);
            // The destination is written as soon as the door opens, although the map change itself
            // is asked for only later.
            EXPECT_EQ(g_StageSelect.World, open ? 1 : 3);
            EXPECT_EQ(g_StageSelect.Stage, open ? c.stage : 3);
            EXPECT_EQ(cWipeManagerObj.Pattern, open ? 15 : cWipeManager{}.Pattern);
            EXPECT_EQ(g_GameState.StateFrames, open ? 0 : 33);
            if (open) {
                // The level follows the door number, not the stage: door 7 gives 7 x 5 = 35 while
                // it leads to stage 40.
                EXPECT_EQ(g_GameState.HazardLevel, c.door * 5);
            }
            EXPECT_FALSE(Changed()) << "the hand-over waits for the next frame";
        }
    }
}

TEST_F(DoorsTest, AHubDoorHandsOverOnceItsOwnFrameReaches60WhileSheStillStandsThere) {
    // Door 1 needs a best stage of 6, so 9 has it open from the start.
    g_SaveData.BestStage[g_SaveData.CurrentSlot()] = 9;
    auto& door = static_cast<WorldSelectDoor&>(Make(202, 500, 300, 1, 0, 1));
    StandAtDoor();
    door.Frame = 58;  // active for 58 frames; opening does not reset it
    door.CheckCollision();
    EXPECT_EQ(door.State, 1);
    EXPECT_EQ(door.Frame, 58);
    EXPECT_EQ(g_Player.ActionState, 60);
    EXPECT_EQ(Plays(g_SeDooropen), 1);
    // Past the press frame: the hand-over below goes through with this count, so only the opening
    // needs a fresh press.
    Hold(eKeySlot::Up) = 2;
    door.Frame = 59;
    door.CheckCollision();
    EXPECT_FALSE(Changed());
    door.Frame = 60;
    // Leaving does not cancel an opened door. Its State stays set, and the hand-over follows once
    // she is back in front of it.
    PlayerBox(600, 630, 266, 320);  // walked off: no hand-over
    door.CheckCollision();
    EXPECT_FALSE(Changed());
    StandAtDoor();
    door.CheckCollision();
    EXPECT_TRUE(Changed());
    EXPECT_EQ(g_StageSelect.World, 1);
    EXPECT_EQ(g_StageSelect.Stage, 5);
    // Still 1: the sound belongs to the opening, and the hand-over adds none.
    EXPECT_EQ(Plays(g_SeDooropen), 1);
}

TEST_F(DoorsTest, AHubDoorOutsideOneToSevenStaysClosedAndItsSpriteIsAngleMinusOne) {
    GiveSet(162);
    // Above the highest threshold, 41, so only the door number can be what keeps these doors shut.
    g_SaveData.BestStage[g_SaveData.CurrentSlot()] = 99;
    for (int number : {0, 8, -1}) {
        cCharacterManagerObj.Objects.clear();
        auto& door = static_cast<WorldSelectDoor&>(Make(202, 500, 300, number, 0, 3));
        StandAtDoor();
        door.CheckCollision();
        EXPECT_EQ(door.IsOpen, 0) << number;
        EXPECT_EQ(door.State, 0) << number;
    }
    SetView(100, 50);
    for (float param2 : {0.0f, 1.0f}) {
        cCharacterManagerObj.Objects.clear();
        auto& door = static_cast<WorldSelectDoor&>(Make(202, 500, 300, 2, 0, 3.9f, param2));
        // Door 2 needs a best stage of 11, which the 99 above meets. The door has to be open here,
        // as a closed hub door draws nothing.
        door.CheckCollision();
        ClearDrawQueue();
        door.Draw();
        const std::vector<stDrawRequest> drawn = Atlas(162);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].entry, 2u);  // trunc(3.9) - 1
        EXPECT_FLOAT_EQ(drawn[0].x, 380);
        // (DrawY - 71 or DrawY - 21) - camera y
        EXPECT_FLOAT_EQ(drawn[0].y, param2 == 1 ? 229 : 179);
        EXPECT_EQ(drawn[0].flip, param2 == 1 ? 2 : 0);
        EXPECT_EQ(drawn[0].priority, 39767);
    }
}

// Touching side edges count here, unlike at a door, where the overlap is strict: a right edge at
// 480 fires. Vertically her whole box must fit with 1 px to spare at each end, so a head at 219 or
// feet at 321 still pass.
TEST_F(DoorsTest, AnAreaExitFiresOnceHerWholeBoxHeightIsInItsZone) {
    // ParamD 3, ParamA 2 at (500, 300): x from 480 to 500 + 120 = 620, y from 300 - 80 = 220 to 320.
    struct Case {
        const char* name;
        float left, right, top, bottom;
        bool fires;
    } const cases[] = {
        {"inside", 530, 560, 250, 300, true},
        {"right edge touching the left", 450, 480, 250, 300, true},
        {"right edge 1 short", 449, 479, 250, 300, false},
        {"left edge touching the right", 620, 650, 250, 300, true},
        {"left edge 1 past", 621, 651, 250, 300, false},
        {"feet 1 below", 530, 560, 267, 321, true},
        {"feet 2 below", 530, 560, 268, 322, false},
        {"head 1 above", 530, 560, 219, 273, true},
        {"head 2 above", 530, 560, 218, 272, false},
        {"in the air, standing on nothing", 530, 560, 230, 284, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        g_GameState.SubState = eGameSubState::Play;
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 6;
        g_Stage.AreaNumber = 2;
        g_Player.ActionState = 8;
        cEnemyObjectBase& exit = Make(201, 500, 300, 1, 9.5f, 0, 0, /*d=*/3, /*a=*/2);
        PlayerBox(c.left, c.right, c.top, c.bottom, false);
        // Neither a press of Up nor ground under her is needed; being in the zone is enough.
        Hold(eKeySlot::Up) = 0;
        exit.CheckCollision();
        EXPECT_EQ(exit.Left, 480.0f);
        EXPECT_EQ(exit.Right, 620.0f);
        EXPECT_EQ(exit.Top, 220.0f);
        EXPECT_EQ(exit.Bottom, 320.0f);
        EXPECT_EQ(Changed(), c.fires);
        // The target 9.5 is cut to stage 9, as a door does with its own.
        EXPECT_EQ(g_StageSelect.Stage, c.fires ? 9 : 6);
        EXPECT_EQ(g_Stage.AreaNumber, 2) << "the area is left alone";
        EXPECT_EQ(g_Player.ActionState, 8) << "so is her pose";
    }
    EXPECT_EQ(Plays(g_SeDooropen), 6);  // one per case that fires
}

TEST_F(DoorsTest, AShopDoorOpensTheShopWithoutASoundOrAMapChange) {
    GiveSet(161);
    g_ShopManager.ShopType = 0;
    cEnemyObjectBase& door = Make(213, 500, 300, 4);
    StandAtDoor();
    // A lock of 1 frame refuses her first; the second call differs only in the lock, so that alone
    // decides.
    g_Player.ActionLockTime = 1;
    door.CheckCollision();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    g_Player.ActionLockTime = 0;
    door.CheckCollision();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Shop);
    EXPECT_EQ(g_ShopManager.ShopType, 4);
    EXPECT_EQ(g_ShopManager.ShopX, 500.0f);
    EXPECT_EQ(g_ShopManager.ShopY, 300.0f);
    EXPECT_EQ(g_StageSelect.World, 1);
    EXPECT_EQ(g_StageSelect.Stage, 0);
    EXPECT_EQ(g_Player.ActionState, 0) << "no door pose";
    EXPECT_EQ(Plays(g_SeDooropen), 0);
    // Its sprite: look 2 at (DrawX - 20, DrawY - 55).
    ClearDrawQueue();
    door.Draw();
    const std::vector<stDrawRequest> drawn = Atlas(161);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].entry, 2u);
    EXPECT_FLOAT_EQ(drawn[0].x, 480);
    EXPECT_FLOAT_EQ(drawn[0].y, 245);
    EXPECT_EQ(drawn[0].priority, 40272);
}

TEST_F(DoorsTest, TheArrowPointsByItsNumberPadCodeAndKeepsItOtherwise) {
    GiveSet(158);
    cEnemyObjectBase& arrow = Make(206, 500, 300, 6);
    arrow.Scale = 1.5f;
    const struct {
        int param;
        uint32_t entry;
    } cases[] = {{6, 2}, {2, 0}, {5, 0}, {8, 3}, {7, 3}, {4, 1}, {0, 1}};
    // The order of the rows matters. One arrow serves them all, and a code other than 2, 4, 6 or 8
    // keeps the entry of the row before: 5 keeps 0 from 2, 7 keeps 3 from 8, and 0 keeps 1 from 4.
    for (const auto& c : cases) {
        arrow.Param = c.param;
        ClearDrawQueue();
        arrow.Draw();
        const std::vector<stDrawRequest> drawn = Atlas(158);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].entry, c.entry) << c.param;
        EXPECT_TRUE(drawn[0].centred);
        EXPECT_FLOAT_EQ(drawn[0].x, 500);
        EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.5f);
        EXPECT_FLOAT_EQ(drawn[0].scaleY, 1.5f);
        EXPECT_EQ(drawn[0].priority, 40272);
    }
}

TEST_F(DoorsTest, ADoorToAWorldBeyondEveryTableChangesTheStageSafely) {
    // Stage data may name any world: the door passes it on, the stage change skips the per-stage tables.
    cEnemyObjectBase& door = Make(200, 500, 300, 25, 3);
    StandAtDoor();
    door.CheckCollision();
    ASSERT_TRUE(Changed());
    EXPECT_EQ(g_StageSelect.World, 25);
    // Runs the stage change by hand, which the other door tests leave out. It must come after the
    // door has written world 25, and it ends with SubState back at Play.
    g_GameState.ChangeStage();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_GameState.HazardLevel, 3);
}

}  // namespace
