// A disk that fills up, as in a game run under `ulimit -f`: while one lives, the process's file size limit
// is lowered and a write past it fails with EFBIG (as the game lets it at its start) instead of ending the
// process with SIGXFSZ.
#pragma once

#include <sys/resource.h>

#include <csignal>

#include "platform/os_file.h"

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_Saved);
        m_SavedSignal = std::signal(SIGXFSZ, SIG_DFL);
        os::FailWritesPastTheFileSizeLimit();
        rlimit limit = m_Saved;
        limit.rlim_cur = bytes;
        m_Ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_SavedSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit was set.
    bool Ok() const { return m_Ok; }

private:
    rlimit m_Saved{};
    void (*m_SavedSignal)(int) = SIG_DFL;
    bool m_Ok = false;
};

}  // namespace testsupport
