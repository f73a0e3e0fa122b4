// Runs the game executable headless from a whole-program test, and reads what it wrote (files, log, trace
// lines).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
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

namespace headless {

// The sanitizer options of every game a whole-program test starts: the leak check on (the tests' own
// processes run with it off), so a run that leaves memory unreachable at exit fails with exit code 1 and
// the report in its output. An `env` of a test that sets ASAN_OPTIONS itself replaces these.
inline constexpr const char* kGameSanitizerOptions = "ASAN_OPTIONS=detect_leaks=1";

// Runs `exe` with `options` (shell words, appended as written) on the offscreen video and dummy audio
// drivers and kGameSanitizerOptions, with the extra environment assignments `env` ("A=1 B=2"), started in
// `cwd` when it is given. Its standard output and error go to `output`. Returns the exit code, or -1 when
// it did not exit.
inline int RunGame(const std::string& exe, const std::string& options, const std::string& env = "",
                   const std::string& cwd = "", const std::string& output = "/dev/null") {
    const std::string cmd = (cwd.empty() ? "" : "cd '" + cwd + "' && ") +
                            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kGameSanitizerOptions + " " +
                            env + " '" + exe + "' " + options + " > '" + output + "' 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What RunGameWithin returns for a run that had not ended in its time.
constexpr int kRunTimedOut = -2;

// RunGame bounded in time: a run still going after `seconds` is ended (SIGTERM, SIGKILL ten seconds later)
// and reported as kRunTimedOut, so a run that hangs fails its own test instead of holding up the others.
inline int RunGameWithin(int seconds, const std::string& exe, const std::string& options,
                         const std::string& env = "", const std::string& cwd = "",
                         const std::string& output = "/dev/null") {
    const std::string cmd = (cwd.empty() ? "" : "cd '" + cwd + "' && ") +
                            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kGameSanitizerOptions + " " +
                            env + " timeout -k 10 " + std::to_string(seconds) + " '" + exe + "' " + options +
                            " > '" + output + "' 2>&1";
    const int status = std::system(cmd.c_str());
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

// The whole file ("" when it cannot be read).
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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
