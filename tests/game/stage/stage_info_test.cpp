// Stage file reader: every element by position, short and long records, the accepted types, every
// format error, the bound on a map's objects, the main map, and loading through the file system
// (missing, too large, logged once).
#include "game/stage/stage_info.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <msgpack.hpp>

#include "platform/record/record_kit.h"
#include "tests/engine/file/file_fixture.h"
#include "tests/support/descriptors_used_up.h"
#include "tests/support/game_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Packer = msgpack::packer<msgpack::sbuffer>;
using PackFn = std::function<void(Packer&)>;

// The buffer Pack is filling, for F32 and F64: the packer turns whole-number floats into integers, and
// a stage file writes its floats as float32 whatever their value.
msgpack::sbuffer* g_Filling = nullptr;

Bytes Pack(const PackFn& fn) {
    msgpack::sbuffer buffer;
    Packer p(buffer);
    msgpack::sbuffer* outer = g_Filling;
    g_Filling = &buffer;
    fn(p);
    g_Filling = outer;
    const auto* b = reinterpret_cast<const uint8_t*>(buffer.data());
    return Bytes(b, b + buffer.size());
}

// A float32 (0xca) or float64 (0xcb) of any value, big-endian.
void F32(Packer&, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    const char b[5] = {'\xca', char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    g_Filling->write(b, 5);
}
void F64(Packer&, double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    char b[9] = {'\xcb'};
    for (int i = 0; i < 8; ++i) b[1 + i] = char(u >> (56 - 8 * i));
    g_Filling->write(b, 9);
}

void Str(Packer& p, const std::string& s) {
    p.pack_str(static_cast<uint32_t>(s.size()));
    p.pack_str_body(s.data(), static_cast<uint32_t>(s.size()));
}

// A map array of 13 elements; `chips` and `objects` pack elements 5 and 8. Element `patch` (when not
// -1) is packed by `patchFn` instead of its usual value.
void Map(Packer& p, int area, int width, int height, const PackFn& chips, const PackFn& objects,
         int patch = -1, const PackFn& patchFn = nullptr) {
    p.pack_array(13);
    const PackFn elements[13] = {
        [](Packer& q) { Str(q, "m"); },
        [](Packer& q) { q.pack_int(0); },
        [](Packer& q) { q.pack_int(20); },
        [&](Packer& q) { q.pack_int(height); },
        [&](Packer& q) { q.pack_int(area); },
        chips,
        [](Packer& q) { q.pack_int(0); },
        [](Packer& q) { Str(q, ""); },
        objects,
        [](Packer& q) { q.pack_int(0); },
        [](Packer& q) { q.pack_int(0); },
        [](Packer& q) { q.pack_int(0); },
        [&](Packer& q) { q.pack_int(width); },
    };
    for (int k = 0; k < 13; ++k) (k == patch ? patchFn : elements[k])(p);
}

void NoChips(Packer& p) { p.pack_array(0); }
void NoObjects(Packer& p) { p.pack_array(0); }

// A stage of one map whose element `patch` is replaced.
Bytes StageWithMapElement(int patch, const PackFn& patchFn) {
    return Pack([&](Packer& p) {
        p.pack_array(5);
        p.pack_array(1);
        Map(p, 0, 2, 2, NoChips, NoObjects, patch, patchFn);
        p.pack_int(0), Str(p, ""), Str(p, ""), p.pack_int(0);
    });
}

// A stage of one map holding one object record packed by `record`.
Bytes StageWithObject(const PackFn& record) {
    return StageWithMapElement(8, [&](Packer& p) {
        p.pack_array(1);
        record(p);
    });
}

// An 18-element object record whose element `patch` is packed by `patchFn` (the others are ints 0,
// floats 0.0 where the record has floats).
PackFn ObjectWith(int patch, const PackFn& patchFn) {
    return [=](Packer& p) {
        p.pack_array(18);
        for (int k = 0; k < 18; ++k) {
            if (k == patch)
                patchFn(p);
            else if (k >= 9 && k <= 12)
                F32(p, 0.0f);
            else
                p.pack_int(0);
        }
    };
}

// A stage of `maps` maps of area 0, each holding `records` object records of type 1.
Bytes StageWithObjectRecords(int records, int maps = 1) {
    return Pack([&](Packer& p) {
        p.pack_array(5);
        p.pack_array(static_cast<uint32_t>(maps));
        for (int m = 0; m < maps; ++m) {
            Map(p, 0, 2, 2, NoChips, [&](Packer& q) {
                q.pack_array(static_cast<uint32_t>(records));
                for (int i = 0; i < records; ++i) ObjectWith(3, [](Packer& r) { r.pack_int(1); })(q);
            });
        }
        p.pack_int(0), Str(p, ""), Str(p, ""), p.pack_int(0);
    });
}

TEST(StageInfoParse, ReadsEveryElementByPosition) {
    const Bytes file = Pack([](Packer& p) {
        p.pack_array(5);
        p.pack_array(1);
        p.pack_array(13);
        Str(p, "main");   // 0 name
        p.pack_int(7);    // 1 bgm
        p.pack_int(40);   // 2 background
        p.pack_int(2);    // 3 height
        p.pack_int(0);    // 4 area
        p.pack_array(3);  // 5 chips: [1], [], [500, 9] (the extra element is ignored)
        p.pack_array(1), p.pack_int(1);
        p.pack_array(0);
        p.pack_array(2), p.pack_int(500), p.pack_int(9);
        p.pack_int(-6);   // 6
        Str(p, "seven");  // 7
        p.pack_array(2);  // 8 objects
        p.pack_array(18);
        for (int k = 0; k < 9; ++k) p.pack_int(k == 3 ? 200 : 100 + k);  // 0-8: type 200 at element 3
        F32(p, 1.5f), F32(p, -7.0f), F64(p, 0.25), p.pack_int(3);        // 9-12 (12 an int)
        p.pack_int(113), p.pack_int(-114), p.pack_int(115), p.pack_int(16), p.pack_int(17);
        p.pack_array(4);  // a short record: elements 0-3 only
        p.pack_int(1), p.pack_int(2), p.pack_int(3), p.pack_int(17);
        p.pack_int(9);                           // 9
        p.pack_int(50);                          // 10 chip set
        p.pack_int(11);                          // 11
        p.pack_int(3);                           // 12 width
        p.pack_int(-1);                          // root 1: int A
        Str(p, "B");                             // root 2: string B
        p.pack_bin(1), p.pack_bin_body("A", 1);  // root 3: string A given as bytes
        p.pack_int(4);                           // root 4: int B
    });
    CStageInfo info;
    std::string reason;
    ASSERT_TRUE(info.Parse(file.data(), file.size(), &reason)) << reason;
    const CStageModel& s = info.Model;
    EXPECT_EQ(s.IntA, -1);
    EXPECT_EQ(s.StringB, "B");
    EXPECT_EQ(s.StringA, "A");
    EXPECT_EQ(s.IntB, 4);
    ASSERT_EQ(s.Maps.size(), 1u);
    const CMapModel& m = s.Maps[0];
    EXPECT_EQ(m.MapName, "main");
    EXPECT_EQ(m.BgmNumber, 7);
    EXPECT_EQ(m.BackgroundNumber, 40);
    EXPECT_EQ(m.HeightInChips, 2);
    EXPECT_EQ(m.AreaIndex, 0);
    ASSERT_EQ(m.Chips.size(), 3u);
    EXPECT_EQ(m.Chips[0].ChipNumber, 1);
    EXPECT_EQ(m.Chips[1].ChipNumber, 0);
    EXPECT_EQ(m.Chips[2].ChipNumber, 500);
    EXPECT_EQ(m.Value6, -6);
    EXPECT_EQ(m.Text7, "seven");
    EXPECT_EQ(m.Value9, 9);
    EXPECT_EQ(m.ChipsetNumber, 50);
    EXPECT_EQ(m.Value11, 11);
    EXPECT_EQ(m.WidthInChips, 3);
    ASSERT_EQ(m.Objects.size(), 2u);
    const CObjectChip& o = m.Objects[0];
    EXPECT_EQ(o.ParamA, 100);
    EXPECT_EQ(o.ParamB, 101);
    EXPECT_EQ(o.ParamC, 102);
    EXPECT_EQ(o.Type, 200);
    EXPECT_EQ(o.ParamG, 104);
    EXPECT_EQ(o.Respawn, 105);
    EXPECT_EQ(o.ActivateScroll, 106);
    EXPECT_EQ(o.AlwaysActive, 107);
    EXPECT_EQ(o.StartActive, 108);
    EXPECT_EQ(o.Vx, 1.5f);
    EXPECT_EQ(o.Param, -7.0f);
    EXPECT_EQ(o.Angle, 0.25f);
    EXPECT_EQ(o.Param2, 3.0f);  // the integer 3 in a float element
    EXPECT_EQ(o.ParamD, 113);
    EXPECT_EQ(o.ParamE, -114);
    EXPECT_EQ(o.ParamF, 115);
    EXPECT_EQ(o.Column, 16);
    EXPECT_EQ(o.Row, 17);
    // Four elements: type 17 at cell (0, 0), every later value 0.
    const CObjectChip& shortRecord = m.Objects[1];
    EXPECT_EQ(shortRecord.ParamA, 1);
    EXPECT_EQ(shortRecord.Type, 17);
    EXPECT_EQ(shortRecord.Column, 0);
    EXPECT_EQ(shortRecord.Row, 0);
    EXPECT_EQ(shortRecord.Vx, 0.0f);
    EXPECT_EQ(shortRecord.Param, 0.0f);
    EXPECT_EQ(shortRecord.StartActive, 0);
}

TEST(StageInfoParse, ShortAndLongRecordsKeepDefaultsAndIgnoreExtras) {
    // Root of two elements (maps and int A), a map of four elements, a 20-element object record.
    const Bytes file = Pack([](Packer& p) {
        p.pack_array(2);
        p.pack_array(2);
        p.pack_array(4), Str(p, "short"), p.pack_int(5), p.pack_int(30), p.pack_int(9);
        p.pack_array(13);
        for (int k = 0; k < 13; ++k) {
            if (k == 0 || k == 7)
                Str(p, "");
            else if (k == 5)
                p.pack_array(0);
            else if (k == 8) {
                p.pack_array(1);
                p.pack_array(20);
                for (int e = 0; e < 20; ++e) p.pack_int(e == 3 ? 5 : 0);
            } else
                p.pack_int(k == 4 ? 1 : 0);
        }
        p.pack_int(12);
    });
    CStageInfo info;
    ASSERT_TRUE(info.Parse(file.data(), file.size()));
    ASSERT_EQ(info.Model.Maps.size(), 2u);
    const CMapModel& a = info.Model.Maps[0];
    EXPECT_EQ(a.MapName, "short");
    EXPECT_EQ(a.BgmNumber, 5);
    EXPECT_EQ(a.BackgroundNumber, 30);
    EXPECT_EQ(a.HeightInChips, 9);
    EXPECT_EQ(a.AreaIndex, 0);
    EXPECT_EQ(a.WidthInChips, 0);
    EXPECT_TRUE(a.Chips.empty());
    EXPECT_EQ(info.Model.IntA, 12);
    EXPECT_EQ(info.Model.StringA, "");
    ASSERT_EQ(info.Model.Maps[1].Objects.size(), 1u);
    EXPECT_EQ(info.Model.Maps[1].Objects[0].Type, 5);
    EXPECT_EQ(info.Model.Maps[1].AreaIndex, 1);
}

TEST(StageInfoParse, AcceptsTheEdgesOfEachRange) {
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"int element 2147483647", StageWithMapElement(1, [](Packer& p) { p.pack_int64(2147483647); })},
        {"int element -2147483648", StageWithMapElement(1, [](Packer& p) { p.pack_int64(-2147483648LL); })},
        // 53687091 x 40 = 2147483640, the largest pixel size below 2^31.
        {"width 53687091", StageWithMapElement(12, [](Packer& p) { p.pack_int(53687091); })},
        {"height -53687091", StageWithMapElement(3, [](Packer& p) { p.pack_int(-53687091); })},
        // An object record's numbers reach +-2^24, its cells' centres +-16,777,180 pixels; its type any int.
        {"param 16777216.0", StageWithObject(ObjectWith(10, [](Packer& p) { F32(p, 16777216.0f); }))},
        {"param -16777216.0", StageWithObject(ObjectWith(10, [](Packer& p) { F64(p, -16777216.0); }))},
        {"float element from a 64-bit float",
         StageWithObject(ObjectWith(9, [](Packer& p) { F64(p, -16777215.5); }))},
        {"float element from a large integer",
         StageWithObject(ObjectWith(11, [](Packer& p) { p.pack_uint64(16777216); }))},
        {"param2 -16777216", StageWithObject(ObjectWith(12, [](Packer& p) { p.pack_int(-16777216); }))},
        {"paramA 16777216", StageWithObject(ObjectWith(0, [](Packer& p) { p.pack_int(16777216); }))},
        {"paramG -16777216", StageWithObject(ObjectWith(4, [](Packer& p) { p.pack_int(-16777216); }))},
        {"startActive 16777216", StageWithObject(ObjectWith(8, [](Packer& p) { p.pack_int(16777216); }))},
        {"paramF -16777216", StageWithObject(ObjectWith(15, [](Packer& p) { p.pack_int(-16777216); }))},
        {"type 2147483647", StageWithObject(ObjectWith(3, [](Packer& p) { p.pack_int64(2147483647); }))},
        {"type -2147483648", StageWithObject(ObjectWith(3, [](Packer& p) { p.pack_int64(-2147483648LL); }))},
        // 419429 x 40 + 20 = 16777180; -419430 x 40 + 20 = -16777180.
        {"column 419429", StageWithObject(ObjectWith(16, [](Packer& p) { p.pack_int(419429); }))},
        {"row -419430", StageWithObject(ObjectWith(17, [](Packer& p) { p.pack_int(-419430); }))},
        {"string element as bytes",
         StageWithMapElement(0, [](Packer& p) { p.pack_bin(2), p.pack_bin_body("\xff\x00", 2); })},
        // The object bound holds for each map alone.
        {"2000 object records in a map", StageWithObjectRecords(2000)},
        {"two maps of 2000 object records", StageWithObjectRecords(2000, 2)},
    };
    for (const Case& c : cases) {
        CStageInfo info;
        std::string reason;
        EXPECT_TRUE(info.Parse(c.file.data(), c.file.size(), &reason)) << c.name << ": " << reason;
    }
}

TEST(StageInfoParse, FormatErrorsBuildNothing) {
    // A document `depth` arrays deep: the root and depth - 1 arrays in an ignored sixth root element.
    const auto nested = [](int depth) {
        return Pack([depth](Packer& p) {
            p.pack_array(6);
            p.pack_array(0), p.pack_int(0), Str(p, ""), Str(p, ""), p.pack_int(0);
            for (int i = 2; i < depth; ++i) p.pack_array(1);
            p.pack_array(0);
        });
    };
    const Bytes good = StageWithMapElement(1, [](Packer& p) { p.pack_int(3); });
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"float in an int element", StageWithMapElement(1, [](Packer& p) { F32(p, 3.0f); })},
        {"nil in an int element", StageWithMapElement(4, [](Packer& p) { p.pack_nil(); })},
        {"nil in a float element", StageWithObject(ObjectWith(9, [](Packer& p) { p.pack_nil(); }))},
        {"nil in a string element", StageWithMapElement(0, [](Packer& p) { p.pack_nil(); })},
        {"string in an int element", StageWithMapElement(10, [](Packer& p) { Str(p, "1"); })},
        {"boolean in an int element", StageWithMapElement(10, [](Packer& p) { p.pack_true(); })},
        {"int above int", StageWithMapElement(1, [](Packer& p) { p.pack_int64(2147483648LL); })},
        {"int below int", StageWithMapElement(1, [](Packer& p) { p.pack_int64(-2147483649LL); })},
        {"object record not an array", StageWithObject([](Packer& p) { p.pack_int(17); })},
        {"object list not an array", StageWithMapElement(8, [](Packer& p) { p.pack_int(0); })},
        {"chip list not an array", StageWithMapElement(5, [](Packer& p) { p.pack_int(0); })},
        {"chip not an array", StageWithMapElement(5, [](Packer& p) { p.pack_array(1), p.pack_int(1); })},
        {"chip number a float",
         StageWithMapElement(5, [](Packer& p) { p.pack_array(1), p.pack_array(1), F32(p, 1); })},
        {"NaN", StageWithObject(ObjectWith(9, [](Packer& p) { F64(p, std::nan("")); }))},
        {"infinity", StageWithObject(ObjectWith(11, [](Packer& p) { F32(p, INFINITY); }))},
        {"double beyond float", StageWithObject(ObjectWith(12, [](Packer& p) { F64(p, 1e39); }))},
        {"param 2147483648.0", StageWithObject(ObjectWith(10, [](Packer& p) { F32(p, 2147483648.0f); }))},
        {"param below int", StageWithObject(ObjectWith(10, [](Packer& p) { F32(p, -2147483904.0f); }))},
        // 53687092 x 40 = 2147483680, beyond int.
        {"width too wide", StageWithMapElement(12, [](Packer& p) { p.pack_int(53687092); })},
        {"height too low", StageWithMapElement(3, [](Packer& p) { p.pack_int(-53687092); })},
        {"2001 object records in a map", StageWithObjectRecords(2001)},
        {"map not an array", Pack([](Packer& p) { p.pack_array(1), p.pack_array(1), p.pack_int(0); })},
        {"map list not an array", Pack([](Packer& p) { p.pack_array(1), Str(p, "maps"); })},
        {"root not an array", Pack([](Packer& p) { p.pack_map(0); })},
        {"root nil", Pack([](Packer& p) { p.pack_nil(); })},
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"nesting deeper than 8", nested(9)},
        {"array claiming more entries than bytes", Bytes{0xdd, 0x7f, 0xff, 0xff, 0xff}},
        {"empty file", Bytes{}},
    };
    for (const Case& c : cases) {
        CStageInfo info;
        info.Model.IntA = 99;  // anything left over from before is cleared too
        std::string reason;
        EXPECT_FALSE(info.Parse(c.file.data(), c.file.size(), &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_TRUE(info.Model.Maps.empty()) << c.name;
        EXPECT_EQ(info.Model.IntA, 0) << c.name;
    }
    // The same shapes within the rules read.
    CStageInfo info;
    EXPECT_TRUE(info.Parse(good.data(), good.size()));
    const Bytes eight = nested(8);
    EXPECT_TRUE(info.Parse(eight.data(), eight.size()));
}

// A value of an object record outside its field's range refuses the file, naming the record (its place in
// the map's list), the element and the field: every integer and float within -2^24 to 2^24, the column and
// the row within -419430 to 419429 (centres within 2^24 pixels).
TEST(StageInfoParse, ValuesOutsideTheirFieldsRangeAreRefusedByName) {
    struct Case {
        int element;
        PackFn value;
        const char* reason;
    };
    // 16777218 is the float after 2^24. A float element holds a float: 16777219 and -16777219 (a double or
    // an integer) round to +-16777220, while 16777217 would round to 2^24 and read.
    const Case cases[] = {
        {0, [](Packer& p) { p.pack_int(16777217); }, "element 0: paramA outside -16777216 to 16777216"},
        {1, [](Packer& p) { p.pack_int(-16777217); }, "element 1: paramB outside -16777216 to 16777216"},
        {2, [](Packer& p) { p.pack_int64(2147483647); }, "element 2: paramC outside -16777216 to 16777216"},
        {4, [](Packer& p) { p.pack_int(16777217); }, "element 4: paramG outside -16777216 to 16777216"},
        {5, [](Packer& p) { p.pack_int(16777217); }, "element 5: respawn outside -16777216 to 16777216"},
        {6, [](Packer& p) { p.pack_int(-16777217); },
         "element 6: activateScroll outside -16777216 to 16777216"},
        {7, [](Packer& p) { p.pack_int(16777217); }, "element 7: alwaysActive outside -16777216 to 16777216"},
        {8, [](Packer& p) { p.pack_int(16777217); }, "element 8: startActive outside -16777216 to 16777216"},
        {9, [](Packer& p) { F32(p, 3.4e38f); }, "element 9: vx outside -16777216 to 16777216"},
        {10, [](Packer& p) { F32(p, 16777218.0f); }, "element 10: param outside -16777216 to 16777216"},
        {10, [](Packer& p) { F64(p, -16777219.0); }, "element 10: param outside -16777216 to 16777216"},
        {11, [](Packer& p) { F32(p, 3e9f); }, "element 11: angle outside -16777216 to 16777216"},
        {11, [](Packer& p) { p.pack_int(16777219); }, "element 11: angle outside -16777216 to 16777216"},
        {12, [](Packer& p) { F32(p, -16777218.0f); }, "element 12: param2 outside -16777216 to 16777216"},
        {13, [](Packer& p) { p.pack_int(16777217); }, "element 13: paramD outside -16777216 to 16777216"},
        {14, [](Packer& p) { p.pack_int(-16777217); }, "element 14: paramE outside -16777216 to 16777216"},
        {15, [](Packer& p) { p.pack_int64(-2147483648LL); },
         "element 15: paramF outside -16777216 to 16777216"},
        // 419430 x 40 + 20 = 16777220 and -419431 x 40 + 20 = -16777220, past 2^24 pixels.
        {16, [](Packer& p) { p.pack_int(419430); }, "element 16: column outside -419430 to 419429"},
        {16, [](Packer& p) { p.pack_int(-419431); }, "element 16: column outside -419430 to 419429"},
        {17, [](Packer& p) { p.pack_int(419430); }, "element 17: row outside -419430 to 419429"},
        {17, [](Packer& p) { p.pack_int64(-2147483648LL); }, "element 17: row outside -419430 to 419429"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The faulty record is the third of its map, behind two sane ones.
        const Bytes file = StageWithMapElement(8, [&](Packer& p) {
            p.pack_array(3);
            ObjectWith(3, [](Packer& q) { q.pack_int(1); })(p);
            ObjectWith(3, [](Packer& q) { q.pack_int(2); })(p);
            ObjectWith(c.element, c.value)(p);
        });
        CStageInfo info;
        std::string reason;
        EXPECT_FALSE(info.Parse(file.data(), file.size(), &reason));
        EXPECT_EQ(reason, std::string("object 2 ") + c.reason);
        EXPECT_TRUE(info.Model.Maps.empty());
    }
    // NaN is refused in the same words.
    const Bytes nan = StageWithObject(ObjectWith(9, [](Packer& p) { F64(p, std::nan("")); }));
    CStageInfo info;
    std::string reason;
    EXPECT_FALSE(info.Parse(nan.data(), nan.size(), &reason));
    EXPECT_EQ(reason, "object 0 element 9: not finite");
}

TEST(StageInfoParse, MainMapIsTheFirstOfAreaZero) {
    const Bytes file = Pack([](Packer& p) {
        p.pack_array(1);
        p.pack_array(4);
        Map(p, 1, 1, 1, NoChips, NoObjects);
        Map(p, 0, 2, 1, NoChips, NoObjects);
        Map(p, 0, 3, 1, NoChips, NoObjects);
        Map(p, 5, 4, 1, NoChips, NoObjects);
    });
    CStageInfo info;
    ASSERT_TRUE(info.Parse(file.data(), file.size()));
    ASSERT_NE(info.FindMainMap(), nullptr);
    EXPECT_EQ(info.FindMainMap()->WidthInChips, 2);
    EXPECT_EQ(info.FindMap(1)->WidthInChips, 1);
    EXPECT_EQ(info.FindMap(5)->WidthInChips, 4);
    EXPECT_EQ(info.FindMap(2), nullptr);

    const Bytes noMain = Pack([](Packer& p) {
        p.pack_array(1);
        p.pack_array(1);
        Map(p, 1, 1, 1, NoChips, NoObjects);
    });
    ASSERT_TRUE(info.Parse(noMain.data(), noMain.size()));
    EXPECT_EQ(info.FindMainMap(), nullptr);
}

class StageInfoLoad : public filetest::GameFolderTest {
protected:
    void TearDown() override {
        testsupport::ResetGameGlobals();
        GameFolderTest::TearDown();
    }
    void SetUp() override {
        GameFolderTest::SetUp();
        testsupport::ResetGameGlobals();
        std::filesystem::create_directories(Game / "data");
        MountGameSlots();
    }
    int LogLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : reckit::Core().log) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(StageInfoLoad, ReadsAFileOfTheGameFolder) {
    WriteFile("data/stage/1_0.dsm", StageWithMapElement(1, [](Packer& p) { p.pack_int(3); }));
    CStageInfo info;
    ASSERT_TRUE(info.Load(u"stage/1_0.dsm"));
    ASSERT_EQ(info.Model.Maps.size(), 1u);
    EXPECT_EQ(info.Model.Maps[0].BgmNumber, 3);
}

TEST_F(StageInfoLoad, FailuresAreLoggedOncePerPath) {
    WriteFile("data/stage/2_0.dsm", StageWithMapElement(1, [](Packer& p) { F32(p, 3.0f); }));
    CStageInfo info;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(info.Load(u"stage/9_8.dsm"));
        EXPECT_FALSE(info.Load(u"stage/2_0.dsm"));
    }
    EXPECT_EQ(LogLinesWith("stage/9_8.dsm"), 1);
    EXPECT_EQ(LogLinesWith("missing"), 1);
    EXPECT_EQ(LogLinesWith("stage/2_0.dsm"), 1);
    EXPECT_EQ(LogLinesWith("map element 1: not an int"), 1);
}

// A stage file that stands there but would not open is not called missing: the line gives the system's
// reason (here no descriptor left), and the file is built once the cause is gone.
TEST_F(StageInfoLoad, AFileThatWouldNotOpenIsLoggedWithTheReason) {
    WriteFile("data/stage/4_0.dsm", StageWithMapElement(1, [](Packer& p) { p.pack_int(5); }));
    CStageInfo info;
    ASSERT_TRUE(info.Load(u"stage/4_0.dsm"));  // the readers' classes met once before (DescriptorsUsedUp)
    reckit::Core().log.clear();
    {
        testsupport::DescriptorsUsedUp used;
        ASSERT_EQ(used.Errno(), EMFILE);
        EXPECT_FALSE(info.Load(u"stage/4_0.dsm"));
    }
    EXPECT_EQ(LogLinesWith("stage: stage/4_0.dsm not built: cannot be opened (" +
                           std::string(std::strerror(EMFILE)) + ")"),
              1);
    EXPECT_EQ(LogLinesWith("missing"), 0);
    ASSERT_TRUE(info.Load(u"stage/4_0.dsm"));
    ASSERT_EQ(info.Model.Maps.size(), 1u);
    EXPECT_EQ(info.Model.Maps[0].BgmNumber, 5);
}

TEST_F(StageInfoLoad, RefusesFilesOver16MiB) {
    // A valid document padded with bytes the unpacker never reaches: only the size refuses it.
    Bytes big = StageWithMapElement(1, [](Packer& p) { p.pack_int(3); });
    Bytes exact = big;
    exact.resize(16u << 20, 0xc0);
    WriteFile("data/stage/3_0.dsm", exact);
    big.resize((16u << 20) + 1, 0xc0);
    WriteFile("data/stage/3_1.dsm", big);
    CStageInfo info;
    EXPECT_TRUE(info.Load(u"stage/3_0.dsm"));
    EXPECT_FALSE(info.Load(u"stage/3_1.dsm"));
    EXPECT_EQ(LogLinesWith("larger than 16 MiB"), 1);
}

TEST_F(StageInfoLoad, RefusesMapsOfMoreThan2000Objects) {
    WriteFile("data/stage/4_0.dsm", StageWithObjectRecords(2000));
    WriteFile("data/stage/4_1.dsm", StageWithObjectRecords(2001));
    CStageInfo info;
    ASSERT_TRUE(info.Load(u"stage/4_0.dsm"));
    EXPECT_EQ(info.Model.Maps[0].Objects.size(), 2000u);
    EXPECT_FALSE(info.Load(u"stage/4_1.dsm"));
    EXPECT_TRUE(info.Model.Maps.empty());
    EXPECT_EQ(LogLinesWith("stage: stage/4_1.dsm not built: map element 8: more than 2000 objects"), 1);
}

TEST_F(StageInfoLoad, PathsLeavingTheGameDataFindNothing) {
    WriteFile("data/stage/1_0.dsm", StageWithMapElement(1, [](Packer& p) { p.pack_int(3); }));
    CStageInfo info;
    EXPECT_FALSE(info.Load(u"stage/../stage/1_0.dsm"));
}

}  // namespace
