// The stage-object base's contact step: hits by the heroine's shots and by enemy bullets, damage, the
// end-of-frame status step with the four ways an object meets 0 HP (a thrown LifeUP, defeat, mid-boss
// defeat, respawn) and their drops, and the measures of the heroine's position that enemies aim and react by.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/core/box_contact.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/core/object_kit.h"
#include "game/core/object_pools.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_recipes.h"
#include "game/stage/camera.h"
#include "game/stage/heroine_view.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kIceElement = 5;
constexpr int kIceBulletType = 421;
constexpr int kLifeUpType = 430;
constexpr int kDoorKind = 200;   // NormalDoor (and the staff-roll object): a lock a mid-boss opens
constexpr int kDecoyKind = 500;  // DecoiObj

// A factory object with every spawn value 0 but the named ones, active from its creation.
void SpawnActive(float x, float y, int type, int param = 0, float speed = 0, float angle = 0,
                 float paramG = 0) {
    cCharacterManagerObj.SpawnObject({.x = x,
                                      .y = y,
                                      .type = type,
                                      .param = param,
                                      .speed = speed,
                                      .angle = angle,
                                      .paramG = paramG,
                                      .startActive = 1.0f});
}

// The ice shatter where an ice-killed object was: six shards and an IceBullet in its place.
void IceShatter(float x, float y) {
    for (int k = 0; k < 6; ++k)
        SpawnEffect(
            {.x = x, .y = y, .kind = EffectKind::TallFlash, .speed = 3.0f, .angle = 49152 + k * 10922});
    SpawnActive(x, y, kIceBulletType);
}

// The last active decoy in the object list, or null.
const cEnemyObjectBase* LastDecoy() {
    const auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = objects.size(); i-- > 0;) {
        if (objects[i]->IsActive && objects[i]->Kind == kDecoyKind) return objects[i].get();
    }
    return nullptr;
}

bool HasDecoyPoint() { return heroine::DecoyX() != 0 || heroine::DecoyY() != 0; }

// Pushes the object out of the solid and platform objects and the map chips, as CollideWithObjects does,
// without riding, element hand-over and map sides. With slopeChips a chip that only carries a slope value
// counts too (the fallen mid-boss).
void PushOutOfBoxes(cEnemyObjectBase& self, bool slopeChips) {
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const cEnemyObjectBase& o = *objects[i];
        if ((o.IsSolid || o.IsPlatformBlock) && o.Id != self.Id && o.Right + 5 >= self.Left &&
            self.Right + 5 >= o.Left) {
            self.CollideWithBox(o.Top, o.Bottom, o.Left, o.Right, o.IsSolid, o.IsPlatformBlock, 0, 0,
                                o.GridCol, o.GridRow, o.Vy);
        }
    }
    for (size_t i = 0; i < cCharacterManagerObj.MapHitObjects.size(); ++i) {
        const cMapHitObjectBase& h = *cCharacterManagerObj.MapHitObjects[i];
        const bool takesPart = h.Collides || h.IsPlatform || (slopeChips && (h.SlopeAngleA || h.SlopeAngleB));
        if (!takesPart) continue;
        if (h.Right + 5 >= self.Left && self.Right + 5 >= h.Left) {
            self.CollideWithBox(h.Top, h.Bottom, h.Left, h.Right, h.Collides, h.IsPlatform, h.SlopeAngleA,
                                h.SlopeAngleB, h.Column, h.Row, 0);
            self.RefreshHitBox();
        }
    }
}

// A tint channel returns to the neutral 64: 7 a frame while above 150, then 2 a frame; below 64 it jumps.
int FadeChannel(int c) {
    if (c > 150) c -= 5;
    if (c > 64) c -= 2;
    if (c <= 64) c = 64;
    return c;
}

float DecayKnock(float v) {
    v *= 0.95f;
    return (v > -0.01f && v < 0.01f) ? 0.0f : v;
}

}  // namespace

void cEnemyObjectBase::UpdateStatus() {
    if (Invincible > 0) --Invincible;
    if (!SparkleHold) --SparkleTimer;
    if (HitStop > 0) --HitStop;
    // Under the Slow spell the object covers half of this frame's movement.
    if (g_GameState.SlowFrames > 0) {
        X += (DrawX - X) * 0.5f;
        Y += (DrawY - Y) * 0.5f;
    }
    DrawX = X;
    DrawY = Y;
    // Trap: KnockVx decays only while KnockVy is not 0.
    if (HitStop <= 0 && KnockVy != 0) {
        KnockVy = DecayKnock(KnockVy);
        KnockVx = DecayKnock(KnockVx);
    }
    if (!KeepColor) {
        for (int i = 1; i <= 3; ++i) Color[i] = FadeChannel(Color[i]);
    }
    if (Hp > 0) return;
    if (DropsLifeUp) {
        // One LifeUP, however many frames the object stays at 0 HP; StartActiveParam marks it thrown.
        if (StartActiveParam == 0.0f) {
            Vx = 0;
            StartActiveParam = 1.0f;
            cCharacterManagerObj.SpawnObject({.x = DrawX,
                                              .y = DrawY,
                                              .type = kLifeUpType,
                                              .speed = 3.0f,
                                              .angle = static_cast<float>(GetAngleToPlayer(false)),
                                              .startActive = 1.0f});
            DefeatBurst(X, Y);
        }
    } else if (Respawns) {
        Respawn();
    } else if (IsMidBoss) {
        DefeatMidBoss();
    } else {
        Defeat();
    }
}

bool cEnemyObjectBase::IsInScreen(float margin) {
    const cGameState& g = g_GameState;
    return DrawX >= g.ViewLeft - margin && DrawX <= g.ViewRight + margin && DrawY >= g.ViewTop - margin &&
           DrawY <= g.ViewBottom + margin;
}

void cEnemyObjectBase::CheckCollision() {
    if (Hp > 0 && (Damageable || HitWithoutHp)) HitTestPlayerShots();
    if (!NoContact && Hp > 0) CollideWithObjects();
    // Fallen out of the map: 120 px beyond its floor side.
    if (Sign() == 1) {
        if (DrawY >= static_cast<float>(g_Map.HeightPx) + 120) Hp = 0;
    } else if (DrawY <= -120) {
        Hp = 0;
    }
}

void cEnemyObjectBase::ClearContactFlags() {
    Touched = WallTouch = Landed = OnGround = 0;
    OnSlopeA = OnSlopeB = 0;
    if (SparkleHold && SparkleTimer < 0) SparkleTimer = 0;
    SparkleHold = 0;
}

bool cEnemyObjectBase::TouchedByShot(float sx, float sy, float r, bool normalBoxForm) const {
    if (BoxHit) {
        if (!(sx + r > Left && Right > sx - r)) return false;
        if (normalBoxForm || Sign() == 1) return sy + r > Top && Bottom > sy - r;
        return Top > sy - r && sy + r > Bottom;
    }
    if (RotatedBoxHit) {
        // A shot whose centre is on or inside the box hits whatever its radius.
        const float gap = RotatedBoxGap(sx, sy, DrawX, DrawY, Angle16, HalfWidth, HalfHeight);
        return gap == 0 || gap <= r;
    }
    return std::hypot(DrawX - sx, DrawY - sy) <= r + Radius;
}

// The shot pools walk themselves (object_pools.h).
void cEnemyObjectBase::HitTestPlayerShots() { player_shots::HitTest(*this); }

void cEnemyObjectBase::HitTestEnemyShots() { enemy_bullets::HitTest(*this); }

void cEnemyObjectBase::TakeDamage(float damage) {
    // Damage comes from tables read from files: NaN takes nothing, and the amount stays within +-1e9 so
    // the knock speed and everything truncated from it stay defined.
    if (std::isnan(damage)) damage = 0;
    damage = std::clamp(damage, -1.0e9f, 1.0e9f);
    if (Invincible <= 0) {
        SpawnEffect({.x = DrawX - 17, .y = DrawY, .kind = EffectKind::DamageNumber, .speed = damage});
        LastDamage = Trunc(damage);
        Hp -= damage;
        if (Hp > 0) PlaySoundCooled(g_SeBossdamage, 12, 3);
    }
    if (Hp <= 0) {
        // Also when it was invincible and already at 0: the knock speed, hit-stop and shake are set again.
        Hp = 0;
        Vx = damage + 4;
        if (damage >= 3) HitStop = Trunc(static_cast<double>(damage) * 0.5);
        if (g_Camera.ShakeFrames <= 0) g_Camera.StartShake(5, 3);
        if (HitStop > 8) HitStop = 8;
    }
}

// Drops at (DrawX, DrawY - coinLift x sign): Drops[0..2] coins of kinds 0-2, then Drops[3] LifeUPs.
static void ThrowDrops(cEnemyObjectBase& o, float coinLift) {
    const float sign = static_cast<float>(Sign());
    for (int kind = 0; kind < 3; ++kind) {
        for (int k = 0; k < o.Drops[kind]; ++k) {
            const float vx = RandomUnit() * 2 - 1;
            cCharacterManagerObj.DropCoin(o.DrawX, o.DrawY - coinLift * sign, kind, vx, -6.0f);
        }
    }
    for (int k = 0; k < o.Drops[3]; ++k) SpawnActive(o.DrawX, o.DrawY - 34 * sign, kLifeUpType, 0, 0, -4.0f);
}

void cEnemyObjectBase::Defeat() {
    const float sign = static_cast<float>(Sign());
    ++DefeatFrames;
    HurtsPlayer = 0;
    IsSolid = 0;
    Frame = 0;
    if (DefeatFrames == 1) {
        heroine::AddExp(static_cast<unsigned>(std::max(Exp, 0)));
        if (HitElement == kIceElement) {
            IceShatter(DrawX, DrawY);
            IsDead = 1;  // the rest of this first step still runs
        }
        Vy = 0;
        if (IsInScreen(120)) {
            switch (DefeatSound) {
                case 0:
                    PlaySoundCooled(g_SeEnemydeadS, 11, 5);
                    break;
                case 1:
                case 2:
                    PlaySound(g_SeEnemydeadM);
                    break;
                case 3:
                    PlaySound(g_SeCrystalbreak);
                    break;
                default:
                    break;
            }
            if (!NoDefeatBurst && !Frozen) DefeatBurst(X, Y);
        }
        // The stomp combo raises the kind-0 coins of an object that drops any; the raised count is kept.
        if (Drops[0] >= 1) {
            const int stomps = heroine::StompCount();
            Drops[0] += (stomps >= 5) + (stomps >= 10) + (stomps >= 15) + (stomps >= 20);
        }
        ThrowDrops(*this, 32);
    }
    if (DefeatFrames > 30) {
        if (DefeatStyle == 0) {
            for (int k = 0; k < 6; ++k) {
                const int angle = RandomAngle();
                SpawnEffect({.x = X,
                             .y = Y,
                             .kind = EffectKind::Shrapnel,
                             .speed = static_cast<float>(RandomBelow(8) + 12),
                             .angle = angle,
                             .sprite = 1,
                             .alpha = 240,
                             .alphaStep = -25});
            }
            FadingGlowRing(DrawX, DrawY, 0.05f, 0);
        } else if (DefeatStyle == 1) {
            SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::Glint, .alpha = 0});
        }
        IsDead = 1;
    }
    if (Frozen) {
        Vy += sign * 0.3f;
        Y += Vy;
    } else {
        X += GetCos(KnockAngle) * Vx;
        Y += GetSin(KnockAngle) * Vx;
        DrawX = X;
        Vy += sign * 0.3f;
        Y += Vy;
        DrawY = Y;
    }
}

void cEnemyObjectBase::DefeatMidBoss() {
    const float sign = static_cast<float>(Sign());
    ++DefeatFrames;
    HurtsPlayer = 0;
    IsSolid = 0;
    Frame = 0;
    if (DefeatFrames == 1) {
        heroine::AddExp(static_cast<unsigned>(std::max(Exp, 0)));
        for (const auto& o : cCharacterManagerObj.Objects) {
            if (o->Kind == kDoorKind) o->ParamD = 0;  // its lock opens
        }
        Medals = HomeMedals;
        if (DefeatSound == 3) {
            PlaySound(g_SeCrystalbreak);
        } else {
            PlaySoundCooled(g_SeBossbrake, 63, 10);
        }
        if (!NoDefeatBurst) {
            for (int k = 0; k < 6; ++k) {
                const int angle = RandomAngle();
                SpawnEffect({.x = X,
                             .y = Y,
                             .kind = EffectKind::Petal,
                             .speed = static_cast<float>(RandomBelow(5) + 5),
                             .angle = angle});
            }
            for (int k = 0; k < 24; ++k) {
                const int sprite = RandomBelow(4);
                const int angle = RandomAngle();
                const float speed = 15 + 13 * RandomUnit();
                SpawnEffect({.x = X,
                             .y = Y,
                             .kind = EffectKind::Shrapnel,
                             .speed = speed,
                             .angle = angle,
                             .sprite = sprite,
                             .alpha = 200,
                             .alphaStep = -4});
            }
            SpawnEffect(
                {.x = X, .y = Y, .kind = EffectKind::DefeatWave, .speed = Radius * 0.5f, .sprite = 10});
        }
        ThrowDrops(*this, 34);
    }
    if (DefeatFrames > 240 || (DefeatFrames > 10 && Medals == 0)) {
        if (DefeatStyle == 0) {
            SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::SmokeRing, .alpha = 0});
        } else if (DefeatStyle == 1) {
            SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::Glint, .alpha = 0});
        }
        IsDead = 1;
    }
    if (DefeatFrames % 10 == 0) SetColor(150, 100, 64);
    Vx = 0;
    // Vy only grows here; the fallen mid-boss is moved by the push out of boxes alone.
    if (!Landed) Vy += sign * 0.2f;
    RefreshHitBox();
    PushOutOfBoxes(*this, true);
    // The restored medals can be shot out of it.
    HitTestPlayerShots();
}

void cEnemyObjectBase::Respawn() {
    if (HitElement == kIceElement) IceShatter(DrawX, DrawY);
    if (Frame > 0) DefeatBurst(X, Y);
    Hp = MaxHp;
    Frame = -420;
    SetPosition(HomeX, HomeY);
    Vx = HomeVx;
    Param = HomeParam;
    Medals = HomeMedals;
}

void cEnemyObjectBase::DefeatBurst(float x, float y) {
    for (int i = 0; i < 6; ++i) {
        const int angle127 = RandomAngle();
        const float speed127 = static_cast<float>(RandomBelow(4) + 3);
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::Shrapnel,
                     .speed = speed127,
                     .angle = angle127,
                     .sprite = 1,
                     .alpha = 240,
                     .alphaStep = -17,
                     .scale = 1.5f});
        const int angle40 = RandomAngle();
        const float speed40 = static_cast<float>(RandomBelow(6) + 13);
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::Spark,
                     .speed = speed40,
                     .angle = angle40,
                     .sprite = 2,
                     .alpha = 240,
                     .alphaStep = -25});
    }
    SpawnEffect({.x = x, .y = y, .kind = EffectKind::SmokeRing});
}

float cEnemyObjectBase::GetDistanceToPlayer(bool plain) {
    // A decoy draws the attention also while she flies back.
    if (!plain && HasDecoyPoint()) return std::hypot(DrawX - heroine::DecoyX(), DrawY - heroine::DecoyY());
    if (heroine::Returning()) return 9999.0f;
    return std::hypot(DrawX - heroine::PrevX(), DrawY - (heroine::PrevY() + heroine::CenterOffsetY()));
}

float cEnemyObjectBase::GetDistanceToPlayerX() {
    if (HasDecoyPoint()) return std::fabs(DrawX - heroine::DecoyX());
    if (heroine::Returning()) return 9999.0f;
    return std::fabs(DrawX - heroine::PrevX());
}

float cEnemyObjectBase::GetDistanceToPlayerY() {
    if (HasDecoyPoint()) return std::fabs(DrawY - heroine::DecoyY());
    if (heroine::Returning()) return 9999.0f;
    return std::fabs(DrawY - (heroine::PrevY() + heroine::CenterOffsetY()));
}

bool cEnemyObjectBase::IsRightOfPlayer(bool plain) {
    if (!plain) {
        if (const cEnemyObjectBase* decoy = LastDecoy()) return X > decoy->X;
    }
    return X > heroine::X();
}

int cEnemyObjectBase::GetAngleToPlayer(bool plain) {
    if (!plain) {
        if (const cEnemyObjectBase* decoy = LastDecoy())
            return GetAngleF(decoy->DrawX - DrawX, decoy->DrawY - DrawY);
    }
    return GetAngleF(heroine::PrevX() - DrawX, heroine::PrevY() + heroine::CenterOffsetY() - DrawY);
}
