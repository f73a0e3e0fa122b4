// Save files: exact bytes of fresh files, round trips, lenient and damaged reading, money, slot copies,
// failed writes.
#include "game/save/save_data.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <msgpack.hpp>
#include <random>

#include "engine/paths.h"
#include "game/save/save_failure.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/record/record_kit.h"
#include "tests/support/descriptors_used_up.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using Packer = msgpack::packer<msgpack::sbuffer>;

// Reading never fails here: a file that is missing or cannot be opened comes back as an empty
// vector. Tests that need the file to be there therefore check its size, its contents or its
// existence as well.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is closed by its destructor on return, so the bytes
// are there for the Load that follows. Opening follows a symbolic link, so a test that plants a
// link must put it in place after its last write under that name.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each inner brace list turns into one Bytes, so literal bytes and computed parts can be mixed:
// Concat({{0x9a}, Bytes(10, 0x00)}) gives 11 bytes, an array header for ten entries and ten zeros.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Repeat(const Bytes& part, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The version as every file begins with it: the msgpack marker ce for a 32-bit unsigned integer,
// then the four bytes, high byte first. Five bytes in all, which is why the record's array header
// is looked for at offset 5 in the hand counts below.
const Bytes kVersion = {0xce, 0x01, 0x33, 0xef, 0x5d};

// Repacks a file image: keeps the first `keep` record elements and replaces those in `replace`.
using ElementWriter = std::function<void(Packer&, msgpack::sbuffer&)>;
// Elements are copied as raw bytes, not decoded and packed again, so an untouched element stays
// exactly as Pack wrote it. The image must be a whole file with nothing after its record: the walk
// runs to the end of the image and would take further bytes for more elements. An index in
// `replace` at or above `keep` has no effect. A `keep` below the stored count gives a well-formed
// shorter record, not a truncated file.
Bytes Rebuild(const Bytes& image, size_t keep, const std::map<size_t, ElementWriter>& replace = {},
              uint64_t version = kSaveFormatVersion) {
    const char* p = reinterpret_cast<const char*>(image.data());
    size_t offset = 0;
    // The decoded value is dropped; the call matters because it moves `offset` past the first
    // object, to the record's header.
    msgpack::unpack(p, image.size(), offset);  // the version
    const uint8_t tag = image[offset];         // the record's array header: fixarray, array16 or array32
    // Walk the elements of the record one by one to keep their exact bytes.
    size_t at = offset + (tag == 0xdc ? 3 : tag == 0xdd ? 5 : 1);
    std::vector<Bytes> elements;
    // unpack moves `end` to the first byte after the object it read, so [at, end) is one complete
    // element, nested arrays included. Bytes that do not form a whole object make unpack throw,
    // which fails the calling test.
    while (at < image.size()) {
        size_t end = at;
        msgpack::unpack(p, image.size(), end);
        elements.emplace_back(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(end));
        at = end;
    }
    msgpack::sbuffer out;
    Packer pk(out);
    // pack_uint64 picks the shortest form that holds the value, so the current version comes out
    // as the same five bytes as in a real file, and one more than it differs in the number alone.
    pk.pack_uint64(version);
    // The header states the new count, so a record cut to 36 elements still says 36 and is read as
    // an older or shorter record instead of a damaged one.
    pk.pack_array(static_cast<uint32_t>(keep));
    for (size_t k = 0; k < keep; ++k) {
        auto it = replace.find(k);
        if (it != replace.end()) {
            // The writer must put out exactly one msgpack object; none or two would shift all
            // later elements against the count in the header. It gets the buffer beside the packer
            // so that it can write hand-made bytes.
            it->second(pk, out);
        } else if (k < elements.size()) {
            out.write(reinterpret_cast<const char*>(elements[k].data()), elements[k].size());
        } else {
            // Elements asked for beyond the stored ones are filled with nil, so the count in the
            // header stays true.
            pk.pack_nil();
        }
    }
    const uint8_t* b = reinterpret_cast<const uint8_t*>(out.data());
    return Bytes(b, b + out.size());
}

// A fresh CSaveData on the heap (it is about 380 KB).
std::unique_ptr<CSaveData> FreshSave() { return std::make_unique<CSaveData>(); }

// Compares every stored field of two save objects.
void ExpectSameStoredFields(const CSaveData& a, const CSaveData& b) {
// Fields are compared as raw bytes, whole arrays at once, so floats must match bit for bit.
// Run-time members such as Slot, Money or SavedWorld are not in the list. A field newly added to
// the file has to be added here, or the round trip test will not notice its loss.
#define NUKU_SAME(field) EXPECT_EQ(0, std::memcmp(&a.field, &b.field, sizeof(a.field))) << #field
    NUKU_SAME(World);
    NUKU_SAME(Stage);
    NUKU_SAME(PlaySeconds);
    NUKU_SAME(RoadOpened);
    NUKU_SAME(StageStarts);
    NUKU_SAME(StageRecords);
    NUKU_SAME(StageCleared);
    NUKU_SAME(StageCleared2);
    NUKU_SAME(MapCells);
    NUKU_SAME(SlotValues);
    NUKU_SAME(WorldProgress);
    NUKU_SAME(SlotMoney);
    NUKU_SAME(MoneyEarned);
    NUKU_SAME(MoonFlags);
    NUKU_SAME(OwnedItems);
    NUKU_SAME(Lives);
    NUKU_SAME(MaxHp);
    NUKU_SAME(StartMaxMp);
    NUKU_SAME(PlayerX);
    NUKU_SAME(PlayerY);
    NUKU_SAME(MapCellX);
    NUKU_SAME(MapCellY);
    NUKU_SAME(MapArea);
    // One member here but six elements in the file, numbers 23 to 28, one per rate. The 32 fields
    // of this list thus make the 37 elements of the record.
    NUKU_SAME(MagicRates);
    NUKU_SAME(MissCount);
    NUKU_SAME(ReservedValue);
    NUKU_SAME(MoneySpent);
    NUKU_SAME(Level);
    NUKU_SAME(Exp);
    NUKU_SAME(AttackPower);
    NUKU_SAME(NextLevelExp);
    NUKU_SAME(BestStage);
#undef NUKU_SAME
}

// The 14 members compared here are the 14 elements of the settings record (header 9e). As with the
// save record, a new setting goes unchecked until it is listed.
void ExpectSameSettings(const CGlobalSaveData& a, const CGlobalSaveData& b) {
    EXPECT_EQ(a.SeVolume, b.SeVolume);
    EXPECT_EQ(a.BgmVolume, b.BgmVolume);
    EXPECT_EQ(a.VoiceVolume, b.VoiceVolume);
    EXPECT_EQ(a.StageStartCount, b.StageStartCount);
    EXPECT_EQ(a.PlaySeconds, b.PlaySeconds);
    EXPECT_EQ(a.DisplayMode, b.DisplayMode);
    EXPECT_EQ(a.WalkButtonMode, b.WalkButtonMode);
    EXPECT_EQ(0, std::memcmp(a.SlotTable, b.SlotTable, sizeof(a.SlotTable)));
    EXPECT_EQ(a.ReservedValueA, b.ReservedValueA);
    EXPECT_EQ(a.ReservedValueB, b.ReservedValueB);
    EXPECT_EQ(0, std::memcmp(a.ReservedTableA, b.ReservedTableA, sizeof(a.ReservedTableA)));
    EXPECT_EQ(0, std::memcmp(a.ReservedTableB, b.ReservedTableB, sizeof(a.ReservedTableB)));
    EXPECT_EQ(0, std::memcmp(a.ProgressFlags, b.ProgressFlags, sizeof(a.ProgressFlags)));
    EXPECT_EQ(a.EnjoyMode, b.EnjoyMode);
}

// Random integers spread over every msgpack width (fixint, 8, 16 and 32 bits, both signs).
int RandomInt(std::mt19937& rng) {
    // Eleven bounds make ten ranges, both ends included: pick 3 draws from -33..-1, pick 5 from
    // 0..127, pick 8 just 65535 or 65536. Choosing the range first gives the short forms the same
    // share as the 32-bit ones; a plain draw over all ints would hardly ever hit them.
    static const int64_t kBounds[] = {-2147483648LL, -32769, -129,  -33,   -1,        0,
                                      127,           255,    65535, 65536, 2147483647};
    std::uniform_int_distribution<int> pick(0, 9);
    int i = pick(rng);
    return static_cast<int>(std::uniform_int_distribution<int64_t>(kBounds[i], kBounds[i + 1])(rng));
}

// An array argument recurses into its entries, one dimension per call, until a single value is
// left. The reference parameter keeps the array type, so its length is known, and `if constexpr`
// keeps the loop from being compiled for plain numbers.
template <typename T>
void Randomise(T& field, std::mt19937& rng) {
    if constexpr (std::is_array_v<T>) {
        for (auto& e : field) Randomise(e, rng);
    } else if constexpr (std::is_same_v<T, float>) {
        // The range is finite, so there is no NaN or infinity among the values.
        field = std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        // A negative draw wraps to a value above 2147483647, so the upper half of the unsigned
        // range is covered too: -1 becomes 4294967295.
        field = static_cast<uint32_t>(RandomInt(rng));
    } else {
        field = RandomInt(rng);
    }
}

// Gives each test an empty folder of its own and puts the global save objects back to their start
// values. The globals are shared by the whole process, so a test may rely on fresh values at its
// start but must not leave links or failure notices behind.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each test in its own process, in parallel: the folder name carries the process id
        // (heap addresses repeat from process to process under the address sanitizer).
        static std::atomic<int> counter{0};
        // The counter tells apart several tests run in one process, where the process id is the
        // same for all of them.
        dir_ = fs::temp_directory_path() /
               ("nuku_save_test_" + std::to_string(os::GetProcessId()) + "_" + std::to_string(counter++));
        // A run that was killed may have left a folder under the same process id; its files would
        // otherwise be taken for this test's own.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        g_SaveFolder = dir_.string() + "/";
        g_SaveData = *FreshSave();
        g_GlobalSave = CGlobalSaveData();
        InitResultSaveData();
        // With no links set, Save and Load work on the save object alone. A test links just those
        // game variables it wants to see read or written.
        g_SaveLinks = stSaveLinks{};
    }
    void TearDown() override {
        // The links point at local variables of the test body, which no longer exist at this
        // point. They have to go before anything else can save or load through them.
        g_SaveLinks = stSaveLinks{};
        ResetSaveFailureNoticeForTests();  // the failing saves here must not reach another test's scene
        fs::remove_all(dir_);
    }
    // Built from the test's folder and not from g_SaveFolder, so it still names the real files
    // after a test has pointed g_SaveFolder elsewhere.
    fs::path File(const char* name) const { return dir_ / name; }

    // A valid save.dat image of a fresh object.
    static Bytes FreshSaveImage() { return FreshSave()->Pack(); }

    fs::path dir_;
};

// ---------------------------------------------------------------------------------------------
// Exact bytes

TEST_F(SaveDataTest, ResultFileOfRunWithoutStartsIsThe453ByteExample) {
    // version (5) + 93 (1) + twice [dc 00 14 (3) + 20 x (9a + ten 00) (220)] (446) + a0 (1) = 453
    const Bytes table = Concat({{0xdc, 0x00, 0x14}, Repeat(Concat({{0x9a}, Bytes(10, 0x00)}), 20)});
    // The header 93 announces three elements: two 20 x 10 tables of zeros, here the same bytes,
    // and an empty string, whose whole form is the single byte a0.
    const Bytes expected = Concat({kVersion, {0x93}, table, table, {0xa0}});
    ASSERT_EQ(453u, expected.size());
    ASSERT_TRUE(SaveResultSaveFile());
    EXPECT_EQ(expected, ReadFile(File("resultsave2.dat")));
}

// Pins the settings layout byte for byte. A changed default, a new element or another order of
// elements changes the size or one of the two ends compared here.
TEST_F(SaveDataTest, DefaultGlobalSettingsFileHasHandCountedSizeAndBytes) {
    // Hand count: version 5, 9e 1, elements 0-6 one byte each (41 41 50 00 00 00 00) 7,
    // SlotTable 9a + 10 x (dc 00 64 + 100 x 00) = 1 + 1030 = 1031, two reserved ints 2,
    // two int[30] 2 x (dc 00 1e + 30) = 66, ProgressFlags dc 00 32 + 50 = 53, EnjoyMode 01 1.
    // 5 + 1 + 7 + 1031 + 2 + 66 + 53 + 1 = 1166.
    ASSERT_TRUE(g_GlobalSave.Save());
    const Bytes file = ReadFile(File("globalsave.dat"));
    // The size is asserted before the slices below are taken: their iterators are only in range
    // when the file has its full length.
    ASSERT_EQ(1166u, file.size());
    // The 18 bytes are the version, the header for 14 elements, the volumes 65, 65 and 80, the
    // four zero settings, and the start of SlotTable: ten rows (9a), the first with 100 entries
    // (dc 00 64), and its first entry.
    const Bytes head = {0xce, 0x01, 0x33, 0xef, 0x5d, 0x9e, 0x41, 0x41, 0x50,
                        0x00, 0x00, 0x00, 0x00, 0x9a, 0xdc, 0x00, 0x64, 0x00};
    EXPECT_EQ(head, Bytes(file.begin(), file.begin() + head.size()));
    // The last 54 bytes: the 50 progress flags with their header, then EnjoyMode, which is 1 by
    // default.
    const Bytes tail = Concat({{0xdc, 0x00, 0x32}, Bytes(50, 0x00), {0x01}});
    EXPECT_EQ(tail, Bytes(file.end() - static_cast<long>(tail.size()), file.end()));
}

TEST_F(SaveDataTest, FreshSaveFileHasHandCountedSizeAndBytes) {
    // Hand count of a fresh save.dat (start values, slot 0 dated by the save):
    //  version 5 + dc 00 25 3                                                     =      8
    //  int[3] of small values: 93 + 3 bytes = 4; there are 18 of them
    //    (elements 0-2, 10-12, 15-17, 20-22, 29, 31, 32, 33, 35, 36)               =     72
    //  per-stage int[3][20][10] of zeros: 93 + 3 x (dc 00 14 + 20 x (9a + 10)) = 670, four of them = 2680
    //  StageRecords of 999999 (ce 00 0f 42 3f): 93 + 3 x (3 + 20 x (1 + 50))     =   3070
    //  MapCells: 93 + 3 x (9a + 10 x (dc 00 1e + 30 x (dc 00 64 + 100)))          =  92794
    //  SlotValues: 93 + 3 x (dc 00 64 + 100) = 310, + 2 for the year (cd yy yy)   =    312
    //  MoonFlags: 93 + 3 x (dc 00 14 + 20 x (9a + 10 x (93 + 3)))                 =   2470
    //  OwnedItems                                                                 =    310
    //  float[3]: 93 + 3 x 5 = 16; PlayerX, PlayerY, six rates, AttackPower: 9 x 16 =    144
    //  ReservedValue                                                              =      1
    //  8 + 72 + 2680 + 3070 + 92794 + 312 + 2470 + 310 + 144 + 1                  = 101861
    g_SaveData.Load();  // no file: the current slot gets the new-slot values
    // The save also writes today's date into the current slot. That is where the two extra bytes
    // for the year in the count come from: a year needs the cd form of three bytes where a small
    // number takes one.
    ASSERT_TRUE(g_SaveData.Save());
    const Bytes file = ReadFile(File("save.dat"));
    ASSERT_EQ(101861u, file.size());
    // After the version, dc 00 25 announces 37 elements. World, Stage and PlaySeconds follow as
    // three zeros each, and then the first bytes of the RoadOpened table.
    const Bytes head = {0xce, 0x01, 0x33, 0xef, 0x5d, 0xdc, 0x00, 0x25, 0x93, 0x00, 0x00, 0x00, 0x93,
                        0x00, 0x00, 0x00, 0x93, 0x00, 0x00, 0x00, 0x93, 0xdc, 0x00, 0x14, 0x9a, 0x00};
    EXPECT_EQ(head, Bytes(file.begin(), file.begin() + head.size()));
    // StageRecords starts after 8 + 12 + 2 x 670 = 1360 bytes.
    const Bytes records = {0x93, 0xdc, 0x00, 0x14, 0x9a, 0xce, 0x00, 0x0f, 0x42, 0x3f};
    // The offset 1360 is the 8 bytes of version and header, 3 x 4 bytes for World, Stage and
    // PlaySeconds, and 2 x 670 for RoadOpened and StageStarts. A record of 999999 takes five
    // bytes, ce 00 0f 42 3f.
    EXPECT_EQ(records, Bytes(file.begin() + 1360, file.begin() + 1370));
    // SlotValues starts after 1360 + 3070 + 2 x 670 + 92794 = 98564 bytes; slot 0 holds today's date.
    int year = 0, month = 0, day = 0;
    os::LocalDate(&year, &month, &day);
    // The header of three slots, the header of slot 0's 100 values, then the year as cd with two
    // bytes, high byte first. A year of 2000 would be cd 07 d0. Month and day are below 128 and
    // take one byte each.
    const Bytes date = {0x93,
                        0xdc,
                        0x00,
                        0x64,
                        0xcd,
                        static_cast<uint8_t>(year >> 8),
                        static_cast<uint8_t>(year & 0xff),
                        static_cast<uint8_t>(month),
                        static_cast<uint8_t>(day)};
    EXPECT_EQ(date, Bytes(file.begin() + 98564, file.begin() + 98573));
    // The last four elements: Exp 93 00 00 00, AttackPower 3 x 10.0 (ca 41 20 00 00),
    // NextLevelExp 93 0a 0a 0a, BestStage 93 01 01 01.
    const Bytes tail = Concat({{0x93, 0x00, 0x00, 0x00, 0x93},
                               Repeat({0xca, 0x41, 0x20, 0x00, 0x00}, 3),
                               {0x93, 0x0a, 0x0a, 0x0a, 0x93, 0x01, 0x01, 0x01}});
    // Compared from the end of the file, so this also shows that nothing follows BestStage, the
    // last element.
    EXPECT_EQ(tail, Bytes(file.end() - static_cast<long>(tail.size()), file.end()));
}

// SeVolume serves as the probe because it is element 0 of the settings: it starts at byte 6, after
// the version and the one-byte header. Pack writes the number as it stands, even one that reading
// would replace as out of range.
TEST_F(SaveDataTest, IntegersTakeTheirSmallestForm) {
    struct Case {
        int value;
        Bytes bytes;
    };
    // The values sit on the edges of the forms: 127 is the last one-byte number and 128 the first
    // with the cc marker; -32 is the last one-byte negative and -33 the first with d0.
    const Case cases[] = {{0, {0x00}},
                          {127, {0x7f}},
                          {128, {0xcc, 0x80}},
                          {200, {0xcc, 0xc8}},
                          {256, {0xcd, 0x01, 0x00}},
                          {65536, {0xce, 0x00, 0x01, 0x00, 0x00}},
                          {-1, {0xff}},
                          {-32, {0xe0}},
                          {-33, {0xd0, 0xdf}},
                          {-129, {0xd1, 0xff, 0x7f}},
                          {-32769, {0xd2, 0xff, 0xff, 0x7f, 0xff}}};
    for (const Case& c : cases) {
        g_GlobalSave.SeVolume = c.value;
        const Bytes file = g_GlobalSave.Pack();
        // The slice is as long as the expected form, so the marker byte and the number behind it
        // are both compared.
        EXPECT_EQ(c.bytes, Bytes(file.begin() + 6, file.begin() + 6 + static_cast<long>(c.bytes.size())))
            << c.value;
    }
}

// ---------------------------------------------------------------------------------------------
// Round trips

TEST_F(SaveDataTest, RandomSaveRecordsRoundTrip) {
    // The seed is fixed, so a failing round can be run again with the same values.
    std::mt19937 rng(12345);
    for (int round = 0; round < 8; ++round) {
        auto written = FreshSave();
        CSaveData& w = *written;
        Randomise(w.World, rng);
        Randomise(w.Stage, rng);
        Randomise(w.PlaySeconds, rng);
        Randomise(w.RoadOpened, rng);
        Randomise(w.StageStarts, rng);
        Randomise(w.StageRecords, rng);
        Randomise(w.StageCleared, rng);
        Randomise(w.StageCleared2, rng);
        Randomise(w.MapCells, rng);
        Randomise(w.SlotValues, rng);
        Randomise(w.WorldProgress, rng);
        Randomise(w.SlotMoney, rng);
        Randomise(w.MoneyEarned, rng);
        Randomise(w.MoonFlags, rng);
        Randomise(w.OwnedItems, rng);
        Randomise(w.Lives, rng);
        Randomise(w.MaxHp, rng);
        Randomise(w.StartMaxMp, rng);
        Randomise(w.PlayerX, rng);
        Randomise(w.PlayerY, rng);
        Randomise(w.MagicRates, rng);
        Randomise(w.MissCount, rng);
        Randomise(w.ReservedValue, rng);
        Randomise(w.MoneySpent, rng);
        Randomise(w.Level, rng);
        Randomise(w.Exp, rng);
        Randomise(w.AttackPower, rng);
        Randomise(w.NextLevelExp, rng);
        Randomise(w.BestStage, rng);
        for (int s = 0; s < kSaveSlotCount; ++s) {  // positions stay on the map so they read back as written
            w.World[s] = std::uniform_int_distribution<int>(0, 19)(rng);
            // World x 10 + Stage indexes a table of 200 entries, so the upper limit shrinks with
            // the world: any stage up to 199 for world 0, up to 9 for world 19. A pair beyond that
            // would be read back as stage 0 and the comparison would fail.
            w.Stage[s] = std::uniform_int_distribution<int>(0, 199 - w.World[s] * 10)(rng);
            w.MapArea[s] = std::uniform_int_distribution<int>(0, 9)(rng);
            w.MapCellX[s] = std::uniform_int_distribution<int>(0, 29)(rng);
            w.MapCellY[s] = std::uniform_int_distribution<int>(0, 99)(rng);
        }
        auto read = FreshSave();
        const Bytes image = w.Pack();
        // ReadFrom is called on the bytes directly, so no file, no slot reset and no link takes
        // part: what comes back is what the record alone carries.
        ASSERT_TRUE(read->ReadFrom(image.data(), image.size()));
        ExpectSameStoredFields(w, *read);
    }
}

// Settings with a limited range are drawn within it, since the reader replaces values outside with
// defaults and they would not match. The others take any int.
TEST_F(SaveDataTest, RandomGlobalRecordsRoundTrip) {
    std::mt19937 rng(777);
    for (int round = 0; round < 20; ++round) {
        CGlobalSaveData w;
        Randomise(w.StageStartCount, rng);
        Randomise(w.PlaySeconds, rng);
        Randomise(w.WalkButtonMode, rng);
        Randomise(w.SlotTable, rng);
        Randomise(w.ReservedValueA, rng);
        Randomise(w.ReservedValueB, rng);
        Randomise(w.ReservedTableA, rng);
        Randomise(w.ReservedTableB, rng);
        Randomise(w.ProgressFlags, rng);
        Randomise(w.EnjoyMode, rng);
        w.SeVolume = std::uniform_int_distribution<int>(0, 100)(rng);
        w.BgmVolume = std::uniform_int_distribution<int>(0, 100)(rng);
        w.VoiceVolume = std::uniform_int_distribution<int>(0, 100)(rng);
        w.DisplayMode = std::uniform_int_distribution<int>(0, 4)(rng);
        // This must come after the whole table has been filled at random: the entry is the current
        // slot, and a value outside 0..2 would not come back as written.
        w.SlotTable[0][0] = std::uniform_int_distribution<int>(0, 2)(rng);
        CGlobalSaveData read;
        const Bytes image = w.Pack();
        ASSERT_TRUE(read.ReadFrom(image.data(), image.size()));
        ExpectSameSettings(w, read);
    }
}

TEST_F(SaveDataTest, RandomResultRecordsRoundTrip) {
    std::mt19937 rng(99);
    // The lengths sit on both sides of the limits: 31 is the last length that fits the one-byte
    // header, 32 the first that does not, 255 and 256 lie around the step to a 16-bit length, and
    // 70000 needs a 32-bit one.
    for (size_t length : {0u, 31u, 32u, 255u, 256u, 70000u}) {  // fixstr, str8, str16, str32
        stResultSaveData w;
        Randomise(w.StageStarts, rng);
        Randomise(w.ReservedTable, rng);
        w.ReservedText.assign(length, 'x');
        stResultSaveData read;
        const Bytes image = w.Pack();
        ASSERT_TRUE(read.ReadFrom(image.data(), image.size()));
        EXPECT_EQ(0, std::memcmp(w.StageStarts, read.StageStarts, sizeof(w.StageStarts)));
        EXPECT_EQ(0, std::memcmp(w.ReservedTable, read.ReservedTable, sizeof(w.ReservedTable)));
        EXPECT_EQ(w.ReservedText, read.ReservedText);
    }
}

// Through the files: Save takes the game's values, Load gives them back to the game.
TEST_F(SaveDataTest, SaveAndLoadCarryTheSlotThroughTheGame) {
    // The world is not 0 on purpose. A current slot with world 0 counts as unplayed and would be
    // reset on loading, and none of the other values would come back.
    int world = 3, stage = 4, area = 2, cellX = 7, cellY = 9, scene = 5, level = 6, maxHp = 5;
    uint32_t nextExp = 99;
    float walkerX = 0, walkerY = 0, prevX = 123.5f, prevY = -8.25f, attack = 14.5f;
    // Above the largest int, so the value survives only if experience is handled as unsigned the
    // whole way.
    uint32_t exp = 4000000000u;
    stSaveLinks links;
    links.StageSelectWorld = &world;
    links.StageSelectStage = &stage;
    links.StageSelectArea = &area;
    links.StageSelectMapCellX = &cellX;
    links.StageSelectMapCellY = &cellY;
    links.WalkerX = &walkerX;
    links.WalkerY = &walkerY;
    links.PlayerPrevX = &prevX;
    links.PlayerPrevY = &prevY;
    links.PlayerMaxHp = &maxHp;
    links.PlayerLevel = &level;
    links.PlayerAttackPower = &attack;
    links.PlayerExp = &exp;
    links.PlayerNextLevelExp = &nextExp;
    // With scene 0 a save would leave World and Stage of the slot as they were. Scene 5 makes it
    // take them from the linked variables.
    links.Scene = &scene;
    g_SaveLinks = links;
    g_SaveData.Slot = 1;
    g_SaveData.Money = 321;
    ASSERT_TRUE(g_SaveData.Save());
    // Money has no element of its own in the file: Save puts it into the current slot's SlotMoney,
    // and Load takes it from there.
    EXPECT_EQ(321, g_SaveData.SlotMoney[1]);
    // Save also notes the current slot in the settings, which is how the slot cursor can find it
    // again.
    EXPECT_EQ(1, g_GlobalSave.SlotTable[0][0]);

    // The save object and the linked variables are cleared so that the values checked below can
    // only have come out of the file.
    g_SaveData = *FreshSave();
    g_SaveData.Slot = 1;
    world = stage = area = cellX = cellY = level = maxHp = 0;
    nextExp = 0;
    prevX = prevY = attack = 0;
    exp = 0;
    g_SaveData.Load();
    EXPECT_EQ(3, world);
    EXPECT_EQ(4, stage);
    EXPECT_EQ(2, area);
    EXPECT_EQ(7, cellX);
    EXPECT_EQ(9, cellY);
    EXPECT_EQ(123.5f, prevX);
    EXPECT_EQ(-8.25f, prevY);
    EXPECT_EQ(6, level);
    EXPECT_EQ(4000000000u, exp);
    EXPECT_EQ(14.5f, attack);
    EXPECT_EQ(5, maxHp);
    EXPECT_EQ(99u, nextExp);
    EXPECT_EQ(321, g_SaveData.Money);
    EXPECT_EQ(0, g_SaveData.World[0]);  // the other slots were not stamped
}

// ---------------------------------------------------------------------------------------------
// Lenient reading and damaged files

TEST_F(SaveDataTest, VersionOneGreaterChangesNothing) {
    // Both files are complete and well formed; just the version number is one higher. The unusual
    // values 77, 2 and 5 would show if any part of them were taken.
    auto marked = FreshSave();
    marked->Lives[0] = 77;
    marked->World[0] = 2;
    WriteFile(File("save.dat"), Rebuild(marked->Pack(), 37, {}, kSaveFormatVersion + 1));
    CGlobalSaveData settings;
    settings.SeVolume = 5;
    WriteFile(File("globalsave.dat"), Rebuild(settings.Pack(), 14, {}, kSaveFormatVersion + 1));

    int world = 5, stage = 6, cursor = 2;
    g_SaveLinks.StageSelectWorld = &world;
    g_SaveLinks.StageSelectStage = &stage;
    g_SaveLinks.TitleSlotCursor = &cursor;
    g_SaveData.Lives[0] = 12;  // not a new slot either
    g_SaveData.Load();
    // 12 tells three results apart: 77 would mean the file was read, 10 that the slot was reset as
    // for a missing file. An ignored file does neither.
    EXPECT_EQ(12, g_SaveData.Lives[0]);
    EXPECT_EQ(0, g_SaveData.World[0]);
    // The stage select is set all the same: it leaves 5 and 6 and shows 0 and 0, which is what the
    // unchanged slot holds.
    EXPECT_EQ(0, world);
    EXPECT_EQ(0, stage);
    EXPECT_FALSE(g_GlobalSave.Load());
    EXPECT_EQ(65, g_GlobalSave.SeVolume);
    // The slot cursor moves only after the version has been accepted, so it stays at 2.
    EXPECT_EQ(2, cursor);
}

// Element 36, BestStage, is cut off. The missing field keeps what memory held: 9, not the 40 of
// the full image. Slots 1 and 2 are checked because slot 0 has world 0 in this file and is reset
// after reading.
TEST_F(SaveDataTest, ShortSaveRecordKeepsTheMissingTrailingFields) {
    auto written = FreshSave();
    written->BestStage[0] = written->BestStage[1] = written->BestStage[2] = 40;
    written->NextLevelExp[2] = 77;
    WriteFile(File("save.dat"), Rebuild(written->Pack(), 36));
    g_SaveData.BestStage[1] = 9;
    g_SaveData.Load();
    EXPECT_EQ(77u, g_SaveData.NextLevelExp[2]);
    EXPECT_EQ(9, g_SaveData.BestStage[1]);
}

// Unlike save.dat, a short settings record does not leave the missing fields as they are. Elements
// 12 and 13, ProgressFlags and EnjoyMode, go back to 0 and 1, although memory held the opposite
// before the read.
TEST_F(SaveDataTest, ShortGlobalRecordGivesMissingSettingsTheirDefaults) {
    CGlobalSaveData written;
    written.SeVolume = 10;
    written.BgmVolume = 20;
    written.VoiceVolume = 30;
    written.DisplayMode = 3;
    written.ReservedTableB[29] = 8;
    WriteFile(File("globalsave.dat"), Rebuild(written.Pack(), 12));
    g_GlobalSave.ProgressFlags[4] = 1;
    g_GlobalSave.EnjoyMode = 0;
    ASSERT_TRUE(g_GlobalSave.Load());
    EXPECT_EQ(10, g_GlobalSave.SeVolume);
    EXPECT_EQ(20, g_GlobalSave.BgmVolume);
    EXPECT_EQ(30, g_GlobalSave.VoiceVolume);
    EXPECT_EQ(3, g_GlobalSave.DisplayMode);
    EXPECT_EQ(8, g_GlobalSave.ReservedTableB[29]);
    EXPECT_EQ(0, g_GlobalSave.ProgressFlags[4]);
    EXPECT_EQ(1, g_GlobalSave.EnjoyMode);
}

// Element conversion: which element shapes are read and which make save.dat damaged.
TEST_F(SaveDataTest, ElementConversionRules) {
    // The values are 64-bit so that a case can write numbers that do not fit the field, such as
    // 2147483648 or 4294967296. The inner lambda holds its own copy of them, since the vector
    // passed in is gone when the writer runs.
    auto packInts = [](std::vector<int64_t> values) {
        return [values](Packer& p, msgpack::sbuffer&) {
            p.pack_array(static_cast<uint32_t>(values.size()));
            for (int64_t v : values) p.pack_int64(v);
        };
    };
    // `check` runs only for cases that are not damaged, so a damaged case passes nullptr there.
    // `element` is the position in the record: 6 is StageCleared, 15 Lives, 29 MissCount, 30 the
    // single ReservedValue, 33 Exp and 34 AttackPower.
    struct Case {
        const char* name;
        size_t element;
        ElementWriter writer;
        bool damaged;
        std::function<void(const CSaveData&)> check;
    };
    // The rules the cases pin: an array may be shorter than its field, and the entries it lacks
    // keep their values, but it may not be longer. Whole numbers are accepted for float fields,
    // floats are not accepted for integer fields even when whole. A number outside the field's
    // type, a nil, a boolean, a string, a map or the wrong nesting makes the record damaged.
    const std::vector<Case> cases = {
        {"lives with 2 entries sets slots 0 and 1", 15, packInts({20, 30}), false,
         [](const CSaveData& d) {
             EXPECT_EQ(20, d.Lives[0]);
             EXPECT_EQ(30, d.Lives[1]);
             EXPECT_EQ(55, d.Lives[2]);
         }},
        {"lives with 4 entries", 15, packInts({1, 2, 3, 4}), true, nullptr},
        {"empty lives array leaves the field", 15, packInts({}), false,
         [](const CSaveData& d) { EXPECT_EQ(55, d.Lives[0]); }},
        {"lives entry as float 10.0", 15,
         [](Packer& p, msgpack::sbuffer& raw) {
             p.pack_array(1);
             // The bytes are the 32-bit float 10.0, a whole number, so it is the type and not the
             // value that gets refused.
             raw.write("\xca\x41\x20\x00\x00", 5);
         },
         true, nullptr},
        {"attack power entry as integer 12", 34, packInts({12}), false,
         [](const CSaveData& d) { EXPECT_EQ(12.0f, d.AttackPower[0]); }},
        {"attack power entry as float64", 34,
         [](Packer& p, msgpack::sbuffer&) {
             p.pack_array(1);
             p.pack_double(2.5);
         },
         false, [](const CSaveData& d) { EXPECT_EQ(2.5f, d.AttackPower[0]); }},
        {"attack power entry as a float64 beyond the float range", 34,
         [](Packer& p, msgpack::sbuffer&) {
             p.pack_array(2);
             // Too large for a float, this turns into infinity with its sign kept, and the record
             // still counts as good.
             p.pack_double(1e300);
             p.pack_double(-1e300);
         },
         false,
         [](const CSaveData& d) {
             EXPECT_EQ(std::numeric_limits<float>::infinity(), d.AttackPower[0]);
             EXPECT_EQ(-std::numeric_limits<float>::infinity(), d.AttackPower[1]);
         }},
        {"experience entry -1", 33, packInts({-1}), true, nullptr},
        {"experience entry 4294967295", 33, packInts({4294967295LL}), false,
         [](const CSaveData& d) { EXPECT_EQ(4294967295u, d.Exp[0]); }},
        {"experience entry 4294967296", 33, packInts({4294967296LL}), true, nullptr},
        {"int entry 2147483648", 29, packInts({2147483648LL}), true, nullptr},
        {"int entry -2147483648", 29, packInts({-2147483648LL}), false,
         [](const CSaveData& d) { EXPECT_EQ(-2147483648LL, d.MissCount[0]); }},
        {"int entry -2147483649", 29, packInts({-2147483649LL}), true, nullptr},
        {"nil element", 29, [](Packer& p, msgpack::sbuffer&) { p.pack_nil(); }, true, nullptr},
        {"boolean entry", 29,
         [](Packer& p, msgpack::sbuffer&) {
             p.pack_array(1);
             p.pack_true();
         },
         true, nullptr},
        {"string element", 29,
         [](Packer& p, msgpack::sbuffer&) {
             p.pack_str(1);
             p.pack_str_body("a", 1);
         },
         true, nullptr},
        {"map element", 29, [](Packer& p, msgpack::sbuffer&) { p.pack_map(0); }, true, nullptr},
        {"scalar where an array belongs", 29, [](Packer& p, msgpack::sbuffer&) { p.pack_int(1); }, true,
         nullptr},
        {"single value as an array", 30, packInts({1}), true, nullptr},
        {"nested table with a short row", 6,
         [](Packer& p, msgpack::sbuffer&) {
             // Three nested headers: one slot, one world, a row of two entries. The third entry of
             // that row is not in the file and stays 0.
             p.pack_array(1);
             p.pack_array(1);
             p.pack_array(2);
             p.pack_int(4);
             p.pack_int(5);
         },
         false,
         [](const CSaveData& d) {
             EXPECT_EQ(4, d.StageCleared[0][0][0]);
             EXPECT_EQ(5, d.StageCleared[0][0][1]);
             EXPECT_EQ(0, d.StageCleared[0][0][2]);
         }},
        {"nested table with a row of 11", 6,
         [](Packer& p, msgpack::sbuffer&) {
             p.pack_array(1);
             p.pack_array(1);
             // A row holds ten entries. The length rule thus applies at the innermost level as
             // well, not just to the outer array.
             p.pack_array(11);
             for (int i = 0; i < 11; ++i) p.pack_int(0);
         },
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = FreshSave();
        // Lives is 55 both in memory and in the file, so entries a case leaves out read 55 either
        // way, and a reset to the new-slot value 10 would stand out.
        before->Lives[0] = before->Lives[1] = before->Lives[2] = 55;
        // The file holds world 1 in every slot so the current slot is applied, not reset.
        auto written = FreshSave();
        written->World[0] = written->World[1] = written->World[2] = 1;
        written->Lives[0] = written->Lives[1] = written->Lives[2] = 55;
        WriteFile(File("save.dat"), Rebuild(written->Pack(), 37, {{c.element, c.writer}}));
        g_SaveData = *before;
        g_SaveData.Load();
        if (c.damaged) {
            // All or nothing: the world 1 of element 0 comes before the bad element in the file,
            // yet it is not taken either. The slot is not reset to new-slot values, as it would be
            // for a missing file.
            ExpectSameStoredFields(*before, g_SaveData);
        } else {
            // Memory held world 0, so a 1 proves that the file was accepted.
            EXPECT_EQ(1, g_SaveData.World[0]);
            c.check(g_SaveData);
        }
    }
}

// ProgressFlags has 50 entries, and the 51st makes the whole record damaged. The volume of 1
// stored before it is dropped with the rest, and the default 65 stays.
TEST_F(SaveDataTest, OverlongProgressFlagsMakeTheSettingsFileDamaged) {
    CGlobalSaveData written;
    written.SeVolume = 1;
    WriteFile(File("globalsave.dat"), Rebuild(written.Pack(), 14, {{12, [](Packer& p, msgpack::sbuffer&) {
                                                                        p.pack_array(51);
                                                                        for (int i = 0; i < 51; ++i)
                                                                            p.pack_int(1);
                                                                    }}}));
    EXPECT_FALSE(g_GlobalSave.Load());
    EXPECT_EQ(65, g_GlobalSave.SeVolume);
}

// Files that are not what the game writes: each reads without a crash and changes nothing.
TEST_F(SaveDataTest, DamagedAndShortFilesChangeNothing) {
    const Bytes save = FreshSaveImage();
    const Bytes global = CGlobalSaveData().Pack();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The float among these is the version number rounded to a 32-bit float, so a reader that
    // compared values without looking at the type could take it for the version. The headers with
    // huge counts promise far more than the few bytes behind them, and the deep nesting would use
    // up the stack of a reader that recursed without a limit.
    std::vector<Case> cases = {
        {"empty file", {}},
        {"version only", kVersion},
        {"version cut short", {0xce, 0x01, 0x33}},
        {"reserved byte c1", {0xc1}},
        {"first object a string", {0xa1, 'x', 0x90}},
        {"first object negative", {0xff, 0x90}},
        {"first object nil", {0xc0, 0x90}},
        {"first object a float", {0xca, 0x4b, 0x99, 0xf7, 0xae, 0x90}},
        {"record is a map", Concat({kVersion, {0x80}})},
        {"record is an integer", Concat({kVersion, {0x01}})},
        {"array32 claiming four billion entries", Concat({kVersion, {0xdd, 0xff, 0xff, 0xff, 0xff, 0x00}})},
        {"array16 claiming more than the file", Concat({kVersion, {0xdc, 0xff, 0xff, 0x93, 0x01}})},
        {"str32 claiming four billion bytes", Concat({kVersion, {0x91, 0xdb, 0xff, 0xff, 0xff, 0xff}})},
        {"nesting 1000 deep", Concat({kVersion, Bytes(1000, 0x91), {0x00}})},
    };
    // The cuts fall inside the record's header (6), inside its first elements (9, 100), and in the
    // middle and near the end of the large tables.
    for (size_t cut : {6u, 9u, 100u, 5000u, 101000u}) {
        cases.push_back({"save.dat cut short", Bytes(save.begin(), save.begin() + static_cast<long>(cut))});
    }
    // 1165 is one byte short of the full 1166, so just the last element is missing from a record
    // whose header promises it.
    for (size_t cut : {6u, 20u, 1000u, 1165u}) {
        cases.push_back(
            {"globalsave.dat cut short", Bytes(global.begin(), global.begin() + static_cast<long>(cut))});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = FreshSave();
        // A mark in a slot that is not the current one; together with the full comparison below it
        // shows that no slot was changed.
        before->Lives[2] = 42;
        g_SaveData = *before;
        int world = 4, stage = 5;
        g_SaveLinks.StageSelectWorld = &world;
        g_SaveLinks.StageSelectStage = &stage;
        // Every byte sequence is tried under both file names, so a cut settings file is also read
        // as save.dat and the other way round.
        WriteFile(File("save.dat"), c.bytes);
        g_SaveData.Load();
        ExpectSameStoredFields(*before, g_SaveData);
        EXPECT_EQ(0, world);
        EXPECT_EQ(0, stage);

        g_GlobalSave.SeVolume = 3;
        WriteFile(File("globalsave.dat"), c.bytes);
        EXPECT_FALSE(g_GlobalSave.Load());
        EXPECT_EQ(3, g_GlobalSave.SeVolume);

        stResultSaveData r;
        r.StageStarts[0][0] = 6;
        // The third record type gets the bytes directly, without a file. For the empty case the
        // size is 0 and the pointer may be null.
        EXPECT_FALSE(r.ReadFrom(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(6, r.StageStarts[0][0]);
    }
}

// A file the game ignored is the player's all the same: the next save puts it aside byte for byte (over
// an older copy there) before it writes the new file, and only once.
TEST_F(SaveDataTest, IgnoredFilesAreKeptUnderUnreadableNamesByTheNextSave) {
    // Both images hold values that differ from the defaults, so the newer game's files are clearly
    // somebody's progress and not a fresh state.
    auto other = FreshSave();
    other->Lives[0] = 77;
    CGlobalSaveData otherSettings;
    otherSettings.SeVolume = 5;
    struct Case {
        const char* name;
        Bytes save, global;
    };
    const Case cases[] = {
        {"random bytes", {0x17, 0x9b, 0x00, 0xfe, 0x42, 0x42, 0x8d}, {0xc1, 0x03, 0x77}},
        {"a newer game's files", Rebuild(other->Pack(), 37, {}, kSaveFormatVersion + 1),
         Rebuild(otherSettings.Pack(), 14, {}, kSaveFormatVersion + 1)},
        {"damaged records of this version", Concat({kVersion, {0xdc, 0xff, 0xff, 0x93, 0x01}}),
         Concat({kVersion, {0x80}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(File("save.dat"), c.save);
        WriteFile(File("globalsave.dat"), c.global);
        WriteFile(File("save.dat.unreadable"), {1, 2, 3});  // from an earlier run
        g_SaveData.Load();
        EXPECT_FALSE(g_GlobalSave.Load());
        // Save succeeds although the files could not be used: moving them aside is part of the
        // save and not an error.
        ASSERT_TRUE(g_SaveData.Save());
        EXPECT_EQ(c.save, ReadFile(File("save.dat.unreadable")));
        EXPECT_EQ(c.global, ReadFile(File("globalsave.dat.unreadable")));
        const Bytes save = ReadFile(File("save.dat"));
        const Bytes global = ReadFile(File("globalsave.dat"));
        // The new files must be readable by the same reader that refused the old ones.
        EXPECT_TRUE(FreshSave()->ReadFrom(save.data(), save.size()));
        EXPECT_TRUE(CGlobalSaveData().ReadFrom(global.data(), global.size()));
        // The next save replaces the game's own new file and leaves the kept ones alone.
        g_SaveData.Lives[0] = 31;
        // A second move would replace the kept file with the game's own first save, and the
        // player's bytes would be lost. The names are therefore compared again after this save.
        ASSERT_TRUE(g_SaveData.Save());
        EXPECT_EQ(c.save, ReadFile(File("save.dat.unreadable")));
        EXPECT_EQ(c.global, ReadFile(File("globalsave.dat.unreadable")));
        // The next case must not find this one's kept files, or it could pass without anything
        // having been moved.
        fs::remove(File("save.dat.unreadable"));
        fs::remove(File("globalsave.dat.unreadable"));
    }
}

// A save file that is there but cannot be opened is not a missing one: the read says why in the log, the
// current slot gets the new-slot values as the rules for an unopenable save.dat give them (the other slots
// keep theirs), and the next save moves the thing aside untouched instead of replacing it. Made so that
// the superuser cannot open it either: a folder in its place (with the player's bytes inside) or a link to
// itself.
TEST_F(SaveDataTest, FilesThatCannotBeOpenedAreKeptAndNeverOverwritten) {
    // `make` puts something that cannot be opened as a file under the given path; `reason` is the
    // text the log line must give for it.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Bytes inside = {7, 7, 7};
    // The link's target is its own file name, so following it never ends and opening fails with
    // ELOOP. The folder holds a file whose bytes show later whether the folder was moved as it
    // was.
    const Case cases[] = {
        {"a folder", [&](const fs::path& p) { fs::create_directory(p), WriteFile(p / "copy", inside); },
         "not a plain file"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         std::strerror(ELOOP)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has left kept entries and new save files, so each case starts from an
        // empty folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        reckit::Core().log.clear();
        c.make(File("save.dat"));
        c.make(File("globalsave.dat"));
        g_SaveData.Lives[0] = 3;
        g_SaveData.Lives[1] = 42;
        g_GlobalSave.SeVolume = 9;
        g_SaveData.Load();
        EXPECT_FALSE(g_GlobalSave.Load());
        // Here the two kinds of trouble differ: a damaged file leaves the current slot alone,
        // while one that cannot be opened gives it new-slot values, as a missing file does. Slot 1
        // keeps its 42.
        EXPECT_EQ(10, g_SaveData.Lives[0]);  // the new-slot value
        EXPECT_EQ(42, g_SaveData.Lives[1]);
        EXPECT_EQ(9, g_GlobalSave.SeVolume);
        for (const char* file : {"save.dat", "globalsave.dat"}) {
            const std::string line = "save: " + File(file).string() + " cannot be opened (" + c.reason +
                                     "); ignored, and kept by the next save";
            // Counting whole lines checks two things at once: the exact text, and that it is
            // logged once and not again by later steps.
            EXPECT_EQ(1, std::count(reckit::Core().log.begin(), reckit::Core().log.end(), line)) << line;
        }
        ASSERT_TRUE(g_SaveData.Save());
        for (const char* file : {"save.dat", "globalsave.dat"}) {
            const fs::path kept = File((std::string(file) + ".unreadable").c_str());
            EXPECT_TRUE(fs::is_symlink(kept) || fs::is_directory(kept)) << file;
            // is_directory follows links. The moved link still points at the plain name, where the
            // save has by now written a regular file, so the answer is no for it and this check
            // applies to the folder case alone.
            if (fs::is_directory(kept)) {
                EXPECT_EQ(inside, ReadFile(kept / "copy"));
            }
            EXPECT_TRUE(fs::is_regular_file(File(file))) << file;
            const std::string line =
                "save: " + File(file).string() + " could not be read; kept as " + kept.string();
            EXPECT_EQ(1, std::count(reckit::Core().log.begin(), reckit::Core().log.end(), line)) << line;
        }
        const Bytes save = ReadFile(File("save.dat"));
        const Bytes global = ReadFile(File("globalsave.dat"));
        EXPECT_TRUE(FreshSave()->ReadFrom(save.data(), save.size()));
        EXPECT_TRUE(CGlobalSaveData().ReadFrom(global.data(), global.size()));
    }
}

TEST_F(SaveDataTest, FilesThatReadOrAreMissingAreNeverCopied) {
    // With no files there is nothing to put aside, so this first save just creates them.
    ASSERT_TRUE(g_SaveData.Save());  // from no files at all
    g_SaveData.Load();
    EXPECT_TRUE(g_GlobalSave.Load());
    ASSERT_TRUE(g_SaveData.Save());
    // A damaged file that a later read finds mended again is not moved either.
    const Bytes good = ReadFile(File("save.dat"));
    // The first Load marks the file as unreadable, the second finds it good and must take that
    // mark back. Otherwise the save would move a good file away.
    WriteFile(File("save.dat"), {0xc1});
    g_SaveData.Load();
    WriteFile(File("save.dat"), good);
    g_SaveData.Load();
    ASSERT_TRUE(g_SaveData.Save());
    EXPECT_FALSE(fs::exists(File("save.dat.unreadable")));
    EXPECT_FALSE(fs::exists(File("globalsave.dat.unreadable")));
}

// A good save that the machine would not let the game open (no descriptor left) is not the player's bad
// file: it stays under its name byte for byte, the run plays on the new-slot values, and no save of the run
// writes over it, also once descriptors are free again. The next start reads it and plays it.
TEST_F(SaveDataTest, FilesTheMachineWouldNotOpenStayAndAreReadByTheNextStart) {
    // Worlds of 1 make slots 0 and 1 count as played, so the last part of the test can tell the
    // lives read from the file from a reset.
    auto written = FreshSave();
    written->World[0] = written->World[1] = 1;
    written->Lives[0] = 55;
    written->Lives[1] = 42;
    CGlobalSaveData settings;
    settings.SeVolume = 30;
    WriteFile(File("save.dat"), written->Pack());
    WriteFile(File("globalsave.dat"), settings.Pack());
    const Bytes save = ReadFile(File("save.dat"));
    const Bytes global = ReadFile(File("globalsave.dat"));
    const std::string emfile = std::strerror(EMFILE);
    reckit::Core().log.clear();
    // The capture starts before the descriptors run out because it needs a file of its own to
    // collect the output.
    testing::internal::CaptureStderr();
    {
        testsupport::DescriptorsUsedUp used;
        // Confirms that opening really fails for the intended reason; otherwise the messages
        // checked below would be about something else.
        ASSERT_EQ(EMFILE, used.Errno());
        g_SaveData.Load();
        EXPECT_FALSE(g_GlobalSave.Load());
        // None of the three files is written here: the two unread ones are refused, and
        // resultsave2.dat cannot be opened for lack of a descriptor.
        EXPECT_FALSE(g_SaveData.Save());
    }
    EXPECT_EQ(10, g_SaveData.Lives[0]);  // the new-slot value
    EXPECT_EQ(65, g_GlobalSave.SeVolume);
    g_SaveData.Lives[0] = 31;
    // Descriptors are free again, but the refusal goes by the failed read and not by the present
    // state of the machine. It is lifted by a successful Load, as the end of the test shows.
    EXPECT_FALSE(g_SaveData.Save());  // the files are still unread
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(save, ReadFile(File("save.dat")));
    EXPECT_EQ(global, ReadFile(File("globalsave.dat")));
    EXPECT_TRUE(fs::exists(File("resultsave2.dat")));  // written by the second save
    // Nothing else may be in the folder: no kept copies under an .unreadable name and no temporary
    // files.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "save.dat" || name == "globalsave.dat" || name == "resultsave2.dat") << name;
    }
    const std::vector<std::string>& log = reckit::Core().log;
    const std::vector<std::string> logged = {
        "save: " + SaveFilePath("save.dat") + " cannot be opened (" + emfile +
            "); left as it is, and no save writes over it until it has been read",
        "save: save.dat not read: the current slot starts as a new game, and this run's progress is not "
        "saved "
        "over the file",
        "save: " + SaveFilePath("globalsave.dat") + " cannot be opened (" + emfile +
            "); left as it is, and no save writes over it until it has been read",
        "save: globalsave.dat not read: the settings stay as they are, and this run's changes to them are "
        "not "
        "saved over the file",
    };
    // These lines belong to the read, which happened once, so they stay at one however many saves
    // follow.
    for (const std::string& line : logged)
        EXPECT_EQ(1, std::count(log.begin(), log.end(), line)) << line << "\n"
                                                               << ::testing::PrintToString(log);
    for (const char* name : {"save.dat", "globalsave.dat"}) {
        const std::string line = "save: " + SaveFilePath(name) + " is not written: it could not be read (" +
                                 emfile +
                                 "), so it is left as it is and this run's changes to it are not saved";
        // Two saves were refused, so each file has its line twice: a refusal is logged at every
        // save.
        EXPECT_EQ(2, std::count(log.begin(), log.end(), line)) << line;
        EXPECT_NE(std::string::npos, err.find(line + "\n")) << err;
    }
    const std::string result = "save: could not write " + SaveFilePath("resultsave2.dat") +
                               " (open: " + emfile + "); there was no previous file";
    // Just once, since the second save had descriptors and wrote this file.
    EXPECT_EQ(1, std::count(log.begin(), log.end(), result)) << ::testing::PrintToString(log);

    // The next start.
    g_SaveData = *FreshSave();
    // Resetting the objects stands for a new process here; the files on disk are what carries
    // over.
    g_GlobalSave = CGlobalSaveData();
    g_SaveData.Load();
    EXPECT_EQ(55, g_SaveData.Lives[0]);
    EXPECT_EQ(42, g_SaveData.Lives[1]);
    EXPECT_TRUE(g_GlobalSave.Load());
    EXPECT_EQ(30, g_GlobalSave.SeVolume);
    g_SaveData.Lives[0] = 31;
    // The successful read has lifted the refusal, so this save may replace the file. Slot 1 must
    // come through it unchanged.
    ASSERT_TRUE(g_SaveData.Save());
    const Bytes after = ReadFile(File("save.dat"));
    auto read = FreshSave();
    ASSERT_TRUE(read->ReadFrom(after.data(), after.size()));
    EXPECT_EQ(31, read->Lives[0]);
    EXPECT_EQ(42, read->Lives[1]);
}

// A sysfs attribute: a regular file whose size says 4096 bytes but whose read ends after a few, as a file
// cut under the reader does. Empty when this machine has none.
fs::path FileThatEndsBeforeItsSize() {
    // The error code overload keeps a machine without this path from throwing. Where the reported
    // size is no larger than what can be read, the file does not show the effect, and an empty
    // path makes the calling test skip.
    const fs::path path = "/sys/devices/system/cpu/online";
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) <= ReadFile(path).size()) return {};
    return path;
}

// Only one of the files cannot be read: that one stays as it is and is not written over, the other one is
// read and saved as always.
TEST_F(SaveDataTest, AFileThatCannotBeReadWholeStaysAndTheOtherIsSaved) {
    const fs::path shortFile = FileThatEndsBeforeItsSize();
    if (shortFile.empty()) GTEST_SKIP() << "no sysfs attribute to read";
    // The expected wording is put together from the machine's real numbers, as the content of the
    // attribute differs from one machine to another.
    const std::string reason = "it ended after " + std::to_string(ReadFile(shortFile).size()) + " of its " +
                               std::to_string(fs::file_size(shortFile)) + " bytes";
    for (const char* unread : {"save.dat", "globalsave.dat"}) {
        SCOPED_TRACE(unread);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        reckit::Core().log.clear();
        g_SaveData = *FreshSave();
        g_GlobalSave = CGlobalSaveData();
        auto written = FreshSave();
        written->World[0] = 1;
        written->Lives[0] = 55;
        CGlobalSaveData settings;
        settings.SeVolume = 30;
        WriteFile(File("save.dat"), written->Pack());
        WriteFile(File("globalsave.dat"), settings.Pack());
        // The regular file is removed first, because a link cannot be created under a name that is
        // taken. From here on a read of this name ends early.
        fs::remove(File(unread));
        fs::create_symlink(shortFile, File(unread));
        const bool saveRead = std::string(unread) == "globalsave.dat";  // and the settings not

        g_SaveData.Load();
        // Load reports on the settings file alone, so it is true exactly in the round where
        // save.dat is the unread one.
        EXPECT_EQ(!saveRead, g_GlobalSave.Load());
        // 55 comes from the file; 10 is the new-slot value given when save.dat could not be read.
        EXPECT_EQ(saveRead ? 55 : 10, g_SaveData.Lives[0]);
        EXPECT_EQ(saveRead ? 65 : 30, g_GlobalSave.SeVolume);
        const std::string line = "save: " + SaveFilePath(unread) + " could not be read (" + reason +
                                 "); left as it is, and no save writes over it until it has been read";
        EXPECT_EQ(1, std::count(reckit::Core().log.begin(), reckit::Core().log.end(), line)) << line;

        g_SaveData.Lives[0] = 31;
        g_GlobalSave.SeVolume = 12;
        // One refused file is enough to make Save return false, although the other two are
        // written.
        EXPECT_FALSE(g_SaveData.Save());
        EXPECT_TRUE(fs::is_symlink(File(unread)));
        // A save that replaced the file would have put a regular file in the link's place. The
        // link and its target must both be as before.
        EXPECT_EQ(shortFile, fs::read_symlink(File(unread)));
        EXPECT_FALSE(fs::exists(File((std::string(unread) + ".unreadable").c_str())));
        const Bytes save = ReadFile(File("save.dat"));
        const Bytes global = ReadFile(File("globalsave.dat"));
        auto read = FreshSave();
        CGlobalSaveData readSettings;
        // Only the file that had been read is expected to carry the new values; the other still
        // leads to the system attribute.
        if (saveRead) {
            ASSERT_TRUE(read->ReadFrom(save.data(), save.size()));
            EXPECT_EQ(31, read->Lives[0]);
        } else {
            ASSERT_TRUE(readSettings.ReadFrom(global.data(), global.size()));
            EXPECT_EQ(12, readSettings.SeVolume);
        }
        EXPECT_TRUE(fs::exists(File("resultsave2.dat")));
    }
}

// The file begins with a complete, valid record, so it is what comes after, or the sheer size,
// that gets it refused. Its volume would be the default 65; the 3 shows that nothing was taken.
TEST_F(SaveDataTest, OversizedFileIsIgnored) {
    WriteFile(File("globalsave.dat"), CGlobalSaveData().Pack());
    fs::resize_file(File("globalsave.dat"), 17u << 20);  // sparse: a valid start, then 17 MB of zeros
    g_GlobalSave.SeVolume = 3;
    EXPECT_FALSE(g_GlobalSave.Load());
    EXPECT_EQ(3, g_GlobalSave.SeVolume);
}

TEST_F(SaveDataTest, MissingSaveFileGivesOnlyTheCurrentSlotNewValues) {
    int world = 4, stage = 5;
    float walkerX = 0, walkerY = 0;
    g_SaveLinks.StageSelectWorld = &world;
    g_SaveLinks.StageSelectStage = &stage;
    g_SaveLinks.WalkerX = &walkerX;
    g_SaveLinks.WalkerY = &walkerY;
    // Slot 1 is current and slot 0 starts with the same 3 lives, so the test tells a reset of one
    // slot from a reset of all.
    g_SaveData.Slot = 1;
    g_SaveData.Lives[0] = g_SaveData.Lives[1] = 3;
    g_SaveData.Level[1] = 8;
    g_SaveData.MoneyEarned[1] = 70;
    g_SaveData.Money = 500;
    g_SaveData.Load();
    EXPECT_EQ(3, g_SaveData.Lives[0]);
    EXPECT_EQ(10, g_SaveData.Lives[1]);
    EXPECT_EQ(1, g_SaveData.Level[1]);
    EXPECT_EQ(70, g_SaveData.MoneyEarned[1]);  // not part of a new slot
    // The money in hand follows the slot's new value and does not keep the 500 of before.
    EXPECT_EQ(0, g_SaveData.Money);
    EXPECT_EQ(0, world);
    EXPECT_EQ(0, stage);
    // A new slot places the walker at (100, 300), through the links.
    EXPECT_EQ(100.0f, walkerX);
    EXPECT_EQ(300.0f, walkerY);
}

// A missing settings file differs from a missing save.dat: nothing is set to a default, and the
// value 15 in memory stays.
TEST_F(SaveDataTest, MissingSettingsFileKeepsTheSettings) {
    g_GlobalSave.BgmVolume = 15;
    EXPECT_FALSE(g_GlobalSave.Load());
    EXPECT_EQ(15, g_GlobalSave.BgmVolume);
}

TEST_F(SaveDataTest, UnplayedCurrentSlotIsResetBeforeItIsApplied) {
    auto written = FreshSave();
    // World 0 marks a slot as unplayed. Its level 9 and 2 lives from the file are replaced by
    // new-slot values.
    written->World[0] = 0;
    written->Level[0] = 9;
    written->Lives[0] = 2;
    written->World[1] = 2;
    written->Level[1] = 9;
    WriteFile(File("save.dat"), written->Pack());
    int level = 0;
    g_SaveLinks.PlayerLevel = &level;
    g_SaveData.Load();
    EXPECT_EQ(1, g_SaveData.Level[0]);
    EXPECT_EQ(10, g_SaveData.Lives[0]);
    // The order matters: had the slot been applied first, the game would have received the 9 from
    // the file while the slot said 1.
    EXPECT_EQ(1, level);
    EXPECT_EQ(9, g_SaveData.Level[1]);
}

TEST_F(SaveDataTest, OutOfRangeIndexesFromTheFileTakeTheirStartValues) {
    auto written = FreshSave();
    written->World[0] = 25;  // no such world
    // 19 is the last valid world, so it is kept and only the stage is corrected: 19 x 10 + 15 =
    // 205 is past the last entry, 199.
    written->World[1] = 19;
    written->Stage[1] = 15;  // 19 x 10 + 15 is past the 200 entries
    written->World[2] = 1;
    written->Stage[2] = 31;  // 1 x 10 + 31 = 41: a valid entry of a later world
    written->MapArea[1] = 10;
    written->MapCellX[1] = 30;
    written->MapCellY[1] = -1;
    WriteFile(File("save.dat"), written->Pack());
    g_SaveData.Load();
    EXPECT_EQ(0, g_SaveData.World[0]);
    EXPECT_EQ(19, g_SaveData.World[1]);
    EXPECT_EQ(0, g_SaveData.Stage[1]);
    // Just the combined index is checked, not the stage against the ten of its own world, so 31
    // stays.
    EXPECT_EQ(31, g_SaveData.Stage[2]);
    EXPECT_EQ(0, g_SaveData.MapArea[1]);
    // The start values of the map cell are column 2 and row 4, the same that a new slot gets.
    EXPECT_EQ(2, g_SaveData.MapCellX[1]);
    EXPECT_EQ(4, g_SaveData.MapCellY[1]);

    CGlobalSaveData settings;
    settings.SlotTable[0][0] = 7;
    settings.DisplayMode = 9;
    settings.SeVolume = 200;
    settings.VoiceVolume = -1;
    WriteFile(File("globalsave.dat"), settings.Pack());
    int cursor = -5;
    g_SaveLinks.TitleSlotCursor = &cursor;
    ASSERT_TRUE(g_GlobalSave.Load());
    // The second read puts the slot taken by the first one into the cursor. A 7 would appear here
    // if the first read had kept the value from the file.
    ASSERT_TRUE(g_GlobalSave.Load());
    EXPECT_EQ(0, cursor);
    EXPECT_EQ(0, g_GlobalSave.DisplayMode);
    EXPECT_EQ(65, g_GlobalSave.SeVolume);
    EXPECT_EQ(80, g_GlobalSave.VoiceVolume);
}

// Load sets the cursor from the table in memory before it takes the new table from the file. The
// cursor is therefore one read behind: 0 after the first read, 2 after the second.
TEST_F(SaveDataTest, SlotCursorFollowsThePreviousRead) {
    CGlobalSaveData settings;
    settings.SlotTable[0][0] = 2;
    WriteFile(File("globalsave.dat"), settings.Pack());
    int cursor = -1;
    g_SaveLinks.TitleSlotCursor = &cursor;
    ASSERT_TRUE(g_GlobalSave.Load());
    EXPECT_EQ(0, cursor);  // the value held before the first read
    ASSERT_TRUE(g_GlobalSave.Load());
    EXPECT_EQ(2, cursor);
}

TEST_F(SaveDataTest, DamagedSettingsRecordStillMovesTheCursorButNotTheSettings) {
    CGlobalSaveData settings;
    settings.SlotTable[0][0] = 2;
    settings.SeVolume = 40;
    WriteFile(File("globalsave.dat"), settings.Pack());
    int cursor = -1;
    g_SaveLinks.TitleSlotCursor = &cursor;
    ASSERT_TRUE(g_GlobalSave.Load());  // the table now holds slot 2

    // The version matches, so the cursor goes to the slot held before; the record itself is damaged
    // (a nil volume), so nothing of it is taken.
    settings.SlotTable[0][0] = 1;
    settings.SeVolume = 5;
    // Replacing element 0, the sound volume, with nil leaves version and header good and makes the
    // record itself damaged.
    WriteFile(File("globalsave.dat"),
              Rebuild(settings.Pack(), 14, {{0, [](Packer& p, msgpack::sbuffer&) { p.pack_nil(); }}}));
    cursor = -1;
    EXPECT_FALSE(g_GlobalSave.Load());
    // 2 comes from memory, not from the file, whose table says 1.
    EXPECT_EQ(2, cursor);
    EXPECT_EQ(40, g_GlobalSave.SeVolume);
    EXPECT_EQ(2, g_GlobalSave.SlotTable[0][0]);

    // A first object that is not the version stops before the cursor.
    WriteFile(File("globalsave.dat"), {0xc0, 0x90});
    cursor = -1;
    EXPECT_FALSE(g_GlobalSave.Load());
    // The cursor is not touched, which places its move after the version check and before the
    // record is converted.
    EXPECT_EQ(-1, cursor);
}

// ---------------------------------------------------------------------------------------------
// Slot operations

TEST_F(SaveDataTest, SaveFromTheTitleKeepsWorldAndStageButStampsTheRest) {
    // With scene 0 the slot keeps its own World and Stage, while map cell, level and date are
    // still taken. After the change to scene 5 the same links are used for World and Stage too.
    int scene = 0, world = 6, stage = 7, cellX = 11, level = 4;
    g_SaveLinks.Scene = &scene;
    g_SaveLinks.StageSelectWorld = &world;
    g_SaveLinks.StageSelectStage = &stage;
    g_SaveLinks.StageSelectMapCellX = &cellX;
    g_SaveLinks.PlayerLevel = &level;
    g_SaveData.World[0] = 2;
    g_SaveData.Stage[0] = 3;
    ASSERT_TRUE(g_SaveData.Save());
    EXPECT_EQ(2, g_SaveData.World[0]);
    EXPECT_EQ(3, g_SaveData.Stage[0]);
    EXPECT_EQ(11, g_SaveData.MapCellX[0]);
    EXPECT_EQ(4, g_SaveData.Level[0]);
    int year = 0, month = 0, day = 0;
    os::LocalDate(&year, &month, &day);
    // The first three entries of the slot's values are year, month and day of the save.
    EXPECT_EQ(year, g_SaveData.SlotValues[0][0]);
    EXPECT_EQ(month, g_SaveData.SlotValues[0][1]);
    EXPECT_EQ(day, g_SaveData.SlotValues[0][2]);

    scene = 5;
    ASSERT_TRUE(g_SaveData.Save());
    EXPECT_EQ(6, g_SaveData.World[0]);
    EXPECT_EQ(7, g_SaveData.Stage[0]);
}

TEST_F(SaveDataTest, AddMoneyCapsAt99999AndCountsOnlyGains) {
    struct Case {
        int start;
        int amount;
        int money;
        int earned;
    };
    // There is no lower limit: 50 - 100 leaves -50. The amount earned is counted in full even when
    // the cap cuts the money: 99998 + 5 gives 99999 but counts 5. The last case would overflow an
    // int if added to any larger start.
    const Case cases[] = {{99998, 5, 99999, 5},
                          {50, -100, -50, 0},
                          {0, 20, 20, 20},
                          {40, -20, 20, 0},
                          {99999, 1, 99999, 1},
                          {100000, -1, 99999, 0},
                          {0, 2147483647, 99999, 2147483647}};
    for (const Case& c : cases) {
        g_SaveData.Slot = 2;
        g_SaveData.Money = c.start;
        // The counter adds up over calls, so it is cleared to see one call's share.
        g_SaveData.MoneyEarned[2] = 0;
        g_SaveData.AddMoney(c.amount);
        EXPECT_EQ(c.money, g_SaveData.Money) << c.start << " + " << c.amount;
        EXPECT_EQ(c.earned, g_SaveData.MoneyEarned[2]) << c.start << " + " << c.amount;
    }
}

TEST_F(SaveDataTest, CopySlotCopiesProgressButNotThePlayerValues) {
    CSaveData& d = g_SaveData;
    d.World[0] = 3;
    d.Stage[0] = 2;
    d.PlaySeconds[0] = 100;
    d.MissCount[0] = 4;
    d.Lives[0] = 20;
    d.MaxHp[0] = 6;
    d.StartMaxMp[0] = 7;
    d.MapArea[0] = 1;
    d.MapCellX[0] = 5;
    d.MapCellY[0] = 6;
    d.SlotValues[0][21] = 3;
    d.WorldProgress[0] = 2;
    d.SlotMoney[0] = 900;
    d.MoneySpent[0] = 50;
    // This table is indexed by rate first and slot second, the reverse of the other slot tables.
    // The copy has to go over the second index here.
    d.MagicRates[5][0] = 2.0f;
    d.RoadOpened[0][1][2] = 1;
    d.StageStarts[0][1][2] = 3;
    d.StageRecords[0][1][2] = 5;
    d.StageCleared[0][1][2] = 1;
    // Set at another stage than StageCleared above, so a copy that mixed up the two tables would
    // be found.
    d.StageCleared2[0][1][3] = 1;
    d.MoonFlags[0][1][2][1] = 1;
    d.OwnedItems[0][75] = 1;
    // The last cell of the last area: a loop that ended one short in any of the three dimensions
    // would miss it.
    d.MapCells[0][9][29][99] = 1;
    d.MoneyEarned[0] = 999;
    d.PlayerX[0] = 1;
    d.PlayerY[0] = 2;
    d.Level[0] = 9;
    d.Exp[0] = 9;
    d.AttackPower[0] = 19;
    d.NextLevelExp[0] = 99;
    d.BestStage[0] = 31;
    d.Slot = 1;  // the save stamps slot 1, not the target
    ASSERT_TRUE(d.CopySlot(0, 2));
    EXPECT_EQ(3, d.World[2]);
    EXPECT_EQ(2, d.Stage[2]);
    EXPECT_EQ(100, d.PlaySeconds[2]);
    EXPECT_EQ(4, d.MissCount[2]);
    EXPECT_EQ(20, d.Lives[2]);
    EXPECT_EQ(6, d.MaxHp[2]);
    EXPECT_EQ(7, d.StartMaxMp[2]);
    EXPECT_EQ(1, d.MapArea[2]);
    EXPECT_EQ(5, d.MapCellX[2]);
    EXPECT_EQ(6, d.MapCellY[2]);
    EXPECT_EQ(3, d.SlotValues[2][21]);
    EXPECT_EQ(2, d.WorldProgress[2]);
    EXPECT_EQ(900, d.SlotMoney[2]);
    EXPECT_EQ(50, d.MoneySpent[2]);
    EXPECT_EQ(2.0f, d.MagicRates[5][2]);
    EXPECT_EQ(1, d.RoadOpened[2][1][2]);
    EXPECT_EQ(3, d.StageStarts[2][1][2]);
    EXPECT_EQ(5, d.StageRecords[2][1][2]);
    EXPECT_EQ(1, d.StageCleared[2][1][2]);
    EXPECT_EQ(1, d.StageCleared2[2][1][3]);
    EXPECT_EQ(1, d.MoonFlags[2][1][2][1]);
    EXPECT_EQ(1, d.OwnedItems[2][75]);
    EXPECT_EQ(1, d.MapCells[2][9][29][99]);
    // Not copied: money earned, position, level, experience, attack power, next-level experience, best stage.
    EXPECT_EQ(0, d.MoneyEarned[2]);
    EXPECT_EQ(0.0f, d.PlayerX[2]);
    EXPECT_EQ(0.0f, d.PlayerY[2]);
    // The target keeps its fresh values: level 1, attack power 10, 10 experience to the next
    // level.
    EXPECT_EQ(1, d.Level[2]);
    EXPECT_EQ(0u, d.Exp[2]);
    EXPECT_EQ(10.0f, d.AttackPower[2]);
    EXPECT_EQ(10u, d.NextLevelExp[2]);
    EXPECT_EQ(1, d.BestStage[2]);
    EXPECT_TRUE(fs::exists(File("save.dat")));

    // Slots run from 0 to 2. An index outside on either side is refused with false before anything
    // is copied.
    EXPECT_FALSE(d.CopySlot(0, 3));
    EXPECT_FALSE(d.CopySlot(-1, 0));
}

TEST_F(SaveDataTest, CopyingASlotOntoItselfChangesNothingAndSaves) {
    CSaveData& d = g_SaveData;
    d.World[1] = 4;
    d.SlotValues[1][21] = 2;
    d.MapCells[1][3][4][5] = 1;
    d.MoonFlags[1][2][3][1] = 1;
    // A full copy on the heap, as the object is too large to be put on the stack lightly. It lets
    // the whole map table be compared and not just the one cell set above.
    const auto before = std::make_unique<CSaveData>(d);
    ASSERT_TRUE(d.CopySlot(1, 1));
    EXPECT_EQ(4, d.World[1]);
    EXPECT_EQ(2, d.SlotValues[1][21]);
    EXPECT_EQ(1, d.MapCells[1][3][4][5]);
    EXPECT_EQ(1, d.MoonFlags[1][2][3][1]);
    EXPECT_EQ(0, std::memcmp(&before->MapCells, &d.MapCells, sizeof(d.MapCells)));
    EXPECT_TRUE(fs::exists(File("save.dat")));
}

TEST_F(SaveDataTest, NewSlotValuesLeaveTheUnchangedColumnAlone) {
    CSaveData& d = g_SaveData;
    d.Slot = 2;
    d.MoneyEarned[2] = 5;
    d.StartMaxMp[2] = 6;
    d.PlayerX[2] = 7;
    d.PlayerY[2] = 8;
    d.ReservedValue = 9;
    d.MoneySpent[2] = 10;
    d.BestStage[2] = 11;
    // From here on the values do belong to a new slot, and each is set to something other than its
    // new value so that the reset shows.
    d.World[2] = 4;
    d.MaxHp[2] = 5;
    d.StageRecords[2][0][0] = 0;
    d.MagicRates[3][2] = 3.0f;
    d.MapCells[2][1][1][1] = 1;
    d.Money = 70;
    d.InitSlotDefaults();
    EXPECT_EQ(5, d.MoneyEarned[2]);
    EXPECT_EQ(6, d.StartMaxMp[2]);
    EXPECT_EQ(7.0f, d.PlayerX[2]);
    EXPECT_EQ(8.0f, d.PlayerY[2]);
    EXPECT_EQ(9, d.ReservedValue);
    EXPECT_EQ(10, d.MoneySpent[2]);
    EXPECT_EQ(11, d.BestStage[2]);
    EXPECT_EQ(0, d.World[2]);
    EXPECT_EQ(1, d.MaxHp[2]);
    // 999999 is the start value of a stage record, as in the fresh file above.
    EXPECT_EQ(999999, d.StageRecords[2][0][0]);
    EXPECT_EQ(1.0f, d.MagicRates[3][2]);
    EXPECT_EQ(0, d.MapCells[2][1][1][1]);
    EXPECT_EQ(0, d.Money);
    EXPECT_EQ(2, d.MapCellX[2]);
    EXPECT_EQ(4, d.MapCellY[2]);
}

// ---------------------------------------------------------------------------------------------
// Failed writes

TEST_F(SaveDataTest, FailedWriteKeepsTheOldFileAndTheOthersAreStillWritten) {
    ASSERT_TRUE(g_SaveData.Save());
    const Bytes oldSave = ReadFile(File("save.dat"));
    // Folders with something in them under every temporary name of save.dat (save.dat.tmp, then .tmp.1 to
    // .tmp.8) make its write fail: none can be cleared without losing what is in it.
    for (const char* name :
         {"save.dat.tmp", "save.dat.tmp.1", "save.dat.tmp.2", "save.dat.tmp.3", "save.dat.tmp.4",
          "save.dat.tmp.5", "save.dat.tmp.6", "save.dat.tmp.7", "save.dat.tmp.8"}) {
        // All nine names have to be taken; with one left free the save would use it and succeed.
        fs::create_directory(File(name));
        std::ofstream(File(name) / "keep") << "keep";
    }
    g_SaveData.Lives[0] = 99;
    g_GlobalSave.SeVolume = 12;
    // The result covers all three files, so one failure makes it false even though the settings
    // are written, as the check on 12 below shows.
    EXPECT_FALSE(g_SaveData.Save());
    EXPECT_EQ(oldSave, ReadFile(File("save.dat")));
    CGlobalSaveData settings;
    const Bytes global = ReadFile(File("globalsave.dat"));
    ASSERT_TRUE(settings.ReadFrom(global.data(), global.size()));
    EXPECT_EQ(12, settings.SeVolume);
}

// A folder left under the temporary name of a save file stopped every later save of that file. An empty one
// is removed; one with something in it is kept, and the file is written beside it. Both are logged.
TEST_F(SaveDataTest, AFolderLeftUnderTheTemporaryNameNoLongerStopsTheSave) {
    const struct {
        const char* name;
        bool withFile;
        std::string logged;
    } cases[] = {
        {"empty", false,
         "save: writing " + SaveFilePath("save.dat") +
             ": removed the folder save.dat.tmp that stood under the temporary name"},
        {"with a file", true,
         "save: writing " + SaveFilePath("save.dat") +
             ": the folder save.dat.tmp stands under the temporary name and cannot be removed (" +
             std::strerror(ENOTEMPTY) + "); wrote beside it as save.dat.tmp.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(File("save.dat.tmp"));
        fs::create_directory(File("save.dat.tmp"));
        if (c.withFile) std::ofstream(File("save.dat.tmp") / "keep") << "keep";
        reckit::Core().log.clear();
        // A different number in each round, so the file read below must have been written by this
        // round's save.
        g_SaveData.Lives[0] = c.withFile ? 42 : 41;
        ASSERT_TRUE(g_SaveData.Save());
        EXPECT_EQ(1, std::count(reckit::Core().log.begin(), reckit::Core().log.end(), c.logged))
            << ::testing::PrintToString(reckit::Core().log);
        CSaveData read = *FreshSave();
        const Bytes bytes = ReadFile(File("save.dat"));
        ASSERT_TRUE(read.ReadFrom(bytes.data(), bytes.size()));
        EXPECT_EQ(c.withFile ? 42 : 41, read.Lives[0]);
        // In the second round the folder and its content are still there; in the first the empty
        // folder is gone, and the path with it.
        EXPECT_EQ(c.withFile, fs::exists(File("save.dat.tmp") / "keep"));
        // The temporary file written beside the folder has been renamed to save.dat, so no trace
        // of it is left.
        EXPECT_FALSE(fs::exists(File("save.dat.tmp.1")));
    }
}

// A folder that cannot be written loses the player's progress: each failed file goes to the standard error
// (the log may sit in that same folder), and the player is told once, however many fail, until a save
// writes all three files again; a failure after that is told again.
TEST_F(SaveDataTest, UnwritableFolderIsReportedOnStandardErrorAndOnceToThePlayerUntilASaveWorks) {
    // A notice pending from earlier code in the process would make the first check fail.
    ResetSaveFailureNoticeForTests();
    EXPECT_FALSE(TakeSaveFailureNotice());
    const std::string folder = g_SaveFolder;
    g_SaveFolder = (dir_ / "gone").string() + "/";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(g_SaveData.Save());
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* name : {"save.dat", "globalsave.dat", "resultsave2.dat"})
        EXPECT_NE(err.find("save: could not write " + SaveFilePath(name) + " ("), std::string::npos) << err;
    // Three files failed but one notice is there, and taking it uses it up.
    EXPECT_TRUE(TakeSaveFailureNotice());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(g_SaveData.Save());
    // The failure continues and has already been told, so it makes no new notice.
    EXPECT_FALSE(TakeSaveFailureNotice());
    g_SaveFolder = folder;
    // All three files are written here, which arms the notice again. That is why the failure after
    // it is reported a second time.
    EXPECT_TRUE(g_SaveData.Save());
    EXPECT_FALSE(TakeSaveFailureNotice());
    g_SaveFolder = (dir_ / "gone").string() + "/";
    EXPECT_FALSE(g_SaveData.Save());
    // Ends the second capture; the text is of no interest here, it is just kept out of the test
    // output.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(TakeSaveFailureNotice());
    ResetSaveFailureNoticeForTests();
}

// The slots as save.dat holds them (what the title's slot panel shows) follow each read and write of the
// file, never the slots in memory alone: a read gives the file's slots, or none when it is missing, damaged
// or could not be read; a write gives the slots written; a write that fails or is refused leaves them.
TEST_F(SaveDataTest, TheSlotsAsTheFileHoldsThemFollowItsReadsAndWritesOnly) {
    // Slot 1 is left empty in the file, while the test makes progress in memory in exactly that
    // slot. A 3 or 50 showing up there would have come from memory.
    auto inFile = FreshSave();
    inFile->World[0] = 2;
    inFile->PlaySeconds[0] = 100;
    inFile->World[2] = 5;
    inFile->PlaySeconds[2] = 300;
    enum class eFile { Good, Missing, Damaged, NotOpened };
    struct stCase {
        eFile file;
        int world[3], seconds[3];
    };
    const stCase cases[] = {
        {eFile::Good, {2, 0, 5}, {100, 0, 300}},
        {eFile::Missing, {0, 0, 0}, {0, 0, 0}},
        {eFile::Damaged, {0, 0, 0}, {0, 0, 0}},
        {eFile::NotOpened, {0, 0, 0}, {0, 0, 0}},
    };
    testing::internal::CaptureStderr();
    for (const stCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.file));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        g_SaveData = *FreshSave();
        // Progress in memory only: none of it is in the file.
        g_SaveData.World[1] = 3;
        g_SaveData.PlaySeconds[1] = 50;
        g_SaveData.Slot = 1;
        // The file that cannot be opened is a good one, so the empty slots expected for it come
        // from the failed read and not from its content.
        if (c.file == eFile::Good || c.file == eFile::NotOpened) WriteFile(File("save.dat"), inFile->Pack());
        if (c.file == eFile::Damaged) WriteFile(File("save.dat"), {0xc1});
        if (c.file == eFile::NotOpened) {
            // Lives to the end of this block, so descriptors are available again for the saves
            // further down.
            testsupport::DescriptorsUsedUp used;
            g_SaveData.Load();
        } else {
            g_SaveData.Load();
        }
        for (int s = 0; s < kSaveSlotCount; ++s) {
            EXPECT_EQ(g_SaveData.SavedWorld[s], c.world[s]) << s;
            EXPECT_EQ(g_SaveData.SavedPlaySeconds[s], c.seconds[s]) << s;
        }
        // A save that fails leaves them as they were.
        g_SaveData.World[1] = 4;
        g_SaveData.PlaySeconds[1] = 60;
        const std::string folder = g_SaveFolder;
        g_SaveFolder = (dir_ / "gone").string() + "/";
        // The folder does not exist, so the write fails, and the new values 4 and 60 must not show
        // as saved.
        EXPECT_FALSE(g_SaveData.Save());
        EXPECT_FALSE(g_SaveData.SlotsWritten);
        g_SaveFolder = folder;
        EXPECT_EQ(g_SaveData.SavedWorld[1], c.world[1]);
        EXPECT_EQ(g_SaveData.SavedPlaySeconds[1], c.seconds[1]);
        // A file that could not be read is not written over: that save is refused and leaves them too.
        const bool refused = c.file == eFile::NotOpened;
        // Only the unopened file blocks the save. A damaged one is moved aside and a missing one
        // is created, so both of those saves succeed.
        EXPECT_EQ(g_SaveData.Save(), !refused);
        EXPECT_EQ(g_SaveData.SlotsWritten, !refused);
        for (int s = 0; s < kSaveSlotCount; ++s) {
            // After a successful write the saved slots equal the ones in memory, for all slots and
            // not just the current one.
            EXPECT_EQ(g_SaveData.SavedWorld[s], refused ? c.world[s] : g_SaveData.World[s]) << s;
            EXPECT_EQ(g_SaveData.SavedPlaySeconds[s], refused ? c.seconds[s] : g_SaveData.PlaySeconds[s])
                << s;
        }
        if (!refused) {
            EXPECT_EQ(g_SaveData.SavedWorld[1], 4);
            EXPECT_EQ(g_SaveData.SavedPlaySeconds[1], 60);
        }
    }
    testing::internal::GetCapturedStderr();
    // The failed saves above have left a notice, which is cleared so that it cannot reach later
    // code.
    ResetSaveFailureNoticeForTests();
}

// A save folder that is a plain file: each write says so, and nothing is written anywhere else.
TEST_F(SaveDataTest, ASaveFolderThatIsAFileIsReportedAsNoFolder) {
    const Bytes inside = {1, 2, 3};
    WriteFile(File("notafolder"), inside);
    g_SaveFolder = (dir_ / "notafolder").string() + "/";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(g_SaveData.Save());
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* name : {"save.dat", "globalsave.dat", "resultsave2.dat"}) {
        // The whole line is compared, up to its line break. It names the folder as the cause and
        // does not show a general open error for the file.
        const std::string line = "save: could not write " + (dir_ / "notafolder" / name).string() +
                                 ": the save folder " + (dir_ / "notafolder").string() +
                                 " is not a folder (Not a directory); nothing was written\n";
        EXPECT_NE(std::string::npos, err.find(line)) << err;
    }
    EXPECT_EQ(inside, ReadFile(File("notafolder")));
    // The file standing in for the folder is the one entry, so no save was put beside it under
    // some other name.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
}

TEST_F(SaveDataTest, MissingSaveFolderFailsEveryWriteWithoutCrashing) {
    g_SaveFolder = (dir_ / "gone").string();  // also without the trailing separator
    EXPECT_FALSE(g_SaveData.Save());
    // A save does not create a missing folder.
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
    // SaveFilePath adds the separator when g_SaveFolder has none, so both spellings of the folder
    // lead to the same file.
    EXPECT_EQ((dir_ / "gone" / "save.dat").string(), SaveFilePath("save.dat"));
}

}  // namespace
