// The standard streams of a test's own process, and pipes and pseudo-terminals to hand a process as its
// streams.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "platform/os.h"

namespace testsupport {

// A pipe: the test keeps one end and hands the other to what it tests, or closes the reading end to make a
// reader that has gone. Both ends still open are closed when it goes.
struct stPipe {
    int Read = -1;
    int Write = -1;
    stPipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        Read = ends[0];
        Write = ends[1];
    }
    ~stPipe() {
        Close(Read);
        Close(Write);
    }
    stPipe(const stPipe&) = delete;
    stPipe& operator=(const stPipe&) = delete;
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// A pseudo-terminal: the test keeps the master side (what a terminal window reads) and hands the other
// (`Terminal`) to what it tests as its terminal. Both ends still open are closed when it goes; both are -1
// when none could be made.
struct stTerminal {
    int Master = -1;
    int Terminal = -1;
    stTerminal() {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        char name[128];
        if (Master < 0 || ::fcntl(Master, F_SETFD, FD_CLOEXEC) != 0 || ::grantpt(Master) != 0 ||
            ::unlockpt(Master) != 0 || ::ptsname_r(Master, name, sizeof name) != 0) {
            stPipe::Close(Master);
            return;
        }
        Terminal = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (Terminal < 0) stPipe::Close(Master);
    }
    ~stTerminal() {
        stPipe::Close(Master);
        stPipe::Close(Terminal);
    }
    stTerminal(const stTerminal&) = delete;
    stTerminal& operator=(const stTerminal&) = delete;
};

// Puts `fd` in the place of the standard stream `stream` for as long as it lives; what the test's process
// had there comes back after, and the game's writer looks at the streams afresh each time. Nothing of the
// test may be printed meanwhile: checks come after it.
class StreamInPlace {
public:
    StreamInPlace(int stream, int fd) : m_Stream(stream) {
        std::fflush(nullptr);
        m_Saved = ::dup(stream);
        ::dup2(fd, stream);
        os::ForgetStandardStreams();
    }
    ~StreamInPlace() {
        ::dup2(m_Saved, m_Stream);
        ::close(m_Saved);
        os::ForgetStandardStreams();
    }
    StreamInPlace(const StreamInPlace&) = delete;
    StreamInPlace& operator=(const StreamInPlace&) = delete;

private:
    int m_Stream;
    int m_Saved = -1;
};

}  // namespace testsupport
