// The in-game scene's single game-state object (least form until the stage play is built).
#pragma once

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

    eGameSubState SubState = eGameSubState::Play;
    int StateFrames = -1;        // -1 in the first frame of a sub-state, then 0, 1, ...
    bool StageImagesReady = false;
    Vorlen::Resource::AsyncLoadResourceList StageLoadList;
};

extern cGameState g_GameState;
