// Whole-file reads and crash-safe file replacement on a real folder.
#include "platform/os_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/opens_fail.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

class OsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("nuku_os_file_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(OsFileTest, WriteReplacesTheFileAndReadGetsItBack) {
    const Bytes first = {1, 2, 3};
    const Bytes second(5000, 7);
    ASSERT_TRUE(os::WriteFileAtomic(Path("a.dat"), first.data(), first.size()));
    ASSERT_TRUE(os::WriteFileAtomic(Path("a.dat"), second.data(), second.size()));
    Bytes read;
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("a.dat"), 1 << 20, read));
    EXPECT_EQ(second, read);
    EXPECT_FALSE(fs::exists(Path("a.dat.tmp")));
}

TEST_F(OsFileTest, EmptyFileReadsAsNoBytes) {
    ASSERT_TRUE(os::WriteFileAtomic(Path("empty"), nullptr, 0));
    Bytes read = {9};
    EXPECT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("empty"), 10, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(OsFileTest, ReadRefusesWhatIsNotAPlainFileOrTooLarge) {
    const Bytes data(11, 1);
    ASSERT_TRUE(os::WriteFileAtomic(Path("big"), data.data(), data.size()));
    ASSERT_EQ(0, ::mkfifo(Path("fifo").c_str(), 0600));
    fs::create_directory(Path("folder"));
    Bytes read;
    EXPECT_EQ(os::eReadFileResult::TooLarge, os::ReadWholeFile(Path("big"), 10, read));
    EXPECT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("big"), 11, read));
    EXPECT_EQ(os::eReadFileResult::NotFound, os::ReadWholeFile(Path("missing"), 10, read));
    EXPECT_EQ(os::eReadFileResult::NotFound, os::ReadWholeFile(Path("missing/a.dat"), 10, read));
    EXPECT_EQ(os::eReadFileResult::NotFound, os::ReadWholeFile(Path("big/a.dat"), 10, read));
    EXPECT_EQ(os::eReadFileResult::Unopenable,
              os::ReadWholeFile(Path("fifo"), 10, read));  // returns, no hang
    EXPECT_EQ(os::eReadFileResult::Unopenable, os::ReadWholeFile(Path("folder"), 10, read));
}

// Something that stands under the name but cannot be opened is not missing: the reason comes back. A link
// to itself cannot be opened even by the superuser; a file without read permission only by others.
TEST_F(OsFileTest, WhatCannotBeOpenedIsUnopenableWithItsReason) {
    fs::create_symlink(Path("loop"), Path("loop"));
    fs::create_directory(Path("folder"));
    fs::create_symlink(Path("gone"), Path("dangling"));
    Bytes read = {1};
    std::string error;
    EXPECT_EQ(os::eReadFileResult::Unopenable, os::ReadWholeFile(Path("loop"), 10, read, &error));
    EXPECT_EQ(std::strerror(ELOOP), error);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(os::eReadFileResult::Unopenable, os::ReadWholeFile(Path("folder"), 10, read, &error));
    EXPECT_EQ("not a plain file", error);
    EXPECT_EQ(os::eReadFileResult::NotFound, os::ReadWholeFile(Path("dangling"), 10, read));
    if (::geteuid() != 0) {
        const Bytes data = {1};
        ASSERT_TRUE(os::WriteFileAtomic(Path("locked"), data.data(), data.size()));
        fs::permissions(Path("locked"), fs::perms::none);
        EXPECT_EQ(os::eReadFileResult::Unopenable, os::ReadWholeFile(Path("locked"), 10, read, &error));
        EXPECT_EQ(std::strerror(EACCES), error);
    }
}

TEST_F(OsFileTest, StaleTempLinkIsReplacedNotWrittenThrough) {
    const Bytes outside = {4, 4};
    ASSERT_TRUE(os::WriteFileAtomic(Path("outside"), outside.data(), outside.size()));
    fs::create_symlink(Path("outside"), Path("b.dat.tmp"));
    const Bytes data = {5};
    ASSERT_TRUE(os::WriteFileAtomic(Path("b.dat"), data.data(), data.size()));
    Bytes read;
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("outside"), 10, read));
    EXPECT_EQ(outside, read);
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("b.dat"), 10, read));
    EXPECT_EQ(data, read);
}

// A second copy of the game writing the same file while this write's file is still open: it has cleared the
// temporary name and begun its own file there. That file, not all written yet, is never renamed over the
// save, nor removed: this write fails and the previous save stands.
TEST_F(OsFileTest, ATemporaryNameTakenByAnotherWriterIsNeitherRenamedNorRemoved) {
    const Bytes before = {1, 1, 1}, ours = {2, 2, 2, 2};
    ASSERT_TRUE(os::WriteFileAtomic(Path("c.dat"), before.data(), before.size()));
    os::stAtomicWriteKillPoint point{"c.dat", os::eAtomicWriteStep::Flushed, 0};
    point.Instead = [](const std::string& path) {
        const std::string temp = path + ".tmp";
        ::unlink(temp.c_str());
        std::ofstream(temp, std::ios::binary) << "half";
    };
    os::SetAtomicWriteKillPoint(&point);
    std::string error;
    const bool written = os::WriteFileAtomic(Path("c.dat"), ours.data(), ours.size(), &error);
    os::SetAtomicWriteKillPoint(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "rename: another writer took the temporary name c.dat.tmp");
    Bytes read;
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("c.dat"), 10, read));
    EXPECT_EQ(before, read);
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("c.dat.tmp"), 10, read));
    EXPECT_EQ((Bytes{'h', 'a', 'l', 'f'}), read);
}

// Moves and second names never replace what stands under the new name, whatever it is, and say which of
// the two names was in the way.
TEST_F(OsFileTest, MovesAndSecondNamesNeverReplaceAFile) {
    enum class eTo { Free, File, Folder };
    struct Case {
        const char* name;
        bool fromThere;
        eTo to;
        os::eMoveFileResult move;
        os::eLinkFileResult link;
    };
    const Case cases[] = {
        {"a free name", true, eTo::Free, os::eMoveFileResult::Moved, os::eLinkFileResult::Linked},
        {"a file under the name", true, eTo::File, os::eMoveFileResult::TargetTaken,
         os::eLinkFileResult::TargetTaken},
        {"an empty folder under the name", true, eTo::Folder, os::eMoveFileResult::TargetTaken,
         os::eLinkFileResult::TargetTaken},
        {"nothing to move", false, eTo::Free, os::eMoveFileResult::SourceMissing,
         os::eLinkFileResult::SourceMissing},
    };
    const Bytes to = {2};
    for (const Case& c : cases) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (link ? ", a second name" : ", a move"));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            if (c.fromThere) std::ofstream(Path("from"), std::ios::binary) << "\x01";
            if (c.to == eTo::File) std::ofstream(Path("to"), std::ios::binary) << "\x02";
            if (c.to == eTo::Folder) fs::create_directory(Path("to"));
            const bool done = link ? os::LinkFile(Path("from"), Path("to")) == c.link
                                   : os::MoveFile(Path("from"), Path("to")) == c.move;
            EXPECT_TRUE(done);
            Bytes read;
            const bool taken = c.to != eTo::Free;
            EXPECT_EQ(fs::exists(Path("from")), c.fromThere && (link || taken));
            if (c.to == eTo::File) {
                ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("to"), 10, read));
                EXPECT_EQ(to, read);
            } else if (c.to == eTo::Folder) {
                EXPECT_TRUE(fs::is_directory(Path("to")));
            } else {
                EXPECT_EQ(fs::exists(Path("to")), c.fromThere);
            }
        }
    }
    // A folder gets no second name, and a link gets one of its own (never what it points to).
    fs::create_directory(Path("folder"));
    EXPECT_EQ(os::LinkFile(Path("folder"), Path("folder2")), os::eLinkFileResult::Unsupported);
    EXPECT_EQ(os::MoveFile(Path("folder"), Path("folder2")), os::eMoveFileResult::Moved);
    fs::create_symlink("folder2", Path("link"));
    EXPECT_EQ(os::LinkFile(Path("link"), Path("link2")), os::eLinkFileResult::Linked);
    EXPECT_TRUE(fs::is_symlink(Path("link2")));
    EXPECT_EQ(fs::read_symlink(Path("link2")), "folder2");
}

TEST_F(OsFileTest, AFolderWithEntriesIsOneThatHoldsSomething) {
    fs::create_directory(Path("empty"));
    fs::create_directory(Path("full"));
    std::ofstream(Path("full") + "/a") << "a";
    fs::create_symlink("full", Path("link"));
    std::ofstream(Path("file")) << "f";
    EXPECT_FALSE(os::IsFolderWithEntries(Path("empty")));
    EXPECT_TRUE(os::IsFolderWithEntries(Path("full")));
    EXPECT_FALSE(os::IsFolderWithEntries(Path("link")));  // a link, not the folder it leads to
    EXPECT_FALSE(os::IsFolderWithEntries(Path("file")));
    EXPECT_FALSE(os::IsFolderWithEntries(Path("missing")));
}

// Every reader opens through OpenFileForReading: it returns at once whatever stands under the name, and keeps
// only a regular file (through links) of at most the size asked for.
TEST_F(OsFileTest, OpenForReadingKeepsOnlyRegularFilesAndNeverBlocks) {
    const Bytes eleven(11, 1);
    ASSERT_TRUE(os::WriteFileAtomic(Path("eleven"), eleven.data(), eleven.size()));
    fs::create_symlink(Path("eleven"), Path("link"));
    ASSERT_EQ(0, ::mkfifo(Path("fifo").c_str(), 0600));
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_directory(Path("folder"));
    const struct {
        const char* name;
        uint64_t maxBytes;
        os::eReadFileResult result;
        const char* reason;  // "" when none is given
        uint64_t size;
    } cases[] = {
        {"eleven", 11, os::eReadFileResult::Ok, "", 11},
        {"link", 11, os::eReadFileResult::Ok, "", 11},
        {"eleven", 10, os::eReadFileResult::TooLarge, "larger than 10 bytes", 0},
        {"fifo", 1 << 20, os::eReadFileResult::Unopenable, "not a plain file", 0},
        {"zero", 1 << 20, os::eReadFileResult::Unopenable, "not a plain file", 0},
        {"folder", 1 << 20, os::eReadFileResult::Unopenable, "not a plain file", 0},
        {"missing", 1 << 20, os::eReadFileResult::NotFound, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int fd = 7;
        uint64_t size = 99;
        std::string error;
        EXPECT_EQ(c.result, os::OpenFileForReading(Path(c.name), c.maxBytes, &fd, &size, &error));
        EXPECT_EQ(c.reason, error);
        EXPECT_EQ(c.size, size);
        if (c.result != os::eReadFileResult::Ok) {
            EXPECT_EQ(-1, fd);
            continue;
        }
        ASSERT_GE(fd, 0);
        // The descriptor blocks again: a read waits for its bytes instead of failing with EAGAIN.
        EXPECT_EQ(0, ::fcntl(fd, F_GETFL) & O_NONBLOCK);
        uint8_t buffer[16];
        EXPECT_EQ(11, ::read(fd, buffer, sizeof buffer));
        os::CloseFile(fd);
    }
}

// A failed open gives the system's error number, so a reader can say the real reason; what opened and was
// looked at (no plain file, too large) has none. With no descriptor left the open of any name fails for that
// (the system takes the descriptor before it looks the name up), a missing one too.
TEST_F(OsFileTest, OpenForReadingGivesTheSystemsErrorNumber) {
    const Bytes eleven(11, 1);
    ASSERT_TRUE(os::WriteFileAtomic(Path("eleven"), eleven.data(), eleven.size()));
    ASSERT_TRUE(os::WriteFileAtomic(Path("locked"), eleven.data(), eleven.size()));
    fs::permissions(Path("locked"), fs::perms::none);
    fs::create_symlink(Path("loop"), Path("loop"));
    fs::create_directory(Path("folder"));
    using eCause = testsupport::eOpenFailureCause;
    const struct {
        const char* name;
        eCause cause;
        uint64_t maxBytes;
        os::eReadFileResult result;
        int number;
    } cases[] = {
        {"eleven", eCause::None, 11, os::eReadFileResult::Ok, 0},
        {"eleven", eCause::None, 10, os::eReadFileResult::TooLarge, 0},
        {"folder", eCause::None, 11, os::eReadFileResult::Unopenable, 0},
        {"missing", eCause::None, 11, os::eReadFileResult::NotFound, ENOENT},
        {"eleven/a", eCause::None, 11, os::eReadFileResult::NotFound, ENOTDIR},
        {"loop", eCause::None, 11, os::eReadFileResult::Unopenable, ELOOP},
        {"eleven", eCause::NoDescriptor, 11, os::eReadFileResult::Unopenable, EMFILE},
        {"missing", eCause::NoDescriptor, 11, os::eReadFileResult::Unopenable, EMFILE},
        {"locked", eCause::NoPermission, 11, os::eReadFileResult::Unopenable, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.cause)));
        int fd = -1;
        uint64_t size = 0;
        int number = -1;
        std::string error;
        os::eReadFileResult result = os::eReadFileResult::Ok;
        const std::string path = Path(c.name);
        if (!testsupport::WhileOpensFail(c.cause, [&] {
                result = os::OpenFileForReading(path, c.maxBytes, &fd, &size, &error, &number);
            })) {
            testsupport::NoteCauseSkipped("no read permission");
            continue;
        }
        os::CloseFile(fd);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.number, number);
        if (c.result == os::eReadFileResult::Unopenable && c.number != 0) {
            EXPECT_EQ(std::strerror(c.number), error);
        }
    }
}

// The log and the updater's files are appended to through OpenFileForAppending: a missing file is created,
// a regular one kept (or emptied when asked), anything else refused at once, a named pipe with or without
// a reader too.
TEST_F(OsFileTest, OpenForAppendingKeepsOnlyRegularFiles) {
    const Bytes three = {1, 2, 3};
    ASSERT_TRUE(os::WriteFileAtomic(Path("three"), three.data(), three.size()));
    ASSERT_TRUE(os::WriteFileAtomic(Path("emptied"), three.data(), three.size()));
    ASSERT_EQ(0, ::mkfifo(Path("fifo").c_str(), 0600));
    ASSERT_EQ(0, ::mkfifo(Path("read_fifo").c_str(), 0600));
    const int reader = ::open(Path("read_fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_directory(Path("folder"));
    const struct {
        const char* name;
        bool truncate;
        const char* reason;  // "" when the file opens
        size_t sizeAfter;    // after one byte appended
    } cases[] = {
        {"new", false, "", 1},
        {"three", false, "", 4},
        {"emptied", true, "", 1},
        {"fifo", false, "not a plain file", 0},
        {"read_fifo", false, "not a plain file", 0},
        {"zero", false, "not a plain file", 0},
        {"folder", false, std::strerror(EISDIR), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const int fd = os::OpenFileForAppending(Path(c.name), c.truncate, &error);
        EXPECT_EQ(c.reason, error);
        if (*c.reason != 0) {
            EXPECT_EQ(-1, fd);
            continue;
        }
        ASSERT_GE(fd, 0);
        EXPECT_EQ(0, ::fcntl(fd, F_GETFL) & O_NONBLOCK);
        const uint8_t byte = 9;
        EXPECT_EQ(1, ::write(fd, &byte, 1));
        os::CloseFile(fd);
        EXPECT_EQ(c.sizeAfter, fs::file_size(Path(c.name)));
    }
    ::close(reader);
}

// What a crash or somebody left under the temporary name of a write must not stop every later write: it is
// cleared when that loses nothing (the link itself, never its target), or else the bytes go beside it.
TEST_F(OsFileTest, LeftoversUnderTheTemporaryNameAreClearedOrWrittenBeside) {
    const Bytes outside = {4, 4};
    ASSERT_TRUE(os::WriteFileAtomic(Path("outside"), outside.data(), outside.size()));
    const struct {
        const char* name;
        void (*plant)(const fs::path& temp, const fs::path& outside);
        const char* note;  // the whole note
        bool leftoverStays;
    } cases[] = {
        {"stale file", [](const fs::path& t, const fs::path&) { std::ofstream(t) << "half"; }, "", false},
        {"empty folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
         "removed the folder a.dat.tmp that stood under the temporary name", false},
        {"named pipe", [](const fs::path& t, const fs::path&) { ::mkfifo(t.c_str(), 0600); },
         "removed the named pipe a.dat.tmp that stood under the temporary name", false},
        {"link", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o, t); },
         "removed the symbolic link a.dat.tmp that stood under the temporary name (not what it points to)",
         false},
        {"folder with a file",
         [](const fs::path& t, const fs::path&) {
             fs::create_directory(t);
             std::ofstream(t / "keep") << "keep";
         },
         "the folder a.dat.tmp stands under the temporary name and cannot be removed (Directory not empty); "
         "wrote beside it as a.dat.tmp.1",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Path("a.dat.tmp"));
        c.plant(Path("a.dat.tmp"), Path("outside"));
        const Bytes data = {5, 6};
        std::string error;
        std::string note = "not touched";
        ASSERT_TRUE(os::WriteFileAtomic(Path("a.dat"), data.data(), data.size(), &error, &note)) << error;
        EXPECT_EQ(c.note, note);
        Bytes read;
        ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("a.dat"), 10, read));
        EXPECT_EQ(data, read);
        ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("outside"), 10, read));
        EXPECT_EQ(outside, read);
        EXPECT_EQ(c.leftoverStays, fs::exists(fs::symlink_status(Path("a.dat.tmp"))));
        EXPECT_FALSE(fs::exists(Path("a.dat.tmp.1")));
    }
    EXPECT_EQ("keep", [this] {
        std::ifstream in(Path("a.dat.tmp") + "/keep");
        std::string text;
        in >> text;
        return text;
    }());
}

// While the temporary name is blocked, a link under the next name is removed, never written through.
TEST_F(OsFileTest, ALinkUnderTheNextTemporaryNameIsNotWrittenThrough) {
    const Bytes outside = {4, 4};
    ASSERT_TRUE(os::WriteFileAtomic(Path("outside"), outside.data(), outside.size()));
    fs::create_directory(Path("b.dat.tmp"));
    std::ofstream(Path("b.dat.tmp") + "/keep") << "keep";
    fs::create_symlink(Path("outside"), Path("b.dat.tmp.1"));
    const Bytes data = {5};
    std::string note;
    ASSERT_TRUE(os::WriteFileAtomic(Path("b.dat"), data.data(), data.size(), nullptr, &note));
    EXPECT_NE(std::string::npos, note.find("removed the symbolic link b.dat.tmp.1")) << note;
    Bytes read;
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("outside"), 10, read));
    EXPECT_EQ(outside, read);
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("b.dat"), 10, read));
    EXPECT_EQ(data, read);
}

TEST_F(OsFileTest, WriteIntoAMissingFolderFailsWithAReason) {
    const Bytes data = {1};
    std::string error;
    EXPECT_FALSE(os::WriteFileAtomic(Path("nowhere/c.dat"), data.data(), data.size(), &error));
    EXPECT_NE(std::string::npos, error.find("open"));
}

// A folder of the path that is a plain file: no temporary name can help, and the reason is the system's.
TEST_F(OsFileTest, WriteIntoAFileAsIfAFolderSaysItIsNoFolder) {
    const Bytes data = {1};
    ASSERT_TRUE(os::WriteFileAtomic(Path("plain"), data.data(), data.size()));
    std::string error;
    std::string note = "not touched";
    EXPECT_FALSE(os::WriteFileAtomic(Path("plain") + "/c.dat", data.data(), data.size(), &error, &note));
    EXPECT_EQ(std::string("open: ") + std::strerror(ENOTDIR), error);
    EXPECT_EQ("", note);
    Bytes read;
    ASSERT_EQ(os::eReadFileResult::Ok, os::ReadWholeFile(Path("plain"), 10, read));
    EXPECT_EQ(data, read);
}

// What stands under a name, looked up without opening it.
TEST_F(OsFileTest, KindOfPathTellsPlainFilesFromTheRest) {
    const Bytes data = {1};
    ASSERT_TRUE(os::WriteFileAtomic(Path("plain"), data.data(), data.size()));
    fs::create_symlink(Path("plain"), Path("link"));
    fs::create_directory(Path("folder"));
    ASSERT_EQ(0, ::mkfifo(Path("fifo").c_str(), 0600));
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_symlink(Path("loop"), Path("loop"));
    fs::create_symlink(Path("gone"), Path("dangling"));
    const struct {
        std::string name;
        os::ePathKind kind;
    } cases[] = {
        {"plain", os::ePathKind::PlainFile},      {"link", os::ePathKind::PlainFile},
        {"folder", os::ePathKind::NotAPlainFile}, {"fifo", os::ePathKind::NotAPlainFile},
        {"zero", os::ePathKind::NotAPlainFile},   {"loop", os::ePathKind::NotAPlainFile},
        {"missing", os::ePathKind::Missing},      {"dangling", os::ePathKind::Missing},
        {"plain/inside", os::ePathKind::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind, os::KindOfPath(Path(c.name.c_str())));
    }
}

// A file that ends before the size it was found with (a sysfs attribute says 4096 bytes and holds a few) is
// a read error, and the reason says how far it got.
TEST_F(OsFileTest, AFileThatEndsBeforeItsSizeIsAReadErrorWithItsReason) {
    const fs::path attribute = "/sys/devices/system/cpu/online";
    std::error_code ec;
    if (!fs::is_regular_file(attribute, ec)) GTEST_SKIP() << "no sysfs attribute to read";
    std::ifstream in(attribute, std::ios::binary);
    const Bytes held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uintmax_t size = fs::file_size(attribute);
    ASSERT_LT(held.size(), size);
    Bytes read = {9};
    std::string error;
    EXPECT_EQ(os::eReadFileResult::ReadError, os::ReadWholeFile(attribute.string(), 1 << 20, read, &error));
    EXPECT_EQ("it ended after " + std::to_string(held.size()) + " of its " + std::to_string(size) + " bytes",
              error);
    EXPECT_TRUE(read.empty());
}

TEST_F(OsFileTest, LocalDateIsPlausible) {
    int year = 0, month = 0, day = 0;
    os::LocalDate(&year, &month, &day);
    EXPECT_GE(year, 2018);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
}

}  // namespace
