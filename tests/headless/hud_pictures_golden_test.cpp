// The sample's in-game pictures as a player sees them, cut from whole-program screenshots and compared with
// their golden pictures: the HUD panel of 1_0 with its two spell icons, gauges, ring and easy badge; the talk
// bar of 1_9's balloon with the faces of its first two speakers; the shop's sign once it hangs still.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/run_game.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

// Runs --stage W:S with the replayed `route` (one line a main-loop frame) and returns the screenshots of
// `frames`, each 1280 x 720.
std::vector<Shot> RunStage(const std::string& stage, const std::string& route,
                           const std::vector<int>& frames) {
    testsupport::TempFolder folder{"hud_pictures"};
    fs::create_directories(folder / "save");
    std::ofstream(folder / "route.txt") << route;
    std::string options = "--stage " + stage + " --wait-loads --turbo --seed 1 --frames " +
                          std::to_string(frames.back() + 1) + " --save-dir '" + (folder / "save").string() +
                          "' --input '" + (folder / "route.txt").string() + "'";
    for (int frame : frames)
        options += " --screenshot " + std::to_string(frame) + ":'" +
                   (folder / (std::to_string(frame) + ".png")).string() + "'";
    EXPECT_EQ(headless::RunGame(NUKU_GAME_EXE, options, "", "", (folder / "out.txt").string()), 0);
    std::vector<Shot> shots;
    for (int frame : frames) {
        Shot s;
        EXPECT_TRUE(LoadPngRgba((folder / (std::to_string(frame) + ".png")).string(), s.w, s.h, s.rgba));
        EXPECT_EQ(s.w, 1280);
        EXPECT_EQ(s.h, 720);
        shots.push_back(s);
    }
    return shots;
}

// The rows y to y + h of the columns x to x + w of each shot, one under the other.
Shot Cut(const std::vector<Shot>& shots, int x, int y, int w, int h) {
    Shot out{w, h * static_cast<int>(shots.size()), {}};
    out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
    for (size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].rgba.size() != size_t{1280} * 720 * 4) continue;
        for (int row = 0; row < h; ++row)
            std::memcpy(&out.rgba[(static_cast<size_t>(i) * h + row) * w * 4],
                        &shots[i].rgba[(static_cast<size_t>(y + row) * 1280 + x) * 4],
                        static_cast<size_t>(w) * 4);
    }
    return out;
}

void ExpectGolden(const Shot& cut, const std::string& name) {
    // The sample's pictures drawn by Mesa: a small tolerance for filtering differences.
    golden::ExpectMatchesReference(name, cut.w, cut.h, cut.rgba, 12,
                                   static_cast<size_t>(cut.w) * cut.h / 200);
}

TEST(HudPicturesGolden, TheHudPanelHoldsBothSpellsAndTheEasyBadge) {
    // 1_0 from its start, the heroine still on the floor far below the panel (so it is not faded): the
    // panel (25, 20, 234, 115) with the Ball in both slots, slot 0 selected with its ring, and the badge.
    const std::vector<Shot> shots = RunStage("1:0", "", {30});
    ExpectGolden(Cut(shots, 0, 0, 280, 150), "hud_panel.png");
}

TEST(HudPicturesGolden, TheTalkBarShowsEachSpeakersFace) {
    // 1_9: walking right she enters the balloon's trigger box at frame 43 (message 0: Asuka for 290 frames,
    // then Hina); the bar has slid up to y 640 and the plate in by frame 130 and again by frame 400.
    const std::vector<Shot> shots = RunStage("1:9", "RIGHT *70\n", {130, 400});
    ExpectGolden(Cut(shots, 0, 640, 1280, 80), "talk_bar_faces.png");
}

TEST(HudPicturesGolden, TheShopSignHangsWholeBelowTheTopOfTheScreen) {
    // 1_0: onto the life shop's door (column 4) and Up; the sign swings in from the shop's frame 1 and
    // hangs still at (963, -163) long before frame 600.
    const std::vector<Shot> shots = RunStage("1:0", "*5\nRIGHT *11\n*80\nUP *2\n", {600});
    ExpectGolden(Cut(shots, 940, 0, 340, 150), "shop_sign.png");
}

}  // namespace
