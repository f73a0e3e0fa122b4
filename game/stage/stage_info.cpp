// The stage file reader: bounded unpacking and the element-by-element conversion of stages, maps, chips
// and object records.
#include "game/stage/stage_info.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <msgpack.hpp>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/file/read_file.h"
#include "engine/file/text.h"
#include "platform/kit_core.h"

namespace {

// Deepest nesting of a stage file: root, map list, map, chip list, chip.
constexpr size_t kMaxNesting = 8;

// A stage file that breaks the format; what() names the element.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so the converters below can end on it without a return value. Parse catches the
// exception and passes its text on as the reason.
[[noreturn]] void Fail(const char* record, uint32_t element, const char* what) {
    throw FormatError(std::string(record) + " element " + std::to_string(element) + ": " + what);
}

// The record name and element say where the value sits in its parent and serve only the refusal
// text. The reference points into the unpacked tree, so it holds only while that tree's handle
// lives.
const msgpack::object_array& ArrayOf(const msgpack::object& o, const char* record, uint32_t element) {
    if (o.type != msgpack::type::ARRAY) Fail(record, element, "not an array");
    return o.via.array;
}

// msgpack keeps non-negative and negative integers as separate types, so each has its own bound:
// 2147483647 and -2147483648 pass, 2147483648 is refused. A float is refused even when it is
// whole, such as 3.0.
int ToInt(const msgpack::object& o, const char* record, uint32_t element) {
    if (o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= static_cast<uint64_t>(INT32_MAX))
        return static_cast<int>(o.via.u64);
    if (o.type == msgpack::type::NEGATIVE_INTEGER && o.via.i64 >= INT32_MIN)
        return static_cast<int>(o.via.i64);
    Fail(record, element, "not an int");
}

// Any integer or float, as the nearest float; NaN and infinities (also a double beyond the float range)
// are refused: a position or speed of NaN would poison every comparison it meets.
float ToFloat(const msgpack::object& o, const char* record, uint32_t element) {
    double v = 0;
    switch (o.type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            // The library widens a 32-bit float to double when it unpacks, so f64 is the member to
            // read for both types.
            v = o.via.f64;
            break;
        case msgpack::type::POSITIVE_INTEGER:
            // Integers need no finite check: the largest 64-bit one, about 1.8e19, is far below
            // the float limit of about 3.4e38. Large ones are merely rounded.
            return static_cast<float>(o.via.u64);
        case msgpack::type::NEGATIVE_INTEGER:
            return static_cast<float>(o.via.i64);
        default:
            Fail(record, element, "not a number");
    }
    // Tested on the double before the cast, because converting a double beyond the float range is
    // undefined behaviour in C++.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        Fail(record, element, "not finite");
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) Fail(record, element, "not finite");
    return f;
}

// Accepts both text and binary values. The length comes from the value, not from a terminator, so
// zero bytes inside it are kept, and the encoding is not checked.
std::string ToString(const msgpack::object& o, const char* record, uint32_t element) {
    if (o.type == msgpack::type::STR) return std::string(o.via.str.ptr, o.via.str.size);
    if (o.type == msgpack::type::BIN) return std::string(o.via.bin.ptr, o.via.bin.size);
    Fail(record, element, "not a string");
}

// The number of columns or rows; its pixel size (x 40) must be an int.
int ToCellCount(const msgpack::object& o, const char* record, uint32_t element) {
    const int v = ToInt(o, record, element);
    // 2147483647 / 40 is 53687091, and 53687091 x 40 = 2147483640 still fits, while one more cell
    // would overflow when BuildStageMap multiplies. Zero and negative sizes down to -53687091
    // pass.
    if (v > INT32_MAX / 40 || v < INT32_MIN / 40) Fail(record, element, "size in pixels beyond int");
    return v;
}

// The ranges of the numbers of an object record (stage_info.h), one a kind of field.
struct stFieldRange {
    // Both ends are inclusive.
    int lo, hi;
};
constexpr stFieldRange kWholeRange{-kObjectValueLimit, kObjectValueLimit};   // the integers
constexpr stFieldRange kNumberRange{-kObjectValueLimit, kObjectValueLimit};  // the floats
constexpr stFieldRange kCellRange{kObjectCellFirst, kObjectCellLast};        // column and row

// The fields of an object record by element: the source name and its range (none for the type: a type
// outside 1-300 is ignored).
struct stObjectField {
    const char* name;
    const stFieldRange* range;
};
// Indexed by element number, so the order must match the switch in ConvertObject and the count its
// loop bound. Moving a row would check one field against another's range and name the wrong field
// in the refusal.
constexpr stObjectField kObjectFields[18] = {
    {"paramA", &kWholeRange},         {"paramB", &kWholeRange},
    {"paramC", &kWholeRange},         {"type", nullptr},
    {"paramG", &kWholeRange},         {"respawn", &kWholeRange},
    {"activateScroll", &kWholeRange}, {"alwaysActive", &kWholeRange},
    {"startActive", &kWholeRange},    {"vx", &kNumberRange},
    {"param", &kNumberRange},         {"angle", &kNumberRange},
    {"param2", &kNumberRange},        {"paramD", &kWholeRange},
    {"paramE", &kWholeRange},         {"paramF", &kWholeRange},
    {"column", &kCellRange},          {"row", &kCellRange},
};

// A value of an object record outside its field's range is refused: "object 3 element 11: angle outside
// -16777216 to 16777216".
template <typename T>
T Held(T v, const std::string& record, uint32_t element) {
    const stObjectField& field = kObjectFields[element];
    const stFieldRange* r = field.range;
    // A double holds every int and every float exactly, so one comparison serves both kinds of
    // value. Compared as a float, the int 16777217 would round to 16777216 and pass.
    if (r == nullptr || (static_cast<double>(v) >= r->lo && static_cast<double>(v) <= r->hi)) return v;
    const std::string what =
        std::string(field.name) + " outside " + std::to_string(r->lo) + " to " + std::to_string(r->hi);
    // The text is a local string, which is fine here: Fail copies it into the exception before
    // this frame unwinds.
    Fail(record.c_str(), element, what.c_str());
}

// Object record `index` of its map (the index names it in a refusal).
CObjectChip ConvertObject(const msgpack::object& o, uint32_t index) {
    // The records lie in element 8 of a map, so a record that is not an array is refused as "map
    // element 8: not an array", without its index.
    const msgpack::object_array& a = ArrayOf(o, "map", 8);
    CObjectChip c;
    const std::string name = "object " + std::to_string(index);
    // Points into the string above, which must stay unchanged and alive until the loop ends.
    const char* rec = name.c_str();
    // A short record is accepted: fields it does not reach keep the defaults of CObjectChip.
    // Elements past the 18th are ignored.
    for (uint32_t k = 0; k < a.size && k < 18; ++k) {
        const msgpack::object& e = a.ptr[k];
        // The type check runs before the range check, so a text in element 16 is refused as "not
        // an int" and not by the cell range.
        const auto whole = [&] { return Held(ToInt(e, rec, k), name, k); };
        const auto number = [&] { return Held(ToFloat(e, rec, k), name, k); };
        switch (k) {
            case 0:
                c.ParamA = whole();
                break;
            case 1:
                c.ParamB = whole();
                break;
            case 2:
                c.ParamC = whole();
                break;
            case 3:
                c.Type = whole();
                break;
            case 4:
                c.ParamG = whole();
                break;
            case 5:
                c.Respawn = whole();
                break;
            case 6:
                c.ActivateScroll = whole();
                break;
            case 7:
                c.AlwaysActive = whole();
                break;
            case 8:
                c.StartActive = whole();
                break;
            case 9:
                c.Vx = number();
                break;
            case 10:
                c.Param = number();
                break;
            case 11:
                c.Angle = number();
                break;
            case 12:
                c.Param2 = number();
                break;
            case 13:
                c.ParamD = whole();
                break;
            case 14:
                c.ParamE = whole();
                break;
            case 15:
                c.ParamF = whole();
                break;
            case 16:
                c.Column = whole();
                break;
            case 17:
                c.Row = whole();
                break;
        }
    }
    return c;
}

CMapModel ConvertMap(const msgpack::object& o) {
    const msgpack::object_array& a = ArrayOf(o, "stage", 0);
    CMapModel m;
    const char* rec = "map";
    // As with object records, a short map keeps the model's defaults for what it lacks, and
    // further elements are skipped.
    for (uint32_t k = 0; k < a.size && k < 13; ++k) {
        const msgpack::object& e = a.ptr[k];
        switch (k) {
            case 0:
                m.MapName = ToString(e, rec, k);
                break;
            case 1:
                m.BgmNumber = ToInt(e, rec, k);
                break;
            case 2:
                m.BackgroundNumber = ToInt(e, rec, k);
                break;
            case 3:
                m.HeightInChips = ToCellCount(e, rec, k);
                break;
            case 4:
                m.AreaIndex = ToInt(e, rec, k);
                break;
            case 5: {
                const msgpack::object_array& chips = ArrayOf(e, rec, k);
                // Sized up front so that each chip keeps its place in the list: BuildStageMap
                // finds a chip's cell by counting, and a dropped entry would shift all that
                // follow.
                m.Chips.resize(chips.size);
                for (uint32_t i = 0; i < chips.size; ++i) {
                    const msgpack::object_array& chip = ArrayOf(chips.ptr[i], rec, k);
                    // An empty chip array leaves the default chip in its cell. Only the first
                    // element of a chip is read.
                    if (chip.size > 0) m.Chips[i].ChipNumber = ToInt(chip.ptr[0], "chip", 0);
                }
                break;
            }
            case 6:
                m.Value6 = ToInt(e, rec, k);
                break;
            case 7:
                m.Text7 = ToString(e, rec, k);
                break;
            case 8: {
                const msgpack::object_array& objects = ArrayOf(e, rec, k);
                // Checked before the reserve and the conversion, so an oversized list is refused
                // without converting a single record.
                if (objects.size > kMaxMapObjects) {
                    const std::string what = "more than " + std::to_string(kMaxMapObjects) + " objects";
                    Fail(rec, k, what.c_str());
                }
                m.Objects.reserve(objects.size);
                for (uint32_t i = 0; i < objects.size; ++i)
                    m.Objects.push_back(ConvertObject(objects.ptr[i], i));
                break;
            }
            case 9:
                m.Value9 = ToInt(e, rec, k);
                break;
            case 10:
                m.ChipsetNumber = ToInt(e, rec, k);
                break;
            case 11:
                m.Value11 = ToInt(e, rec, k);
                break;
            case 12:
                m.WidthInChips = ToCellCount(e, rec, k);
                break;
        }
    }
    return m;
}

CStageModel ConvertStage(const msgpack::object& o) {
    // The root has no parent record or element to name, so it throws directly instead of going
    // through ArrayOf.
    if (o.type != msgpack::type::ARRAY) throw FormatError("root: not an array");
    const msgpack::object_array& a = o.via.array;
    CStageModel s;
    const char* rec = "stage";
    for (uint32_t k = 0; k < a.size && k < 5; ++k) {
        const msgpack::object& e = a.ptr[k];
        switch (k) {
            case 0: {
                const msgpack::object_array& maps = ArrayOf(e, rec, k);
                // The unpack limits in Parse keep this count within the file's size in bytes,
                // which bounds the reservation.
                s.Maps.reserve(maps.size);
                for (uint32_t i = 0; i < maps.size; ++i) s.Maps.push_back(ConvertMap(maps.ptr[i]));
                break;
            }
            case 1:
                s.IntA = ToInt(e, rec, k);
                break;
            case 2:
                s.StringB = ToString(e, rec, k);
                break;
            case 3:
                s.StringA = ToString(e, rec, k);
                break;
            case 4:
                s.IntB = ToInt(e, rec, k);
                break;
        }
    }
    return s;
}

// Paths whose failure has been logged already.
std::mutex g_LoggedMutex;
// Guarded by the mutex above. Nothing here removes a path, so one that failed once stays silent
// even if it later fails for another reason.
std::set<std::string> g_LoggedPaths;

}  // namespace

void LogStageNotBuilt(const std::string& path, const std::string& reason) {
    std::lock_guard<std::mutex> lock(g_LoggedMutex);
    // insert reports true in second only when the path was not yet in the set, which makes the
    // test and the marking one step under the lock.
    if (g_LoggedPaths.insert(path).second) KitLog("stage: %s not built: %s", path.c_str(), reason.c_str());
}

bool CStageInfo::Parse(const uint8_t* data, size_t size, std::string* reason) {
    Model = CStageModel();
    std::string why;
    if (data == nullptr || size == 0) {
        why = "empty file";
    } else if (size > static_cast<size_t>(kMaxStageFileBytes)) {
        why = "larger than 16 MiB";
    } else {
        // No array, map, string or binary value may claim more entries or bytes than the file has.
        const msgpack::unpack_limit limit(size, size, size, size, size, kMaxNesting);
        try {
            size_t offset = 0;
            // The handle owns the memory of the unpacked tree and has to outlive the conversion.
            // The model keeps no pointers into it, since strings are copied out.
            const msgpack::object_handle handle =
                msgpack::unpack(reinterpret_cast<const char*>(data), size, offset, nullptr, nullptr, limit);
            // Assigned only once the whole tree has converted, so a refusal in the last map leaves
            // nothing of the earlier ones in Model.
            Model = ConvertStage(handle.get());
            return true;
        } catch (const FormatError& e) {
            // This handler must stay ahead of the std::exception one, which would also catch a
            // FormatError and report it as invalid msgpack.
            why = e.what();
        } catch (const std::exception& e) {
            why = std::string("not a valid msgpack document (") + e.what() + ")";
        }
    }
    Model = CStageModel();
    if (reason != nullptr) *reason = why;
    return false;
}

bool CStageInfo::Load(const std::u16string& path) {
    // Cleared here as well as in Parse, because the returns below can leave before Parse runs.
    Model = CStageModel();
    Vorlen::File::SyncReadFile file(path, Vorlen::File::ePathOrigin::GameData);
    const std::string shown = Utf16ToUtf8(path);
    if (!file.IsOpen()) {
        const Vorlen::File::stOpenFailure& failure = file.FailureReason();
        LogStageNotBuilt(shown,
                         failure.Number == ENOENT ? "missing" : "cannot be opened (" + failure.Text + ")");
        return false;
    }
    const int64_t size = file.GetSize();
    // Tested before the buffer is allocated. The bound of 16777216 bytes also keeps the casts to
    // uint32_t below exact.
    if (size <= 0 || size > kMaxStageFileBytes) {
        LogStageNotBuilt(shown, size <= 0 ? "empty file" : "larger than 16 MiB");
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A short read counts as a failure; otherwise the zero-filled rest of the buffer would be
    // parsed as file content.
    if (file.Read(bytes.data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) {
        LogStageNotBuilt(shown, "read error");
        return false;
    }
    std::string reason;
    if (!Parse(bytes.data(), bytes.size(), &reason)) {
        LogStageNotBuilt(shown, reason);
        return false;
    }
    return true;
}

// The pointer leads into Model.Maps, so it is good only until the next Load or Parse or the end of
// this object. LoadStage therefore keeps its CStageInfo alive while the map is built.
const CMapModel* CStageInfo::FindMap(int area) const {
    for (const CMapModel& m : Model.Maps) {
        if (m.AreaIndex == area) return &m;
    }
    return nullptr;
}

const CMapModel* CStageInfo::FindMainMap() const { return FindMap(0); }
