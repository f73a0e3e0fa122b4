// Classes (type ids): PlayerBullet_Bomb (409).
// The heroine's bomb (MagicalBomb): a stage object made by the factory (type 409) that lies on a 140-frame
// fuse and then blasts for 20 frames, hurting the enemies and the boss around it and striking the blocks
// that react to a blast.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// State 0 is the fuse, 1 the blast. Param 1: a bomb of both slots (a wider, stronger blast). Radius is the
// blast radius while it blasts.
class PlayerBullet_Bomb : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kFuse = 0,
        kBlast = 1,
    };

    PlayerBullet_Bomb();
    void Act() override;
    // The fuse's sprite (set 144, its last two frames flashing); nothing while it blasts.
    void Draw() override;

    int Alpha = 255;  // not read

private:
    void Blast();
    // The blast's circle reaches o: distance from (X, Y) to its draw position within both radii.
    bool InCircle(const cEnemyObjectBase& o) const;
};
