// The draw-effect builder.
#include "scenario/draw_effect.h"

#include <utility>

#include "scenario/adv_allocator.h"
#include "scenario/draw_effect_object.h"

// Builder calls become step objects placed on one of two lists held by handle. Each builder passes
// its step to AppendDrawEffectStep, which makes the list when the handle is null and then refuses
// a loop step whose body leads back to that list. The builders ignore the returned bool, so a
// refused loop simply leaves the list as it was.
bool AppendDrawEffectStep(DrawEffectListHandle* list, std::shared_ptr<IDrawEffectObject> step) {
    if (!*list) *list = stDrawEffectList::Create();
    if (const stDrawEffectList* body = LoopBodyOf(*step); body != nullptr && body->Reaches(list->get())) {
        return false;
    }
    (*list)->Append(std::move(step));
    return true;
}

// With reserve 0 the handle stays null, so a copy taken before the first normal step makes its own
// list later; with reserve 8 copies share the still empty list from the start.
DrawEffect::DrawEffect(uint32_t reserve) {
    if (reserve > 0) Effects = stDrawEffectList::Create(reserve);
}

void DrawEffect::move(uint32_t start, uint32_t duration, int32_t dx, int32_t dy, int32_t) {
    AppendDrawEffectStep(&Effects, MakeADVShared<MoveDrawEffectObject>(start, duration, dx, dy));
}

void DrawEffect::movePersistent(uint32_t start, uint32_t duration, int32_t dx, int32_t dy, int32_t) {
    AppendDrawEffectStep(&PersistentEffects, MakeADVShared<MoveDrawEffectObject>(start, duration, dx, dy));
}

void DrawEffect::rotate(uint32_t start, uint32_t duration, double angle, int32_t) {
    AppendDrawEffectStep(&Effects, MakeADVShared<RotateDrawEffectObject>(start, duration, angle));
}

void DrawEffect::rotatePersistent(uint32_t start, uint32_t duration, double angle, int32_t) {
    AppendDrawEffectStep(&PersistentEffects, MakeADVShared<RotateDrawEffectObject>(start, duration, angle));
}

void DrawEffect::alpha(uint32_t start, uint32_t duration, int32_t delta, int32_t) {
    AppendDrawEffectStep(&Effects, MakeADVShared<AlphaDrawEffectObject>(start, duration, delta));
}

void DrawEffect::alphaPersistent(uint32_t start, uint32_t duration, int32_t delta, int32_t) {
    AppendDrawEffectStep(&PersistentEffects, MakeADVShared<AlphaDrawEffectObject>(start, duration, delta));
}

void DrawEffect::color(uint32_t start, uint32_t duration, int32_t delta, int32_t) {
    AppendDrawEffectStep(&Effects, MakeADVShared<ColorDrawEffectObject>(start, duration, delta));
}

void DrawEffect::colorPersistent(uint32_t start, uint32_t duration, int32_t delta, int32_t) {
    AppendDrawEffectStep(&PersistentEffects, MakeADVShared<ColorDrawEffectObject>(start, duration, delta));
}

void DrawEffect::loop(uint32_t start, uint32_t count, const DrawEffect& body) {
    // The step takes its length from the body as it is now: a body ending at frame 20, looped 3
    // times, lasts 60 frames, and steps added to the body later do not lengthen it.
    AppendDrawEffectStep(&Effects, MakeADVShared<LoopDrawEffectObject>(start, count, body.Effects));
}

void DrawEffect::loopPersistent(uint32_t start, const DrawEffect& body) {
    AppendDrawEffectStep(&PersistentEffects,
                         MakeADVShared<PersistentLoopDrawEffectObject>(start, body.Effects));
}
