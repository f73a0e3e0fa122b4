// The options scene in its least form: a blank frame.
#include "frontend/config_menu.h"

#include "engine/draw_queue.h"
#include "engine/scene_frame.h"

void DrawConfigMenu() {}

void UpdateConfigMenu() { DrawSceneFrame(0xFFFFFFFFu, DrawConfigMenu); }
