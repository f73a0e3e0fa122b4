// Benchmark (not a test): one busy in-game frame on the recording kit. 300 walking objects with the base
// collision on a map of about 1,000 chip boxes (ground, platform rows, 45 and 30 degree slopes), 500
// active effects of mixed kinds; per frame the activation pass, every Act, the collision pass, every
// UpdateStatus, the object and effect draw passes and the draw queue's sort and execution. Prints
// milliseconds of the thread's CPU time per frame (a busy machine's other work does not count) and its
// share of the 16.67 ms frame budget (goal: at most 1/16, 1.04 ms), once with the draws recorded and once
// with the kit keeping nothing (the game's own share of the frame).
// usage: bench_stage_frame [frames, default 600]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "platform/kit.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"

namespace {

constexpr int kColumns = 400;  // the map: 400 x 30 cells of 40 px
constexpr int kRows = 30;
constexpr int kWalkers = 300;
constexpr int kEffects = 500;

// CPU time of the calling thread in seconds.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A walker as the enemy classes build one from the base: falls, walks, turns at walls and ledges.
class Walker : public cEnemyObjectBase {
public:
    void Act() override {
        if (Landed && IsAtLedge()) Vx = -Vx;
        MoveWithGravity();
    }
    void Draw() override { DrawAnimFrame(100); }
};

const stAtlasTable& Atlas() {
    static const stAtlasTable table = [] {
        stAtlasTable t;
        for (int i = 0; i < 64; ++i)
            t.rects.push_back({static_cast<uint16_t>(32 * (i % 8)), static_cast<uint16_t>(32 * (i / 8)), 32,
                               32, 0, 0, 32, 32, 0});
        t.pages = {"img/bench-0.png"};
        return t;
    }();
    return table;
}

// Every image set the frame draws from: atlas sets (objects, HP bars, most effects) and the plain sheets.
void LoadImageSets() {
    g_ImageSetCount = 280;
    g_ImageSets.assign(280, stImageSet{});
    for (int set = 0; set < 280; ++set) {
        stImageSet& s = g_ImageSets[static_cast<size_t>(set)];
        if (set == 8 || set == 33 || set == 39 || set == 44 || set == 50 || set == 52 || set == 53 ||
            set == 56 || set == 57) {
            s.handles = {reckit::CreateImage(4096, 4096)};
            continue;
        }
        s.atlas = &Atlas();
        s.pageHandles = {reckit::CreateImage(256, 256)};
        for (const stAtlasRect& r : Atlas().rects)
            s.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, s.pageHandles[0]));
    }
}

// Ground two chips deep along the whole map with gaps, platform rows, steps of 45 and 30 degree slopes.
void BuildMap(CharacterManager& m) {
    g_Map.WidthPx = kColumns * 40;
    g_Map.HeightPx = kRows * 40;
    for (int col = 0; col < kColumns; ++col) {
        if (col % 37 == 36) continue;  // a pit every 37 cells
        m.CreateMapHitObject(col, kRows - 2, 1);
        m.CreateMapHitObject(col, kRows - 1, 1);
    }
    for (int col = 0; col < kColumns; col += 2) {
        if (col % 10 < 6) m.CreateMapHitObject(col, kRows - 8, 200);  // platforms
    }
    for (int col = 5; col < kColumns; col += 20) {
        m.CreateMapHitObject(col, kRows - 3, 4);  // 45, rising right
        m.CreateMapHitObject(col + 1, kRows - 3, 1);
        m.CreateMapHitObject(col + 2, kRows - 3, 5);   // 45, falling right
        m.CreateMapHitObject(col + 9, kRows - 3, 64);  // 30, two cells wide
    }
    m.UpdateMapHitObjectEdges();
}

void SpawnEffects(CharacterManager& m, int count) {
    static const int kKinds[] = {13, 21, 24, 27, 40, 57, 71, 81, 91, 118, 127};
    for (int i = 0; i < count; ++i) {
        const int kind = kKinds[GetRandomInt(0, 10)];
        m.CreateEffect(static_cast<float>(GetRandomInt(0, 1280)), static_cast<float>(GetRandomInt(0, 720)),
                       kind, 1, GetRandomInt(0, 65535), 1, 255, -1, 1.0f, 0, 600);
    }
}

int ActiveEffects(const CharacterManager& m) {
    int n = 0;
    for (const cEffect* e : m.Effects) n += e->Active;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    InitKit();
    SeedRandom(1);
    LoadImageSets();
    CharacterManager& m = cCharacterManagerObj;
    m.FillPools();
    BuildMap(m);
    g_Scene = eScene::InGame;
    g_GameState.SubState = eGameSubState::Play;
    for (int i = 0; i < kWalkers; ++i) {
        auto w = std::make_unique<Walker>();
        w->Id = i + 1;
        w->HalfWidth = w->HalfHeight = 16;
        w->SetPosition(static_cast<float>(60 + (i % 60) * 20), static_cast<float>(200 + (i / 60) * 60));
        w->Vx = (i % 2) ? 1.5f : -1.5f;
        w->Damageable = 1;
        w->Hp = 5;
        w->MaxHp = 10;  // the HP bar shows
        w->AlwaysActive = 1;
        m.Objects.push_back(std::move(w));
    }
    g_Camera.X = 0;
    g_Camera.Y = static_cast<float>(kRows * 40 - 720);
    // Seconds spent in each part of the frame, summed over the measured frames.
    enum { kActivation, kAct, kCollision, kStatus, kObjectDraw, kEffectPass, kQueue, kParts };
    static const char* const kPartNames[kParts] = {"activation",
                                                   "Act",
                                                   "collision",
                                                   "UpdateStatus",
                                                   "object draw",
                                                   "effects",
                                                   "queue sort and execution"};
    double partSeconds[kParts] = {};
    double clock = CpuSeconds();
    auto lap = [&](int part) {
        const double now = CpuSeconds();
        partSeconds[part] += now - clock;
        clock = now;
    };
    auto frame = [&] {
        g_GameState.ViewLeft = g_Camera.X;
        g_GameState.ViewTop = g_Camera.Y;
        g_GameState.ViewRight = g_Camera.X + 1280;
        g_GameState.ViewBottom = g_Camera.Y + 720;
        const int missing = kEffects - ActiveEffects(m);
        if (missing > 0) SpawnEffects(m, missing);
        clock = CpuSeconds();
        m.UpdateActivation();
        lap(kActivation);
        for (size_t i = 0; i < m.Objects.size(); ++i) {
            cEnemyObjectBase& o = *m.Objects[i];
            if (o.IsActive && o.Hp > 0 && o.HitStop <= 0) o.Act();
        }
        lap(kAct);
        m.UpdateLiveObjectCollisions();
        lap(kCollision);
        for (size_t i = 0; i < m.Objects.size(); ++i) m.Objects[i]->UpdateStatus();
        lap(kStatus);
        ClearDrawQueue();
        for (size_t i = 0; i < m.Objects.size(); ++i) {
            cEnemyObjectBase& o = *m.Objects[i];
            if (!o.IsActive) continue;
            ++o.AnimCounter;
            o.Draw();
            if (o.Damageable) {
                o.DrawHpBar();
                o.DrawExtra();
            }
            o.EmitMedalSparkle();
        }
        lap(kObjectDraw);
        m.DrawEffects();
        lap(kEffectPass);
        FlushDrawQueue();
        reckit::Draw().calls.clear();
        lap(kQueue);
    };
    for (int i = 0; i < 60; ++i) frame();  // settle: walkers land, the effect pool fills
    // Twice: with the recording kit keeping every draw (its bookkeeping, a sub-image made and deleted per
    // image draw, counts in the queue's time), then with the kit taking draws and keeping nothing, which
    // leaves the game's own share: the sort, the request execution and the kit's state calls.
    for (const bool recording : {true, false}) {
        reckit::Draw().recording = recording;
        for (double& seconds : partSeconds) seconds = 0;
        const double start = CpuSeconds();
        for (int i = 0; i < frames; ++i) frame();
        const double ms = (CpuSeconds() - start) * 1000.0 / frames;
        std::printf(
            "stage frame, %s: %.3f ms of CPU per frame, %.1f%% of the 16.67 ms budget (goal 1.04 ms, 1/16)\n",
            recording ? "draws recorded" : "draws not recorded (the game's share)", ms,
            ms / (1000.0 / 60.0) * 100.0);
        for (int part = 0; part < kParts; ++part)
            std::printf("  %-26s %.3f ms\n", kPartNames[part], partSeconds[part] * 1000.0 / frames);
    }
    std::printf("  %zu objects, %zu chip boxes, %d active effects, %zu draw requests in the last frame\n",
                m.Objects.size(), m.MapHitObjects.size(), ActiveEffects(m), g_DrawQueue.size());
    return 0;
}
