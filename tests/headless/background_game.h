// A game started in the background (fork and exec) for a whole-program test that signals it or feeds it
// while it runs, and the wait for a text in one of its files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/headless/run_game.h"

namespace headless {

// Where a background game's standard output and error go: descriptors of the test's, each put in the
// game's place (the test keeps its own and closes them when it likes). With `ControllingTerminal` the game
// leads a session of its own whose controlling terminal is `Output` (the slave side of a pseudo-terminal), as
// a game started from a terminal window's shell: the test closes the master side to hang it up.
struct stGameStreams {
    int Output = -1;
    int Error = -1;
    bool ControllingTerminal = false;
};

// The game `exe` started headless (offscreen video, dummy audio, kGameSanitizerOptions and the assignments of
// `env`) with `options`, its standard output and error into `output` or the descriptors of `streams`; killed
// (SIGKILL) if it still runs when this goes. The game starts as from a shell, whatever the test's process
// does with signals: SIGPIPE, SIGHUP, SIGINT and SIGTERM have their default actions and none is blocked. The
// test's process itself ignores SIGPIPE from the first game on, so that its writes into a pipe of a game
// that has gone fail instead of ending the test.
class BackgroundGame {
public:
    BackgroundGame(const std::string& exe, const std::vector<std::string>& options,
                   const std::filesystem::path& output, const std::vector<std::string>& env = {}) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        Start(exe, options, stGameStreams{fd, fd, false}, env);
        ::close(fd);
    }
    BackgroundGame(const std::string& exe, const std::vector<std::string>& options,
                   const stGameStreams& streams, const std::vector<std::string>& env = {}) {
        Start(exe, options, streams, env);
    }
    ~BackgroundGame() {
        if (m_Pid <= 0) return;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    bool Started() const { return m_Pid > 0; }
    // The game's process id (until WaitForEnd has seen it end).
    pid_t Pid() const { return m_Pid; }
    void Signal(int signal) const { ::kill(m_Pid, signal); }
    // Waits at most `seconds` for the game to end: true, with its wait status in `status`, when it has.
    bool WaitForEnd(int seconds, int& status) {
        for (int i = 0; i < seconds * 10; ++i) {
            if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                m_Pid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    void Start(const std::string& exe, const std::vector<std::string>& options, const stGameStreams& streams,
               const std::vector<std::string>& extraEnv) {
        ::signal(SIGPIPE, SIG_IGN);
        // Everything the child needs is made before the fork: it only puts its streams and signals in place
        // and starts the game.
        std::vector<std::string> words = {exe};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                        kGameSanitizerOptions};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        if (const char* threads = std::getenv("LP_NUM_THREADS"))
            env.push_back(std::string("LP_NUM_THREADS=") + threads);
        // A variable of `extraEnv` takes the place of one set above (the first of a name is the one read).
        for (const std::string& extra : extraEnv) {
            const std::string name = extra.substr(0, extra.find('=') + 1);
            const auto same = std::find_if(env.begin(), env.end(),
                                           [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
            if (same != env.end())
                *same = extra;
            else
                env.push_back(extra);
        }
        std::vector<char*> argv, envp;
        for (std::string& w : words) argv.push_back(w.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigset_t none;
        sigemptyset(&none);
        m_Pid = ::fork();
        if (m_Pid == 0) {
            if (streams.ControllingTerminal && (::setsid() < 0 || ::ioctl(streams.Output, TIOCSCTTY, 0) < 0))
                ::_exit(127);
            if (::dup2(streams.Output, STDOUT_FILENO) < 0 || ::dup2(streams.Error, STDERR_FILENO) < 0)
                ::_exit(127);
            for (const int signal : {SIGPIPE, SIGHUP, SIGINT, SIGTERM})
                ::sigaction(signal, &byDefault, nullptr);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }

    pid_t m_Pid = -1;
};

// Writes `text` into the named pipe `pipe` once a game has opened it for reading (looked for every 10 ms for
// at most `seconds`), then closes it: the end of the pipe follows the text. The text fits the pipe's buffer
// (64 KiB): nothing waits for the game to read it. True when all of it went in.
inline bool WriteIntoPipe(const std::filesystem::path& pipe, const std::string& text, int seconds) {
    int writer = -1;
    for (int i = 0; i < seconds * 100 && writer < 0; ++i) {
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (writer < 0) return false;
    const bool written = ::write(writer, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(writer);
    return written;
}

// Whether `file` holds `text`, looked for every 10 ms for at most `seconds`.
inline bool WaitForText(const std::filesystem::path& file, const std::string& text, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ReadAll(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace headless
