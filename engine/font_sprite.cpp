// Bitmap fonts: ".lfw" parsing, the glyph map, sheet loading, text drawing and measuring, font slots.
#include "engine/font_sprite.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/draw_queue.h"
#include "engine/file/read_file.h"
#include "engine/image_set.h"
#include "engine/resource/async_load_list.h"
#include "engine/resource/async_loader.h"
#include "platform/kit_core.h"
#include "platform/kit_file.h"

std::vector<Vorlen::CFontSprite2D*> g_FontSlots;

namespace Vorlen {

namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t LineFeed = 10;
constexpr char16_t CarriageReturn = 13;
constexpr char16_t Space = 32;
// Larger font files are refused before a buffer is made for them (bytes).
constexpr int64_t MaxFontFileSize = 64 * 1024 * 1024;

stRect SourceOf(const stFontGlyph& g) {
    stRect r;
    r.Set(g.Left, g.Top, g.Right - g.Left, g.Bottom - g.Top);
    return r;
}

// How far the pen moves over the control characters and the glyphs without a picture (pixels). The four
// text walks (fixed pitch or proportional, drawn or measured) differ in these and in the glyph step.
struct stPenSteps {
    float Back;       // backspace: pen x -= Back
    float Tab;        // tab: pen x += Tab
    float Space;      // space: pen x += Space
    float NoPicture;  // a glyph whose sheet is -1 (or a sheet the font lacks): pen x += NoPicture
    int Line;         // line feed or carriage return: pen x back to x, y += Line
};

// The pen's whole pixel, toward zero, as a float. The pen may stand anywhere a caller's int puts it, and
// float(2^31 - 1) is already 2^31, past the int range: the pixel stays a float instead of passing through
// an int. Inside the int range it is what a cast to int and back gives, bit for bit (the + 0 turns trunc's
// -0 for a pen in (-1, 0) into the cast's 0), and a pixel plus a small int offset rounds as the int sum
// would, so text on the screen lands on the same pixels.
float PenPixel(float penX) { return std::trunc(penX) + 0.0f; }

// Walks UTF-16 text from (x, y) the way every text function of a font does. A code point without a glyph
// is skipped without moving; a glyph with a picture goes to glyphAt(glyph, sheet, code point, pen x,
// pen y), which queues it (or not) and returns the pen's advance. The end position, x truncated to a whole
// pixel, goes to `out` when given (the start for an empty text). Allocates nothing. The pen's y counts in
// 64 bits: a text handed a y near the int's top still steps down its lines (a line adds an int, so no text
// shorter than 2^32 characters leaves the 64-bit range).
template <class GlyphAt>
void WalkText(CBaseFontSheet& font, const char16_t* text, int x, int y, const stPenSteps& steps, float out[2],
              GlyphAt glyphAt) {
    float penX = static_cast<float>(x);
    int64_t penY = y;
    int units = 0;
    for (const char16_t* p = text; p != nullptr && *p != 0; p += units) {
        const uint32_t c = DecodeFontChar(p, &units);
        if (c == Backspace) {
            penX -= steps.Back;
        } else if (c == Tab) {
            penX += steps.Tab;
        } else if (c == LineFeed || c == CarriageReturn) {
            penX = static_cast<float>(x);
            penY += steps.Line;
        } else if (c == Space) {
            penX += steps.Space;
        } else if (const stFontGlyph* g = font.FindGlyph(c)) {
            stImageSet* sheet = font.SheetOf(*g);
            penX +=
                sheet == nullptr ? steps.NoPicture : glyphAt(*g, *sheet, c, penX, static_cast<float>(penY));
        }
    }
    if (out) {
        out[0] = PenPixel(penX);
        out[1] = static_cast<float>(penY);
    }
}

}  // namespace

size_t FontGlyphHash::operator()(uint32_t codePoint) const noexcept {
    uint32_t h = 2166136261u;
    for (int i = 0; i < 4; ++i) {
        h ^= (codePoint >> (8 * i)) & 0xFFu;
        h *= 16777619u;
    }
    return h;
}

bool ParseLfw(const uint8_t* bytes, size_t size, stLfwFile* out) {
    if (bytes == nullptr || out == nullptr || size < stLfwFile::HeaderSize) return false;
    if (ReadU32(bytes) != stLfwFile::Magic) return false;
    const int sheetCount = bytes[5];
    if (sheetCount > stLfwFile::MaxSheets) return false;
    const uint32_t count = ReadU32(bytes + 10);
    // The records must fit in what is actually there (compare without multiplying: no overflow).
    if (count > (size - stLfwFile::HeaderSize) / stLfwFile::GlyphSize) return false;

    stLfwFile f;
    f.FontSize = bytes[4];
    f.SheetCount = sheetCount;
    f.ValueA = ReadU16(bytes + 6);
    f.ValueB = ReadU16(bytes + 8);
    f.GlyphCount = count;
    f.Glyphs.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = bytes + stLfwFile::HeaderSize + i * stLfwFile::GlyphSize;
        stFontGlyph& g = f.Glyphs[i];
        g.CodePoint = ReadU32(r);
        g.Sheet = static_cast<int8_t>(r[4]);
        g.OffsetX = static_cast<int8_t>(r[5]);
        g.Advance = static_cast<int8_t>(r[6]);
        g.Extra = static_cast<int8_t>(r[7]);
        g.Left = static_cast<int16_t>(ReadU16(r + 8));
        g.Top = static_cast<int16_t>(ReadU16(r + 10));
        g.Right = static_cast<int16_t>(ReadU16(r + 12));
        g.Bottom = static_cast<int16_t>(ReadU16(r + 14));
    }
    *out = std::move(f);
    return true;
}

std::string MakeFontSheetName(const std::string& path, int index, const std::string& sheetExtension) {
    const size_t dot = path.rfind('.');
    std::string name = dot == std::string::npos ? path : path.substr(0, dot);
    char digits[16];
    std::snprintf(digits, sizeof digits, "_%02d", index);
    name += digits;
    name += sheetExtension;
    return name;
}

uint32_t DecodeFontChar(const char16_t* text, int* units) {
    const char16_t c = text[0];
    if (c == 0) {
        if (units) *units = 0;
        return 0;
    }
    // A lone high surrogate stays a unit of its own: the unit after it is only read when it is a low
    // surrogate, so a string ending in a high surrogate never reads past its NUL.
    if (c >= 0xD800 && c <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
        if (units) *units = 2;
        return (static_cast<uint32_t>(c) - 0xD800u) * 0x400u + (static_cast<uint32_t>(text[1]) - 0xDC00u) +
               0x10000u;
    }
    if (units) *units = 1;
    return c;
}

// ---------------------------------------------------------------------------------------------------------
// CBaseFontSheet

CBaseFontSheet::CBaseFontSheet() : Sheets(MaxSheets) {
    Glyphs.max_load_factor(1.0f);
    Glyphs.rehash(8);
}

CBaseFontSheet::~CBaseFontSheet() {
    ReleaseSheets();
    Glyphs.clear();
}

void CBaseFontSheet::ReleaseSheets() {
    for (stImageSet& s : Sheets) ReleaseImageSet(&s);
}

bool CBaseFontSheet::CreateSheetTableFromFile(const std::string& path, const std::string& sheetExtension) {
    std::vector<uint8_t> buffer;
    {
        CReadFile file(path);  // closed at the end of this block in every case
        if (!file.IsOpen()) return false;
        const int64_t size = file.GetSize();
        if (size < 0 || size > MaxFontFileSize) return false;
        buffer.resize(static_cast<size_t>(size));
        if (size > 0 && file.Read(buffer.data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size))
            return false;
    }
    return CreateSheetTableFromMemory(path, buffer.data(), buffer.size(), sheetExtension, nullptr);
}

bool CBaseFontSheet::CreateSheetTableFromMemory(const std::string& path, const uint8_t* bytes, size_t size,
                                                const std::string& sheetExtension,
                                                AsyncLoadResourceList* list) {
    stLfwFile file;
    if (!ParseLfw(bytes, size, &file)) return false;

    FontSize = file.FontSize;
    SheetCount = file.SheetCount;
    ValueA = file.ValueA;
    ValueB = file.ValueB;
    GlyphCount = static_cast<int>(file.GlyphCount);

    if (!sheetExtension.empty()) {
        for (int i = 0; i < SheetCount; ++i) {
            const std::string name = MakeFontSheetName(path, i, sheetExtension);
            bool ok;
            if (list != nullptr)
                ok = LoadImageSetAsync(*list, name, &Sheets[i], true, 1, g_TransColor);
            else
                ok = LoadImageSet(name, &Sheets[i], true, 1, g_TransColor);
            if (!ok) {
                // The font must not claim success while drawing nothing: give back what was loaded.
                for (int j = 0; j <= i; ++j) ReleaseImageSet(&Sheets[j]);
                return false;
            }
        }
    }

    for (const stFontGlyph& g : file.Glyphs) Glyphs.emplace(g.CodePoint, g);  // the first record stays
    return true;
}

bool CBaseFontSheet::AsyncCreateSheetTableFromFile(AsyncLoadResourceList& list, const std::string& path,
                                                   const std::string& sheetExtension) {
    using Resource::eAsyncLoadReturnCode;
    using Resource::stLoadData;
    // The font must outlive the list's loads: the last step parses into it. A file that does not open
    // gives a loader on handle -1, which fails at once and finishes its list entry unsuccessfully.
    int handle = OpenStreamFile(path);
    if (handle == 0) handle = -1;
    auto loader = Resource::CreateAsyncLoader<stLoadData>(handle);
    AsyncLoadResourceList* target = &list;
    loader
        ->Then([](int h, stLoadData&) {
            SeekStreamFile(h, 0, 2);
            return eAsyncLoadReturnCode::WaitHandle;
        })
        ->Then([](int h, stLoadData& d) {
            const int64_t size = TellStreamFile(h);
            d.data.resize(size > 0 && size <= MaxFontFileSize ? static_cast<size_t>(size) : 0);
            SeekStreamFile(h, 0, 0);
            return eAsyncLoadReturnCode::WaitHandle;
        })
        ->Then([](int h, stLoadData& d) {
            const int64_t got = d.data.empty() ? 0 : ReadStreamFile(d.data.data(), d.data.size(), h);
            d.data.resize(got > 0 ? static_cast<size_t>(got) : 0);
            return eAsyncLoadReturnCode::WaitHandle;
        })
        ->Then([this, target, path, sheetExtension](int h, stLoadData& d) {
            CloseStreamFile(h);
            CreateSheetTableFromMemory(path, d.data.data(), d.data.size(), sheetExtension, target);
            return eAsyncLoadReturnCode::Continue;  // a parse failure is not reported
        });
    list.Emplace(std::shared_ptr<Resource::IAsyncLoader>(loader), nullptr, nullptr);
    return true;
}

const stFontGlyph* CBaseFontSheet::FindGlyph(uint32_t codePoint) const {
    const auto it = Glyphs.find(codePoint);
    return it == Glyphs.end() ? nullptr : &it->second;
}

stImageSet* CBaseFontSheet::SheetOf(const stFontGlyph& glyph) {
    // A sheet index at or past the sheet count is treated like -1 (no picture).
    if (glyph.Sheet < 0 || glyph.Sheet >= SheetCount || glyph.Sheet >= MaxSheets) return nullptr;
    return &Sheets[static_cast<size_t>(glyph.Sheet)];
}

bool CBaseFontSheet::GetGlyphMetrics(const char16_t* character, int* xOffset, int* advance, int* extra) {
    if (character == nullptr) return false;
    const stFontGlyph* g = FindGlyph(DecodeFontChar(character, nullptr));
    if (g == nullptr) return false;
    if (xOffset) *xOffset = g->OffsetX;
    if (advance) *advance = g->Advance;
    if (extra) *extra = g->Extra;
    return true;
}

bool CBaseFontSheet::GetGlyphSize(const char16_t* character, int* width, int* height) {
    if (character == nullptr) return false;
    const stFontGlyph* g = FindGlyph(DecodeFontChar(character, nullptr));
    if (g == nullptr) return false;
    if (width) *width = g->Right - g->Left;
    if (height) *height = g->Bottom - g->Top;
    return true;
}

int CBaseFontSheet::GetFontSize() { return FontSize; }

// ---------------------------------------------------------------------------------------------------------
// CFontSprite2D

CFontSprite2D::CFontSprite2D() = default;
CFontSprite2D::~CFontSprite2D() = default;

bool CFontSprite2D::LoadFromFile(const std::string& path, const std::string& sheetExtension) {
    return CreateSheetTableFromFile(path, sheetExtension);
}

bool CFontSprite2D::LoadFromFileAsync(AsyncLoadResourceList& list, const std::string& path,
                                      const std::string& sheetExtension) {
    return AsyncCreateSheetTableFromFile(list, path, sheetExtension);
}

void CFontSprite2D::DisableHalfWidthAscii() { HalfWidthAscii = false; }

void CFontSprite2D::SetSpacing(int spacing) { Spacing = spacing; }

// Fixed pitch: step = font size + spacing. A measured line break and a measured picture-less glyph move
// by the whole step, where drawing moves them by the font size.
void CFontSprite2D::DrawString(const char16_t* text, int x, int y, uint16_t priority, stColor colour) {
    const int step = FontSize + Spacing;
    const stPenSteps steps = {float(step), float(4 * step), float(step / 2), float(FontSize), FontSize};
    WalkText(*this, text, x, y, steps, nullptr,
             [&](const stFontGlyph& g, stImageSet& sheet, uint32_t c, float penX, float penY) {
                 const stRect src = SourceOf(g);
                 stRect dst;
                 dst.Set(PenPixel(penX) + float(g.OffsetX), penY, src.w, src.h);
                 DrawImageRectOfSet(&sheet, &src, &dst, priority, colour, 0);
                 return FixedAdvance(c, step);
             });
}

void CFontSprite2D::MeasureString(float out[2], const char16_t* text, int x, int y) {
    const int step = FontSize + Spacing;
    const stPenSteps steps = {float(step), float(4 * step), float(step / 2), float(step), step};
    WalkText(*this, text, x, y, steps, out, [&](const stFontGlyph&, stImageSet&, uint32_t c, float, float) {
        return FixedAdvance(c, step);
    });
}

// Proportional: spacing and halfWidthAscii do not apply; a glyph is drawn 1 pixel right of the pen and
// advances its own advance + 1. Drawing moves a space by half the font size exactly, measuring by its
// integer half.
void CFontSprite2D::DrawStringProportional(const char16_t* text, int x, int y, uint16_t priority,
                                           stColor colour) {
    const stPenSteps steps = {float(FontSize), float(4 * FontSize), float(FontSize) * 0.5f,
                              float(FontSize / 2), FontSize};
    WalkText(*this, text, x, y, steps, nullptr,
             [&](const stFontGlyph& g, stImageSet& sheet, uint32_t, float penX, float penY) {
                 const stRect src = SourceOf(g);
                 stRect dst;
                 dst.Set(PenPixel(penX) + 1.0f, penY, src.w, src.h);
                 DrawImageRectOfSet(&sheet, &src, &dst, priority, colour, 0);
                 return float(g.Advance + 1);
             });
}

void CFontSprite2D::MeasureStringProportional(float out[2], const char16_t* text, int x, int y) {
    const stPenSteps steps = {float(FontSize), float(4 * FontSize), float(FontSize / 2), float(FontSize / 2),
                              FontSize};
    WalkText(*this, text, x, y, steps, out,
             [](const stFontGlyph& g, stImageSet&, uint32_t, float, float) { return float(g.Advance + 1); });
}

float CFontSprite2D::FixedAdvance(uint32_t codePoint, int step) const {
    return float(codePoint <= 255 && HalfWidthAscii ? step / 2 : step);
}

int CFontSprite2D::DrawCharInRect(const char16_t* character, const stRect* destination, uint16_t priority,
                                  stColor colour) {
    return DrawChar(character, destination, priority, colour, 0, 0.5f);
}

int CFontSprite2D::DrawCharRotated(const char16_t* character, const stRect* destination, uint16_t priority,
                                   stColor colour, int angle) {
    return DrawChar(character, destination, priority, colour, angle, 0.0f);
}

int CFontSprite2D::DrawChar(const char16_t* character, const stRect* destination, uint16_t priority,
                            stColor colour, int angle, float pivot) {
    if (character == nullptr) return 0;
    int units = 0;
    const stFontGlyph* g = FindGlyph(DecodeFontChar(character, &units));
    if (g == nullptr) return 0;
    if (stImageSet* sheet = SheetOf(*g); sheet != nullptr && destination != nullptr) {
        const stRect src = SourceOf(*g);
        QueueImageDraw(sheet, &src, destination, priority, angle, pivot, pivot, colour, 0);
    }
    return units;
}

int CFontSprite2D::GetCharSize(const char16_t* character, int* width, int* height) {
    if (width) *width = -1;
    if (height) *height = -1;
    if (character == nullptr) return 0;
    int units = 0;
    const stFontGlyph* g = FindGlyph(DecodeFontChar(character, &units));
    if (g == nullptr) return 0;
    if (SheetOf(*g) != nullptr) {
        if (width) *width = g->Right - g->Left;
        if (height) *height = g->Bottom - g->Top;
    }
    return units;
}

}  // namespace Vorlen

// ---------------------------------------------------------------------------------------------------------
// Font slots

void InitFontSlots() { g_FontSlots.assign(FontSlotCount, nullptr); }

bool LoadFontSprite(const std::string& path, Vorlen::CFontSprite2D** slot) {
    if (slot == nullptr) return false;
    delete *slot;
    *slot = nullptr;
    auto font = std::make_unique<Vorlen::CFontSprite2D>();
    // Sheets load at once so that a missing one is known now. Afterwards asynchronous loading is on,
    // whatever it was before: the loads that follow at game start rely on it.
    SetAsyncLoadEnabled(0);
    const bool ok = font->LoadFromFile(path, ".tga");
    SetAsyncLoadEnabled(1);
    if (!ok) {
        KitLog("font: cannot load %s", path.c_str());
        return false;
    }
    *slot = font.release();
    return true;
}

Vorlen::CFontSprite2D** GetFontSlot(int index) {
    if (index < 0 || static_cast<size_t>(index) >= g_FontSlots.size()) return nullptr;
    return &g_FontSlots[static_cast<size_t>(index)];
}

void DrawFontTextOfSlot(Vorlen::CFontSprite2D** slot, const char16_t* text, int x, int y, uint16_t priority,
                        stColor colour) {
    if (slot == nullptr || *slot == nullptr) return;
    (*slot)->DrawStringProportional(text, x, y, priority, colour);
}

void DrawFontText(int slot, const char16_t* text, int x, int y, uint16_t priority, stColor colour) {
    DrawFontTextOfSlot(GetFontSlot(slot), text, x, y, priority, colour);
}

void ReleaseFontSlots() {
    for (Vorlen::CFontSprite2D*& font : g_FontSlots) {
        delete font;
        font = nullptr;
    }
    g_FontSlots.clear();
}
