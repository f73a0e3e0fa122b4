// The readers: archive windows, whole files through the file system, loose files, the kit's stream hook
// and CReadFile.
#include "engine/file/read_file.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <thread>

#include "engine/file/vfs.h"
#include "file_fixture.h"
#include "platform/record/record_file.h"
#include "tests/support/descriptors_used_up.h"

using filetest::OpenAndRead;
using Vorlen::File::IReadFile;

namespace {

// Every test starts with data.bin mounted and its four entries reachable by name, while slots 13
// and 14 have neither folder nor archive behind them. Tests add loose files below data/ after the
// mount and still find them by name, so the mount does not freeze a list of the loose files.
class ReadFileTest : public filetest::GameFolderTest {
protected:
    void SetUp() override {
        // Must run first: it creates the game folder and sets g_BasePath, which the archive write
        // and the mounts below depend on.
        GameFolderTest::SetUp();
        // Entry "win.bin" of 100 bytes 0..99, between two neighbours whose bytes must never show.
        std::string window(100, '\0');
        // The byte at offset n has the value n, so a test can tell from a single byte where a read
        // really happened. 99 also fits a signed char.
        std::iota(window.begin(), window.end(), '\0');
        WriteArchive("data.bin", {{"before.bin", std::string(16, 'B')},
                                  {"win.bin", window},
                                  {"after.bin", std::string(16, 'A')},
                                  {"twelve.bin", "0123456789AB"}});
        // Comes after the archive is written, so that data.bin is on disk when its slot is
        // mounted.
        MountGameSlots();
    }
    void TearDown() override {
        // The stream callbacks are global to the process. Empty ones remove the hook a test may
        // have installed, so the next test does not inherit it, and this happens before the base
        // class resets the file system.
        SetFileStreamCallbacks(FileStreamCallbacks{});
        GameFolderTest::TearDown();
    }
};

TEST_F(ReadFileTest, WindowSeeksAreClampedToTheEntry) {
    std::unique_ptr<IReadFile> f(VfsOpen("win.bin", 0, 1, 0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetSize(), 100);
    struct Case {
        int64_t offset;
        int origin;
        int64_t expected;
    };
    // Each pair is offset and origin: 0 counts from the start, 1 from the current position, 2 from
    // the end. The cases run on one reader and build on each other: 10 before the end is 90, 5
    // further is 95, and 200 back would be -105 and stops at 0. INT64_MAX is added to position 50,
    // where a plain sum would overflow, yet the result must be 100.
    const Case cases[] = {{-5, 0, 0},   {10, 2, 100}, {-10, 2, 90},        {5, 1, 95},
                          {-200, 1, 0}, {50, 0, 50},  {INT64_MAX, 1, 100}, {INT64_MIN, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(f->Seek(c.offset, c.origin));
        EXPECT_EQ(f->Tell(), c.expected) << c.offset << " from " << c.origin;
    }
    // Clamping covers offsets only; an unknown origin makes the seek fail.
    EXPECT_FALSE(f->Seek(0, 3));
}

TEST_F(ReadFileTest, WindowReadStopsAtTheEntryEnd) {
    std::unique_ptr<IReadFile> f(VfsOpen("win.bin", 0, 1, 0));
    ASSERT_NE(f, nullptr);
    unsigned char buffer[10] = {};
    ASSERT_TRUE(f->Seek(95, 0));
    // From 95 only 95..99 remain, so 5 of the 10 bytes arrive and nothing of the neighbouring
    // entry follows.
    EXPECT_EQ(f->Read(buffer, 10), 5u);
    EXPECT_EQ(buffer[0], 95);
    EXPECT_EQ(buffer[4], 99);
    EXPECT_TRUE(f->IsEOF());
    EXPECT_EQ(f->Read(buffer, 10), 0u);
    EXPECT_TRUE(f->IsEOF());
    // A seek away from the end clears the end-of-file state, and the full read after it does not
    // set it again.
    EXPECT_TRUE(f->Seek(0, 0));
    EXPECT_FALSE(f->IsEOF());
    EXPECT_EQ(f->Read(buffer, 10), 10u);
    EXPECT_EQ(buffer[9], 9);
    EXPECT_FALSE(f->IsEOF());
    // A reader over an archive entry reports the path of the archive, not the name of the entry.
    EXPECT_EQ(f->GetPath(), g_BasePath + "/data.bin");
    EXPECT_FALSE(f->IsMemoryFile());
}

TEST_F(ReadFileTest, OpenEntriesHaveIndependentPositions) {
    std::unique_ptr<IReadFile> a(VfsOpen("win.bin", 0, 1, 0));
    std::unique_ptr<IReadFile> b(VfsOpen("win.bin", 0, 1, 0));
    unsigned char x = 0, y = 0;
    // Both seeks come before either read. If the two readers shared one file position, the first
    // read would return 7 instead of 40.
    a->Seek(40, 0);
    b->Seek(7, 0);
    ASSERT_EQ(a->Read(&x, 1), 1u);
    ASSERT_EQ(b->Read(&y, 1), 1u);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 7);
}

TEST_F(ReadFileTest, SyncReadFileReadsWholeFiles) {
    WriteFile("data/stage/1_1.dsm", "stage bytes");
    Vorlen::File::SyncReadFile f("stage/1_1.dsm");
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.IsValid());
    std::string buffer(static_cast<size_t>(f.GetSize()), '\0');
    EXPECT_EQ(f.Read(buffer.data(), static_cast<uint32_t>(buffer.size())), buffer.size());
    EXPECT_EQ(buffer, "stage bytes");
    // The read took exactly the 11 bytes there are, which does not count as end of file yet. Only
    // the next read, which gets nothing, sets it.
    EXPECT_FALSE(f.IsEOF());
    EXPECT_EQ(f.Read(buffer.data(), 1), 0u);  // exactly at the end
    EXPECT_TRUE(f.IsEOF());
    EXPECT_EQ(f.GetPath(), "stage/1_1.dsm");
}

TEST_F(ReadFileTest, GetSizeLeavesThePositionAlone) {
    // Covers a reader over an archive entry and one over a loose file, both 100 bytes long.
    for (const char* path : {"win.bin", "data/loose.bin"}) {
        WriteFile("data/loose.bin", std::string(100, 'x'));
        Vorlen::File::SyncReadFile f(path);
        ASSERT_TRUE(f.IsOpen()) << path;
        ASSERT_TRUE(f.Seek(30, 0));
        // The size is asked from position 30 and then again, so a size found by seeking must put
        // the position back each time.
        EXPECT_EQ(f.GetSize(), 100) << path;
        EXPECT_EQ(f.Tell(), 30) << path;
        EXPECT_EQ(f.GetSize(), 100) << path;
    }
}

TEST_F(ReadFileTest, MissingFileGivesAClosedReader) {
    for (const char* path : {"missing.bin", ""}) {
        Vorlen::File::SyncReadFile f(path);
        char c = 0;
        EXPECT_FALSE(f.IsOpen()) << path;
        EXPECT_EQ(f.Read(&c, 1), 0u);
        EXPECT_FALSE(f.Seek(0, 0));
        EXPECT_EQ(f.GetSize(), -1);
        EXPECT_EQ(f.Tell(), -1);
    }
    Vorlen::File::SyncReadFile fromNull(static_cast<const char*>(nullptr));
    EXPECT_FALSE(fromNull.IsOpen());
}

// A reader that did not open says why: a name found nowhere (or none at all) as ENOENT, one that stands there
// but would not open with the system's reason; one that opened has no reason.
TEST_F(ReadFileTest, AClosedReaderSaysWhyItDidNotOpen) {
    WriteFile("data/loose.txt", "loose");
    // The missing name stays ENOENT even with no descriptor left, while the names that exist then
    // give EMFILE. Number 0 stands for a reader that opened.
    const struct {
        const char* path;
        bool noDescriptor;  // every descriptor of the process taken while it opens
        int number;
    } cases[] = {
        {"missing.bin", false, ENOENT}, {"", false, ENOENT},           {"twelve.bin", false, 0},
        {"loose.txt", false, 0},        {"missing.bin", true, ENOENT}, {"twelve.bin", true, EMFILE},
        {"loose.txt", true, EMFILE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.noDescriptor ? ", no descriptor" : ""));
        // Declared outside the inner block so that the reader outlives the descriptor shortage.
        // The checks run after the block, so the reason must have been kept from the time of
        // opening.
        std::unique_ptr<Vorlen::File::SyncReadFile> f;
        {
            // Stays empty unless the case asks for the shortage; the end of the block destroys it,
            // right after the reader is built.
            std::optional<testsupport::DescriptorsUsedUp> used;
            if (c.noDescriptor) used.emplace();
            f = std::make_unique<Vorlen::File::SyncReadFile>(c.path);
        }
        EXPECT_EQ(f->IsOpen(), c.number == 0);
        EXPECT_EQ(f->FailureReason().Number, c.number);
        EXPECT_EQ(f->FailureReason().Text, c.number == 0 ? "" : std::strerror(c.number));
    }
}

TEST_F(ReadFileTest, SyncReadFileTakesUtf16PathsAndGameDataOrigin) {
    WriteFile("data/ぬ.txt", "nu");
    Vorlen::File::SyncReadFile wide(std::u16string(u"ぬ.txt"));
    EXPECT_TRUE(wide.IsOpen());
    // This file lies in the game folder itself, not below data/. The default origin finds it
    // there, the GameData origin must not.
    WriteFile("beside.txt", "b");
    EXPECT_TRUE(Vorlen::File::SyncReadFile("beside.txt").IsOpen());
    EXPECT_FALSE(Vorlen::File::SyncReadFile("beside.txt", Vorlen::File::ePathOrigin::GameData).IsOpen());
}

TEST_F(ReadFileTest, DirectReaderOverALooseFile) {
    WriteFile("data/loose.bin", "abcdef");
    std::unique_ptr<IReadFile> f(VfsOpen("loose.bin", 0, 1, 0));
    ASSERT_NE(f, nullptr);
    char buffer[8] = {};
    EXPECT_TRUE(f->Seek(-2, 2));
    EXPECT_EQ(f->Read(buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_TRUE(f->IsEOF());
    EXPECT_TRUE(f->Seek(1, 0));
    EXPECT_FALSE(f->IsEOF());
    EXPECT_EQ(f->Tell(), 1);
    EXPECT_EQ(f->GetSize(), 6);
    // From position 1 this would land at -9. A loose file refuses such a seek, where an archive
    // entry clamps it to 0.
    EXPECT_FALSE(f->Seek(-10, 1));
    EXPECT_FALSE(f->Seek(0, 7));
}

TEST_F(ReadFileTest, StreamReadReturnsWholeElements) {
    // The callbacks are called directly here without being installed, so their own return values
    // are tested rather than the kit functions on top.
    FileStreamCallbacks cb = MakeVfsStreamCallbacks();
    void* stream = cb.Open("twelve.bin", 0, 1, 0);
    ASSERT_NE(stream, nullptr);
    char buffer[12] = {};
    ASSERT_EQ(cb.Seek(stream, 2, 0), 0);           // 10 bytes before the end
    EXPECT_EQ(cb.Read(buffer, 4, 3, stream), 2u);  // 10 bytes arrive: 2 whole elements of 4
    // The return value counts whole elements, but the 2 bytes left over are delivered too and the
    // position moves past them to 12.
    EXPECT_EQ(std::string(buffer, 10), "23456789AB");
    EXPECT_EQ(cb.Eof(stream), -1);
    EXPECT_EQ(cb.Tell(stream), 12);
    EXPECT_EQ(cb.Seek(stream, 0, 0), 0);
    EXPECT_EQ(cb.Eof(stream), 0);
    // An element size of 0 must give 0 elements and never end up as a divisor.
    EXPECT_EQ(cb.Read(buffer, 0, 3, stream), 0u);
    EXPECT_EQ(cb.Seek(stream, 0, 9), -1);
    EXPECT_EQ(cb.IdleCheck(stream), 1);
    EXPECT_EQ(cb.Close(stream), 0);
    // A null stream: the callbacks answer without touching it.
    EXPECT_EQ(cb.Open("missing.bin", 0, 1, 0), nullptr);
    EXPECT_EQ(cb.Tell(nullptr), -1);
    EXPECT_EQ(cb.Seek(nullptr, 0, 0), -1);
    EXPECT_EQ(cb.Read(buffer, 1, 1, nullptr), 0u);
    EXPECT_EQ(cb.Eof(nullptr), -1);
    EXPECT_EQ(cb.Close(nullptr), 0);
    EXPECT_EQ(cb.FindFirst("*", nullptr), -1);
    EXPECT_EQ(cb.FindNext(nullptr, nullptr), -1);
    EXPECT_EQ(cb.FindClose(nullptr), -1);
    std::string dir;
    EXPECT_EQ(cb.GetDir(&dir), 0);
    EXPECT_EQ(dir, g_BasePath);
}

TEST_F(ReadFileTest, KitStreamsReadThroughTheHook) {
    InstallVfsStreamCallbacks();
    // The entry is stored as "win.bin", so this also shows that archive names match regardless of
    // case.
    int handle = OpenStreamFile("WIN.BIN");  // only the archive holds it
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(kit::IsStreamHandle(handle));
    unsigned char buffer[4] = {};
    EXPECT_EQ(SeekStreamFile(handle, 0, 2), 0);
    EXPECT_EQ(TellStreamFile(handle), 100);
    EXPECT_EQ(SeekStreamFile(handle, 98, 0), 0);
    // Offset 98 leaves the bytes 98 and 99, so 2 of the 4 requested arrive.
    EXPECT_EQ(ReadStreamFile(buffer, 4, handle), 2);
    EXPECT_EQ(buffer[1], 99);
    // The kit function reports the end as 1, while the callback below it answers -1.
    EXPECT_EQ(EofStreamFile(handle), 1);
    EXPECT_EQ(CloseStreamFile(handle), 0);
    // A handle is used up by its first close; closing it again is an error. A failed open gives 0,
    // not -1.
    EXPECT_EQ(CloseStreamFile(handle), -1);
    EXPECT_EQ(OpenStreamFile("missing.bin"), 0);
    EXPECT_EQ(GetFileSizeByPath("after.bin"), 16);
    EXPECT_EQ(GetFileSizeByPath("missing.bin"), -1);
    std::vector<uint8_t> all;
    EXPECT_TRUE(ReadStreamFileAll("before.bin", all));
    EXPECT_EQ(all, std::vector<uint8_t>(16, 'B'));
    // Without the hook the streams read plain files only.
    SetFileStreamCallbacks(FileStreamCallbacks{});
    EXPECT_EQ(OpenStreamFile("win.bin"), 0);
    // With the hook gone, data.bin is found as a plain file because the fixture made the game
    // folder the current one.
    EXPECT_EQ(GetFileSizeByPath("data.bin"), std::filesystem::file_size(Game / "data.bin"));
}

// A file read whole is refused, before anything is allocated, when it is larger than the limit: by default
// kMaxWholeFileBytes (a sparse file of one byte more costs no disk).
TEST_F(ReadFileTest, WholeReadsRefuseFilesOverTheirLimit) {
    InstallVfsStreamCallbacks();
    // Starts non-empty so that the check after the refusal proves that a failed read clears the
    // caller's buffer.
    std::vector<uint8_t> all = {1};
    // The limit is inclusive: the 16-byte entry is refused at 15 and read at 16.
    EXPECT_FALSE(ReadStreamFileAll("before.bin", all, 15));
    EXPECT_TRUE(all.empty());
    EXPECT_TRUE(ReadStreamFileAll("before.bin", all, 16));
    EXPECT_EQ(all.size(), 16u);
    WriteFile("data/huge.bin", "x");
    std::filesystem::resize_file(Game / "data/huge.bin", kMaxWholeFileBytes + 1);
    // The limit applies to whole reads only; asking for the size of the same file still works.
    EXPECT_EQ(GetFileSizeByPath("huge.bin"), static_cast<int64_t>(kMaxWholeFileBytes + 1));
    EXPECT_FALSE(ReadStreamFileAll("huge.bin", all));
    EXPECT_TRUE(all.empty());
}

TEST_F(ReadFileTest, CReadFileReadsThroughTheKitStreams) {
    InstallVfsStreamCallbacks();
    Vorlen::CReadFile f("twelve.bin");
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.IsValid());
    EXPECT_EQ(f.GetSize(), 12);
    char buffer[16] = {};
    EXPECT_EQ(f.Read(buffer, 16), 12u);
    EXPECT_EQ(std::string(buffer, 12), "0123456789AB");
    EXPECT_TRUE(f.Seek(4, 0));
    EXPECT_EQ(f.Tell(), 4);
    EXPECT_EQ(f.GetPath(), "twelve.bin");
    Vorlen::CReadFile missing("missing.bin");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetSize(), -1);
    EXPECT_EQ(missing.Read(buffer, 1), 0u);
    EXPECT_FALSE(missing.Seek(0, 0));
}

TEST_F(ReadFileTest, LoaderThreadsReadStreamsAtTheSameTime) {
    InstallVfsStreamCallbacks();
    WriteFile("data/loose.bin", std::string(3000, 'x'));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 50; ++i) {
                std::vector<uint8_t> data;
                // Threads with even and odd t take opposite files in the same round, so archive
                // and loose reads overlap. Each thread switches file every round.
                const char* path = (i + t) % 2 ? "WIN.BIN" : "loose.bin";
                size_t expected = (i + t) % 2 ? 100 : 3000;
                if (!ReadStreamFileAll(path, data) || data.size() != expected)
                    ++failures;
                else if (expected == 100 && data[99] != 99)
                    ++failures;
            }
        });
    }
    // The threads hold a reference to the counter, so they must have finished before it is read
    // and goes out of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(ReadFileTest, ReadersCloseTheirHandles) {
    // The check is relative to this baseline, since other raw files may already be open.
    int before = reckit::Files().openRawFiles;
    {
        std::unique_ptr<IReadFile> a(VfsOpen("win.bin", 0, 1, 0));
        Vorlen::File::SyncReadFile b("twelve.bin");
        // Both entries live in the same archive, yet each open reader holds a raw file of its own.
        EXPECT_EQ(reckit::Files().openRawFiles, before + 2);
    }
    EXPECT_EQ(reckit::Files().openRawFiles, before);
}

}  // namespace
