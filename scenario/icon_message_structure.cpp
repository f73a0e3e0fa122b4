// Icons: wrapped by the size of their last resolution, drawn at their cell's size.
#include "scenario/icon_message_structure.h"

#include <stdexcept>

#include "scenario/adv_allocator.h"
#include "scenario/image_draw_object.h"

// Places a named icon in a line of text: Build wraps the pen if needed, has the settings' handler
// resolve the picture, emits a drawable and returns the pen after it. Rect and Color persist
// between builds, and Measure reads the size from Rect.
IconMessageStructure::IconMessageStructure() : IMessageStructure(eMessageStructureType::Icon) {}

void IconMessageStructure::Measure(const stMessageSetting&, DrawFunctionLayer*, const CADVPoint&,
                                   const CADVPoint& pen, int32_t, CADVRect& out) {
    out = CADVRect(pen.Px, pen.Py, Rect.Sx, Rect.Sy);
}

void IconMessageStructure::Build(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                 const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                 const MessageBuildCallback& emit, const CADVRect* clip, CADVPoint& outPen) {
    CADVRect r;
    Measure(setting, layers, lineStart, pen, lineHeight, r);
    CADVPoint p = pen;
    // With a clip from 0 to 300, an icon 24 wide at 290 would end at 314 and moves to the next
    // line; one ending exactly at 300 stays.
    if (clip && p.Px + r.Sx > clip->p.Px + clip->Sx)
        p = CADVPoint(lineStart.Px, p.Py + static_cast<float>(lineHeight));
    if (!setting.iconHandler) throw std::runtime_error("no icon handler for icon '" + Name + "'");
    stImageSet* picture = setting.iconHandler(Name, Rect, Color);
    // Without a callback the icon is still resolved and the pen still advances.
    if (emit) {
        std::shared_ptr<IDrawObject> object = MakeADVShared<ImageDrawObject>(p, picture, Rect, Color, false);
        emit(eMessageType::Icon, nullptr, 0, object);
    }
    // The width loses its fraction: from x 100, 24.6 wide with spacing 2 ends at 126.
    outPen = CADVPoint(
        p.Px + static_cast<float>(static_cast<int32_t>(Rect.Sx)) + static_cast<float>(setting.charSpacing),
        p.Py);
}

void IconMessageStructure::SetArg(const std::string& arg) { Name = arg; }
