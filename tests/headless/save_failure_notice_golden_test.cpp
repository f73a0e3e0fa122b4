// The notice of a save that failed, in the whole program: a save refused on the way back to the title and
// one refused on the slot screen (a save file the game could not read is never written over). Each is told by
// the banner on the next frame of the title's screen that is up, and the slot screen shows the slots as
// save.dat holds them. Read at the banner's pixels, the slot rows' and against a golden picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/run_game.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct stShot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // The colour at (x, y) as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
};

stShot Load(const fs::path& png) {
    stShot shot;
    EXPECT_TRUE(LoadPngRgba(png.string(), shot.w, shot.h, shot.rgba)) << png;
    EXPECT_EQ(shot.w, 1280);
    EXPECT_EQ(shot.h, 720);
    return shot;
}

// Each channel of `rgb` within 2 of `want`'s.
bool Near(uint32_t rgb, uint32_t want) {
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((rgb >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (a - b > 2 || b - a > 2) return false;
    }
    return true;
}

// The banner's plate: its three pieces are the sheet's fill 203060 (tools/atlas_packer/looks.txt), drawn with
// the colour (64, 64, 64) in the sheet's blend, which multiplies the colour by 4: the fill as it is.
constexpr uint32_t kPlate = 0x203060;
// The pieces' rows: y 660 to 704 (44 pixels tall) while no balloon lifts it.
constexpr int kPlateRow = 682;

// The banner slides in from x -600 by 20 a drawn frame, the plate's right end (20 pixels) 615 pixels right
// of its left edge, its alpha 10 + 10 a drawn frame (255 from the 25th). In the 25th drawn frame of the
// banner, then, its left edge is at -100 and its right end covers x 515 to 534, whole: the notice started
// exactly 24 frames before the picture if the plate shows at x 525 and not at x 545 (a frame earlier, the
// end would cover 545; a frame later, not 525).
void ExpectBannerInItsTwentyFifthFrame(const stShot& shot) {
    EXPECT_TRUE(Near(shot.At(525, kPlateRow), kPlate)) << std::hex << shot.At(525, kPlateRow);
    EXPECT_FALSE(Near(shot.At(545, kPlateRow), kPlate)) << std::hex << shot.At(545, kPlateRow);
}

// At rest (x 50 from its 33rd frame): the plate from x 50 to 684, the text in white from x 150.
void ExpectBannerAtRest(const stShot& shot) {
    for (int x : {60, 400, 600, 680})
        EXPECT_TRUE(Near(shot.At(x, 700), kPlate)) << x << std::hex << " " << shot.At(x, 700);
    int white = 0;
    for (int y = 664; y < 704; ++y)
        for (int x = 150; x < 400; ++x) white += Near(shot.At(x, y), 0xFFFFFF) ? 1 : 0;
    EXPECT_GT(white, 100);  // the words "セーブできませんでした"
}

// Row `row` of the slot screen shows a played slot of world 1 (`saved`) or no played slot: the used slot's
// label (E0E0E0 at (195, 223), 82 x 24) and the world plate (20A0E0 at (307, 221), 393 x 75) are drawn or
// not; the rows are 137 pixels apart (tools/image_maker/title_set.txt).
void ExpectRow(const stShot& shot, int row, bool saved) {
    const int dy = 137 * row;
    EXPECT_EQ(shot.At(201, 229 + dy) == 0xE0E0E0u, saved) << row;
    EXPECT_EQ(shot.At(320, 232 + dy) == 0x20A0E0u, saved) << row;
    EXPECT_EQ(shot.At(320, 285 + dy) == 0x20A0E0u, saved) << row;
}

void ExpectGolden(const stShot& shot, const std::string& name) {
    ASSERT_FALSE(shot.rgba.empty());
    golden::ExpectMatchesReference(name, shot.w, shot.h, shot.rgba, 12,
                                   static_cast<size_t>(shot.w) * shot.h / 200);
}

class SaveFailureNoticeScenario : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_Folder / "save");
        std::ofstream(m_Folder / "save" / "KeyMap.ini") << headless::kDefaultKeyMap;
    }
    fs::path Save() const { return m_Folder / "save"; }
    std::string Screenshot(int frame, const std::string& name) const {
        return " --screenshot " + std::to_string(frame) + ":'" + (m_Folder / name).string() + "'";
    }
    std::string Input(const std::string& keys) const {
        std::ofstream(m_Folder / "keys.txt") << keys;
        return " --input '" + (m_Folder / "keys.txt").string() + "'";
    }
    // The game with `options`, its output in out.txt.
    int Run(const std::string& options) const {
        return headless::RunGame(
            NUKU_GAME_EXE, "--turbo --wait-loads --seed 1 --save-dir '" + Save().string() + "' " + options,
            "", NUKU_BINARY_DIR, (m_Folder / "out.txt").string());
    }
    std::string Output() const { return headless::ReadAll(m_Folder / "out.txt"); }

    testsupport::TempFolder m_Folder{"save_notice"};
};

// A sysfs attribute: a regular file whose size says 4096 bytes but whose read ends after a few, so the game
// cannot read it whole. Empty when this machine has none.
fs::path FileThatEndsBeforeItsSize() {
    const fs::path path = "/sys/devices/system/cpu/online";
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) <= headless::ReadAll(path).size())
        return {};
    return path;
}

// save.dat cannot be read, so the run plays slot 0 as a new game and no save writes over the file. The pause
// menu's quit (the key script of InGameMenusScenario.PausePanelOverTheHudThenQuitToTheTitle): its save on
// frame 80 is refused and the title runs from frame 81, so the banner's 25th frame is 105. Decide on Start at
// 126-127 (past the menu's 40 drawn frames) opens the slot screen, whole from frame 153 (alpha 10 a frame):
// slot 0 shows as the file has it, which is no played slot, not "SAVED" with world 1.
TEST_F(SaveFailureNoticeScenario, ASaveRefusedOnTheWayToTheTitleIsToldThereAndItsSlotShowsNotSaved) {
    const fs::path unreadable = FileThatEndsBeforeItsSize();
    if (unreadable.empty()) GTEST_SKIP() << "no sysfs attribute to read";
    fs::create_symlink(unreadable, Save() / "save.dat");
    const std::string keys = headless::KeyScript(
        {{40, "ESCAPE"}, {62, "DOWN"}, {66, "DOWN"}, {70, "Z"}, {74, "UP"}, {78, "Z"}, {126, "Z"}});
    ASSERT_EQ(0, Run("--stage 1:0 --frames 200" + Input(keys) + Screenshot(105, "title.png") +
                     Screenshot(140, "menu.png") + Screenshot(190, "slots.png")))
        << Output();
    const std::string refused =
        "save: " + (Save() / "save.dat").string() + " is not written: it could not be read";
    EXPECT_NE(Output().find(refused), std::string::npos) << Output();
    EXPECT_TRUE(fs::is_symlink(Save() / "save.dat"));

    ExpectBannerInItsTwentyFifthFrame(Load(m_Folder / "title.png"));
    const stShot menu = Load(m_Folder / "menu.png");
    ExpectBannerAtRest(menu);
    const stShot slots = Load(m_Folder / "slots.png");
    ExpectBannerAtRest(slots);
    ExpectRow(slots, 0, false);
    ExpectGolden(slots, "title_slots_save_refused.png");
}

// Slot 0 played and saved by a first run; then globalsave.dat cannot be read, so no save of the second run
// writes over it. On the slot screen (the key script of
// SaveSlotPanelScenario.CopyIntoAnEmptySlotThenANewGameOverThePlayedOne) the copy of slot 0 into the empty
// slot 1 is taken on frame 231: save.dat takes it and the settings' file is refused, so the banner's 25th
// frame is 256 while the panel says the copy is done and shows slot 1 played, as save.dat now holds it.
TEST_F(SaveFailureNoticeScenario, ASaveRefusedOnTheSlotScreenIsToldThere) {
    const fs::path unreadable = FileThatEndsBeforeItsSize();
    if (unreadable.empty()) GTEST_SKIP() << "no sysfs attribute to read";
    ASSERT_EQ(0, Run("--stage 1:0 --frames 100")) << Output();
    fs::remove(Save() / "globalsave.dat");
    fs::create_symlink(unreadable, Save() / "globalsave.dat");
    const std::string keys =
        headless::KeyScript({{120, "Z"}, {150, "UP"}, {170, "Z"}, {190, "Z"}, {210, "DOWN"}, {230, "Z"}});
    ASSERT_EQ(0,
              Run("--frames 300" + Input(keys) + Screenshot(256, "copy.png") + Screenshot(290, "after.png")))
        << Output();
    const std::string refused =
        "save: " + (Save() / "globalsave.dat").string() + " is not written: it could not be read";
    EXPECT_NE(Output().find(refused), std::string::npos) << Output();

    ExpectBannerInItsTwentyFifthFrame(Load(m_Folder / "copy.png"));
    const stShot after = Load(m_Folder / "after.png");
    ExpectBannerAtRest(after);
    ExpectRow(after, 0, true);
    ExpectRow(after, 1, true);
    // The dialog of "copy done" (its look: 2A3860 from (371, 178), 546 x 366, inside a rim of 3 pixels) with
    // its word in white between (465, 309) and (805, 379). The panel's bubbles may cross one point.
    int dialog = 0;
    for (const auto& [x, y] : {std::pair{380, 190}, {905, 190}, {380, 530}, {905, 530}})
        dialog += after.At(x, y) == 0x2A3860u ? 1 : 0;
    EXPECT_GE(dialog, 3);
    int white = 0;
    for (int y = 309; y < 379; ++y)
        for (int x = 465; x < 805; ++x) white += after.At(x, y) == 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(white, 200);
}

}  // namespace
