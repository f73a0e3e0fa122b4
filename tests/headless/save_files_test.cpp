// The whole program and its save folder: the files written at shutdown, settings carried between runs,
// damaged files survived.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "platform/os.h"
#include "tests/headless/run_game.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

fs::path FreshSaveFolder(const std::string& name) {
    const fs::path p =
        fs::temp_directory_path() / ("nuku_savefiles_" + std::to_string(os::GetProcessId()) + "_" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

int RunGame(const fs::path& saveFolder, int frames) {
    return headless::RunGame(NUKU_GAME_EXE, "--frames " + std::to_string(frames) +
                                                " --turbo --wait-loads --seed 1 --save-dir '" +
                                                saveFolder.string() + "'");
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SaveFiles, ShutdownWritesTheThreeFiles) {
    const fs::path save = FreshSaveFolder("fresh");
    ASSERT_EQ(0, RunGame(save, 120));
    const Bytes version = {0xce, 0x01, 0x33, 0xef, 0x5d};
    const Bytes slots = ReadFile(save / "save.dat");
    ASSERT_GT(slots.size(), 100000u);
    EXPECT_EQ(Bytes({0xce, 0x01, 0x33, 0xef, 0x5d, 0xdc, 0x00, 0x25}),
              Bytes(slots.begin(), slots.begin() + 8));
    auto read = std::make_unique<CSaveData>();
    EXPECT_TRUE(read->ReadFrom(slots.data(), slots.size()));

    CGlobalSaveData settings;
    const Bytes global = ReadFile(save / "globalsave.dat");
    ASSERT_TRUE(settings.ReadFrom(global.data(), global.size()));
    EXPECT_EQ(2, settings.PlaySeconds);  // 120 frames
    EXPECT_EQ(65, settings.SeVolume);

    // No stage was started: 453 bytes, every count 0.
    const Bytes result = ReadFile(save / "resultsave2.dat");
    ASSERT_EQ(453u, result.size());
    EXPECT_EQ(version, Bytes(result.begin(), result.begin() + 5));
    EXPECT_FALSE(fs::exists(save / "save.dat.tmp"));
    fs::remove_all(save);
}

TEST(SaveFiles, SettingsCarryOverToTheNextRun) {
    const fs::path save = FreshSaveFolder("carry");
    CGlobalSaveData settings;
    settings.PlaySeconds = 100;
    settings.SeVolume = 30;
    settings.ProgressFlags[7] = 1;
    WriteFile(save / "globalsave.dat", settings.Pack());
    ASSERT_EQ(0, RunGame(save, 60));
    CGlobalSaveData after;
    const Bytes global = ReadFile(save / "globalsave.dat");
    ASSERT_TRUE(after.ReadFrom(global.data(), global.size()));
    EXPECT_EQ(101, after.PlaySeconds);
    EXPECT_EQ(30, after.SeVolume);
    EXPECT_EQ(1, after.ProgressFlags[7]);
    fs::remove_all(save);
}

TEST(SaveFiles, DamagedFilesDoNotStopTheGame) {
    const fs::path save = FreshSaveFolder("damaged");
    const Bytes garbage = {0xce, 0x01, 0x33, 0xef, 0x5d, 0xdd, 0xff, 0xff, 0xff, 0xff, 0xc1};
    WriteFile(save / "save.dat", garbage);
    WriteFile(save / "globalsave.dat", garbage);
    ASSERT_EQ(0, RunGame(save, 30));
    CGlobalSaveData after;
    const Bytes global = ReadFile(save / "globalsave.dat");
    ASSERT_TRUE(after.ReadFrom(global.data(), global.size()));  // replaced by a good file at shutdown
    EXPECT_EQ(65, after.SeVolume);
    const std::string log(std::istreambuf_iterator<char>(std::ifstream(save / "log.txt").rdbuf()), {});
    EXPECT_NE(std::string::npos, log.find("save.dat is of another version or damaged"));
    fs::remove_all(save);
}

// The player's unreadable files outlive the run beside the new ones: a damaged save.dat and a
// globalsave.dat of a newer game (version 20180830, ce 01 33 ef 5e, with an empty record).
TEST(SaveFiles, UnreadableFilesAreKeptByteForByteAfterARun) {
    const fs::path save = FreshSaveFolder("unreadable");
    const Bytes damaged = {0xce, 0x01, 0x33, 0xef, 0x5d, 0xdd, 0xff, 0xff, 0xff, 0xff, 0xc1};
    const Bytes newer = {0xce, 0x01, 0x33, 0xef, 0x5e, 0x90};
    WriteFile(save / "save.dat", damaged);
    WriteFile(save / "globalsave.dat", newer);
    ASSERT_EQ(0, RunGame(save, 30));
    EXPECT_EQ(damaged, ReadFile(save / "save.dat.unreadable"));
    EXPECT_EQ(newer, ReadFile(save / "globalsave.dat.unreadable"));
    CGlobalSaveData after;
    const Bytes global = ReadFile(save / "globalsave.dat");
    EXPECT_TRUE(after.ReadFrom(global.data(), global.size()));
    const std::string log(std::istreambuf_iterator<char>(std::ifstream(save / "log.txt").rdbuf()), {});
    EXPECT_NE(std::string::npos, log.find("save.dat could not be read; kept as "));
    EXPECT_NE(std::string::npos, log.find("globalsave.dat could not be read; kept as "));
    // A second run reads the new files and moves nothing more.
    ASSERT_EQ(0, RunGame(save, 30));
    EXPECT_EQ(damaged, ReadFile(save / "save.dat.unreadable"));
    EXPECT_EQ(newer, ReadFile(save / "globalsave.dat.unreadable"));
    fs::remove_all(save);
}

// A --save-dir that names a plain file: the game runs, every save file says the folder is no folder, the
// file keeps its bytes and nothing is written beside it.
TEST(SaveFiles, ASaveFolderThatIsAFileIsNamedInEveryFailedWrite) {
    const fs::path folder = FreshSaveFolder("notafolder");
    const fs::path file = folder / "save";
    const Bytes inside = {'k', 'e', 'e', 'p'};
    WriteFile(file, inside);
    const fs::path out = folder / "output.txt";
    ASSERT_EQ(
        0, headless::RunGame(NUKU_GAME_EXE,
                             "--frames 60 --turbo --wait-loads --seed 1 --save-dir '" + file.string() + "'",
                             "", "", out.string()));
    const std::string output = headless::ReadAll(out);
    for (const char* name : {"save.dat", "globalsave.dat", "resultsave2.dat"}) {
        const std::string line = "save: could not write " + (file / name).string() + ": the save folder " +
                                 file.string() + " is not a folder (Not a directory); nothing was written\n";
        EXPECT_NE(std::string::npos, output.find(line)) << output;
    }
    EXPECT_EQ(std::string::npos, output.find("previous file")) << output;
    EXPECT_EQ(inside, ReadFile(file));
    EXPECT_EQ(2, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));  // and the output
    fs::remove_all(folder);
}

// Runs the game under a file size limit of `kib` KiB (the shell's `ulimit -f`), its standard output and
// error in `output`; the exit code, 128 + the signal when a signal ended it.
int RunGameUnderFileSizeLimit(int kib, const std::string& env, const std::string& options,
                              const fs::path& output) {
    const headless::GameSanitizerLog sanitizer;
    const std::string cmd = "ulimit -f " + std::to_string(kib) +
                            " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                            sanitizer.Into(std::string(headless::kGameSanitizerOptions) + " " + env) + " '" +
                            NUKU_GAME_EXE + "' " + options + " > '" + output.string() + "' 2>&1";
    const int status = std::system(("sh -c \"" + cmd + "\"").c_str());
    sanitizer.Tell();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A write past the file size limit fails as on a full disk: a save.dat of more than 64 KiB is not
// written (the line on standard error, the previous file kept byte for byte, no temporary file left), the
// smaller files are, the log stops with its line once it reaches its limit, and the game quits with exit 0
// instead of being ended by SIGXFSZ (exit 153 from the shell).
TEST(SaveFiles, AFileSizeLimitFailsTheWriteLikeAFullDisk) {
    const struct {
        int kib;
        const char* env;
        const char* options;
        bool logCut;
    } cases[] = {
        {64, "", "--frames 60", false},
        // A stage trace line every frame: the log reaches 16 KiB within the run.
        {16, "NUKU_TRACE_STAGE=1", "--stage 1:0 --frames 600", true},
    };
    for (const auto& c : cases) {
        const fs::path save = FreshSaveFolder("fsize" + std::to_string(c.kib));
        ASSERT_EQ(0, RunGame(save, 60));
        const Bytes before = ReadFile(save / "save.dat");
        ASSERT_GT(before.size(), 64u * 1024);
        fs::remove(save / "resultsave2.dat");
        const fs::path out = save.parent_path() / (save.filename().string() + ".out");
        const int code = RunGameUnderFileSizeLimit(
            c.kib, c.env,
            std::string(c.options) + " --turbo --wait-loads --seed 1 --save-dir '" + save.string() + "'",
            out);
        const std::string output = headless::ReadAll(out);
        EXPECT_EQ(0, code) << c.kib << " KiB\n" << output;
        EXPECT_NE(std::string::npos, output.find("save: could not write " + (save / "save.dat").string() +
                                                 " (write: File too large); the previous file is kept"))
            << output;
        EXPECT_EQ(before, ReadFile(save / "save.dat"));
        for (const auto& entry : fs::directory_iterator(save))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
        EXPECT_TRUE(fs::exists(save / "resultsave2.dat"));
        CGlobalSaveData settings;
        const Bytes global = ReadFile(save / "globalsave.dat");
        ASSERT_TRUE(settings.ReadFrom(global.data(), global.size()));
        EXPECT_EQ(c.logCut ? 11 : 2, settings.PlaySeconds);  // 60 frames, then 60 or 600 more
        const std::string cut =
            "log: " + (save / "log.txt").string() +
            " cannot be written (File too large); the game runs without its log from here on";
        EXPECT_EQ(c.logCut ? 1 : 0, output.find(cut) == std::string::npos ? 0 : 1) << output;
        if (c.logCut) {
            EXPECT_EQ(output.find(cut), output.rfind(cut)) << output;
        }
        EXPECT_LE(fs::file_size(save / "log.txt"), static_cast<uintmax_t>(c.kib) * 1024);
        fs::remove(out);
        fs::remove_all(save);
    }
}

}  // namespace
