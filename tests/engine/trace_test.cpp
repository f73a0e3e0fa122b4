// Trace lines: the switch values, the one line format written to the log, and the parser the headless
// tests read it back with.
#include "engine/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/record/record_kit.h"

namespace {

TEST(TraceSwitch, OnlyANonEmptyValueOtherThanZeroSwitchesATraceOn) {
    struct Case {
        const char* value;  // null: unset
        bool on;
    };
    // Just the exact text "0" counts as off besides unset and empty; "00" is already another
    // value.
    const Case cases[] = {{nullptr, false}, {"", false},   {"0", false},
                          {"1", true},      {"yes", true}, {"00", true}};
    for (const Case& c : cases) {
        if (c.value)
            setenv("NUKU_TRACE_UNIT", c.value, 1);
        else
            unsetenv("NUKU_TRACE_UNIT");
        // The same variable is read in every case, so the switch must look at the environment on
        // each call and not keep its first answer.
        EXPECT_EQ(TraceEnabled("NUKU_TRACE_UNIT"), c.on) << (c.value ? c.value : "(unset)");
    }
    // The environment belongs to the whole process, so the variable is removed for later tests.
    unsetenv("NUKU_TRACE_UNIT");
}

TEST(TraceLine, WritesTopicThenPairsAsOneLogLine) {
    // Empties the kit's log, so the line written next is its only entry.
    reckit::ResetCore();
    cTraceLine("stage").Add("frame", 12).Add("world", 1).Add("x", -340).Add("state", "Play").Write();
    ASSERT_EQ(reckit::Core().log.size(), 1u);
    EXPECT_EQ(reckit::Core().log[0], "stage frame=12 world=1 x=-340 state=Play");
}

TEST(TraceLine, BlanksAndEqualSignsInValuesCannotSplitTheLine) {
    // A blank becomes '_' and '=' becomes ':'. Left alone, the value would read back as two
    // fields, talk=a and b=c.
    const cTraceLine line = cTraceLine("boss").Add("talk", "a b=c");
    EXPECT_EQ(line.Text(), "boss talk=a_b:c");
    std::map<std::string, std::string> fields;
    ASSERT_TRUE(ParseTraceLine(line.Text(), "boss", fields));
    EXPECT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields["talk"], "a_b:c");
}

// Hundredths, rounded half away from zero; what no int64 holds is written at +-9e18, a NaN as 0.
TEST(TraceHundredths, RoundsAndStopsAtItsEnds) {
    // 0.125 is exact in binary, so 12.5 hundredths is a true half and really tests the rounding.
    const struct {
        double value;
        int64_t hundredths;
    } cases[] = {
        {0.125, 13},  // 12.5 rounds away from zero
        {-0.125, -13},
        {35.0, 3500},
        {1e17, 9000000000000000000},  // 1e19 hundredths
        {3.4e38, 9000000000000000000},
        {-3.4e38, -9000000000000000000},
        {HUGE_VAL, 9000000000000000000},
        {-HUGE_VAL, -9000000000000000000},
        {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TraceHundredths(c.value), c.hundredths) << c.value;
}

TEST(TraceParse, ReadsBackWhatTheWriterWrote) {
    // The comma in a list of held keys needs no replacement, and numbers come back as text.
    const cTraceLine line = cTraceLine("input").Add("frame", 3).Add("held", "Up,Right").Add("direction", -1);
    std::map<std::string, std::string> fields;
    ASSERT_TRUE(ParseTraceLine(line.Text(), "input", fields));
    EXPECT_EQ(fields, (std::map<std::string, std::string>{
                          {"frame", "3"}, {"held", "Up,Right"}, {"direction", "-1"}}));
}

TEST(TraceParse, RefusesOtherTopicsAndTopicPrefixes) {
    // A filled map shows that the parser empties it even when it refuses the line.
    std::map<std::string, std::string> fields{{"stale", "1"}};
    // "inputs" begins with "input", so the topic has to match as a whole word.
    EXPECT_FALSE(ParseTraceLine("inputs frame=1", "input", fields));
    EXPECT_TRUE(fields.empty());
    EXPECT_FALSE(ParseTraceLine("stage frame=1", "input", fields));
    EXPECT_FALSE(ParseTraceLine("input", "input", fields));
    EXPECT_FALSE(ParseTraceLine("", "input", fields));
    // Words without '=' are skipped, the rest still read.
    ASSERT_TRUE(ParseTraceLine("input noise frame=2 =x", "input", fields));
    // "noise" has no '=' and "=x" has no key, so one field is left.
    EXPECT_EQ(fields, (std::map<std::string, std::string>{{"frame", "2"}}));
}

}  // namespace
