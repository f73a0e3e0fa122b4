// Full-screen transitions: per-pattern sprite layouts drawn through the draw queue.
#include "engine/wipe_manager.h"

#include <algorithm>
#include <climits>

#include "engine/draw_queue.h"
#include "engine/math_util.h"

cWipeManager cWipeManagerObj;
stWipeLinks g_WipeLinks;

namespace {

void SpawnEffect(float x, float y, int kind, float speed, int angle, int sprite, int alpha, int alphaStep,
                 float scale, float scaleStep, int life) {
    if (g_WipeLinks.CreateEffect)
        g_WipeLinks.CreateEffect(x, y, kind, speed, angle, sprite, alpha, alphaStep, scale, scaleStep, life);
}

// Image set 28 is the plain picture "img/system/wipe.png"; set 231 a system atlas.
constexpr int WipeSet28 = 28;
constexpr int WipeAtlas = 231;
constexpr uint16_t WipePriority = 32767;
constexpr uint16_t TilePriority = 32766;

// Rectangles of the wipe picture, pixels.
constexpr stRect Rect(float x, float y, float w, float h) {
    stRect r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    return r;
}
constexpr stRect DarkBlock = Rect(0, 0, 50, 50);
constexpr stRect LightBlock = Rect(401, 301, 19, 19);
constexpr stRect SmallDarkBlock = Rect(0, 0, 20, 20);
constexpr stRect PanelTop = Rect(0, 0, 400, 300);
constexpr stRect PanelMiddle = Rect(0, 300, 400, 300);
constexpr stRect PanelBottom = Rect(0, 600, 400, 300);

// The transitions were laid out for a 1920 x 1080 screen; what passes 1280 x 720 is simply not seen.
constexpr stRect FullScreen = Rect(0, 0, 1920, 1080);

int ClampByte(int v) { return std::clamp(v, 0, 255); }

stColor White(int alpha) { return stColor(alpha, 255, 255, 255); }

void Sprite(const stRect& src, const stRect& dst, int alpha) {
    DrawImageRect(WipeSet28, &src, &dst, WipePriority, White(alpha));
}

void AtlasSprite(uint32_t entry, float x, float y, float scaleX, float scaleY, stColor colour) {
    const stPoint pos(x, y);
    DrawAtlasSprite(WipeAtlas, entry, &pos, WipePriority, 0, scaleX, scaleY, colour, 0, false, 0.0f, 0.0f,
                    1.0f, 1.0f);
}

// Blinds j = -1 to 40 closing from the left, each over BlindFrames frames.
void DrawBlinds(int f, int blindFrames, const stRect& src, int widthPerFrame) {
    for (int j = -1; j <= 40; ++j) {
        if (j > f) break;
        stRect dst;
        if (f < j + blindFrames)
            dst = Rect(static_cast<float>(49 * j - f + 10), 0, static_cast<float>(widthPerFrame * (f - j)),
                       1080);
        else
            dst = Rect(static_cast<float>(48 * j), 0, 48, 1080);
        Sprite(src, dst, 255);
    }
}

// Rising bands (patterns 13 and 14).
void DrawBands(cWipeManager& w, stColor colour) {
    static constexpr float Offsets[4] = {0, 300, 160, 460};
    for (int i = 0; i < 4; ++i) w.BandY[i] = std::max(w.PosY + Offsets[i], -160.0f);
    for (int i = 0; i < 4; ++i) {
        const uint32_t entry = i < 2 ? 1 : 0;
        const float sx = i < 2 ? 4.0f : 1280.0f;
        const float sy = i < 2 ? 4.0f : 950.0f;
        AtlasSprite(entry, w.PosX, w.BandY[i], sx, sy, colour);
        AtlasSprite(entry, w.PosX + 1280.0f, w.BandY[i], sx, sy, colour);
    }
}

// Scattered sparkles over the darkening veil of pattern 15 and 16.
void SpawnVeilSparkle() {
    const float x = static_cast<float>(GetRandomInt(0, 1280));
    const float y = static_cast<float>(GetRandomInt(0, 720));
    const float scaleStep = GetRandomFloat(0.05f, 0.15f);
    SpawnEffect(x, y, 200, 0.0f, 0, 2, 150, -3, 0.1f, scaleStep, 0);
}

// Falling petals of pattern 17.
void SpawnVeilPetal() {
    const float x = static_cast<float>(GetRandomInt(0, 1280));
    const float y = static_cast<float>(GetRandomInt(0, 760));
    const float speed = static_cast<float>(GetRandomInt(3, 7));
    const int sprite = static_cast<int>((NextRandom() / 2) % 14);
    const float scale = GetRandomFloat(0.4f, 1.0f);
    SpawnEffect(x, y, 203, speed, 0xC000, sprite, 150, -2, scale, 0.0f, 120);
}

}  // namespace

void cWipeManager::WipeSet(WipePaternNum pattern) {
    Frame = 0;
    PosX = 0.0f;
    PosY = 0.0f;
    Alpha = 255;
    Pattern = pattern;
}

void cWipeManager::AddAlpha(int delta) {
    // Widened so that a huge delta cannot overflow before the clamp.
    Alpha = static_cast<int>(std::clamp(static_cast<long long>(Alpha) + delta, 0LL, 255LL));
}

void cWipeManager::Draw() {
    const int f = Frame;
    // The fades reach their end within 255 frames; a transition held for weeks must not overflow 7f.
    const int fade = std::min(f, 255);
    switch (Pattern) {
        case None:
        case NoneWhite: {  // fade out from black (or white), then Blank
            const int a = std::max(255 - 10 * fade, 0);
            Alpha = a;
            Sprite(Pattern == None ? DarkBlock : LightBlock, Rect(0, 0, 1280, 720), a);
            if (a == 0) Pattern = Blank;
            break;
        }
        case Normal:  // fade to black in 37 frames
            if (f == 0) {
                PosX = PosY = 0.0f;
                Alpha = 0;
            }
            Sprite(DarkBlock, FullScreen, ClampByte(7 * fade));
            break;
        case LeftSide:  // the panel slides in from the left; repeats every 51 frames
            if (f == 0 || f > 50) {
                if (f > 50) Frame = 0;
                PosX = -1280.0f;
                PosY = 0.0f;
                Alpha = 255;
            }
            PosX = std::min(PosX + 20.0f, 200.0f);
            Sprite(PanelTop, Rect(PosX, PosY, 1920, 1080), 255);
            Sprite(Rect(0, 0, 100, 300), Rect(PosX - 1280.0f, PosY, 1920, 1080), 255);
            break;
        case Check: {  // PosX counts the frames; Frame is held at 1
            if (f == 0) {
                PosY = 0.0f;
                Alpha = 255;
                PosX = 0.0f;
            } else {
                PosX += 1.0f;
                Frame = 1;
            }
            const float t = PosX;
            Sprite(Rect(400, 0, 8 * t, 6 * t), Rect(0, 0, 16 * t, 12 * t), 255);
            if (t >= 40.0f) Sprite(DarkBlock, Rect(0, 0, 36 * (t - 40.0f), 720), 255);
            break;
        }
        case LeftFeed:
        case LeftFeed_white: {  // a panel fades in, then black (white) over it
            const bool white = Pattern == LeftFeed_white;
            const int rate = white ? 5 : 10;
            if (f == 0) PosX = PosY = 0.0f;
            Alpha = ClampByte(rate * fade);
            Sprite(white ? PanelBottom : PanelMiddle, FullScreen, Alpha);
            Sprite(white ? LightBlock : DarkBlock, FullScreen, ClampByte(rate * fade - (white ? 125 : 250)));
            break;
        }
        case LeftBlind:
            BlindFrames = 10;
            DrawBlinds(f, BlindFrames, SmallDarkBlock, 5);
            break;
        case LeftBlind_White:
            BlindFrames = 10;
            DrawBlinds(f, BlindFrames, LightBlock, 3);
            break;
        case 8:
        case 9:
            if (f == 0) {
                PosX = PosY = 0.0f;
                Alpha = 0;
            }
            break;
        case 12: {  // light tiles turning in from both sides, column by column
            for (int c = 0; c < 30; ++c) {
                const int d = f - c;
                if (d <= 0) continue;
                // Growing and turning for 9 frames, then the full 32 x 32 tile, unturned.
                const float size = d <= 9 ? 3.2f * static_cast<float>(d) : 32.0f;
                const int angle = d <= 9 ? d * 1638 : 0;
                const float cx = static_cast<float>(32 * c + 16);
                for (int r = 0; r < 34; ++r) {
                    const float cy = static_cast<float>(32 * r + 16);
                    for (const float x : {cx, 1920.0f - cx}) {  // the tile and its mirror image
                        const stRect dst = Rect(x - size / 2, cy - size / 2, size, size);
                        DrawImageRectEx(WipeSet28, &LightBlock, &dst, TilePriority, angle, 0.5f, 0.5f,
                                        White(255), 0);
                    }
                }
            }
            break;
        }
        case 13:
        case 14: {  // bands rising from below while scrolling left
            if (f == 0) {
                Alpha = 50;
                PosY = 720.0f;
                PosX = 0.0f;
            }
            PosY -= 17.0f;
            if (Pattern == 13) PosY = std::max(PosY, -680.0f);
            PosX -= 14.0f;
            if (PosX <= -1280.0f) PosX = 0.0f;
            AddAlpha(Pattern == 13 ? 5 : 4);
            DrawBands(*this, Pattern == 13 ? stColor(Alpha, 0, 0, 0) : stColor(Alpha, 0x40, 0x40, 0x40));
            break;
        }
        case 15:
        case 16:
        case 17: {  // a darkening veil with scattered effects
            if (f == 0) {
                PosX = PosY = 0.0f;
                Alpha = 0;
            }
            if (Pattern == 15) {
                if (f <= 6) SpawnVeilSparkle();
                AddAlpha(5);
            } else if (Pattern == 16) {
                if (f % 3 == 0 && f <= 120) SpawnVeilSparkle();
                AddAlpha(1);
            } else {
                if (f <= 27) {
                    SpawnVeilPetal();
                    SpawnVeilPetal();
                }
                AddAlpha(5);
            }
            AtlasSprite(0, PosX, PosY, 1280.0f, 800.0f, stColor(Alpha, 0x40, 0x40, 0x40));
            break;
        }
        default:  // 11, Blank (18) and anything else: nothing drawn
            break;
    }
    if (Frame < INT_MAX) ++Frame;  // held at the top after about a year rather than overflowing
}
