// Benchmark (not a test): 10,000 rotated, tinted atlas sprites per frame through the draw queue and the
// kit's OpenGL renderer, against SDL2's own renderer (SDL_RenderCopyEx) on the same offscreen window.
// Prints milliseconds per frame for both and their ratio, and the CPU time per sprite of the drawing
// thread: in the queue and the kit before any GL call (goal 60 ns), and with the GL submission (goal
// 150 ns; under a software GL this includes its vertex work, which runs on the calling thread, but not
// the rasteriser threads' pixel work).
// usage: SDL_VIDEODRIVER=offscreen bench_draw_sprites [frames] [sprite size in pixels, default 24]
//        [both|ours|sdl: which side to run, default both; one side alone is for profiling]
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/screen.h"
#include "platform/kit.h"
#include "platform/kit_image.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "platform/sdl/sdl_kit.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kSheet = 64;

// Four 32x32 sprites with a soft edge.
std::vector<uint8_t> SheetPixels() {
    std::vector<uint8_t> px(kSheet * kSheet * 4);
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            uint8_t* p = &px[(y * kSheet + x) * 4];
            const int lx = x % 32, ly = y % 32;
            const bool edge = lx < 2 || ly < 2 || lx > 29 || ly > 29;
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 4), p[2] = 200, p[3] = edge ? 0 : 255;
        }
    return px;
}

const stAtlasTable kTable = {
    {{0, 0, 32, 32, 0, 0, 32, 32, 0},
     {32, 0, 32, 32, 0, 0, 32, 32, 0},
     {0, 32, 32, 32, 0, 0, 32, 32, 0},
     {32, 32, 32, 32, 0, 0, 32, 32, 0}},
    {"sheet.png"},
};

struct Sprite {
    float x, y;
    int angle;
    uint32_t entry;
    uint8_t r, g, b;
};

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// CPU time of the calling thread in seconds (a busy machine's other work does not count).
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int size = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 256) : 24;
    const float scale = size / 32.0f;
    const std::string sides = argc > 3 ? argv[3] : "both";
    const bool runOurs = sides != "sdl", runSdl = sides != "ours";
    const std::string sheetPath = "/tmp/nuku_bench_sheet.png";
    const std::vector<uint8_t> sheet = SheetPixels();
    if (!SavePngRgba(sheetPath, kSheet, kSheet, sheet.data())) return 1;

    std::mt19937 random(12345);
    std::vector<Sprite> sprites(kSprites);
    for (Sprite& s : sprites) {
        s.x = static_cast<float>(random() % 1280);
        s.y = static_cast<float>(random() % 720);
        s.angle = static_cast<int>(random() % 65536);
        s.entry = random() % 4;
        s.r = uint8_t(random()), s.g = uint8_t(random()), s.b = uint8_t(random());
    }

    SetLogOutputEnabled(false);
    SetAsyncLoadEnabled(0);
    SetVSyncEnabled(false);
    SetScreenMode(1280, 720, 32, 60);
    if (InitKit() != 0) {
        std::fprintf(stderr, "the kit did not start\n");
        return 1;
    }
    const GLubyte* glRenderer = glGetString(GL_RENDERER);
    std::printf("GL renderer:              %s\n",
                glRenderer ? reinterpret_cast<const char*>(glRenderer) : "?");
    const int page = LoadImageFile(sheetPath);
    g_ImageSets.assign(280, stImageSet{});
    stImageSet& set = g_ImageSets[100];
    set.atlas = &kTable;
    set.pageHandles = {page};
    for (const stAtlasRect& r : kTable.rects) set.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, page));
    set.blendMode = 1;
    set.bilinear = true;
    g_DrawQueue.reserve(kSprites);

    // Ours: the queue and the kit, as a scene's draw pass does it. Each frame gives its whole time and the
    // part spent queueing and submitting (before the GPU work is waited for).
    struct Times {
        std::vector<double> whole, submit, own;
        std::vector<double> cpuOwn, cpuSubmit;  // thread CPU time
    } ourTimes, sdlTimes;
    auto ourFrame = [&](int frame, Times* times) {
        ClearScreen();
        glFinish();
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        const double cpuStart = ThreadCpuSeconds();
        ClearDrawQueue();
        for (const Sprite& s : sprites) {
            const stPoint pos(s.x, s.y);
            DrawAtlasSpriteEx(100, s.entry, &pos, 100, s.angle + frame * 100, 0, 0.5f, 0.5f, scale, scale,
                              stColor(255, s.r, s.g, s.b), 0, true, 0, 0, 1, 1);
        }
        FlushDrawQueue();
        const uint64_t queued = SDL_GetPerformanceCounter();  // the quads are batched, nothing sent yet
        const double cpuQueued = ThreadCpuSeconds();
        sdlkit::FlushDraws();
        const uint64_t submitted = SDL_GetPerformanceCounter();
        const double cpuSubmitted = ThreadCpuSeconds();
        PresentScreen();
        glFinish();
        if (times) {
            times->cpuOwn.push_back(cpuQueued - cpuStart);
            times->cpuSubmit.push_back(cpuSubmitted - cpuStart);
            times->own.push_back(Seconds(queued - frameStart));
            times->submit.push_back(Seconds(submitted - frameStart));
            times->whole.push_back(Seconds(SDL_GetPerformanceCounter() - frameStart));
        }
    };
    uint64_t callsPerFrame = 0;
    if (runOurs) {
        for (int i = 0; i < 5; ++i) ourFrame(i, nullptr);
        const uint64_t drawCallsBefore = sdlkit::GetDrawCallCount();
        ourFrame(0, nullptr);
        callsPerFrame = sdlkit::GetDrawCallCount() - drawCallsBefore;
        for (int i = 0; i < frames; ++i) ourFrame(i, &ourTimes);
    }

    // SDL2's renderer on the same window, same sprites, same picture. (It takes the window over: its GL
    // renderer wants a compatibility context and remakes the window's surface for it, after which ours can
    // no longer be made current; so it runs after ours. Medians keep a busy machine's pauses out of both
    // figures; on a loaded machine run it a few times.)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer = SDL_CreateRenderer(sdlkit::GetWindow(), -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSheet, kSheet);
    SDL_UpdateTexture(texture, nullptr, sheet.data(), kSheet * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto sdlFrame = [&](int frame, Times* times) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderFlush(renderer);
        glFinish();
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        const double cpuStart = ThreadCpuSeconds();
        for (const Sprite& s : sprites) {
            const SDL_Rect src{static_cast<int>(s.entry % 2) * 32, static_cast<int>(s.entry / 2) * 32, 32,
                               32};
            const SDL_FRect dst{s.x - size / 2.0f, s.y - size / 2.0f, float(size), float(size)};
            SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
            SDL_RenderCopyExF(renderer, texture, &src, &dst, (s.angle + frame * 100) * 360.0 / 65536.0,
                              nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
        const uint64_t submitted = SDL_GetPerformanceCounter();
        const double cpuSubmitted = ThreadCpuSeconds();
        SDL_RenderPresent(renderer);
        glFinish();
        if (times) {
            times->cpuSubmit.push_back(cpuSubmitted - cpuStart);
            times->submit.push_back(Seconds(submitted - frameStart));
            times->whole.push_back(Seconds(SDL_GetPerformanceCounter() - frameStart));
        }
    };
    if (runSdl) {
        for (int i = 0; i < 5; ++i) sdlFrame(i, nullptr);
        for (int i = 0; i < frames; ++i) sdlFrame(i, &sdlTimes);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);

    auto median = [](std::vector<double> v) {
        if (v.empty()) return 1e-9;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double ours = median(ourTimes.whole), theirs = median(sdlTimes.whole);
    const double ourSubmit = median(ourTimes.submit), sdlSubmit = median(sdlTimes.submit);
    std::printf("sprites per frame:        %d (%dx%d pixels, rotated, tinted; medians of %zu frames each)\n",
                kSprites, size, size, static_cast<size_t>(frames));
    std::printf(
        "draw queue + kit:         %.3f ms/frame, %.3f ms of it queueing and submitting (%llu GL draw "
        "calls per frame),\n                          %.3f ms of that in the queue and the kit before GL\n",
        ours * 1000, ourSubmit * 1000, static_cast<unsigned long long>(callsPerFrame),
        median(ourTimes.own) * 1000);
    std::printf("SDL_RenderCopyEx:         %.3f ms/frame, %.3f ms of it submitting\n", theirs * 1000,
                sdlSubmit * 1000);
    std::printf("ratio (SDL / ours):       %.2fx whole frame, %.2fx submitting\n", theirs / ours,
                sdlSubmit / ourSubmit);
    // CPU nanoseconds per sprite of the drawing thread, min / median / max over the frames.
    auto perSprite = [&](std::vector<double> v) {
        if (v.empty()) return std::string("-");
        std::sort(v.begin(), v.end());
        char text[96];
        std::snprintf(text, sizeof text, "%.0f / %.0f / %.0f ns", v.front() * 1e9 / kSprites,
                      v[v.size() / 2] * 1e9 / kSprites, v.back() * 1e9 / kSprites);
        return std::string(text);
    };
    std::printf("CPU per sprite (min / median / max over the frames, the drawing thread):\n");
    std::printf("  queue and kit before GL:  %s (goal 60 ns)\n", perSprite(ourTimes.cpuOwn).c_str());
    std::printf("  with the GL submission:   %s (goal 150 ns)\n", perSprite(ourTimes.cpuSubmit).c_str());
    std::printf("  SDL_RenderCopyEx:         %s\n", perSprite(sdlTimes.cpuSubmit).c_str());
    g_ImageSets.clear();
    sdlkit::ShutdownImages();
    ShutdownKit();
    return 0;
}
