// The in-game scene's own parts of the game state: the banner texts, the notice of the saves, the
// ranking titles of the clear result and the in-game loads. The game-state record itself (g_GameState) is
// declared in game/state/game_state.h.
#pragma once

#include "game/state/game_state.h"

// The banner's text for banner number 0 to 3, or null for any other number (the banner is then drawn without
// a text).
const char16_t* BannerText(int number);

// The notice of the saves (game/save/save_failure.h): a failure, a save.dat not read or a kept file not told
// yet starts its banner of g_GameState (game/scene/save_failure_banner.h). Every screen calls it at the top
// of each frame it draws (the in-game scene in every sub-state, the title with all it opens), so the notice
// comes on the next frame whatever is up.
void ShowSaveFailureNotice();
// The banner on the title's screens: drawn when it is one of the save notices, the one banner they show.
void DrawSaveFailureNotice();

// The clear result's ranking titles: row i holds the title for play times up to its bound in seconds (the
// last row, bound -1, takes every longer time).
struct stRankingTitle {
    int MaxSeconds;
    const char16_t* Title;
};
constexpr int kRankingTitleCount = 21;
extern const stRankingTitle kRankingTitles[kRankingTitleCount];
// The title of the first row whose bound is at least `seconds`.
const char16_t* RankingTitleFor(int seconds);

// Set by the first LoadGameResources of the run, once the in-game sound players exist; never cleared
// during a run (tests reset it).
extern bool g_InGameSoundsCreated;

// The in-game images on g_GameState.StageLoadList (clearing g_GameState.StageImagesReady); on the first
// call of the run also the in-game sound players on g_GameState.VoiceLoadList. Last step of the stage
// select's set-up.
void LoadGameResources();
