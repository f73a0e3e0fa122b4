// A save killed at any moment leaves every save file with either its old or its new contents.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "engine/paths.h"
#include "game/save_data.h"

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

    // Time one save, so the kills spread over the whole of one save.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(g_SaveData.Save());
    const auto saveMicros = std::max<int64_t>(
        50,
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());

    std::mt19937 rng(20180829);
    int killedMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(0, ::pipe(ready));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            for (int which = round & 1;; which ^= 1) {  // saves until killed
                ApplyState(which);
                g_SaveData.Save();
            }
        }
        // The clock starts once the child runs, so the kills spread over its first save.
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(1, ::read(ready[0], &go, 1));
        ::close(ready[0]);
        const auto wait = std::uniform_int_distribution<int64_t>(0, saveMicros * 6 / 5)(rng);
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));

        for (int f = 0; f < 3; ++f) {
            const Bytes now = ReadFile(dir / kFiles[f]);
            ASSERT_TRUE(now == contents[0][f] || now == contents[1][f])
                << kFiles[f] << " after kill " << round << " has " << now.size() << " bytes";
        }
        if (fs::exists(dir / "save.dat.tmp")) ++killedMidWrite;
        // The files still load.
        auto loaded = std::make_unique<CSaveData>();
        const Bytes save = ReadFile(dir / "save.dat");
        ASSERT_TRUE(loaded->ReadFrom(save.data(), save.size()));
        CGlobalSaveData settings;
        const Bytes global = ReadFile(dir / "globalsave.dat");
        ASSERT_TRUE(settings.ReadFrom(global.data(), global.size()));
    }
    // Many kills land inside the write of save.dat, the largest file.
    EXPECT_GT(killedMidWrite, 10);
    fs::remove_all(dir);
}

}  // namespace
