// The stage background selector: background numbers, their sheets in image set 11 and the layer
// switches, sizes, tints and alphas.
#include "game/stage/stage_background.h"

#include <memory>

#include "assets/atlas_tables.h"
#include "assets/slot_request.h"
#include "engine/image_set.h"
#include "engine/resource/resource_cache.h"
#include "engine/scene.h"
#include "frontend/stage_select.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/state/game_state.h"
#include "platform/kit_core.h"

cStageBackground g_StageBackground;

namespace {

constexpr int kBackgroundSet = 11;
constexpr int kEffectSet = 19;
// Emptied whenever the background changes, in this order.
constexpr int kReleasedSets[] = {16, 15, 14, 13, 12, 11, 19, 59};

constexpr float kDefaultLayerSize = 2048.0f;
constexpr float kTallFarHeight = 1024.0f;

// One background number: its sheet (or none), the mid-layer switch and the far height it starts with.
struct stBackgroundRow {
    int number;
    const stAtlasTable* sheet;  // null: no sheet (a plain picture or nothing)
    bool midLayer;
    bool tallFar;  // far layer 1024 high until the sheet says otherwise
};

const stBackgroundRow* FindRow(int number) {
    static const stBackgroundRow kRows[] = {
        {0, &g_AtlasBg01, false, false},    {10, &g_AtlasBg01, false, false},
        {20, &g_AtlasBg02, true, false},    {30, &g_AtlasBg03, true, true},
        {31, &g_AtlasBg03_2, true, true},   {40, &g_AtlasBg04, false, false},
        {41, &g_AtlasBg04_2, false, false}, {42, &g_AtlasBg04_3, false, false},
        {43, &g_AtlasBg04_4, false, false}, {50, &g_AtlasBg05, false, false},
        {60, &g_AtlasBg06, true, false},    {61, &g_AtlasBg06_2, true, false},
        {70, nullptr, false, false},        {100, &g_AtlasBg10, false, true},
        {110, &g_AtlasBg11, false, true},   {120, &g_AtlasBg12, false, true},
        {150, &g_AtlasBg15, true, false},   {11, nullptr, false, false},
        {80, nullptr, false, false},        {90, nullptr, false, false},
    };
    for (const stBackgroundRow& row : kRows) {
        if (row.number == number) return &row;
    }
    return nullptr;
}

// Reads the drawn size of entry `entry` of set 11 into a layer; an unreadable size keeps the old one.
void ReadLayerSize(int layer, unsigned entry) {
    int width = 0, height = 0;
    if (GetImageSetEntrySize(kBackgroundSet, &width, &height, entry)) {
        g_Map.LayerSize[layer].Width = static_cast<float>(width);
        g_Map.LayerSize[layer].Height = static_cast<float>(height);
    }
}

// Background 70 is a plain picture whose size is known only once it has arrived: one more cache
// reference to it sits on the stage list, and when the list sees it loaded the far layer takes its size
// (the size read at selection time fails while the picture is still loading). The entry gives its
// reference back when the list is released.
void TakeFarSizeOnArrival(Vorlen::Resource::AsyncLoadResourceList& list, const char* path) {
    const int handle = Vorlen::Resource::LoadCachedResource(CacheLoadImage, CacheDeleteImage, path);
    list.Emplace(
        handle,
        [handle](bool success) {
            if (!success || g_StageBackground.LoadedBackground != 70) return;
            if (g_ImageSets.size() <= static_cast<std::size_t>(kBackgroundSet)) return;
            const stImageSet& set = g_ImageSets[kBackgroundSet];
            if (set.atlas || set.handles.empty() || set.handles[0] != handle) return;
            ReadLayerSize(FarLayer, 0);
        },
        std::function<void(bool)>());
}

void ApplyRow(const stBackgroundRow& row) {
    Vorlen::Resource::AsyncLoadResourceList& list = g_GameState.StageLoadList;
    g_Stage.MidLayerEnabled = row.midLayer ? 1 : 0;
    g_Stage.NearLayerEnabled = 0;
    if (row.tallFar) g_Map.LayerSize[FarLayer].Height = kTallFarHeight;
    if (row.number == 150) {
        g_Stage.FarLayerY = 1024.0f;
        g_Stage.LayerAlpha[MidLayer] = 40;
    }
    SetAsyncLoadEnabled(1);
    if (row.sheet) RequestSlot(list, {kBackgroundSet, nullptr, row.sheet, false, 6});
    if (row.number == 0) RequestSlot(list, {kEffectSet, "img/bg/bg_effect_01.png", nullptr, true, 2});
    if (row.number == 70) {
        RequestSlot(list, {kBackgroundSet, "img/bg/BG_07_b.png", nullptr, true, 6});
        TakeFarSizeOnArrival(list, "img/bg/BG_07_b.png");
    }
    if (row.sheet || row.number == 0 || row.number == 70) WatchLoadFailures(list, "background");
}

}  // namespace

void cStageBackground::SetBackground(int number) {
    for (int layer : {FarLayer, MidLayer}) {
        g_Stage.LayerRed[layer] = 64;
        g_Stage.LayerGreen[layer] = 64;
        g_Stage.LayerBlue[layer] = 64;
    }
    FrameCounter = 0;

    if (number != LoadedBackground) {
        CurrentBackground = number;
        LoadedBackground = number;
        for (int layer = 0; layer < 3; ++layer) {
            g_Map.LayerSize[layer].Width = kDefaultLayerSize;
            g_Map.LayerSize[layer].Height = kDefaultLayerSize;
            g_Stage.LayerAlpha[layer] = 255;
        }
        if (g_Scene == eScene::StageSelect) {
            g_StageSelect.ImagesReady = false;
        } else {
            g_GameState.StageImagesReady = false;
        }
        for (int set : kReleasedSets) {
            if (static_cast<std::size_t>(set) < g_ImageSets.size()) ReleaseImageSet(&g_ImageSets[set]);
        }
        if (const stBackgroundRow* row = FindRow(number)) {
            ApplyRow(*row);
        } else {
            KitLog("assets: background %d is not known; nothing loaded", number);
        }
    }

    ReadLayerSize(FarLayer, 0);
    if (g_Stage.MidLayerEnabled) ReadLayerSize(MidLayer, 1);
    if (g_Stage.NearLayerEnabled) ReadLayerSize(NearLayer, 2);
}
