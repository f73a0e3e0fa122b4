// The layered draw list of the talk screen: every drawable under an integer layer key, drawn in layer
// order through the two back ends and updated once a frame by the scenario layer.
#pragma once

#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "scenario/adv_allocator.h"
#include "scenario/draw_object.h"

class IDrawPhysicalLayer;
class IFontPhysicalLayer;

// One entry: the list shares the drawable's ownership.
struct stLayerObject {
    int32_t Layer = 0;
    std::shared_ptr<IDrawObject> Object;
};

// The drawable of an entry, by pointer (the second order of the list).
struct stLayerObjectPointer {
    using result_type = const IDrawObject*;
    result_type operator()(const stLayerObject& entry) const { return entry.Object.get(); }
};

// Order 0: by layer, ascending; an entry goes after the entries already on its layer.
// Order 1: by drawable, each drawable at most once.
using LayerObjectContainer = boost::multi_index_container<
    stLayerObject,
    boost::multi_index::indexed_by<boost::multi_index::ordered_non_unique<boost::multi_index::member<
                                       stLayerObject, int32_t, &stLayerObject::Layer>>,
                                   boost::multi_index::ordered_unique<stLayerObjectPointer>>,
    ADV_allocator<stLayerObject>>;

class DrawFunctionLayer {
public:
    DrawFunctionLayer(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font);

    // Adds the drawable on `layer`; one already in the list keeps its entry and layer. Null is ignored.
    void AddObject(int32_t layer, std::shared_ptr<IDrawObject> object);
    // Erases every entry of `layer`.
    void ClearLayer(int32_t layer);
    // Moves the drawable to `layer` (adds it when absent). It keeps its place among the entries when the
    // new key still fits between its neighbours, else it goes after the entries already on `layer`.
    void SetObjectLayer(int32_t layer, std::shared_ptr<IDrawObject> object);
    void RemoveObject(const std::shared_ptr<IDrawObject>& object);
    // Queues every drawable in layer order, skipping deleted ones and hidden layers; each drawable at its
    // Current state, between the font layer's PreDraw and PostDraw, FinishDraw.
    void DrawAll();
    // The scenario layer's per-frame walk, in layer order: erases deleted drawables and updates every
    // other one with the frame's finish flag. Hidden layers are updated too. It starts the frame's count of
    // loop-body steps (kLoopStepsPerFrameMax).
    void UpdateObjects(bool finish);

    std::shared_ptr<IDrawPhysicalLayer> Draw;
    std::shared_ptr<IFontPhysicalLayer> Font;
    LayerObjectContainer Objects;
    // Layer keys DrawAll skips (the talk screen hides its message window's layers this way).
    std::unordered_set<int32_t> HiddenLayers;
};
