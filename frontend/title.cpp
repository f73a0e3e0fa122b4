// The title scene in its least form.
#include "frontend/title.h"

#include "assets/asset_loader.h"
#include "assets/sound_catalogue_sets.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "engine/input.h"
#include "engine/scene_frame.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "game/save_data.h"

cTitleScene g_Title;

void LoadCommonResources() {
    g_Title.CommonImagesReady = false;
    RequestCommonImages(g_Title.CommonImageList);
    if (!g_Title.CommonSoundsLoaded) {
        CreateCommonSoundPlayers(g_Title.CommonSoundList);
        g_Title.CommonSoundsLoaded = true;
    }
}
bool g_QuitRequested = false;

void cTitleScene::ResetTitleScene() { StateFrames = 0; }

void UpdateTitleScene() {
    cTitleScene& title = g_Title;
    if (!title.CommonImagesReady && title.CommonImageList.IsAllLoaded()) {
        title.CommonImagesReady = true;
        if (g_SePlayerGroup) g_SePlayerGroup->SetVolume(g_GlobalSave.SeVolume / 100.0f);
        if (g_VoicePlayerGroup) g_VoicePlayerGroup->SetVolume(g_GlobalSave.VoiceVolume / 100.0f);
    }
    if (title.CommonImagesReady && g_ButtonHoldFrames[static_cast<int>(eKeySlot::Menu)] == 1) {
        g_QuitRequested = true;
    }
    ++title.StateFrames;

    DrawSceneFrame(0xFFFFFFFFu, [] {
        // The loading picture in the centre, then the game's name under it.
        int w = 0, h = 0;
        if (GetImageSetEntrySize(0, &w, &h, 0) && w > 0 && h > 0) {
            const stRect whole{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
            const stRect dst{640.0f - w / 2.0f, 300.0f - h / 2.0f, static_cast<float>(w),
                             static_cast<float>(h)};
            DrawImageRect(0, &whole, &dst, 100, stColor(0xFFFFFFFFu));
        }
        DrawFontText(0, u"nukunuku", 560, 420, 50, stColor(0xFF303060u));
        cWipeManagerObj.Draw();
    });
}
