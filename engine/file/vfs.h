// The virtual file system: "PACK" archives and plain folders searched in slot order, each mount with
// its list of refused names ("compression.dat"). Every file the game and the kit read comes through
// VfsOpen. Paths are UTF-8; `\` and `/` both separate folders.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/file/read_file.h"

// The current folder at engine start (the executable's folder), no trailing separator; cleared at
// shutdown. Full paths below it are searched in the mounts by their part relative to it.
extern std::string g_BasePath;

namespace Vorlen::File {

// One index entry of an archive, 80 bytes on disk.
struct stArchiveEntry {
    char Name[72];    // upper case, `\` separated, NUL-terminated
    uint32_t Offset;  // from the start of the archive file
    uint32_t Size;    // bytes
};
static_assert(sizeof(stArchiveEntry) == 80);

// One record of a mount's "compression.dat". The two values are kept and used by nothing.
struct stCompressedFile {
    std::string Name;  // UTF-8, `/` separated, case as the game writes it
    uint32_t ValueA = 0;
    uint32_t ValueB = 0;
};

// The index of one archive, read once at mount time.
class COskaArchiveFileList {
public:
    explicit COskaArchiveFileList(std::string archivePath);
    virtual ~COskaArchiveFileList() = default;

    // Reads header and index: true (and IsValid) when the magic is "PACK", the index holds at most 2^20
    // entries and fits in the file, and every entry arrived. The raw file is closed again whatever happens.
    // An archive that stands there but would not open (no descriptor left, no permission, an I/O error)
    // puts the reason in *failure when given; it is left alone otherwise.
    bool Load(stOpenFailure* failure = nullptr);
    bool IsValid() const { return Valid; }

    virtual int GetCount() const { return static_cast<int>(Entries.size()); }
    virtual std::string GetEntryArchivePath(int index) const;
    virtual std::string GetEntryArchivePathAlt(int index) const { return GetEntryArchivePath(index); }
    virtual uint32_t GetEntrySize(int index) const;
    virtual uint32_t GetEntryOffset(int index) const;
    // Index of the first entry named like path (ASCII case and `\` vs `/` ignored), or -1. Entries
    // whose data lies outside the archive file count as missing.
    virtual int Find(const std::string& path) const;
    virtual const std::string& GetArchivePath() const { return ArchivePath; }

    // Opens an entry as a window reader over its own OS handle of the archive; null when missing, or when
    // the entry is there but the archive would not open this time, with the reason in *failure when given
    // (left alone otherwise).
    IReadFile* Open(const std::string& path, int useCache, int blockRead, int async,
                    stOpenFailure* failure = nullptr) const;

private:
    bool Valid = false;
    std::vector<stArchiveEntry> Entries;
    std::string ArchivePath;
    int64_t FileSize = 0;
};

// One registration of g_MountSlots.
struct stMountSlot {
    std::string Folder;   // `/` separated, ends in `/` when not empty; relative to the current folder
    std::string Archive;  // relative to g_BasePath
};

// The archive of a mount that stood there when the slot was mounted but would not open then (no descriptor
// left, no read permission, an I/O error): until its index is read, nobody knows which names it holds, so
// each search that reaches the mount tries it again and ends there while it still would not open. Once it
// opens it is the mount's archive; once it is gone or no archive (no "PACK" file), the mount is its folder.
// Safe to use from several threads.
class cLateArchive {
public:
    enum class eState {
        Failed,  // it would not open this time either: the reason is in *failure
        Read,    // the index and its refused names are read
        Absent,  // nothing usable stands there now: the mount is its folder
    };
    // What an archive adds to its mount once read.
    struct stRead {
        std::shared_ptr<COskaArchiveFileList> Archive;
        std::unordered_map<std::string, stCompressedFile> CompressedNames;
    };

    explicit cLateArchive(std::string path) : m_Path(std::move(path)) {}
    cLateArchive(const cLateArchive&) = delete;
    cLateArchive& operator=(const cLateArchive&) = delete;

    // Tries the archive unless a try has settled it already; *read is set for Read.
    eState Try(std::shared_ptr<const stRead>* read, stOpenFailure* failure);

private:
    std::mutex m_Mutex;
    std::string m_Path;
    bool m_Settled = false;
    std::shared_ptr<const stRead> m_Read;  // null when settled as absent
};

// One active mount of g_Mounts.
struct stMount {
    std::shared_ptr<COskaArchiveFileList> Archive;  // null for a folder-only mount
    std::string Folder;                             // also the fallback of an archive mount
    std::unordered_map<std::string, stCompressedFile> CompressedNames;  // exact, case-sensitive
    // Case-folding fallback of the folder: lower-cased relative path -> path as it is on disk.
    std::unordered_map<std::string, std::string> FoldedNames;
    // The archive that would not open at mount time (null for every other mount); its folder mount above,
    // with the folder's refused names, stands for the mount once it is settled as absent.
    std::shared_ptr<cLateArchive> Late;
};

// Reads a refused-name list (a whole "compression.dat") into names; a missing file, garbage or a
// malformed record gives an empty or partial map, never a crash.
void LoadCompressionList(IReadFile* file, std::unordered_map<std::string, stCompressedFile>& names);

constexpr int MountSlotCount = 16;
extern stMountSlot g_MountSlots[MountSlotCount];
extern std::vector<stMount> g_Mounts;

}  // namespace Vorlen::File

// Stores a registration in slot 0-15 (`\` becomes `/`, a non-empty folder gets a trailing `/`).
// Registration closes when mounting starts (engine start); later calls do nothing.
void RegisterMountSlot(int slot, const std::string& folder, const std::string& archive);
// Builds the mount of one slot: its archive when valid, else its folder (engine start, slots 0-15). An
// archive that stands there but would not open is logged and tried again later (cLateArchive).
void MountSlot(int slot);
// Shutdown: clears g_BasePath and destroys every mount. Opens still running on the kit's loader
// threads finish first; later ones find nothing (readers already open keep working).
void UnmountAll();
// The kit's file-stream hook over VfsOpen (streams are IReadFile pointers), and its installation at
// engine start, so the kit's own image, sound and font loads read through the virtual file system.
FileStreamCallbacks MakeVfsStreamCallbacks();
void InstallVfsStreamCallbacks();

// While one lives, the hook opens what this thread asks the kit for as game data (inside the mounts only,
// ePathOrigin::GameData): pictures named by talk scripts and character settings load through the kit,
// whose own opens know no origin. A kit that reads on a loader thread first looks the file up on the
// asking thread, and the mounts are searched in the same order there, so it reads the same file.
class cGameDataOpenScope {
public:
    cGameDataOpenScope();
    ~cGameDataOpenScope();
    cGameDataOpenScope(const cGameDataOpenScope&) = delete;
    cGameDataOpenScope& operator=(const cGameDataOpenScope&) = delete;

private:
    bool m_Outer;
};

// Opens a file for reading: refused when a mount's "compression.dat" lists it, else the first of
// archive, folder (with case folding) of each mount in order, then the plain path. The flags go to
// OpenRawFile unchanged (the game's own readers pass 0, 1, 0). Only regular files are used: an archive or a
// loose file whose name holds a named pipe, a device, a folder or a file too large is logged ("file: PATH
// ignored (REASON)") and the search goes on as if it were missing. A plain file (or an archive holding the
// name) that stands there but would not open this time (no descriptor left, no read permission, an I/O
// error) ends the search: it is logged ("file: PATH cannot be opened (REASON)") and nothing is opened, so
// neither another mount's file of the same name nor "missing" stands in for it. Null when nothing was
// opened, with the reason in *failure when given (ENOENT when nothing was found); the caller deletes the
// reader to close the file.
Vorlen::File::IReadFile* VfsOpen(const char* path, int useCache, int blockRead, int async,
                                 Vorlen::File::ePathOrigin origin = Vorlen::File::ePathOrigin::Program,
                                 Vorlen::File::stOpenFailure* failure = nullptr);
// True when a path from game data stays inside the mounts (no ".." component, not absolute).
bool IsSafeGameDataPath(const std::string& path);

// Tests only: empties slots, mounts and g_BasePath and opens registration again.
void ResetFileSystemForTests();
