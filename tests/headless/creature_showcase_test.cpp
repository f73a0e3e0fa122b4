// The whole program on the creature showcases, read back through the stage trace with the traced kinds: on
// 8_2 an archer's arrow costs the heroine standing at the start a life and her stomp defeats the still dog
// beside her; on 8_3 she walks off her ledge onto a dolphin and rides it, her Y held on its top. Two runs
// with one seed give the same trace and the same pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TracedObject;
using headless::TracedObjects;
using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }
double Num(const TraceRecord& r, const std::string& key) { return headless::TraceNumber(r, key); }

// Standing still at the start of 8_2 (x 140).
const char* const kStandRoute = "*400\n";

// 8_2 from the start, rolling (the new game's Ball in both slots): a ball jump to the right lands on the
// still dog at x 340 (she rolls on toward the archer afterwards).
const char* const kStompRoute = R"(*40 ; the drop from the start cell
RIGHT X *12 ; jump to the right
RIGHT *14
*300
)";

// 8_3 from the ledge's start (x 140), walking: right off its edge (x 240) and down onto the dolphin below.
const char* const kRideRoute = R"(*40
RIGHT *20
*300
)";

class CreatureShowcase : public ::testing::Test {
protected:
    // Fire in both slots (she walks, no ball) unless `rolling`.
    std::unique_ptr<headless::StageRun> Run(const std::string& stage, int frames, const std::string& kinds,
                                            const char* route, bool rolling, const std::string& extra = "") {
        return std::make_unique<headless::StageRun>(
            stage, frames, headless::TraceKindsEnv(kinds),
            std::string(rolling ? "" : "--magic 1,1 ") + headless::RouteOption(m_Input, route) + extra);
    }
    testsupport::TempFolder m_Input{"route"};
};

TEST_F(CreatureShowcase, OnTheLandStageTheArchersArrowCostsALife) {
    // The archer 440 px to her right waits 140 frames, aims 40 and shoots on the 14th of its last state: the
    // arrow (10 a frame) reaches her standing at the start.
    const auto run = Run("8:2", 400, "48", kStandRoute, false);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int aimFrame = 0, hitFrame = 0;
    for (const TraceRecord& f : frames) {
        for (const TracedObject& t : TracedObjects(f)) {
            if (t.Type == 48 && t.State == 1 && !aimFrame) aimFrame = Int(f, "frame");
        }
        if (!hitFrame && Int(f, "lives") == 9) hitFrame = Int(f, "frame");
    }
    ASSERT_GT(aimFrame, 0) << "the archer aims";
    ASSERT_GT(hitFrame, aimFrame + 40 + 14) << "the life goes once the arrow has flown";
    EXPECT_LT(hitFrame, aimFrame + 40 + 14 + 60) << "440 px at 10 a frame";
    for (const TraceRecord& f : frames) EXPECT_DOUBLE_EQ(Num(f, "x"), 140) << "she never moves";
}

TEST_F(CreatureShowcase, OnTheLandStageAStompDefeatsTheDog) {
    // 105 frames: the stomp comes on frame 84 or so, before her roll reaches the archer's arrows.
    const auto run = Run("8:2", 105, "40", kStompRoute, true);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int goneFrame = 0;
    bool seen = false;
    for (const TraceRecord& f : frames) {
        bool dog = false;
        for (const TracedObject& t : TracedObjects(f))
            dog = dog || (t.Type == 40 && t.Hp > 0 && std::fabs(t.X - 340) < 1);
        seen = seen || dog;
        if (seen && !dog && !goneFrame) goneFrame = Int(f, "frame");
        EXPECT_EQ(Int(f, "lives"), 10) << Int(f, "frame");
    }
    EXPECT_TRUE(seen);
    EXPECT_GT(goneFrame, 40) << "the stomp takes it";
}

TEST_F(CreatureShowcase, OnTheSeaStageSheRidesTheDolphin) {
    // The still pink dolphin (type 89, kind 83) under the ledge's edge: once she is on it her Y stays at its
    // top (its centre - 15) less her half height 30 (on her ledge, her centre is 30 px above its top at 200).
    const auto run = Run("8:3", 300, "83", kRideRoute, false);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int riding = 0;
    double dolphinY = 0;
    for (const TraceRecord& f : frames) {
        for (const TracedObject& t : TracedObjects(f)) {
            if (t.Type != 89) continue;
            dolphinY = t.Y;
            if (std::fabs(Num(f, "y") - (t.Y - 15 - 30)) < 0.01 && std::fabs(Num(f, "x") - t.X) < 50)
                ++riding;
        }
        EXPECT_EQ(Int(f, "lives"), 10) << Int(f, "frame");
    }
    EXPECT_GT(dolphinY, 0);
    EXPECT_GT(riding, 100) << "she stays on it";
}

TEST_F(CreatureShowcase, TwoRunsWithOneSeedGiveTheSameTraceAndPictures) {
    const struct {
        const char* stage;
        const char* route;
        bool rolling;
    } runs[] = {{"8:2", kStompRoute, true}, {"8:3", kRideRoute, false}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.stage);
        auto base = [&](const std::string& name) {
            return (m_Input / (std::string(1, r.stage[2]) + name)).string();
        };
        const auto first =
            Run(r.stage, 300, "40,48,83,89", r.route, r.rolling, headless::TwoPictureOptions(base("first")));
        const auto second =
            Run(r.stage, 300, "40,48,83,89", r.route, r.rolling, headless::TwoPictureOptions(base("second")));
        ASSERT_EQ(first->Exit(), 0);
        ASSERT_EQ(second->Exit(), 0);
        const auto a = first->StageAndPlayerLines();
        EXPECT_GT(a.size(), 290u);
        EXPECT_EQ(a, second->StageAndPlayerLines());
        headless::ExpectSamePictures(base("first"), base("second"));
    }
}

}  // namespace
