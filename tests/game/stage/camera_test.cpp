// The camera: following the heroine in the four modes, parallax, the map clamp, the shake and the world-map
// follow. Every expected number is counted by hand from the camera's rules (the arithmetic is in comments).
#include "game/stage/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "tests/support/game_fixture.h"

namespace {

// Fresh globals for every case: an 8000 x 4000 map, background 40 (no drifting layer), Play, no spells.
class CameraTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        testsupport::ResetGameGlobals();
        g_Map.WidthPx = 8000;
        g_Map.HeightPx = 4000;
        g_StageBackground.CurrentBackground = 40;
        g_GameState.SubState = eGameSubState::Play;
        g_StageSelect.FreeCamera = 0;
    }
    void TearDown() override {
        testsupport::ResetGameGlobals();
        g_StageBackground = cStageBackground{};
        g_StageSelect.FreeCamera = 0;
    }

    // Puts the heroine at (x, y) at the start of the frame and moves her by (dx, dy) in it.
    static void Place(float x, float y, float dx, float dy) {
        g_Player.PrevX = x;
        g_Player.PrevY = y;
        g_Player.X = x + dx;
        g_Player.Y = y + dy;
    }
    // One frame of walking: the end of the last frame becomes the start of this one.
    static void Step(float dx, float dy) { Place(g_Player.X, g_Player.Y, dx, dy); }

    // Tolerance: sums of float steps (300 steps of 2.8 near 840 drift by a few hundredths).
    static void ExpectLayers(float farX, float midX, float nearX, float farY, float midY, float nearY,
                             float tolerance = 1e-4f) {
        EXPECT_NEAR(g_Stage.FarLayerX, farX, tolerance);
        EXPECT_NEAR(g_Stage.MidLayerX, midX, tolerance);
        EXPECT_NEAR(g_Stage.NearLayerX, nearX, tolerance);
        EXPECT_NEAR(g_Stage.FarLayerY, farY, tolerance);
        EXPECT_NEAR(g_Stage.MidLayerY, midY, tolerance);
        EXPECT_NEAR(g_Stage.NearLayerY, nearY, tolerance);
    }
};

// ---- mode Follow ----

TEST_F(CameraTest, WalkingRightTheViewDriftsAheadUntilSheIs480FromTheLeftEdge) {
    // She walks right 4 px a frame from 700 px into the view (screen x s = X - cx). While X - cx_before
    // = s + 4 >= 480, i.e. s >= 476, the view moves 4 + 1 and s falls by 1: 700 -> 475 takes 225
    // frames, then s stays 475 (X - cx_before = 479 < 480).
    g_Camera.X = 1000.0f;
    g_Camera.Y = 500.0f;
    g_Player.Vx = 4.0f;
    Place(1700.0f, 860.0f, 0.0f, 0.0f);
    for (int frame = 1; frame <= 300; ++frame) {
        Step(4.0f, 0.0f);
        g_Camera.FollowPlayer();
        if (frame == 1) {
            EXPECT_FLOAT_EQ(g_Camera.DeltaX, 4.0f);
        }
        if (frame == 224) {
            EXPECT_FLOAT_EQ(g_Player.X - g_Camera.X, 476.0f);
        }
        if (frame == 225) {
            EXPECT_FLOAT_EQ(g_Player.X - g_Camera.X, 475.0f);
        }
    }
    EXPECT_FLOAT_EQ(g_Player.X - g_Camera.X, 475.0f);
    EXPECT_FLOAT_EQ(g_Camera.X, 1000.0f + 4 * 300 + 225);
    EXPECT_FLOAT_EQ(g_Camera.Y, 500.0f);  // she stands in the vertical band: dy 0
    // Only her own motion scrolls the layers (not the drift): 300 x 4 = 1200 px.
    ExpectLayers(-0.2f * 1200, -0.5f * 1200, -0.7f * 1200, 0, 0, 0, 0.05f);
}

TEST_F(CameraTest, WalkingLeftTheViewDriftsAheadUntilSheIs740FromTheLeftEdge) {
    // 4 px a frame to the left from s = 600. While X - cx_before = s - 4 <= 740 (s <= 744) the view moves
    // -4 - 1 and s grows by 1: 600 -> 745 takes 145 frames, then s stays 745.
    g_Camera.X = 4000.0f;
    g_Camera.Y = 500.0f;
    g_Player.Vx = -4.0f;
    Place(4600.0f, 860.0f, 0.0f, 0.0f);
    for (int frame = 1; frame <= 300; ++frame) {
        Step(-4.0f, 0.0f);
        g_Camera.FollowPlayer();
        if (frame == 145) {
            EXPECT_FLOAT_EQ(g_Player.X - g_Camera.X, 745.0f);
        }
    }
    EXPECT_FLOAT_EQ(g_Player.X - g_Camera.X, 745.0f);
    EXPECT_FLOAT_EQ(g_Camera.X, 4000.0f - 4 * 300 - 145);
}

TEST_F(CameraTest, TheHorizontalFollowWaitsForHerToLeaveTheBandTowardAnEdge) {
    // Velocity 0 (carried by a lift or a conveyor written into X): no drift, only the band rule.
    struct Case {
        float screenX;  // PrevX - cx
        float dx;
        float cameraMove;
    };
    const Case cases[] = {
        {600.0f, 0.0f, 0.0f},    // standing in the 440-840 band
        {1000.0f, 3.0f, 3.0f},   // carried right, right of the band
        {1000.0f, -3.0f, 0.0f},  // moving left from there: back toward the band, not followed
        {300.0f, -3.0f, -3.0f},  // carried left, left of the band
        {300.0f, 3.0f, 0.0f},    // moving right from the left side
        {440.0f, 1.0f, 1.0f},    // the band's edges belong to the follow
        {439.0f, 1.0f, 0.0f},   {840.0f, -1.0f, -1.0f}, {841.0f, -1.0f, 0.0f},
        {600.0f, 2.0f, 2.0f},  // inside the band any move right is followed (ox >= cx + 440)
    };
    for (const Case& c : cases) {
        SetUp();
        g_Camera.X = 2000.0f;
        g_Camera.Y = 500.0f;
        Place(2000.0f + c.screenX, 860.0f, c.dx, 0.0f);
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Camera.X, 2000.0f + c.cameraMove) << "at " << c.screenX << " moving " << c.dx;
        EXPECT_FLOAT_EQ(g_Camera.DeltaX, c.cameraMove) << "at " << c.screenX << " moving " << c.dx;
    }
}

TEST_F(CameraTest, VerticalDriftAndFollow) {
    struct Case {
        const char* what;
        float screenY;  // PrevY - cy
        float dy;
        float vy;  // cPlayer::Vy
        float cameraMove;
        float layerMove;  // of each vertical layer: 0.1 x dy when the follow scrolls them
    };
    const Case cases[] = {
        // In the 280-440 band: followed, and no upward drift while she is visible.
        {"jumping in the band", 360.0f, -5.0f, -5.0f, -5.0f, -0.5f},
        // Upward drift needs Y + dy <= cy - 400: PrevY = cy - 395 gives -1 then the follow -5.
        {"400 above the view", -395.0f, -5.0f, -5.0f, -6.0f, -0.5f},  // the drift moves no layer
        {"399 above the view", -394.0f, -5.0f, -5.0f, -5.0f, -0.5f},
        // Downward drift while Y + dy >= cy + 320: +1, then the band [cy+281, cy+441] holds 360: +5.
        {"falling in the band", 360.0f, 5.0f, 5.0f, 6.0f, 0.5f},
        {"falling above 320", 300.0f, 5.0f, 5.0f, 5.0f, 0.5f},  // Y = cy + 305 < cy + 320: no drift
        // Above the band: followed while rising (Vy < 0); carried up by a lift (Vy 0) too, without
        // the layers.
        {"rising above the band", 100.0f, -5.0f, -5.0f, -5.0f, -0.5f},
        {"lifted above the band", 100.0f, -5.0f, 0.0f, -5.0f, 0.0f},
        {"falling above the band", 100.0f, 5.0f, 5.0f, 0.0f, 0.0f},  // dy > 0 but 105 < 320: no drift
        // Below the band: followed while falling (Vy > 0); drift +1 as 455 + 5 >= 320.
        {"falling below the band", 455.0f, 5.0f, 5.0f, 6.0f, 0.5f},
        {"carried down below the band", 455.0f, 5.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        g_Camera.X = 2000.0f;
        g_Camera.Y = 1000.0f;
        g_Player.Vy = c.vy;
        Place(2600.0f, 1000.0f + c.screenY, 0.0f, c.dy);
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f + c.cameraMove) << c.what;
        EXPECT_NEAR(g_Stage.FarLayerY, c.layerMove, 1e-5f) << c.what;
        EXPECT_NEAR(g_Stage.NearLayerY, c.layerMove, 1e-5f) << c.what;
    }
}

TEST_F(CameraTest, FollowModeMidLayerOfBackgrounds60And61RisesHalfAPixelAFrame) {
    for (int bg : {60, 61}) {
        SetUp();
        g_StageBackground.CurrentBackground = bg;
        g_Camera.X = 2000.0f;
        g_Camera.Y = 1000.0f;
        Place(2600.0f, 1360.0f, 0.0f, 0.0f);
        g_Camera.FollowPlayer();
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Stage.MidLayerY, 1.0f) << bg;
        g_GameState.TimeStopFrames = 5;  // a time stop holds it
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Stage.MidLayerY, 1.0f) << bg;
    }
}

// ---- lock, time stop, slow spell, parallax bounds ----

TEST_F(CameraTest, LockFreezesFollowModeButModes2And3KeepFollowingTheirAxis) {
    struct Case {
        eCameraMode mode;
        float moveX, moveY;
    };
    // She is carried 3 right and 5 down from inside both bands; the route points right and down.
    const Case cases[] = {
        {eCameraMode::Follow, 0.0f, 0.0f},
        {eCameraMode::FollowXScrollY, 3.0f, 0.0f},  // follows x, no vertical scroll
        {eCameraMode::FollowYScrollX, 0.0f, 5.0f},  // follows y, no horizontal scroll
        {eCameraMode::AutoScroll, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        g_StageBackground.CurrentBackground = 60;  // the follow mode's drifting layer stops too
        g_Camera.Mode = c.mode;
        g_Camera.Locked = 1;
        g_Camera.X = 2000.0f;
        g_Camera.Y = 1000.0f;
        g_AutoScroll.Speed = 4.0f;
        g_AutoScroll.Angle = 8192;  // down-right
        Place(2600.0f, 1300.0f, 3.0f, 5.0f);
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Camera.X, 2000.0f + c.moveX) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f + c.moveY) << static_cast<int>(c.mode);
    }
    // Locked follow mode: not even the drifting layer moved.
    SetUp();
    g_StageBackground.CurrentBackground = 60;
    g_Camera.Locked = 1;
    g_Camera.X = 2000.0f;
    g_Camera.Y = 1000.0f;
    g_Camera.FollowPlayer();
    EXPECT_FLOAT_EQ(g_Stage.MidLayerY, 0.0f);
}

TEST_F(CameraTest, TimeStopAndSlowSpellOnTheAutoScroll) {
    // Speed 4. Angle 0 (right) for modes 1 and 3: cos 1, sin 0; angle 0x4000 (down) for mode 2: sin 1.
    // The horizontal layers move by -0.2/-0.5/-0.7 x 4, the vertical ones by -0.1 x 4.
    struct Case {
        const char* what;
        eCameraMode mode;
        int timeStop, slow;
        float moveX, moveY;
        bool layersMove;
    };
    const Case cases[] = {
        {"mode 1", eCameraMode::AutoScroll, 0, 0, 4.0f, 0.0f, true},
        {"mode 1 time stop", eCameraMode::AutoScroll, 10, 0, 0.0f, 0.0f, false},
        {"mode 1 slow", eCameraMode::AutoScroll, 0, 10, 2.0f, 0.0f, true},
        {"mode 3", eCameraMode::FollowYScrollX, 0, 0, 4.0f, 0.0f, true},
        {"mode 3 time stop", eCameraMode::FollowYScrollX, 10, 0, 0.0f, 0.0f, true},
        {"mode 3 slow", eCameraMode::FollowYScrollX, 0, 10, 2.0f, 0.0f, true},
        {"mode 2", eCameraMode::FollowXScrollY, 0, 0, 0.0f, 4.0f, true},
        {"mode 2 time stop", eCameraMode::FollowXScrollY, 10, 0, 0.0f, 0.0f, true},
        {"mode 2 slow", eCameraMode::FollowXScrollY, 0, 10, 0.0f, 2.0f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        g_Camera.Mode = c.mode;
        g_Camera.X = 2000.0f;
        g_Camera.Y = 1000.0f;
        g_GameState.TimeStopFrames = c.timeStop;
        g_GameState.SlowFrames = c.slow;
        g_AutoScroll.Speed = 4.0f;
        g_AutoScroll.Angle = c.mode == eCameraMode::FollowXScrollY ? 0x4000 : 0;
        Place(2600.0f, 1360.0f, 0.0f, 0.0f);  // standing in both bands
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Camera.X, 2000.0f + c.moveX) << c.what;
        EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f + c.moveY) << c.what;
        const float k = c.layersMove ? 1.0f : 0.0f;
        if (c.mode == eCameraMode::FollowXScrollY) {
            ExpectLayers(0, 0, 0, -0.4f * k, -0.4f * k, -0.4f * k);
        } else {
            ExpectLayers(-0.8f * k, -2.0f * k, -2.8f * k, 0, 0, 0);
        }
    }
}

TEST_F(CameraTest, AutoScrollRunsOnlyInPlay) {
    g_Camera.Mode = eCameraMode::AutoScroll;
    g_Camera.X = 2000.0f;
    g_Camera.Y = 1000.0f;
    g_AutoScroll.Speed = 4.0f;
    g_GameState.SubState = eGameSubState::GameClear;
    g_Camera.FollowPlayer();
    EXPECT_FLOAT_EQ(g_Camera.X, 2000.0f);
}

TEST_F(CameraTest, AutoScrollVerticalLayersOfBackgrounds60And61MoveOnlyTheMidLayer) {
    // Mode 2 down at 4 with background 60: -0.5 drift, then -0.1 x 4 on the mid layer only.
    g_StageBackground.CurrentBackground = 60;
    g_Camera.Mode = eCameraMode::FollowXScrollY;
    g_Camera.X = 2000.0f;
    g_Camera.Y = 1000.0f;
    g_AutoScroll.Speed = 4.0f;
    g_AutoScroll.Angle = 0x4000;
    Place(2600.0f, 1360.0f, 0.0f, 0.0f);
    g_Camera.FollowPlayer();
    ExpectLayers(0, 0, 0, 0, -0.9f, 0);
    // Mode 1 the same way; mode 3 has no drift of its own.
    SetUp();
    g_StageBackground.CurrentBackground = 61;
    g_Camera.Mode = eCameraMode::AutoScroll;
    g_Camera.X = 2000.0f;
    g_Camera.Y = 1000.0f;
    g_AutoScroll.Speed = 4.0f;
    g_AutoScroll.Angle = 0x4000;
    g_Camera.FollowPlayer();
    ExpectLayers(0, 0, 0, 0, -0.9f, 0);
    SetUp();
    g_StageBackground.CurrentBackground = 60;
    g_Camera.Mode = eCameraMode::FollowYScrollX;
    g_Camera.X = 2000.0f;
    g_Camera.Y = 1000.0f;
    g_Camera.FollowPlayer();
    ExpectLayers(0, 0, 0, 0, 0, 0);
}

TEST_F(CameraTest, ParallaxStepsOnlyWhileTheViewIsStrictlyInsideTheMap) {
    // 3000 x 2000 map: x inside while 0 < cx < 1720 after the move, y while 0 < cy < 1280.
    struct Case {
        float startX;
        int angle;
        bool layersMove;
    };
    const Case cases[] = {
        {1715.0f, 0, true},     // 1719
        {1716.0f, 0, false},    // 1720
        {-3.0f, 0, true},       // 1
        {-4.0f, 0, false},      // 0
        {4.0f, 0x8000, false},  // moving left to 0
        {5.0f, 0x8000, true},   // to 1
    };
    for (const Case& c : cases) {
        SetUp();
        g_Map.WidthPx = 3000;
        g_Map.HeightPx = 2000;
        g_Camera.Mode = eCameraMode::AutoScroll;
        g_Camera.X = c.startX;
        g_Camera.Y = 500.0f;
        g_AutoScroll.Speed = 4.0f;
        g_AutoScroll.Angle = c.angle;
        g_Camera.FollowPlayer();
        const float m = c.angle == 0 ? 4.0f : -4.0f;
        const float k = c.layersMove ? m : 0.0f;
        EXPECT_NEAR(g_Stage.FarLayerX, -0.2f * k, 1e-5f) << c.startX;
        EXPECT_NEAR(g_Stage.NearLayerX, -0.7f * k, 1e-5f) << c.startX;
    }
    // Vertically: 1276 + 4 = 1280 is the bottom limit, 1275 + 4 inside.
    for (float startY : {1275.0f, 1276.0f}) {
        SetUp();
        g_Map.WidthPx = 3000;
        g_Map.HeightPx = 2000;
        g_Camera.Mode = eCameraMode::AutoScroll;
        g_Camera.X = 500.0f;
        g_Camera.Y = startY;
        g_AutoScroll.Speed = 4.0f;
        g_AutoScroll.Angle = 0x4000;
        g_Camera.FollowPlayer();
        EXPECT_NEAR(g_Stage.FarLayerY, startY == 1275.0f ? -0.4f : 0.0f, 1e-5f) << startY;
    }
}

TEST_F(CameraTest, Mode3PausesItsVerticalFollowForTheFirst30FramesAfterAHit) {
    // Falling 5 in the band: drift +1 (Y 1365 >= cy + 320) and the follow +5, unless the invincibility
    // left is above 100 - 30 = 70.
    struct Case {
        int invincible;
        float moveY;
    };
    const Case cases[] = {{100, 0.0f}, {71, 0.0f}, {70, 6.0f}, {0, 6.0f}};
    for (const Case& c : cases) {
        SetUp();
        g_Camera.Mode = eCameraMode::FollowYScrollX;
        g_Camera.X = 2000.0f;
        g_Camera.Y = 1000.0f;
        g_Player.DamageInvincibleTime = c.invincible;
        g_Player.Vy = 5.0f;
        Place(2600.0f, 1360.0f, 0.0f, 5.0f);
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f + c.moveY) << c.invincible;
        EXPECT_FLOAT_EQ(g_Camera.DeltaY, c.moveY == 0.0f ? 0.0f : 5.0f) << c.invincible;
    }
}

TEST_F(CameraTest, Mode3DriftsUpWhileSheRisesWithin520OfTheTopWindPushIncluded) {
    // Rising by a wind push (Vy 0, PushVy -3) 480 px below the view's top: drift -1 (cy >= Y - 520);
    // below the band, so no follow.
    g_Camera.Mode = eCameraMode::FollowYScrollX;
    g_Camera.X = 2000.0f;
    g_Camera.Y = 1000.0f;
    g_Player.PushVy = -3.0f;
    Place(2600.0f, 1483.0f, 0.0f, -3.0f);  // Y = 1480 = cy + 480; cy >= Y - 520 = 960
    g_Camera.FollowPlayer();
    EXPECT_FLOAT_EQ(g_Camera.Y, 999.0f);
}

TEST_F(CameraTest, Mode2DriftsWithoutTheBandAndFollowsOnlyInsideIt) {
    // Walking right 4 at 1000 px into the view: drift +1 (cx <= X - 480), but 1000 is outside
    // [440, 840]: no follow. At 600: drift +1 and follow +4, while DeltaX stays 0.
    struct Case {
        float screenX, moveX;
    };
    const Case cases[] = {{1000.0f, 1.0f}, {600.0f, 5.0f}};
    for (const Case& c : cases) {
        SetUp();
        g_Camera.Mode = eCameraMode::FollowXScrollY;
        g_Camera.X = 2000.0f;
        g_Camera.Y = 1000.0f;
        g_Player.Vx = 4.0f;
        Place(2000.0f + c.screenX, 1360.0f, 4.0f, 0.0f);
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Camera.X, 2000.0f + c.moveX) << c.screenX;
        EXPECT_FLOAT_EQ(g_Camera.DeltaX, 0.0f);
    }
}

// ---- the map clamp ----

TEST_F(CameraTest, ClampKeepsTheViewInsideTheMapAndReportsBothAxesPressed) {
    struct Case {
        int width, height;
        float x, y;
        float clampedX, clampedY;
        int atCorner;
    };
    const Case cases[] = {
        {3000, 2000, -5.0f, -5.0f, 0.0f, 0.0f, 1},
        {3000, 2000, -5.0f, 100.0f, 0.0f, 100.0f, 0},
        {3000, 2000, 500.0f, 1300.0f, 500.0f, 1280.0f, 0},
        {3000, 2000, 1723.0f, 1283.0f, 1720.0f, 1280.0f, 1},
        {3000, 2000, 0.0f, 1280.0f, 0.0f, 1280.0f, 1},  // touching the limits counts as pressed
        {3000, 2000, 1.0f, 1.0f, 1.0f, 1.0f, 0},
        // 1000 px wide: x >= 1000 - 1280 sets -280, the last test wins.
        {1000, 2000, 100.0f, 500.0f, -280.0f, 500.0f, 0},
        {1000, 600, 100.0f, 50.0f, -280.0f, -120.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        g_Map.WidthPx = c.width;
        g_Map.HeightPx = c.height;
        g_Camera.Locked = 1;  // mode Follow, locked: only the clamp acts
        g_Camera.X = c.x;
        g_Camera.Y = c.y;
        g_Camera.FollowPlayer();
        EXPECT_FLOAT_EQ(g_Camera.X, c.clampedX) << c.width << " " << c.x;
        EXPECT_FLOAT_EQ(g_Camera.Y, c.clampedY) << c.height << " " << c.y;
        EXPECT_EQ(g_Camera.AtCorner, c.atCorner) << c.x << "," << c.y;
    }
}

TEST_F(CameraTest, TheClampWaitsWhileAShakeRunsAndSnapsBackTheFrameAfter) {
    g_Map.WidthPx = 3000;
    g_Map.HeightPx = 2000;
    g_Camera.Locked = 1;
    g_Camera.X = -50.0f;
    g_Camera.Y = -50.0f;
    g_Camera.AtCorner = 1;
    g_Camera.ShakeFrames = 2;
    g_Camera.ShakeAngle = 100;
    g_Camera.FollowPlayer();  // 2 -> 1 frames left: no clamp
    EXPECT_FLOAT_EQ(g_Camera.X, -50.0f);
    EXPECT_EQ(g_Camera.AtCorner, 0);
    g_Camera.FollowPlayer();  // 1 -> 0: clamped
    EXPECT_FLOAT_EQ(g_Camera.X, 0.0f);
    EXPECT_FLOAT_EQ(g_Camera.Y, 0.0f);
    EXPECT_EQ(g_Camera.AtCorner, 1);
}

// ---- the shake ----

TEST_F(CameraTest, ShakeStepsOnEvenFramesLeftByAMagnitudeFallingAFifthEachStep) {
    SeedRandom(7);
    g_Camera.StartShake(5, 10);
    // Frames left after each call and the step taken then: 8: 5, 6: 4, 4: 3.2, 2: 2.56, 0: 2.048
    // (5 x 0.8^n); the last step is undone at once.
    const float steps[] = {0, 5.0f, 0, 4.0f, 0, 3.2f, 0, 2.56f, 0};
    float lastX = 0, lastY = 0;
    for (int call = 1; call <= 9; ++call) {
        g_Camera.UpdateShake();
        EXPECT_EQ(g_Camera.ShakeFrames, 10 - call);
        const float step = std::hypot(g_Camera.ShakeOffsetX - lastX, g_Camera.ShakeOffsetY - lastY);
        EXPECT_NEAR(step, steps[call - 1], 1e-4f) << "call " << call;
        lastX = g_Camera.ShakeOffsetX;
        lastY = g_Camera.ShakeOffsetY;
    }
    EXPECT_NEAR(g_Camera.ShakeMagnitude, 2.048f, 1e-5f);
    g_Camera.UpdateShake();
    EXPECT_EQ(g_Camera.ShakeFrames, 0);
    EXPECT_EQ(g_Camera.ShakeOffsetX, 0.0f);
    EXPECT_EQ(g_Camera.ShakeOffsetY, 0.0f);
    EXPECT_EQ(g_Camera.ShakeMagnitude, 0.0f);
    EXPECT_EQ(g_Camera.ShakeAngle, 0);
    // With no frames left a call changes nothing.
    g_Camera.UpdateShake();
    EXPECT_EQ(g_Camera.ShakeFrames, 0);
}

TEST_F(CameraTest, StartShakeDrawsADirectionOnlyWhenNoneIsSet) {
    SeedRandom(2024);
    std::mt19937 oracle(2024);  // the game's generator is the standard MT19937
    g_Camera.StartShake(8, 12);
    EXPECT_EQ(g_Camera.ShakeFrames, 12);
    EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 8.0f);
    EXPECT_EQ(g_Camera.ShakeAngle, static_cast<int>((oracle() / 2) % 12001) - 6000);
    g_Camera.ShakeAngle = 1234;
    g_Camera.StartShake(3, 4);
    EXPECT_EQ(g_Camera.ShakeAngle, 1234);
    EXPECT_EQ(g_Camera.ShakeFrames, 4);
    EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 3.0f);
}

TEST_F(CameraTest, TheNextShakeDirectionPointsBackByTheOffsetsQuadrant) {
    struct Case {
        float x, y;
        int base;  // angle = base + r % 6901
    };
    const Case cases[] = {
        {5.0f, 5.0f, 32868},  {5.0f, -5.0f, 25768}, {-5.0f, -5.0f, 100},
        {-5.0f, 5.0f, -7000}, {0.0f, 5.0f, -7000},  {5.0f, 0.0f, -7000},
    };
    SeedRandom(99);
    std::mt19937 oracle(99);
    for (const Case& c : cases) {
        g_Camera = cCamera{};
        g_Camera.ShakeFrames = 3;  // -> 2: a step of magnitude 0 keeps the offsets
        g_Camera.ShakeOffsetX = c.x;
        g_Camera.ShakeOffsetY = c.y;
        g_Camera.UpdateShake();
        EXPECT_EQ(g_Camera.ShakeAngle, c.base + static_cast<int>((oracle() / 2) % 6901)) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(g_Camera.ShakeOffsetX, c.x);
    }
}

TEST_F(CameraTest, HorizontalShakeOffsetReturnsToRestAt20PixelsEitherWay) {
    struct Case {
        float x, y;
        int angle;
        float magnitude;
        float afterX, afterY;
    };
    // Angle 0 steps +x, 0x8000 -x, 0x4000 +y (cos and sin exactly 1 or -1 there).
    const Case cases[] = {
        {17.0f, 0.0f, 0, 3.0f, 0.0f, 0.0f},        // 20: back to 0
        {16.5f, 0.0f, 0, 3.0f, 19.5f, 0.0f},       // 19.5 stays
        {-18.0f, 0.0f, 0x8000, 3.0f, 0.0f, 0.0f},  // -21
        {-16.5f, 0.0f, 0x8000, 3.0f, -19.5f, 0.0f},
        {0.0f, 30.0f, 0x4000, 3.0f, 0.0f, 33.0f},  // y has no bound
    };
    SeedRandom(1);
    for (const Case& c : cases) {
        g_Camera = cCamera{};
        g_Camera.ShakeFrames = 3;
        g_Camera.ShakeOffsetX = c.x;
        g_Camera.ShakeOffsetY = c.y;
        g_Camera.ShakeAngle = c.angle;
        g_Camera.ShakeMagnitude = c.magnitude;
        g_Camera.UpdateShake();
        EXPECT_NEAR(g_Camera.ShakeOffsetX, c.afterX, 1e-5f) << c.x;
        EXPECT_NEAR(g_Camera.ShakeOffsetY, c.afterY, 1e-5f) << c.y;
        EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, c.magnitude * 0.8f);
    }
}

// ---- the world map ----

TEST_F(CameraTest, WorldMapViewAcceleratesTo8AfterAWalkerPast350) {
    // Free camera (no decay): the walker stays 1000 px in, walking 4 right; the view gains 1 a frame up
    // to 8: after n <= 8 frames it has moved n(n+1)/2, after 10 frames 36 + 8 + 8 = 52.
    g_StageSelect.FreeCamera = 1;
    g_Camera.X = 100.0f;
    g_Camera.Y = 1000.0f;
    for (int frame = 1; frame <= 10; ++frame) {
        Place(g_Camera.X + 1000.0f, 1360.0f, 4.0f, 0.0f);
        g_Camera.FollowStageSelect();
        if (frame <= 8) {
            EXPECT_FLOAT_EQ(g_Camera.X, 100.0f + frame * (frame + 1) / 2.0f) << frame;
        }
        EXPECT_FLOAT_EQ(g_Camera.DeltaX, frame <= 8 ? float(frame) : 8.0f);
    }
    EXPECT_FLOAT_EQ(g_Camera.X, 152.0f);
    EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f);

    // 349 px in: no acceleration. 400 px in: the view passed her centre line, so it brakes by 1.
    SetUp();
    g_StageSelect.FreeCamera = 1;
    g_Camera.X = 100.0f;
    Place(449.0f, 360.0f, 4.0f, 0.0f);
    g_Camera.FollowStageSelect();
    EXPECT_FLOAT_EQ(g_Camera.DeltaX, 0.0f);
    EXPECT_FLOAT_EQ(g_Camera.X, 100.0f);
    Place(500.0f, 360.0f, 4.0f, 0.0f);
    g_Camera.FollowStageSelect();  // +1 then -1 (100 + 1 + 640 >= 500)
    EXPECT_FLOAT_EQ(g_Camera.X, 100.0f);
    EXPECT_FLOAT_EQ(g_Camera.DeltaX, 1.0f);

    // Walking up 4 at 400 px below the top (<= 470): velocity -1, then the view's centre line is above
    // her (1400 >= 999 + 360), which takes the 1 back.
    SetUp();
    g_StageSelect.FreeCamera = 1;
    g_Camera.X = 100.0f;
    g_Camera.Y = 1000.0f;
    Place(740.0f, 1400.0f, 0.0f, -4.0f);
    g_Camera.FollowStageSelect();
    EXPECT_FLOAT_EQ(g_Camera.DeltaY, -1.0f);
    EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f);  // -1 + 1
}

TEST_F(CameraTest, WorldMapVelocityDecaysUnlessTheCameraIsFree) {
    // The walker stands in the middle of the view (no acceleration, no edge push). x moves 1 toward 0 and
    // then snaps to 0 within [-1, 1]; y falls by 1 only from above 1.
    struct Case {
        float deltaX, afterX;
        float deltaY, afterY;
    };
    const Case cases[] = {
        {5.0f, 4.0f, 5.0f, 4.0f},    {2.0f, 0.0f, 2.0f, 1.0f},   {1.5f, 0.0f, 1.5f, 0.5f},
        {-2.0f, 0.0f, -2.0f, -1.0f}, {-8.0f, -7.0f, 1.0f, 0.0f}, {0.5f, 0.0f, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        g_Camera.X = 400.0f;
        g_Camera.Y = 1000.0f;
        g_Camera.DeltaX = c.deltaX;
        g_Camera.DeltaY = c.deltaY;
        Place(1040.0f, 1360.0f, 0.0f, 0.0f);
        g_Camera.FollowStageSelect();
        EXPECT_FLOAT_EQ(g_Camera.DeltaX, c.afterX) << c.deltaX;
        EXPECT_FLOAT_EQ(g_Camera.DeltaY, c.afterY) << c.deltaY;
        EXPECT_FLOAT_EQ(g_Camera.X, 400.0f + c.afterX) << c.deltaX;
        EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f + c.afterY) << c.deltaY;
    }
    // Free camera: the velocity keeps moving the view.
    SetUp();
    g_StageSelect.FreeCamera = 1;
    g_Camera.X = 400.0f;
    g_Camera.Y = 1000.0f;
    g_Camera.DeltaX = 5.0f;
    Place(1040.0f, 1360.0f, 0.0f, 0.0f);
    g_Camera.FollowStageSelect();
    EXPECT_FLOAT_EQ(g_Camera.DeltaX, 5.0f);
    EXPECT_FLOAT_EQ(g_Camera.X, 400.0f);  // nothing moves it without the decay step
}

TEST_F(CameraTest, WorldMapWalkerNearAViewEdgePushesIt) {
    struct Case {
        float screenX, screenY;
        float moveX, moveY;
    };
    const Case cases[] = {
        {1040.0f, 360.0f, 1.0f, 0.0f}, {1039.0f, 360.0f, 0.0f, 0.0f}, {240.0f, 360.0f, -1.0f, 0.0f},
        {241.0f, 360.0f, 0.0f, 0.0f},  {640.0f, 480.0f, 0.0f, 1.0f},  {640.0f, 240.0f, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        g_Camera.X = 400.0f;
        g_Camera.Y = 1000.0f;
        Place(400.0f + c.screenX, 1000.0f + c.screenY, 0.0f, 0.0f);
        g_Camera.FollowStageSelect();
        EXPECT_FLOAT_EQ(g_Camera.X, 400.0f + c.moveX) << c.screenX;
        EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f + c.moveY) << c.screenY;
        // A free camera is not pushed.
        SetUp();
        g_StageSelect.FreeCamera = 1;
        g_Camera.X = 400.0f;
        g_Camera.Y = 1000.0f;
        Place(400.0f + c.screenX, 1000.0f + c.screenY, 0.0f, 0.0f);
        g_Camera.FollowStageSelect();
        EXPECT_FLOAT_EQ(g_Camera.X, 400.0f) << c.screenX;
        EXPECT_FLOAT_EQ(g_Camera.Y, 1000.0f) << c.screenY;
    }
}

TEST_F(CameraTest, WorldMapViewStaysInsideA2048By4096Map) {
    struct Case {
        float x, y, clampedX, clampedY;
    };
    const Case cases[] = {
        {-5.0f, -5.0f, 0.0f, 0.0f}, {800.0f, 3400.0f, 768.0f, 3376.0f}, {767.0f, 3375.0f, 767.0f, 3375.0f}};
    for (const Case& c : cases) {
        SetUp();
        g_StageSelect.FreeCamera = 1;  // no push from the walker at (0, 0)
        g_Camera.X = c.x;
        g_Camera.Y = c.y;
        Place(c.x + 640.0f, c.y + 360.0f, 0.0f, 0.0f);
        g_Camera.FollowStageSelect();
        EXPECT_FLOAT_EQ(g_Camera.X, c.clampedX);
        EXPECT_FLOAT_EQ(g_Camera.Y, c.clampedY);
        // Not while a shake runs.
        g_Camera.X = c.x;
        g_Camera.Y = c.y;
        g_Camera.ShakeFrames = 4;
        g_Camera.FollowStageSelect();
        EXPECT_FLOAT_EQ(g_Camera.X, c.x);
        EXPECT_FLOAT_EQ(g_Camera.Y, c.y);
    }
}

}  // namespace
