// Opens that fail for want of descriptors, as in a game run under `ulimit -n`: while one lives, every free
// descriptor of the process is taken under a lowered limit.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace testsupport {

// Takes every free descriptor of the process under a limit of at most 256, so that each open of any thread
// fails with EMFILE until it goes out of scope (the limit and the descriptors are given back then).
// In the sanitizer build, the check of an object's dynamic type needs a pipe the first time it meets a class
// (a call through a class with virtual functions, a shared_ptr's own record): without one it reports an
// "invalid vptr". A test makes, uses and deletes an object of each such class once before it takes the
// descriptors.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp() {
        ::getrlimit(RLIMIT_NOFILE, &m_Old);
        rlimit low = m_Old;
        low.rlim_cur = std::min<rlim_t>(m_Old.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &low);
        const int base = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        m_Errno = errno;
        if (base < 0) return;
        m_Fds.push_back(base);
        for (int fd = ::fcntl(base, F_DUPFD_CLOEXEC, 0); fd >= 0; fd = ::fcntl(base, F_DUPFD_CLOEXEC, 0))
            m_Fds.push_back(fd);
        m_Errno = errno;
    }
    ~DescriptorsUsedUp() {
        for (int fd : m_Fds) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_Old);
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

    // Why the last dup failed: EMFILE once every descriptor is taken.
    int Errno() const { return m_Errno; }

private:
    rlimit m_Old{};
    std::vector<int> m_Fds;
    int m_Errno = 0;
};

}  // namespace testsupport
