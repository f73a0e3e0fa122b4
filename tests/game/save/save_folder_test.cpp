// The files of the save folder and what a save may replace: another file than the one the run last read or
// wrote under a name is kept beside it (NAME.kept-N) before the save writes its own, and a read that cannot
// tell what stands under a name (its folder gone, or a file in the folder's place) counts as not read, so
// that no save of the run replaces that file.
#include "game/save/save_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "tests/support/descriptors_used_up.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes into the file under that name (the same file when there is one), as an editor does.
void WriteInPlace(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes a new file and renames it over the name, as a second copy of the game saves.
void WriteAsAnotherGame(const fs::path& path, const Bytes& bytes) {
    const fs::path temp = path.string() + ".other";
    WriteInPlace(temp, bytes);
    fs::rename(temp, path);
}

// The files the game replaces in the save folder.
const char* const kFolderFiles[] = {"save.dat", "globalsave.dat", "resultsave2.dat", "KeyMap.ini"};

class SaveFolderTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        fs::create_directories(Folder());
        g_SaveFolder = Folder().string() + "/";
        g_SaveLinks = stSaveLinks{};
    }
    void TearDown() override {
        g_SaveLinks = stSaveLinks{};
        GameFixture::TearDown();
    }
    fs::path Folder() const { return m_Root / "save"; }
    fs::path File(const std::string& name) const { return Folder() / name; }
    // The names in the save folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    testsupport::TempFolder m_Root{"save_folder"};
};

// The slots a start read come through a save folder that is gone, or has a plain file in its place, when a
// slot is chosen and is back by the next save: the slot chosen plays as a new game, the player is told (on
// standard error and by the notice), the save refuses save.dat and resultsave2.dat (read at that moment as
// not read) and writes the settings (read at the start, the same bytes since), and the next start reads
// every slot as it was.
TEST_F(SaveFolderTest, SlotsReadAtTheStartComeThroughAFolderGoneWhenASlotIsChosen) {
    const fs::path away = m_Root / "away";
    struct Case {
        const char* name;
        std::function<void()> take, putBack;
    };
    const Case cases[] = {
        {"the folder gone", [&] { fs::rename(Folder(), away); }, [&] { fs::rename(away, Folder()); }},
        {"a plain file in the folder's place",
         [&] {
             fs::rename(Folder(), away);
             WriteInPlace(Folder(), {'n', 'o'});
         },
         [&] {
             fs::remove(Folder());
             fs::rename(away, Folder());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        testsupport::ResetGameGlobals();
        // A played game: slot 0 in world 2, slot 1 in world 1 with 17 coins and 7 seconds, slot 2 in world 3.
        auto played = std::make_unique<CSaveData>();
        played->World[0] = 2;
        played->World[1] = 1;
        played->SlotMoney[1] = 17;
        played->PlaySeconds[1] = 7;
        played->World[2] = 3;
        WriteInPlace(File("save.dat"), played->Pack());
        WriteInPlace(File("globalsave.dat"), CGlobalSaveData().Pack());
        stResultSaveData results;
        results.StageStarts[1][0] = 4;
        WriteInPlace(File("resultsave2.dat"), results.Pack());
        const Bytes save = ReadFile(File("save.dat")), result = ReadFile(File("resultsave2.dat"));

        // The start.
        g_GlobalSave.Load();
        g_SaveData.Load();
        ASSERT_EQ(g_SaveData.SavedWorld[1], 1);
        // Slot 1 chosen while the folder is taken.
        c.take();
        testing::internal::CaptureStderr();
        g_SaveData.Slot = 1;
        g_SaveData.Load();
        EXPECT_EQ(g_SaveData.World[1], 0);
        EXPECT_EQ(g_SaveData.Money, 0);
        EXPECT_EQ(TakeSaveNotice(), eSaveNotice::NotRead);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("save: save.dat not read: the current slot starts as a new game"),
                  std::string::npos)
            << err;
        // Back for the save of the way to the title.
        c.putBack();
        testing::internal::CaptureStderr();
        g_SaveData.Money = 3;
        EXPECT_FALSE(g_SaveData.Save());
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(TakeSaveNotice(), eSaveNotice::Failed);
        for (const char* name : {"save.dat", "resultsave2.dat"}) {
            const std::string line =
                "save: " + File(name).string() + " is not written: it could not be read (";
            EXPECT_NE(err.find(line), std::string::npos) << err;
        }
        EXPECT_EQ(ReadFile(File("save.dat")), save);
        EXPECT_EQ(ReadFile(File("resultsave2.dat")), result);
        EXPECT_EQ(ReadFile(File("globalsave.dat")), g_GlobalSave.Pack());
        EXPECT_EQ(Names(), (std::set<std::string>{"save.dat", "globalsave.dat", "resultsave2.dat"}));

        // The next start plays slot 1 as it was.
        g_SaveData = *std::make_unique<CSaveData>();
        g_SaveData.Slot = 1;
        g_SaveData.Load();
        EXPECT_EQ(g_SaveData.World[0], 2);
        EXPECT_EQ(g_SaveData.World[1], 1);
        EXPECT_EQ(g_SaveData.Money, 17);
        EXPECT_EQ(g_SaveData.PlaySeconds[1], 7);
        EXPECT_EQ(g_SaveData.World[2], 3);
    }
}

// What a read found decides what the next write may replace: a file missing from a folder that is there can
// be written, also when no descriptor was left to open it; a file whose folder was gone or no folder was not
// read, and is not written over once the folder is back.
TEST_F(SaveFolderTest, AReadThatCannotTellWhatStandsUnderTheNameIsNotRead) {
    const fs::path away = m_Root / "away";
    const Bytes kept = {1, 2, 3};
    struct Case {
        const char* name;
        bool fileThere;
        std::function<void()> take, putBack;
        bool descriptorsUsedUp;
        eSaveFolderRead read;
    };
    const Case cases[] = {
        {"the file missing", false, [] {}, [] {}, false, eSaveFolderRead::Missing},
        {"the file missing and no descriptor left", false, [] {}, [] {}, true, eSaveFolderRead::Missing},
        {"the folder gone", true, [&] { fs::rename(Folder(), away); }, [&] { fs::rename(away, Folder()); },
         false, eSaveFolderRead::NotRead},
        {"the folder gone and no descriptor left", true, [&] { fs::rename(Folder(), away); },
         [&] { fs::rename(away, Folder()); }, true, eSaveFolderRead::NotRead},
        {"a plain file in the folder's place", true,
         [&] {
             fs::rename(Folder(), away);
             WriteInPlace(Folder(), kept);
         },
         [&] {
             fs::remove(Folder());
             fs::rename(away, Folder());
         },
         false, eSaveFolderRead::NotRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        ForgetSaveFolderFilesForTests();
        if (c.fileThere) WriteInPlace(File("save.dat"), kept);
        c.take();
        Bytes bytes;
        eSaveFolderRead read = eSaveFolderRead::Read;
        if (c.descriptorsUsedUp) {
            testsupport::DescriptorsUsedUp used;
            ASSERT_EQ(used.Errno(), EMFILE);
            read = ReadSaveFolderFile("save.dat", bytes);
        } else {
            read = ReadSaveFolderFile("save.dat", bytes);
        }
        EXPECT_EQ(read, c.read);
        c.putBack();
        testing::internal::CaptureStderr();
        const bool written = WriteSaveFolderFile("save.dat", {9, 9});
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, c.read == eSaveFolderRead::Missing);
        EXPECT_EQ(ReadFile(File("save.dat")), c.fileThere ? kept : (Bytes{9, 9}));
        EXPECT_EQ(Names(), std::set<std::string>{"save.dat"});
    }
    ResetSaveFailureNoticeForTests();
}

// Each file the game replaces in the save folder: a file under its name that is not the one the run last
// read or wrote there is kept beside it as NAME.kept-1, byte for byte, the log and the standard error name
// it, the notice tells it, and the write goes ahead. The run's own file is then replaced as always.
TEST_F(SaveFolderTest, AnotherFileUnderTheNameIsKeptBesideItBeforeTheWrite) {
    const Bytes ours = {'o', 'u', 'r', 's'}, theirs = {'t', 'h', 'e', 'i', 'r', 's'};
    const std::string rewritten = "it is not the file this run last read or wrote";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> before;  // what the run read, before the write
        std::function<void(const fs::path&)> other;   // what another writer then leaves under the name
        std::string why;
    };
    const Case cases[] = {
        {"read, then another game's file", [&](const fs::path& p) { WriteInPlace(p, ours); },
         [&](const fs::path& p) { WriteAsAnotherGame(p, theirs); }, rewritten},
        // The same file and the same length, other bytes: neither its identity nor its size tells.
        {"read, then the same length written into the same file",
         [&](const fs::path& p) { WriteInPlace(p, ours); },
         [&](const fs::path& p) {
             WriteInPlace(p, {'o', 'u', 'r', 'S'});
         },
         rewritten},
        {"found none, then another game's file", [](const fs::path&) {},
         [&](const fs::path& p) { WriteAsAnotherGame(p, theirs); }, "this run found no file there"},
        {"read, then a folder in its place", [&](const fs::path& p) { WriteInPlace(p, ours); },
         [&](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
             WriteInPlace(p / "inside", theirs);
         },
         rewritten},
    };
    for (const char* file : kFolderFiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            fs::remove_all(Folder());
            fs::create_directories(Folder());
            ForgetSaveFolderFilesForTests();
            ResetSaveFailureNoticeForTests();
            reckit::Core().log.clear();
            const fs::path path = File(file);
            c.before(path);
            Bytes bytes;
            ReadSaveFolderFile(file, bytes);
            const fs::path kept = path.string() + ".kept-1";
            const Bytes other = fs::is_regular_file(path) ? ReadFile(path) : Bytes{};
            c.other(path);
            const Bytes theirsNow = fs::is_regular_file(path) ? ReadFile(path) : Bytes{};
            ASSERT_NE(theirsNow, other);

            testing::internal::CaptureStderr();
            EXPECT_TRUE(WriteSaveFolderFile(file, {1, 2}));
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(ReadFile(path), (Bytes{1, 2}));
            if (fs::is_directory(kept)) {
                EXPECT_EQ(ReadFile(kept / "inside"), theirs);
            } else {
                EXPECT_EQ(ReadFile(kept), theirsNow);
            }
            const std::string line = "save: " + path.string() + " was not written over: " + c.why +
                                     "; it is kept as " + kept.string();
            EXPECT_EQ(err, line + "\n");
            EXPECT_EQ(1, std::count(reckit::Core().log.begin(), reckit::Core().log.end(), line));
            EXPECT_EQ(TakeSaveNotice(), eSaveNotice::Kept);
            EXPECT_FALSE(TakeSaveFailureNotice());

            // The run's own file is replaced, and nothing more is kept.
            EXPECT_TRUE(WriteSaveFolderFile(file, {3}));
            EXPECT_EQ(ReadFile(path), Bytes{3});
            EXPECT_EQ(Names(), (std::set<std::string>{file, kept.filename().string()}));
            EXPECT_EQ(TakeSaveNotice(), eSaveNotice::None);
        }
    }
}

// A file this run has neither read nor written is not the run's to replace either.
TEST_F(SaveFolderTest, AFileTheRunNeverReadIsKept) {
    for (const char* file : kFolderFiles) {
        SCOPED_TRACE(file);
        WriteInPlace(File(file), {5, 5});
        testing::internal::CaptureStderr();
        EXPECT_TRUE(WriteSaveFolderFile(file, {6}));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadFile(File(file)), Bytes{6});
        EXPECT_EQ(ReadFile(File(std::string(file) + ".kept-1")), (Bytes{5, 5}));
        EXPECT_NE(err.find(" was not written over: this run has not read it; it is kept as "),
                  std::string::npos)
            << err;
    }
    ResetSaveFailureNoticeForTests();
}

// The same bytes are the same save, in whatever file they stand: a folder put back from a copy (every file
// new) or the same bytes written again by another program is replaced without a word.
TEST_F(SaveFolderTest, TheSameBytesInAnotherFileAreReplacedAsTheRunsOwn) {
    const Bytes read = {4, 4, 4};
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing changed", [] {}},
        {"the folder put back from a copy",
         [&] {
             const fs::path copy = m_Root / "copy";
             fs::copy(Folder(), copy);
             fs::remove_all(Folder());
             fs::rename(copy, Folder());
         }},
        {"the same bytes written by another game", [&] { WriteAsAnotherGame(File("save.dat"), read); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetSaveFolderFilesForTests();
        WriteInPlace(File("save.dat"), read);
        Bytes bytes;
        ASSERT_EQ(ReadSaveFolderFile("save.dat", bytes), eSaveFolderRead::Read);
        c.change();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(WriteSaveFolderFile("save.dat", {7}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ReadFile(File("save.dat")), Bytes{7});
        EXPECT_EQ(Names(), std::set<std::string>{"save.dat"});
        EXPECT_EQ(TakeSaveNotice(), eSaveNotice::None);
    }
}

// A file is kept under the lowest NAME.kept-N that is free, never over another; with all 99 names taken it
// is not written over, and the save is told as failed.
TEST_F(SaveFolderTest, KeptFilesTakeTheLowestFreeNameAndNeverReplaceOne) {
    const fs::path path = File("save.dat");
    auto keptName = [&](int n) { return fs::path(path.string() + ".kept-" + std::to_string(n)); };
    WriteInPlace(keptName(1), {1});
    WriteInPlace(keptName(3), {3});
    WriteInPlace(path, {0xee});  // never read
    testing::internal::CaptureStderr();
    EXPECT_TRUE(WriteSaveFolderFile("save.dat", {8}));
    EXPECT_EQ(ReadFile(keptName(1)), Bytes{1});
    EXPECT_EQ(ReadFile(keptName(2)), Bytes{0xee});
    EXPECT_EQ(ReadFile(keptName(3)), Bytes{3});
    EXPECT_EQ(ReadFile(path), Bytes{8});

    for (int n = 4; n <= 99; ++n) WriteInPlace(keptName(n), {static_cast<uint8_t>(n)});
    WriteInPlace(path, {0xdd});  // another writer's
    EXPECT_FALSE(WriteSaveFolderFile("save.dat", {9}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(path), Bytes{0xdd});
    for (int n = 1; n <= 99; ++n) EXPECT_EQ(ReadFile(keptName(n)).size(), 1u) << n;
    EXPECT_FALSE(fs::exists(keptName(100)));
    EXPECT_EQ(TakeSaveNotice(), eSaveNotice::Failed);
    const std::string line =
        "save: " + path.string() +
        " is not written: it is not the file this run last read or wrote, and no name from " + path.string() +
        ".kept-1 to .kept-99 is free to keep it";
    EXPECT_NE(err.find(line), std::string::npos) << err;
}

// A write that fails after the keep leaves the other file under its name too (the keep is a second name),
// and the next write replaces it without keeping it twice.
TEST_F(SaveFolderTest, AWriteThatFailsAfterAKeepLeavesTheOtherFileUnderItsName) {
    const fs::path path = File("globalsave.dat"), kept = path.string() + ".kept-1";
    WriteInPlace(path, {1});
    Bytes bytes;
    ReadSaveFolderFile("globalsave.dat", bytes);
    WriteAsAnotherGame(path, {2, 2});
    const Bytes large(4096, 7);
    testing::internal::CaptureStderr();
    {
        testsupport::FileSizeLimit full(1024);
        ASSERT_TRUE(full.Ok());
        EXPECT_FALSE(WriteSaveFolderFile("globalsave.dat", large));
    }
    EXPECT_EQ(ReadFile(path), (Bytes{2, 2}));
    EXPECT_EQ(ReadFile(kept), (Bytes{2, 2}));
    EXPECT_TRUE(WriteSaveFolderFile("globalsave.dat", large));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(path), large);
    EXPECT_EQ(Names(), (std::set<std::string>{"globalsave.dat", "globalsave.dat.kept-1"}));
    ResetSaveFailureNoticeForTests();
}

// The save data's own second writer: save.dat changed by another copy of the game between the start's read
// and the save is kept with its bytes, and the save writes every slot of the run.
TEST_F(SaveFolderTest, ASaveOverAnotherGamesSaveDatKeepsItAndWritesTheRunsSlots) {
    auto start = std::make_unique<CSaveData>();
    start->World[0] = 2;
    WriteInPlace(File("save.dat"), start->Pack());
    g_GlobalSave.Load();
    g_SaveData.Load();
    auto other = std::make_unique<CSaveData>();
    other->World[0] = 5;
    other->SlotMoney[0] = 900;
    const Bytes theirs = other->Pack();
    WriteAsAnotherGame(File("save.dat"), theirs);
    g_SaveData.Money = 40;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(g_SaveData.Save());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(File("save.dat.kept-1")), theirs);
    const Bytes written = ReadFile(File("save.dat"));
    auto read = std::make_unique<CSaveData>();
    ASSERT_TRUE(read->ReadFrom(written.data(), written.size()));
    EXPECT_EQ(read->World[0], 2);
    EXPECT_EQ(read->SlotMoney[0], 40);
    EXPECT_EQ(Names(),
              (std::set<std::string>{"save.dat", "save.dat.kept-1", "globalsave.dat", "resultsave2.dat"}));
    EXPECT_EQ(TakeSaveNotice(), eSaveNotice::Kept);
}

// A file set aside goes to NAME.unreadable. What stands under that name already is kept beside it, not
// replaced; a folder with something in it, which a rename never replaced, stays as it is, and then the file
// set aside stays in the way and is not written over.
TEST_F(SaveFolderTest, WhatStandsUnderTheUnreadableNameIsKeptNotReplaced) {
    const fs::path aside = File("save.dat.unreadable"), older = File("save.dat.unreadable.kept-1");
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool saved;
    };
    const Case cases[] = {
        {"an earlier run's file",
         [&] {
             WriteInPlace(aside, {1, 2, 3});
         },
         true},
        {"an empty folder", [&] { fs::create_directory(aside); }, true},
        {"a folder with a file in it",
         [&] {
             fs::create_directory(aside);
             WriteInPlace(aside / "inside", {1, 2, 3});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        testsupport::ResetGameGlobals();
        WriteInPlace(File("save.dat"), {0xc1});
        c.plant();
        g_SaveData.Load();
        testing::internal::CaptureStderr();
        EXPECT_EQ(g_SaveData.Save(), c.saved);
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.saved) {
            EXPECT_EQ(ReadFile(aside), Bytes{0xc1});
            EXPECT_TRUE(fs::exists(older));
            if (fs::is_regular_file(older)) {
                EXPECT_EQ(ReadFile(older), (Bytes{1, 2, 3}));
            }
            EXPECT_EQ(err, "");
            EXPECT_EQ(TakeSaveNotice(), eSaveNotice::None);
        } else {
            EXPECT_EQ(ReadFile(File("save.dat")), Bytes{0xc1});
            EXPECT_EQ(ReadFile(aside / "inside"), (Bytes{1, 2, 3}));
            EXPECT_FALSE(fs::exists(older));
            EXPECT_NE(err.find("save: could not move " + File("save.dat").string() + " aside (" +
                               aside.string() + " is a folder with something in it); it is not overwritten"),
                      std::string::npos)
                << err;
            EXPECT_EQ(TakeSaveNotice(), eSaveNotice::Failed);
        }
    }
}

}  // namespace
