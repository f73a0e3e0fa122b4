// The in-game scene's single game-state object (least form until the stage play is built).
#pragma once

#include <cstdint>

#include "engine/resource/async_load_list.h"

// The in-game scene's state.
enum class eGameSubState : int {
    Play = 1,
    Pause = 2,
    GameOver = 4,
    GameClear = 5,
    ChangeMap = 6,
    ReturnToStart = 7,
    QuitToTitle = 8,
    Config = 9,
    Shop = 11,
    Talk = 12,
    BossResult = 13,
};

class cGameState {
public:
    // One frame of the in-game scene (eScene::InGame): update and draw.
    void Update();

    // The boss sets: one boss's sprites and voices, requested at most once per run when a stage of a
    // world that needs them starts (defined with the bulk loaders, assets/asset_loader.cpp).
    void LoadMarinVoices();
    void LoadAquaVoices();
    void LoadLamdaeVoices();
    void LoadCoelaVoices();

    eGameSubState SubState = eGameSubState::Play;
    int StateFrames = -1;  // -1 in the first frame of a sub-state, then 0, 1, ...
    bool StageImagesReady = false;
    float ViewLeft = 0, ViewTop = 0;      // top-left of the view rectangle, world pixels
    float ViewRight = 0, ViewBottom = 0;  // ViewLeft + 1280, ViewTop + 720
    int GravitySign = 1;                  // +1 normal gravity, -1 reversed
    int HazardLevel = 0;                  // the stage level: hazards' damage and the enemies' level scaling
    int TimeStopFrames = 0;               // frames left of a time stop
    int SlowFrames = 0;                   // frames left of the Slow spell
    uint8_t BalloonOpen = 0;              // a speech balloon is open: no chatter balloon is made meanwhile
    Vorlen::Resource::AsyncLoadResourceList StageLoadList;
    Vorlen::Resource::AsyncLoadResourceList VoiceLoadList;  // in-game sounds and every boss set's voices
    uint8_t MarinSetLoaded = 0;  // once-only flags of the four boss sets, never cleared
    uint8_t AquaSetLoaded = 0;
    uint8_t LamdaeSetLoaded = 0;
    uint8_t CoelaSetLoaded = 0;
};

extern cGameState g_GameState;
