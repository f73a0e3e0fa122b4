// The opens of every file the game reads or appends to, whole-file reads and the look-up of what stands
// under a name (declared in platform/os_file.h): without blocking, keeping only regular files. They live
// with the kits' shared code, which the kits' raw files, the log and the input replay use and which every
// program links after the game library.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/os_file.h"

namespace os {

eReadFileResult OpenFileForReading(const std::string& path, uint64_t maxBytes, int* fd, uint64_t* size,
                                   std::string* error, int* errorNumber) {
    *fd = -1;
    *size = 0;
    if (errorNumber) *errorNumber = 0;
    // O_NONBLOCK: a FIFO planted under the file's name must not hang the game in open(). O_NOCTTY: a
    // terminal device under it must not become the game's controlling terminal.
    int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file < 0) {
        const int failed = errno;
        if (errorNumber) *errorNumber = failed;
        // Only "nothing there" is missing; a file the game may not open is still somebody's file.
        if (failed == ENOENT || failed == ENOTDIR) return eReadFileResult::NotFound;
        if (error) *error = std::strerror(failed);
        return eReadFileResult::Unopenable;
    }
    struct stat st {};
    if (::fstat(file, &st) != 0) {
        // The file is there but cannot be looked at (an I/O error, no memory): the system's reason.
        const int failed = errno;
        if (errorNumber) *errorNumber = failed;
        if (error) *error = std::strerror(failed);
        ::close(file);
        return eReadFileResult::Unopenable;
    }
    if (!S_ISREG(st.st_mode)) {
        if (error) *error = kNotAPlainFile;
        ::close(file);
        return eReadFileResult::Unopenable;
    }
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
        if (error) *error = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(file);
        return eReadFileResult::TooLarge;
    }
    const int flags = ::fcntl(file, F_GETFL);
    if (flags >= 0) ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
    *fd = file;
    *size = static_cast<uint64_t>(st.st_size);
    return eReadFileResult::Ok;
}

int OpenFileForAppending(const std::string& path, bool truncate, std::string* error) {
    int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (file < 0) {
        // ENXIO: a named pipe that nobody reads (opened for writing without blocking).
        if (error) *error = errno == ENXIO ? kNotAPlainFile : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = kNotAPlainFile;
        ::close(file);
        return -1;
    }
    if (truncate && ::ftruncate(file, 0) != 0) {
        if (error) *error = std::strerror(errno);
        ::close(file);
        return -1;
    }
    const int flags = ::fcntl(file, F_GETFL);
    if (flags >= 0) ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

ePathKind KindOfPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? ePathKind::PlainFile : ePathKind::NotAPlainFile;
    if (errno == ENOENT || errno == ENOTDIR) return ePathKind::Missing;
    if (errno == ELOOP) return ePathKind::NotAPlainFile;
    return ePathKind::Unknown;
}

eReadFileResult ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                              std::string* error) {
    out.clear();
    int fd = -1;
    uint64_t size = 0;
    const eReadFileResult opened = OpenFileForReading(path, maxBytes, &fd, &size, error);
    if (opened != eReadFileResult::Ok) return opened;
    try {
        out.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        if (error) *error = std::strerror(ENOMEM);
        return eReadFileResult::ReadError;
    }
    size_t done = 0;
    int readErrno = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readErrno = errno;
        if (n <= 0) break;  // an error, or the file ends before its size (it shrank, or it is no disk file)
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done != out.size()) {
        if (error) {
            *error = readErrno != 0 ? std::strerror(readErrno)
                                    : "it ended after " + std::to_string(done) + " of its " +
                                          std::to_string(out.size()) + " bytes";
        }
        out.clear();
        return eReadFileResult::ReadError;
    }
    return eReadFileResult::Ok;
}

void CloseFile(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace os
