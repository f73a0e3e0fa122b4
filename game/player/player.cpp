// The heroine's record: construction, the new-game and per-stage resets, placing her, her hit box and the
// end-of-frame history.
#include "game/player/player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/input.h"
#include "engine/number_table.h"
#include "game/save/save_data.h"
#include "game/state/game_state.h"

// Holds the heroine's single shared record and brings it to known states. A new game resets her
// statistics and magic slots, SetPosition places her, and the stage reset clears motion and timers
// around the position she has. During play RefreshHitBox rebuilds the box from position, half
// sizes and gravity, and UpdateHistory closes the frame.
cPlayer g_Player;
int g_NewGameMagic[2] = {MagicKind::Ball, MagicKind::Ball};

namespace {

constexpr const char* kMagicDamageFile = "txt/playermagicdamage.txt";
constexpr const char* kMagicStunFile = "txt/playermagicpiyori.txt";

}  // namespace

cPlayer::cPlayer() = default;

int cPlayer::SelectedSpell() const {
    if (SelectedMagicSlot < 0 || SelectedMagicSlot > 1) return MagicKind::None;
    return EquippedMagic[SelectedMagicSlot];
}

// The safe point moves too, so a fly-back before she reaches other safe ground ends at the spawn
// point.
void cPlayer::SetPosition(const int* x, const int* y) {
    X = PrevX = SafeX = static_cast<float>(*x);
    Y = PrevY = SafeY = static_cast<float>(*y);
    BoxLeft = PrevX - static_cast<float>(HalfWidth);
    BoxRight = PrevX + static_cast<float>(HalfWidth);
    // Top above the centre whatever the gravity: the next RefreshHitBox mirrors it.
    BoxTop = PrevY - static_cast<float>(HalfHeight);
    BoxBottom = PrevY + static_cast<float>(HalfHeight);
    for (int i = 0; i < 4; ++i) {
        PositionHistory[0][i] = PrevX;
        PositionHistory[1][i] = PrevY;
    }
}

void ResetPlayerForNewGame() {
    cPlayer& p = g_Player;
    p.AnimCounter = 0;
    p.DecoyX = p.DecoyY = 0;
    p.Level = 1;
    p.AttackPower = 10.0f;
    p.Exp = 0;
    p.NextLevelExp = 10;
    p.KnockedBack = 0;
    p.StarInvincibleTime = 0;
    p.ActionLockTime = 0;
    p.FallFrames = 0;
    p.MoveLockTime = 0;
    p.SelectedMagicSlot = 0;
    p.EquippedMagic[0] = g_NewGameMagic[0];
    p.EquippedMagic[1] = g_NewGameMagic[1];
    // Filling the slots does not change the bound action, so slot 0's spell is bound explicitly.
    p.SetMagicAction(g_NewGameMagic[0]);
    p.MagicCooldown[0] = p.MagicCooldown[1] = 0;
    // Clears the count of whichever save slot is current, so the slot has to be chosen before this
    // call.
    g_SaveData.MissCount[g_SaveData.CurrentSlot()] = 0;
    p.SpeedUpTime = 0;
    p.Hp = p.MaxHp;
}

void cPlayer::ResetForStage() {
    Vx = Vy = PushVx = PushVy = 0;
    StompCount = ReturnAngle = MagicAimAngle = ExtraAnimFrame = 0;
    OnLadder = Jumping = OnGround = SmallSize = KnockedBack = 0;
    WaterFrames = DamageInvincibleTime = 0;
    SideContact = 0;
    SlopeUpLeft = SlopeUpRight = 0;
    WaterGauge = 0;
    OnWaterSurface = OnSafeGround = Returning = PushedRight = ControlFrozen = Embedded = 0;
    CastTimer = ParasolFrame = ScrollSqueezeFrames = 0;
    PushedLeft = GoalReached = 0;
    ActionState = ActionLockTime = MoveLockTime = WaterSurfaceAngle = 0;
    DecoyX = DecoyY = 0;
    FrameCounter = AnimCounter = SpeedUpTime = WaterHoverTime = VoiceTime = 0;
    FlashColor[0] = FlashColor[1] = FlashColor[2] = 64;
    GravityScale = 1.0f;
    // A running invincibility survives the stage change.
    if (SelectedSpell() != MagicKind::Invincible) CastState = 0;
    JumpFrameMax = JumpFrameBase;
    for (int i = 0; i < 4; ++i) {
        PositionHistory[0][i] = PrevX;
        PositionHistory[1][i] = PrevY;
    }
    ReadNumberTable(kMagicDamageFile, MagicDamage, kMagicTableSize);
    ReadNumberTable(kMagicStunFile, MagicStun, kMagicTableSize);
    ReadPlayerTraceSwitch();
}

// A negative d raises the gauge. At -95, lowering by 10 stops at -100.
void cPlayer::LowerWaterGauge(float d) { WaterGauge = std::clamp(WaterGauge - d, -100.0f, 100.0f); }

// With slot 0 selected, spells {1, 3} and cooldowns {20, 0}, taking spell 8 with cooldown 60 gives
// {8, 1} and {60, 20}; spell 3 is lost. The old values must be moved before they are overwritten.
// The magic action is not rebound here.
void cPlayer::TakeSpellIntoSelectedSlot(int spell, int cooldown) {
    const int selected = SelectedMagicSlot == 1 ? 1 : 0;
    const int other = 1 - selected;
    if (EquippedMagic[selected] > 0) EquippedMagic[other] = EquippedMagic[selected];
    EquippedMagic[selected] = spell;
    MagicCooldown[other] = MagicCooldown[selected];
    MagicCooldown[selected] = cooldown;
}

void cPlayer::RefreshHitBox() {
    const int sign = g_GameState.GravitySign;
    HitRadius = NormalHitRadius;
    CenterOffsetY = 0;
    const float half = static_cast<float>(HalfHeight);
    if (sign == -1) {
        BoxTop = Y + half;
        BoxBottom = Y - half;
    } else {
        BoxTop = Y - half;
        BoxBottom = Y + half;
    }
    // Crouching and standing up: the box is two crouch units tall, from the feet.
    if (ActionState >= 10 && ActionState <= 13) {
        const float crouch = static_cast<float>(2 * CrouchHeightUnit);
        // With Y 80, HalfHeight 27 and a crouch unit of 15, the feet stay at 107 and the top drops
        // from 53 to 77.
        BoxTop = sign == -1 ? BoxBottom + crouch : BoxBottom - crouch;
        HitRadius = 10;
        CenterOffsetY = 12;
    }
    // Comes after the crouch so that the small radius wins over 10.
    if (SmallSize) HitRadius = SmallHitRadius;
    BoxLeft = X - static_cast<float>(HalfWidth);
    BoxRight = X + static_cast<float>(HalfWidth);
}

void cPlayer::UpdateHistory() {
    PrevX = X;
    PrevY = Y;
    // Runs from the oldest entry down; the other direction would copy the newest position into all
    // four.
    for (int i = 3; i > 0; --i) {
        PositionHistory[0][i] = PositionHistory[0][i - 1];
        PositionHistory[1][i] = PositionHistory[1][i - 1];
    }
    PositionHistory[0][0] = PrevX;
    PositionHistory[1][0] = PrevY;
    // Fades by 5 a frame to the neutral 64 without passing it: 70 becomes 65, then 64. Values
    // below 64 jump straight to 64.
    for (int& channel : FlashColor) channel = channel > 64 ? (channel - 5 < 64 ? 64 : channel - 5) : 64;
}
