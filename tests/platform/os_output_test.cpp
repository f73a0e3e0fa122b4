// The game's writer of its standard output and error, on pipes whose reader has gone, does not read, keeps
// up or is slow, on a terminal with little room, and the start's guard against closed outputs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/os.h"
#include "tests/support/standard_streams.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
}
void CollectNote(const char* line) { Notes().emplace_back(line); }

using testsupport::stPipe;
using testsupport::StreamInPlace;
using testsupport::stTerminal;

// What stands in the pipe now, read without waiting.
std::string Drain(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::fcntl(fd, F_SETFL, flags);
    return text;
}

// Every test collects the notes afresh and starts with the game's bounds and wait; SIGPIPE gets back what it
// had.
class StandardStreamWriter : public ::testing::Test {
protected:
    void SetUp() override {
        Notes().clear();
        ::sigaction(SIGPIPE, nullptr, &m_SavedPipeAction);
        os::SetStandardStreamNote(CollectNote);
        os::SetStandardStreamWaits({});
    }
    void TearDown() override {
        os::SetStandardStreamWaits({});
        os::SetStandardStreamNote(nullptr);
        ::sigaction(SIGPIPE, &m_SavedPipeAction, nullptr);
    }

private:
    struct sigaction m_SavedPipeAction {};
};

// The start's guard: SIGPIPE is ignored from then on, and a standard stream the process was started without
// stands open on /dev/null (here standard input, closed for the call).
TEST_F(StandardStreamWriter, TheStartIgnoresSigpipeAndOpensAClosedStreamOnDevNull) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &byDefault, nullptr);
    const int savedInput = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput, 0);
    ::close(STDIN_FILENO);
    os::FailWritesToClosedOutputs();
    struct stat input {};
    const bool open = ::fstat(STDIN_FILENO, &input) == 0;
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    struct sigaction now {};
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ASSERT_TRUE(open);
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(input.st_mode));
    EXPECT_EQ(input.st_rdev, null.st_rdev);
}

// A file takes any text whole, however long (here 25 pieces of PIPE_BUF bytes and a bit), and so does
// /dev/null; nothing is said.
TEST_F(StandardStreamWriter, AFileOrDevNullTakesAWholeText) {
    const testsupport::TempFolder folder("streams");
    const std::string path = (folder / "out.txt").string();
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(null, 0);
    std::string text;
    for (int i = 0; i < 100001; ++i) text += static_cast<char>('a' + i % 26);
    bool toFile = false, toNull = false;
    {
        const StreamInPlace in(STDOUT_FILENO, file);
        toFile = os::WriteStandardOutput(text);
    }
    {
        const StreamInPlace in(STDERR_FILENO, null);
        toNull = os::WriteStandardError(text);
    }
    ::close(file);
    ::close(null);
    EXPECT_TRUE(toFile);
    EXPECT_TRUE(toNull);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_TRUE(Notes().empty());
}

// A pipe whose reader has gone fails every write (with SIGPIPE ignored, as the game's start has it; else the
// first would end the process), and the first failure of the stream is said once. A note set afresh says it
// again.
TEST_F(StandardStreamWriter, APipeWhoseReaderHasGoneFailsEachWriteAndSaysItOnce) {
    os::FailWritesToClosedOutputs();
    stPipe pipe;
    ASSERT_GE(pipe.Read, 0);
    ::close(pipe.Read);
    pipe.Read = -1;
    bool first = true, second = true, third = true;
    std::vector<std::string> before;
    {
        const StreamInPlace in(STDERR_FILENO, pipe.Write);
        first = os::WriteStandardError("a line\n");
        second = os::WriteStandardError("another line\n");
        before = Notes();
        os::SetStandardStreamNote(CollectNote);
        third = os::WriteStandardError("a line after the note was set again\n");
    }
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    const std::string said = std::string("standard error: a write failed (") + std::strerror(EPIPE) +
                             "); the game goes on without it";
    EXPECT_EQ(before, std::vector<std::string>{said});
    EXPECT_EQ(Notes(), (std::vector<std::string>{said, said}));
}

// A pipe whose reader never reads: a pipe of one page, 4096 bytes, takes the first piece of a text of
// 10,000 bytes (PIPE_BUF, 4096 bytes, fit a pipe with that much room) and is full then: after one wait of the
// call's bound the other 5,904 bytes are dropped, said once. A text to the full pipe is dropped whole at once
// (its wait ran out already), without a word more. Once the reader has read, the next text goes whole again.
// The write runs on a thread of its own: should it wait for the reader, the test reads the pipe after a
// minute to let it end, and fails.
TEST_F(StandardStreamWriter, APipeThatIsNotReadDropsWhatItDoesNotTakeAfterOneBoundedWait) {
    stPipe pipe;
    ASSERT_GE(pipe.Read, 0);
    if (::fcntl(pipe.Write, F_SETPIPE_SZ, 4096) != 4096) GTEST_SKIP() << "no pipe of one page here";
    const std::string text(10000, 'x');
    bool waited = false, first = true, second = true, third = false;
    std::string inThePipe;
    {
        const StreamInPlace in(STDOUT_FILENO, pipe.Write);
        std::future<bool> writing =
            std::async(std::launch::async, [&text] { return os::WriteStandardOutput(text); });
        if (writing.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            waited = true;
            while (writing.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
                Drain(pipe.Read);
        }
        first = writing.get();
        second = os::WriteStandardOutput("yz\n");
        inThePipe = Drain(pipe.Read);
        third = os::WriteStandardOutput("after the reader read\n");
    }
    ASSERT_FALSE(waited) << "the write waited for the reader";
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(inThePipe, std::string(4096, 'x'));
    EXPECT_TRUE(third);
    EXPECT_EQ(Drain(pipe.Read), "after the reader read\n");
    EXPECT_EQ(Notes(),
              std::vector<std::string>{"standard output: not taking text; 5904 bytes dropped (what it does "
                                       "not take later is dropped too)"});
}

// A reader thread that takes whatever stands in its end of a stream every millisecond or so until it is
// stopped: a terminal window, or a program that reads the game's output as it comes.
class BehindReader {
public:
    explicit BehindReader(int fd) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_Thread = std::thread([this, fd] {
            std::vector<char> buffer(1 << 16);
            while (!m_Stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
                    const std::lock_guard hold(m_Lock);
                    m_Got.append(buffer.data(), static_cast<size_t>(n));
                }
            }
        });
    }
    ~BehindReader() { Stop(); }
    BehindReader(const BehindReader&) = delete;
    BehindReader& operator=(const BehindReader&) = delete;
    size_t Size() {
        const std::lock_guard hold(m_Lock);
        return m_Got.size();
    }
    // What it has taken, once stopped.
    std::string Stop() {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        return m_Got;
    }

private:
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::mutex m_Lock;
    std::string m_Got;
};

// A reader that keeps up, a millisecond or so behind, gets every byte of 64 KiB written in 1,023 lines of 64
// bytes in one go, as a talk script's print loop writes them: through a pipe of four pages (16 KiB), and
// through a pseudo-terminal, as a terminal window reads it (the terminal writes each line end as "\r\n":
// 1,023 x 65 = 66,495 bytes). Either stream is full again and again, and the writer waits for the reader each
// time; a writer that dropped what a full stream does not take at once would lose most of it. The bounds of
// the waits are seconds here, so that a reader held up by a busy machine still keeps up.
TEST_F(StandardStreamWriter, AReaderThatKeepsUpGetsEveryByte) {
    os::SetStandardStreamWaits({10'000'000'000, 60'000'000'000, nullptr});
    std::vector<std::string> lines;
    std::string asPiped, asShown;
    for (int i = 0; i < 1023; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%05d", i);
        std::string line = number;
        for (int c = 0; c < 58; ++c) line += static_cast<char>('a' + (i + c) % 26);
        lines.push_back(line + "\n");
        asPiped += line + "\n";
        asShown += line + "\r\n";
    }
    ASSERT_EQ(asPiped.size(), 65472u);
    ASSERT_EQ(asShown.size(), 66495u);
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "a pseudo-terminal" : "a pipe of four pages");
        stPipe pipe;
        stTerminal window;
        const int readEnd = terminal ? window.Master : pipe.Read;
        const int writeEnd = terminal ? window.Terminal : pipe.Write;
        ASSERT_GE(readEnd, 0);
        if (!terminal && ::fcntl(pipe.Write, F_SETPIPE_SZ, 16384) != 16384)
            GTEST_SKIP() << "no pipe of four pages here";
        const std::string& expected = terminal ? asShown : asPiped;
        BehindReader reader(readEnd);
        int whole = 0;
        {
            const StreamInPlace in(STDOUT_FILENO, writeEnd);
            for (const std::string& line : lines) whole += os::WriteStandardOutput(line) ? 1 : 0;
        }
        // The last lines of a write that took them all reach the reader within milliseconds; a minute's
        // bound.
        for (int i = 0; i < 6000 && whole == 1023 && reader.Size() < expected.size(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string got = reader.Stop();
        EXPECT_EQ(whole, 1023);
        EXPECT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
    }
    EXPECT_TRUE(Notes().empty());
}

// The stand-in wait of the bounded waits' test: the reader of each stream takes the whole pipe after
// g_PageAfterNs of waiting (never when negative); a shorter wait runs out. Each wait asked is counted with
// its stream and bound (ms); what the readers took, and what the test reads itself, is counted too.
int g_ReadEnd[3] = {-1, -1, -1};
int64_t g_PageAfterNs = -1;
std::vector<std::pair<int, int>> g_Asked;
size_t g_Taken[3] = {};

void TakeWhatStands(int stream) { g_Taken[stream] += Drain(g_ReadEnd[stream]).size(); }

bool StandInWait(int fd, int64_t limitNs, int64_t* waitedNs) {
    g_Asked.emplace_back(fd, static_cast<int>(limitNs / 1'000'000));
    if (g_PageAfterNs < 0 || limitNs < g_PageAfterNs) {
        *waitedNs = limitNs;
        return false;
    }
    TakeWhatStands(fd);
    *waitedNs = g_PageAfterNs;
    return true;
}

// The bounds of the waits, 40 ms a call and 100 ms a frame here, with a stand-in wait that counts them:
// standard output and error each a pipe of one page that a page (4096 bytes, PIPE_BUF) fills. Each step
// writes a text to a stream (its result expected), starts a frame, or reads a stream empty as its reader;
// then the waits asked, in order, the bytes each stream took and the notes are as worked out.
TEST_F(StandardStreamWriter, WaitsAreBoundedByTheCallTheFrameAndAWaitThatRanOut) {
    enum eDo { Write, Frame, Read };
    struct stStep {
        eDo Do;
        int Stream = STDOUT_FILENO;
        size_t Bytes = 4096;
        bool Whole = true;  // what the write returns
    };
    constexpr int kOut = STDOUT_FILENO, kErr = STDERR_FILENO;
    const struct {
        const char* Name;
        int64_t PageAfterMs;
        std::vector<stStep> Steps;
        std::vector<std::pair<int, int>> Asked;
        size_t Taken[3];
        std::vector<std::string> Notes;
    } cases[] = {
        // The first page fills the pipe; the second's wait runs out (40 ms) and it is dropped. The later
        // pages
        // are dropped at once, in this frame and the next, until the reader has read: the next page goes
        // in, and the one after waits again. Standard error waits on its own (40 ms more of the frame).
        {"a reader that has stopped",
         -1,
         {{Write, kOut},
          {Write, kOut, 4096, false},
          {Write, kOut, 4096, false},
          {Write, kOut, 4096, false},
          {Write, kErr},
          {Write, kErr, 4096, false},
          {Write, kErr, 4096, false},
          {Frame},
          {Write, kOut, 4096, false},
          {Read, kOut},
          {Write, kOut},
          {Write, kOut, 4096, false}},
         {{kOut, 40}, {kErr, 40}, {kOut, 40}},
         {0, 8192, 4096},
         {"standard output: not taking text; 4096 bytes dropped (what it does not take later is dropped too)",
          "standard error: not taking text; 4096 bytes dropped (what it does not take later is dropped "
          "too)"}},
        // A page a frame costs 30 ms of waiting each: three fit the frame's 100 ms, the fourth has 10 ms
        // left,
        // which run out; the pages after are dropped at once until the reader has read, even in the next
        // frame. Once it has, the frame's and the call's bounds are whole again.
        {"a slow reader, a page at a time",
         30,
         {{Write, kOut},
          {Write, kOut},
          {Write, kOut},
          {Write, kOut},
          {Write, kOut, 4096, false},
          {Write, kOut, 4096, false},
          {Frame},
          {Write, kOut, 4096, false},
          {Read, kOut},
          {Write, kOut},
          {Write, kOut}},
         {{kOut, 40}, {kOut, 40}, {kOut, 40}, {kOut, 10}, {kOut, 40}},
         {0, 6 * 4096, 0},
         {"standard output: not taking text; 4096 bytes dropped (what it does not take later is dropped "
          "too)"}},
        // One text of five pages: the first goes in, the second after 30 ms of waiting, and the call's last
        // 10 ms run out: 12,288 bytes dropped.
        {"a slow reader, one long text",
         30,
         {{Write, kOut, 5 * 4096, false}},
         {{kOut, 40}, {kOut, 10}},
         {0, 2 * 4096, 0},
         {"standard output: not taking text; 12288 bytes dropped (what it does not take later is dropped "
          "too)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        stPipe out, err;
        ASSERT_GE(out.Read, 0);
        ASSERT_GE(err.Read, 0);
        if (::fcntl(out.Write, F_SETPIPE_SZ, 4096) != 4096 || ::fcntl(err.Write, F_SETPIPE_SZ, 4096) != 4096)
            GTEST_SKIP() << "no pipe of one page here";
        g_ReadEnd[kOut] = out.Read;
        g_ReadEnd[kErr] = err.Read;
        g_PageAfterNs = c.PageAfterMs < 0 ? -1 : c.PageAfterMs * 1'000'000;
        g_Asked.clear();
        g_Taken[kOut] = g_Taken[kErr] = 0;
        Notes().clear();
        os::SetStandardStreamNote(CollectNote);
        std::vector<bool> whole, expected;
        {
            const StreamInPlace toOut(STDOUT_FILENO, out.Write);
            const StreamInPlace toErr(STDERR_FILENO, err.Write);
            os::SetStandardStreamWaits({40'000'000, 100'000'000, StandInWait});
            for (const stStep& step : c.Steps) {
                if (step.Do == Frame) os::StartStandardStreamFrame();
                if (step.Do == Read) TakeWhatStands(step.Stream);
                if (step.Do != Write) continue;
                const std::string text(step.Bytes, 'x');
                whole.push_back(step.Stream == kOut ? os::WriteStandardOutput(text)
                                                    : os::WriteStandardError(text));
                expected.push_back(step.Whole);
            }
            os::SetStandardStreamWaits({});
        }
        TakeWhatStands(kOut);
        TakeWhatStands(kErr);
        EXPECT_EQ(whole, expected);
        EXPECT_EQ(g_Asked, c.Asked);
        EXPECT_EQ(g_Taken[kOut], c.Taken[kOut]);
        EXPECT_EQ(g_Taken[kErr], c.Taken[kErr]);
        EXPECT_EQ(Notes(), c.Notes);
    }
}

// A terminal with a little room takes a little of a page and is full then (a terminal reports room as soon
// as it has any, and a plain write of more than that would wait until the reader has taken the rest): the
// write takes what fits, waits its bound, and drops the rest. The terminal is filled first, then its reader
// takes at most 300 bytes at a time until the terminal has room, and reads no more. The write runs on a
// thread of its own: should it be held, the test reads the terminal after a minute to let it end, and fails.
TEST_F(StandardStreamWriter, ATerminalWithLittleRoomNeverHoldsAWrite) {
    stTerminal window;
    if (window.Master < 0) GTEST_SKIP() << "no pseudo-terminal here: " << std::strerror(errno);
    // Filled through a description of the test's own, made non-blocking.
    const int filler = ::open(("/proc/self/fd/" + std::to_string(window.Terminal)).c_str(),
                              O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string line = std::string(63, 'x') + "\n";
    while (::write(filler, line.data(), line.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    ::close(filler);
    // The room a read makes shows once the terminal has moved what it holds on: a few reads of at most 300
    // bytes.
    bool room = false;
    for (int reads = 0; reads < 20 && !room; ++reads) {
        char some[300];
        ASSERT_GT(::read(window.Master, some, sizeof some), 0);
        pollfd look{};
        look.fd = window.Terminal;
        look.events = POLLOUT;
        room = ::poll(&look, 1, 100) == 1;
    }
    ASSERT_TRUE(room);
    const std::string page(4096, 'y');
    bool held = false, whole = true;
    {
        const StreamInPlace in(STDOUT_FILENO, window.Terminal);
        std::future<bool> writing =
            std::async(std::launch::async, [&page] { return os::WriteStandardOutput(page); });
        if (writing.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            held = true;
            while (writing.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
                Drain(window.Master);
        }
        whole = writing.get();
    }
    ASSERT_FALSE(held) << "the write was held by the terminal";
    EXPECT_FALSE(whole);
    const std::string shown = Drain(window.Master);
    const size_t taken = static_cast<size_t>(std::count(shown.begin(), shown.end(), 'y'));
    EXPECT_LT(taken, page.size());
    EXPECT_EQ(Notes(), std::vector<std::string>{
                           "standard output: not taking text; " + std::to_string(page.size() - taken) +
                           " bytes dropped (what it does not take later is dropped too)"});
}

}  // namespace
