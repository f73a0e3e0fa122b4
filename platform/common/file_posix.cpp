// The kit's files on POSIX: raw files, stream files through the file-stream hook, folder listings and
// iconv code-page conversion. Shared by the SDL kit and the recording kit (which installs its raw-file
// observer to count handles and fail seeks).
#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/common/raw_file_observer.h"
#include "platform/kit_file.h"
#include "platform/os_file.h"

// Gives the game numbered stream handles over either an installed hook or plain files, and adds
// folder listing and text conversion. A raw handle owns one FILE, and a stream handle is a key
// into a table guarded by one mutex. Opening a stream picks the hook or a raw file once, and every
// later read, seek, tell and close follows that choice. The size and read-whole helpers are built
// on the stream calls, so they also go through the hook. Listing and conversion share no state
// with the streams.
struct KitRawFile {
    FILE* File = nullptr;
};

namespace kitfile {
stRawFileObserver g_RawFileObserver;
}  // namespace kitfile

namespace {

using kitfile::g_RawFileObserver;

// The game writes `\` in places; on this file system only `/` separates folders.
std::string ToSlashes(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

}  // namespace

// The three int arguments are ignored. On success the caller owns the handle and must pass it to
// CloseRawFile; on failure the result is null and `failure`, if given, tells a missing file from
// an unusable one or a failed open. `failure` is left untouched on success.
RawFileHandle OpenRawFile(const std::string& path, int, int, int, stRawFileFailure* failure) {
    stRawFileFailure why;
    // ENOENT is preset because the empty path and both missing-file branches report it unchanged.
    why.ErrorNumber = ENOENT;
    if (path.empty()) {
        if (failure) *failure = why;
        return nullptr;
    }
    const std::string slashed = ToSlashes(path);
    int fd = -1;
    uint64_t size = 0;
    int errorNumber = 0;
    const os::eReadFileResult opened =
        os::OpenFileForReading(slashed, kMaxRawFileBytes, &fd, &size, &why.Reason, &errorNumber);
    FILE* f = nullptr;
    if (opened == os::eReadFileResult::Ok) {
        // From here the FILE owns the descriptor, and fclose closes both. If fdopen fails,
        // ownership has not passed, so the descriptor is closed by hand below.
        f = fdopen(fd, "rb");
        if (!f) {
            errorNumber = errno != 0 ? errno : ENOMEM;
            why = {eRawFileFailure::Failed, errorNumber, std::strerror(errorNumber)};
            close(fd);
        }
    } else if (opened == os::eReadFileResult::NotFound) {
        why.Reason.clear();
    } else if (errorNumber == 0) {
        // It opened and was looked at: no plain file, or too large.
        why.Kind = eRawFileFailure::Unusable;
        why.ErrorNumber = 0;
    } else {
        // The open or its look-up failed. With no descriptor left the system fails the open of any name,
        // a missing one too, so what stands there is looked up without opening it.
        switch (os::KindOfPath(slashed)) {
            case os::ePathKind::Missing:
                why.Reason.clear();
                break;
            case os::ePathKind::NotAPlainFile:
                why.Kind = eRawFileFailure::Unusable;
                why.ErrorNumber = 0;
                // For ELOOP the reason text filled in by the open is kept; other errors get the
                // plain-file wording instead.
                if (errorNumber != ELOOP) why.Reason = os::kNotAPlainFile;
                break;
            case os::ePathKind::PlainFile:
            case os::ePathKind::Unknown:
                why.Kind = eRawFileFailure::Failed;
                why.ErrorNumber = errorNumber;
                break;
        }
    }
    if (!f) {
        if (failure) *failure = why;
        return nullptr;
    }
    // Reported only once the open has fully succeeded, so each OnOpen can be matched by one
    // OnClose from CloseRawFile.
    if (g_RawFileObserver.OnOpen) g_RawFileObserver.OnOpen();
    return new KitRawFile{f};
}

// Returns whole elements, not bytes: with elementSize 4 and 10 bytes left, the result is 2. A
// short count can mean the end of the file or an error.
size_t ReadRawFile(void* buffer, size_t elementSize, size_t count, RawFileHandle handle) {
    if (!handle || !buffer || elementSize == 0 || count == 0) return 0;
    return std::fread(buffer, elementSize, count, handle->File);
}

// Origin 0 counts from the start, 1 from the current position, 2 from the end; other values give
// -1. The observer can force a failure before the file is touched.
int SeekRawFile(RawFileHandle handle, int64_t offset, int origin) {
    if (!handle || (g_RawFileObserver.SeekFails && g_RawFileObserver.SeekFails())) return -1;
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0) return -1;
    return fseeko(handle->File, static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

int64_t TellRawFile(RawFileHandle handle) {
    if (!handle) return -1;
    return static_cast<int64_t>(ftello(handle->File));
}

// Frees the handle, so it must not be used afterwards. A null handle does nothing and is not
// reported to the observer.
int CloseRawFile(RawFileHandle handle) {
    if (!handle) return 0;
    std::fclose(handle->File);
    delete handle;
    if (g_RawFileObserver.OnClose) g_RawFileObserver.OnClose();
    return 0;
}

// ---- Stream files ----------------------------------------------------------------------------

namespace {

// Either HookStream or Raw is set, never both, and Raw decides which path each call takes. The
// hook is stored per stream so that installing another one does not redirect streams already open.
struct StreamFile {
    void* HookStream = nullptr;   // made by the hook's Open
    RawFileHandle Raw = nullptr;  // a plain file when no hook was installed at open
    FileStreamCallbacks Hook;     // the hook the stream was opened with
    bool Eof = false;
};

// Guards the four variables below. It is not recursive, so hook callbacks are called with it
// released.
std::mutex g_StreamMutex;
FileStreamCallbacks g_Hook;
bool g_HookInstalled = false;
std::unordered_map<int, StreamFile> g_Streams;
int g_NextStreamId = 1;

// Hands out a copy, so the caller can work without the lock. Changes to that copy do not reach the
// table, which is why the end flag is written through SetStreamEof.
bool FindStream(int handle, StreamFile& out) {
    std::lock_guard<std::mutex> lock(g_StreamMutex);
    auto it = g_Streams.find(handle);
    if (it == g_Streams.end()) return false;
    out = it->second;
    return true;
}

void SetStreamEof(int handle, bool eof) {
    std::lock_guard<std::mutex> lock(g_StreamMutex);
    auto it = g_Streams.find(handle);
    if (it != g_Streams.end()) it->second.Eof = eof;
}

}  // namespace

void SetFileStreamCallbacks(const FileStreamCallbacks& callbacks) {
    std::lock_guard<std::mutex> lock(g_StreamMutex);
    g_Hook = callbacks;
    // All five callbacks are required; Eof is optional. An incomplete set switches the hook off,
    // and later opens use plain files.
    g_HookInstalled = callbacks.Open && callbacks.Close && callbacks.Tell && callbacks.Seek && callbacks.Read;
}

int OpenStreamFile(const std::string& path) {
    StreamFile stream;
    {
        std::lock_guard<std::mutex> lock(g_StreamMutex);
        if (g_HookInstalled) stream.Hook = g_Hook;
    }
    // The copied hook is still empty when none is installed, so testing Open also selects the
    // plain-file path.
    if (stream.Hook.Open) {
        stream.HookStream = stream.Hook.Open(path.c_str(), 0, 1, 0);
        if (!stream.HookStream) return 0;
    } else {
        stream.Raw = OpenRawFile(path, 0, 1, 0);
        if (!stream.Raw) return 0;
    }
    std::lock_guard<std::mutex> lock(g_StreamMutex);
    int id = 0;
    // Skips ids still held by open streams, so a reused counter value cannot overwrite a live
    // entry.
    do {
        id = kit::StreamHandleBit | g_NextStreamId;
        g_NextStreamId = kit::NextHandleId(g_NextStreamId);
    } while (g_Streams.count(id) != 0);
    g_Streams[id] = stream;
    return id;
}

int64_t ReadStreamFile(void* buffer, size_t size, int handle) {
    StreamFile s;
    if (!FindStream(handle, s)) return -1;
    if (size == 0 || !buffer) return 0;
    size_t got = s.Raw ? ReadRawFile(buffer, 1, size, s.Raw) : s.Hook.Read(buffer, 1, size, s.HookStream);
    // Only a short read sets the flag. Reading exactly 10 bytes of a 10-byte file leaves it clear;
    // the next read returns 0 and sets it.
    if (got < size) SetStreamEof(handle, true);
    return static_cast<int64_t>(got);
}

int SeekStreamFile(int handle, int64_t offset, int origin) {
    StreamFile s;
    if (!FindStream(handle, s)) return -1;
    // The end flag is cleared before the seek is tried, so it is gone even if the seek fails.
    SetStreamEof(handle, false);
    return s.Raw ? SeekRawFile(s.Raw, offset, origin)
                 : (s.Hook.Seek(s.HookStream, offset, origin) == 0 ? 0 : -1);
}

int64_t TellStreamFile(int handle) {
    StreamFile s;
    if (!FindStream(handle, s)) return -1;
    return s.Raw ? TellRawFile(s.Raw) : s.Hook.Tell(s.HookStream);
}

int EofStreamFile(int handle) {
    StreamFile s;
    if (!FindStream(handle, s)) return -1;
    if (s.Eof) return 1;
    // Without a short read, a hooked stream can still report the end through its own optional
    // callback.
    if (!s.Raw && s.Hook.Eof) return s.Hook.Eof(s.HookStream) != 0 ? 1 : 0;
    return 0;
}

int CloseStreamFile(int handle) {
    StreamFile s;
    {
        std::lock_guard<std::mutex> lock(g_StreamMutex);
        auto it = g_Streams.find(handle);
        if (it == g_Streams.end()) return -1;
        s = it->second;
        // The entry leaves the table under the lock before the stream is closed, so a second close
        // of the same handle gets -1 instead of closing twice.
        g_Streams.erase(it);
    }
    if (s.Raw)
        CloseRawFile(s.Raw);
    else
        s.Hook.Close(s.HookStream);
    return 0;
}

int64_t GetFileSizeByPath(const std::string& path) {
    int handle = OpenStreamFile(path);
    if (handle == 0) return -1;
    int64_t size = -1;
    if (SeekStreamFile(handle, 0, 2) == 0) size = TellStreamFile(handle);
    CloseStreamFile(handle);
    return size;
}

// `out` holds the complete file or nothing: an oversized file, a failed seek or a short read all
// leave it empty.
bool ReadStreamFileAll(const std::string& path, std::vector<uint8_t>& out, uint64_t maxBytes) {
    out.clear();
    int handle = OpenStreamFile(path);
    if (handle == 0) return false;
    bool ok = false;
    if (SeekStreamFile(handle, 0, 2) == 0) {
        int64_t size = TellStreamFile(handle);
        // The sign is tested before the cast, because -1 would turn into a huge unsigned size. The
        // seek then undoes the move to the end.
        if (size >= 0 && static_cast<uint64_t>(size) <= maxBytes && SeekStreamFile(handle, 0, 0) == 0) {
            out.resize(static_cast<size_t>(size));
            ok = size == 0 || ReadStreamFile(out.data(), out.size(), handle) == size;
        }
    }
    CloseStreamFile(handle);
    if (!ok) out.clear();
    return ok;
}

// ---- Listings ----------------------------------------------------------------------------------------

namespace {

// `prefix` is empty or ends in a slash, and `maxFiles` limits the total size of `out`, including
// entries already there.
bool ListInto(const std::string& root, const std::string& prefix, std::vector<std::string>& out,
              size_t maxFiles, int depth) {
    // Deeper folders are left out without making the listing fail.
    if (depth > 64) return true;
    DIR* dir = opendir((root + prefix).c_str());
    if (!dir) return false;
    // Subfolders are gathered first and visited after closedir, so only one directory is open at a
    // time however deep the tree.
    std::vector<std::string> subFolders;
    while (dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        std::string rel = prefix + e->d_name;
        struct stat st {};
        // lstat does not follow links, so a linked folder is not entered and cannot cause a loop.
        // A link to a regular file is still listed.
        if (lstat((root + rel).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            subFolders.push_back(rel + "/");
        } else if (S_ISREG(st.st_mode) ||
                   (S_ISLNK(st.st_mode) && stat((root + rel).c_str(), &st) == 0 && S_ISREG(st.st_mode))) {
            if (out.size() >= maxFiles) break;
            out.push_back(rel);
        }
    }
    closedir(dir);
    for (const std::string& sub : subFolders) {
        if (out.size() >= maxFiles) break;
        // The result is ignored: an unreadable subfolder is skipped, and only an unreadable root
        // fails the listing.
        ListInto(root, sub, out, maxFiles, depth + 1);
    }
    return true;
}

}  // namespace

bool ListFolderFiles(const std::string& folder, std::vector<std::string>& relativePaths, size_t maxFiles) {
    std::string root = ToSlashes(folder.empty() ? std::string("./") : folder);
    if (root.back() != '/') root += '/';
    size_t first = relativePaths.size();
    // The limit is turned into a total: with 3 paths already present and maxFiles 5, listing stops
    // at 8.
    if (!ListInto(root, std::string(), relativePaths, first + maxFiles, 0)) return false;
    // readdir gives no fixed order, so the new paths are sorted; those the caller already had keep
    // their places.
    std::sort(relativePaths.begin() + static_cast<std::ptrdiff_t>(first), relativePaths.end());
    return true;
}

// ---- Code pages ----------------------------------------------------------------------------

namespace {

const char* IconvName(int codePage) {
    switch (codePage) {
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case 1200:
            return "UTF-16LE";
        case 1201:
            return "UTF-16BE";
        case 65001:
            return "UTF-8";
        default:
            return nullptr;
    }
}

// Bytes per terminator unit, used both to find the end of the source and to terminate the result.
int UnitWidth(int codePage) { return codePage == 1200 || codePage == 1201 ? 2 : 1; }

}  // namespace

// Returns the result's size in bytes with its terminator, or -1. A null `dst` only measures: "AB"
// from 932 to 1200 gives 4 + 2 = 6. `src` must be terminated in its own unit width.
int ConvertStringCodePage(int srcCodePage, const char* src, int dstCodePage, char* dst, size_t dstSize) {
    const char* from = IconvName(srcCodePage);
    const char* to = IconvName(dstCodePage);
    if (!from || !to || !src) return -1;
    size_t srcBytes = 0;
    if (UnitWidth(srcCodePage) == 2) {
        while (src[srcBytes] != 0 || src[srcBytes + 1] != 0) srcBytes += 2;
    } else {
        srcBytes = std::strlen(src);
    }
    std::string result;
    // An empty source skips iconv and yields just the terminator.
    if (srcBytes > 0) {
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
        char* in = const_cast<char*>(src);
        size_t inLeft = srcBytes;
        char chunk[1024];
        bool ok = true;
        while (inLeft > 0) {
            char* outPtr = chunk;
            size_t outLeft = sizeof(chunk);
            size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
            result.append(chunk, sizeof(chunk) - outLeft);
            // E2BIG only means the chunk is full; its bytes are already appended and `in` has
            // advanced, so the loop goes on. Invalid or cut-off input ends the conversion.
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                ok = false;
                break;
            }
        }
        if (ok) {
            char* outPtr = chunk;
            size_t outLeft = sizeof(chunk);
            // A null input makes iconv write out any closing bytes it still holds.
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
            result.append(chunk, sizeof(chunk) - outLeft);
        }
        iconv_close(cd);
        if (!ok) return -1;
    }
    result.append(static_cast<size_t>(UnitWidth(dstCodePage)), '\0');
    if (result.size() > static_cast<size_t>(INT_MAX)) return -1;
    if (dst) {
        // The size is checked before copying, so a buffer that is too small is left unchanged.
        if (dstSize < result.size()) return -1;
        std::memcpy(dst, result.data(), result.size());
    }
    return static_cast<int>(result.size());
}
