// A whole-program shop visit on 1_0 from a replayed input file (--money gives the run coins to spend): the
// heroine steps to the life shop right of the start, opens it with Up, buys a life with Decide and leaves
// with Cancel. Read back through the stage trace, the save files written at exit and a screenshot of the
// open shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "platform/png_io.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceInt;
using headless::TraceRecord;

constexpr int kMoney = 250;
constexpr int kRestFrames = 60;  // the stage loads and she lands at the start (x 100)
constexpr int kStepFrames = 11;  // Right: she rolls onto the life shop's door (column 4, x 160-200)
constexpr int kSettleFrames = 40;

// The frames of the route (main-loop frames, 1 the first). Up, Decide and Cancel are held two frames; Up
// acts on its second (its held counter reads 1 there), Decide and Cancel on their first (the pressed word).
struct stShopRoute {
    int upFrame;      // the shop opens
    int decideFrame;  // the life is bought
    int cancelFrame;  // the closing starts
    int shotFrame;    // the screenshot of the open shop
    int frames;
    std::string text;
};

stShopRoute MakeRoute() {
    stShopRoute r{};
    int frame = 0;
    auto hold = [&](const std::string& keys, int n, const std::string& note) {
        r.text += keys + " *" + std::to_string(n) + " ; " + note + "\n";
        frame += n;
    };
    hold("", kRestFrames, "rest at the start of 1_0");
    hold("RIGHT", kStepFrames, "onto the door of the life shop");
    hold("", kSettleFrames, "stand still at the door");
    r.upFrame = frame + 2;
    hold("UP", 2, "open the shop");
    hold("", 80, "the opening: 60 frames");
    r.decideFrame = frame + 1;
    hold("Z", 2, "buy a life (row 0, 100 coins)");
    hold("", 30, "the thank-you line");
    r.shotFrame = frame;
    r.cancelFrame = frame + 1;
    hold("X", 2, "leave");
    hold("", 60, "the closing: 25 frames, then play");
    r.frames = frame;
    return r;
}

TEST(ShopScenario, SheEntersTheShopOf10BuysALifeAndLeaves) {
    const stShopRoute route = MakeRoute();
    const testsupport::TempFolder input("shop");
    std::ofstream(input / "route.txt") << route.text;
    const std::filesystem::path shot = input / "shop.png";
    const headless::StageRun run("1:0", route.frames, "NUKU_TRACE_STAGE=1",
                                 "--money " + std::to_string(kMoney) + " --input '" +
                                     (input / "route.txt").string() + "' --screenshot " +
                                     std::to_string(route.shotFrame) + ":'" + shot.string() + "'");
    ASSERT_EQ(run.Exit(), 0);
    std::map<int, TraceRecord> at;
    for (const TraceRecord& r : run.Trace()) at[TraceInt(r, "frame")] = r;
    auto sub = [&](int frame) { return TraceInt(at[frame], "sub"); };
    auto lives = [&](int frame) { return TraceInt(at[frame], "lives"); };

    // Up opens the shop in its frame: sub-state Shop (11) until the closing hands back to Play (1).
    EXPECT_EQ(sub(route.upFrame - 1), 1);
    EXPECT_EQ(sub(route.upFrame), 11);
    EXPECT_EQ(sub(route.decideFrame), 11);
    EXPECT_EQ(lives(route.decideFrame - 1), 10);
    EXPECT_EQ(lives(route.decideFrame), 11);
    // The closing starts on the Cancel frame (step frame 0) and ends on its 25th update.
    EXPECT_EQ(sub(route.cancelFrame + 24), 11);
    EXPECT_EQ(sub(route.cancelFrame + 25), 1);
    EXPECT_EQ(sub(route.frames), 1);
    EXPECT_EQ(lives(route.frames), 11);

    // The slot written at exit: the life, the money left and the money spent; the first shopping's flag.
    CSaveData save;
    const std::string bytes = headless::ReadAll(run.Folder() / "save" / "save.dat");
    ASSERT_TRUE(save.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(save.Lives[0], 11);
    EXPECT_EQ(save.SlotMoney[0], kMoney - 100);
    EXPECT_EQ(save.MoneySpent[0], 100);
    CGlobalSaveData settings;
    const std::string global = headless::ReadAll(run.Folder() / "save" / "globalsave.dat");
    ASSERT_TRUE(settings.ReadFrom(reinterpret_cast<const uint8_t*>(global.data()), global.size()));
    EXPECT_EQ(settings.ProgressFlags[2], 1);
    EXPECT_EQ(settings.ProgressFlags[29], 0);

    // The screenshot of the open shop: the bottom panel covers the lower screen (set 267 entry 7 from y 473).
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    headless::KeepForALook(shot, "shop_scenario_open.png");
}

}  // namespace
