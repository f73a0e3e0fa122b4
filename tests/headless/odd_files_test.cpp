// Files of the wrong kind where the game reads or appends: a named pipe without a writer, and a link to
// /dev/zero, in the game folder (archive, font, pictures, sounds, scripts, character settings, the share
// library, the updater's files) and in the save folder (key map, share settings, log). The game must start,
// play its frames and quit as when the file is missing, and say what it refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/os.h"
#include "tests/headless/run_game.h"

namespace {

namespace fs = std::filesystem;

using headless::kRunTimedOut;
using headless::ReadAll;
using headless::RunGameWithin;

// A run here starts the game and plays 60 frames: about a second on an idle machine, half a minute at
// most on a loaded one. A run that blocks on the file never ends: it is stopped after this and fails.
constexpr int kRunSeconds = 300;
constexpr int kFrames = 60;

enum class eOddFile { Fifo, LinkToDevZero };

struct stPlace {
    const char* name;  // for the test's name
    const char*
        path;  // below the test's folder: "game/..." beside the executable, "save/..." the save folder
    const char* options;  // further options of the run
    const char* refusal;  // a piece of the refusal's line: in the log, on standard error for the log itself
    bool shareLibrary;    // the stand-in share library beside the game (so share.ini is read)
};

// The files each reader opens at the start of a run (or of --talk 0's first frames).
const stPlace kPlaces[] = {
    {"Archive", "game/data2.bin", "", "data2.bin ignored (not a plain file)", false},
    {"Font", "game/data/font.lfw", "", "file: data/font.lfw ignored (not a plain file)", false},
    {"TgaPicture", "game/data/font_config_00.tga", "",
     "file: data/font_config_00.tga ignored (not a plain file)", false},
    {"PngPicture", "game/data/talk/talksystem.png", "",
     "file: data/talk/talksystem.png ignored (not a plain file)", false},
    {"WavSound", "game/data/SE/menuopen.wav", "", "file: data/SE/menuopen.wav ignored (not a plain file)",
     false},
    {"OggMusic", "game/data/BGM/title.ogg", "", "file: data/BGM/title.ogg ignored (not a plain file)", false},
    {"CompiledScript", "game/data/talk/script/lib.bin", "--talk 0",
     "file: data/talk/script/lib.bin ignored (not a plain file)", false},
    {"Script", "game/data/talk/script/regData.lua", "--talk 0",
     "file: data/talk/script/regData.lua ignored (not a plain file)", false},
    {"CharacterSettings", "game/data/talk/chara/kiri/setting.xml", "--talk 0",
     "file: data/talk/chara/kiri/setting.xml ignored (not a plain file)", false},
    {"ShareLibrary", "game/TwitterPost.so", "", "TwitterPost.so not loaded (not a plain file)", false},
    {"UpdaterUrl", "game/UpdateURL.dat", "", "UpdateURL.dat not created (not a plain file)", false},
    {"KeyMap", "save/KeyMap.ini", "", "KeyMap.ini not read (not a plain file); the default bindings are used",
     false},
    {"ShareSettings", "save/share.ini", "", "share.ini not read (not a plain file)", true},
    {"Log", "save/log.txt", "", "log.txt cannot be written (not a plain file); the game runs without its log",
     false},
};

// How gtest names a place in its messages.
void PrintTo(const stPlace& place, std::ostream* out) { *out << place.path; }
void PrintTo(eOddFile kind, std::ostream* out) {
    *out << (kind == eOddFile::Fifo ? "named pipe" : "link to /dev/zero");
}

using OddFileCase = std::tuple<stPlace, eOddFile>;

class OddFileTest : public ::testing::TestWithParam<OddFileCase> {
protected:
    void SetUp() override {
        const auto& [place, kind] = GetParam();
        root_ = fs::temp_directory_path() / ("nuku_odd_" + std::to_string(os::GetProcessId()) + "_" +
                                             place.name + (kind == eOddFile::Fifo ? "_fifo" : "_zero"));
        fs::remove_all(root_);
        fs::create_directories(root_ / "game");
        fs::create_directories(root_ / "save");
        // The executable is copied (the game's folder is the executable's own); the game data is linked file
        // by file, so any one of them can be replaced.
        fs::copy_file(NUKU_GAME_EXE, root_ / "game" / "nukunuku");
        const fs::path build = NUKU_BINARY_DIR;
        fs::create_symlink(build / "data2.bin", root_ / "game" / "data2.bin");
        fs::create_directories(root_ / "game" / "data");
        for (const auto& entry : fs::recursive_directory_iterator(build / "data")) {
            const fs::path target = root_ / "game" / fs::relative(entry.path(), build);
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else {
                fs::create_symlink(entry.path(), target);
            }
        }
        if (place.shareLibrary) fs::copy_file(NUKU_SHARE_STUB, root_ / "game" / "TwitterPost.so");
        const fs::path odd = root_ / place.path;
        fs::remove(odd);
        if (kind == eOddFile::Fifo) {
            ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0) << odd;
        } else {
            fs::create_symlink("/dev/zero", odd);
        }
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(OddFileTest, IsRefusedWithALineAndTheRunEndsNormally) {
    const stPlace& place = std::get<0>(GetParam());
    const fs::path save = root_ / "save";
    const fs::path err = root_ / "stderr.txt";
    const int code = RunGameWithin(
        kRunSeconds, (root_ / "game" / "nukunuku").string(),
        "--frames " + std::to_string(kFrames) + " --turbo --save-dir " + save.string() + " " + place.options,
        "NUKU_SHARE_CONSUMER_KEY= NUKU_SHARE_CONSUMER_SECRET=", root_.string(), err.string());
    ASSERT_NE(code, kRunTimedOut) << "the run did not end within " << kRunSeconds << " s";
    EXPECT_EQ(code, 0) << ReadAll(err);
    // The shutdown ran to its end: it writes the settings file.
    EXPECT_TRUE(fs::is_regular_file(save / "globalsave.dat"));
    if (std::string(place.path) == "save/log.txt") {
        const std::string said = ReadAll(err);
        const size_t first = said.find(place.refusal);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(place.refusal, first + 1), std::string::npos) << "said more than once:\n" << said;
        return;
    }
    const std::string log = ReadAll(save / "log.txt");
    EXPECT_NE(log.find(place.refusal), std::string::npos) << log;
    EXPECT_NE(log.find("shell: framework shutdown: kit"), std::string::npos) << log;
}

std::string CaseName(const ::testing::TestParamInfo<OddFileCase>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == eOddFile::Fifo ? "AsNamedPipe" : "AsLinkToDevZero");
}

INSTANTIATE_TEST_SUITE_P(Places, OddFileTest,
                         ::testing::Combine(::testing::ValuesIn(kPlaces),
                                            ::testing::Values(eOddFile::Fifo, eOddFile::LinkToDevZero)),
                         CaseName);

}  // namespace
