// The game shutdown on the recording kit: its steps run in order even while common loads are pending.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>

#include "app/game_main.h"
#include "app/startup.h"
#include "engine/paths.h"
#include "frontend/title.h"
#include "game/core/character_manager.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"
#include "scenario/adv_manager.h"
#include "tests/support/talk_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs ShutdownGame with one image in the title's common list, still loading in one test and
// loaded in the other, and reads the outcome from the kit's log and recorded waits. FindLog gives
// the index of the first line with a prefix, or -1, so comparing indexes shows the order of the
// steps. Both tests point the save folder at a temporary one and reset the kit before the
// shutdown.
int FindLog(const std::string& prefix) {
    const auto& log = reckit::Core().log;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
}

TEST(GameShutdown, WaitsAtMostTwoSecondsForALoadThatNeverEndsThenLeavesItToTheKitAndRunsEveryStep) {
    const testsupport::TempFolder folder("shutdown");
    g_SaveFolder = folder.WithSlash();
    reckit::ResetCore();
    reckit::ResetImages();
    // This load stays pending until CompleteImage is called at the end of the test, so the
    // shutdown cannot see it finish.
    const int pending = reckit::CreateImage(8, 8, /*loadState=*/1);
    g_Title.CommonImageList.Emplace(pending, nullptr, nullptr);
    // Gives the shutdown something to release; empty pools would make the check on Effects pass
    // for nothing.
    cCharacterManagerObj.FillPools();
    testsupport::ScopedTalkRecorder talks;

    ShutdownGame();

    EXPECT_GE(FindLog("shell: shutdown: common image list left to the kit"), 0);
    // The wait is bounded: 2000 waits of 1 ms on the kit's clock, then the shutdown goes on.
    const auto& waits = reckit::Core().waits;
    EXPECT_EQ(waits.size(), 2000u);
    // Count and sum together tie the wait to 1 ms a turn: 2000 waits adding up to 2000 ms.
    EXPECT_EQ(std::accumulate(waits.begin(), waits.end(), 0), 2000);
    EXPECT_EQ(g_Title.CommonImageList.Size(), 1u);  // nothing was released under a running load
    EXPECT_TRUE(cCharacterManagerObj.Effects.empty());
    EXPECT_FALSE(cCharacterManagerObj.Coins.empty());  // the other pools end with the program
    EXPECT_TRUE(talks.Recorder.Released);
    const char* order[] = {"shell: shutdown: save settings and slots",
                           "shell: shutdown: common image list",
                           "shell: shutdown: image sets",
                           "shell: shutdown: effect pool",
                           "shell: shutdown: sound players",
                           "shell: shutdown: scenario player",
                           "shell: shutdown: share library"};
    // A missing step also gives -1, which is not greater than this start value, so even the first
    // step must be in the log.
    int previous = -1;
    for (const char* step : order) {
        EXPECT_GT(FindLog(step), previous) << step;
        previous = FindLog(step);
    }
    EXPECT_TRUE(fs::exists(folder / "globalsave.dat"));

    // The list is a global that outlives the test: once the load has ended, ReleaseAll can empty
    // it for the next one.
    reckit::CompleteImage(pending);
    EXPECT_TRUE(g_Title.CommonImageList.ReleaseAll());
}

TEST(GameShutdown, ReleasesACommonListWhoseLoadsHaveFinishedWithoutWaiting) {
    const testsupport::TempFolder folder("shutdown");
    g_SaveFolder = folder.WithSlash();
    reckit::ResetCore();
    reckit::ResetImages();
    const int loaded = reckit::CreateImage(8, 8, /*loadState=*/0);
    bool releasedWithSuccess = false;
    // The callback writes to a local, so the list has to release the entry before this test
    // returns.
    g_Title.CommonImageList.Emplace(loaded, nullptr, [&](bool success) { releasedWithSuccess = success; });

    ShutdownGame();

    EXPECT_GE(FindLog("shell: shutdown: common image list released"), 0);
    EXPECT_TRUE(g_Title.CommonImageList.Empty());
    EXPECT_TRUE(releasedWithSuccess);
    EXPECT_TRUE(reckit::Core().waits.empty());
}

}  // namespace
