// Classes (type ids): Boss_6World (261, boss slot).
// The world-6 boss Coela (factory id 261), the last boss: a floating spell caster fought in four phases
// that climb the last stage. She walks the heroine in, talks, summons shots, winds, crystals, fish and
// lasers, flips gravity, rebuilds the arena higher up at every phase end, ends in a last stand of five
// bullet spirals, and after her defeat talk records the last progress flags and hands over to area 5.
#pragma once

#include <cstdint>

#include "game/bosses/talking_boss.h"

// Param is the corner of the corner casts (Corner()): 0 top left, 1 top right, 2 bottom left (3, bottom
// right, is never drawn).
class Boss_6World : public cTalkingBoss {
public:
    // Her poses: Dir = pose + facing.
    enum class ePose : int {
        Float = 0,
        Move = 2,
        Cast = 4,
        Raise = 6,
        Chant = 8,
        Sword = 10,  // the swing; her drawing sets Float again when it is over
        Hurt = 12,
        Stunned = 16,
    };

    Boss_6World();

    void Act() override {}  // never in the object list
    void CheckCollision() override;
    void Draw() override;
    void LoadParameters() override;
    void SelectAction(int set, int number) override;
    void SelectRandomAction(int set, int low, int high) override;
    void UpdateBoss() override;

    // Phase 0.
    void Action1_1() override;  // decide
    void Action1_2() override;  // star rain
    void Action1_3() override;  // bubbles
    void Action1_4() override;  // wind rows
    void Action1_5() override;  // thunder
    void Action1_6() override;  // jellyfish
    void Action1_7() override;  // water ball
    void Action1_8() override;  // sword
    // Phase 1.
    void Action2_1() override;  // decide
    void Action2_2() override;  // crossing winds
    void Action2_3() override;  // wall run and shot fans
    void Action2_4() override;  // brake crystals
    void Action2_5() override;  // screw lasers
    void Action2_6() override;  // birds
    // Phase 2.
    void Action3_1() override;  // centre
    void Action3_2() override;  // gravity
    void Action3_3() override;  // reflecting shot
    void Action3_4() override;  // broken ring
    void Action3_5() override;  // wind wall
    void Action3_6() override;  // corner crystals
    void Action3_7() override;  // corner homing shot
    // Phase 3.
    void Action4_1() override;  // gravity
    void Action4_2() override;  // spray
    void Action4_3() override;  // damage chains
    void Action4_4() override;  // fish schools
    void Action4_8() override;  // last stand
    void PhaseEnd1() override;
    void PhaseEnd2() override;
    void PhaseEnd3() override;
    void PhaseEnd4() override;

    void Intro();
    void Result() override;

    uint8_t HintShown = 0;     // the gravity hint balloon came once in this fight
    int SpiralAngles[2] = {};  // the fourth and fifth spirals of the last stand

    float SavedAngle = 0;  // the bubbles' aim, kept between frames
    int WorkCount = 0;     // volleys of the shot fans

private:
    // What State holds while each action runs: the number of its step (Step()); every action starts at 0
    // and the numbers stay fixed. A step past the last one named ends the action.
    // Action1_2, the star rain.
    enum eStarRainStep : int { kStarRise = 0, kStarSlow = 1, kStarRain = 2 };
    // Action1_3, the bubbles.
    enum eBubblesStep : int { kBubblesReady = 0, kBubbles = 1, kBigBubbles = 2, kBubblesOver = 3 };
    // Action1_4, the wind rows.
    enum eWindRowsStep : int { kWindRowsReady = 0, kWindRows = 1, kWindRowsOver = 2 };
    // Action1_5, the thunder.
    enum eThunderStep : int { kThunderReady = 0, kThunder = 1 };
    // Action1_6, the jellyfish.
    enum eJellyfishStep : int { kJellyfishWalk = 0, kJellyfish = 1, kJellyfishOver = 2 };
    // Action1_7, the water ball.
    enum eWaterBallStep : int { kWaterBallWalk = 0, kWaterBall = 1, kWaterBallOver = 2 };
    // Action1_8, the sword.
    enum eSwordStep : int { kSwordApproach = 0, kSwordSwing = 1 };
    // Action2_2, the crossing winds.
    enum eCrossingStep : int { kCrossingReady = 0, kCrossingWinds = 1, kCrossingOver = 2 };
    // Action2_3, the wall run and the shot fans.
    enum eWallRunStep : int { kWallRunStart = 0, kWallRun = 1, kShotFans = 2, kWallRunOver = 3 };
    // Action2_4, the brake crystals.
    enum eCrystalsStep : int { kCrystalsGlide = 0, kCrystals = 1, kCrystalsOver = 2 };
    // Action2_5, the screw lasers.
    enum eLasersStep : int { kLasersRaise = 0, kLasers = 1, kLasersOver = 2 };
    // Action2_6, the birds.
    enum eBirdsStep : int { kBirdsWalk = 0, kBirds = 1, kBirdsOver = 2 };
    // Action3_2 and Action4_1, the gravity cast.
    enum eGravityStep : int { kGravityCast = 0, kGravityOver = 1 };
    // Action3_3, the reflecting shot.
    enum eReflectingStep : int { kReflectingGlide = 0, kReflectingShot = 1 };
    // Action3_4, the broken ring.
    enum eBrokenRingStep : int { kRingHover = 0, kBrokenRing = 1 };
    // Action3_5, the wind wall.
    enum eWindWallStep : int { kWindWallApproach = 0, kWindWall = 1, kWindWallOver = 2 };
    // Action3_6 and Action3_7, the corner casts.
    enum eCornerStep : int { kCornerReady = 0, kCornerGlide = 1, kCornerCast = 2 };
    // Action4_2, the spray.
    enum eSprayStep : int { kSprayGlide = 0, kSpray = 1, kSprayOver = 2 };
    // Action4_3, the damage chains.
    enum eChainsStep : int { kChainsGlide = 0, kChainsRaise = 1, kChains = 2 };
    // Action4_4, the fish schools.
    enum eFishStep : int { kFishGlide = 0, kFishChant = 1, kFish = 2 };
    // Action4_8, the last stand.
    enum eLastStandStep : int { kLastStandWay = 0, kLastStandVolleys = 1 };
    // PhaseEnd1: the rise over the water, then the star cannons and the refill.
    enum ePhaseEnd1Step : int { kPhaseEnd1Rise = 0, kPhaseEnd1Refill = 1 };

    struct stCornerCast;
    struct stLiftPhaseEnd;
    int& Corner() { return Param; }
    // Step `step` from its first frame: State, Frame, AnimCounter and AnimFrame.
    void Step(int step);
    void Aura() { SetAura(90, 7, 0, 150, 1.0f); }
    bool RightOfHer() { return IsRightOfPlayer(false); }
    // True (and the last stand selected) once HP is below the phase's max HP / 1.8.
    bool LastStandDue();
    void GravityCast();
    void CornerGlide();
    void SwordSwing();
    // Step 2 of Action2_3 from its frame 70: the cast pose, then a fan of eight shots every 100 frames, six
    // fans in all.
    void ShotFans();
    // Action3_6 and Action3_7: the glide to a corner, the raised hand, the cast.
    void CornerCast(const stCornerCast& cast);
    // PhaseEnd2 and PhaseEnd3: the refill, the rising water and the lights, then the next phase.
    void LiftPhaseEnd(const stLiftPhaseEnd& end);
    // The last stand (Action4_8): the way to the centre (true once she stands there, or after frame 420),
    // then every frame the volleys: the aura, the timed gravity flips and the five spirals with the bubbles,
    // water balls and chains between them.
    bool LastStandArrived();
    void LastStandVolleys();
    void LastStandGravity();
    void LastStandSpirals();
};
