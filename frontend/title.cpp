// The title scene: its menu, the save-slot panel, the overlays it hosts, and the start of a run.
#include "frontend/title.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <new>

#include "assets/asset_loader.h"
#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/sound_catalogue_sets.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "engine/scene_frame.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "frontend/config_menu.h"
#include "frontend/key_config.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/effects/effect_spawn.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/stage_background.h"

// Runs the title once per frame: UpdateTitleScene raises StateFrames, draws, and then updates
// whatever State names, so what a press changes is seen in the next frame's picture. The menu
// leads to the options or the slot panel, and a slot chosen there leads through a wipe to
// StartRun, which hands g_Scene to the in-game scene. Update and draw share g_Title, and its
// fades, cursor pulse and MenuInputFrames move inside the draw functions, so skipping a draw also
// stops those. New games and copies go through ChangeSlotsAndSave, while the panel shows the Saved
// values beside the slots in memory.
cTitleScene g_Title;
bool g_QuitRequested = false;

namespace {

constexpr int kStateFramesCap = 100000;
constexpr int kMenuInputDelay = 40;  // drawn frames before the menu takes input
constexpr int kTitleBgm = 20;
constexpr int kRunStartWipe = 15;
constexpr int kRunStartFrames = 60;
// The picture has the largest number, the panel lies between, and rows and texts have the
// smallest. A new layer has to keep to that order to land between the right two.
constexpr uint16_t kBackPriority = 42767;
constexpr uint16_t kFrontPriority = 42367;
constexpr uint16_t kPanelPriority = 42372;
constexpr int kTitleSheet = 2;  // "img/system/title_set.png"
constexpr int kTitlePicture = 3;
constexpr int kConfigSheet = 5;  // "img/system/config.png", also the first-run notice
constexpr int kRowPitch = 137;   // pixels between the slot rows

bool Pressed(eKeySlot key) { return (g_Input.players[0].pressed & KeyBit(key)) != 0; }

void Focus() { PlayNamedSound(g_SeTitlefocus); }
void DecideSound() { PlayNamedSound(g_SeTitledecide); }
void CancelSound() { PlayNamedSound(g_SeMenucancel); }

// A slot is used when save.dat holds it as played: the panel shows and offers the slots as the file has them,
// not progress that a failed save left in memory only (the run start reads the file again).
bool SlotUsed(int slot) { return slot >= 0 && slot < kSaveSlotCount && g_SaveData.SavedWorld[slot] >= 1; }

// Applies `change` (a new game or a copy, which saves) to the slots. When save.dat was not written the change
// is taken back, so that the slots in memory stay as the file and the panel have them and no later save
// writes a change the player was told had failed. True when save.dat holds it.
bool ChangeSlotsAndSave(const std::function<void()>& change) {
    const std::unique_ptr<CSaveData> before(new (std::nothrow) CSaveData(g_SaveData));
    // Cleared first, so a true left by an earlier save can't pass for the success of this one.
    g_SaveData.SlotsWritten = false;
    change();
    if (g_SaveData.SlotsWritten) return true;
    // The copy was taken before the flag was cleared, so this also brings back the flag's earlier
    // value. Callers must go by the returned bool, not by SlotsWritten. When there was no memory
    // for the copy, the nothrow new gave null and the restore is skipped.
    if (before) g_SaveData = *before;
    return false;
}

// The image drawn white with `alpha`, source and destination the same size.
void Blit(int set, float sx, float sy, float dx, float dy, float w, float h, int alpha, uint16_t priority) {
    // Fades start at 0, so a picture that can't be seen yet costs no draw, and a negative alpha
    // never reaches the colour.
    if (alpha <= 0) return;
    const stRect src{sx, sy, w, h};
    const stRect dst{dx, dy, w, h};
    DrawImageRect(set, &src, &dst, priority, stColor(alpha > 255 ? 255 : alpha, 255, 255, 255));
}

// Only counts up, and stops exactly at the limit: from 0 by 13, the 19th call gives 247 and the
// 20th gives 255 instead of 260.
int Approach(int value, int step, int limit) { return value + step > limit ? limit : value + step; }

// A sparkle rising over the lower screen: a RisingMote on the menu and the options, a PanelBubble on the slot
// panel.
void Sparkle(int every, int kind, int rows, int top) {
    // Paced by the state's own frame count, so setting StateFrames to 0 also restarts the rhythm.
    if (g_Title.StateFrames % every != 0) return;
    const uint32_t a = NextRandom();
    const uint32_t b = NextRandom();
    const float x = static_cast<float>((b >> 1) % 1281);
    // The remainder is taken before top is added. With 391 rows from 360 the mote starts at y 360
    // to 750, so some start below the 720-pixel picture and rise into view.
    const float y = static_cast<float>((a >> 1) % static_cast<uint32_t>(rows) + top);
    // 0xC000 is 49152 of the 65536 units in a full turn, three quarters round, which points up the
    // screen because y grows downwards.
    SpawnEffect({.x = x, .y = y, .kind = kind, .speed = 3.0f, .angle = 0xC000});
}
void MenuSparkle() { Sparkle(8, EffectKind::RisingMote, 391, 360); }
void PanelSparkle() { Sparkle(6, EffectKind::PanelBubble, 371, 450); }

// The new-game values of slot s (the slot under the cursor, not necessarily the current one).
void ResetSlotForNewGame(int s) {
    CSaveData& d = g_SaveData;
    // Taken from the player record as it stands now, not from a constant, so the slot gets
    // whatever maximum MP the player holds at this moment.
    d.StartMaxMp[s] = g_Player.MaxMp;
    d.World[s] = d.Stage[s] = d.PlaySeconds[s] = d.MissCount[s] = d.MapArea[s] = 0;
    d.Lives[s] = 10;
    d.MaxHp[s] = 3;
    d.Level[s] = 1;
    d.AttackPower[s] = 10.0f;
    d.Exp[s] = 0;
    d.NextLevelExp[s] = 10;
    d.MoneySpent[s] = 0;
    // MagicRates is indexed by rate first and slot second, the other way round from SlotValues on
    // the next line, so the loop picks entry s out of each rate.
    for (auto& rate : d.MagicRates) rate[s] = 1.0f;
    for (int& v : d.SlotValues[s]) v = 0;
    d.WorldProgress[s] = 0;
    d.SlotMoney[s] = 0;
    // The money in hand is the current slot's shown money, also when another slot was reset.
    d.Money = d.SlotMoney[d.CurrentSlot()];
    for (int w = 0; w < kSaveWorldCount; ++w) {
        for (int st = 0; st < kSaveStageCount; ++st) {
            d.RoadOpened[s][w][st] = d.StageStarts[s][w][st] = 0;
            d.StageCleared[s][w][st] = d.StageCleared2[s][w][st] = 0;
        }
    }
    for (int& item : d.OwnedItems[s]) item = 0;
    for (auto& area : d.MapCells[s]) {
        for (auto& column : area) {
            for (int& cell : column) cell = 0;
        }
    }
    // Best times, moons, money earned and the stored position stay.
}

void UpdateMenu() {
    cTitleScene& t = g_Title;
    // StateFrames is raised before the update, so a state entered with 0 is first updated at 1.
    // That frame makes no sparkle and reads no button, which keeps the press that led here from
    // counting again.
    if (t.StateFrames <= 1) return;
    MenuSparkle();
    if (t.MenuInputFrames <= kMenuInputDelay) return;
    using namespace eTitleMenuEntry;
    if (ButtonPressed(eKeySlot::Down)) {
        // The order follows the screen, not the enum: DrawTitleMenu puts Options at y 315, Start
        // at 410 and Quit at 506. Down therefore goes from Start to Quit, wraps to Options and
        // returns to Start; Up runs the same ring backwards.
        t.MenuCursor = t.MenuCursor == Start ? Quit : t.MenuCursor == Quit ? Options : Start;
        Focus();
        // Restarts the fade of the highlight, so it grows in on the newly chosen entry.
        t.CursorAlpha = 0;
    } else if (ButtonPressed(eKeySlot::Up)) {
        t.MenuCursor = t.MenuCursor == Start ? Options : t.MenuCursor == Options ? Quit : Start;
        Focus();
        t.CursorAlpha = 0;
    }
    if (ButtonPressed(eKeySlot::Decide) && t.MenuCursor == Start) {
        t.StateFrames = 0;
        // SlotPanelState and SlotCursor are left alone. The panel is closed only from Choose, so
        // it opens in that step again, with the cursor where it last stood.
        t.State = eTitleState::SaveSlots;
        t.PanelAlpha = 0;
        DecideSound();
    }
    if (Pressed(eKeySlot::Decide) && t.MenuCursor == Options && t.StateFrames > 2) {
        t.StateFrames = 0;
        // Taken on its first frame, the press would read again in the options' first frame.
        HoldButtonsIntoScene();
        OpenConfigMenu();
        t.State = eTitleState::Options;
        DecideSound();
    }
    // Only raises the flag; the title goes on updating and drawing until the program acts on it.
    if (Pressed(eKeySlot::Decide) && t.MenuCursor == Quit) g_QuitRequested = true;
}

// SlotCursor is 0 to 2 on a slot row, -1 on the copy button and -2 on the new-game button to its
// right. Down enters the rows from either button and wraps from 2 to 0 without visiting the
// buttons; Up from row 0 goes to the copy button.
void UpdateChoose() {
    cTitleScene& t = g_Title;
    if (ButtonPressed(eKeySlot::Down)) {
        t.SlotCursor = t.SlotCursor < 0 ? 0 : t.SlotCursor + 1;
        if (t.SlotCursor > 2) t.SlotCursor = 0;
        Focus();
    } else if (ButtonPressed(eKeySlot::Up)) {
        // On a button Up changes nothing, though the focus sound still plays.
        if (t.SlotCursor >= 0) t.SlotCursor = t.SlotCursor == 0 ? -1 : t.SlotCursor - 1;
        Focus();
    }
    if (t.SlotCursor < 0 && (ButtonPressed(eKeySlot::Left) || ButtonPressed(eKeySlot::Right))) {
        t.SlotCursor = t.SlotCursor == -1 ? -2 : -1;
        Focus();
    }
    if (ButtonPressed(eKeySlot::Decide)) {
        DecideSound();
        if (t.SlotCursor >= 0) {
            g_SaveData.Slot = t.SlotCursor;
            // The chosen slot is noted in both the slot save and the global save; change the two
            // together.
            g_GlobalSave.SlotTable[0][0] = t.SlotCursor;
            cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kRunStartWipe));
            // Restarts the count that UpdateStartRun waits on. Without it the large count from the
            // panel would start the run at once and cut the wipe off.
            t.StateFrames = 0;
            t.State = eTitleState::StartRun;
            // The loader threads are idle through the wipe: the pictures held for play decode now.
            DecodePicturesForPlayAhead();
        } else {
            t.SlotPanelState =
                t.SlotCursor == -1 ? eSlotPanelState::CopySource : eSlotPanelState::NewGamePick;
            // The pick steps know only rows 0 to 2, so the cursor has to leave its button value
            // here. Back in Choose it therefore stands on a row, not on the button that was
            // pressed.
            t.SlotCursor = 0;
        }
    } else if (ButtonPressed(eKeySlot::Cancel)) {
        CancelSound();
        t.State = eTitleState::Menu;
        // StateFrames is not reset on this way back, so this counter is what holds the menu's
        // input for 40 drawn frames. The Decide or Cancel still being pressed can't act on the
        // menu.
        t.MenuInputFrames = 0;
    }
}

// The copy of the source slot into the target slot, saved; a copy that could not be saved is taken back.
bool CopyIntoTarget() {
    const int from = g_Title.CopySource, to = g_Title.CopyTarget;
    return ChangeSlotsAndSave([from, to] { g_SaveData.CopySlot(from, to); });
}

// Left or Right flips a yes/no choice.
void FlipChoice() {
    if (ButtonPressed(eKeySlot::Left) || ButtonPressed(eKeySlot::Right)) {
        // 0 is yes and 1 is no. Both confirm steps open on 1, so pressing Decide twice by accident
        // leaves the slot as it was.
        g_Title.ConfirmChoice = 1 - g_Title.ConfirmChoice;
        Focus();
    }
}

// Handles one step per frame: a press moves to the next SlotPanelState and is not looked at again
// until the next frame's update. Where both are pressed, Decide wins over Cancel.
void UpdateSlotPanel() {
    cTitleScene& t = g_Title;
    using namespace eSlotPanelState;
    const bool decide = ButtonPressed(eKeySlot::Decide);
    const bool cancel = ButtonPressed(eKeySlot::Cancel);
    switch (t.SlotPanelState) {
        case Choose:
            UpdateChoose();
            break;
        case NewGamePick:
            MoveSaveSlotCursor();
            if (decide) {
                DecideSound();
                // On an unused slot there is nothing to reset, so Decide only makes its sound and
                // the pick goes on.
                if (SlotUsed(t.SlotCursor)) {
                    t.SlotPanelState = NewGameConfirm;
                    t.ConfirmChoice = 1;
                }
            } else if (cancel) {
                CancelSound();
                t.SlotPanelState = Choose;
            }
            break;
        case NewGameConfirm:
            FlipChoice();
            if (decide) {
                DecideSound();
                if (t.ConfirmChoice == 0) {
                    const int slot = t.SlotCursor;
                    const bool saved = ChangeSlotsAndSave([slot] {
                        ResetSlotForNewGame(slot);
                        g_SaveData.Save();
                    });
                    // Not saved: back to the slots, where the notice tells it; nothing was reset.
                    t.SlotPanelState = saved ? NewGameDone : Choose;
                } else {
                    t.SlotPanelState = NewGamePick;
                }
            } else if (cancel) {
                CancelSound();
                t.SlotPanelState = NewGamePick;
            }
            break;
        case NewGameDone:
        case CopyDone:
            // Either button closes the finished message, and both make the decide sound because
            // nothing is being called off.
            if (decide || cancel) {
                DecideSound();
                t.SlotPanelState = Choose;
            }
            break;
        case CopySource:
            MoveSaveSlotCursor();
            if (decide) {
                DecideSound();
                if (SlotUsed(t.SlotCursor)) {
                    // Remembered apart from SlotCursor, which moves on to pick the target while
                    // the source row stays marked.
                    t.CopySource = t.SlotCursor;
                    t.SlotPanelState = CopyTarget;
                }
            } else if (cancel) {
                CancelSound();
                t.SlotPanelState = Choose;
            }
            break;
        case CopyTarget:
            MoveSaveSlotCursor();
            if (decide) {
                DecideSound();
                t.CopyTarget = t.SlotCursor;
                // A slot can't be copied onto itself; the step stays open for another target.
                if (t.CopyTarget == t.CopySource) break;
                // Only a used target asks first, since a copy over it loses its progress. An
                // unused one is copied into at once and skips CopyConfirm.
                if (SlotUsed(t.CopyTarget)) {
                    t.SlotPanelState = CopyConfirm;
                    t.ConfirmChoice = 1;
                } else {
                    t.SlotPanelState = CopyIntoTarget() ? CopyDone : Choose;
                }
            } else if (cancel) {
                CancelSound();
                t.SlotPanelState = CopySource;
            }
            break;
        case CopyConfirm:
            FlipChoice();
            if (decide) {
                DecideSound();
                if (t.ConfirmChoice == 0) {
                    t.SlotPanelState = CopyIntoTarget() ? CopyDone : Choose;
                } else {
                    t.SlotPanelState = CopyTarget;
                }
            } else if (cancel) {
                CancelSound();
                t.SlotPanelState = CopyTarget;
            }
            break;
        default:
            break;
    }
}

// 60 frames after Decide on a slot: the slot's values, the once-per-run set-up, and world 1 stage 0.
void UpdateStartRun() {
    cTitleScene& t = g_Title;
    // StateFrames was set to 0 at Decide and reads 1 in the next frame, so the run starts in the
    // 60th frame after it, with the wipe drawn over the title picture until then.
    if (t.StateFrames < kRunStartFrames) return;
    g_StageBackground.CurrentBackground = 0;
    g_SaveData.Load();
    // InitStageSelect raises SetUp itself, so a second run in the same program skips the queueing.
    // World and Stage are set on every run.
    if (!g_StageSelect.SetUp) g_StageSelect.InitStageSelect();
    g_StageSelect.World = 1;
    g_StageSelect.Stage = 0;
    // The scene is the in-game one before the stage loads, so its objects go to the stage's own list: the
    // first stage loads (and counts its start) once, and no world-map object is made.
    g_Scene = eScene::InGame;
    g_GameState.StartStage();
    g_Player.ResetForStage();
    ResetPlayerForNewGame();
    const int slot = g_SaveData.CurrentSlot();
    // Written after Load, which would otherwise put the file's values back. Each run starts with
    // 10 lives and a play time of 0 in memory, whatever the slot held.
    g_SaveData.Lives[slot] = 10;
    g_SaveData.PlaySeconds[slot] = 0;
    // The title's sparkles live in the same effect list the game uses, so any still active would
    // carry on into the stage.
    cCharacterManagerObj.ClearEffects();
}

void DrawLoadingScreen() {
    const stPoint origin(0, 0);
    DrawAtlasSprite(231, 0, &origin, kBackPriority, 0, 1280, 800, stColor(0xFF404040u), 0, false, 0, 0, 1, 1);
}

}  // namespace

void LoadCommonResources() {
    // Dropped before the request, so UpdateTitleScene shows the loading screen and holds all input
    // until the new list has finished.
    g_Title.CommonImagesReady = false;
    RequestCommonImages(g_Title.CommonImageList);
    // Images are requested on every call, but the sound players are made once per program run and
    // kept.
    if (!g_Title.CommonSoundsLoaded) {
        CreateCommonSoundPlayers(g_Title.CommonSoundList);
        g_Title.CommonSoundsLoaded = true;
    }
}

void cTitleScene::ResetTitleScene() {
    // FirstRun puts the key notice ahead of the menu. It is cleared when the player accepts the
    // notice, so later returns to the title open the menu directly.
    State = FirstRun ? eTitleState::KeyConfigNotice : eTitleState::Menu;
    SlotPanelState = eSlotPanelState::Choose;
    StateFrames = 0;
    MenuCursor = eTitleMenuEntry::Start;
    MenuInputFrames = 0;
    MenuAlpha = 0;
    CopySource = CopyTarget = 0;
    // Only a player that already has layers has something to fade.
    if (!g_BgmPlayer.Layers.empty()) g_BgmPlayer.CrossFade(0.005f, 0, 0);
    g_BgmPlayer.RequestedLayer = 0;
    g_BgmPlayer.LayerRow = 0;
    g_BgmPlayer.Play(kTitleBgm);
    g_Camera.MoveTo(0, 0);
    cWipeManagerObj.WipeSet(cWipeManager::None);
}

// For the steps that pick a slot: it wraps both ways between rows 0 and 2 and never goes up to the
// buttons, unlike UpdateChoose.
void MoveSaveSlotCursor() {
    cTitleScene& t = g_Title;
    if (ButtonPressed(eKeySlot::Down)) {
        Focus();
        t.SlotCursor = t.SlotCursor >= 2 ? 0 : t.SlotCursor + 1;
    } else if (ButtonPressed(eKeySlot::Up)) {
        Focus();
        t.SlotCursor = t.SlotCursor <= 0 ? 2 : t.SlotCursor - 1;
    }
}

void UpdateTitleScene() {
    cTitleScene& t = g_Title;
    // Stops at the cap so that a title left running can't overflow the counter. The waits compare
    // against 60 or less, so they behave the same at the cap.
    if (t.StateFrames < kStateFramesCap) ++t.StateFrames;
    // A save that failed (here or in the run that came back to the title) is told in this frame's draw.
    ShowSaveFailureNotice();
    DrawTitleScene();
    if (!t.CommonImagesReady) {
        // StateFrames keeps counting while the images load, but MenuInputFrames does not, so the
        // menu's input delay starts only once the menu can be seen.
        if (!t.CommonImageList.IsAllLoaded()) return;
        t.CommonImagesReady = true;
        // Runs once per load, as soon as the images are in. The saved volumes are percentages, so
        // 80 becomes 0.8; a group that was not made is passed over.
        if (g_SePlayerGroup) g_SePlayerGroup->SetVolume(g_GlobalSave.SeVolume / 100.0f);
        if (g_VoicePlayerGroup) g_VoicePlayerGroup->SetVolume(g_GlobalSave.VoiceVolume / 100.0f);
    }
    switch (t.State) {
        case eTitleState::Menu:
            UpdateMenu();
            break;
        case eTitleState::Options:
            UpdateConfigMenu();
            MenuSparkle();
            break;
        case eTitleState::KeyConfig:
            UpdateKeyConfig();
            break;
        case eTitleState::KeyConfigNotice:
            // The ten frames keep a button held from before from closing the notice as it appears.
            if (t.StateFrames >= 10 && ButtonPressed(eKeySlot::Decide)) {
                t.State = eTitleState::KeyConfig;
                t.FirstRun = false;
            }
            break;
        case eTitleState::SaveSlots:
            PanelSparkle();
            UpdateSlotPanel();
            break;
        case eTitleState::StartRun:
            UpdateStartRun();
            break;
        default:
            break;
    }
}

void DrawTitleScene() {
    DrawSceneFrame(0xFFFFFFFFu, [] {
        cTitleScene& t = g_Title;
        if (!t.CommonImagesReady) {
            DrawLoadingScreen();
        } else {
            // Counts in every state, not only on the menu, so whoever returns to the menu and
            // wants the input delay must set it to 0.
            ++t.MenuInputFrames;
            Blit(kTitlePicture, 0, 0, 0, 0, 1280, 720, 255, kBackPriority);
            // StartRun has no case here: the panel disappears and only the picture stays under the
            // wipe.
            switch (t.State) {
                case eTitleState::Menu:
                    DrawTitleMenu();
                    break;
                case eTitleState::Options:
                    DrawConfigMenu();
                    break;
                case eTitleState::KeyConfig:
                    DrawKeyConfig();
                    break;
                case eTitleState::SaveSlots:
                    DrawSaveSlotPanel();
                    break;
                case eTitleState::KeyConfigNotice:
                    t.PanelAlpha = Approach(t.PanelAlpha, 20, 255);
                    Blit(kConfigSheet, 617, 720, 484, 200, 381, 303, t.PanelAlpha, kFrontPriority);
                    break;
                default:
                    break;
            }
            DrawSaveFailureNotice();
            // The title's sparkles move only here.
            for (cEffect* effect : cCharacterManagerObj.Effects) {
                if (effect->Active) effect->UpdateAndDraw();
            }
        }
        // Drawn after everything else and outside the loading check, so a wipe also covers the
        // loading screen.
        cWipeManagerObj.Draw();
    });
}

void DrawTitleMenu() {
    cTitleScene& t = g_Title;
    t.MenuAlpha = Approach(t.MenuAlpha, 13, 255);
    t.CursorAlpha = Approach(t.CursorAlpha, 19, 255);
    struct stEntry {
        int entry;
        float sourceX, y;
    };
    static constexpr stEntry kEntries[] = {
        {eTitleMenuEntry::Start, 756, 410},
        {eTitleMenuEntry::Options, 890, 315},
        {eTitleMenuEntry::Quit, 1356, 506},
    };
    // Every entry is drawn from the sheet's top row, and the chosen one again from 110 pixels
    // lower, over the first. That second picture fades in by 19 a frame, so it is full after 14
    // frames.
    for (const stEntry& e : kEntries) {
        Blit(kTitleSheet, e.sourceX, 0, 574, e.y, 134, 110, t.MenuAlpha, kFrontPriority);
        if (e.entry == t.MenuCursor)
            Blit(kTitleSheet, e.sourceX, 110, 574, e.y, 134, 110, t.CursorAlpha, kFrontPriority);
    }
}

void DrawSaveSlotPanel() {
    cTitleScene& t = g_Title;
    using namespace eSlotPanelState;
    t.PanelAlpha = Approach(t.PanelAlpha, 10, 255);
    for (int i = 0; i < 3; ++i) {
        if (i == t.SlotCursor) {
            t.RowAlpha[i] = Approach(t.RowAlpha[i], 20, 255);
        } else if (t.RowAlpha[i] >= 50) {
            t.RowAlpha[i] -= 10;
        }
    }
    // The marker swings between 120 and 255 by 3, which takes 45 frames each way. CursorAlpha is
    // shared with the menu, so the panel can open with a value below 120; while falling it is
    // lifted to 120 at once.
    if (t.CursorPulseUp) {
        t.CursorAlpha += 3;
        if (t.CursorAlpha >= 255) {
            t.CursorAlpha = 255;
            t.CursorPulseUp = 0;
        }
    } else {
        t.CursorAlpha -= 3;
        if (t.CursorAlpha <= 120) {
            t.CursorAlpha = 120;
            t.CursorPulseUp = 1;
        }
    }
    const int panel = t.PanelAlpha;
    const int state = t.SlotPanelState;
    const int c = t.SlotCursor;
    Blit(kTitleSheet, 0, 185, 262, 0, 756, 720, panel, kPanelPriority);
    for (int i = 0; i < 3; ++i) {
        const float rowY = static_cast<float>(kRowPitch * i);
        Blit(kTitleSheet, 0, 905, 155, 213 + rowY, 971, 111, t.RowAlpha[i], kFrontPriority);
        const int world = g_SaveData.SavedWorld[i];
        if (world >= 1) {
            Blit(kTitleSheet, 884, 632, 195, 223 + rowY, 82, 24, panel, kFrontPriority);
            // The world names are stacked 75 pixels apart in the sheet: world 1 is cut at y 1325,
            // world 2 at 1400.
            Blit(kTitleSheet, 0, 1250.0f + 75.0f * world, 307, 221 + rowY, 393, 75, panel, kFrontPriority);
        } else {
            Blit(kTitleSheet, 971, 931, 193, 220 + rowY, 388, 91, t.RowAlpha[i], kFrontPriority);
        }
    }
    if (c == -1) Blit(kTitleSheet, 756, 565, 391, 115, 211, 67, panel, kFrontPriority);
    if (c == -2) Blit(kTitleSheet, 756, 565, 677, 115, 211, 67, panel, kFrontPriority);
    // Row 0 gives 211, row 2 gives 485. The value means nothing for the buttons, hence the check
    // for c of 0 or more below.
    const float cursorY = 211.0f + kRowPitch * c;
    if (c >= 0) {
        if (state == NewGamePick)
            Blit(kTitleSheet, 756, 220, 69, cursorY, 1059, 115, t.CursorAlpha, kFrontPriority);
        if (state == CopySource)
            Blit(kTitleSheet, 756, 335, 69, cursorY, 1059, 115, t.CursorAlpha, kFrontPriority);
        if (state == CopyTarget) {
            // The source row keeps a steady 140 while the target marker pulses, so the two can be
            // told apart.
            Blit(kTitleSheet, 756, 335, 69, 211.0f + kRowPitch * t.CopySource, 1059, 115, 140,
                 kFrontPriority);
            Blit(kTitleSheet, 756, 450, 69, cursorY, 1059, 115, t.CursorAlpha, kFrontPriority);
        }
    }
    // The y in the sheet of the dialog's text; -1 means this step shows no dialog.
    int dialogText = -1;
    if (state == NewGameConfirm) dialogText = 747;
    if (state == NewGameDone) dialogText = 887;
    if (state == CopyConfirm) dialogText = 677;
    if (state == CopyDone) dialogText = 817;
    if (dialogText >= 0) {
        Blit(kTitleSheet, 971, 565, 371, 178, 546, 366, 255, kFrontPriority);
        Blit(kTitleSheet, 1517, static_cast<float>(dialogText), 465, 309, 340, 70, panel, kFrontPriority);
    }
    // CopyDone is left out because a copy into an unused slot reaches it without a question having
    // been asked.
    if (state == NewGameConfirm || state == NewGameDone || state == CopyConfirm) {
        const int k = t.ConfirmChoice;
        Blit(kTitleSheet, 756, 632, 473, 414, 128, 51, 255, kFrontPriority);
        Blit(kTitleSheet, 756, 683, 679, 414, 128, 51, 255, kFrontPriority);
        // Both the cut and the place move with the choice: yes is cut at y 734 and laid at x 473,
        // no is cut at 785 and laid at 679, exactly over the plain buttons.
        Blit(kTitleSheet, 756, 734.0f + 51.0f * k, 473.0f + 206.0f * k, 414, 128, 51, 255, kFrontPriority);
    }
    int help = 593;
    if (state == Choose) help = 649;
    // A range test, so the three new-game steps must stay next to each other and in this order in
    // eSlotPanelState. The copy steps after the source pick keep the default 593.
    if (state >= NewGamePick && state <= NewGameDone) help = 621;
    if (state == CopySource) help = 565;
    Blit(kTitleSheet, 1517, static_cast<float>(help), 474, 632, 344, 28, panel, kFrontPriority);
    DrawSlotPlayTimes();
}

void DrawSlotPlayTimes() {
    const cTitleScene& t = g_Title;
    for (int i = 0; i < kSaveSlotCount; ++i) {
        // Drawing also writes here: a slot whose world in memory is below 1 loses its play time in
        // memory. The digits shown come from SavedPlaySeconds and don't change with it.
        if (g_SaveData.World[i] < 1) g_SaveData.PlaySeconds[i] = 0;
        const int seconds = g_SaveData.SavedPlaySeconds[i];
        if (!SlotUsed(i) || seconds == 0) continue;
        char text[24];
        // 3725 seconds become "010205". The hours are not cut to two digits, so 360000 seconds
        // give "1000000", seven characters.
        const int length =
            std::snprintf(text, sizeof text, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
        // Two hour digits: gaps 0, 30, 50 before the hour, minute and second pairs. Three hour digits
        // move the line 10 pixels left and close the gaps to 0, 14, 28.
        const int hourDigits = length - 4;
        const bool wide = hourDigits > 2;
        const int left = wide ? 933 : 943;
        for (int k = 0; k < length; ++k) {
            const int group = k < hourDigits ? 0 : k < hourDigits + 2 ? 1 : 2;
            // With two hour digits the pairs start at x 943, 1005 and 1057. With three, the hours
            // start at 933 and the other pairs at 995 and 1041.
            const int gap = group == 0 ? 0 : group == 1 ? (wide ? 14 : 30) : (wide ? 28 : 50);
            const char ch = text[k];
            // The digits stand 14 pixels apart in the sheet from x 756, so '7' is cut at 854.
            const float sourceX = ch >= '0' && ch <= '9' ? 756.0f + 14.0f * (ch - '0') : 938.0f;
            Blit(kTitleSheet, sourceX, 855, static_cast<float>(left + 16 * k + gap),
                 static_cast<float>(287 + kRowPitch * i), 14, 23, t.PanelAlpha, kFrontPriority);
        }
    }
}
