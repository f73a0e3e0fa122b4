// The title scene (least form for now: it waits for the common images, shows a picture and a line of
// text, and quits on the Menu button), and the quit request of the main loop.
#pragma once

#include "engine/resource/async_load_list.h"

class cTitleScene {
public:
    // Puts the title into its starting state (the menu, or the first-run panel when FirstRun is set).
    void ResetTitleScene();

    bool FirstRun = false;           // set by the game start when "KeyMap.ini" cannot be opened
    bool CommonImagesReady = false;  // the common image list has loaded and the volumes were applied
    bool CommonSoundsLoaded = false;
    Vorlen::Resource::AsyncLoadResourceList CommonImageList;  // released at shutdown
    Vorlen::Resource::AsyncLoadResourceList CommonSoundList;
    int SlotCursor = 0;   // the save slot under the cursor, 0 to 2
    int StateFrames = 0;  // frames since the title was reset
};

extern cTitleScene g_Title;

// Set by the title's quit entry and after the updater was started; the main loop then ends.
extern bool g_QuitRequested;

// The common images on g_Title.CommonImageList (clearing g_Title.CommonImagesReady); on the first call
// of the run also the common sound players on g_Title.CommonSoundList. At game start and whenever the
// stage select hands back to the title.
void LoadCommonResources();

// One frame of the title scene: update and draw (eScene::Title).
void UpdateTitleScene();
