// The base of the stage bosses and the single boss slot. A boss lives outside the object lists: the in-game
// scene updates, collides, ticks and draws it through g_Boss. The base holds what every boss shares: the
// per-phase HP and stun tables, the stun gauge and damage multiplier, the phase end with its coins and
// effects, the life-cycle state, the HUD, the aura and the empty action slots a boss class fills.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/enemy_object_base.h"

// Where a boss stands in its fight. The in-game scene allows the pause only in Battle and skips the
// heroine's input in IntroTalk.
enum class eBossState : int {
    Waiting = 0,    // the intro routine runs: walk-in, or waiting until the boss is on screen
    IntroTalk = 1,  // the intro talk scene runs
    Battle = 2,     // fighting: HUD shown, hits count, pause allowed
    DefeatTalk = 3,
    Finished = 4,  // the defeat sequence after the last phase and the result; no shot hits, no HUD
};

// The action set argument of SelectAction: set n holds slots ActionN_1 .. ActionN_9; by convention set
// n + 1 holds the attacks of phase n.
enum class eGameSubState : int;

enum class eBossActionSet : int {
    Set1 = 1,
    Set2 = 2,
    Set3 = 3,
    Set4 = 4,
};

// Every boss has ten entries per table; the phase index picks one.
constexpr int kBossPhaseSlots = 10;

// A boss's Dir is its pose times two plus the facing bit (1 = looking left, drawn mirrored). Each boss names
// its own poses by an enum whose values are the even Dir values (Boss_2World::ePose ...); the base knows one.
enum class eBossPose : int {
    StunStart = 12,  // set when the stun gauge fills; the boss's own stun pose follows on its next frame
};

class cBossBase : public cEnemyObjectBase {
public:
    // State is the step of the running action: every action starts at its first step (each boss names the
    // later steps of its own actions).
    enum eActionStep : int {
        kFirstStep = 0,
    };

    cBossBase();
    ~cBossBase() override;

    // Overrides of the stage-object hooks.
    void UpdateStatus() override;        // the end-of-frame tick: invincibility, trailing bar, hit stop...
    void CheckCollision() override;      // box refresh, the shot test (HP >= 0, not Finished), contact
    void HitTestPlayerShots() override;  // the heroine's shots against the boss's hit shape
    void DrawBossHud() override;         // title, bars, stun gauge and life icons; only in Battle

    // The boss's own slots, in order.
    virtual void UpdateStun();      // one stunned frame
    virtual void DecayStunGauge();  // the gauge drains after the drain delay
    virtual void LoadParameters();  // empty; bosses read their tables and constants
    virtual void DrawAura();
    virtual void SetAura(int frames, int sprite, int spin, int alpha, float scale);
    virtual void SetActionStep(int step);  // State := step, Frame := 0
    // Binds action `number` of `set` (an eBossActionSet); no table here: bosses that chain actions override.
    virtual void SelectAction(int set, int number);
    virtual void SelectRandomAction(int set, int low, int high);  // empty here
    virtual void EmptySlot62();
    virtual void RaiseDamageMultiplier(float add);  // += add, capped at 1.5
    virtual void ClearBattleObjects();              // marks damageable objects and the boss's hazards dead
    virtual void EmptySlot65();
    virtual void UpdateBoss();  // the per-frame logic; empty here
    // A hit on the boss: damage in hit points (times the multiplier), stun added to its stun gauge.
    virtual void ReceiveDamage(float damage, float stun);
    virtual void DropPhaseCoins(int phase);  // the coins of the current phase (the argument is not read)
    virtual void OnBattleFrame();            // empty hook on every Battle frame
    virtual void SetupPhase(int phase);      // the level-scaled HP of a phase
    virtual void EndPhase();                 // a phase is beaten
    virtual void ReopenDoors();              // every NormalDoor unlocks
    virtual void Action1_1();
    virtual void Action1_2();
    virtual void Action1_3();
    virtual void Action1_4();
    virtual void Action1_5();
    virtual void Action1_6();
    virtual void Action1_7();
    virtual void Action1_8();
    virtual void Action1_9();
    virtual void Action2_1();
    virtual void Action2_2();
    virtual void Action2_3();
    virtual void Action2_4();
    virtual void Action2_5();
    virtual void Action2_6();
    virtual void Action2_7();
    virtual void Action2_8();
    virtual void Action2_9();
    virtual void Action3_1();
    virtual void Action3_2();
    virtual void Action3_3();
    virtual void Action3_4();
    virtual void Action3_5();
    virtual void Action3_6();
    virtual void Action3_7();
    virtual void Action3_8();
    virtual void Action3_9();
    virtual void Action4_1();
    virtual void Action4_2();
    virtual void Action4_3();
    virtual void Action4_4();
    virtual void Action4_5();
    virtual void Action4_6();
    virtual void Action4_7();
    virtual void Action4_8();
    virtual void Action4_9();
    virtual void PhaseEnd1();  // the sequence after phase 0 ends
    virtual void PhaseEnd2();
    virtual void PhaseEnd3();
    virtual void PhaseEnd4();

    // The --boss-damage test option's hit (ApplyBossDamageOption): here ReceiveDamage(damage, stun). A boss
    // whose body lies elsewhere passes it on.
    virtual void TakeTestDamage(float damage, float stun);

    // The two halves of a phase end (EndPhase and the bosses' own): a life icon less with the brake sound,
    // the enemy shots put away and the motion and second spawn value cleared; then the next phase index,
    // HP 1, no hit-stop or stun, step 0 from frame 0, the shake and the trace line.
    void SpendLife();
    void MoveToNextPhase();

    // The collision step of the bosses that keep their hit box themselves: contact flags cleared, the shot
    // test while HP >= 0 and not Finished, then the object and map contact unless NoContact.
    void CheckCollisionClearingContact();
    // A random action of `set` between low and high (both included; low > high gives high). A number equal
    // to the last selected one is drawn once more, and the second draw stands. Ends in SelectAction.
    void SelectRandomActionRedrawingLast(int set, int low, int high);

    // Sets BossState and writes the boss trace line of the change.
    void SetBossState(eBossState state);
    // Sets the in-game sub-state for the boss (its result, talk) and traces it.
    void SetGameSubState(eGameSubState state);
    // Starts talk scene `id` and puts the in-game scene into Talk.
    void StartTalk(int id);
    // Reads the HP file into PhaseHp and, when given, the stun file into StunThreshold (one number per
    // line, at most ten lines); a missing file or line keeps the entries as they were.
    void ReadBossTables(const char* hpFile, const char* stunFile);
    // The entry of the tables for the current phase (PhaseIndex held to 0..9).
    int PhaseSlot() const;
    bool Stunned() const { return StunTimer > 0; }

    // The frame scripts' words. True on frame n of the running step (or on any of the frames named).
    template <class... N>
    bool AtFrame(N... n) const {
        return ((Frame == n) || ...);
    }
    // Dir's facing bit: 1 looking left.
    int Facing() const { return Dir & 1; }
    // Dir := pose + facing, for the boss's own pose enum.
    template <class ePose>
    void SetPose(ePose pose, int facing) {
        Dir = static_cast<int>(pose) + facing;
    }
    // Dir shows `pose`, either way.
    template <class ePose>
    bool InPose(ePose pose) const {
        return (Dir & ~1) == static_cast<int>(pose);
    }
    // Dir is pose + facing.
    template <class ePose>
    bool InPose(ePose pose, int facing) const {
        return Dir == static_cast<int>(pose) + facing;
    }

    float PhaseHp[kBossPhaseSlots] = {};  // base HP of each phase
    int HudTitle = 0;
    float FramesSinceHit = 0;
    float StunGauge = 0;
    float StunThreshold[kBossPhaseSlots] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    int StunFrames[kBossPhaseSlots] = {500, 500, 500, 500, 500, 500, 500, 500, 500, 500};
    int StunTimer = 0;  // remaining stun frames; above 0 means stunned
    int StunDecayDelay = 150;
    int StunDecayDelayBase = 150;
    int LastActionNumber = 0;
    int Lives = 1;  // remaining phases shown as icons on the HUD
    float TrailingHp = 0;
    int TrailingDelay = 0;
    int AuraFrames = 0;
    int AuraSprite = 0;
    int AuraSpin = 0;
    int AuraAlpha = 120;
    float AuraScale = 1.0f;
    int ActionWork[9] = {};  // scratch words of the actions, each boss class gives them its own meaning
    int PhaseIndex = 0;
    int StunStarFrame = 0;
    uint8_t NotDamageable = 0;  // ReceiveDamage does nothing while set
    float DamageMultiplier = 1.0f;
    int BossState = static_cast<int>(eBossState::Waiting);  // an eBossState
    int LastPose = 0;
};

// The break-up burst of a beaten phase or boss at (x, y): effect 70, `sparks` effects 72 at speed
// 7 + sparkSpread u and `streaks` effects 77 at speed 3 + streakSpread u, all at random angles; with
// flashAlpha above 0 one large spark (EffectKind::Spark, speed 4 + 8 u) closes it.
struct stBreakUpBurst {
    int sparks = 13;
    float sparkSpread = 6;
    int streaks = 26;
    float streakSpread = 5;
    int flashAlpha = 0;
    bool angleFirst = false;  // each effect draws its angle before its speed (the order of the random draws)
};
void BreakUpBurst(float x, float y, const stBreakUpBurst& burst);

// The one live boss, outside the object lists; empty when the stage has none. Filled only by the object
// factory, emptied by the stage clear-out.
extern std::unique_ptr<cBossBase> g_Boss;

// Test option --boss-damage D[:S]: each play frame after the boss collision a boss in Battle takes
// TakeTestDamage(damage, stun).
struct stBossDamageOption {
    bool active = false;
    float damage = 0;
    float stun = 0;
};
extern stBossDamageOption g_BossDamageOption;
// The play frame's step of the option (nothing unless it is set).
void ApplyBossDamageOption();

// NUKU_TRACE_BOSS=1: the boss trace lines (state changes, phase set-ups, sub-states and talk scenes a boss
// starts, doors reopened). Read once at start-up; tests may switch it.
extern bool g_TraceBoss;
void InitBossTrace();
