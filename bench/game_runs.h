// Shared by the benchmarks that run the game itself in a real window (bench_startup, bench_frame_rate):
// an X server when none is named, the game started beside the benchmark's executable with frame tracing
// on, and its trace lines read back from its log.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace gameruns {

inline int64_t MonotonicMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline std::string ExeFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

// Starts `argv` with the extra environment `env` ("NAME=value"); the child's pid, or -1.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    for (const std::string& extra : env) {
        const std::string name = extra.substr(0, extra.find('=') + 1);
        environment.erase(std::remove_if(environment.begin(), environment.end(),
                                         [&](const std::string& v) { return v.rfind(name, 0) == 0; }),
                          environment.end());
        environment.push_back(extra);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
    return pid;
}

// An Xvfb of our own when DISPLAY is not set (stopped with the object), so the game gets a real window.
class XServer {
public:
    XServer() {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return;
        for (int n = 90; n < 140; ++n) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string name = ":" + std::to_string(n);
            m_Pid = Spawn({"/usr/bin/Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {});
            if (m_Pid <= 0) break;
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            setenv("DISPLAY", name.c_str(), 1);
            std::printf("started Xvfb on %s\n", name.c_str());
            return;
        }
        std::fprintf(stderr, "no DISPLAY and no Xvfb could be started (apt-get install xvfb)\n");
    }
    ~XServer() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }

private:
    pid_t m_Pid = -1;
};

// One trace line of the game's log split into its pairs.
using Fields = std::map<std::string, std::string>;

struct GameRun {
    int64_t startedUs = 0;  // monotonic clock just before the process was started
    int exitCode = -1;
    std::vector<Fields> startup, title, frames;  // the `startup`, `title` and `frames` lines, in order
    std::vector<Fields> ready, slow;  // the `stage_ready` line, the `slow` lines (frames that overran)
    std::vector<Fields> runStart;     // the `run_start` line (Decide on a save slot)
};

// True when the log file holds a line that starts with `topic` and a blank.
inline bool LogHasTopic(const std::string& path, const std::string& topic) {
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);)
        if (line.rfind(topic + " ", 0) == 0) return true;
    return false;
}

// Runs the game with `args` (after the executable) and NUKU_TRACE_FRAMES=1 in a fresh save folder, waits
// for it and reads its trace lines. With `stopAt`, the game is asked to quit (SIGTERM, which SDL turns into
// a window close) as soon as its log holds a line of that topic.
inline GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                       const std::string& stopAt = {}) {
    GameRun run;
    char folder[] = "/tmp/nuku_bench_XXXXXX";
    if (!mkdtemp(folder)) return run;
    std::vector<std::string> argv = {ExeFolder() + "/nukunuku", "--save-dir", folder};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> environment = {"NUKU_TRACE_FRAMES=1"};
    environment.insert(environment.end(), env.begin(), env.end());
    run.startedUs = MonotonicMicroseconds();
    const pid_t pid = Spawn(argv, environment);
    if (pid > 0) {
        int status = 0;
        if (!stopAt.empty()) {
            const std::string logPath = std::string(folder) + "/log.txt";
            while (waitpid(pid, &status, WNOHANG) == 0) {
                if (LogHasTopic(logPath, stopAt)) {
                    kill(pid, SIGTERM);
                    waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else {
            waitpid(pid, &status, 0);
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream log(std::string(folder) + "/log.txt");
    for (std::string line; std::getline(log, line);) {
        const size_t blank = line.find(' ');
        const std::string topic = line.substr(0, blank);
        if (topic != "startup" && topic != "title" && topic != "stage_ready" && topic != "frames" &&
            topic != "slow" && topic != "run_start")
            continue;
        Fields fields;
        size_t at = blank;
        while (at != std::string::npos && at < line.size()) {
            const size_t start = at + 1;
            at = line.find(' ', start);
            const std::string word =
                line.substr(start, at == std::string::npos ? std::string::npos : at - start);
            const size_t eq = word.find('=');
            if (eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
        }
        (topic == "startup"       ? run.startup
         : topic == "title"       ? run.title
         : topic == "stage_ready" ? run.ready
         : topic == "slow"        ? run.slow
         : topic == "run_start"   ? run.runStart
                                  : run.frames)
            .push_back(fields);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return run;
}

inline long long Number(const Fields& f, const std::string& key) {
    auto found = f.find(key);
    return found == f.end() ? -1 : std::atoll(found->second.c_str());
}

// Minimum, median and maximum of a list of figures.
struct Spread {
    double min = 0, median = 0, max = 0;
};
inline Spread SpreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.median = v[v.size() / 2];
    s.max = v.back();
    return s;
}

}  // namespace gameruns
