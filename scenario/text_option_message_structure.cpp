// Style spans: colours and drawn sizes live only in the font changes around the span's body.
#include "scenario/text_option_message_structure.h"

#include <utility>

#include "scenario/adv_allocator.h"
#include "scenario/draw_function_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/text_draw_object.h"

// Lays out and emits a run of child structures under a temporary font. Build lets the setting's
// handler fill the overrides, applies them to the shared font layer, walks the children with a
// running pen, then puts the earlier font back, with a change object emitted before and after the
// body. Measure walks the same children but leaves the font alone.
TextOptionMessageStructure::TextOptionMessageStructure(std::string name)
    : IMessageStructure(eMessageStructureType::TextOption), Name(std::move(name)) {}

void TextOptionMessageStructure::Measure(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                         const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                         CADVRect& out) {
    out = CADVRect(0, 0, 0, 0);
    CADVPoint p = pen;
    for (const auto& child : Children) {
        child->Measure(setting, layers, lineStart, p, lineHeight, out);
        // The next child starts where this one's rectangle ends, its width cut to whole units: x
        // 10 and width 20.7 put it at x 30.
        p = CADVPoint(static_cast<float>(static_cast<int32_t>(out.Sx)) + out.p.Px, out.p.Py);
    }
}

void TextOptionMessageStructure::Build(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                       const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                       const MessageBuildCallback& emit, const CADVRect* clip,
                                       CADVPoint& outPen) {
    IFontPhysicalLayer* font = layers->Font.get();
    {
        const uint16_t flags = static_cast<uint16_t>(font->GetFontFlags());
        const uint32_t colour = font->GetColor();
        const uint32_t size = static_cast<uint32_t>(static_cast<int32_t>(font->GetFontSize()));
        // Runs before the overrides are read below, so that what the handler sets counts in this
        // same Build.
        if (setting.textOptionHandler)
            setting.textOptionHandler(Name, Arg, flags, colour, size, FlagsOverride, ColorOverride,
                                      SizeOverride);
    }
    const int16_t savedSize = font->GetFontSize();
    const int16_t savedFlags = font->GetFontFlags();
    const uint32_t savedColour = font->GetColor();
    // A missing override keeps the current value, so a nested span inherits the outer one's font.
    const int32_t size = SizeOverride ? static_cast<int32_t>(*SizeOverride) : savedSize;
    const uint16_t flags = FlagsOverride ? *FlagsOverride : static_cast<uint16_t>(savedFlags);
    const uint32_t colour = ColorOverride ? *ColorOverride : savedColour;
    if (emit) {
        std::shared_ptr<IDrawObject> change = MakeADVShared<TextChangeObject>(size, flags, colour);
        emit(eMessageType::TextChange, nullptr, 0, change);
    }
    font->SetFont(static_cast<int16_t>(size), static_cast<int16_t>(flags));
    font->SetColor(colour);

    CADVPoint p = pen;
    // A span without children hands the pen back unmoved.
    outPen = pen;
    for (const auto& child : Children) {
        child->Build(setting, layers, lineStart, p, lineHeight, emit, clip, outPen);
        p = outPen;
    }

    // The layer is shared: without this, structures built after the span would take on its font.
    font->SetFont(savedSize, savedFlags);
    font->SetColor(savedColour);
    // Carries the saved values: at size 24 with an override of 32, the two changes say 32, then
    // 24.
    if (emit) {
        std::shared_ptr<IDrawObject> change =
            MakeADVShared<TextChangeObject>(savedSize, static_cast<uint16_t>(savedFlags), savedColour);
        emit(eMessageType::TextChange, nullptr, 0, change);
    }
}

void TextOptionMessageStructure::AddChild(std::shared_ptr<IMessageStructure> child) {
    Children.push_back(std::move(child));
}

void TextOptionMessageStructure::SetArg(const std::string& arg) { Arg = arg; }
