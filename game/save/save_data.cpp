// Save slots, shared settings and result statistics: defaults, msgpack packing and lenient reading, and
// what the reads and writes of the three files (save_folder.h) make of them.
#include "game/save/save_data.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <msgpack.hpp>
#include <new>
#include <type_traits>

#include "engine/paths.h"
#include "game/save/save_failure.h"
#include "game/save/save_folder.h"
#include "platform/kit_core.h"
#include "platform/os.h"
#include "platform/os_file.h"

stSaveLinks g_SaveLinks;
CSaveData g_SaveData;
CGlobalSaveData g_GlobalSave;
stResultSaveData g_ResultSaveData;

namespace {

// Deepest nesting of a record: the record array, then MapCells' four levels.
constexpr size_t kMaxNesting = 8;

constexpr int kStageTableEntries = kSaveWorldCount * kSaveStageCount;  // 200 per slot
constexpr int kTitleScene = 0;

// Outcome of reading a file image. NoVersion: the first object is missing, malformed or not a
// non-negative integer. DamagedRecord: the version matched but the record breaks the rules. NoMemory: the
// machine had no memory to unpack it, which says nothing about its bytes.
enum class eParse { Ok, OtherVersion, NoVersion, DamagedRecord, NoMemory };

// ---- Reading: the conversion rules of one element. False = the file is damaged. ----

bool Convert(const msgpack::object& o, int& out) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int>(o.via.u64);
        return true;
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < std::numeric_limits<int32_t>::min()) return false;
        out = static_cast<int>(o.via.i64);
        return true;
    }
    return false;
}

bool Convert(const msgpack::object& o, uint32_t& out) {
    if (o.type != msgpack::type::POSITIVE_INTEGER || o.via.u64 > std::numeric_limits<uint32_t>::max())
        return false;
    out = static_cast<uint32_t>(o.via.u64);
    return true;
}

bool Convert(const msgpack::object& o, float& out) {
    switch (o.type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            // A double beyond the float range narrows to infinity (spelt out: the plain cast is undefined).
            if (std::fabs(o.via.f64) > std::numeric_limits<float>::max() && std::isfinite(o.via.f64)) {
                const float inf = std::numeric_limits<float>::infinity();
                out = o.via.f64 > 0 ? inf : -inf;
            } else {
                out = static_cast<float>(o.via.f64);
            }
            return true;
        case msgpack::type::POSITIVE_INTEGER:
            out = static_cast<float>(o.via.u64);
            return true;
        case msgpack::type::NEGATIVE_INTEGER:
            out = static_cast<float>(o.via.i64);
            return true;
        default:
            return false;
    }
}

bool Convert(const msgpack::object& o, std::string& out) {
    if (o.type != msgpack::type::STR) return false;
    out.assign(o.via.str.ptr, o.via.str.size);
    return true;
}

// An array of at most N entries fills the leading entries; the rest keep their values.
template <typename T, size_t N>
bool Convert(const msgpack::object& o, T (&out)[N]) {
    if (o.type != msgpack::type::ARRAY || o.via.array.size > N) return false;
    for (uint32_t i = 0; i < o.via.array.size; ++i) {
        if (!Convert(o.via.array.ptr[i], out[i])) return false;
    }
    return true;
}

// The record's elements in file order, each handed to visit (one call per element; the six magic rates
// of save.dat are six elements). Packing and reading both walk this list, so the order lives here only.
template <typename Save, typename Visit>
requires std::same_as<std::remove_const_t<Save>, CSaveData>
void VisitElements(Save& d, Visit visit) {
    visit(d.World);                               // 0
    visit(d.Stage);                               // 1
    visit(d.PlaySeconds);                         // 2
    visit(d.RoadOpened);                          // 3
    visit(d.StageStarts);                         // 4
    visit(d.StageRecords);                        // 5
    visit(d.StageCleared);                        // 6
    visit(d.StageCleared2);                       // 7
    visit(d.MapCells);                            // 8
    visit(d.SlotValues);                          // 9
    visit(d.WorldProgress);                       // 10
    visit(d.SlotMoney);                           // 11
    visit(d.MoneyEarned);                         // 12
    visit(d.MoonFlags);                           // 13
    visit(d.OwnedItems);                          // 14
    visit(d.Lives);                               // 15
    visit(d.MaxHp);                               // 16
    visit(d.StartMaxMp);                          // 17
    visit(d.PlayerX);                             // 18
    visit(d.PlayerY);                             // 19
    visit(d.MapCellX);                            // 20
    visit(d.MapCellY);                            // 21
    visit(d.MapArea);                             // 22
    for (auto& rate : d.MagicRates) visit(rate);  // 23 to 28
    visit(d.MissCount);                           // 29
    visit(d.ReservedValue);                       // 30
    visit(d.MoneySpent);                          // 31
    visit(d.Level);                               // 32
    visit(d.Exp);                                 // 33
    visit(d.AttackPower);                         // 34
    visit(d.NextLevelExp);                        // 35
    visit(d.BestStage);                           // 36
}

template <typename Global, typename Visit>
requires std::same_as<std::remove_const_t<Global>, CGlobalSaveData>
void VisitElements(Global& d, Visit visit) {
    visit(d.SeVolume);         // 0
    visit(d.BgmVolume);        // 1
    visit(d.VoiceVolume);      // 2
    visit(d.StageStartCount);  // 3
    visit(d.PlaySeconds);      // 4
    visit(d.DisplayMode);      // 5
    visit(d.WalkButtonMode);   // 6
    visit(d.SlotTable);        // 7
    visit(d.ReservedValueA);   // 8
    visit(d.ReservedValueB);   // 9
    visit(d.ReservedTableA);   // 10
    visit(d.ReservedTableB);   // 11
    visit(d.ProgressFlags);    // 12
    visit(d.EnjoyMode);        // 13
}

template <typename Result, typename Visit>
requires std::same_as<std::remove_const_t<Result>, stResultSaveData>
void VisitElements(Result& d, Visit visit) {
    visit(d.StageStarts);    // 0
    visit(d.ReservedTable);  // 1
    visit(d.ReservedText);   // 2
}

// Unpacks the version and the record from a whole file image and converts element k into the k-th
// field of VisitElements, for every k below both the array's length and the record's element
// count; it stops at the first element that breaks the rules. Parsing never reads past size, and no
// array or string may claim more entries than the image has bytes. On anything but Ok the fields
// already converted hold the file's values, so callers read into a copy.
template <typename Record>
eParse ReadRecord(Record& d, const uint8_t* data, size_t size, uint32_t elementCount) {
    if (data == nullptr || size == 0) return eParse::NoVersion;
    const msgpack::unpack_limit limit(size, size, size, size, size, kMaxNesting);
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t offset = 0;
    try {
        msgpack::object_handle version = msgpack::unpack(bytes, size, offset, nullptr, nullptr, limit);
        if (version->type != msgpack::type::POSITIVE_INTEGER) return eParse::NoVersion;
        if (version->via.u64 != kSaveFormatVersion) return eParse::OtherVersion;
    } catch (const std::bad_alloc&) {
        return eParse::NoMemory;
    } catch (const std::exception&) {
        return eParse::NoVersion;  // cut short or malformed
    }
    try {
        msgpack::object_handle record = msgpack::unpack(bytes, size, offset, nullptr, nullptr, limit);
        if (record->type != msgpack::type::ARRAY) return eParse::DamagedRecord;
        const msgpack::object_array& elements = record->via.array;
        const uint32_t count = std::min(elements.size, elementCount);
        uint32_t k = 0;
        bool ok = true;
        VisitElements(d, [&](auto& field) {
            if (ok && k < count) ok = Convert(elements.ptr[k], field);
            ++k;
        });
        return ok ? eParse::Ok : eParse::DamagedRecord;
    } catch (const std::bad_alloc&) {
        return eParse::NoMemory;
    } catch (const std::exception&) {
        return eParse::DamagedRecord;  // cut short, malformed, too deep, too large
    }
}

// ---- Writing: smallest integer forms, float32, nested arrays first index outermost. ----

// The packer writes straight into the buffer, so raw bytes can be appended between its calls.
struct Writer {
    msgpack::sbuffer Buffer{8192};  // grows by doubling
    msgpack::packer<msgpack::sbuffer> P{Buffer};
};

void PackValue(Writer& w, int v) { w.P.pack_int32(v); }
void PackValue(Writer& w, uint32_t v) { w.P.pack_uint32(v); }
// Always float32: msgpack-c's pack_float would write whole numbers such as 1.0 as integers.
void PackValue(Writer& w, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    const char bytes[5] = {static_cast<char>(0xca), static_cast<char>(bits >> 24),
                           static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                           static_cast<char>(bits)};
    w.Buffer.write(bytes, sizeof(bytes));
}
void PackValue(Writer& w, const std::string& v) {
    w.P.pack_str(static_cast<uint32_t>(v.size()));
    w.P.pack_str_body(v.data(), static_cast<uint32_t>(v.size()));
}
template <typename T, size_t N>
void PackValue(Writer& w, const T (&a)[N]) {
    w.P.pack_array(static_cast<uint32_t>(N));
    for (const T& e : a) PackValue(w, e);
}

std::vector<uint8_t> ToBytes(const msgpack::sbuffer& buffer) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(buffer.data());
    return std::vector<uint8_t>(p, p + buffer.size());
}

// The version and the record array of elementCount elements, fields in file order.
template <typename Record>
std::vector<uint8_t> PackRecord(const Record& d, uint32_t elementCount) {
    Writer w;
    w.P.pack_uint32(kSaveFormatVersion);
    w.P.pack_array(elementCount);
    VisitElements(d, [&w](const auto& field) { PackValue(w, field); });
    return ToBytes(w.Buffer);
}

// Fills every scalar of a (possibly nested) array.
template <typename T, typename V>
void FillAll(T& a, V v) {
    if constexpr (std::is_array_v<T>) {
        for (auto& e : a) FillAll(e, v);
    } else {
        a = static_cast<T>(v);
    }
}

// After the bytes of the file `name` were parsed: bytes that do not parse set it aside; a parse that ran out
// of memory read nothing of them, so the file is left as it is.
void NoteParsed(const char* name, eParse parsed) {
    if (parsed == eParse::NoMemory) {
        KitLog("save: no memory to read %s; left as it is, and no save writes over it until it has been read",
               SaveFilePath(name).c_str());
        NoteSaveFolderFileNotRead(name, std::strerror(ENOMEM));
        return;
    }
    if (parsed != eParse::Ok) NoteSaveFolderFileSetAside(name);
}

// The replaces of each of the three files by the game's saves in this run (SaveFolderFileWrites).
std::map<std::string, uint64_t>& FileWrites() {
    static std::map<std::string, uint64_t> writes;
    return writes;
}

// Packs with pack() and replaces the file (save_folder.h). Out of memory for the buffer counts as a failed
// write.
template <typename PackFn>
bool PackAndWrite(const char* name, PackFn pack) {
    std::vector<uint8_t> bytes;
    try {
        bytes = pack();
    } catch (const std::bad_alloc&) {
        ReportSaveFolderFileNotPacked(name);
        return false;
    }
    if (!WriteSaveFolderFile(name, bytes)) return false;
    ++FileWrites()[name];
    return true;
}

template <typename T>
void SetLink(T* link, T value) {
    if (link) *link = value;
}
template <typename T>
void GetLink(const T* link, T& value) {
    if (link) value = *link;
}

}  // namespace

// ============================================================================================
// CSaveData

CSaveData::CSaveData() {
    FillAll(StageRecords, 999999);
    FillAll(Lives, 10);
    FillAll(MaxHp, 1);
    FillAll(StartMaxMp, 1);
    FillAll(MapCellX, 2);
    FillAll(MapCellY, 4);
    FillAll(MagicRates, 1.0f);
    FillAll(Level, 1);
    FillAll(AttackPower, 10.0f);
    FillAll(NextLevelExp, 10u);
    FillAll(BestStage, 1);
}

int CSaveData::CurrentSlot() const { return (Slot >= 0 && Slot < kSaveSlotCount) ? Slot : 0; }

void CSaveData::InitSlotDefaults() {
    const int s = CurrentSlot();
    World[s] = 0;
    Stage[s] = 0;
    PlaySeconds[s] = 0;
    FillAll(RoadOpened[s], 0);
    FillAll(StageStarts[s], 0);
    FillAll(StageRecords[s], 999999);
    FillAll(StageCleared[s], 0);
    FillAll(StageCleared2[s], 0);
    FillAll(MapCells[s], 0);
    FillAll(SlotValues[s], 0);
    WorldProgress[s] = 0;
    SlotMoney[s] = 0;
    FillAll(MoonFlags[s], 0);
    FillAll(OwnedItems[s], 0);
    Lives[s] = 10;
    MaxHp[s] = 1;
    MapCellX[s] = 2;
    MapCellY[s] = 4;
    MapArea[s] = 0;
    for (auto& rate : MagicRates) rate[s] = 1.0f;
    MissCount[s] = 0;
    Level[s] = 1;
    Exp[s] = 0;
    AttackPower[s] = 10.0f;
    NextLevelExp[s] = 10;
    // MoneyEarned, StartMaxMp, PlayerX/Y, ReservedValue, MoneySpent and BestStage stay as they are.
    Money = 0;
    SetLink(g_SaveLinks.WalkerX, 100.0f);
    SetLink(g_SaveLinks.WalkerY, 300.0f);
}

namespace {

// After a read or a write of save.dat: the slots as the file now holds them (`held`: the slots of d; none
// when the file is missing or could not be used).
void NoteSlotsOfFile(CSaveData& d, bool held) {
    for (int s = 0; s < kSaveSlotCount; ++s) {
        d.SavedWorld[s] = held ? d.World[s] : 0;
        d.SavedPlaySeconds[s] = held ? d.PlaySeconds[s] : 0;
    }
}

// Parses a whole save.dat image into save; anything but Ok leaves it exactly as it was.
eParse ReadSlots(CSaveData& save, const uint8_t* data, size_t size) {
    // Read into a copy so that a damaged file leaves every slot as it was.
    std::unique_ptr<CSaveData> copy;
    try {
        copy = std::make_unique<CSaveData>(save);
    } catch (const std::bad_alloc&) {
        return eParse::NoMemory;
    }
    CSaveData& d = *copy;
    const eParse parsed = ReadRecord(d, data, size, kSaveRecordElements);
    if (parsed != eParse::Ok) return parsed;
    // Values that become array indexes later take their start value when out of range.
    for (int s = 0; s < kSaveSlotCount; ++s) {
        if (d.World[s] < 0 || d.World[s] >= kSaveWorldCount) d.World[s] = 0;
        if (d.Stage[s] < 0 || d.World[s] * kSaveStageCount + d.Stage[s] >= kStageTableEntries) d.Stage[s] = 0;
        if (d.MapArea[s] < 0 || d.MapArea[s] >= kMapAreaCount) d.MapArea[s] = 0;
        if (d.MapCellX[s] < 0 || d.MapCellX[s] >= kMapCellColumns) d.MapCellX[s] = 2;
        if (d.MapCellY[s] < 0 || d.MapCellY[s] >= kMapCellRows) d.MapCellY[s] = 4;
    }
    save = d;
    return eParse::Ok;
}

}  // namespace

bool CSaveData::ReadFrom(const uint8_t* data, size_t size) {
    return ReadSlots(*this, data, size) == eParse::Ok;
}

std::vector<uint8_t> CSaveData::Pack() const { return PackRecord(*this, kSaveRecordElements); }

void CSaveData::Load() {
    const std::lock_guard hold(SaveFolderLock());
    SetLink(g_SaveLinks.StageSelectWorld, 0);
    SetLink(g_SaveLinks.StageSelectStage, 0);
    std::vector<uint8_t> bytes;
    const eSaveFolderRead r = ReadSaveFolderFile("save.dat", bytes);
    eParse parsed = eParse::NoVersion;
    if (r == eSaveFolderRead::Read) {
        parsed = ReadSlots(*this, bytes.data(), bytes.size());
        NoteParsed("save.dat", parsed);
    }
    // The game never reads resultsave2.dat for its values, but looks at it with the slots: its saves then
    // replace only the file that stood there (one of an earlier run's), and keep one that another copy of the
    // game writes later. Counting it as found nowhere until the run first writes it would keep the previous
    // run's file beside it at every start.
    std::vector<uint8_t> results;
    ReadSaveFolderFile("resultsave2.dat", results);
    // The title shows the slots of a file it read, and none of a file that is missing or of no use.
    NoteSlotsOfFile(*this, parsed == eParse::Ok);
    // A file that was not read, or no plain file, gives the current slot the new-slot values as a missing
    // one does. The one not read stays where it is for a start that can read it, and the player is told: the
    // slot chosen plays as a new game that no save keeps.
    if (r == eSaveFolderRead::NotRead || parsed == eParse::NoMemory) {
        std::string line =
            "save: save.dat not read: the current slot starts as a new game, and this run's progress is not "
            "saved over the file";
        KitLog("%s", line.c_str());
        line += '\n';
        os::WriteStandardError(line);
        NoteSaveFileNotRead();
        InitSlotDefaults();
        return;
    }
    if (r == eSaveFolderRead::Missing || r == eSaveFolderRead::NoFile) {
        InitSlotDefaults();
        return;
    }
    if (r != eSaveFolderRead::Read) return;
    if (parsed != eParse::Ok) {
        KitLog("save: save.dat is of another version or damaged; the slots are unchanged");
        return;
    }
    const int s = CurrentSlot();
    if (World[s] == 0) InitSlotDefaults();

    SetLink(g_SaveLinks.StageSelectWorld, World[s]);
    SetLink(g_SaveLinks.StageSelectStage, Stage[s]);
    SetLink(g_SaveLinks.StageSelectArea, MapArea[s]);
    SetLink(g_SaveLinks.StageSelectMapCellX, MapCellX[s]);
    SetLink(g_SaveLinks.StageSelectMapCellY, MapCellY[s]);
    SetLink(g_SaveLinks.PlayerPrevX, PlayerX[s]);
    SetLink(g_SaveLinks.PlayerPrevY, PlayerY[s]);
    SetLink(g_SaveLinks.PlayerLevel, Level[s]);
    SetLink(g_SaveLinks.PlayerExp, Exp[s]);
    SetLink(g_SaveLinks.PlayerAttackPower, AttackPower[s]);
    SetLink(g_SaveLinks.PlayerMaxHp, MaxHp[s]);
    SetLink(g_SaveLinks.PlayerNextLevelExp, NextLevelExp[s]);
    Money = SlotMoney[s];
}

void CSaveData::StampCurrentSlot() {
    const int s = CurrentSlot();
    SlotMoney[s] = Money;
    GetLink(g_SaveLinks.StageSelectArea, MapArea[s]);
    os::LocalDate(&SlotValues[s][0], &SlotValues[s][1], &SlotValues[s][2]);
    // From the title the slot keeps its world and stage.
    if (g_SaveLinks.Scene == nullptr || *g_SaveLinks.Scene != kTitleScene) {
        GetLink(g_SaveLinks.StageSelectWorld, World[s]);
        GetLink(g_SaveLinks.StageSelectStage, Stage[s]);
    }
    GetLink(g_SaveLinks.PlayerPrevX, PlayerX[s]);
    GetLink(g_SaveLinks.PlayerPrevY, PlayerY[s]);
    GetLink(g_SaveLinks.StageSelectMapCellX, MapCellX[s]);
    GetLink(g_SaveLinks.StageSelectMapCellY, MapCellY[s]);
    GetLink(g_SaveLinks.PlayerMaxHp, MaxHp[s]);
    GetLink(g_SaveLinks.PlayerLevel, Level[s]);
    GetLink(g_SaveLinks.PlayerExp, Exp[s]);
    GetLink(g_SaveLinks.PlayerAttackPower, AttackPower[s]);
    GetLink(g_SaveLinks.PlayerNextLevelExp, NextLevelExp[s]);
}

bool CSaveData::Save() {
    const std::lock_guard hold(SaveFolderLock());
    StampCurrentSlot();
    bool ok = PackAndWrite("save.dat", [this] { return Pack(); });
    SlotsWritten = ok;
    if (ok) NoteSlotsOfFile(*this, true);
    // The other two files are written even when save.dat failed.
    ok = g_GlobalSave.Save() && ok;
    ok = SaveResultSaveFile() && ok;
    if (ok) NoteSaveWritten();
    return ok;
}

bool CSaveData::CopySlot(int from, int to) {
    if (from < 0 || from >= kSaveSlotCount || to < 0 || to >= kSaveSlotCount) return false;
    // memmove, not memcpy: copying a slot onto itself must stay a harmless no-op.
    World[to] = World[from];
    Stage[to] = Stage[from];
    PlaySeconds[to] = PlaySeconds[from];
    MissCount[to] = MissCount[from];
    Lives[to] = Lives[from];
    MaxHp[to] = MaxHp[from];
    StartMaxMp[to] = StartMaxMp[from];
    MapArea[to] = MapArea[from];
    MapCellX[to] = MapCellX[from];
    MapCellY[to] = MapCellY[from];
    std::memmove(SlotValues[to], SlotValues[from], sizeof(SlotValues[from]));
    WorldProgress[to] = WorldProgress[from];
    SlotMoney[to] = SlotMoney[from];
    MoneySpent[to] = MoneySpent[from];
    for (auto& rate : MagicRates) rate[to] = rate[from];
    std::memmove(RoadOpened[to], RoadOpened[from], sizeof(RoadOpened[from]));
    std::memmove(StageStarts[to], StageStarts[from], sizeof(StageStarts[from]));
    std::memmove(StageRecords[to], StageRecords[from], sizeof(StageRecords[from]));
    std::memmove(StageCleared[to], StageCleared[from], sizeof(StageCleared[from]));
    std::memmove(StageCleared2[to], StageCleared2[from], sizeof(StageCleared2[from]));
    std::memmove(MoonFlags[to], MoonFlags[from], sizeof(MoonFlags[from]));
    std::memmove(OwnedItems[to], OwnedItems[from], sizeof(OwnedItems[from]));
    std::memmove(MapCells[to], MapCells[from], sizeof(MapCells[from]));
    return Save();
}

void CSaveData::AddMoney(int amount) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    int64_t money = static_cast<int64_t>(Money) + amount;
    if (amount > 0) {
        const int s = CurrentSlot();
        MoneyEarned[s] = static_cast<int>(std::min(kMax, static_cast<int64_t>(MoneyEarned[s]) + amount));
    }
    if (money >= kMoneyCap) money = kMoneyCap;  // 99999, not 100000
    Money = static_cast<int>(std::max(kMin, money));
}

// ============================================================================================
// CGlobalSaveData

CGlobalSaveData::CGlobalSaveData() { InitDefaults(); }

void CGlobalSaveData::InitDefaults() {
    SeVolume = 65;
    BgmVolume = 65;
    VoiceVolume = 80;
    StageStartCount = 0;
    PlaySeconds = 0;
    DisplayMode = 0;
    WalkButtonMode = 0;
    FillAll(SlotTable, 0);
    ReservedValueA = 0;
    ReservedValueB = 0;
    FillAll(ReservedTableA, 0);
    FillAll(ReservedTableB, 0);
    FillAll(ProgressFlags, 0);
    EnjoyMode = 1;
}

namespace {

constexpr const char* kSettingsNotRead =
    "save: globalsave.dat not read: the settings stay as they are, and this run's changes to them are not "
    "saved over the file";

// Reads a globalsave.dat image into g. Only on Ok is g replaced; the elements are read into a copy
// that starts from the defaults, so missing trailing settings take their default values.
eParse ReadSettings(CGlobalSaveData& g, const uint8_t* data, size_t size) {
    CGlobalSaveData d;
    d.InitDefaults();
    const eParse r = ReadRecord(d, data, size, kGlobalRecordElements);
    if (r != eParse::Ok) return r;
    // Volumes become gains and the display mode picks a window size: out-of-range values take defaults.
    if (d.SeVolume < 0 || d.SeVolume > 100) d.SeVolume = 65;
    if (d.BgmVolume < 0 || d.BgmVolume > 100) d.BgmVolume = 65;
    if (d.VoiceVolume < 0 || d.VoiceVolume > 100) d.VoiceVolume = 80;
    if (d.DisplayMode < 0 || d.DisplayMode > 4) d.DisplayMode = 0;
    if (d.SlotTable[0][0] < 0 || d.SlotTable[0][0] >= kSaveSlotCount) d.SlotTable[0][0] = 0;
    g = d;
    return eParse::Ok;
}

}  // namespace

bool CGlobalSaveData::ReadFrom(const uint8_t* data, size_t size) {
    return ReadSettings(*this, data, size) == eParse::Ok;
}

std::vector<uint8_t> CGlobalSaveData::Pack() const { return PackRecord(*this, kGlobalRecordElements); }

bool CGlobalSaveData::Load() {
    const std::lock_guard hold(SaveFolderLock());
    std::vector<uint8_t> bytes;
    const eSaveFolderRead read = ReadSaveFolderFile("globalsave.dat", bytes);
    if (read == eSaveFolderRead::NotRead) KitLog("%s", kSettingsNotRead);
    if (read != eSaveFolderRead::Read) return false;
    // Once the version matches, the cursor goes to the slot of the previous read, before this read
    // replaces the table (also when the record then turns out damaged).
    const int lastSlot = SlotTable[0][0];
    const eParse r = ReadSettings(*this, bytes.data(), bytes.size());
    NoteParsed("globalsave.dat", r);
    if (r == eParse::Ok || r == eParse::DamagedRecord)
        SetLink(g_SaveLinks.TitleSlotCursor, (lastSlot >= 0 && lastSlot < kSaveSlotCount) ? lastSlot : 0);
    if (r == eParse::NoMemory) {
        KitLog("%s", kSettingsNotRead);
        return false;
    }
    if (r != eParse::Ok) {
        KitLog("save: globalsave.dat is of another version or damaged; the settings are unchanged");
        return false;
    }
    return true;
}

void CGlobalSaveData::StampCurrentSlot() { SlotTable[0][0] = g_SaveData.CurrentSlot(); }

bool CGlobalSaveData::Save() {
    const std::lock_guard hold(SaveFolderLock());
    StampCurrentSlot();
    return PackAndWrite("globalsave.dat", [this] { return Pack(); });
}

// ============================================================================================
// Result statistics

void InitResultSaveData() {
    FillAll(g_ResultSaveData.StageStarts, 0);
    FillAll(g_ResultSaveData.ReservedTable, 0);
    g_ResultSaveData.ReservedText.clear();
}

std::vector<uint8_t> stResultSaveData::Pack() const { return PackRecord(*this, kResultRecordElements); }

bool stResultSaveData::ReadFrom(const uint8_t* data, size_t size) {
    stResultSaveData d = *this;
    if (ReadRecord(d, data, size, kResultRecordElements) != eParse::Ok) return false;
    *this = d;
    return true;
}

bool SaveResultSaveFile() {
    const std::lock_guard hold(SaveFolderLock());
    return PackAndWrite("resultsave2.dat", [] { return g_ResultSaveData.Pack(); });
}

std::string SaveFilePath(const char* fileName) {
    std::string path = g_SaveFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + fileName;
}

std::recursive_timed_mutex& SaveFolderLock() {
    static std::recursive_timed_mutex lock;
    return lock;
}

uint64_t SaveFolderFileWrites(const char* fileName) {
    const auto found = FileWrites().find(fileName);
    return found == FileWrites().end() ? 0 : found->second;
}

template <typename Record>
void CopyChangedElements(const Record& from, Record& to, std::vector<SaveFilePiece>* pieces) {
    // The fields of `from` in element order, then `to` walked the same way beside them. (save.dat's record
    // has the most elements.)
    std::array<const void*, kSaveRecordElements> sources{};
    size_t count = 0;
    VisitElements(from, [&](const auto& field) { sources[count++] = &field; });
    const bool all = pieces != nullptr && pieces->size() != count + 1;
    if (all) {
        pieces->assign(count + 1, nullptr);
        Writer w;
        w.P.pack_uint32(kSaveFormatVersion);
        w.P.pack_array(static_cast<uint32_t>(count));
        (*pieces)[0] = std::make_shared<const std::vector<uint8_t>>(ToBytes(w.Buffer));
    }
    size_t k = 0;
    VisitElements(to, [&](auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        const Field& source = *static_cast<const Field*>(sources[k]);
        bool changed = false;
        if constexpr (std::is_trivially_copyable_v<Field>) {
            changed = std::memcmp(&source, &field, sizeof(Field)) != 0;
            if (changed) std::memcpy(&field, &source, sizeof(Field));
        } else {
            changed = !(source == field);
            if (changed) field = source;
        }
        ++k;
        if (pieces == nullptr || (!changed && !all)) return;
        Writer w;
        PackValue(w, field);
        (*pieces)[k] = std::make_shared<const std::vector<uint8_t>>(ToBytes(w.Buffer));
    });
}

template void CopyChangedElements(const CSaveData&, CSaveData&, std::vector<SaveFilePiece>*);
template void CopyChangedElements(const CGlobalSaveData&, CGlobalSaveData&, std::vector<SaveFilePiece>*);
template void CopyChangedElements(const stResultSaveData&, stResultSaveData&, std::vector<SaveFilePiece>*);
