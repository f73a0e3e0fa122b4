// The standard output and error (declared in platform/os.h): whole texts written with a bounded wait for a
// full stream, the notes of what they could not write, and the start's guard against closed outputs. They
// live with the kits' shared code, which the kits' log and the input replay use and which every program links
// after the game library.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/os.h"

namespace os {

namespace {

// How a stream is written without waiting beyond the writer's bounds (decided at its first write).
enum class eWriteWay : int {
    Undecided,
    // As it is: a pipe or socket with room for a piece takes it at once, a file or a device never waits.
    Plain,
    // Through Own, a non-blocking descriptor on the same terminal: a short write instead of a wait.
    Terminal,
};

// One standard stream and what has been said of it.
struct stStream {
    int Fd;
    const char* Name;
    std::atomic<bool> FailureSaid{false};
    std::atomic<bool> DropSaid{false};
    // Set when a wait for the stream ran out with nothing taken; cleared when it takes text again. While
    // set, a full stream is dropped at once.
    std::atomic<bool> Stalled{false};
    std::atomic<eWriteWay> Way{eWriteWay::Undecided};
    std::atomic<int> Own{-1};  // the terminal's own descriptor, -1 when there is none
};
stStream g_Output{STDOUT_FILENO, "standard output"};
stStream g_Error{STDERR_FILENO, "standard error"};
std::atomic<StandardStreamNote> g_Note{nullptr};

// The bounds and the wait (SetStandardStreamWaits), and what is left of this frame's waiting: taken before a
// wait, what the wait did not use given back.
std::atomic<int64_t> g_WriteWaitNs{kStandardStreamWriteWaitNs};
std::atomic<int64_t> g_FrameWaitNs{kStandardStreamFrameWaitNs};
std::atomic<int64_t> g_FrameWaitLeftNs{kStandardStreamFrameWaitNs};
std::atomic<StandardStreamWait> g_Wait{nullptr};

// Hands `line` to the note the first time `said` is found unset with a note set. Without a note the flag is
// left unset, so the next failure says it once one is.
void SayOnce(std::atomic<bool>& said, const std::string& line) {
    const StandardStreamNote note = g_Note.load();
    if (note == nullptr || said.exchange(true)) return;
    note(line.c_str());
}

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Whether a write to fd would go ahead without waiting: true when the stream takes text now, and also when
// it has an error or no reader (the write then fails and says why) or when it cannot be asked (poll failing
// for another reason than a signal: the write answers then).
bool TakesTextNow(int fd) {
    pollfd look{};
    look.fd = fd;
    look.events = POLLOUT;
    for (;;) {
        const int ready = ::poll(&look, 1, 0);
        if (ready >= 0) return ready > 0;
        if (errno != EINTR) return true;
    }
}

// The game's own wait: polls fd until it has room or limitNs have passed. A signal that cuts the poll short
// (a poke) is waited through.
bool PollForRoom(int fd, int64_t limitNs, int64_t* waitedNs) {
    const int64_t start = MonotonicNs();
    pollfd look{};
    look.fd = fd;
    look.events = POLLOUT;
    for (;;) {
        const int64_t left = std::max<int64_t>(limitNs - (MonotonicNs() - start), 0);
        const timespec timeout{static_cast<time_t>(left / 1'000'000'000),
                               static_cast<long>(left % 1'000'000'000)};
        const int ready = ::ppoll(&look, 1, &timeout, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        *waitedNs = ready == 0 ? limitNs : std::min(MonotonicNs() - start, limitNs);
        // Room, an error the write will tell, or a poll that cannot ask: the write answers.
        return ready != 0;
    }
}

// Takes up to wantNs of what is left of the frame's waiting: what it got.
int64_t TakeFrameWait(int64_t wantNs) {
    int64_t left = g_FrameWaitLeftNs.load(std::memory_order_relaxed);
    for (;;) {
        const int64_t take = std::min(left, wantNs);
        if (take <= 0) return 0;
        if (g_FrameWaitLeftNs.compare_exchange_weak(left, left - take, std::memory_order_relaxed))
            return take;
    }
}

// Gives back what a wait did not use, never beyond a frame's bound (a frame may have started meanwhile).
void GiveBackFrameWait(int64_t ns) {
    if (ns <= 0) return;
    int64_t left = g_FrameWaitLeftNs.load(std::memory_order_relaxed);
    for (;;) {
        const int64_t back = std::min(left + ns, g_FrameWaitNs.load(std::memory_order_relaxed));
        if (back <= left || g_FrameWaitLeftNs.compare_exchange_weak(left, back, std::memory_order_relaxed))
            return;
    }
}

// Waits for the stream to have room, out of what is left of this call's waiting (`callLeftNs`, read from the
// bound at the call's first wait, and taken from) and of the frame's. True when it has room: the caller
// writes. A stream whose wait runs out is marked stalled.
bool WaitForRoom(stStream& stream, int64_t& callLeftNs) {
    if (stream.Stalled.load(std::memory_order_relaxed)) return false;
    if (callLeftNs < 0) callLeftNs = g_WriteWaitNs.load(std::memory_order_relaxed);
    const int64_t granted = TakeFrameWait(callLeftNs);
    if (granted <= 0) return false;
    int64_t waited = 0;
    const StandardStreamWait wait = g_Wait.load(std::memory_order_relaxed);
    const bool room = wait ? wait(stream.Fd, granted, &waited) : PollForRoom(stream.Fd, granted, &waited);
    waited = std::clamp<int64_t>(waited, 0, granted);
    GiveBackFrameWait(granted - waited);
    callLeftNs -= waited;
    if (!room) stream.Stalled.store(true, std::memory_order_relaxed);
    return room;
}

// How the stream is written (eWriteWay), decided at its first write. A terminal whose own descriptor cannot
// be opened (no /proc) is written as it is.
eWriteWay WriteWay(stStream& stream) {
    eWriteWay way = stream.Way.load(std::memory_order_acquire);
    if (way != eWriteWay::Undecided) return way;
    way = eWriteWay::Plain;
    if (::isatty(stream.Fd)) {
        // A description of its own: the one it shares with the shell keeps its flags.
        const std::string path = "/proc/self/fd/" + std::to_string(stream.Fd);
        const int own = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (own >= 0) {
            int none = -1;
            // Two threads deciding at once: the first one's descriptor is kept.
            if (!stream.Own.compare_exchange_strong(none, own)) ::close(own);
            way = eWriteWay::Terminal;
        }
    }
    stream.Way.store(way, std::memory_order_release);
    return way;
}

ssize_t WritePiece(stStream& stream, eWriteWay way, const char* data, size_t size) {
    if (way == eWriteWay::Terminal) return ::write(stream.Own.load(std::memory_order_relaxed), data, size);
    return ::write(stream.Fd, data, size);
}

bool WriteStream(stStream& stream, std::string_view text) {
    const eWriteWay way = WriteWay(stream);
    size_t written = 0;
    int64_t callLeftNs = -1;
    while (written < text.size()) {
        if (!TakesTextNow(stream.Fd) && !WaitForRoom(stream, callLeftNs)) break;
        const size_t piece = std::min<size_t>(text.size() - written, PIPE_BUF);
        const ssize_t n = WritePiece(stream, way, text.data() + written, piece);
        if (n > 0) {
            written += static_cast<size_t>(n);
            if (stream.Stalled.load(std::memory_order_relaxed))
                stream.Stalled.store(false, std::memory_order_relaxed);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing taken though the stream had room: another writer filled it meanwhile, or whoever shares it
        // has made it non-blocking. A full stream like any other (a poll that keeps saying "room" spends the
        // call's waiting in its turn).
        if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            if (WaitForRoom(stream, callLeftNs)) continue;
            break;
        }
        SayOnce(stream.FailureSaid, std::string(stream.Name) + ": a write failed (" + std::strerror(errno) +
                                        "); the game goes on without it");
        return false;
    }
    if (written == text.size()) return true;
    SayOnce(stream.DropSaid, std::string(stream.Name) + ": not taking text; " +
                                 std::to_string(text.size() - written) +
                                 " bytes dropped (what it does not take later is dropped too)");
    return false;
}

}  // namespace

void FailWritesToClosedOutputs() {
    ::signal(SIGPIPE, SIG_IGN);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: fd itself, the streams below it being open by now.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

bool WriteStandardOutput(std::string_view text) { return WriteStream(g_Output, text); }
bool WriteStandardError(std::string_view text) { return WriteStream(g_Error, text); }

void SetStandardStreamNote(StandardStreamNote note) {
    g_Note.store(note);
    for (stStream* stream : {&g_Output, &g_Error}) {
        stream->FailureSaid.store(false);
        stream->DropSaid.store(false);
    }
}

void StartStandardStreamFrame() {
    g_FrameWaitLeftNs.store(g_FrameWaitNs.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void SetStandardStreamWaits(const stStandardStreamWaits& waits) {
    g_WriteWaitNs.store(waits.WriteNs);
    g_FrameWaitNs.store(waits.FrameNs);
    g_Wait.store(waits.Wait);
    StartStandardStreamFrame();
    for (stStream* stream : {&g_Output, &g_Error}) stream->Stalled.store(false);
}

void ForgetStandardStreams() {
    for (stStream* stream : {&g_Output, &g_Error}) {
        stream->Way.store(eWriteWay::Undecided);
        stream->Stalled.store(false);
        const int own = stream->Own.exchange(-1);
        if (own >= 0) ::close(own);
    }
}

}  // namespace os
