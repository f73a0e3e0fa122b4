// Snow objects: the monster's rest and attack with its four shots, the icicle that drops only for Param 1
// after 50 frames of shaking, the snowball's push build-up and the throw-back at a wall.
#include "game/gimmicks/snow.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

class SnowTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_Map.WidthPx = 4000;
        g_Map.HeightPx = 720;  // the snowball comes back home once below 820
    }
    static int LiveShots() {
        int n = 0;
        for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets) n += b->IsActive;
        return n;
    }
};

// The activation pass counts Frame before Act. Resting 170 frames, then the attack: turned to her on its
// Frame 20, shots on Frames 48, 64, 80 and 96, back to rest on Frame 110 (and again 170 frames later).
TEST_F(SnowTest, SnowMonsterRestsThenFiresFourShots) {
    cEnemyObjectBase& monster = Make(186, 400, 400);
    g_Player.PrevX = 100;  // to its left
    std::vector<int> shotFrames;
    int attackStart = -1, restAgain = -1;
    for (int frame = 1; frame <= 400; ++frame) {
        monster.Frame += 1;
        const int before = LiveShots();
        const int state = monster.State;
        monster.Act();
        if (state == 0 && monster.State == 1 && attackStart < 0) attackStart = frame;
        if (state == 1 && monster.State == 0 && restAgain < 0) restAgain = frame;
        if (LiveShots() > before) shotFrames.push_back(monster.Frame);
    }
    EXPECT_EQ(attackStart, 170);
    EXPECT_EQ(restAgain, 170 + 110);
    EXPECT_EQ(shotFrames, (std::vector<int>{48, 64, 80, 96}));
    EXPECT_EQ(monster.Dir, 11);  // facing left, toward her
    // The shots leave 20 px to its facing side, 16 px up.
    const EnemyBullet* first = nullptr;
    for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets)
        if (b->IsActive && first == nullptr) first = b;
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->X, monster.DrawX - 20);
}

// ParamG 1: it carries the Ice medal (3), given once.
TEST_F(SnowTest, SnowMonsterCarriesTheIceMedalForParamG1) {
    cEnemyObjectBase& monster = Make(186, 400, 400, 0, 0, 0, 0, 0, 0, 1.0f);
    monster.Act();
    EXPECT_EQ(monster.Medals, 3);
    monster.Medals = 0;  // a shot took it
    monster.Act();
    EXPECT_EQ(monster.Medals, 0);
}

// Param 1 triggers when she is within 80 px sideways, shakes 50 frames (+2 on multiples of 4, -2 two
// after) and then falls, speeding up by 0.2 a frame; Param 2 looks the same but never falls.
TEST_F(SnowTest, IcicleDropsAfterFiftyFramesOfShakingOnlyForParam1) {
    for (const int param : {1, 2, 0}) {
        SCOPED_TRACE(param);
        cCharacterManagerObj.Objects.clear();
        cEnemyObjectBase& icicle = Make(229, 400, 200, param);
        g_Player.PrevX = 400 + 81;
        icicle.CheckCollision();
        EXPECT_EQ(icicle.State, 0);
        g_Player.PrevX = 400 + 79;
        icicle.CheckCollision();
        EXPECT_EQ(icicle.State, param == 1 ? 1 : 0);
        for (int frame = 1; frame <= 50; ++frame) {
            icicle.Frame = frame;
            icicle.Act();
            EXPECT_FLOAT_EQ(icicle.Y, 200.0f);
            if (param == 1 && frame % 4 == 0) {
                EXPECT_FLOAT_EQ(icicle.X, 400.0f);
            }
            if (param == 1 && frame % 4 == 2) {
                EXPECT_FLOAT_EQ(icicle.X, 398.0f);
            }
        }
        icicle.Frame = 51;
        icicle.Act();
        EXPECT_FLOAT_EQ(icicle.Y, param == 1 ? 200.2f : 200.0f);
        icicle.Frame = 52;
        icicle.Act();
        EXPECT_FLOAT_EQ(icicle.Y, param == 1 ? 200.6f : 200.0f);
    }
}

// The icicle's look: entry 13 for Param 1 and 2, else 14.
TEST_F(SnowTest, IcicleLookByParam) {
    GiveSet(132);
    for (const int param : {0, 1, 2, 3}) {
        ClearDrawQueue();
        Make(229, 400, 200, param).Draw();
        ASSERT_EQ(Atlas(132).size(), 1u);
        EXPECT_EQ(Atlas(132)[0].entry, param == 1 || param == 2 ? 13u : 14u);
    }
}

// Snowball at (400, 400) (box 348..452); she comes from the left at 4 px a frame. The counter starts at 5
// (her speed x 0.25), grows by 1 a frame and holds at 19 (x 0.95) from the 15th frame.
TEST_F(SnowTest, SnowballPushBuildsUpOverFifteenFrames) {
    auto& ball = static_cast<Yukidama&>(Make(187, 400, 400));
    ball.RefreshHitBox();
    cPlayer& p = g_Player;
    for (int frame = 1; frame <= 17; ++frame) {
        SCOPED_TRACE(frame);
        PlayerBox(320, 350, 373, 427);
        p.Vx = 4;
        ball.Vx = 0;
        ball.CheckCollision();
        const int counter = frame < 15 ? 4 + frame : 19;
        EXPECT_EQ(ball.PushCounter, counter);
        EXPECT_FLOAT_EQ(p.Vx, static_cast<float>(counter) * 0.05f * 4.0f);
        EXPECT_FLOAT_EQ(ball.Vx, p.Vx);        // capped at her speed
        EXPECT_FLOAT_EQ(p.X, 348.0f - 15.0f);  // put against its left side
    }
    // Away from it the counter falls by one a frame.
    PlayerBox(100, 130, 373, 427);
    ball.CheckCollision();
    EXPECT_EQ(ball.PushCounter, 18);
}

// Against a wall the ball throws her back: X := its centre - its half width, Vx -2 (mirrored from the right).
TEST_F(SnowTest, SnowballAtAWallThrowsHerBack) {
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side);
        cCharacterManagerObj.Objects.clear();
        // A wall of chips just beyond the ball on the side away from her.
        const int wallColumn = side == -1 ? 12 : 7;
        for (int row = 8; row <= 11; ++row) cCharacterManagerObj.CreateMapHitObject(wallColumn, row, 1);
        cCharacterManagerObj.UpdateMapHitObjectEdges();
        for (auto& chip : cCharacterManagerObj.MapHitObjects) chip->IsActive = 1;
        // Ball at x 428 (box 376..480, the wall at 480) or 372 (box 320..424, the wall ends at 320).
        auto& ball = static_cast<Yukidama&>(Make(187, side == -1 ? 428.0f : 372.0f, 400));
        ball.RefreshHitBox();
        cPlayer& p = g_Player;
        if (side == -1)
            PlayerBox(ball.Left - 28, ball.Left + 2, 373, 427);
        else
            PlayerBox(ball.Right - 2, ball.Right + 28, 373, 427);
        p.Vx = side == -1 ? 4.0f : -4.0f;
        p.SideContact = 0;
        ball.ClearContactFlags();
        ball.Vx = side == -1 ? 1.0f : -1.0f;
        ball.X += ball.Vx;
        ball.RefreshHitBox();
        ball.CheckCollision();
        EXPECT_EQ(ball.WallTouch, 1);
        EXPECT_FLOAT_EQ(p.Vx, side == -1 ? -2.0f : 2.0f);
        cCharacterManagerObj.MapHitObjects.clear();
    }
}

// Fallen below the map's bottom by more than 100 px it goes back home and waits 420 frames.
TEST_F(SnowTest, SnowballComesBackHomeWhenItFallsOut) {
    auto& ball = static_cast<Yukidama&>(Make(187, 400, 400));
    ball.Y = ball.DrawY = 820;
    ball.CheckCollision();
    EXPECT_FLOAT_EQ(ball.Y, 820.0f);
    ball.Y = ball.DrawY = 821;
    ball.Vx = 3;
    ball.CheckCollision();
    EXPECT_FLOAT_EQ(ball.Y, 400.0f);
    EXPECT_FLOAT_EQ(ball.Vx, 0.0f);
    EXPECT_EQ(ball.Frame, -420);
}

// Standing on it she lands on its top and her weight rolls it toward her side by 0.2 a frame.
TEST_F(SnowTest, StandingOnTheSnowballRollsItTowardHerSide) {
    auto& ball = static_cast<Yukidama&>(Make(187, 400, 400));
    ball.RefreshHitBox();  // top 348
    cPlayer& p = g_Player;
    PlayerBox(405, 435, 294, 350);  // her feet 2 px into its top
    p.PrevY = 348 - 27;             // last frame above it
    p.HalfHeight = 27;
    ball.CheckCollision();
    EXPECT_FLOAT_EQ(p.Y, 348.0f - 27.0f);
    EXPECT_FLOAT_EQ(ball.Vx, 0.2f);
}

}  // namespace
