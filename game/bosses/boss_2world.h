// Classes (type ids): Boss_2World (253, boss slot).
// The world-2 boss Aqua (factory id 253): she waits until the camera brings her in, walks in, talks, and
// brawls in two phases (dashes into the walls, punches that fire shots, jumps that end in a ground pound
// with shockwaves, and in phase 1 aimed shots and fountains), floods the arena between the phases, talks
// again when beaten and sends the run back to the start.
#pragma once

#include "game/bosses/aqua_attacks.h"
#include "game/bosses/sister_poses.h"
#include "game/bosses/talking_boss.h"

// One jump-and-pound attack's numbers.
struct stJumpPound {
    int minFrame;  // the landing test's minimum frame
    float level;   // and the y she must have fallen past
    bool voiceAtLevel;
    aqua::stPound pound;
    int recoverFrames;
};

class Boss_2World : public cTalkingBoss {
public:
    // The steps (State) of its actions, by action.
    // The punch from close by (Action1_2).
    enum ePunchStep : int {
        kPunchApproach = 0,  // 30 frames toward her
        kPunchWindUp = 1,
        kPunchBeat = 2,  // three punches
        kPunchDone = 3,
    };
    // The leap and its pound (JumpPound: Action1_3, Action1_6, Action2_4) or volley (Action2_2).
    enum eJumpStep : int {
        kJumpTakeOff = 0,
        kJumpFly = 1,    // in the air until she lands or is under the boss
        kJumpHover = 2,  // the pound's hover (Action2_2: the volley from the air)
        kJumpPound = 3,  // the pound (Action2_2: the fall to the ground)
        kJumpRecover = 4,
    };
    // The dashes (Action1_4, Action2_6).
    enum eDashStep : int {
        kDashWindUp = 0,
        kDashRun = 1,
        kDashCrash = 2,       // into the wall (Action2_6: dizzy, then back the other way)
        kDashRunBack = 3,     // Action2_6 only
        kDashCrashAgain = 4,  // Action2_6 only
    };
    // The single aimed punch (Action1_5).
    enum eShotPunchStep : int {
        kShotPunchWindUp = 0,
        kShotPunch = 1,
        kShotPunchDone = 2,
    };
    // The punch series (Action2_3, Action2_5).
    enum eSeriesStep : int {
        kSeriesWindUp = 0,
        kSeriesPunch = 1,
        kSeriesWait = 2,  // then another series, or the next action
    };
    // The last stand (Action2_7).
    enum eFinaleStep : int {
        kFinaleToCentre = 0,
        kFinaleBanner = 1,
        kFinaleVolley = 2,  // six pairs of shots
        kFinaleHover = 3,
        kFinalePound = 4,
        kFinaleRecover = 5,
    };

    using ePose = eAquaPose;

    Boss_2World();

    void Act() override {}  // never in the object list
    void CheckCollision() override;
    void Draw() override;
    void LoadParameters() override;
    void SelectAction(int set, int number) override;
    void UpdateBoss() override;
    void Action1_1() override;  // decide (phase 0)
    void Action1_2() override;  // dash and three punches
    void Action1_3() override;  // jump and pound
    void Action1_4() override;  // wall dash
    void Action1_5() override;  // single punch
    void Action1_6() override;  // leap back, pound, then the wall dash
    void Action2_1() override;  // decide (phase 1)
    void Action2_2() override;  // leap and aimed shots
    void Action2_3() override;  // punch waves
    void Action2_4() override;  // jump, pound, fountain
    void Action2_5() override;  // late aimed shots
    void Action2_6() override;  // double wall dash
    void Action2_7() override;  // last stand
    void PhaseEnd1() override;  // the arena floods, phase 1 fills up
    void PhaseEnd2() override;  // the defeat

    void Intro();
    void Result() override;

    int WorkCount = 0;  // shots fired or repeats done in the running action

private:
    bool HeroineOnLeft() const;  // she stands left of the boss (or level with her)
    void FaceHer(ePose pose);
    void FaceAway(ePose pose);
    float TowardHer(float speed) const { return HeroineOnLeft() ? -speed : speed; }
    void Step(int step) { SetActionStep(step); }
    // The jump's landing test (Vy += 0.2 first): right above the heroine (with the emote and voice 12), or
    // from `minFrame` below `level` (voice 7 when `voiceAtLevel`), she stops in the pound pose; true then.
    bool JumpLanded(int minFrame, float level, bool voiceAtLevel);
    // Step 0 of the jumps: 6 px a frame toward her or away in the jump pose, Vy `vy`, the voice, step 1.
    void Leap(bool towardHer, float vy, int voice);
    // Steps 1 to 4 of the jump-and-pound attacks, then SelectAction(set, number).
    void JumpPound(const stJumpPound& jump, int set, int number);
    // The dash's wall test from its frame 10: a box past a map edge puts her `margin` px inside the map,
    // stops her (dizzy pose looking away from the wall when asked) and goes on to step `next`.
    bool DashHitsWall(float margin, int next, bool dizzyPose, bool sound);
    // The dash's frames: on every 5th frame + 1, 5 wraps to 3.
    void DashAnim();
    // Step 0 of the wall dashes: on frame 1 she stops, faces the heroine in the dash pose (aura, flash, 6
    // medals), from frame 8 the wind-up frame, from `dashFrame` the dash (voice 0, its sound, step 1).
    void DashWindUp(int dashFrame);
    // A dash step's frame: `speed` px the way she looks, the `trail`, the run's frames and the wall stop.
    struct stWallStop {
        float margin;
        int next;
        bool dizzyPose;
        bool sound;
    };
    void DashRun(float speed, void (*trail)(const cEnemyObjectBase&), const stWallStop& stop);
};
