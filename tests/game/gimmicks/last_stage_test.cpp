// The last stage's lock and the last boss's objects: the heart breaking its group's chains every 10 frames
// and then itself, the walls fading, the restart with the switch already on, groups outside the switch
// table, the crystal's shots and burst, and the growing chain's count, links and harm.
#include "game/gimmicks/last_stage.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

class LastStageTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        g_GameState.StateFrames = 100;  // well into play
    }
    static int Lives() { return g_SaveData.Lives[g_SaveData.CurrentSlot()]; }
    static int LiveShots() {
        int n = 0;
        for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets) n += b->IsActive;
        return n;
    }
};

// Heart, two chains and a wall of group 1, and a chain of group 2. Touching the heart (within 60 px) turns
// switch 1 on and shakes the view; then one chain of group 1 breaks on Frame 10, the next on 20, the heart
// on 30; the chain of group 2 stays. The wall fades 10 a frame and lets her through.
TEST_F(LastStageTest, HeartBreaksItsChainsThenItselfAndTheWallsFade) {
    cEnemyObjectBase& heart = Make(218, 400, 400, 1);
    cEnemyObjectBase& chainA = Make(219, 500, 400, 1);
    cEnemyObjectBase& other = Make(219, 550, 400, 2);
    cEnemyObjectBase& chainB = Make(219, 600, 400, 1);
    cEnemyObjectBase& wall = Make(217, 700, 400, 1);
    PlayerBox(446, 476, 373, 427);  // 61 px away
    heart.CheckCollision();
    EXPECT_EQ(heart.State, 0);
    PlayerBox(445, 475, 373, 427);  // 60 px
    heart.CheckCollision();
    EXPECT_EQ(heart.State, 1);
    EXPECT_EQ(g_GameState.SwitchStates[1], 1);
    EXPECT_EQ(g_Camera.ShakeFrames, 10);
    EXPECT_EQ(CountEffects(40), 20);
    wall.Act();
    EXPECT_EQ(wall.State, 1);
    EXPECT_EQ(wall.IsSolid, 0);
    EXPECT_EQ(wall.Color[0], 245);
    for (int i = 0; i < 30; ++i) wall.Act();
    EXPECT_EQ(wall.Color[0], 0);
    EXPECT_EQ(wall.IsDead, 0);  // never removed
    std::vector<int> breaks;
    for (int frame = 1; frame <= 30; ++frame) {
        heart.Frame = frame;
        const int alive = CountObjects(219) + CountObjects(218);
        heart.Act();
        if (CountObjects(219) + CountObjects(218) < alive) breaks.push_back(frame);
    }
    EXPECT_EQ(breaks, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(chainA.IsDead, 1);
    EXPECT_EQ(chainB.IsDead, 1);
    EXPECT_EQ(heart.IsDead, 1);
    EXPECT_EQ(other.IsDead, 0);
}

// At a restart (StateFrames 1 or less) with the switch on: the wall fades at once, the chain starts fading,
// the heart starts breaking again, though she is far away.
TEST_F(LastStageTest, SwitchAlreadyOnAtARestart) {
    g_GameState.SwitchStates[3] = 1;
    g_GameState.StateFrames = 0;
    cEnemyObjectBase& heart = Make(218, 400, 400, 3);
    cEnemyObjectBase& chain = Make(219, 500, 400, 3);
    cEnemyObjectBase& wall = Make(217, 700, 400, 3);
    PlayerBox(1000, 1030, 373, 427);
    heart.CheckCollision();
    chain.Act();
    wall.Act();
    EXPECT_EQ(heart.State, 1);
    EXPECT_EQ(chain.State, 1);
    EXPECT_EQ(wall.IsSolid, 0);
    chain.Draw();
    EXPECT_EQ(chain.Color[0], 245);
    // Later in play the chain and heart are left alone.
    g_GameState.StateFrames = 2;
    cEnemyObjectBase& late = Make(219, 520, 400, 3);
    late.Act();
    EXPECT_EQ(late.State, 0);
}

// A group outside 0-19 reads 0 and writes nothing.
TEST_F(LastStageTest, GroupOutsideTheSwitchTable) {
    for (const int group : {-1, 20, 1000}) {
        SCOPED_TRACE(group);
        cEnemyObjectBase& heart = Make(218, 400, 400, group);
        PlayerBox(385, 415, 373, 427);
        heart.CheckCollision();
        EXPECT_EQ(heart.State, 1);
        EXPECT_EQ(LockGroupSwitch(group), 0);
        for (const int s : g_GameState.SwitchStates) EXPECT_EQ(s, 0);
        cEnemyObjectBase& wall = Make(217, 700, 400, group);
        wall.Act();
        EXPECT_EQ(wall.State, 0);
        EXPECT_EQ(wall.IsSolid, 1);
    }
}

// Param 0: nothing fired before Frame 2400 (sparks every third frame), then a ring of 28 shots and gone.
// Param 1 (60 HP): one aimed shot on every multiple of 260 (Frame 0 too: 14 up to 3380), then the ring at
// 3600.
TEST_F(LastStageTest, CrystalShotsAndBurst) {
    cEnemyObjectBase& quick = Make(424, 400, 400, 0);
    for (int frame = 0; frame <= 2399; ++frame) {
        quick.Frame = frame;
        quick.Act();
    }
    EXPECT_EQ(LiveShots(), 0);
    EXPECT_EQ(quick.IsDead, 0);
    quick.Frame = 2400;
    quick.Act();
    EXPECT_EQ(LiveShots(), 28);
    EXPECT_EQ(quick.IsDead, 1);

    cCharacterManagerObj.ClearEnemyBullets();
    cEnemyObjectBase& slow = Make(424, 400, 400, 1);
    for (int frame = 0; frame <= 3599; ++frame) {
        slow.Frame = frame;
        slow.Act();
    }
    EXPECT_FLOAT_EQ(slow.MaxHp, 60.0f);
    EXPECT_EQ(LiveShots(), 14);
    EXPECT_EQ(slow.IsDead, 0);
    slow.Frame = 3600;
    slow.Act();
    EXPECT_EQ(LiveShots(), 14 + 28);
    EXPECT_EQ(slow.IsDead, 1);
}

// The count grows from Frame 60 on every third Frame: 39 on Frame 174, 40 on 177; from 174 on 40 links
// (0-39) are laid out and drawn. The alpha is 40 at first, +20 a frame from Frame 50, 255 from Frame 60;
// only then do the links hurt.
TEST_F(LastStageTest, GrowingChainCountLinksAndHarm) {
    auto& chain = static_cast<CoelaDamageChain&>(Make(432, 400, 400, 1, 0, 0, 40));
    GiveSet(176);
    PlayerBox(1000, 1030, 373, 427);
    for (int frame = 0; frame <= 180; ++frame) {
        chain.Frame = frame;
        chain.Act();
        if (frame == 1) {
            EXPECT_EQ(chain.Color[0], 40);
        }
        if (frame == 59) {
            EXPECT_LT(chain.Color[0], 255);
        }
        if (frame == 60) {
            EXPECT_EQ(chain.Color[0], 255);
        }
        if (frame == 173) {
            EXPECT_FLOAT_EQ(chain.Param2, 38.0f);
        }
        if (frame == 174) {
            EXPECT_FLOAT_EQ(chain.Param2, 39.0f);
            EXPECT_EQ(chain.LastLink(), 39);
            EXPECT_FLOAT_EQ(chain.LinkX[39], 400.0f + 39 * 40.0f);
            ClearDrawQueue();
            chain.Draw();
            EXPECT_EQ(Atlas(176).size(), 41u);  // the anchor and 40 links
        }
        if (frame == 176) {
            EXPECT_FLOAT_EQ(chain.Param2, 39.0f);
        }
        if (frame == 177) {
            EXPECT_FLOAT_EQ(chain.Param2, 40.0f);
        }
    }
    EXPECT_FLOAT_EQ(chain.Param2, 40.0f);
    // Link 3 at (520, 400): she stands on it.
    PlayerBox(505, 535, 373, 427);
    g_Player.DamageInvincibleTime = 0;
    chain.Color[0] = 254;
    chain.CheckCollision();
    EXPECT_EQ(10 - Lives(), 0);
    chain.Color[0] = 255;
    chain.CheckCollision();
    EXPECT_EQ(10 - Lives(), 1);
}

}  // namespace
