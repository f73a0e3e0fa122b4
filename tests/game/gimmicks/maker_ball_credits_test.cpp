// The medal maker, the rolling ball and the credit pictures.
#include <gtest/gtest.h>

#include <string>

#include "game/core/character_manager.h"
#include "game/events/events.h"
#include "game/gimmicks/water.h"
#include "game/items/medals.h"
#include "game/player/player.h"
#include "game/player/spell_objects.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/reactive_fixture.h"

namespace {

using gimmicktest::ReactFixture;
using namespace MagicKind;

class MakerTest : public ReactFixture {
protected:
    void SetUp() override {
        ReactFixture::SetUp();
        maker = &MakeAs<MedalMaker>(10, 600, 600, Fire);
    }

    // Medals of the maker's spell: the one on the maker is at (600, 535).
    static int MedalsOn() {
        int n = 0;
        for (const auto& o : cCharacterManagerObj.Objects)
            n += o->Kind == 13 && o->DrawX == 600 && o->DrawY == 535 && !o->IsDead;
        return n;
    }

    // Runs `frames` frames of the maker's Act; returns the frames (its Frame count) it made a medal on.
    std::string Run(int frames) {
        std::string made;
        for (int f = 0; f < frames; ++f) {
            ++maker->Frame;
            const int frame = maker->Frame;
            const size_t before = cCharacterManagerObj.Objects.size();
            maker->Act();
            if (cCharacterManagerObj.Objects.size() != before) made += std::to_string(frame) + " ";
        }
        return made;
    }

    MedalMaker* maker = nullptr;
};

// The first medal at Frame 60, fixed (ParamD 1) on the maker; none more while it lies there.
TEST_F(MakerTest, FirstMedalAt60NoneWhileOneLies) {
    EXPECT_EQ(Run(60), "60 ");
    EXPECT_EQ(MedalsOn(), 1);
    const cEnemyObjectBase& medal = *cCharacterManagerObj.Objects.back();
    EXPECT_EQ(medal.Param, Fire);
    EXPECT_EQ(medal.ParamD, 1);
    EXPECT_EQ(medal.IsActive, 1);
    EXPECT_EQ(maker->Frame, -120);
    EXPECT_EQ(CountEffects(71), 1);
    EXPECT_EQ(Run(2000), "");
    EXPECT_EQ(MedalsOn(), 1);
}

// A taken medal comes back at the next 60-frame check, at least 180 frames after the last one was made.
TEST_F(MakerTest, TakenMedalComesBack) {
    Run(60);  // Frame -120
    cCharacterManagerObj.Objects.back()->IsDead = 1;
    cCharacterManagerObj.RemoveDeadObjects();
    EXPECT_EQ(Run(179), "");
    EXPECT_EQ(Run(1), "60 ");  // 180 frames after the first
}

// Six medals of its spell elsewhere stop it; five do not; other spells do not count.
TEST_F(MakerTest, SixElsewhereStopIt) {
    struct Case {
        int Same, Other;
        bool Makes;
    } cases[] = {{6, 0, false}, {5, 0, true}, {5, 3, true}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        maker = &MakeAs<MedalMaker>(10, 600, 600, Fire);
        for (int k = 0; k < c.Same; ++k) Make(13, 1000 + 100 * k, 300, Fire);
        for (int k = 0; k < c.Other; ++k) Make(13, 1000 + 100 * k, 200, Ice);
        EXPECT_EQ(Run(60) == "60 ", c.Makes) << c.Same << " " << c.Other;
    }
}

// While she holds the pick-up pose the maker's clock stays at -90.
TEST_F(MakerTest, PickUpPoseHoldsTheClock) {
    maker->Frame = 59;
    g_Player.ActionState = 106;
    maker->Draw();
    EXPECT_EQ(maker->Frame, -90);
    g_Player.ActionState = 0;
    maker->Frame = 59;
    maker->Draw();
    EXPECT_EQ(maker->Frame, 59);
}

class BallTest : public ReactFixture {
protected:
    void SetUp() override {
        ReactFixture::SetUp();
        g_Player.MagicDamage[36] = 4;  // x attack power 10 x 0.1: 4 a hit
    }
};

// Param 0 lasts 5 wall contacts and goes on the 6th, Param 1 on the 9th; both at Frame 900.
TEST_F(BallTest, WallContactsWearItOut) {
    struct Case {
        int Param;
        int Lasts;
    } cases[] = {{0, 5}, {1, 8}};
    for (const Case& c : cases) {
        auto& ball = MakeAs<KorokoroBall>(508, 2000, 300, c.Param);
        for (int k = 1; k <= c.Lasts; ++k) {
            ball.ClearContactFlags();
            ball.WallTouch = 1;
            ball.CheckCollision();
            EXPECT_FALSE(ball.IsDead) << c.Param << " contact " << k;
        }
        ball.ClearContactFlags();
        ball.CheckCollision();  // no contact this frame
        EXPECT_FALSE(ball.IsDead) << c.Param;
        ball.WallTouch = 1;
        ball.CheckCollision();
        EXPECT_TRUE(ball.IsDead) << c.Param;
        auto& old = MakeAs<KorokoroBall>(508, 2000, 300, c.Param);
        old.Frame = 899;
        old.CheckCollision();
        EXPECT_FALSE(old.IsDead);
        old.Frame = 900;
        old.CheckCollision();
        EXPECT_TRUE(old.IsDead);
    }
}

// Everything damageable it touches in one frame is hurt (x 1.5 for the doubled ball), and then it is gone.
TEST_F(BallTest, HitsEveryTargetOfTheFrame) {
    struct Case {
        int Param;
        float Hp;
    } cases[] = {{0, 11}, {1, 9}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        auto& a = MakeAs<DecoiObj>(500, 1000, 300);
        auto& b = MakeAs<DecoiObj>(500, 1030, 300);  // 30 px: within 16 + 24
        auto& far = MakeAs<DecoiObj>(500, 1041, 300);
        a.Hp = b.Hp = far.Hp = 15;  // the factory's level scaling put aside
        auto& ball = MakeAs<KorokoroBall>(508, 1000, 300, c.Param);
        ball.CheckCollision();
        EXPECT_FLOAT_EQ(a.Hp, c.Hp) << c.Param;
        EXPECT_FLOAT_EQ(b.Hp, c.Hp) << c.Param;
        EXPECT_FLOAT_EQ(far.Hp, 15.0f) << c.Param;
        EXPECT_TRUE(ball.IsDead);
    }
}

// Box-hit targets are hit when the ball's draw position is inside their box.
TEST_F(BallTest, BoxTargets) {
    auto& picture = MakeAs<StaffRollObj>(247, 1000, 300);  // box 795..1205 x 172..428
    picture.Hp = 50;
    auto& inside = MakeAs<KorokoroBall>(508, 1200, 420);
    inside.CheckCollision();
    EXPECT_FLOAT_EQ(picture.Hp, 46.0f);
    EXPECT_TRUE(inside.IsDead);
    auto& outside = MakeAs<KorokoroBall>(508, 1206, 420);
    outside.CheckCollision();
    EXPECT_FLOAT_EQ(picture.Hp, 46.0f);
    EXPECT_FALSE(outside.IsDead);
}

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
