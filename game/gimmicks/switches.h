// Classes (type ids): TimeChangeBlock (114), AppearBlockSwitch (127), HiddenBlockSwitch (128),
//   AppearBlock (129), HiddenBlock (130), ColorSwitch (131-136), ColorBlock (151-156),
//   ColorSwitch_Shot (174-179).
// Switches and the blocks they control: the timed switches with their appearing and hidden blocks, the
// colour switches (stepped on, shot at) with their colour blocks, and the block that fades in and out.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// The two timed switches. A press (she comes within 40 px, a rolling ball within 30 px, a shot or a blast)
// adds Angle frames to the family's shared timer and switches every block of the family; the switch stays
// lit until the shared timer has run out.
class TimedBlockSwitch : public cEnemyObjectBase {
public:
    void CheckCollision() override;

    int GlowAlpha = 0;
    uint8_t GlowDirection = 0;
    uint8_t On = 0;

protected:
    // appearing: the AppearBlockSwitch family (Kind 129, AppearBlockTimer), else the hidden one.
    explicit TimedBlockSwitch(bool appearing) : m_Appearing(appearing) {}
    void Press();
    // The glow's step of the draw and the sparkle beside the lit plate.
    void StepGlow();

    bool m_Appearing;
};

// Factory type 127 (Kind 127): makes every AppearBlock solid for the family's time.
class AppearBlockSwitch : public TimedBlockSwitch {
public:
    AppearBlockSwitch();
    void Draw() override;
};

// Factory type 128 (Kind 128): makes every HiddenBlock passable for the family's time.
class HiddenBlockSwitch : public TimedBlockSwitch {
public:
    HiddenBlockSwitch();
    void Draw() override;
};

// Factory type 129 (Kind 129): solid while Param is 1 (switched on), faint and passable at 0.
class AppearBlock : public cEnemyObjectBase {
public:
    AppearBlock();
    void CheckCollision() override;
    void Draw() override;
};

// Factory type 130 (Kind 130): solid while Param is 0, faint and passable while switched (Param 1).
class HiddenBlock : public cEnemyObjectBase {
public:
    HiddenBlock();
    void CheckCollision() override;
    void Draw() override;
};

// Factory types 131-136 (Kind 131): a solid switch of colour group Angle, pressed once each time she steps
// on it.
class ColorSwitch : public cEnemyObjectBase {
public:
    ColorSwitch();
    void CheckCollision() override;
    void Draw() override;

    uint8_t Held = 0;  // she is standing on it
};

// Factory types 174-179 (Kind 174): a colour switch pressed by a shot, at most once every 25 frames.
class ColorSwitch_Shot : public cEnemyObjectBase {
public:
    ColorSwitch_Shot();
    void CheckCollision() override;
    void Draw() override;
};

// Factory types 151-156 (Kind 151): solid (as an object, never on the grid) while Param is not 0.
class ColorBlock : public cEnemyObjectBase {
public:
    ColorBlock();
    void CheckCollision() override;
    void Draw() override;
};

// Factory type 114 (Kind 114): fades out for Angle frames and in for Param2 frames, solid from alpha 100.
class TimeChangeBlock : public cEnemyObjectBase {
public:
    TimeChangeBlock();
    void Act() override;
    void Draw() override;

    int Alpha = 10;  // 10..255

    int& PhaseFrames() { return ParamD; }

    int& FadingIn() { return Param; }     // 0 fades out for Angle frames, 1 in
    float& InFrames() { return Param2; }  // frames of the fade in
};

// The switched state (the stage file's Param) that the timed switches' blocks and every member of a colour
// group carry: 1 switched, 0 not. The switches write it into the other members, whatever their class.
inline int& Switched(cEnemyObjectBase& o) { return o.Param; }

// A colour switch's press: its switched state flips, the switch sound, and every object of the colour
// group takes the switch's state with a flash.
void PressColorSwitch(cEnemyObjectBase& colourSwitch);

// A member of colour group `colour`: an object of Kind 131 (the colour switch, and the vine and ice block
// that share its kind), 151 or 174 whose Angle equals the colour. The presses, the checkpoint save and the
// stage-load restore all go by it.
bool InColorGroup(const cEnemyObjectBase& o, float colour);
