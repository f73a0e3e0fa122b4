// The frame of a scene's drawing: every scene handler draws through DrawSceneFrame instead of bracketing
// its draws by hand, so the clear, the draw queue and the frame end happen the same way in every scene.
#pragma once

#include <cstdint>
#include <functional>

// Clears the screen with `clearColour` (ARGB), empties the draw queue, calls `draw` (which queues the
// scene's sprites, or draws directly), sorts and draws the queue, then ends the frame (letterbox bars,
// frame-end hook, flip). When the clear fails, nothing is drawn and the frame is not shown; false then.
bool DrawSceneFrame(uint32_t clearColour, const std::function<void()>& draw);
