// Aqua's shots, shockwaves, effect bursts and ground-pound steps.
#include "game/bosses/aqua_attacks.h"

#include <algorithm>

#include "assets/sound_catalogue.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/stage/camera.h"

namespace aqua {
namespace {

constexpr int kShockwaveType = 407;

float Fraction() { return static_cast<float>(NextRandom() % 100000001u) / 100000000.0f; }
int R(int n) { return static_cast<int>((NextRandom() / 2) % static_cast<uint32_t>(n)); }

void Effect(float x, float y, int kind, float speed, int angle, int sprite, int alpha, int alphaStep,
            float scale, float scaleStep, int life) {
    cCharacterManagerObj.CreateEffect(x, y, kind, speed, angle, sprite, alpha, alphaStep, scale, scaleStep,
                                      life);
}

void Play(SoundPlayer::ISoundPlayer* player) {
    if (player) player->Play();
}

// One effect of the two spark bursts: kind 153 first, then 57 with sprite 4.
void Spark(float x, float y, int kind, int baseAngle, int spreadHalf, int alpha, int alphaStep, int life) {
    const float speed = 5 + 14 * Fraction();
    const int angle =
        static_cast<int>(static_cast<float>(baseAngle) + static_cast<float>(2 * spreadHalf) * Fraction() -
                         static_cast<float>(spreadHalf));
    Effect(x, y, kind, speed, angle, kind == 57 ? 4 : 0, alpha, alphaStep, 1.0f, 0, life);
}

}  // namespace

void PunchShot(float x, float y, int f, float life) {
    cCharacterManagerObj.CreateEnemyBullet(x, y, 1, 47, 7.0f, static_cast<float>(f * 32768), 0, life, 0, 0,
                                           1.0f);
}

void AcceleratingShot(const cEnemyObjectBase& b, float speed, float angle, float rate, float life) {
    cCharacterManagerObj.CreateEnemyBullet(b.DrawX, b.DrawY, 7, 48, speed, angle, rate, life, 0, 0, 1.0f);
}

void FountainShot(const cEnemyObjectBase& b, float spread) {
    const float speed = 8 + spread * Fraction();
    const int angle = R(10001) + 44152;
    cCharacterManagerObj.CreateEnemyBullet(b.DrawX, b.DrawY - 50, 4, 8, speed, static_cast<float>(angle), 0,
                                           0, 0, 0, 1.0f);
}

void ShockwavePair(const cEnemyObjectBase& b, float v) {
    cCharacterManagerObj.CreateObject(b.DrawX - 40, b.DrawY, kShockwaveType, 0, v, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 1.0f);
    cCharacterManagerObj.CreateObject(b.DrawX + 40, b.DrawY, kShockwaveType, 0, -v, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 1.0f);
}

void CloseSparks(const cEnemyObjectBase& b, int f) {
    for (int k = 0; k < 30; ++k) {
        const float x = b.DrawX - 10 + 20 * Fraction();
        const float y = b.DrawY + static_cast<float>(R(21) - 10);
        Spark(x, y, k % 2 == 0 ? 153 : 57, f * 32768, 4000, 255, 0, 0);
    }
}

void FistSparks(const cEnemyObjectBase& b, int f) {
    for (int k = 0; k < 30; ++k) {
        const float x = b.DrawX + 30 - static_cast<float>(60 * f);
        const float y = b.DrawY + static_cast<float>(R(41) - 20);
        Spark(x, y, k % 2 == 0 ? 153 : 57, (f + 1) * 32768, 7000, 220, -5, k % 2 == 0 ? 50 : 80);
    }
}

void PoundDust(const cEnemyObjectBase& b, int pairs) {
    for (int k = 0; k < pairs; ++k) {
        float y = b.DrawY + static_cast<float>(R(36) - 10);
        float speed = static_cast<float>(R(6) + 8);
        Effect(b.DrawX, y, 127, speed, R(65537), 0, 200, -2, 0.8f, -0.02f, 120);
        y = b.DrawY + static_cast<float>(R(36) - 10);
        speed = static_cast<float>(R(7) + 12);
        Effect(b.DrawX, y, 57, speed, R(65537), 16, 240, -2, 0.8f, -0.02f, 120);
    }
}

void CrashStars(const cEnemyObjectBase& b) {
    for (int k = 0; k < 25; ++k) {
        float speed = 9 + 5 * Fraction();
        Effect(b.DrawX, b.DrawY, 40, speed, R(65537), 1, 200, -3, 1.0f, 0, 200);
        speed = 13 + 12 * Fraction();
        Effect(b.DrawX, b.DrawY, 57, speed, R(65537), 14, 200, -2, 1.0f, 0, 200);
    }
}

void DashTrail(const cEnemyObjectBase& b) {
    if (b.Frame % 3 != 0) return;
    const bool left = (b.Dir & 1) != 0;
    const int a = R(801) + (left ? -400 : 32368);
    float y = b.DrawY + static_cast<float>(R(36) - 10);
    float speed = static_cast<float>(R(6) + 8);
    Effect(b.DrawX, y, 107, speed, a, 0, 200, -4, 0.4f, -0.02f, 40);
    y = b.DrawY + static_cast<float>(R(36) - 10);
    speed = static_cast<float>(R(6) + 9);
    Effect(b.DrawX, y, 57, speed, a, 0, 200, -4, 0.4f, -0.02f, 40);
}

void FastDashTrail(const cEnemyObjectBase& b) {
    if (b.Frame % 3 != 0) return;
    const int f = b.Dir & 1;
    const float y = b.DrawY + static_cast<float>(R(36) - 10);
    float speed = static_cast<float>(R(4) + 5);
    Effect(b.DrawX, y, 107, speed, f * 32768 + R(2001) + 31768, 0, 200, -4, 0.4f, 0, 0);
    speed = static_cast<float>(R(5) + 7);
    Effect(b.DrawX, y, 57, speed, f * 32768 + R(4001) + 30768, 0, 200, -4, 0.4f, 0, 0);
}

void AnimEvery(cEnemyObjectBase& b, int n, int wrap) {
    if (b.Frame % n != 0) return;
    ++b.AnimFrame;
    if (b.AnimFrame >= wrap) b.AnimFrame = 0;
}

void AnimCap(cEnemyObjectBase& b, int n, int cap) {
    if (b.Frame % n != 0) return;
    b.AnimFrame = static_cast<uint16_t>(std::min(b.AnimFrame + 1, cap));
}

bool PoundHover(cEnemyObjectBase& b, float maxFall) {
    AnimEvery(b, 5, 2);
    if (b.Frame >= 40) {
        b.Vy = std::min(b.Vy + 3, maxFall);
        b.HurtsPlayer = 1;
    }
    if (!b.Landed) return false;
    b.Vx = b.Vy = 0;
    return true;
}

bool PoundImpact(cEnemyObjectBase& b, const stPound& pound) {
    AnimCap(b, 5, pound.animCap);
    if (b.Frame == 1) {
        b.HurtsPlayer = 0;
        g_Camera.StartShake(pound.shakeMagnitude, pound.shakeFrames);
        Play(g_SeAquaGroundpunch);
        ShockwavePair(b, pound.wave);
        PoundDust(b, pound.dustPairs);
        for (int k = 0; k < pound.fountainShots; ++k) FountainShot(b, pound.fountainSpread);
    }
    if (b.Frame < pound.impactFrames) return false;
    b.AnimFrame = 4;
    return true;
}

bool PoundRecover(cEnemyObjectBase& b, int frames) {
    AnimCap(b, 5, 6);
    return b.Frame >= frames;
}

}  // namespace aqua
