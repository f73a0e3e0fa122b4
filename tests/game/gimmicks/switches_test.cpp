// The timed switches and their blocks, the colour switches and blocks, and the fading block.
#include "game/gimmicks/switches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/core/character_manager.h"
#include "game/events/events.h"
#include "game/gimmicks/reactive_blocks.h"
#include "game/gimmicks/water.h"
#include "game/items/medals.h"
#include "game/player/player.h"
#include "game/player/spell_objects.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/reactive_fixture.h"

namespace {

using gimmicktest::ReactFixture;

class SwitchTest : public ReactFixture {};

// Every id of these classes makes its own class with the Kind of the class table.
TEST_F(SwitchTest, FactoryMakesTheClassesWithTheirKinds) {
    struct Case {
        int Type;
        int Kind;
        bool (*IsClass)(cEnemyObjectBase*);
    };
#define CLASS_CASE(T) [](cEnemyObjectBase* o) { return dynamic_cast<T*>(o) != nullptr; }
    const Case cases[] = {
        {10, 10, CLASS_CASE(MedalMaker)},          {12, 12, CLASS_CASE(Water)},
        {13, 13, CLASS_CASE(MagicMedal)},          {74, 74, CLASS_CASE(BrakeBlock)},
        {75, 75, CLASS_CASE(BrakeBlock_Fire)},     {79, 79, CLASS_CASE(BrakeBlock_Ice)},
        {90, 90, CLASS_CASE(FakeBlock_Move)},      {114, 114, CLASS_CASE(TimeChangeBlock)},
        {127, 127, CLASS_CASE(AppearBlockSwitch)}, {128, 128, CLASS_CASE(HiddenBlockSwitch)},
        {129, 129, CLASS_CASE(AppearBlock)},       {130, 130, CLASS_CASE(HiddenBlock)},
        {131, 131, CLASS_CASE(ColorSwitch)},       {136, 131, CLASS_CASE(ColorSwitch)},
        {139, 85, CLASS_CASE(KakusiBlock)},        {143, 143, CLASS_CASE(IceBlock_melt)},
        {151, 151, CLASS_CASE(ColorBlock)},        {156, 151, CLASS_CASE(ColorBlock)},
        {164, 164, CLASS_CASE(ItemBlock)},         {174, 174, CLASS_CASE(ColorSwitch_Shot)},
        {179, 174, CLASS_CASE(ColorSwitch_Shot)},  {247, 200, CLASS_CASE(StaffRollObj)},
        {500, 500, CLASS_CASE(DecoiObj)},          {508, 508, CLASS_CASE(KorokoroBall)},
        {511, 511, CLASS_CASE(IcePall)},
    };
#undef CLASS_CASE
    for (const Case& c : cases) {
        cEnemyObjectBase& o = Make(c.Type, 220, 220);
        EXPECT_TRUE(c.IsClass(&o)) << "type " << c.Type;
        EXPECT_EQ(o.Kind, c.Kind) << "type " << c.Type;
    }
    // The constructor values the class adds to its row.
    auto& colour = MakeAs<ColorSwitch>(131, 300, 300);
    EXPECT_EQ(colour.SafeGround, 1);
    EXPECT_EQ(colour.Held, 0);
    EXPECT_EQ(colour.IsSolid, 1);
    EXPECT_EQ(g_GameState.GetGridCell(7, 7), eGridCell::Solid);
    auto& appear = MakeAs<AppearBlock>(129, 340, 340);
    EXPECT_EQ(appear.IsSolid, 0);
    EXPECT_EQ(g_GameState.GetGridCell(8, 8), eGridCell::Empty);
    EXPECT_EQ(appear.GridCol, 8);
    auto& hidden = MakeAs<HiddenBlock>(130, 380, 380);
    EXPECT_EQ(hidden.IsSolid, 1);
    EXPECT_EQ(g_GameState.GetGridCell(9, 9), eGridCell::Solid);
}

// One predicate picks the members of a colour group: the three colour kinds whose Angle is the colour.
TEST_F(SwitchTest, ColourGroupMembers) {
    struct Case {
        int Kind;
        float Angle;
        float Colour;
        bool Member;
    } cases[] = {
        {131, 0, 0, true},  {151, 1, 1, true},  {174, 2, 2, true},  {131, 1, 0, false},
        {151, 0, 2, false}, {129, 0, 0, false}, {130, 1, 1, false}, {174, 0.5f, 0, false},
    };
    for (const Case& c : cases) {
        cEnemyObjectBase o;
        o.Kind = c.Kind;
        o.Angle = c.Angle;
        EXPECT_EQ(InColorGroup(o, c.Colour), c.Member) << c.Kind << " " << c.Angle << " " << c.Colour;
    }
}

class TimedSwitchTest : public SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        // A bridge of two appearing blocks in cells (10, 12) and (11, 12), a hidden block in (14, 12).
        bridge[0] = &MakeAs<AppearBlock>(129, 420, 500);
        bridge[1] = &MakeAs<AppearBlock>(129, 460, 500);
        wall = &MakeAs<HiddenBlock>(130, 580, 500);
    }

    // She stands d pixels right of (x, y) (her previous centre).
    static void Near(float x, float y, float d) { PutPlayer(x + d, y); }

    AppearBlock* bridge[2] = {};
    HiddenBlock* wall = nullptr;
};

// Two presses add their times to the one shared timer; the first switch stays lit until the timer has run
// out, when the blocks go back (grid cells Solid, then Empty).
TEST_F(TimedSwitchTest, TwoPressesAddUpAndTheFirstStaysLit) {
    auto& first = MakeAs<AppearBlockSwitch>(127, 200, 500, 0, 0, 600);
    auto& second = MakeAs<AppearBlockSwitch>(127, 1000, 500, 0, 0, 300);
    Near(200, 500, 40);  // exactly 40 px: pressed
    first.CheckCollision();
    EXPECT_EQ(first.On, 1);
    EXPECT_EQ(first.Frame, 1);
    EXPECT_EQ(Plays(g_SeSwitchCounton), 1);
    EXPECT_EQ(g_GameState.AppearBlockTimer, 600);
    for (AppearBlock* b : bridge) {
        EXPECT_EQ(b->Param, 1);
        b->CheckCollision();
        EXPECT_EQ(b->IsSolid, 1);
    }
    EXPECT_EQ(g_GameState.GetGridCell(10, 12), eGridCell::Solid);
    EXPECT_EQ(g_GameState.GetGridCell(11, 12), eGridCell::Solid);
    EXPECT_EQ(CountEffects(9), 2);
    // A press of a switch that is on does nothing.
    first.CheckCollision();
    EXPECT_EQ(g_GameState.AppearBlockTimer, 600);

    PutPlayer(-5000, -5000);
    g_GameState.UpdateTimedBlocks();  // 599
    Near(1000, 500, 39);
    second.CheckCollision();
    EXPECT_EQ(g_GameState.AppearBlockTimer, 899);
    PutPlayer(-5000, -5000);
    for (int f = 0; f < 898; ++f) {
        g_GameState.UpdateTimedBlocks();
        first.CheckCollision();
    }
    EXPECT_EQ(g_GameState.AppearBlockTimer, 1);
    EXPECT_EQ(first.On, 1);
    EXPECT_EQ(bridge[0]->Param, 1);
    g_GameState.UpdateTimedBlocks();
    EXPECT_EQ(bridge[0]->Param, 0);
    EXPECT_EQ(bridge[1]->Param, 0);
    EXPECT_EQ(g_GameState.GetGridCell(10, 12), eGridCell::Empty);
    bridge[0]->CheckCollision();
    EXPECT_EQ(bridge[0]->IsSolid, 0);
    first.CheckCollision();
    EXPECT_EQ(first.On, 0);
    EXPECT_EQ(first.Frame, 0);
    EXPECT_EQ(Plays(g_SeSwitchtimeend), 1);
}

// The hidden family: the wall turns passable (grid Empty) and comes back solid when its timer ends.
TEST_F(TimedSwitchTest, HiddenBlockSwitchOpensTheWallForItsTime) {
    auto& sw = MakeAs<HiddenBlockSwitch>(128, 200, 500, 0, 0, 3);
    Near(200, 500, 10);
    sw.CheckCollision();
    EXPECT_EQ(g_GameState.HiddenBlockTimer, 3);
    EXPECT_EQ(wall->Param, 1);
    EXPECT_EQ(g_GameState.GetGridCell(14, 12), eGridCell::Empty);
    wall->CheckCollision();
    EXPECT_EQ(wall->IsSolid, 0);
    EXPECT_EQ(bridge[0]->Param, 0);  // the other family is left alone
    for (int f = 0; f < 3; ++f) g_GameState.UpdateTimedBlocks();
    EXPECT_EQ(wall->Param, 0);
    EXPECT_EQ(g_GameState.GetGridCell(14, 12), eGridCell::Solid);
    wall->CheckCollision();
    EXPECT_EQ(wall->IsSolid, 1);
}

// What presses a switch that is off: her within 40 px, a rolling ball within 30 px, a shot, a blast's
// invincibility; nothing else.
TEST_F(TimedSwitchTest, WhatPressesASwitch) {
    struct Case {
        const char* What;
        float PlayerD;
        float BallD;
        bool Shot;
        int Invincible;
        bool Pressed;
    } cases[] = {
        {"her at 41 px", 41, -1, false, 0, false}, {"her at 40 px", 40, -1, false, 0, true},
        {"ball at 30 px", 41, 30, false, 0, true}, {"ball at 31 px", 41, 31, false, 0, false},
        {"a shot", 41, -1, true, 0, true},         {"a blast", 41, -1, false, 3, true},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.PlayerShots[0]->Active = 0;
        g_GameState.AppearBlockTimer = 0;
        auto& sw = MakeAs<AppearBlockSwitch>(127, 200, 500, 0, 0, 100);
        Near(200, 500, c.PlayerD);
        if (c.BallD >= 0) {
            cEnemyObjectBase& ball = Make(508, 200, 500 - c.BallD);
            ball.DrawY = 500 - c.BallD;
        }
        if (c.Shot) PlayerShot(0, 250, 500, 0, 1);  // 50 px: the switch's 35 and the shot's 15
        sw.Invincible = c.Invincible;
        sw.CheckCollision();
        EXPECT_EQ(sw.On == 1, c.Pressed) << c.What;
        EXPECT_EQ(g_GameState.AppearBlockTimer, c.Pressed ? 100 : 0) << c.What;
    }
}

// The timed blocks' countdown: under Slow only on odd Slow frames (twice as long), not at all in a time
// stop.
TEST_F(TimedSwitchTest, SlowDoublesAndTimeStopHolds) {
    g_GameState.AppearBlockTimer = 10;
    g_GameState.TimeStopFrames = 5;
    for (int f = 0; f < 50; ++f) g_GameState.UpdateTimedBlocks();
    EXPECT_EQ(g_GameState.AppearBlockTimer, 10);
    g_GameState.TimeStopFrames = 0;
    g_GameState.SlowFrames = 100;
    int frames = 0;
    while (g_GameState.AppearBlockTimer > 0 && frames < 100) {
        g_GameState.UpdateTimedBlocks();
        --g_GameState.SlowFrames;
        ++frames;
    }
    EXPECT_EQ(frames, 20);
}

class ColorSwitchTest : public SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        sw = &MakeAs<ColorSwitch>(131, 400, 420);  // top at 400
        shotSwitch = &MakeAs<ColorSwitch_Shot>(174, 800, 420);
        block0 = &MakeAs<ColorBlock>(151, 480, 420);
        block1 = &MakeAs<ColorBlock>(152, 520, 420, 0, 0, 1);
    }

    void StandOnSwitch(bool onGround) { PlayerBox(385, 415, 346, 400, onGround); }

    ColorSwitch* sw = nullptr;
    ColorSwitch_Shot* shotSwitch = nullptr;
    ColorBlock* block0 = nullptr;
    ColorBlock* block1 = nullptr;
};

// Stepping on the switch toggles its group once: its own Param, the group's blocks and the shot switch of
// the same colour; the other colour is left alone. Standing on does nothing more; stepping off and on
// again toggles back.
TEST_F(ColorSwitchTest, SteppingOnTogglesTheGroupOnce) {
    StandOnSwitch(true);
    sw->CheckCollision();
    EXPECT_EQ(sw->Param, 1);
    EXPECT_EQ(block0->Param, 1);
    EXPECT_EQ(shotSwitch->Param, 1);
    EXPECT_EQ(block1->Param, 0);
    EXPECT_EQ(Plays(g_SeSwitchCounton), 1);
    EXPECT_EQ(CountEffects(9), 3);
    block0->CheckCollision();
    block1->CheckCollision();
    EXPECT_EQ(block0->IsSolid, 1);
    EXPECT_EQ(block1->IsSolid, 0);
    EXPECT_EQ(g_GameState.GetGridCell(11, 10), eGridCell::Empty);  // never on the grid
    for (int f = 0; f < 5; ++f) sw->CheckCollision();
    EXPECT_EQ(sw->Param, 1);
    StandOnSwitch(false);  // a jump off
    sw->CheckCollision();
    EXPECT_EQ(sw->Held, 0);
    StandOnSwitch(true);
    sw->CheckCollision();
    EXPECT_EQ(sw->Param, 0);
    EXPECT_EQ(block0->Param, 0);
    EXPECT_EQ(Plays(g_SeSwitchCounton), 2);
}

// Her feet must be within 1 px of its top and her box over it.
TEST_F(ColorSwitchTest, OnlyFeetOnTheTopPress) {
    struct Case {
        float Left, Bottom;
        bool Pressed;
    } cases[] = {{385, 401, true}, {385, 399, true},  {385, 402, false},
                 {351, 400, true}, {350, 400, false}, {420, 400, false}};
    for (const Case& c : cases) {
        sw->Param = 0;
        sw->Held = 0;
        PlayerBox(c.Left, c.Left + 30, c.Bottom - 54, c.Bottom, true);
        sw->CheckCollision();
        EXPECT_EQ(sw->Param == 1, c.Pressed) << c.Left << " " << c.Bottom;
    }
}

// A stream of shots presses the shot switch at most once every 25 frames.
TEST_F(ColorSwitchTest, ShotSwitchAtMostOnceEvery25Frames) {
    PlayerShot(0, 800, 420, 0, 1);
    std::string presses;
    int last = shotSwitch->Param;
    for (int f = 1; f <= 60; ++f) {
        ++shotSwitch->Frame;
        shotSwitch->CheckCollision();
        if (shotSwitch->Param != last) presses += std::to_string(f) + " ";
        last = shotSwitch->Param;
    }
    EXPECT_EQ(presses, "25 50 ");
    EXPECT_EQ(sw->Param, 0);  // toggled twice
    EXPECT_EQ(block0->Param, 0);
}

// The picture frame goes by colour and state; an unknown colour keeps the previous frame.
TEST_F(ColorSwitchTest, FrameByColourAndState) {
    GiveSet(170);
    struct Case {
        float Angle;
        int Param;
        int Frame;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}, {2, 0, 4}, {2, 1, 5}, {3, 0, 5}};
    for (const Case& c : cases) {
        block0->Angle = c.Angle;
        block0->Param = c.Param;
        ClearDrawQueue();
        block0->Draw();
        EXPECT_EQ(block0->AnimFrame, c.Frame) << c.Angle << " " << c.Param;
        EXPECT_EQ(Atlas(170).size(), 1u);
    }
}

// Hidden for Angle frames (fading out), then fading in for Param2 frames: solid only from alpha 100.
TEST_F(SwitchTest, TimeChangeBlockSolidFromAlpha100) {
    auto& block = MakeAs<TimeChangeBlock>(114, 400, 400, 0, 0, 30, 30);
    EXPECT_EQ(block.Alpha, 10);
    for (int f = 1; f <= 30; ++f) {
        block.Act();
        EXPECT_EQ(block.IsSolid, 0) << f;
    }
    EXPECT_EQ(block.Param, 1);
    for (int f = 1; f <= 8; ++f) block.Act();
    EXPECT_EQ(block.Alpha, 90);
    EXPECT_EQ(block.IsSolid, 0);
    block.Act();
    EXPECT_EQ(block.Alpha, 100);
    EXPECT_EQ(block.IsSolid, 1);
    for (int f = 10; f <= 30; ++f) block.Act();
    EXPECT_EQ(block.Alpha, 255);
    EXPECT_EQ(block.Param, 0);  // 30 frames shown
    for (int f = 1; f <= 16; ++f) block.Act();
    EXPECT_EQ(block.Alpha, 95);
    EXPECT_EQ(block.IsSolid, 0);
}

// A stage may start the frame count anywhere: at the int's top it holds there instead of overflowing, and
// the block still turns (the count is at least Angle) and counts afresh.
TEST_F(SwitchTest, TimeChangeBlockCountStartingAtTheTopHolds) {
    auto& block = MakeAs<TimeChangeBlock>(114, 400, 400, 0, 0, 30, 30);
    block.ParamD = INT32_MAX;
    block.Act();
    EXPECT_EQ(block.Param, 1);
    EXPECT_EQ(block.ParamD, 0);
    block.Param = 7;  // a phase that never resets the count
    block.ParamD = INT32_MAX - 1;
    block.Act();
    block.Act();
    EXPECT_EQ(block.ParamD, INT32_MAX);
}

}  // namespace
