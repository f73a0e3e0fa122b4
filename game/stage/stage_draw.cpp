// The background pass: the stage record's layers drawn where the camera put them, by the background in use.
#include <algorithm>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/stage/ambient_effects.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "game/state/game_state.h"

namespace {

constexpr int kLayerSet = 11;
constexpr uint16_t kLayerPriority = 42767;
constexpr int kSpinSet = 88;
constexpr uint16_t kSpinPriority = 38767;

// A random whole number 0..range - 1 (the generator's number halved first).

// Keeps a layer's y inside its picture: at most H - 720, then at least 0.
void Clamp(float& y, float height) {
    y = std::min(y, height - 720.0f);
    y = std::max(y, 0.0f);
}

// One step into [-W, 0): + W below -W, - W at 0 or above.
void Wrap(float& x, float width) {
    if (x < -width) x += width;
    if (x >= 0.0f) x -= width;
}

void DrawLayer(int layer, float x, float y) {
    const stPoint pos{x, y};
    const stColor colour(g_Stage.LayerAlpha[layer], g_Stage.LayerRed[layer], g_Stage.LayerGreen[layer],
                         g_Stage.LayerBlue[layer]);
    DrawAtlasSpriteEx(kLayerSet, static_cast<uint32_t>(layer), &pos, kLayerPriority, 0, 0, 0.5f, 0.5f, 1.0f,
                      1.0f, colour, 0, false, 0.0f, 0.0f, 1.0f, 1.0f);
}

// The far and near layers: clamped, wrapped, and a second copy once the right edge shows.
void DrawPlainLayer(int layer, float& x, float& y, float sx, float sy) {
    const stLayerSize& size = g_Map.LayerSize[layer];
    Clamp(y, size.Height);
    Wrap(x, size.Width);
    DrawLayer(layer, x + sx, sy - y);
    if (x <= -(size.Width - 1280.0f)) DrawLayer(layer, x + sx + size.Width, sy - y);
}

void DrawMidLayer(int background, float sx, float sy) {
    const stLayerSize& size = g_Map.LayerSize[MidLayer];
    float& x = g_Stage.MidLayerX;
    float& y = g_Stage.MidLayerY;
    if (background == 60 || background == 61) {
        // These mid layers repeat downwards forever.
        if (y >= size.Height) y -= size.Height;
        if (y < 0.0f) y += size.Height;
        x = 0.0f;
    } else {
        Clamp(y, size.Height);
    }
    Wrap(x, size.Width);
    DrawLayer(MidLayer, x + sx, sy - y);
    if (y >= size.Height - 720.0f) {
        DrawLayer(MidLayer, x + sx + size.Width, sy - y + 1024.0f);
        DrawLayer(MidLayer, x + sx, sy - y + 1024.0f);
    }
    if (x <= -(size.Width - 1280.0f)) DrawLayer(MidLayer, x + sx + size.Width, sy - y);
}

}  // namespace

void DrawStageBackground() {
    const float sx = g_Camera.ShakeOffsetX, sy = g_Camera.ShakeOffsetY;
    const int background = g_StageBackground.CurrentBackground;
    DrawPlainLayer(FarLayer, g_Stage.FarLayerX, g_Stage.FarLayerY, sx, sy);
    if (g_Stage.MidLayerEnabled) DrawMidLayer(background, sx, sy);
    if (g_Stage.NearLayerEnabled) DrawPlainLayer(NearLayer, g_Stage.NearLayerX, g_Stage.NearLayerY, sx, sy);
    SpawnAmbientEffects(background);
    const bool spinningBackground = background >= 40 && background <= 43;
    const bool lateAreaOfStage6_7 =
        g_StageSelect.World == 6 && g_StageSelect.Stage == 7 && g_Stage.AreaNumber >= 2;
    if (spinningBackground || lateAreaOfStage6_7) {
        g_Stage.BackgroundSpin += 10;
        const stPoint pos{-160.0f, -440.0f};
        DrawAtlasSpriteEx(kSpinSet, 7, &pos, kSpinPriority, g_Stage.BackgroundSpin, 0, 0.5f, 0.5f, 4.0f, 4.0f,
                          stColor(0x14404040u), 0, false, 0.0f, 0.0f, 1.0f, 1.0f);
    }
}
