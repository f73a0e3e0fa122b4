// The title scene: the three-entry menu, the save-slot panel with new game and copy, the options and the
// key configuration as overlays, the first-run notice, the notice of a failed save over all of them, and the
// start of a run; and the quit request.
#pragma once

#include <cstdint>

#include "engine/resource/async_load_list.h"

// The title's state (stored in cTitleScene::State).
namespace eTitleState {
enum : int { Menu = -1, StartRun = 0, Options = 1, KeyConfig = 2, SaveSlots = 5, KeyConfigNotice = 7 };
}  // namespace eTitleState

// The save-slot panel's sub-state (cTitleScene::SlotPanelState).
namespace eSlotPanelState {
enum : int {
    Choose = 0,
    NewGamePick = 1,
    NewGameConfirm = 2,
    NewGameDone = 3,
    CopySource = 4,
    CopyTarget = 5,
    CopyConfirm = 6,
    CopyDone = 7,
};
}  // namespace eSlotPanelState

// The menu entries (cTitleScene::MenuCursor). On screen Options is on top, Start in the middle, Quit at the
// bottom; there is no entry 2.
namespace eTitleMenuEntry {
enum : int { Start = 0, Options = 1, Quit = 3 };
}  // namespace eTitleMenuEntry

class cTitleScene {
public:
    // Prepares the title for display, on every entry: the menu (or the first-run notice), the title music
    // (BGM 20), the camera at (0, 0) and the wipe back to None.
    void ResetTitleScene();

    int State = eTitleState::Menu;
    int SlotPanelState = eSlotPanelState::Choose;
    bool FirstRun = false;  // set by the game start when "KeyMap.ini" cannot be opened
    int MenuCursor = eTitleMenuEntry::Start;
    int CursorAlpha = 0;        // highlight alpha 0-255 of the menu and the slot panel
    uint8_t CursorPulseUp = 0;  // the slot panel's pulsing highlight: 1 rising, 0 falling
    int StateFrames = 0;        // frames since the last state change, stops at 100000
    int MenuInputFrames = 0;    // drawn frames; the menu takes input only above 40
    int MenuAlpha = 0;          // fade-in of the menu entries
    int PanelAlpha = 0;         // fade-in of the slot panel and of the first-run notice
    int RowAlpha[3] = {};       // highlight frame of each slot row
    int SlotCursor = 0;         // 0-2 a save slot, -1 the copy button, -2 the new-game button
    int ConfirmChoice = 0;      // yes/no dialogs: 0 yes, 1 no
    int CopySource = 0, CopyTarget = 0;
    bool CommonImagesReady = false;  // the common image list has loaded and the volumes were applied
    bool CommonSoundsLoaded = false;
    Vorlen::Resource::AsyncLoadResourceList CommonImageList;  // released at shutdown
    Vorlen::Resource::AsyncLoadResourceList CommonSoundList;
};

extern cTitleScene g_Title;

// Set by the title's quit entry and after the updater was started; the main loop then ends.
extern bool g_QuitRequested;

// The common images on g_Title.CommonImageList (clearing g_Title.CommonImagesReady); on the first call
// of the run also the common sound players on g_Title.CommonSoundList. Once, at game start: nothing
// releases the common images during a run.
void LoadCommonResources();

// One frame of the title scene (eScene::Title): draw, then (once the common images are in) the state.
void UpdateTitleScene();
// The draw pass of the title, called at the start of UpdateTitleScene.
void DrawTitleScene();
void DrawTitleMenu();
void DrawSaveSlotPanel();
// The play time of each used slot in digits from the title sheet ("hhmmss", three hour digits from 100 h).
void DrawSlotPlayTimes();
// Down (next slot, 2 wraps to 0) or Up (previous, 0 wraps to 2), each with the focus sound.
void MoveSaveSlotCursor();
