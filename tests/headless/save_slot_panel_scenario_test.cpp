// The save-slot panel of the title played with the keyboard in the whole program: a copy of a played slot
// into an empty one, then a new game over the played slot (asked first), read back from the save.dat each
// run wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/save/save_data.h"
#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

CSaveData Slots(const fs::path& save) {
    const std::string bytes = headless::ReadAll(save / "save.dat");
    CSaveData slots;
    EXPECT_TRUE(slots.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return slots;
}

int RunIn(const fs::path& folder, const std::string& options) {
    return headless::RunGame(NUKU_GAME_EXE,
                             "--turbo --wait-loads --seed 1 --draw none --save-dir '" +
                                 (folder / "save").string() + "' " + options,
                             "", NUKU_BINARY_DIR, (folder / "out.txt").string());
}

// Run 1 plays 1_0 with 500 coins for a moment: the shutdown saves slot 0 as played (world 1). Run 2 opens
// the panel from the title's Start and, a press every 20 frames:
//   Up: the slot cursor from slot 0 to the copy button (-1); Decide: the source pick, cursor on slot 0;
//   Decide: slot 0 is used, so it is the source and the target pick follows; Down: slot 1; Decide: slot 1
//   is empty, so slot 0 is copied into it at once (and saved); Decide: back to the slots (cursor still 1);
//   Up, Up: slot 0, then the copy button; Right: the new-game button (-2); Decide: the new-game pick, cursor
//   on slot 0; Decide: slot 0 is used, so it asks, on "no"; Left: "yes"; Decide: slot 0 becomes a new game
//   (and is saved); Decide: back to the slots.
// The copy carries world, stage, lives, maximum HP and money; the new game sets world and stage 0, lives 10,
// level 1, the slot's money, money spent and play time 0 (its maximum HP of 3 does not reach the file: the
// save stamps the current slot, slot 0, with the heroine's own values). Slot 2 is never touched.
TEST(SaveSlotPanelScenario, CopyIntoAnEmptySlotThenANewGameOverThePlayedOne) {
    const testsupport::TempFolder folder("slot_panel");
    fs::create_directories(folder / "save");
    std::ofstream(folder / "save" / "KeyMap.ini") << headless::kDefaultKeyMap;
    ASSERT_EQ(0, RunIn(folder.Path(), "--stage 1:0 --money 500 --frames 100"));
    const CSaveData played = Slots(folder / "save");
    ASSERT_EQ(played.World[0], 1);
    ASSERT_EQ(played.Stage[0], 0);
    ASSERT_EQ(played.SlotMoney[0], 500);
    ASSERT_EQ(played.Lives[0], 10);
    ASSERT_EQ(played.World[1], 0);

    std::ofstream(folder / "keys.txt") << headless::KeyScript({{120, "Z"},
                                                               {150, "UP"},
                                                               {170, "Z"},
                                                               {190, "Z"},
                                                               {210, "DOWN"},
                                                               {230, "Z"},
                                                               {250, "Z"},
                                                               {270, "UP"},
                                                               {290, "UP"},
                                                               {310, "RIGHT"},
                                                               {330, "Z"},
                                                               {350, "Z"},
                                                               {370, "LEFT"},
                                                               {390, "Z"},
                                                               {410, "Z"}});
    ASSERT_EQ(0, RunIn(folder.Path(), "--frames 450 --input '" + (folder / "keys.txt").string() + "'"));
    const CSaveData after = Slots(folder / "save");
    // The copy in slot 1.
    EXPECT_EQ(after.World[1], 1);
    EXPECT_EQ(after.Stage[1], 0);
    EXPECT_EQ(after.Lives[1], 10);
    EXPECT_EQ(after.SlotMoney[1], 500);
    EXPECT_EQ(after.MaxHp[1], played.MaxHp[0]);
    // The new game in slot 0.
    EXPECT_EQ(after.World[0], 0);
    EXPECT_EQ(after.Stage[0], 0);
    EXPECT_EQ(after.Lives[0], 10);
    EXPECT_EQ(after.Level[0], 1);
    EXPECT_EQ(after.SlotMoney[0], 0);
    EXPECT_EQ(after.PlaySeconds[0], 0);
    EXPECT_EQ(after.MoneySpent[0], 0);
    // Slot 2 as it was.
    EXPECT_EQ(after.World[2], 0);
}

}  // namespace
