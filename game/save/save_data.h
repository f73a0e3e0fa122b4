// The three save files in the save folder: the save slots ("save.dat", CSaveData), the settings shared by
// all slots ("globalsave.dat", CGlobalSaveData) and the run's result statistics ("resultsave2.dat",
// written only). Each file is the msgpack unsigned 20180829 followed by one record array, fields by position.
// The files are read and replaced through the save folder's one read and write (save_folder.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

constexpr uint32_t kSaveFormatVersion = 20180829;
constexpr int kSaveSlotCount = 3;
constexpr int kSaveWorldCount = 20;  // per-stage tables: [slot][world][stage], entry world x 10 + stage
constexpr int kSaveStageCount = 10;
constexpr int kSaveMoonCount = 3;    // hidden moons per stage
constexpr int kMapAreaCount = 10;    // world-map areas
constexpr int kMapCellColumns = 30;  // world-map grid of 80-pixel cells
constexpr int kMapCellRows = 100;
constexpr int kSlotValueCount = 100;
constexpr int kOwnedItemCount = 100;
constexpr int kMagicRateCount = 6;
constexpr int kMoneyCap = 99999;
constexpr int kPlaySecondsCap = 3599999;  // seconds, both play-time clocks stop here
constexpr int kSaveRecordElements = 37;
constexpr int kGlobalRecordElements = 14;
constexpr int kResultRecordElements = 3;

// Where the save operations reach outside the save data: the stage select's position, the player's
// values, the scene number and the title's slot cursor. Start-up points these at the owners' fields;
// a null link is skipped, so a test sets only the links it looks at.
struct stSaveLinks {
    int* StageSelectWorld = nullptr;
    int* StageSelectStage = nullptr;
    int* StageSelectArea = nullptr;      // world-map area
    int* StageSelectMapCellX = nullptr;  // walker cell column
    int* StageSelectMapCellY = nullptr;  // walker cell row
    float* WalkerX = nullptr;            // walker position, pixels
    float* WalkerY = nullptr;
    float* PlayerPrevX = nullptr;
    float* PlayerPrevY = nullptr;
    int* PlayerMaxHp = nullptr;
    int* PlayerLevel = nullptr;
    float* PlayerAttackPower = nullptr;
    uint32_t* PlayerExp = nullptr;
    uint32_t* PlayerNextLevelExp = nullptr;
    const int* Scene = nullptr;      // g_Scene; a save from the title (0) keeps the slot's world and stage
    int* TitleSlotCursor = nullptr;  // the title's slot under the cursor
};
extern stSaveLinks g_SaveLinks;

// The three save slots, held in memory for the whole run. Per-slot arrays are indexed by Slot.
class CSaveData {
public:
    CSaveData();  // the start values

    // Not stored in the file.
    int Slot = 0;        // current slot 0 to 2, set by the title when a slot is chosen
    int FrameCount = 0;  // frames of the main loop's play-time clock (a second every 60)
    // The current slot's money during play; Load takes it from SlotMoney, Save puts it back.
    int Money = 0;
    // Each slot's world (0: never played) and play time as save.dat holds them, which the title's slot
    // panel shows: set by every read of the file (no slot from a file that is missing or could not be used)
    // and by every write of it. A save that fails or is refused leaves them, so a slot whose progress was not
    // saved shows as the file has it, and as the next run start reads it.
    int SavedWorld[kSaveSlotCount]{};
    int SavedPlaySeconds[kSaveSlotCount]{};
    // Whether the last Save wrote save.dat (the other two files may still have failed).
    bool SlotsWritten = false;

    // Stored, in file order (element numbers).
    int World[kSaveSlotCount]{};                                            // 0; world 0 = never played
    int Stage[kSaveSlotCount]{};                                            // 1
    int PlaySeconds[kSaveSlotCount]{};                                      // 2; seconds, up to 3599999
    int RoadOpened[kSaveSlotCount][kSaveWorldCount][kSaveStageCount]{};     // 3
    int StageStarts[kSaveSlotCount][kSaveWorldCount][kSaveStageCount]{};    // 4
    int StageRecords[kSaveSlotCount][kSaveWorldCount][kSaveStageCount]{};   // 5; always 999999
    int StageCleared[kSaveSlotCount][kSaveWorldCount][kSaveStageCount]{};   // 6; clear count
    int StageCleared2[kSaveSlotCount][kSaveWorldCount][kSaveStageCount]{};  // 7
    // 8; world-map road cells shown, [slot][area][column][row]
    int MapCells[kSaveSlotCount][kMapAreaCount][kMapCellColumns][kMapCellRows]{};
    // 9; [0..2] local date of the last save (year, month, day), [21] enemy level bonus
    int SlotValues[kSaveSlotCount][kSlotValueCount]{};
    int WorldProgress[kSaveSlotCount]{};  // 10; highest world cleared
    int SlotMoney[kSaveSlotCount]{};      // 11
    int MoneyEarned[kSaveSlotCount]{};    // 12
    int MoonFlags[kSaveSlotCount][kSaveWorldCount][kSaveStageCount][kSaveMoonCount]{};  // 13
    int OwnedItems[kSaveSlotCount][kOwnedItemCount]{};                                  // 14; by shop item id
    int Lives[kSaveSlotCount]{};                                                        // 15; at most 999
    int MaxHp[kSaveSlotCount]{};                                                        // 16
    int StartMaxMp[kSaveSlotCount]{};                                                   // 17
    float PlayerX[kSaveSlotCount]{};                                                    // 18; pixels
    float PlayerY[kSaveSlotCount]{};                                                    // 19
    int MapCellX[kSaveSlotCount]{};                       // 20; walker cell column
    int MapCellY[kSaveSlotCount]{};                       // 21; walker cell row
    int MapArea[kSaveSlotCount]{};                        // 22
    float MagicRates[kMagicRateCount][kSaveSlotCount]{};  // 23 to 28, [rate][slot]; one element per rate
    int MissCount[kSaveSlotCount]{};                      // 29
    int ReservedValue = 0;                                // 30; a single value, not per slot
    int MoneySpent[kSaveSlotCount]{};                     // 31
    int Level[kSaveSlotCount]{};                          // 32
    uint32_t Exp[kSaveSlotCount]{};                       // 33
    float AttackPower[kSaveSlotCount]{};                  // 34
    uint32_t NextLevelExp[kSaveSlotCount]{};              // 35
    int BestStage[kSaveSlotCount]{};                      // 36

    // Reads save.dat into all three slots and applies the current slot to the game, and looks at
    // resultsave2.dat (which its saves then replace). A missing file gives the current slot the new-slot
    // values, and so does one that is there but cannot be opened or read; a file of another version, or a
    // damaged one, changes nothing. A file whose bytes do not parse, one larger than any save and anything
    // that is no plain file are moved aside to "save.dat.unreadable" by the next write instead of being
    // overwritten. A file the machine would not let the game open or read (no descriptor left, no
    // permission, an I/O error, no memory, a save folder that is missing or no folder) stays under its
    // name, no save writes over it until a later read gets it, and the player is told (the standard error
    // and the notice, save_failure.h): the current slot plays as a new game that no save keeps.
    void Load();
    // Stamps the current slot from the game and writes save.dat, globalsave.dat and resultsave2.dat.
    // True when all three were written; a failed file keeps its previous contents and is logged, and so is
    // a file that is not written because it is there but could not be read. A file found under a name that
    // is not the one this run last read or wrote there is kept beside it as NAME.kept-N before the write.
    bool Save();
    // The stamp of Save: the current slot (Slot) takes the game's values (g_SaveLinks), the money in hand
    // (Money) and today's date. The save snapshot (save_snapshot.h) stamps a copy of the record with it.
    void StampCurrentSlot();
    // Gives the current slot the values of a new game (no file is written).
    void InitSlotDefaults();
    // Copies slot `from` into slot `to` (progress, not the player's level values), then Save and returns
    // its result. A slot outside 0 to 2 copies and saves nothing and returns false.
    bool CopySlot(int from, int to);
    // Shop payments (negative) and refunds; the money stops at 99999.
    void AddMoney(int amount);

    // The current slot, or 0 when Slot holds something outside 0 to 2.
    int CurrentSlot() const;

    // Parses a whole save.dat image into this object. Returns true when the version matched and the
    // record converted cleanly; on any other outcome this object is left exactly as it was.
    bool ReadFrom(const uint8_t* data, size_t size);
    // Packs the version and the 37-element record.
    std::vector<uint8_t> Pack() const;
};

// The settings and progress shared by all slots.
class CGlobalSaveData {
public:
    CGlobalSaveData();  // the defaults

    int SeVolume = 65;         // 0: 0 to 100
    int BgmVolume = 65;        // 1
    int VoiceVolume = 80;      // 2
    int StageStartCount = 0;   // 3
    int PlaySeconds = 0;       // 4: seconds in all runs, up to 3599999
    int DisplayMode = 0;       // 5: 0 to 4, window mode and size
    int WalkButtonMode = 0;    // 6: 0 or 1
    int SlotTable[10][100]{};  // 7: [0][0] the last used save slot
    int ReservedValueA = 0;    // 8
    int ReservedValueB = 0;    // 9
    int ReservedTableA[30]{};  // 10
    int ReservedTableB[30]{};  // 11
    int ProgressFlags[50]{};   // 12: collection and achievement flags, 1 = earned
    int EnjoyMode = 1;         // 13: the easier mode, 1 = on

    // Reads globalsave.dat; true when the settings were replaced. Also puts the title's slot cursor on
    // the slot that the previous read found (start-up reads twice, so it ends on the file's last slot).
    // A file ignored for what it is or holds is moved aside to "globalsave.dat.unreadable" by the next
    // write; one the machine would not let the game read stays under its name and is not written over
    // until a later read gets it (as for save.dat).
    bool Load();
    // Stores the current save slot and writes globalsave.dat. False (and logged) when it failed or was not
    // written over a file that could not be read.
    bool Save();
    // The stamp of Save: the current save slot of g_SaveData into SlotTable[0][0].
    void StampCurrentSlot();
    // The default settings, every other field 0.
    void InitDefaults();

    // Parses a whole globalsave.dat image. A missing trailing element takes its default. Returns true
    // when the version matched and the record converted cleanly; otherwise this object is unchanged.
    bool ReadFrom(const uint8_t* data, size_t size);
    // Packs the version and the 14-element record.
    std::vector<uint8_t> Pack() const;
};

// Play statistics of the current run; the game writes it with every save and never reads its values (Load
// only looks at the file, so that a save replaces the one it found).
struct stResultSaveData {
    int StageStarts[kSaveWorldCount][kSaveStageCount]{};    // starts of each [world][stage] in this run
    int ReservedTable[kSaveWorldCount][kSaveStageCount]{};  // always 0
    std::string ReservedText;                               // always empty

    // Packs the version and the 3-element record.
    std::vector<uint8_t> Pack() const;
    // Parses a packed image the way the other two readers do (for tests and checks; the game never
    // reads this file). Unchanged unless it returns true.
    bool ReadFrom(const uint8_t* data, size_t size);
};

extern CSaveData g_SaveData;
extern CGlobalSaveData g_GlobalSave;
extern stResultSaveData g_ResultSaveData;

// Zeroes both tables and empties the text (also done by static construction).
void InitResultSaveData();
// Writes resultsave2.dat. False (and logged) when it failed.
bool SaveResultSaveFile();

// The full path of a file in the save folder g_SaveFolder.
std::string SaveFilePath(const char* fileName);

// Held by every read and save of the three files (the Load and Save calls above, which take it themselves),
// and by the quit signals' grace while it writes the save snapshot from a thread of its own
// (save_snapshot.h): a save and the grace's writes never interleave. Recursive: a save of the slots writes
// the other two files inside it. (The save folder's own lock, save_folder.cpp, holds one read or write of a
// file at a time, taken inside this one.)
std::recursive_timed_mutex& SaveFolderLock();
// How many times the saves above have replaced the save folder's file `fileName` in this run: bytes kept
// before the last replace are older than the file. The caller holds SaveFolderLock.
uint64_t SaveFolderFileWrites(const char* fileName);

// For the save snapshot, which copies and packs again only what changed. Brings the record `to` (CSaveData,
// CGlobalSaveData or stResultSaveData) to `from`'s values element by element: an element whose bytes are
// unchanged costs a compare, one that changed is copied. With `pieces`, the packed file of `to` in pieces
// (piece 0 the version and the record array's header, then one piece an element; joined they are what the
// record's Pack returns), each element copied is packed again into a piece of its own, and pieces that do
// not match the record (none yet) are all packed. A piece is never changed once made: snapshots kept before
// share the pieces that have not changed since.
using SaveFilePiece = std::shared_ptr<const std::vector<uint8_t>>;
template <typename Record>
void CopyChangedElements(const Record& from, Record& to, std::vector<SaveFilePiece>* pieces);
