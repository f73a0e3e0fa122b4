// The save snapshot: what the quit's grace writes is what the shutdown would have written at the snapshot's
// frame, through every change of the records; the live records are never stamped; a file the game wrote since
// is left alone; the grace waits a bounded time for a save of the game's own.
#include "game/save/save_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "game/save/save_data.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kFiles[] = {"save.dat", "globalsave.dat", "resultsave2.dat"};

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's values behind the save links that the tests change.
struct stLinkedValues {
    int World = 0, Stage = 0, Area = 0, Level = 1, Scene = 5;  // 5: in a stage, not the title
    float PrevX = 0;
    uint32_t Exp = 0;
};

// The game fixture with the save links pointed at values of its own, and two save folders: the one the grace
// writes (the save folder while a test runs) and one the shutdown's saves write for comparison.
class SaveSnapshotTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_SaveFolder = m_Grace.WithSlash();
        stSaveLinks links;
        links.StageSelectWorld = &Linked.World;
        links.StageSelectStage = &Linked.Stage;
        links.StageSelectArea = &Linked.Area;
        links.PlayerPrevX = &Linked.PrevX;
        links.PlayerLevel = &Linked.Level;
        links.PlayerExp = &Linked.Exp;
        links.Scene = &Linked.Scene;
        g_SaveLinks = links;
    }
    void TearDown() override {
        g_SaveLinks = stSaveLinks{};
        GameFixture::TearDown();
    }

    // The three files as the shutdown writes them now (g_GlobalSave.Save, then g_SaveData.Save), into a
    // folder of their own; the records are put back as they were, unstamped.
    std::vector<Bytes> ShutdownFiles() {
        const auto slots = std::make_unique<CSaveData>(g_SaveData);
        const CGlobalSaveData settings = g_GlobalSave;
        const stResultSaveData results = g_ResultSaveData;
        g_SaveFolder = m_Shutdown.WithSlash();
        g_GlobalSave.Save();
        g_SaveData.Save();
        g_SaveFolder = m_Grace.WithSlash();
        g_SaveData = *slots;
        g_GlobalSave = settings;
        g_ResultSaveData = results;
        return Files(m_Shutdown);
    }
    static std::vector<Bytes> Files(const testsupport::TempFolder& folder) {
        std::vector<Bytes> files;
        for (const char* name : kFiles) files.push_back(ReadFile(folder / name));
        return files;
    }
    static int LogCount(const std::string& line) {
        const std::vector<std::string>& log = reckit::Core().log;
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    stLinkedValues Linked;
    testsupport::TempFolder m_Grace{"snapshot_grace"}, m_Shutdown{"snapshot_shutdown"};
};

// A run's records change step by step; after each, a snapshot is taken and written as the grace writes it,
// and the three files are byte for byte those the shutdown writes at that moment. The steps reach what only
// the stamp changes (the money in hand against a slot that holds another sum, also after a save has made the
// two agree, the values behind the links, the current slot), the largest element's last value, each of the
// three records, and a value whose bits change while it compares equal (0 and -0). Taking the snapshot leaves
// the live records as they were: it stamps a copy.
TEST_F(SaveSnapshotTest, TheGraceWritesWhatTheShutdownWouldHaveWrittenAtTheSnapshot) {
    const struct {
        const char* what;
        std::function<void(stLinkedValues&)> change;
    } steps[] = {
        {"fresh records", [](stLinkedValues&) {}},
        {"money in hand, none in the slot", [](stLinkedValues&) { g_SaveData.Money = 321; }},
        {"a save made slot and hand agree, then money spent",
         [](stLinkedValues&) {
             g_SaveData.Save();
             g_SaveData.Money = 70;
         }},
        {"the last map cell of the last slot",
         [](stLinkedValues&) { g_SaveData.MapCells[2][9][29][99] = 1; }},
        {"the values behind the links",
         [](stLinkedValues& t) {
             t.World = 3;
             t.Stage = 4;
             t.Area = 2;
             t.PrevX = 123.5f;
             t.Level = 6;
             t.Exp = 4000000000u;
         }},
        {"another slot", [](stLinkedValues&) { g_SaveData.Slot = 2; }},
        {"at the title the slot keeps its world",
         [](stLinkedValues& t) {
             t.Scene = 0;
             t.World = 7;
         }},
        {"the settings",
         [](stLinkedValues&) {
             g_GlobalSave.BgmVolume = 30;
             g_GlobalSave.PlaySeconds = 99;
         }},
        {"the results",
         [](stLinkedValues&) {
             g_ResultSaveData.StageStarts[1][2] = 4;
             g_ResultSaveData.ReservedText = "x";
         }},
        {"an item of a slot not played", [](stLinkedValues&) { g_SaveData.OwnedItems[0][99] = 1; }},
        {"a rate of 0", [](stLinkedValues&) { g_SaveData.MagicRates[5][2] = 0.0f; }},
        {"the same rate of -0", [](stLinkedValues&) { g_SaveData.MagicRates[5][2] = -0.0f; }},
    };
    long frame = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(Linked);
        const Bytes slotsBefore = g_SaveData.Pack(), settingsBefore = g_GlobalSave.Pack();
        const int moneyBefore = g_SaveData.Money;
        TakeSaveSnapshot(++frame);
        EXPECT_EQ(g_SaveData.Pack(), slotsBefore);
        EXPECT_EQ(g_GlobalSave.Pack(), settingsBefore);
        EXPECT_EQ(g_SaveData.Money, moneyBefore);
        reckit::Core().log.clear();
        EXPECT_TRUE(WriteSaveSnapshot());
        EXPECT_EQ(LogCount("save: the saves as they stood at the end of frame " + std::to_string(frame) +
                           " written"),
                  1);
        const std::vector<Bytes> grace = Files(m_Grace);
        const std::vector<Bytes> shutdown = ShutdownFiles();
        for (size_t f = 0; f < grace.size(); ++f) {
            EXPECT_FALSE(grace[f].empty()) << kFiles[f];
            EXPECT_TRUE(grace[f] == shutdown[f]) << kFiles[f];
        }
    }
}

// Before the first frame has ended there is nothing to write, and nothing is written.
TEST_F(SaveSnapshotTest, WithoutASnapshotNothingIsWritten) {
    EXPECT_FALSE(WriteSaveSnapshot());
    EXPECT_EQ(LogCount("save: no frame has ended yet: there are no saves of a recent frame to write"), 1);
    for (const char* name : kFiles) EXPECT_FALSE(fs::exists(m_Grace / name)) << name;
}

// A save of the game's own after the snapshot wrote newer files: the grace leaves each as the game wrote it.
TEST_F(SaveSnapshotTest, AFileTheGameWroteAfterTheSnapshotIsLeftAsItIs) {
    g_SaveData.Money = 5;
    TakeSaveSnapshot(10);
    g_SaveData.Money = 9;
    g_GlobalSave.PlaySeconds = 40;
    ASSERT_TRUE(g_SaveData.Save());
    const std::vector<Bytes> saved = Files(m_Grace);
    EXPECT_TRUE(WriteSaveSnapshot());
    EXPECT_TRUE(Files(m_Grace) == saved);
    for (const char* name : kFiles)
        EXPECT_EQ(
            LogCount(std::string("save: ") + name + " was written by the game after frame 10; left as it is"),
            1)
            << name;
}

// A save of the game's own holds the save folder (here on this thread, for good): the grace, on a thread of
// its own, waits for it a bounded time (5 s), then writes nothing and says so.
TEST_F(SaveSnapshotTest, TheGraceWaitsABoundedTimeForASaveOfTheGamesOwn) {
    TakeSaveSnapshot(1);
    bool returned = false, written = true;
    {
        const std::lock_guard saving(SaveFolderLock());
        std::future<bool> grace = std::async(std::launch::async, [] { return WriteSaveSnapshot(); });
        returned = grace.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        if (returned) written = grace.get();
        if (!returned) std::_Exit(1);  // a grace held on the lock would hold the process's end too
    }
    EXPECT_TRUE(returned);
    EXPECT_FALSE(written);
    EXPECT_EQ(
        LogCount("save: a save of the game's own still holds the save folder; the saves of a recent frame "
                 "are not written"),
        1);
    for (const char* name : kFiles) EXPECT_FALSE(fs::exists(m_Grace / name)) << name;
}

}  // namespace
