// The magic actions that place objects: RollingNeedle (a rolling spiked ball) and Decoy (a double that the
// enemies aim at), made through the object factory.
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "game/character_manager.h"
#include "game/game_state.h"
#include "game/player/player.h"

namespace {

using namespace MagicKind;

constexpr int kCastVoice = 2;
constexpr int kPuniSound = 25;  // "SE/puni.wav"
constexpr int kDecoyType = 500;
constexpr int kRollingBallType = 508;

bool Pressed() { return g_ButtonHoldFrames[static_cast<int>(eKeySlot::Magic)] == 1; }

// An object of type `type` at (x, y) with its parameter, speed and angle values, active from the start.
void Spawn(float x, float y, int type, int param, float speed, float angle) {
    cCharacterManagerObj.CreateObject(x, y, type, param, speed, angle, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
}

}  // namespace

void cPlayer::CastRollingNeedle() {
    const bool doubled = Doubled(RollingNeedle);
    MagicCost = doubled ? 5 : 4;
    if (!Pressed() || SelectedCooldown() > 0 || Mp < MagicCost) return;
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
    if (!Pressed() || SelectedCooldown() > 0 || Mp < MagicCost) return;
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
