// The whole program in the gimmick stage 7_1 from replayed input files, read back through the stage and
// player traces: standing idle on the sideways shuttle she moves with it, the ladder is climbed to the upper
// floor, and the falling lift drops once she rolls onto it; a picture of the shuttle ride for the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }
double Number(const TraceRecord& r, const std::string& key) { return headless::TraceNumber(r, key); }

// The first traced object of `kind` in a stage record: its x and y.
bool ObjectOf(const TraceRecord& r, int kind, double& x, double& y) {
    for (const headless::TracedObject& t : headless::TracedObjects(r)) {
        if (t.Kind != kind) continue;
        x = t.X;
        y = t.Y;
        return true;
    }
    return false;
}

class LiftStage : public ::testing::Test {
protected:
    // The route replayed in stage 7:1 for `frames` main-loop frames with the traced kinds and options.
    void Run(const std::string& route, int frames, const std::string& kinds, const std::string& extra = "") {
        m_Run = std::make_unique<headless::StageRun>("7:1", frames, headless::TraceKindsEnv(kinds),
                                                     headless::RouteOption(m_Input, route) + extra);
    }

    testsupport::TempFolder m_Input{"route"};
    std::unique_ptr<headless::StageRun> m_Run;
};

// The start drops her onto the shuttle (width 3, limit 3) resting at the right end of its trench; the ball
// bounces die down on it. It rests 120 counted frames (60 real), then shuttles: each frame she stands on it
// her x moves by exactly the lift's x, never more than 3 px, and at the cruise by 3. Her centre stands 30
// above its top (640): y 610.
TEST_F(LiftStage, StandingIdleOnTheShuttleSheMovesWithIt) {
    const testsupport::TempFolder pictures("shot");
    const std::filesystem::path shot = pictures / "lift_7_1.png";
    Run("*300\n", 300, "20", "--screenshot 200:'" + shot.string() + "'");
    ASSERT_EQ(0, m_Run->Exit());
    const std::vector<TraceRecord> frames = m_Run->Trace("stage");
    ASSERT_GT(frames.size(), 280u);
    int riding = 0;
    double fastest = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        double lx0 = 0, ly0 = 0, lx1 = 0, ly1 = 0;
        ASSERT_TRUE(ObjectOf(frames[i - 1], 20, lx0, ly0));
        ASSERT_TRUE(ObjectOf(frames[i], 20, lx1, ly1));
        EXPECT_DOUBLE_EQ(ly1, 660.0);  // it only moves sideways
        if (Number(frames[i - 1], "y") != 610.0 || Number(frames[i], "y") != 610.0) continue;
        const double step = lx1 - lx0;
        const double herStep = Number(frames[i], "x") - Number(frames[i - 1], "x");
        EXPECT_NEAR(herStep, step, 0.011) << Int(frames[i], "frame");
        EXPECT_LE(std::fabs(step), 3.001);
        fastest = std::fmax(fastest, std::fabs(step));
        ++riding;
    }
    EXPECT_GT(riding, 150);
    EXPECT_NEAR(fastest, 3.0, 0.011);
    // The picture of the ride, kept with the test output for the record.
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba));
    EXPECT_EQ(1280, w);
    EXPECT_EQ(720, h);
    headless::KeepForALook(shot, "lift_7_1.png");
}

// She rolls right off the shuttle, brakes under the ladder (column 22, x 880-920), jumps into it with Up
// held and climbs 5 px a frame, then jumps off its top to the right onto the upper floor (columns 23-29,
// x 920-1200, top 280: her centre at 250).
TEST_F(LiftStage, TheLadderIsClimbedToTheUpperFloor) {
    Run("*20\nRIGHT *30\nLEFT *17\n*35\nUP X *3\nUP *70\nRIGHT X *3\nX *7\n*60\n", 250, "150");
    ASSERT_EQ(0, m_Run->Exit());
    const std::vector<TraceRecord> frames = m_Run->Trace("player");
    ASSERT_GT(frames.size(), 230u);
    int climbs = 0;
    size_t lastClimb = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (Int(frames[i - 1], "ladder") == 1 && Int(frames[i], "ladder") == 1 &&
            Int(frames[i - 1], "y") - Int(frames[i], "y") == 500) {
            ++climbs;
            lastClimb = i;
            EXPECT_GE(Int(frames[i], "x"), 86500);
            EXPECT_LE(Int(frames[i], "x"), 93500);
        }
    }
    EXPECT_GT(climbs, 60);  // from the ground (610) to above the upper floor (below 280)
    ASSERT_GT(lastClimb, 0u);
    EXPECT_LT(Int(frames[lastClimb], "y"), 28000);
    bool onUpperFloor = false;
    for (size_t i = lastClimb; i < frames.size(); ++i) {
        onUpperFloor |= Int(frames[i], "ground") == 1 && Int(frames[i], "y") == 25000 &&
                        Int(frames[i], "x") > 92000 && Int(frames[i], "x") < 120000;
    }
    EXPECT_TRUE(onUpperFloor);
}

// She rolls right off the shuttle, past the ladder, onto the falling lift level with the floor (column 33,
// x 1280-1400, its top 640): from then on it falls 0.05 px a frame faster each frame (0.05, 0.10, 0.15, ...)
// and she sinks with it.
TEST_F(LiftStage, TheFallingLiftDropsOnceSteppedOn) {
    Run("*20\nRIGHT *120\n", 160, "21");
    ASSERT_EQ(0, m_Run->Exit());
    const std::vector<TraceRecord> frames = m_Run->Trace("stage");
    ASSERT_GT(frames.size(), 150u);
    size_t start = 0;
    for (size_t i = 1; i < frames.size() && start == 0; ++i) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(ObjectOf(frames[i - 1], 21, x0, y0));
        ASSERT_TRUE(ObjectOf(frames[i], 21, x1, y1));
        if (y1 > y0) start = i;
    }
    ASSERT_GT(start, 0u);
    // On the frame it starts she is on it (her box over x 1280-1400).
    EXPECT_GT(Number(frames[start], "x"), 1265.0);
    for (size_t k = 0; k < 10; ++k) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(ObjectOf(frames[start + k - 1], 21, x0, y0));
        ASSERT_TRUE(ObjectOf(frames[start + k], 21, x1, y1));
        EXPECT_NEAR(y1 - y0, 0.05 * static_cast<double>(k + 1), 0.011) << k;
    }
    double x = 0, y = 0;
    ASSERT_TRUE(ObjectOf(frames[start + 12], 21, x, y));
    EXPECT_GT(y, 663.0);  // 660 + 0.05 x (1 + ... + 13) = 664.55
}

}  // namespace
