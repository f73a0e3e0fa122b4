// The world-6 boss's attacks of phases 0 and 1: star rain, bubbles, wind rows, thunder, jellyfish, the
// water ball and the sword; crossing winds, the wall run with its shot fans, brake crystals, screw lasers
// and birds.
#include <algorithm>
#include <cmath>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/bosses/boss_6world.h"
#include "game/bosses/boss_6world_kit.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_recipes.h"
#include "game/player/player.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

using namespace coela;

namespace {

// The eight (or fourteen) wind rows from one edge: y from `top` down in steps of 50.
void WindRows(bool fromLeft, float top, int rows, float speed, float param2) {
    // Only x follows the view; the heights are fixed map positions. `top` is the largest y and the
    // rows climb from it: 8 rows from 1960 end at 1610, 14 rows from 1200 end at 550. Angle 32768
    // is half a turn, so rows from the right edge blow left.
    const float x = fromLeft ? g_GameState.ViewLeft : g_GameState.ViewRight;
    const float angle = fromLeft ? 0.0f : 32768.0f;
    for (int k = 0; k < rows; ++k)
        Make(x, top - 50.0f * static_cast<float>(k), kWindType, 1, speed, angle, param2);
}

}  // namespace

// Runs on every frame of Action1_8's swing step and mixes two clocks: the blade's hit test follows
// AnimFrame, which Draw advances, while the push and its rings follow Frame. Changing the picture
// timing in Draw moves the hits but not the push.
void Boss_6World::SwordSwing() {
    // Reach in front of her by the blade's frame 3-7.
    static const float kReach[5] = {20, 36, 33, 59, 59};
    const int f = Facing();
    // The range 3-7 must match the five entries of kReach, which is indexed with AnimFrame - 3.
    if (InPose(ePose::Sword) && AnimFrame >= 3 && AnimFrame <= 7) {
        const float reach = kReach[AnimFrame - 3];
        const float x = g_Player.X, y = g_Player.Y;
        // The reach extends only to the side she faces. With DrawX 500, facing 1 and picture 6
        // (reach 59) it covers x 441 to 500.
        const bool inFront = f == 0 ? DrawX <= x && x <= DrawX + reach : DrawX - reach <= x && x <= DrawX;
        // Tested again on each frame while pictures 3-7 last, so one swing can call TakeHit
        // several times.
        if (inFront && DrawY - 5 <= y && y <= DrawY + 30) g_Player.TakeHit(1);
    }
    // The push works in all directions within 160 px, unlike the blade, and comes once, after the
    // 44 drawings of the swing. It is skipped while Returning is set.
    if (AtFrame(55) && GetDistanceToPlayer(true) <= 160 && g_Player.Returning == 0) {
        PlaySoundCooled(g_SeBane, 21, 3);
        const int a = GetAngleToPlayer(true);
        g_Player.BlowAway(a, 25, 20);
        // The flash sits at her radius on the side of the heroine and is turned back towards her.
        SpawnEffect({.x = DrawX + Radius * GetCos(a),
                     .y = DrawY + Radius * GetSin(a),
                     .kind = EffectKind::BounceFlash,
                     .angle = a + 0x8000});
        const float r = Radius - 20;
        // Fourteen particles leave one point 20 px inside her radius, at speeds 13 to 22 and
        // within 6000 units (about 33 degrees) to either side of the push.
        for (int k = 0; k < 14; ++k) {
            const float speed = static_cast<float>(13 + RandomBelow(10));
            const int angle = a - 6000 + RandomBelow(12001);
            SpawnEffect({.x = DrawX + r * GetCos(a),
                         .y = DrawY + r * GetSin(a),
                         .kind = EffectKind::VariantParticle,
                         .speed = speed,
                         .angle = angle});
        }
    }
    // The multiples of 3 in this range are 51, 54, 57 and 60, so four rings frame the push on
    // frame 55.
    if (Frame >= 50 && Frame <= 62 && Frame % 3 == 0)
        FadingGlowRing(DrawX, DrawY, 0.3f, 15);  // the wind push
}

// ---- phase 0 -------------------------------------------------------------------------------------------

void Boss_6World::Action1_1() {
    HurtsPlayer = 0;
    // The walk is chosen once and kept. If she is exactly level in x with the heroine, Vx stays at
    // the 0 that SelectAction set.
    if (AtFrame(1)) {
        if (g_Player.PrevX > DrawX) {
            SetPose(ePose::Move, 0);
            Vx = 2.0f;
        } else if (g_Player.PrevX < DrawX) {
            SetPose(ePose::Move, 1);
            Vx = -2.0f;
        }
        // She only ever sinks here; with the heroine above, she keeps her height.
        if (g_Player.PrevY > DrawY) Vy = 2.0f;
        RaiseDamageMultiplier(0.02f);
    }
    // A stun gauge past 1/1.8 of its threshold cuts the wait short: with a threshold of 90 that is
    // 50. It is checked on each frame from 60 on, so a gauge that fills later still counts. The
    // pick is the sword, the bubbles or the thunder, one in three each, whatever the distance.
    if (Frame >= 60 && StunGauge >= StunThreshold[PhaseSlot()] / 1.8f) {
        Vx = Vy = 0;
        static const int kPicks[3] = {8, 3, 5};
        SelectAction(1, kPicks[RandomBelow(3)]);
    } else if (Frame >= 130) {
        Vx = Vy = 0;
        // The sword (8) joins the draw only when the heroine is within 160 px.
        SelectRandomAction(1, 2, GetDistanceToPlayer(false) <= 160 ? 8 : 7);
    }
}

// Rise, slow down, then rain. The speed built up in the first step decides how long the second one
// lasts, because the rain waits until she has stopped rising.
void Boss_6World::Action1_2() {
    if (State == kStarRise) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.02f);
            Medals = 38;
            Vx = 0;
        }
        if (Frame >= 30) {
            // Applied on frames 30 to 50, 21 times, which brings Vy from 0 to about -4.2. Step
            // leaves the speeds alone, so the next step starts with it.
            Vy -= 0.2f;
            if (DrawX > g_Player.PrevX) {
                SetPose(ePose::Raise, 0);
                Vx = -0.1f;
            } else {
                SetPose(ePose::Raise, 1);
                Vx = 0.1f;
            }
        }
        if (Frame >= 50) {
            PlayCoelaVoice(17);
            PlaySound(g_SeStardust);
            Step(kStarSlow);
        }
        return;
    }
    if (State == kStarSlow) {
        // At 0.05 a frame, -4.2 takes about 84 frames to run out. The cap at 0 keeps her from
        // sinking and makes the test below end the step.
        Vy = std::min(Vy + 0.05f, 0.0f);
        Vx = Settle(Vx, 0.05f, 0.1f);
        if (Vy < 0) return;
        // There is no return after this, so the rain code below runs in the same call with Frame 0
        // and drops the first star at once.
        Step(kStarRain);
        SetPose(ePose::Cast, Facing());
        PlaySoundCooled(g_SeStardust, 61, 14);
    }
    // Step 2: a star every 4th frame from the frame she stops rising, 43 in all.
    if (Frame % 4 == 0 && Frame <= 168) {
        // Stars start up to 900 px to either side of her, above the view. Their angle is straight
        // down (16384) give or take 2000 units, about 11 degrees.
        const float x = DrawX - 900 + 1800 * RandomUnit();
        const float speed = 3 + 4 * RandomUnit();
        const float angle = static_cast<float>(14384 + RandomBelow(4001));
        Shot(x, g_GameState.ViewTop - 60, kStraight, 46, speed, angle, 0, 0, 0, 0);
    }
    if (AtFrame(170)) SelectAction(1, 1);
}

void Boss_6World::Action1_3() {
    switch (State) {
        case kBubblesReady:
            // This step lasts a single frame: it sets up the pose and hands over at once.
            if (AtFrame(1)) {
                Vx = 0;
                Aura();
                SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
                Medals = 31;
                Step(kBubbles);
            }
            break;
        case kBubbles:
            // Thirty frames of 0.1 give Vy -3.0, and the 0.05 a frame from frame 31 uses that up
            // by frame 90, when the step ends. The later steps don't touch Vy, so a shorter step
            // would leave her drifting upward.
            if (Frame <= 30) Vy -= 0.1f;
            if (AtFrame(30)) {
                SetColor(255, 255, 255);
                SavedAngle = static_cast<float>(GetAngleToPlayer(false));
                SetPose(ePose::Cast, Facing());
                PlayCoelaVoice(9);
            }
            if (Frame > 30) Vy = std::min(Vy + 0.05f, 0.0f);
            // Volleys on frames 40, 45, 50, 55, 60 and 65, each two bubbles in opposite
            // directions. The aim is taken once on frame 30 and turned by 5000 units (about 27
            // degrees) after each volley, so only the first pair lies on the line to the heroine.
            if (Frame >= 40 && Frame <= 65 && Frame % 5 == 0) {
                PlaySoundCooled(g_SeBubble, 62, 6);
                Make(DrawX, DrawY - 20, kBubbleType, 0, 3.0f, SavedAngle);
                Make(DrawX, DrawY - 20, kBubbleType, 0, 3.0f, SavedAngle + 0x8000);
                SavedAngle += 5000;
            }
            if (Frame >= 90) Step(kBigBubbles);
            break;
        case kBigBubbles:
            // Unlike the small bubbles, each big one is aimed afresh at the heroine.
            if (AtFrame(20, 30, 40)) {
                PlaySoundCooled(g_SeBubble, 62, 6);
                Make(DrawX, DrawY - 20, kBigBubbleType, 0, 4.0f, static_cast<float>(GetAngleToPlayer(false)));
            }
            if (Frame >= 80) Step(kBubblesOver);
            break;
        default:
            SelectAction(1, 1);
            break;
    }
}

void Boss_6World::Action1_4() {
    switch (State) {
        case kWindRowsReady:
            if (AtFrame(1)) {
                Vx = 0;
                SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
                Medals = 2;
                Aura();
                PlayCoelaVoice(11);
                Step(kWindRows);
            }
            break;
        case kWindRows: {
            // Read before the pose changes and passed to each of them, so her facing holds for the
            // whole cast. Both wind calls depend on it.
            const int f = Facing();
            if (AtFrame(10)) SetColor(244, 244, 244);
            if (AtFrame(20)) {
                SetPose(ePose::Cast, f);
                PlaySoundCooled(g_SeIce, 33, 15);
                // The first rows come from the edge behind her and blow the way she faces.
                WindRows(f == 0, 1960, 8, 5.0f, 170.0f);
            }
            if (AtFrame(70)) SetPose(ePose::Raise, f);
            if (AtFrame(150)) {
                PlaySoundCooled(g_SeIce, 33, 15);
                // The second rows come from the opposite edge at the same heights, 1960 to 1610.
                WindRows(f == 1, 1960, 8, 5.0f, 170.0f);
                SetPose(ePose::Cast, f);
                Step(kWindRowsOver);
            }
            break;
        }
        default:
            SelectAction(1, 1);
            break;
    }
}

void Boss_6World::Action1_5() {
    if (State == kThunderReady) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.03f);
            PlayCoelaVoice(16);
            Medals = 15;
            Vx = 0;
            // Nothing in this action clears Vy, so she sinks 1 px a frame through both steps until
            // SelectAction resets it.
            Vy = 1.0f;
            SetPose(ePose::Raise, g_Player.PrevX <= DrawX ? 1 : 0);
            AnimFrame = 0;
        }
        // Written again on each frame, which pulls the raised hand back to picture 1 instead of
        // letting Draw run through its loop of four.
        if (Frame >= 8) AnimFrame = 1;
        if (Frame >= 40) {
            SetColor(255, 255, 255);
            Step(kThunder);
            SetPose(ePose::Cast, Facing());
        }
        return;
    }
    // Each bolt starts above the x the heroine has on that very frame, so the second one is placed
    // anew.
    if (AtFrame(30, 120)) Make(g_Player.PrevX, g_GameState.ViewTop - 60, kThunderType, 0, 14.0f, 16384);
    if (Frame >= 140) SelectAction(1, 1);
}

void Boss_6World::Action1_6() {
    switch (State) {
        case kJellyfishWalk:
            if (AtFrame(1)) {
                Aura();
                Medals = 18;
                // She backs away from the heroine: with the heroine on the left she moves right,
                // and the other way round.
                if (DrawX > g_Player.PrevX) {
                    SetPose(ePose::Move, 0);
                    Vx = 2.0f;
                } else {
                    SetPose(ePose::Move, 1);
                    Vx = -2.0f;
                }
            }
            if (Frame > 40) {
                Step(kJellyfish);
                SetPose(ePose::Raise, Facing());
                PlayCoelaVoice(13);
            }
            break;
        case kJellyfish:
            Vx = 0;
            if (AtFrame(10)) SetColor(255, 255, 255);
            // True on frames 20, 60, 100, 140 and 180, which makes five pairs.
            if (Frame >= 20 && Frame <= 180 && Frame % 40 == 20) {
                PlaySoundCooled(g_SePuni, 25, 6);
                // Both sides use angle 0; the negative speed is what sends the right-hand one
                // inward. The pair starts 40 px outside the view, near her own height.
                Make(g_GameState.ViewLeft - 40, DrawY - 20, kJellyfishType, 0, 2.0f, 0);
                Make(g_GameState.ViewRight + 40, DrawY - 20, kJellyfishType, 0, -2.0f, 0);
            }
            if (Frame > 220) Step(kJellyfishOver);
            break;
        default:
            SelectAction(1, 1);
            break;
    }
}

void Boss_6World::Action1_7() {
    switch (State) {
        case kWaterBallWalk:
            if (AtFrame(1)) {
                PlayCoelaVoice(9);
                Aura();
                Medals = 37;
                Vx = DrawX > g_Player.PrevX ? -1.5f : 1.5f;
            }
            // The pose is derived from Vx, so it has to be set before Vx is cleared below; the
            // cast then takes over this facing.
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            if (Frame > 40) {
                Vx = 0;
                Step(kWaterBall);
                SetPose(ePose::Cast, Facing());
            }
            break;
        case kWaterBall:
            if (AtFrame(10)) SetColor(220, 220, 220);
            if (AtFrame(40)) {
                PlaySoundCooled(g_SeWater02, 27, 5);
                // The sideways value grows with the distance: a heroine 500 px to the right gives
                // 6.0, one 500 px to the left gives -6.0.
                Make(DrawX, DrawY - 20, kWaterBallType, 0, (g_Player.PrevX - DrawX) * 0.012f, -14.0f);
            }
            if (Frame >= 80) Step(kWaterBallOver);
            break;
        default:
            // Leads straight into the thunder instead of back to the decide action.
            SelectAction(1, 5);
            break;
    }
}

void Boss_6World::Action1_8() {
    if (State == kSwordApproach) {
        if (AtFrame(1)) {
            Aura();
            Medals = 4;
            Vx = g_Player.PrevX > DrawX ? 3.0f : -3.0f;
            Vy = DrawY > g_Player.PrevY ? -2.0f : 2.0f;
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        }
        if (AtFrame(20)) {
            SetColor(244, 244, 244);
            // Only the sideways approach stops here. Vy keeps its 2 px a frame through the swing
            // until SelectAction clears it.
            Vx = 0;
        }
        if (Frame > 40) {
            // Step comes before the pose because it resets AnimFrame: the swing has to start at
            // picture 0 for the blade's pictures 3-7 to be reached.
            Step(kSwordSwing);
            PlayCoelaVoice(1);
            SetPose(ePose::Sword, Facing());
            PlaySoundCooled(g_SeSword02, 37, 15);
        }
        return;
    }
    SwordSwing();
    // Has to stay later than frame 60, or the push and the last rings in SwordSwing would be cut
    // off.
    if (Frame >= 70) SelectAction(1, 1);
}

// ---- phase 1 -------------------------------------------------------------------------------------------

void Boss_6World::Action2_1() {
    HurtsPlayer = 0;
    if (AtFrame(1)) {
        // A heroine exactly level in x counts as left, so here she always walks.
        if (g_Player.PrevX > DrawX) {
            SetPose(ePose::Move, 0);
            Vx = 2.0f;
        } else {
            SetPose(ePose::Move, 1);
            Vx = -2.0f;
        }
        RaiseDamageMultiplier(0.02f);
    }
    // Only the crossing winds (2) or the wall run (3) are drawn. The rest of the phase is a fixed
    // chain: 2 leads to 3, then 4, 5, 6 and back to this action.
    if (Frame >= 60) SelectRandomAction(2, 2, 3);
}

void Boss_6World::Action2_2() {
    switch (State) {
        case kCrossingReady:
            if (AtFrame(1)) {
                Vx = 0;
                SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
                Medals = 2;
                Aura();
                Step(kCrossingWinds);
            }
            break;
        case kCrossingWinds: {
            const int f = Facing();
            if (AtFrame(10)) {
                SetPose(ePose::Cast, f);
                PlayCoelaVoice(11);
            }
            // From behind her, at heights 1200 up to 550.
            if (AtFrame(20)) WindRows(f == 0, 1200, 14, 2.0f, 790.0f);
            if (AtFrame(100)) SetPose(ePose::Float, f);
            if (AtFrame(160)) SetPose(ePose::Raise, f);
            if (AtFrame(220)) {
                SetColor(220, 220, 220);
                SetPose(ePose::Cast, f);
            }
            if (AtFrame(250)) {
                // From the front, at heights 640 up to -10. Together the two casts cover the full
                // span, overlapping between 550 and 640.
                PlaySoundCooled(g_SeMagicWindSlash, 51, 6);
                WindRows(f == 1, 640, 14, 2.0f, 680.0f);
            }
            if (Frame >= 390) Step(kCrossingOver);
            break;
        }
        default:
            SelectAction(2, 3);
            break;
    }
}

void Boss_6World::Action2_3() {
    const float prevY = g_Player.PrevY;
    switch (State) {
        case kWallRunStart:
            // She runs away from the heroine, towards the wall on her own side.
            Vx = RightOfHer() ? 4.0f : -4.0f;
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            Step(kWallRun);
            Medals = 39;
            break;
        case kWallRun: {
            // Cleared on each frame of the run, so ShotFans starts counting from 0 at the wall.
            WorkCount = 0;
            const float width = static_cast<float>(g_Map.WidthPx);
            // Within 80 px of either wall the run ends and she turns to face into the arena: 1 at
            // the right wall, 0 at the left.
            if (X > width - 80) {
                Step(kShotFans);
                SetPose(ePose::Raise, 1);
            } else if (X < 80) {
                Step(kShotFans);
                SetPose(ePose::Raise, 0);
            }
            Vy = SteerIntoBand(DrawY, Vy, prevY - 2, prevY + 6, 4, 0.8f, 1.0f);
            break;
        }
        case kShotFans:
            Vx = 0;
            // ShotFans sets Frame back to 0 after each fan, so this alternates: she follows the
            // heroine's height for 65 frames, then steadies herself for the next fan.
            if (Frame <= 65)
                Vy = SteerIntoBand(DrawY, Vy, prevY - 8, prevY + 8, 4, 0.1f, 0.5f);
            else
                Vy = Settle(Vy, 0.2f, 0.5f);
            ShotFans();
            break;
        default:
            if (Frame >= 60) SelectAction(2, 4);
            break;
    }
}

void Boss_6World::ShotFans() {
    const int f = Facing();
    if (AtFrame(70)) {
        SetColor(220, 220, 220);
        Aura();
        SetPose(ePose::Cast, f);
    }
    if (Frame < 100) return;
    // Restarts only the frame count and stays in the same step, so the pose change on frame 70 and
    // the wait to frame 100 repeat for each fan.
    Frame = 0;
    ++WorkCount;
    // The first five fans use voice 0, the sixth and last voice 16.
    PlayCoelaVoice(WorkCount <= 5 ? 0 : 16);
    PlaySoundCooled(g_SeShotM2, 1, 5);
    // The side of x 1280 she is on sets the direction: left (32768) from the right side, right (0)
    // from the left.
    ActionWork[0] = DrawX > 1280 ? 32768 : 0;
    // All eight share one angle and differ only in starting speed, 0.5 up to 15.9, so they string
    // out along a line. They start 80 px behind her: at DrawX + 80 when she faces left.
    for (int i = 0; i < 8; ++i) {
        Shot(DrawX - 80 + 160.0f * static_cast<float>(f), DrawY, kAccelerating, 36,
             0.5f + 2.2f * static_cast<float>(i), static_cast<float>(ActionWork[0]), 0.01f, 240, 440, 1);
    }
    if (WorkCount >= 6) Step(kWallRunOver);
}

namespace {

// The hold of the crystals' cast: y kept within 545..575.
float HoldCrystalHeight(float y, float vy) {
    // Outside the band the old speed is ignored and she moves 4 px a frame; the band is 30 px
    // high, so she can't jump over it.
    if (y > 575) return -4.0f;
    if (y < 545) return 4.0f;
    return Settle(vy, 1.0f, 1.0f);
}

}  // namespace

void Boss_6World::Action2_4() {
    switch (State) {
        case kCrystalsGlide:
            Vy = HoldCrystalHeight(DrawY, Vy);
            // The window of 792 to 808 is wider than her 4 px step, so the glide can't overshoot
            // it and swing back and forth.
            if (DrawX > 808) {
                Vx = -4.0f;
                SetPose(ePose::Move, 1);
            } else if (DrawX < 792) {
                Vx = 4.0f;
                SetPose(ePose::Move, 0);
            } else {
                // Only x ends the glide. Her height may still be off, which is why the next step
                // goes on calling HoldCrystalHeight.
                Step(kCrystals);
                // Step leaves Vx as it was, so she keeps facing the way she came; if she was
                // already in place, Vx is 0 and she faces left.
                SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            }
            Medals = 18;
            break;
        case kCrystals: {
            Vx = 0;
            Vy = HoldCrystalHeight(DrawY, Vy);
            const int f = Facing();
            if (AtFrame(1)) {
                SetPose(ePose::Raise, f);
                Aura();
                SetColor(220, 220, 220);
                PlayCoelaVoice(9);
            }
            if (AtFrame(55)) SetPose(ePose::Cast, f);
            if (AtFrame(70)) {
                PlaySoundCooled(g_SeBubble, 31, 7);
                RaiseDamageMultiplier(0.02f);
                // Fixed map positions, mirrored around the x of 800 where she stands: 320 px to
                // either side at y 480, and 560 px at y 880.
                Make(480, 480, kCrystalType, 0, 0, 0);
                Make(1120, 480, kCrystalType, 0, 0, 0);
                Make(240, 880, kCrystalType, 0, 0, 0);
                Make(1360, 880, kCrystalType, 0, 0, 0);
            }
            if (AtFrame(140)) SetPose(ePose::Float, f);
            if (Frame >= 240) Step(kCrystalsOver);
            break;
        }
        default:
            SelectAction(2, 5);
            break;
    }
}

void Boss_6World::Action2_5() {
    switch (State) {
        case kLasersRaise:
            if (AtFrame(10)) SetPose(ePose::Raise, Facing());
            if (Frame >= 30) {
                Step(kLasers);
                Medals = 13;
            }
            break;
        case kLasers:
            if (AtFrame(1)) {
                Aura();
                SetColor(220, 220, 220);
                PlayCoelaVoice(17);
            }
            if (AtFrame(10)) SetPose(ePose::Cast, Facing());
            if (AtFrame(30)) {
                PlaySoundCooled(g_SeFreeze, 22, 8);
                // Two lasers from one fixed map point, half a turn apart. Her own position plays
                // no part.
                Make(840, 560, kScrewLaserType, 0, 53.0f, 0, 30.0f);
                Make(840, 560, kScrewLaserType, 1, 53.0f, 32768, 30.0f);
            }
            // The lasers are made on frame 30, so she waits another 1230 frames before the birds
            // follow.
            if (Frame >= 1260) Step(kLasersOver);
            break;
        default:
            SelectAction(2, 6);
            break;
    }
}

void Boss_6World::Action2_6() {
    switch (State) {
        case kBirdsWalk:
            if (AtFrame(1)) {
                Aura();
                // One random bit picks the side, so the walk is left or right with equal chance,
                // wherever the heroine is.
                Vx = (NextRandom() & 2u) == 0 ? 2.0f : -2.0f;
                SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
                Medals = 40;
            }
            if (Frame >= 60) {
                Step(kBirds);
                Vx = 0;
                SetPose(ePose::Raise, 1);
                PlayCoelaVoice(13);
            }
            break;
        case kBirds:
            if (AtFrame(30)) {
                SetColor(255, 255, 255);
                SetPose(ePose::Cast, 1);
            }
            if (AtFrame(60)) {
                PlaySoundCooled(g_SePuni, 25, 6);
                // Three directions a third of a turn apart (65536 / 3 is about 21845); 65535 is
                // practically angle 0.
                for (float angle : {21845.0f, 43690.0f, 65535.0f})
                    Make(DrawX, DrawY, kBirdType, 3, 2.0f, angle);
            }
            if (AtFrame(180)) SetPose(ePose::Float, 1);
            // The birds get 980 frames from their release before the chain returns to the decide
            // action.
            if (Frame >= 1040) Step(kBirdsOver);
            break;
        default:
            SelectAction(2, 1);
            break;
    }
}
