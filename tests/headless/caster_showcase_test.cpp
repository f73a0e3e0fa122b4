// The whole program on the casters' showcase 8_5, read back through the stage trace with the traced kinds:
// the heroine drops from her start onto the pink witch below, whose second stomp defeats it, and the red
// witch's aimed fire shot then costs her a life where she stands. Two runs with one seed give the same trace
// and the same pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

using headless::TracedObject;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }

// No input: she drops from her start cell onto the pink witch below it and bounces on it in place.
const char* const kStandRoute = "*400\n";

class CasterShowcase : public ::testing::Test {
protected:
    std::unique_ptr<headless::StageRun> Run(int frames, const std::string& kinds, const char* route,
                                            const std::string& extra = "") {
        return std::make_unique<headless::StageRun>("8:5", frames, headless::TraceKindsEnv(kinds),
                                                    headless::RouteOption(m_Input, route) + extra);
    }
    testsupport::TempFolder m_Input{"route"};
};

TEST_F(CasterShowcase, TheRedWitchsShotCostsALife) {
    // The red witch 400 px to her right (Param 1, speed 0) walks 60 frames, casts, and on the cast's 40th
    // frame fires at where she is: 400 px at 6 a frame. A shot fired while she bounces may miss; the life
    // goes to the shot of the last cast before it.
    const auto run = Run(400, "26", kStandRoute);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int castFrame = 0, hitFrame = 0;
    bool casting = false;
    for (const TraceRecord& f : frames) {
        for (const TracedObject& t : headless::TracedObjects(f)) {
            if (t.Type != 26 || t.X != 740) continue;
            if (t.State == 1 && !casting && !hitFrame) castFrame = Int(f, "frame");
            casting = t.State == 1;
        }
        if (!hitFrame && Int(f, "lives") == 9) hitFrame = Int(f, "frame");
    }
    ASSERT_GT(castFrame, 0) << "the witch casts";
    ASSERT_GT(hitFrame, castFrame + 40) << "the life goes once the shot has flown";
    EXPECT_LT(hitFrame, castFrame + 40 + 67 + 20) << "400 px at 6 a frame";
}

TEST_F(CasterShowcase, AStompDefeatsThePinkWitch) {
    // She lands on it about 40 frames in; its HP scaled by the stage's level needs two stomps.
    const auto run = Run(150, "29", kStandRoute);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int goneFrame = 0, stomps = 0;
    double hp = 0;
    bool seen = false;
    for (const TraceRecord& f : frames) {
        bool witch = false;
        for (const TracedObject& t : headless::TracedObjects(f)) {
            if (t.Type != 29 || t.X != 340 || t.Hp <= 0) continue;
            witch = true;
            if (seen && t.Hp < hp) ++stomps;
            hp = t.Hp;
        }
        seen = seen || witch;
        if (seen && !witch && !goneFrame) goneFrame = Int(f, "frame");
        EXPECT_EQ(Int(f, "lives"), 10) << Int(f, "frame");
    }
    EXPECT_TRUE(seen);
    EXPECT_GT(goneFrame, 40) << "the stomps take it";
    EXPECT_EQ(stomps, 1) << "the first stomp hurts it, the second defeats it";
}

TEST_F(CasterShowcase, TwoRunsWithOneSeedGiveTheSameTraceAndPictures) {
    auto base = [&](const std::string& name) { return (m_Input / name).string(); };
    const auto first = Run(300, "26,29", kStandRoute, headless::TwoPictureOptions(base("first")));
    const auto second = Run(300, "26,29", kStandRoute, headless::TwoPictureOptions(base("second")));
    ASSERT_EQ(first->Exit(), 0);
    ASSERT_EQ(second->Exit(), 0);
    const auto a = first->StageAndPlayerLines();
    EXPECT_GT(a.size(), 290u);
    EXPECT_EQ(a, second->StageAndPlayerLines());
    headless::ExpectSamePictures(base("first"), base("second"));
}

}  // namespace
