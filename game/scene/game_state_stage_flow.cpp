// The stage flow of cGameState: the full stage start with the checkpoint restore, the lighter stage change
// of doors and exits, the stage clear-out both start with, and the ChangeMap frames between them.
#include <cstdint>

#include "assets/bgm_player.h"
#include "engine/wipe_manager.h"
#include "frontend/shop_manager.h"
#include "frontend/stage_select.h"
#include "frontend/title.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect.h"
#include "game/enemies/enemy_bullet.h"
#include "game/gimmicks/switches.h"
#include "game/items/coin.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "game/stage/stage_loader.h"

namespace {

constexpr float kGameOverLetterX[9] = {146, 240, 353, 482, 613, 731, 840, 934, 1032};

// The stage music goes back to its first layer (the six-layer stage music).
void ResetBgmLayer() {
    if (!g_BgmPlayer.Layers.empty()) g_BgmPlayer.CrossFade(0.005f, 0, 0);
    g_BgmPlayer.RequestedLayer = 0;
    g_BgmPlayer.LayerRow = 0;
}

// A stage that follows one of the closing wipes 7, 8, 10, 12, 14, 15 or 17 opens from white, any other from
// black. Not all of them end on white: 15 (Decide on a save slot among others) and 17 leave a dark grey
// veil, 14 dark grey bands and 8 nothing. After them the stage's first drawn frame is all white (the
// light block at full alpha), fading to the stage in 26 frames: a run's start goes from the grey veil
// through one all-white frame to the hub, and that frame is meant.
void StartStageWipe() {
    switch (cWipeManagerObj.Pattern) {
        case 7:
        case 8:
        case 10:
        case 12:
        case 14:
        case 15:
        case 17:
            cWipeManagerObj.WipeSet(cWipeManager::NoneWhite);
            break;
        default:
            cWipeManagerObj.WipeSet(cWipeManager::None);
            break;
    }
}

}  // namespace

void cGameState::LoadBossSetsForWorld(int world) {
    if (world == 1 || world == 3 || world == 9) LoadMarinVoices();
    if (world == 1 || world == 2 || world == 3 || world == 9) LoadAquaVoices();
    if (world == 1 || world == 3 || world == 5 || world == 6 || world == 9) LoadLamdaeVoices();
    if (world == 6 || world == 9) LoadCoelaVoices();
}

// The checkpoint's scroll, follow mode and level; its camera only on a stage that scrolls (speed not 0).
void cGameState::RestoreCheckpointScroll() {
    g_AutoScroll = g_AutoScrollCheckpoint;
    g_Camera.SetMode(static_cast<eCameraMode>(g_Camera.CheckpointMode));
    HazardLevel = CheckpointHazardLevel;
    if (g_AutoScroll.Speed != 0) {
        g_Camera.MoveTo(g_Camera.CheckpointX, g_Camera.CheckpointY);
    }
}

void cGameState::ResetGameOver() {
    GameOverFrames = GameOverPhase = GameOverShade = 0;
    for (int i = 0; i < 9; ++i) {
        GameOverLetterX[i] = kGameOverLetterX[i];
        GameOverLetterY[i] = 730;
        GameOverLetterVy[i] = 0;
    }
}

void cGameState::ClearStageObjects() {
    CharacterManager& m = cCharacterManagerObj;
    g_Stage.BackgroundSpin = 0;
    m.MapHitObjects.clear();
    m.Objects.clear();
    g_Boss.reset();
    for (cEffect* e : m.Effects) {
        e->Active = 0;
        e->Keep = 0;
        e->Kind = 0;
    }
    ClearCollisionGrid();
    m.ClearEnemyBullets();
    m.ResetPlayerShots();
    for (Coin* c : m.Coins) {
        c->Frame = 0;
        c->AnimCounter = 0;
        c->Param = 0;
        c->Dir = 0;
        c->IsActive = 0;
    }
}

void cGameState::StartStage() {
    CharacterManager& cm = cCharacterManagerObj;
    LoadBossSetsForWorld(g_StageSelect.World);
    ResetBgmLayer();
    ResetPlayerForNewGame();
    g_Player.ResetForStage();

    GravitySign = 1;
    // The checkpoint's own gravity must survive until the restore below reads it.
    if (CheckpointActive != 1) CheckpointGravity = 1;
    ResetGameOver();
    ResetPauseMenu();
    HudAlpha = 255;
    BalloonOpen = 0;
    ChangeMapFrames = 0;
    Banner.Active = 0;
    g_GlobalSave.StageStartCount += 1;

    ClearStageObjects();
    if (CheckpointActive == 1) {
        // A checkpoint keeps no world: the restart is always in world 1.
        g_Stage.AreaNumber = g_Stage.CheckpointArea;
        g_StageSelect.World = 1;
        g_StageSelect.Stage = CheckpointStage;
    } else {
        g_Stage.AreaNumber = 0;
    }
    cm.ResetPlayerShots();
    LoadStage();

    if (CheckpointActive == 1) {
        NoDamageFlag = 0;
        RestoreCheckpointScroll();
        for (int colour = 0; colour < 3; ++colour) {
            for (size_t i = 0; i < cm.Objects.size(); ++i) {
                cEnemyObjectBase& o = *cm.Objects[i];
                if (InColorGroup(o, static_cast<float>(colour))) {
                    o.Param = CheckpointColorSwitches[colour];
                }
            }
        }
        GravitySign = CheckpointGravity;  // directly: no flip effect, the chips are built for it
        // Whole pixels: a flag a stage puts past 2^31 pixels restarts her at the int's end, as a start there.
        int x = Trunc(g_Player.CheckpointX);
        int y = Trunc(g_Player.CheckpointY);
        g_Player.SetPosition(&x, &y);
        g_Player.SetDamageInvincibility(30);
    } else {
        NoDamageFlag = 1;
    }
    ResetCameraAndScroll();
    // The reset places the camera for a fresh start; a checkpoint's scroll, mode and camera win over it.
    if (CheckpointActive == 1) RestoreCheckpointScroll();

    ResultPhase = ResultFrames = ResultDrawFrames = 0;
    GameOverFrames = GameOverPhase = GameOverShade = 0;
    HitStopFrames = 0;
    PauseRow = 0;
    TimeStopFrames = 0;
    SlowFrames = 0;
    AppearBlockTimer = HiddenBlockTimer = 0;
    StartStageWipe();
    StateFrames = 0;
    BalloonOpen = 0;
    ResetBalloonBar();
    for (int i = 0; i < 10; ++i) {
        ResultLetterY[i] = -100;
        ResultLetterX[i] = 0;
        ResultLetterAlpha[i] = 0;
        ResultLetterVy[i] = 0;
    }

    // Moons: 0 and 1 come from the save data (a moon taken since the last checkpoint is lost); above 1 stay.
    const int slot = g_SaveData.CurrentSlot();
    const int world = g_StageSelect.World, stage = g_StageSelect.Stage;
    const auto* moonFlags = StageTableEntry(g_SaveData.MoonFlags[slot], world, stage);
    for (int i = 0; i < 3; ++i) {
        if (MoonsTaken[i] > 1) continue;
        MoonsTaken[i] = moonFlags != nullptr && (*moonFlags)[i] != 0 ? 1 : 0;
    }
    SubState = eGameSubState::Play;

    const int cursor = g_Title.SlotCursor;
    if (cursor >= 0 && cursor < kSaveSlotCount) {
        if (int* starts = StageTableEntry(g_SaveData.StageStarts[cursor], world, stage)) *starts += 1;
    }
    if (int* starts = StageTableEntry(g_ResultSaveData.StageStarts, world, stage)) *starts += 1;

    cm.UpdateMapHitObjectEdges();
    // Every stage start ends on BGM 11, whatever the map's own music number chose during the load.
    g_BgmPlayer.Play(11);
    ResetBgmLayer();
}

void cGameState::ChangeStage() {
    ClearStageObjects();
    const int stage = g_StageSelect.Stage;
    HazardLevel = stage;
    unsigned& best = reinterpret_cast<unsigned&>(g_SaveData.BestStage[g_SaveData.CurrentSlot()]);
    if (static_cast<unsigned>(stage) > best) best = static_cast<unsigned>(stage);
    // A stage reached through a door needs its world's boss sets as much as one started from the map.
    LoadBossSetsForWorld(g_StageSelect.World);

    LoadStage();
    g_Player.ResetForStage();
    ResetCameraAndScroll();
    HitStopFrames = 0;
    StartStageWipe();
    BalloonOpen = 0;
    ChangeMapFrames = 0;
    SubState = eGameSubState::Play;
    cCharacterManagerObj.UpdateMapHitObjectEdges();
    ResetBgmLayer();
    for (int& pick : g_ShopManager.SpellPicks) pick = 0;
}

void cGameState::UpdateChangeMap() {
    const int before = ChangeMapFrames;
    ChangeMapFrames += 1;
    if (before < 1 && cWipeManagerObj.Pattern != 13) {
        cWipeManagerObj.WipeSet(g_Player.InWater ? static_cast<cWipeManager::WipePaternNum>(17)
                                                 : cWipeManager::LeftFeed_white);
    }
    if (ChangeMapFrames == 60) ChangeStage();
}
