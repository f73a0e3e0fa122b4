// One pooled visual effect (least form until the effects are built): the fields the spawner sets.
#pragma once

#include <cstdint>

class cEffect {
public:
    virtual ~cEffect() = default;

    uint8_t Active = 0;
    uint8_t Keep = 0;        // not recycled by the spawner's first probe
    int Kind = 0;
    int Frame = 0;           // frames since the spawn
    int PauseFrame = 0;
    float X = 0, Y = 0;      // world pixels
    float Speed = 0;         // pixels per frame
    float Angle = 0;         // 16-bit angle units
    float Rotation = 0;
    int WindowHalfWidth = 0, WindowHalfHeight = 0;
    uint16_t Sprite = 0;
    float Value2 = 0;
    int Alpha = 0, AlphaStep = 0;
    float Scale = 0, ScaleStep = 0;
    int Life = 0;            // frames
};
