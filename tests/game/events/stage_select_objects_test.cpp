// The world-map markers made by the factory: their classes and constructor values.
#include "game/events/stage_select_objects.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "tests/support/game_fixture.h"

namespace {

// Spawns one world-map marker per table row through the factory and checks the class and values it
// ends up with. The object list is emptied before each spawn, so its single entry must be the
// marker of the current row.
class StageSelectObjectsTest : public testsupport::GameFixture {};

// Wraps the cast in a plain function, so a table row can name a class by function pointer. An
// object of a class derived from T passes as well.
template <class T>
bool Is(const cEnemyObjectBase& o) {
    return dynamic_cast<const T*>(&o) != nullptr;
}

TEST_F(StageSelectObjectsTest, IdsMakeTheirClassesWithTheirRowValues) {
    g_Scene = eScene::InGame;
    struct stCase {
        int type;
        int kind;
        float radius;
        bool (*isClass)(const cEnemyObjectBase&);
    };
    // Kind, HP 1, radius, a 20 x 20 half box, always active.
    const stCase cases[] = {
        {240, 240, 40.0f, Is<StageSelect_Stage>},
        {243, 240, 40.0f, Is<StageSelect_Stage>},
        {241, 241, 40.0f, Is<StageSelect_Road>},
        {242, 242, 48.0f, Is<StageSelect_Shop>},
    };
    for (const stCase& c : cases) {
        cCharacterManagerObj.Objects.clear();
        testsupport::Spawn({.x = 200, .y = 200, .type = c.type});
        // Stops the test when nothing was made, because back() on an empty list is undefined.
        ASSERT_EQ(cCharacterManagerObj.Objects.size(), 1u) << c.type;
        const cEnemyObjectBase& o = *cCharacterManagerObj.Objects.back();
        EXPECT_TRUE(c.isClass(o)) << c.type;
        EXPECT_EQ(o.Kind, c.kind) << c.type;
        EXPECT_EQ(o.Radius, c.radius) << c.type;
        EXPECT_EQ(o.HalfWidth, 20.0f) << c.type;
        EXPECT_EQ(o.HalfHeight, 20.0f) << c.type;
        EXPECT_EQ(o.AlwaysActive, 1) << c.type;
    }
}

}  // namespace
