// The scene-frame bracket around a scene's drawing.
#include "engine/scene_frame.h"

#include "engine/draw_queue.h"
#include "engine/screen.h"

bool DrawSceneFrame(uint32_t clearColour, const std::function<void()>& draw) {
    if (!BeginFrame(clearColour)) return false;
    ClearDrawQueue();
    if (draw) draw();
    FlushDrawQueue();
    EndFrame();
    return true;
}
