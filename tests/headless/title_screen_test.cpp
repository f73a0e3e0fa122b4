// The title in the whole program: screenshots of the menu and of the save-slot panel read at the pixels of
// the Start highlight and of a used slot's plate (colours and places of the sample sheet's layout list,
// tools/image_maker/title_set.txt).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "platform/png_io.h"
#include "tests/headless/run_game.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct stShot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
};

// How many of the points show the colour (the menu's sparkles may cross one of them).
int Matching(const stShot& shot, const std::vector<std::pair<int, int>>& points, uint32_t rgb) {
    int n = 0;
    for (const auto& [x, y] : points) n += shot.At(x, y) == rgb ? 1 : 0;
    return n;
}

class TitleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_Save.Path());
        WriteText(m_Save / "KeyMap.ini", headless::kDefaultKeyMap);
    }
    stShot Run(const std::string& options, int frame) {
        const fs::path png = m_Save / "shot.png";
        const std::string args = "--turbo --wait-loads --seed 1 --frames " + std::to_string(frame + 1) +
                                 " --save-dir '" + m_Save.Path().string() + "' --screenshot " +
                                 std::to_string(frame) + ":'" + png.string() + "' " + options;
        EXPECT_EQ(headless::RunGame(NUKU_GAME_EXE, args, "", "", (m_Save / "out.txt").string()), 0);
        stShot shot;
        EXPECT_TRUE(LoadPngRgba(png.string(), shot.w, shot.h, shot.rgba));
        EXPECT_EQ(shot.w, 1280);
        EXPECT_EQ(shot.h, 720);
        return shot;
    }
    testsupport::TempFolder m_Save{"title_screen"};
};

TEST_F(TitleScreenTest, MenuShowsTheStartHighlight) {
    const stShot shot = Run("", 100);
    ASSERT_FALSE(shot.rgba.empty());
    // Start is drawn at (574, 410, 134, 110) and again from its highlighted source (its plate FF8000);
    // Options at (574, 315) shows its plain plate (40A060). An entry's plate lies 4 pixels in from the
    // entry's sides and 10 from its top and bottom, with a rim 3 pixels wide and its word centred, at most
    // half the plate high: points inside the rim above and below the word.
    const std::vector<std::pair<int, int>> start = {
        {586, 430}, {696, 430}, {641, 432}, {586, 500}, {696, 500}};
    EXPECT_GE(Matching(shot, start, 0xFF8000), 4);
    const std::vector<std::pair<int, int>> options = {
        {586, 335}, {696, 335}, {641, 337}, {586, 403}, {696, 403}};
    EXPECT_GE(Matching(shot, options, 0x40A060), 4);
}

TEST_F(TitleScreenTest, SlotPanelShowsTheUsedSlotsPlate) {
    // Slot 0 played up to world 1.
    auto slots = std::make_unique<CSaveData>();
    slots->World[0] = 1;
    const std::vector<uint8_t> bytes = slots->Pack();
    std::ofstream(m_Save / "save.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The menu takes input from its 41st drawn frame; Decide on Start at frames 61-62.
    WriteText(m_Save / "input.txt", "F12 *60\nZ *2\n");
    const stShot shot = Run("--input '" + (m_Save / "input.txt").string() + "'", 130);
    ASSERT_FALSE(shot.rgba.empty());
    // Row 0: the world-1 plate at (307, 221, 393, 75) in its colour 20A0E0 (inside its 3-pixel rim, left
    // and right of its centred words), the used slot's label at (195, 223, 82, 24) in E0E0E0 (left of its
    // word).
    const std::vector<std::pair<int, int>> plate = {{320, 232}, {690, 232}, {320, 285}, {690, 285}};
    EXPECT_EQ(Matching(shot, plate, 0x20A0E0), 4);
    EXPECT_EQ(shot.At(201, 229), 0xE0E0E0u);
}

// The sample's menus as a player sees them, against their golden pictures: the first-start notice (no
// KeyMap.ini: only Decide leaves it), the options opened from the title's top entry and faded in, the key
// configuration opened from the options' Keys row, and its capture's first prompt.
void ExpectGolden(const stShot& shot, const std::string& name) {
    ASSERT_FALSE(shot.rgba.empty());
    // The sample's pictures drawn by Mesa: a small tolerance for filtering differences.
    golden::ExpectMatchesReference(name, shot.w, shot.h, shot.rgba, 12,
                                   static_cast<size_t>(shot.w) * shot.h / 200);
}

TEST_F(TitleScreenTest, FirstStartNoticeMatchesItsGolden) {
    fs::remove(m_Save / "KeyMap.ini");
    ExpectGolden(Run("", 40), "title_notice.png");
}

TEST_F(TitleScreenTest, OptionsMatchTheirGolden) {
    // Up on frames 61-62 moves the cursor from Start to Options, Decide on 73-74 opens them; they fade in
    // by 5 a frame, so frame 160 shows them whole.
    WriteText(m_Save / "input.txt", "F12 *60\nUP *2\n*10\nZ *2\n");
    ExpectGolden(Run("--input '" + (m_Save / "input.txt").string() + "'", 160), "title_options.png");
}

TEST_F(TitleScreenTest, KeyConfigurationMatchesItsGolden) {
    // The options as above, Down three times to the Keys row, Decide: the key configuration.
    WriteText(m_Save / "input.txt",
              "F12 *60\nUP *2\n*10\nZ *2\n*20\nDOWN *2\n*4\nDOWN *2\n*4\nDOWN *2\n*4\nZ *2\n");
    ExpectGolden(Run("--input '" + (m_Save / "input.txt").string() + "'", 140), "title_keys.png");
}

TEST_F(TitleScreenTest, KeyCapturePromptMatchesItsGolden) {
    // The key configuration as above, Decide on Capture: the first prompt (the longest, 25 characters)
    // under the row pointer of Up, inside the key configuration's column.
    WriteText(m_Save / "input.txt",
              "F12 *60\nUP *2\n*10\nZ *2\n*20\nDOWN *2\n*4\nDOWN *2\n*4\nDOWN *2\n*4\nZ *2\n*30\nZ *2\n");
    ExpectGolden(Run("--input '" + (m_Save / "input.txt").string() + "'", 150), "title_keys_capture.png");
}

}  // namespace
