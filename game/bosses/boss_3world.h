// Classes (type ids): World3Boss_Marin (274), World3Boss_Aqua (275), Boss_3World (255, boss slot).
// The world-3 boss: the twin sisters Marin (type 274) and Aqua (type 275), ordinary stage objects that
// fight as one boss, and their bodiless conductor Boss_3World (type 255) in the boss slot, which owns the
// tables, the talks, the three phases with the sisters' HP, the joint patterns and the result.
#pragma once

#include "game/bosses/sister_poses.h"
#include "game/bosses/talking_boss.h"

// The conductor. It is never hit, never touches anything and draws only the HUD; its HP bar stands for the
// two sisters together and moves only at the phase ends.
class Boss_3World : public cTalkingBoss {
public:
    // The conductor's steps (State): a rest, then one of four slots of the phase's pattern table.
    enum eConductStep : int {
        kConductRest = 0,
        kFirstSlot = 1,
        kLastSlot = 4,
    };

    Boss_3World();

    void Act() override {}             // never in the object list
    void CheckCollision() override {}  // no body: no shot test, no contact, no landing
    void Draw() override;              // the HUD in Battle, nothing else
    void DrawBossHud() override;       // the base HUD under the pair's own title line
    void LoadParameters() override;
    void UpdateBoss() override;
    void Action1_1() override;  // conductor of phase 0
    void Action2_1() override;  // conductor of phase 1
    void Action3_1() override;  // conductor of phase 2
    void PhaseEnd1() override;
    void PhaseEnd2() override;
    void PhaseEnd3() override;  // the defeat
    void Result() override;

    // The --boss-damage test option's hit: the pair has no body in the slot, so every live sister above
    // 0 HP takes TakeDamage(damage); the stun is not used.
    void TakeTestDamage(float damage, float stun) override;

    void Intro();

protected:
    // The talk end binds the phase-0 conductor as it is: no SelectAction, its frame count runs on.
    void BindFirstAction() override;

private:
    // The conductors' common rest and order steps: table[k - 1] is the pattern of step k (0 = no step).
    void Conduct(const int (&table)[4]);
    // Both sisters start `pattern` (Param, State 0, Frame 0).
    void OrderSisters(int pattern);
    // The revival of phase n after frame 150 of its phase end.
    void PhaseEndCommon(int n);
    void EndPhaseOfPair();
    // A phase end runs: the sisters lie at HP 0 until the revival, which must not end the phase again.
    bool PhaseEndRunning = false;
};

// Marin, the umbrella sister. Her aura operations serve her twin too. Param is a sister's pattern
// (Pattern()): the conductor writes the joint ones, a finished pattern returns to 0, which picks the next.
class World3Boss_Marin : public cEnemyObjectBase {
public:
    // Every pattern starts at step 0 (State; StartPattern).
    enum ePatternStep : int {
        kPatternStart = 0,
    };
    // The steps of her glides (patterns 1, 5 and 8): rising from the left or the right half, floating down.
    enum eGlideStep : int {
        kRiseRightward = 1,
        kRiseLeftward = 2,
        kFloatingDown = 4,
    };
    // The bubble walk's: walking right, then standing to blow.
    enum eBubbleWalkStep : int {
        kBubbleWalk = 0,
        kBubbleBlow = 1,
    };
    // The state her umbrella bats a falling object of Kind 509 into: the water ball bursts in it
    // (Aqua_WaterBall::kBurst); the thunder spark of the same kind reads no state and only starts its
    // frames over.
    enum eBattedState : int {
        kBattedBurst = 1,
    };

    using ePose = eMarinPose;

    World3Boss_Marin();

    int& Pattern() { return Param; }

    void Act() override;  // her pattern machine, the umbrella and the floor guard
    void TakeDamage(float damage) override;
    void Draw() override;
    virtual void DrawAura();
    virtual void SetAura(int frames, int sprite, int spin, int alpha, float scale);

    int StarFrame = 0;  // 0..3, the stars over her down pose
    int AuraFrames = 0;
    int AuraSprite = 0;
    int AuraSpin = 0;
    int AuraAlpha = 120;
    float AuraScale = 1.0f;
    int WorkCount = 0;  // shots thrown in the current pattern (Aqua)

protected:
    // The frame scripts' words, as the boss base has them: true on frame n of the step (or any named).
    template <class... N>
    bool AtFrame(N... n) const {
        return ((Frame == n) || ...);
    }
    template <class ePoseOf>
    void SetPose(ePoseOf pose, int facing) {
        Dir = static_cast<int>(pose) + facing;
    }
    template <class ePoseOf>
    bool InPose(ePoseOf pose) const {
        return (Dir & ~1) == static_cast<int>(pose);
    }
    template <class ePoseOf>
    bool InPose(ePoseOf pose, int facing) const {
        return Dir == static_cast<int>(pose) + facing;
    }
    int Facing() const { return Dir & 1; }
    // Pattern := pattern, State and Frame 0.
    void StartPattern(int pattern);
    // The common damage rule; downPose is the pose code without facing, cue the down line of the phase.
    void SisterDamage(float damage, int downPose, void (*voice)(int), const int (&cues)[3]);
    void DrawSister(const int (&sets)[8], const int (&frames)[8], const int (&offsets)[16][2], int downPose,
                    int starFrame);

private:
    void Aura() { SetAura(90, 4, 0, 150, 1.0f); }
    // The pattern machine: `picked` is set when pattern 0 has just picked the pattern it runs.
    void RunPattern(bool picked);
    void Idle(bool picked);           // 0: walk at the heroine, then pick a pattern
    void GlideAcross(bool fountain);  // 1: glide up and float down; 5: the same with a fountain
    void Rain();                      // 2
    void Bubbles();                   // 3: three big bubbles
    void JellyfishRain();             // 4
    void SpikeBalls();                // 6
    void BubbleWalk();                // 7: walk right, then four big bubbles
    void DuetGlide();                 // 8: glide up by her sister, float down with spike balls and drops
    void LieDown();                   // 20: down until the conductor's next order
    void Glide();
    void Rise();
    void Fall(float maxVy);
    void Umbrella();
};

// Aqua, the brawling sister.
class World3Boss_Aqua : public World3Boss_Marin {
public:
    // The steps (State) of her patterns, by pattern.
    // The wall dash (patterns 2 and 6).
    enum eDashStep : int {
        kDashWindUp = 0,
        kDashRun = 1,
        kDashCrash = 2,  // into the view's edge
    };
    // The jump and pound (pattern 3).
    enum eJumpStep : int {
        kJumpTakeOff = 0,
        kJumpFly = 1,
        kJumpDrop = 2,
        kJumpImpact = 3,
        kJumpRecover = 4,
    };
    // The punches (pattern 4).
    enum ePunchStep : int {
        kPunchApproach = 0,
        kPunchWindUp = 1,
        kPunchBeat = 2,  // three punches
        kPunchRest = 3,
    };
    // The aimed shots (pattern 7).
    enum eAimedStep : int {
        kAimedWalk = 0,  // to the view's left
        kAimedStand = 1,
        kAimedVolley = 2,  // five shots
        kAimedDone = 3,
    };
    // The duet with her sister (pattern 8).
    enum eDuetStep : int {
        kDuetLeap = 0,
        kDuetFlight = 1,
        kDuetDrop = 2,
        kDuetImpact = 3,
        kDuetRecover = 4,
        kDuetCatapult = 5,  // off her sister's bubble, toward the heroine
        kDuetBigDrop = 6,
        kDuetBigImpact = 7,
        kDuetWalk = 8,
    };

    using ePose = eAquaPose;

    World3Boss_Aqua();

    void Act() override;
    void TakeDamage(float damage) override;
    void Draw() override;
    // Breaks ice balls, blocks and ice bullets in her way during dashes and jumps.
    void BreakObstacles();
    // The X of the last Marin in the object list, 0 when there is none.
    static float GetMarinX();

private:
    void Aura() { SetAura(90, 8, 0, 150, 1.0f); }
    void PoundPose();  // the jump pose turns into the pound pose, facing kept
    void RunPattern();
    void Idle();
    void WaterBalls();
    void WallDash(bool throughSpikes);
    void JumpAndPound();
    void Punches();
    void AimedShots();
    // Pattern 8 by its steps: the leap toward Marin, the flight, the drop (onto her umbrella or the floor),
    // the catapult off the umbrella and the big impact after its pound.
    void Duet();
    void DuetLeap();
    void DuetFlight();
    void DuetDrop();
    void DuetCatapult();
    void DuetBigImpact();
    // The pound's fall from Frame 40 (Vy + 3 up to maxVy, the parasol rebound of `reboundKind`); landing
    // goes on to `impactStep`.
    void PoundDrop(float maxVy, int reboundKind, int impactStep);
    bool HitWallToJump();
    // The parasol rebound of pattern 3 step 2 (kind 3) and pattern 8 steps 2 and 6 (kinds 2 and 6); true
    // when she was thrown back.
    bool ParasolRebound(int kind);
    void WallTest(bool withSound);
    void KnockSpikeBalls();
    void AfterPattern();
};
