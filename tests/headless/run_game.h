// Runs the game executable headless from a whole-program test, and reads what it wrote (files, log, trace
// lines).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/trace.h"
#include "tests/support/temp_folder.h"

namespace headless {

// The sanitizer options of every game a whole-program test starts: the leak check on (the tests' own
// processes run with it off), so a run that leaves memory unreachable at exit fails with exit code 1 and
// the report in its sanitizer log (GameSanitizerLog). An `env` of a test that sets ASAN_OPTIONS itself
// replaces these, and the log is put into it too.
inline constexpr const char* kGameSanitizerOptions = "ASAN_OPTIONS=detect_leaks=1";

// The whole file ("" when it cannot be read).
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the sanitizer says in the games of one run, kept apart from what the games write: each game writes
// it into a file of its own in a folder of the run's (ASAN_OPTIONS' log_path: "game.PID"), whatever the
// test does with the game's standard output and error, and Tell puts it into the test's output once the run
// has ended. Anything there fails the test: a report, and a warning too. The leak check's own fatal error
// ("LeakSanitizer has encountered a fatal error", its tracer crashed: the check never ran) instead ends the
// test's process there and then, with exit code 1 as it ended the game's, for the test launcher
// (tests/support/test_launcher.sh) to run the test once more when that is all that went wrong.
class GameSanitizerLog {
public:
    GameSanitizerLog() : m_Folder("sanitizer") {}

    // `assignments` (shell words "A=1 B=2", or one "NAME=value") with the log's path put first in each
    // ASAN_OPTIONS that they set.
    std::string Into(std::string assignments) const {
        const std::string name = "ASAN_OPTIONS=";
        const std::string path = "log_path=" + (m_Folder / "game").string() + ":";
        for (size_t at = assignments.find(name); at != std::string::npos;
             at = assignments.find(name, at + 1)) {
            if (at == 0 || assignments[at - 1] == ' ') assignments.insert(at + name.size(), path);
        }
        return assignments;
    }

    // After the run: what its sanitizer said, file by file, on the test's standard error.
    void Tell() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path(), ec))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::string said;
        for (const std::filesystem::path& file : files) {
            const std::string text = ReadAll(file);
            std::fprintf(stderr, "the game's sanitizer wrote (%s):\n%s", file.filename().c_str(),
                         text.c_str());
            said += text;
        }
        if (said.empty()) return;
        if (said.find("LeakSanitizer has encountered a fatal error") != std::string::npos) {
            std::fprintf(stderr, "the game's leak check did not run: the test ends here\n");
            std::fflush(nullptr);
            std::_Exit(1);
        }
        ADD_FAILURE() << "the game's sanitizer wrote the lines above";
    }

private:
    testsupport::TempFolder m_Folder;
};

// Runs `exe` with `options` (shell words, appended as written) on the offscreen video and dummy audio
// drivers and kGameSanitizerOptions, with the extra environment assignments `env` ("A=1 B=2"), started in
// `cwd` when it is given. Its standard output and error go to `output`, what its sanitizer says into the
// test's output (GameSanitizerLog). Returns the exit code, or -1 when it did not exit.
inline int RunGame(const std::string& exe, const std::string& options, const std::string& env = "",
                   const std::string& cwd = "", const std::string& output = "/dev/null") {
    const GameSanitizerLog sanitizer;
    const std::string cmd = (cwd.empty() ? "" : "cd '" + cwd + "' && ") +
                            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                            sanitizer.Into(std::string(kGameSanitizerOptions) + " " + env) + " '" + exe +
                            "' " + options + " > '" + output + "' 2>&1";
    const int status = std::system(cmd.c_str());
    sanitizer.Tell();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What RunGameWithin returns for a run that had not ended in its time.
constexpr int kRunTimedOut = -2;

// RunGame bounded in time: a run still going after `seconds` is ended (SIGTERM, SIGKILL ten seconds later)
// and reported as kRunTimedOut, so a run that hangs fails its own test instead of holding up the others.
inline int RunGameWithin(int seconds, const std::string& exe, const std::string& options,
                         const std::string& env = "", const std::string& cwd = "",
                         const std::string& output = "/dev/null") {
    const GameSanitizerLog sanitizer;
    const std::string cmd =
        (cwd.empty() ? "" : "cd '" + cwd + "' && ") + "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
        sanitizer.Into(std::string(kGameSanitizerOptions) + " " + env) + " timeout -k 10 " +
        std::to_string(seconds) + " '" + exe + "' " + options + " > '" + output + "' 2>&1";
    const int status = std::system(cmd.c_str());
    sanitizer.Tell();
    if (!WIFEXITED(status)) return -1;
    // timeout's own codes: 124 the time ran out, 137 the run had to be killed.
    const int code = WEXITSTATUS(status);
    return code == 124 || code == 137 ? kRunTimedOut : code;
}

// The lines of a text file (none when it cannot be read).
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The file's bytes (none when it cannot be read).
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps a copy of `file` as test_output/`name` in the build folder for a look (what a test reads stays in
// its own folder). The copy is written beside its place under a name of this process and then renamed, so
// a look at it never finds half a file, whichever run wrote it last.
inline void KeepForALook(const std::filesystem::path& file, const std::string& name) {
    const std::filesystem::path kept = std::filesystem::path(NUKU_BINARY_DIR) / "test_output";
    std::filesystem::create_directories(kept);
    const std::filesystem::path part = kept / (name + "." + std::to_string(::getpid()) + ".part");
    std::error_code ec;
    std::filesystem::copy_file(file, part, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(part, kept / name, ec);
}

// The trace lines of `topic` in a log, in order, each split into its key=value pairs (engine/trace.h).
using TraceRecord = std::map<std::string, std::string>;
inline std::vector<TraceRecord> ReadTrace(const std::filesystem::path& log, const std::string& topic) {
    std::vector<TraceRecord> records;
    TraceRecord fields;
    for (const std::string& line : ReadLines(log)) {
        if (ParseTraceLine(line, topic, fields)) records.push_back(fields);
    }
    return records;
}

// The default key map (Decide and Magic on Z, Cancel and Jump on X) as KeyMap.ini holds it: with it the title
// opens on its menu (no first-run notice).
inline constexpr const char* kDefaultKeyMap =
    "[PLAYER1]\nPADNO=0\nKEYBOARD=1\nDECIDE=0\nCANCEL=1\nMAGIC=0\nJUMP=1\nWALK=2\nCHANGE=8\nRELEASE=7\nMENU="
    "4\nKEY_UP=200\nKEY_DOWN=208\nKEY_RIGHT=205\nKEY_LEFT=203\nKEY_DECIDE=44\nKEY_CANCEL=45\nKEY_MAGIC=44\n"
    "KEY_JUMP=45\nKEY_WALK=46\nKEY_CHANGE=31\nKEY_RELEASE=32\nKEY_MENU=1\n";

// A key script for --input: each key held for two main-loop frames from its frame (line k of the file is
// frame k); a key acts on the second frame, where its hold counter reads 1.
inline std::string KeyScript(const std::vector<std::pair<int, const char*>>& presses) {
    std::string keys;
    int line = 1;  // the frame of the next line
    for (const auto& [frame, key] : presses) {
        for (; line < frame; ++line) keys += '\n';
        keys += std::string(key) + " *2\n";
        line += 2;
    }
    return keys;
}

}  // namespace headless
