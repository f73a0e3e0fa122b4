// Benchmark: the last boss's last stand on the recording kit, game code alone. The boss runs its five
// bullet spirals, bubbles, water balls and chains with the timed gravity flips; each frame its update, the
// shots' Act and CheckCollision, the effects, and the draw pass (boss and shots queued, the queue sorted
// and submitted) are timed. Prints the mean milliseconds of update and of draw submission over the
// frames 2640-9000 of the last stand (all five spirals firing) and their share of the 16.67 ms frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "game/bosses/boss_6world.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int last = argc > 1 ? std::atoi(argv[1]) : 9000;
    const int first = 2640;
    SeedRandom(1);
    reckit::ResetAll();
    g_ImageSets.assign(280, stImageSet{});
    for (int set : {37, 40, 57, 91, 98, 203, 204, 205, 206, 207, 208, 209, 210})
        g_ImageSets[static_cast<size_t>(set)].handles = {reckit::CreateImage(2048, 1024)};
    g_Scene = eScene::InGame;
    CharacterManager& m = cCharacterManagerObj;
    m.FillPools();
    // The arena of the last phase: one screen with a floor and walls.
    for (int col = 0; col < 42; ++col) m.CreateMapHitObject(col, 17, 1);
    for (int row = 0; row < 17; ++row) {
        m.CreateMapHitObject(0, row, 1);
        m.CreateMapHitObject(41, row, 1);
    }
    m.UpdateMapHitObjectEdges();
    g_Map.WidthPx = 1680;
    g_Map.HeightPx = 720;
    g_GameState.ViewRight = 1280;
    g_GameState.ViewBottom = 720;
    g_GameState.SubState = eGameSubState::Play;
    g_Player.X = g_Player.PrevX = 400;
    g_Player.Y = g_Player.PrevY = 640;
    g_Player.StarInvincibleTime = 1 << 30;

    m.CreateObject(800, 560, 261, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    auto* boss = dynamic_cast<Boss_6World*>(g_Boss.get());
    if (!boss) return 1;
    boss->BossState = static_cast<int>(eBossState::Battle);
    boss->PhaseIndex = 3;
    boss->SetupPhase(3);
    boss->Hp = boss->MaxHp / 3;
    boss->SelectAction(4, 8);

    double update = 0, draw = 0;
    int measured = 0;
    for (int call = 0; call <= last; ++call) {
        ClearDrawQueue();
        auto start = Clock::now();
        boss->UpdateBoss();
        for (EnemyBullet* b : m.EnemyBullets)
            if (b->IsActive) b->Act();
        for (EnemyBullet* b : m.EnemyBullets)
            if (b->IsActive) b->CheckCollision();
        boss->UpdateStatus();
        const double u = Ms(start);
        start = Clock::now();
        boss->Draw();
        for (EnemyBullet* b : m.EnemyBullets) {
            if (!b->IsActive) continue;
            ++b->AnimCounter;
            b->Draw();
        }
        FlushDrawQueue();
        const double d = Ms(start);
        // Objects the boss made (bubbles, water balls, chains) are not part of the measure.
        m.Objects.clear();
        if (boss->Frame >= first) {
            update += u;
            draw += d;
            ++measured;
        }
    }
    if (measured == 0) return 1;
    std::printf(
        "last stand frames %d-%d: update %.3f ms, draw submission %.3f ms per frame (%.1f%% of 16.67 ms)\n",
        first, last, update / measured, draw / measured, 100.0 * (update + draw) / measured / 16.67);
    return 0;
}
