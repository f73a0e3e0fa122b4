// The readers: whole files through the virtual file system, loose files, archive windows, kit streams.
#include "engine/file/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/file/text.h"
#include "engine/file/vfs.h"

namespace Vorlen::File {

// ---- SyncReadFile ----------------------------------------------------------------------------

SyncReadFile::SyncReadFile(const std::string& path, ePathOrigin origin) : Path(path) {
    // An empty path never reaches the virtual file system; the failure is filled in here so that
    // FailureReason still has an answer.
    if (!Path.empty()) {
        Inner = VfsOpen(Path.c_str(), 0, 1, 0, origin, &Failure);
    } else {
        Failure = {ENOENT, std::strerror(ENOENT)};
    }
}

// A null path becomes an empty one and ends as ENOENT like any other empty path.
SyncReadFile::SyncReadFile(const char* path, ePathOrigin origin)
    : SyncReadFile(std::string(path ? path : ""), origin) {}

SyncReadFile::SyncReadFile(const std::u16string& path, ePathOrigin origin)
    : SyncReadFile(Utf16ToUtf8(path), origin) {}

SyncReadFile::~SyncReadFile() { delete Inner; }

uint32_t SyncReadFile::Read(void* buffer, uint32_t size) {
    if (!Inner) return 0;
    uint32_t got = Inner->Read(buffer, size);
    // Reading exactly up to the last byte does not set the flag; only the next read, which comes
    // back short, does.
    if (got < size) Eof = true;
    return got;
}

bool SyncReadFile::Seek(int64_t offset, int origin) {
    if (!Inner) return false;
    // Cleared before the seek is tried, so a failed seek also leaves the end flag off.
    Eof = false;
    return Inner->Seek(offset, origin);
}

int64_t SyncReadFile::GetSize() {
    if (!Inner) return -1;
    // The size is found by seeking to the end and back, on Inner directly so that this reader's
    // own Eof is not touched. If the seek to the end fails, CachedSize stays -1 and the next call
    // tries again.
    if (CachedSize < 0) {
        int64_t here = Inner->Tell();
        if (Inner->Seek(0, 2)) CachedSize = Inner->Tell();
        Inner->Seek(here, 0);
    }
    return CachedSize;
}

int64_t SyncReadFile::Tell() { return Inner ? Inner->Tell() : -1; }

// ---- SyncDirectReadFile ----------------------------------------------------------------------

SyncDirectReadFile::SyncDirectReadFile(RawFileHandle handle, std::string path)
    : Handle(handle), Path(std::move(path)) {}

SyncDirectReadFile::~SyncDirectReadFile() {
    if (Handle) CloseRawFile(Handle);
}

uint32_t SyncDirectReadFile::Read(void* buffer, uint32_t size) {
    if (!Handle) return 0;
    // With an item size of 1, the item count returned is also the byte count that is compared with
    // size.
    uint32_t got = static_cast<uint32_t>(ReadRawFile(buffer, 1, size, Handle));
    if (got < size) Eof = true;
    return got;
}

bool SyncDirectReadFile::Seek(int64_t offset, int origin) {
    if (!Handle) return false;
    Eof = false;
    return SeekRawFile(Handle, offset, origin) == 0;
}

int64_t SyncDirectReadFile::GetSize() {
    if (!Handle) return -1;
    // Measures like SyncReadFile::GetSize, but on the raw handle; the earlier position is
    // restored, so a caller may ask in the middle of reading.
    if (CachedSize < 0) {
        int64_t here = TellRawFile(Handle);
        if (SeekRawFile(Handle, 0, 2) == 0) CachedSize = TellRawFile(Handle);
        SeekRawFile(Handle, here, 0);
    }
    return CachedSize;
}

int64_t SyncDirectReadFile::Tell() { return Handle ? TellRawFile(Handle) : -1; }

// ---- SyncLimitDirectReadFile -----------------------------------------------------------------

SyncLimitDirectReadFile::SyncLimitDirectReadFile(RawFileHandle handle, std::string archivePath, int64_t start,
                                                 int64_t end)
    : Handle(handle),
      Path(std::move(archivePath)),
      Start(start),
      End(std::max(start, end)),
      Position(start) {}

SyncLimitDirectReadFile::~SyncLimitDirectReadFile() {
    if (Handle) CloseRawFile(Handle);
}

// Reads from wherever the handle stands and never seeks first. The constructor only records
// Position = start, so the handle must be handed over already positioned at start, and nothing
// else may move it.
uint32_t SyncLimitDirectReadFile::Read(void* buffer, uint32_t size) {
    if (!Handle) return 0;
    int64_t left = std::max<int64_t>(0, End - Position);
    // The minimum is taken in 64 bits and cannot exceed size, so the cast is lossless. In a window
    // 100 to 150 with Position 140, a request for 32 bytes is cut to 10, which keeps the next
    // entry's bytes out; 10 < 32 then sets the end flag.
    uint32_t count = static_cast<uint32_t>(std::min<int64_t>(size, left));
    if (count == 0) {
        Eof = true;
        return 0;
    }
    uint32_t got = static_cast<uint32_t>(ReadRawFile(buffer, 1, count, Handle));
    if (got < size) Eof = true;
    // Advances by what was really read, not by count, to stay in step with the handle after a
    // short read.
    Position += got;
    return got;
}

bool SyncLimitDirectReadFile::Seek(int64_t offset, int origin) {
    if (!Handle) return false;
    Eof = false;
    // The origin is turned into an absolute offset in the archive file, because the handle knows
    // nothing of the window.
    int64_t base = 0;
    switch (origin) {
        case 0:
            base = Start;
            break;
        case 1:
            base = Position;
            break;
        case 2:
            base = End;
            break;
        default:
            return false;
    }
    // Clamp in 64 bits without overflow: the window lies inside [0, 2^32 + 2^32).
    int64_t target;
    if (offset > 0 && base > INT64_MAX - offset)
        target = End;
    else if (offset < 0 && base < INT64_MIN - offset)
        target = Start;
    else
        target = std::clamp(base + offset, Start, End);
    // A target outside the window is not an error: with window 100 to 150 and Position 120, moving
    // by -50 from the current position gives 70, clamped to 100. End itself is allowed, and the
    // next Read there returns 0. Position changes only after the handle has moved, so a failed
    // seek leaves it as it was.
    if (SeekRawFile(Handle, target, 0) != 0) return false;
    Position = target;
    return true;
}

}  // namespace Vorlen::File

// ---- CReadFile ------------------------------------------------------------------------------

namespace Vorlen {

// Handle 0 means not open, and Size keeps its -1 in that case. The size is looked up by path, not
// through the handle, and only once the open has succeeded.
CReadFile::CReadFile(const std::string& path) : Path(path) {
    if (Path.empty()) return;
    Handle = OpenStreamFile(Path);
    if (Handle != 0) Size = GetFileSizeByPath(Path);
}

CReadFile::CReadFile(const std::u16string& path) : CReadFile(Utf16ToUtf8(path)) {}

CReadFile::~CReadFile() {
    if (Handle != 0) CloseStreamFile(Handle);
}

uint32_t CReadFile::Read(void* buffer, uint32_t size) {
    if (Handle == 0) return 0;
    // Zero and negative results both come back as 0, so a caller cannot tell an error from the end
    // of the file.
    int64_t got = ReadStreamFile(buffer, size, Handle);
    return got > 0 ? static_cast<uint32_t>(got) : 0;
}

bool CReadFile::Seek(int64_t offset, int origin) {
    return Handle != 0 && SeekStreamFile(Handle, offset, origin) == 0;
}

int64_t CReadFile::Tell() const { return TellStreamFile(Handle); }

}  // namespace Vorlen
