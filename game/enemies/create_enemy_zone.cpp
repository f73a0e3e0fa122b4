// The repeating spawn zones: the range around the view, the modes, the interval with its warning, the
// count rule and the three ways of placing the new enemy; the nest and the visible zones' pictures.
#include "game/enemies/create_enemy_zone.h"

#include <cstdint>

#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kNestSet = 172;
constexpr float kAimAtHeroine = 65536.0f;

// The draw position within (m, n) px of the view: m across, n (plus the half height) up and down.
bool InRange(const cEnemyObjectBase& o, float m, float n) {
    const float cx = g_Camera.X, cy = g_Camera.Y;
    return o.DrawX >= cx - m && o.DrawX <= cx + 1280 + m && o.DrawY >= cy - o.HalfHeight - n &&
           o.DrawY <= cy + 720 + n + o.HalfHeight;
}

// Moves by the view's horizontal motion only (or the route's, while the camera is locked to it).
void MoveWithScrollX(cEnemyObjectBase& o) {
    if (!g_Camera.Locked) {
        o.X += g_Camera.DeltaX;
    } else {
        o.X += GetCos(g_AutoScroll.Angle) * g_AutoScroll.Speed;
    }
    o.RefreshHitBox();
}

// True when the count rule allows a spawn and the interval is reached.
bool SpawnDue(cEnemyObjectBase& o, int spawnCount) {
    const float max = o.AlwaysActiveParam;
    const bool allowed = max == 0.0f || (max > static_cast<float>(spawnCount) && max >= 1.0f);
    return allowed && static_cast<float>(o.Frame) >= o.RespawnParam;
}

// The head start is added to the count once.
void HeadStart(cEnemyObjectBase& o) {
    if (o.ActivateScrollParam == 0.0f) return;
    o.Frame = Trunc(static_cast<float>(o.Frame) + o.ActivateScrollParam);
    o.ActivateScrollParam = 0;
}

// One enemy of the zone's type at (x, y) with the zone's values; every further value 0, active at once.
void SpawnEnemy(cSpawnZone& zone, float x, float y, int param, float angle) {
    const int type = Trunc(zone.EnemyType());
    // The factory makes the pickups that carry progress past a full stage, in a small room kept for what a
    // boss, a block or a defeat hands out; a zone set to make one without a count would fill it.
    if (CharacterManager::MadeBeyondLimit(type) &&
        cCharacterManagerObj.Objects.size() >= CharacterManager::ObjectLimit)
        return;
    cCharacterManagerObj.SpawnObject({.x = x,
                                      .y = y,
                                      .type = type,
                                      .param = param,
                                      .speed = zone.Vx,
                                      .angle = angle,
                                      .param2 = zone.EnemyParam2(),
                                      .paramD = zone.EnemyParamD(),
                                      .paramF = zone.EnemyParamF(),
                                      .paramA = zone.EnemyParamA(),
                                      .paramB = zone.EnemyParamB(),
                                      .startActive = 1.0f});
}

// The picture faces the way the spawned enemies will go.
int FacingFlip(const cEnemyObjectBase& o) { return GetCos(ObjectAngleIndex(o.Angle)) * o.Vx > 0 ? 1 : 0; }

// The warning of the scattering and ring zones: an AlertRing effect thirty frames before a spawn, when
// visible.
void WarnBeforeSpawn(const cEnemyObjectBase& o) {
    if (static_cast<float>(o.Frame) == o.RespawnParam - 30.0f && o.StartActiveParam == 1.0f) {
        SpawnEffect({.x = o.DrawX, .y = o.DrawY, .kind = EffectKind::AlertRing});
    }
}

}  // namespace

void CreateEnemyZone::Act() {
    Respawns = 0;  // a destroyed nest is defeated, never respawned
    if (!InRange(*this, 230, 230)) {
        Frame = 0;
        return;
    }
    const float mode = StartActiveParam;
    if (mode == 0.0f) {
        if (InRange(*this, 220, 220)) {
            MoveWithScroll();
            Damageable = 0;
        }
    } else if (mode == 2.0f) {
        Damageable = 0;
        HitWithoutHp = 1;
    }
    HeadStart(*this);
    if (static_cast<float>(Frame) == RespawnParam - 50.0f || RespawnParam <= 50.0f) {
        SetColor(128, 128, 128);  // a flash the tint fades back from
        if (mode == 1.0f) SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::AlertRing});
        if (Dir == 0) {
            Dir = 1;  // the nest starts opening
            AnimFrame = 0;
            AnimCounter = 0;
        }
    }
    if (!SpawnDue(*this, SpawnCount)) return;
    if (mode == 1.0f) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::SmallRing});
        g_SoundCooldown.PlaySeWithCooldown(25);
    }
    ++SpawnCount;
    AnimCounter = 0;
    Dir = 0;
    Frame = 0;
    const float angle = Angle == kAimAtHeroine ? static_cast<float>(GetAngleToPlayer(false)) : Angle;
    SpawnEnemy(*this, DrawX, DrawY, EnemyParam(), angle);
}

void CreateEnemyZone::Draw() {
    const float mode = StartActiveParam;
    if (!(mode >= 1.0f)) return;
    Scale = 1;
    const bool open = mode == 1.0f;  // frames 0-4; the hitting-only nest 5-9
    if (Dir == 0) {
        AnimFrame = open ? 0 : 5;
    } else if (Dir == 1 && AnimCounter >= 6) {
        ++AnimFrame;
        AnimCounter = 0;
        if (open && AnimFrame >= 5) AnimFrame = 1;
        if (!open && AnimFrame >= 10) AnimFrame = 6;
    }
    const stPoint p{DrawX - g_Camera.X, DrawY - g_Camera.Y + 10.0f};
    DrawAtlasSpriteEx(kNestSet, AnimFrame, &p, 40267, 0, FacingFlip(*this), 0.5f, 0.5f, 1, 1,
                      stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
}

void CreateEnemyZone_OutScreen::Act() {
    Respawns = 0;
    if (!InRange(*this, 230, 330)) {
        Frame = 0;
        return;
    }
    const float mode = StartActiveParam;
    if ((mode == 0.0f || mode == 2.0f) && InRange(*this, 260, 260)) {
        if (mode == 0.0f) {
            MoveWithScroll();
        } else {
            MoveWithScrollX(*this);
        }
        Damageable = 0;
    }
    HeadStart(*this);
    WarnBeforeSpawn(*this);
    if (!SpawnDue(*this, SpawnCount)) return;
    Frame = 0;
    ++SpawnCount;
    // The y offset is drawn first.
    const float scatterY = static_cast<float>(ScatterY());
    const float y = (ViewOffsetY() != 0 ? g_Camera.Y + static_cast<float>(ViewOffsetY()) : DrawY) +
                    GetRandomFloat(-scatterY, scatterY);
    float x = 0;
    if (ViewOffsetX() != 0) {
        const float scatterX = static_cast<float>(ScatterX());
        x = g_Camera.X + static_cast<float>(ViewOffsetX()) + GetRandomFloat(-scatterX, scatterX);
    } else {
        // A whole number of pixels from -ScatterX to +ScatterX, taken in 64 bits (2 x ScatterX + 1 is odd,
        // never 0).
        const int64_t span = 2 * static_cast<int64_t>(ScatterX()) + 1;
        const int64_t r = static_cast<int64_t>(NextRandom() / 2) % span;
        x = DrawX + static_cast<float>(r - ScatterX());
    }
    SpawnEnemy(*this, x, y, EnemyParam(), Angle);
}

void CreateEnemyZone_OutScreen::Draw() {
    if (StartActiveParam != 1.0f) return;
    const stRect src{110, 444, 110, 110};
    const stRect dst{static_cast<float>(Trunc(DrawX)) - 55.0f - g_Camera.X,
                     static_cast<float>(Trunc(DrawY)) - 55.0f - g_Camera.Y, 110, 110};
    QueueImageDraw(&g_ImageSets[37], &src, &dst, 40269, 0, 0.5f, 0.5f, stColor(255, 255, 255, 255), 0);
}

void CreateEnemyZone_Random::Act() {
    Respawns = 0;
    if (!InRange(*this, 260, 260)) {
        Frame = 0;
        return;
    }
    const float mode = StartActiveParam;
    if (mode == 0.0f) {
        MoveWithScroll();
        Damageable = 0;
    } else if (mode == 2.0f) {
        MoveWithScrollX(*this);
        Damageable = 0;
    }
    HeadStart(*this);
    WarnBeforeSpawn(*this);
    if (!SpawnDue(*this, SpawnCount)) return;
    Frame = 0;
    ++SpawnCount;
    if (EnemyParam() != 0) return;
    const float cx = g_GameState.ViewRight + 120.0f;
    for (int a = 0; a < 65536; a += 8192) {
        SpawnEnemy(*this, cx + GetCos(a) * 120.0f, DrawY + GetSin(a) * 120.0f, 0, Angle);
    }
}

void CreateEnemyZone_Random::Draw() {
    if (StartActiveParam != 1.0f) return;
    const stPoint p{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(kNestSet, AnimFrame, &p, 39767, 0, FacingFlip(*this), 0.5f, 0.5f, Scale, Scale,
                      stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
}
