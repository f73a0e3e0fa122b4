// An hour of play on random input (216,000 frames at 60 a second, run in turbo): the game keeps running to
// the last frame, and its resident memory (NUKU_TRACE_MEMORY=1, every 600 frames) stays within 16 MB of what
// it was at minute 10. The longest run of ./test.sh (label headless): CTest starts it first.
//
// The input comes from a fixed seed: a run start from the title, then random sets of Left, Right, Jump,
// Magic, Walk, Change, Release and Menu held for 1-30 frames each, never Up, Down or Return; every two
// minutes "Return (3 frames), 50 frames, Return (3 frames)" starts a new run when play went back to the
// title. The save folder's key map puts Decide on Return, so those are the only Decide presses; without Up
// and Down the title cursor never leaves Start, so Quit is never chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 216000;     // one hour
constexpr int kNewRunEvery = 7200;  // two minutes

// The default keys with Decide moved from Z to Return (scan code 28); Magic stays on Z, Jump and Cancel on X.
const char* const kKeyMap =
    "[PLAYER1]\nPADNO=0\nKEYBOARD=1\nDECIDE=0\nCANCEL=1\nMAGIC=0\nJUMP=1\nWALK=2\nCHANGE=8\nRELEASE=7\nMENU="
    "4\n"
    "KEY_UP=200\nKEY_DOWN=208\nKEY_RIGHT=205\nKEY_LEFT=203\nKEY_DECIDE=28\nKEY_CANCEL=45\nKEY_MAGIC=44\n"
    "KEY_JUMP=45\nKEY_WALK=46\nKEY_CHANGE=31\nKEY_RELEASE=32\nKEY_MENU=1\n";

// The input file's lines for `frames` frames, one "keys *n" line per held set.
std::string RandomInput(int frames, uint32_t seed) {
    // Left, Right, Jump, Magic, Walk, Change, Release, Menu.
    static const char* const kKeys[] = {"LEFT", "RIGHT", "X", "Z", "C", "S", "D", "ESCAPE"};
    std::mt19937 random(seed);
    std::ostringstream out;
    int frame = 0;
    const auto newRun = [&] {
        out << "RETURN *3\n*50\nRETURN *3\n";
        frame += 56;
    };
    // The title's menu takes input 40 drawn frames after it shows: wait, then start a run.
    out << "*120\n";
    frame += 120;
    newRun();
    int nextNewRun = kNewRunEvery;
    while (frame < frames) {
        if (frame >= nextNewRun) {
            newRun();
            nextNewRun += kNewRunEvery;
            continue;
        }
        const uint32_t set = random() & 0xFF;
        int hold = static_cast<int>(random() % 30) + 1;
        if (hold > nextNewRun - frame) hold = nextNewRun - frame;
        std::string keys;
        for (int i = 0; i < 8; ++i) {
            if (set & (1u << i)) keys += std::string(keys.empty() ? "" : " ") + kKeys[i];
        }
        out << keys << " *" << hold << "\n";
        frame += hold;
    }
    return out.str();
}

TEST(RandomPlaySoak, AnHourOfRandomInputRunsToTheEndWithFlatMemory) {
    const testsupport::TempFolder folder("random_play");
    const fs::path save = folder / "save";
    fs::create_directories(save);
    std::ofstream(save / "KeyMap.ini", std::ios::binary) << kKeyMap;
    const std::string input = RandomInput(kFrames, 20261215);
    ASSERT_EQ(input.find("UP"), std::string::npos);
    ASSERT_EQ(input.find("DOWN"), std::string::npos);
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
                                   "NUKU_TRACE_MEMORY=1 ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=1 "
                                   "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072",
                                   "", (folder / "out.txt").string()));

    bool ended = false;
    for (const std::string& line : headless::ReadLines(save / "log.txt"))
        ended = ended || line.find("main loop ended after 216000 frames") != std::string::npos;
    EXPECT_TRUE(ended) << "the log does not say the loop ran all 216000 frames";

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
