// The options scene in its least form: a blank frame.
#include "frontend/config_menu.h"

#include "engine/draw_queue.h"
#include "engine/screen.h"

void DrawConfigMenu() {}

void UpdateConfigMenu() {
    if (!BeginFrame(0xFFFFFFFFu)) return;
    ClearDrawQueue();
    DrawConfigMenu();
    FlushDrawQueue();
    EndFrame();
}
