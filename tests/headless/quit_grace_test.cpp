// The quit signals' grace on the whole program: a frame that is only slow is waited for, and a frame that
// never ends is ended with the saves of a recent frame. The frames are held by the stand-in for Lua's
// lua_resume (tests/support/frame_never_ends_preload.cpp) in a talk scene played as the opening (--talk 0).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "tests/headless/background_game.h"
#include "tests/headless/run_game.h"
#include "tests/headless/scene_game.h"

namespace {

namespace fs = std::filesystem;
using headless::stSceneGame;

const char* const kSaveFiles[] = {"save.dat", "globalsave.dat", "resultsave2.dat"};

// The scene's game started with the stand-in preloaded (NUKU_HELD_RESUME=`held`), sent SIGTERM once the
// stand-in says it holds the resume, then waited for (at most two minutes, then killed).
struct stHeldRun {
    bool Held = false;
    bool Ended = false;
    int Status = 0;
    std::string Output;
};
stHeldRun RunHeldUntilSigterm(const stSceneGame& game, const std::string& held) {
    stHeldRun run;
    const fs::path out = game.Root / "out.txt";
    headless::BackgroundGame process(
        (game.Game / "nukunuku").string(),
        {"--talk", "0", "--turbo", "--wait-loads", "--frames", "100000", "--save-dir", game.Save.string()},
        out,
        {"ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0",
         std::string("LD_PRELOAD=") + NUKU_FRAME_NEVER_ENDS_PRELOAD, "NUKU_HELD_RESUME=" + held});
    if (!process.Started()) return run;
    const std::string resume = held.substr(0, held.find(':'));
    run.Held = headless::WaitForText(out, "stand-in: resume " + resume + " held", 120);
    process.Signal(SIGTERM);
    run.Ended = process.WaitForEnd(120, run.Status);
    run.Output = headless::ReadAll(out);
    return run;
}

// A frame held 8 s asleep (longer than the grace's 5 s, using next to no processor time, as a frame on a
// machine under heavy load) when SIGTERM comes: the grace waits for it. Then the script's loop sees the quit
// at its next look ("the game is closing"), and the game shuts down as always: exit 0, the three saves.
TEST(QuitGrace, AQuitDuringASlowFrameEndsWithTheShutdownAndItsSaves) {
    const stSceneGame game("while true do end\n");
    const stHeldRun run = RunHeldUntilSigterm(game, "1:8");
    ASSERT_TRUE(run.Held) << run.Output;
    ASSERT_TRUE(run.Ended) << "still running two minutes after SIGTERM";
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Status << "\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
    EXPECT_NE(run.Output.find("the game is closing"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("grace period"), std::string::npos) << run.Output;
    for (const char* file : kSaveFiles) EXPECT_TRUE(fs::exists(game.Save / file)) << file;
}

// The scene waits 300 frames (5 s of play time), then its next resume spins for good. SIGTERM then: the grace
// ends the process by the signal once the frame thread has spent 5 s of processor time, and first writes the
// three saves as they stood at the end of a frame of the last 60 before the held one: the log names the
// frame N, which the wait's 300 frames lie before, and the play time in globalsave.dat is that frame's (one
// second every 60 frames from the first, in every scene: N / 60 whole seconds).
TEST(QuitGrace, AQuitDuringAFrameThatNeverEndsWritesTheSavesOfARecentFrame) {
    const stSceneGame game("g_ADVObject:wait(300)\nwhile true do end\n");
    const stHeldRun run = RunHeldUntilSigterm(game, "2");
    ASSERT_TRUE(run.Held) << run.Output;
    ASSERT_TRUE(run.Ended) << "still running two minutes after SIGTERM";
    ASSERT_TRUE(WIFSIGNALED(run.Status)) << run.Status << "\n" << run.Output;
    EXPECT_EQ(WTERMSIG(run.Status), SIGTERM);
    EXPECT_NE(run.Output.find("kit: the game has not taken the quit signal within its grace period"),
              std::string::npos)
        << run.Output;
    const std::string log = headless::ReadAll(game.Save / "log.txt");
    std::smatch start, saved;
    ASSERT_TRUE(
        std::regex_search(log, start, std::regex("test option --talk: scene 0 starts at frame (\\d+)")))
        << log;
    ASSERT_TRUE(std::regex_search(
        log, saved, std::regex("save: the saves as they stood at the end of frame (\\d+) written")))
        << log;
    const long startFrame = std::stol(start[1]), frame = std::stol(saved[1]);
    EXPECT_GT(frame, startFrame + 300 - 60);
    for (const char* file : kSaveFiles) EXPECT_TRUE(fs::exists(game.Save / file)) << file;
    const std::vector<uint8_t> settingsFile = headless::ReadBytes(game.Save / "globalsave.dat");
    CGlobalSaveData settings;
    ASSERT_TRUE(settings.ReadFrom(settingsFile.data(), settingsFile.size()));
    EXPECT_EQ(settings.PlaySeconds, frame / 60);
    const std::vector<uint8_t> slotsFile = headless::ReadBytes(game.Save / "save.dat");
    EXPECT_TRUE(std::make_unique<CSaveData>()->ReadFrom(slotsFile.data(), slotsFile.size()));
}

}  // namespace
