// Benchmark: 600 pooled enemy shots of the drawn kinds flying, falling, turning and crawling over a 300 x 30
// chip map (a floor, a ceiling and scattered blocks): their Act, CheckCollision and Draw (queued, not
// executed) each frame, ended shots fired again. Prints milliseconds per frame and the share of the 16.67 ms
// frame (goal 1/16). Runs on the recording kit: game code alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"

namespace {

constexpr int kModes[] = {1, 4, 7, 9, 12};

void Fire(CharacterManager& m) {
    const float x = g_Camera.X + static_cast<float>(GetRandomInt(0, 1280));
    const float y = static_cast<float>(GetRandomInt(60, 1100));
    const int mode = kModes[GetRandomInt(0, 4)];
    const int kind = GetRandomInt(3, 41);
    m.CreateEnemyBullet(x, y, mode, kind, 2 + static_cast<float>(GetRandomInt(0, 4)),
                        static_cast<float>(mode == 9 ? GetRandomInt(0, 1) : GetRandomInt(0, 65535)),
                        mode == 7 ? 0.05f : 200.0f, 0, 0, 1, 2.0f);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    SeedRandom(1);
    reckit::ResetAll();
    g_ImageSets.assign(280, stImageSet{});
    for (int set : {37, 40, 57})
        g_ImageSets[static_cast<size_t>(set)].handles = {reckit::CreateImage(2048, 1024)};
    CharacterManager& m = cCharacterManagerObj;
    m.FillPools();
    // 300 columns x 30 rows: floor and ceiling rows, and a block in one cell of twelve.
    for (int col = 0; col < 300; ++col) {
        for (int row = 0; row < 30; ++row) {
            const bool wall = row == 0 || row >= 28 || GetRandomInt(0, 11) == 0;
            if (wall) m.CreateMapHitObject(col, row, 1);
        }
    }
    m.UpdateMapHitObjectEdges();
    g_Map.WidthPx = 300 * 40;
    g_Map.HeightPx = 30 * 40;
    for (int i = 0; i < 600; ++i) Fire(m);

    double total = 0;
    for (int f = 0; f < frames; ++f) {
        g_Camera.X = static_cast<float>((f * 4) % (12000 - 1280));
        g_GameState.ViewRight = g_Camera.X + 1280;
        ClearDrawQueue();
        const auto start = std::chrono::steady_clock::now();
        for (EnemyBullet* b : m.EnemyBullets) {
            if (b->IsActive) b->Act();
        }
        for (EnemyBullet* b : m.EnemyBullets) {
            if (b->IsActive) b->CheckCollision();
        }
        for (EnemyBullet* b : m.EnemyBullets) {
            if (!b->IsActive) continue;
            ++b->AnimCounter;
            b->Draw();
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        int active = 0;
        for (EnemyBullet* b : m.EnemyBullets) active += b->IsActive ? 1 : 0;
        for (int i = active; i < 600; ++i) Fire(m);
    }
    const double ms = total / frames;
    std::printf(
        "enemy shots: %.3f ms per frame for 600 shots over %zu chips, %.1f%% of 16.67 ms (goal 6.25%%)\n", ms,
        m.MapHitObjects.size(), 100.0 * ms / 16.67);
    return 0;
}
