// The notice of failed saves: told on the first frame after a failure, then not again while saves keep
// failing, and again after a save that wrote all its files.
#include "game/save/save_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SaveFailureTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSaveFailureNoticeForTests(); }
    void TearDown() override { ResetSaveFailureNoticeForTests(); }
};

// Each case is a sequence of events: 'F' a save file not written, 'W' a save that wrote all its files, 'T'
// a frame that takes the notice, with what that take answers ('+' told, '-' nothing).
TEST_F(SaveFailureTest, SavesThatKeepFailingAreToldOnceAndAgainAfterASaveThatWroteEverything) {
    struct stCase {
        const char* events;
        const char* takes;
        const char* why;
    };
    const stCase cases[] = {
        {"TT", "--", "no failure"},
        {"WT", "-", "a good save tells nothing"},
        {"FTT", "+-", "one failure, told once"},
        {"FFFT", "+", "the three files of one save: one notice"},
        {"FTFTFT", "+--", "every save fails: told only the first time"},
        {"FTWFT", "++", "a save wrote everything in between: the next failure is new"},
        {"FTWWT", "+-", "good saves alone tell nothing"},
        {"FWT", "+", "a failure not told yet is told even after a good save"},
        {"FWFTT", "+-", "and told once"},
        {"FTWFTWFT", "+++", "each failure after a good save"},
    };
    for (const stCase& c : cases) {
        ResetSaveFailureNoticeForTests();
        std::string takes;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'F') NoteSaveFailure();
            if (*e == 'W') NoteSaveWritten();
            if (*e == 'T') takes += TakeSaveFailureNotice() ? '+' : '-';
        }
        EXPECT_EQ(takes, c.takes) << c.events << ": " << c.why;
    }
}

}  // namespace
