// An hour of play on random input (216,000 frames at 60 a second, run in turbo) that walks the whole sample:
// the game keeps running to the last frame, its resident memory (NUKU_TRACE_MEMORY=1, every 600 frames) stays
// within 16 MB of what it was at minute 10, and every stage of the sample (through the doors and area exits
// from the run's start) and every boss were entered (each stage load logs "stage: stage/W_S.dsm area A
// built"; with NUKU_TRACE_BOSS=1 each boss logs its change to Battle). The two stages behind the stage-1
// boss, which random play does not beat, are entered by a second, short run that starts at that boss with
// it beaten at once (--stage 1:3 --boss-damage). No stage holds her in one place while her keys try to move
// her (the lock check of tests/headless/lock_check.h, on the stage trace of both runs). The longest run of
// ./test.sh (label headless): CTest starts it first.
//
// The input (tests/headless/soak_input.h) comes from a fixed seed: a run start from the title, then
// episodes of one to two minutes, each a reset to a fresh start of 1_0 (the pause's Restart), a route to one
// of the sample's doors or area exits (the stair of sample/play/climb_1_0.txt for the upper floor's boss
// doors, the stack of platforms of the hub 1_9 for its upper floor's doors), and random sets of Left, Right,
// Up, Jump, Magic, Walk, Change, Release and Menu held for 1-30 frames each. The save folder's key map puts
// Decide and Cancel on keys only the resets press, so play reaches the title only inside a reset, which
// starts the next run; Quit is never chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/headless/lock_check.h"
#include "tests/headless/run_game.h"
#include "tests/headless/soak_input.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 216000;  // one hour

// The default keys with Decide moved from Z to Return (scan code 28) and Cancel from X to V (47), keys only
// the resets press; Magic stays on Z, Jump on X.
const char* const kKeyMap =
    "[PLAYER1]\nPADNO=0\nKEYBOARD=1\nDECIDE=0\nCANCEL=1\nMAGIC=0\nJUMP=1\nWALK=2\nCHANGE=8\nRELEASE=7\nMENU="
    "4\n"
    "KEY_UP=200\nKEY_DOWN=208\nKEY_RIGHT=205\nKEY_LEFT=203\nKEY_DECIDE=28\nKEY_CANCEL=47\nKEY_MAGIC=44\n"
    "KEY_JUMP=45\nKEY_WALK=46\nKEY_CHANGE=31\nKEY_RELEASE=32\nKEY_MENU=1\n";

// Every stage of the sample, each reached from the run's start through doors and area exits: 1_0, its
// doors (1_1, 1_3, 1_5, 1_9, 2_5, 3_5, 5_5, 6_8), its area exits (1_7), 1_7's door (1_5), the hub's doors
// (1_0, 1_5, 7_1-7_4) and the doors of the hub's upper floor (1_2, 1_4, 4_0, 4_1, 8_0-8_8, 9_0, 9_1); and
// behind the stage-1 boss, 1_3's second door (1_8) and 1_8's floor (1_6), entered by the second, short run
// (soak::PastTheStage1Boss). The test checks that the list holds every stage source of sample/stages/.
const char* const kStages[] = {"1_0", "1_1", "1_2", "1_3", "1_4", "1_5", "1_6", "1_7", "1_8", "1_9", "2_5",
                               "3_5", "4_0", "4_1", "5_5", "6_8", "7_1", "7_2", "7_3", "7_4", "8_0", "8_1",
                               "8_2", "8_3", "8_4", "8_5", "8_6", "8_7", "8_8", "9_0", "9_1"};
// The boss kinds in the boss slot: the stage-1 boss (1_3), the world-1 (1_5), world-2 (2_5), world-3 (the
// conductor of 3_5), world-5 (5_5) and last (6_8) bosses. The mid-bosses of 8_6 are stage objects: its first
// room's big witch stands in the view where 8_6 starts.
const int kBosses[] = {250, 251, 253, 255, 259, 261};

TEST(RandomPlaySoak, AnHourOfRandomPlayEntersEveryStageAndBossWithFlatMemory) {
    const testsupport::TempFolder folder("random_play");
    const fs::path save = folder / "save";
    fs::create_directories(save);
    std::ofstream(save / "KeyMap.ini", std::ios::binary) << kKeyMap;
    soak::stSoakPlan plan;
    plan.Frames = kFrames;
    plan.Climb = headless::ReadAll(fs::path(NUKU_SOURCE_DIR) / "sample" / "play" / "climb_1_0.txt");
    ASSERT_FALSE(plan.Climb.empty());
    const std::string input = soak::SoakInput(plan);
    std::ofstream(folder / "input.txt") << input;

    // The allocators' own hold on freed memory stays out of the figure. A small quarantine does it for the
    // address sanitizer. glibc raises its mmap threshold to the largest block it has unmapped (up to 32 MB)
    // and its trim threshold to twice that; from then on the software renderer's working memory, taken and
    // freed every frame, stays resident in the heap and the figure creeps up in 4 MB steps while the live
    // heap stays flat. A fixed threshold keeps glibc's default trimming.
    ASSERT_EQ(0, headless::RunGame(NUKU_GAME_EXE,
                                   "--turbo --wait-loads --seed 1 --frames " + std::to_string(kFrames) +
                                       " --save-dir '" + save.string() + "' --input '" +
                                       (folder / "input.txt").string() + "'",
                                   "NUKU_TRACE_MEMORY=1 NUKU_TRACE_BOSS=1 NUKU_TRACE_STAGE=1 "
                                   "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=1 "
                                   "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072",
                                   "", (folder / "out.txt").string()));

    // The second run: from 1_3 with its boss beaten at once, through its door to 1_8 and on to 1_6.
    const fs::path pastSave = folder / "past_the_boss";
    fs::create_directories(pastSave);
    const std::string pastInput = soak::PastTheStage1Boss();
    std::ofstream(folder / "past_the_boss.txt") << pastInput;
    ASSERT_EQ(0, headless::RunGame(NUKU_GAME_EXE,
                                   "--stage 1:3 --boss-damage 1000 --turbo --wait-loads --seed 1 --frames " +
                                       std::to_string(soak::kPastTheBossFrames) + " --save-dir '" +
                                       pastSave.string() + "' --input '" +
                                       (folder / "past_the_boss.txt").string() + "'",
                                   "NUKU_TRACE_STAGE=1", "", (folder / "past_the_boss_out.txt").string()));

    // The stages each log says it built, and whether it ran all its frames.
    std::set<std::string> built;
    auto readLog = [&built](const fs::path& log, int frames) {
        bool ended = false;
        const std::string end = "main loop ended after " + std::to_string(frames) + " frames";
        for (const std::string& line : headless::ReadLines(log)) {
            ended = ended || line.find(end) != std::string::npos;
            const size_t at = line.find("stage: stage/");
            if (at != std::string::npos && line.find(" built: ", at) != std::string::npos)
                built.insert(line.substr(at + 13, line.find(".dsm", at) - at - 13));
        }
        return ended;
    };
    EXPECT_TRUE(readLog(save / "log.txt", kFrames)) << "the log does not say the loop ran all 216000 frames";
    EXPECT_TRUE(readLog(pastSave / "log.txt", soak::kPastTheBossFrames))
        << "the second run's log does not say its loop ran all its frames";
    const std::set<std::string> listed(std::begin(kStages), std::end(kStages));
    for (const fs::directory_entry& source :
         fs::directory_iterator(fs::path(NUKU_SOURCE_DIR) / "sample" / "stages")) {
        if (source.path().extension() != ".txt") continue;
        EXPECT_TRUE(listed.count(source.path().stem().string())) << source.path() << " is not in the list";
    }
    for (const char* stage : kStages)
        EXPECT_TRUE(built.count(stage)) << "stage " << stage << " never entered";
    std::set<int> fought;
    for (const headless::TraceRecord& r : headless::ReadTrace(save / "log.txt", "boss")) {
        if (r.count("state") && r.at("state") == "Battle") fought.insert(std::atoi(r.at("kind").c_str()));
    }
    for (const int kind : kBosses) EXPECT_TRUE(fought.count(kind)) << "boss " << kind << " never fought";

    // No stage holds her in one place while Left, Right or Jump is pressed (tests/headless/lock_check.h).
    const std::pair<fs::path, const std::string*> runs[] = {{save / "log.txt", &input},
                                                            {pastSave / "log.txt", &pastInput}};
    for (const auto& [log, keys] : runs) {
        const lockcheck::stLogCheck check = lockcheck::CheckLog(log, lockcheck::MovePresses(*keys));
        EXPECT_GT(check.Frames, 0) << log << " has no stage trace";
        for (const lockcheck::stLock& lock : check.Locks)
            ADD_FAILURE() << "held in one place, " << lockcheck::Describe(lock);
    }

    std::map<long, long> kb;  // resident kilobytes by frame
    for (const headless::TraceRecord& r : headless::ReadTrace(save / "log.txt", "memory"))
        kb[std::atol(r.at("frame").c_str())] = std::atol(r.at("resident_kb").c_str());
    // Minute 10 is frame 36000, a multiple of 600.
    const auto minute10 = kb.find(36000);
    ASSERT_NE(minute10, kb.end()) << "no memory sample at minute 10";
    ASSERT_GT(minute10->second, 0) << "the resident size could not be read";
    EXPECT_GE(kb.rbegin()->first, 215400);
    for (auto it = minute10; it != kb.end(); ++it) {
        EXPECT_LE(it->second - minute10->second, 16 * 1024)
            << "resident " << it->second << " KB at frame " << it->first << ", " << minute10->second
            << " KB at minute 10";
    }
}

}  // namespace
