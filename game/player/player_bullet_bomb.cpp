// The heroine's bomb: friction, the fuse (put out by ice or water), the growing blast and its damage, the
// blocks it strikes, its sparks, and the fuse's sprite.
#include "game/player/player_bullet_bomb.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "assets/voice_cues.h"
#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_recipes.h"
#include "game/player/player.h"
#include "game/stage/camera.h"

namespace {

constexpr int kFuseFrames = 139;  // the blast starts once Frame passes this
constexpr int kBlastFrames = 19;  // gone once the blast's Frame passes this
constexpr int kBombSound = 48;    // "SE/bomb.wav"
constexpr int kBombSet = 144;
constexpr int kBlastElement = 9;
constexpr int kBossBattle = static_cast<int>(eBossState::Battle);

// The blocks and switches that react to a blast: breakable blocks, fire and ice blocks, the appear and
// hidden block switches and the shot colour switch.
bool StruckByBlast(int kind) {
    return kind == 74 || kind == 75 || kind == 79 || kind == 127 || kind == 128 || kind == 174;
}

float Distance(float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

PlayerBullet_Bomb::PlayerBullet_Bomb() { ApplyPlayerBullet_BombRow(*this); }

bool PlayerBullet_Bomb::InCircle(const cEnemyObjectBase& o) const {
    return Distance(X, Y, o.DrawX, o.DrawY) <= o.Radius + Radius;
}

void PlayerBullet_Bomb::Act() {
    if (Vx > 0.1f) {
        Vx -= 0.05f;
    } else if (Vx < -0.1f) {
        Vx += 0.05f;
    } else {
        Vx = 0;
    }
    if (State == kFuse) {
        if (HitElement == 5 || HitElement == 6) IsDead = 1;  // ice or water put the fuse out
        if (Frame > kFuseFrames) {
            State = kBlast;
            AnimFrame = 0;
            Frame = 0;
            AnimCounter = 0;
        }
    } else if (State == kBlast) {
        Blast();
    }
    MoveWithGravity();
}

void PlayerBullet_Bomb::Blast() {
    const bool doubled = Param == 1;
    Radius = std::min(Radius + 10.0f, doubled ? 70.0f : 50.0f);
    const float power = g_Player.AttackPower * 0.1f;

    cBossBase* boss = g_Boss.get();
    if (boss != nullptr && boss->IsActive && boss->BossState == kBossBattle && boss->Invincible < 1 &&
        Distance(X, Y, boss->DrawX, boss->DrawY) <= boss->Radius + Radius) {
        boss->ReceiveDamage(power * (doubled ? 4.0f : 3.0f), doubled ? 70.0f : 50.0f);
        if (boss->Invincible < 1) boss->Invincible = 15;
    }

    // By index: a defeat may append its drops while the walk runs.
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (!o.IsActive || &o == this) continue;
        if (o.Damageable && !(o.Respawns && o.Frame <= 0) && o.Invincible <= 0) {
            const bool touched = o.BoxHit ? o.Left < DrawX + Radius && o.Right > DrawX - Radius &&
                                                o.Top < DrawY + Radius && o.Bottom > DrawY - Radius
                                          : InCircle(o);
            if (touched) {
                o.TakeDamage(power * (doubled ? 5.0f : 3.0f));
                if (o.Invincible < 1) o.Invincible = 15;
            }
        }
        if (StruckByBlast(o.Kind) && InCircle(o)) {
            o.Invincible = 3;
            o.HitElement = kBlastElement;
        }
    }

    if (Frame == 1) {
        PlaySeWithCooldown(kBombSound);
        for (int i = 0; i < 6; ++i) {
            const int a = i * 10922;
            SpawnEffect({.x = DrawX + GetCos(a) * 20.0f,
                         .y = DrawY + GetSin(a) * 20.0f,
                         .kind = EffectKind::Glint,
                         .angle = RandomAngle()});
        }
    }
    if (Frame % 3 == 0) {
        BombGlints(X, Y);
    }
    if (Frame > kBlastFrames) IsDead = 1;
}

void PlayerBullet_Bomb::Draw() {
    if (State != kFuse) return;
    if (AnimCounter > 40 && AnimCounter % 5 == 0) ++AnimFrame;
    if (AnimFrame > 9) AnimFrame = 8;  // the last two frames alternate
    const stImageSet& set = g_ImageSets[kBombSet];
    float height = 0;
    if (set.atlas && AnimFrame < set.atlas->rects.size()) height = set.atlas->rects[AnimFrame].h;
    const stPoint p{DrawX - g_Camera.X - 12.0f, DrawY - g_Camera.Y - height + 20.0f};
    DrawAtlasSpriteEx(kBombSet, AnimFrame, &p, 38767, DrawAngle, 0, 0.5f, 0.5f, 1.2f, 1.2f,
                      stColor(255, 80, 80, 64), 0, false, 0, 0, 1, 1);
}
