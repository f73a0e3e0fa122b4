// Groups of drawables: a string of characters that runs its children's effects on the group's own frame
// count, and a group whose children keep their own counts (a character picture with its face).
#pragma once

#include <memory>

#include "scenario/adv_allocator.h"
#include "scenario/draw_object.h"
#include "scenario/message_setting.h"
#include "scenario/message_structure.h"

class DrawFunctionLayer;

using DrawObjectList = ADVVector<std::shared_ptr<IDrawObject>>;

// Effects given to the group go to every child (sharing one list); colour and moves too. The group
// keeps the base Update, so the children's steps run on the group's Count.
class StringDrawObject : public IDrawObject {
public:
    explicit StringDrawObject(const CADVPoint& pos);
    // Lays `message` out from the base position as a static string (name labels, the backlog), starting
    // in opaque white. outSize (when given) = (0, 0, width of the last line, fontSize + rubyFontSize).
    // Throws what the elements throw (a missing icon handler).
    void Build(const MessageStructureList& message, DrawFunctionLayer* layers,
               const stMessageSetting& setting, const CADVRect* clip, CADVRect* outSize);
    // Every child at its own Current state, on the group's layer.
    void Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect* rect, int32_t layer,
              uint32_t argb, double angle) override;
    void ApplyEffects(uint32_t frame) override;
    void ClearEffect() override;
    void SetDrawEffect(const DrawEffect& effect) override;
    void AddDrawEffect(const DrawEffect& effect) override;
    void AddDrawEffectOnce(const DrawEffect& effect, ExtendedLists* extended) override;
    void SetBaseColor(uint32_t argb) override;
    // Moves every child by the distance the group moves.
    void SetPos(const CADVPoint& pos) override;

    DrawObjectList Children;
};

// As StringDrawObject, but each child is updated and runs its steps on its own Count. The group's own
// Count and delete countdown advance too, so SetDelete on the group deletes it.
class MultiDrawObject : public IDrawObject {
public:
    explicit MultiDrawObject(const CADVPoint& pos);
    void Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect* rect, int32_t layer,
              uint32_t argb, double angle) override;
    void ApplyEffects(uint32_t frame) override;
    void ClearEffect() override;
    void SetDrawEffect(const DrawEffect& effect) override;
    void AddDrawEffect(const DrawEffect& effect) override;
    void AddDrawEffectOnce(const DrawEffect& effect, ExtendedLists* extended) override;
    void Update(bool finish) override;
    void SetBaseColor(uint32_t argb) override;
    void SetPos(const CADVPoint& pos) override;
    // Moves `child` by the group's base position and appends it.
    void AddChild(std::shared_ptr<IDrawObject> child);

    DrawObjectList Children;
};
