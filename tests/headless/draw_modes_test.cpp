// The drawing modes of headless runs (--draw): the world-1 boss stage played through its intro talk, the
// battle's effects and the result's wipe back to the start, once drawing every frame, once drawing only the
// screenshot frames (also what --turbo picks by itself without a window) and once drawing nothing. The
// game must not notice: the same trace lines and save files, and the same pictures wherever one is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The pictures taken: the intro talk (90), the first phase end with its effects (200) and the wipe of the
// return to the start (650).
const int kShotFrames[] = {90, 200, 650};

struct stDrawRun {
    int exit = -1;
    std::vector<std::string> traces;  // stage, scene, sub-state, player and boss lines, in order
    std::string saves[3];             // save.dat, globalsave.dat, resultsave2.dat
    std::string shots[3];             // the PNG files of kShotFrames ("" when none was written)
    std::string log;
};

stDrawRun Play(const testsupport::TempFolder& folder, const std::string& drawOption) {
    const fs::path save = folder / "save";
    fs::create_directories(save);
    {
        std::ofstream input(folder / "decide.txt");
        // Decide carries the lines; Down picks an answer when the defeat talk offers a choice.
        for (int i = 0; i < 100; ++i) input << "Z *2\n*8\nDOWN *2\n*8\n";
    }
    std::string options =
        "--stage 1:5 --wait-loads --turbo --seed 1 --frames 700 --boss-damage 40 --save-dir '" +
        save.string() + "' --input '" + (folder / "decide.txt").string() + "' " + drawOption;
    for (int frame : kShotFrames)
        options += " --screenshot " + std::to_string(frame) + ":'" +
                   (folder / ("shot" + std::to_string(frame) + ".png")).string() + "'";
    stDrawRun run;
    run.exit =
        headless::RunGame(NUKU_GAME_EXE, options, "NUKU_TRACE_STAGE=1 NUKU_TRACE_PLAYER=1 NUKU_TRACE_BOSS=1",
                          NUKU_BINARY_DIR, (folder / "out.txt").string());
    for (const std::string& line : headless::ReadLines(save / "log.txt")) {
        for (const char* topic : {"stage ", "scene ", "substate ", "player ", "boss "})
            if (line.rfind(topic, 0) == 0) run.traces.push_back(line);
    }
    const char* const files[] = {"save.dat", "globalsave.dat", "resultsave2.dat"};
    for (int i = 0; i < 3; ++i) run.saves[i] = headless::ReadAll(save / files[i]);
    for (int i = 0; i < 3; ++i)
        run.shots[i] = headless::ReadAll(folder / ("shot" + std::to_string(kShotFrames[i]) + ".png"));
    run.log = headless::ReadAll(save / "log.txt");
    return run;
}

void ExpectSameGame(const stDrawRun& a, const stDrawRun& b) {
    ASSERT_EQ(a.traces.size(), b.traces.size());
    for (size_t i = 0; i < a.traces.size(); ++i) ASSERT_EQ(a.traces[i], b.traces[i]) << "trace line " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.saves[i], b.saves[i]) << "save file " << i;
}

TEST(DrawModes, EveryModePlaysTheSameGameAndTakesTheSamePictures) {
    testsupport::TempFolder allFolder("draw_all"), shotsFolder("draw_shots"), autoFolder("draw_auto"),
        noneFolder("draw_none");
    const stDrawRun all = Play(allFolder, "--draw all");
    const stDrawRun shots = Play(shotsFolder, "--draw screenshots");
    const stDrawRun automatic = Play(autoFolder, "");
    const stDrawRun none = Play(noneFolder, "--draw none");
    for (const stDrawRun* run : {&all, &shots, &automatic, &none}) {
        ASSERT_EQ(0, run->exit);
        // The run reached the wipe after the result: the scene went back to world 1 stage 0.
        ASSERT_GT(run->traces.size(), 700u);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(run->saves[i].empty()) << i;
    }
    EXPECT_NE(all.log.find("shell: drawing all frames"), std::string::npos);
    EXPECT_NE(shots.log.find("shell: drawing screenshots frames"), std::string::npos);
    EXPECT_NE(automatic.log.find("shell: drawing screenshots frames"), std::string::npos);
    EXPECT_NE(none.log.find("shell: drawing none frames"), std::string::npos);

    ExpectSameGame(all, shots);
    ExpectSameGame(all, automatic);
    ExpectSameGame(all, none);
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(all.shots[i].empty()) << kShotFrames[i];
        EXPECT_EQ(all.shots[i], shots.shots[i]) << "picture of frame " << kShotFrames[i];
        EXPECT_EQ(all.shots[i], automatic.shots[i]) << "picture of frame " << kShotFrames[i];
        EXPECT_TRUE(none.shots[i].empty()) << "--draw none took a picture of frame " << kShotFrames[i];
    }
    // The run saw what the pictures are for: the intro talk, a phase end and the wipe home.
    bool talk = false, phaseEnd = false, home = false;
    for (const std::string& line : all.traces) {
        talk = talk || line.find("scenario=1") != std::string::npos;
        phaseEnd = phaseEnd || line.find("phase_end=") != std::string::npos;
        home = home || (line.rfind("stage frame=650 ", 0) == 0 && line.find(" wipe=0 ") == std::string::npos);
    }
    EXPECT_TRUE(talk);
    EXPECT_TRUE(phaseEnd);
    EXPECT_TRUE(home);
}

}  // namespace
