// The virtual file system: precedence of the mounts, folder fallback, refused names, keys and the
// archive index checks, on real archives and folders built in a temp folder.
#include "engine/file/vfs.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "file_fixture.h"
#include "platform/kit_file.h"
#include "platform/os.h"
#include "platform/record/record_file.h"
#include "platform/record/record_kit.h"
#include "tests/support/opens_fail.h"

using filetest::Bytes;
using filetest::OpenAndRead;
using Vorlen::File::ePathOrigin;
using Vorlen::File::g_Mounts;

namespace {

class VfsTest : public filetest::GameFolderTest {};

// Raw archive bytes: header with the given count, then the given 80-byte entries, then data.
std::vector<uint8_t> RawArchive(uint32_t count, const std::vector<Vorlen::File::stArchiveEntry>& entries,
                                const std::string& data) {
    std::vector<uint8_t> out(8);
    uint32_t header[2] = {0x4B434150, count};
    std::memcpy(out.data(), header, 8);
    for (const auto& e : entries) {
        const auto* p = reinterpret_cast<const uint8_t*>(&e);
        out.insert(out.end(), p, p + sizeof(e));
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Vorlen::File::stArchiveEntry Entry(const char* name, uint32_t offset, uint32_t size) {
    Vorlen::File::stArchiveEntry e{};
    std::strncpy(e.Name, name, sizeof(e.Name) - 1);
    e.Offset = offset;
    e.Size = size;
    return e;
}

TEST_F(VfsTest, EarlierMountHidesLaterOne) {
    WriteArchive("data.bin", {{"img/dot-0.png", "data.bin"}, {"se/a.wav", "data.bin se"}});
    WriteArchive("data2.bin", {{"img/dot-0.png", "data2.bin"}});
    WriteFile("data_ps4/se/a.wav", "data_ps4 folder");
    MountGameSlots();
    ASSERT_EQ(g_Mounts.size(), 3u);
    EXPECT_EQ(OpenAndRead("img/dot-0.png"), "data2.bin");
    EXPECT_EQ(OpenAndRead("se/a.wav"), "data_ps4 folder");
}

TEST_F(VfsTest, ArchiveMountFallsBackToItsFolder) {
    WriteArchive("data.bin", {{"img/other.png", "in archive"}});
    WriteFile("data/img/dot-0.png", "loose");
    MountGameSlots();
    std::unique_ptr<Vorlen::File::IReadFile> f(VfsOpen("img/dot-0.png", 0, 1, 0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetPath(), "data/img/dot-0.png");
    EXPECT_EQ(filetest::ReadAll(f.get()), "loose");
    EXPECT_EQ(OpenAndRead("img/other.png"), "in archive");
}

TEST_F(VfsTest, ArchiveLookupIgnoresCaseAndSeparator) {
    WriteArchive("data.bin", {{"img/dot-0.png", "dot"}});
    MountGameSlots();
    for (const char* path : {"img/dot-0.png", "IMG/DOT-0.PNG", "img\\dot-0.png", "Img\\Dot-0.Png"})
        EXPECT_EQ(OpenAndRead(path), "dot") << path;
    EXPECT_EQ(OpenAndRead("img/dot-1.png"), "<null>");
    EXPECT_EQ(OpenAndRead(""), "<null>");
    EXPECT_EQ(VfsOpen(nullptr, 0, 1, 0), nullptr);
}

TEST_F(VfsTest, FolderLookupFoldsCaseOnThisDisk) {
    WriteFile("data/img/dot-0.png", "lower");
    WriteFile("data/BGM/Title.ogg", "mixed");
    MountGameSlots();
    EXPECT_EQ(OpenAndRead("IMG/DOT-0.PNG"), "lower");
    EXPECT_EQ(OpenAndRead("img\\Dot-0.png"), "lower");
    EXPECT_EQ(OpenAndRead("bgm/title.ogg"), "mixed");
    EXPECT_EQ(OpenAndRead("BGM/Title.ogg"), "mixed");
}

TEST_F(VfsTest, ExactCaseWinsOverFoldedCase) {
    WriteFile("data/img/A.png", "upper");
    WriteFile("data/img/a.png", "lower");
    MountGameSlots();
    EXPECT_EQ(OpenAndRead("img/A.png"), "upper");
    EXPECT_EQ(OpenAndRead("img/a.png"), "lower");
    EXPECT_EQ(OpenAndRead("IMG/a.PNG"), "upper");  // folded: the first name in sorted order
}

TEST_F(VfsTest, RefusedNameIsNotOpenedFromAnyMount) {
    WriteArchive("data.bin", {{"img/dot-0.png", "data"}, {"img/ok.png", "ok"}});
    WriteFile("data_ps4/compression.dat", CompressionList({"img/dot-0.png"}));
    MountGameSlots();
    EXPECT_EQ(OpenAndRead("img/dot-0.png"), "<null>");
    EXPECT_EQ(OpenAndRead("img\\dot-0.png"), "<null>");  // `\` becomes `/` before the lookup
    EXPECT_EQ(OpenAndRead("IMG/DOT-0.PNG"), "data");     // the list is matched case-sensitively
    EXPECT_EQ(OpenAndRead("img/ok.png"), "ok");
}

TEST_F(VfsTest, RefusedNameInArchiveListAndCodePage932Name) {
    // "ぬ.txt" is stored in the list as code page 932 bytes 82 CA.
    WriteArchive("data2.bin", {{"a.txt", "a"}}, {"ぬ.txt", "b.txt"});
    WriteFile("data/ぬ.txt", "loose");
    WriteFile("data/b.txt", "b");
    WriteFile("data/c.txt", "c");
    MountGameSlots();
    ASSERT_TRUE(g_Mounts[1].CompressedNames.count("ぬ.txt"));
    EXPECT_EQ(OpenAndRead("ぬ.txt"), "<null>");
    EXPECT_EQ(OpenAndRead("b.txt"), "<null>");
    EXPECT_EQ(OpenAndRead("c.txt"), "c");
    EXPECT_EQ(OpenAndRead("a.txt"), "a");
}

TEST_F(VfsTest, IndexShorterThanItsCountIsIgnoredAndClosed) {
    auto bytes = RawArchive(3, {Entry("IMG\\DOT-0.PNG", 8 + 160, 3)}, "arc");
    bytes.resize(8 + 160 + 3);  // 8 + 80 x 3 = 248 > 171 bytes
    WriteFile("data.bin", bytes);
    WriteFile("data/img/dot-0.png", "folder");
    int before = reckit::Files().openRawFiles;
    MountGameSlots();
    EXPECT_EQ(reckit::Files().openRawFiles, before);
    ASSERT_EQ(g_Mounts.size(), 3u);  // three folder mounts
    for (const auto& mount : g_Mounts) EXPECT_EQ(mount.Archive, nullptr);
    EXPECT_EQ(OpenAndRead("img/dot-0.png"), "folder");
}

TEST_F(VfsTest, CorruptArchivesAreRefusedWithoutCrash) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"huge count", RawArchive(0xFFFFFFFFu, {Entry("A", 0, 1)}, "x")},
        {"count just past the file", RawArchive(2, {Entry("A", 0, 1)}, std::string(79, 'x'))},
        {"wrong magic",
         [] {
             auto b = RawArchive(1, {Entry("A", 88, 1)}, "x");
             b[0] = 'K';
             return b;
         }()},
        {"header cut", {'P', 'A', 'C'}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        ResetFileSystemForTests();
        g_BasePath = os::GetCurrentFolder();
        WriteFile("data.bin", c.bytes);
        Vorlen::File::COskaArchiveFileList list(g_BasePath + "/data.bin");
        EXPECT_FALSE(list.Load()) << c.name;
        EXPECT_EQ(list.GetCount(), 0) << c.name;
        MountGameSlots();
        for (const auto& mount : g_Mounts) EXPECT_EQ(mount.Archive, nullptr) << c.name;
        EXPECT_EQ(OpenAndRead("a"), "<null>") << c.name;
    }
}

TEST_F(VfsTest, EntriesWithDataOutsideTheFileAreMissing) {
    // 8 + 3 x 80 = 248 bytes of index, then 4 bytes of data "good".
    auto bytes = RawArchive(3,
                            {Entry("WRAP", 0xFFFFFFF0u, 0x20u),  // wraps to 0x10 in 32 bits
                             Entry("LONG", 248, 5),              // one byte past the end
                             Entry("WRAP", 248, 4)},             // a later entry of the same name
                            "good");
    WriteFile("data.bin", bytes);
    MountGameSlots();
    ASSERT_EQ(g_Mounts.size(), 3u);
    ASSERT_NE(g_Mounts[2].Archive, nullptr);
    const auto& list = *g_Mounts[2].Archive;
    EXPECT_EQ(list.Find("wrap"), 2);
    EXPECT_EQ(list.Find("long"), -1);
    EXPECT_EQ(OpenAndRead("wrap"), "good");
    EXPECT_EQ(OpenAndRead("long"), "<null>");
}

// Only regular files are read: a loose file whose name holds a device, a folder or more than an archive
// entry can reach is logged once and read as missing; the search goes on to the next place.
TEST_F(VfsTest, LooseFilesOfTheWrongKindOrSizeAreLoggedAndMissing) {
    namespace fs = std::filesystem;
    WriteFile("data2/img/a.png", "");
    const struct {
        const char* name;
        void (*plant)(const fs::path& file);
        std::string reason;
    } cases[] = {
        {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "not a plain file"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "not a plain file"},
        // A sparse file: its size costs no disk.
        {"past 8 GiB",
         [](const fs::path& f) {
             std::ofstream(f).put('x');
             fs::resize_file(f, kMaxRawFileBytes + 1);
         },
         "larger than " + std::to_string(kMaxRawFileBytes) + " bytes"},
    };
    MountGameSlots();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Game / "data2/img/a.png";
        fs::remove_all(file);
        c.plant(file);
        reckit::Core().log.clear();
        std::unique_ptr<Vorlen::File::IReadFile> f(VfsOpen("img/a.png", 0, 1, 0));
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(reckit::Core().log,
                  std::vector<std::string>{"file: data2/img/a.png ignored (" + c.reason + ")"});
    }
}

using testsupport::NoteCauseSkipped;
using testsupport::WhileOpensFail;
using eCause = testsupport::eOpenFailureCause;

// A file that stands in a mount but would not open this time (no descriptor left, no read permission, a
// folder of its path that may not be searched) ends the search there: it is logged with the system's
// reason, nothing opens, and the caller learns the reason. Neither the file of the same name in a later mount
// nor "missing" stands in for it. Once the cause is gone it opens. Only what is no file at all (a named
// pipe) is still passed over; a name found nowhere is missing, also when no descriptor is left.
TEST_F(VfsTest, AFileThatWouldNotOpenEndsTheSearchWithItsReason) {
    namespace fs = std::filesystem;
    WriteFile("data2/img/a.png", "data2");
    WriteFile("data2/IMG/B.png", "data2");
    WriteFile("data2/sub/c.png", "data2");
    ASSERT_EQ(::mkfifo((Game / "data2/img/p.png").c_str(), 0644), 0);
    for (const char* name : {"img/a.png", "img/b.png", "sub/c.png", "img/p.png"})
        WriteFile(std::string("data/") + name, "data");  // the later mount's file of the same name
    MountGameSlots();
    const std::string emfile = std::strerror(EMFILE);
    const std::string eacces = std::strerror(EACCES);
    const struct {
        const char* what;
        eCause cause;
        const char* locked;  // below the game folder, its permission bits cleared ("" none)
        const char* asked;
        int number;  // of the failure
        std::vector<std::string> logged;
    } cases[] = {
        {"no descriptor",
         eCause::NoDescriptor,
         "",
         "img/a.png",
         EMFILE,
         {"file: data2/img/a.png cannot be opened (" + emfile + ")"}},
        {"no descriptor, case folded",
         eCause::NoDescriptor,
         "",
         "img/b.png",
         EMFILE,
         {"file: data2/IMG/B.png cannot be opened (" + emfile + ")"}},
        {"no descriptor, a pipe passed over",
         eCause::NoDescriptor,
         "",
         "img/p.png",
         EMFILE,
         {"file: data2/img/p.png ignored (not a plain file)",
          "file: data/img/p.png cannot be opened (" + emfile + ")"}},
        {"no descriptor, found nowhere", eCause::NoDescriptor, "", "img/none.png", ENOENT, {}},
        {"no read permission",
         eCause::NoPermission,
         "data2/img/a.png",
         "img/a.png",
         EACCES,
         {"file: data2/img/a.png cannot be opened (" + eacces + ")"}},
        {"a folder that may not be searched",
         eCause::NoPermission,
         "data2/sub",
         "sub/c.png",
         EACCES,
         {"file: data2/sub/c.png cannot be opened (" + eacces + ")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path locked = Game / c.locked;
        if (*c.locked) fs::permissions(locked, fs::perms::none);
        reckit::Core().log.clear();
        std::unique_ptr<Vorlen::File::IReadFile> f;
        Vorlen::File::stOpenFailure failure{-1, "untouched"};
        const bool ran = WhileOpensFail(
            c.cause, [&] { f.reset(VfsOpen(c.asked, 0, 1, 0, ePathOrigin::GameData, &failure)); });
        if (*c.locked)
            fs::permissions(locked, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                        fs::perms::group_exec | fs::perms::others_exec);
        if (!ran) {
            NoteCauseSkipped(c.what);
            continue;
        }
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(failure.Number, c.number);
        EXPECT_EQ(failure.Text, std::strerror(c.number));
        EXPECT_EQ(reckit::Core().log, c.logged);
        // A passing cause: the file is read as soon as it is gone.
        if (c.number != ENOENT) {
            EXPECT_EQ(OpenAndRead(c.asked, ePathOrigin::GameData),
                      std::string(c.asked) == "img/p.png" ? "data" : "data2");
        }
    }
    // What opens clears the failure.
    Vorlen::File::stOpenFailure failure{EIO, "old"};
    std::unique_ptr<Vorlen::File::IReadFile> f(VfsOpen("img/a.png", 0, 1, 0, ePathOrigin::Program, &failure));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(failure.Number, 0);
    EXPECT_EQ(failure.Text, "");
}

// The same for an archive: an entry whose archive would not open this time ends the search with the
// archive's reason, and the loose file of the same name in a later mount is not read instead.
TEST_F(VfsTest, AnArchiveThatWouldNotOpenEndsTheSearchWithItsReason) {
    namespace fs = std::filesystem;
    WriteArchive("data2.bin", {{"img/a.png", "archive"}});
    WriteFile("data/img/a.png", "data");
    MountGameSlots();
    ASSERT_NE(g_Mounts[1].Archive, nullptr);
    const fs::path archive = Game / "data2.bin";
    const struct {
        const char* what;
        eCause cause;
        int number;
    } cases[] = {{"no descriptor", eCause::NoDescriptor, EMFILE},
                 {"no read permission", eCause::NoPermission, EACCES}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cause == eCause::NoPermission) fs::permissions(archive, fs::perms::none);
        reckit::Core().log.clear();
        std::unique_ptr<Vorlen::File::IReadFile> f;
        Vorlen::File::stOpenFailure failure;
        const bool ran = WhileOpensFail(
            c.cause, [&] { f.reset(VfsOpen("img/a.png", 0, 1, 0, ePathOrigin::GameData, &failure)); });
        fs::permissions(archive, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read);
        if (!ran) {
            NoteCauseSkipped(c.what);
            continue;
        }
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(failure.Number, c.number);
        EXPECT_EQ(reckit::Core().log,
                  std::vector<std::string>{"file: " + g_BasePath + "/data2.bin cannot be opened (" +
                                           std::strerror(c.number) + ")"});
        EXPECT_EQ(OpenAndRead("img/a.png"), "archive");
    }
}

// An archive that stands there but would not open when the game mounts it leaves its index unknown: its
// folder does not stand in for it. Each search that reaches the mount tries it again and, while it still
// would not open, ends there with the reason; once it opens it is the mount's archive. One that is gone by
// then leaves the mount to its folder. (No descriptor left is the same kind of failure, but the sanitizer
// build cannot mount then: its checks of the classes a mount makes need a pipe, see DescriptorsUsedUp.)
TEST_F(VfsTest, AnArchiveThatWouldNotOpenAtMountingIsTriedAgainBySearchesThatReachIt) {
    namespace fs = std::filesystem;
    WriteFile("data2/img/a.png", "data2 folder");
    WriteFile("data/img/a.png", "data");
    WriteFile("data_ps4/img/first.png", "first");
    const fs::path archive = Game / "data2.bin";
    const struct {
        const char* what;
        eCause cause;
        int number;
        bool removedAfter;  // the archive is gone before the search once the cause is gone
        const char* read;   // what that search reads
    } cases[] = {
        {"no read permission", eCause::NoPermission, EACCES, false, "archive"},
        {"no read permission, then gone", eCause::NoPermission, EACCES, true, "data2 folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFileSystemForTests();
        g_BasePath = os::GetCurrentFolder();
        WriteArchive("data2.bin", {{"img/a.png", "archive"}});
        if (c.cause == eCause::NoPermission) fs::permissions(archive, fs::perms::none);
        const std::string line =
            "file: " + g_BasePath + "/data2.bin cannot be opened (" + std::strerror(c.number) + ")";
        reckit::Core().log.clear();
        std::unique_ptr<Vorlen::File::IReadFile> f;
        Vorlen::File::stOpenFailure failure;
        const bool ran = WhileOpensFail(c.cause, [&] {
            MountGameSlots();
            EXPECT_EQ(reckit::Core().log, std::vector<std::string>{line});
            reckit::Core().log.clear();
            f.reset(VfsOpen("img/a.png", 0, 1, 0, ePathOrigin::GameData, &failure));
        });
        fs::permissions(archive, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read);
        if (!ran) {
            NoteCauseSkipped(c.what);
            continue;
        }
        ASSERT_EQ(g_Mounts.size(), 3u);
        EXPECT_EQ(g_Mounts[1].Archive, nullptr);
        EXPECT_NE(g_Mounts[1].Late, nullptr);
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(failure.Number, c.number);
        EXPECT_EQ(failure.Text, std::strerror(c.number));
        EXPECT_EQ(reckit::Core().log, std::vector<std::string>{line});
        // The cause gone: a name of a mount before it opens, and the archive is read.
        EXPECT_EQ(OpenAndRead("img/first.png"), "first");
        if (c.removedAfter) fs::remove(archive);
        EXPECT_EQ(OpenAndRead("img/a.png"), c.read);
        EXPECT_EQ(OpenAndRead("img/a.png"), c.read);
    }
}

// An archive under a name that holds no regular file is logged, and its folder is mounted instead; an index
// of more than 2^20 entries is not believed, even where the file is long enough to hold it.
TEST_F(VfsTest, ArchivesOfTheWrongKindOrSizeGiveWayToTheirFolder) {
    namespace fs = std::filesystem;
    fs::create_symlink("/dev/zero", Game / "data2.bin");
    auto bytes = RawArchive((1u << 20) + 1, {Entry("IMG\\DOT-0.PNG", 8, 3)}, "arc");
    WriteFile("data.bin", bytes);
    fs::resize_file(Game / "data.bin", 8 + 80 * ((uint64_t{1} << 20) + 1));  // sparse: no disk used
    WriteFile("data/img/dot-0.png", "folder");
    reckit::Core().log.clear();
    MountGameSlots();
    ASSERT_EQ(g_Mounts.size(), 3u);
    for (const auto& mount : g_Mounts) EXPECT_EQ(mount.Archive, nullptr);
    EXPECT_EQ(OpenAndRead("img/dot-0.png"), "folder");
    EXPECT_EQ(reckit::Core().log,
              std::vector<std::string>{"file: " + g_BasePath + "/data2.bin ignored (not a plain file)"});
}

TEST_F(VfsTest, ArchiveListAccessorsAndNameLimits) {
    WriteArchive("data.bin", {{"a/b.txt", "12345"}, {std::string(71, 'n'), "long"}});
    Vorlen::File::COskaArchiveFileList list(g_BasePath + "/data.bin");
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetEntrySize(0), 5u);
    EXPECT_EQ(list.GetEntryOffset(0), 8u + 160u);
    EXPECT_EQ(list.GetEntrySize(2), 0u);
    EXPECT_EQ(list.GetEntryOffset(-1), 0u);
    EXPECT_EQ(list.GetEntryArchivePath(1), g_BasePath + "/data.bin");
    EXPECT_EQ(list.GetEntryArchivePathAlt(1), g_BasePath + "/data.bin");
    EXPECT_EQ(list.GetEntryArchivePath(2), "");
    EXPECT_EQ(list.Find(std::string(71, 'N')), 1);
    EXPECT_EQ(list.Find(std::string(72, 'N')), -1);
    EXPECT_EQ(list.Find("a/b.txt\0x"), 0);
    EXPECT_EQ(list.Find(std::string("a/b.txt\0", 8)), -1);
}

TEST_F(VfsTest, FullPathInsideTheGameFolderUsesItsRelativeKey) {
    WriteArchive("data.bin", {{"img/dot-0.png", "archive"}});
    // A sibling folder whose name merely starts with the game folder's name.
    std::filesystem::create_directories(Root / "gamex" / "img");
    std::ofstream(Root / "gamex" / "img" / "dot-0.png") << "sibling";
    MountGameSlots();
    EXPECT_EQ(OpenAndRead(g_BasePath + "/img\\dot-0.png"), "archive");
    EXPECT_EQ(OpenAndRead(g_BasePath + "\\img/dot-0.png"), "archive");
    EXPECT_EQ(OpenAndRead(g_BasePath + "x/img/dot-0.png"), "sibling");
    EXPECT_EQ(OpenAndRead((Root / "elsewhere.png").string()), "<null>");
}

TEST_F(VfsTest, PlainPathIsTheLastResortForProgramPaths) {
    WriteFile("data/img/a.png", "mounted");
    WriteFile("loose.txt", "beside the program");
    std::ofstream(Root / "outside.txt") << "outside";
    MountGameSlots();
    EXPECT_EQ(OpenAndRead("loose.txt"), "beside the program");
    EXPECT_EQ(OpenAndRead("../outside.txt"), "outside");
    EXPECT_EQ(OpenAndRead((Root / "outside.txt").string()), "outside");
}

TEST_F(VfsTest, GameDataPathsCannotLeaveTheMounts) {
    WriteFile("data/img/a.png", "mounted");
    WriteFile("loose.txt", "beside the program");
    std::ofstream(Root / "outside.txt") << "outside";
    MountGameSlots();
    const ePathOrigin data = ePathOrigin::GameData;
    EXPECT_EQ(OpenAndRead("img/a.png", data), "mounted");
    EXPECT_EQ(OpenAndRead("IMG\\A.PNG", data), "mounted");
    EXPECT_EQ(OpenAndRead("../outside.txt", data), "<null>");
    EXPECT_EQ(OpenAndRead("img/../../outside.txt", data), "<null>");
    EXPECT_EQ(OpenAndRead("img\\..\\img\\a.png", data), "<null>");
    EXPECT_EQ(OpenAndRead((Root / "outside.txt").string(), data), "<null>");
    EXPECT_EQ(OpenAndRead(g_BasePath + "/img/a.png", data), "<null>");
    EXPECT_EQ(OpenAndRead("c:/x.txt", data), "<null>");
    EXPECT_EQ(OpenAndRead("loose.txt", data), "<null>");
    EXPECT_TRUE(IsSafeGameDataPath("img/..a/b..png"));
    EXPECT_FALSE(IsSafeGameDataPath(".."));
}

// Pictures named by talk data load through the kit, which opens through the hook: inside a game-data scope
// a name that misses every mount is not tried beside the program (its saves, its executable).
TEST_F(VfsTest, GameDataScopeKeepsTheKitsOpensInsideTheMounts) {
    WriteFile("data/img/a.png", "mounted");
    WriteFile("save/save.dat", "a save");
    MountGameSlots();
    InstallVfsStreamCallbacks();
    const auto opens = [](const char* path) {
        const int handle = OpenStreamFile(path);
        if (handle != 0) CloseStreamFile(handle);
        return handle != 0;
    };
    EXPECT_TRUE(opens("save/save.dat"));
    {
        const cGameDataOpenScope dataOnly;
        EXPECT_FALSE(opens("save/save.dat"));
        EXPECT_FALSE(opens((g_BasePath + "/save/save.dat").c_str()));
        EXPECT_TRUE(opens("img/a.png"));
        { const cGameDataOpenScope nested; }
        EXPECT_FALSE(opens("save/save.dat"));  // the inner scope's end keeps the outer one
        // Another thread is not in the scope.
        bool other = false;
        std::thread([&] { other = opens("save/save.dat"); }).join();
        EXPECT_TRUE(other);
    }
    EXPECT_TRUE(opens("save/save.dat"));
    SetFileStreamCallbacks(FileStreamCallbacks{});
}

TEST_F(VfsTest, RegistrationNormalisesAndClosesAtMounting) {
    RegisterMountSlot(3, "sub\\dir", "packs\\x.bin");
    RegisterMountSlot(4, "", "");
    RegisterMountSlot(16, "bad", "bad.bin");
    RegisterMountSlot(-1, "bad", "bad.bin");
    EXPECT_EQ(Vorlen::File::g_MountSlots[3].Folder, "sub/dir/");
    EXPECT_EQ(Vorlen::File::g_MountSlots[3].Archive, "packs/x.bin");
    EXPECT_EQ(Vorlen::File::g_MountSlots[4].Folder, "");
    MountSlot(0);
    RegisterMountSlot(5, "late", "late.bin");
    EXPECT_EQ(Vorlen::File::g_MountSlots[5].Folder, "");
    for (int slot = 1; slot < 16; ++slot) MountSlot(slot);
    MountSlot(16);
    ASSERT_EQ(g_Mounts.size(), 1u);  // the folder of slot 3, even though it does not exist
    EXPECT_EQ(g_Mounts[0].Folder, "sub/dir/");
}

TEST_F(VfsTest, UnmountClearsBasePathAndMounts) {
    WriteArchive("data.bin", {{"a.txt", "a"}});
    MountGameSlots();
    std::unique_ptr<Vorlen::File::IReadFile> open(VfsOpen("a.txt", 0, 1, 0));
    UnmountAll();
    EXPECT_TRUE(g_BasePath.empty());
    EXPECT_TRUE(g_Mounts.empty());
    EXPECT_EQ(filetest::ReadAll(open.get()), "a");  // an open reader outlives the mount
}

TEST_F(VfsTest, UnmountingWhileLoaderThreadsOpenFilesIsSafe) {
    WriteArchive("data.bin", {{"img/a.png", "archive"}});
    WriteFile("data2/img/b.png", "folder");
    MountGameSlots();
    // Loader threads keep opening until the shutdown's unmount makes the files disappear.
    std::atomic<int> opens{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&opens, &wrong, t] {
            const char* path = t % 2 ? "img/a.png" : "IMG/B.PNG";
            const char* expected = t % 2 ? "archive" : "folder";
            for (;;) {
                const std::string got = OpenAndRead(path);
                if (got == "<null>") return;
                if (got != expected) ++wrong;
                ++opens;
            }
        });
    }
    while (opens < 200) std::this_thread::yield();
    UnmountAll();
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(g_Mounts.empty());
}

TEST_F(VfsTest, EntryWhoseSeekFailsIsNotFound) {
    WriteArchive("data.bin", {{"a.txt", "a"}});
    MountGameSlots();
    int before = reckit::Files().openRawFiles;
    reckit::Files().failSeeks = true;
    std::unique_ptr<Vorlen::File::IReadFile> f(g_Mounts[2].Archive->Open("a.txt", 0, 1, 0));
    reckit::Files().failSeeks = false;
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(reckit::Files().openRawFiles, before);
}

// ---- Refused-name lists ----------------------------------------------------------------------

class MemoryFile final : public Vorlen::File::IReadFile {
public:
    explicit MemoryFile(std::vector<uint8_t> data) : Data(std::move(data)) {}
    uint32_t Read(void* buffer, uint32_t size) override {
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(size, Data.size() - Pos));
        std::memcpy(buffer, Data.data() + Pos, n);
        Pos += n;
        return n;
    }
    bool Seek(int64_t, int) override { return false; }
    int64_t GetSize() override { return static_cast<int64_t>(Data.size()); }
    bool IsOpen() const override { return true; }
    int64_t Tell() override { return static_cast<int64_t>(Pos); }
    const std::string& GetPath() const override { return Path; }
    bool IsEOF() const override { return Pos >= Data.size(); }

private:
    std::vector<uint8_t> Data;
    size_t Pos = 0;
    std::string Path;
};

std::vector<std::string> ListedNames(const std::vector<uint8_t>& bytes) {
    MemoryFile file(bytes);
    std::unordered_map<std::string, Vorlen::File::stCompressedFile> names;
    Vorlen::File::LoadCompressionList(&file, names);
    std::vector<std::string> out;
    for (const auto& [key, record] : names) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CompressionListTest, MalformedListsGiveEmptyOrPartialMaps) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        V expected;
    };
    const std::vector<Case> cases = {
        // [["a", 1, 2], ["b"]]
        {"two records", {0x92, 0x93, 0xA1, 'a', 0x01, 0x02, 0x91, 0xA1, 'b'}, V{"a", "b"}},
        // [["a"], 7, ["b"]]: a record that is not an array stops the list
        {"stops at a non-array", {0x93, 0x91, 0xA1, 'a', 0x07, 0x91, 0xA1, 'b'}, V{"a"}},
        // [[bin "a"], [1]]: bin names are read; an integer name stops
        {"bin name, int name", {0x92, 0x91, 0xC4, 0x01, 'a', 0x91, 0x01}, V{"a"}},
        // [["a", -1]]: a negative value stops before the record is kept
        {"negative value", {0x91, 0x92, 0xA1, 'a', 0xFF}, V{}},
        // [["a", 2^32]]: a value above 32 bits stops
        {"value too large", {0x91, 0x92, 0xA1, 'a', 0xCF, 0, 0, 0, 1, 0, 0, 0, 0}, V{}},
        // [["a", 1, 2, "extra"], []]: items past the third ignored; an empty record has an empty name
        {"extra items, empty record", {0x92, 0x94, 0xA1, 'a', 0x01, 0x02, 0xA1, 'x', 0x90}, V{"", "a"}},
        {"not an array", {0xA1, 'a'}, V{}},
        {"truncated", {0x92, 0x91, 0xA1}, V{}},
        {"array claims 2^32-1 elements", {0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0x91}, V{}},
        {"string claims 4 GiB", {0x91, 0x91, 0xDB, 0xFF, 0xFF, 0xFF, 0xFF}, V{}},
        {"empty", {}, V{}},
    };
    for (const Case& c : cases) EXPECT_EQ(ListedNames(c.bytes), c.expected) << c.name;
}

TEST(CompressionListTest, ValuesAreKept) {
    std::vector<uint8_t> bytes = {0x91, 0x93, 0xA1, 'a', 0xCE, 0xFF, 0xFF, 0xFF, 0xFF, 0x05};
    MemoryFile file(bytes);
    std::unordered_map<std::string, Vorlen::File::stCompressedFile> names;
    Vorlen::File::LoadCompressionList(&file, names);
    ASSERT_EQ(names.count("a"), 1u);
    EXPECT_EQ(names["a"].ValueA, 0xFFFFFFFFu);
    EXPECT_EQ(names["a"].ValueB, 5u);
}

}  // namespace
