// The whole program on the route stage 1_2: the view rides the scroll markers at each marker's speed and
// stops at the end of the route on the frame worked out from the stage source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless/stage_run.h"

namespace {

using headless::StageRun;
using headless::TraceInt;
using headless::TraceNumber;
using headless::TraceRecord;

// Worked out from sample/stages/1_2.txt. The markers (type 225, route 0 in angle) stand on row 0, so
// their centres are at y 20 and x 20 (index 0, speed 2, mode 1), 220 (index 1, speed 3, mode 3) and 420
// (index 2, speed 0, mode 1). The map is 128 x 19 cells (5120 x 760 px): the view's y may lie in 0-40.
// - Stage entry: the camera reset puts the view's corner on marker 0 (20, 20), speed 2, aimed at marker 1
//   (angle 0: straight right), follow mode 1. The first in-game frame (main-loop frame 3) only counts.
// - Play frame k (main-loop frame 3 + k), mode 1: marker 1 is reached when the straight distance is at
//   most 2 x speed = 4, i.e. from x 216; before that the view moves 2 a frame: x = 20 + 2k.
//   k = 98 (frame 101): x = 216. k = 99 (frame 102): 220 - 216 = 4 is reached: index 1, speed 3, mode 3
//   (marker 1's paramD), aimed at marker 2 (angle 0); the view moves 3: x = 219.
// - Mode 3: marker 2 is reached when |x - 420| <= 80, i.e. from x 340; the view moves 3 a frame:
//   x = 219 + 3 (k - 99). k = 140 (frame 143): before the move 339 (81 away), after it 342.
//   k = 141 (frame 144): 78 away, reached: index 2, speed 0 (marker 2's vx), mode 1 (paramD 1); no
//   marker of index 3: the scroll stops (speed 0, angle 0) and x stays 342 from then on.
// - y stays 20 throughout (angle 0 moves nothing vertically; the heroine at (500, 650) is below the band
//   that mode 3 follows).
TEST(AutoScrollRoute, TheViewRidesEachMarkersSpeedAndStopsAtTheRouteEnd) {
    const StageRun run("1:2", 150);
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<TraceRecord> frames = run.Trace();
    ASSERT_EQ(frames.size(), 148u);  // main-loop frames 3 to 150

    for (const TraceRecord& f : frames) {
        const int frame = TraceInt(f, "frame");
        const int k = frame - 3;  // play frames since the first (counting) frame
        double x = 0;
        int index = 0, mode = 0;
        double speed = 0;
        if (k == 0) {
            x = 20, index = 0, mode = 1, speed = 2;
        } else if (k <= 98) {
            x = 20 + 2 * k, index = 0, mode = 1, speed = 2;
        } else if (k <= 140) {
            x = 219 + 3 * (k - 99), index = 1, mode = 3, speed = 3;
        } else {
            x = 342, index = 2, mode = 1, speed = 0;
        }
        EXPECT_EQ(TraceNumber(f, "camX"), x) << "frame " << frame;
        EXPECT_EQ(TraceNumber(f, "camY"), 20.0) << "frame " << frame;
        EXPECT_EQ(TraceInt(f, "scrollIndex"), index) << "frame " << frame;
        EXPECT_EQ(TraceInt(f, "camMode"), mode) << "frame " << frame;
        EXPECT_EQ(TraceNumber(f, "scrollSpeed"), speed) << "frame " << frame;
        EXPECT_EQ(TraceInt(f, "scrollGroup"), 0) << "frame " << frame;
        if (k > 140) {
            EXPECT_EQ(TraceInt(f, "scrollAngle"), 0) << "frame " << frame;
        }
    }
}

}  // namespace
