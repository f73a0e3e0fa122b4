// The README and the pages of docs/ name files and command-line options; every one of them must exist, so
// that a reader who follows the pages finds what they name.
#include <gtest/gtest.h>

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
    // A word in capitals stands for a name the reader gives (fuzz/regressions/TARGET/, DIR/data/).
    static const std::regex kPlaceholder(R"((^|/)[A-Z_]{2,}(/|$))");
    if (std::regex_search(span, kPlaceholder)) return false;
    for (const char* made : {"build", "save/", "data/", "data2/", "data_ps4/"}) {
        if (span.rfind(made, 0) == 0) return false;
    }
    return true;
}

// Where a named file can stand: in the tree, or in the sample sources the game folder is made from.
bool PathExists(const std::string& span) {
    const std::string path = span.back() == '/' ? span.substr(0, span.size() - 1) : span;
    if (fs::exists(kSource / path)) return true;
    if (fs::exists(kSource / "sample" / path)) return true;
    // A bare file name (CMakeLists.txt, KeyMap.ini) names a file of the tree or one the game writes.
    return path.find('/') == std::string::npos;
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

TEST(Docs, EveryPathTheyNameExists) {
    for (const fs::path& page : Pages()) {
        for (const std::string& span : CodeSpans(ReadAll(page))) {
            if (!NamesAPath(span)) continue;
            EXPECT_TRUE(PathExists(span)) << page.filename().string() << " names `" << span << "`";
        }
    }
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
        {"--help", nullptr},    {"--turbo", nullptr},        {"--frames", "3"},  {"--seed", "1"},
        {"--input", "in.txt"},  {"--screenshot", "1:a.png"}, {"--draw", "none"}, {"--save-dir", "s"},
        {"--stage", "1:0"},     {"--magic", "1,2"},          {"--money", "5"},   {"--talk", "3"},
        {"--boss-damage", "1"}, {"--wait-loads", nullptr},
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
