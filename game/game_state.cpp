// The in-game scene in its least form: a blank frame.
#include "game/game_state.h"

#include "engine/draw_queue.h"
#include "engine/screen.h"

cGameState g_GameState;

void cGameState::Update() {
    ++StateFrames;
    if (!BeginFrame(0xFFFFFFFFu)) return;
    ClearDrawQueue();
    FlushDrawQueue();
    EndFrame();
}
