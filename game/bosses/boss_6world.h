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
