// Every type id of the enemy and enemy-shot family (the jellyfish, casters, mermaids, fish, land, snow and
// sky creatures, the spawn zones and the shots that are objects) is made by the factory as a list object.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/core/object_types.h"
#include "tests/support/game_fixture.h"

namespace {

// The family's ids, one row per class of the factory's id table (ids sharing a class in one row): 97
// rows, 100 ids.
const std::vector<std::vector<int>> kEnemyFamilyRows = {
    {1, 44},        // NormalKurage
    {2},            // NotFallKurage
    {3},            // FallDistanceKurage
    {4},            // JumpKurage
    {5},            // ToughKurage
    {6},            // BiribiriKurage
    {7},            // DistanceKurage
    {26},           // AkaMahoutukai
    {27},           // AoMahoutukai
    {28},           // KiMahoutukai
    {29},           // PinkMahoutukai
    {30},           // MurasakiMahoutukai
    {31},           // MidoriMahoutukai
    {32},           // MizuiroMahoutukai
    {33},           // BlackMahoutukai
    {34},           // WhiteMahoutukai
    {40, 41, 145},  // Patainu
    {42},           // Bird
    {43},           // Hamstar
    {45},           // MinimumKobito
    {46},           // TeatimeUsagi
    {47},           // PrairieDog
    {48},           // ArrowGirl
    {80},           // HadeFish_Ao
    {81},           // HadeFish_Aka
    {82},           // HadeFish_Ki
    {83},           // MaruFish_Green
    {84},           // MaruFish_Blue
    {85},           // MaruFish_Red
    {86},           // MaruFish_Black
    {87},           // Tako
    {88},           // Iruka_Blue
    {89},           // Iruka_Pink
    {93},           // CreateEnemyZone
    {94},           // CreateEnemyZone_OutScreen
    {95},           // CreateEnemyZone_Random
    {96},           // CreateEnemyZone_Special
    {100},          // NormalYadokari
    {101},          // JumpYadokari
    {102},          // ChakuchiHannouYadokari
    {105},          // NormalKajiki
    {106},          // AngleKajiki
    {108},          // NormalKurage_Big
    {109},          // NotFallKurage_Big
    {110},          // DistanceKurage_Big
    {111},          // FallDistanceKurage_Big
    {112},          // ToughKurage_Big
    {113},          // BiribiriKurage_Big
    {126},          // Enemy_Hana
    {141},          // Tsuta
    {147},          // BallUsagi
    {148},          // PushKedama_Big
    {149},          // DossunKedama
    {165},          // AkaMahoutukai_Big
    {166},          // AoMahoutukai_Big
    {167},          // KiMahoutukai_Big
    {168},          // PinkMahoutukai_Big
    {169},          // MurasakiMahoutukai_Big
    {170},          // MidoriMahoutukai_Big
    {171},          // MizuiroMahoutukai_Big
    {172},          // BlackMahoutukai_Big
    {173},          // WhiteMahoutukai_Big
    {184},          // Yukinko
    {189},          // BigBird_siro
    {190},          // BigBird_Fire
    {191},          // BigBird_Water
    {192},          // BigBird_Thunder
    {193},          // BigBird_Strong
    {194},          // PunchUsagi
    {195},          // Manbou
    {196},          // Tinanago
    {197},          // Enemy_Sheep
    {198},          // Yukidaruma
    {216},          // Awa_big
    {231},          // Mermaid_Aka
    {232},          // Mermaid_Ao
    {233},          // Mermaid_Ki
    {234},          // Mermaid_Normal
    {235},          // Mermaid_Strong
    {405},          // EnemyBullet_BoundBall
    {406},          // EnemyBullet_Wind
    {407},          // EnemyBullet_Shougekiha
    {408},          // EnemyBullet_Bomb
    {410},          // EnemyBullet_Sakuretudan
    {411},          // EnemyBullet_ThunderBrake
    {412},          // EnemyBullet_BallWater
    {420},          // SnowBall_Small
    {421},          // IceBullet
    {425},          // IceBlock
    {427},          // CoelaHanshaBullet
    {431},          // CoelaTuibiBullet
    {506},          // BulletBubble
    {509},          // WaterSpark
    {510},          // Aqua_WaterBall
    {512},          // Lamdae_Crystalbit
    {513},          // BallUsagi_Boss
    {514},          // Lamdae_SwordHantei
};

std::vector<int> EnemyFamilyIds() {
    std::vector<int> ids;
    for (const auto& row : kEnemyFamilyRows) ids.insert(ids.end(), row.begin(), row.end());
    return ids;
}

TEST(EnemyFamilyIds, TheTableHoldsNinetySevenRowsOfOneHundredDistinctIds) {
    const std::vector<int> ids = EnemyFamilyIds();
    const std::set<int> distinct(ids.begin(), ids.end());
    EXPECT_EQ(kEnemyFamilyRows.size(), 97u);
    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(distinct.size(), 100u);
    // One class per row, and a different one in every row.
    std::set<eObjectClass> classes;
    for (const auto& row : kEnemyFamilyRows) {
        const eObjectClass cls = FindObjectType(row[0]).Class;
        classes.insert(cls);
        for (int id : row) EXPECT_EQ(FindObjectType(id).Class, cls) << id;
    }
    EXPECT_EQ(classes.size(), 97u);
}

class EnemyFamilyIdsTest : public testsupport::GameFixture {};

TEST_F(EnemyFamilyIdsTest, EveryIdMakesAListObject) {
    g_Scene = eScene::InGame;
    CharacterManager& manager = cCharacterManagerObj;
    for (int type : EnemyFamilyIds()) {
        SCOPED_TRACE(type);
        manager.Objects.clear();
        testsupport::Spawn({.x = 400, .y = 300, .type = type}, manager);
        ASSERT_EQ(manager.Objects.size(), 1u) << "every id of the family makes a list object";
        const cEnemyObjectBase& made = *manager.Objects.back();
        EXPECT_EQ(made.TypeId, type);
    }
}

}  // namespace
