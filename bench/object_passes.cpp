// Benchmark: one frame of the object manager's passes (activation, collisions, coins, effects, sweep) over
// full pools and 3000 stage objects spread over a wide stage, plus a burst of spawns. Prints microseconds
// per frame; the passes are linear walks, so this stays far below the 16.7 ms of a frame.
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"

int main() {
    SeedRandom(1);
    CharacterManager& m = cCharacterManagerObj;
    m.FillPools();
    for (int i = 0; i < 3000; ++i) {
        auto o = std::make_unique<cEnemyObjectBase>();
        o->SetPosition(static_cast<float>(GetRandomInt(0, 16000)), static_cast<float>(GetRandomInt(0, 2000)));
        o->Damageable = 1;
        o->Hp = 10;
        m.Objects.push_back(std::move(o));
    }
    const int frames = 600;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        g_Camera.X = static_cast<float>(f * 20);
        g_GameState.ViewRight = g_Camera.X + 1280;
        for (int i = 0; i < 40; ++i) {
            m.CreateEffect(g_Camera.X + 600, 300, 21, 3, GetRandomInt(0, 65535), 0, 255, -4, 1.0f, 0, 30);
            m.CreateEnemyBullet(g_Camera.X + 600, 300, 0, 40, 4, 0, 0, 0, 0, 0, 2.0f);
        }
        m.DropCoin(g_Camera.X + 600, 300, 0, 1, -6);
        m.UpdateActivation();
        m.UpdateLiveObjectCollisions();
        m.UpdateCoinCollisions();
        for (auto& o : m.Objects) {
            if (o->IsActive) o->UpdateStatus();
        }
        m.DrawEffects();
        m.RemoveDeadObjects();
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
    std::printf("object passes: %.1f us per frame (%zu objects, %d live enemies at the end)\n", us,
                m.Objects.size(), m.CountLiveEnemies());
    return 0;
}
