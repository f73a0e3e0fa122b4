// Parsing of the test and tooling options.
#include "app/test_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// Splits the command line into test options, stored in a struct, and arguments left for the game.
// ParseTestOptions looks up each argument by exact name in the table kOptionRows, takes the
// following argument when the row wants one, and calls the row's apply function to check and store
// it. TestOptionsHelp prints from the same table, so a new row is parsed and documented together.
// Parsing stops at the first bad value and leaves what earlier options stored.
stTestOptions g_TestOptions;
std::vector<std::string> g_TestOptionArgs;

namespace {

// Takes a whole decimal number of at least `minimum`; `out` keeps its old value on failure. The
// empty text is refused first because strtol would read it as 0 with nothing trailing. Leading
// blanks and a sign pass, so "+7" gives 7, while "7x" fails on the leftover "x".
bool ParseLong(const std::string& text, long minimum, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum) return false;
    out = value;
    return true;
}

// A finite number of at most 1e6 in size (no "nan", "inf" or trailing text).
bool ParseAmount(const std::string& text, float& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The limit applies to the size, so negative amounts down to -1e6 pass. The check comes before
    // the narrowing to float.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1.0e6) return false;
    out = static_cast<float>(value);
    return true;
}

// Joins a relative path to the start folder with exactly one slash between: "a.txt" from "/tmp"
// gives "/tmp/a.txt", from "/" gives "/a.txt". An empty path, or any path when the start folder is
// unknown, comes back unchanged.
std::string Absolute(const std::string& path, const std::string& startFolder) {
    if (path.empty() || path[0] == '/' || startFolder.empty()) return path;
    return startFolder.back() == '/' ? startFolder + path : startFolder + "/" + path;
}

// One test option: its name, what follows it, its line of --help, and how it is applied. The apply function
// reports a malformed value in `error` and returns false.
struct stOptionRow {
    const char* name;
    const char* value;  // what follows the option on the command line (null: nothing)
    const char* help;
    // A plain function pointer, so the table's lambdas must not capture; they reach their target
    // through `options`. `value` is empty for a row whose value column is null.
    bool (*apply)(const std::string& value, const std::string& startFolder, stTestOptions& options,
                  std::string& error);
};

// Every test option of the executable, one row each. A new option (the seams of the test registry) adds
// a row here and its field to stTestOptions.
const stOptionRow kOptionRows[] = {
    {"--help", nullptr, "print these options and exit",
     [](const std::string&, const std::string&, stTestOptions& o, std::string&) {
         // Only sets the flag: parsing goes on, so a malformed option after --help still makes the
         // parse fail.
         o.help = true;
         return true;
     }},
    {"--turbo", nullptr, "no frame pacing and no vertical sync: frames run as fast as they can",

     [](const std::string&, const std::string&, stTestOptions& o, std::string&) {
         o.turbo = true;
         return true;
     }},
    {"--frames", "N", "quit after N main-loop frames",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         if (ParseLong(v, 0, o.frames)) return true;
         error = "--frames needs a count of frames, not '" + v + "'";
         return false;
     }},
    {"--seed", "N", "seed the random generators with N (0-4294967295) instead of the clock",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         long seed = 0;
         // Checked while still a long, since the cast to 32 bits would turn 4294967296 into 0.
         if (!ParseLong(v, 0, seed) || seed > 0xFFFFFFFFL) {
             error = "--seed needs a number from 0 to 4294967295, not '" + v + "'";
             return false;
         }
         // A separate flag is needed because 0 is a valid seed and cannot stand for "not given".
         o.hasSeed = true;
         o.seed = static_cast<uint32_t>(seed);
         return true;
     }},
    {"--input", "FILE", "replay keys from FILE (one line a frame) instead of the devices",

     [](const std::string& v, const std::string& startFolder, stTestOptions& o, std::string&) {
         // The file is not opened here, so a missing one is not reported by the parser.
         o.inputFile = Absolute(v, startFolder);
         return true;
     }},
    {"--screenshot", "N:FILE.png", "save frame N (from 1) as a PNG; may be repeated",

     [](const std::string& v, const std::string& startFolder, stTestOptions& o, std::string& error) {
         // Splits at the first colon, so the file name may hold more of them: "12:a:b.png" is
         // frame 12 and file "a:b.png".
         const size_t colon = v.find(':');
         stScreenshotRequest request;
         if (colon == std::string::npos || colon + 1 >= v.size() ||
             !ParseLong(v.substr(0, colon), 1, request.frame)) {
             error = "--screenshot needs FRAME:FILE.png with a frame from 1, not '" + v + "'";
             return false;
         }
         request.path = Absolute(v.substr(colon + 1), startFolder);
         o.screenshots.push_back(request);
         return true;
     }},
    {"--draw", "all|screenshots|none", "which main-loop frames are rasterised",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         if (v == "all") {
             o.drawMode = eDrawMode::All;
         } else if (v == "screenshots") {
             o.drawMode = eDrawMode::Screenshots;
         } else if (v == "none") {
             o.drawMode = eDrawMode::None;
         } else {
             error = "--draw needs all, screenshots or none, not '" + v + "'";
             return false;
         }
         return true;
     }},
    {"--save-dir", "DIR", "use DIR instead of save/ beside the executable",

     [](const std::string& v, const std::string& startFolder, stTestOptions& o, std::string& error) {
         if (v.empty()) {
             error = "--save-dir needs a folder";
             return false;
         }
         o.saveDir = Absolute(v, startFolder);
         // The closing slash matters because start-up appends file names straight to the save
         // folder. "out" from "/work" becomes "/work/out/".
         if (o.saveDir.back() != '/') o.saveDir += '/';
         return true;
     }},
    {"--stage", "W:S", "once the title has its pictures, start a new run in slot 0 at world W stage S",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         // Worlds and stages as the per-stage tables hold them: 0-19 and 0-99 (stage 10 and up runs into
         // the next world's row, as a hub door may lead).
         const size_t colon = v.find(':');
         long world = 0, stage = 0;
         // The missing colon must be tested first: npos + 1 wraps to 0, and the second half would
         // then be the whole text. "3:12" gives world 3, stage 12; "1:2:3" fails because "2:3" is
         // not a whole number.
         if (colon == std::string::npos || !ParseLong(v.substr(0, colon), 0, world) || world > 19 ||
             !ParseLong(v.substr(colon + 1), 0, stage) || stage > 99) {
             error = "--stage needs WORLD:STAGE (world 0-19, stage 0-99), not '" + v + "'";
             return false;
         }
         o.hasStage = true;
         o.stageWorld = static_cast<int>(world);
         o.stageNumber = static_cast<int>(stage);
         return true;
     }},
    {"--magic", "A,B", "a new game puts spells A and B (0-42) in the two magic slots",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         const size_t comma = v.find(',');
         long first = 0, second = 0;
         // Both halves are parsed before either is stored, so a bad pair leaves the options
         // untouched. The same spell twice, as in "5,5", is accepted.
         if (comma == std::string::npos || !ParseLong(v.substr(0, comma), 0, first) || first > 42 ||
             !ParseLong(v.substr(comma + 1), 0, second) || second > 42) {
             error = "--magic needs SPELL,SPELL (spells 0-42), not '" + v + "'";
             return false;
         }
         o.hasMagic = true;
         o.magic[0] = static_cast<int>(first);
         o.magic[1] = static_cast<int>(second);
         return true;
     }},
    {"--money", "N", "the run --stage starts has N coins (0-99999)",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         long money = 0;
         if (!ParseLong(v, 0, money) || money > 99999) {
             error = "--money needs a number of coins 0-99999, not '" + v + "'";
             return false;
         }
         o.hasMoney = true;
         o.money = static_cast<int>(money);
         return true;
     }},
    {"--talk", "ID", "play talk scene ID in place of the title, then quit",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         // Any scene number: ids without a script (26, -1) are what the talk player must shrug off.
         long id = 0;
         // These bounds are the 32-bit signed range, which keeps the cast below exact.
         if (!ParseLong(v, -2147483648L, id) || id > 2147483647L) {
             error = "--talk needs a scene number, not '" + v + "'";
             return false;
         }
         o.hasTalk = true;
         o.talkId = static_cast<int32_t>(id);
         return true;
     }},
    {"--boss-damage", "D[:S]", "each play frame a boss in battle receives damage D and stun S",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         const size_t colon = v.find(':');
         float damage = 0, stun = 0;
         // Without a colon, substr(0, npos) is the whole text: "50" gives damage 50 and stun 0.
         // "50:2.5" sets both, and "50:" fails because ParseAmount refuses an empty half.
         const bool ok = ParseAmount(v.substr(0, colon), damage) &&
                         (colon == std::string::npos || ParseAmount(v.substr(colon + 1), stun));
         if (!ok) {
             error = "--boss-damage needs DAMAGE or DAMAGE:STUN (numbers), not '" + v + "'";
             return false;
         }
         o.hasBossDamage = true;
         o.bossDamage = damage;
         o.bossStun = stun;
         return true;
     }},
    {"--save-flush-delay", "MS", "each save file's write waits MS milliseconds (0-60000) after its flush",

     [](const std::string& v, const std::string&, stTestOptions& o, std::string& error) {
         long delay = 0;
         if (!ParseLong(v, 0, delay) || delay > 60000) {
             error = "--save-flush-delay needs milliseconds 0-60000, not '" + v + "'";
             return false;
         }
         o.saveFlushDelayMs = static_cast<int>(delay);
         return true;
     }},
    {"--wait-loads", nullptr, "each frame first finishes every load requested so far",

     [](const std::string&, const std::string&, stTestOptions& o, std::string&) {
         o.waitLoads = true;
         return true;
     }},
};

// Compares whole names, so "--frames=10" finds no row. The result points into the constant table
// and stays valid for the program's life; null means the argument is not a test option.
const stOptionRow* FindOption(const std::string& name) {
    for (const stOptionRow& row : kOptionRows) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

}  // namespace

std::string TestOptionsHelp() {
    std::string text = "usage: nukunuku [-pid N] [-update] [options]\noptions (for tests and tools):\n";
    for (const stOptionRow& row : kOptionRows) {
        std::string left = std::string("  ") + row.name;
        if (row.value) left += std::string(" ") + row.value;
        // Pads short entries so the help texts line up. The size test is needed because resize
        // would cut a longer entry.
        if (left.size() < 30) left.resize(30, ' ');
        text += left + " " + row.help + "\n";
    }
    return text;
}

// `gameArgs` must be a different vector from `args`, as it is cleared before `args` is read.
// `options` is not reset, so the caller's defaults stay where no option sets them; a repeated
// option overwrites its earlier value, except --screenshot, which appends.
bool ParseTestOptions(const std::vector<std::string>& args, const std::string& startFolder,
                      stTestOptions& options, std::vector<std::string>& gameArgs, std::string& error,
                      std::vector<std::string>* optionArgs) {
    gameArgs.clear();
    if (optionArgs) optionArgs->clear();
    // The program name stays first, as FindPidArgument and HasUpdateArgument start looking at
    // index 1.
    if (!args.empty()) gameArgs.push_back(args[0]);
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const stOptionRow* row = FindOption(a);
        if (!row) {
            // Unknown arguments are no error here: "-pid 42" passes through as two game arguments,
            // and so does a misspelt option.
            gameArgs.push_back(a);
            continue;
        }
        std::string value;
        if (row->value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and steps past it: "--frames --turbo"
            // fails with "--turbo" as the count, and turbo is not set.
            value = args[++i];
        }
        // Recorded before apply runs, so the list holds the text as typed, not the resolved path,
        // and includes an option whose value is then refused.
        if (optionArgs) {
            optionArgs->push_back(a);
            if (row->value) optionArgs->push_back(value);
        }
        if (!row->apply(value, startFolder, options, error)) return false;
    }
    return true;
}
