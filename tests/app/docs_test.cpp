// The README and the pages of docs/ name files and command-line options; every one of them must exist, so
// that a reader who follows the pages finds what they name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/test_options.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = NUKU_SOURCE_DIR;

std::vector<fs::path> Pages() {
    std::vector<fs::path> pages = {kSource / "README.md", kSource / "CONTRIBUTING.md"};
    for (const auto& entry : fs::directory_iterator(kSource / "docs")) {
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    }
    return pages;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code spans of a Markdown page (`...`), fenced blocks left out.
std::vector<std::string> CodeSpans(const std::string& text) {
    std::vector<std::string> spans;
    std::istringstream lines(text);
    std::string line;
    bool fenced = false;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (fenced) continue;
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            spans.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return spans;
}

// A span that names a file or folder of the tree: one word with a slash or a known file ending, no
// wildcards. Build folders, the game folder made by the build and the save folder are
// made by running the program, so their paths are not checked.
bool NamesAPath(const std::string& span) {
    static const std::regex kPath(R"(^[A-Za-z0-9_.\-]+(/[A-Za-z0-9_.\-]+)*/?$)");
    static const std::regex kFile(R"(\.(md|cpp|h|txt|sh|lua|py|png|cmake|ini)$)");
    if (!std::regex_match(span, kPath)) return false;
    if (span.find('/') == std::string::npos && !std::regex_search(span, kFile)) return false;
    // A file ending alone (`.lua`) names no file.
    if (span.front() == '.' && span.find('.', 1) == std::string::npos) return false;
    // A word in capitals stands for a name the reader gives (fuzz/regressions/TARGET/, DIR/data/).
    static const std::regex kPlaceholder(R"((^|/)[A-Z_]{2,}(/|$))");
    if (std::regex_search(span, kPlaceholder)) return false;
    for (const char* made : {"build", "save/", "data/", "data2/", "data_ps4/"}) {
        if (span.rfind(made, 0) == 0) return false;
    }
    return true;
}

// The names of every file and folder of the tree, build folders and git's own left out.
const std::vector<std::string>& TreeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (auto it = fs::recursive_directory_iterator(kSource); it != fs::recursive_directory_iterator();
             ++it) {
            const std::string name = it->path().filename().string();
            if (it->is_directory() && (name.rfind("build", 0) == 0 || name == ".git")) {
                it.disable_recursion_pending();
                continue;
            }
            all.push_back(name);
        }
        return all;
    }();
    return names;
}

// A bare file name: a file somewhere in the tree, where a single capital between underscores stands for a
// number the reader gives (`boss_W_S.txt`), or one of the files the game writes into its save folder.
bool BareNameExists(const std::string& name) {
    for (const char* written : {"KeyMap.ini", "log.txt", "share.ini"}) {
        if (name == written) return true;
    }
    const std::string escaped = std::regex_replace(name, std::regex(R"([.\-])"), R"(\$&)");
    const std::regex pattern(std::regex_replace(escaped, std::regex(R"((^|_)[A-Z](?=_|\\\.))"), "$1[^/]+"));
    for (const std::string& file : TreeNames()) {
        if (std::regex_match(file, pattern)) return true;
    }
    return false;
}

// Where a named file can stand: in the tree, or in the sample sources the game folder is made from.
bool PathExists(const std::string& span) {
    const std::string path = span.back() == '/' ? span.substr(0, span.size() - 1) : span;
    // A path that climbs out of the tree names nothing in it, whatever stands beside the clone.
    if (path.rfind("../", 0) == 0 || path.find("/../") != std::string::npos) return false;
    if (path.find('/') == std::string::npos) return BareNameExists(path);
    if (fs::exists(kSource / path)) return true;
    return fs::exists(kSource / "sample" / path);
}

// Lines are measured in bytes: never less than the columns a terminal gives the line (a Japanese character
// is three bytes and two columns wide), so a line within the limit fits 120 columns however it is shown.
constexpr size_t kLongestLine = 120;

// A named file or folder that is not in the tree, one line each.
std::vector<std::string> MissingPaths(const std::string& text) {
    std::vector<std::string> problems;
    for (const std::string& span : CodeSpans(text)) {
        if (NamesAPath(span) && !PathExists(span)) problems.push_back("names `" + span + "`");
    }
    return problems;
}

// What sends the reader out of the repository, one line each: a path that climbs out of it, a link to
// anything outside it or to a page that is not there, a phrase that names a place outside it. `folder` is
// the page's own folder (links are relative to it).
std::vector<std::string> WaysOut(const std::string& text, const fs::path& folder) {
    std::vector<std::string> problems;
    for (const std::string& span : CodeSpans(text)) {
        if (span.rfind("../", 0) == 0 || span.find("/../") != std::string::npos)
            problems.push_back("names `" + span + "`, a path that climbs out");
    }
    static const std::regex kLink(R"(\]\(([^)\s]+)\))");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), kLink); m != std::sregex_iterator(); ++m) {
        const std::string target = (*m)[1].str();
        const std::string file = target.substr(0, target.find('#'));
        if (file.empty()) continue;  // an anchor of the page itself
        if (file.find("://") != std::string::npos || file.front() == '/') {
            problems.push_back("links to " + target + ", outside the repository");
            continue;
        }
        const fs::path resolved = (folder / file).lexically_normal();
        const std::string relative = resolved.lexically_relative(kSource).generic_string();
        if (relative.rfind("..", 0) == 0 || !fs::exists(resolved))
            problems.push_back("links to " + target + ", which is not in the repository");
    }
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* phrase : {"shared folder", "house plan"}) {
        if (lower.find(phrase) != std::string::npos)
            problems.push_back(std::string("says \"") + phrase + "\", a place outside the repository");
    }
    return problems;
}

// The lines over 120 bytes, one line each.
std::vector<std::string> LongLines(const std::string& text) {
    std::vector<std::string> problems;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.size() > kLongestLine)
            problems.push_back("line " + std::to_string(number) + " has " + std::to_string(line.size()) +
                               " bytes");
    }
    return problems;
}

TEST(Docs, EveryPathTheyNameExists) {
    for (const fs::path& page : Pages()) {
        for (const std::string& problem : MissingPaths(ReadAll(page))) {
            ADD_FAILURE() << page.filename().string() << " " << problem;
        }
    }
}

TEST(Docs, NoPageSendsTheReaderOutsideTheRepository) {
    for (const fs::path& page : Pages()) {
        for (const std::string& problem : WaysOut(ReadAll(page), page.parent_path())) {
            ADD_FAILURE() << page.filename().string() << " " << problem;
        }
    }
}

TEST(Docs, NoLineIsLongerThan120Bytes) {
    for (const fs::path& page : Pages()) {
        for (const std::string& problem : LongLines(ReadAll(page))) {
            ADD_FAILURE() << page.filename().string() << " " << problem;
        }
    }
}

TEST(Docs, ThePageChecksFindWhatAReaderCannotFollow) {
    std::string japanese;
    for (int i = 0; i < 40; ++i) japanese += "\xE3\x81\x82";  // あ: three bytes, two columns
    const struct {
        std::string text;
        size_t missing, out, long_;
    } kCases[] = {
        // Files of the tree, by path or by bare name, and the names a reader fills in.
        {"`sample/stages/README.md`, `stages/1_0.txt`, `tests/app/`", 0, 0, 0},
        {"`CMakeLists.txt`, `INDEX.md`, `boss_W_S.txt`, `KeyMap.ini`, `.lua`", 0, 0, 0},
        {"`fuzz/regressions/TARGET/`, `build-test/t_app`, `save/log.txt`", 0, 0, 0},
        {"[testing](testing.md#replays), [top](#set-up), [the code](../game/README.md)", 0, 0, 0},
        // A file or folder that is not in the repository.
        {"The plan is `PLAN.md`.", 1, 0, 0},
        {"See `docs/plan.md` and `nowhere/`.", 2, 0, 0},
        {"`../elsewhere/PLAN.md`", 1, 1, 0},
        {"[the plan](../../elsewhere/PLAN.md), [gone](gone.md)", 0, 2, 0},
        {"[a site](https://example.org/page)", 0, 1, 0},
        {"the plan of the team's Shared Folder", 0, 1, 0},
        {"The house plan says so.", 0, 1, 0},
        // Line lengths: 120 bytes pass, 121 do not, whatever the characters.
        {std::string(120, 'x'), 0, 0, 0},
        {std::string(121, 'x'), 0, 0, 1},
        {japanese, 0, 0, 0},
        {japanese + "x\n" + japanese + "x", 0, 0, 2},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(MissingPaths(c.text).size(), c.missing) << c.text;
        EXPECT_EQ(WaysOut(c.text, kSource / "docs").size(), c.out) << c.text;
        EXPECT_EQ(LongLines(c.text).size(), c.long_) << c.text;
    }
}

// The options a span names: every --word of a span that starts with one or that runs the game.
std::vector<std::string> GameOptions(const std::string& span) {
    std::vector<std::string> options;
    std::istringstream words(span);
    std::string word;
    bool game = false;
    bool first = true;
    while (words >> word) {
        if (first && word.rfind("--", 0) == 0) game = true;
        if (word.find("nukunuku") != std::string::npos) game = true;
        first = false;
        if (game && word.rfind("--", 0) == 0) options.push_back(word.substr(0, word.find('=')));
    }
    return options;
}

// Whether a tool of tools/ takes the option: its name as a whole word in the tool's sources.
bool AToolTakes(const std::string& option) {
    const std::regex word(option + "([^A-Za-z0-9_-]|$)");
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "tools")) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".py" && ext != ".cpp" && ext != ".sh") continue;
        if (std::regex_search(ReadAll(entry.path()), word)) return true;
    }
    return false;
}

TEST(Docs, EveryOptionTheyNameIsTakenByTheGameOrItsTool) {
    const std::string help = TestOptionsHelp();
    for (const fs::path& page : Pages()) {
        const bool toolsPage = page.filename() == "tools.md";
        for (const std::string& span : CodeSpans(ReadAll(page))) {
            for (const std::string& option : GameOptions(span)) {
                // The game's options are in its --help; the tools page names the tools' own.
                const bool known =
                    help.find("  " + option + " ") != std::string::npos || (toolsPage && AToolTakes(option));
                EXPECT_TRUE(known) << page.filename().string() << " names `" << option << "` in `" << span
                                   << "`";
            }
        }
    }
}

TEST(Docs, TheHelpListsEveryOptionTheParserTakes) {
    // Each option of the help parses (with a value where it takes one) and is not handed to the game.
    const struct {
        const char* option;
        const char* value;
    } kCases[] = {
        {"--help", nullptr},    {"--turbo", nullptr},      {"--frames", "3"},
        {"--seed", "1"},        {"--input", "in.txt"},     {"--screenshot", "1:a.png"},
        {"--draw", "none"},     {"--save-dir", "s"},       {"--stage", "1:0"},
        {"--magic", "1,2"},     {"--money", "5"},          {"--talk", "3"},
        {"--boss-damage", "1"}, {"--wait-loads", nullptr}, {"--save-flush-delay", "1"},
    };
    const std::string help = TestOptionsHelp();
    for (const auto& c : kCases) {
        EXPECT_NE(help.find(std::string("  ") + c.option + " "), std::string::npos) << c.option;
        std::vector<std::string> args = {"game", c.option};
        if (c.value) args.push_back(c.value);
        stTestOptions options;
        std::vector<std::string> game;
        std::string error;
        EXPECT_TRUE(ParseTestOptions(args, "/start", options, game, error)) << c.option << ": " << error;
        EXPECT_EQ(game.size(), 1u) << c.option;
    }
}

}  // namespace
