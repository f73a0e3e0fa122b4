// One pooled coin (least form until the items are built).
#pragma once

class Coin {
public:
    virtual ~Coin() = default;
    bool IsActive = false;
    bool VanishOffScreen = false;
    int Kind = 0;  // 0, 1 or 2
    float X = 0, Y = 0, Vx = 0, Vy = 0;
};
