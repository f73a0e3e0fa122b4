// Classes (type ids): YukiKaijuu (186), Yukidama (187), Turara (229, 230).
// The snow stages' objects: the snow monster that fires fans of snow, the icicle that drops when she
// passes below, and the big snowball she can stand on, push and ride.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 186 (Kind 186). Rests 170 frames, then attacks for 110: it turns to her on Frame 20, aims on
// Frame 40 and fires a snow shot on Frames 48, 64, 80 and 96. ParamG 1: it carries an Ice medal.
class YukiKaijuu : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kRest = 0,
        kAttack = 1,  // a stream of ice shots
    };

    YukiKaijuu();
    void Act() override;
    void Draw() override;

private:
    bool m_MedalGiven = false;

    float& MedalSwitch() { return ParamG; }  // 1 carries an Ice medal
};

// Factory types 229 and 230 (Kind 229). An icicle: Param 1 shakes 50 frames once she passes within 80 px
// of it sideways, then falls for good; any other Param hangs still (Param 2 has the same look as 1).
class Turara : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kHanging = 0,
        kFalling = 1,  // shakes 50 frames, then falls
    };

    Turara();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& Variant() { return Param; }  // 1 falls when she passes; 2 hangs with the same look
};

// Factory type 187 (Kind 187). A big snowball that rolls and falls; she stands on it (her weight rolls it
// toward her side), pushes it (the push builds up over 15 frames) and is carried along; it comes back home
// when it falls out of the map.
class Yukidama : public cEnemyObjectBase {
public:
    Yukidama();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int PushCounter = 0;  // 0-19: the share of her speed a push keeps, in twentieths
};
