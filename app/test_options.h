// Test and tooling options of the executable (--frames, --turbo, --seed, --input, --screenshot, --save-dir,
// --stage, --wait-loads, --magic, --money, --talk, --boss-damage, --draw, --save-flush-delay).
// They are taken out of the command line before the game sees its own arguments ("-pid", "-update").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct stScreenshotRequest {
    long frame = 0;    // 1 is the first main-loop frame
    std::string path;  // PNG file, relative to the folder the program was started from
};

// --draw: which main-loop frames are rasterised. Auto is Screenshots for a --turbo run without a visible
// window (the offscreen video driver) and All otherwise.
enum class eDrawMode { Auto, All, Screenshots, None };

struct stTestOptions {
    long frames = -1;    // quit after this many main-loop frames; -1: run until quit
    bool turbo = false;  // no frame pacing and no vertical sync
    bool hasSeed = false;
    uint32_t seed = 0;      // random seed replacing the clock's
    std::string inputFile;  // one line of button words per frame, replayed instead of devices
    std::vector<stScreenshotRequest> screenshots;
    std::string saveDir;  // replaces the save folder (absolute, with a trailing "/")
    // --stage W:S: once the title has its common images, a new run in slot 0 enters world W stage S.
    bool hasStage = false;
    int stageWorld = 0, stageNumber = 0;
    bool waitLoads = false;  // each frame finishes every load requested so far before polling
    // --magic A,B: the spells (eMagicKind 0-42) a new game puts in the two magic slots instead of Ball, Ball.
    bool hasMagic = false;
    int magic[2] = {0, 0};
    // --money N: the run --stage starts has N coins (0-99999) instead of none.
    bool hasMoney = false;
    int money = 0;
    // --boss-damage D[:S]: each play frame after the boss collision a boss in battle receives damage D and
    // stun S (0 when not given).
    bool hasBossDamage = false;
    float bossDamage = 0, bossStun = 0;
    // --talk ID: talk scene ID is played in place of the title's frames, then the program quits.
    bool hasTalk = false;
    int32_t talkId = 0;
    eDrawMode drawMode = eDrawMode::Auto;
    // --save-flush-delay MS: each atomic file write (the save files) waits MS more after its fsync, as on a
    // slow disk; 0 for none.
    int saveFlushDelayMs = 0;
    bool help = false;  // --help: print the options and exit
};

extern stTestOptions g_TestOptions;
// The test options exactly as given on the command line; a relaunched instance receives them again so that a
// headless run stays headless and bounded.
extern std::vector<std::string> g_TestOptionArgs;

// Splits args (args[0] is the program) into the test options and the game's own arguments (program name
// first). Relative paths are made absolute against startFolder. A malformed option value (--frames x,
// --screenshot 5) is reported in `error` and the result is false; unknown arguments go to the game.
// The --help text: the game's own arguments and one line a test option.
std::string TestOptionsHelp();

bool ParseTestOptions(const std::vector<std::string>& args, const std::string& startFolder,
                      stTestOptions& options, std::vector<std::string>& gameArgs, std::string& error,
                      std::vector<std::string>* optionArgs = nullptr);
