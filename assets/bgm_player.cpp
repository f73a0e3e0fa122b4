// The BGM player: the number table, layered tracks kept in step, the repeat rule and the Invincible deferral.
#include "assets/bgm_player.h"

#include "platform/kit_core.h"

cBgmPlayer g_BgmPlayer;
stBgmGameLink g_BgmGameLink;

namespace {

constexpr int kInvincibleBgm = 23;
// Every layer switch in the game is this near-instant cut, so the layers stay in step.
constexpr float kLayerFadeSeconds = 0.005f;

stBgmTrackList Single(int number, const char* track, double loopStart = -1, double loopEnd = -1) {
    return {number, false, false, {track}, 1, loopStart, loopEnd};
}
stBgmTrackList Layers2(int number, bool emptyStream, const char* a, const char* b) {
    return {number, true, emptyStream, {a, b}, 2, -1, -1};
}

const std::vector<stBgmTrackList> kBgmTable = {
    Layers2(1, true, "BGM/world01.ogg", "BGM/world01_w.ogg"),
    Single(2, "BGM/water_stage01.ogg"),
    Single(3, "BGM/world03.ogg"),
    Layers2(4, true, "BGM/world04_peruno.ogg", "BGM/world04_peruno_w.ogg"),
    Layers2(5, true, "BGM/sunsetinsummer.ogg", "BGM/sunsetinsummer_w.ogg"),
    Single(6, "BGM/world06.ogg"),
    Single(7, "BGM/water_stage01.ogg"),
    Single(8, "BGM/stageselect.ogg"),
    Layers2(10, false, "BGM/stage_athletic.ogg", "BGM/stage_athletic_w.ogg"),
    {11,
     true,
     false,
     {"BGM/stage_athletic.ogg", "BGM/water_stage01.ogg", "BGM/world04_water.ogg", "BGM/sunsetinsummer.ogg",
      "BGM/utukusisugitasekai.ogg", "BGM/Peruno goes to the moon.ogg"},
     6,
     -1,
     -1},
    Layers2(12, true, "BGM/summerstage01.ogg", "BGM/summerstage01_w.ogg"),
    Layers2(13, false, "BGM/world04_sweet.ogg", "BGM/world04_sweet_w.ogg"),
    Layers2(14, false, "BGM/world04_water.ogg", "BGM/world04_water_w.ogg"),
    Layers2(15, false, "BGM/utukusisugitasekai.ogg", "BGM/utukusisugitasekai_w.ogg"),
    Single(16, "BGM/world06_castle.ogg"),
    Single(17, "BGM/world05_snow.ogg"),
    Single(18, "BGM/world05_snow.ogg"),
    Single(19, "BGM/laststage.ogg"),
    Single(20, "BGM/title.ogg"),
    Single(21, "BGM/talk.ogg", 0.0, 132.683),
    Single(22, "BGM/epiloguetalk.ogg"),
    Single(23, "BGM/invinsible.ogg"),
    Single(24, "BGM/shop.ogg"),
    Single(25, "BGM/stageclear.ogg"),
    Single(26, "BGM/epiloguetalk.ogg"),
    Single(27, "BGM/staffroll.ogg"),
    Single(30, "BGM/boss_world01.ogg"),
    Single(31, "BGM/boss_world02.ogg"),
    Single(32, "BGM/boss_world03.ogg"),
    Single(34, "BGM/boss_world05.ogg", 44.393, 66.59),
    Single(35, "BGM/boss_world06.ogg", 47.117, 120.791),
    Single(40, "BGM/Peruno goes to the moon.ogg"),
};

// A streamed track's player. A track that gives none (missing, or not a sound the kit can open: an empty
// or cut file, a channel count or rate it refuses) plays as silence; `report` logs it, as a sound set logs
// a missing sound. Only a number just chosen reports: asked again, its tracks are loaded again but their
// failure has been said.
SoundPlayer::ISoundPlayer* LoadTrack(const char* path, bool report) {
    SoundPlayer::ISoundPlayer* player = LoadSoundPlayer(path, nullptr, true);
    if (report && g_SoundEnabled && player->IsNull()) KitLog("sounds: failed to load %s", path);
    return player;
}

bool InvincibleRuleApplies() {
    return g_BgmGameLink.InvincibleSelectedInGame && g_BgmGameLink.InvincibleSelectedInGame();
}

float BgmVolume() {
    const int percent = g_BgmGameLink.BgmVolumePercent ? g_BgmGameLink.BgmVolumePercent() : 100;
    return static_cast<float>(percent) / 100.0f;
}

}  // namespace

const std::vector<stBgmTrackList>& GetBgmTrackLists() { return kBgmTable; }

const stBgmTrackList* FindBgmTrackList(int number) {
    for (const auto& row : kBgmTable) {
        if (row.Number == number) return &row;
    }
    return nullptr;
}

cBgmPlayer::~cBgmPlayer() {
    // Program exit: the layers go with the player. Shutdown normally released them already.
    ReleaseLayers();
}

void cBgmPlayer::Play(int number) {
    // Only a number whose music has stopped starts again.
    if (number == CurrentId) {
        if (!g_BgmStream) return;
        if (g_BgmStream->GetState() != SoundPlayer::Stopped) return;
        for (auto* layer : Layers) {
            if (layer->GetState() == SoundPlayer::Playing) return;
        }
    }
    // The invincibility music is not cut off: other requests wait in DeferredId.
    if (InvincibleRuleApplies() && number != kInvincibleBgm) {
        DeferredId = number;
        return;
    }
    if (g_BgmStream) {
        g_BgmStream->Stop();
        g_BgmStream->Release();
        g_BgmStream = nullptr;
    }
    StopLayers();
    ReleaseLayers();

    if (const stBgmTrackList* row = FindBgmTrackList(number)) {
        const bool report = number != CurrentId;
        if (row->Layered) {
            if (row->EmptyStream) g_BgmStream = LoadSoundPlayer("", nullptr, true);
            for (int i = 0; i < row->TrackCount; ++i) AddLayer(LoadTrack(row->Tracks[i], report));
        } else {
            g_BgmStream = LoadTrack(row->Tracks[0], report);
            if (row->LoopStart >= 0) g_BgmStream->SetLoopPointSeconds(row->LoopStart, row->LoopEnd);
        }
    }

    float volume = BgmVolume();
    if (g_BgmStream) g_BgmStream->SetVolume(volume);
    SetVolume(volume);
    CrossFade(kLayerFadeSeconds, 0.0f, static_cast<unsigned>(RequestedLayer));
    if (g_BgmStream) g_BgmStream->PlayLoop();
    for (auto* layer : Layers) layer->PlayLoop();
    CurrentId = number;
}

void cBgmPlayer::SelectLayer(unsigned layer) {
    if (layer < Layers.size()) CrossFade(kLayerFadeSeconds, 0.0f, layer);
    RequestedLayer = static_cast<int>(layer);
    LayerRow = static_cast<int>(layer);
}

void cBgmPlayer::CrossFade(float seconds, float delay, unsigned layer) {
    if (Layers.empty() || layer >= Layers.size()) return;
    // ActiveLayer may be left over from a number with more layers: that layer does not exist here and is
    // skipped.
    bool activeExists = ActiveLayer >= 0 && static_cast<size_t>(ActiveLayer) < Layers.size();
    if (Layers[0]->GetState() == SoundPlayer::Stopped) {
        // A number just loaded: no fade, the levels are set before the layers start together. A fade level
        // alone would not reach the kit volume (the layers had theirs set already), so the levels are set
        // with a zero-length fade, which applies them at once.
        if (activeExists) Layers[ActiveLayer]->FadeTo(0.0f, 0.0f, 0.0f);
        Layers[layer]->FadeTo(0.0f, 0.0f, 1.0f);
    } else {
        if (activeExists) Layers[ActiveLayer]->FadeTo(delay, seconds, 0.0f);
        Layers[layer]->FadeTo(0.0f, seconds, 1.0f);
    }
    ActiveLayer = static_cast<int>(layer);
}

int cBgmPlayer::AddLayer(SoundPlayer::ISoundPlayer* player) {
    player->SetVolume(1.0f);
    Layers.push_back(player);
    int index = static_cast<int>(Layers.size()) - 1;
    player->SetFadeLevel(index == ActiveLayer ? 1.0f : 0.0f);
    return index;
}

void cBgmPlayer::StopLayers() {
    for (auto* layer : Layers) layer->Stop();
}

void cBgmPlayer::ReleaseLayers() {
    for (auto* layer : Layers) {
        layer->Stop();
        layer->Release();
    }
    Layers.clear();
}

void cBgmPlayer::SetVolume(float volume) {
    for (auto* layer : Layers) layer->SetVolume(volume);
}
