// The factory's named spawn record: each named field lands where the positional spawn value of the same
// meaning does, unnamed fields are 0, and the placement of a class comes from the type table's column.
#include "game/core/object_spawn.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/core/object_types.h"
#include "game/scene/game_state.h"
#include "tests/support/game_fixture.h"

namespace {

class ObjectSpawnTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_GameState.HazardLevel = 1;
        manager.FillPools();
    }

    const cEnemyObjectBase& Last() { return *manager.Objects.back(); }

    CharacterManager manager;
};

TEST_F(ObjectSpawnTest, EveryNamedFieldLandsInItsObjectField) {
    // Type 13 (the magic medal) keeps every spawn value as given.
    manager.SpawnObject({.x = 300,
                         .y = 220,
                         .type = 13,
                         .param = 42,
                         .speed = 1.5f,
                         .angle = 16384.0f,
                         .param2 = 7.25f,
                         .paramD = 4,
                         .paramE = 5,
                         .paramF = 6,
                         .paramA = 71,
                         .paramB = 81,
                         .paramC = 91,
                         .paramG = 10.5f,
                         .respawn = 1.0f,
                         .activateScroll = 0.25f,
                         .alwaysActive = 0.75f,
                         .startActive = 2.0f});
    ASSERT_EQ(manager.Objects.size(), 1u);
    const cEnemyObjectBase& o = Last();
    EXPECT_EQ(o.Param, 42);
    EXPECT_EQ(o.HomeParam, 42);
    EXPECT_FLOAT_EQ(o.Vx, 1.5f);  // s1
    EXPECT_FLOAT_EQ(o.HomeVx, 1.5f);
    EXPECT_FLOAT_EQ(o.Angle, 16384.0f);  // s2
    EXPECT_FLOAT_EQ(o.Param2, 7.25f);    // s3
    EXPECT_EQ(o.ParamD, 4);              // s4
    EXPECT_EQ(o.ParamE, 5);              // s5
    EXPECT_EQ(o.ParamF, 6);              // s6
    EXPECT_EQ(o.ParamA, 71);             // s7
    EXPECT_EQ(o.HomeParamA, 71);
    EXPECT_EQ(o.ParamB, 81);                // s8
    EXPECT_EQ(o.ParamC, 91);                // s9
    EXPECT_FLOAT_EQ(o.ParamG, 10.5f);       // s10
    EXPECT_FLOAT_EQ(o.RespawnParam, 1.0f);  // s11
    EXPECT_FLOAT_EQ(o.ActivateScrollParam, 0.25f);
    EXPECT_FLOAT_EQ(o.AlwaysActiveParam, 0.75f);
    EXPECT_FLOAT_EQ(o.StartActiveParam, 2.0f);
    // 1.0 and above set their flags; below 1.0 they do not.
    EXPECT_EQ(o.Respawns, 1);
    EXPECT_EQ(o.IsActive, 1);
    EXPECT_EQ(o.ActivateScroll, 0);
    EXPECT_EQ(o.AlwaysActive, 0);
    EXPECT_FLOAT_EQ(o.X, 300.0f);
    EXPECT_FLOAT_EQ(o.Y, 220.0f);
}

TEST_F(ObjectSpawnTest, UnnamedFieldsAreZero) {
    manager.SpawnObject({.x = 220, .y = 140, .type = 13});
    ASSERT_EQ(manager.Objects.size(), 1u);
    const cEnemyObjectBase& o = Last();
    EXPECT_EQ(o.Param, 0);
    EXPECT_FLOAT_EQ(o.Vx, 0.0f);
    EXPECT_FLOAT_EQ(o.Angle, 0.0f);
    EXPECT_EQ(o.ParamA, 0);
    EXPECT_EQ(o.ParamD, 0);
    EXPECT_FLOAT_EQ(o.ParamG, 0.0f);
    EXPECT_FLOAT_EQ(o.StartActiveParam, 0.0f);
}

TEST_F(ObjectSpawnTest, PlacementComesFromTheTypeTable) {
    // GoalGeat 30 below its cell's centre, HosikuzuLaserHoudai half a cell right and down, the spawn zones
    // half a cell up, PushKedama_Big and DossunKedama by their top-left corner, everything else centred.
    EXPECT_EQ(FindObjectType(210).Place, eObjectPlace::Offset);
    EXPECT_FLOAT_EQ(FindObjectType(210).PlaceDx, 0.0f);
    EXPECT_FLOAT_EQ(FindObjectType(210).PlaceDy, 30.0f);
    EXPECT_EQ(FindObjectType(123).Place, eObjectPlace::Offset);
    EXPECT_FLOAT_EQ(FindObjectType(123).PlaceDx, 20.0f);
    EXPECT_FLOAT_EQ(FindObjectType(123).PlaceDy, 20.0f);
    for (int zone = 93; zone <= 96; ++zone) {
        EXPECT_EQ(FindObjectType(zone).Place, eObjectPlace::Offset) << zone;
        EXPECT_FLOAT_EQ(FindObjectType(zone).PlaceDy, -20.0f) << zone;
    }
    EXPECT_EQ(FindObjectType(148).Place, eObjectPlace::CellCorner);
    EXPECT_EQ(FindObjectType(149).Place, eObjectPlace::CellCorner);
    EXPECT_EQ(FindObjectType(1).Place, eObjectPlace::SpawnPoint);
    EXPECT_EQ(FindObjectType(8).Place, eObjectPlace::SpawnPoint);  // no class: no placement either

    // Through the record: 148 has a 39 x 39 half size, so its centre is 220 - 20 + 39, 140 - 20 + 39.
    manager.SpawnObject({.x = 220, .y = 140, .type = 148});
    EXPECT_FLOAT_EQ(Last().X, 239.0f);
    EXPECT_FLOAT_EQ(Last().Y, 159.0f);
    manager.SpawnObject({.x = 220, .y = 140, .type = 210});
    EXPECT_FLOAT_EQ(Last().X, 220.0f);
    EXPECT_FLOAT_EQ(Last().Y, 170.0f);
}

}  // namespace
