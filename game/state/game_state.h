// The in-game scene's single game-state object: the sub-state, the view, gravity, the collision grid, the
// checkpoint, the timed switches, the HUD, menu, result and banner values, and the stage's load lists.
// Every floor of game/ reads and writes its fields, so the record is declared here on the ground floor; its
// routines (the frame, the stage flow, the menus and the HUD) are those of the in-game scene and are defined
// on the scene floor (game/scene/game_state*.cpp), the only floor that calls them besides the main loop.
#pragma once

#include <cstdint>
#include <string>

#include "engine/resource/async_load_list.h"

// Values of the collision grid.
enum class eGridCell : int { Empty = 0, Solid = 1, Platform = 2 };

// The collision grid: 400 columns of 400 rows of 40-pixel cells, cell (column, row) at column x 400 + row.
constexpr int kGridColumns = 400;
constexpr int kGridRows = 400;
constexpr int kGridCellPixels = 40;

// The in-game scene's state. 0 is the state of a freshly built game state, which no frame runs: every stage
// start sets Play. 3, 10 and 14 are not used.
enum class eGameSubState : int {
    Play = 1,
    Pause = 2,
    GameOver = 4,
    GameClear = 5,
    ChangeMap = 6,  // a door or area exit was taken; the next world and stage wait in g_StageSelect
    ReturnToStart = 7,
    QuitToTitle = 8,
    Config = 9,
    Shop = 11,
    Talk = 12,
    BossResult = 13,
};

// The slide-in banner over the bottom of the screen (ShowBanner, DrawBanner).
struct stBanner {
    float X = 0, Y = 0;  // screen pixels
    float Stretch = 10;  // horizontal stretch of the middle piece
    int Number = 0;      // which text, 0 to 3
    int Frames = 0;      // frames since it started
    int Alpha = 10;
    uint8_t Active = 0;
};

// One of the two speaker plates of the talk-balloon bar.
struct stSpeakerPlate {
    float X = 0, Y = 760;  // screen pixels
    float Stretch = 70;
    int Alpha = 0;
    int Fade = 0;
    int Kind = 0;  // the speaker: its face and tint
    int Red = 64, Green = 64, Blue = 64;
};

// The one flat index of the per-stage tables ([world][stage] of 20 x 10): world x 10 + stage, or -1 when
// that lies outside 0 to 199. Stage 10 and up runs into the next world's row on purpose (a hub door leads
// to stage 10); worlds below 0 or from 20 on are outside every table and must be skipped.
int StageTableIndex(int world, int stage);

// The entry of a per-stage table [20][10] for (world, stage), or nullptr when StageTableIndex refuses it.
template <class T, int W, int S>
T* StageTableEntry(T (&table)[W][S], int world, int stage) {
    static_assert(W * S == 200, "per-stage tables are 20 worlds of 10 stages");
    const int index = StageTableIndex(world, stage);
    return index < 0 ? nullptr : &table[index / S][index % S];
}

// All public fields are read and written directly by the game's subsystems; defaults are those of a freshly
// started program. The object is large (the collision grid) and lives only as the static g_GameState.
class cGameState {
public:
    cGameState();

    // One frame of the in-game scene (eScene::InGame), update and draw; called by the main loop only.
    void Update();
    // The draw pass of the frame, called only from Update.
    void Draw();

    // The full (re)start of the stage of g_StageSelect: title, stage select, and a play frame whose stage
    // built nothing. Resumes at the checkpoint when one is active.
    void StartStage();
    // The lighter stage change of doors, area exits and the return to the start: keeps the run.
    void ChangeStage();
    // The stage clear-out (stage start, stage change, return to the start): the background spin, every map
    // chip, stage object and the boss destroyed, every effect freed, the collision grid emptied, the enemy
    // and player shots cleared and every pooled coin reset.
    void ClearStageObjects();
    // One frame of ChangeMap: the wipe on its first frame, the change on its 60th.
    void UpdateChangeMap();
    // Saves the checkpoint at (x, y), world pixels (the checkpoint object, a bought checkpoint).
    void SaveCheckpoint(float x, float y);
    // The heroine's fly-back takes back the moons of the stage not yet saved: each MoonsTaken of 1 or less
    // to 0, then 1 for each moon the current save slot already holds for the stage.
    void RollBackMoonsToSave();
    // +1 normal gravity, -1 reversed; other values do nothing. Turns the map chips' boxes upside down,
    // plays the flip effect and turns the heroine's shots of kinds 0 and 41 around (each call, also when
    // the sign does not change).
    void SetGravitySign(int sign);
    // The two timed switches' countdown, at the end of every play frame past its first.
    void UpdateTimedBlocks();
    // Requests the boss sets the stages of `world` need (each set once per run): worlds 1 and 3 Marin,
    // Aqua and Lamdae; 2 Aqua; 5 Lamdae; 6 Lamdae and Coela; 9 all four.
    void LoadBossSetsForWorld(int world);

    // HUD, banner and talk-balloon bar.
    void DrawHud();
    void DrawPlayTime();
    void DrawSwitchTimers();
    void DrawBalloonBar();
    // Bar down at y 730, speaker turn 0, both plates hidden at (0, 760) with stretch 70 and neutral tint.
    void ResetBalloonBar();
    void ShowBanner(int number);
    void DrawBanner();

    // Pause menu, game over and clear result.
    void UpdatePauseMenu();
    void ResetPauseMenu();
    void DrawPauseMenu();
    void ReturnToTitle();
    // Game-over counters 0 and the nine letters back below the screen: every start of a stage from the title.
    void ResetGameOver();
    void DrawGameOver();
    void UpdateClearResult();
    void DrawClearResult();

    // The boss sets: one boss's sprites and voices, requested at most once per run when a stage of a
    // world that needs them starts. Each clears StageImagesReady so the stage waits for the sprites.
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

    std::u16string RankTitle;  // ranking title of the clear result (UTF-16: the share message counts units)
    int ResultPanelTint[3] = {64, 64, 64};
    int ResultPanelAlpha = 0;
    int ClearHours = 0, ClearMinutes = 0, ClearSeconds = 0;
    eGameSubState SubState = eGameSubState{};
    eGameSubState PrevSubState = eGameSubState{};  // the sub-state the previous frame saw
    // View rectangle, world pixels, set from the camera at the top of every in-game frame.
    float ViewLeft = 0, ViewRight = 0, ViewTop = 0, ViewBottom = 0, ViewCenterX = 0, ViewCenterY = 0;
    int GravitySign = 1;                  // +1 normal gravity, -1 reversed
    int CheckpointColorSwitches[3] = {};  // Param of each colour's switches and blocks at the checkpoint
    int HazardLevel = 0;                  // the stage level: hazards' damage and the enemies' level scaling
    int SwitchStates[20] = {};            // per switch number, for the switch gimmicks
    int BalloonEdgeMargin = 202;          // pixels: talk objects react up to right edge - this + 120
    uint8_t MarinSetLoaded = 0;           // once-only flags of the four boss sets, never cleared
    uint8_t AquaSetLoaded = 0;
    uint8_t LamdaeSetLoaded = 0;
    uint8_t CoelaSetLoaded = 0;
    uint8_t CheckpointActive = 0;
    int CheckpointGravity = 1;
    int CheckpointStage = 0;
    int CheckpointHazardLevel = 0;
    int HudAlpha = 255;    // 80 to 255
    int HudRingAngle = 0;  // rotation of the magic-slot selection ring, 16-bit angle; +200 per drawn HUD
    // Pause menu.
    float PausePanelX = 500, PausePanelY = 500;
    int PauseRow = 0, PauseConfirmCursorAlpha = 0, PauseFrames = 0, PauseAlpha = 0, PauseStep = 0;
    int PauseConfirmChoice = 0, PauseCursorAlpha = 0;
    int ResultDrawFrames = 0, ResultFrames = 0;
    int TimeStopFrames = 0;  // frames left of a time stop; counted down in Play only
    int SlowFrames = 0;      // frames left of the Slow spell; counted down in Play only
    int GameOverFrames = 0, GameOverPhase = 0, GameOverShade = 0;
    float GameOverLetterX[9] = {};
    float GameOverLetterY[9] = {920, 920, 920, 920, 920, 920, 920, 920, 920};
    float GameOverLetterVy[9] = {};
    int ResultPhase = 0;
    float ResultLetterY[10] = {-100, -100, -100, -100, -100, -100, -100, -100, -100, -100};
    float ResultLetterX[10] = {};
    int ResultLetterAlpha[10] = {};
    int ResultLetterBrightness[10] = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
    int ResultLetterWidth[10] = {};
    float ResultLetterVy[10] = {};
    int HitStopFrames = 0;  // frames left of a hit stop: play stops after the pause check
    uint8_t NoDamageFlag = 0;
    int ChangeMapFrames = 0;
    int StateFrames = 0;  // frames in the current sub-state: -1 on its first frame, then 0, 1, ...
    int AppearBlockTimer = 0, HiddenBlockTimer = 0;  // frames left of the two timed switches
    float BalloonBarY = 730;
    stSpeakerPlate SpeakerPlates[2];
    uint8_t BalloonOpen = 0;  // a speech balloon is open: no chatter balloon, the factory waits
    int BalloonBarAlpha = 0;
    int SpeakerTurn = 0;  // even: plate 0 speaks, odd: plate 1
    stBanner Banner;
    int MoonsTaken[3] = {};    // per hidden moon of the stage: 0 not taken, 1 or more taken
    int ResultMagicCount = 0;  // 10 per magic slot holding a spell at the clear
    // The heroine's clear-result pose, used only by her draw.
    float GoalPoseHeight = 0, GoalPoseY = 0, GoalPoseVy = 0;
    int GoalPoseFrame = 0;
    uint8_t StageImagesReady = 0;  // the stage's images have loaded: the scene runs only while it is set
    int HitsTaken = 0;
    uint8_t PickupPause = 0;
    Vorlen::Resource::AsyncLoadResourceList StageLoadList;
    Vorlen::Resource::AsyncLoadResourceList VoiceLoadList;  // in-game sounds and every boss set's voices
    // Every read and write goes through GetGridCell and SetGridCell, which check the cell.
    int CollisionGrid[kGridColumns * kGridRows] = {};

private:
    void UpdatePlay();       // the play order of one frame
    void UpdateAllStatus();  // the end-of-frame status step of objects, coins and the boss
    void UpdateGameClear();
    void UpdateGameOver();
    void ReturnToStart();  // the run back to world 1 stage 0, 61 frames into ReturnToStart
    void RestoreCheckpointScroll();
};

extern cGameState g_GameState;
