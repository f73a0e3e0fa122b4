// The heroine's input and movement: the parameter set of the frame, walking and running, ladders, air
// control, the jump, and the physics step (glow, fly-back, gravity, slopes, position, ball roll).
#include <cmath>

#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kJumpSoundCooldown = 19;  // "SE/jump.wav"
// The wrap keeps the frame count far from int overflow; StepTimers sets it back to 0 on reaching
// this value.
constexpr int kFrameCounterWrap = 10000000;
constexpr int kDecoyKind = 500;

// Sine of a 16-bit angle given as any int: its low 16 bits.
float Sin16(int angle) { return GetSin(angle & 0xFFFF); }

// The ground poses of a direction held on the ground (right when left == false).
void GroundPose(cPlayer& p, bool small, bool left) {
    // The poses set here come in pairs, the even number facing right and the odd one left, so a
    // base plus f gives the pose for the held side.
    int& pose = p.ActionState;
    const int f = left ? 1 : 0;
    // At 100 on the hit, the invincibility timer is still above 70 for the first 30 frames, so the
    // hurt pose is not overwritten by walking.
    if (pose < 46 && p.DamageInvincibleTime <= 70) {
        const bool turning = left ? p.Vx > 0 : p.Vx < 0;
        // A casting pose keeps its casting form when the gait changes: 32 (casting run) with
        // walking selected becomes 30, not 2.
        const bool castPose =
            left ? (pose == 29 || pose == 31 || pose == 33) : (pose == 28 || pose == 30 || pose == 32);
        if (turning) {
            // Moving against the held direction: the turn pose, except from the cast turn and the walk the
            // other way.
            if (left ? (pose != 35 && pose != 2) : (pose != 34 && pose != 3)) pose = 16 + f;
        } else if (p.Running) {
            pose = castPose ? 32 + f : 4 + f;
        } else {
            pose = castPose ? 30 + f : 2 + f;
        }
    }
    // The small form replaces whatever pose the block above picked, turn poses included; poses
    // from 96 up are left alone.
    if (small && pose < 96 && p.DamageInvincibleTime <= 70) pose = (p.Running ? 86 : 82) + f;
}

// Ground acceleration with Right held. max and acc are the limit and acceleration of walking or running.
void AccelerateRight(cPlayer& p, float max, float acc) {
    // A slope is named by the side it rises toward, so moving right is downhill on SlopeUpLeft and
    // uphill on SlopeUpRight. The values 45 and 30 are tested first, as the later branches take
    // other positive values as 16-bit angles.
    float& vx = p.Vx;
    const int left = p.SlopeUpLeft, right = p.SlopeUpRight;
    if (p.OnIce) {
        if (vx < max) vx += p.IceAccel;
        // Only speed within 1 above max snaps back to it. Anything faster is kept, so she goes on
        // sliding over the ice.
        if (vx >= max && vx <= max + 1) vx = max;
    } else if (left == 45 || left == 30) {
        // Downhill: a little faster than on the flat.
        const float d = static_cast<float>(left);
        if (vx < max + 0.6f * d) vx += acc;
        // At 45 the cap is max * 1.9 and at 30 it is max * 1.6. It is a hard clamp, so higher
        // speed brought onto the slope is cut at once.
        const float cap = max + 0.02f * d * max;
        if (vx >= cap) vx = cap;
    } else if (right == 45 || right == 30) {
        // k is about 0.44 at 45 and 0.67 at 30. It scales acceleration and limit alike, so a run
        // that reaches the slope drops to the lower cap in one frame.
        const float k = 20.0f / static_cast<float>(right);
        vx += acc * k;
        const float cap = max * k;
        if (vx >= cap) vx = cap;
    } else if (left > 0) {
        const float s = Sin16(-0x2000 - left);
        const float cap = max * s + max;
        if (vx < cap) vx += acc * s + acc;
        if (vx >= cap) vx = cap;
    } else if (right > 0) {
        const float s = Sin16(0x2000 - right);
        vx += acc * s;
        const float cap = max * s;
        if (vx >= cap) vx = cap;
    } else if (!p.Running) {
        // Walking speed has no gradual slowdown from a run: from WalkSpeed up to RunSpeed it snaps
        // to WalkSpeed. Speed above RunSpeed is kept, losing Friction per frame while it is at
        // least NormalRunSpeed.
        if (vx < p.WalkSpeed) {
            vx += p.WalkAccel;
        } else {
            if (vx >= p.NormalRunSpeed) vx -= p.Friction;
            if (vx <= p.RunSpeed) vx = p.WalkSpeed;
        }
    } else {
        if (vx < p.RunSpeed) vx += p.RunAccel;
        // The snap reaches one acceleration step above RunSpeed and no further, so a faster push,
        // such as a spring's, is not cut to running speed.
        if (vx >= p.RunSpeed && vx <= p.RunSpeed + p.RunAccel) vx = p.RunSpeed;
    }
}

// Ground acceleration with Left held (not a plain mirror: the downhill and angle rows differ).
void AccelerateLeft(cPlayer& p, float max, float acc) {
    float& vx = p.Vx;
    const int left = p.SlopeUpLeft, right = p.SlopeUpRight;
    if (p.OnIce) {
        if (vx > -max) vx -= p.IceAccel;
        if (vx >= -max - 1 && vx <= -max) vx = -max;
    } else if (left == 45 || left == 30) {
        const float k = 20.0f / static_cast<float>(left);
        vx -= acc * k;
        const float cap = -(max * k);
        if (vx <= cap) vx = cap;
    } else if (right == 45 || right == 30) {
        const float d = static_cast<float>(right);
        // At 45, l is 0.45. With max 6, her own acceleration of 1.45 * acc stops once she passes
        // 6.45, while the cap stands at 11.4 and mostly catches speed brought in from elsewhere.
        const float l = 0.01f * d;
        if (vx > -max - l) vx -= acc * l + acc;
        const float cap = -(max + 0.02f * d * max);
        if (vx <= cap) vx = cap;
    } else if (left > 0) {
        const float s = Sin16(-0x2000 - left);
        vx -= acc * s;
        const float cap = -(max * s);
        if (vx <= cap) vx = cap;
    } else if (right > 0) {
        const float s = Sin16(0x2000 - right);
        vx -= acc * s + acc;
        const float lim = -(max * s + max);
        if (vx >= lim - 1 && vx <= lim) vx = lim;
    } else if (!p.Running) {
        if (vx > -p.WalkSpeed) {
            vx -= p.WalkAccel;
        } else {
            if (vx <= -p.NormalRunSpeed) vx += p.Friction;
            if (vx >= -p.RunSpeed) vx = -p.WalkSpeed;
        }
    } else {
        if (vx > -p.RunSpeed) vx -= p.RunAccel;
        if (vx >= -p.RunSpeed - p.RunAccel && vx <= -p.RunSpeed) vx = -p.RunSpeed;
    }
}

// Moves v toward 0 by step; exactly 0 within the step.
void TowardZero(float& v, float step) {
    if (v > step) {
        v -= step;
    } else if (v < -step) {
        v += step;
    } else {
        // The exact 0 matters: SlowOnGround compares Vx with 0 before it lets her take a standing
        // pose.
        v = 0;
    }
}

// Vertical overlap of the heroine's box with a box (top against gravity).
bool OverlapsVertically(const cPlayer& p, float top, float bottom, int sign) {
    // With gravity reversed, the top edges have the larger y, so both comparisons swap. Edges that
    // just touch count as overlapping.
    if (sign == -1) return bottom <= p.BoxTop && p.BoxBottom <= top;
    return bottom >= p.BoxTop && p.BoxBottom >= top;
}

// The standing pose a walk, run, turn or slide comes to rest in (the casting and small forms to theirs);
// any other pose is kept.
int StandingPose(int pose) {
    switch (pose) {
        case 31:
        case 33:
            return 29;
        case 1:
        case 3:
        case 5:
        case 15:
        case 17:
        case 19:
        case 27:
            return 1;
        case 81:
        case 83:
        case 87:
        case 97:
            return 81;
        case 30:
        case 32:
            return 28;
        case 0:
        case 2:
        case 4:
        case 14:
        case 16:
        case 18:
        case 26:
            return 0;
        case 80:
        case 82:
        case 86:
        case 96:
            return 80;
        default:
            return pose;
    }
}

}  // namespace

// Runs the frame's choices in a fixed order: speeds and body size first, then the walk button,
// then one of ladder, ground or air control, and the bound spell last. The velocity set here is
// applied to the position by UpdatePhysics.
void cPlayer::UpdateInput() {
    if (ControlFrozen) return;
    const int spell = SelectedSpell();
    const int sign = g_GameState.GravitySign;
    const bool small = spell == MagicKind::Minimum;
    const int f = Facing();

    ChooseMotionSet(spell);
    ChooseBodySize(small);
    if (spell == MagicKind::WaterHover && OnWaterSurface) {
        ++WaterHoverTime;
        // Doubling starts from the Normal values, not the current ones, so the speed does not grow
        // from frame to frame. It must follow ChooseMotionSet, which would otherwise overwrite it.
        RunSpeed = 2.0f * NormalRunSpeed;
        WalkSpeed = 2.0f * NormalWalkSpeed;
    }
    ReadWalkButton();
    // The ladder returns early, so the bound spell is not run while she climbs.
    if (OnLadder) {
        Climb(sign, small, f);
        return;
    }
    if (KnockedBack || GoalReached || Embedded) return;
    // An action lock stops walking and air steering but not the spell call below, so a cast that
    // set the lock can still advance.
    if (ActionLockTime <= 0) {
        if (OnGround) {
            Walk(spell, small);
        } else {
            SteerInAir(small);
        }
    }
    if (!GoalReached && MagicAction != nullptr) (this->*MagicAction)();
}

void cPlayer::ChooseMotionSet(int spell) {
    // Running is still last frame's.
    if (OnLadder) {
        // Clearing the velocity each frame means a climb or side step lasts just as long as its
        // button is held, since Climb sets the speed anew afterwards.
        Vx = Vy = 0;
    } else if (IsBallSpell(spell)) {
        // The ball is tested before water, so it keeps its own speeds when submerged.
        RunSpeed = BallRunSpeed;
        WalkSpeed = BallWalkSpeed;
        RunAccel = BallRunAccel;
        WalkAccel = BallWalkAccel;
        JumpSpeed = BallJumpSpeed;
        AirSpeed = BallRunSpeed;
    } else if (InWater) {
        RunSpeed = WaterRunSpeed;
        WalkSpeed = WaterWalkSpeed;
        RunAccel = WaterRunAccel;
        WalkAccel = WaterWalkAccel;
        JumpSpeed = WaterJumpSpeed;
        // Ground speeds up to the ball's drop to the water's; faster motion (a spring) is left alone.
        if (Vx >= -BallRunSpeed && Vx < -WaterRunSpeed) Vx = -WaterRunSpeed;
        if (Vx > WaterRunSpeed && Vx <= BallRunSpeed) Vx = WaterRunSpeed;
        AirSpeed = Running ? WaterRunSpeed : NormalAirSpeed * 0.8f;
    } else {
        RunSpeed = NormalRunSpeed;
        WalkSpeed = NormalWalkSpeed;
        RunAccel = NormalRunAccel;
        WalkAccel = NormalWalkAccel;
        JumpSpeed = NormalJumpSpeed;
        // Of the three sets, this one alone writes JumpFrameMax. The longer limit from StartJump
        // is therefore replaced here on the next frame on land, but stays in force with the ball
        // or in water.
        JumpFrameMax = NormalJumpFrameMax;
        AirSpeed = Running ? NormalRunSpeed : NormalAirSpeed;
        if (!OnWaterSurface) {
            WaterHoverTime = 0;
            // Speeds a little over 6.5 are trimmed and larger ones left alone: 7.2 becomes 6.5,
            // while 8.5 stays.
            if (Vx > -8.0f && Vx < -6.5f) Vx = -6.5f;
            if (Vx > 6.5f && Vx < 8.0f) Vx = 6.5f;
        }
    }
}

void cPlayer::ChooseBodySize(bool small) {
    if (small) {
        HalfWidth = SmallHalfSize[0];
        HalfHeight = SmallHalfSize[1];
        SmallSize = 1;
        HitRadius = SmallHitRadius;
    } else {
        HalfWidth = NormalHalfSize[0];
        HitRadius = NormalHitRadius;
        if (SmallSize) {
            SmallSize = 0;
            // Growing back lifts her by the difference in half height plus Vy + 2, so the taller
            // box does not start inside the floor. From half height 15 to 30 with Vy 4, Y rises by
            // 21 and the lower edge ends 6 higher than before. HalfHeight must still hold the old
            // size here.
            Y -= static_cast<float>(NormalHalfSize[1] - HalfHeight) + Vy + 2.0f;
        }
        HalfHeight = NormalHalfSize[1];
    }
    // The edges must match the new size now, because the ladder tests later in the frame compare
    // against them.
    RefreshHitBox();
}

void cPlayer::ReadWalkButton() {
    Running = 1;
    // Mode 0 runs unless the button is held and mode 1 runs while it is held; with another value
    // she runs all the time. StartJump may still change Running later in the frame.
    if (g_GlobalSave.WalkButtonMode == 0) {
        if (ButtonHeld(eKeySlot::Walk)) Running = 0;
    } else if (g_GlobalSave.WalkButtonMode == 1) {
        Running = ButtonHeld(eKeySlot::Walk) ? 1 : 0;
    }
}

void cPlayer::Climb(int sign, bool small, int f) {
    const int ladderPose = small ? 102 : 112;
    // Holding Walk keeps her from leaving the ladder sideways. With Right and Left both held, Left
    // is handled second and decides.
    if (!ButtonHeld(eKeySlot::Walk)) {
        if (ButtonHeld(eKeySlot::Right)) {
            StepOffLadder(sign, false);
            ActionState = ladderPose;
        }
        if (ButtonHeld(eKeySlot::Left)) {
            StepOffLadder(sign, true);
            ActionState = ladderPose;
        }
    }
    if (ButtonHeld(eKeySlot::Up)) {
        ActionState = ladderPose;
        for (const auto& o : cCharacterManagerObj.Objects) {
            if (!o->IsActive || !o->IsLadder || !(o->Right >= BoxLeft && BoxRight >= o->Left)) continue;
            // Climbing goes on until the upper edge is more than 10 past the ladder's end. With
            // Top at 100, a BoxTop of 90 still moves 5 up to 85, and the next frame finds no
            // reach. The pose changes even then.
            const bool reach = sign == -1 ? (BoxTop >= o->Bottom && BoxTop <= o->Top + 10)
                                          : (BoxTop >= o->Top - 10 && BoxTop <= o->Bottom);
            if (reach) {
                Vy = -5;
                break;
            }
        }
    }
    if (ButtonHeld(eKeySlot::Down)) {
        // Down comes after Up and wins when both are held. It has no reach test of its own.
        Vy = 5;
        ActionState = small ? 103 : 111;
    }
    if (ButtonPressed(eKeySlot::Jump)) {
        // The drop direction follows gravity: Down normally, Up when gravity is reversed.
        const bool downward = sign == -1 ? ButtonHeld(eKeySlot::Up) : ButtonHeld(eKeySlot::Down);
        if (downward) {
            // Drop off: the direction reads as not held until held 16 more frames or released.
            JumpFrame = JumpFrameMax;
            OnLadder = 0;
            g_ButtonHoldFrames[static_cast<int>(sign == -1 ? eKeySlot::Up : eKeySlot::Down)] = -15;
            ActionState = (small ? 88 : 6) + f;
        } else {
            // Resetting the count gives this jump its full span of held lift; StartJump itself
            // takes her off the ladder.
            JumpFrame = 0;
            ActionState = 8 + f;
            StartJump();
        }
    }
}

void cPlayer::StepOffLadder(int sign, bool left) {
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (!o->IsActive || !o->IsLadder || !OverlapsVertically(*this, o->Top, o->Bottom, sign)) continue;
        // The leading edge may pass the ladder's side by up to 10 before the side step stops.
        // OnLadder is not cleared here.
        if (left ? (BoxLeft >= o->Left - 10 && BoxLeft <= o->Right)
                 : (BoxRight >= o->Left && BoxRight <= o->Right + 10)) {
            Vx = left ? -3 : 3;
        }
    }
}

void cPlayer::Walk(int spell, bool small) {
    const float acc = Running ? RunAccel : WalkAccel;
    const float max = Running ? RunSpeed : WalkSpeed;
    if (ButtonHeld(eKeySlot::Right) && MoveLockTime <= 0) {
        AccelerateRight(*this, max, acc);
        GroundPose(*this, small, false);
    } else if (ButtonHeld(eKeySlot::Left) && MoveLockTime <= 0) {
        AccelerateLeft(*this, max, acc);
        GroundPose(*this, small, true);
    } else {
        // The hold count can be negative after Climb drops her off a ladder. Such a count neither
        // starts a crouch nor ends one, which is why both tests compare with 0 separately.
        const int down = ButtonHoldFrames(eKeySlot::Down);
        if (down > 0 && MoveLockTime <= 0 && !OnWaterSurface) {
            ActionState = (small ? 92 : 10) + Facing();
        } else if (down == 0 && MoveLockTime <= 0) {
            if (ActionState == 10 || ActionState == 11) ActionState = 12 + Facing();
            if (ActionState == 92 || ActionState == 93) ActionState = 94 + Facing();
        }
    }
    // The ball jumps from the ground while Jump is merely held, so it can bounce on without a new
    // press.
    if (JumpFrame <= JumpFrameMax && IsBallSpell(spell) && ButtonHeld(eKeySlot::Jump)) StartJump();
}

void cPlayer::SteerInAir(bool small) {
    // StartJump turns this count into extra height, and StepTimers clears it on the ground.
    if (Vy > 0) ++FallFrames;
    const float v = Vy;
    const float a = AirSpeed;
    int& pose = ActionState;
    if (ButtonHeld(eKeySlot::Right) && MoveLockTime <= 0) {
        // Below -a both lines apply, so braking from excess speed is twice as strong: with a 5 and
        // AirAccel 0.5, -6 becomes -5 in one frame.
        if (Vx < -a) Vx += AirAccel;
        if (Vx < a) Vx += AirAccel;
        if (Vx >= a && Vx <= a + AirAccel) Vx = a;
        if (pose < 28) {
            pose = v < 0 ? 8 : 6;
        } else if (pose == 28 || pose == 30 || pose == 32) {
            pose = v < 0 ? 38 : 40;
        } else if (pose == 53 || pose == 55) {
            // The swim poses turn around in two stages as the speed crosses zero: at Vx -1 pose 53
            // becomes 55, and at 0 it becomes 52.
            if (Vx > -2 && Vx < -0.3f) {
                pose = 55;
            } else if (Vx > -0.3f) {
                pose = 52;
            }
        }
        if (small) pose = v < 0 ? 90 : 88;
    }
    // This is not an else, so with both directions held the two accelerations are applied one
    // after the other.
    if (ButtonHeld(eKeySlot::Left) && MoveLockTime <= 0 && pose != 10 && pose != 11) {
        if (Vx > a) Vx -= AirAccel;
        if (Vx > -a) Vx -= AirAccel;
        // The snap range on this side is RunAccel + 0.5 wide, whereas the right side uses
        // AirAccel.
        if (Vx >= -a - RunAccel - 0.5f && Vx <= -a) Vx = -a;
        if (pose < 28) {
            pose = v < 0 ? 9 : 7;
        } else if (pose == 29 || pose == 31 || pose == 33) {
            pose = v < 0 ? 39 : 41;
        } else if (pose == 52 || pose == 54) {
            if (Vx > 0.3f && Vx < 2) {
                pose = 54;
            } else if (Vx < 0.3f) {
                pose = 53;
            }
        }
        if (small && pose < 96) pose = v < 0 ? 91 : 89;
    }
}

void cPlayer::StartJump() {
    const int sign = g_GameState.GravitySign;
    OnLadder = 0;
    Jumping = 1;
    // Each fall frame past 31 adds a frame of held lift: 44 fall frames give 13 more, along with 4
    // extra take-off speed from the bonus below. The bonus reaches its limit at 220 frames.
    JumpFrameMax = JumpFrameBase + (FallFrames > 31 ? FallFrames - 31 : 0);
    // Every 11 frames of fall add 1 to the take-off speed, up to 20.
    const double bonus = std::fmin(20.0, static_cast<double>(FallFrames) / 11.0);
    if (Vy == 0) PlaySeWithCooldown(kJumpSoundCooldown);
    // Take-off is against gravity, so the sign flips with it. The sound test above must come
    // first, as it looks for a start from vertical rest.
    Vy = static_cast<float>(-(static_cast<double>(JumpSpeed) + bonus) * sign);
    // Running is set from her real speed because next frame's ChooseMotionSet reads it to pick
    // AirSpeed, before ReadWalkButton sets it again.
    if (std::fabs(Vx) > 1.2f * RunSpeed) {
        Running = 1;
    } else if (Vx == 0) {
        Running = 0;
    }
    if (SlopeUpLeft > 0 || SlopeUpRight > 0) {
        // A jump from a slope starts 10% slower and has 80% of the hold frames, rounded down: 16
        // becomes 12.
        Vy *= 0.9f;
        JumpFrameMax = Trunc(static_cast<float>(JumpFrameMax) * 0.8f);
    }
}

// Turns the velocity into movement. The parameter set comes before control and gravity, which use
// it; the slope is followed before the position step; and the hit box is refreshed after the last
// ordinary move.
void cPlayer::UpdatePhysics() {
    if (ControlFrozen) return;
    const int spell = SelectedSpell();
    const int sign = g_GameState.GravitySign;
    const bool small = spell == MagicKind::Minimum;

    // The glow must read FallFrames before StepTimers clears it on landing.
    UpdateFallGlow();
    // A hit holds her for the 30 frames after it: the fly-back and the control step below both read the
    // invincibility as this frame found it, before the timer step takes one off (from 100 at the hit, it is
    // 70 at the start of the 31st frame, which is the first she moves in).
    const bool hitHold = KnockedBack && DamageInvincibleTime > 70;
    if (Returning) {
        FlyBack();
    } else if (!OnLadder) {
        ChoosePhysicsSet(spell);
    }
    StepTimers();
    // Control: not during the first 30 frames of a hit, not on a ladder.
    if (!hitHold && !OnLadder) {
        StepControl(spell, sign, small);
        ApplyGravity(sign);
        RestartAnimationOnNewPose();
    }
    FollowSlope();
    MoveByVelocity(spell, sign);
    FindDecoy();
    RefreshHitBox();
    if (Embedded) BackOutOfBox();
}

void cPlayer::UpdateFallGlow() {
    if (FallFrames >= 30) {
        if (FallFrames % 2 == 0) {
            // Drawn one by one in argument order: x, y, speed, angle.
            const float x = PrevX + GetRandomFloat(-20, 20);
            const float y = PrevY + GetRandomFloat(-10, 30);
            const float speed = GetRandomFloat(1, 3);
            const int angle = 48752 + RandomBelow(801);
            SpawnEffect(
                {.x = x, .y = y, .kind = EffectKind::VariantParticle, .speed = speed, .angle = angle});
            // The colour shifts by steps on even fall frames, stays put for counts 1 to 29, and
            // drifts back toward 64 at every third frame once the fall count is 0.
            if (GlowColor[0] < 254) ++GlowColor[0];
            if (GlowColor[1] < 254) ++GlowColor[1];
            if (GlowColor[2] > 2) GlowColor[2] -= 2;
        }
    } else if (FallFrames == 0 && FrameCounter % 3 == 0) {
        if (GlowColor[0] > 64) --GlowColor[0];
        if (GlowColor[1] > 64) --GlowColor[1];
        if (GlowColor[2] < 64) ++GlowColor[2];
    }
}

void cPlayer::FlyBack() {
    if (DamageInvincibleTime <= 70) {
        g_GameState.RollBackMoonsToSave();
        // Putting the timer back to 30 each frame keeps her invincible for the whole flight and
        // keeps this branch running.
        DamageInvincibleTime = 30;
        // Direction and speed are worked out afresh each frame, so the gravity and friction
        // applied later in the step cannot build up and carry her off course.
        ReturnAngle = GetAngleF(SafeX - PrevX, SafeY - PrevY);
        const float dx = SafeX - X, dy = SafeY - Y;
        ReturnDistance = std::sqrt(dx * dx + dy * dy);
        // The flight goes at 20 per frame from 680 away and at 14 when nearer. The slower step is
        // below the arrival radius of 15, which helps her not to overshoot.
        const float speed = ReturnDistance >= 680 ? 20.0f : 14.0f;
        Vx = GetCos(ReturnAngle) * speed;
        Vy = GetSin(ReturnAngle) * speed;
        cCamera& cam = g_Camera;
        if (cam.Mode == eCameraMode::Follow && cam.Locked == 0) {
            cam.NudgeToward(X, Y);
        } else if (cam.Mode != eCameraMode::Follow) {
            // The view does not follow her: a safe point outside it moves into it.
            const cGameState& gs = g_GameState;
            if (SafeX < gs.ViewLeft || SafeX > gs.ViewRight) {
                SafeX = gs.ViewCenterX;
                SafeY = gs.ViewTop + 250;
            }
            if (SafeY < gs.ViewTop || SafeY > gs.ViewBottom) SafeY = gs.ViewTop + 200;
        }
    }
    if (ReturnDistance <= 15) {
        Vx = Vy = 0;
        Returning = 0;
        DamageInvincibleTime = 40;
        // Previous and current position are set together, so the jump to the safe point does not
        // count as movement when MoveByVelocity takes X - PrevX.
        X = PrevX = SafeX;
        Y = PrevY = SafeY;
        if (g_GameState.GravitySign != SafeGravity) g_GameState.SetGravitySign(SafeGravity);
        RefreshHitBox();
    }
}

void cPlayer::ChoosePhysicsSet(int spell) {
    if (InWater) {
        if (WaterFrames >= 20 && WaterFrames % 8 == 0) {
            SpawnEffect({.x = PrevX + 15 - 18 * static_cast<float>(Facing()),
                         .y = PrevY - 15,
                         .kind = EffectKind::WaterBubble});
        }
        // Wind keeps its own fall values under water, so the water set does not apply to it.
        if (spell == MagicKind::Wind) {
            MaxFallSpeed = WindMaxFallSpeed;
            Friction = NormalFriction;
            ApexGravity = WindApexGravity;
            Gravity = WindGravity;
        } else {
            Friction = WaterFriction;
            ApexGravity = WaterApexGravity;
            Gravity = WaterGravity;
            MaxFallSpeed = WaterMaxFallSpeed;
            if (spell == MagicKind::Swim) {
                MaxFallSpeed = WaterMaxFallSpeed - 2;
                // The scaling does not compound, since both values were freshly assigned just
                // above in the same frame.
                ApexGravity *= 0.8f;
                Gravity *= 0.8f;
            }
        }
    } else if (spell == MagicKind::Wind) {
        MaxFallSpeed = WindMaxFallSpeed;
        Friction = NormalFriction;
        ApexGravity = WindApexGravity;
        Gravity = WindGravity;
    } else if (spell == MagicKind::Ball) {
        Friction = BallFriction;
        ApexGravity = BallApexGravity;
        Gravity = BallGravity;
        // The ball's cap grows by 1 for every 11 whole frames of fall, up to 15 more.
        const int extra = FallFrames / 11 < 15 ? FallFrames / 11 : 15;
        MaxFallSpeed = static_cast<float>(extra) + BallMaxFallSpeed;
    } else {
        MaxFallSpeed = NormalMaxFallSpeed;
        ApexGravity = NormalApexGravity;
        Gravity = NormalGravity;
    }
}

void cPlayer::StepTimers() {
    if (++FrameCounter >= kFrameCounterWrap) FrameCounter = 0;
    // These timers stop at 0, so other code can test for a running timer with a plain comparison.
    for (int* timer : {&MoveLockTime, &ActionLockTime, &MagicCooldown[0], &MagicCooldown[1], &SpeedUpTime,
                       &DamageInvincibleTime, &VoiceTime}) {
        if (*timer > 0) --*timer;
    }
    if (OnGround) FallFrames = 0;
    if (!InWater) {
        // The gauge moves toward 0 from either side, ten times slower in water. It stops inside
        // the last step instead of crossing: out of water, 1.5 becomes 0.5 and stays there.
        if (WaterGauge > 1) {
            WaterGauge -= 1;
        } else if (WaterGauge < -1) {
            WaterGauge += 1;
        }
    } else if (WaterGauge > 0.1f) {
        WaterGauge -= 0.1f;
    } else if (WaterGauge < -0.1f) {
        WaterGauge += 0.1f;
    }
}

void cPlayer::StepControl(int spell, int sign, bool small) {
    // The first frame after the hit hold ends the knock-back, which lets UpdateInput steer her
    // again.
    KnockedBack = 0;
    if (spell != MagicKind::WaterHover) OnWaterSurface = 0;
    if (Embedded) return;
    // Any nonzero count qualifies, so a direction whose count was set negative still prevents the
    // slowdown.
    const bool direction = ButtonHoldFrames(eKeySlot::Right) != 0 || ButtonHoldFrames(eKeySlot::Left) != 0;
    if (OnGround) {
        SlowOnGround(direction);
    } else {
        SlowInAir(direction, sign, small);
    }
    LiftHeldJump(sign, small);
    int& pose = ActionState;
    if (IsBallSpell(spell)) pose = 26 + Facing();
    // Swim poses left over after a change of spell are replaced with the falling pose.
    if (spell != MagicKind::Swim && spell != MagicKind::BasicShotLarge && pose >= 52 && pose <= 55) {
        pose = (small ? 88 : 6) + Facing();
    }
}

void cPlayer::SlowOnGround(bool direction) {
    int& pose = ActionState;
    // Friction also works against a held direction while an action lock runs, because UpdateInput
    // skips Walk then.
    if (!direction || ActionLockTime > 0) {
        if (OnIce) {
            Friction = IceFriction;
            if (pose < 28 && pose != 10 && pose != 11) pose = 18 + Facing();
        }
        TowardZero(Vx, Friction);
    }
    const bool crouch = pose == 10 || pose == 11 || pose == 92 || pose == 93;
    if (Vx == 0 && !crouch && DamageInvincibleTime <= 20) pose = StandingPose(pose);
}

void cPlayer::SlowInAir(bool direction, int sign, bool small) {
    int& pose = ActionState;
    // Walking off an edge leaves a ground pose behind; the pose drawn last frame is checked too,
    // so a run also turns into a fall.
    if (pose == 0 || pose == 2 || pose == 26 || DrawnActionState == 4) {
        pose = 6;
    } else if (pose == 1 || pose == 3 || pose == 27 || DrawnActionState == 5) {
        pose = 7;
    }
    if (small) pose = (static_cast<float>(sign) * Vy >= 0 ? 88 : 90) + Facing();
    // Releasing Jump pushes the count past its limit, so pressing again in mid-air cannot resume
    // the lift.
    if (ButtonHoldFrames(eKeySlot::Jump) == 0) JumpFrame = JumpFrameMax + 1;
    if (!direction) {
        // Friction in the air is halved, so she keeps more of her speed than on the ground.
        TowardZero(Vx, Friction * 0.5f);
    } else if (ActionLockTime > 0 && !(pose >= 66 && pose <= 71)) {
        TowardZero(Vx, Friction * (pose == 50 || pose == 51 ? 0.2f : 0.5f));
    }
    if (static_cast<float>(sign) * Vy >= 0) {
        if (pose == 8) pose = 6;
        if (pose == 9) pose = 7;
    }
}

void cPlayer::LiftHeldJump(int sign, bool small) {
    if (!(ButtonHeld(eKeySlot::Jump) && JumpFrame <= JumpFrameMax && Jumping)) return;
    int& pose = ActionState;
    if (small) {
        pose = 90 + Facing();
    } else if (pose < 26) {
        pose = 8 + Facing();
    } else if (pose == 28 || pose == 30 || pose == 32 || pose == 34) {
        pose = 38;
    } else if (pose == 29 || pose == 31 || pose == 33 || pose == 35) {
        pose = 39;
    }
    // Each held frame adds lift until the count passes its limit. Speed less than 3 above
    // JumpSpeed is brought back to it: with JumpSpeed 10, -11 becomes -10 but -14 stays. A small
    // fall bonus is therefore trimmed while a large one survives.
    if (JumpFrameMax >= 1) {
        ++JumpFrame;
        Vy -= static_cast<float>(sign) * JumpHoldLift;
        if (sign == -1) {
            if (Vy >= JumpSpeed && Vy < JumpSpeed + 3) Vy = JumpSpeed;
        } else if (Vy > -JumpSpeed - 3 && Vy <= -JumpSpeed) {
            Vy = -JumpSpeed;
        }
    }
}

void cPlayer::ApplyGravity(int sign) {
    // Near the top of a jump, with Vy from -1.5 to 1.5, ApexGravity takes over from the normal
    // pull.
    const float step = (Vy >= -1.5f && Vy <= 1.5f) ? ApexGravity : Gravity;
    Vy += static_cast<float>(sign) * step * GravityScale;
    // Multiplying by the sign makes the test work both ways: with gravity reversed and a cap of
    // 12, Vy -13 becomes -12, while rising speed is not limited.
    if (static_cast<float>(sign) * Vy >= MaxFallSpeed) Vy = MaxFallSpeed * static_cast<float>(sign);
}

void cPlayer::RestartAnimationOnNewPose() {
    if (ActionState == DrawnActionState) return;
    // Each pair is the same pose without and with casting. Switching inside a pair keeps the
    // animation count, so a cast in mid-stride does not restart the steps.
    static constexpr int kShared[6][2] = {{2, 30}, {4, 32}, {0, 28}, {3, 31}, {5, 33}, {1, 29}};
    bool shared = false;
    for (const auto& pair : kShared) {
        const bool a = ActionState == pair[0] || ActionState == pair[1];
        const bool b = DrawnActionState == pair[0] || DrawnActionState == pair[1];
        if (a && b) shared = true;
    }
    if (!shared) AnimCounter = 0;
    // SlowInAir reads this next frame as the last pose shown, so it is updated even when the count
    // is kept.
    DrawnActionState = ActionState;
}

void cPlayer::FollowSlope() {
    const float r = RunSpeed, step = SlopeStep;
    if (SlopeUpRight == 45) {
        if (Vx > 0) {
            // Vx is scaled before Y uses it, so height and the later X step agree: with RunSpeed
            // 6, a Vx of 6 drops to 5.4 and the climb is 5.4, or SlopeStep if that is smaller.
            if (Vx >= 0.7f * r) Vx *= 0.9f;
            Y -= std::fmin(Vx, step);
        } else if (Vx < 0) {
            if (Vx > -1.2f * r) Vx *= 1.1f;
            // Going down, Y follows the full horizontal step at 45 and half of it at 30, which
            // keeps her on the surface instead of stepping off it.
            Y += std::fabs(Vx);
        }
    }
    if (SlopeUpLeft == 45) {
        if (Vx < 0) {
            if (Vx <= -0.7f * r) Vx *= 0.9f;
            Y -= std::fmin(std::fabs(Vx), step);
        } else if (Vx > 0) {
            if (Vx < 1.2f * r) Vx *= 1.1f;
            Y += Vx;
        }
    } else if (SlopeUpRight == 30) {
        if (Vx > 0) {
            if (Vx >= 0.85f * r) Vx *= 0.95f;
            Y -= Vx >= step ? step : Vx * 0.5f;
        } else if (Vx < 0) {
            if (Vx > -1.1f * r) Vx *= 1.05f;
            Y += std::fabs(Vx) * 0.5f;
        }
    } else if (SlopeUpLeft == 30) {
        if (Vx < 0) {
            if (Vx <= -0.85f * r) Vx *= 0.95f;
            Y -= std::fabs(Vx) >= step ? step : std::fabs(Vx) * 0.5f;
        } else if (Vx > 0) {
            if (Vx < 1.1f * r) Vx *= 1.05f;
            Y += Vx * 0.5f;
        }
    }
}

void cPlayer::MoveByVelocity(int spell, int sign) {
    // The push is added to the position and not to Vx, so it ends as soon as the push values do.
    X += Vx + PushVx;
    Y += Vy + PushVy;
    if (SpeedUpTime > 0) {
        // Half of this frame's total displacement is added again, slope step and push included,
        // for 1.5 times the movement. Vy gains more gravity to go with it.
        X += (X - PrevX) * 0.5f;
        Y += (Y - PrevY) * 0.5f;
        Vy += static_cast<float>(sign) * Gravity * 0.4f;
    }
    if (IsBallSpell(spell)) {
        // Kept in 0..65535 (the same turn): a plain sum would overflow after hours of rolling.
        const double angle = std::trunc(static_cast<double>(Vx) * 100.0 + BallRollAngle);
        // A speed that is not finite leaves the old angle in place, as it could not be converted
        // to an int.
        if (std::isfinite(angle)) {
            double turn = std::fmod(angle, 65536.0);
            if (turn < 0) turn += 65536.0;
            BallRollAngle = Trunc(turn);
        }
    }
}

void cPlayer::FindDecoy() {
    // Clearing first leaves 0, 0 when no decoy is active; with several, the last in the list is
    // used.
    DecoyX = DecoyY = 0;
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (o->IsActive && o->Kind == kDecoyKind) {
            DecoyX = o->DrawX;
            DecoyY = o->DrawY;
        }
    }
}

void cPlayer::BackOutOfBox() {
    // Facing() is 1 for left, so this moves her 4 backwards, away from the side she faces.
    X += Facing() ? 4.0f : -4.0f;
    Vy = 0;
    JumpFrame = JumpFrameMax;
    // Moving the previous position along keeps the correction from being read as speed. The side
    // edges are recomputed here because RefreshHitBox has already run for the old X.
    PrevX = X;
    BoxLeft = X - static_cast<float>(HalfWidth);
    BoxRight = X + static_cast<float>(HalfWidth);
}
