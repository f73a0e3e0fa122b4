// The scroll markers (ScrollPoint, kind kScrollPointKind) of the stage as the camera and the auto-scroll see
// them. They are stage objects of the object manager (game/core/), a higher floor, which defines this in
// game/core/scroll_markers.cpp; the stage floor names nothing else of the object list.
#pragma once

#include <functional>

// One marker's data (see kScrollPointKind in auto_scroll.h for where each comes from).
struct stScrollMarker {
    float X = 0, Y = 0;  // the view corner to reach, world pixels (DrawX, DrawY)
    float Route = 0;     // the route number (Angle, a float)
    int Number = 0;      // the index on the route, 0 = the start (Param)
    float Speed = 0;     // the scroll speed from the marker on, pixels per frame (Vx)
    int Mode = 0;        // the follow mode to take on reaching it (ParamD)
};

// Calls `fn` for every scroll marker among the live stage objects, in object-list order.
void ForEachScrollMarker(const std::function<void(const stScrollMarker&)>& fn);
