// The builders' shared layout walk.
#include "scenario/message_build.h"

#include "scenario/adv_allocator.h"
#include "scenario/draw_function_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/text_draw_object.h"

// Walks a message's elements in order, the pen each one returns being where the next begins. Font
// changes go two ways: straight to the font layer, which the elements work with during the walk,
// and as TextChangeObjects into `children`, so the list itself opens with the message's font and
// closes with the one that was in force before. With rubyFontSize 13, fontSize 26, lineSpacing 0
// and an origin y of 100, the first line is at 113 and the next at 152.
void BuildMessage(const MessageStructureList& message, DrawFunctionLayer* layers,
                  const stMessageSetting& setting, const CADVPoint& origin, uint32_t startColour,
                  DrawObjectList& children, const MessageBuildCallback& emit, const CADVRect* clip,
                  CADVRect* outSize) {
    IFontPhysicalLayer* font = layers->Font.get();
    const int16_t savedFlags = font->GetFontFlags();
    const uint32_t savedColour = font->GetColor();
    const int16_t savedSize = font->GetFontSize();

    const int32_t lineHeight = setting.lineSpacing + setting.rubyFontSize + setting.fontSize;
    const CADVPoint lineStart(origin.Px, origin.Py + static_cast<float>(setting.rubyFontSize));
    CADVPoint pen = lineStart;

    // The top four flag bits in force carry over and the setting's are added to them: 0x9001 in
    // force with fontFlags 0x0002 gives 0x9002.
    const uint16_t flags = (static_cast<uint16_t>(savedFlags) & 0xF000) | setting.fontFlags;
    children.push_back(MakeADVShared<TextChangeObject>(setting.fontSize, flags, startColour));
    font->SetFont(static_cast<int16_t>(setting.fontSize), static_cast<int16_t>(flags));
    font->SetColor(startColour);

    for (const auto& element : message) {
        if (!element) continue;
        // A separate point takes the result: `pen` goes in by reference, and an element may write
        // outPen while it still reads it.
        CADVPoint out(0, 0);
        element->Build(setting, layers, lineStart, pen, lineHeight, emit, clip, out);
        pen = out;
    }

    font->SetColor(savedColour);
    font->SetFont(savedSize, savedFlags);
    children.push_back(
        MakeADVShared<TextChangeObject>(savedSize, static_cast<uint16_t>(savedFlags), savedColour));
    if (outSize)
        *outSize = CADVRect(0, 0, pen.Px - lineStart.Px,
                            static_cast<float>(setting.fontSize + setting.rubyFontSize));
}
