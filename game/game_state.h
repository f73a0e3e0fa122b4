// The in-game scene's single game-state object (least form until the stage play is built).
#pragma once

#include <cstdint>

#include "engine/resource/async_load_list.h"

// Values of the collision grid.
enum class eGridCell : int { Empty = 0, Solid = 1, Platform = 2 };

// The collision grid: 400 columns of 400 rows of 40-pixel cells, cell (column, row) at column x 400 + row.
constexpr int kGridColumns = 400;
constexpr int kGridRows = 400;
constexpr int kGridCellPixels = 40;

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

    // The cell (column, row) of the collision grid: Empty outside the grid.
    eGridCell GetGridCell(int column, int row) const {
        if (column < 0 || row < 0 || column >= kGridColumns || row >= kGridRows) return eGridCell::Empty;
        return static_cast<eGridCell>(CollisionGrid[column * kGridRows + row]);
    }
    // Sets a cell; a cell outside the grid is left alone (an 80-pixel chip in column 399 marks only its
    // cells inside).
    void SetGridCell(int column, int row, eGridCell value) {
        if (column < 0 || row < 0 || column >= kGridColumns || row >= kGridRows) return;
        CollisionGrid[column * kGridRows + row] = static_cast<int>(value);
    }
    // Every cell Empty (the stage clear-out).
    void ClearCollisionGrid() {
        for (int& cell : CollisionGrid) cell = static_cast<int>(eGridCell::Empty);
    }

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
    // Every read and write goes through GetGridCell and SetGridCell, which check the cell.
    int CollisionGrid[kGridColumns * kGridRows] = {};
    Vorlen::Resource::AsyncLoadResourceList StageLoadList;
    Vorlen::Resource::AsyncLoadResourceList VoiceLoadList;  // in-game sounds and every boss set's voices
    uint8_t MarinSetLoaded = 0;  // once-only flags of the four boss sets, never cleared
    uint8_t AquaSetLoaded = 0;
    uint8_t LamdaeSetLoaded = 0;
    uint8_t CoelaSetLoaded = 0;
};

extern cGameState g_GameState;
