// Classes (type ids): Boss_1World (251, boss slot).
// The world-1 boss Marin (factory id 251): a walk-in and an intro talk, two phases of rain, jellyfish and
// water attacks, a defeat talk and the result that records the world and sends the run back to the start.
// Her parasol throws back falling jellyfish and spike balls, and the arena's water slowly sinks while her
// rain raises it.
#pragma once

#include "game/bosses/sister_poses.h"
#include "game/bosses/talking_boss.h"

class cEnemyObjectBase;

class Boss_1World : public cTalkingBoss {
public:
    // The steps (State) of its actions, by action.
    // The rain of jellyfish (Action1_3): the side the line steps toward.
    enum eRainStep : int {
        kRainLeftward = 0,  // it stood right of her: from the view's right edge, 120 px left each time
        kRainRightward = 1,
    };
    // The flights (Action1_2, Action2_6).
    enum eFlightStep : int {
        kFlightStart = 0,
        kFlightRight = 1,  // up to the right, from the left half
        kFlightLeft = 2,
        kFlightDescend = 4,  // slows and sinks until it lands
    };
    // The flood (Action2_7).
    enum eFloodStep : int {
        kFloodGather = 0,  // 120 frames to the centre
        kFloodSpiral = 1,  // the spiral of drops and jellyfish while the water rises
        kFloodRest = 2,
    };

    using ePose = eMarinPose;

    Boss_1World();

    void Act() override {}  // never in the object list
    void CheckCollision() override;
    void Draw() override;
    void LoadParameters() override;
    void SelectAction(int set, int number) override;
    void UpdateBoss() override;
    void Action1_1() override;  // walk and choose (phase 0)
    void Action1_2() override;  // retreat flight
    void Action1_3() override;  // jellyfish line across the screen
    void Action1_4() override;  // jellyfish above her
    void Action1_5() override;  // fountain and rising water
    void Action1_6() override;  // big bubble
    void Action2_1() override;  // walk and choose (phase 1)
    void Action2_2() override;  // swim up and bubble shots
    void Action2_3() override;  // three jellyfish from the centre
    void Action2_4() override;  // rain and rising water
    void Action2_5() override;  // spike balls
    void Action2_6() override;  // retreat flight with hermit crabs
    void Action2_7() override;  // spiral rain, the last resort
    void PhaseEnd1() override;
    void PhaseEnd2() override;

    void Intro();
    void Result() override;

    // The spiral of the last-resort attack: radius in pixels and 16-bit angle.
    float SpiralRadius = 0;
    int SpiralAngle = 0;
    int StarFrame = 0;  // the stun stars' frame, 0..3

protected:
    void OnDefeatTalkStart() override;

private:
    bool RightOfHeroine() const;
    int FacingHer() const { return RightOfHeroine() ? 1 : 0; }
    // The jellyfish's speed: +0.1 when she faces right (left of the heroine), -0.1 otherwise.
    float FacingSpeed() const;
    void CastPose() { SetPose(ePose::Cast, FacingHer()); }
    void Aura() { SetAura(90, 4, 0, 150, 1.0f); }
    void Jellyfish(float x, float y, float speed, bool withSound);
    void Drop(float x, float y, float speed, float angle);
    void WalkToCentre();  // toward x 700, one step
    void Flight(int medal, int endFrame, bool crabs, int walkSet);
};

// Every active water of the stage rises by 2 pixels while it is less than 700 pixels above its home.
void RaiseBossWater();
// Every active water sinks by 1 pixel, down to 50 pixels above the map bottom.
void SinkBossWater();
// The parasol bounce: falling jellyfish and spike balls that touch the zone above `boss` are thrown back.
// zoneLift is how far the zone sits against gravity, widen how far it reaches out on both sides.
void ParasolBounce(cEnemyObjectBase& boss, float widen, float zoneLift, float bounceVy, float divisor);
