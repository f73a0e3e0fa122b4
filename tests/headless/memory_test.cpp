// A long headless run holds its memory: the resident size that NUKU_TRACE_MEMORY=1 logs every 600 frames
// stays flat once the game has settled, on the offscreen driver as in a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(Memory, TwentyThousandHeadlessFramesStayWithin32MegabytesOfFrame2000) {
    const testsupport::TempFolder folder("memory");
    const fs::path save = folder / "save";
    // A small quarantine keeps the address sanitizer's own hold on freed memory (256 MB by default, filled
    // slowly) out of the figure; without the sanitizer the setting is ignored.
    ASSERT_EQ(0, headless::RunGame(NUKU_GAME_EXE,
                                   "--frames 20000 --turbo --wait-loads --seed 1 --save-dir " + save.string(),
                                   "NUKU_TRACE_MEMORY=1 ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=1"));
    std::map<long, long> kb;  // resident kilobytes by frame
    for (const headless::TraceRecord& r : headless::ReadTrace(save / "log.txt", "memory"))
        kb[std::atol(r.at("frame").c_str())] = std::atol(r.at("resident_kb").c_str());
    // Frames 600, 1200, ... 19800: 33 lines.
    ASSERT_EQ(kb.size(), 33u);
    ASSERT_EQ(kb.begin()->first, 600);
    ASSERT_EQ(kb.rbegin()->first, 19800);
    // The first line from frame 2000 on is frame 2400 (600 x 4).
    const auto settled = kb.lower_bound(2000);
    ASSERT_EQ(settled->first, 2400);
    ASSERT_GT(settled->second, 0) << "the resident size could not be read";
    const long growth = kb.rbegin()->second - settled->second;
    EXPECT_LE(growth, 32 * 1024) << "resident " << settled->second << " KB at frame 2400, "
                                 << kb.rbegin()->second << " KB at frame 19800";
}

}  // namespace
