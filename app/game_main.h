// The program's spine: the framework start, the game start, the main loop and the two-stage shutdown.
#pragma once

#include <cstdint>

// Set just before the first loop frame; the frame end arms the frame limiter only after it.
extern bool g_LoopStarted;
// Set at the end of a successful framework start; the framework shutdown runs only when it is set.
extern bool g_FrameworkReady;
// Main-loop frames run so far (the first frame is 1 while it runs); --frames and --screenshot count these.
extern long g_LoopFrames;

// Fills the links through which lower layers reach the game and the app (g_SaveLinks, g_BgmGameLink,
// g_FrameEndHook, g_UpdaterLinks, g_WipeLinks, the quit grace's saver).
// Once at the start of AppMain.
void LinkLayers();
// Runs the whole program with its command line (test options included); returns the exit code.
int AppMain(int argc, char** argv);
// The test option --input FILE: loads the file as the replay of the keys before anything reads the
// devices (so InitInput sees no pads). False, with a message on stderr, when the file cannot be replayed.
bool PrepareInputReplay();
// Start-up, game start, main loop and game shutdown; always 0.
int GameMain();
// The framework start: configures and starts the kit, mounts the archives and prepares the engine.
// False when the kit failed to start.
bool AppInit();
// The game start: key bindings, pools, save data, sound groups, common resources, the first scene.
void GameInit();
// One main-loop frame after AppFrame: the play-time clocks, the held-button counters, the dispatch to the
// scene handler and, every so often, the save snapshot a quit's grace writes (game/save/save_snapshot.h).
void RunMainLoopFrame();
// End of GameMain: saves, releases the game's resources, the scenario player and the share library.
void ShutdownGame();
// End of AppMain (only after a successful framework start): fonts, draw queue, image sets, mounts, kit.
void ShutdownFramework();
