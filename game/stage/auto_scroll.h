// The auto-scroll state of route stages: speed and direction of the scroll and the position on the route of
// scroll markers (ScrollPoint, kind 225), which TargetNextPoint advances; the camera's follow modes.
#pragma once

#include <cstdint>

// Follow modes of the camera. Stage data can hold other numbers; they act as AutoScroll.
enum class eCameraMode : int32_t {
    Follow = 0,          // follow the heroine on both axes
    AutoScroll = 1,      // both axes ride the auto-scroll route
    FollowXScrollY = 2,  // follow horizontally, auto-scroll vertically
    FollowYScrollX = 3,  // follow vertically, auto-scroll horizontally
};

// Kind number of the scroll markers (ScrollPoint). Marker data: the route number in Angle (a float), the
// index on the route in Param (0 = the start), the speed from the marker on in Vx, the follow mode to take
// on reaching it in ParamD (2 or 3; anything else means AutoScroll), the view corner to reach in DrawX,
// DrawY.
constexpr int kScrollPointKind = 225;

class cAutoScroll {
public:
    // Aims the scroll at the marker of index Index + 1 on route Group (every such marker, in object-list
    // order) from the view's corner (viewX, viewY), world pixels, and passes it when the view is close
    // enough for the camera's `mode`: FollowXScrollY by the vertical distance, FollowYScrollX by the
    // horizontal one (80 pixels each), AutoScroll by the straight distance (twice the speed); Follow only
    // aims. A passed marker gives its speed and, into `mode`, its follow mode. With no next marker the scroll
    // stops (speed and angle 0). The camera's calls pass g_Camera's X, Y and Mode.
    void TargetNextPoint(float viewX, float viewY, eCameraMode& mode);

    float Speed = 0;  // pixels per frame
    int Angle = 0;    // 16-bit direction from the view's corner toward the next marker
    int Group = 0;    // route number: the markers whose Angle value equals it
    int Index = 0;    // index of the last marker reached on the route
};

extern cAutoScroll g_AutoScroll;
// The auto-scroll state saved with the checkpoint; a checkpoint restart copies it back into g_AutoScroll.
extern cAutoScroll g_AutoScrollCheckpoint;
