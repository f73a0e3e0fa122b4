// Opening files without blocking, whole-file reading, crash-safe replacing of small files (the save
// folder), moves and second names that never replace a file, and the local date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace os {

enum class eReadFileResult {
    Ok,          // the whole file is in the buffer
    NotFound,    // nothing stands under that name (or a folder of the path is missing)
    Unopenable,  // something stands there but cannot be opened as a plain file: no read permission, a
                 // link loop, a folder, a FIFO or a device
    TooLarge,    // larger than the caller's limit; nothing read
    ReadError,   // it opened but could not be read whole
};

// What stands under a name, looked up (stat, through symbolic links) without opening it: it answers when no
// descriptor is left. After an Unopenable read it tells a plain file that the machine would not open (no
// descriptor left, no read permission, an I/O error) from something that is no plain file at all.
enum class ePathKind {
    Missing,        // nothing stands there (or a folder of the path is missing, or is no folder)
    PlainFile,      // a regular file
    NotAPlainFile,  // a folder, a named pipe, a device, a socket, or a link that leads round in a loop
    Unknown,        // the look-up itself failed: no permission to search a folder of the path, no memory,
                    // an I/O error
};
ePathKind KindOfPath(const std::string& path);

// Every file the game reads or appends to is opened through the two calls below. A name may stand for
// anything: a named pipe without a writer (a plain open() waits for one for ever), a device such as
// /dev/zero (endless), a folder. They open without blocking (O_NONBLOCK) and keep the file only when fstat
// finds a regular file (through symbolic links); the descriptor is blocking again on return.
// The reason given for anything else but a regular file.
inline constexpr const char* kNotAPlainFile = "not a plain file";

// Opens path for reading. Ok: *fd is the open descriptor (the caller closes it) and *size its size in
// bytes. Unopenable (with the reason in *error: the system's, also when the open file cannot be looked at,
// or kNotAPlainFile) and TooLarge (more than maxBytes; the reason names the limit) leave nothing open.
// *errorNumber, when given, is the system's error number of a failed open or look-up (ENOENT or ENOTDIR for
// NotFound, EMFILE when no descriptor is left, EACCES, EIO ...), and 0 when it opened or when what opened is
// no plain file or too large. Note that with no descriptor left even a missing name gives EMFILE: the
// system takes the descriptor before it looks the name up (KindOfPath tells the two apart).
eReadFileResult OpenFileForReading(const std::string& path, uint64_t maxBytes, int* fd, uint64_t* size,
                                   std::string* error = nullptr, int* errorNumber = nullptr);
// Opens path for appending, creating it (mode 0666 less the umask) when missing; truncate empties a file
// found there. The descriptor, or -1 with the reason in *error (the system's, or kNotAPlainFile: a
// named pipe, with or without a reader, is never written to).
int OpenFileForAppending(const std::string& path, bool truncate, std::string* error = nullptr);
// Closes a descriptor of the two calls above (-1 is ignored).
void CloseFile(int fd);

// Once at the start of the process, before any file is written: a write past the process's file size limit
// (`ulimit -f`) then fails with EFBIG, as a write to a full disk does (the log says so once, a save keeps the
// previous file), instead of ending the process with SIGXFSZ halfway through a file.
void FailWritesPastTheFileSizeLimit();

// Reads the whole file at path (UTF-8) into out, refusing files larger than maxBytes. For Unopenable,
// TooLarge and ReadError (a failed read, a file that ends before its size, no memory for its bytes) the
// reason goes to *error when given.
eReadFileResult ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                              std::string* error = nullptr);

// Replaces the file at path with size bytes so that a crash, a kill or a full disk at any moment leaves
// either the old or the new contents: the bytes go to path + ".tmp" in the same folder, which is
// flushed to the disk (fsync) and renamed over path; then the folder is flushed. When another process has
// taken the temporary name in the meantime (a second copy of the game writing the same file), its file is
// neither renamed over path nor removed, and the write fails. Returns false, with the
// reason in *error when given, if any step failed; the old file is then untouched.
// The temporary file is always created afresh (O_EXCL), so no symbolic link is ever written through. A
// leftover under its name is cleared first: a regular file (a crash's) without a word; a symbolic link
// (the link only, never its target), a named pipe, a device node, a socket or an empty folder with a line
// in *note saying so. A leftover that cannot be cleared safely (a folder with something in it) stays, and
// the bytes go beside it to path + ".tmp.1" (up to ".tmp.8", the first that can be used), also said in
// *note. *note is left empty when there was nothing to say.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr,
                     std::string* note = nullptr);

enum class eMoveFileResult {
    Moved,          // the file now stands under the new name
    SourceMissing,  // there was no file to move
    TargetTaken,    // something stands under the new name already; nothing was changed
    Failed,         // the file stays where it was
};
// Renames what stands under `from` (a file of any kind, a link itself, a folder) to `to` in the same folder,
// never replacing what stands under `to`: renameat2 with RENAME_NOREPLACE, and on a file system without it a
// look-up of `to` just before the rename (which leaves another process a moment to take the name). The
// reason of a failure goes to *error when given.
eMoveFileResult MoveFile(const std::string& from, const std::string& to, std::string* error = nullptr);

// Whether path names a folder itself (not a link to one) that holds anything.
bool IsFolderWithEntries(const std::string& path);

enum class eLinkFileResult {
    Linked,         // the file stands under both names
    SourceMissing,  // there was no file
    TargetTaken,    // something stands under the new name already; nothing was changed
    Unsupported,    // no second name can be made here: a folder, a file system without hard links, or one the
                    // system does not let this user link (protected hard links); MoveFile still may
    Failed,         // nothing was changed
};
// Gives what stands under `from` the second name `to` (a hard link; a symbolic link is linked itself, never
// what it points to), never replacing what stands under `to`. The reason of a failure goes to *error.
eLinkFileResult LinkFile(const std::string& from, const std::string& to, std::string* error = nullptr);

// Test hook of the crash test: the steps of an atomic write, in order.
enum class eAtomicWriteStep {
    TempCreated,    // the empty temporary file exists
    BytesWritten,   // `bytes` bytes of the temporary file are written (not yet flushed)
    Flushed,        // every byte is written and flushed (fsync)
    Closed,         // the temporary file is closed
    Renamed,        // the temporary file has replaced the old one
    FolderFlushed,  // the folder is flushed: the write is complete
};
struct stAtomicWriteKillPoint {
    std::string FileName;  // the last part of the path, e.g. "save.dat"
    eAtomicWriteStep Step = eAtomicWriteStep::TempCreated;
    size_t Bytes = 0;  // for BytesWritten; at most the file's size
    // Called with the path at that step instead of the kill, and the write goes on: what another process
    // does at that moment (a second copy of the game writing the same file).
    void (*Instead)(const std::string& path) = nullptr;
};
// From now on, an atomic write of that file stops the whole process with SIGKILL at that step (or calls
// Instead), so a test that forks a saving child reaches every step of a save without depending on timing.
// Null: never stop (the default; the game never sets one).
void SetAtomicWriteKillPoint(const stAtomicWriteKillPoint* point);

// From now on, an atomic write waits `milliseconds` more after flushing its temporary file (fsync), as on a
// slow disk, so that a test can send the game signals while its shutdown writes the save files. 0: no wait
// (the default; only the test option --save-flush-delay sets one).
void SetAtomicWriteFlushDelay(int milliseconds);

// Today's date in local time: year (e.g. 2018), month 1 to 12, day of month 1 to 31.
void LocalDate(int* year, int* month, int* day);

}  // namespace os
