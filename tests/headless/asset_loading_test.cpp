// The whole program on the sample game folder: the common and game start pictures and the sounds all
// load (the load lists' failure log stays empty) and a frame of the title is saved for the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using headless::ReadLines;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(AssetLoading, CommonLoadsFinishWithNoMissingFileAndTheTitleIsShown) {
    const testsupport::TempFolder root("assets");
    const fs::path save = root / "save";
    const fs::path shot = root / "title.png";
    // --wait-loads: however slow the machine, the loads finish at the frame they were asked for, so frame
    // 100 always shows the title (a turbo run may otherwise outrun its loads and still be blank).
    ASSERT_EQ(
        headless::RunGame(NUKU_GAME_EXE, "--frames 120 --turbo --wait-loads --seed 1 --save-dir '" +
                                             save.string() + "' --screenshot 100:'" + shot.string() + "'"),
        0);

    const std::vector<std::string> log = ReadLines(save / "log.txt");
    bool commonDone = false, startDone = false;
    for (const std::string& line : log) {
        EXPECT_FALSE(StartsWith(line, "assets: failed to load")) << line;
        EXPECT_FALSE(StartsWith(line, "assets: slot")) << line;
        EXPECT_FALSE(StartsWith(line, "assets: no atlas table")) << line;
        EXPECT_FALSE(StartsWith(line, "sounds: missing")) << line;
        EXPECT_FALSE(StartsWith(line, "sounds: failed to load")) << line;
        if (line == "assets: common images loaded, 0 failed") commonDone = true;
        if (line == "assets: game start images loaded, 0 failed") startDone = true;
    }
    EXPECT_TRUE(commonDone) << "the title never saw its common pictures arrive";
    EXPECT_TRUE(startDone) << "the loading picture, the wipe or the effect sheet never arrived";

    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // The screen starts white; the title (here under the first run's key notice) is drawn over all of it.
    const uint8_t* centre = &rgba[(static_cast<size_t>(300) * w + 640) * 4];
    EXPECT_FALSE(centre[0] == 255 && centre[1] == 255 && centre[2] == 255);
    // Kept for the record: a look at it shows the title.
    headless::KeepForALook(shot, "asset_loading_title.png");
}

}  // namespace
