// The image-set slot map and the bulk loaders of the common, in-game, stage-select, gallery and boss
// phases, with the failure log of their load lists.
#include "assets/asset_loader.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "assets/atlas_tables.h"
#include "assets/sound_catalogue_sets.h"
#include "engine/image_set.h"
#include "frontend/title.h"
#include "game/game_state.h"
#include "platform/kit_core.h"

using Vorlen::Resource::AsyncLoadResourceList;

bool g_InGameSoundsCreated = false;

namespace {

// The atlas table that fills slot `slot` under the house naming ("g_Atlas" and the three-digit slot).
const stAtlasTable* AtlasOfSlot(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "g_Atlas%03d", slot);
    for (const stNamedAtlasTable& named : g_AtlasTables) {
        if (std::strcmp(named.name, name) == 0) return named.table;
    }
    KitLog("assets: no atlas table %s", name);
    return nullptr;
}

stSlotRegistration Image(int slot, const char* path, bool bilinear, int blend) {
    return {slot, path, nullptr, bilinear, blend};
}

stSlotRegistration Atlas(int slot, const stAtlasTable& table, bool bilinear, int blend) {
    return {slot, nullptr, &table, bilinear, blend};
}

// Slots first..last, each the atlas named after its own slot.
void AddAtlasRun(std::vector<stSlotRegistration>& out, int first, int last, bool bilinear, int blend) {
    for (int slot = first; slot <= last; ++slot) {
        if (const stAtlasTable* table = AtlasOfSlot(slot))
            out.push_back({slot, nullptr, table, bilinear, blend});
    }
}

constexpr bool kNearest = false;
constexpr bool kBilinear = true;

// A boss set's sheets (nearest, blend 6), each named after its slot: the runs first..last in order.
std::vector<stSlotRegistration> BossSheets(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<stSlotRegistration> r;
    for (const auto& [first, last] : runs) AddAtlasRun(r, first, last, kNearest, 6);
    return r;
}

// The loaders request in the background: they switch the kit's asynchronous loading on and leave it on
// (the sound loaders do the same; the game start's next pictures then load in the background too).
void UseAsyncLoads() { SetAsyncLoadEnabled(1); }

}  // namespace

const std::vector<stSlotRegistration>& CommonImageRegistrations() {
    static const std::vector<stSlotRegistration> regs = [] {
        std::vector<stSlotRegistration> r = {
            Image(2, "img/system/title_set.png", kBilinear, 1),
            Image(3, "img/system/title_bg.png", kBilinear, 1),
            Image(5, "img/system/config.png", kBilinear, 1),
            Image(10, "img/system/result_set.png", kBilinear, 1),
            Image(33, "img/dot/peruno.png", kNearest, 6),
            Image(39, "img/dot/object.png", kBilinear, 1),
            Atlas(231, g_Atlas231, kBilinear, 6),
            Atlas(87, g_Atlas087, kBilinear, 7),
            Image(7, "img/system/collection_bg.png", kBilinear, 1),
            Image(8, "img/system/collection_base.png", kBilinear, 1),
            Image(9, "img/system/collection_star.png", kBilinear, 1),
        };
        AddAtlasRun(r, 240, 246, kBilinear, 6);
        return r;
    }();
    return regs;
}

const std::vector<stSlotRegistration>& GameImageRegistrations() {
    static const std::vector<stSlotRegistration> regs = [] {
        std::vector<stSlotRegistration> r = {
            Image(44, "img/system/main_set.png", kBilinear, 1),
            Image(52, "img/system/stageclear.png", kBilinear, 1),
            Image(53, "img/system/stageclear_effect.png", kBilinear, 6),
            Image(54, "img/system/stageresult.png", kBilinear, 1),
            Image(26, "img/dot/mapchip.png", kNearest, 1),
            Image(56, "img/addeffect.png", kBilinear, 2),
            Image(40, "img/dot/enemybullet.png", kBilinear, 1),
            Image(45, "img/system/magic.png", kBilinear, 6),
            Image(17, "img/dot/water.png", kBilinear, 1),
            Image(18, "img/dot/water.png", kBilinear, 1),
            Image(37, "img/dot/commonenemy.png", kNearest, 6),
            Image(38, "img/dot/sakana_set.png", kNearest, 6),
            // The six backgrounds that also have a slot of their own.
            Atlas(20, g_AtlasBg01, kNearest, 6),
            Atlas(21, g_AtlasBg03_2, kNearest, 6),
            Atlas(22, g_AtlasBg04, kNearest, 6),
            Atlas(23, g_AtlasBg10, kNearest, 6),
            Atlas(24, g_AtlasBg11, kNearest, 6),
            Atlas(25, g_AtlasBg12, kNearest, 6),
        };
        // The sprite sheets on the dot page.
        AddAtlasRun(r, 66, 68, kNearest, 6);
        AddAtlasRun(r, 70, 70, kBilinear, 6);
        AddAtlasRun(r, 71, 71, kNearest, 6);
        AddAtlasRun(r, 72, 72, kBilinear, 7);
        AddAtlasRun(r, 73, 73, kNearest, 6);
        AddAtlasRun(r, 74, 76, kNearest, 7);
        AddAtlasRun(r, 77, 77, kNearest, 6);
        AddAtlasRun(r, 78, 78, kNearest, 7);
        AddAtlasRun(r, 79, 79, kBilinear, 6);
        r.push_back(Atlas(80, g_Atlas079, kBilinear, 7));  // the same sprites, added on
        AddAtlasRun(r, 81, 81, kBilinear, 7);
        r.push_back(Atlas(82, g_Atlas081, kBilinear, 6));  // the same sprites, blended normally
        AddAtlasRun(r, 83, 83, kBilinear, 6);
        AddAtlasRun(r, 84, 86, kBilinear, 7);
        // 87 belongs to the common images.
        AddAtlasRun(r, 88, 88, kBilinear, 6);
        AddAtlasRun(r, 89, 89, kBilinear, 7);
        AddAtlasRun(r, 90, 90, kBilinear, 6);
        AddAtlasRun(r, 91, 94, kBilinear, 7);
        AddAtlasRun(r, 95, 96, kBilinear, 6);
        AddAtlasRun(r, 97, 97, kBilinear, 7);
        AddAtlasRun(r, 98, 99, kBilinear, 6);
        AddAtlasRun(r, 100, 130, kNearest, 6);
        AddAtlasRun(r, 131, 152, kBilinear, 6);
        AddAtlasRun(r, 153, 153, kNearest, 6);
        AddAtlasRun(r, 154, 155, kBilinear, 6);
        AddAtlasRun(r, 156, 164, kNearest, 6);
        r.push_back(Atlas(165, g_Atlas067, kNearest, 6));  // a second set of slot 67's sheet
        AddAtlasRun(r, 166, 166, kNearest, 6);
        AddAtlasRun(r, 167, 167, kBilinear, 6);
        AddAtlasRun(r, 168, 173, kNearest, 6);
        AddAtlasRun(r, 174, 176, kBilinear, 6);
        r.push_back(Atlas(177, g_Atlas176, kBilinear, 7));  // slot 176's sheet, added on
        // 178 comes with the lamdae set.
        AddAtlasRun(r, 179, 179, kNearest, 6);
        // The system sheets.
        AddAtlasRun(r, 221, 222, kNearest, 6);
        AddAtlasRun(r, 223, 227, kBilinear, 6);
        AddAtlasRun(r, 228, 229, kNearest, 6);
        AddAtlasRun(r, 230, 230, kBilinear, 6);
        // 231 belongs to the common images.
        AddAtlasRun(r, 232, 233, kNearest, 6);
        AddAtlasRun(r, 234, 239, kBilinear, 6);
        return r;
    }();
    return regs;
}

const std::vector<stSlotRegistration>& StageSelectImageRegistrations() {
    static const std::vector<stSlotRegistration> regs = [] {
        std::vector<stSlotRegistration> r = {
            Image(50, "img/system/stageselect_system.png", kBilinear, 1),
            Image(48, "img/stageselect/stageselect_bg01.png", kBilinear, 1),
        };
        AddAtlasRun(r, 212, 212, kBilinear, 6);
        AddAtlasRun(r, 213, 213, kNearest, 6);
        AddAtlasRun(r, 214, 220, kBilinear, 6);
        AddAtlasRun(r, 267, 269, kBilinear, 6);
        return r;
    }();
    return regs;
}

const std::vector<stSlotRegistration>& GalleryImageRegistrations() {
    static const std::vector<stSlotRegistration> regs = {
        Image(247, "talk/bg/cutin01.png", kNearest, 1),
        Image(248, "talk/bg/cutin02.png", kNearest, 1),
        Image(249, "talk/bg/cutin03.png", kNearest, 1),
        Image(250, "talk/bg/cutin04.png", kNearest, 1),
        Image(251, "talk/bg/cutin05.png", kNearest, 1),
        Image(252, "talk/bg/cutin06.png", kNearest, 1),
        Image(253, "talk/bg/cutin07.png", kNearest, 1),
        Image(254, "talk/bg/cutin08.png", kNearest, 1),
        Image(255, "talk/bg/cutin09.png", kNearest, 1),
        Image(256, "img/system/special_stand/jaket.png", kNearest, 1),
        Image(257, "img/system/special_stand/stand_peruno.png", kNearest, 1),
        Image(258, "img/system/special_stand/stand_marin.png", kNearest, 1),
        Image(259, "img/system/special_stand/stand_aqua.png", kNearest, 1),
        Image(260, "img/system/special_stand/stand_lamdae.png", kNearest, 1),
        Image(261, "img/system/special_stand/stand_coela.png", kNearest, 1),
    };
    return regs;
}

const std::vector<stSlotRegistration>& MarinSetRegistrations() {
    static const std::vector<stSlotRegistration> regs = BossSheets({{180, 186}});
    return regs;
}

const std::vector<stSlotRegistration>& AquaSetRegistrations() {
    static const std::vector<stSlotRegistration> regs = BossSheets({{187, 193}});
    return regs;
}

const std::vector<stSlotRegistration>& LamdaeSetRegistrations() {
    // 178: the lamdae sprites kept on the dot page, after the set's own sheets.
    static const std::vector<stSlotRegistration> regs = BossSheets({{194, 202}, {178, 178}});
    return regs;
}

const std::vector<stSlotRegistration>& CoelaSetRegistrations() {
    static const std::vector<stSlotRegistration> regs = BossSheets({{203, 211}});
    return regs;
}

void LoadCommonResources() {
    g_Title.CommonImagesReady = false;
    UseAsyncLoads();
    for (const stSlotRegistration& reg : CommonImageRegistrations())
        RequestSlot(g_Title.CommonImageList, reg);
    WatchLoadFailures(g_Title.CommonImageList, "common images");
    if (!g_Title.CommonSoundsLoaded) {
        CreateCommonSoundPlayers(g_Title.CommonSoundList);
        g_Title.CommonSoundsLoaded = true;
    }
}

void LoadGameResources() {
    g_GameState.StageImagesReady = false;
    UseAsyncLoads();
    for (const stSlotRegistration& reg : GameImageRegistrations())
        RequestSlot(g_GameState.StageLoadList, reg);
    WatchLoadFailures(g_GameState.StageLoadList, "in-game images");
    if (!g_InGameSoundsCreated) {
        CreateInGameSoundPlayers(g_GameState.VoiceLoadList);
        g_InGameSoundsCreated = true;
    }
}

void RequestStageSelectImages(AsyncLoadResourceList& list) {
    UseAsyncLoads();
    for (const stSlotRegistration& reg : StageSelectImageRegistrations()) RequestSlot(list, reg);
    WatchLoadFailures(list, "stage select images");
}

void LoadGalleryImages() {
    // The gallery shows its pictures the frame it opens: read them at once.
    const int previous = GetAsyncLoadEnabled();
    SetAsyncLoadEnabled(0);
    for (const stSlotRegistration& reg : GalleryImageRegistrations()) {
        if (reg.slot < 0 || static_cast<std::size_t>(reg.slot) >= g_ImageSets.size()) continue;
        if (!LoadImageSet(reg.path, &g_ImageSets[reg.slot], reg.bilinear, reg.blend, g_TransColor)) {
            KitLog("assets: failed to load %s", reg.path);
        }
    }
    SetAsyncLoadEnabled(previous);
}

void ReleaseGalleryImages() {
    for (const stSlotRegistration& reg : GalleryImageRegistrations()) {
        if (reg.slot >= 0 && static_cast<std::size_t>(reg.slot) < g_ImageSets.size()) {
            ReleaseImageSet(&g_ImageSets[reg.slot]);
        }
    }
}

namespace {

// The common steps of a boss set: once per run, hold the stage until its sprites are in.
void LoadBossSet(uint8_t& loadedFlag, const char* phase, void (*createVoices)(AsyncLoadResourceList&),
                 const std::vector<stSlotRegistration>& regs, void (*createAfter)(AsyncLoadResourceList&)) {
    if (loadedFlag) return;
    g_GameState.StageImagesReady = false;
    loadedFlag = 1;
    UseAsyncLoads();
    createVoices(g_GameState.VoiceLoadList);
    for (const stSlotRegistration& reg : regs) RequestSlot(g_GameState.StageLoadList, reg);
    WatchLoadFailures(g_GameState.StageLoadList, phase);
    if (createAfter) createAfter(g_GameState.VoiceLoadList);
}

}  // namespace

void cGameState::LoadMarinVoices() {
    LoadBossSet(MarinSetLoaded, "marin set", CreateMarinVoicePlayers, MarinSetRegistrations(), nullptr);
}

void cGameState::LoadAquaVoices() {
    LoadBossSet(AquaSetLoaded, "aqua set", CreateAquaVoicePlayers, AquaSetRegistrations(), nullptr);
}

void cGameState::LoadLamdaeVoices() {
    LoadBossSet(LamdaeSetLoaded, "lamdae set", CreateLamdaeVoicePlayers, LamdaeSetRegistrations(), nullptr);
}

void cGameState::LoadCoelaVoices() {
    // The coela set also brings its one sound effect, created after the sprites are requested.
    LoadBossSet(CoelaSetLoaded, "coela set", CreateCoelaVoicePlayers, CoelaSetRegistrations(),
                CreateCoelaSoundPlayers);
}

void LoadBossSetsForWorld(int world) {
    cGameState& state = g_GameState;
    switch (world) {
        case 1:
            state.LoadMarinVoices();
            state.LoadAquaVoices();
            state.LoadLamdaeVoices();
            break;
        case 2:
            state.LoadAquaVoices();
            break;
        case 3:
            state.LoadMarinVoices();
            state.LoadAquaVoices();
            state.LoadLamdaeVoices();
            state.LoadAquaVoices();  // asked for twice; the second call finds its flag set
            break;
        case 5:
            state.LoadLamdaeVoices();
            break;
        case 6:
            state.LoadLamdaeVoices();
            state.LoadCoelaVoices();
            break;
        case 9:
            state.LoadMarinVoices();
            state.LoadAquaVoices();
            state.LoadLamdaeVoices();
            state.LoadCoelaVoices();
            break;
        default:  // the world map (0) and worlds 4, 7, 8 have no boss set
            break;
    }
}
