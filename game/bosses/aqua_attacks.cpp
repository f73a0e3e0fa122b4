// Aqua's shots, shockwaves, effect bursts and ground-pound steps.
#include "game/bosses/aqua_attacks.h"

#include <algorithm>

#include "assets/sound_catalogue.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/stage/camera.h"

namespace aqua {
namespace {

// Spawns the bullets, shockwaves and effects of an attack and steps the attacker's pose counters.
// Nothing is kept here: the progress lives in the object passed in, mainly in Frame, AnimFrame, Vy
// and Landed. The ground pound goes through PoundHover, PoundImpact and PoundRecover, each called
// once a frame until it returns true. Their thresholds count from the start of the step, so the
// caller has to restart Frame between them. Angles divide a turn into 65536, with 0 to the right
// and 32768 to the left.
constexpr int kShockwaveType = 407;

// One effect of the two spark bursts: kind 153 first, then 57 with sprite 4.
void Spark(float x, float y, int kind, int baseAngle, int spreadHalf, int alpha, int alphaStep, int life) {
    // Between 5 and 19. It is drawn before the angle, and both come after the position the caller
    // drew, so moving a draw changes the whole random sequence.
    const float speed = 5 + 14 * RandomUnit();
    // Spreads evenly to both sides of baseAngle. With base 32768, half spread 4000 and a draw of
    // 0.25 the angle is 32768 + 2000 - 4000 = 30768.
    const int angle =
        Trunc(static_cast<float>(baseAngle) + static_cast<float>(2 * spreadHalf) * RandomUnit() -
              static_cast<float>(spreadHalf));
    SpawnEffect({.x = x,
                 .y = y,
                 .kind = kind,
                 .speed = speed,
                 .angle = angle,
                 .sprite = kind == 57 ? 4 : 0,
                 .alpha = alpha,
                 .alphaStep = alphaStep,
                 .life = life});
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
    // Speed and angle are drawn into locals because the order in which call arguments are
    // evaluated is not fixed, and the draws must keep theirs.
    const float speed = 8 + spread * RandomUnit();
    // Gives 44152 to 54152, which is 5000 to either side of 49152, straight up.
    const int angle = RandomBelow(10001) + 44152;
    cCharacterManagerObj.CreateEnemyBullet(b.DrawX, b.DrawY - 50, 4, 8, speed, static_cast<float>(angle), 0,
                                           0, 0, 0, 1.0f);
}

// Each wave starts on the side opposite to where it runs, so with a positive v the two cross in
// front of her before they spread out.
void ShockwavePair(const cEnemyObjectBase& b, float v) {
    cCharacterManagerObj.SpawnObject(
        {.x = b.DrawX - 40, .y = b.DrawY, .type = kShockwaveType, .speed = v, .startActive = 1.0f});
    cCharacterManagerObj.SpawnObject(
        {.x = b.DrawX + 40, .y = b.DrawY, .type = kShockwaveType, .speed = -v, .startActive = 1.0f});
}

void CloseSparks(const cEnemyObjectBase& b, int f) {
    for (int k = 0; k < 30; ++k) {
        const float x = b.DrawX - 10 + 20 * RandomUnit();
        const float y = b.DrawY + static_cast<float>(RandomBelow(21) - 10);
        // Even k makes kind 153 and odd k kind 57, so 30 rounds give 15 pairs. They fly the way
        // she faces, within 4000 of it.
        Spark(x, y, k % 2 == 0 ? 153 : 57, f * 32768, 4000, 255, 0, 0);
    }
}

void FistSparks(const cEnemyObjectBase& b, int f) {
    for (int k = 0; k < 30; ++k) {
        // The facing bit flips the side: 30 px to the right for f = 0, and 30 - 60 = 30 px to the
        // left for f = 1.
        const float x = b.DrawX + 30 - static_cast<float>(60 * f);
        const float y = b.DrawY + static_cast<float>(RandomBelow(41) - 20);
        // The sparks fly back against her facing: f = 0 gives 32768, to the left, and f = 1 gives
        // 65536, a full turn and so to the right.
        Spark(x, y, k % 2 == 0 ? 153 : 57, (f + 1) * 32768, 7000, 220, -5, k % 2 == 0 ? 50 : 80);
    }
}

void PoundDust(const cEnemyObjectBase& b, int pairs) {
    for (int k = 0; k < pairs; ++k) {
        // From 10 px above her draw position to 25 px below it, so the dust leans toward the
        // ground.
        float y = b.DrawY + static_cast<float>(RandomBelow(36) - 10);
        float speed = static_cast<float>(RandomBelow(6) + 8);
        SpawnEffect({.x = b.DrawX,
                     .y = y,
                     .kind = EffectKind::Shrapnel,
                     .speed = speed,
                     .angle = RandomAngle(),
                     .alpha = 200,
                     .alphaStep = -2,
                     .scale = 0.8f,
                     .scaleStep = -0.02f,
                     .life = 120});
        // Height and speed are drawn anew, so the two effects of a pair share neither. This one is
        // mostly faster, at 12 to 18 against 8 to 13.
        y = b.DrawY + static_cast<float>(RandomBelow(36) - 10);
        speed = static_cast<float>(RandomBelow(7) + 12);
        SpawnEffect({.x = b.DrawX,
                     .y = y,
                     .kind = EffectKind::VariantParticle,
                     .speed = speed,
                     .angle = RandomAngle(),
                     .sprite = 16,
                     .alpha = 240,
                     .alphaStep = -2,
                     .scale = 0.8f,
                     .scaleStep = -0.02f,
                     .life = 120});
    }
}

void CrashStars(const cEnemyObjectBase& b) {
    for (int k = 0; k < 25; ++k) {
        float speed = 9 + 5 * RandomUnit();
        SpawnEffect({.x = b.DrawX,
                     .y = b.DrawY,
                     .kind = EffectKind::Spark,
                     .speed = speed,
                     .angle = RandomAngle(),
                     .sprite = 1,
                     .alpha = 200,
                     .alphaStep = -3,
                     .life = 200});
        // At 13 to 25 these mostly outrun the first star's 9 to 14, so the burst spreads into two
        // rings.
        speed = 13 + 12 * RandomUnit();
        SpawnEffect({.x = b.DrawX,
                     .y = b.DrawY,
                     .kind = EffectKind::VariantParticle,
                     .speed = speed,
                     .angle = RandomAngle(),
                     .sprite = 14,
                     .alpha = 200,
                     .alphaStep = -2,
                     .life = 200});
    }
}

void DashTrail(const cEnemyObjectBase& b) {
    if (b.Frame % 3 != 0) return;
    const bool left = (b.Dir & 1) != 0;
    // Points away from the dash, within 400 of level: -400 to 400 when she faces left, 32368 to
    // 33168 when she faces right. Both effects below share this one draw.
    const int a = RandomBelow(801) + (left ? -400 : 32368);
    float y = b.DrawY + static_cast<float>(RandomBelow(36) - 10);
    float speed = static_cast<float>(RandomBelow(6) + 8);
    SpawnEffect({.x = b.DrawX,
                 .y = y,
                 .kind = EffectKind::Streak,
                 .speed = speed,
                 .angle = a,
                 .alpha = 200,
                 .alphaStep = -4,
                 .scale = 0.4f,
                 .scaleStep = -0.02f,
                 .life = 40});
    y = b.DrawY + static_cast<float>(RandomBelow(36) - 10);
    speed = static_cast<float>(RandomBelow(6) + 9);
    SpawnEffect({.x = b.DrawX,
                 .y = y,
                 .kind = EffectKind::VariantParticle,
                 .speed = speed,
                 .angle = a,
                 .alpha = 200,
                 .alphaStep = -4,
                 .scale = 0.4f,
                 .scaleStep = -0.02f,
                 .life = 40});
}

void FastDashTrail(const cEnemyObjectBase& b) {
    if (b.Frame % 3 != 0) return;
    const int f = b.Dir & 1;
    // Here the pair shares its height and each effect draws its own angle, the reverse of
    // DashTrail.
    const float y = b.DrawY + static_cast<float>(RandomBelow(36) - 10);
    float speed = static_cast<float>(RandomBelow(4) + 5);
    SpawnEffect({.x = b.DrawX,
                 .y = y,
                 .kind = EffectKind::Streak,
                 .speed = speed,
                 .angle = f * 32768 + RandomBelow(2001) + 31768,
                 .alpha = 200,
                 .alphaStep = -4,
                 .scale = 0.4f});
    speed = static_cast<float>(RandomBelow(5) + 7);
    SpawnEffect({.x = b.DrawX,
                 .y = y,
                 .kind = EffectKind::VariantParticle,
                 .speed = speed,
                 .angle = f * 32768 + RandomBelow(4001) + 30768,
                 .alpha = 200,
                 .alphaStep = -4,
                 .scale = 0.4f});
}

void AnimEvery(cEnemyObjectBase& b, int n, int wrap) {
    if (b.Frame % n != 0) return;
    ++b.AnimFrame;
    // The test is >= and not ==, so a higher AnimFrame left over from another pose also falls back
    // to 0.
    if (b.AnimFrame >= wrap) b.AnimFrame = 0;
}

// True on a single frame per round, so a caller can fire on it without a guard of its own. A round
// has six pose frames: with n = 4 the punch lands once every 24 frames.
bool PunchBeat(cEnemyObjectBase& b, int n) {
    if (b.Frame % n != 0) return false;
    ++b.AnimFrame;
    if (b.AnimFrame == 5) return true;
    if (b.AnimFrame >= 6) b.AnimFrame = 0;
    return false;
}

void AnimCap(cEnemyObjectBase& b, int n, int cap) {
    if (b.Frame % n != 0) return;
    // An AnimFrame already above the cap is pulled down to it. The sum is an int, as std::min
    // needs both arguments of one type.
    b.AnimFrame = static_cast<uint16_t>(std::min(b.AnimFrame + 1, cap));
}

bool PoundHover(cEnemyObjectBase& b, float maxFall) {
    AnimEvery(b, 5, 2);
    if (b.Frame >= 40) {
        // Starting from Vy 0 with maxFall 15, this gives 3 on Frame 40 and reaches 15 on Frame 44.
        b.Vy = std::min(b.Vy + 3, maxFall);
        b.HurtsPlayer = 1;
    }
    // Checked on every frame, also before the drop begins. HurtsPlayer is left as it is;
    // PoundImpact clears it.
    if (!b.Landed) return false;
    b.Vx = b.Vy = 0;
    return true;
}

bool PoundImpact(cEnemyObjectBase& b, const stPound& pound) {
    AnimCap(b, 5, pound.animCap);
    // The one-time part of the impact. It depends on this step being called while Frame is exactly
    // 1; a step entered later would skip the shake, waves and shots.
    if (b.Frame == 1) {
        b.HurtsPlayer = 0;
        g_Camera.StartShake(pound.shakeMagnitude, pound.shakeFrames);
        PlaySound(g_SeAquaGroundpunch);
        ShockwavePair(b, pound.wave);
        PoundDust(b, pound.dustPairs);
        for (int k = 0; k < pound.fountainShots; ++k) FountainShot(b, pound.fountainSpread);
    }
    if (b.Frame < pound.impactFrames) return false;
    // Whatever cap the pound used, the recovery starts from pose 4 and reaches its own cap of 6 in
    // two steps.
    b.AnimFrame = 4;
    return true;
}

bool PoundRecover(cEnemyObjectBase& b, int frames) {
    AnimCap(b, 5, 6);
    return b.Frame >= frames;
}

}  // namespace aqua
