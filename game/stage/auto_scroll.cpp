// The auto-scroll state and its route guide.
#include "game/stage/auto_scroll.h"

#include <cmath>

#include "engine/math_util.h"
#include "game/stage/scroll_markers.h"

cAutoScroll g_AutoScroll;
cAutoScroll g_AutoScrollCheckpoint;

void cAutoScroll::TargetNextPoint(float viewX, float viewY, eCameraMode& mode) {
    bool matched = false;
    // Index moves on inside the walk, so a marker later in the list is already tested against the next
    // index: two markers within reach can both be passed in one call.
    ForEachScrollMarker([&](const stScrollMarker& m) {
        if (m.Route != static_cast<float>(Group) || m.Number != Index + 1) return;
        matched = true;
        const float dx = m.X - viewX, dy = m.Y - viewY;
        Angle = GetAngleF(dx, dy);
        bool reached = false;
        switch (mode) {
            case eCameraMode::Follow:
                break;  // the heroine leads the view: the route is only aimed at
            case eCameraMode::FollowXScrollY:
                reached = std::fabs(dy) <= 80.0f;  // x follows her, so only the vertical distance counts
                break;
            case eCameraMode::FollowYScrollX:
                reached = std::fabs(dx) <= 80.0f;
                break;
            default:
                // Within two frames' travel; at speed 0 only standing exactly on the marker.
                reached = std::sqrt(dx * dx + dy * dy) <= 2.0f * Speed;
                break;
        }
        if (!reached) return;
        ++Index;
        Speed = m.Speed;
        mode = (m.Mode == 2 || m.Mode == 3) ? static_cast<eCameraMode>(m.Mode) : eCameraMode::AutoScroll;
    });
    if (!matched) {
        // The end of the route: the scroll stops.
        Speed = 0;
        Angle = 0;
    }
}
