// The virtual file system: mount slots, "PACK" archive indexes, refused-name lists and VfsOpen.
#include "engine/file/vfs.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <msgpack.hpp>
#include <mutex>
#include <shared_mutex>

#include "platform/kit_core.h"
#include "platform/kit_file.h"
#include "platform/os.h"

static_assert(std::endian::native == std::endian::little, "archive indexes are read as little endian");

std::string g_BasePath;

namespace Vorlen::File {

stMountSlot g_MountSlots[MountSlotCount];
std::vector<stMount> g_Mounts;

namespace {

constexpr uint32_t ArchiveMagic = 0x4B434150;  // the bytes "PACK"
constexpr uint64_t ArchiveHeaderBytes = 8;
constexpr uint64_t ArchiveEntryBytes = 80;
// An index of more entries (80 MiB of index) is not believed: its count would only size an allocation.
constexpr uint64_t MaxArchiveEntries = uint64_t{1} << 20;
// A refused-name list larger than this is not read (it would only be names).
constexpr int64_t MaxCompressionListBytes = 64 * 1024 * 1024;
// Folder listings of the case-folding index stop after this many files.
constexpr size_t MaxFoldedFiles = 200000;

// Registration closes when mounting starts.
bool g_RegistrationClosed = false;

// The mount table is read-only while the game runs, but the kit's loader threads (pictures, sounds)
// may still be inside VfsOpen when the shutdown unmounts: opens share this lock, (un)mounting takes it
// alone, so a late open finds nothing instead of a freed mount.
std::shared_mutex& MountsMutex() {
    static std::shared_mutex mutex;
    return mutex;
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FoldCase(std::string path) {
    for (char& c : path)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return path;
}

// Opens an archive or a loose file for the file system. What stands under the name but cannot be used (a
// named pipe, a device, a folder, a file too large) is logged, and the file system goes on as if nothing
// were there. A file that stands there but would not open this time is logged with what happened, and
// the reason goes to *failed: the search ends there.
RawFileHandle OpenUsableRawFile(const std::string& path, int useCache, int blockRead, int async,
                                stOpenFailure* failed = nullptr) {
    stRawFileFailure why;
    RawFileHandle handle = OpenRawFile(path, useCache, blockRead, async, &why);
    if (handle) return handle;
    if (why.Kind == eRawFileFailure::Unusable) {
        KitLog("file: %s ignored (%s)", path.c_str(), why.Reason.c_str());
    } else if (why.Kind == eRawFileFailure::Failed) {
        KitLog("file: %s cannot be opened (%s)", path.c_str(), why.Reason.c_str());
        if (failed) *failed = {why.ErrorNumber, why.Reason};
    }
    return nullptr;
}

}  // namespace

// ---- Archive index ----------------------------------------------------------------------------

COskaArchiveFileList::COskaArchiveFileList(std::string archivePath) : ArchivePath(std::move(archivePath)) {}

bool COskaArchiveFileList::Load(stOpenFailure* failure) {
    Valid = false;
    Entries.clear();
    RawFileHandle handle = OpenUsableRawFile(ArchivePath, 0, 0, 0, failure);
    if (!handle) return false;
    uint32_t header[2] = {0, 0};
    if (ReadRawFile(header, sizeof(header), 1, handle) == 1 && header[0] == ArchiveMagic &&
        SeekRawFile(handle, 0, 2) == 0) {
        int64_t fileSize = TellRawFile(handle);
        uint64_t count = header[1];
        // The count is only believed when its index fits in the file (64-bit: no wrap-around).
        if (fileSize >= 0 && count <= MaxArchiveEntries &&
            ArchiveHeaderBytes + ArchiveEntryBytes * count <= static_cast<uint64_t>(fileSize) &&
            SeekRawFile(handle, static_cast<int64_t>(ArchiveHeaderBytes), 0) == 0) {
            Entries.resize(static_cast<size_t>(count));
            if (count == 0 ||
                ReadRawFile(Entries.data(), sizeof(stArchiveEntry), Entries.size(), handle) == count) {
                FileSize = fileSize;
                Valid = true;
            }
        }
    }
    CloseRawFile(handle);
    if (!Valid) Entries.clear();
    return Valid;
}

std::string COskaArchiveFileList::GetEntryArchivePath(int index) const {
    return index >= 0 && index < GetCount() ? ArchivePath : std::string();
}

uint32_t COskaArchiveFileList::GetEntrySize(int index) const {
    return index >= 0 && index < GetCount() ? Entries[static_cast<size_t>(index)].Size : 0;
}

uint32_t COskaArchiveFileList::GetEntryOffset(int index) const {
    return index >= 0 && index < GetCount() ? Entries[static_cast<size_t>(index)].Offset : 0;
}

int COskaArchiveFileList::Find(const std::string& path) const {
    if (path.empty()) return -1;
    std::string key = path;
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c == '/')
            c = '\\';
    }
    // A name holds at most 71 characters before its NUL; an embedded NUL in the key never matches.
    if (key.size() >= sizeof(stArchiveEntry::Name) || key.find('\0') != std::string::npos) return -1;
    for (size_t i = 0; i < Entries.size(); ++i) {
        const stArchiveEntry& e = Entries[i];
        if (e.Name[key.size()] != '\0' || std::memcmp(e.Name, key.data(), key.size()) != 0) continue;
        // Data outside the archive file: the entry counts as missing.
        if (static_cast<uint64_t>(e.Offset) + e.Size > static_cast<uint64_t>(FileSize)) continue;
        return static_cast<int>(i);
    }
    return -1;
}

IReadFile* COskaArchiveFileList::Open(const std::string& path, int useCache, int blockRead, int async,
                                      stOpenFailure* failure) const {
    int index = Find(path);
    if (index < 0) return nullptr;
    // Every opened entry has its own OS handle, so readers on different threads never share a position.
    RawFileHandle handle = OpenUsableRawFile(ArchivePath, useCache, blockRead, async, failure);
    if (!handle) return nullptr;
    const stArchiveEntry& e = Entries[static_cast<size_t>(index)];
    int64_t start = e.Offset;
    int64_t end = start + static_cast<int64_t>(e.Size);
    auto* reader = new SyncLimitDirectReadFile(handle, ArchivePath, start, end);
    if (SeekRawFile(handle, start, 0) != 0) {
        // A reader that cannot reach its data is no file: report nothing found.
        delete reader;
        return nullptr;
    }
    return reader;
}

// ---- Refused-name lists ----------------------------------------------------------------------

// Reads "compression.dat" into the map. Garbage gives an empty or partial map, never a crash.
void LoadCompressionList(IReadFile* file, std::unordered_map<std::string, stCompressedFile>& names) {
    names.max_load_factor(1.0f);
    names.rehash(8);
    if (!file || !file->IsOpen()) return;
    int64_t size = file->GetSize();
    if (size <= 0 || size > MaxCompressionListBytes) return;
    std::vector<char> data(static_cast<size_t>(size));
    if (file->Read(data.data(), static_cast<uint32_t>(data.size())) != data.size()) return;

    // Every array element, string byte and nesting level costs at least one byte of input, so limits
    // equal to the data size bound the unpacker's allocations by the data it was given.
    const size_t n = data.size();
    msgpack::unpack_limit limit(n, n, n, n, n, 64);
    msgpack::object_handle handle;
    try {
        size_t offset = 0;
        handle = msgpack::unpack(data.data(), n, offset, nullptr, nullptr, limit);
    } catch (const std::exception&) {
        return;
    }
    const msgpack::object& root = handle.get();
    if (root.type != msgpack::type::ARRAY) return;
    auto isU32 = [](const msgpack::object& o) {
        return o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= 0xFFFFFFFFull;
    };
    for (uint32_t i = 0; i < root.via.array.size; ++i) {
        const msgpack::object& element = root.via.array.ptr[i];
        if (element.type != msgpack::type::ARRAY) break;
        const msgpack::object_array& items = element.via.array;
        std::string rawName;
        stCompressedFile record;
        if (items.size > 0) {
            const msgpack::object& name = items.ptr[0];
            if (name.type == msgpack::type::STR)
                rawName.assign(name.via.str.ptr, name.via.str.size);
            else if (name.type == msgpack::type::BIN)
                rawName.assign(name.via.bin.ptr, name.via.bin.size);
            else
                break;
        }
        if (items.size > 1) {
            if (!isU32(items.ptr[1])) break;
            record.ValueA = static_cast<uint32_t>(items.ptr[1].via.u64);
        }
        if (items.size > 2) {
            if (!isU32(items.ptr[2])) break;
            record.ValueB = static_cast<uint32_t>(items.ptr[2].via.u64);
        }
        // Names are code page 932 text; the game's paths are UTF-8.
        std::string cString(rawName.c_str());
        if (!cString.empty()) {
            int bytes = ConvertStringCodePage(932, cString.c_str(), 65001, nullptr, 0);
            if (bytes <= 0) continue;  // not CP932 text: it can name no path
            std::vector<char> utf8(static_cast<size_t>(bytes));
            if (ConvertStringCodePage(932, cString.c_str(), 65001, utf8.data(), utf8.size()) <= 0) continue;
            record.Name.assign(utf8.data());
        }
        std::string key = record.Name;
        names.emplace(std::move(key), std::move(record));
    }
}

namespace {

// The refused names an archive holds in its own "compression.dat".
void ReadArchiveNames(const COskaArchiveFileList& archive,
                      std::unordered_map<std::string, stCompressedFile>& names) {
    std::unique_ptr<IReadFile> listFile(archive.Open("compression.dat", 0, 1, 0));
    LoadCompressionList(listFile.get(), names);
}

void BuildFoldedIndex(stMount& mount) {
    if (mount.Folder.empty()) return;
    std::vector<std::string> files;
    if (!ListFolderFiles(mount.Folder, files, MaxFoldedFiles)) return;
    mount.FoldedNames.reserve(files.size());
    for (const std::string& rel : files) mount.FoldedNames.emplace(FoldCase(rel), rel);
}

}  // namespace

cLateArchive::eState cLateArchive::Try(std::shared_ptr<const stRead>* read, stOpenFailure* failure) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Settled) {
        auto list = std::make_shared<COskaArchiveFileList>(m_Path);
        stOpenFailure failed;
        if (list->Load(&failed)) {
            auto now = std::make_shared<stRead>();
            now->Archive = list;
            ReadArchiveNames(*list, now->CompressedNames);
            m_Read = std::move(now);
        } else if (failed.Number != 0) {
            if (failure) *failure = std::move(failed);
            return eState::Failed;
        }
        m_Settled = true;
    }
    if (!m_Read) return eState::Absent;
    if (read) *read = m_Read;
    return eState::Read;
}

}  // namespace Vorlen::File

using namespace Vorlen::File;

// ---- Mounting --------------------------------------------------------------------------------

void RegisterMountSlot(int slot, const std::string& folder, const std::string& archive) {
    if (g_RegistrationClosed || slot < 0 || slot >= MountSlotCount) return;
    stMountSlot& s = g_MountSlots[slot];
    s.Folder = Slashes(folder);
    if (!s.Folder.empty() && s.Folder.back() != '/') s.Folder += '/';
    s.Archive = Slashes(archive);
}

void MountSlot(int slot) {
    std::unique_lock<std::shared_mutex> lock(MountsMutex());
    g_RegistrationClosed = true;
    if (slot < 0 || slot >= MountSlotCount) return;
    const stMountSlot& s = g_MountSlots[slot];
    std::shared_ptr<cLateArchive> late;
    if (!s.Archive.empty()) {
        std::string path = g_BasePath.empty() ? s.Archive : g_BasePath + "/" + s.Archive;
        auto list = std::make_shared<COskaArchiveFileList>(path);
        stOpenFailure failure;
        if (list->Load(&failure)) {
            stMount mount;
            mount.Archive = list;
            mount.Folder = s.Folder;
            ReadArchiveNames(*list, mount.CompressedNames);
            BuildFoldedIndex(mount);
            g_Mounts.push_back(std::move(mount));
            return;
        }
        // It stands there but would not open: its files would come before its folder's, so it is tried again.
        if (failure.Number != 0) late = std::make_shared<cLateArchive>(path);
    }
    if (s.Folder.empty() && !late) return;
    stMount mount;
    mount.Folder = s.Folder;
    mount.Late = late;
    if (!s.Folder.empty()) {
        std::string listPath = s.Folder + "compression.dat";
        RawFileHandle raw = OpenUsableRawFile(listPath, 0, 1, 0);
        if (raw) {
            SyncDirectReadFile listFile(raw, listPath);
            LoadCompressionList(&listFile, mount.CompressedNames);
        } else {
            LoadCompressionList(nullptr, mount.CompressedNames);
        }
        BuildFoldedIndex(mount);
    }
    g_Mounts.push_back(std::move(mount));
}

void UnmountAll() {
    std::unique_lock<std::shared_mutex> lock(MountsMutex());
    g_BasePath.clear();
    g_Mounts.clear();
}

void ResetFileSystemForTests() {
    UnmountAll();
    std::unique_lock<std::shared_mutex> lock(MountsMutex());
    for (stMountSlot& s : g_MountSlots) s = stMountSlot{};
    Vorlen::File::g_RegistrationClosed = false;
}

// ---- Opening files ---------------------------------------------------------------------------

bool IsSafeGameDataPath(const std::string& path) {
    if (path.empty()) return true;
    if (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find_first_of("/\\", begin);
        if (end == std::string::npos) end = path.size();
        if (path.compare(begin, end - begin, "..") == 0) return false;
        begin = end + 1;
    }
    return true;
}

namespace {

// The search of VfsOpen, under the shared lock of the mounts: the reader, or null with failed.Number 0 when
// nothing was found, or with the reason of a file that stands there but would not open.
IReadFile* SearchMounts(const std::string& full, int useCache, int blockRead, int async, ePathOrigin origin,
                        stOpenFailure& failed) {
    const bool fromData = origin == ePathOrigin::GameData;
    if (fromData && !IsSafeGameDataPath(full)) return nullptr;

    // A full path below the game folder is searched by its part relative to the folder. The base
    // must be followed by a separator: "/games/nuku2/x" is not below "/games/nuku".
    bool hasRelative = false;
    std::string relative;
    if (!g_BasePath.empty() && full.size() > g_BasePath.size() &&
        full.compare(0, g_BasePath.size(), g_BasePath) == 0 &&
        (full[g_BasePath.size()] == '/' || full[g_BasePath.size()] == '\\')) {
        hasRelative = true;
        relative = full.substr(g_BasePath.size() + 1);
    }
    const bool absolute =
        !full.empty() && (full[0] == '/' || full[0] == '\\' || full.find(':') != std::string::npos);
    const std::string key = absolute ? relative : full;

    if (!absolute || hasRelative) {
        const std::string slashKey = Slashes(key);
        for (const stMount& mount : g_Mounts) {
            const COskaArchiveFileList* archive = mount.Archive.get();
            const std::unordered_map<std::string, stCompressedFile>* refused = &mount.CompressedNames;
            std::shared_ptr<const cLateArchive::stRead> late;
            if (mount.Late) {
                const cLateArchive::eState state = mount.Late->Try(&late, &failed);
                if (state == cLateArchive::eState::Failed) return nullptr;
                if (state == cLateArchive::eState::Read) {
                    archive = late->Archive.get();
                    refused = &late->CompressedNames;
                }
            }
            if (refused->count(slashKey) != 0) return nullptr;
            if (archive) {
                if (IReadFile* reader = archive->Open(key, useCache, blockRead, async, &failed))
                    return reader;
                if (failed.Number != 0) return nullptr;
            }
            if (mount.Folder.empty()) continue;
            std::string onDisk = mount.Folder + slashKey;
            RawFileHandle raw = OpenUsableRawFile(onDisk, useCache, blockRead, async, &failed);
            if (!raw && failed.Number == 0) {
                // The game's paths may differ in case from the files on this case-sensitive disk.
                // (Not the same name again: what stands there was refused already.)
                auto it = mount.FoldedNames.find(FoldCase(slashKey));
                if (it != mount.FoldedNames.end() && it->second != slashKey) {
                    onDisk = mount.Folder + it->second;
                    raw = OpenUsableRawFile(onDisk, useCache, blockRead, async, &failed);
                }
            }
            if (raw) return new SyncDirectReadFile(raw, mount.Folder + key);
            if (failed.Number != 0) return nullptr;
        }
    }
    // Paths from game data never leave the mounts.
    if (fromData) return nullptr;
    RawFileHandle raw = OpenUsableRawFile(full, useCache, blockRead, async, &failed);
    return raw ? new SyncDirectReadFile(raw, full) : nullptr;
}

}  // namespace

IReadFile* VfsOpen(const char* path, int useCache, int blockRead, int async, ePathOrigin origin,
                   stOpenFailure* failure) {
    stOpenFailure failed;
    IReadFile* reader = nullptr;
    if (path) {
        std::shared_lock<std::shared_mutex> lock(MountsMutex());
        reader = SearchMounts(path, useCache, blockRead, async, origin, failed);
    }
    if (failure) {
        if (reader)
            *failure = stOpenFailure{};
        else if (failed.Number != 0)
            *failure = std::move(failed);
        else
            *failure = {ENOENT, std::strerror(ENOENT)};
    }
    return reader;
}

// ---- The kit's file-stream hook -------------------------------------------------------------

namespace {

thread_local bool t_GameDataOpens = false;

IReadFile* AsReader(void* stream) { return static_cast<IReadFile*>(stream); }

void* StreamOpen(const char* path, int useCache, int blockRead, int async) {
    return VfsOpen(path, useCache, blockRead, async,
                   t_GameDataOpens ? ePathOrigin::GameData : ePathOrigin::Program);
}
int StreamClose(void* stream) {
    delete AsReader(stream);
    return 0;
}
int64_t StreamTell(void* stream) { return stream ? AsReader(stream)->Tell() : -1; }
int StreamSeek(void* stream, int64_t offset, int origin) {
    return stream && AsReader(stream)->Seek(offset, origin) ? 0 : -1;
}
size_t StreamRead(void* buffer, size_t size, size_t count, void* stream) {
    if (!stream || size == 0 || !buffer) return 0;
    count = std::min(count, SIZE_MAX / size);
    size_t total = size * count;
    size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < total) {
        uint32_t chunk = static_cast<uint32_t>(std::min<size_t>(total - done, 0x40000000u));
        uint32_t got = AsReader(stream)->Read(out + done, chunk);
        done += got;
        if (got < chunk) break;
    }
    return done / size;  // whole elements
}
int StreamEof(void* stream) { return !stream || AsReader(stream)->IsEOF() ? -1 : 0; }
int StreamIdleCheck(void*) { return 1; }
int StreamChDir(const char* path) { return path && os::ChangeCurrentFolder(Slashes(path)) ? 0 : -1; }
int StreamGetDir(std::string* out) {
    if (!out) return -1;
    *out = os::GetCurrentFolder();
    return out->empty() ? -1 : 0;
}
int StreamFindFirst(const char*, void*) { return -1; }
int StreamFindNext(void*, void*) { return -1; }
int StreamFindClose(void*) { return -1; }

}  // namespace

FileStreamCallbacks MakeVfsStreamCallbacks() {
    FileStreamCallbacks callbacks;
    callbacks.Open = StreamOpen;
    callbacks.Close = StreamClose;
    callbacks.Tell = StreamTell;
    callbacks.Seek = StreamSeek;
    callbacks.Read = StreamRead;
    callbacks.Eof = StreamEof;
    callbacks.IdleCheck = StreamIdleCheck;
    callbacks.ChDir = StreamChDir;
    callbacks.GetDir = StreamGetDir;
    callbacks.FindFirst = StreamFindFirst;
    callbacks.FindNext = StreamFindNext;
    callbacks.FindClose = StreamFindClose;
    return callbacks;
}

void InstallVfsStreamCallbacks() { SetFileStreamCallbacks(MakeVfsStreamCallbacks()); }

cGameDataOpenScope::cGameDataOpenScope() : m_Outer(t_GameDataOpens) { t_GameDataOpens = true; }
cGameDataOpenScope::~cGameDataOpenScope() { t_GameDataOpens = m_Outer; }
