// Benchmark: the sample stages replayed headless without drawing, as a test or a soak runs them, in frames
// per second of wall time after loading. Each run is the game itself (the game library's start-up, main loop
// and shutdown, as `nukunuku --stage W:S --turbo --wait-loads --seed 1 --draw none --frames N` runs them)
// in a child process of its own with a fresh save folder; the game's frame-end hook is wrapped to take the
// clock once a frame, so the long and variable loading does not enter the figure. Frames 1-3 load (the
// load gate opens on frame 3 with --wait-loads); the frames timed are 30 to 30 + F (default 1200: twenty
// seconds of play, which every listed stage spends in play or, on the boss stages, in the boss's talk).
// Prints, per stage, the frames per second over the repeats (min / median / max), the main thread's
// median CPU time per frame in microseconds and the operator-new allocations per timed frame (every thread;
// the C libraries' own mallocs are not counted). Goal: at least 3,000 frames/s (50x real time) on every
// stage. usage: bench_headless_stages [--repeats R, default 5] [--frames F] [W:S ...] (run from the build
// folder or anywhere: the game folder is the executable's own, the build folder)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/startup.h"
#include "app/test_options.h"
#include "engine/file/text.h"
#include "engine/screen.h"
#include "platform/os.h"

extern char** environ;

namespace {
// Allocations through operator new while the timed frames run.
std::atomic<bool> g_CountAllocations{false};
std::atomic<long> g_Allocations{0};
}  // namespace

// Neither side is inlined: GCC, seeing malloc() inlined where a delete frees, or free() where a new
// allocated, would report a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (g_CountAllocations.load(std::memory_order_relaxed))
        g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr long kFirstTimedFrame = 30;
const char* const kStages[] = {"1:0", "1:7", "7:1", "7:3", "8:5", "8:6", "3:5", "6:8", "9:1"};
// The child's result line on its standard output; anything else the game prints there is passed over.
constexpr const char* kResultTag = "bench-result";

// ---- the child: one run of the game ----

long g_LastTimedFrame = 0;
FrameEndHook g_GameFrameEnd = nullptr;
double g_WallAtFirst = -1, g_WallAtLast = -1;
double g_CpuAtFirst = -1, g_CpuAtLast = -1;
long g_AllocationsTimed = 0;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Every main-loop frame ends in EndFrame, whatever the scene: the clock is taken at the end of the first
// and of the last timed frame, after the game's own hook (screenshots, pacing) has run.
void TimedFrameEnd() {
    if (g_GameFrameEnd) g_GameFrameEnd();
    if (g_LoopFrames == kFirstTimedFrame) {
        g_Allocations = 0;
        g_CountAllocations = true;
        g_WallAtFirst = WallSeconds();
        g_CpuAtFirst = ThreadCpuSeconds();
    } else if (g_LoopFrames == g_LastTimedFrame) {
        g_WallAtLast = WallSeconds();
        g_CpuAtLast = ThreadCpuSeconds();
        g_CountAllocations = false;
        g_AllocationsTimed = g_Allocations;
    }
}

int RunOne(const std::string& exe, const std::string& stage, long frames) {
    namespace fs = std::filesystem;
    std::string saveDir = (fs::temp_directory_path() / "nuku_bench_XXXXXX").string();
    if (!mkdtemp(saveDir.data())) {
        std::perror("bench_headless_stages: mkdtemp");
        return 1;
    }
    g_LastTimedFrame = kFirstTimedFrame + frames;
    const std::vector<std::string> args = {exe,
                                           "--stage",
                                           stage,
                                           "--turbo",
                                           "--wait-loads",
                                           "--seed",
                                           "1",
                                           "--draw",
                                           "none",
                                           "--frames",
                                           std::to_string(g_LastTimedFrame),
                                           "--save-dir",
                                           saveDir};
    // As AppMain starts the game, with the frame-end hook wrapped once the layers are linked.
    std::string error;
    if (!ParseTestOptions(args, os::GetCurrentFolder(), g_TestOptions, g_CommandLine, error,
                          &g_TestOptionArgs)) {
        std::fprintf(stderr, "bench_headless_stages: %s\n", error.c_str());
        return 1;
    }
    SetCodePageSettings(2, 6);
    LinkLayers();
    g_GameFrameEnd = g_FrameEndHook;
    g_FrameEndHook = TimedFrameEnd;
    const int result = GameMain();
    if (g_FrameworkReady) ShutdownFramework();
    std::error_code ignored;
    fs::remove_all(saveDir, ignored);
    if (result != 0 || g_WallAtFirst < 0 || g_WallAtLast <= g_WallAtFirst) {
        std::fprintf(stderr, "bench_headless_stages: stage %s did not run frames %ld-%ld\n", stage.c_str(),
                     kFirstTimedFrame, g_LastTimedFrame);
        return 1;
    }
    std::printf("%s %.6f %.6f %ld\n", kResultTag, g_WallAtLast - g_WallAtFirst, g_CpuAtLast - g_CpuAtFirst,
                g_AllocationsTimed);
    return 0;
}

// ---- the parent: every stage, every repeat, one child each ----

struct stRunResult {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long allocations = 0;
};

bool SpawnRun(const std::string& self, const std::string& stage, long frames, stRunResult& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string framesText = std::to_string(frames);
    std::string selfCopy = self, stageCopy = stage;
    std::string one = "--one";
    char* argv[] = {selfCopy.data(), one.data(), stageCopy.data(), framesText.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    const size_t at = output.find(kResultTag);
    if (at == std::string::npos) return false;
    return std::sscanf(output.c_str() + at + std::strlen(kResultTag), "%lf %lf %ld", &out.wallSeconds,
                       &out.cpuSeconds, &out.allocations) == 3;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0) return RunOne(argv[0], argv[2], std::atol(argv[3]));

    int repeats = 5;
    long frames = 1200;
    std::vector<std::string> stages;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeats" && i + 1 < argc) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::max(1L, std::atol(argv[++i]));
        } else if (a.find(':') != std::string::npos) {
            stages.push_back(a);
        } else {
            std::fprintf(stderr, "usage: bench_headless_stages [--repeats R] [--frames F] [W:S ...]\n");
            return 2;
        }
    }
    if (stages.empty()) stages.assign(std::begin(kStages), std::end(kStages));
    // Headless unless the caller chose otherwise; the software GL's threads idle in a run that draws nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    const std::string self = os::GetExePath();

    std::printf("frames %ld-%ld after loading (--draw none), %d runs per stage\n", kFirstTimedFrame,
                kFirstTimedFrame + frames, repeats);
    std::printf("stage  frames/s min / median / max    CPU us/frame  allocations/frame (medians)\n");
    int failures = 0;
    for (const std::string& stage : stages) {
        std::vector<double> fps, cpuUs, allocations;
        for (int r = 0; r < repeats; ++r) {
            stRunResult run;
            if (!SpawnRun(self, stage, frames, run)) {
                ++failures;
                continue;
            }
            fps.push_back(static_cast<double>(frames) / run.wallSeconds);
            cpuUs.push_back(run.cpuSeconds / static_cast<double>(frames) * 1e6);
            allocations.push_back(static_cast<double>(run.allocations) / static_cast<double>(frames));
        }
        if (fps.empty()) {
            std::printf("%-5s  no run finished\n", stage.c_str());
            continue;
        }
        std::printf("%-5s  %8.0f / %8.0f / %8.0f    %12.1f  %17.2f\n", stage.c_str(),
                    *std::min_element(fps.begin(), fps.end()), Median(fps),
                    *std::max_element(fps.begin(), fps.end()), Median(cpuUs), Median(allocations));
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}
