// Classes (type ids): Boss_5World (259, boss slot).
// The world-5 boss Lamdae (factory id 259): a sword-and-ice knight without talk scenes. She waits until she
// is in view, holds still for 60 frames and fights one phase: action set 1 while more than half of her HP
// is left, set 2 after that or after any stun. Her defeat opens the result panel with the clear time and
// the slot's record, offers the share message, then the game saves and returns to the title.
#pragma once

#include <functional>

#include "game/bosses/boss_base.h"

// Generic fields with a meaning here: Work3 the slashes of the running slash series (Slashes()), Work6 the
// x of the ice pillar she raises (PillarX()).
class Boss_5World : public cBossBase {
public:
    // Her poses: Dir = pose + facing.
    enum class ePose : int {
        Stand = 0,
        Walk = 2,
        Leap = 4,
        Ready = 6,
        Charge = 8,
        Dash = 10,
        Cast = 12,
        Slash = 14,  // her drawing sets Stand again after 40 counts
        Stunned = 16,
    };

    // What State holds while her result runs (the numbers stay fixed; 2 is never set).
    enum eResultState : int {
        kResultWin = 0,    // the victory pose and the wipes
        kResultPanel = 1,  // the panel with the clear time; Decide closes it from its frame 180
        kResultClose = 3,  // the closing wipe, then the title
    };

    Boss_5World();

    void Act() override {}  // never in the object list
    void CheckCollision() override { CheckCollisionClearingContact(); }
    void Draw() override;
    void LoadParameters() override;
    void SelectAction(int set, int number) override;
    void SelectRandomAction(int set, int low, int high) override {
        SelectRandomActionRedrawingLast(set, low, high);
    }
    void UpdateBoss() override;
    void Action1_1() override;  // decide (set 1)
    void Action1_2() override;  // leap across
    void Action1_3() override;  // wind blast
    void Action1_4() override;  // ice pillar
    void Action1_5() override;  // charge dash
    void Action1_6() override;  // ice sword
    void Action1_7() override;  // chasing slashes
    void Action2_1() override;  // decide (set 2)
    void Action2_3() override;  // twin pillars
    void Action2_4() override;  // strong wind
    void Action2_5() override;  // strong charge dash
    void Action2_6() override;  // crystal ring
    void Action2_7() override;  // ice waves
    void Action2_8() override;  // chasing jump slashes

    void Intro();   // wait in view, load the parameters, start the battle
    void Result();  // the record, the result panel, back to the title

    // The routine the next UpdateBoss runs.
    std::function<void()> CurrentAction;

    int ResultAlpha = 0;  // the result text's alpha, +2 at each drawing of the panel, up to 255
    int ClearHours = 0;   // the slot's play time when the panel opened
    int ClearMinutes = 0;
    int ClearSeconds = 0;

private:
    // What State holds while each action runs: the number of its step (SetActionStep); every action starts
    // at 0 and the numbers stay fixed. A step past the last one named ends the action.
    // Action1_2, the leap across.
    enum eLeapStep : int { kLeapReady = 0, kLeap = 1 };
    // Action1_3, the wind blast.
    enum eWindBlastStep : int { kWindBlastReady = 0, kWindBlast = 1 };
    // Action1_4, the ice pillar.
    enum ePillarStep : int { kPillarReady = 0, kPillar = 1 };
    // The charge dashes (Action1_5, Action2_5).
    enum eDashStep : int { kDashCharge = 0, kDashLaunch = 1, kDash = 2 };
    // The ice swords (Action1_6, Action2_7).
    enum eSwordStep : int { kSwordWalk = 0, kSwordSlash = 1 };
    // The chasing slashes (Action1_7, Action2_8): after each slash the chase again, three slashes in all.
    enum eChaseStep : int { kChaseWalkIn = 0, kChase = 1, kChaseSlash = 2, kChaseOver = 3 };
    // Action2_3, the twin pillars.
    enum eTwinPillarsStep : int { kTwinPillarsReady = 0, kTwinPillars = 1 };
    // Action2_4, the strong wind.
    enum eStrongWindStep : int { kStrongWindReady = 0, kStrongWind = 1 };
    // Action2_6, the crystal ring.
    enum eCrystalRingStep : int { kCrystalRingReady = 0, kCrystalRing = 1 };

    int& Slashes() { return Work3; }
    float& PillarX() { return Work6; }
    void Bind(void (Boss_5World::*routine)());
    int TowardHer() const;  // 1 when she is left of the boss or level with it
    void WalkTowardHer(float speed);
    void JumpRule(float rise, float speed);
    void Flash() { SetColor(255, 255, 255); }
    void Aura() { SetAura(90, 9, 0, 150, 1.0f); }
    void WindPush(float reach);
    void Shatter(int shards);
    void IceWavePair(float speed, float life);
    void IcePillar(float x);
    void SwordHitBox();
    // The ice sword (Action1_6, Action2_7): she walks at the heroine for 40 frames, readies the blade,
    // slashes on frame 50 and sends pairs of ice waves along the floor; then action 1 of `set`.
    struct stIceSword {
        float walkSpeed;
        bool readyTowardHer;  // the ready pose looks at the heroine (else the way she walked)
        int iceFrame;         // the ice sound, and the blade's hit test when bladeHits
        bool bladeHits;
        int firstWave, lastWave, waveEvery;
        float waveSpeed, waveLife;
        int endFrame;
        int set;
    };
    void IceSword(const stIceSword& sword);
    void ChargeDash(bool strong);
    void ChasingSlashes(bool jumping);
    void DrawResultPanel();
};
