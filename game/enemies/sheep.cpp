// The dream sheep's eight-state fight, its sparks and lightning, the no-damage reward and its sprite.
#include "game/enemies/sheep.h"

#include <utility>

#include "assets/sound_catalogue.h"
#include "engine/math_util.h"
#include "frontend/achievements.h"
#include "game/core/object_kit.h"
#include "game/enemies/creature_common.h"

namespace {

constexpr int kBiribiriSound = 28;
constexpr int kNoDamageSheepFlag = 18;
constexpr int kSheepSet = 152;
constexpr float kShotLife = 722;

// The game's random angle: half the next random output, mod 65537.

// Two glints on the sheep: a Glint, then a ShortStreak, each somewhere on its body with a random angle.
void Sparkle(const cEnemyObjectBase& o) {
    for (const auto& [kind, f] :
         {std::pair{EffectKind::Glint, 1.0f}, std::pair{EffectKind::ShortStreak, 2.0f}}) {
        const float x = o.DrawX + GetRandomFloat(-50, 50);
        const float y = o.DrawY + GetRandomFloat(-40, 40);
        const int angle = RandomAngle();
        SpawnEffect({.x = x, .y = y, .kind = kind, .speed = f, .angle = angle});
    }
}

// Faces the heroine: 2 (left) when she is left of it, else 3.
void FaceHeroine(cEnemyObjectBase& o) { o.Dir = o.IsRightOfPlayer(false) ? 2 : 3; }

}  // namespace

void Enemy_Sheep::Spark(float speed) {
    ++ShotCount;
    PlaySeWithCooldown(kBiribiriSound);
    // Mode 9 shots crawl along the ground; the angle names the hand (the side it crawls on).
    if (Dir == 3) {
        creature::Shot(DrawX - 5, DrawY - 15, 9, 51, speed, 0, 0, kShotLife);
    } else {
        creature::Shot(DrawX + 5, DrawY - 15, 9, 51, speed, 1, 0, kShotLife);
    }
}

void Enemy_Sheep::Charge(int faceFrame, int first, int every, float speed, int count, eState next) {
    Vx = 0;
    // Too charged to stand on from frame 60.
    if (Frame >= 60) IsRideable = 0;
    if (Frame % 2 == 0) Sparkle(*this);
    if (Frame == faceFrame) FaceHeroine(*this);
    if (Frame >= first && Frame % every == 0) Spark(speed);
    if (ShotCount >= count) {
        IsRideable = 1;
        SetState(next);
    }
}

void Enemy_Sheep::Dash(float speed, int stop, int end, eState next) {
    if (Frame == 80) Vx = IsRightOfPlayer(false) ? -speed : speed;
    if (Frame == stop) Vx = 0;
    if (Frame >= end) SetState(next);
}

void Enemy_Sheep::Act() {
    if (Started() == 0) {
        IsRideable = 1;
        Started() = 1;
        g_GameState.NoDamageFlag = 1;  // the heroine's first hurt clears it
        Dir = 3;
    }
    switch (State) {
        case kApproach:
            if (Frame == 1) Medals = 12;  // Spark
            Vx = IsRightOfPlayer(false) ? -2.0f : 2.0f;
            if (Frame >= 120) {
                SetState(kFirstCharge);
                ShotCount = 0;
            }
            break;
        case kFirstCharge:
            Charge(20, 60, 50, 10, 5, kFirstDash);
            break;
        case kFirstDash:
            Dash(5, 200, 300, kSecondCharge);
            if (State == kSecondCharge) ShotCount = 0;
            break;
        case kSecondCharge:
            Charge(20, 120, 45, 10, 8, kSecondDash);
            break;
        case kSecondDash:
            Dash(3, 180, 330, kDischarge);
            break;
        case kDischarge:
            Vx = 0;
            if (Frame >= 60) IsRideable = 0;
            if (Frame % 12 == 0) PlaySeWithCooldown(kBiribiriSound);
            if (Frame % 3 == 0) Sparkle(*this);
            // Every frame it was struck since the previous one answers with two random shots.
            if (Frame >= 40 && Hp != PrevHp) {
                for (int k = 0; k < 2; ++k) {
                    const float x = DrawX + GetRandomFloat(-10, 10);
                    const float y = DrawY + GetRandomFloat(-10, 10);
                    const float angle = static_cast<float>(RandomAngle());
                    creature::Shot(x, y, 1, 36, 4, angle, 0, kShotLife);
                }
            }
            PrevHp = Hp;
            if (Frame >= 320) {
                IsRideable = 1;
                SetState(kThirdDash);
            }
            break;
        case kThirdDash:
            if (Frame == 160) ShotCount = 0;
            Dash(4, 160, 290, kThirdCharge);
            break;
        case kThirdCharge:
            Charge(15, 120, 50, 14, 9, kApproach);
            break;
        default:
            break;
    }
    MoveWithGravity();
}

void Enemy_Sheep::DecideReward() {
    if (RewardDecided) return;
    RewardDecided = 1;
    if (g_GameState.NoDamageFlag != 1) return;
    PlayNamedSound(g_SeSecretmoon);
    // Forced: announced again even when an earlier fight already earned it.
    ForceProgressFlag(kNoDamageSheepFlag);
}

void Enemy_Sheep::CheckCollision() {
    if (Hp > 0 && (Damageable || HitWithoutHp)) HitTestPlayerShots();
    if (!NoContact && Hp > 0) CollideWithObjects();
    if (Hp <= 0) DecideReward();
}

void Enemy_Sheep::UpdateStatus() {
    // A defeat by anything other than a shot (the heroine's star touch, a water spark) earns it too.
    if (Hp <= 0) DecideReward();
    cEnemyObjectBase::UpdateStatus();
}

void Enemy_Sheep::Draw() {
    DrawBossHud();
    DrawOffsetY = 2;
    if (Vx != 0) Dir = Vx < 0 ? 2 : 3;
    Scale = 2.0f;
    // Four walking frames, faster with its speed.
    creature::StepFrame(*this, creature::SpeedGap(*this, 9, 2), 4);
    DrawAnimFrame(kSheepSet);
}
