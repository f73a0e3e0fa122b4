// The magic actions that charge while Magic is held: MagicalArrow (draw the bow, release to shoot),
// ChargeWater (aim a jet with the direction buttons, release to shoot) and MagicalAxe (raise, charge,
// swing), with the charge particles and the full-charge burst they share; and MagicalSword, a combo of three
// swings chained by presses.
#include <algorithm>
#include <cstdlib>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

using namespace MagicKind;

constexpr int kCastVoice = 2;
constexpr int kArrowSound = 34;  // "SE/arrow.wav"
// The top tier of the shot begins one frame later, at 39, together with the larger charge
// particles. The burst for the finished charge is timed separately in CastMagicalArrow.
constexpr int kArrowFullCharge = 38;
constexpr int kWaterFullCharge = 60;
constexpr int kCursorType = 507;  // ChargeWater's aim cursor
constexpr int kCursorDistance = 200;
// A full turn is 0x10000, so this is about 2.2 degrees a frame; from level right (0) to straight
// down (0x4000) takes 41 frames.
constexpr int kAimStep = 400;
constexpr int kAimSnap = 300;
constexpr int kAxeSound = 38;  // "SE/aqua_groundpunch.wav"
constexpr int kAxeChargeMax = 152;

// An aim that stepped out of 0..0x10000 brought back by one turn.
int Wrap(int aim) {
    // One correction is enough because a step is far smaller than a turn: 65600 becomes 64.
    // Exactly 0x10000 is left as it is; it is the same direction as 0.
    if (aim > 0x10000) return aim - 0x10000;
    if (aim < 0) return aim + 0x10000;
    return aim;
}

// aim within kAimSnap of target, measured round the circle, becomes target. Measured round the circle so
// that an aim stepping past 0 from below (-16 wraps to 65520) still settles on 0 instead of rocking between
// 65520 and 384.
int Snap(int aim, int target) {
    int d = std::abs(aim - target) % 0x10000;
    // Takes the shorter way round: 65500 against 0 differs by 65500 one way and 36 the other, so
    // it counts as 36.
    d = std::min(d, 0x10000 - d);
    return d <= kAimSnap ? target : aim;
}

// One frame of ChargeWater's aim steering: one rule a frame, Left before Right before Down before Up.
int SteerAim(int aim) {
    if (ButtonHeld(eKeySlot::Left)) {
        if (aim > 0x8000) {
            aim -= kAimStep;
            if (aim < 0x8000) aim += kAimStep;
        } else if (aim < 0x8000) {
            aim += kAimStep;
        }
        // These steps lead toward the middle of the range and cannot leave it, so Wrap is not
        // needed as it is in the other directions.
        return Snap(aim, 0x8000);
    }
    if (ButtonHeld(eKeySlot::Right)) {
        if (aim > 0x8000) {
            aim += kAimStep;
        } else if (aim < 0x8000) {
            aim -= kAimStep;
        }
        // Level right sits at the seam of the circle, so the aim may cross it before the
        // comparison: 200 steps to -200, wraps to 65336, lies 200 from the seam and becomes 0.
        return Snap(Wrap(aim), 0);
    }
    if (ButtonHeld(eKeySlot::Down)) {
        if (aim > 0x4000 && aim < 0xC000) {
            aim -= kAimStep;
        } else if (aim < 0x4000 || aim > 0xC000) {
            // From the upper right the way down leads over the seam: 65400 steps to 65800 and
            // wraps to 264.
            aim += kAimStep;
        }
        return Snap(Wrap(aim), 0x4000);
    }
    if (ButtonHeld(eKeySlot::Up)) {
        if (aim < 0x4000 || aim > 0xC000) {
            // The same crossing the other way: 100 steps to -300 and wraps to 65236, on its way to
            // 0xC000.
            aim -= kAimStep;
        } else if (aim > 0x4000 && aim < 0xC000) {
            aim += kAimStep;
        }
        return Snap(Wrap(aim), 0xC000);
    }
    return aim;
}

// Every live aim cursor placed on the aim, kCursorDistance from (x, y).
void MoveCursors(float x, float y, int aim) {
    for (auto& o : cCharacterManagerObj.Objects) {
        // Cursors already marked by RemoveCursors may still be in the list; they are left where
        // they are.
        if (!o->IsActive || o->IsDead || o->Kind != kCursorType) continue;
        o->X = x + kCursorDistance * GetCos(aim);
        o->Y = y + kCursorDistance * GetSin(aim);
    }
}

// Every live aim cursor marked for removal.
void RemoveCursors() {
    for (auto& o : cCharacterManagerObj.Objects) {
        // Only the mark is set. The object is not taken out of the list here, so the walk is not
        // disturbed.
        if (o->IsActive && o->Kind == kCursorType) o->IsDead = 1;
    }
}

}  // namespace

// Puts one particle at a random point 90 px from the heroine and turns it by half a circle, so
// that it heads inward to her while its alpha rises. At full charge it is larger and starts with
// speed 0. Several casts call this on every second frame of a charge.
void cPlayer::ChargeParticle(bool full) {
    const int angle = GetRandomInt(0, 65535);
    const float x = PrevX + 90 * GetCos(angle);
    const float y = PrevY + 90 * GetSin(angle);
    SpawnEffect({.x = x,
                 .y = y,
                 .kind = EffectKind::VariantParticle,
                 .speed = full ? 0.0f : 1.0f,
                 .angle = angle + 0x8000,
                 .alpha = 10,
                 .alphaStep = 8,
                 .scale = full ? 0.8f : 0.5f});
}

// One widening ring plus the given number of sparks in random directions. Callers must make sure
// it runs once per charge, as nothing here remembers that it has.
void cPlayer::FullChargeBurst(int sparks) {
    SpawnEffect({.x = PrevX,
                 .y = PrevY,
                 .kind = EffectKind::GlowRing,
                 .speed = 3,
                 .alpha = 220,
                 .alphaStep = -8,
                 .scale = 0.2f});
    for (int i = 0; i < sparks; ++i)
        SpawnEffect({.x = PrevX,
                     .y = PrevY,
                     .kind = EffectKind::VariantParticle,
                     .speed = 2,
                     .angle = GetRandomInt(0, 65535),
                     .alpha = 220,
                     .alphaStep = -5,
                     .scale = 0.7f});
}

// Driven by how long the button has been held: 1 is the press, 2 and more the draw, 0 the release
// that shoots. CastState 1 means the bow is drawn, and CastFrame counts the held frames after the
// press; their number picks speed, strength and recovery of the arrow.
void cPlayer::CastMagicalArrow() {
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    const int f = Facing();
    if (counter == 1) {
        // A press during the cooldown is lost. Holding on does not start the draw later, since
        // only a count of 1 can.
        if (CastState != 0 || SelectedCooldown() > 0) return;
        PlaySeWithCooldown(kArrowSound);
        CastState = 1;
        ActionState = 62 + f;
        return;
    }
    if (CastState != 1) return;
    if (counter >= 2) {
        ++CastFrame;
        // Renewed on each held frame, so the lock lasts as long as the draw does and runs out
        // shortly after.
        ActionLockTime = 3;
        ActionState = 62 + f;
        if (CastFrame % 2 == 0) ChargeParticle(CastFrame > kArrowFullCharge);
        // First true at frame 210 (210 / 15 = 14), the frame at which the shot's strength reaches
        // its cap of 15 in the last tier below. ChargeReady keeps the burst from repeating.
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
    SpawnEffect(
        {.x = PrevX + 10 - 90 * static_cast<float>(f), .y = PrevY - 90, .kind = EffectKind::ChargeFlare});
    CastFlash();
    PlayVoice(kCastVoice);
    if (g_SeArrow != nullptr) g_SeArrow->Play();
    const bool doubled = Doubled(MagicalArrow);
    const float d = MagicDamage[MagicalArrow];
    const int n = CastFrame;
    // Values for a draw of 1 to 4 frames: the weakest arrow, the longest recovery and, with
    // extraSpeed 0, no second arrow.
    float speed = 5, c = 1, extraSpeed = 0;
    int lock = 25;
    if (n >= 5 && n <= 10) {
        speed = 7;
        c = d;
        extraSpeed = 3;
        lock = 12;
    } else if (n >= 11 && n <= 38) {
        // Integer steps: speed goes from 10 at frame 11 to 12 at frame 38, and the strength from d
        // to d + 2.
        speed = static_cast<float>(n / 10 + 9);
        c = static_cast<float>(n / 16) + d;
        extraSpeed = 6;
        lock = 6;
    } else if (n >= 39) {
        // Speed starts at 13 on frame 39 and reaches 20 at frame 88. The strength starts at 3 and
        // takes until frame 210 to reach 15; d counts in this tier only when the magic is doubled.
        speed = static_cast<float>(std::min(20, n / 8 + 9));
        c = static_cast<float>(std::min(15, n / 15 + 1));
        if (doubled) c += 1 + d;
        extraSpeed = 7;
        lock = 3;
    }
    const float x = PrevX, y = PrevY - 19 * g;
    const float angle = static_cast<float>(f * 0x8000);
    cCharacterManagerObj.CreatePlayerShot(x, y, MagicalArrow, speed, angle, c);
    // The second arrow leaves from the same point with its own speed and a fixed strength of 1,
    // whatever the charge.
    if (doubled && extraSpeed > 0)
        cCharacterManagerObj.CreatePlayerShot(x, y, MagicalArrow, extraSpeed, angle, 1);
    ActionLockTime = lock;
    // Body lock and cooldown share the tier's value, so a longer draw is followed by a quicker
    // recovery: 25 frames after a tap, 3 after a full draw.
    SelectedCooldown() = lock;
    // The press does not clear CastFrame, so this zero is what makes the next draw start from
    // nothing.
    CastFrame = 0;
    CastState = 0;
    ChargeReady = 0;
}

// Press, hold and release as with the bow, but while the button is held the direction buttons turn
// MagicAimAngle and a cursor object shows it. The release shoots along that angle rather than
// along her facing. The state is cleared at the end for both a shot and an early release.
void cPlayer::CastChargeWater() {
    CharacterManager& cm = cCharacterManagerObj;
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    const int f = Facing();
    if (counter == 1 && CastState == 0 && SelectedCooldown() <= 0) {
        CastPose();
        CastState = 1;
        CastFrame = 0;
        // The starting aim: Up goes before Down, and with neither held it is the way she faces.
        // Angles grow clockwise on screen, so 0xC000 is up and 0x4000 down.
        if (ButtonHeld(eKeySlot::Up)) {
            MagicAimAngle = 0xC000;
        } else if (ButtonHeld(eKeySlot::Down)) {
            MagicAimAngle = 0x4000;
        } else {
            MagicAimAngle = f == 1 ? 0x8000 : 0;
        }
        cm.SpawnObject({.x = PrevX + kCursorDistance * GetCos(MagicAimAngle),
                        .y = PrevY + kCursorDistance * GetSin(MagicAimAngle),
                        .type = kCursorType,
                        .angle = static_cast<float>(ReturnAngle),
                        .startActive = 1.0f});
    }
    if (CastState != 1) return;
    // The press frame comes through here too, so CastFrame is already 1 on it, one ahead of the
    // bow's count.
    if (counter >= 1) {
        ++CastFrame;
        ActionLockTime = 3;
        ActionState = 46 + f;
        if (CastFrame % 2 == 0) ChargeParticle(CastFrame > kWaterFullCharge);
        MagicAimAngle = SteerAim(MagicAimAngle);
        MoveCursors(PrevX, PrevY, MagicAimAngle);
        // Zero to half a turn from straight down covers the left half of the circle. Both
        // verticals belong to it, so straight up and straight down use pose 29.
        const int left = MagicAimAngle - 0x4000;
        ActionState = left >= 0 && left <= 32768 ? 29 : 28;
        // First true at frame 182 (182 / 14 = 13), when the strength below reaches its cap of 14.
        if (CastFrame / 14 > 12 && !ChargeReady) {
            ChargeReady = 1;
            FullChargeBurst(6);
        }
        return;
    }
    if (CastFrame > 2) {
        RemoveCursors();
        CastPose();
        PlayVoice(kCastVoice);
        CastFlash();
        // The spray grows with the charge: 4 pieces after 10 frames, 14 after 60.
        const int fx = CastFrame / 5 + 2;
        for (int i = 0; i < fx; ++i) {
            SpawnEffect({.x = PrevX + 20 - 40 * static_cast<float>(f),
                         .y = PrevY - 10,
                         .kind = EffectKind::FlatShard,
                         .speed = 6,
                         .angle = MagicAimAngle});
        }
        PlaySound(g_SeArrow);
        const bool doubled = Doubled(ChargeWater);
        const float d = MagicDamage[ChargeWater];
        const int n = CastFrame;
        // Values for 3 to 15 frames of charge: the slowest jet with the bare magic damage and the
        // longest recovery.
        float speed = 9, c = d;
        int lock = 20;
        if (n >= 16 && n <= 60) {
            // Speed runs from 17 to 22 and the strength from d to d + 3 over this tier.
            speed = static_cast<float>(n / 10 + 16);
            c = static_cast<float>(n / 17) + d;
            lock = 10;
        } else if (n >= 61) {
            // Speed carries on from 22 at frame 61 to 40 at frame 240. A doubled magic adds 5 to
            // the speed and d to the strength instead of a second shot.
            speed = static_cast<float>(std::min(40, n / 10 + 16) + (doubled ? 5 : 0));
            c = static_cast<float>(std::min(14, n / 14 + 1)) + (doubled ? d : 0.0f);
            lock = 5;
        }
        const float g = static_cast<float>(g_GameState.GravitySign);
        cm.CreatePlayerShot(PrevX, PrevY - 19 * g, ChargeWater, speed, static_cast<float>(MagicAimAngle), c);
        ActionLockTime = lock;
        SelectedCooldown() = lock;
    } else if (CastFrame >= 1) {
        // Let go on the first or second frame: no shot and no cooldown.
        RemoveCursors();
        // The pose numbers used here are an even base plus the facing, so the low bit alone leaves
        // the base pose 0 or 1 on the same side: 29 becomes 1.
        ActionState &= 1;
        GravityScale = 1.0f;
        AnimCounter = 0;
    }
    ChargeReady = 0;
    CastFrame = 0;
    CastState = 0;
}

// CastState is the stage: 1 raising, 2 charging, 3 full charge, 4 the swing, 5 the charged swing.
// CastFrame restarts with each stage, while CastTimer runs on from the press until the swing
// begins and sets its strength. The stages must be left through their own branches, since the
// frame tests expect CastFrame to start again from 0.
void cPlayer::CastMagicalAxe() {
    CharacterManager& cm = cCharacterManagerObj;
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    const int f = Facing();
    const float ff = static_cast<float>(f);
    const float g = static_cast<float>(g_GameState.GravitySign);
    if (counter == 1 && CastState == 0 && SelectedCooldown() <= 0) {
        CastState = 1;
        CastFrame = 0;
        CastTimer = 0;
        ActionState = 72 + f;
        ActionLockTime = 60;
        SelectedCooldown() = 60;
    }
    if (CastState <= 0) return;
    // Counted before the switch, so a stage sees 1 on its first call; the swing's first shot
    // depends on that.
    ++CastFrame;
    if (CastState <= 3) {
        CastTimer = std::min(CastTimer + 1, kAxeChargeMax);
        // The timer holds 151 for a single frame before it stays at 152, so the burst cannot
        // repeat. That is 24 frames of raising, 64 of charging and 63 of stage 3: one frame before
        // a release counts as charged.
        if (CastTimer == kAxeChargeMax - 1) FullChargeBurst(15);
    }
    const bool doubled = Doubled(MagicalAxe);
    const float d = MagicDamage[MagicalAxe];
    switch (CastState) {
        case 1:  // raising
            // The button is not looked at while the axe goes up. Letting go here takes effect in
            // the next stage.
            if (CastFrame == 24) {
                CastState = 2;
                CastFrame = 0;
                ActionState = 74 + f;
            }
            return;
        case 2:  // charging; a release before frame 32 swings at 32
            ActionLockTime = 10;
            // Only the current state of the button counts: let go and pressed again before frame
            // 32, the charge simply goes on.
            if (counter == 0) {
                if (CastFrame >= 32) {
                    CastState = 4;
                    CastFrame = 0;
                }
            } else if (CastFrame == 64) {
                CastState = 3;
                ActionState = 76 + f;
                CastFrame = 0;
            } else if (CastFrame % 2 == 0) {
                ChargeParticle(false);
            }
            return;
        case 3:  // full charge
            ActionLockTime = 10;
            if (counter == 0) {
                // Under 64 frames in this stage a release gives the ordinary swing, though with
                // the strength gathered so far.
                CastState = CastFrame < 64 ? 4 : 5;
                CastFrame = 0;
            } else if (CastFrame % 2 == 0) {
                ChargeParticle(true);
            }
            return;
        case 4:
        case 5: {
            const bool charged = CastState == 5;
            ActionState = 78 + f;
            ActionLockTime = 6;
            // With the timer at its cap of 152 this is 10 + d, or 12 + d when doubled; the charged
            // swing adds 11. The earliest release, at timer 56, gives 3 + d.
            const float c =
                static_cast<float>(CastTimer / (doubled ? 12 : 15)) + d + (charged ? 11.0f : 0.0f);
            if (CastFrame == 1) cm.CreatePlayerShot(PrevX - 40 + 80 * ff, PrevY, MagicalAxe, 0, 0xC000, c);
            // The blow lands. Only the charged swing sends waves, one 110 px and one 130 px ahead
            // of her on the side she faces; the ordinary swing just shakes the camera, and less.
            if (CastFrame == 19) {
                PlaySeWithCooldown(kAxeSound);
                if (charged) {
                    cm.CreatePlayerShot(PrevX + 110 - 220 * ff, PrevY - 10 * g, kWeaponAxeWave, 100, 0, c);
                    cm.CreatePlayerShot(PrevX + 130 - 260 * ff, PrevY - 20 * g, kWeaponAxeWave, 0, 0, c);
                    g_Camera.StartShake(16, 12);
                } else {
                    g_Camera.StartShake(12, 6);
                }
            }
            // Doubled magic sends a second pair three frames later and 50 px further out. A
            // charged swing always has the timer at 152, so its strength is 21 + d + 18.
            if (charged && doubled && CastFrame == 22) {
                const float c2 = static_cast<float>(CastTimer / 7) + d + 18;
                cm.CreatePlayerShot(PrevX + 160 - 320 * ff, PrevY - 10 * g, kWeaponAxeWave, 100, 0, c2);
                cm.CreatePlayerShot(PrevX + 180 - 360 * ff, PrevY - 20 * g, kWeaponAxeWave, 0, 0, c2);
            }
            if (CastFrame > 37) ResetMagicAction();
            return;
        }
        default:
            return;
    }
}

// CastState is the number of the swing, 1 to 3. Each swing makes its shot on its first frame, and
// a fresh press inside the window of the first or second swing queues the next. The third one
// lifts her and ends the chain.
void cPlayer::CastMagicalSword() {
    CharacterManager& cm = cCharacterManagerObj;
    const int counter = ButtonHoldFrames(eKeySlot::Magic);
    const int f = Facing();
    const float ff = static_cast<float>(f);
    if (counter == 1 && CastState == 0 && SelectedCooldown() <= 0) {
        PlaySound(g_SeTueswing);
        ComboQueued = 0;
        CastFrame = 0;
        ActionState = 66 + f;
        CastState = 1;
    }
    if (CastState < 1 || CastState > 3) return;
    // Steering toward the running speed, as on the ground.
    if (ButtonHeld(eKeySlot::Right)) {
        // A step that passes RunSpeed by no more than RunAccel is cut back to it. A greater speed
        // she already had, from a dash for instance, is left alone.
        if (Vx < RunSpeed) Vx += RunAccel;
        if (Vx >= RunSpeed && Vx <= RunSpeed + RunAccel) Vx = RunSpeed;
    } else if (ButtonHeld(eKeySlot::Left)) {
        if (Vx > -RunSpeed) Vx -= RunAccel;
        if (Vx >= -RunSpeed - RunAccel && Vx <= -RunSpeed) Vx = -RunSpeed;
    }
    ++CastFrame;
    if (CastState == 3) {
        const int g = g_GameState.GravitySign;
        ActionState = 70 + f;
        if (CastFrame == 1) {
            PlaySound(g_SeSword03);
            PlaySound(g_SeStardust);
            ActionLockTime = 27;
            // Out of water the combo sets no cooldown here, so it can start again as soon as it
            // ends.
            if (InWater) SelectedCooldown() = 55;
            // The fifth argument tells the shot which swing it belongs to: 0, 1 or 2.
            cm.CreatePlayerShot(PrevX - 10 + 20 * ff, PrevY, MagicalSword, 2, 2, 0);
        }
        // Standing still, she moves 2 px a frame toward her facing, 8 px over the four frames.
        if (CastFrame >= 2 && CastFrame <= 5 && Vx == 0) X += 2 - 4 * ff;
        if (CastFrame >= 7 && CastFrame <= 19) {
            // Set anew on each of these 13 frames, so gravity cannot slow the rise; the sign turns
            // it round under reversed gravity.
            Vy = static_cast<float>(-10 * g);  // the rising slash
            for (int kind : {120, 121}) {
                const int dx = f == 1 ? GetRandomInt(-90, -22) : GetRandomInt(20, 80);
                const int dy = GetRandomInt(-80, -40);
                // A quarter turn times the gravity sign points against the rise, so the pieces
                // stream away behind her.
                const int angle = g * 0x4000 + GetRandomInt(-1000, 1000);
                SpawnEffect({.x = PrevX + static_cast<float>(dx),
                             .y = PrevY + static_cast<float>(dy),
                             .kind = kind,
                             .speed = 17,
                             .angle = angle});
            }
        }
        if (CastFrame > 26) {
            ActionState &= 1;
            CastState = 0;
            CastFrame = 0;
            AnimCounter = 0;
        }
        return;
    }
    const bool second = CastState == 2;
    ActionState = (second ? 68 : 66) + f;
    if (CastFrame == 1) {
        if (second) PlaySound(g_SeSword02);
        ActionLockTime = second ? 27 : 20;
        cm.CreatePlayerShot(PrevX - 10 + 20 * ff, PrevY, MagicalSword, 2, second ? 1.0f : 0.0f, 0);
    }
    const int windowStart = second ? 9 : 5, windowEnd = second ? 26 : 20;
    // Only a new press counts, not a held button. The press that began the first swing cannot
    // queue the second, because CastFrame is 1 then and the window opens at 5.
    if (counter == 1 && CastFrame >= windowStart && CastFrame <= windowEnd) ComboQueued = 1;
    // A queued swing waits for frame 24 so the current one plays out. After a press at frame 25 or
    // 26 of the second swing, the third is set up on that same frame; with nothing queued the
    // combo ends at 27.
    if (ComboQueued && CastFrame >= 24) {
        CastState = second ? 3 : 2;
        ComboQueued = 0;
        CastFrame = 0;
    } else if (CastFrame >= 27) {
        ResetMagicAction();
    }
}
