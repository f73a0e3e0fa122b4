// The achievement flags: the setter and its banner, the stage and star-fragment checks over fixture slots,
// and the flags' way into globalsave.dat.
#include "frontend/achievements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "frontend/stage_select.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

class AchievementsTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PrepareSlots();
    }
    // Every global back to its start, then the slots of the fixture.
    static void Restart() {
        testsupport::ResetGameGlobals();
        PrepareSlots();
    }
    static void PrepareSlots() {
        // Slot 1 is played; slot 0 holds everything, so a check that read the wrong slot would set flags.
        g_SaveData.Slot = 1;
        for (auto& world : g_SaveData.StageCleared[0])
            for (int& stage : world) stage = 1;
        for (auto& world : g_SaveData.MoonFlags[0])
            for (auto& stage : world)
                for (int& moon : stage) moon = 1;
    }

    static int Flag(int id) { return g_GlobalSave.ProgressFlags[id]; }
    static const stBanner& Banner() { return g_GameState.Banner; }
    // The banner as the achievement starts it: x -600, y 660, stretch 20, number 3, frame 0, alpha 10.
    static void ExpectAchievementBanner() {
        EXPECT_EQ(Banner().Active, 1);
        EXPECT_EQ(Banner().Number, 3);
        EXPECT_EQ(Banner().Frames, 0);
        EXPECT_EQ(Banner().X, -600.0f);
        EXPECT_EQ(Banner().Y, 660.0f);
        EXPECT_EQ(Banner().Stretch, 20.0f);
        EXPECT_EQ(Banner().Alpha, 10);
    }
    // A banner that has been showing for a while (another text), so a restart shows.
    static void ShowOtherBanner() {
        g_GameState.Banner = stBanner{};
        g_GameState.Banner.Active = 1;
        g_GameState.Banner.Number = 1;
        g_GameState.Banner.Frames = 40;
        g_GameState.Banner.X = 50;
    }
    // Clears the given stages of `world` in slot 1's first clear table ([world][stage]).
    static void Clear(int world, std::initializer_list<int> stages) {
        for (int stage : stages) g_SaveData.StageCleared[1][world][stage] = 1;
    }
    // Gives slot 1 all three fragments of the given stages of `world`.
    static void Fragments(int world, std::initializer_list<int> stages) {
        for (int stage : stages)
            for (int& moon : g_SaveData.MoonFlags[1][world][stage]) moon = 1;
    }
    static void SetFlags(std::initializer_list<int> ids) {
        for (int id : ids) g_GlobalSave.ProgressFlags[id] = 1;
    }
    static int FlagsSet() {
        int n = 0;
        for (int v : g_GlobalSave.ProgressFlags) n += v;
        return n;
    }
};

TEST_F(AchievementsTest, SetterSetsOnceAndAnnouncesOnlyANewFlag) {
    SetProgressFlag(0);
    EXPECT_EQ(Flag(0), 1);
    ExpectAchievementBanner();

    // Set already: unchanged, and the banner showing is left alone.
    ShowOtherBanner();
    SetProgressFlag(0);
    EXPECT_EQ(Flag(0), 1);
    EXPECT_EQ(Banner().Number, 1);
    EXPECT_EQ(Banner().Frames, 40);

    // Outside the 50 flags: nothing at all.
    for (int id : {-1, 50, 1000}) {
        SetProgressFlag(id);
        ForceProgressFlag(id);
    }
    EXPECT_EQ(Banner().Number, 1);
    EXPECT_EQ(FlagsSet(), 1);
}

TEST_F(AchievementsTest, ForcedFormAnnouncesARepeatedFeat) {
    for (int id : {6, 10, 18}) {
        ForceProgressFlag(id);
        EXPECT_EQ(Flag(id), 1);
        ExpectAchievementBanner();
        ShowOtherBanner();
        ForceProgressFlag(id);  // the second no-damage win
        EXPECT_EQ(Flag(id), 1);
        ExpectAchievementBanner();
    }
}

TEST_F(AchievementsTest, NewGameKeepsTheFlagsAndTheNextSettingsWriteStoresThem) {
    const testsupport::TempFolder folder("flags");
    g_SaveFolder = folder.WithSlash();
    SetProgressFlag(4);
    SetProgressFlag(33);
    g_SaveData.InitSlotDefaults();  // a new game in the slot
    EXPECT_EQ(Flag(4), 1);
    EXPECT_EQ(Flag(33), 1);
    ASSERT_TRUE(g_SaveData.Save());  // a slot save writes the settings too

    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen((folder / "globalsave.dat").c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    CGlobalSaveData read;
    ASSERT_TRUE(read.ReadFrom(bytes.data(), bytes.size()));
    for (int id = 0; id < kProgressFlagCount; ++id)
        EXPECT_EQ(read.ProgressFlags[id], id == 4 || id == 33) << id;
}

// The stage check: each row is one fixture of slot 1's clear tables and the flags it must end with.
TEST_F(AchievementsTest, StageCheckCountsTheNumberedStagesOfEachWorld) {
    struct Case {
        const char* what;
        void (*fill)();
        std::vector<int> flags;  // the flags set afterwards, in id order
    };
    const Case cases[] = {
        {"world 1: stages 1-6",
         [] {
             Clear(1, {1, 2, 3, 4, 5, 6});
         },
         {7}},
        {"world 1: stage 0 does not count, 5 of 6",
         [] {
             Clear(1, {0, 1, 2, 3, 4, 5});
         },
         {}},
        {"world 1: stages 7-9 do not count",
         [] {
             Clear(1, {1, 2, 3, 4, 5, 7, 8, 9});
         },
         {}},
        {"world 2: the second clear table counts like the first",
         [] {
             Clear(2, {1, 2, 3});
             for (int stage : {4, 5, 6, 7}) g_SaveData.StageCleared2[1][2][stage] = 1;
         },
         {11}},
        {"world 2: a clear count above 1 counts, 0 and -1 do not",
         [] {
             Clear(2, {1, 2, 3, 4, 5, 6});
             g_SaveData.StageCleared[1][2][7] = 3;
             g_SaveData.StageCleared[1][3][7] = -1;
             g_SaveData.StageCleared2[1][3][7] = 0;
             Clear(3, {1, 2, 3, 4, 5, 6});
         },
         {11}},
        {"world 3 needs seven stages",
         [] {
             Clear(3, {1, 2, 3, 4, 5, 6, 7});
         },
         {15}},
        {"world 4: stage 10 is entry 50, world 5's stage 0",
         [] {
             Clear(4, {1, 2, 3, 4, 5, 6, 7, 8, 9});
             Clear(5, {0});
         },
         {19}},
        {"world 4 without entry 50: 9 of 10",
         [] {
             Clear(4, {1, 2, 3, 4, 5, 6, 7, 8, 9});
         },
         {}},
        {"world 5: stages 1-9 (its stage 0 is not one of them)",
         [] {
             Clear(5, {1, 2, 3, 4, 5, 6, 7, 8, 9});
         },
         {23}},
        {"world 6: stages 1-8",
         [] {
             Clear(6, {1, 2, 3, 4, 5, 6, 7, 8});
         },
         {27}},
        {"worlds 1 and 6 in one call",
         [] {
             Clear(1, {1, 2, 3, 4, 5, 6});
             Clear(6, {1, 2, 3, 4, 5, 6, 7, 8});
         },
         {7, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.fill();
        CheckAllStagesAchievements();
        std::vector<int> set;
        for (int id = 0; id < kProgressFlagCount; ++id)
            if (Flag(id)) set.push_back(id);
        EXPECT_EQ(set, c.flags);
        if (c.flags.empty()) {
            EXPECT_EQ(Banner().Active, 0);
        } else {
            ExpectAchievementBanner();  // one banner however many flags the call set
        }
    }
}

// The star check: each row one fixture of slot 1's fragments.
TEST_F(AchievementsTest, StarCheckCountsEveryFragmentOfEachWorld) {
    struct Case {
        const char* what;
        void (*fill)();
        std::vector<int> flags;
    };
    const Case cases[] = {
        {"world 1: 6 stages x 3 = 18",
         [] {
             Fragments(1, {1, 2, 3, 4, 5, 6});
         },
         {5}},
        {"world 1: 17 of 18",
         [] {
             Fragments(1, {1, 2, 3, 4, 5, 6});
             g_SaveData.MoonFlags[1][1][4][2] = 0;
         },
         {}},
        {"world 1: stage 0's fragments do not count",
         [] {
             Fragments(1, {0, 1, 2, 3, 4, 5});
         },
         {}},
        {"world 2: 7 x 3 = 21",
         [] {
             Fragments(2, {1, 2, 3, 4, 5, 6, 7});
         },
         {9}},
        {"world 3 counts six stages: 1-6 = 18",
         [] {
             Fragments(3, {1, 2, 3, 4, 5, 6});
         },
         {13}},
        {"world 3: stage 7 is not one of its six (2-7 give 15)",
         [] {
             Fragments(3, {2, 3, 4, 5, 6, 7});
         },
         {}},
        {"world 4: 9 x 3 + entry 50's 3 = 30",
         [] {
             Fragments(4, {1, 2, 3, 4, 5, 6, 7, 8, 9});
             Fragments(5, {0});
         },
         {17}},
        {"world 4 without entry 50: 27 of 30",
         [] {
             Fragments(4, {1, 2, 3, 4, 5, 6, 7, 8, 9});
         },
         {}},
        {"world 5: 9 x 3 = 27",
         [] {
             Fragments(5, {1, 2, 3, 4, 5, 6, 7, 8, 9});
         },
         {21}},
        {"world 6: 8 x 3 = 24",
         [] {
             Fragments(6, {1, 2, 3, 4, 5, 6, 7, 8});
         },
         {25}},
        {"the values are added: 18 in one entry of world 1",
         [] { g_SaveData.MoonFlags[1][1][1][0] = 18; },
         {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.fill();
        CheckStarShardAchievements();
        std::vector<int> set;
        for (int id = 0; id < kProgressFlagCount; ++id)
            if (Flag(id)) set.push_back(id);
        EXPECT_EQ(set, c.flags);
        EXPECT_EQ(Banner().Active, c.flags.empty() ? 0 : 1);
    }
}

TEST_F(AchievementsTest, ASetWorldFlagIsNeitherCountedNorAnnouncedAgain) {
    SetFlags({7, 5});
    Clear(1, {1, 2, 3, 4, 5, 6});
    Fragments(1, {1, 2, 3, 4, 5, 6});
    CheckAllStagesAchievements();
    CheckStarShardAchievements();
    EXPECT_EQ(Banner().Active, 0);
    // A new game empties the slot's tables: the flags stay.
    g_SaveData.InitSlotDefaults();
    CheckAllStagesAchievements();
    CheckStarShardAchievements();
    EXPECT_EQ(Flag(7), 1);
    EXPECT_EQ(Flag(5), 1);
    EXPECT_EQ(FlagsSet(), 2);
}

TEST_F(AchievementsTest, ClosingFlagsWaitForAllSixWorldFlags) {
    // Five of six world stage flags (27 missing): no flag 34; the star flags likewise without 25.
    SetFlags({7, 11, 15, 19, 23});
    SetFlags({5, 9, 13, 17, 21});
    CheckAllStagesAchievements();
    CheckStarShardAchievements();
    EXPECT_EQ(Flag(kAllStagesFlag), 0);
    EXPECT_EQ(Flag(kAllStarsFlag), 0);
    EXPECT_EQ(Banner().Active, 0);

    // World 6's stages and fragments complete them: 27 then 34 in one call, 25 then 33 in the other.
    Clear(6, {1, 2, 3, 4, 5, 6, 7, 8});
    CheckAllStagesAchievements();
    EXPECT_EQ(Flag(27), 1);
    EXPECT_EQ(Flag(34), 1);
    EXPECT_EQ(Flag(33), 0);
    Fragments(6, {1, 2, 3, 4, 5, 6, 7, 8});
    CheckStarShardAchievements();
    EXPECT_EQ(Flag(25), 1);
    EXPECT_EQ(Flag(33), 1);
    EXPECT_EQ(Flag(32), 0);  // the last boss's no-shopping flag keeps its own meaning

    // Already set: a later call announces nothing.
    g_GameState.Banner = stBanner{};
    CheckAllStagesAchievements();
    CheckStarShardAchievements();
    EXPECT_EQ(Banner().Active, 0);
}

TEST_F(AchievementsTest, TheLastFragmentOfAWorldIsAnnouncedAtTheNextCheckpoint) {
    // Seventeen of world 1's fragments saved; the heroine takes the last one in stage 1_6 (the stage keeps it
    // in MoonsTaken until a checkpoint).
    Fragments(1, {1, 2, 3, 4, 5, 6});
    g_SaveData.MoonFlags[1][1][6][2] = 0;
    g_StageSelect.World = 1;
    g_StageSelect.Stage = 6;
    g_GameState.SubState = eGameSubState::Play;
    g_GameState.MoonsTaken[2] = 1;
    CheckAllStagesAchievements();  // the clear result's check does not count fragments
    EXPECT_EQ(Flag(5), 0);
    EXPECT_EQ(Banner().Active, 0);

    g_GameState.SaveCheckpoint(100, 200);
    EXPECT_EQ(g_SaveData.MoonFlags[1][1][6][2], 1);
    EXPECT_EQ(Flag(5), 1);
    ExpectAchievementBanner();
}

}  // namespace
