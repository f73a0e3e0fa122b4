// Start-up tables: the process-id argument, the relaunch arguments, the display modes and the test options.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/frame_pump.h"
#include "app/game_main.h"
#include "app/test_options.h"
#include "engine/input.h"
#include "platform/kit_input.h"
#include "platform/record/record_input.h"
#include "tests/support/temp_folder.h"

namespace {

// One command line and the process id it should yield. `args` starts with the program name, as
// main receives it; an empty `expected` means that no usable id was given.
struct PidCase {
    std::vector<std::string> args;
    std::optional<uint32_t> expected;
};

// It holds no state of its own: each row of the table below runs as a separate test, so one bad
// command line doesn't hide the others.
class PidArgument : public ::testing::TestWithParam<PidCase> {};

// The comparison is between optionals, so "no id found" equals only nullopt and can't be mistaken
// for an id of 0.
TEST_P(PidArgument, NamesTheProcessToWaitFor) {
    EXPECT_EQ(FindPidArgument(GetParam().args), GetParam().expected);
}

// The rows fix the reading rules: the option's name is case-sensitive, the first -pid wins, and
// the value is read leniently. " +77abc" gives 77, since the leading space and plus are skipped
// and reading stops at the first letter, while "x" has no digits and gives nothing. 4294967295 is
// the largest id that fits 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, PidArgument,
    ::testing::Values(PidCase{{"game", "-pid", "4242"}, 4242u}, PidCase{{"game", "-pid", "x"}, std::nullopt},
                      PidCase{{"game", "-pid", "99999999999"}, std::nullopt},  // beyond 32 bits
                      PidCase{{"game", "-pid", "4294967295"}, 4294967295u},
                      PidCase{{"game", "-pid", "10", "-pid", "20"}, 10u},
                      PidCase{{"game", "-PID", "10"}, std::nullopt}, PidCase{{"game", "-pid"}, std::nullopt},
                      PidCase{{"game", "-update", "-pid", " +77abc"}, 77u},
                      PidCase{{"-pid", "5"}, std::nullopt}));  // the program name is never an argument

// Both halves concern the arguments passed on at a relaunch. The -update check follows the same
// rules as the -pid search: the entry at index 0 is skipped, so a lone "-update" doesn't count,
// and "-Update" doesn't match.
TEST(RelaunchArguments, PrependsThePidOption) {
    EXPECT_EQ(PrependPidArgument("123"), "-pid 123");
    EXPECT_TRUE(HasUpdateArgument({"game", "-pid", "1", "-update"}));
    EXPECT_FALSE(HasUpdateArgument({"-update"}));
    EXPECT_FALSE(HasUpdateArgument({"game", "-Update"}));
}

// A display mode number and the window it should give. `mode` may be any integer, not just a known
// mode, so that the fallback can be tested too.
struct ModeCase {
    int mode;
    bool windowed;
    int width, height;
};

class DisplayMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DisplayMode, ChoosesTheWindow) {
    const stDisplayMode m = GetDisplayModeWindow(GetParam().mode);
    EXPECT_EQ(m.windowed, GetParam().windowed);
    EXPECT_EQ(m.width, GetParam().width);
    EXPECT_EQ(m.height, GetParam().height);
}

// Mode 1 is the one row that isn't windowed. Modes 3 and 4 give smaller windows of the same 16:9
// shape (1024x576, 960x540), and the unknown numbers 7 and -1 fall back to the 1280x720 window of
// mode 0.
INSTANTIATE_TEST_SUITE_P(Table, DisplayMode,
                         ::testing::Values(ModeCase{0, true, 1280, 720}, ModeCase{1, false, 1280, 720},
                                           ModeCase{2, true, 1280, 720}, ModeCase{3, true, 1024, 576},
                                           ModeCase{4, true, 960, 540}, ModeCase{7, true, 1280, 720},
                                           ModeCase{-1, true, 1280, 720}));

TEST(SaveFolder, EndsInSaveWithASlash) {
    const std::string folder = GetSaveFolder();
    // This has to stop the test: with a shorter string, size() - 6 would wrap around to a huge
    // unsigned position and substr would throw.
    ASSERT_GE(folder.size(), 6u);
    EXPECT_EQ(folder.substr(folder.size() - 6), "/save/");
}

// The parser splits one command line in two: its own options and their values go into `options`,
// the rest into `game`. The two kinds are mixed here to show that neither disturbs the other.
TEST(TestOptions, TakesTheToolOptionsAndLeavesTheGameArguments) {
    stTestOptions options;
    std::vector<std::string> game;
    std::string error;
    ASSERT_TRUE(ParseTestOptions(
        {"game", "--frames", "180", "--turbo", "-pid", "7", "--seed", "42", "--input", "in.txt",
         "--screenshot", "5:a.png", "--screenshot", "9:/tmp/b.png", "--save-dir", "s", "-update"},
        "/start", options, game, error));
    // What is left keeps its order and still begins with the program name, which FindPidArgument
    // and HasUpdateArgument rely on because they skip the first entry.
    EXPECT_EQ(game, (std::vector<std::string>{"game", "-pid", "7", "-update"}));
    EXPECT_EQ(options.frames, 180);
    EXPECT_TRUE(options.turbo);
    EXPECT_TRUE(options.hasSeed);
    EXPECT_EQ(options.seed, 42u);
    // A relative path is joined to the start folder given as the second argument, so "in.txt"
    // becomes "/start/in.txt".
    EXPECT_EQ(options.inputFile, "/start/in.txt");
    // A repeated --screenshot adds a request instead of replacing the earlier one. The size must
    // hold before the entries are indexed.
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].frame, 5);
    EXPECT_EQ(options.screenshots[0].path, "/start/a.png");
    // An absolute path is kept as given, without the start folder in front.
    EXPECT_EQ(options.screenshots[1].path, "/tmp/b.png");
    // The save folder is made absolute too and gains a closing slash, the same form GetSaveFolder
    // returns.
    EXPECT_EQ(options.saveDir, "/start/s/");
}

TEST(TestOptions, TakesTheStageAndTheLoadWait) {
    stTestOptions options;
    std::vector<std::string> game;
    std::string error;
    // --wait-loads takes no value: if it swallowed the next word, -update would be missing from
    // `game` below.
    ASSERT_TRUE(ParseTestOptions({"game", "--stage", "9:0", "--wait-loads", "-update"}, "/start", options,
                                 game, error));
    EXPECT_EQ(game, (std::vector<std::string>{"game", "-update"}));
    EXPECT_TRUE(options.hasStage);
    // "9:0" is world, then stage. Stage 0 is valid, so only hasStage can tell a request for it
    // from no request.
    EXPECT_EQ(options.stageWorld, 9);
    EXPECT_EQ(options.stageNumber, 0);
    EXPECT_TRUE(options.waitLoads);
    // A fresh object shows the state without any option: every flag tested here stays false.
    stTestOptions plain;
    ASSERT_TRUE(ParseTestOptions({"game"}, "/start", plain, game, error));
    EXPECT_FALSE(plain.hasStage);
    EXPECT_FALSE(plain.hasMagic);
    EXPECT_FALSE(plain.waitLoads);
    EXPECT_FALSE(plain.hasTalk);
}

// The whole signed 32-bit range is accepted, negative numbers included. No id is therefore free to
// mean "none", and hasTalk has to carry that.
TEST(TestOptions, TakesATalkSceneOfAnyNumber) {
    struct Case {
        const char* value;
        int32_t id;
    } const cases[] = {
        {"0", 0}, {"30", 30}, {"-1", -1}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}};
    for (const Case& c : cases) {
        stTestOptions options;
        std::vector<std::string> game;
        std::string error;
        ASSERT_TRUE(ParseTestOptions({"game", "--talk", c.value}, "/start", options, game, error)) << c.value;
        EXPECT_TRUE(options.hasTalk);
        EXPECT_EQ(options.talkId, c.id);
        EXPECT_EQ(game, (std::vector<std::string>{"game"}));
    }
}

// Two numbers separated by a comma, kept in the order given. 42 is the highest accepted, as 43 is
// refused in the malformed list below, and 0 is valid.
TEST(TestOptions, TakesTheNewGameSpells) {
    stTestOptions options;
    std::vector<std::string> game;
    std::string error;
    ASSERT_TRUE(ParseTestOptions({"game", "--magic", "42,0"}, "/start", options, game, error));
    EXPECT_TRUE(options.hasMagic);
    EXPECT_EQ(options.magic[0], 42);
    EXPECT_EQ(options.magic[1], 0);
}

// 0 and 99999 are the two ends of the accepted range; the malformed list below holds their
// neighbours, -1 and 100000.
TEST(TestOptions, TakesTheStartingMoney) {
    for (const char* value : {"0", "250", "99999"}) {
        stTestOptions options;
        std::vector<std::string> game;
        std::string error;
        ASSERT_TRUE(ParseTestOptions({"game", "--money", value}, "/start", options, game, error)) << value;
        EXPECT_TRUE(options.hasMoney);
        EXPECT_EQ(options.money, std::stoi(value));
    }
}

// The delay is in milliseconds, from 0 to 60000 inclusive. Leaving the option out gives the same 0
// as asking for it.
TEST(TestOptions, TakesTheSaveFlushDelay) {
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"2000", 2000}, {"60000", 60000}};
    for (const auto& [value, delay] : cases) {
        stTestOptions options;
        std::vector<std::string> game;
        std::string error;
        ASSERT_TRUE(ParseTestOptions({"game", "--save-flush-delay", value}, "/start", options, game, error))
            << value;
        EXPECT_EQ(options.saveFlushDelayMs, delay) << value;
    }
    stTestOptions plain;
    EXPECT_EQ(plain.saveFlushDelayMs, 0);
}

TEST(TestOptions, TakesTheBossDamage) {
    struct Case {
        const char* value;
        float damage, stun;
    };
    // The part after the colon is optional and counts as 0 when left out: "2" is damage 2 with
    // stun 0, "2.5:30" sets both. "0:0" still sets hasBossDamage, so zero damage differs from no
    // option.
    const Case cases[] = {{"2", 2, 0}, {"2.5:30", 2.5f, 30}, {"0:0", 0, 0}};
    for (const Case& c : cases) {
        stTestOptions options;
        std::vector<std::string> game;
        std::string error;
        ASSERT_TRUE(ParseTestOptions({"game", "--boss-damage", c.value}, "/start", options, game, error))
            << c.value;
        EXPECT_TRUE(options.hasBossDamage);
        EXPECT_FLOAT_EQ(options.bossDamage, c.damage);
        EXPECT_FLOAT_EQ(options.bossStun, c.stun);
    }
}

TEST(TestOptions, TakesTheDrawMode) {
    const std::pair<const char*, eDrawMode> cases[] = {
        {"all", eDrawMode::All}, {"screenshots", eDrawMode::Screenshots}, {"none", eDrawMode::None}};
    for (const auto& [value, mode] : cases) {
        stTestOptions options;
        std::vector<std::string> game;
        std::string error;
        ASSERT_TRUE(ParseTestOptions({"game", "--draw", value}, "/start", options, game, error)) << value;
        EXPECT_EQ(options.drawMode, mode) << value;
    }
    // Auto is none of the three words above; it is the value that remains when --draw isn't given.
    stTestOptions plain;
    EXPECT_EQ(plain.drawMode, eDrawMode::Auto);
}

TEST(TestOptions, DrawsOnlyTheFramesTheModeAsksFor) {
    // Only the frame numbers matter to IsFrameDrawn here, so the paths stay empty.
    std::vector<stScreenshotRequest> shots(2);
    shots[0].frame = 5;
    shots[1].frame = 9;
    struct Case {
        eDrawMode mode;
        long frame;
        bool drawn;
    };
    // All and None ignore the requests: frame 4 is drawn under All though nobody asked for it, and
    // frame 5 isn't under None though it has a request. Screenshots draws a frame when any request
    // names it, so both 5 and 9 pass and 4 doesn't.
    const Case cases[] = {{eDrawMode::All, 0, true},          {eDrawMode::All, 4, true},
                          {eDrawMode::Screenshots, 0, false}, {eDrawMode::Screenshots, 4, false},
                          {eDrawMode::Screenshots, 5, true},  {eDrawMode::Screenshots, 9, true},
                          {eDrawMode::None, 5, false},        {eDrawMode::None, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsFrameDrawn(c.mode, shots, c.frame), c.drawn)
            << static_cast<int>(c.mode) << " " << c.frame;
}

TEST(TestOptions, RefusesMalformedValues) {
    // Each row breaks one rule: a missing or empty value, a wrong separator, trailing characters,
    // or a number outside its range, often by just one (4294967296 for the 32-bit seed, 60001 for
    // the delay). Unlike -pid, these options don't tolerate trailing letters, so "5x" is refused.
    // "nan" and "inf" are refused although they are valid spellings of floats, and the draw words
    // are case-sensitive.
    const std::vector<std::vector<std::string>> bad = {{"game", "--frames"},
                                                       {"game", "--frames", "x"},
                                                       {"game", "--frames", "-3"},
                                                       {"game", "--seed", "4294967296"},
                                                       {"game", "--screenshot", "5"},
                                                       {"game", "--screenshot", "0:a.png"},
                                                       {"game", "--screenshot", "5:"},
                                                       {"game", "--save-dir", ""},
                                                       {"game", "--stage"},
                                                       {"game", "--stage", "1"},
                                                       {"game", "--stage", "1:"},
                                                       {"game", "--stage", ":2"},
                                                       {"game", "--stage", "-1:0"},
                                                       {"game", "--stage", "20:0"},
                                                       {"game", "--stage", "1:100"},
                                                       {"game", "--stage", "1:2x"},
                                                       {"game", "--magic", "1"},
                                                       {"game", "--magic", "1,"},
                                                       {"game", "--magic", "43,1"},
                                                       {"game", "--magic", "1,-1"},
                                                       {"game", "--magic", "1;2"},
                                                       {"game", "--money"},
                                                       {"game", "--money", "-1"},
                                                       {"game", "--money", "100000"},
                                                       {"game", "--money", "5x"},
                                                       {"game", "--talk"},
                                                       {"game", "--talk", "x"},
                                                       {"game", "--talk", "2147483648"},
                                                       {"game", "--talk", "3a"},
                                                       {"game", "--boss-damage"},
                                                       {"game", "--boss-damage", ""},
                                                       {"game", "--boss-damage", "x"},
                                                       {"game", "--boss-damage", "2:"},
                                                       {"game", "--boss-damage", "nan"},
                                                       {"game", "--boss-damage", "2:inf"},
                                                       {"game", "--boss-damage", "1e9"},
                                                       {"game", "--save-flush-delay"},
                                                       {"game", "--save-flush-delay", "-1"},
                                                       {"game", "--save-flush-delay", "60001"},
                                                       {"game", "--save-flush-delay", "5s"},
                                                       {"game", "--draw"},
                                                       {"game", "--draw", "some"},
                                                       {"game", "--draw", "All"}};
    for (const auto& args : bad) {
        stTestOptions options;
        std::vector<std::string> game;
        std::string error;
        // args.back() names the failing row: it is the bad value, or the option itself when its
        // value is missing. EXPECT lets the remaining rows run.
        EXPECT_FALSE(ParseTestOptions(args, "/start", options, game, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputOption, AReplayThatCannotBeReadIsRefused) {
    // The replay and the kit's input are global, so the test begins by clearing what an earlier
    // one may have left.
    reckit::ResetInput();
    g_TestOptions.inputFile = "/nonexistent/nuku_keys.txt";
    EXPECT_FALSE(PrepareInputReplay());
    EXPECT_FALSE(IsInputReplayActive());
    const testsupport::TempFolder folder("keys");
    const std::filesystem::path bad = folder / "bad_keys.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. RIGHT is a valid key; the one unknown name beside it is enough to refuse the whole
    // file.
    std::ofstream(bad) << "RIGHT NO_SUCH_KEY\n";
    g_TestOptions.inputFile = bad.string();
    EXPECT_FALSE(PrepareInputReplay());
    // This sets up the last check and also keeps the bad path out of later tests, as g_TestOptions
    // is shared by the whole program.
    g_TestOptions.inputFile.clear();
    EXPECT_TRUE(PrepareInputReplay());  // no --input: nothing to do
}

TEST(InputOption, TheReplayStartsBeforeTheInputSoNoPadIsCounted) {
    reckit::ResetInput();
    // Two pads are plugged in so that the count of 0 below proves they were passed over, not
    // merely absent.
    reckit::Input().pads.resize(2);
    const testsupport::TempFolder folder("keys");
    const std::filesystem::path keys = folder / "good_keys.txt";
    std::ofstream(keys) << "RIGHT *3\n";
    g_TestOptions.inputFile = keys.string();
    // The order matters: the replay must already be active when InitInput runs, because that is
    // when the pads would be counted.
    ASSERT_TRUE(PrepareInputReplay());
    EXPECT_TRUE(IsInputReplayActive());
    InitInput();
    EXPECT_EQ(g_Input.padCount, 0);
    // The option and the active replay would both outlive this test, so they are cleared here for
    // the ones that follow.
    g_TestOptions.inputFile.clear();
    reckit::ResetInput();
    std::filesystem::remove(keys);
}

}  // namespace
