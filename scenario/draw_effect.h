// The draw-effect builder scripts and code fill: a normal list of steps that run once and a persistent
// list of steps that run for ever, both shared by handle with every drawable that takes the effect.
#pragma once

#include <cstdint>
#include <memory>

#include "scenario/draw_effect_list.h"

class IDrawEffectObject;

class DrawEffect {
public:
    DrawEffect() = default;
    // With `reserve` above 0 the normal list is made at once with room for that many steps.
    explicit DrawEffect(uint32_t reserve);
    // Copies share both lists; steps are never copied.
    DrawEffect(const DrawEffect&) = default;
    DrawEffect& operator=(const DrawEffect&) = default;
    virtual ~DrawEffect() = default;

    // Each builder appends one step to the end of its list, making the list on first use. Frames count
    // from the drawable's frame count; offsets are pixels, angles radians. The last integer of the first
    // eight is accepted and not read.
    void move(uint32_t start, uint32_t duration, int32_t dx, int32_t dy, int32_t unused);
    void movePersistent(uint32_t start, uint32_t duration, int32_t dx, int32_t dy, int32_t unused);
    void rotate(uint32_t start, uint32_t duration, double angle, int32_t unused);
    void rotatePersistent(uint32_t start, uint32_t duration, double angle, int32_t unused);
    void alpha(uint32_t start, uint32_t duration, int32_t delta, int32_t unused);
    void alphaPersistent(uint32_t start, uint32_t duration, int32_t delta, int32_t unused);
    // Adds `delta` to red, green and blue.
    void color(uint32_t start, uint32_t duration, int32_t delta, int32_t unused);
    void colorPersistent(uint32_t start, uint32_t duration, int32_t delta, int32_t unused);
    // Plays body's normal list `count` times (its persistent list is ignored). A loop whose body is this
    // effect's list, or reaches it through loops, is not appended: it would play itself without end.
    void loop(uint32_t start, uint32_t count, const DrawEffect& body);
    // Plays body's normal list over and over on the persistent list (same refusal as loop).
    void loopPersistent(uint32_t start, const DrawEffect& body);

    DrawEffectListHandle Effects;            // normal steps; null until first used
    DrawEffectListHandle PersistentEffects;  // persistent steps; null until first used
};

// Appends `step` to *list (made when null), unless the step is a loop whose body reaches that list.
// True when appended.
bool AppendDrawEffectStep(DrawEffectListHandle* list, std::shared_ptr<IDrawEffectObject> step);
