// The staff roll's credit pictures.
#include <gtest/gtest.h>

#include <string>

#include "game/core/character_manager.h"
#include "game/events/events.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/reactive_fixture.h"

namespace {

using gimmicktest::ReactFixture;
using namespace MagicKind;

class CreditTest : public ReactFixture {};

// The spell a picture carries.
TEST_F(CreditTest, CarriedSpells) {
    struct Case {
        int Picture, Spell;
    } cases[] = {{7, 41}, {17, 40}, {23, 39}, {29, 38}, {30, 37}, {19, 35}, {26, 36}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        auto& picture = MakeAs<StaffRollObj>(247, 1000, 300, c.Picture, -1);
        picture.Frame = 1;
        picture.Act();
        EXPECT_EQ(picture.Medals, c.Spell) << c.Picture;
        EXPECT_FLOAT_EQ(picture.Vy, -1.0f);
        EXPECT_FLOAT_EQ(picture.Vx, 0.0f);
        EXPECT_FLOAT_EQ(picture.Y, 299.0f);
    }
}

// Standing on a rising picture carries her up; with her feet at or below the view's bottom it does not.
TEST_F(CreditTest, CarriesHerUpInsideTheView) {
    struct Case {
        float ViewTop;
        bool Carried;
    } cases[] = {{0, true}, {-548, true}, {-549, false}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        SetView(0, c.ViewTop);                                        // bottom at ViewTop + 720
        auto& picture = MakeAs<StaffRollObj>(247, 1000, 300, 3, -1);  // top 172
        picture.Frame = 1;
        picture.Act();  // top 171
        PlayerBox(985, 1015, 117, 171, true);
        g_Player.Vy = 0;
        picture.CheckCollision();
        EXPECT_EQ(picture.Rider, 1);
        ++picture.Frame;
        picture.Act();  // top 170
        EXPECT_FLOAT_EQ(g_Player.Y, c.Carried ? 143.0f : 144.0f) << c.ViewTop;
    }
}

// The picture is neither solid nor a platform: a rider whose own fall took her 2 px into its top (still
// within the rider test's 1 + 3) is carried up 1 and stood on the top with her fall speed gone (her centre 27
// above it); a jumping rider keeps her motion, the picture's speed added to her Vy.
TEST_F(CreditTest, StandsHerOnItsTop) {
    struct Case {
        bool Jumping;
        float Y, Vy;
    } cases[] = {{false, 143.0f, 0.0f}, {true, 146.0f, 1.0f}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        SetView(0, 0);
        auto& picture = MakeAs<StaffRollObj>(247, 1000, 300, 3, -1);  // top 172
        picture.Frame = 1;
        picture.Act();                          // top 171
        PlayerBox(985, 1015, 119, 173, false);  // centre 146
        g_Player.Vy = 2;
        g_Player.Jumping = c.Jumping ? 1 : 0;
        picture.CheckCollision();
        EXPECT_EQ(picture.Rider, 1);
        ++picture.Frame;
        picture.Act();  // top 170
        EXPECT_FLOAT_EQ(g_Player.Y, c.Y) << c.Jumping;
        EXPECT_FLOAT_EQ(g_Player.Vy, c.Vy) << c.Jumping;
        EXPECT_EQ(g_Player.OnGround, 1);
        if (!c.Jumping) {
            EXPECT_FLOAT_EQ(g_Player.BoxBottom, picture.Top);
        }
    }
    g_Player.Jumping = 0;
}

// A basic shot knocks the carried medal out of it (once); the picture takes the damage like an enemy.
TEST_F(CreditTest, ShotKnocksTheMedalOut) {
    auto& picture = MakeAs<StaffRollObj>(247, 1000, 300, 7);
    picture.Hp = 50;
    picture.Frame = 1;
    picture.Act();
    auto& shot = PlayerShot(0, 1000, 300, 0, 1);
    shot.Damage = 2;
    picture.CheckCollision();
    EXPECT_EQ(picture.Medals, 0);
    ASSERT_EQ(cCharacterManagerObj.Objects.size(), 2u);
    const cEnemyObjectBase& medal = *cCharacterManagerObj.Objects.back();
    EXPECT_EQ(medal.Kind, 13);
    EXPECT_EQ(medal.Param, 41);
    EXPECT_FLOAT_EQ(picture.Hp, 48.0f);
}

// In reversed gravity the rider test is mirrored and the picture stays the same.
TEST_F(CreditTest, ReversedGravityKeepsThePicture) {
    g_GameState.GravitySign = -1;
    auto& picture = MakeAs<StaffRollObj>(247, 1000, 300, 3, 1);
    picture.Frame = 1;
    picture.Act();  // Vy 1; top 429 (the edge against gravity)
    PlayerBox(985, 1015, 483, picture.Top, true);
    g_Player.Vy = 0;
    picture.CheckCollision();
    EXPECT_EQ(picture.Rider, 1);
    EXPECT_EQ(picture.Param, 3);
    g_GameState.GravitySign = 1;
}

}  // namespace
