// Text runs: advances come from the font back end at the settings' size, whatever a span draws them at.
#include "scenario/text_message_structure.h"

#include <utility>

#include "engine/file/text.h"
#include "scenario/adv_allocator.h"
#include "scenario/draw_function_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/text_draw_object.h"

namespace {

// Sets the base (mode 0) or ruby (mode 1) font, keeping the top four style bits; restores on leaving.
class ModeFont {
public:
    // Measures and lays out a text run one UTF-8 character at a time under a temporary font.
    // ModeFont saves the current size and flags before it sets the mode's font, so the widths from
    // MeasureChar belong to that font. MeasureText reports the rectangle of the last line only,
    // while BuildText places every character, wraps at the clip and hands back the pen for the
    // next run.
    ModeFont(IFontPhysicalLayer* font, const stMessageSetting& setting, int32_t mode)
        : m_font(font), m_size(font->GetFontSize()), m_flags(font->GetFontFlags()) {
        // With 0x8001 in force and fontFlags 0x0002, the font is set with 0x8002.
        const uint16_t top = static_cast<uint16_t>(m_flags) & 0xF000;
        if (mode == 0)
            font->SetFont(static_cast<int16_t>(setting.fontSize),
                          static_cast<int16_t>(top | setting.fontFlags));
        else
            font->SetFont(static_cast<int16_t>(setting.rubyFontSize),
                          static_cast<int16_t>(top | setting.rubyFontFlags));
    }
    // Runs on every way out of measuring or building, an exception from emit included.
    ~ModeFont() { m_font->SetFont(m_size, m_flags); }
    ModeFont(const ModeFont&) = delete;
    ModeFont& operator=(const ModeFont&) = delete;

private:
    IFontPhysicalLayer* m_font;
    int16_t m_size;
    int16_t m_flags;
};

}  // namespace

TextMessageStructure::TextMessageStructure(std::string text)
    : IMessageStructure(eMessageStructureType::Text), Text(std::move(text)) {}

void TextMessageStructure::Measure(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                   const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                   CADVRect& out) {
    MeasureText(setting, layers, lineStart, pen, lineHeight, 0, setting.charSpacing, out);
}

void TextMessageStructure::Build(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                 const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                 const MessageBuildCallback& emit, const CADVRect* clip, CADVPoint& outPen) {
    BuildText(setting, layers, lineStart, pen, lineHeight, 0, setting.charSpacing, emit, clip, outPen);
}

void TextMessageStructure::MeasureText(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                       const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                       int32_t mode, int32_t spacing, CADVRect& out) {
    IFontPhysicalLayer* font = layers->Font.get();
    const ModeFont modeFont(font, setting, mode);
    const char* text = Text.c_str();
    int32_t feeds = 0;
    std::size_t last = 0;  // byte offset of the last line
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (text[i] == '\n') {
            ++feeds;
            last = i + 1;
        }
    }
    // For ab, a line feed and cd, with pen (50, 10), lineStart.Px 20 and lineHeight 30, the
    // rectangle starts at (20, 40). At width 24 and spacing 2 per character it is 24 + 2 + 24 = 50
    // wide.
    const float x0 = feeds > 0 ? lineStart.Px : pen.Px;
    const float y = pen.Py + static_cast<float>(feeds) * static_cast<float>(lineHeight);
    float x = x0;
    bool any = false;
    for (const char* p = text + last; *p != '\0';) {
        const int len = GetUtf8CharLength(p);
        if (len == 0) break;
        int32_t w = 0, h = 0;
        font->MeasureChar(p, &w, &h);
        x += static_cast<float>(w) + static_cast<float>(spacing);
        any = true;
        p += len;
    }
    // The gap after the last character is not part of the width. Without the test, an empty last
    // line would get the width -spacing.
    if (any) x -= static_cast<float>(spacing);
    out = CADVRect(x0, y, x - x0, static_cast<float>(font->GetFontSize()));
}

void TextMessageStructure::BuildText(const stMessageSetting& setting, DrawFunctionLayer* layers,
                                     const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                                     int32_t mode, int32_t spacing, const MessageBuildCallback& emit,
                                     const CADVRect* clip, CADVPoint& outPen) {
    IFontPhysicalLayer* font = layers->Font.get();
    const ModeFont modeFont(font, setting, mode);
    const eMessageType type = mode == 0 ? eMessageType::Text : eMessageType::Rubi;
    float x = pen.Px;
    float y = pen.Py;
    const char* p = Text.c_str();
    while (*p != '\0') {
        const int len = GetUtf8CharLength(p);
        if (len == 0) break;  // undecodable: the rest of the run is dropped
        if (len == 1 && *p == '\n') {
            x = lineStart.Px;
            y += static_cast<float>(lineHeight);
            p += len;
            continue;
        }
        int32_t w = 0, h = 0;
        font->MeasureChar(p, &w, &h);
        if (IsMessageMark(p, g_SentenceEndMarks)) {
            const char* next = p + len;
            const bool nextIsMark = GetUtf8CharLength(next) > 0 && IsMessageMark(next, g_SentenceEndMarks);
            // Only the last mark of a run gets markSpacing. It goes into w, so it moves the next
            // character and also counts in the wrap test below.
            if (!nextIsMark) w += setting.markSpacing;
        }
        // A character that ends exactly on the clip's right edge stays: with the edge at 320,
        // width 24 fits at x 296 and wraps at 297. There is no second test after the wrap, so one
        // wider than the line is placed anyway.
        if (clip && x + static_cast<float>(w) > clip->p.Px + clip->Sx) {
            x = lineStart.Px;
            y += static_cast<float>(lineHeight);
        }
        if (emit) {
            std::shared_ptr<IDrawObject> object =
                MakeADVShared<TextDrawObject>(CADVPoint(x, y), p, static_cast<uint32_t>(len));
            // p points into Text, where more characters may follow, so the callback needs len to
            // find the end of this one.
            emit(type, p, len, object);
        }
        x += static_cast<float>(w) + static_cast<float>(spacing);
        p += len;
    }
    // Keeps the spacing after the last character, so a run that starts here is spaced from this
    // one.
    outPen = CADVPoint(x, y);
}
