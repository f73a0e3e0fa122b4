// A first run of the whole program from an empty save folder: the key notice, the key configuration left
// with Cancel, Start on the title menu and save slot 1; the run starts world 1 stage 0 sixty frames after
// the slot's Decide, and the three save files written at the end hold the new run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

int Int(const headless::TraceRecord& r, const char* key) {
    const auto it = r.find(key);
    return it == r.end() ? -1 : std::stoi(it->second);
}

TEST(RunStartScenario, FirstRunThroughTheKeyNoticeStartsWorld1Stage0InSlot1) {
    testsupport::TempFolder save{"run_start"};
    // One line a frame (F12 is bound to nothing). With the default keys Z is Decide, X Cancel. A button's
    // hold counter reads 1 in the second frame of its press, and that is the frame that acts.
    //   frames 20-21 Z: the notice (up for 10 frames by then) opens the key configuration on frame 21;
    //   frames 40-41 X: Cancel leaves it for the title menu, whose input waits 40 drawn frames;
    //   frames 100-101 Z: Start (the menu's first entry) opens the save-slot panel;
    //   frames 120-121 DOWN: the slot cursor goes from the last used slot 0 to slot 1;
    //   frames 140-141 Z: Decide on slot 1, so F = 141.
    std::ofstream(save / "input.txt") << "F12 *19\nZ *2\nF12 *18\nX *2\nF12 *58\nZ *2\nF12 *18\nDOWN *2\n"
                                         "F12 *18\nZ *2\n";
    ASSERT_EQ(
        headless::RunGame(NUKU_GAME_EXE,
                          "--wait-loads --turbo --seed 1 --frames 240 --save-dir '" + save.Path().string() +
                              "' --input '" + (save / "input.txt").string() + "'",
                          "NUKU_TRACE_STAGE=1"),
        0);

    // The run start waits 60 frames after F and switches the scene at the end of frame F + 60: the first
    // in-game frame is F + 61 = 202. Scene numbers: 8 the update prompt, 0 the title, 5 in play.
    const std::vector<headless::TraceRecord> scenes = headless::ReadTrace(save / "log.txt", "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(Int(scenes[0], "from"), 8);
    EXPECT_EQ(Int(scenes[0], "to"), 0);
    EXPECT_EQ(Int(scenes[1], "from"), 0);
    EXPECT_EQ(Int(scenes[1], "to"), 5);
    EXPECT_EQ(Int(scenes[1], "frame") + 1, 202);
    const std::vector<headless::TraceRecord> frames = headless::ReadTrace(save / "log.txt", "stage");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(Int(frames.front(), "frame"), 202);
    EXPECT_EQ(Int(frames.front(), "world"), 1);
    EXPECT_EQ(Int(frames.front(), "stage"), 0);

    // Written at the end of the run.
    auto slots = std::make_unique<CSaveData>();
    const Bytes slotBytes = headless::ReadBytes(save / "save.dat");
    ASSERT_TRUE(slots->ReadFrom(slotBytes.data(), slotBytes.size()));
    EXPECT_EQ(slots->World[1], 1);
    EXPECT_EQ(slots->Stage[1], 0);
    EXPECT_EQ(slots->Lives[1], 10);
    EXPECT_EQ(slots->StageStarts[1][1][0], 1);
    EXPECT_EQ(slots->World[0], 0) << "slot 0 was never played";

    CGlobalSaveData settings;
    const Bytes globalBytes = headless::ReadBytes(save / "globalsave.dat");
    ASSERT_TRUE(settings.ReadFrom(globalBytes.data(), globalBytes.size()));
    EXPECT_EQ(settings.SlotTable[0][0], 1);
    EXPECT_EQ(settings.StageStartCount, 1);

    stResultSaveData results;
    const Bytes resultBytes = headless::ReadBytes(save / "resultsave2.dat");
    ASSERT_TRUE(results.ReadFrom(resultBytes.data(), resultBytes.size()));
    EXPECT_EQ(results.StageStarts[1][0], 1);
}

}  // namespace
