// The sound catalogue against the generated sample game folder: every file the catalogue and the BGM table
// name is there, every player of the common and in-game sets loads on the real kit, and the program started
// headless creates its sets without a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/sound_catalogue_sets.h"
#include "engine/resource/async_load_list.h"
#include "engine/sound/sound_player.h"
#include "platform/kit.h"
#include "platform/os.h"
#include "platform/sdl/worker_queue.h"
#include "tests/headless/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDataFolder = fs::path(NUKU_BINARY_DIR) / "data";

std::vector<eSoundSet> AllSets() {
    return {eSoundSet::Common, eSoundSet::InGame, eSoundSet::Marin,
            eSoundSet::Aqua,   eSoundSet::Lamdae, eSoundSet::Coela};
}

TEST(SoundCatalogueSample, EveryCatalogueAndMusicFileIsInTheSampleFolder) {
    int checked = 0;
    for (eSoundSet set : AllSets()) {
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            const fs::path file = kDataFolder / e.Path;
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            EXPECT_GT(fs::file_size(file), 44u) << file << " (more than a WAV header)";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 550);
    for (const stBgmTrackList& row : GetBgmTrackLists()) {
        for (int i = 0; i < row.TrackCount; ++i) {
            if (row.Tracks[i] == nullptr) continue;
            EXPECT_TRUE(fs::is_regular_file(kDataFolder / row.Tracks[i]))
                << row.Number << " " << row.Tracks[i];
        }
    }
}

// The common and in-game sets created on the real kit from the sample folder, as the game's loaders do:
// every player loads and none fails.
TEST(SoundCatalogueSample, CommonAndInGameSetsLoadEveryPlayerOnTheRealKit) {
    const std::string oldFolder = os::GetCurrentFolder();
    ASSERT_TRUE(os::ChangeCurrentFolder(kDataFolder.string()));
    g_SoundEnabled = true;
    g_SePlayerGroup = CreatePlayerGroupe();
    g_VoicePlayerGroup = CreatePlayerGroupe();
    Vorlen::Resource::AsyncLoadResourceList commonList;
    Vorlen::Resource::AsyncLoadResourceList voiceList;
    CreateCommonSoundPlayers(commonList);
    CreateInGameSoundPlayers(voiceList);
    EXPECT_EQ(commonList.Size(), 200u);
    EXPECT_EQ(voiceList.Size(), 261u);
    bool loaded = false;
    for (int ms = 0; ms < 60000 && !loaded; ms += 10) {
        loaded = commonList.IsAllLoaded() && voiceList.IsAllLoaded();
        if (!loaded) WaitMilliseconds(10);
    }
    ASSERT_TRUE(loaded) << "the sample sounds did not finish loading within a minute";
    for (eSoundSet set : {eSoundSet::Common, eSoundSet::InGame}) {
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            ASSERT_NE(*e.Global, nullptr) << e.Name;
            EXPECT_FALSE((*e.Global)->IsNull()) << e.Path;
            EXPECT_EQ((*e.Global)->GetLoadState(), 0) << e.Path;
            EXPECT_GT((*e.Global)->GetLengthSeconds(), 0.0) << e.Path;
        }
    }
    ReleaseAllSoundPlayers();
    EXPECT_EQ(g_SeJump, nullptr);
    EXPECT_EQ(g_SePlayerGroup, nullptr);
    // What the lists still own (the voices and the replaced common effects) ends here, as with the kit.
    while (!g_SoundPlayers.empty()) g_SoundPlayers.back()->Release();
    g_SoundEnabled = false;
    os::ChangeCurrentFolder(oldFolder);
    // The loads ran on the kit's worker queue, which only a started kit's shutdown stops: its workers go
    // here, not at the program's exit under the leak check.
    sdlkit::KitWorkers().Stop();
}

using headless::ReadLines;

// The program itself, started headless on the sample folder: the sets it has created by the end of the
// run found every file.
TEST(SoundCatalogueSample, HeadlessRunCreatesItsSetsWithNoMissingFile) {
    const fs::path save =
        fs::temp_directory_path() / ("nuku_catalogue_" + std::to_string(os::GetProcessId()));
    fs::remove_all(save);
    EXPECT_EQ(headless::RunGame(NUKU_GAME_EXE, "--frames 120 --turbo --save-dir '" + save.string() + "'"), 0);
    std::vector<std::string> sets;
    for (const std::string& line : ReadLines(save / "log.txt")) {
        EXPECT_NE(line.rfind("sounds: missing ", 0), 0u) << line;
        if (line.rfind("sounds: ", 0) == 0 && line.find(" set: ") != std::string::npos) sets.push_back(line);
    }
    fs::remove_all(save);
    // The game start creates the common set; the in-game set follows once the title hands over.
    ASSERT_FALSE(sets.empty()) << "the game start created no sound set";
    EXPECT_EQ(sets.front(), "sounds: common set: 200 players, 0 missing");
    for (const std::string& line : sets) {
        if (line.rfind("sounds: in-game set:", 0) == 0) {
            EXPECT_EQ(line, "sounds: in-game set: 261 players, 0 missing");
        }
    }
}

}  // namespace
