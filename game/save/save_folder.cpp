// The files the game replaces in its save folder: what this run last found under each name, the read that
// notes it and the one write that replaces them.
#include "game/save/save_folder.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "platform/kit_core.h"
#include "platform/os.h"
#include "platform/os_file.h"

namespace {

// A real save.dat is about 100 KB and stays under 1 MB even with every value at full width.
constexpr size_t kMaxSaveFileBytes = 4u << 20;

// Every file the game replaces in the save folder, with the most it reads of it. Nothing else there is ever
// replaced: the log is appended to and the share settings are only read.
struct stFolderFile {
    const char* Name;
    size_t MaxBytes;
};
constexpr stFolderFile kFolderFiles[] = {
    {"save.dat", kMaxSaveFileBytes},
    {"globalsave.dat", kMaxSaveFileBytes},
    {"resultsave2.dat", kMaxSaveFileBytes},
    {"KeyMap.ini", os::kMaxIniBytes},
};

const stFolderFile* FolderFile(const char* name) {
    for (const stFolderFile& f : kFolderFiles) {
        if (std::strcmp(f.Name, name) == 0) return &f;
    }
    return nullptr;
}

// A file kept beside another takes the lowest free NAME.kept-N up to this. A keep is a second name or a
// rename, never a copy, so the kept files cost the game no room; the bound only ends the look-ups in a
// folder where every name is taken (the save is then refused, and said).
constexpr int kMaxKeptNames = 99;

// What stood under a name, as the run last saw it.
//
// A file is known by its bytes (their length and 64-bit FNV-1a hash), not by its identity (device, inode)
// and size: the atomic write's rename gives every write of any writer a new inode, and a freed inode number
// is soon given to a new file, so a second copy of the game writing the same folder can leave a file of
// the recorded identity and size with other bytes; a network or removable folder that goes and comes back
// may show new inode numbers for the same file, and a folder put back from a copy holds the same bytes in
// new files. The bytes tell what matters: whether the file there holds what the run read or wrote. It costs
// one read of the file before each write of it (save.dat about 100 KB), at a save, never in a frame.
enum class eSeen {
    Unseen,   // neither read nor written by this run
    Nothing,  // no file there
    Bytes,    // a plain file of Size bytes whose hash is Hash
    NoSave,   // something that is no save: no plain file (a folder, a pipe, a device, a link loop), or a file
              // larger than any such file
    Unknown,  // something the machine would not let the game read (no permission, no descriptor, I/O error)
};
struct stSight {
    eSeen Seen = eSeen::Unseen;
    uint64_t Size = 0;
    uint64_t Hash = 0;
};

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

stSight BytesSight(const std::vector<uint8_t>& bytes) { return {eSeen::Bytes, bytes.size(), Fnv1a(bytes)}; }

// Whether two sights are of the same file. A sight that knows nothing (never seen, or not readable)
// matches none: what stands there then can only be kept.
bool Same(const stSight& a, const stSight& b) {
    if (a.Seen != b.Seen) return false;
    switch (a.Seen) {
        case eSeen::Nothing:
        case eSeen::NoSave:
            return true;
        case eSeen::Bytes:
            return a.Size == b.Size && a.Hash == b.Hash;
        default:
            return false;
    }
}

// What the last read of a file made of it, and so what its next write may do.
enum class eReadOutcome {
    // Read, or nothing there: the next write replaces or creates it.
    Usable,
    // There but no save of this game: bytes that do not parse (damaged, another version), larger than any
    // save, or no plain file. The next write first moves it aside to NAME.unreadable, so the player's file
    // never vanishes under the game's.
    SetAside,
    // There, but the machine would not let it be read (no descriptor left, no read permission, an I/O error,
    // no memory), or its folder was missing or no folder so that nobody can say what is there: it may well
    // be a good save, so it stays under its name and no write replaces it until a later read gets its bytes
    // (at a later start, or a read again in this run).
    NotRead,
};

// Each file of the save folder as this run knows it, by path (a test moves the save folder).
struct stFileRecord {
    std::string Path;
    eReadOutcome Outcome = eReadOutcome::Usable;
    std::string Reason;  // NotRead: why
    stSight Last;        // what stood there at the last read or write, or after the last keep
};

// The one lock of the save folder's files: the frame's saves and the last saves of a quit may come from two
// threads, and a read, a look, a keep and a write of a file must not interleave with another's.
std::mutex& FolderLock() {
    static std::mutex lock;
    return lock;
}
std::vector<stFileRecord>& Records() {
    static std::vector<stFileRecord> records;
    return records;
}

stFileRecord& RecordOf(const std::string& path) {
    for (stFileRecord& r : Records()) {
        if (r.Path == path) return r;
    }
    Records().push_back({path, eReadOutcome::Usable, {}, {}});
    return Records().back();
}

// The folder of a save file's path, without the trailing separator.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Empty when the save folder of path is a folder; else why no look in it can tell what stands under a name
// there. The system reports a missing folder and a missing file alike (ENOENT), and a folder that is a file
// as a missing name (ENOTDIR): a read that found nothing says "no such file" only in a folder that is there.
std::string FolderFault(const std::string& path) {
    const std::string folder = FolderOf(path);
    if (os::IsDirectory(folder)) return {};
    switch (os::KindOfPath(folder)) {
        case os::ePathKind::Missing:
            return "its folder " + folder + " is missing";
        case os::ePathKind::Unknown:
            return "its folder " + folder + " cannot be looked at";
        default:
            return "its folder " + folder + " is not a folder";
    }
}

// What stands under path now, read as the read of the game reads it.
stSight Look(const std::string& path, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    switch (os::ReadWholeFile(path, maxBytes, bytes)) {
        case os::eReadFileResult::Ok:
            return BytesSight(bytes);
        case os::eReadFileResult::NotFound:
            return {eSeen::Nothing};
        case os::eReadFileResult::TooLarge:
            return {eSeen::NoSave};
        case os::eReadFileResult::Unopenable:
            // With no descriptor left even a missing name cannot be opened: the look-up tells.
            switch (os::KindOfPath(path)) {
                case os::ePathKind::Missing:
                    return {eSeen::Nothing};
                case os::ePathKind::NotAPlainFile:
                    return {eSeen::NoSave};
                default:
                    return {eSeen::Unknown};
            }
        case os::eReadFileResult::ReadError:
            break;
    }
    return {eSeen::Unknown};
}

void Note(stFileRecord& record, eReadOutcome outcome, const stSight& sight, const std::string& reason = {}) {
    record.Outcome = outcome;
    record.Last = sight;
    record.Reason = reason;
}

// Why what stands under a name now is not what the run last saw there.
std::string WhyAnother(const stSight& last, const stSight& now) {
    if (now.Seen == eSeen::Unknown)
        return "it cannot be read to tell whether it is the file this run last saw";
    switch (last.Seen) {
        case eSeen::Unseen:
            return "this run has not read it";
        case eSeen::Nothing:
            return "this run found no file there";
        default:
            return "it is not the file this run last read or wrote";
    }
}

enum class eKeep { Kept, NothingThere, NoFreeName, Failed };

// Gives what stands under path the lowest free name path + suffix + N (N from 1 to kMaxKeptNames), never
// replacing anything. linkFirst: a second name, so that the file still stands under path until the write
// that follows replaces it (a crash or a failed write between the two leaves it under both names); where
// no second name can be made (a folder, a file system without hard links) it is renamed. Otherwise it is
// renamed, and path is free.
eKeep KeepBeside(const std::string& path, const char* suffix, bool linkFirst, std::string& kept,
                 std::string& error) {
    bool link = linkFirst;
    for (int n = 1; n <= kMaxKeptNames; ++n) {
        kept = path + suffix + std::to_string(n);
        if (link) {
            switch (os::LinkFile(path, kept, &error)) {
                case os::eLinkFileResult::Linked:
                    return eKeep::Kept;
                case os::eLinkFileResult::TargetTaken:
                    continue;
                case os::eLinkFileResult::SourceMissing:
                    return eKeep::NothingThere;
                case os::eLinkFileResult::Unsupported:
                    link = false;
                    break;
                case os::eLinkFileResult::Failed:
                    return eKeep::Failed;
            }
        }
        switch (os::MoveFile(path, kept, &error)) {
            case os::eMoveFileResult::Moved:
                return eKeep::Kept;
            case os::eMoveFileResult::TargetTaken:
                continue;
            case os::eMoveFileResult::SourceMissing:
                return eKeep::NothingThere;
            case os::eMoveFileResult::Failed:
                return eKeep::Failed;
        }
    }
    return eKeep::NoFreeName;
}

// A file that stood under a save file's name and was kept beside it: the save went ahead, but the player is
// told where the other file went, as a failed save is told.
void ReportKept(const std::string& text) {
    KitLog("%s", text.c_str());
    os::WriteStandardError(text + "\n");
    NoteSaveFileKept();
}

// Before a write over another file than the one the run last saw there: keeps it as NAME.kept-N. False
// when it could not be kept, and then the write must not happen.
bool KeepAnother(stFileRecord& record, const stSight& now) {
    const std::string& path = record.Path;
    const std::string why = WhyAnother(record.Last, now);
    std::string kept, error;
    switch (KeepBeside(path, ".kept-", true, kept, error)) {
        case eKeep::Kept:
            ReportKept("save: " + path + " was not written over: " + why + "; it is kept as " + kept);
            // Kept: the name may be written over now, also by a later save if this write fails.
            Note(record, eReadOutcome::Usable, now);
            return true;
        case eKeep::NothingThere:
            return true;
        case eKeep::NoFreeName:
            ReportSaveFailure("save: " + path + " is not written: " + why + ", and no name from " + path +
                              ".kept-1 to .kept-" + std::to_string(kMaxKeptNames) +
                              " is free to keep it; it is left as it is and this run's changes to it are not "
                              "saved");
            return false;
        case eKeep::Failed:
            break;
    }
    ReportSaveFailure("save: " + path + " is not written: " + why + ", and it could not be kept (" + error +
                      "); it is left as it is and this run's changes to it are not saved");
    return false;
}

// Before the first write over a file set aside: renames it to path + ".unreadable". What stands under that
// name already (an earlier run's, or this run's) is not replaced: it is kept beside it as
// NAME.unreadable.kept-N first. A folder with something in it is the exception: a rename never replaced
// one, so it stays as it is and this file stays in the way. False when the file is still in the way, and
// then the write must not happen.
bool MoveUnreadableAside(stFileRecord& record) {
    const std::string& path = record.Path;
    const std::string aside = path + ".unreadable";
    std::string error;
    if (os::IsFolderWithEntries(aside)) {
        error = aside + " is a folder with something in it";
    } else {
        std::string older;
        if (KeepBeside(aside, ".kept-", false, older, error) == eKeep::Kept)
            KitLog("save: %s from before kept as %s", aside.c_str(), older.c_str());
        switch (os::MoveFile(path, aside, &error)) {
            case os::eMoveFileResult::Moved:
                KitLog("save: %s could not be read; kept as %s", path.c_str(), aside.c_str());
                Note(record, eReadOutcome::Usable, {eSeen::Nothing});
                return true;
            case os::eMoveFileResult::SourceMissing:
                return true;
            case os::eMoveFileResult::TargetTaken:
                error = aside + " is taken";
                break;
            case os::eMoveFileResult::Failed:
                break;
        }
    }
    ReportSaveFailure("save: could not move " + path + " aside (" + error + "); it is not overwritten");
    return false;
}

// The line of a write of path that failed for `error`. A failed write changes nothing under the name, and
// the line says what stands there; a save folder that is no folder has a line of its own.
std::string WriteFailureLine(const std::string& path, const std::string& error) {
    const std::string folder = FolderOf(path);
    if (os::PathExists(folder) && !os::IsDirectory(folder)) {
        return "save: could not write " + path + ": the save folder " + folder + " is not a folder (" +
               std::strerror(ENOTDIR) + "); nothing was written";
    }
    if (os::KindOfPath(folder) == os::ePathKind::Missing) {
        return "save: could not write " + path + " (" + error + "): the save folder " + folder +
               " is missing; nothing was written";
    }
    std::string line = "save: could not write " + path + " (" + error + "); ";
    switch (os::KindOfPath(path)) {
        case os::ePathKind::Missing:
            return line + "there was no previous file";
        case os::ePathKind::Unknown:
            return line + "nothing under its name was changed";
        default:
            return line + "the previous file is kept";
    }
}

}  // namespace

eSaveFolderRead ReadSaveFolderFile(const char* name, std::vector<uint8_t>& bytes, std::string* error) {
    bytes.clear();
    const std::string path = SaveFilePath(name);
    const stFolderFile* file = FolderFile(name);
    if (file == nullptr) {
        KitLog("save: %s is no file of the save folder; not read", path.c_str());
        if (error) *error = "no file of the save folder";
        return eSaveFolderRead::NotRead;
    }
    std::lock_guard<std::mutex> lock(FolderLock());
    stFileRecord& record = RecordOf(path);
    std::string reason;
    switch (os::ReadWholeFile(path, file->MaxBytes, bytes, &reason)) {
        case os::eReadFileResult::Ok:
            Note(record, eReadOutcome::Usable, BytesSight(bytes));
            return eSaveFolderRead::Read;
        case os::eReadFileResult::NotFound:
            reason.clear();
            break;
        case os::eReadFileResult::TooLarge:
            KitLog("save: %s is too large; ignored", path.c_str());
            Note(record, eReadOutcome::SetAside, {eSeen::NoSave});
            if (error) *error = reason;
            return eSaveFolderRead::TooLarge;
        case os::eReadFileResult::Unopenable: {
            // Only what is no plain file at all is set aside; a plain file the machine would not open (no
            // descriptor left, no permission, an I/O error) may be the player's good save. With no descriptor
            // left even a missing name cannot be opened: the look-up tells.
            const os::ePathKind kind = os::KindOfPath(path);
            if (kind == os::ePathKind::NotAPlainFile) {
                KitLog("save: %s cannot be opened (%s); ignored, and kept by the next save", path.c_str(),
                       reason.c_str());
                Note(record, eReadOutcome::SetAside, {eSeen::NoSave});
                if (error) *error = reason;
                return eSaveFolderRead::NoFile;
            }
            if (kind == os::ePathKind::Missing) {
                reason.clear();
                break;
            }
            KitLog(
                "save: %s cannot be opened (%s); left as it is, and no save writes over it until it has "
                "been read",
                path.c_str(), reason.c_str());
            Note(record, eReadOutcome::NotRead, {eSeen::Unknown}, reason);
            if (error) *error = reason;
            return eSaveFolderRead::NotRead;
        }
        case os::eReadFileResult::ReadError:
            KitLog(
                "save: %s could not be read (%s); left as it is, and no save writes over it until it has "
                "been read",
                path.c_str(), reason.c_str());
            Note(record, eReadOutcome::NotRead, {eSeen::Unknown}, reason);
            if (error) *error = reason;
            return eSaveFolderRead::NotRead;
    }
    // Nothing under the name: missing only in a folder that is there. In a folder that is gone for a moment,
    // or that something else stands in for, the file may be there again when the folder is back.
    if (const std::string fault = FolderFault(path); !fault.empty()) {
        KitLog(
            "save: %s cannot be opened (%s); left as it is, and no save writes over it until it has been "
            "read",
            path.c_str(), fault.c_str());
        Note(record, eReadOutcome::NotRead, {eSeen::Unknown}, fault);
        if (error) *error = fault;
        return eSaveFolderRead::NotRead;
    }
    Note(record, eReadOutcome::Usable, {eSeen::Nothing});
    return eSaveFolderRead::Missing;
}

void NoteSaveFolderFileSetAside(const char* name) {
    std::lock_guard<std::mutex> lock(FolderLock());
    RecordOf(SaveFilePath(name)).Outcome = eReadOutcome::SetAside;
}

void NoteSaveFolderFileNotRead(const char* name, const std::string& reason) {
    std::lock_guard<std::mutex> lock(FolderLock());
    stFileRecord& record = RecordOf(SaveFilePath(name));
    record.Outcome = eReadOutcome::NotRead;
    record.Reason = reason;
}

bool WriteSaveFolderFile(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = SaveFilePath(name);
    const stFolderFile* file = FolderFile(name);
    if (file == nullptr) {
        ReportSaveFailure("save: " + path + " is no file of the save folder; not written");
        return false;
    }
    std::lock_guard<std::mutex> lock(FolderLock());
    stFileRecord& record = RecordOf(path);
    // A save folder that is no folder: nothing can be written into it, whatever its reads found.
    const std::string folder = FolderOf(path);
    if (os::PathExists(folder) && !os::IsDirectory(folder)) {
        ReportSaveFailure(WriteFailureLine(path, std::strerror(ENOTDIR)));
        return false;
    }
    // A file that is there but was not read is never written over: the run's changes to it are lost instead.
    if (record.Outcome == eReadOutcome::NotRead) {
        ReportSaveFailure("save: " + path + " is not written: it could not be read (" + record.Reason +
                          "), so it is left as it is and this run's changes to it are not saved");
        return false;
    }
    const stSight now = Look(path, file->MaxBytes);
    if (now.Seen != eSeen::Nothing) {
        if (record.Outcome == eReadOutcome::SetAside && Same(record.Last, now)) {
            if (!MoveUnreadableAside(record)) return false;
        } else if (!Same(record.Last, now) && !KeepAnother(record, now)) {
            return false;
        }
    }
    std::string error;
    std::string note;
    const bool written = os::WriteFileAtomic(path, bytes.data(), bytes.size(), &error, &note);
    if (!note.empty()) KitLog("save: writing %s: %s", path.c_str(), note.c_str());
    if (!written) {
        ReportSaveFailure(WriteFailureLine(path, error));
        return false;
    }
    Note(record, eReadOutcome::Usable, BytesSight(bytes));
    return true;
}

void ReportSaveFolderFileNotPacked(const char* name) {
    ReportSaveFailure(WriteFailureLine(SaveFilePath(name), "no memory to pack it"));
}

void ReportSaveFailure(const std::string& text) {
    KitLog("%s", text.c_str());
    os::WriteStandardError(text + "\n");
    NoteSaveFailure();
}

void ForgetSaveFolderFilesForTests() {
    std::lock_guard<std::mutex> lock(FolderLock());
    Records().clear();
}
