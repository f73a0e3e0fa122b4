// The talk scripts' running time, worked out by hand: what an owner has left after its last step, grown by
// the frames' share (8 ms a frame) up to a step's time (5 s), and whether a step may begin.
#include "scenario/lua/script_limits.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/game_fixture.h"

namespace {

constexpr int64_t kMs = 1'000'000;  // nanoseconds

class ScriptLimitsTest : public testsupport::GameFixture {};

TEST_F(ScriptLimitsTest, AnOwnersRunningTimeGrowsBackByTheFramesShare) {
    const struct {
        bool listed;        // the owner spent some time; else it has all of it
        int64_t leftMs;     // what its last step left
        int64_t lastFrame;  // the frame of that step
        int64_t frame;      // now
        int64_t expectMs;
    } cases[] = {
        {false, 0, 0, 100, 5000},
        {true, 1000, 10, 10, 1000},
        {true, 1000, 10, 20, 1080},  // 10 frames of 8 ms
        {true, -100, 0, 5, -60},     // a step that went 100 ms past it
        {true, 4990, 0, 1, 4998},
        {true, 4990, 0, 2, 5000},  // 5006 is more than a step's time
        {true, 4984, 7, 9, 5000},  // exactly a step's time
        {true, 0, 0, 625, 5000},   // 625 frames of 8 ms
        {true, 0, 0, 624, 4992},
        {true, -1000, 3, INT64_C(1) << 60, 5000},  // no overflow, however long ago
    };
    for (const auto& c : cases) {
        stScriptLimits limits;
        if (c.listed) limits.RunningTimes[7] = stRunningTime{c.leftMs * kMs, c.lastFrame};
        limits.Frame = c.frame;
        EXPECT_EQ(ScriptRunningTimeLeftNs(limits, 7), c.expectMs * kMs)
            << c.leftMs << " ms at frame " << c.lastFrame << ", now " << c.frame;
        EXPECT_EQ(ScriptRunningTimeLeftNs(limits, 8), 5000 * kMs);  // another owner has all of it
    }
}

// A frame's tick forgets the owners whose running time has grown back whole, and keeps the others.
TEST_F(ScriptLimitsTest, TheTickForgetsOwnersWithTheirWholeTimeBack) {
    stScriptLimits limits;
    limits.RunningTimes[1] = stRunningTime{4992 * kMs, 0};  // whole after one frame
    limits.RunningTimes[2] = stRunningTime{4000 * kMs, 0};
    ScriptFrameTick(limits);
    EXPECT_EQ(limits.Frame, 1);
    EXPECT_EQ(limits.RunningTimes.count(1), 0u);
    ASSERT_EQ(limits.RunningTimes.count(2), 1u);
    EXPECT_EQ(ScriptRunningTimeLeftNs(limits, 2), 4008 * kMs);
}

// A step may take a whole step's time (5 s) while its owner has some running time left, however little,
// and none (it fails at its first instruction) when its owner has none. Steps of a skip-all's span share
// that span's time.
TEST_F(ScriptLimitsTest, AStepMayTakeAStepsTimeUnlessItsOwnerHasNoneLeft) {
    stScriptLimits limits;
    lua_State* L = NewLimitedLuaState(limits);
    ASSERT_NE(L, nullptr);
    limits.RunningTimes[2] = stRunningTime{1 * kMs, 0};
    limits.RunningTimes[3] = stRunningTime{0, 0};
    limits.RunningTimes[4] = stRunningTime{-50 * kMs, 0};
    const struct {
        int64_t owner;
        int64_t limitMs;
        bool overdrawn;
    } cases[] = {{1, 5000, false}, {2, 5000, false}, {3, 0, true}, {4, 0, true}};
    for (const auto& c : cases) {
        limits.Owner = c.owner;
        const int64_t left = ScriptRunningTimeLeftNs(limits, c.owner);
        ArmScriptBudget(L, limits);
        EXPECT_TRUE(limits.SpanOpen);
        EXPECT_EQ(limits.SpanLimitNs, c.limitMs * kMs) << c.owner;
        EXPECT_EQ(limits.SpanOverdrawn, c.overdrawn) << c.owner;
        EXPECT_EQ(limits.Stepping, L);
        EndScriptStep(limits);
        EXPECT_FALSE(limits.SpanOpen);
        EXPECT_EQ(limits.Stepping, nullptr);
        // The step's processor time is charged to its owner.
        EXPECT_EQ(limits.RunningTimes.count(c.owner), 1u) << c.owner;
        EXPECT_LE(ScriptRunningTimeLeftNs(limits, c.owner), left) << c.owner;
    }
    limits.Owner = 5;
    BeginScriptSpan(limits);
    for (int step = 0; step < 3; ++step) {
        ArmScriptBudget(L, limits);
        EXPECT_TRUE(limits.SpanIsSkipAll);
        EndScriptStep(limits);
        EXPECT_TRUE(limits.SpanOpen);
    }
    EndScriptSpan(limits);
    EXPECT_FALSE(limits.SpanOpen);
    EXPECT_EQ(limits.RunningTimes.count(5), 1u);
    CloseLimitedLuaState(L, limits);
}

}  // namespace
