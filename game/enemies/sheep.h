// Classes (type ids): Enemy_Sheep (197).
// The dream sheep (type 197), the fourth world's guardian: a mid-boss stage object with the banner and HP
// bar, which approaches, charges and sends sparks crawling along the ground, dashes, and discharges
// lightning while it is struck. Beating it unhurt earns achievement 18.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// State 0 approach, 1 charge (5 sparks), 2 dash, 3 charge (8 sparks), 4 dash, 5 discharge, 6 dash, 7 charge
// (9 sparks), then 0 again. Dir 2 faces left, 3 right. Param 0 until the first Act, then 1.
class Enemy_Sheep : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kApproach = 0,     // 120 frames toward her
        kFirstCharge = 1,  // five sparks
        kFirstDash = 2,
        kSecondCharge = 3,  // eight sparks
        kSecondDash = 4,
        kDischarge = 5,  // 320 frames answering every hit
        kThirdDash = 6,
        kThirdCharge = 7,  // nine sparks, then round again
    };

    Enemy_Sheep() { ApplyEnemy_SheepRow(*this); }
    void Act() override;
    void CheckCollision() override;
    // Also where the no-damage reward is granted when the sheep fell by anything but a shot.
    void UpdateStatus() override;
    void Draw() override;

    float PrevHp = 140;  // Hp at the end of the previous discharge frame
    int ShotCount = 0;   // sparks sent in the current charge

    // The no-damage reward is decided once, on the first frame the sheep's Hp is 0 or below.
    uint8_t RewardDecided = 0;

private:
    // Grants the reward when the heroine has not been hurt since the fight began; once per fight.
    void DecideReward();
    // One crawling spark of the given speed from the hand on the facing side.
    void Spark(float speed);
    // A charge: sparks from `first` on every `every` frames until `count` are out, then `next`.
    void Charge(int faceFrame, int first, int every, float speed, int count, eState next);
    // A dash: at Frame 80 speed `speed` toward the heroine, still at `stop`, the next state at `end`.
    void Dash(float speed, int stop, int end, eState next);

    int& Started() { return Param; }  // 0 until the first Act, then 1
};
