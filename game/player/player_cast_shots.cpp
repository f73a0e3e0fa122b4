// The magic actions that fire shots from the heroine's hand: the basic attack (None, BasicShot,
// BasicShotLarge) and Fire, WindCutter, AquaBubble, MagicalBeachBall, GroundSpark, Thunder, PetitStar,
// ForceRing, Ice, Spark and Splash. Each runs once a frame at the end of her input step.
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

using namespace MagicKind;

// The facing is added to this number, so 50 is the attack facing right and 51 the attack facing
// left. The two poses must stay next to each other in that order.
constexpr int kAttackPose = 50;
constexpr int kAttackVoice = 6;
constexpr int kCastVoice = 2;
constexpr int kSparkPose = 108;

// Sound cooldown entries of the casts.
constexpr int kSwingSound = 8;       // "SE/tueswing.wav"
constexpr int kSparkSound = 28;      // "SE/biribiri.wav"
constexpr int kFireSound = 30;       // "SE/magic_fire.wav"
constexpr int kBubbleSound = 31;     // "SE/bubble.wav"
constexpr int kBallSound = 32;       // "SE/ball.wav"
constexpr int kIceSound = 33;        // "SE/ice.wav"
constexpr int kWindSound = 51;       // "SE/Magic_Wind_Slash.wav"
constexpr int kLightningSound = 55;  // "SE/Magic_Lightning_Bolt_2.wav"

// The Magic button's hold counter: 1 on the press frame, 0 released.

// The press, or the hold's repeats: counter values `start` or more that are multiples of `period`.
bool PressOrRepeat(int start, int period) {
    // The start is a floor, not the first repeat. With start 10 and period 15 the counter passes
    // at 1, 15, 30 and 45; with 9 and 9 it passes at 1, 9 and 18. A released button gives 0, which
    // is a multiple of any period, so start has to be at least 1 or the spell would pass with no
    // button held.
    const int c = ButtonHoldFrames(eKeySlot::Magic);
    return c == 1 || (c >= start && c % period == 0);
}

// The last three numbers go through unchanged and their meaning depends on the weapon. For
// instance b is an angle for Fire but the facing for GroundSpark, and c is a doubled flag for
// AquaBubble but a fixed 25 for Fire.
void Shot(float x, float y, int weapon, float a, float b, float c) {
    cCharacterManagerObj.CreatePlayerShot(x, y, weapon, a, b, c);
}

// The opening of most casts: the spell's sound through its cooldown, the cast pose, the flash, the voice.
void OpenCast(cPlayer& p, int sound) {
    // Call this only once CanCast has agreed, since nothing is checked here. It sets neither
    // ActionLockTime nor SelectedCooldown, so each caller does that itself after firing.
    PlaySeWithCooldown(sound);
    p.CastPose();
    p.CastFlash();
    p.PlayVoice(kCastVoice);
}

}  // namespace

// Gives the pose and the voice but no shot. CastState stays 0, so each new press starts the pose
// again.
void cPlayer::CastNone() {
    if (ButtonHoldFrames(eKeySlot::Magic) != 1 || CastState != 0) return;
    CastFrame = 0;
    ActionState = kAttackPose + Facing();
    PlayVoice(kAttackVoice);
}

// A press in state 0 starts the swing, and the same call goes on to count it, so frame 1 is the
// press frame. Both shots leave on that frame, and frame 27 hands over to ResetMagicAction.
// Presses during the swing are ignored because CastState is then 1.
void cPlayer::CastBasicShot() {
    if (ButtonPressed(eKeySlot::Magic) && CastState == 0) {
        CastFrame = 0;
        ActionState = kAttackPose + Facing();
        PlayVoice(kAttackVoice);
        PlaySeWithCooldown(kSwingSound);
        CastState = 1;
    }
    if (CastState != 1) return;
    ++CastFrame;
    const float f = static_cast<float>(Facing());
    const float g = static_cast<float>(g_GameState.GravitySign);
    if (CastFrame == 1) {
        ActionLockTime = 27;
        // Facing right (0) gives PrevX - 10 and angle 0x8000; facing left (1) gives PrevX + 10 and
        // angle 0. This is the mirror of the offset and angle used by Fire, so the two formulas
        // can't be shared.
        const float x = PrevX - 10 + 20 * f;
        const float angle = 0x8000 - f * 0x8000;
        // The pair differs in height, 55 and 20 pixels from PrevY on the side away from gravity,
        // and in the last value, 0 or 1.
        Shot(x, PrevY - 55 * g, 0, 0, angle, 0);
        Shot(x, PrevY - 20 * g, 0, 0, angle, 1);
    }
    if (CastFrame >= 27) ResetMagicAction();
}

void cPlayer::CastBasicShotLarge() {
    if (ButtonPressed(eKeySlot::Magic) && CastState == 0) {
        CastFrame = 0;
        // A held direction decides the pose ahead of the facing. Right is tested first, so holding
        // both gives the right-hand pose.
        if (ButtonHeld(eKeySlot::Right)) {
            ActionState = kAttackPose;
        } else if (ButtonHeld(eKeySlot::Left)) {
            ActionState = kAttackPose + 1;
        } else {
            ActionState = kAttackPose + Facing();
        }
        PlayVoice(kAttackVoice);
        PlaySeWithCooldown(kSwingSound);
        CastState = 1;
    }
    if (CastState == 1) {
        ++CastFrame;
        // Read again on each frame of the swing, so the wave on frame 10 uses the facing, gravity
        // and position of that frame, not those of the press.
        const float f = static_cast<float>(Facing());
        const float g = static_cast<float>(g_GameState.GravitySign);
        if (CastFrame == 1) {
            ActionLockTime = 27;
            const float x = PrevX - 10 + 20 * f;
            const float angle = 0x8000 - f * 0x8000;
            Shot(x, PrevY - 55 * g, BasicShotLarge, 0, angle, 0);
            Shot(x, PrevY - 20 * g, BasicShotLarge, 0, angle, 1);
        }
        // The wave comes whatever became of the swing.
        if (CastFrame == 10) Shot(PrevX - 10 + 20 * f, PrevY - 10 * g, kWeaponBigWave, 14, -f * 0x8000, 0);
        if (CastFrame >= 27) ResetMagicAction();
    }
    const int jump = ButtonHoldFrames(eKeySlot::Jump);
    // Stands outside the swing's state test, so a stroke can start in the middle of an attack. It
    // needs a fresh jump press, water, no ground underfoot, and a height more than 20 pixels below
    // the top of the map and not past its bottom.
    if (WaterFrames >= 1 && jump == 1 && !OnGround && Y > 20 && Y <= static_cast<float>(g_Map.HeightPx)) {
        SwimStroke();
    }
}

void cPlayer::CastFire() {
    const bool doubled = Doubled(Fire);
    // Set before the test because CanCast needs the price, and so it changes even on frames when
    // nothing is fired.
    MagicCost = doubled ? 2 : 1;
    if (!CanCast(PressOrRepeat(10, 15), MagicCost)) return;
    PlaySeWithCooldown(kFireSound);
    CastFlash();
    CastPose();
    PlayVoice(kCastVoice);
    const float f = static_cast<float>(Facing());
    const float x = PrevX + 15 - 30 * f;
    // Angles count 65536 to the full turn: 0 points right and 0x8000 points left. The start point
    // follows the same rule, 15 pixels ahead of her on either side.
    const float facing = f * 0x8000;
    if (doubled) {
        // The doubled spell fires two flames, 3000 units (about 16.5 degrees) to each side of
        // straight ahead. Facing right, the first angle is -3000, so negative angles do reach the
        // shot.
        Shot(x, PrevY, Fire, 10, facing - 3000, 25);
        Shot(x, PrevY, Fire, 10, facing + 3000, 25);
        SelectedCooldown() = 6;
    } else {
        Shot(x, PrevY, Fire, 10, facing, 25);
        SelectedCooldown() = 7;
    }
    ActionLockTime = 1;
}

void cPlayer::CastWindCutter() {
    // The cost is whatever the last spell set.
    if (!CanCast(PressOrRepeat(9, 9), MagicCost)) return;
    const bool doubled = Doubled(WindCutter);
    OpenCast(*this, kWindSound);
    const float facing = static_cast<float>(Facing() * 0x8000);
    // Doubling brings no second blade. It raises the first value from 15 to 19 and widens the
    // random spread from 2000 units either way (about 11 degrees) to 3000 (about 16.5).
    const float spread = doubled ? RandomWhole(-3000, 3000) : RandomWhole(-2000, 2000);
    Shot(PrevX, PrevY, WindCutter, doubled ? 19.0f : 15.0f, facing + spread, 0);
    ActionLockTime = 1;
    SelectedCooldown() = 4;
}

void cPlayer::CastAquaBubble() {
    const bool doubled = Doubled(AquaBubble);
    MagicCost = doubled ? 5 : 3;
    if (!CanCast(PressOrRepeat(10, 19), MagicCost)) return;
    OpenCast(*this, kBubbleSound);
    const float f = static_cast<float>(Facing());
    // Starts 20 pixels ahead of her: +20 facing right, -20 facing left. The last value tells the
    // shot whether it is doubled.
    Shot(PrevX + 20 - 40 * f, PrevY - (doubled ? 17.0f : 10.0f), AquaBubble, doubled ? 3.5f : 2.5f,
         f * 0x8000, doubled ? 1.0f : 0.0f);
    ActionLockTime = 2;
    SelectedCooldown() = 11;
}

void cPlayer::CastMagicalBeachBall() {
    const bool doubled = Doubled(MagicalBeachBall);
    MagicCost = 5;
    // The price is written both here and in MagicCost above; change the two together.
    if (!CanCast(ButtonPressed(eKeySlot::Magic), 5)) return;
    OpenCast(*this, kBallSound);
    const float f = static_cast<float>(Facing());
    // The direction lies in the sign of the first value, so the angle is 0. Two thirds of her own
    // speed is added: facing right with Vx 6 gives 3 + 4 = 7, and facing left with Vx -6 gives -7.
    Shot(PrevX + 15 - 30 * f, PrevY - 9, MagicalBeachBall, 3 - 6 * f + Vx / 1.5f, 0, doubled ? 1.0f : 0.0f);
    ActionLockTime = doubled ? 5 : 9;
    SelectedCooldown() = doubled ? 14 : 19;
}

void cPlayer::CastGroundSpark() {
    // No price is passed, and MagicCost keeps whatever an earlier cast put there.
    if (!CanCast(ButtonPressed(eKeySlot::Magic))) return;
    const bool doubled = Doubled(GroundSpark);
    OpenCast(*this, kSparkSound);
    const float f = static_cast<float>(Facing());
    // b is the crawler's winding: its facing.
    Shot(PrevX + 15 - 30 * f, PrevY - 9, GroundSpark, doubled ? 14.0f : 8.0f, f, doubled ? 1.0f : 0.0f);
    ActionLockTime = doubled ? 3 : 6;
    SelectedCooldown() = doubled ? 12 : 15;
}

void cPlayer::CastThunder() {
    if (!CanCast(ButtonPressed(eKeySlot::Magic))) return;
    const bool doubled = Doubled(Thunder);
    OpenCast(*this, kLightningSound);
    const float f = static_cast<float>(Facing());
    // The bolts fall from beyond the edge of the view against gravity, ahead of her.
    const bool reversed = g_GameState.GravitySign == -1;
    // With normal gravity the bolt starts 160 pixels above the view at angle 0x4000, straight
    // down. Reversed, it starts 160 below the view at 0xC000, straight up.
    const float edge = reversed ? g_GameState.ViewBottom : g_GameState.ViewTop;
    const float out = reversed ? 1.0f : -1.0f;
    const float angle = reversed ? 0xC000 : 0x4000;
    Shot(X + 120 - 240 * f, edge + 160 * out, Thunder, 24, angle, 0);
    // The second bolt is 60 pixels further ahead and starts 20 pixels nearer to the view, so the
    // two don't fall level.
    if (doubled) Shot(X + 180 - 360 * f, edge + 140 * out, Thunder, 24, angle, 0);
    ActionLockTime = 8;
    SelectedCooldown() = 14;
}

void cPlayer::CastPetitStar() {
    const bool doubled = Doubled(PetitStar);
    MagicCost = doubled ? 3 : 2;  // set, never tested
    if (!CanCast(PressOrRepeat(3, 12))) return;
    CastPose();
    CastFlash();
    // Held repeats stay silent, as the voice belongs to the press alone.
    if (ButtonPressed(eKeySlot::Magic)) PlayVoice(kCastVoice);
    const float f = static_cast<float>(Facing());
    const bool reversed = g_GameState.GravitySign == -1;
    const float y = reversed ? g_GameState.ViewBottom + 40 : g_GameState.ViewTop - 40;
    // These are straight up (49152) and straight down (16384), each less 2000. The random 0 to
    // 4000 added below then centres the fall on the vertical, about 11 degrees to either side.
    const int baseAngle = reversed ? 47152 : 14384;
    const auto star = [&](float x) {
        Shot(x, y, PetitStar, 10, static_cast<float>(baseAngle + GetRandomInt(0, 4000)), 0);
    };
    if (doubled) {
        // Facing right, the two stars start from 30 to 430 and from -70 to 330 pixels off X.
        // Facing left, the ranges mirror and swap: -330 to 70 and -430 to -30.
        star(X + 180 - (RandomWhole(0, 400) + 360 * f - 250));
        star(X + 180 - (RandomWhole(0, 400) + 360 * f - 150));
    } else {
        // Works out as 70 to 370 pixels ahead of her, whichever way she faces.
        star(X + 220 - (RandomWhole(0, 300) + 440 * f - 150));
    }
    ActionLockTime = 1;
    SelectedCooldown() = 8;
}

void cPlayer::CastForceRing() {
    const bool doubled = Doubled(ForceRing);
    MagicCost = doubled ? 2 : 1;
    if (!CanCast(PressOrRepeat(10, 21), MagicCost)) return;
    OpenCast(*this, kWindSound);
    const float facing = static_cast<float>(Facing() * 0x8000);
    if (doubled) {
        // Both rings leave from the same point at the same angle; only the 7 and the 12 set them
        // apart. A single ring gets 9.
        Shot(PrevX, PrevY, ForceRing, 7, facing, 0);
        Shot(PrevX, PrevY, ForceRing, 12, facing, 0);
    } else {
        Shot(PrevX, PrevY, ForceRing, 9, facing, 0);
    }
    ActionLockTime = 1;
    SelectedCooldown() = doubled ? 12 : 15;
}

void cPlayer::CastIce() {
    const bool doubled = Doubled(Ice);
    MagicCost = 1;
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    // Cleared before CanCast is asked, so CastFrame counts the casts of this hold, not its frames.
    // If the press itself is refused, the first cast that succeeds later in the hold still gets
    // the flash, sound and voice.
    if (counter == 1) CastFrame = 0;
    if (!CanCast(counter >= 1, 1)) return;
    CastPose();
    const bool first = CastFrame == 0;
    ++CastFrame;
    if (first) {
        CastFlash();
        PlaySeWithCooldown(kIceSound);
        PlayVoice(kCastVoice);
    }
    const float facing = static_cast<float>(Facing() * 0x8000);
    // Water takes priority over doubling: the ice goes straight without the random spread, and the
    // cooldown is 30 instead of 8.
    if (InWater) {
        Shot(PrevX, PrevY, Ice, doubled ? 5.0f : 8.0f, facing, 0);
        ActionLockTime = 8;
        SelectedCooldown() = 30;
    } else {
        if (doubled) {
            Shot(PrevX, PrevY, Ice, 12, facing + RandomWhole(-1000, 1000), 0);
        } else {
            Shot(PrevX, PrevY, Ice, 7, facing, 0);
        }
        ActionLockTime = 6;
        SelectedCooldown() = 8;
    }
}

void cPlayer::CastSpark() {
    const bool doubled = Doubled(Spark);
    MagicCost = doubled ? 4 : 3;
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    if (counter == 1) CastFrame = 0;
    if (CanCast(counter >= 1, MagicCost)) {
        ++CastFrame;
        ActionState = kSparkPose;
        if (CastFrame == 1) PlayVoice(kCastVoice);
        // Each of the three glints draws its angle from its own third of the circle, so they
        // always spread around her.
        SpawnEffect({.x = PrevX,
                     .y = PrevY,
                     .kind = EffectKind::SmallGlint,
                     .speed = 4,
                     .angle = GetRandomInt(0, 21700)});
        SpawnEffect({.x = PrevX,
                     .y = PrevY,
                     .kind = EffectKind::SmallGlint,
                     .speed = 4,
                     .angle = GetRandomInt(21700, 43400)});
        SpawnEffect({.x = PrevX,
                     .y = PrevY,
                     .kind = EffectKind::SmallGlint,
                     .speed = 4,
                     .angle = GetRandomInt(43400, 65536)});
        // CastFrame grows by one per cast, so the sound comes with the third, sixth and ninth cast
        // of a hold.
        if (CastFrame % 3 == 0) PlaySeWithCooldown(kSparkSound);
        Shot(PrevX, PrevY, Spark, doubled ? 7.0f : 5.0f, RandomWhole(0, 65536), 0);
        ActionLockTime = 7;
        SelectedCooldown() = 6;
    }
    // Release ends the pose that was set above. A press that never led to a cast leaves CastFrame
    // at 0 and has nothing to end.
    if (counter == 0 && CastFrame > 0) ResetMagicAction();
}

void cPlayer::CastSplash() {
    const bool doubled = Doubled(Splash);
    MagicCost = 1;
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    if (counter == 1) CastFrame = 0;
    if (!CanCast(counter >= 1, 1)) return;
    CastPose();
    ++CastFrame;
    if (CastFrame == 1) {
        PlayVoice(kCastVoice);
        MagicAimAngle = Facing() == 1 ? 0x8000 : 0;
    }
    // The jet pushes her the other way: k and d along x, the lift or drop along y (pixels per frame).
    const float k = doubled ? 5.0f : 4.0f;
    // A diagonal jet gives 0.85 of the straight push on each axis: 4 becomes 3.4 along x, and 2.5
    // becomes 2.125 along y. Change these together with k and straight.
    const float d = doubled ? 4.25f : 3.4f;
    const float lift = doubled ? 2.55f : 2.125f;
    const float straight = doubled ? 3.0f : 2.5f;
    const bool up = ButtonHeld(eKeySlot::Up), down = ButtonHeld(eKeySlot::Down);
    const bool left = ButtonHeld(eKeySlot::Left), right = ButtonHeld(eKeySlot::Right);
    const auto pushRight = [&](float by) {
        // The limit is tested before the push and the result isn't clamped. At Vx 11 a push of 5
        // still gives 16; from 12 on nothing is added.
        if (Vx < 12) Vx += by;
    };
    const auto pushLeft = [&](float by) {
        if (Vx > -12) Vx -= by;
    };
    if (!up && !down) {
        // With left and right both held, left wins. With neither held, the jet follows her facing.
        if (left || (!right && Facing() == 1)) {
            MagicAimAngle = 0x8000;
            pushRight(k);
        } else {
            MagicAimAngle = 0;
            pushLeft(k);
        }
    } else if (up && !down) {
        // Aiming up drives her down, so Vy grows. 0xA000 is up and left, 0xE000 up and right,
        // 0xC000 straight up.
        if (left) {
            MagicAimAngle = 0xA000;
            pushRight(d);
        } else if (right) {
            MagicAimAngle = 0xE000;
            pushLeft(d);
        }
        if (left || right) {
            if (Vy < 9.5f) Vy += lift;
        } else {
            MagicAimAngle = 0xC000;
            if (Vy < 9.5f) Vy += straight;
        }
    } else {
        // Also reached with up and down both held, so down wins over up.
        if (left) {
            MagicAimAngle = 0x6000;
            pushRight(d);
        } else if (right) {
            MagicAimAngle = 0x2000;
            pushLeft(d);
        }
        if (left || right) {
            // The jet stops lifting her within 50 pixels of the top of the map, though it still
            // fires and still pushes sideways.
            if (Y > 50 && Vy > -5.5f) Vy -= lift;
        } else {
            MagicAimAngle = 0x4000;
            if (Y > 50 && Vy > -5.5f) Vy -= straight;
        }
    }
    Shot(PrevX, PrevY, Splash, doubled ? 10.0f : 7.0f, static_cast<float>(MagicAimAngle), 80);
    // The shard strays up to 3000 units around the aim. This is only the visible spray; the shot
    // above keeps the exact angle.
    const int spray = MagicAimAngle - 3000 + GetRandomInt(0, 6000);
    SpawnEffect({.x = PrevX, .y = PrevY, .kind = EffectKind::FlatShard, .speed = 60, .angle = spray});
    ActionLockTime = 3;
    SelectedCooldown() = 3;
}
