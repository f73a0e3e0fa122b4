// Bitmap fonts: the ".lfw" glyph table with its sheet images, fixed-pitch and proportional text drawn
// through the draw queue, and the ten font slots the game draws its text with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_types.h"

struct stImageSet;
namespace Vorlen::Resource {
class AsyncLoadResourceList;
}

namespace Vorlen {

using Resource::AsyncLoadResourceList;

// One glyph record of an ".lfw" file (16 bytes on disk, little endian).
struct stFontGlyph {
    uint32_t CodePoint = 0;  // Unicode scalar value
    int8_t Sheet = -1;       // sheet image index, -1: no picture (drawn as empty space)
    int8_t OffsetX = 0;      // added to the pen x by fixed-pitch drawing, pixels
    int8_t Advance = 0;      // proportional step minus 1, pixels
    int8_t Extra = 0;        // only reported by GetGlyphMetrics
    int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // picture rectangle in the sheet, pixels
};

// FNV-1a over the code point's four bytes, lowest byte first.
struct FontGlyphHash {
    size_t operator()(uint32_t codePoint) const noexcept;
};

// Parsed ".lfw" header and glyph records, before any sheet is loaded.
struct stLfwFile {
    static constexpr uint32_t Magic = 0x0057464C;  // "LFW\0"
    static constexpr int MaxSheets = 32;
    static constexpr size_t HeaderSize = 14;
    static constexpr size_t GlyphSize = 16;
    int FontSize = 0;
    int SheetCount = 0;
    int ValueA = 0;
    int ValueB = 0;
    uint32_t GlyphCount = 0;
    std::vector<stFontGlyph> Glyphs;  // in file order
};

// Reads an ".lfw" file from bytes. False (and `out` untouched) for a wrong magic, more than 32 sheets,
// a file shorter than its header, or a glyph count whose records do not fit in the bytes.
bool ParseLfw(const uint8_t* bytes, size_t size, stLfwFile* out);

// The name of sheet `index` of the font read from `path`: the path without its last extension,
// "_", the index in two digits, then `sheetExtension` ("font.lfw", 0, ".tga" -> "font_00.tga").
std::string MakeFontSheetName(const std::string& path, int index, const std::string& sheetExtension);

// Decodes one character of UTF-16 text: a high surrogate followed by a low one makes one code point.
// `units` receives how many units the character takes (0 for a NUL, 2 for a surrogate pair, else 1).
uint32_t DecodeFontChar(const char16_t* text, int* units);

// A font's glyph map and its sheet images (the sheets belong to the font).
class CBaseFontSheet {
public:
    static constexpr int MaxSheets = 32;

    CBaseFontSheet();
    virtual ~CBaseFontSheet();
    CBaseFontSheet(const CBaseFontSheet&) = delete;
    CBaseFontSheet& operator=(const CBaseFontSheet&) = delete;

    // Reads the file through the kit's stream files, then parses it with its sheets. False when the file
    // cannot be read whole or the parse fails.
    virtual bool CreateSheetTableFromFile(const std::string& path, const std::string& sheetExtension);
    // Parses an ".lfw" file held in memory. With a non-empty sheet extension the sheets are loaded (on
    // `list` in the background when given, else at once); a sheet that fails releases the earlier ones
    // and gives false. Glyphs already in the map keep their records (the first code point wins).
    virtual bool CreateSheetTableFromMemory(const std::string& path, const uint8_t* bytes, size_t size,
                                            const std::string& sheetExtension, AsyncLoadResourceList* list);
    // Reads the file in the background and parses it, sheets joining `list`. True when started. The font
    // must outlive the list: its last step parses into the font and releasing the list empties the sheets.
    virtual bool AsyncCreateSheetTableFromFile(AsyncLoadResourceList& list, const std::string& path,
                                               const std::string& sheetExtension);
    // Any out pointer may be null. False when the character has no glyph.
    virtual bool GetGlyphMetrics(const char16_t* character, int* xOffset, int* advance, int* extra);
    // Width and height of the glyph's picture, pixels. False when the character has no glyph.
    virtual bool GetGlyphSize(const char16_t* character, int* width, int* height);
    // Line height and fixed-pitch step, pixels.
    virtual int GetFontSize();

    // The glyph of a code point, or null.
    const stFontGlyph* FindGlyph(uint32_t codePoint) const;
    // The image set of a glyph's sheet, or null when the glyph has none (or names a sheet it lacks).
    stImageSet* SheetOf(const stFontGlyph& glyph);
    int GetSheetCount() const { return SheetCount; }
    int GetGlyphCount() const { return GlyphCount; }

protected:
    void ReleaseSheets();

    std::unordered_map<uint32_t, stFontGlyph, FontGlyphHash> Glyphs;
    std::vector<stImageSet> Sheets;  // MaxSheets records, owned
    int ValueA = 0;
    int ValueB = 0;
    int SheetCount = 0;
    int FontSize = 0;
    int GlyphCount = 0;
};

// A bitmap font that queues one sprite per glyph. Text is UTF-16, NUL-terminated; positions are logical
// screen pixels, any int: a pen that a far position or a tab carries past the int range goes on as a float.
class CFontSprite2D : public CBaseFontSheet {
public:
    CFontSprite2D();
    ~CFontSprite2D() override;

    virtual void Reserved0() {}
    virtual void Reserved1() {}
    virtual bool LoadFromFile(const std::string& path, const std::string& sheetExtension);
    virtual bool LoadFromFileAsync(AsyncLoadResourceList& list, const std::string& path,
                                   const std::string& sheetExtension);
    // From now on code points up to 255 take a whole fixed-pitch step instead of half.
    virtual void DisableHalfWidthAscii();
    // Extra pixels added to every fixed-pitch step.
    virtual void SetSpacing(int spacing);
    // Fixed pitch: every glyph advances font size + spacing (half for code points up to 255).
    virtual void DrawString(const char16_t* text, int x, int y, uint16_t priority, stColor colour);
    // Proportional: every glyph advances its own advance + 1.
    virtual void DrawStringProportional(const char16_t* text, int x, int y, uint16_t priority,
                                        stColor colour);
    // One character stretched into `destination`. Returns the UTF-16 units consumed (0 without a glyph).
    virtual int DrawCharInRect(const char16_t* character, const stRect* destination, uint16_t priority,
                               stColor colour);
    // As DrawCharInRect, turned by a 16-bit angle, with pivot 0, 0 (the draw queue keeps the pivot and
    // turns every picture about the centre of its destination).
    virtual int DrawCharRotated(const char16_t* character, const stRect* destination, uint16_t priority,
                                stColor colour, int angle);
    // End pen position (x, y) that DrawString would reach.
    virtual void MeasureString(float out[2], const char16_t* text, int x, int y);
    // End pen position (x, y) that DrawStringProportional would reach.
    virtual void MeasureStringProportional(float out[2], const char16_t* text, int x, int y);
    // Picture size of one character (-1, -1 without a picture). Returns units consumed (0 without a glyph).
    virtual int GetCharSize(const char16_t* character, int* width, int* height);

    int GetSpacing() const { return Spacing; }
    bool IsHalfWidthAscii() const { return HalfWidthAscii; }

private:
    // A fixed-pitch glyph's advance: the step, or half of it for code points up to 255 while
    // halfWidthAscii is on.
    float FixedAdvance(uint32_t codePoint, int step) const;
    // The single-character draw: the glyph's picture into `destination` with the angle and the pivot
    // (pivot, pivot). Returns the UTF-16 units consumed, 0 without a glyph.
    int DrawChar(const char16_t* character, const stRect* destination, uint16_t priority, stColor colour,
                 int angle, float pivot);

    int Spacing = 0;
    bool HalfWidthAscii = true;
};

}  // namespace Vorlen

// The font slots: 10 entries, null when empty. The game loads its fonts at start and deletes them at
// shutdown (delete each slot, then clear).
extern std::vector<Vorlen::CFontSprite2D*> g_FontSlots;
constexpr int FontSlotCount = 10;

// g_FontSlots becomes 10 null slots.
void InitFontSlots();
// Deletes the font in *slot, loads `path` with ".tga" sheets into a new font (asynchronous loading off
// meanwhile, on afterwards) and stores it there. On failure the slot stays null and the result is false.
bool LoadFontSprite(const std::string& path, Vorlen::CFontSprite2D** slot);
// Proportional text with the font in g_FontSlots[slot]; nothing when the slot is empty or out of range.
void DrawFontText(int slot, const char16_t* text, int x, int y, uint16_t priority, stColor colour);
// The same through a slot pointer (may be null).
void DrawFontTextOfSlot(Vorlen::CFontSprite2D** slot, const char16_t* text, int x, int y, uint16_t priority,
                        stColor colour);
// Address of slot `index` of g_FontSlots, or null when out of range.
Vorlen::CFontSprite2D** GetFontSlot(int index);
// Deletes every font and empties g_FontSlots (shutdown).
void ReleaseFontSlots();
