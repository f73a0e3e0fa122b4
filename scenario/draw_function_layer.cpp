// The layered draw list.
#include "scenario/draw_function_layer.h"

#include <utility>

#include "scenario/draw_effect_object.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"

DrawFunctionLayer::DrawFunctionLayer(std::shared_ptr<IDrawPhysicalLayer> draw,
                                     std::shared_ptr<IFontPhysicalLayer> font)
    : Draw(std::move(draw)), Font(std::move(font)), HiddenLayers(8) {}

void DrawFunctionLayer::AddObject(int32_t layer, std::shared_ptr<IDrawObject> object) {
    if (!object) return;
    Objects.insert(stLayerObject{layer, std::move(object)});
}

void DrawFunctionLayer::ClearLayer(int32_t layer) { Objects.get<0>().erase(layer); }

void DrawFunctionLayer::SetObjectLayer(int32_t layer, std::shared_ptr<IDrawObject> object) {
    if (!object) return;
    auto& byObject = Objects.get<1>();
    const auto found = byObject.find(object.get());
    if (found == byObject.end()) {
        AddObject(layer, std::move(object));
        return;
    }
    // The ordered index leaves a modified entry in place when its key still fits between its neighbours
    // and otherwise re-links it after the entries of equal key.
    byObject.modify(found, [layer](stLayerObject& entry) { entry.Layer = layer; });
}

void DrawFunctionLayer::RemoveObject(const std::shared_ptr<IDrawObject>& object) {
    Objects.get<1>().erase(object.get());
}

void DrawFunctionLayer::DrawAll() {
    for (const stLayerObject& entry : Objects.get<0>()) {
        IDrawObject& object = *entry.Object;
        if (object.Deleted || HiddenLayers.count(entry.Layer) != 0) continue;
        if (Font) Font->PreDraw();
        object.Draw(Draw.get(), Font.get(), &object.Current, entry.Layer, object.CurrentColor,
                    object.CurrentAngle);
        if (Font) {
            Font->PostDraw();
            Font->FinishDraw();
        }
    }
}

void DrawFunctionLayer::UpdateObjects(bool finish) {
    StartLoopStepCount();
    auto& byLayer = Objects.get<0>();
    for (auto it = byLayer.begin(); it != byLayer.end();) {
        if (it->Object->Deleted) {
            it = byLayer.erase(it);
            continue;
        }
        // Held while it runs: nothing in an update may drop the last share of it.
        const std::shared_ptr<IDrawObject> object = it->Object;
        object->Update(finish);
        ++it;
    }
}
