// The heroine's hits, lives, healing, experience and level-ups, and her voice lines.
#include <cmath>
#include <cstdint>
#include <limits>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

using SoundPlayer::ISoundPlayer;

namespace {

// Changes the heroine's state when she is hurt, healed or rewarded, and picks her voice lines. A
// hit passes the gate at the top of TakeHit, stops her, costs one life through ChangeLives and
// starts the return flight; ending the game is left to ChangeLives, which extra lives go through
// as well. Healing and experience work on Hp and the level values and clamp at their limits.
// PlayVoice turns an event number into a line from one of two tables.
constexpr int kLivesCap = 999;
constexpr int kHealCooldown = 17;   // "SE/hpkaihuku.wav"
constexpr int kOneUpCooldown = 18;  // "SE/1UP.wav"
constexpr int kHealVoice = 8;

// Lives of the current slot after adding n: at 0 or less the game is over, never above 999.
void ChangeLives(int64_t n) {
    // A reference into the save data, so the change is in the slot at once.
    int& lives = g_SaveData.Lives[g_SaveData.CurrentSlot()];
    // Added in 64 bits so that a large negative n stops at the lowest int and does not overflow.
    int64_t value = static_cast<int64_t>(lives) + n;
    if (value < std::numeric_limits<int>::min()) value = std::numeric_limits<int>::min();
    lives = static_cast<int>(value);
    // Leaving Play also makes TakeHit refuse further hits.
    if (lives <= 0) g_GameState.SubState = eGameSubState::GameOver;
    if (lives >= kLivesCap) lives = kLivesCap;
}

// A double truncated toward zero into a uint32, clamped to 0 .. 4294967295 (NaN gives 0).
uint32_t ClampedUnsigned(double v) {
    // The comparison is false for NaN, which is how NaN ends up as 0. The limit is applied while
    // still a double, as converting a larger value would be undefined.
    return v > 0 ? static_cast<uint32_t>(Trunc64(std::fmin(v, 4294967295.0))) : 0;
}

// Voice events 0 to 8: the lines to choose from and how long she is speaking.
struct stVoiceChoice {
    int Frames;
    // Number of leading entries in Lines that may be drawn. It must match the row, since the
    // unused rest is null and would be silent.
    int Count;
    // Addresses of the global sound pointers, not the sounds: the pointer is read when the line
    // plays, so the table need not wait for loading.
    ISoundPlayer** Lines[7];  // null entry: the choice plays nothing
};

// Indexed by the event number, so the order of rows is fixed. Event 7 counts its null entry, which
// makes one of its five choices silence.
const stVoiceChoice kVoiceChoices[9] = {
    {20,
     5,
     {&g_VoicePerunoTAc04, &g_VoicePerunoTAc05, &g_VoicePerunoTAc06, &g_VoicePerunoTAcDamage01,
      &g_VoicePerunoTAcDamage02}},
    {70, 3, {&g_VoicePerunoTAc07, &g_VoicePerunoTAcMiss01, &g_VoicePerunoTAcMiss02}},
    {20,
     7,
     {&g_VoicePerunoTMagic01, &g_VoicePerunoTMagic01A, &g_VoicePerunoTMagic01B, &g_VoicePerunoTMagic01C,
      &g_VoicePerunoTAcMagic01, &g_VoicePerunoTAcMagic02, &g_VoicePerunoTAcMagic03}},
    {20,
     4,
     {&g_VoicePerunoTAc08, &g_VoicePerunoTAc08A, &g_VoicePerunoTAcEishou01, &g_VoicePerunoTAcEishou02}},
    {50,
     4,
     {&g_VoicePerunoTClear, &g_VoicePerunoTClear2, &g_VoicePerunoTAcClear01, &g_VoicePerunoTAcClear02}},
    {70,
     4,
     {&g_VoicePerunoTOchiru, &g_VoicePerunoTOchiru02, &g_VoicePerunoTAcFall01, &g_VoicePerunoTAcFall02}},
    // The four attack cries: the voice files the catalogue loads for them are "peruno_desunoo01" to "04".
    {30,
     4,
     {&g_VoicePerunoDesunoo01, &g_VoicePerunoDesunoo02, &g_VoicePerunoDesunoo03, &g_VoicePerunoDesunoo04}},
    {40,
     5,
     {&g_VoicePerunoTCheckpoint, &g_VoicePerunoTAcChuukan01, &g_VoicePerunoTAcChuukan02,
      &g_VoicePerunoTAcChuukan03, nullptr}},
    {15,
     4,
     {&g_VoicePerunoTAcAbunakatta01, &g_VoicePerunoTAcYosi01, &g_VoicePerunoTAcTasukatta01,
      &g_VoicePerunoTAcHo01}},
};

// Events 9 to 116, one line each (null: no voice file, plays nothing).
ISoundPlayer** const kVoiceLines[108] = {
    // 9 to 50: the spell acquired, "t_get01" to "t_get42" (no file for 36, event 44).
    &g_VoicePerunoTGet01,
    &g_VoicePerunoTGet02,
    &g_VoicePerunoTGet03,
    &g_VoicePerunoTGet04,
    &g_VoicePerunoTGet05,
    &g_VoicePerunoTGet06,
    &g_VoicePerunoTGet07,
    &g_VoicePerunoTGet08,
    &g_VoicePerunoTGet09,
    &g_VoicePerunoTGet10,
    &g_VoicePerunoTGet11,
    &g_VoicePerunoTGet12,
    &g_VoicePerunoTGet13,
    &g_VoicePerunoTGet14,
    &g_VoicePerunoTGet15,
    &g_VoicePerunoTGet16,
    &g_VoicePerunoTGet17,
    &g_VoicePerunoTGet18,
    &g_VoicePerunoTGet19,
    &g_VoicePerunoTGet20,
    &g_VoicePerunoTGet21,
    &g_VoicePerunoTGet22,
    &g_VoicePerunoTGet23,
    &g_VoicePerunoTGet24,
    &g_VoicePerunoTGet25,
    &g_VoicePerunoTGet26,
    &g_VoicePerunoTGet27,
    &g_VoicePerunoTGet28,
    &g_VoicePerunoTGet29,
    &g_VoicePerunoTGet30,
    &g_VoicePerunoTGet31,
    &g_VoicePerunoTGet32,
    &g_VoicePerunoTGet33,
    &g_VoicePerunoTGet34,
    &g_VoicePerunoTGet35,
    nullptr,
    &g_VoicePerunoTGet37,
    &g_VoicePerunoTGet38,
    &g_VoicePerunoTGet39,
    &g_VoicePerunoTGet40,
    &g_VoicePerunoTGet41,
    &g_VoicePerunoTGet42,
    // 51
    &g_VoicePerunoTMesKonotobirawo,
    // 52 to 61
    &g_VoicePerunoTEnemyYumenotikarayo,
    &g_VoicePerunoTEnemyKuYaruwane,
    &g_VoicePerunoTEnemyKorededou,
    &g_VoicePerunoTEnemyTodomeyo,
    &g_VoicePerunoTEnemyTuepoko,
    &g_VoicePerunoTEnemyHun,
    &g_VoicePerunoTEnemyKakatte,
    &g_VoicePerunoTEnemyKimeru,
    &g_VoicePerunoTEnemyZugatakai,
    &g_VoicePerunoTEnemySeibai,
    // 62 to 92: the talk objects
    &g_VoicePerunoTMesArigatou,
    &g_VoicePerunoTMesUN,
    &g_VoicePerunoTMesMattetekudasaine,
    &g_VoicePerunoTMesTanosimanaitone,
    &g_VoicePerunoTMesArigatouminnna,
    &g_VoicePerunoTMesUnSoudanaa,
    &g_VoicePerunoTMesYokatta,
    &g_VoicePerunoTMesKokohaosiro,
    &g_VoicePerunoTMesNndounandaro,
    &g_VoicePerunoTMesMattete,
    &g_VoicePerunoTMesKirei,
    &g_VoicePerunoTMesKoredeyokatta,
    &g_VoicePerunoTMesSoudesune,
    &g_VoicePerunoTMesEe,
    &g_VoicePerunoTMesToriaezuittemiyou,
    &g_VoicePerunoTMesKokogayumeno,
    &g_VoicePerunoTMesKokoha,
    &g_VoicePerunoTMesNandakanemuku,
    &g_VoicePerunoTMesDousiyou,
    &g_VoicePerunoTMesAtatakai,
    &g_VoicePerunoTMesSugoi,
    &g_VoicePerunoTMesSounandesuka,
    &g_VoicePerunoTMesSouieba,
    &g_VoicePerunoTMesUnGanbarune,
    &g_VoicePerunoTMesHinahadaiji,
    &g_VoicePerunoTMesDemodousite,
    &g_VoicePerunoTMesMataanokoe,
    &g_VoicePerunoTMesAre,
    &g_VoicePerunoTMesYosi,
    &g_VoicePerunoTMesHinamessage,
    &g_VoicePerunoTMesKagine,
    // 93
    &g_VoicePerunoTGetShield,
    // 94 to 116
    &g_VoicePerunoTAcChuukan03,
    &g_VoicePerunoTAcChuukan02,
    &g_VoicePerunoTAcChuukan01,
    &g_VoicePerunoTAcFall02,
    &g_VoicePerunoTAcFall01,
    &g_VoicePerunoTAcMiss02,
    &g_VoicePerunoTAcMiss01,
    &g_VoicePerunoTAcDamage02,
    &g_VoicePerunoTAcDamage01,
    &g_VoicePerunoTAcHo01,
    &g_VoicePerunoTAcTasukatta01,
    &g_VoicePerunoTAcYosi01,
    &g_VoicePerunoTAcAbunakatta01,
    &g_VoicePerunoTAcTeatime01,
    &g_VoicePerunoTAcEishou02,
    &g_VoicePerunoTAcEishou01,
    &g_VoicePerunoTAcMagic03,
    &g_VoicePerunoTAcMagic02,
    &g_VoicePerunoTAcMagic01,
    &g_VoicePerunoTAcStaff02,
    &g_VoicePerunoDesunoo04,
    &g_VoicePerunoTAcClear01,
    &g_VoicePerunoTAcClear02,
};

void PlayLine(ISoundPlayer** line) {
    // Tests the table entry alone; the sound pointer it leads to is passed on as it is.
    if (line != nullptr) PlayNamedSound(*line);
}

}  // namespace

// The damage is not taken from Hp: it sets the number shown, 1000 appearing as 100, and an
// accepted hit costs one life whatever its size.
void cPlayer::TakeHit(int damage) {
    // Callers that need a hit to count, such as a fall, must clear both timers first.
    if (DamageInvincibleTime > 0 || StarInvincibleTime > 0 || g_GameState.SubState != eGameSubState::Play)
        return;
    ActionState = (SelectedSpell() == MagicKind::Minimum ? 96 : 14) + Facing();
    // She stays where she was for 30 frames, then flies back to the safe point (UpdatePhysics).
    Y = PrevY;
    // Back to last frame's position, out of what she touched. A caller in the middle of a
    // collision pass must read its contact again.
    X = PrevX;
    Vx = Vy = 0;
    CastState = CastFrame = ActionLockTime = 0;
    GravityScale = 1.0f;
    g_GameState.SlowFrames = g_GameState.TimeStopFrames = 0;
    FallFrames = 0;
    // Past the maximum, so a jump still held does not lift her again.
    JumpFrame = JumpFrameMax + 3;
    g_GameState.NoDamageFlag = 0;
    // A shake already running is kept and not cut short by this weaker one.
    if (g_Camera.ShakeFrames <= 0) {
        g_Camera.SetShake(5.0f, 10);
    }
    AnimCounter = 0;
    ++g_GameState.HitsTaken;
    SpawnEffect({.x = PrevX - 17,
                 .y = PrevY,
                 .kind = EffectKind::DamageNumber,
                 .speed = static_cast<float>(damage * 0.1),
                 .angle = 2});
    int& misses = g_SaveData.MissCount[g_SaveData.CurrentSlot()];
    // Stops at the largest int instead of wrapping to a negative count.
    if (misses < std::numeric_limits<int>::max()) ++misses;
    PlayNamedSound(g_SePlayerdamage);
    ChangeLives(-1);
    SpawnHitBurst(PrevX, PrevY);
    KnockedBack = 1;
    // Set after the gate at the top has been passed; from here on it turns away the other hits of
    // the same frame.
    DamageInvincibleTime = DamageInvincibleTimeMax;
    // UpdateCollision returns early while this is set, so walls cannot stop her on the way back.
    Returning = 1;
}

void SpawnHitBurst(float x, float y) {
    SpawnEffect({.x = x, .y = y, .kind = EffectKind::BurstRing});
    SpawnEffect({.x = 0, .y = 0, .kind = EffectKind::HurtTint});
    for (int k = 1; k <= 12; ++k) {
        const int angle = 5461 * k;  // twelve directions, the last 65532
        // Two rings share the twelve directions at speeds 8 and 4, so they draw apart as they
        // spread.
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::ShortStreak, .speed = 8.0f, .angle = angle});
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::VariantParticle, .speed = 4.0f, .angle = angle});
    }
}

void cPlayer::BlowAway(int angle, float speedX, float speedY) {
    if (OnLadder) {
        OnLadder = 0;
        // The lowest bit of the pose is her facing, so a climbing pose becomes the airborne one on
        // the same side, 8 or 9.
        ActionState = 8 + (ActionState & 1);
    }
    ActionLockTime = 6;
    // Separate speeds let a push be flatter or steeper than its angle: at 0x4000, straight down,
    // speedX has no effect.
    Vx = GetCos(angle) * speedX;
    Vy = GetSin(angle) * speedY;
    // In the air the held jump is ended, or it could work against the push.
    if (!OnGround) JumpFrame = JumpFrameMax + 2;
}

void cPlayer::Heal(int tenths) {
    PlaySeWithCooldown(kHealCooldown);
    const int64_t missing = static_cast<int64_t>(MaxHp) - Hp;
    // Whole-number division first: with MaxHp 105 a tenth is 10, so 3 tenths heal 30 and 10 tenths
    // heal 100. The product is 64 bits wide to avoid overflow.
    const int64_t amount = static_cast<int64_t>(tenths) * (MaxHp / 10);
    // At full health the sound still plays but she says nothing.
    if (missing >= 1) PlayVoice(kHealVoice);
    // Never more than is missing, so Hp ends at MaxHp at most.
    const int64_t hp = static_cast<int64_t>(Hp) + (amount < missing ? amount : missing);
    Hp = Trunc(static_cast<double>(hp));
}

void AddPlayerLives(int n) {
    // Taking lives away through here is silent.
    if (n >= 1) PlaySeWithCooldown(kOneUpCooldown);
    ChangeLives(n);
}

void cPlayer::AddExp(uint32_t exp) {
    // Summed in 64 bits and held at the largest uint32: wrapping round would throw her back to
    // almost no experience.
    const uint64_t total = static_cast<uint64_t>(Exp) + exp;
    Exp = total > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                       : static_cast<uint32_t>(total);
    // Brings a stray index back into the ten entries before it is used to write.
    if (ExpGainIndex < 0 || ExpGainIndex > 9) ExpGainIndex = 0;
    ExpGainHistory[ExpGainIndex] = static_cast<int>(exp);
    // A ring of the last ten gains; after entry 9 the oldest is overwritten.
    ExpGainIndex = (ExpGainIndex + 1) % 10;
    if (Exp < NextLevelExp) return;

    // One level-up per call: a gain worth several levels crosses the next threshold on the next call.
    SpawnEffect({.x = PrevX, .y = PrevY, .kind = EffectKind::LevelUp});
    PlayNamedSound(g_SeSecretmoon);
    if (Level < std::numeric_limits<int>::max()) ++Level;
    // Based on current Hp, not MaxHp, and worked out once so both grow by the same amount: at 100
    // of 200 t is 3, giving 103 of 203. Levelling up while hurt therefore gains less.
    const double t = Hp * 0.02 + 1.0;
    MaxHp = Trunc(MaxHp + t);
    Hp = Trunc(Hp + t);
    // A power of 50 becomes 52; from level 20 on another 0.4 is added.
    AttackPower = static_cast<float>(AttackPower * 1.02 + 1.0);
    if (Level >= 20) AttackPower = static_cast<float>(AttackPower + 0.4);
    // Uses the level just reached. Exp is not reduced by a level-up, so this is a running total:
    // level 5 with a threshold of 100 gives (50 + 20) * 0.5 + 100 = 135.
    NextLevelExp = ClampedUnsigned((Level * 10.0 + NextLevelExp * 0.2) * 0.5 + NextLevelExp);
}

void cPlayer::PlayVoice(int event) {
    // Guards both table lookups below; an unknown event is silently ignored.
    if (event < 0 || event > 116) return;
    if (event <= 8) {
        const stVoiceChoice& row = kVoiceChoices[event];
        const int choice = GetRandomInt(0, row.Count - 1);
        PlayLine(row.Lines[choice]);
        // Set even when the choice was the silent entry. The single lines from event 9 on leave
        // VoiceTime alone.
        VoiceTime = row.Frames;
        return;
    }
    // Event 9 is entry 0 and event 116 entry 107, the last of the 108.
    PlayLine(kVoiceLines[event - 9]);
}
