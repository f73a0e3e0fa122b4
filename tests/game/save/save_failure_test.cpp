// The notices of the saves: a failure told on the first frame after it, then not again while saves keep
// failing, and again after a save that wrote all its files; a save.dat not read and a kept file each time.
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

// The notices of a save.dat not read and of a kept file are told each time they come; when several wait for
// the same frame the most important is told (a failure, then a file not read, then a kept one) and the others
// with it are not. Events as above, and 'R' a save.dat not read, 'K' a file kept; each take answers 'F', 'R',
// 'K' or '-'.
TEST_F(SaveFailureTest, EachNoticeIsToldOnceAndTheMostImportantOfAFrameWins) {
    struct stCase {
        const char* events;
        const char* takes;
        const char* why;
    };
    const stCase cases[] = {
        {"RTT", "R-", "a file not read, told once"},
        {"KTKT", "KK", "each kept file is told"},
        {"RTRT", "RR", "and each file not read"},
        {"KRT", "R", "a file not read before a kept one"},
        {"RKFT", "F", "a failure before both"},
        {"FKTT", "F-", "what a failure hid is not told later"},
        {"FTKT", "FK", "a kept file after the failure's notice"},
        {"FTFKT", "FK", "a failure told already does not hide a kept file"},
        {"RTKWT", "RK", "a good save does not take a waiting notice"},
    };
    for (const stCase& c : cases) {
        ResetSaveFailureNoticeForTests();
        std::string takes;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'F') NoteSaveFailure();
            if (*e == 'W') NoteSaveWritten();
            if (*e == 'R') NoteSaveFileNotRead();
            if (*e == 'K') NoteSaveFileKept();
            if (*e == 'T') {
                switch (TakeSaveNotice()) {
                    case eSaveNotice::Failed:
                        takes += 'F';
                        break;
                    case eSaveNotice::NotRead:
                        takes += 'R';
                        break;
                    case eSaveNotice::Kept:
                        takes += 'K';
                        break;
                    case eSaveNotice::None:
                        takes += '-';
                        break;
                }
            }
        }
        EXPECT_EQ(takes, c.takes) << c.events << ": " << c.why;
    }
}

}  // namespace
