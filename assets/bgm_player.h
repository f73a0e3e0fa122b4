// The BGM player: all music goes through g_BgmPlayer, addressed by BGM number 0 to 40. A number is one
// streamed track (in g_BgmStream) or a set of layered tracks that start together and loop in step, of which
// one is heard at a time; SelectLayer switches between them with a 5 ms cross-fade.
#pragma once

#include <vector>

#include "engine/sound/sound_player.h"

// One row of the BGM number table.
struct stBgmTrackList {
    int Number;
    bool Layered;           // false: one track into g_BgmStream
    bool EmptyStream;       // layered with an empty (null) single-track player beside the layers
    const char* Tracks[6];  // in layer order, unused entries null
    int TrackCount;
    double LoopStart;  // seconds; -1 without a loop-back point
    double LoopEnd;    // seconds; handed over with the start and not applied
};

class cBgmPlayer {
public:
    cBgmPlayer() = default;
    ~cBgmPlayer();
    cBgmPlayer(const cBgmPlayer&) = delete;
    cBgmPlayer& operator=(const cBgmPlayer&) = delete;

    // Starts a BGM number (0 or an unknown number: silence). A number equal to CurrentId starts again only
    // once its music has stopped. While the Invincible spell is selected in the in-game scene, every number
    // but 23 is only remembered in DeferredId.
    void Play(int number);
    // Cross-fades to layer (5 ms) when it exists; in any case the layer is remembered for the next number.
    void SelectLayer(unsigned layer);
    // Makes layer the audible one: the active layer fades out after delay seconds, layer fades in (seconds).
    void CrossFade(float seconds, float delay, unsigned layer);
    // Appends a layer player (owned from now on); returns its index.
    int AddLayer(SoundPlayer::ISoundPlayer* player);
    // Stop on every layer.
    void StopLayers();
    // Stop and Release on every layer, then empties the list (the layer indexes and numbers stay).
    void ReleaseLayers();
    // SetVolume on every layer (0 to 1).
    void SetVolume(float volume);

    std::vector<SoundPlayer::ISoundPlayer*> Layers;
    int ActiveLayer = 0;
    int RequestedLayer = 0;
    int CurrentId = 0;
    int DeferredId = 0;
    int LayerRow = 0;
};

extern cBgmPlayer g_BgmPlayer;

// The BGM number table row of number, or null for a number that plays nothing.
const stBgmTrackList* FindBgmTrackList(int number);
// Every row of the table (for the sound maker and the tests).
const std::vector<stBgmTrackList>& GetBgmTrackLists();

// What the BGM player reads of the game: whether the Invincible rule applies now (the selected spell is
// Invincible and the scene is the in-game scene), and the BGM volume setting 0 to 100. The app fills it
// at start-up (LinkLayers) from the game's state; left null, the rule never applies and the volume is
// full. Tests put their own functions here.
struct stBgmGameLink {
    bool (*InvincibleSelectedInGame)() = nullptr;
    int (*BgmVolumePercent)() = nullptr;
};
extern stBgmGameLink g_BgmGameLink;
