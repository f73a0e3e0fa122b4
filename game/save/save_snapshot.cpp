// The save snapshot: each file's record as last packed and its packed pieces, kept for the quit signals'
// grace, which joins and writes them.
#include "game/save/save_snapshot.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "game/save/save_data.h"
#include "game/save/save_folder.h"
#include "platform/kit_core.h"

namespace {

// How long the grace waits for a save of the game's own, which holds the save folder: three files written
// and flushed take well under this on a slow disk.
constexpr auto kSaveFolderWait = std::chrono::seconds(5);

// One file of the snapshot. Next is the live record brought up to date element by element and stamped;
// Packed is the record as last packed, Pieces its packed bytes (CopyChangedElements). Only what changed is
// copied or packed: copying or joining the whole of save.dat (about 380 KB in memory, 100 KB packed) every
// snapshot would cost more than the rest together. Kept (the pieces of the snapshot kept, shared with Pieces
// where nothing changed since) and WritesAtKeep are what the grace reads: guarded by SaveFolderLock.
template <typename Record>
struct stSnapshotFile {
    explicit stSnapshotFile(const char* name) : Name(name) {}

    const char* Name;
    std::unique_ptr<Record> Next;  // CSaveData is about 380 KB: these live on the heap
    std::unique_ptr<Record> Packed;
    std::vector<SaveFilePiece> Pieces;
    std::vector<SaveFilePiece> Kept;  // empty: none yet
    uint64_t WritesAtKeep = 0;        // SaveFolderFileWrites of the file when Kept was kept

    // Packs `live`, stamped by `stamp` on the copy, into Pieces. False when the machine had no memory for
    // it: what was packed before is forgotten then, and the next take packs everything again.
    template <typename Stamp>
    bool Pack(const Record& live, Stamp stamp) {
        try {
            if (!Next) Next = std::make_unique<Record>(live);
            if (!Packed) Packed = std::make_unique<Record>(live);
            CopyChangedElements(live, *Next, nullptr);
            stamp(*Next);
            CopyChangedElements(*Next, *Packed, &Pieces);
            return true;
        } catch (const std::bad_alloc&) {
            Pieces.clear();
            return false;
        }
    }

    // Under SaveFolderLock: the pieces packed last become the ones kept (shared, not copied).
    void Keep() {
        Kept = Pieces;
        WritesAtKeep = SaveFolderFileWrites(Name);
    }

    // Under SaveFolderLock, on the grace's thread: writes the bytes kept unless the game has written the file
    // since. False when it was not written.
    bool Write(long frame) const {
        if (Kept.empty()) return false;
        if (SaveFolderFileWrites(Name) != WritesAtKeep) {
            KitLog("save: %s was written by the game after frame %ld; left as it is", Name, frame);
            return true;
        }
        std::vector<uint8_t> bytes;
        try {
            size_t size = 0;
            for (const SaveFilePiece& piece : Kept) size += piece->size();
            bytes.reserve(size);
            for (const SaveFilePiece& piece : Kept) bytes.insert(bytes.end(), piece->begin(), piece->end());
        } catch (const std::bad_alloc&) {
            ReportSaveFolderFileNotPacked(Name);
            return false;
        }
        return WriteSaveFolderFile(Name, bytes);
    }

    void Reset() {
        Next.reset();
        Packed.reset();
        Pieces.clear();
        Kept.clear();
        WritesAtKeep = 0;
    }
};

struct stSnapshot {
    // In the order the shutdown writes them: the settings first, then the slots, then the results.
    stSnapshotFile<CGlobalSaveData> Settings{"globalsave.dat"};
    stSnapshotFile<CSaveData> Slots{"save.dat"};
    stSnapshotFile<stResultSaveData> Results{"resultsave2.dat"};
    long Frame = 0;      // the frame the kept bytes are of; guarded by SaveFolderLock
    bool Taken = false;  // guarded by SaveFolderLock
};
stSnapshot& Snapshot() {
    static stSnapshot snapshot;
    return snapshot;
}

}  // namespace

void TakeSaveSnapshot(long frame) {
    stSnapshot& s = Snapshot();
    // The slots' stamp also reads the current slot and the money in hand, which the file does not hold, so
    // the copy of its elements does not bring them.
    const auto stampSlots = [](CSaveData& d) {
        d.Slot = g_SaveData.Slot;
        d.Money = g_SaveData.Money;
        d.StampCurrentSlot();
    };
    const bool packed = s.Settings.Pack(g_GlobalSave, [](CGlobalSaveData& d) { d.StampCurrentSlot(); }) &&
                        s.Slots.Pack(g_SaveData, stampSlots) &&
                        s.Results.Pack(g_ResultSaveData, [](stResultSaveData&) {});
    // A snapshot that could not be made whole leaves the one before in place: the three files stay of one
    // frame.
    if (!packed) return;
    const std::lock_guard hold(SaveFolderLock());
    s.Settings.Keep();
    s.Slots.Keep();
    s.Results.Keep();
    s.Frame = frame;
    s.Taken = true;
}

bool WriteSaveSnapshot() {
    std::unique_lock hold(SaveFolderLock(), std::defer_lock);
    if (!hold.try_lock_for(kSaveFolderWait)) {
        KitLog(
            "save: a save of the game's own still holds the save folder; the saves of a recent frame are not "
            "written");
        return false;
    }
    const stSnapshot& s = Snapshot();
    if (!s.Taken) {
        KitLog("save: no frame has ended yet: there are no saves of a recent frame to write");
        return false;
    }
    bool ok = s.Settings.Write(s.Frame);
    ok = s.Slots.Write(s.Frame) && ok;
    ok = s.Results.Write(s.Frame) && ok;
    KitLog("save: the saves as they stood at the end of frame %ld %s", s.Frame,
           ok ? "written" : "written but for the files above");
    return ok;
}

void ResetSaveSnapshotForTests() {
    stSnapshot& s = Snapshot();
    const std::lock_guard hold(SaveFolderLock());
    s.Settings.Reset();
    s.Slots.Reset();
    s.Results.Reset();
    s.Frame = 0;
    s.Taken = false;
}
