// The whole program on the enemy showcases, read back through the stage trace with the traced kinds: on 8_0
// the rolling heroine's ball takes a still jellyfish and one coming toward her, and without the ball walking
// into one costs a life and a miss; on 8_1 the fire of a burst shell dropped by a nest reaches her along
// the floor (a life). Two runs with one seed give the same trace and the same pictures.
#include <gtest/gtest.h>

#include <algorithm>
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

// 8_0 from its start cell (x 140), rolling (the new game's Ball in both slots): a short ball jump to the
// right lands on the still jellyfish at x 340 (it drops with no HP left), the bounces carry her on to x 756,
// where she waits; then she rolls right into the jellyfish that has been walking left from x 1220, and the
// ball's own hit takes it too.
const char* const kJellyfishRoute = R"(*40 ; the drop from the start cell and its bounces
RIGHT X *12 ; jump to the right
RIGHT *14
*334 ; the landing and the bounces after it die down
RIGHT *100 ; roll into the one coming from the right
)";

// The same start with Fire in both slots: no ball, so walking right into the still jellyfish costs a life.
const char* const kWalkIntoRoute = R"(*40
RIGHT *100 ; walk into the still one at x 340
)";

class EnemyShowcase : public ::testing::Test {
protected:
    std::unique_ptr<headless::StageRun> Run(const std::string& stage, int frames, const std::string& kinds,
                                            const std::string& extra = "",
                                            const char* route = kJellyfishRoute) {
        const std::string input = stage == "8:0" ? headless::RouteOption(m_Input, route) : "";
        return std::make_unique<headless::StageRun>(stage, frames, headless::TraceKindsEnv(kinds),
                                                    input + extra);
    }
    testsupport::TempFolder m_Input{"route"};
};

TEST_F(EnemyShowcase, OnTheJellyfishStageHerBallTakesTheOneSheLandsOnAndTheOneSheRollsInto) {
    const auto run = Run("8:0", 520, "1");
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    ASSERT_GT(frames.size(), 500u);
    int landFrame = 0, rollFrame = 0;
    for (const TraceRecord& f : frames) {
        for (const TracedObject& t : TracedObjects(f)) {
            EXPECT_EQ(t.Type == 1 || t.Type == 44, true) << "kind 1 comes from types 1 and 44";
            if (t.Type != 1 || t.Hp > 0) continue;
            // The still one (near x 340) and the walker (it walked left from x 1220 to beyond x 700).
            if (!landFrame && std::fabs(t.X - 340) < 40) landFrame = Int(f, "frame");
            if (!rollFrame && t.X > 700) rollFrame = Int(f, "frame");
        }
        EXPECT_EQ(Int(f, "lives"), 10) << Int(f, "frame");
    }
    ASSERT_GT(landFrame, 0) << "the landing";
    EXPECT_GT(rollFrame, landFrame) << "the walker falls to the ball later";
    int misses = -1;
    for (const TraceRecord& p : run->Trace("player")) misses = Int(p, "misses");
    EXPECT_EQ(misses, 0);
}

TEST_F(EnemyShowcase, WithoutTheBallWalkingIntoAJellyfishCostsALifeAndAMiss) {
    const auto run = Run("8:0", 200, "1", "--magic 1,1", kWalkIntoRoute);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int hitFrame = 0;
    double hitGap = 0;
    for (const TraceRecord& f : frames) {
        if (hitFrame || Int(f, "lives") != 9) continue;
        hitFrame = Int(f, "frame");
        hitGap = 1e9;
        for (const TracedObject& t : TracedObjects(f)) {
            if (t.Type == 1 && t.Hp > 0) hitGap = std::min(hitGap, std::fabs(t.X - Num(f, "x")));
        }
    }
    ASSERT_GT(hitFrame, 40) << "the life is lost once she walks";
    EXPECT_LT(hitGap, 40) << "touching: heroine 14 + jellyfish 16 or so apart";
    int misses = -1;
    for (const TraceRecord& p : run->Trace("player")) misses = Int(p, "misses");
    EXPECT_EQ(misses, 1);
    for (const TraceRecord& f : frames) {
        if (Int(f, "frame") < hitFrame) {
            EXPECT_EQ(Int(f, "lives"), 10) << Int(f, "frame");
        }
    }
}

TEST_F(EnemyShowcase, OnTheZoneStageTheFireOfABurstShellCostsALife) {
    const auto run = Run("8:1", 300, "81,410");
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int shellSeen = 0, shellGone = 0, hitFrame = 0;
    double burstX = 0;
    for (const TraceRecord& f : frames) {
        bool shell = false;
        for (const TracedObject& t : TracedObjects(f)) {
            if (t.Kind != 410) continue;
            EXPECT_EQ(t.Type, 410);
            shell = true;
            burstX = t.X;
        }
        if (shell && !shellSeen) shellSeen = Int(f, "frame");
        if (!shell && shellSeen && !shellGone) shellGone = Int(f, "frame");
        if (!hitFrame && Int(f, "lives") == 9) hitFrame = Int(f, "frame");
    }
    ASSERT_GT(shellSeen, 0) << "the nest drops a shell";
    ASSERT_GT(shellGone, shellSeen) << "it bursts on the floor";
    ASSERT_GT(hitFrame, shellGone) << "the life goes after the burst";
    // The shell fell straight down at x 300; she stands at x 140, 160 px away: its fire ran to her.
    EXPECT_DOUBLE_EQ(burstX, 300);
    for (const TraceRecord& f : frames) EXPECT_DOUBLE_EQ(Num(f, "x"), 140) << "she never moves";
}

TEST_F(EnemyShowcase, TwoRunsWithOneSeedGiveTheSameTraceAndPictures) {
    for (const char* stage : {"8:0", "8:1"}) {
        SCOPED_TRACE(stage);
        // The pictures go to the route folder (the game's current folder is the build folder), one name a
        // run.
        auto base = [&](const std::string& run) {
            return (m_Input / (std::string(1, stage[2]) + run)).string();
        };
        const auto first = Run(stage, 300, "1,81,82,410", headless::TwoPictureOptions(base("first")));
        const auto second = Run(stage, 300, "1,81,82,410", headless::TwoPictureOptions(base("second")));
        ASSERT_EQ(first->Exit(), 0);
        ASSERT_EQ(second->Exit(), 0);
        const auto a = first->StageAndPlayerLines();
        EXPECT_GT(a.size(), 290u);
        EXPECT_EQ(a, second->StageAndPlayerLines());
        headless::ExpectSamePictures(base("first"), base("second"));
    }
}

}  // namespace
