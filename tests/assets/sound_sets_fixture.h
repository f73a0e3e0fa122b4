// Test fixture for the sound catalogue and the voice cues on the recording kit: sound on, the two groups,
// every player global null; afterwards every player still alive is released.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/sound_catalogue_sets.h"
#include "engine/resource/async_load_list.h"
#include "engine/sound/sound_player.h"
#include "platform/kit.h"
#include "platform/record/record_kit.h"
#include "platform/record/record_sound.h"

class SoundSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reckit::ResetCore();
        reckit::ResetSound();
        g_SoundEnabled = true;
        g_SePlayerGroup = CreatePlayerGroupe();
        g_VoicePlayerGroup = CreatePlayerGroupe();
        NullAllGlobals();
    }

    void TearDown() override {
        // The load lists never release their players (as in the game): free what is still alive here.
        // (The music players are among them.)
        g_BgmStream = nullptr;
        g_BgmPlayer.Layers.clear();
        while (!g_SoundPlayers.empty()) g_SoundPlayers.back()->Release();
        if (g_SePlayerGroup) g_SePlayerGroup->Release();
        if (g_VoicePlayerGroup) g_VoicePlayerGroup->Release();
        g_SePlayerGroup = nullptr;
        g_VoicePlayerGroup = nullptr;
        NullAllGlobals();
        g_SoundEnabled = false;
    }

    static void NullAllGlobals() {
        for (int s = 0; s < kSoundSetCount; ++s) {
            for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(static_cast<eSoundSet>(s)))
                *e.Global = nullptr;
        }
    }

    // Creates every set, the way a run that reached a world-9 stage has.
    void CreateAllSets() {
        CreateCommonSoundPlayers(commonList);
        CreateInGameSoundPlayers(voiceList);
        CreateMarinVoicePlayers(voiceList);
        CreateAquaVoicePlayers(voiceList);
        CreateLamdaeVoicePlayers(voiceList);
        CreateCoelaVoicePlayers(voiceList);
        CreateCoelaSoundPlayers(voiceList);
    }

    static int HandleOf(SoundPlayer::ISoundPlayer* p) {
        auto* player = dynamic_cast<SoundPlayer::CSoundPlayer*>(p);
        return player ? player->GetHandle() : -1;
    }
    static std::string PathOf(SoundPlayer::ISoundPlayer* p) {
        const reckit::SoundHandleState* s = reckit::FindSound(HandleOf(p));
        return s ? s->path : "";
    }
    // The paths of the handles started since the call list was cleared, in order.
    static std::vector<std::string> PlayedPaths() {
        std::vector<std::string> paths;
        for (const reckit::SoundCall& c : reckit::Sound().calls) {
            if (c.what != "play") continue;
            const reckit::SoundHandleState* s = reckit::FindSound(c.handle);
            paths.push_back(s ? s->path : "?");
        }
        return paths;
    }
    static std::vector<int> CallHandles(const std::string& what) {
        std::vector<int> handles;
        for (const reckit::SoundCall& c : reckit::Sound().calls) {
            if (c.what == what) handles.push_back(c.handle);
        }
        return handles;
    }

    Vorlen::Resource::AsyncLoadResourceList commonList;
    Vorlen::Resource::AsyncLoadResourceList voiceList;
};
