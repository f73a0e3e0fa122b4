// The route guide: aiming at and passing scroll markers made through the object factory, and the camera
// reset that starts a route. Expected frames and positions are counted by hand in the comments.
#include "game/stage/auto_scroll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/bgm_player.h"
#include "engine/draw_queue.h"
#include "engine/file/vfs.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/events/scroll_point.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/stage_background.h"
#include "game/stage/stage_loader.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kScrollPointType = 225;

// An 8000 x 4000 map in the in-game scene's Play.
class RouteTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        g_Map.WidthPx = 8000;
        g_Map.HeightPx = 4000;
        g_GameState.SubState = eGameSubState::Play;
    }

    // A marker as a stage file places one: route in the angle value, index in the int parameter, speed in
    // the first spawn float, the follow mode in spawn integer D; (x, y) is the corner the view must reach.
    static void AddMarker(float x, float y, int route, int index, float speed, int mode) {
        testsupport::Spawn({.x = x,
                            .y = y,
                            .type = kScrollPointType,
                            .param = index,
                            .speed = speed,
                            .angle = static_cast<float>(route),
                            .paramD = mode});
    }

    // The in-game scene's route trigger: every marker of the current route whose index is the last one
    // reached runs the guide once (the index can move on during the walk).
    static void RouteTrigger() {
        auto& objects = cCharacterManagerObj.Objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            const cEnemyObjectBase& m = *objects[i];
            if (m.Kind == 225 && m.Angle == static_cast<float>(g_AutoScroll.Group) &&
                m.Param == g_AutoScroll.Index) {
                g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
            }
        }
    }

    static void Frame() {
        RouteTrigger();
        g_Camera.FollowPlayer();
    }

    static void PutCamera(eCameraMode mode, float x, float y, float speed) {
        g_Camera.Mode = mode;
        g_Camera.X = x;
        g_Camera.Y = y;
        g_AutoScroll.Speed = speed;
    }
};

TEST_F(RouteTest, TheFactoryMakesAnInvisibleMarkerCarryingTheRoute) {
    AddMarker(1020.0f, 460.0f, 3, 2, 4.5f, 2);
    ASSERT_EQ(cCharacterManagerObj.Objects.size(), 1u);
    cEnemyObjectBase& m = *cCharacterManagerObj.Objects[0];
    EXPECT_NE(dynamic_cast<ScrollPoint*>(&m), nullptr);
    EXPECT_EQ(m.Kind, 225);
    EXPECT_FLOAT_EQ(m.Radius, 20.0f);
    EXPECT_FLOAT_EQ(m.HalfWidth, 20.0f);
    EXPECT_FLOAT_EQ(m.HalfHeight, 20.0f);
    EXPECT_EQ(m.IsSolidBlock, 1);
    EXPECT_EQ(m.NoContact, 1);
    EXPECT_EQ(m.IsSolid, 0);
    EXPECT_EQ(m.IsPlatformBlock, 0);
    EXPECT_EQ(m.HurtsPlayer, 0);
    EXPECT_EQ(m.Damageable, 0);
    EXPECT_EQ(m.VanishOffScreen, 0);
    // The route values where the guide reads them.
    EXPECT_FLOAT_EQ(m.DrawX, 1020.0f);
    EXPECT_FLOAT_EQ(m.DrawY, 460.0f);
    EXPECT_FLOAT_EQ(m.Angle, 3.0f);
    EXPECT_EQ(m.Param, 2);
    EXPECT_FLOAT_EQ(m.Vx, 4.5f);
    EXPECT_EQ(m.ParamD, 2);
    // It acts by keeping its box around its position and draws nothing.
    m.X = 1100.0f;
    m.Act();
    EXPECT_FLOAT_EQ(m.Left, 1080.0f);
    EXPECT_FLOAT_EQ(m.Bottom, 480.0f);
    ClearDrawQueue();
    m.Draw();
    EXPECT_TRUE(g_DrawQueue.empty());
}

TEST_F(RouteTest, AThreeMarkerRouteInMode1EndsOnItsLastMarkerWithSpeed0) {
    // Markers along y = 1000: 0 at x 1000 (speed 4), 1 at 1100 (speed 2), 2 at 1150 (speed 0).
    AddMarker(1000.0f, 1000.0f, 0, 0, 4.0f, 1);
    AddMarker(1100.0f, 1000.0f, 0, 1, 2.0f, 1);
    AddMarker(1150.0f, 1000.0f, 0, 2, 0.0f, 1);
    ResetCameraAndScroll();
    EXPECT_EQ(g_Camera.Mode, eCameraMode::AutoScroll);
    EXPECT_FLOAT_EQ(g_Camera.X, 1000.0f);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 4.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    // Frame n starts at x = 1000 + 4(n - 1) and reaches marker 1 when 100 - 4(n - 1) <= 2 x 4: frame 24
    // at 1092; the camera then moves by the new speed 2. Marker 2 needs 1150 - x <= 4: x = 1094 + 2(n - 25)
    // reaches 1146 on frame 51.
    for (int n = 1; n <= 23; ++n) Frame();
    EXPECT_EQ(g_AutoScroll.Index, 0);
    EXPECT_FLOAT_EQ(g_Camera.X, 1092.0f);
    Frame();
    EXPECT_EQ(g_AutoScroll.Index, 1);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 2.0f);
    EXPECT_FLOAT_EQ(g_Camera.X, 1094.0f);
    for (int n = 25; n <= 50; ++n) Frame();
    EXPECT_EQ(g_AutoScroll.Index, 1);
    EXPECT_FLOAT_EQ(g_Camera.X, 1146.0f);
    Frame();
    EXPECT_EQ(g_AutoScroll.Index, 2);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 0.0f);
    for (int n = 52; n <= 80; ++n) Frame();
    EXPECT_EQ(g_AutoScroll.Index, 2);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 0.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    EXPECT_FLOAT_EQ(g_Camera.X, 1146.0f);
    EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::AutoScroll);
}

TEST_F(RouteTest, AMissingNextMarkerStopsTheScrollAtOnce) {
    // Route 0 has markers 0 and 2; marker 1 exists only on route 1.
    AddMarker(1000.0f, 1000.0f, 0, 0, 4.0f, 1);
    AddMarker(1100.0f, 1000.0f, 1, 1, 4.0f, 1);
    AddMarker(1200.0f, 1000.0f, 0, 2, 4.0f, 1);
    PutCamera(eCameraMode::AutoScroll, 1000.0f, 1000.0f, 4.0f);
    g_AutoScroll.Angle = 0x4000;
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 0.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    EXPECT_EQ(g_AutoScroll.Index, 0);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::AutoScroll);
    // On route 1 the same call aims at its marker 1.
    g_AutoScroll.Group = 1;
    g_AutoScroll.Speed = 4.0f;
    g_Camera.Y = 900.0f;
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 4.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 8191);  // (100, 100): T[8192]
}

TEST_F(RouteTest, OfTwoMarkersWithOneIndexTheLaterAimsUntilOneIsReached) {
    AddMarker(1100.0f, 1000.0f, 0, 1, 3.0f, 1);  // right of the start
    AddMarker(1000.0f, 1100.0f, 0, 1, 5.0f, 2);  // below it, later in the list
    PutCamera(eCameraMode::AutoScroll, 1000.0f, 1000.0f, 4.0f);
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_EQ(g_AutoScroll.Angle, 0x4000);
    EXPECT_EQ(g_AutoScroll.Index, 0);
    // Within 8 of the first one: it is passed, and the second no longer matches index 0 + 1.
    g_Camera.X = 1092.0f;
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_EQ(g_AutoScroll.Index, 1);
    EXPECT_EQ(g_AutoScroll.Angle, 0);  // aimed at by the first before it was passed
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 3.0f);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::AutoScroll);
    // Within 8 of the second one instead: the later one is passed with its own speed and mode.
    SetUp();
    AddMarker(1100.0f, 1000.0f, 0, 1, 3.0f, 1);
    AddMarker(1000.0f, 1100.0f, 0, 1, 5.0f, 2);
    PutCamera(eCameraMode::AutoScroll, 1000.0f, 1092.0f, 4.0f);
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_EQ(g_AutoScroll.Index, 1);
    EXPECT_EQ(g_AutoScroll.Angle, 0x4000);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 5.0f);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::FollowXScrollY);
}

TEST_F(RouteTest, TwoMarkersInReachArePassedInOneCallWhenTheHigherIndexComesLater) {
    // Speed 4 reaches within 8: marker 1 is 4 away, marker 2 is 8 away (both at the new speed 4).
    AddMarker(1004.0f, 1000.0f, 0, 1, 4.0f, 1);
    AddMarker(1008.0f, 1000.0f, 0, 2, 4.0f, 1);
    PutCamera(eCameraMode::AutoScroll, 1000.0f, 1000.0f, 4.0f);
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_EQ(g_AutoScroll.Index, 2);
    // The other order: marker 2 is looked at while the index is still 0 and stays for the next call.
    SetUp();
    AddMarker(1008.0f, 1000.0f, 0, 2, 4.0f, 1);
    AddMarker(1004.0f, 1000.0f, 0, 1, 4.0f, 1);
    PutCamera(eCameraMode::AutoScroll, 1000.0f, 1000.0f, 4.0f);
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_EQ(g_AutoScroll.Index, 1);
    g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
    EXPECT_EQ(g_AutoScroll.Index, 2);
}

TEST_F(RouteTest, ReachDependsOnTheFollowModeAndTheMarkerGivesTheNextMode) {
    struct Case {
        const char* what;
        eCameraMode mode;
        float speed;
        float dx, dy;  // marker minus camera
        int paramD;
        bool reached;
        eCameraMode after;
        int angle;
    };
    const Case cases[] = {
        // Mode 2 follows x: only the vertical distance counts, up to 80.
        {"mode 2, 80 below", eCameraMode::FollowXScrollY, 4.0f, 500.0f, 80.0f, 0, true,
         eCameraMode::AutoScroll, -1},
        {"mode 2, 81 below", eCameraMode::FollowXScrollY, 4.0f, 500.0f, 81.0f, 0, false,
         eCameraMode::FollowXScrollY, -1},
        {"mode 2, 80 above", eCameraMode::FollowXScrollY, 4.0f, -500.0f, -80.0f, 3, true,
         eCameraMode::FollowYScrollX, -1},
        // Mode 3 follows y: only the horizontal distance counts.
        {"mode 3, 80 right", eCameraMode::FollowYScrollX, 4.0f, 80.0f, 500.0f, 2, true,
         eCameraMode::FollowXScrollY, -1},
        {"mode 3, 81 left", eCameraMode::FollowYScrollX, 4.0f, -81.0f, 0.0f, 2, false,
         eCameraMode::FollowYScrollX, 0x8000},
        // Mode 1: the straight distance, up to twice the speed.
        {"mode 1, 8 at speed 4", eCameraMode::AutoScroll, 4.0f, 0.0f, 8.0f, 0, true, eCameraMode::AutoScroll,
         0x4000},
        {"mode 1, 8.5 at speed 4", eCameraMode::AutoScroll, 4.0f, 0.0f, 8.5f, 0, false,
         eCameraMode::AutoScroll, 0x4000},
        {"mode 1, a ParamD of 5", eCameraMode::AutoScroll, 4.0f, 0.0f, -8.0f, 5, true,
         eCameraMode::AutoScroll, 0xC000},
        {"mode 1, speed 0, on it", eCameraMode::AutoScroll, 0.0f, 0.0f, 0.0f, 3, true,
         eCameraMode::FollowYScrollX, 0x4000},
        {"mode 1, speed 0, half a pixel off", eCameraMode::AutoScroll, 0.0f, 0.5f, 0.0f, 3, false,
         eCameraMode::AutoScroll, 0},
        // Follow mode only aims, even on the marker.
        {"mode 0, on it", eCameraMode::Follow, 4.0f, 0.0f, 0.0f, 2, false, eCameraMode::Follow, 0x4000},
        {"mode 0, left", eCameraMode::Follow, 4.0f, -100.0f, 0.0f, 2, false, eCameraMode::Follow, 0x8000},
    };
    for (const Case& c : cases) {
        SetUp();
        AddMarker(2000.0f + c.dx, 1000.0f + c.dy, 0, 1, 6.0f, c.paramD);
        PutCamera(c.mode, 2000.0f, 1000.0f, c.speed);
        g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
        EXPECT_EQ(g_AutoScroll.Index, c.reached ? 1 : 0) << c.what;
        EXPECT_FLOAT_EQ(g_AutoScroll.Speed, c.reached ? 6.0f : c.speed) << c.what;
        EXPECT_EQ(g_Camera.Mode, c.after) << c.what;
        if (c.angle >= 0) {
            EXPECT_EQ(g_AutoScroll.Angle, c.angle) << c.what;
        }
    }
}

// ---- the route start ----

TEST_F(RouteTest, WithoutAStartMarkerTheResetCentresTheHeroineInFollowMode) {
    AddMarker(1000.0f, 1000.0f, 1, 0, 4.0f, 1);  // route 1: not a start
    AddMarker(1000.0f, 1000.0f, 0, 1, 4.0f, 1);  // index 1: not a start
    g_Player.PrevX = 2000.0f;
    g_Player.PrevY = 900.0f;
    g_Player.X = 2100.0f;  // the start of the frame counts
    g_Camera.Mode = eCameraMode::FollowYScrollX;
    g_Camera.Locked = 1;
    g_Camera.ShakeFrames = 5;
    g_Camera.ShakeMagnitude = 3.0f;
    g_Camera.ShakeAngle = 1000;
    g_Camera.ShakeOffsetX = 4.0f;
    g_Camera.ShakeOffsetY = -2.0f;
    g_AutoScroll = cAutoScroll{3.0f, 100, 2, 7};
    ResetCameraAndScroll();
    EXPECT_EQ(g_Camera.Mode, eCameraMode::Follow);
    EXPECT_FLOAT_EQ(g_Camera.X, 1360.0f);  // 2000 - 640
    EXPECT_FLOAT_EQ(g_Camera.Y, 520.0f);   // 900 - 380
    EXPECT_EQ(g_Camera.Locked, 0);
    EXPECT_EQ(g_Camera.ShakeFrames, 0);
    EXPECT_EQ(g_Camera.ShakeMagnitude, 0.0f);
    EXPECT_EQ(g_Camera.ShakeAngle, 0);
    EXPECT_EQ(g_Camera.ShakeOffsetX, 0.0f);
    EXPECT_EQ(g_Camera.ShakeOffsetY, 0.0f);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 0.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    EXPECT_EQ(g_AutoScroll.Group, 0);
    EXPECT_EQ(g_AutoScroll.Index, 0);
}

TEST_F(RouteTest, OfSeveralStartMarkersTheLastDecidesAndTheResetOnlyAims) {
    AddMarker(500.0f, 500.0f, 0, 0, 3.0f, 2);
    AddMarker(900.0f, 700.0f, 0, 0, 6.0f, 3);
    AddMarker(1900.0f, 700.0f, 0, 1, 2.0f, 2);  // level with the last start: mode 2 would pass it at once
    ResetCameraAndScroll();
    EXPECT_FLOAT_EQ(g_Camera.X, 900.0f);
    EXPECT_FLOAT_EQ(g_Camera.Y, 700.0f);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::FollowYScrollX);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 6.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    EXPECT_EQ(g_AutoScroll.Index, 0);
}

TEST_F(RouteTest, TheStartMarkersModeNumberGivesTheCameraMode) {
    struct Case {
        int paramD;
        eCameraMode mode;
    };
    const Case cases[] = {{0, eCameraMode::Follow},         {1, eCameraMode::AutoScroll},
                          {2, eCameraMode::FollowXScrollY}, {3, eCameraMode::FollowYScrollX},
                          {7, eCameraMode::AutoScroll},     {-1, eCameraMode::AutoScroll}};
    for (const Case& c : cases) {
        SetUp();
        g_Player.PrevX = 3000.0f;
        g_Player.PrevY = 2000.0f;
        AddMarker(900.0f, 700.0f, 0, 0, 6.0f, c.paramD);
        ResetCameraAndScroll();
        EXPECT_EQ(g_Camera.Mode, c.mode) << c.paramD;
        // Mode 0 puts the view on the heroine after all, keeping the marker's speed.
        EXPECT_FLOAT_EQ(g_Camera.X, c.paramD == 0 ? 2360.0f : 900.0f) << c.paramD;
        // No marker 1: the guide stopped the scroll.
        EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 0.0f) << c.paramD;
    }
}

}  // namespace

namespace {

// Sample stage 1_2 of the built game folder, loaded as a stage start loads it, then driven frame by frame by
// the in-game scene's route trigger and the camera step.
class SampleRouteTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        testsupport::ResetGameGlobals();
        ResetFileSystemForTests();
        g_BasePath = std::string(NUKU_BINARY_DIR);
        RegisterMountSlot(14, "data2", "data2.bin");
        RegisterMountSlot(15, "data", "data.bin");
        for (int slot = 0; slot < Vorlen::File::MountSlotCount; ++slot) MountSlot(slot);
        g_Scene = eScene::InGame;
        g_GameState.SubState = eGameSubState::Play;
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 2;
        g_StageBackground = cStageBackground{};
    }
    void TearDown() override {
        g_BgmPlayer.StopLayers();
        g_BgmPlayer.ReleaseLayers();
        testsupport::ResetGameGlobals();
        g_StageBackground = cStageBackground{};
        ResetFileSystemForTests();
    }

    static void Frame() {
        auto& objects = cCharacterManagerObj.Objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            const cEnemyObjectBase& m = *objects[i];
            if (m.Kind == 225 && m.Angle == static_cast<float>(g_AutoScroll.Group) &&
                m.Param == g_AutoScroll.Index) {
                g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
            }
        }
        g_Camera.FollowPlayer();
    }
};

TEST_F(SampleRouteTest, Stage1_2RidesItsRouteAndStopsAtItsEnd) {
    LoadStage();
    ASSERT_EQ(g_Map.WidthPx, 128 * 40);
    ASSERT_EQ(g_Map.HeightPx, 19 * 40);
    ResetCameraAndScroll();
    // Marker 0 in cell (0, 0): the corner at (20, 20) in mode 1 at speed 2, aimed at marker 1 at (220, 20).
    EXPECT_FLOAT_EQ(g_Camera.X, 20.0f);
    EXPECT_FLOAT_EQ(g_Camera.Y, 20.0f);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::AutoScroll);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 2.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    // The heroine stands at her start, cell (12, 16): on the floor of row 17 (top 680), her centre 30
    // above it.
    EXPECT_FLOAT_EQ(g_Player.PrevX, 500.0f);
    EXPECT_FLOAT_EQ(g_Player.PrevY, 650.0f);

    // Frame n ends at x = 20 + 2n. Marker 1 is reached when 220 - x <= 2 x 2, at the start of frame 99
    // (x = 216); from there mode 3 at speed 3: x = 219 at the end of frame 99, 219 + 3(n - 99) after.
    // Mode 3 reaches marker 2 (x 420) within 80 horizontally: at the start of frame 141 (x = 342; frame 140
    // started at 339, 81 away). Its speed is 0 and there is no marker 3: the scroll stops there.
    for (int n = 1; n <= 98; ++n) Frame();
    EXPECT_FLOAT_EQ(g_Camera.X, 216.0f);
    EXPECT_EQ(g_AutoScroll.Index, 0);
    Frame();  // 99
    EXPECT_EQ(g_AutoScroll.Index, 1);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::FollowYScrollX);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 3.0f);
    EXPECT_FLOAT_EQ(g_Camera.X, 219.0f);
    for (int n = 100; n <= 140; ++n) Frame();
    EXPECT_EQ(g_AutoScroll.Index, 1);
    EXPECT_FLOAT_EQ(g_Camera.X, 342.0f);
    Frame();  // 141
    EXPECT_EQ(g_AutoScroll.Index, 2);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::AutoScroll);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 0.0f);
    for (int n = 142; n <= 400; ++n) Frame();
    EXPECT_FLOAT_EQ(g_Camera.X, 342.0f);
    EXPECT_FLOAT_EQ(g_Camera.Y, 20.0f);
    EXPECT_EQ(g_AutoScroll.Index, 2);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    // She is still in view: 500 - 342 = 158 pixels from the left edge.
    EXPECT_GT(g_Player.PrevX - g_Camera.X, 0.0f);
    EXPECT_LT(g_Player.PrevX - g_Camera.X, 1280.0f);
}

}  // namespace
