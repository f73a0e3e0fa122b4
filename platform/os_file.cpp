// POSIX atomic file replacement (temp file, fsync, rename, folder fsync), moves and hard links that never
// replace, and the date. The opens and whole-file reads of os_file.h are in
// platform/common/os_open_file.cpp.
#include "platform/os_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace os {

namespace {

std::optional<stAtomicWriteKillPoint> g_killPoint;  // the crash test's; empty in the game
int g_flushDelayMs = 0;                             // the slow-disk seam's wait after each fsync

bool KillsAt(const std::string& path, eAtomicWriteStep step) {
    if (!g_killPoint || g_killPoint->Step != step) return false;
    const size_t slash = path.find_last_of('/');
    return path.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos,
                        g_killPoint->FileName) == 0;
}

void KillAt(const std::string& path, eAtomicWriteStep step) {
    if (!KillsAt(path, step)) return;
    if (g_killPoint->Instead) {
        g_killPoint->Instead(path);
        return;
    }
    ::raise(SIGKILL);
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

namespace {

// What a leftover that is not a regular file is, for the note of a write.
const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "symbolic link";
    if (S_ISDIR(mode)) return "folder";
    if (S_ISFIFO(mode)) return "named pipe";
    if (S_ISSOCK(mode)) return "socket";
    return "device node";
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AddNote(std::string& note, const std::string& line) {
    if (!note.empty()) note += "; ";
    note += line;
}

// Clears what stands under a temporary name so that it can be created afresh; true when nothing stands
// there any more, or when the name cannot even be looked up (the folder is no folder, cannot be searched):
// the exclusive create that follows then fails with the system's reason, which no other name would change.
// Never follows a link: lstat, unlink and rmdir act on the name itself, and rmdir removes a folder only when
// it is empty, so nothing in one is ever lost.
bool ClearLeftover(const std::string& temp, std::string& note) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0) return true;
    if (S_ISREG(st.st_mode)) return ::unlink(temp.c_str()) == 0 || errno == ENOENT;
    const std::string what = std::string("the ") + KindOf(st.st_mode) + " " + NameOf(temp);
    if ((S_ISDIR(st.st_mode) ? ::rmdir(temp.c_str()) : ::unlink(temp.c_str())) == 0) {
        AddNote(note, "removed " + what + " that stood under the temporary name" +
                          (S_ISLNK(st.st_mode) ? " (not what it points to)" : ""));
        return true;
    }
    AddNote(note,
            what + " stands under the temporary name and cannot be removed (" + std::strerror(errno) + ")");
    return false;
}

// The temporary names of a write, in the order they are tried: NAME.tmp, then NAME.tmp.1 to NAME.tmp.8.
constexpr int kTempNames = 9;
std::string TempName(const std::string& path, int index) {
    return index == 0 ? path + ".tmp" : path + ".tmp." + std::to_string(index);
}

}  // namespace

void FailWritesPastTheFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error,
                     std::string* note) {
    // One fixed temp name per file: a crash leaves at most one stale temp file, which the next save
    // removes. Created afresh (O_EXCL, which with O_CREAT never follows a link), so a stale link under
    // that name is never written through. Only a leftover that cannot be cleared moves the bytes to the
    // next name.
    std::string failure;
    std::string notes;
    std::string temp;
    int fd = -1;
    int openErrno = 0;
    for (int i = 0; i < kTempNames && fd < 0; ++i) {
        temp = TempName(path, i);
        if (!ClearLeftover(temp, notes)) continue;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        openErrno = fd < 0 ? errno : 0;
        if (fd < 0 && openErrno != EEXIST) break;  // a missing folder, no room, no permission: no name helps
        if (fd >= 0 && i > 0) AddNote(notes, "wrote beside it as " + NameOf(temp));
    }
    if (note) *note = notes;
    if (fd < 0) {
        if (openErrno == 0 || openErrno == EEXIST) {
            failure = "open: no temporary name could be used";
        } else {
            errno = openErrno;
            failure = ErrnoText("open");
        }
    } else {
        // The file made, to tell it by: another copy of the game writing the same file clears what stands
        // under the temporary name (it cannot tell a write going on from a crash's leftover) and makes its
        // own there. This write then neither renames that file over path, which would put the other's bytes
        // (perhaps not all of them yet) in place of the save, nor removes it. Not known (fstat failed): as
        // before, the name is taken to be this write's.
        struct stat made {};
        const bool known = ::fstat(fd, &made) == 0;
        auto stillThis = [&] {
            struct stat now {};
            return !known || (::lstat(temp.c_str(), &now) == 0 && now.st_dev == made.st_dev &&
                              now.st_ino == made.st_ino);
        };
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
        // (sleep_for sleeps the whole time, through the signals that interrupt it.)
        if (ok && g_flushDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(g_flushDelayMs));
        if (ok) KillAt(path, eAtomicWriteStep::Flushed);
        // Looked at while the file is still open: a closed file that another has removed gives its number
        // to the next file made, which would then pass for this one.
        const bool taken = ok && !stillThis();
        if (::close(fd) != 0 && ok) {
            ok = false;
            failure = ErrnoText("close");
        }
        if (ok) KillAt(path, eAtomicWriteStep::Closed);
        if (ok && taken) {
            ok = false;
            failure = "rename: another writer took the temporary name " + NameOf(temp);
        } else if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
            ok = false;
            failure = ErrnoText("rename");
        }
        if (ok) KillAt(path, eAtomicWriteStep::Renamed);
        if (!ok && !taken && stillThis()) ::unlink(temp.c_str());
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
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // The file system (or the kernel) has no rename that refuses to replace: look first.
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) return eMoveFileResult::TargetTaken;
        result = ::rename(from.c_str(), to.c_str());
    }
    if (result == 0) return eMoveFileResult::Moved;
    if (errno == EEXIST) return eMoveFileResult::TargetTaken;
    if (errno == ENOENT) {
        // ENOENT names no culprit: a missing source, or a folder of `to` that is gone.
        struct stat st {};
        if (::lstat(from.c_str(), &st) != 0 && errno == ENOENT) return eMoveFileResult::SourceMissing;
        errno = ENOENT;
    }
    if (error) *error = ErrnoText("rename");
    return eMoveFileResult::Failed;
}

bool IsFolderWithEntries(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return true;  // a folder that cannot be listed may hold anything
    bool entries = false;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            entries = true;
            break;
        }
    }
    ::closedir(folder);
    return entries;
}

eLinkFileResult LinkFile(const std::string& from, const std::string& to, std::string* error) {
    // Flags 0: a symbolic link under `from` gets the second name itself.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) return eLinkFileResult::Linked;
    const int failed = errno;
    if (error) *error = ErrnoText("link");
    switch (failed) {
        case EEXIST:
            return eLinkFileResult::TargetTaken;
        case ENOENT: {
            struct stat st {};
            if (::lstat(from.c_str(), &st) != 0 && errno == ENOENT) return eLinkFileResult::SourceMissing;
            return eLinkFileResult::Failed;
        }
        case EPERM:       // a folder, a file system without hard links, protected hard links
        case EOPNOTSUPP:  // (ENOTSUP on Linux)
        case EMLINK:      // the file has as many names as it may have
        case EXDEV:
            return eLinkFileResult::Unsupported;
        default:
            return eLinkFileResult::Failed;
    }
}

void SetAtomicWriteKillPoint(const stAtomicWriteKillPoint* point) {
    if (point) {
        g_killPoint = *point;
    } else {
        g_killPoint.reset();
    }
}

void SetAtomicWriteFlushDelay(int milliseconds) { g_flushDelayMs = std::max(0, milliseconds); }

void LocalDate(int* year, int* month, int* day) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (year) *year = local.tm_year + 1900;
    if (month) *month = local.tm_mon + 1;
    if (day) *day = local.tm_mday;
}

}  // namespace os
