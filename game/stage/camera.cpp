// The camera's follow modes, parallax, shake, map clamp and world-map follow.
#include "game/stage/camera.h"

#include <algorithm>

#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/heroine_view.h"
#include "game/stage/map.h"
#include "game/stage/scroll_markers.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "game/state/game_state.h"

cCamera g_Camera;

namespace {

constexpr float kViewWidth = 1280.0f;
constexpr float kViewHeight = 720.0f;

// Backgrounds 60 and 61 have a mid layer that drifts vertically on its own.
bool HasDriftingMidLayer() {
    const int bg = g_StageBackground.CurrentBackground;
    return bg == 60 || bg == 61;
}

bool TimeStopped() { return g_GameState.TimeStopFrames > 0; }

// The horizontal parallax for a view move of m pixels, only while the view is strictly inside the map
// (cx is the position after the move).
void ScrollLayersX(float cx, float m) {
    if (!(cx > 0.0f && cx < static_cast<float>(g_Map.WidthPx) - kViewWidth)) return;
    g_Stage.FarLayerX -= 0.2f * m;
    g_Stage.MidLayerX -= 0.5f * m;
    g_Stage.NearLayerX -= 0.7f * m;
}

bool InsideMapY(float cy) { return cy > 0.0f && cy < static_cast<float>(g_Map.HeightPx) - kViewHeight; }

// Following the heroine down moves the layers down: += 0.1 x dy.
void FollowLayersY(float cy, float dy) {
    if (!InsideMapY(cy)) return;
    g_Stage.FarLayerY += 0.1f * dy;
    g_Stage.MidLayerY += 0.1f * dy;
    g_Stage.NearLayerY += 0.1f * dy;
}

// Auto-scrolling moves them the other way: -= 0.1 x step. Backgrounds 60 and 61 move only their mid layer.
void ScrollLayersY(float cy, float step) {
    if (!InsideMapY(cy)) return;
    g_Stage.MidLayerY -= 0.1f * step;
    if (HasDriftingMidLayer()) return;
    g_Stage.FarLayerY -= 0.1f * step;
    g_Stage.NearLayerY -= 0.1f * step;
}

// The auto-scroll speed the view moves by: halved under the slow spell.
float ViewScrollSpeed() {
    return g_GameState.SlowFrames > 0 ? g_AutoScroll.Speed * 0.5f : g_AutoScroll.Speed;
}

bool MayAutoScroll(const cCamera& cam) {
    return cam.Locked == 0 && g_GameState.SubState == eGameSubState::Play;
}

// The view pressed back inside the map; a corner when it meets an edge on both axes. On a map narrower
// than the view the right edge wins and X becomes negative.
void KeepInsideMap(cCamera& cam) {
    const float maxX = static_cast<float>(g_Map.WidthPx) - kViewWidth;
    const float maxY = static_cast<float>(g_Map.HeightPx) - kViewHeight;
    bool pressedX = false, pressedY = false;
    if (cam.X <= 0.0f) {
        cam.X = 0.0f;
        pressedX = true;
    }
    if (cam.Y <= 0.0f) {
        cam.Y = 0.0f;
        pressedY = true;
    }
    if (cam.X >= maxX) {
        cam.X = maxX;
        pressedX = true;
    }
    if (cam.Y >= maxY) {
        cam.Y = maxY;
        pressedY = true;
    }
    if (pressedX && pressedY) cam.AtCorner = 1;
}

}  // namespace

void cCamera::FollowPlayer() {
    const float px = heroine::X(), py = heroine::Y();
    const float ox = heroine::PrevX(), oy = heroine::PrevY();
    const float dx = px - ox, dy = py - oy;
    const float vx = heroine::Vx() + heroine::PushVx(), vy = heroine::Vy() + heroine::PushVy();

    // The walking drift: the view creeps 1 pixel a frame ahead of the heroine until she stands 480 pixels
    // from its left edge walking right, 740 walking left.
    auto driftX = [&] {
        if (vx > 0.0f && X <= px - 480.0f) X += 1.0f;
        if (vx < 0.0f && X >= px - 740.0f) X -= 1.0f;
    };

    DeltaX = 0;
    DeltaY = 0;
    switch (Mode) {
        case eCameraMode::Follow:
            if (Locked != 0) break;
            if (HasDriftingMidLayer() && !TimeStopped()) g_Stage.MidLayerY += 0.5f;
            if ((ox >= X + 440.0f && dx > 0.0f) || (ox <= X + 840.0f && dx < 0.0f)) {
                driftX();
                X += dx;
                DeltaX = dx;
                ScrollLayersX(X, dx);
            }
            // Drifting up needs the heroine 400 pixels above the view: while she is visible only the
            // downward drift acts.
            if (dy > 0.0f && Y <= py - 320.0f) Y += 1.0f;
            if (dy < 0.0f && Y >= py + 400.0f) Y -= 1.0f;
            if ((oy >= Y + 280.0f && oy <= Y + 440.0f) || (oy < Y + 280.0f && heroine::Vy() < 0.0f) ||
                (oy > Y + 440.0f && heroine::Vy() > 0.0f)) {
                Y += dy;
                DeltaY = dy;
                FollowLayersY(Y, dy);
            } else if (oy < Y + 280.0f && dy < 0.0f) {
                Y += dy;
                DeltaY = dy;
            }
            break;

        case eCameraMode::FollowYScrollX:
            // For the first 30 frames after a hit the view does not follow vertically.
            if (heroine::DamageInvincibleTime() <= 70) {
                if (vy > 0.0f && Y <= py - 320.0f) Y += 1.0f;
                if (vy < 0.0f && Y >= py - 520.0f) Y -= 1.0f;
                if (oy >= Y + 280.0f && oy <= Y + 440.0f) {
                    Y += dy;
                    DeltaY = dy;
                    FollowLayersY(Y, dy);
                }
            }
            if (MayAutoScroll(*this)) {
                const float c = GetCos(g_AutoScroll.Angle);
                if (!TimeStopped()) X += c * ViewScrollSpeed();
                // The layers keep scrolling at full speed, also during a time stop.
                ScrollLayersX(X, c * g_AutoScroll.Speed);
            }
            break;

        case eCameraMode::FollowXScrollY:
            if (HasDriftingMidLayer() && !TimeStopped()) g_Stage.MidLayerY -= 0.5f;
            driftX();
            if (ox >= X + 440.0f && ox <= X + 840.0f) {
                X += dx;  // DeltaX stays 0 in this mode
                ScrollLayersX(X, dx);
            }
            if (MayAutoScroll(*this)) {
                const float s = GetSin(g_AutoScroll.Angle);
                if (!TimeStopped()) Y += s * ViewScrollSpeed();
                ScrollLayersY(Y, s * g_AutoScroll.Speed);
            }
            break;

        default:  // AutoScroll and any number stage data may hold
            if (Locked != 0) break;
            if (HasDriftingMidLayer() && !TimeStopped()) g_Stage.MidLayerY -= 0.5f;
            // During a time stop neither the view nor the layers move in this mode.
            if (g_GameState.SubState == eGameSubState::Play && !TimeStopped()) {
                const float c = GetCos(g_AutoScroll.Angle), s = GetSin(g_AutoScroll.Angle);
                const float speed = ViewScrollSpeed();
                X += c * speed;
                Y += s * speed;
                ScrollLayersX(X, c * g_AutoScroll.Speed);
                ScrollLayersY(Y, s * g_AutoScroll.Speed);
            }
            break;
    }

    UpdateShake();

    // Keep the view inside the map, except while a shake runs (it snaps back the frame after).
    AtCorner = 0;
    if (ShakeFrames > 0) return;
    KeepInsideMap(*this);
}

void cCamera::FollowStageSelect() {
    const float px = heroine::X(), py = heroine::Y();
    const float ox = heroine::PrevX(), oy = heroine::PrevY();

    // Accelerate after the walker, 1 a frame up to 8, and brake by 1 once the view has caught up with her.
    if (ox >= X + 350.0f && px > ox) {
        DeltaX = std::min(DeltaX + 1.0f, 8.0f);
        X += DeltaX;
        if (X + 640.0f >= ox) X -= 1.0f;
    }
    if (ox <= X + 930.0f && px < ox) {
        DeltaX = std::max(DeltaX - 1.0f, -8.0f);
        X += DeltaX;
        if (ox >= X + 640.0f) X += 1.0f;
    }
    if (oy >= Y + 250.0f && py > oy) {
        DeltaY = std::min(DeltaY + 1.0f, 8.0f);
        Y += DeltaY;
        if (Y + 360.0f >= oy) Y -= 1.0f;
    }
    if (oy <= Y + 470.0f && py < oy) {
        DeltaY = std::max(DeltaY - 1.0f, -8.0f);
        Y += DeltaY;
        if (oy >= Y + 360.0f) Y += 1.0f;
    }

    if (g_StageSelect.FreeCamera == 0) {
        // The velocity decays; the two axes do it differently (x snaps to 0 from 2, y only from 1).
        if (DeltaX > 0.0f) {
            DeltaX -= 1.0f;
        } else if (DeltaX < 0.0f) {
            DeltaX += 1.0f;
        }
        if (DeltaX >= -1.0f && DeltaX <= 1.0f) DeltaX = 0.0f;
        if (DeltaY > 1.0f) {
            DeltaY -= 1.0f;
        } else if (DeltaY < -1.0f) {
            DeltaY += 1.0f;
        } else {
            DeltaY = 0.0f;
        }
        // A walker near an edge of the view pushes it along by 1 a frame.
        if (ox >= X + 1040.0f) DeltaX = 1.0f;
        if (X + 240.0f >= ox) DeltaX = -1.0f;
        X += DeltaX;
        if (oy >= Y + 480.0f) DeltaY = 1.0f;
        if (Y + 240.0f >= oy) DeltaY = -1.0f;
        Y += DeltaY;
    }

    // The world map is 2048 x 4096 pixels.
    if (ShakeFrames > 0) return;
    if (X <= 0.0f) X = 0.0f;
    if (X >= 768.0f) X = 768.0f;
    if (Y <= 0.0f) Y = 0.0f;
    if (Y >= 3376.0f) Y = 3376.0f;
}

void cCamera::StartShake(int magnitude, int frames) {
    ShakeFrames = frames;
    ShakeMagnitude = static_cast<float>(magnitude);
    if (ShakeAngle == 0) {
        ShakeAngle = RandomBelow(12001) - 6000;
    }
}

void cCamera::UpdateShake() {
    if (ShakeFrames > 0) {
        --ShakeFrames;
        if (ShakeFrames % 2 == 0) {
            ShakeOffsetX += GetCos(ShakeAngle) * ShakeMagnitude;
            ShakeOffsetY += GetSin(ShakeAngle) * ShakeMagnitude;
            if (ShakeOffsetX >= 20.0f || ShakeOffsetX <= -20.0f) ShakeOffsetX = 0.0f;
            ShakeMagnitude *= 0.8f;
            // The next step points back toward the rest position.
            const int32_t spread = RandomBelow(6901);
            if (ShakeOffsetX > 0.0f && ShakeOffsetY > 0.0f) {
                ShakeAngle = 32868 + spread;
            } else if (ShakeOffsetX > 0.0f && ShakeOffsetY < 0.0f) {
                ShakeAngle = 25768 + spread;
            } else if (ShakeOffsetX < 0.0f && ShakeOffsetY < 0.0f) {
                ShakeAngle = 100 + spread;
            } else {
                ShakeAngle = spread - 7000;
            }
        }
    }
    if (ShakeFrames <= 0) {
        ShakeOffsetX = 0;
        ShakeOffsetY = 0;
        ShakeMagnitude = 0;
        ShakeAngle = 0;
    }
}

void ResetCameraAndScroll() {
    cCamera& cam = g_Camera;
    cam.Mode = eCameraMode::Follow;
    g_AutoScroll = cAutoScroll{};

    // Marker 0 of route 0 starts the route; with several, the last in the list decides. Aiming happens in
    // mode Follow, so no marker can be passed here.
    bool found = false;
    stScrollMarker start{};
    ForEachScrollMarker([&](const stScrollMarker& marker) {
        if (marker.Route == 0.0f && marker.Number == 0) {
            start = marker;
            found = true;
        }
    });
    if (found) {
        cam.X = start.X;
        cam.Y = start.Y;
        g_AutoScroll.Speed = start.Speed;
        g_AutoScroll.TargetNextPoint(cam.X, cam.Y, cam.Mode);
        const int mode = start.Mode;
        cam.Mode =
            (mode == 0 || mode == 2 || mode == 3) ? static_cast<eCameraMode>(mode) : eCameraMode::AutoScroll;
    }
    if (cam.Mode == eCameraMode::Follow) {
        // Centred on the heroine, slightly below the middle.
        cam.X = heroine::PrevX() - 640.0f;
        cam.Y = heroine::PrevY() - 380.0f;
    }
    cam.Locked = 0;
    cam.ShakeFrames = 0;
    cam.ShakeMagnitude = 0;
    cam.ShakeAngle = 0;
    cam.ShakeOffsetX = 0;
    cam.ShakeOffsetY = 0;
}
