// A game started in the background (fork and exec) for a whole-program test that signals it or feeds it
// while it runs, and the wait for a text in one of its files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/headless/run_game.h"

namespace headless {

// The game `exe` started headless (offscreen video, dummy audio, kGameSanitizerOptions) with `options`, its
// standard output and error into `output`; killed (SIGKILL) if it still runs when this goes.
class BackgroundGame {
public:
    BackgroundGame(const std::string& exe, const std::vector<std::string>& options,
                   const std::filesystem::path& output) {
        // Everything the child needs is made before the fork: it only redirects its output and starts the
        // game.
        std::vector<std::string> words = {exe};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                        kGameSanitizerOptions};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        if (const char* threads = std::getenv("LP_NUM_THREADS"))
            env.push_back(std::string("LP_NUM_THREADS=") + threads);
        std::vector<char*> argv, envp;
        for (std::string& w : words) argv.push_back(w.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            if (::dup2(fd, STDOUT_FILENO) < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(127);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fd);
    }
    ~BackgroundGame() {
        if (m_Pid <= 0) return;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    bool Started() const { return m_Pid > 0; }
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
    pid_t m_Pid = -1;
};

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
