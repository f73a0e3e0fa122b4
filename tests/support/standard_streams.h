// The standard streams of a test's own process, and pipes to hand a process as its streams.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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

// Puts `fd` in the place of the standard stream `stream` for as long as it lives; what the test's process
// had there comes back after. Nothing of the test may be printed meanwhile: checks come after it.
class StreamInPlace {
public:
    StreamInPlace(int stream, int fd) : m_Stream(stream) {
        std::fflush(nullptr);
        m_Saved = ::dup(stream);
        ::dup2(fd, stream);
    }
    ~StreamInPlace() {
        ::dup2(m_Saved, m_Stream);
        ::close(m_Saved);
    }
    StreamInPlace(const StreamInPlace&) = delete;
    StreamInPlace& operator=(const StreamInPlace&) = delete;

private:
    int m_Stream;
    int m_Saved = -1;
};

}  // namespace testsupport
