// The magic actions that charge while Magic is held: MagicalArrow (draw the bow, release to shoot), with the
// charge particles and the full-charge burst they share with the other charged spells.
#include <algorithm>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/character_manager.h"
#include "game/game_state.h"
#include "game/player/player.h"

namespace {

using namespace MagicKind;

constexpr int kCastVoice = 2;
constexpr int kArrowSound = 34;  // "SE/arrow.wav"
constexpr int kArrowFullCharge = 38;

int Counter(eKeySlot key) { return g_ButtonHoldFrames[static_cast<int>(key)]; }

}  // namespace

void cPlayer::ChargeParticle(bool full) {
    const int angle = GetRandomInt(0, 65535);
    const float x = PrevX + 90 * GetCos(angle);
    const float y = PrevY + 90 * GetSin(angle);
    cCharacterManagerObj.CreateEffect(x, y, 57, full ? 0.0f : 1.0f, angle + 0x8000, 0, 10, 8,
                                      full ? 0.8f : 0.5f, 0, 0);
}

void cPlayer::FullChargeBurst(int sparks) {
    CharacterManager& cm = cCharacterManagerObj;
    cm.CreateEffect(PrevX, PrevY, 123, 3, 0, 0, 220, -8, 0.2f, 0, 0);
    for (int i = 0; i < sparks; ++i)
        cm.CreateEffect(PrevX, PrevY, 57, 2, GetRandomInt(0, 65535), 0, 220, -5, 0.7f, 0, 0);
}

void cPlayer::CastMagicalArrow() {
    const int counter = Counter(eKeySlot::Magic);
    const int f = Facing();
    if (counter == 1) {
        if (CastState != 0 || SelectedCooldown() > 0) return;
        PlaySeWithCooldown(kArrowSound);
        CastState = 1;
        ActionState = 62 + f;
        return;
    }
    if (CastState != 1) return;
    if (counter >= 2) {
        ++CastFrame;
        ActionLockTime = 3;
        ActionState = 62 + f;
        if (CastFrame % 2 == 0) ChargeParticle(CastFrame > kArrowFullCharge);
        if (CastFrame / 15 > 13 && !ChargeReady) {
            ChargeReady = 1;
            FullChargeBurst(6);
        }
        return;
    }
    if (counter != 0) return;
    if (CastFrame == 0) {
        ResetMagicAction();  // let go on the frame after the press
        return;
    }
    const float g = static_cast<float>(g_GameState.GravitySign);
    ActionState = 64 + f;
    cCharacterManagerObj.CreateEffect(PrevX + 10 - 90 * static_cast<float>(f), PrevY - 90, 103, 0, 0, 0, 255,
                                      0, 1.0f, 0, 0);
    CastFlash();
    PlayVoice(kCastVoice);
    if (g_SeArrow != nullptr) g_SeArrow->Play();
    const bool doubled = Doubled(MagicalArrow);
    const float d = MagicDamage[MagicalArrow];
    const int n = CastFrame;
    float speed = 5, c = 1, extraSpeed = 0;
    int lock = 25;
    if (n >= 5 && n <= 10) {
        speed = 7;
        c = d;
        extraSpeed = 3;
        lock = 12;
    } else if (n >= 11 && n <= 38) {
        speed = static_cast<float>(n / 10 + 9);
        c = static_cast<float>(n / 16) + d;
        extraSpeed = 6;
        lock = 6;
    } else if (n >= 39) {
        speed = static_cast<float>(std::min(20, n / 8 + 9));
        c = static_cast<float>(std::min(15, n / 15 + 1));
        if (doubled) c += 1 + d;
        extraSpeed = 7;
        lock = 3;
    }
    const float x = PrevX, y = PrevY - 19 * g;
    const float angle = static_cast<float>(f * 0x8000);
    cCharacterManagerObj.CreatePlayerShot(x, y, MagicalArrow, speed, angle, c);
    if (doubled && extraSpeed > 0)
        cCharacterManagerObj.CreatePlayerShot(x, y, MagicalArrow, extraSpeed, angle, 1);
    ActionLockTime = lock;
    SelectedCooldown() = lock;
    CastFrame = 0;
    CastState = 0;
    ChargeReady = 0;
}
