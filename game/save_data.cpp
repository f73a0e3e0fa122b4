// Save slots, shared settings and result statistics: defaults, msgpack packing and lenient reading,
// and the crash-safe writes of the three files.
#include "game/save_data.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <msgpack.hpp>
#include <new>
#include <type_traits>

#include "app/startup.h"
#include "platform/kit_core.h"
#include "platform/os_file.h"

// Turns the game's slots, settings and result statistics into three msgpack files and back. Load
// reads a whole file into memory, ReadFrom parses it into a scratch record, and the live object is
// replaced only when every element converted and out-of-range indexes were corrected. Save goes
// the other way: live game values are copied through the pointers in g_SaveLinks into the current
// slot, Pack serialises the record, and the bytes replace the file. Elements have no names in the
// file, only positions, so Pack and ReadFrom of a record must list the same members in the same
// order.
stSaveLinks g_SaveLinks;
CSaveData g_SaveData;
CGlobalSaveData g_GlobalSave;
stResultSaveData g_ResultSaveData;

namespace {

// A real save.dat is about 100 KB and stays under 1 MB even with every value at full width.
constexpr size_t kMaxSaveFileBytes = 4u << 20;
// Deepest nesting of a record: the record array, then MapCells' four levels.
constexpr size_t kMaxNesting = 8;

constexpr int kStageTableEntries = kSaveWorldCount * kSaveStageCount;  // 200 per slot
// Value of *g_SaveLinks.Scene at which CSaveData::Save leaves the slot's world and stage alone.
constexpr int kTitleScene = 0;

// The ReadFrom methods turn both OtherVersion and Damaged into false, so their callers cannot tell
// the two apart; the log lines therefore name both.
enum class eParse { Ok, OtherVersion, Damaged };

// ---- Reading: the conversion rules of one element. False = the file is damaged. ----

bool Convert(const msgpack::object& o, int& out) {
    // msgpack-c reports a non-negative integer as POSITIVE_INTEGER whatever width it was stored
    // in, so this branch needs only the upper bound and the next only the lower. 2147483647 is
    // accepted; 2147483648 makes the file count as damaged instead of wrapping to a negative
    // value.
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
    // A negative number is refused here, not wrapped: -1 would otherwise become 4294967295.
    if (o.type != msgpack::type::POSITIVE_INTEGER || o.via.u64 > std::numeric_limits<uint32_t>::max())
        return false;
    out = static_cast<uint32_t>(o.via.u64);
    return true;
}

bool Convert(const msgpack::object& o, float& out) {
    switch (o.type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            // msgpack-c keeps float32 and float64 values alike in via.f64, so one cast serves
            // both.
            out = static_cast<float>(o.via.f64);
            return true;
        // Whole numbers are taken too, because a msgpack writer may store 1.0 as the integer 1.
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
    // The characters are copied, since the object they belong to is released when ParseRecord
    // returns.
    out.assign(o.via.str.ptr, o.via.str.size);
    return true;
}

// An array of at most N entries fills the leading entries; the rest keep their values.
template <typename T, size_t N>
bool Convert(const msgpack::object& o, T (&out)[N]) {
    // More than N entries is damage, not something to cut short. For nested arrays the function
    // calls itself with the inner array as T, so the rule holds at each level. A failure halfway
    // leaves the earlier entries already overwritten, which is why the ReadFrom methods convert
    // into a copy.
    if (o.type != msgpack::type::ARRAY || o.via.array.size > N) return false;
    for (uint32_t i = 0; i < o.via.array.size; ++i) {
        if (!Convert(o.via.array.ptr[i], out[i])) return false;
    }
    return true;
}

// Unpacks the version and the record from a whole file image and hands each element k below both the
// array's length and elementCount to convert(k, object). Parsing never reads past size, and no array or
// string may claim more entries than the image has bytes, so a damaged header cannot make it allocate
// more than a few times the file size.
template <typename ConvertElement>
eParse ParseRecord(const uint8_t* data, size_t size, uint32_t elementCount, ConvertElement convert) {
    if (data == nullptr || size == 0) return eParse::Damaged;
    try {
        const msgpack::unpack_limit limit(size, size, size, size, size, kMaxNesting);
        const char* bytes = reinterpret_cast<const char*>(data);
        size_t offset = 0;
        // The file is two msgpack values in a row, a version and then a record. This call moves
        // offset past the version, so the second unpack starts at the record; bytes after the
        // record are not looked at.
        msgpack::object_handle version = msgpack::unpack(bytes, size, offset, nullptr, nullptr, limit);
        if (version->type != msgpack::type::POSITIVE_INTEGER) return eParse::Damaged;
        // Checked before the record is unpacked, because positions in a record of another version
        // may mean other members.
        if (version->via.u64 != kSaveFormatVersion) return eParse::OtherVersion;
        msgpack::object_handle record = msgpack::unpack(bytes, size, offset, nullptr, nullptr, limit);
        if (record->type != msgpack::type::ARRAY) return eParse::Damaged;
        // A short record fills only its leading members and a long one has its extra elements
        // ignored. A save.dat record of 32 elements, for example, sets places 0 to 31 and leaves
        // Level (32) up to BestStage (36) as they were in the target.
        const uint32_t count = std::min(record->via.array.size, elementCount);
        for (uint32_t k = 0; k < count; ++k) {
            if (!convert(k, record->via.array.ptr[k])) return eParse::Damaged;
        }
        return eParse::Ok;
    } catch (const std::exception&) {
        return eParse::Damaged;  // cut short, malformed, too deep, too large
    }
}

// ---- Writing: smallest integer forms, float32, nested arrays first index outermost. ----

// The packer writes straight into the buffer, so raw bytes can be appended between its calls.
struct Writer {
    // Must stay declared before P: members are built in declaration order, and P is constructed on
    // this buffer.
    msgpack::sbuffer Buffer{8192};  // grows by doubling
    msgpack::packer<msgpack::sbuffer> P{Buffer};
};

// pack_int32 chooses the form by value: 10 takes one byte, 999999 takes five. The file size
// therefore varies with the contents, while the number of elements does not.
void PackValue(Writer& w, int v) { w.P.pack_int32(v); }
void PackValue(Writer& w, uint32_t v) { w.P.pack_uint32(v); }
// Always float32: msgpack-c's pack_float would write whole numbers such as 1.0 as integers.
void PackValue(Writer& w, float v) {
    // memcpy reads the float's bit pattern without breaking the aliasing rules. The shifts then
    // put the high byte first, as msgpack requires: 1.0f has the bits 3f800000 and is written as
    // ca 3f 80 00 00.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    const char bytes[5] = {static_cast<char>(0xca), static_cast<char>(bits >> 24),
                           static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                           static_cast<char>(bits)};
    w.Buffer.write(bytes, sizeof(bytes));
}
void PackValue(Writer& w, const std::string& v) {
    // The header carries the length in bytes, so the body needs no terminator and must be written
    // straight after it with the same size.
    w.P.pack_str(static_cast<uint32_t>(v.size()));
    w.P.pack_str_body(v.data(), static_cast<uint32_t>(v.size()));
}
template <typename T, size_t N>
void PackValue(Writer& w, const T (&a)[N]) {
    // All N entries are written, zeros included, so the array length in the file is the declared
    // one. Changing a dimension changes the format: a smaller N makes Convert refuse files written
    // with the larger one.
    w.P.pack_array(static_cast<uint32_t>(N));
    for (const T& e : a) PackValue(w, e);
}

std::vector<uint8_t> ToBytes(const msgpack::sbuffer& buffer) {
    // Copied out because the sbuffer frees its memory when the Writer in Pack goes out of scope.
    const uint8_t* p = reinterpret_cast<const uint8_t*>(buffer.data());
    return std::vector<uint8_t>(p, p + buffer.size());
}

// Fills every scalar of a (possibly nested) array.
template <typename T, typename V>
void FillAll(T& a, V v) {
    // The branch has to be chosen at compile time: the cast below would not compile for an array
    // type. The cast lets a plain 0 fill members of any arithmetic type.
    if constexpr (std::is_array_v<T>) {
        for (auto& e : a) FillAll(e, v);
    } else {
        a = static_cast<T>(v);
    }
}

// Packs with pack() and replaces the file. Out of memory for the buffer counts as a failed write.
template <typename PackFn>
bool WriteSaveFolderFile(const char* name, PackFn pack) {
    // pack is handed in as a function rather than as finished bytes so that its allocations happen
    // inside the try block. Both failures are logged here, so callers only need to combine the
    // results.
    const std::string path = SaveFilePath(name);
    std::vector<uint8_t> bytes;
    try {
        bytes = pack();
    } catch (const std::bad_alloc&) {
        KitLog("save: no memory to pack %s; the previous file is kept", path.c_str());
        return false;
    }
    std::string error;
    if (OsWriteFileAtomic(path, bytes.data(), bytes.size(), &error)) return true;
    KitLog("save: could not write %s (%s); the previous file is kept", path.c_str(), error.c_str());
    return false;
}

// Reads a file of the save folder whole. NotFound when it cannot be opened at all.
eReadFileResult ReadSaveFolderFile(const char* name, std::vector<uint8_t>& bytes) {
    const std::string path = SaveFilePath(name);
    // The result is passed on unchanged. NotFound is not logged, because CSaveData::Load treats it
    // as a fresh start; the two outcomes logged below leave the caller's record as it is.
    eReadFileResult r = OsReadWholeFile(path, kMaxSaveFileBytes, bytes);
    if (r == eReadFileResult::TooLarge) KitLog("save: %s is too large; ignored", path.c_str());
    if (r == eReadFileResult::ReadError) KitLog("save: %s could not be read; ignored", path.c_str());
    return r;
}

template <typename T>
void SetLink(T* link, T value) {
    // A null link is skipped, so saves can be read and written while parts of the game are not
    // connected. T is deduced from both arguments and must be the same in each, hence the 100.0f
    // literals and the cast of NextLevelExp at the calls.
    if (link) *link = value;
}
template <typename T>
void GetLink(const T* link, T& value) {
    // With a null link the slot keeps the value it already had.
    if (link) value = *link;
}

}  // namespace

// ============================================================================================
// CSaveData

CSaveData::CSaveData() {
    // These fill the arrays for every slot, whereas InitSlotDefaults resets one slot. The start
    // values appear in both places and have to be changed together; StartMaxMp and BestStage get
    // theirs only here.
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

// Used wherever a slot indexes an array, so a Slot outside the range works on slot 0 instead of
// reaching past the tables. Slot itself is not corrected.
int CSaveData::CurrentSlot() const { return (Slot >= 0 && Slot < kSaveSlotCount) ? Slot : 0; }

// Resets the current slot in memory only; nothing reaches the disk until Save. Load uses it when
// save.dat is not found and when the loaded slot has World 0.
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
    // MagicRates is indexed by rate first and slot second, the reverse of tables such as
    // StageRecords, so a slot's values are spread over its rows.
    for (auto& rate : MagicRates) rate[s] = 1.0f;
    MissCount[s] = 0;
    Level[s] = 1;
    Exp[s] = 0;
    AttackPower[s] = 10.0f;
    NextLevelExp[s] = 10;
    // MoneyEarned, StartMaxMp, PlayerX/Y, ReservedValue, MoneySpent and BestStage stay as they are.
    Money = 0;
    // The linked walker position is reset together with the slot.
    SetLink(g_SaveLinks.WalkerX, 100.0f);
    SetLink(g_SaveLinks.WalkerY, 300.0f);
}

// The scratch copy starts from the present object, so members a short record lacks keep their
// current values, and Slot and Money, which are not in the file, survive the final assignment. It
// lives on the heap because the record is too large to put on the stack lightly.
bool CSaveData::ReadFrom(const uint8_t* data, size_t size) {
    // Read into a copy so that a damaged file leaves every slot as it was.
    auto copy = std::make_unique<CSaveData>(*this);
    CSaveData& d = *copy;
    // The case number is the element's position in the file and must match the order of the
    // PackValue calls in Pack. Moving one side alone would load values into the wrong members
    // without an error wherever the types and sizes agree.
    eParse r = ParseRecord(data, size, kSaveRecordElements, [&d](uint32_t k, const msgpack::object& o) {
        // clang-format off
        switch (k) {
            case 0: return Convert(o, d.World);
            case 1: return Convert(o, d.Stage);
            case 2: return Convert(o, d.PlaySeconds);
            case 3: return Convert(o, d.RoadOpened);
            case 4: return Convert(o, d.StageStarts);
            case 5: return Convert(o, d.StageRecords);
            case 6: return Convert(o, d.StageCleared);
            case 7: return Convert(o, d.StageCleared2);
            case 8: return Convert(o, d.MapCells);
            case 9: return Convert(o, d.SlotValues);
            case 10: return Convert(o, d.WorldProgress);
            case 11: return Convert(o, d.SlotMoney);
            case 12: return Convert(o, d.MoneyEarned);
            case 13: return Convert(o, d.MoonFlags);
            case 14: return Convert(o, d.OwnedItems);
            case 15: return Convert(o, d.Lives);
            case 16: return Convert(o, d.MaxHp);
            case 17: return Convert(o, d.StartMaxMp);
            case 18: return Convert(o, d.PlayerX);
            case 19: return Convert(o, d.PlayerY);
            case 20: return Convert(o, d.MapCellX);
            case 21: return Convert(o, d.MapCellY);
            case 22: return Convert(o, d.MapArea);
            // Each row of MagicRates is an element of its own, not part of one nested array: place
            // 23 goes to row 0 and place 28 to row 5.
            case 23: case 24: case 25: case 26: case 27: case 28:
                return Convert(o, d.MagicRates[k - 23]);
            case 29: return Convert(o, d.MissCount);
            case 30: return Convert(o, d.ReservedValue);
            case 31: return Convert(o, d.MoneySpent);
            case 32: return Convert(o, d.Level);
            case 33: return Convert(o, d.Exp);
            case 34: return Convert(o, d.AttackPower);
            case 35: return Convert(o, d.NextLevelExp);
            case 36: return Convert(o, d.BestStage);
            default: return true;
        }
        // clang-format on
    });
    if (r != eParse::Ok) return false;
    // Values that become array indexes later take their start value when out of range.
    for (int s = 0; s < kSaveSlotCount; ++s) {
        if (d.World[s] < 0 || d.World[s] >= kSaveWorldCount) d.World[s] = 0;
        // World is corrected first because the check uses it. What is bounded is the combined
        // index into a slot's 200 stage entries, not Stage alone: with World 0, Stage 199 passes
        // and 200 becomes 0.
        if (d.Stage[s] < 0 || d.World[s] * kSaveStageCount + d.Stage[s] >= kStageTableEntries) d.Stage[s] = 0;
        if (d.MapArea[s] < 0 || d.MapArea[s] >= kMapAreaCount) d.MapArea[s] = 0;
        // 2 and 4 are the starting cell that the constructor and InitSlotDefaults use as well.
        if (d.MapCellX[s] < 0 || d.MapCellX[s] >= kMapCellColumns) d.MapCellX[s] = 2;
        if (d.MapCellY[s] < 0 || d.MapCellY[s] >= kMapCellRows) d.MapCellY[s] = 4;
    }
    *this = d;
    return true;
}

// Packs the members as they stand. Money and the linked game values are included only after Save
// has copied them into the slot.
std::vector<uint8_t> CSaveData::Pack() const {
    Writer p;
    p.P.pack_uint32(kSaveFormatVersion);
    // The header promises this many elements, so it must equal the number of values packed below:
    // 23 up to MapArea, 6 rows of MagicRates and 8 more, 37 in all. A mismatch would make the
    // reader run short or miss the last members.
    p.P.pack_array(kSaveRecordElements);
    PackValue(p, World);
    PackValue(p, Stage);
    PackValue(p, PlaySeconds);
    PackValue(p, RoadOpened);
    PackValue(p, StageStarts);
    PackValue(p, StageRecords);
    PackValue(p, StageCleared);
    PackValue(p, StageCleared2);
    PackValue(p, MapCells);
    PackValue(p, SlotValues);
    PackValue(p, WorldProgress);
    PackValue(p, SlotMoney);
    PackValue(p, MoneyEarned);
    PackValue(p, MoonFlags);
    PackValue(p, OwnedItems);
    PackValue(p, Lives);
    PackValue(p, MaxHp);
    PackValue(p, StartMaxMp);
    PackValue(p, PlayerX);
    PackValue(p, PlayerY);
    PackValue(p, MapCellX);
    PackValue(p, MapCellY);
    PackValue(p, MapArea);
    // Has to produce exactly places 23 to 28, one element per row, as ReadFrom expects.
    for (const auto& rate : MagicRates) PackValue(p, rate);
    PackValue(p, MissCount);
    PackValue(p, ReservedValue);
    PackValue(p, MoneySpent);
    PackValue(p, Level);
    PackValue(p, Exp);
    PackValue(p, AttackPower);
    PackValue(p, NextLevelExp);
    PackValue(p, BestStage);
    return ToBytes(p.Buffer);
}

void CSaveData::Load() {
    // Cleared before the read, so the stage select stands at world 0, stage 0 on each path that
    // returns early.
    SetLink(g_SaveLinks.StageSelectWorld, 0);
    SetLink(g_SaveLinks.StageSelectStage, 0);
    std::vector<uint8_t> bytes;
    eReadFileResult r = ReadSaveFolderFile("save.dat", bytes);
    if (r == eReadFileResult::NotFound) {
        InitSlotDefaults();
        return;
    }
    // Too large or unreadable: already logged by ReadSaveFolderFile, and the slots in memory stay
    // as they are.
    if (r != eReadFileResult::Ok) return;
    if (!ReadFrom(bytes.data(), bytes.size())) {
        KitLog("save: save.dat is of another version or damaged; the slots are unchanged");
        return;
    }
    const int s = CurrentSlot();
    // Comes before the links are set, so they receive the start values (Level 1, MaxHp 1, map cell
    // 2,4) and not what the file held. A World that ReadFrom found out of range is 0 by now and
    // leads here too.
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
    SetLink(g_SaveLinks.PlayerNextLevelExp, static_cast<int>(NextLevelExp[s]));
    // Money is the working amount and SlotMoney the stored one; Save copies it back the other way.
    Money = SlotMoney[s];
}

// Changes the current slot before packing, so the object in memory is updated even if the write
// then fails. The other slots are written as they were last loaded or changed.
bool CSaveData::Save() {
    const int s = CurrentSlot();
    SlotMoney[s] = Money;
    GetLink(g_SaveLinks.StageSelectArea, MapArea[s]);
    // The first three entries of the slot's SlotValues hold the local date of this save.
    OsLocalDate(&SlotValues[s][0], &SlotValues[s][1], &SlotValues[s][2]);
    // From the title the slot keeps its world and stage.
    if (g_SaveLinks.Scene == nullptr || *g_SaveLinks.Scene != kTitleScene) {
        // Reached also when no Scene link is set, which counts as not being at the title.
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
    // GetLink cannot be used here: the link points to an int and the member is uint32_t, so its
    // single type T would not match.
    if (g_SaveLinks.PlayerNextLevelExp)
        NextLevelExp[s] = static_cast<uint32_t>(*g_SaveLinks.PlayerNextLevelExp);

    bool ok = WriteSaveFolderFile("save.dat", [this] { return Pack(); });
    // The other two files are written even when save.dat failed.
    ok = g_GlobalSave.Save() && ok;
    // The call stands to the left of && so that it runs even when ok is already false; the other
    // way round, an earlier failure would skip this file.
    ok = SaveResultSaveFile() && ok;
    return ok;
}

bool CSaveData::CopySlot(int from, int to) {
    // Both indexes are checked before anything is changed, so a refused copy leaves the slots and
    // the files alone.
    if (from < 0 || from >= kSaveSlotCount || to < 0 || to >= kSaveSlotCount) return false;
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
    // sizeof of one row, SlotValues[from], gives the bytes of a single slot; sizeof of the whole
    // table would run over the slots behind it.
    std::memcpy(SlotValues[to], SlotValues[from], sizeof(SlotValues[from]));
    WorldProgress[to] = WorldProgress[from];
    SlotMoney[to] = SlotMoney[from];
    MoneySpent[to] = MoneySpent[from];
    // The slot is the second index here, so the copy goes row by row.
    for (auto& rate : MagicRates) rate[to] = rate[from];
    std::memcpy(RoadOpened[to], RoadOpened[from], sizeof(RoadOpened[from]));
    std::memcpy(StageStarts[to], StageStarts[from], sizeof(StageStarts[from]));
    std::memcpy(StageRecords[to], StageRecords[from], sizeof(StageRecords[from]));
    std::memcpy(StageCleared[to], StageCleared[from], sizeof(StageCleared[from]));
    std::memcpy(StageCleared2[to], StageCleared2[from], sizeof(StageCleared2[from]));
    std::memcpy(MoonFlags[to], MoonFlags[from], sizeof(MoonFlags[from]));
    std::memcpy(OwnedItems[to], OwnedItems[from], sizeof(OwnedItems[from]));
    std::memcpy(MapCells[to], MapCells[from], sizeof(MapCells[from]));
    // MoneyEarned, PlayerX, PlayerY, ReservedValue, Level, Exp, AttackPower, NextLevelExp and
    // BestStage were not copied. Save first stamps the current slot from the game, then writes all
    // three files, and the result covers all of them.
    return Save();
}

void CSaveData::AddMoney(int amount) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // Added in 64 bits, so the sum cannot overflow before it is limited.
    int64_t money = static_cast<int64_t>(Money) + amount;
    if (amount > 0) {
        const int s = CurrentSlot();
        // Counts the full amount even when the cap swallows part of it: with Money 99990, adding
        // 50 leaves Money at 99999 but raises MoneyEarned by 50. It stops at the largest int.
        // Negative amounts do not lower it.
        MoneyEarned[s] = static_cast<int>(std::min(kMax, static_cast<int64_t>(MoneyEarned[s]) + amount));
    }
    if (money >= kMoneyCap) money = kMoneyCap;  // 99999, not 100000
    // Only the int range limits the amount downwards, so Money can become negative; a caller that
    // must not overspend has to check first.
    Money = static_cast<int>(std::max(kMin, money));
}

// ============================================================================================
// CGlobalSaveData

CGlobalSaveData::CGlobalSaveData() { InitDefaults(); }

// The volume and display mode values are repeated in ReadFrom as replacements for out-of-range
// ones, so a changed default has to be changed there too.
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

bool CGlobalSaveData::ReadFrom(const uint8_t* data, size_t size) {
    // Start from the defaults, so missing trailing settings take their default values.
    CGlobalSaveData d;
    d.InitDefaults();
    // Positions 0 to 13 follow the order in Pack. A record with 13 elements ends before EnjoyMode,
    // which then stays 1.
    eParse r = ParseRecord(data, size, kGlobalRecordElements, [&d](uint32_t k, const msgpack::object& o) {
        // clang-format off
        switch (k) {
            case 0: return Convert(o, d.SeVolume);
            case 1: return Convert(o, d.BgmVolume);
            case 2: return Convert(o, d.VoiceVolume);
            case 3: return Convert(o, d.StageStartCount);
            case 4: return Convert(o, d.PlaySeconds);
            case 5: return Convert(o, d.DisplayMode);
            case 6: return Convert(o, d.WalkButtonMode);
            case 7: return Convert(o, d.SlotTable);
            case 8: return Convert(o, d.ReservedValueA);
            case 9: return Convert(o, d.ReservedValueB);
            case 10: return Convert(o, d.ReservedTableA);
            case 11: return Convert(o, d.ReservedTableB);
            case 12: return Convert(o, d.ProgressFlags);
            case 13: return Convert(o, d.EnjoyMode);
            default: return true;
        }
        // clang-format on
    });
    if (r != eParse::Ok) return false;
    // Volumes become gains and the display mode picks a window size: out-of-range values take defaults.
    if (d.SeVolume < 0 || d.SeVolume > 100) d.SeVolume = 65;
    if (d.BgmVolume < 0 || d.BgmVolume > 100) d.BgmVolume = 65;
    if (d.VoiceVolume < 0 || d.VoiceVolume > 100) d.VoiceVolume = 80;
    if (d.DisplayMode < 0 || d.DisplayMode > 4) d.DisplayMode = 0;
    // This entry is the slot in use at the last save, as CGlobalSaveData::Save stores it.
    if (d.SlotTable[0][0] < 0 || d.SlotTable[0][0] >= kSaveSlotCount) d.SlotTable[0][0] = 0;
    *this = d;
    return true;
}

std::vector<uint8_t> CGlobalSaveData::Pack() const {
    Writer p;
    p.P.pack_uint32(kSaveFormatVersion);
    // Must equal the 14 values packed below.
    p.P.pack_array(kGlobalRecordElements);
    PackValue(p, SeVolume);
    PackValue(p, BgmVolume);
    PackValue(p, VoiceVolume);
    PackValue(p, StageStartCount);
    PackValue(p, PlaySeconds);
    PackValue(p, DisplayMode);
    PackValue(p, WalkButtonMode);
    PackValue(p, SlotTable);
    PackValue(p, ReservedValueA);
    PackValue(p, ReservedValueB);
    PackValue(p, ReservedTableA);
    PackValue(p, ReservedTableB);
    PackValue(p, ProgressFlags);
    PackValue(p, EnjoyMode);
    return ToBytes(p.Buffer);
}

bool CGlobalSaveData::Load() {
    std::vector<uint8_t> bytes;
    // A file that is not found also gives false; the settings and the title cursor are then
    // unchanged.
    if (ReadSaveFolderFile("globalsave.dat", bytes) != eReadFileResult::Ok) return false;
    // The cursor goes to the slot of the previous read, before this read replaces the table.
    const int lastSlot = SlotTable[0][0];
    if (!ReadFrom(bytes.data(), bytes.size())) {
        KitLog("save: globalsave.dat is of another version or damaged; the settings are unchanged");
        return false;
    }
    // If memory held slot 1 and the file holds 2, the cursor goes to 1, and the 2 is used by the
    // next successful Load. After construction the entry is 0, so the first Load puts the cursor
    // on slot 0.
    SetLink(g_SaveLinks.TitleSlotCursor, (lastSlot >= 0 && lastSlot < kSaveSlotCount) ? lastSlot : 0);
    return true;
}

bool CGlobalSaveData::Save() {
    // Stamped here so that settings saved on their own also record the current slot, already
    // brought into range by CurrentSlot.
    SlotTable[0][0] = g_SaveData.CurrentSlot();
    return WriteSaveFolderFile("globalsave.dat", [this] { return Pack(); });
}

// ============================================================================================
// Result statistics

void InitResultSaveData() {
    // Clears the statistics in memory; the file keeps the old ones until SaveResultSaveFile runs.
    FillAll(g_ResultSaveData.StageStarts, 0);
    FillAll(g_ResultSaveData.ReservedTable, 0);
    g_ResultSaveData.ReservedText.clear();
}

std::vector<uint8_t> stResultSaveData::Pack() const {
    Writer p;
    p.P.pack_uint32(kSaveFormatVersion);
    // Three values follow, in the order of cases 0 to 2 in ReadFrom.
    p.P.pack_array(kResultRecordElements);
    PackValue(p, StageStarts);
    PackValue(p, ReservedTable);
    PackValue(p, ReservedText);
    return ToBytes(p.Buffer);
}

bool stResultSaveData::ReadFrom(const uint8_t* data, size_t size) {
    // Starts from the current statistics, so a short record keeps the members it lacks and a
    // failed read changes nothing.
    stResultSaveData d = *this;
    eParse r = ParseRecord(data, size, kResultRecordElements, [&d](uint32_t k, const msgpack::object& o) {
        // clang-format off
        switch (k) {
            case 0: return Convert(o, d.StageStarts);
            case 1: return Convert(o, d.ReservedTable);
            case 2: return Convert(o, d.ReservedText);
            default: return true;
        }
        // clang-format on
    });
    if (r != eParse::Ok) return false;
    *this = d;
    return true;
}

bool SaveResultSaveFile() {
    // Packs the global record as it stands, with no values gathered from the game first.
    return WriteSaveFolderFile("resultsave2.dat", [] { return g_ResultSaveData.Pack(); });
}

std::string SaveFilePath(const char* fileName) {
    std::string path = g_SaveFolder;
    // A folder given as "saves" or "saves/" leads to the same "saves/save.dat". With no folder
    // set, no slash is added, as that would point at the root directory; the bare name is relative
    // to the working directory.
    if (!path.empty() && path.back() != '/') path += '/';
    return path + fileName;
}
