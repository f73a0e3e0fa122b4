// The magic medal and the medal maker.
#include "game/items/medals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/game/gimmicks/reactive_fixture.h"

namespace {

using gimmicktest::ReactFixture;
using namespace MagicKind;

class MedalTest : public ReactFixture {
protected:
    void SetUp() override {
        ReactFixture::SetUp();
        PutPlayer(400, 400);
        g_Player.ActionState = 0;
    }

    // A medal of spell `spell` lying on her, old enough to be taken.
    MagicMedal& MedalOnHer(int spell, float cooldown = 0, float life = 0) {
        auto& m = MakeAs<MagicMedal>(13, 400, 400, spell, 0, 0, cooldown, 0, 0, life);
        m.Frame = 11;
        return m;
    }
};

// The selected slot's spell moves to the other slot (an empty one does not) and the selected slot takes the
// medal's; the other slot takes the selected slot's cooldown and the selected one the medal's Param2.
TEST_F(MedalTest, PickUpTable) {
    struct Case {
        int Slot0, Slot1, Cd0, Cd1;
        int Spell;
        float Param2;
        int After0, After1, AfterCd0, AfterCd1;
    } cases[] = {
        {Ball, Fire, 5, 7, Ice, 20, Ice, Ball, 20, 5},
        {None, Fire, 4, 9, Ice, 0, Ice, Fire, 0, 4},
        {Ice, Ball, 0, 3, Ice, 12.7f, Ice, Ice, 12, 0},
        {Decoy, None, 200, 0, RollingNeedle, 0, RollingNeedle, Decoy, 0, 200},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        g_GameState.HitStopFrames = 0;
        cPlayer& p = g_Player;
        p.EquippedMagic[0] = c.Slot0;
        p.EquippedMagic[1] = c.Slot1;
        p.MagicCooldown[0] = c.Cd0;
        p.MagicCooldown[1] = c.Cd1;
        p.ActionState = 1;  // standing, facing left
        auto& m = MedalOnHer(c.Spell, c.Param2);
        m.CheckCollision();
        EXPECT_EQ(m.State, 1);
        EXPECT_EQ(m.Frame, 0);
        EXPECT_EQ(p.EquippedMagic[0], c.After0) << c.Spell;
        EXPECT_EQ(p.EquippedMagic[1], c.After1) << c.Spell;
        EXPECT_EQ(p.MagicCooldown[0], c.AfterCd0) << c.Spell;
        EXPECT_EQ(p.MagicCooldown[1], c.AfterCd1) << c.Spell;
        EXPECT_EQ(g_GameState.HitStopFrames, 50);
        EXPECT_EQ(p.SavedActionState, 1);
        EXPECT_EQ(p.ActionState, 106);
        // It jumps over her head.
        EXPECT_FLOAT_EQ(m.X, 400.0f);
        EXPECT_FLOAT_EQ(m.Y, 330.0f);
    }
    EXPECT_EQ(Plays(g_SeMagicget), 1);  // the sound's cooldown holds the later ones back
}

// Minimum: the small pick-up pose, and she is put 15 px lower.
TEST_F(MedalTest, MinimumTakesTheSmallPose) {
    auto& m = MedalOnHer(Minimum);
    m.CheckCollision();
    EXPECT_EQ(g_Player.ActionState, 107);
    EXPECT_FLOAT_EQ(g_Player.Y, 415.0f);
}

// Not in its first 10 frames (40 with a lifetime of exactly 300); only within her hit radius + 40.
TEST_F(MedalTest, WhenAMedalCanBeTaken) {
    struct Case {
        int Frame;
        float Life;
        float Dy;
        bool Taken;
    } cases[] = {
        {10, 0, 0, false},  {11, 0, 0, true},  {40, 300, 0, false},   {41, 300, 0, true},
        {11, 299, 0, true}, {11, 0, 54, true}, {11, 0, 54.5f, false},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        auto& m = MakeAs<MagicMedal>(13, 400, 400 + c.Dy, Fire, 0, 0, 0, 0, 0, c.Life);
        m.Frame = c.Frame;
        m.CheckCollision();
        EXPECT_EQ(m.State == 1, c.Taken) << c.Frame << " " << c.Life << " " << c.Dy;
    }
}

// Never while Invincible or TeaTime is selected, nor while she flies back; nor a spell the tables lack.
TEST_F(MedalTest, IgnoredMedals) {
    struct Case {
        int Selected;
        bool Returning;
        int Spell;
    } cases[] = {{Invincible, false, Fire},
                 {TeaTime, false, Fire},
                 {Ball, true, Fire},
                 {Ball, false, 43},
                 {Ball, false, -1}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        g_Player.EquippedMagic[0] = c.Selected;
        g_Player.Returning = c.Returning ? 1 : 0;
        auto& m = MedalOnHer(c.Spell);
        m.CheckCollision();
        EXPECT_EQ(m.State, 0) << c.Selected << " " << c.Spell;
        EXPECT_EQ(g_Player.EquippedMagic[0], c.Selected);
    }
}

// The first medal ever taken earns achievement flag 0 with banner 3 once the hit stop is over; later ones do
// not start the banner again.
TEST_F(MedalTest, FirstPickUpEarnsTheFlag) {
    auto& m = MedalOnHer(Fire);
    m.CheckCollision();
    EXPECT_EQ(g_GlobalSave.ProgressFlags[0], 0);
    EXPECT_FALSE(m.IsDead);
    m.CheckCollision();  // the first pass after the hit stop
    EXPECT_EQ(g_GlobalSave.ProgressFlags[0], 1);
    EXPECT_EQ(g_GameState.Banner.Active, 1);
    EXPECT_EQ(g_GameState.Banner.Number, 3);
    EXPECT_TRUE(m.IsDead);
    g_GameState.Banner = stBanner{};
    auto& second = MedalOnHer(Ice);
    second.CheckCollision();
    second.CheckCollision();
    EXPECT_TRUE(second.IsDead);
    EXPECT_EQ(g_GameState.Banner.Active, 0);
}

// Overlapping medals drift apart 4 px a frame (equal X first split by 1); a fixed medal stays put.
TEST_F(MedalTest, OverlappingMedalsSpread) {
    PutPlayer(-5000, -5000);
    auto& a = MakeAs<MagicMedal>(13, 1000, 400, Fire);
    auto& b = MakeAs<MagicMedal>(13, 1000, 400, Ice);
    a.CheckCollision();
    EXPECT_FLOAT_EQ(a.X, 995.0f);
    EXPECT_FLOAT_EQ(b.X, 1001.0f);
    auto& fixed = MakeAs<MagicMedal>(13, 2000, 400, Fire, 0, 0, 0, 1);
    MakeAs<MagicMedal>(13, 2010, 400, Ice);
    fixed.CheckCollision();
    EXPECT_FLOAT_EQ(fixed.X, 2000.0f);
}

// A thrown medal hops, slows by 0.1 a frame, blinks in its last 90 frames and is gone after its lifetime.
TEST_F(MedalTest, ThrownMedalLifetime) {
    PutPlayer(-5000, -5000);
    auto& m = MakeAs<MagicMedal>(13, 1000, 400, Fire, 5, 0, 0, 0, 0, 600);
    m.Frame = 1;
    m.Act();
    EXPECT_NEAR(m.Vx, 4.9f, 1e-5f);
    EXPECT_NEAR(m.Vy, -7.7f, 1e-5f);  // -8, then gravity 0.3
    m.Frame = 510;                    // 600 frames of life: the last 90 start at 511
    m.Act();
    EXPECT_EQ(m.Color[0], 255);
    m.Frame = 513;
    m.Act();
    EXPECT_EQ(m.Color[0], 0);
    m.Frame = 514;
    m.Act();
    EXPECT_EQ(m.Color[0], 255);
    m.Frame = 600;
    m.Act();
    EXPECT_FALSE(m.IsDead);
    m.Frame = 601;
    m.Act();
    EXPECT_TRUE(m.IsDead);
}

// --- The medal maker ---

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

// On a stage that holds 2,000 objects the maker makes nothing, and looks again at its next check: the room
// the factory keeps past the bound for a boss's, a block's or a defeat's pickups is not the makers'.
TEST_F(MakerTest, AFullStageHoldsItBackUntilThereIsRoom) {
    auto& objects = cCharacterManagerObj.Objects;
    while (objects.size() < 2000) Make(1, 3000, 100);
    EXPECT_EQ(Run(60), "");
    EXPECT_EQ(Run(59), "");
    objects.pop_back();
    EXPECT_EQ(Run(1), "120 ");
    EXPECT_EQ(objects.size(), 2000u);
    EXPECT_EQ(MedalsOn(), 1);
}

// A stage of makers of distinct spells, one check each: medals fill the stage to 2,000 and no further
// (without the maker's own stop each would make one, the factory's room for pickups taking 100 of them).
TEST_F(MakerTest, AStageOfMakersOfDistinctSpellsStopsAtTheBound) {
    auto& objects = cCharacterManagerObj.Objects;
    std::vector<MedalMaker*> makers{maker};
    while (objects.size() < 1995)
        makers.push_back(&MakeAs<MedalMaker>(10, 600, 600, 100 + static_cast<int>(objects.size())));
    for (MedalMaker* m : makers) {
        m->Frame = 60;
        m->Act();
    }
    EXPECT_EQ(objects.size(), 2000u);
    size_t medals = 0;
    for (const auto& o : objects) medals += o->Kind == 13;
    EXPECT_EQ(medals, 5u);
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

}  // namespace
