// POSIX atomic file replacement (temp file, fsync, rename, folder fsync), file moves and the date. The opens
// and whole-file reads of os_file.h are in platform/common/os_open_file.cpp.
#include "platform/os_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

namespace os {

namespace {

std::optional<stAtomicWriteKillPoint> g_killPoint;  // the crash test's; empty in the game

bool KillsAt(const std::string& path, eAtomicWriteStep step) {
    if (!g_killPoint || g_killPoint->Step != step) return false;
    const size_t slash = path.find_last_of('/');
    return path.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos,
                        g_killPoint->FileName) == 0;
}

void KillAt(const std::string& path, eAtomicWriteStep step) {
    if (KillsAt(path, step)) ::raise(SIGKILL);
}

std::string ErrnoText(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// write() may stop short (signals, full disk); loop until everything is out or a real error.
bool WriteAll(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
    // One fixed temp name per file: a crash leaves at most one stale temp file, which the next save
    // removes. Created afresh (O_EXCL), so a stale link under that name is never written through.
    const std::string temp = path + ".tmp";
    std::string failure;
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = ErrnoText("open");
    } else {
        KillAt(path, eAtomicWriteStep::TempCreated);
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        size_t head = 0;  // written before the crash test's stop, when it stops inside the bytes
        if (KillsAt(path, eAtomicWriteStep::BytesWritten)) head = std::min(g_killPoint->Bytes, size);
        bool ok = WriteAll(fd, bytes, head);
        KillAt(path, eAtomicWriteStep::BytesWritten);
        ok = ok && WriteAll(fd, bytes + head, size - head);
        if (!ok) failure = ErrnoText("write");
        if (ok && ::fsync(fd) != 0) {
            ok = false;
            failure = ErrnoText("fsync");
        }
        if (ok) KillAt(path, eAtomicWriteStep::Flushed);
        if (::close(fd) != 0 && ok) {
            ok = false;
            failure = ErrnoText("close");
        }
        if (ok) KillAt(path, eAtomicWriteStep::Closed);
        if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
            ok = false;
            failure = ErrnoText("rename");
        }
        if (ok) KillAt(path, eAtomicWriteStep::Renamed);
        if (!ok) ::unlink(temp.c_str());
    }
    if (!failure.empty()) {
        if (error) *error = failure;
        return false;
    }
    // Make the rename itself durable. The new file is already in place, so a failure here is not
    // reported as a lost save (some file systems refuse fsync on folders).
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    KillAt(path, eAtomicWriteStep::FolderFlushed);
    return true;
}

eMoveFileResult MoveFile(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return eMoveFileResult::Moved;
    if (errno == ENOENT) return eMoveFileResult::SourceMissing;
    if (error) *error = ErrnoText("rename");
    return eMoveFileResult::Failed;
}

void SetAtomicWriteKillPoint(const stAtomicWriteKillPoint* point) {
    if (point) {
        g_killPoint = *point;
    } else {
        g_killPoint.reset();
    }
}

void LocalDate(int* year, int* month, int* day) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (year) *year = local.tm_year + 1900;
    if (month) *month = local.tm_mon + 1;
    if (day) *day = local.tm_mday;
}

}  // namespace os
