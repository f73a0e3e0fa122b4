// The screen mapping globals, the scale computation and the frame start and end.
#include "engine/screen.h"

#include "platform/kit_core.h"
#include "platform/kit_draw.h"

// Fits the logical picture into the window and brackets each frame. UpdateScreenScale derives the
// scale and the bars from the sizes held here, so it has to run again after a size changes.
// BeginFrame clears the back buffer; after the scene has drawn, EndFrame paints the bars over it,
// runs the hook and presents.
int g_LogicalWidth = 1280;
int g_LogicalHeight = 720;
int g_WindowWidth = 1280;
int g_WindowHeight = 720;
bool g_Windowed = true;
double g_ScreenScale = 1.0;
float g_LetterboxX = 0.0f;
float g_LetterboxY = 0.0f;
uint32_t g_ClearColor = 0xFF000000u;
int g_WindowSizeOption = -1;
FrameEndHook g_FrameEndHook = nullptr;

void UpdateScreenScale(int sizeOption) {
    g_WindowSizeOption = (sizeOption >= 0 && sizeOption <= 9) ? sizeOption : -1;
    // The logical size tests also keep the ratios below from dividing by zero.
    if ((g_WindowWidth == g_LogicalWidth && g_WindowHeight == g_LogicalHeight) || g_LogicalWidth <= 0 ||
        g_LogicalHeight <= 0) {
        g_ScreenScale = 1.0;
        g_LetterboxX = 0.0f;
        g_LetterboxY = 0.0f;
        return;
    }
    const double rx = static_cast<double>(g_WindowWidth) / g_LogicalWidth;
    const double ry = static_cast<double>(g_WindowHeight) / g_LogicalHeight;
    // The smaller ratio lets the whole picture fit: a 1920x1200 window gives 1.5 and 1.667, so the
    // scale is 1.5 and the top bar (1200 - 1080) * 0.5 = 60 pixels.
    g_ScreenScale = rx < ry ? rx : ry;
    if (rx > ry) {
        g_LetterboxX = static_cast<float>((g_WindowWidth - g_LogicalWidth * g_ScreenScale) * 0.5);
        g_LetterboxY = 0.0f;
    } else {
        g_LetterboxY = static_cast<float>((g_WindowHeight - g_LogicalHeight * g_ScreenScale) * 0.5);
        g_LetterboxX = 0.0f;
    }
}

bool BeginFrame(uint32_t colour) {
    // The kit hears only of changes; alpha is compared but not passed on.
    if (colour != g_ClearColor) {
        g_ClearColor = colour;
        SetClearColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    }
    return ClearScreen() == 0;
}

bool EndFrame() {
    if (g_LetterboxX != 0.0f || g_LetterboxY != 0.0f) {
        SetBlendMode(kit::BlendNone, 255);
        SetDrawBrightness(0, 0, 0);
        if (g_LetterboxX != 0.0f) {
            const float right =
                static_cast<float>(static_cast<int>(g_LogicalWidth * g_ScreenScale + g_LetterboxX));
            DrawRectangle(0.0f, 0.0f, g_LetterboxX, static_cast<float>(g_WindowHeight), 0xFF000000u, 1);
            // The 2 extra pixels cover what truncating right took off, so the bar still reaches
            // the window's edge.
            DrawRectangle(right, 0.0f, right + g_LetterboxX + 2.0f, static_cast<float>(g_WindowHeight),
                          0xFF000000u, 1);
        } else {
            const float bottom =
                static_cast<float>(static_cast<int>(g_LogicalHeight * g_ScreenScale + g_LetterboxY));
            DrawRectangle(0.0f, 0.0f, static_cast<float>(g_WindowWidth), g_LetterboxY, 0xFF000000u, 1);
            DrawRectangle(0.0f, bottom, static_cast<float>(g_WindowWidth), bottom + g_LetterboxY + 2.0f,
                          0xFF000000u, 1);
        }
    }
    if (g_FrameEndHook) g_FrameEndHook();
    return PresentScreen() == 0;
}
