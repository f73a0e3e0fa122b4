// The soak's lock check (tests/headless/lock_check.h): what it takes for a lock, and one run that drops the
// heroine into the pit of 1_0's floor spring and then presses Left, Jump and Right for 12 s.
#include "tests/headless/lock_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using lockcheck::stLock;

// Frames First..Last of 1_0 at (X, Y), in area Area, counted or not, a move key held in each or in none.
struct stChunk {
    long First, Last;
    double X, Y;
    bool Counts = true, Pressed = true;
    int Area = 0;
};

TEST(SoakLockCheck, TenSecondsInOnePlaceWithASecondOfKeysIsALock) {
    constexpr double kNear = lockcheck::kLockPixels;     // the most a lock allows on each axis
    constexpr double kFar = lockcheck::kLockPixels + 1;  // just beyond it
    const struct {
        const char* what;
        std::vector<stChunk> chunks;
        std::vector<std::string> locks;  // Describe() of each lock
    } cases[] = {
        {"600 counted frames in one place, the last 60 with a move key",
         {{1, 540, 100, 200, true, false}, {541, 600, 100, 200}},
         {"stage 1_0 area 0: held at (100.00, 200.00) from frame 1 to 600"}},
        {"59 frames of keys are not enough", {{1, 541, 100, 200, true, false}, {542, 600, 100, 200}}, {}},
        {"599 frames are not enough", {{1, 599, 100, 200}}, {}},
        {"no key: she only rests", {{1, 900, 100, 200, true, false}}, {}},
        {"moving on either axis by more than the span",
         {{1, 300, 100, 200}, {301, 600, 100 + kFar, 200}, {601, 900, 100 + kFar, 200 + kFar}},
         {}},
        {"moving within the span",
         {{1, 300, 100, 200}, {301, 600, 100 + kNear, 200 - kNear}},
         {"stage 1_0 area 0: held at (100.00, 200.00) from frame 1 to 600"}},
        {"frames that do not count (a pause, a shop elsewhere) are skipped, not a break",
         {{1, 300, 100, 200}, {301, 700, 900, 900, false}, {701, 1000, 100, 200}},
         {"stage 1_0 area 0: held at (100.00, 200.00) from frame 1 to 1000"}},
        {"another area starts afresh", {{1, 300, 100, 200}, {301, 600, 100, 200, true, true, 1}}, {}},
        {"a lock that goes on is one lock to its last frame",
         {{1, 1500, 100, 200}},
         {"stage 1_0 area 0: held at (100.00, 200.00) from frame 1 to 1500"}},
        {"two places, two locks",
         {{1, 600, 100, 200}, {601, 1300, 400, 200}},
         {"stage 1_0 area 0: held at (100.00, 200.00) from frame 1 to 600",
          "stage 1_0 area 0: held at (400.00, 200.00) from frame 601 to 1300"}},
    };
    for (const auto& c : cases) {
        lockcheck::cLockCheck check;
        for (const stChunk& k : c.chunks) {
            for (long f = k.First; f <= k.Last; ++f)
                check.Add({f, 1, 0, k.Area, k.X, k.Y, k.Counts, k.Pressed});
        }
        std::vector<std::string> locks;
        for (const stLock& l : check.Locks()) locks.push_back(lockcheck::Describe(l));
        EXPECT_EQ(locks, c.locks) << c.what;
    }
}

TEST(SoakLockCheck, ReadsTheMoveKeysOfAnInputFile) {
    // Frames 1-2 nothing, 3-5 Left, a comment line is no frame, 6 Z (Magic), 7 X (Jump) with Right, 8 a blank
    // line, 9 Up; index 0 stands for no frame.
    const std::vector<bool> presses =
        lockcheck::MovePresses("*2\nLEFT *3  ; roll\n; a comment\nZ\nx Right\n\nUP\n");
    EXPECT_EQ(presses, (std::vector<bool>{false, false, false, true, true, true, false, true, false, false}));
}

// 1_0's floor spring sits in a one-cell pit of the floor (column 34: x 1360-1400; the floor's top at y 1320,
// the spring's at 1360). The ball (half width 15, half height 30) rolls over the pit unless she crosses it at
// well under 1 px a frame: then her 30 px fit between its walls and she drops onto the spring, her centre at
// y 1330. Its launch takes her out again; with Left, Jump and Right for 12 s she is never held there.
TEST(SoakLockCheck, TheHeroineDroppedIntoThePitOfTheFloorSpringGetsOut) {
    // Default keys: X is Jump. From the start she rolls right to rest short of the pit (near x 1288), a
    // longer roll brings her to rest with her box over its left edge (x 1372), a short one rolls her in.
    std::string route = "*60\nRIGHT *110\n*240\nRIGHT *30\n*150\nRIGHT *8\n*100\n";
    for (int i = 0; i < 12; ++i) route += "LEFT *20\nX *20\nRIGHT *20\n";
    const testsupport::TempFolder folder("pit");
    const headless::StageRun run("1:0", 1420, "NUKU_TRACE_STAGE=1", headless::RouteOption(folder, route));
    ASSERT_EQ(run.Exit(), 0);
    bool inThePit = false;
    for (const headless::TraceRecord& r : run.Trace()) {
        const double x = headless::TraceNumber(r, "x"), y = headless::TraceNumber(r, "y");
        inThePit = inThePit || (x > 1360 + 15 && x < 1400 - 15 && y > 1320);
    }
    EXPECT_TRUE(inThePit) << "the route no longer drops her into the pit";
    const lockcheck::stLogCheck check = lockcheck::CheckLog(run.Log(), lockcheck::MovePresses(route));
    EXPECT_EQ(check.Frames, 1420 - 2);  // --stage enters 1_0 on frame 2: in-game frames 3-1420
    for (const stLock& lock : check.Locks)
        ADD_FAILURE() << "held in one place, " << lockcheck::Describe(lock);
}

}  // namespace
