// The talk scene's font back end: its own table of bitmap fonts, the current font and text colour, and
// single characters measured and queued as glyph draws with the layer key as the draw priority.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Vorlen {
class CFontSprite2D;
}

class IFontPhysicalLayer {
public:
    virtual ~IFontPhysicalLayer() = default;
    // Called by the draw list around every drawable.
    virtual void PreDraw() = 0;
    virtual void PostDraw() = 0;
    virtual void FinishDraw() = 0;
    // Queues the first character of `utf8` with its cell's top-left corner at (x, y), on `layer`, in
    // the text colour times `argb`.
    virtual void DrawChar(const char* utf8, float x, float y, int32_t layer, uint32_t argb) = 0;
    // The advance and line height of the first character of `utf8`, pixels. False when it cannot be
    // decoded (both then hold the font size).
    virtual bool MeasureChar(const char* utf8, int32_t* width, int32_t* height) = 0;
    // Makes the font loaded for (size, flags without bit 15) current. False, changing nothing, when there
    // is none. Bit 15 of `flags` is kept and selects proportional placement.
    virtual bool SetFont(int16_t size, int16_t flags) = 0;
    // The text colour every later character is drawn in (always true).
    virtual bool SetColor(uint32_t argb) = 0;
    virtual int16_t GetFontSize() = 0;
    virtual int16_t GetFontFlags() = 0;
    virtual uint32_t GetColor() = 0;
};

// The engine's font back end. The current font and colour are drawing state: whatever a drawable sets
// stays in force for every character drawn after it.
class FontPhysicalLayer : public IFontPhysicalLayer {
public:
    FontPhysicalLayer();
    ~FontPhysicalLayer() override;
    FontPhysicalLayer(const FontPhysicalLayer&) = delete;
    FontPhysicalLayer& operator=(const FontPhysicalLayer&) = delete;

    // Loads the ".lfw" font `file` as the font of `size` (style 0). True without loading when that size
    // is already there; false when the load fails.
    bool LoadFont(const std::string& file, int16_t size);

    void PreDraw() override {}
    void PostDraw() override {}
    void FinishDraw() override {}
    void DrawChar(const char* utf8, float x, float y, int32_t layer, uint32_t argb) override;
    bool MeasureChar(const char* utf8, int32_t* width, int32_t* height) override;
    bool SetFont(int16_t size, int16_t flags) override;
    bool SetColor(uint32_t argb) override;
    int16_t GetFontSize() override { return Size; }
    int16_t GetFontFlags() override { return Flags; }
    uint32_t GetColor() override { return Color; }

    int16_t Size = 0;                              // pixels
    int16_t Flags = 0;                             // bit 15: proportional placement
    uint32_t Color = 0xFFFFFFFFu;                  // text colour, ARGB
    Vorlen::CFontSprite2D* CurrentFont = nullptr;  // one of Fonts, or null
    // Owned fonts by size x 65536 + (flags & 0x7FFF).
    std::unordered_map<uint32_t, Vorlen::CFontSprite2D*> Fonts;
};
