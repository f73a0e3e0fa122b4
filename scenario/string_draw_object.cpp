// Groups of drawables: what both kinds hand on to their children.
#include "scenario/string_draw_object.h"

#include <utility>

#include "scenario/message_build.h"

namespace {

// Passes drawing, effects, colour and moves from a group on to its children, skipping null
// entries. Children hold absolute positions, so a move shifts them by the group's own
// displacement, and drawing takes each child's Current rectangle, colour and angle rather than the
// group's arguments. MultiDrawObject also forwards Update, so its children advance themselves,
// while those of a StringDrawObject take their frame from ApplyEffects.
void DrawChildren(const DrawObjectList& children, IDrawPhysicalLayer* draw, IFontPhysicalLayer* font,
                  int32_t layer) {
    for (const auto& child : children) {
        if (child) child->Draw(draw, font, &child->Current, layer, child->CurrentColor, child->CurrentAngle);
    }
}

template <class Call>
void EachChild(const DrawObjectList& children, Call&& call) {
    for (const auto& child : children) {
        if (child) call(*child);
    }
}

// The group moves to `pos`; every child moves by the same distance.
void MoveGroup(CADVPoint* groupPos, const DrawObjectList& children, const CADVPoint& pos) {
    // The distance has to be taken before groupPos is overwritten. Moving a group from (100, 50)
    // to (120, 40) gives (20, -10), so a child at (130, 50) goes to (150, 40).
    const float dx = pos.Px - groupPos->Px, dy = pos.Py - groupPos->Py;
    *groupPos = pos;
    EachChild(children, [&](IDrawObject& c) {
        const CADVPoint* at = c.GetPos();
        c.SetPos(CADVPoint(at->Px + dx, at->Py + dy));
    });
}

}  // namespace

// ---- StringDrawObject ----

StringDrawObject::StringDrawObject(const CADVPoint& pos) { Base.p = pos; }

void StringDrawObject::Build(const MessageStructureList& message, DrawFunctionLayer* layers,
                             const stMessageSetting& setting, const CADVRect* clip, CADVRect* outSize) {
    const MessageBuildCallback emit = [this](eMessageType, const char*, int32_t,
                                             std::shared_ptr<IDrawObject>& object) {
        // No effect is set on the object, unlike in the spoken message's callback, so nothing here
        // delays when it shows.
        Children.push_back(object);
    };
    BuildMessage(message, layers, setting, Base.p, 0xFFFFFFFFu, Children, emit, clip, outSize);
}

void StringDrawObject::Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect*,
                            int32_t layer, uint32_t, double) {
    DrawChildren(Children, draw, font, layer);
}

void StringDrawObject::ApplyEffects(uint32_t frame) {
    EachChild(Children, [&](IDrawObject& c) { c.ApplyEffects(frame); });
}

void StringDrawObject::ClearEffect() {
    EachChild(Children, [](IDrawObject& c) { c.ClearEffect(); });
}

void StringDrawObject::SetDrawEffect(const DrawEffect& effect) {
    EachChild(Children, [&](IDrawObject& c) { c.SetDrawEffect(effect); });
}

void StringDrawObject::AddDrawEffect(const DrawEffect& effect) {
    // One ExtendedLists serves the whole call: every child gets the same pointer, and a nested
    // group passes it on through AddDrawEffectOnce instead of starting its own.
    ExtendedLists extended;
    AddDrawEffectOnce(effect, &extended);
}

void StringDrawObject::AddDrawEffectOnce(const DrawEffect& effect, ExtendedLists* extended) {
    EachChild(Children, [&](IDrawObject& c) { c.AddDrawEffectOnce(effect, extended); });
}

void StringDrawObject::SetBaseColor(uint32_t argb) {
    BaseColor = argb;
    EachChild(Children, [&](IDrawObject& c) { c.SetBaseColor(argb); });
}

void StringDrawObject::SetPos(const CADVPoint& pos) { MoveGroup(&Base.p, Children, pos); }

// ---- MultiDrawObject ----

MultiDrawObject::MultiDrawObject(const CADVPoint& pos) { Base.p = pos; }

void MultiDrawObject::Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect*, int32_t layer,
                           uint32_t, double) {
    DrawChildren(Children, draw, font, layer);
}

void MultiDrawObject::ApplyEffects(uint32_t frame) {
    EachChild(Children, [&](IDrawObject& c) { c.ApplyEffects(frame); });
}

void MultiDrawObject::ClearEffect() {
    EachChild(Children, [](IDrawObject& c) { c.ClearEffect(); });
}

void MultiDrawObject::SetDrawEffect(const DrawEffect& effect) {
    EachChild(Children, [&](IDrawObject& c) { c.SetDrawEffect(effect); });
}

void MultiDrawObject::AddDrawEffect(const DrawEffect& effect) {
    ExtendedLists extended;
    AddDrawEffectOnce(effect, &extended);
}

void MultiDrawObject::AddDrawEffectOnce(const DrawEffect& effect, ExtendedLists* extended) {
    EachChild(Children, [&](IDrawObject& c) { c.AddDrawEffectOnce(effect, extended); });
}

void MultiDrawObject::Update(bool finish) {
    // The group does not call ApplyEffects here: that would run the children's steps on the
    // group's Count as well as on their own.
    EachChild(Children, [&](IDrawObject& c) { c.Update(finish); });
    ++Count;
    // A countdown of 0 means no deletion is pending; one of 1 sets Deleted in this very call.
    if (DeleteCountdown > 0 && --DeleteCountdown == 0) Deleted = true;
}

void MultiDrawObject::SetBaseColor(uint32_t argb) {
    BaseColor = argb;
    EachChild(Children, [&](IDrawObject& c) { c.SetBaseColor(argb); });
}

void MultiDrawObject::SetPos(const CADVPoint& pos) { MoveGroup(&Base.p, Children, pos); }

void MultiDrawObject::AddChild(std::shared_ptr<IDrawObject> child) {
    if (!child) return;
    const CADVPoint* at = child->GetPos();
    // The child arrives with a position relative to the group and is stored with an absolute one:
    // (10, -5) in a group at (200, 100) becomes (210, 95). MoveGroup relies on that later.
    child->SetPos(CADVPoint(at->Px + Base.p.Px, at->Py + Base.p.Py));
    Children.push_back(std::move(child));
}
