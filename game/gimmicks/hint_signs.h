// Classes (type ids): Tutorialobj (19), SecretMoonHintobj (215).
// The sign posts with a pop-up box: the tutorial sign and the star-fragment hint sign.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// What both signs share: a post with a bobbing icon, and a text box that fades in while the heroine stands
// within her hit radius + the sign's radius and fades out when she leaves.
class cSignPost : public cEnemyObjectBase {
public:
    void CheckCollision() override;
    void Draw() override;

    int Tick = 0;              // frames, back to 0 above 100000
    float BobOffset = 0;       // pixels, 0 or negative: the icon's hop
    float BobSpeed = 0;        // pixels per frame
    float BoxX = 0, BoxY = 0;  // screen pixels of the box, recomputed every draw
    float BoxWidth = 504;
    int Alpha = 0;  // 0-255
    uint8_t Open = 0;

protected:
    // The hint sign is silent and undrawn outside its worlds or without the bond item.
    virtual bool Shown() const { return true; }
    // The text of this sign, or null for the empty box.
    virtual const char16_t* Text() const = 0;
    virtual uint16_t Priority() const = 0;
    // Atlas entry of the icon (AnimFrame, plus 5 for the hint) and how often it steps.
    virtual int IconBase() const = 0;
    virtual int IconPeriod() const = 0;
    virtual int TextY() const = 0;  // offset of the text below the box top
    virtual uint16_t TextPriority() const = 0;
};

// Factory type 19 (Kind 206): tutorial text Param 0-21.
class Tutorialobj : public cSignPost {
public:
    Tutorialobj();

protected:
    const char16_t* Text() const override;
    uint16_t Priority() const override { return 33269; }
    int IconBase() const override { return 0; }
    int IconPeriod() const override { return 40; }
    int TextY() const override { return Topic() >= 14 && Topic() <= 21 ? 45 : 50; }
    uint16_t TextPriority() const override { return 33268; }

    int Topic() const { return Param; }  // the tutorial text it shows
};

// Factory type 215: hint Param of the current world and stage, only in worlds 1-6 for a slot that owns the
// world's bond item (shop item 67 + world).
class SecretMoonHintobj : public cSignPost {
public:
    SecretMoonHintobj();
    void CheckCollision() override;

protected:
    bool Shown() const override;
    const char16_t* Text() const override;
    uint16_t Priority() const override { return 33277; }
    int IconBase() const override { return 5; }
    int IconPeriod() const override { return 7; }
    int TextY() const override { return 50; }
    uint16_t TextPriority() const override { return 33277; }

    int SignNumber() const { return Param; }  // its number among the stage's hint signs
};
