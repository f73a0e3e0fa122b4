// The object factory: what each kind of type id makes, the spawn values, flags and position tweaks, the grid
// marking, the routing by scene, the live-object limit, the boss slot, and the kind of every id that makes
// something.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math_util.h"
#include "engine/scene.h"
#include "game/bosses/boss_1ststage01.h"
#include "game/bosses/boss_1world.h"
#include "game/bosses/boss_2world.h"
#include "game/bosses/boss_3world.h"
#include "game/bosses/boss_5world.h"
#include "game/bosses/boss_6world.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/object_create_routines.h"
#include "game/core/object_types.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ObjectFactoryTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_GameState.HazardLevel = 1;
        manager.FillPools();
        manager.NextObjectId = 7;
        SeedRandom(1234);
    }

    // A stage-file call: only the type and the position, every spawn value 0.
    void Create(int type, float x, float y) { testsupport::Spawn({.x = x, .y = y, .type = type}, manager); }
    // The object the last call appended.
    cEnemyObjectBase& Last() { return *manager.Objects.back(); }

    CharacterManager manager;
};

TEST_F(ObjectFactoryTest, IdsWithoutAClassMakeNothing) {
    for (int type : {0, 8, 299, 515, -1, 300, 400, INT_MIN, INT_MAX}) {
        Create(type, 100, 100);
        EXPECT_TRUE(manager.Objects.empty()) << type;
        EXPECT_EQ(manager.NextObjectId, 7) << type;
        EXPECT_EQ(g_Boss, nullptr) << type;
    }
    for (const Coin* c : manager.Coins) EXPECT_FALSE(c->IsActive);
}

TEST_F(ObjectFactoryTest, Id17TakesAKindOneCoinAtRestFromThePool) {
    Create(17, 100, 60);
    EXPECT_TRUE(manager.Objects.empty());
    EXPECT_EQ(manager.NextObjectId, 7);
    const Coin& coin = *manager.Coins[0];
    EXPECT_TRUE(coin.IsActive);
    EXPECT_EQ(coin.Param, 1);
    EXPECT_FLOAT_EQ(coin.X, 100.0f);
    EXPECT_FLOAT_EQ(coin.Y, 60.0f);
    EXPECT_FLOAT_EQ(coin.Vx, 0.0f);
    EXPECT_FLOAT_EQ(coin.Vy, 0.0f);
    EXPECT_EQ(coin.VanishOffScreen, 0);
    EXPECT_EQ(coin.Id, 0);  // pool objects get no id
}

TEST_F(ObjectFactoryTest, EverySpawnValueLandsInItsField) {
    // A MagicMedal's own constructor sets nothing the spawn values carry; it takes Param2 from them.
    manager.CreateObject(300, 220, 13, 42, 1.5f, 16384.0f, 7.25f, 4, 5, 6, 71, 81, 91, 10.5f, 0.5f, 0.25f,
                         0.75f, 0.125f);
    ASSERT_EQ(manager.Objects.size(), 1u);
    const cEnemyObjectBase& o = Last();
    EXPECT_EQ(o.Kind, 13);
    EXPECT_EQ(o.Id, 7);
    EXPECT_EQ(manager.NextObjectId, 8);
    EXPECT_EQ(o.Param, 42);
    EXPECT_EQ(o.HomeParam, 42);
    EXPECT_FLOAT_EQ(o.Vx, 1.5f);
    EXPECT_FLOAT_EQ(o.HomeVx, 1.5f);
    EXPECT_FLOAT_EQ(o.Angle, 16384.0f);
    EXPECT_FLOAT_EQ(o.Param2, 7.25f);
    EXPECT_EQ(o.ParamD, 4);
    EXPECT_EQ(o.ParamE, 5);
    EXPECT_EQ(o.ParamF, 6);
    EXPECT_EQ(o.ParamA, 71);
    EXPECT_EQ(o.HomeParamA, 71);
    EXPECT_EQ(o.ParamB, 81);
    EXPECT_EQ(o.ParamC, 91);
    EXPECT_FLOAT_EQ(o.ParamG, 10.5f);
    EXPECT_FLOAT_EQ(o.RespawnParam, 0.5f);
    EXPECT_FLOAT_EQ(o.ActivateScrollParam, 0.25f);
    EXPECT_FLOAT_EQ(o.AlwaysActiveParam, 0.75f);
    EXPECT_FLOAT_EQ(o.StartActiveParam, 0.125f);
    // Below 1.0 no flag is set.
    EXPECT_EQ(o.Respawns, 0);
    EXPECT_EQ(o.ActivateScroll, 0);
    EXPECT_EQ(o.AlwaysActive, 0);
    EXPECT_EQ(o.IsActive, 0);
    // SetPosition: position, draw position, home and box.
    EXPECT_FLOAT_EQ(o.X, 300.0f);
    EXPECT_FLOAT_EQ(o.DrawY, 220.0f);
    EXPECT_FLOAT_EQ(o.HomeX, 300.0f);
    EXPECT_FLOAT_EQ(o.Left, 300.0f - 35.0f);
    EXPECT_FLOAT_EQ(o.Bottom, 220.0f + 35.0f);
}

TEST_F(ObjectFactoryTest, FlagFloatsFromOneUp) {
    const struct {
        float s11, s12, s13, s14;
        int respawns, scroll, always, active;
    } cases[] = {
        {1.0f, 0, 0, 0, 1, 0, 0, 0},          {0, 1.0f, 0, 0, 0, 1, 0, 0},
        {0, 0, 1.0f, 0, 0, 0, 1, 0},          {0, 0, 0, 1.0f, 0, 0, 0, 1},
        {2.0f, 3.0f, 4.0f, 5.0f, 1, 1, 1, 1}, {0.99f, 0.99f, 0.99f, 0.99f, 0, 0, 0, 0},
        {kNaN, kNaN, kNaN, kNaN, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        manager.CreateObject(100, 100, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.s11, c.s12, c.s13, c.s14);
        const cEnemyObjectBase& o = Last();
        SCOPED_TRACE(manager.Objects.size());
        EXPECT_EQ(o.Respawns, c.respawns);
        EXPECT_EQ(o.ActivateScroll, c.scroll);
        EXPECT_EQ(o.AlwaysActive, c.always);
        EXPECT_EQ(o.IsActive, c.active);
    }
    // A class whose row sets AlwaysActive keeps it with a float of 0: the floats only ever set flags.
    Create(38, 100, 100);
    EXPECT_EQ(Last().AlwaysActive, 1);
}

TEST_F(ObjectFactoryTest, SpawnZonesIgnoreTheAlwaysActiveAndScrollFloats) {
    for (int type = 93; type <= 96; ++type) {
        SCOPED_TRACE(type);
        testsupport::Spawn(
            {.x = 400, .y = 300, .type = type, .respawn = 1.0f, .activateScroll = 1.0f, .alwaysActive = 1.0f},
            manager);
        EXPECT_EQ(Last().AlwaysActive, 0);
        EXPECT_EQ(Last().ActivateScroll, 0);
        EXPECT_EQ(Last().Respawns, 1);
        EXPECT_EQ(Last().IsActive, 0);
        testsupport::Spawn({.x = 400, .y = 300, .type = type, .startActive = 1.0f}, manager);
        EXPECT_EQ(Last().IsActive, 1);
        // Zones stand 20 pixels up from their cell centre.
        EXPECT_FLOAT_EQ(Last().X, 400.0f);
        EXPECT_FLOAT_EQ(Last().Y, 280.0f);
    }
}

TEST_F(ObjectFactoryTest, PositionByType) {
    const struct {
        int type;
        float x, y;
    } cases[] = {
        {148, 239, 159},                   // top-left corner on the cell's: 220 - 20 + 39, 140 - 20 + 39
        {149, 240, 160},                   // half size 40 x 40
        {210, 220, 170},                   // y + 30
        {211, 220, 170}, {123, 240, 160},  // x + 20, y + 20
        {93, 220, 120},                    // y - 20
        {1, 220, 140},   {44, 220, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Create(c.type, 220, 140);
        EXPECT_FLOAT_EQ(Last().X, c.x);
        EXPECT_FLOAT_EQ(Last().Y, c.y);
        EXPECT_FLOAT_EQ(Last().HomeX, c.x);
        EXPECT_FLOAT_EQ(Last().HomeY, c.y);
    }
}

TEST_F(ObjectFactoryTest, WorldMapObjectsGetTheirCellAsAngleAndParam2) {
    g_Scene = eScene::StageSelect;
    for (int type = 240; type <= 243; ++type) {
        testsupport::Spawn({.x = 200, .y = 360, .type = type, .angle = 9.0f, .param2 = 9.0f}, manager);
        const cEnemyObjectBase& o = *manager.WorldMapObjects.back();
        EXPECT_FLOAT_EQ(o.Angle, 2.0f) << type;   // (200 - 40) / 80
        EXPECT_FLOAT_EQ(o.Param2, 4.0f) << type;  // (360 - 40) / 80
    }
    testsupport::Spawn({.x = 250, .y = 330, .type = 240}, manager);
    EXPECT_FLOAT_EQ(manager.WorldMapObjects.back()->Angle, 2.625f);   // 210 / 80
    EXPECT_FLOAT_EQ(manager.WorldMapObjects.back()->Param2, 3.625f);  // 290 / 80
}

TEST_F(ObjectFactoryTest, LevelScalingRunsOnEveryObject) {
    // ToughKurage: Hp 5, Exp 3. Slot bonus 0, hazard level 1, random 0 to 2: level 1, 2 or 3.
    Create(5, 100, 100);
    const cEnemyObjectBase& o = Last();
    ASSERT_GE(o.Level, 1);
    ASSERT_LE(o.Level, 3);
    // 1: 0.05 + 3.5; 2: 0.2 + 7; 3: 0.45 + 10.5.
    const float hp[] = {3.55f, 7.2f, 10.95f};
    const int exp[] = {1, 4, 5};  // 3/2 + 0, 6/2 + 1, 9/2 + 1
    EXPECT_FLOAT_EQ(o.Hp, hp[o.Level - 1]);
    EXPECT_FLOAT_EQ(o.MaxHp, o.Hp);
    EXPECT_EQ(o.Exp, exp[o.Level - 1]);
}

TEST_F(ObjectFactoryTest, SharedIdsMakeEqualObjects) {
    const auto makeBoth = [&](int a, int b) {
        SeedRandom(99);
        Create(a, 140, 100);
        SeedRandom(99);
        Create(b, 140, 100);
        const cEnemyObjectBase& x = *manager.Objects[manager.Objects.size() - 2];
        const cEnemyObjectBase& y = *manager.Objects.back();
        SCOPED_TRACE(testing::Message() << a << " and " << b);
        EXPECT_EQ(typeid(x), typeid(y));
        EXPECT_EQ(FindObjectType(a).Class, FindObjectType(b).Class);
        EXPECT_EQ(x.Kind, y.Kind);
        EXPECT_EQ(x.Level, y.Level);
        EXPECT_FLOAT_EQ(x.Hp, y.Hp);
        EXPECT_EQ(x.Exp, y.Exp);
        EXPECT_FLOAT_EQ(x.ContactDamage, y.ContactDamage);
        EXPECT_FLOAT_EQ(x.Radius, y.Radius);
        EXPECT_FLOAT_EQ(x.HalfWidth, y.HalfWidth);
        EXPECT_EQ(x.Drops[0], y.Drops[0]);
        EXPECT_EQ(x.HurtsPlayer, y.HurtsPlayer);
        EXPECT_EQ(x.BoundsCheck, y.BoundsCheck);
        EXPECT_EQ(x.IsSolid, y.IsSolid);
        EXPECT_EQ(x.Id + 1, y.Id);
    };
    makeBoth(1, 44);
    makeBoth(65, 68);
    makeBoth(16, 430);
}

TEST_F(ObjectFactoryTest, SolidBlocksMarkTheCellOfTheirSpawnPosition) {
    const struct {
        int type;
        float x, y;
        int col, row;
        eGridCell cell;
    } cases[] = {
        {61, 20, 20, 0, 0, eGridCell::Solid},     // a Bane: IsSolidBlock and IsSolid
        {61, 59.9f, 20, 0, 0, eGridCell::Solid},  // 39.9 / 40 truncates to 0
        {61, 60, 60, 1, 1, eGridCell::Solid},
        {62, 15980, 100, 399, 2, eGridCell::Solid},  // the last column
        {21, 220, 140, 5, 3, eGridCell::Platform},   // a FallLift: IsSolidBlock and IsPlatformBlock
        {148, 220, 140, 5, 3, eGridCell::Empty},     // solid but no block: no cell, GridCol stays -1
        {50, 220, 140, 5, 3, eGridCell::Empty},      // a block that is neither solid nor platform
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.x);
        g_GameState.ClearCollisionGrid();
        Create(c.type, c.x, c.y);
        const cEnemyObjectBase& o = Last();
        EXPECT_EQ(g_GameState.GetGridCell(c.col, c.row), c.cell);
        if (o.IsSolidBlock) {
            EXPECT_EQ(o.GridCol, c.col);
            EXPECT_EQ(o.GridRow, c.row);
        } else {
            EXPECT_EQ(o.GridCol, -1);
            EXPECT_EQ(o.GridRow, -1);
        }
    }
    // The cell comes from the spawn position, not the adjusted one: a DossunKedama (149) placed at cell
    // (5, 3) stands at (240, 160), still cell 5, 3.
    g_GameState.ClearCollisionGrid();
    Create(149, 220, 140);
    EXPECT_EQ(Last().GridCol, 5);
    EXPECT_EQ(Last().GridRow, 3);
}

TEST_F(ObjectFactoryTest, BlocksOutsideTheGridMarkNothing) {
    const struct {
        float x, y;
        int col, row;
    } cases[] = {
        {16020, 100, 400, 2},                         // one column past the grid: (16020 - 20) / 40 = 400
        {100, 16020, 2, 400},    {-100, 100, -3, 2},  // -120 / 40
        {-19, 100, 0, 2},     // -39 / 40 truncates toward zero: column 0, inside, marked
        {kNaN, 100, -1, -1},  // no cell at all
        {100, INFINITY, -1, -1}, {1e30f, 100, -1, -1},  // beyond any int
        {100, -1e30f, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        g_GameState.ClearCollisionGrid();
        Create(61, c.x, c.y);
        const cEnemyObjectBase& o = Last();
        EXPECT_EQ(o.GridCol, c.col);
        EXPECT_EQ(o.GridRow, c.row);
        int marked = 0;
        for (int col = 0; col < 400; ++col)
            for (int row = 0; row < 400; ++row)
                marked += g_GameState.GetGridCell(col, row) != eGridCell::Empty;
        const bool inside = c.col >= 0 && c.col < 400 && c.row >= 0 && c.row < 400;
        EXPECT_EQ(marked, inside ? 1 : 0);
    }
}

// The pickups that carry what the heroine paid for or earned are made on a full stage: a spell's magic
// medal (13), a 1-up (15), a heart (16) and the heart of a defeat (430, the LifeUP class). Every other class
// is refused there, as the balloon after a map of 2,000 objects is.
TEST_F(ObjectFactoryTest, PickupsThatCarryProgressAreMadeOnAFullStage) {
    for (size_t i = 0; i < CharacterManager::ObjectLimit; ++i) Create(1, 100, 100);
    const int nextId = manager.NextObjectId;
    const struct {
        int type;
        bool made;
    } cases[] = {{13, true}, {15, true}, {16, true}, {430, true}, {208, false}, {1, false}, {10, false}};
    size_t count = CharacterManager::ObjectLimit;
    int id = nextId;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CharacterManager::MadeBeyondLimit(c.type), c.made);
        testsupport::Spawn({.x = 300, .y = 100, .type = c.type, .param = 104, .startActive = 1.0f}, manager);
        count += c.made ? 1 : 0;
        id += c.made ? 1 : 0;
        ASSERT_EQ(manager.Objects.size(), count);
        EXPECT_EQ(manager.NextObjectId, id);
        if (c.made) {
            EXPECT_EQ(Last().TypeId, c.type);
        }
    }
}

// Past the bound the pickups have a room of their own of 100 objects, shared by every class of them: a stage
// holds at most 2,100 through the factory. Only a shop's paid medal is made past that room.
TEST_F(ObjectFactoryTest, PickupsPastTheBoundStopAtARoomOfTheirOwn) {
    auto logLines = [] {
        int n = 0;
        for (const std::string& line : reckit::Core().log)
            n += line.find("live objects") != std::string::npos;
        return n;
    };
    for (int i = 0; i < 2000; ++i) Create(1, 100, 100);
    for (int i = 0; i < 99; ++i) Create(13, 300, 100);
    ASSERT_EQ(manager.Objects.size(), 2099u);
    EXPECT_EQ(logLines(), 0);
    const struct {
        int type;
        bool paid;
        size_t after;  // Objects' size after the call
    } cases[] = {
        {16, false, 2100},  // the last of the room
        {13, false, 2100},  {15, false, 2100}, {16, false, 2100},
        {430, false, 2100}, {1, false, 2100},  {13, true, 2101},  // the shop's medal
        {13, true, 2102},                                         // and the next one
        {430, false, 2102},
    };
    int id = manager.NextObjectId;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.paid ? " paid" : ""));
        const size_t before = manager.Objects.size();
        const stObjectSpawn spawn{.x = 300, .y = 100, .type = c.type, .param = 13, .startActive = 1.0f};
        if (c.paid) {
            manager.SpawnPaidPickup(spawn);
        } else {
            manager.SpawnObject(spawn);
        }
        ASSERT_EQ(manager.Objects.size(), c.after);
        id += c.after > before ? 1 : 0;
        EXPECT_EQ(manager.NextObjectId, id);  // a refusal spends no id
        if (c.after > before) {
            EXPECT_EQ(Last().TypeId, c.type);
        }
    }
    EXPECT_EQ(logLines(), 1);  // the first refusal only
    // Once the count is below 2,100 again there is room for one more pickup, and for nothing else.
    manager.Objects.resize(2099);
    Create(1, 100, 100);
    EXPECT_EQ(manager.Objects.size(), 2099u);
    Create(15, 100, 100);
    EXPECT_EQ(manager.Objects.size(), 2100u);
    EXPECT_EQ(Last().TypeId, 15);
}

TEST_F(ObjectFactoryTest, ChatterBalloonWaitsWhileABalloonIsOpen) {
    g_GameState.BalloonOpen = 1;
    testsupport::Spawn({.x = 100, .y = 100, .type = 208, .param = 104, .startActive = 1.0f}, manager);
    EXPECT_TRUE(manager.Objects.empty());
    EXPECT_EQ(manager.NextObjectId, 7);
    g_GameState.BalloonOpen = 0;
    testsupport::Spawn({.x = 100, .y = 100, .type = 208, .param = 104, .startActive = 1.0f}, manager);
    ASSERT_EQ(manager.Objects.size(), 1u);
    EXPECT_EQ(Last().Kind, 208);
    EXPECT_EQ(Last().Param, 104);
}

TEST_F(ObjectFactoryTest, PlayHoldsAtMost2000LiveObjects) {
    auto logLines = [] {
        int n = 0;
        for (const std::string& line : reckit::Core().log)
            n += line.find("2000 live objects") != std::string::npos;
        return n;
    };
    for (int i = 0; i < 2000; ++i) Create(1, 100, 100);
    ASSERT_EQ(manager.Objects.size(), 2000u);
    EXPECT_EQ(manager.NextObjectId, 2007);
    EXPECT_EQ(logLines(), 0);
    // Beyond: nothing is made and no id spent, whatever the class but the pickups that carry progress
    // (PickupsThatCarryProgressAreMadeOnAFullStage); the refusal is logged once.
    for (int type : {1, 44, 12, 208}) {
        Create(type, 100, 100);
        EXPECT_EQ(manager.Objects.size(), 2000u) << type;
        EXPECT_EQ(manager.NextObjectId, 2007) << type;
    }
    EXPECT_EQ(logLines(), 1);
    // The boss slot, the coin pool and the world map are not the list: they still take theirs.
    Create(253, 500, 500);
    EXPECT_NE(g_Boss, nullptr);
    Create(17, 100, 100);
    int coins = 0;
    for (const Coin* c : manager.Coins) coins += c->IsActive;
    EXPECT_EQ(coins, 1);
    g_Scene = eScene::Title;
    Create(1, 100, 100);
    EXPECT_EQ(manager.WorldMapObjects.size(), 1u);
    // Once one is gone there is room for one again.
    g_Scene = eScene::InGame;
    manager.Objects.pop_back();
    Create(44, 100, 100);
    EXPECT_EQ(manager.Objects.size(), 2000u);
    EXPECT_EQ(Last().Kind, 1);
    Create(44, 100, 100);
    EXPECT_EQ(manager.Objects.size(), 2000u);
    EXPECT_EQ(logLines(), 1);
}

TEST_F(ObjectFactoryTest, SceneDecidesWhereTheObjectGoes) {
    g_Scene = eScene::Title;
    Create(1, 100, 100);
    EXPECT_EQ(manager.WorldMapObjects.size(), 1u);
    g_Scene = eScene::StageSelect;
    Create(240, 120, 120);
    EXPECT_EQ(manager.WorldMapObjects.size(), 2u);
    EXPECT_TRUE(manager.Objects.empty());
    EXPECT_EQ(manager.NextObjectId, 9);
    for (int scene :
         std::initializer_list<int>{eScene::Config, eScene::KeyConfig, eScene::UpdatePrompt, 4, -1}) {
        g_Scene = scene;
        const int before = manager.NextObjectId;
        Create(1, 100, 100);
        EXPECT_TRUE(manager.Objects.empty()) << scene;
        EXPECT_EQ(manager.WorldMapObjects.size(), 2u) << scene;
        EXPECT_EQ(manager.NextObjectId, before + 1) << scene;  // destroyed at once, the id is spent
    }
    g_Scene = eScene::InGame;
    Create(1, 100, 100);
    EXPECT_EQ(manager.Objects.size(), 1u);
    EXPECT_EQ(Last().Id, 14);
}

// A boss the test put in the slot, which notes when it is destroyed and what the slot held then.
class RecordingBoss : public cBossBase {
public:
    explicit RecordingBoss(std::vector<const cBossBase*>* slotAtDestruction) : m_Log(slotAtDestruction) {}
    ~RecordingBoss() override { m_Log->push_back(g_Boss.get()); }

private:
    std::vector<const cBossBase*>* m_Log;
};

TEST_F(ObjectFactoryTest, BossIdReplacesTheBossInTheSlot) {
    Create(253, 500, 500);
    ASSERT_NE(g_Boss, nullptr);
    EXPECT_NE(dynamic_cast<Boss_2World*>(g_Boss.get()), nullptr);

    std::vector<const cBossBase*> slotAtDestruction;
    g_Boss = std::make_unique<RecordingBoss>(&slotAtDestruction);
    manager.CreateObject(640, 480, 259, 3, 1.5f, 100.0f, 2.5f, 4, 5, 6, 7, 8, 9, 10.5f, 11.0f, 12.0f, 13.0f,
                         14.0f);
    // The old boss was destroyed while the slot was already empty.
    ASSERT_EQ(slotAtDestruction.size(), 1u);
    EXPECT_EQ(slotAtDestruction[0], nullptr);
    ASSERT_NE(g_Boss, nullptr);
    const cBossBase* boss = g_Boss.get();
    EXPECT_NE(dynamic_cast<const Boss_5World*>(boss), nullptr);
    EXPECT_FLOAT_EQ(boss->X, 640.0f);
    EXPECT_FLOAT_EQ(boss->DrawY, 480.0f);
    EXPECT_EQ(boss->Param, 3);
    EXPECT_FLOAT_EQ(boss->Vx, 1.5f);
    EXPECT_FLOAT_EQ(boss->Angle, 100.0f);
    EXPECT_FLOAT_EQ(boss->Param2, 2.5f);
    EXPECT_EQ(boss->ParamD, 4);
    EXPECT_EQ(boss->ParamE, 5);
    EXPECT_EQ(boss->ParamF, 6);
    EXPECT_EQ(boss->ParamA, 7);
    EXPECT_EQ(boss->ParamB, 8);
    EXPECT_EQ(boss->ParamC, 9);
    EXPECT_FLOAT_EQ(boss->ParamG, 10.5f);
    EXPECT_FLOAT_EQ(boss->RespawnParam, 11.0f);
    EXPECT_FLOAT_EQ(boss->ActivateScrollParam, 12.0f);
    EXPECT_FLOAT_EQ(boss->AlwaysActiveParam, 13.0f);
    EXPECT_FLOAT_EQ(boss->StartActiveParam, 14.0f);
    // Nothing else of an object's making: no id, no home values, no flags, no level scaling, no list.
    EXPECT_EQ(boss->Id, 0);
    EXPECT_EQ(boss->HomeParam, 0);
    EXPECT_EQ(boss->HomeParamA, 0);
    EXPECT_FLOAT_EQ(boss->HomeVx, 0.0f);
    EXPECT_EQ(boss->Respawns, 0);
    EXPECT_EQ(boss->AlwaysActive, 0);
    EXPECT_EQ(boss->IsActive, 0);
    EXPECT_EQ(boss->Level, 1);
    EXPECT_FLOAT_EQ(boss->Hp, 200.0f);  // her constructor's first phase, unscaled
    EXPECT_TRUE(manager.Objects.empty());
    EXPECT_EQ(manager.NextObjectId, 7);
}

TEST_F(ObjectFactoryTest, BossIdsFillTheSlotInEveryScene) {
    const int bosses[] = {250, 251, 253, 255, 259, 261};
    for (int scene : std::initializer_list<int>{eScene::InGame, eScene::Title, eScene::Config}) {
        g_Scene = scene;
        for (int type : bosses) {
            Create(type, 0, 0);
            ASSERT_NE(g_Boss, nullptr);
            if (type == 251) {
                EXPECT_NE(dynamic_cast<const Boss_1World*>(g_Boss.get()), nullptr);
            } else if (type == 253) {
                EXPECT_NE(dynamic_cast<const Boss_2World*>(g_Boss.get()), nullptr);
            } else if (type == 259) {
                EXPECT_NE(dynamic_cast<const Boss_5World*>(g_Boss.get()), nullptr);
            } else if (type == 255) {
                EXPECT_NE(dynamic_cast<const Boss_3World*>(g_Boss.get()), nullptr);
            } else if (type == 261) {
                EXPECT_NE(dynamic_cast<const Boss_6World*>(g_Boss.get()), nullptr);
            } else {
                EXPECT_EQ(type, 250);
                EXPECT_NE(dynamic_cast<const Boss_1ststage01*>(g_Boss.get()), nullptr);
            }
        }
    }
    EXPECT_TRUE(manager.WorldMapObjects.empty());
    EXPECT_EQ(manager.NextObjectId, 7);
}

// A class has a create routine for its own place only: a list class for the lists, a boss class for the
// boss slot. Asked for anything else (None included) the routines make nothing.
TEST_F(ObjectFactoryTest, CreateRoutinesMakeNothingOutsideTheirPlace) {
    EXPECT_NE(CreateObjectOfClass(eObjectClass::NormalKurage), nullptr);
    EXPECT_NE(CreateBossOfClass(eObjectClass::Boss_1World), nullptr);
    for (eObjectClass cls : {eObjectClass::None, eObjectClass::Boss_1World, eObjectClass::Boss_1ststage01}) {
        SCOPED_TRACE(ObjectClassName(cls));
        EXPECT_EQ(CreateObjectOfClass(cls), nullptr);
    }
    for (eObjectClass cls :
         {eObjectClass::None, eObjectClass::NormalKurage, eObjectClass::World3Boss_Marin}) {
        SCOPED_TRACE(ObjectClassName(cls));
        EXPECT_EQ(CreateBossOfClass(cls), nullptr);
    }
}

// Every class of the type table has its create routine: each list class makes an object, each boss class a
// boss. The pooled classes are built at game start and have none.
TEST_F(ObjectFactoryTest, EveryClassOfTheTableHasItsCreateRoutine) {
    std::set<eObjectClass> listed;
    for (const stObjectTypeRow& row : kObjectTypeRows) {
        SCOPED_TRACE(row.Type);
        if (row.Makes == eObjectMakes::Object) {
            listed.insert(row.Class);
            EXPECT_NE(CreateObjectOfClass(row.Class), nullptr) << ObjectClassName(row.Class);
        } else if (row.Makes == eObjectMakes::Boss) {
            listed.insert(row.Class);
            EXPECT_NE(CreateBossOfClass(row.Class), nullptr) << ObjectClassName(row.Class);
        }
    }
    // 193 list classes and 6 bosses; the two pooled classes make nothing here.
    EXPECT_EQ(listed.size(), 199u);
    for (eObjectClass cls : {eObjectClass::EnemyBullet, eObjectClass::Coin}) {
        EXPECT_EQ(CreateObjectOfClass(cls), nullptr);
        EXPECT_EQ(CreateBossOfClass(cls), nullptr);
    }
}

TEST_F(ObjectFactoryTest, GameStartGivesThePooledObjectsTheirRows) {
    CharacterManager fresh;
    fresh.FillPools();
    for (const EnemyBullet* b : {fresh.EnemyBullets.front(), fresh.EnemyBullets.back()}) {
        EXPECT_EQ(b->Kind, 400);
        EXPECT_FLOAT_EQ(b->Radius, 10.0f);
        EXPECT_EQ(b->Work0, 5);
        EXPECT_EQ(b->AlwaysActive, 1);
        EXPECT_EQ(b->VanishOffScreen, 1);
    }
    for (const Coin* c : {fresh.Coins.front(), fresh.Coins.back()}) {
        EXPECT_EQ(c->Kind, 17);
        EXPECT_FLOAT_EQ(c->Radius, 17.0f);
        EXPECT_FLOAT_EQ(c->HalfWidth, 18.0f);
        EXPECT_FLOAT_EQ(c->Bounce, 0.9f);
        EXPECT_EQ(c->IsSolidBlock, 1);
        EXPECT_EQ(c->NoContact, 1);
        EXPECT_EQ(c->StandsOnObjects, 0);
    }
}

// The kind number of every list object the factory makes, by type id, and the six ids of the boss slot.
// Several classes share a kind (a coin and a LifeUP are 17, a MinimumKobito counts as a jellyfish), and the
// blue big witch keeps kind 0.
struct stIdKinds {
    std::vector<int> ids;
    int kind;
};
const stIdKinds kKindsById[] = {
    // Enemies
    {{1, 44, 45}, 1},
    {{2}, 2},
    {{3}, 3},
    {{4}, 4},
    {{5}, 5},
    {{6}, 6},
    {{7}, 7},
    {{26}, 26},
    {{27}, 27},
    {{28}, 28},
    {{29}, 29},
    {{30}, 30},
    {{31}, 31},
    {{32}, 32},
    {{33}, 33},
    {{34}, 34},
    {{40, 41, 145}, 40},
    {{42}, 42},
    {{43}, 43},
    {{46}, 46},
    {{47}, 47},
    {{48}, 48},
    {{80, 126}, 80},
    {{81}, 81},
    {{82}, 82},
    {{83, 84, 85, 86, 88, 89}, 83},
    {{87}, 87},
    {{93}, 81},
    {{94, 95, 96}, 82},
    {{100}, 100},
    {{101}, 101},
    {{102}, 102},
    {{105}, 105},
    {{106}, 106},
    {{108}, 108},
    {{109}, 109},
    {{110}, 111},
    {{111}, 110},
    {{112}, 112},
    {{113}, 113},
    {{141, 425, 131, 132, 133, 134, 135, 136}, 131},
    {{147, 513}, 147},
    {{148, 36}, 149},
    {{149}, 148},
    {{165}, 165},
    {{166}, 0},
    {{167}, 167},
    {{168}, 168},
    {{169}, 169},
    {{170}, 170},
    {{171}, 171},
    {{172}, 172},
    {{173}, 173},
    {{184}, 184},
    {{189}, 189},
    {{190}, 190},
    {{191}, 191},
    {{192}, 192},
    {{193}, 193},
    {{194}, 194},
    {{195}, 195},
    {{196}, 196},
    {{197}, 197},
    {{198}, 94},
    {{216}, 216},
    {{231}, 231},
    {{232}, 232},
    {{233}, 233},
    {{234}, 234},
    {{235}, 236},
    {{420}, 420},
    {{421}, 421},
    // Shots that are objects of their own, and the heroine's bomb
    {{405}, 405},
    {{406}, 406},
    {{407, 212}, 212},
    {{408}, 408},
    {{409}, 409},
    {{410}, 410},
    {{411}, 411},
    {{412}, 412},
    {{427}, 427},
    {{431}, 431},
    {{506}, 506},
    {{509, 510}, 509},
    {{512}, 512},
    {{514}, 514},
    // Gimmicks, talk objects and world-map objects
    {{9, 137, 138}, 137},
    {{10}, 10},
    {{12}, 12},
    {{13}, 13},
    {{19, 206}, 206},
    {{20}, 20},
    {{21}, 21},
    {{22}, 22},
    {{23, 24}, 23},
    {{25, 124}, 25},
    {{35}, 35},
    {{37}, 37},
    {{38}, 38},
    {{49}, 49},
    {{50, 51, 52, 53, 54, 55, 60}, 50},
    {{56, 57, 58, 59}, 51},
    {{61, 62, 63, 64}, 61},
    {{65, 66, 67, 68, 69, 70, 71, 72}, 64},
    {{73}, 73},
    {{74}, 74},
    {{75}, 75},
    {{76, 77}, 76},
    {{78, 97, 98, 117, 118}, 78},
    {{79}, 79},
    {{90}, 90},
    {{99}, 99},
    {{114}, 114},
    {{120, 121}, 120},
    {{122}, 122},
    {{123}, 123},
    {{127}, 127},
    {{128}, 128},
    {{129}, 129},
    {{130}, 130},
    {{139}, 85},
    {{142}, 142},
    {{143}, 143},
    {{144}, 144},
    {{150, 157, 158}, 150},
    {{151, 152, 153, 154, 155, 156}, 151},
    {{160, 161, 162, 163}, 102},
    {{164}, 164},
    {{174, 175, 176, 177, 178, 179}, 174},
    {{180, 181, 182, 183}, 180},
    {{186}, 186},
    {{187}, 187},
    {{200, 247}, 200},
    {{201}, 201},
    {{202}, 202},
    {{208}, 208},
    {{209}, 72},
    {{210, 211}, 210},
    {{213}, 213},
    {{214}, 214},
    {{215}, 215},
    {{217}, 217},
    {{218}, 218},
    {{219}, 219},
    {{220}, 220},
    {{226}, 226},
    {{229, 230}, 229},
    {{240, 243}, 240},
    {{241}, 241},
    {{242}, 242},
    {{423}, 423},
    {{424}, 424},
    {{426}, 426},
    {{432}, 432},
    {{428}, 428},
    {{500}, 500},
    {{507}, 507},
    {{508}, 508},
    {{511}, 511},
    // Items, events and the twin parts of the world-3 boss
    {{15}, 15},
    {{16, 430}, 17},
    {{125}, 125},
    {{207}, 207},
    {{225}, 225},
    {{227, 270}, 227},
    {{248}, 248},
    {{249}, 249},
    {{274}, 274},
    {{275}, 275},
    {{429}, 429},
};
const int kBossIds[] = {250, 251, 253, 255, 259, 261};

TEST_F(ObjectFactoryTest, EveryIdThatMakesSomethingHasItsKind) {
    std::set<int> made;
    for (const stIdKinds& row : kKindsById) {
        for (int type : row.ids) {
            SCOPED_TRACE(type);
            EXPECT_TRUE(made.insert(type).second) << "listed twice";
            manager.Objects.clear();
            Create(type, 100, 100);
            ASSERT_EQ(manager.Objects.size(), 1u);
            EXPECT_EQ(Last().Kind, row.kind);
        }
    }
    for (int type : kBossIds) {
        SCOPED_TRACE(type);
        made.insert(type);
        g_Boss.reset();
        Create(type, 100, 100);
        ASSERT_NE(g_Boss, nullptr);
    }
    // Id 17 takes a coin (kind 17) from the pool.
    made.insert(17);
    manager.Objects.clear();
    Create(17, 100, 100);
    EXPECT_TRUE(manager.Objects.empty());
    int activeCoins = 0;
    for (const Coin* c : manager.Coins) {
        if (!c->IsActive) continue;
        ++activeCoins;
        EXPECT_EQ(c->Kind, 17);
    }
    EXPECT_EQ(activeCoins, 1);
    // 254 ids make something; every other id of 0-514 makes nothing.
    EXPECT_EQ(made.size(), 254u);
    for (int type = 0; type <= 514; ++type) {
        if (made.count(type)) continue;
        g_Boss.reset();
        manager.Objects.clear();
        Create(type, 100, 100);
        EXPECT_TRUE(manager.Objects.empty()) << type;
        EXPECT_EQ(g_Boss, nullptr) << type;
    }
}

}  // namespace
