// One pooled enemy bullet (least form until the enemies are built).
#pragma once

#include <cstdint>

class EnemyBullet {
public:
    virtual ~EnemyBullet() = default;
    bool IsActive = false;
    bool AlwaysActive = true;     // the pool's bullets are never switched off by the camera
    bool VanishOffScreen = true;  // freed when they leave the view
    float X = 0, Y = 0;
};
