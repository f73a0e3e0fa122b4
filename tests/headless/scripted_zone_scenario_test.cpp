// The whole program on the arena stage 8_7, read back through the stage trace with the traced kinds: the
// scripted zone at the bottom takes the camera, slides the view 2 px a frame to its window while the heroine
// walks on (the view does not follow her), and its first waves come 90 and 180 frames after it starts. Two
// runs with one seed give the same trace and the same pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }
double Num(const TraceRecord& r, const std::string& key) { return headless::TraceNumber(r, key); }

using headless::TracedObject;

// From her start (x 900) she waits, walks right for 40 frames while the view slides, and waits again.
const char* const kRoute = R"(*20
RIGHT *40
*400
)";

// The traced kinds: the zones (82), the jellyfish (1) and the two witches (26, 27).
const char* const kKinds = "82,1,26,27";

class SpecialZoneScenario : public ::testing::Test {
protected:
    std::unique_ptr<headless::StageRun> Run(int frames, const std::string& extra = "") {
        return std::make_unique<headless::StageRun>(
            "8:7", frames, headless::TraceKindsEnv(kKinds),
            "--magic 1,1 " + headless::RouteOption(m_Input, kRoute) + extra);
    }
    testsupport::TempFolder m_Input{"route"};
};

// The state of the arena's zone (type 96, script 0) in a frame's record; -1 when it is not there.
int ArenaZoneState(const TraceRecord& r) {
    for (const TracedObject& t : headless::TracedObjects(r)) {
        if (t.Type == 96 && t.Param == 0) return t.State;
    }
    return -1;
}

TEST_F(SpecialZoneScenario, TheArenaLocksAndSlidesTheViewThenItsFirstWavesComeOnTheirFrames) {
    const auto run = Run(330);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    ASSERT_GT(frames.size(), 300u);

    // The frame whose Act starts the script (state 1), and the view then.
    size_t start = 0;
    for (size_t i = 0; i < frames.size() && !start; ++i) {
        if (ArenaZoneState(frames[i]) == 1) start = i;
    }
    ASSERT_GE(start, 89u) << "the slide comes first";
    const int f0 = Int(frames[start], "frame");

    // The view starts centred on her (900 - 640 = 260) and the zone wants it at 1100 - 663 = 437 or more: 89
    // steps of 2 px, ending at 438 on the starting frame. Up and down it stays pressed on the floor (4000 -
    // 720).
    EXPECT_DOUBLE_EQ(Num(frames[start], "camX"), 438);
    for (size_t i = start - 88; i <= start; ++i) {
        EXPECT_DOUBLE_EQ(Num(frames[i], "camX") - Num(frames[i - 1], "camX"), 2) << Int(frames[i], "frame");
    }
    EXPECT_DOUBLE_EQ(Num(frames[start - 89], "camX"), 260);
    for (size_t i = start - 88; i < frames.size(); ++i) {
        EXPECT_DOUBLE_EQ(Num(frames[i], "camY"), 3280) << Int(frames[i], "frame");
    }
    // Locked: she walked right on the way and the view neither followed her nor moves after the start.
    double walked = 0;
    for (size_t i = start - 88; i <= start; ++i) walked = std::max(walked, Num(frames[i], "x") - 900);
    EXPECT_GT(walked, 50) << "she walked during the slide";
    for (size_t i = start; i < frames.size(); ++i) EXPECT_DOUBLE_EQ(Num(frames[i], "camX"), 438);

    // The waves: the jellyfish columns 90 frames after the start (six up from screen (80, 560) and six up
    // from (1200, 560): world x 518 and 1638 from y 3840), the two witches at 180 at the columns' feet.
    int jellyfishFrame = 0, witchesFrame = 0;
    for (size_t i = start; i < frames.size(); ++i) {
        const std::vector<TracedObject> objects = headless::TracedObjects(frames[i]);
        int jellyfish = 0, witches = 0;
        for (const TracedObject& t : objects) {
            jellyfish += t.Type == 1 ? 1 : 0;
            witches += t.Type == 26 || t.Type == 27 ? 1 : 0;
        }
        if (jellyfish && !jellyfishFrame) {
            jellyfishFrame = Int(frames[i], "frame");
            EXPECT_EQ(jellyfish, 12);
            for (const TracedObject& t : objects) {
                if (t.Type != 1) continue;
                EXPECT_TRUE(std::fabs(t.X - 518) <= 4 || std::fabs(t.X - 1638) <= 4) << t.X;
                const double up = 3840 - t.Y;  // a multiple of 40 from 0 to 200
                EXPECT_LE(std::fabs(up - 40 * std::round(up / 40)), 4) << t.Y;
                EXPECT_TRUE(up > -4 && up < 204) << t.Y;
            }
        }
        if (witches && !witchesFrame) {
            witchesFrame = Int(frames[i], "frame");
            EXPECT_EQ(witches, 2);
            for (const TracedObject& t : objects) {
                if (t.Type != 26 && t.Type != 27) continue;
                EXPECT_NEAR(t.X, t.Type == 26 ? 518 : 1638, 4);
                EXPECT_NEAR(t.Y, 3840, 4);
            }
        }
    }
    EXPECT_EQ(jellyfishFrame, f0 + 90);
    EXPECT_EQ(witchesFrame, f0 + 180);
}

TEST_F(SpecialZoneScenario, TwoRunsWithOneSeedGiveTheSameTraceAndPictures) {
    auto base = [&](const std::string& name) { return (m_Input / name).string(); };
    const auto first = Run(310, headless::TwoPictureOptions(base("first"), 120, 300));
    const auto second = Run(310, headless::TwoPictureOptions(base("second"), 120, 300));
    ASSERT_EQ(first->Exit(), 0);
    ASSERT_EQ(second->Exit(), 0);
    const auto a = first->StageAndPlayerLines();
    EXPECT_GT(a.size(), 300u);
    EXPECT_EQ(a, second->StageAndPlayerLines());
    headless::ExpectSamePictures(base("first"), base("second"));
}

}  // namespace
