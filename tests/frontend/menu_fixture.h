// Fixture of the title, options and key-configuration tests: recording stand-ins for the menu sounds and
// the two sound groups, a button driver that counts held frames the way the main loop does, and a save
// folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/sound_catalogue_sets.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/sound/sound_player.h"
#include "game/save/save_data.h"
#include "tests/support/game_fixture.h"
#include "tests/support/quiet_sound.h"
#include "tests/support/temp_folder.h"

namespace menutest {

// Every call a stand-in sound received, in order ("titlefocus play", "se-group volume 0.7", ...).
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A sound that only records Play and SetVolume.
class RecordingSound : public testsupport::QuietSound {
public:
    explicit RecordingSound(std::string name) : m_Name(std::move(name)) {}
    void Play() override { Calls().push_back(m_Name + " play"); }
    void PlayLoop() override { Calls().push_back(m_Name + " loop"); }
    void SetVolume(float volume) override {
        Calls().push_back(m_Name + " volume " + std::to_string(static_cast<int>(volume * 100.0f + 0.5f)));
    }

private:
    std::string m_Name;
};

inline int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : Calls()) n += c == call ? 1 : 0;
    return n;
}

class MenuFixture : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Calls().clear();
        g_SaveFolder = m_Folder.WithSlash();
        g_SaveLinks = stSaveLinks{};
        g_SaveLinks.Scene = &g_Scene;
        g_SaveLinks.TitleSlotCursor = nullptr;
        g_SoundEnabled = true;
        g_SePlayerGroup = CreatePlayerGroupe();
        g_VoicePlayerGroup = CreatePlayerGroupe();
        g_SePlayerGroup->Add(&m_SeMember);
        g_VoicePlayerGroup->Add(&m_VoiceMember);
        g_SeTitlefocus = &m_Focus;
        g_SeTitledecide = &m_Decide;
        g_SeMenucancel = &m_Cancel;
        g_SeMenuopen = &m_Open;
        m_Down.clear();
    }
    void TearDown() override {
        // The title music and a run start make real players on the recording kit: release them all.
        for (int s = 0; s < kSoundSetCount; ++s) {
            for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(static_cast<eSoundSet>(s)))
                *e.Global = nullptr;
        }
        g_BgmStream = nullptr;
        g_BgmPlayer.Layers.clear();
        g_BgmPlayer.ActiveLayer = g_BgmPlayer.RequestedLayer = g_BgmPlayer.CurrentId = 0;
        g_BgmPlayer.DeferredId = g_BgmPlayer.LayerRow = 0;
        while (!g_SoundPlayers.empty()) g_SoundPlayers.back()->Release();
        g_SePlayerGroup->Remove(&m_SeMember);
        g_VoicePlayerGroup->Remove(&m_VoiceMember);
        g_SePlayerGroup->Release();
        g_VoicePlayerGroup->Release();
        g_SePlayerGroup = g_VoicePlayerGroup = nullptr;
        g_SoundEnabled = false;
        g_SaveLinks = stSaveLinks{};
        Calls().clear();
        GameFixture::TearDown();
    }

    // Sets player 1's buttons for one frame as the input update and the main loop leave them: the pressed
    // bit on the frame a button goes down (its held counter 0), the counter 1 on the next frame.
    void SetButtons(std::initializer_list<eKeySlot> down) {
        std::set<int> now;
        for (eKeySlot k : down) now.insert(static_cast<int>(k));
        stPadMasks& m = g_Input.players[0];
        m = stPadMasks{};
        for (int k = 0; k < kKeySlotCount; ++k) {
            const bool is = now.count(k) != 0, was = m_Down.count(k) != 0;
            if (is && !was) m.pressed |= 1u << k;
            if (is && was) m.held |= 1u << k;
            g_ButtonHoldFrames[k] = (is && was) ? g_ButtonHoldFrames[k] + 1 : 0;
        }
        m_Down = now;
    }

    // Decoded save.dat of the save folder (all slots zero when it was never written).
    CSaveData ReadSaveFile() const {
        CSaveData d;
        const std::string bytes = ReadFile("save.dat");
        if (!bytes.empty()) {
            EXPECT_TRUE(d.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        }
        return d;
    }
    std::string ReadFile(const std::string& name) const {
        std::string out;
        if (FILE* f = std::fopen((m_Folder / name).c_str(), "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
            std::fclose(f);
        }
        return out;
    }
    bool FileExists(const std::string& name) const { return std::filesystem::exists(m_Folder / name); }

    testsupport::TempFolder m_Folder{"menu"};
    RecordingSound m_Focus{"focus"}, m_Decide{"decide"}, m_Cancel{"cancel"}, m_Open{"menuopen"};
    RecordingSound m_SeMember{"se-group"}, m_VoiceMember{"voice-group"};
    std::set<int> m_Down;
};

}  // namespace menutest
