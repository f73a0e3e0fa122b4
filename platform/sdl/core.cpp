// SDL kit: life cycle, window and screen mode, screen clear and present, screenshots, clocks and log.
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/common/log_gate.h"
#include "platform/kit_core.h"
#include "platform/kit_quit.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sdl/worker_queue.h"

namespace sdlkit {
namespace {
Settings g_Settings;
SDL_Window* g_Window = nullptr;
SDL_GLContext g_Context = nullptr;
bool g_Started = false;
bool g_EverStarted = false;
FILE* g_LogFile = nullptr;
// Log lines written before the kit started: kept until it has, so a failed start writes no file.
std::vector<std::string> g_PendingLog;
std::vector<EventListener> g_Listeners;
int g_DrawTarget = -2;
DrawTargetBinder g_DrawTargetBinder = nullptr;
// Scaling of the game's back buffer into a larger full-screen drawable.
GLuint g_ScaleFbo = 0, g_ScaleTexture = 0;
int g_ScaleW = 0, g_ScaleH = 0;
const auto g_ClockStart = std::chrono::steady_clock::now();
// The fence set after the previous frame's swap (see PresentScreen).
GLsync g_PreviousFrameFence = nullptr;

// Blocks until the GL has carried out everything before `fence`, flushing it first. A fence the driver
// cannot wait on (a lost context) ends the wait rather than hanging the game.
void WaitForFence(GLsync fence) {
    constexpr GLuint64 kSliceNs = 100'000'000;  // 100 ms per call; the loop waits as long as it takes
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    for (;;) {
        const GLenum r = glClientWaitSync(fence, flags, kSliceNs);
        if (r != GL_TIMEOUT_EXPIRED) return;  // signalled, or GL_WAIT_FAILED
        flags = 0;
    }
}

void DropFrameFence() {
    if (g_PreviousFrameFence) glDeleteSync(g_PreviousFrameFence);
    g_PreviousFrameFence = nullptr;
}

void RealDrawableSize(int* w, int* h) { SDL_GL_GetDrawableSize(g_Window, w, h); }

// Log lines come from the main thread and from the loader threads (a file the file system refuses), and at
// the end of a quit's grace from its threads, which wait for it only a little (WriteLogLine).
std::timed_mutex g_LogMutex;
// Set on the grace thread and its saver's thread: a thread stuck while it logs may hold the log's lock for
// good, so a line there waits for it at most kGraceLogWait, and once one has found it held, the lines after
// it do not wait at all.
thread_local bool t_OnGraceThread = false;
constexpr auto kGraceLogWait = std::chrono::milliseconds(200);
std::atomic<bool> g_LogHeldAtGrace{false};
// The log of the current log folder could not be opened, and standard error has been told.
bool g_LogRefusalShown = false;
// A line of the current log folder's log could not be written (a full disk): the log was closed there,
// standard error has been told, and the log is not opened again for that folder.
bool g_LogWriteFailed = false;

// Opens log.txt of the log folder, emptied at the kit's first start and appended to after that. Only a
// regular file is written (os::OpenFileForAppending: a named pipe or a device never blocks the game or
// swallows its log); anything else is said once on standard error, the log's only other reader (the line to
// say goes to *say), and the open is tried again with the next line (the folder may not exist yet).
void OpenLogFile(std::string* say) {
    if (g_LogFile || g_LogWriteFailed || g_Settings.logFolder.empty()) return;
    const std::string path = g_Settings.logFolder + "log.txt";
    std::string error;
    const int fd = os::OpenFileForAppending(path, !g_EverStarted, &error);
    if (fd >= 0) {
        g_LogFile = fdopen(fd, "a");
        if (!g_LogFile) {
            error = std::strerror(errno);
            close(fd);
        }
    }
    if (g_LogFile || g_LogRefusalShown) return;
    g_LogRefusalShown = true;
    *say = "log: " + path + " cannot be written (" + error + "); the game runs without its log\n";
}

// A line the file system refuses (a full disk, a file size limit) is said once on standard error, and
// the log ends there: it is closed and not opened again for this folder, so the lines after it are not
// glued to the cut one should the disk make room again. What is said on standard error is written once
// the log's lock is let go: a standard error that fails is noted in the log in its turn.
void WriteLogLine(const std::string& line) {
    std::string say;
    {
        std::unique_lock<std::timed_mutex> lock(g_LogMutex, std::defer_lock);
        if (!t_OnGraceThread) {
            lock.lock();
        } else if (g_LogHeldAtGrace.load() || !lock.try_lock_for(kGraceLogWait)) {
            // A stuck thread holds the log: the grace says its lines on standard error instead.
            g_LogHeldAtGrace.store(true);
            os::WriteStandardError(line + "\n");
            return;
        }
        OpenLogFile(&say);
        if (g_LogFile) {
            errno = 0;
            fputs(line.c_str(), g_LogFile);
            fputc('\n', g_LogFile);
            if (fflush(g_LogFile) != 0 || ferror(g_LogFile)) {
                const int error = errno;
                fclose(g_LogFile);
                g_LogFile = nullptr;
                g_LogWriteFailed = true;
                say = "log: " + g_Settings.logFolder + "log.txt cannot be written (" +
                      std::strerror(error != 0 ? error : EIO) +
                      "); the game runs without its log from here on\n";
            }
        }
    }
    if (!say.empty()) os::WriteStandardError(say);
}

void CloseLogFile() {
    std::lock_guard<std::timed_mutex> lock(g_LogMutex);
    if (g_LogFile) fclose(g_LogFile);
    g_LogFile = nullptr;
}

// Copies the game's picture (bottom-left w x h of the drawable) into a texture and draws it scaled and
// centred over the whole drawable, with black around it.
void ScaleIntoDrawable() {
    int dw = 0, dh = 0;
    RealDrawableSize(&dw, &dh);
    const int w = g_Settings.width, h = g_Settings.height;
    if ((dw == w && dh == h) || w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return;
    if (!g_ScaleFbo || g_ScaleW != w || g_ScaleH != h) {
        if (!g_ScaleFbo) glGenFramebuffers(1, &g_ScaleFbo);
        if (!g_ScaleTexture) glGenTextures(1, &g_ScaleTexture);
        glBindTexture(GL_TEXTURE_2D, g_ScaleTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, g_ScaleFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_ScaleTexture, 0);
        g_ScaleW = w;
        g_ScaleH = h;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g_ScaleFbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const double scale = std::min(static_cast<double>(dw) / w, static_cast<double>(dh) / h);
    const int sw = static_cast<int>(w * scale), sh = static_cast<int>(h * scale);
    const int x0 = (dw - sw) / 2, y0 = (dh - sh) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g_ScaleFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, x0, y0, x0 + sw, y0 + sh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Full screen uses the desktop's resolution and scales the game's picture into it. A desktop smaller than
// the game's window cannot hold its back buffer: the game then stays windowed.
bool FullScreenFits() {
    SDL_DisplayMode desktop{};
    const int display = g_Window ? std::max(0, SDL_GetWindowDisplayIndex(g_Window)) : 0;
    if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return false;
    return desktop.w >= g_Settings.width && desktop.h >= g_Settings.height;
}

bool UseFullScreen() {
    if (g_Settings.windowed) return false;
    if (FullScreenFits()) return true;
    KitLog("kit: the desktop is smaller than %dx%d; staying windowed", g_Settings.width, g_Settings.height);
    return false;
}

void ApplyWindowMode() {
    if (!g_Window) return;
    const bool fullScreen = UseFullScreen();
    SDL_SetWindowFullscreen(g_Window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        SDL_SetWindowSize(g_Window, g_Settings.width, g_Settings.height);
        SDL_SetWindowPosition(g_Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

// True for the name of a video driver without a real window (the offscreen or dummy one).
bool IsWindowlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// True when SDL is asked for a video driver without a real window.
bool WindowlessVideoDriver() { return IsWindowlessDriver(std::getenv("SDL_VIDEODRIVER")); }

// Mesa's software rasteriser as the GL will load it: the first folder of LIBGL_DRIVERS_PATH, or the usual
// system folders. Empty when there is none.
std::string SoftwareGlDriverPath() {
    std::vector<std::string> folders;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
        const std::string list = paths;
        folders.push_back(list.substr(0, list.find(':')));
    }
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"})
        folders.emplace_back(folder);
    struct stat info {};
    for (const std::string& folder : folders) {
        const std::string path = folder + "/swrast_dri.so";
        if (stat(path.c_str(), &info) == 0) return path;
    }
    return {};
}

// The GL's libraries are by far the largest the kit loads: on a machine without a GPU (no render node, no
// NVIDIA device) the GL is Mesa's software rasteriser, which brings a whole compiler with it. A helper thread
// loads them while SDL starts its subsystems, so making the window finds them loaded instead of loading them
// itself. Each is opened with the flags its own loader uses and stays loaded for the life of the process, as
// the GL does. Anything missing is simply not loaded early.
std::thread StartGlDriverPreload() {
    if (WindowlessVideoDriver()) return {};
    struct stat info {};
    for (const char* gpu : {"/dev/dri/renderD128", "/dev/nvidia0"})
        if (stat(gpu, &info) == 0) return {};
    return std::thread([] {
        dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
        dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
        const std::string driver = SoftwareGlDriverPath();
        if (!driver.empty()) dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
    });
}

// Mesa's GL drivers keep allocations for the life of the process that only their own globals point to,
// and never free them: the software rasteriser makes a heap for the machine code it generates the first
// time it needs some (a screenshot's read-back of the back buffer does). SDL_Quit unloads the GL when the
// kit stops, and the driver with it; those blocks are then pointed to by nothing, and the sanitizer
// build's leak check reports them at exit (two blocks of 56 bytes, their stacks in a library no longer
// loaded). Once a context has loaded it, the driver stays loaded for the rest of the process instead, as
// the preload above keeps it behind a real window: what it keeps stays reachable, and a kit started again
// finds it loaded rather than making a second heap. A driver is named *_dri.so; none loaded, none kept.
void KeepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    // (Outside the walk: the loader's lock is held during it.) RTLD_NOLOAD only marks a loaded library.
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The quit signals' grace period (kit_quit.h). SDL's own handler of SIGTERM and SIGINT only notes the
// signal for its next pump, which a frame that never ends never reaches. The kit's handler, chained in
// front of SDL's, also starts the grace period: it notes the clock and the frame thread's processor time and
// wakes the kit's grace thread, which ends the process once the frame thread has spent kQuitGraceSeconds of
// processor time since, or kQuitGraceBackstopSeconds have passed by the clock, unless the frame loop has
// taken the quit (ProcessWindowMessages returns -1) or ended (BeginShutdown). SDL knows nothing of SIGHUP:
// the kit takes it alone, when it has its default action (a game started under nohup keeps it ignored), and
// notes it in a pending hangup of its own that ProcessWindowMessages takes as the quit, as SDL's pump turns
// the other two into the quit event. The kit takes no other signal: SIGALRM and the rest keep what they had
// (the real-time signal of the thread pokes is platform/thread_poke.h's, not the kit's). The handler runs on
// whichever thread the signal reaches: it uses lock-free atomics, clock_gettime and sem_post only.
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kQuitSignalCount = sizeof kQuitSignals / sizeof kQuitSignals[0];
// What each quit signal had before the kit took it: SDL's handlers for SIGTERM and SIGINT, called after the
// kit's; SIGHUP's default action, put back when the kit stops.
struct sigaction g_PreviousQuitActions[kQuitSignalCount];
bool g_QuitChained[kQuitSignalCount] = {};
// The grace period's start on the monotonic clock, in nanoseconds; or what stands in its place:
constexpr int64_t kNoGrace = 0;         // none runs; a quit signal starts one
constexpr int64_t kShutdownBegun = -1;  // the frame loop has ended: no quit signal starts one any more
constexpr int64_t kGraceEnding = -2;    // the grace thread is ending the process
std::atomic<int64_t> g_GraceStart{kNoGrace};
// The frame thread's processor time at the grace period's start, in nanoseconds. Stored before the start is
// (a handler stores it only while none runs), so a grace thread that sees the start sees it too.
std::atomic<int64_t> g_GraceProcessorStart{0};
std::atomic<int> g_GraceSignal{0};  // the quit signal that started the grace period
std::atomic<bool> g_GraceThreadStop{false};
// A SIGHUP that the frame loop has not taken yet.
std::atomic<bool> g_HangupPending{false};
std::atomic<QuitGraceSaver> g_QuitGraceSaver{nullptr};
static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "the quit handler uses them");
// The processor-time clock of the thread that started the kit, which runs the frames: set before the
// handlers are installed and the grace thread starts, read by both. Without one (the system would not give
// it), the grace counts by the clock instead.
clockid_t g_FrameThreadClock{};
bool g_FrameThreadClockKnown = false;
// Posted by the handler, by the quit's taking and by the thread's stop. Made once and kept for the life of
// the process: a handler still running on another thread as the kit stops may post it.
sem_t g_GraceWake;
bool g_GraceWakeMade = false;

// The grace thread, started with the kit and joined by ShutdownKit. Never destroyed: the thread of a kit
// that was never stopped, still joinable at the process's exit, would end it through std::terminate.
std::thread& GraceThread() {
    static std::thread* thread = new std::thread;
    return *thread;
}

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The frame thread's processor time in nanoseconds (the clock's time when it cannot be read).
int64_t FrameThreadProcessorNs() {
    timespec now{};
    if (!g_FrameThreadClockKnown || clock_gettime(g_FrameThreadClock, &now) != 0) return MonotonicNs();
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

int QuitSignalSlot(int signal) {
    for (int slot = 0; slot < kQuitSignalCount; ++slot)
        if (kQuitSignals[slot] == signal) return slot;
    return 0;
}

// The grace period's end: the frame loop never took the quit, so the saver writes the saves of a recent
// frame and the process ends by the signal, as it would have without any handler.
[[noreturn]] void EndGrace(int signal) {
    // Through the game's writer, whose waits are bounded (at most what the stuck frame has left of its
    // bound): a standard error nobody reads must not hold the end. What goes wrong with it is not noted in
    // the log any more, whose lock a stuck thread may hold.
    os::SetStandardStreamNote(nullptr);
    os::WriteStandardError(
        "kit: the game has not taken the quit signal within its grace period (a frame that does not end); "
        "writing the saves of a recent frame and ending the process\n");
    RunQuitGraceSaver();
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);  // this thread's: the default action ends the whole process
    _exit(128 + signal);
}

// Sleeps until the semaphore is posted, or at the latest until `endNs` on the monotonic clock (0: no
// latest). A signal that interrupts the wait ends it early: the caller looks again.
void WaitForGraceWake(int64_t endNs) {
    if (endNs <= 0) {
        sem_wait(&g_GraceWake);
        return;
    }
    const timespec end{static_cast<time_t>(endNs / 1'000'000'000), static_cast<long>(endNs % 1'000'000'000)};
    sem_clockwait(&g_GraceWake, CLOCK_MONOTONIC, &end);
}

// One look of the grace thread is at least this far from the next: a frame thread that gets a sliver of the
// processor is not looked at a thousand times a second.
constexpr int64_t kLeastGraceLookNs = 10'000'000;

void RunGraceThread() {
    t_OnGraceThread = true;
    while (!g_GraceThreadStop.load()) {
        int64_t start = g_GraceStart.load();
        if (start <= 0) {
            WaitForGraceWake(0);
            continue;
        }
        const int64_t now = MonotonicNs();
        const int64_t left =
            QuitGraceLeftNs(FrameThreadProcessorNs() - g_GraceProcessorStart.load(), now - start);
        if (left > 0) {
            WaitForGraceWake(now + std::max(left, kLeastGraceLookNs));
        } else if (g_GraceStart.compare_exchange_strong(start, kGraceEnding)) {
            const int signal = g_GraceSignal.load();
            EndGrace(signal != 0 ? signal : SIGTERM);
        }
    }
}

void OnQuitSignal(int signal, siginfo_t* info, void* context);

struct sigaction KitQuitAction() {
    struct sigaction action {};
    action.sa_sigaction = OnQuitSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    return action;
}

void OnQuitSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (g_GraceStart.load() == kNoGrace) g_GraceProcessorStart.store(FrameThreadProcessorNs());
    int64_t none = kNoGrace;
    if (g_GraceStart.compare_exchange_strong(none, MonotonicNs())) {
        g_GraceSignal.store(signal);
        sem_post(&g_GraceWake);
    }
    if (signal == SIGHUP) {
        g_HangupPending.store(true);
        errno = savedErrno;
        return;
    }
    const struct sigaction& sdl = g_PreviousQuitActions[QuitSignalSlot(signal)];
    if (sdl.sa_flags & SA_SIGINFO)
        sdl.sa_sigaction(signal, info, context);
    else
        sdl.sa_handler(signal);
    // SDL's handler puts itself back in place with signal(): the kit's goes back in front of it.
    const struct sigaction ours = KitQuitAction();
    sigaction(signal, &ours, nullptr);
    errno = savedErrno;
}

// Chains the kit's handler in front of the handler of SIGTERM and SIGINT: SDL's (none when SDL was told to
// leave the signals alone; a signal ignored or left to its default is left so); takes SIGHUP when it has its
// default action; and starts the grace thread. The calling thread is the frame thread.
void ChainQuitSignals() {
    if (!g_GraceWakeMade) g_GraceWakeMade = sem_init(&g_GraceWake, 0, 0) == 0;
    g_FrameThreadClockKnown = pthread_getcpuclockid(pthread_self(), &g_FrameThreadClock) == 0;
    g_GraceStart.store(kNoGrace);
    g_GraceProcessorStart.store(0);
    g_LogHeldAtGrace.store(false);
    g_GraceSignal.store(0);
    g_GraceThreadStop.store(false);
    g_HangupPending.store(false);
    bool any = false;
    for (int signal : kQuitSignals) {
        const int slot = QuitSignalSlot(signal);
        struct sigaction current {};
        if (g_QuitChained[slot] || sigaction(signal, nullptr, &current) != 0) continue;
        const bool handler = (current.sa_flags & SA_SIGINFO)
                                 ? current.sa_sigaction != nullptr
                                 : current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
        const bool byDefault = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (signal == SIGHUP ? !byDefault : !handler) continue;
        g_PreviousQuitActions[slot] = current;
        const struct sigaction ours = KitQuitAction();
        g_QuitChained[slot] = sigaction(signal, &ours, nullptr) == 0;
        any = any || g_QuitChained[slot];
    }
    if (any) GraceThread() = std::thread(RunGraceThread);
}

// The frame loop has taken the quit or ended: a grace period that runs is over, and none starts any more.
void TakeQuit() {
    g_GraceStart.store(kShutdownBegun);
    if (g_GraceWakeMade) sem_post(&g_GraceWake);
}

// Puts SDL's handlers and SIGHUP's default action back (before SDL_Quit, which takes SDL's away only when
// they are its own) and joins the grace thread.
void UnchainQuitSignals() {
    for (int signal : kQuitSignals) {
        const int slot = QuitSignalSlot(signal);
        if (!g_QuitChained[slot]) continue;
        sigaction(signal, &g_PreviousQuitActions[slot], nullptr);
        g_QuitChained[slot] = false;
    }
    TakeQuit();
    if (!GraceThread().joinable()) return;
    g_GraceThreadStop.store(true);
    sem_post(&g_GraceWake);
    GraceThread().join();
}

}  // namespace

Settings& GetSettings() { return g_Settings; }

int QuitGraceMillisecondsLeft() {
    if (g_GraceStart.load() <= 0) return -1;
    const int64_t spent = FrameThreadProcessorNs() - g_GraceProcessorStart.load();
    return static_cast<int>(std::clamp<int64_t>(int64_t{kQuitGraceSeconds} * 1'000'000'000 - spent, 0,
                                                int64_t{kQuitGraceSeconds} * 1'000'000'000) /
                            1'000'000);
}

int64_t QuitGraceLeftNs(int64_t processorNs, int64_t clockNs) {
    const int64_t processorLeft = int64_t{kQuitGraceSeconds} * 1'000'000'000 - processorNs;
    const int64_t clockLeft = int64_t{kQuitGraceBackstopSeconds} * 1'000'000'000 - clockNs;
    return std::max<int64_t>(0, std::min(processorLeft, clockLeft));
}

std::timed_mutex& LogLockForTests() { return g_LogMutex; }

void RunQuitGraceSaver() {
    const QuitGraceSaver saver = g_QuitGraceSaver.load();
    if (saver == nullptr) return;
    // The saver on a thread of its own, waited for a bounded time: a write that hangs must not keep the
    // process from ending. Shared with the thread, which may outlive this call when it hangs.
    struct stRun {
        std::mutex Lock;
        std::condition_variable Done;
        bool Finished = false;
    };
    const auto run = std::make_shared<stRun>();
    std::thread thread;
    try {
        thread = std::thread([run, saver] {
            t_OnGraceThread = true;
            saver();
            const std::lock_guard lock(run->Lock);
            run->Finished = true;
            run->Done.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the saver runs here, unbounded.
        const bool wasGrace = t_OnGraceThread;
        t_OnGraceThread = true;
        saver();
        t_OnGraceThread = wasGrace;
        return;
    }
    std::unique_lock lock(run->Lock);
    if (run->Done.wait_for(lock, std::chrono::seconds(kQuitGraceSaverSeconds),
                           [&run] { return run->Finished; })) {
        lock.unlock();
        thread.join();
        return;
    }
    lock.unlock();
    thread.detach();
    os::WriteStandardError("kit: the saves of a recent frame were not written within " +
                           std::to_string(kQuitGraceSaverSeconds) + " s; ending the process all the same\n");
}
SDL_Window* GetWindow() { return g_Window; }
void GetDrawableSize(int* width, int* height) {
    *width = g_Settings.width;
    *height = g_Settings.height;
}
void SetDrawTargetBinder(DrawTargetBinder binder) { g_DrawTargetBinder = binder; }
int GetCurrentDrawTarget() { return g_DrawTarget; }
void AddEventListener(EventListener listener) {
    if (listener && std::find(g_Listeners.begin(), g_Listeners.end(), listener) == g_Listeners.end()) {
        g_Listeners.push_back(listener);
    }
}

}  // namespace sdlkit

using sdlkit::g_Settings;

void SetLogOutputEnabled(bool enabled) { g_Settings.logEnabled = enabled; }
void SetLogFolder(const std::string& folder) {
    if (folder == g_Settings.logFolder) return;
    sdlkit::CloseLogFile();
    std::lock_guard<std::timed_mutex> lock(sdlkit::g_LogMutex);
    sdlkit::g_LogRefusalShown = false;
    sdlkit::g_LogWriteFailed = false;
    g_Settings.logFolder = folder;
}
void SetAsyncLoadEnabled(int enabled) { g_Settings.asyncLoad = enabled; }
int GetAsyncLoadEnabled() { return g_Settings.asyncLoad; }
void SetColorKeyEnabled(int enabled) { g_Settings.colorKeyEnabled = enabled; }
void SetResetGraphicsOnModeChange(int) {}
void SelectGraphicsBackend(int) {}
void ChooseFullScreenResolution(int) {}
void SetScreenScalingFilter(int, int) {}
void SetDepthTestEnabled(int) {}
void SetDepthWriteEnabled(int) {}
void ResetDrawArea() {}
void SetRunInBackground(int enabled) { g_Settings.runInBackground = enabled; }

void ChangeWindowMode(bool windowed) {
    g_Settings.windowed = windowed;
    sdlkit::ApplyWindowMode();
}

void SetWindowTitle(const std::string& utf8Title) {
    g_Settings.title = utf8Title;
    if (sdlkit::g_Window) SDL_SetWindowTitle(sdlkit::g_Window, utf8Title.c_str());
}

int SetScreenMode(int width, int height, int, int refreshRate) {
    if (width <= 0 || height <= 0) return -1;
    g_Settings.width = width;
    g_Settings.height = height;
    g_Settings.refreshRate = refreshRate;
    sdlkit::ApplyWindowMode();
    return 0;
}

void SetVSyncEnabled(bool enabled) {
    g_Settings.vsync = enabled;
    if (sdlkit::g_Context) SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

void SetClearColor(int red, int green, int blue) {
    g_Settings.clearR = (red & 0xFF) / 255.0f;
    g_Settings.clearG = (green & 0xFF) / 255.0f;
    g_Settings.clearB = (blue & 0xFF) / 255.0f;
}

int InitKit() {
    if (sdlkit::g_Started) return 0;
    // A standard output or error that has gone (a reader that closed its pipe, a terminal hung up) fails
    // the writes to it instead of ending the process, before SDL opens anything.
    os::FailWritesToClosedOutputs();
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    std::thread preload = sdlkit::StartGlDriverPreload();
    // Joined on every way out: the context is made (or has failed) by then.
    struct JoinAtEnd {
        std::thread& thread;
        ~JoinAtEnd() {
            if (thread.joinable()) thread.join();
        }
    } joinPreload{preload};
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        sdlkit::g_PendingLog.clear();
        return -1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (sdlkit::UseFullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdlkit::g_Window = SDL_CreateWindow(g_Settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, g_Settings.width, g_Settings.height, flags);
    if (sdlkit::g_Window) sdlkit::g_Context = SDL_GL_CreateContext(sdlkit::g_Window);
    if (!sdlkit::g_Context) {
        if (sdlkit::g_Window) SDL_DestroyWindow(sdlkit::g_Window);
        sdlkit::g_Window = nullptr;
        SDL_Quit();
        sdlkit::g_PendingLog.clear();
        return -1;
    }
    SDL_GL_MakeCurrent(sdlkit::g_Window, sdlkit::g_Context);
    sdlkit::KeepGlDriverLoaded();
    SDL_GL_SetSwapInterval(g_Settings.vsync ? 1 : 0);
    sdlkit::g_Started = true;
    sdlkit::ChainQuitSignals();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (g_Settings.logEnabled) {
        for (const std::string& line : sdlkit::g_PendingLog) sdlkit::WriteLogLine(line);
    }
    sdlkit::g_PendingLog.clear();
    sdlkit::g_EverStarted = true;
    // What the game's writes to its standard output and error could not write is said in the log (from now
    // on, when a line goes straight to it).
    os::SetStandardStreamNote([](const char* line) { KitLog("%s", line); });
    const GLubyte* version = glGetString(GL_VERSION);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    KitLog("kit: %s, OpenGL %s on %s", SDL_GetCurrentVideoDriver(),
           version ? reinterpret_cast<const char*>(version) : "?",
           renderer ? reinterpret_cast<const char*>(renderer) : "?");
    return 0;
}

int ShutdownKit() {
    if (!sdlkit::g_Started) return 0;
    // Sound first (its callback must stop before anything goes), then the threads working for the game (the
    // stream decoder and the load workers, joined), then the images and the renderer while the GL context
    // still exists. The quit signals' grace thread is joined last, with SDL's handlers put back.
    sdlkit::snd::CloseKitAudioDevice();
    sdlkit::snd::KitStreamThread().Stop();
    sdlkit::KitWorkers().Stop();
    sdlkit::ShutdownImages();
    sdlkit::ShutdownRenderer();
    sdlkit::DropFrameFence();
    sdlkit::g_DrawTarget = -2;
    if (sdlkit::g_ScaleFbo) glDeleteFramebuffers(1, &sdlkit::g_ScaleFbo);
    if (sdlkit::g_ScaleTexture) glDeleteTextures(1, &sdlkit::g_ScaleTexture);
    sdlkit::g_ScaleFbo = sdlkit::g_ScaleTexture = 0;
    SDL_GL_DeleteContext(sdlkit::g_Context);
    SDL_DestroyWindow(sdlkit::g_Window);
    sdlkit::g_Context = nullptr;
    sdlkit::g_Window = nullptr;
    sdlkit::UnchainQuitSignals();
    SDL_Quit();
    sdlkit::g_Started = false;
    sdlkit::CloseLogFile();
    return 0;
}

bool IsKitStarted() { return sdlkit::g_Started; }

bool HasVisibleWindow() {
    if (!sdlkit::g_Started) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && !sdlkit::IsWindowlessDriver(driver);
}

int ProcessWindowMessages() {
    if (!sdlkit::g_Started) return -1;
    SDL_Event event;
    int result = 0;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) result = -1;
        for (sdlkit::EventListener listener : sdlkit::g_Listeners) listener(event);
    }
    // A hangup is the quit too; SDL's queue never hears of it.
    if (sdlkit::g_HangupPending.exchange(false)) result = -1;
    // Without run-in-background the game pauses here while its window is minimised. The wait looks up every
    // tenth of a second: a signal that has no event for SDL to wake on (a hangup) still ends it.
    if (!g_Settings.runInBackground && result == 0) {
        constexpr int kMinimisedLookMs = 100;
        while (SDL_GetWindowFlags(sdlkit::g_Window) & SDL_WINDOW_MINIMIZED) {
            if (sdlkit::g_HangupPending.exchange(false)) {
                result = -1;
                break;
            }
            if (!SDL_WaitEventTimeout(&event, kMinimisedLookMs)) continue;
            if (event.type == SDL_QUIT) {
                result = -1;
                break;
            }
            for (sdlkit::EventListener listener : sdlkit::g_Listeners) listener(event);
        }
    }
    // The frame loop has the quit: its shutdown begins, and a quit signal's grace period is over.
    if (result != 0) sdlkit::TakeQuit();
    return result;
}

void BeginShutdown() {
    if (sdlkit::g_Started) sdlkit::TakeQuit();
}

void SetQuitGraceSaver(QuitGraceSaver saver) { sdlkit::g_QuitGraceSaver.store(saver); }

bool IsQuitPending() {
    if (!sdlkit::g_Started) return false;
    if (sdlkit::g_HangupPending.load()) return true;
    // SDL turns SIGTERM and SIGINT into a quit event during a pump, as it does the window's close.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

int SetDrawTarget(int target) {
    if (target != -2) {
        if (!sdlkit::g_Started || !sdlkit::g_DrawTargetBinder || !sdlkit::g_DrawTargetBinder(target))
            return -1;
        sdlkit::g_DrawTarget = target;
        return 0;
    }
    sdlkit::g_DrawTarget = target;
    if (sdlkit::g_Started) sdlkit::gl::BindTarget(0, g_Settings.width, g_Settings.height);
    return 0;
}

void SetBackBufferDrawing(bool enabled) { sdlkit::SetBackBufferDrawn(enabled); }
bool GetBackBufferDrawing() { return sdlkit::IsBackBufferDrawn(); }

int ClearScreen() {
    if (!sdlkit::g_Started) return -1;
    int dw = 0, dh = 0;
    sdlkit::RealDrawableSize(&dw, &dh);
    sdlkit::ClearBackBuffer(g_Settings.clearR, g_Settings.clearG, g_Settings.clearB, dw, dh);
    return 0;
}

int PresentScreen() {
    if (!sdlkit::g_Started) return -1;
    sdlkit::FlushDraws();
    if (!sdlkit::IsBackBufferDrawn()) return 0;  // nothing was drawn: the window keeps its last picture
    sdlkit::ScaleIntoDrawable();
    SDL_GL_SwapWindow(sdlkit::g_Window);
    // At most two frames in flight, on every driver. A fence marks the end of this frame; the next frame
    // is drawn only once the frame before this one has been carried out. On a driver whose swap already
    // blocks this waits for nothing. Without it a driver that never finishes a frame at the swap (the
    // software GL behind the offscreen video driver) keeps every frame's draw data, and a long headless
    // run grows by some 16 KB a frame; glFlush alone does not make it carry the work out.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (sdlkit::g_PreviousFrameFence) sdlkit::WaitForFence(sdlkit::g_PreviousFrameFence);
    sdlkit::DropFrameFence();
    sdlkit::g_PreviousFrameFence = fence;
    return 0;
}

bool SaveScreenshot(const std::string& path, std::string* error) {
    if (!sdlkit::g_Started) {
        if (error) *error = "the kit has not started";
        return false;
    }
    sdlkit::FlushDraws();
    const int w = g_Settings.width, h = g_Settings.height;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4), rgba(raw.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {  // the back buffer is bottom row first
        std::copy_n(&raw[static_cast<size_t>(h - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
    return SavePngRgba(path, w, h, rgba.data(), error);
}

// glibc's rand reaches 2^31 - 1; the game expects the 15-bit range.
int KitRand() { return std::rand() & 0x7FFF; }
void SeedKitRand(uint32_t seed) { std::srand(seed); }

int GetTimeMs() { return static_cast<int>((GetTimeUs() / 1000) & 0x7FFFFFFF); }

int64_t GetTimeUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 sdlkit::g_ClockStart)
               .count() +
           1;  // never 0: the frame limiter reads 0 as "not started"
}

void WaitMilliseconds(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void KitLog(const char* format, ...) {
    if (!g_Settings.logEnabled) return;
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (!kitlog::PassesGate(buffer)) return;
    if (!sdlkit::g_EverStarted) {
        if (sdlkit::g_PendingLog.size() < 10000) sdlkit::g_PendingLog.emplace_back(buffer);
        return;
    }
    sdlkit::WriteLogLine(buffer);
}
