// The game's writer of its standard output and error, on pipes whose reader has gone or does not read, and
// the start's guard against closed outputs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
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

// Every test collects the notes afresh; SIGPIPE gets back what it had.
class StandardStreamWriter : public ::testing::Test {
protected:
    void SetUp() override {
        Notes().clear();
        ::sigaction(SIGPIPE, nullptr, &m_SavedPipeAction);
        os::SetStandardStreamNote(CollectNote);
    }
    void TearDown() override {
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
// 10,000 bytes (PIPE_BUF, 4096 bytes, fit a pipe with that much room) and is full then: the other 5,904 bytes
// are dropped at once, said once. A text to the full pipe is dropped whole, without a word more. Once the
// reader has read, the next text goes whole again. The write runs on a thread of its own: should it wait for
// the reader, the test reads the pipe after a minute to let it end, and fails.
TEST_F(StandardStreamWriter, APipeThatIsNotReadDropsWhatItDoesNotTakeWithoutWaiting) {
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

}  // namespace
