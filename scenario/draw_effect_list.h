// One shared, reference-counted list of draw-effect steps. Drawables, draw effects and loop steps hold
// it by handle; steps appended through any holder are seen by all of them.
#pragma once

#include <boost/intrusive_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "scenario/adv_allocator.h"

class IDrawEffectObject;
struct stDrawEffectList;

// A handle: null when there is no list; copying it counts one more holder, dropping it one fewer.
using DrawEffectListHandle = boost::intrusive_ptr<stDrawEffectList>;

struct stDrawEffectList {
    // The steps in the order they were appended (through Append only, which counts their room); a drawable
    // that takes the list sorts it in place by end frame.
    ADVVector<std::shared_ptr<IDrawEffectObject>> Items;
    // Holders sharing the list; a plain counter (main thread only).
    int32_t RefCount = 1;

    // A new empty list with one holder, its block from the list pool and room for `reserve` steps.
    static DrawEffectListHandle Create(std::size_t reserve = 0);
    // Appends `step` at the end.
    void Append(std::shared_ptr<IDrawEffectObject> step);
    // The room for steps (the capacity of Items) of every list alive now, in steps: what the lists and
    // their steps take is bounded by it (scene_limits.h). Main thread only.
    static int64_t LiveRoom();
    // True when `target` is this list or is reached from it through the bodies of its loop steps
    // (at any depth). Appending a loop whose body reaches the list it joins would make it apply itself
    // without end.
    bool Reaches(const stDrawEffectList* target) const;
};

void intrusive_ptr_add_ref(stDrawEffectList* list);
// At the last holder the steps are released and the block goes back to the pool.
void intrusive_ptr_release(stDrawEffectList* list);
