// The image-set slot map and the bulk loaders of the common, in-game, stage-select, gallery and boss
// phases, with the failure log of their load lists.
#include "assets/asset_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "assets/atlas_tables.h"
#include "assets/sound_catalogue_sets.h"
#include "engine/image_set.h"
#include "engine/resource/async_loader.h"
#include "platform/kit_core.h"
#include "platform/kit_image.h"

using Vorlen::Resource::AsyncLoadResourceList;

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

// A list entry that waits until no held picture is left undecoded.
class HeldPicturesDecoded : public Vorlen::Resource::IAsyncLoader {
public:
    void SetOnComplete(std::function<void()> complete) override { onComplete = std::move(complete); }
    std::function<void()> GetOnComplete() override { return onComplete; }
    void Step() override {}
    int GetState() override { return CountHeldImages() > 0 ? 1 : 0; }

private:
    std::function<void()> onComplete;
};

}  // namespace

const std::vector<int>& TitleImageSlots() {
    // 2 and 3 the title's sheet and picture, 5 the options sheet (also the first-run notice and the key
    // configuration), 87 the menu's rising motes, 231 the loading screen and the wipes, 224 the banner that
    // tells of a failed save.
    static const std::vector<int> slots = {2, 3, 5, 87, 231, 224};
    return slots;
}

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
            // The banner and the talk bar, from the page of 231: the title tells a failed save with it.
            Atlas(224, g_Atlas224, kBilinear, 6),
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
        AddAtlasRun(r, 223, 223, kBilinear, 6);
        // 224 belongs to the common images.
        AddAtlasRun(r, 225, 227, kBilinear, 6);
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

void RequestCommonImages(AsyncLoadResourceList& list) {
    UseAsyncLoads();
    const std::vector<int>& title = TitleImageSlots();
    const int holding = GetImageHoldEnabled();
    for (const stSlotRegistration& reg : CommonImageRegistrations()) {
        const bool drawnByTitle = std::find(title.begin(), title.end(), reg.slot) != title.end();
        SetImageHoldEnabled(HoldingPicturesForPlay() && !drawnByTitle ? 1 : 0);
        RequestSlot(list, reg);
    }
    SetImageHoldEnabled(holding);
    WatchLoadFailures(list, "common images");
}

const std::vector<stSlotRegistration>& GameStartImageRegistrations() {
    static const std::vector<stSlotRegistration> regs = {
        Image(0, "img/system/loading.png", kNearest, 1),
        Image(28, "img/system/wipe.png", kNearest, 1),
        Image(57, "img/addeffect.png", kBilinear, 2),
    };
    return regs;
}

void RequestGameStartImages(AsyncLoadResourceList& list) {
    for (const stSlotRegistration& reg : GameStartImageRegistrations()) {
        if (reg.slot < 0 || static_cast<std::size_t>(reg.slot) >= g_ImageSets.size()) continue;
        stImageSet& set = g_ImageSets[reg.slot];
        LoadImageSet(reg.path, &set, reg.bilinear, reg.blend, g_TransColor);
        WatchOwnedImage(list, reg.path, set.handles.empty() ? -1 : set.handles[0]);
    }
    WatchLoadFailures(list, "game start images");
}

void RequestGameImages(AsyncLoadResourceList& list) {
    UseAsyncLoads();
    // The pictures held since the start decode now, and the in-game scene waits for them with its own.
    DecodePicturesForPlay();
    list.Emplace(std::shared_ptr<Vorlen::Resource::IAsyncLoader>(std::make_shared<HeldPicturesDecoded>()),
                 std::function<void(bool)>(), std::function<void(bool)>());
    for (const stSlotRegistration& reg : GameImageRegistrations()) RequestSlot(list, reg);
    WatchLoadFailures(list, "in-game images");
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

void RequestBossSet(eBossSet set, AsyncLoadResourceList& imageList, AsyncLoadResourceList& soundList) {
    struct stBossSet {
        const char* phase;
        void (*createVoices)(AsyncLoadResourceList&);
        const std::vector<stSlotRegistration>& (*registrations)();
        void (*createAfter)(AsyncLoadResourceList&);  // after the sprites are requested, or null
    };
    // The coela set also brings its one sound effect, created after the sprites are requested.
    static const stBossSet kSets[] = {
        {"marin set", CreateMarinVoicePlayers, MarinSetRegistrations, nullptr},
        {"aqua set", CreateAquaVoicePlayers, AquaSetRegistrations, nullptr},
        {"lamdae set", CreateLamdaeVoicePlayers, LamdaeSetRegistrations, nullptr},
        {"coela set", CreateCoelaVoicePlayers, CoelaSetRegistrations, CreateCoelaSoundPlayers},
    };
    const int index = static_cast<int>(set);
    if (index < 0 || index >= 4) return;
    const stBossSet& b = kSets[index];
    UseAsyncLoads();
    b.createVoices(soundList);
    for (const stSlotRegistration& reg : b.registrations()) RequestSlot(imageList, reg);
    WatchLoadFailures(imageList, b.phase);
    if (b.createAfter) b.createAfter(soundList);
}
