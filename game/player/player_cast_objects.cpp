// The magic actions that place objects through the object factory: MagicalBomb (the heroine's bomb),
// RollingNeedle (a rolling spiked ball), Decoy (a double that the enemies aim at) and Warp (a warp point,
// and the warp back onto it).
#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

using namespace MagicKind;

constexpr int kCastVoice = 2;
constexpr int kChantVoice = 3;
constexpr int kBombThrowSound = 6;  // "SE/playershot_s.wav"
constexpr int kBombType = 409;
constexpr int kWarpPointType = 429;
constexpr int kWarpPointKind = 429;
constexpr int kChantPose = 110;
constexpr int kPuniSound = 25;  // "SE/puni.wav"
constexpr int kDecoyType = 500;
constexpr int kRollingBallType = 508;

// An object of type `type` at (x, y) with its parameter, speed and angle values, active from the start.
void Spawn(float x, float y, int type, int param, float speed, float angle) {
    cCharacterManagerObj.SpawnObject(
        {.x = x, .y = y, .type = type, .param = param, .speed = speed, .angle = angle, .startActive = 1.0f});
}

bool AnyWarpPoint() {
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (o->IsActive && !o->IsDead && o->Kind == kWarpPointKind) return true;
    }
    return false;
}

}  // namespace

void cPlayer::CastRollingNeedle() {
    const bool doubled = Doubled(RollingNeedle);
    MagicCost = doubled ? 5 : 4;
    if (!CanCast(ButtonPressed(eKeySlot::Magic), MagicCost)) return;
    const float f = static_cast<float>(Facing());
    const float g = static_cast<float>(g_GameState.GravitySign);
    CastPose();
    PlayVoice(kCastVoice);
    CastFlash();
    const float speed = doubled ? 9.0f : 6.0f;
    Spawn(PrevX + 10 * f, PrevY - 12 * g, kRollingBallType, doubled ? 1 : 0, f == 1 ? -speed : speed, 0);
    ActionLockTime = doubled ? 4 : 5;
    SelectedCooldown() = doubled ? 10 : 14;
}

void cPlayer::CastDecoy() {
    const bool doubled = Doubled(Decoy);
    MagicCost = doubled ? 35 : 30;
    if (!CanCast(ButtonPressed(eKeySlot::Magic), MagicCost)) return;
    const float f = static_cast<float>(Facing());
    const float g = static_cast<float>(g_GameState.GravitySign);
    PlaySeWithCooldown(kPuniSound);
    CastFlash();
    CastPose();
    PlayVoice(kCastVoice);
    // Thrown forward; the angle value is how long it stays (frames).
    Spawn(PrevX, PrevY - 20 * g, kDecoyType, 0, 5 - 10 * f, doubled ? 720.0f : 480.0f);
    ActionLockTime = 10;
    SelectedCooldown() = 200;
}

void cPlayer::CastMagicalBomb() {
    if (!CanCast(ButtonPressed(eKeySlot::Magic), 5)) return;
    const bool doubled = Doubled(MagicalBomb);
    PlaySeWithCooldown(kBombThrowSound);
    CastPose();
    PlayVoice(kCastVoice);
    CastFlash();
    Spawn(PrevX, PrevY, kBombType, doubled ? 1 : 0, 0, 0);
    ActionLockTime = doubled ? 3 : 4;
    SelectedCooldown() = doubled ? 7 : 11;
}

void cPlayer::CastWarp() {
    if (CastState == 0 && AnyWarpPoint()) CastState = 1;
    if (ButtonPressed(eKeySlot::Magic)) {
        if (CastState == 0 && SelectedCooldown() <= 0) {
            CastPose();
            CastState = 1;
            SelectedCooldown() = 25;
            if (g_SeSwitchCounton != nullptr) g_SeSwitchCounton->Play();
            ActionLockTime = 10;
            Spawn(PrevX, PrevY, kWarpPointType, 0, 0, 0);
        } else if (CastState == 1) {
            // A point is out: the warp starts whatever the cooldown.
            SelectedCooldown() = 20;
            CastState = 2;
            CastFrame = 0;
            PlayVoice(kChantVoice);
        }
    }
    if (CastState != 2) return;
    ++CastFrame;
    ActionLockTime = 12;
    ActionState = kChantPose;
    if (CastFrame <= 30) return;
    // Every live point is used up by the one warp; she lands on the last.
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (!o.IsActive || o.IsDead || o.Kind != kWarpPointKind) continue;
        // Whole pixels; a point a stage puts past 2^31 pixels lands her at the int's end, as a start there
        // does.
        const int x = Trunc(o.DrawX), y = Trunc(o.DrawY);
        SetPosition(&x, &y);
        ResetCameraAndScroll();
        o.IsDead = 1;
    }
    for (int i = 0; i < 10; ++i)
        SpawnEffect({.x = X, .y = Y, .kind = EffectKind::Spark, .speed = 4, .angle = 6553 * i});
    ActionState = DrawnActionState & 1;
    ResetMagicAction();
}
