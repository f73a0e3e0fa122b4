// Process id, resident memory, the thread's processor time, waiting for this process's other threads to
// go and for another process (pidfd), starting a process and ending this one.
#include <dirent.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/os.h"

extern char** environ;

namespace os {

uint32_t GetProcessId() { return static_cast<uint32_t>(getpid()); }

uint64_t GetResidentMemoryBytes() {
    // statm: total program size, then resident pages.
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    const bool ok = std::fscanf(f, "%llu %llu", &size, &resident) == 2;
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    return ok && page > 0 ? resident * static_cast<uint64_t>(page) : 0;
}

int64_t GetThreadCpuNanoseconds() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

namespace {

// The ids of the process's threads but the caller's (the entries of /proc/self/task); false when they
// cannot be listed.
bool OtherThreadIds(std::vector<long>& ids) {
    ids.clear();
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return false;
    const long self = static_cast<long>(syscall(SYS_gettid));
    while (const dirent* entry = readdir(tasks)) {
        char* end = nullptr;
        const long id = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && id != self) ids.push_back(id);
    }
    closedir(tasks);
    return true;
}

// A thread's name as the kernel keeps it (at most 15 bytes), "?" when it cannot be read (it has gone).
std::string ThreadName(long id) {
    const std::string path = "/proc/self/task/" + std::to_string(id) + "/comm";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return "?";
    char name[64] = {};
    const bool read = std::fgets(name, sizeof name, f) != nullptr;
    std::fclose(f);
    std::string text = read ? name : "?";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::vector<std::string> WaitUntilOnlyThread(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    std::vector<long> ids;
    // A joined thread is gone within microseconds on an idle machine: looked at every millisecond.
    while (OtherThreadIds(ids) && !ids.empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::string> left;
    for (const long id : ids) left.push_back(ThreadName(id) + " (" + std::to_string(id) + ")");
    return left;
}

bool WaitForProcessExit(uint32_t pid) {
    // pid_t is a signed int: larger ids name no process. Waiting for ourselves would never end.
    if (pid == 0 || pid > static_cast<uint32_t>(INT_MAX) || pid == GetProcessId()) return false;
#ifdef SYS_pidfd_open
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (fd < 0) return false;
    pollfd p{};
    p.fd = fd;
    p.events = POLLIN;
    int result;
    do {
        result = poll(&p, 1, -1);
    } while (result < 0 && errno == EINTR);
    close(fd);
    return result > 0;
#else
    return false;
#endif
}

uint32_t StartProcess(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& markEnv) {
    if (path.empty()) return 0;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    for (char** e = environ; e && *e; ++e) {
        bool replaced = false;
        for (const std::string& name : markEnv) {
            if (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=') replaced = true;
        }
        if (!replaced) envStrings.emplace_back(*e);
    }
    for (const std::string& name : markEnv) envStrings.push_back(name + "=1");
    std::vector<char*> envp;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    // SIGPIPE, which this process ignores (FailWritesToClosedOutputs), has its default action again in the
    // new one, as in any process a shell starts.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return 0;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int started = posix_spawn(&child, path.c_str(), nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    if (started != 0) return 0;
    return static_cast<uint32_t>(child);
}

void ExitProcess(int code) { std::exit(code); }

void* LoadSharedLibrary(const std::string& absolutePath, std::string* refusal) {
    if (refusal) refusal->clear();
    if (absolutePath.empty() || absolutePath[0] != '/') return nullptr;
    // dlopen's own open blocks on a named pipe: only a regular file is handed to it.
    int fd = -1;
    uint64_t size = 0;
    const eReadFileResult opened =
        OpenFileForReading(absolutePath, kMaxSharedLibraryBytes, &fd, &size, refusal);
    CloseFile(fd);
    if (opened != eReadFileResult::Ok) return nullptr;
    return dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetSharedLibrarySymbol(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

void FreeSharedLibrary(void* library) {
    if (library) dlclose(library);
}

}  // namespace os
