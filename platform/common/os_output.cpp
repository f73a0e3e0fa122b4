// The standard output and error (declared in platform/os.h): whole texts written without ever waiting for a
// reader, the notes of what they could not write, and the start's guard against closed outputs. They live
// with the kits' shared code, which the kits' log and the input replay use and which every program links
// after the game library.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

// One standard stream and what has been said of it.
struct stStream {
    int Fd;
    const char* Name;
    std::atomic<bool> FailureSaid{false};
    std::atomic<bool> DropSaid{false};
};
stStream g_Output{STDOUT_FILENO, "standard output"};
stStream g_Error{STDERR_FILENO, "standard error"};
std::atomic<StandardStreamNote> g_Note{nullptr};

// Hands `line` to the note the first time `said` is found unset with a note set. Without a note the flag is
// left unset, so the next failure says it once one is.
void SayOnce(std::atomic<bool>& said, const std::string& line) {
    const StandardStreamNote note = g_Note.load();
    if (note == nullptr || said.exchange(true)) return;
    note(line.c_str());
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

bool WriteStream(stStream& stream, std::string_view text) {
    size_t written = 0;
    while (written < text.size()) {
        if (!TakesTextNow(stream.Fd)) break;
        const size_t piece = std::min<size_t>(text.size() - written, PIPE_BUF);
        const ssize_t n = ::write(stream.Fd, text.data() + written, piece);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing taken: a stream that whoever shares it has made non-blocking, and is full.
        if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) break;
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

}  // namespace os
