// The life cycle the talking bosses of worlds 1, 2, 3 and 6 share: the intro that walks the heroine in and
// ends in the intro talk, the talk end that starts the battle, the frame steps around the current action
// (stun, LifeUP and phase end), the defeat talk, and the records and the exit of the result.
//
// A boss class derives from cTalkingBoss, binds its intro in its constructor and runs its own Intro, phase
// ends and Result; the pieces here are called from those routines.
#pragma once

#include <functional>

#include "game/bosses/boss_base.h"

enum class eGameSubState : int;

class cTalkingBoss : public cBossBase {
public:
    // DefeatTalk's steps.
    enum eDefeatTalkStep : int {
        kTalkStarting = 0,
        kTalkRunning = 1,  // after the talk: the finish
    };

    // introScenario and defeatScenario are the ids of the two talk scenes.
    cTalkingBoss(int introScenario, int defeatScenario);

    // The routine the next UpdateBoss runs. Binding never runs it at once.
    std::function<void()> CurrentAction;

    // Binds a member routine of the boss (virtual routines dispatch as usual).
    template <class T>
    void Bind(void (T::*routine)()) {
        CurrentAction = [this, routine] { (static_cast<T*>(this)->*routine)(); };
    }

    // Talk end: the phase's first action (BindFirstAction), Battle, the heroine's control back, the play
    // update paused five frames.
    void OnIntroTalkEnd();
    // Step 0: OnDefeatTalkStart, DefeatTalk, the defeat scene, Talk, step 1, StateFrames -5. Step 1 (after
    // the talk): Finished, StateFrames -5, Frame 0, bind Result.
    void DefeatTalk();
    // The boss's result, bound by DefeatTalk.
    virtual void Result() = 0;

    int IntroScenario = 0;
    int DefeatScenario = 0;

protected:
    // Hook of DefeatTalk's first call (a defeat pose); empty here.
    virtual void OnDefeatTalkStart() {}
    // Hook of the intro talk's end that binds the first battle action. Here SelectAction (set 1, number 1),
    // so the action's first call sees Frame 1.
    virtual void BindFirstAction();

    // ---- intro pieces ----
    // The boss's draw position lies in the view widened by 120 pixels (the wait of the in-view intros).
    bool InWidenedView() const;
    // One walk-in frame: not damageable, the heroine frozen in `heroineState` and moved by (+2, +2), the
    // no-damage flag set.
    void WalkHeroineIn(int heroineState);
    // The intro's end: the damage multiplier, Frame 0, phase 0 (with `setupPhase` its HP set up and full,
    // and the boss damageable), IntroTalk, the heroine in `heroineState`, the intro scene, Talk, and
    // OnIntroTalkEnd bound.
    void BeginIntroTalk(float multiplier, int heroineState, bool setupPhase = true);

    // ---- frame pieces of UpdateBoss ----
    // Steps 1 and 2: Frame + 1 from IntroTalk on, the Battle hook, the draw offset cleared, the gauge drain.
    void BeginBossFrame();
    // One stunned frame after the boss set its stun pose: UpdateStun; when the stun has just ended in a
    // phase below `rebindPhases`, that phase's set starts over at its first action.
    void StunnedFrame(int rebindPhases);
    // Runs the current action (a copy, so a routine may bind its successor) unless in hit-stop.
    void RunCurrentAction();
    // When HP is gone: the LifeUP toward the heroine, EndPhase, and PhaseEnd1..`phaseEnds` bound by the new
    // phase index. True when the phase ended.
    bool EndPhaseWhenBeaten(int phaseEnds);

    // ---- result pieces ----
    // The current slot's WorldProgress rises to the selected world when lower.
    static void RaiseWorldProgress();
    // The stage's clear count + 1 and the taken hidden moons recorded (world and stage of the selection).
    static void RecordStageClear();
    // The whole record of a world boss's win on the result's first frame: world progress; the no-damage
    // flag when the heroine was not hurt (forced: set and announced again on every such win; else only
    // while 0); the world flag while 0; one g_SeSecretmoon for both; the stage clear; the heroine's
    // animation counter 0 and control frozen.
    static void RecordWin(int noDamageFlag, bool forcedNoDamage, int worldFlag);
    // Every result frame: the heroine's victory pose.
    static void VictoryPose();
    // The exit of the results that return to the start: the heroine's voice 4, wipe `pattern`,
    // ReturnToStart, StateFrames 0.
    void ReturnToStartAfterWin(int wipePattern);
};
