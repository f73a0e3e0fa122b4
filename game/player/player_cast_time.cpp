// The magic actions that change time or the heroine's status: Stop and Slow (a chanted wind-up, then the
// world stops or slows), SpeedUp, TeaTime (a tea break that heals) and Invincible (star invincibility with
// its own music). TeaTime and Invincible start by themselves once bound and leave the slot empty.
#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/state/game_state.h"

namespace {

using namespace MagicKind;

constexpr int kChantPose = 110;
constexpr int kChantVoice = 3;
constexpr int kClockSound = 56;  // "SE/clock.wav"
constexpr int kHealSound = 17;   // "SE/hpkaihuku.wav"
constexpr int kStarBgm = 23;

// The save slot's time multiplier (its sixth rate).
float TimeMultiplier() { return g_SaveData.MagicRates[5][g_SaveData.CurrentSlot()]; }

// (int)(m x n) for a multiplier read from the save file: clamped into 0..2147483647, NaN gives 0.
int Scaled(float m, int n) {
    const double v = static_cast<double>(m) * n;
    // The comparison is false for NaN as well as for zero and negative products, so all of these
    // give 0 without reaching Trunc. A multiplier of 1.5 on 360 frames gives 540.
    return v > 0 ? Trunc(v) : 0;
}

}  // namespace

// The press enters state 1, the wind-up runs there for 70 frames (40 for a doubled Slow), and the
// call after it ends finds state 2 and applies the spell. Time is therefore unchanged until the
// whole chant is over.
void cPlayer::CastTimeSpell(bool slow) {
    const int spell = slow ? Slow : Stop;
    if (ButtonPressed(eKeySlot::Magic) && CastState == 0 && SelectedCooldown() <= 0) {
        if (slow) PlayVoice(kChantVoice);
        // Keeps the pose from before the chant, because kChantPose holds no facing. State 2 takes
        // the facing back from its lowest bit.
        DrawnActionState = ActionState;
        ActionState = kChantPose;
        CastState = 1;
        CastTimer = 0;
        CastFrame = 0;
        SelectedCooldown() = 0;
        ActionLockTime = 20;
        if (!slow) PlayVoice(kChantVoice);
        return;
    }
    const bool doubled = Doubled(spell);
    if (CastState == 1) {
        ++CastFrame;
        // Topped up on each frame of the wind-up, so the lock can't run out before the chant does.
        ActionLockTime = 20;
        ActionState = kChantPose;
        // Slow with both slots winds up faster and without the clock.
        const bool quick = slow && doubled;
        if (CastFrame >= (quick ? 40 : 70)) {
            CastState = 2;
            CastFrame = 0;
            SelectedCooldown() = 0;
            ActionLockTime = 20;
            SpawnEffect({.x = PrevX, .y = PrevY, .kind = EffectKind::SpellTint});
            if (!quick) PlaySeWithCooldown(kClockSound);
        }
        return;
    }
    if (CastState != 2) return;
    // Runs before the assignments below, so the pose, lock and cooldown set there have the last
    // word.
    ResetMagicAction();
    // If another line is still being spoken, only the voice is dropped; the spell takes effect all
    // the same.
    if (VoiceTime < 1) {
        PlaySound(slow ? g_VoicePerunoTUse21 : g_VoicePerunoTUse19);
        VoiceTime = 60;
    }
    ActionState = DrawnActionState & 1;
    ActionLockTime = 0;
    const float m = TimeMultiplier();
    int& frames = slow ? g_GameState.SlowFrames : g_GameState.TimeStopFrames;
    if (doubled) {
        // Each product is truncated by itself. At multiplier 1 a doubled Stop lasts 540 frames
        // with a cooldown of 545; at 0.5 it is 270 and 272, so the gap shrinks as well.
        frames = Scaled(m, slow ? 450 : 540);
        // A doubled spell fills both slots, so both have to cool down; otherwise the other slot
        // could cast it again at once.
        MagicCooldown[0] = MagicCooldown[1] = Scaled(m, slow ? 455 : 545);
    } else {
        frames = Scaled(m, slow ? 300 : 360);
        SelectedCooldown() = Scaled(m, slow ? 305 : 365);
    }
}

void cPlayer::CastStop() { CastTimeSpell(false); }

void cPlayer::CastSlow() { CastTimeSpell(true); }

void cPlayer::CastSpeedUp() {
    MagicCost = 30;  // set, never tested
    // The spell has no wind-up: everything happens on the press frame, and ResetMagicAction closes
    // the cast in the same call.
    if (ButtonHoldFrames(eKeySlot::Magic) != 1 || CastState != 0 || SelectedCooldown() > 0) return;
    if (VoiceTime <= 0) {
        PlaySound(g_VoicePerunoTUse20);
        VoiceTime = 60;
    }
    PlaySeWithCooldown(kClockSound);
    CastState = 1;
    CastTimer = 0;
    CastFrame = 0;
    SpawnEffect({.x = PrevX, .y = PrevY, .kind = EffectKind::SpellTint, .speed = 4});
    if (Doubled(SpeedUp)) {
        // Only the doubled cooldown scales with the multiplier; the time itself does not.
        MagicCooldown[0] = MagicCooldown[1] = Scaled(TimeMultiplier(), 555);
        // With a multiplier of 2 the cooldowns above become 1110 while this stays at 555.
        SpeedUpTime = 555;
    } else {
        SelectedCooldown() = 365;
        SpeedUpTime = 365;
    }
    ResetMagicAction();
}

void cPlayer::CastTeaTime() {
    const int f = Facing();
    // Tested on each call, the first included. If she is still in the time after a hit when the
    // tea starts, it goes straight to its end and the slot is emptied without a heal.
    if (DamageInvincibleTime < 1) {
        if (CastState == 0) {
            CastState = 1;
            ActionLockTime = 5;
            ActionState = 58 + f;
        } else if (CastState == 1) {
            ++CastFrame;
            ActionLockTime = 2;
            ActionState = 58 + f;
            if (CastFrame == 80) PlayVoice(107);
            // The heal comes once, on frame 240 of the break. A hit after that only cuts short the
            // remaining frames up to 288.
            if (CastFrame == 240) {
                const int g = g_GameState.GravitySign;
                for (int i = 0; i < 8; ++i)
                    SpawnEffect({.x = PrevX, .y = PrevY, .kind = EffectKind::StarGlint, .angle = 8192 * i});
                for (int i = 0; i < 14; ++i) {
                    const float x = PrevX + RandomWhole(-25, 25);
                    const float y = PrevY + RandomWhole(0, 60);
                    SpawnEffect({.x = x,
                                 .y = y,
                                 .kind = EffectKind::HeroineStreak,
                                 .speed = 1,
                                 .angle = -g * 0x4000,
                                 .alpha = 0,
                                 .scale = 0.2f});
                }
                PlaySeWithCooldown(kHealSound);
                const int missing = MaxHp - Hp;
                // At full health the sparkles and the heal sound still play, but the voice and the
                // heal are left out.
                if (missing >= 1) {
                    PlayVoice(8);
                    // Whole-number division comes first: a MaxHp of 96 gives 9 * 5 = 45, and one
                    // below 10 gives nothing. The smaller of this and the missing amount keeps Hp
                    // from passing MaxHp.
                    Hp += std::min((MaxHp / 10) * 5, missing);
                }
            }
            if (CastFrame > 288) CastState = 2;
        }
    } else {
        CastState = 2;  // a hit ends the tea without its heal
    }
    if (CastState != 2) return;
    ActionLockTime = 0;
    ResetMagicAction();
    SpawnEffect({.x = PrevX, .y = PrevY, .kind = EffectKind::TimeCastFlare});
    // Any value other than 1 counts as slot 0, which keeps the index inside the two slots.
    const int slot = SelectedMagicSlot == 1 ? 1 : 0;
    // Emptying the slot makes the tea single use, whether it healed or was broken off.
    EquippedMagic[slot] = None;
    MagicCooldown[slot] = 0;
    SetMagicAction(None);
}

void cPlayer::CastInvincible() {
    if (CastState == 0) {
        // Must come before Play, while CurrentId still names the stage's music; the last line of
        // the method brings that tune back.
        g_BgmPlayer.DeferredId = g_BgmPlayer.CurrentId;
        g_BgmPlayer.Play(kStarBgm);
        ActionState &= 1;
        CastState = 1;
        StarInvincibleTime = 1200;
        return;
    }
    if (CastState == 1) {
        // The first call sets 1200, the next 1198 count down to 2, and one more call ends the
        // spell, so it covers 1200 calls in all.
        --StarInvincibleTime;
        if (StarInvincibleTime % 2 == 0) {
            const float x = PrevX + 4 + RandomWhole(-20, 20);
            const float y = PrevY + RandomWhole(-20, 20);
            SpawnEffect({.x = x, .y = y, .kind = EffectKind::VariantParticle, .angle = RandomAngle()});
        }
        if (StarInvincibleTime % 6 == 0) FlashColor[0] = FlashColor[1] = FlashColor[2] = 90;
        if (StarInvincibleTime <= 2) CastState = 2;
        return;
    }
    if (CastState != 2) return;
    ResetMagicAction();
    // Clears the 2 frames left over when the countdown stops.
    StarInvincibleTime = 0;
    const int slot = SelectedMagicSlot == 1 ? 1 : 0;
    EquippedMagic[slot] = None;
    MagicCooldown[slot] = 0;
    SetMagicAction(None);
    g_BgmPlayer.Play(g_BgmPlayer.DeferredId);
}
