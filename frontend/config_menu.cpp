// The options scene in its least form: a blank frame.
#include "frontend/config_menu.h"

#include "app/frame_pump.h"
#include "engine/draw_queue.h"

void DrawConfigMenu() {}

void UpdateConfigMenu() {
    if (!BeginFrame(0xFFFFFFFFu)) return;
    ClearDrawQueue();
    DrawConfigMenu();
    FlushDrawQueue();
    EndFrame();
}
