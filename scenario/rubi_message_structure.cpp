// Ruby groups: the base goes first, then the reading between two font changes.
#include "scenario/rubi_message_structure.h"

#include <utility>

#include "scenario/adv_allocator.h"
#include "scenario/draw_function_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/text_draw_object.h"

// Lays out a base element and centres its reading above it. The parser fills the group through
// SetArg and AddChild; Build then measures the base, since both the wrap and the centring depend
// on its width, lays it out, and sets the reading in the ruby font before putting the earlier font
// back. The reading counts neither in Measure nor in the pen after the group, so a reading wider
// than its base overhangs its neighbours.
RubiMessageStructure::RubiMessageStructure() : IMessageStructure(eMessageStructureType::Rubi) {}

void RubiMessageStructure::Measure(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                   const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                   CADVRect& out) {
    if (!Base) {
        out = CADVRect(pen.Px, pen.Py, 0, 0);
        return;
    }
    Base->Measure(setting, layers, lineStart, pen, lineHeight, out);
}

void RubiMessageStructure::Build(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                 const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                 const MessageBuildCallback& emit, const CADVRect* clip, CADVPoint& outPen) {
    if (!Base) {
        outPen = pen;
        return;
    }
    IFontPhysicalLayer* font = layers->Font.get();
    const int16_t savedSize = font->GetFontSize();
    const int16_t savedFlags = font->GetFontFlags();
    const uint16_t top = static_cast<uint16_t>(savedFlags) & 0xF000;
    font->SetFont(static_cast<int16_t>(setting.fontSize), static_cast<int16_t>(top | setting.fontFlags));

    CADVRect b;
    Base->Measure(setting, layers, lineStart, pen, lineHeight, b);
    CADVPoint p = pen;
    // The whole group moves down or stays: with the clip's right edge at 400, a pen at 380 and a
    // base 52 wide reach 432, so it starts the next line; ending at exactly 400 it stays. From
    // here on only b's width is used, as its position belongs to the old pen.
    if (clip && p.Px + b.Sx > clip->p.Px + clip->Sx) {
        p = CADVPoint(lineStart.Px, p.Py + static_cast<float>(lineHeight));
        outPen = p;
    }
    // The null clip keeps the base from wrapping by itself, which would make the measured width
    // wrong for centring. A base wider than the line runs past the edge instead.
    Base->Build(setting, layers, lineStart, p, lineHeight, emit, nullptr, outPen);

    const uint16_t rubyFlags = top | setting.rubyFontFlags;
    if (emit) {
        std::shared_ptr<IDrawObject> change =
            MakeADVShared<TextChangeObject>(setting.rubyFontSize, rubyFlags, setting.rubyColor);
        // Must be emitted before the reading's letters, so that the change precedes them in the
        // order `emit` receives.
        emit(eMessageType::TextChange, nullptr, 0, change);
    }
    font->SetFont(static_cast<int16_t>(setting.rubyFontSize), static_cast<int16_t>(rubyFlags));
    CADVRect m;
    // The offset is cut toward zero: a base 52 wide gives 6 for a reading of 39 (6.5) and -6 for
    // one of 65 (-6.5).
    RubyText.MeasureText(setting, layers, lineStart, p, setting.rubyFontSize, 1, setting.rubySpacing, m);
    // Centred over the base (a wider reading starts left of it), raised into the room above the line.
    const CADVPoint q(p.Px + static_cast<float>(static_cast<int32_t>((b.Sx - m.Sx) * 0.5f)),
                      p.Py - static_cast<float>(setting.rubyFontSize));
    // Takes the reading's end pen and is then dropped, so outPen stays where the base left it.
    CADVPoint rubyEnd;
    RubyText.BuildText(setting, layers, lineStart, q, setting.rubyFontSize, 1, setting.rubySpacing, emit,
                       nullptr, rubyEnd);

    font->SetFont(savedSize, savedFlags);
    if (emit) {
        // The ruby colour went only into the emitted change, never to the font layer by this
        // method, so GetColor still gives the colour to return to.
        std::shared_ptr<IDrawObject> change =
            MakeADVShared<TextChangeObject>(savedSize, static_cast<uint16_t>(savedFlags), font->GetColor());
        emit(eMessageType::TextChange, nullptr, 0, change);
    }
}

void RubiMessageStructure::AddChild(std::shared_ptr<IMessageStructure> child) { Base = std::move(child); }

void RubiMessageStructure::SetArg(const std::string& arg) {
    Ruby = arg;
    // Build lays out this copy, not `Ruby`, so the two have to be set together.
    RubyText.Text = arg;
}
