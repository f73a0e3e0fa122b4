// A save killed at any moment leaves every save file with either its old or its new contents.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/paths.h"
#include "game/save/save_data.h"
#include "platform/os_file.h"

namespace fs = std::filesystem;

// Every fork copies the parent's page tables; a small quarantine of freed memory under the address
// sanitizer keeps the parent, and with it each fork, small and fast.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two game states whose three files all differ, also in length.
void ApplyState(int which) {
    g_SaveData.Lives[0] = which == 0 ? 11 : 12;
    for (int row = 0; row < 100; ++row) g_SaveData.MapCells[0][0][0][row] = which == 0 ? 0 : 100000 + row;
    g_SaveData.Money = which == 0 ? 5 : 70000;
    g_GlobalSave.SeVolume = which == 0 ? 10 : 100;
    g_GlobalSave.ProgressFlags[0] = which == 0 ? 0 : 300;
    g_ResultSaveData.StageStarts[1][1] = which == 0 ? 1 : 1000;
}

const char* const kFiles[] = {"save.dat", "globalsave.dat", "resultsave2.dat"};

// Puts back the three files of state 0. A temporary file a kill left behind stays, as after a crash.
void WriteState0(const fs::path& dir, const Bytes (&contents)[3]) {
    for (int f = 0; f < 3; ++f) {
        std::ofstream out(dir / kFiles[f], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(contents[f].data()),
                  static_cast<std::streamsize>(contents[f].size()));
    }
}

TEST(SaveCrashTest, KilledSaveLeavesOldOrNewContents) {
    // A kill tests the same on any file system; memory-backed /dev/shm keeps fsync from dominating the time.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("nuku_save_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    g_SaveFolder = dir.string() + "/";
    g_SaveData = *std::make_unique<CSaveData>();
    g_GlobalSave = CGlobalSaveData();
    InitResultSaveData();
    g_SaveLinks = stSaveLinks{};

    Bytes contents[2][3];
    for (int which : {1, 0}) {  // ends with state 0 on disk
        ApplyState(which);
        ASSERT_TRUE(g_SaveData.Save());
        for (int f = 0; f < 3; ++f) contents[which][f] = ReadFile(dir / kFiles[f]);
        ASSERT_NE(contents[which][0].size(), 0u);
    }
    for (int f = 0; f < 3; ++f) ASSERT_NE(contents[0][f], contents[1][f]) << kFiles[f];

    // A child saves state 1 over state 0 and stops itself at one step of one file's write; every step of
    // each of the three files, with kills before the first byte, after one, half, all but one and all.
    using Step = os::eAtomicWriteStep;
    for (int f = 0; f < 3; ++f) {
        const size_t size = contents[1][f].size();
        const os::stAtomicWriteKillPoint points[] = {
            {kFiles[f], Step::TempCreated, 0},
            {kFiles[f], Step::BytesWritten, 0},
            {kFiles[f], Step::BytesWritten, 1},
            {kFiles[f], Step::BytesWritten, size / 2},
            {kFiles[f], Step::BytesWritten, size - 1},
            {kFiles[f], Step::BytesWritten, size},
            {kFiles[f], Step::Flushed, 0},
            {kFiles[f], Step::Closed, 0},
            {kFiles[f], Step::Renamed, 0},
            {kFiles[f], Step::FolderFlushed, 0},
        };
        for (const os::stAtomicWriteKillPoint& point : points) {
            const std::string where = std::string(kFiles[f]) + " step " +
                                      std::to_string(static_cast<int>(point.Step)) + " bytes " +
                                      std::to_string(point.Bytes);
            WriteState0(dir, contents[0]);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                os::SetAtomicWriteKillPoint(&point);
                ApplyState(1);
                g_SaveData.Save();
                ::_exit(3);  // the kill point was never reached
            }
            int status = 0;
            ASSERT_EQ(child, ::waitpid(child, &status, 0));
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where;

            // The files are written in order: those before f hold the new state, f holds the new state
            // once its temporary file has been renamed over it, those after f still hold the old state.
            const bool renamed = point.Step >= Step::Renamed;
            for (int g = 0; g < 3; ++g) {
                const int expected = g < f || (g == f && renamed) ? 1 : 0;
                const Bytes now = ReadFile(dir / kFiles[g]);
                EXPECT_TRUE(now == contents[expected][g]) << where << ": " << kFiles[g] << " has "
                                                          << now.size() << " bytes, not state " << expected;
            }
            // The kill landed inside the write: the temporary file is there until the rename.
            EXPECT_EQ(fs::exists(dir / (std::string(kFiles[f]) + ".tmp")), !renamed) << where;
            // The files still load.
            auto loaded = std::make_unique<CSaveData>();
            const Bytes save = ReadFile(dir / "save.dat");
            EXPECT_TRUE(loaded->ReadFrom(save.data(), save.size())) << where;
            CGlobalSaveData settings;
            const Bytes global = ReadFile(dir / "globalsave.dat");
            EXPECT_TRUE(settings.ReadFrom(global.data(), global.size())) << where;
        }
    }
    // A stale temporary file from a kill is no obstacle to the next save.
    WriteState0(dir, contents[0]);
    ApplyState(1);
    EXPECT_TRUE(g_SaveData.Save());
    for (int f = 0; f < 3; ++f) EXPECT_EQ(ReadFile(dir / kFiles[f]), contents[1][f]) << kFiles[f];
    fs::remove_all(dir);
}

}  // namespace
