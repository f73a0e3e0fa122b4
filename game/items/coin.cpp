// The pooled coin's motion, pick-up and drawing.
#include "game/items/coin.h"

#include <algorithm>
#include <cmath>

#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/items/sheet_pickup.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"

namespace {

constexpr int kSheetSet = 39;
constexpr uint16_t kCoinPriority = 39787;
constexpr int kPickupCooldown = 14;   // "SE/jem_s.wav"
constexpr int kFirstTakenFrame = 10;  // a thrown coin cannot be taken during its first 9 passes

// NextRandom halved: the game's small random numbers.

}  // namespace

void Coin::Act() {
    FallOrHang(*this, CoinMode());
    RefreshHitBox();
}

void Coin::CheckCollision() {
    ++Frame;
    const cPlayer& p = g_Player;
    // Top is the edge against gravity: under reversed gravity it is the larger y of both boxes.
    const bool touches = Left <= p.BoxRight && p.BoxLeft <= Right &&
                         std::min(Top, Bottom) <= std::max(p.BoxTop, p.BoxBottom) &&
                         std::min(p.BoxTop, p.BoxBottom) <= std::max(Top, Bottom);
    if (Frame >= kFirstTakenFrame && touches) {
        g_SaveData.AddMoney(1);
        for (int i = 0; i < 10; ++i) {
            const int angle = static_cast<int>(RandomBelow(65536));
            const float dy = static_cast<float>(RandomBelow(61)) - 30.0f;
            const float dx = static_cast<float>(RandomBelow(61)) - 30.0f;
            SpawnEffect({.x = DrawX + dx, .y = DrawY + dy, .kind = EffectKind::CoinGlitter, .angle = angle});
        }
        g_SoundCooldown.PlaySeWithCooldown(kPickupCooldown);
        Vx = 0;
        Angle = 0;
        CoinMode() = 0;
        Frame = 0;
        IsActive = 0;
    }
    if (CoinMode() == 2) {
        Angle = static_cast<float>(GetAngleToPlayer(true));
        if (Frame % 2 == 0) {
            const int spread = static_cast<int>(RandomBelow(4001)) - 2000;
            const float speed = static_cast<float>(RandomBelow(4)) + 2.0f;
            SpawnEffect({.x = DrawX,
                         .y = DrawY,
                         .kind = EffectKind::BlueStar,
                         .speed = speed,
                         .angle = Trunc(std::trunc(Angle) + 32768.0 + spread)});
        }
    }
    if (!NoContact) CollideWithObjects();
}

void Coin::Draw() {
    const float sx = TwinkleSheetX(*this, 34);
    // Whole pixels first, then the view: the coin never sits between two pixels.
    const float x = std::trunc(DrawX) - g_Camera.X;
    const float y = std::trunc(DrawY) - g_Camera.Y;
    stRect src, dst;
    src.Set(sx, 68, 33, 34);
    dst.Set(x - 17, y - 17, 33, 34);
    ::DrawImageRect(kSheetSet, &src, &dst, kCoinPriority, stColor(0xFFFFFFFFu));
    if (AnimCounter % 10 == 0) {
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::StarGlint,
                     .speed = 1,
                     .angle = static_cast<int>(RandomBelow(65536))});
    }
}
