// Turrets and the gravity switch: the laser's off / warning / firing cycle and where its beam reaches, the
// stardust stream's push, the shot turret's limit and modes, the gravity switch's gravity test and rearming.
#include "game/gimmicks/cannons.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

class CannonTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
    }
    static int Lives() { return g_SaveData.Lives[g_SaveData.CurrentSlot()]; }
    // Her centre on (x, y) with a 30 x 54 box, ready to be hurt again.
    static void Her(float x, float y) {
        PlayerBox(x - 15, x + 15, y - 27, y + 27);
        g_Player.Returning = 0;
        g_Player.DamageInvincibleTime = 0;
    }
    static std::vector<const EnemyBullet*> Shots() {
        std::vector<const EnemyBullet*> out;
        for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets)
            if (b->IsActive) out.push_back(b);
        return out;
    }
};

// Angle 5 frames off, 30 warning, Param2 4 firing: calls 1-4 off, 5-34 warning, 35-38 firing (the switch to
// firing on call 35 tests nothing yet), 39 back off after the 4th firing call. She stands in the beam all
// along and is hurt on each firing call (her invincibility cleared each time).
TEST_F(CannonTest, LaserCyclesOffWarningFiring) {
    auto& laser = static_cast<LaserHoudai&>(Make(160, 400, 400, 0, 0, 5, 4));
    std::vector<int> hurtCalls;
    for (int call = 1; call <= 45; ++call) {
        Her(600, 400);
        const int lives = Lives();
        laser.CheckCollision();
        if (Lives() < lives) hurtCalls.push_back(call);
        const int phase = call < 5 ? 0 : call < 35 ? 1 : call < 39 ? 2 : call < 44 ? 0 : 1;
        EXPECT_EQ(laser.Phase, phase) << call;
    }
    EXPECT_EQ(hurtCalls, (std::vector<int>{36, 37, 38, 39}));
}

// Angle and Param2 0: firing on every call, from the first.
TEST_F(CannonTest, LaserWithoutTimesFiresForGood) {
    auto& laser = static_cast<LaserHoudai&>(Make(160, 400, 400, 0, 0, 0, 0));
    for (int call = 1; call <= 5; ++call) {
        Her(600, 400);
        laser.CheckCollision();
        EXPECT_EQ(laser.Phase, 2);
        EXPECT_EQ(laser.ParamD, -1);
        EXPECT_EQ(10 - Lives(), call);
    }
}

// Beam along 0 from (420, 420): 1280 long unless a solid object or chip whose box spans y 420 lies ahead;
// it stops at the centre distance. She is hurt only ahead of the turret and short of the length.
TEST_F(CannonTest, LaserBeamStopsAtTheFirstSolidThingAndOnlyAhead) {
    struct Case {
        const char* Name;
        int Direction;
        float BlockX, BlockY;  // a cell centre; 0, 0: none
        bool Chip;
        float HerX, HerY;
        int Length, LivesLost;
    } cases[] = {
        {"open, she is ahead", 0, 0, 0, false, 900, 420, 1280, 1},
        {"open, she is behind", 0, 0, 0, false, 300, 420, 1280, 0},
        {"solid object 200 ahead, she is beyond", 0, 620, 420, false, 720, 420, 200, 0},
        {"solid object 200 ahead, she is before", 0, 620, 420, false, 520, 420, 200, 1},
        {"solid object behind it", 0, 220, 420, false, 720, 420, 1280, 1},
        {"chip 200 ahead", 0, 620, 420, true, 720, 420, 200, 0},
        {"left, chip 240 ahead, she is before", 32768, 180, 420, true, 300, 420, 240, 1},
        {"down, block 100 below", 16384, 420, 520, false, 420, 620, 100, 0},
        {"up, open", 49152, 0, 0, false, 420, 100, 720, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.MapHitObjects.clear();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        if (c.BlockX != 0 && c.Chip) {
            cCharacterManagerObj.CreateMapHitObject(static_cast<int>((c.BlockX - 20) / 40),
                                                    static_cast<int>((c.BlockY - 20) / 40), 1);
            cCharacterManagerObj.MapHitObjects.back()->IsActive = 1;
        } else if (c.BlockX != 0) {
            Make(217, c.BlockX, c.BlockY).RefreshHitBox();  // a solid wall piece
        }
        auto& laser = static_cast<LaserHoudai&>(Make(160, 420, 420, c.Direction, 0, 0, 0));
        Her(c.HerX, c.HerY);
        laser.CheckCollision();
        EXPECT_EQ(laser.BeamLengthPx, c.Length);
        EXPECT_EQ(10 - Lives(), c.LivesLost);
    }
}

// The stream along 0 from (420, 420) (box 380..460) pushes her Vx up by 0.9 while it is below the push
// strength (Vx 0 becomes 4); Param 1 waits for a shot.
TEST_F(CannonTest, StardustStreamPushesHerUpToItsStrength) {
    auto& cannon = static_cast<HosikuzuLaserHoudai&>(Make(123, 400, 400, 0, 0, 0, 300));
    cannon.RefreshHitBox();
    cannon.CheckCollision();  // the first call switches it on
    EXPECT_TRUE(cannon.IsOn());
    EXPECT_FLOAT_EQ(cannon.Vx, 4.0f);
    cPlayer& p = g_Player;
    struct Case {
        float X, Vx, After;
    } cases[] = {{600, 0, 0.9f}, {600, 3.5f, 4.4f}, {600, 4.0f, 4.0f}, {800, 0, 0}, {300, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        Her(c.X, 420);
        p.Vx = c.Vx;
        cannon.CheckCollision();
        EXPECT_FLOAT_EQ(p.Vx, c.After);
    }
}

// A turret of mode 0 every 10 frames with ParamE 3 fires four shots (kind 40, speed 4, angle Param2).
TEST_F(CannonTest, ShotTurretWithLimitThreeFiresFourShots) {
    cEnemyObjectBase& turret = Make(180, 400, 400, 0, 0, 0, 16384, 10);
    turret.ParamE = 3;
    for (int frame = 1; frame <= 100; ++frame) {
        turret.Frame = frame;
        turret.Act();
    }
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(static_cast<ShotHoudai&>(turret).ShotsFired, 4);
    EXPECT_FLOAT_EQ(shots[0]->X, 400.0f);
    EXPECT_FLOAT_EQ(shots[0]->Y, 398.0f);
}

// Modes: which fire at all; ParamA becomes the Frame once (Frame 170 + 10 = 180 fires on the first call).
TEST_F(CannonTest, ShotTurretModesAndStartFrame) {
    for (const int mode : {0, 1, 2, 10, 3}) {
        SCOPED_TRACE(mode);
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.ClearEnemyBullets();
        cEnemyObjectBase& turret = Make(180, 400, 400, mode, 0, 0, 0, 0, 180);
        turret.Act();
        EXPECT_EQ(turret.ParamA, 0);
        EXPECT_EQ(Shots().size(), mode == 3 ? 0u : 1u);
    }
}

// Param 8 turns gravity over under normal gravity only; standing on it does not trigger it again, and it
// rearms once she is more than 35 px away.
TEST_F(CannonTest, GravitySwitchNeedsTheRightGravityAndRearmsAway) {
    cEnemyObjectBase& reverse = Make(137, 400, 400, 8);
    Her(400, 400);
    g_GameState.GravitySign = -1;
    reverse.CheckCollision();
    EXPECT_EQ(g_GameState.GravitySign, -1);
    EXPECT_EQ(static_cast<GravityChangeSwitch&>(reverse).TouchedByHer, 0);

    g_GameState.GravitySign = 1;
    Her(400, 400);
    g_Player.Vy = 0;
    reverse.CheckCollision();
    EXPECT_EQ(g_GameState.GravitySign, -1);
    EXPECT_FLOAT_EQ(g_Player.Vy, 2.0f);
    EXPECT_EQ(CountEffects(14), 1);

    // Put back by hand while she still stands on it: no new trigger until she has left it.
    g_GameState.SetGravitySign(1);
    for (const float x : {400.0f, 434.0f, 436.0f, 400.0f}) {
        Her(x, 400);
        reverse.CheckCollision();
    }
    EXPECT_EQ(g_GameState.GravitySign, -1);
    EXPECT_EQ(CountEffects(14), 2);

    // Param 2 puts it back, only under reversed gravity, with Vy -2.
    cEnemyObjectBase& restore = Make(9, 400, 400, 2);
    Her(400, 400);
    restore.CheckCollision();
    EXPECT_EQ(g_GameState.GravitySign, 1);
    EXPECT_FLOAT_EQ(g_Player.Vy, -2.0f);
}

}  // namespace
