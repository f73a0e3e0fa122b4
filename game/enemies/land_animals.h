// Classes (type ids): Patainu (40, 41, 145), Hamstar (43), MinimumKobito (45), TeatimeUsagi (46),
//   PrairieDog (47), ArrowGirl (48), Tako (87), Enemy_Hana (126), PunchUsagi (194), BulletBubble (506).
// The land animals (types 40-43, 45-48, 87, 126, 145, 194) and the soap bubble shot (506): walkers, sitters
// and throwers of the grass, forest and beach stages. Hits, damage, medal drops and the defeat are the
// base's; each class adds its own Act and Draw.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// Spawn values: Vx the speed, Angle the heading; each class names the generic fields it gives a meaning
// with its accessors.

// 194: walks; near the heroine it punches a shock wave (Param 0) or keeps hopping toward her (Param 10).
class PunchUsagi : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWalk = 0,    // hops toward her
        kAttack = 1,  // the punch (Param 0), or on to the leap
        kLeap = 2,    // Param 10: waits to land, then leaps
    };

    PunchUsagi() { ApplyPunchUsagiRow(*this); }
    void Act() override;
    void Draw() override;

    int& Attack() { return Param; }    // 0 punches a shock wave, 10 keeps hopping toward her
    float& InHop() { return Param2; }  // 1 while it is in a hop
};

// 126: a flower that spits seeds upward: four in a fan (Param 0) or six at random (Param 1).
class Enemy_Hana : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWait = 0,  // 240 frames
        kShoot = 1,
    };

    Enemy_Hana() { ApplyEnemy_HanaRow(*this); }
    void Act() override;
    void Draw() override;

    int& Pattern() { return Param; }  // 0 four seeds in a fan, 1 six at random
};

// 46: a seated rabbit carrying the TeaTime medal.
class TeatimeUsagi : public cEnemyObjectBase {
public:
    TeatimeUsagi() { ApplyTeatimeUsagiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 40, 41, 145: a dog pacing (Param 0) or walking along its heading; with the medal switch it drops bombs
// and blinks, with ParamD 1 it leaves rolling spikes every Param2 frames (200 when 0).
class Patainu : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kStart = 0,  // the first frame, before the pace speed is taken
        kPace = 1,
    };

    Patainu() { ApplyPatainuRow(*this); }
    void Act() override;
    void Draw() override;

    float& MedalSwitch() { return ParamG; }  // 1 drops bombs and blinks, with the MagicalBomb medal
    int& Walk() { return Param; }            // 0 paces back and forth, else walks along its heading
    int& PaceSpeed() { return ParamA; }      // the top speed of the pacing (its spawn speed, whole)
    int& Clock() { return Work2; }           // its own frame counter
    float& SpikeEvery() { return Param2; }   // frames between rolling spikes (200 when 0)
    int& Trait() { return ParamD; }  // 1 leaves rolling spikes, 4 the Light medal (also the pacing pause)
};

// 43: a hamster walking along its heading; with Param 1 it keeps its DashBroom medal.
class Hamstar : public cEnemyObjectBase {
public:
    Hamstar() { ApplyHamstarRow(*this); }
    void Act() override;
    void Draw() override;

    int& KeepsMedal() { return Param; }  // 1 keeps its DashBroom medal
};

// 87: an octopus that sways and shoots at the heroine while near the view, Param choosing the attack.
class Tako : public cEnemyObjectBase {
public:
    Tako() { ApplyTakoRow(*this); }
    void Act() override;
    void Draw() override;

    float& SwayAngle() { return Param2; }    // 16-bit, 200 a frame
    float& MedalSwitch() { return ParamG; }  // 1 carries the medal of its attack
    int& Attack() { return Param; }          // 0 ice shot, 1 water shot, 2 three bubbles, 3 one bubble
    int& CycleFrames() { return ParamD; }    // before it flashes and attacks (230 when 0)
};

// 47: pops up and lobs a shot toward the heroine at its own spawn speed.
class PrairieDog : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWait = 0,
        kRise = 1,  // rises and shoots
        kSink = 2,
    };

    PrairieDog() { ApplyPrairieDogRow(*this); }
    void Act() override;
    void Draw() override;

    int& WaitFrames() { return ParamD; }  // before it pops up (150 when 0)
};

// 48: aims and shoots an arrow the way she faces.
class ArrowGirl : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWait = 0,
        kDraw = 1,  // draws the bow, facing her
        kLoose = 2,
    };

    ArrowGirl() { ApplyArrowGirlRow(*this); }
    void Act() override;
    void Draw() override;

    int& WaitFrames() { return ParamD; }  // before it aims (140 when 0)
};

// 45: a tiny walker carrying the Minimum medal.
class MinimumKobito : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWalk = 0,  // any other State stands still
    };

    MinimumKobito() { ApplyMinimumKobitoRow(*this); }
    void Act() override;
    void Draw() override;
};

// 506: a soap bubble: drifting with a wobble (Param 0), falling (1), straight (2) or homing (3); it bursts
// into droplets when it touches a solid box.
class BulletBubble : public cEnemyObjectBase {
public:
    BulletBubble() { ApplyBulletBubbleRow(*this); }
    void Act() override;
    void Draw() override;

    int& Motion() { return Param; }       // 0 bobs along its heading, 1 falls, 2 flies straight, 3 homes
    float& BobAngle() { return Param2; }  // 16-bit
};
