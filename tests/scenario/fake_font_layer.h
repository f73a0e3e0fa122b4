// A font back end with fixed advances for layout tests: a character above U+007F is as wide as the
// font size, an ASCII one half of it; only the sizes given are loaded, so asking for another one keeps
// the font in force.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "scenario/draw_function_layer.h"
#include "scenario/font_physical_layer.h"
#include "tests/scenario/recording_layers.h"

class FakeFontLayer : public IFontPhysicalLayer {
public:
    FakeFontLayer(std::set<int16_t> sizes, int16_t current) : m_sizes(std::move(sizes)), Size(current) {}
    void PreDraw() override {}
    void PostDraw() override {}
    void FinishDraw() override {}
    void DrawChar(const char*, float, float, int32_t, uint32_t) override { ++Drawn; }
    bool MeasureChar(const char* utf8, int32_t* width, int32_t* height) override {
        const auto lead = static_cast<unsigned char>(utf8[0]);
        *width = lead > 0x7F ? Size : Size / 2;
        *height = Size;
        return true;
    }
    bool SetFont(int16_t size, int16_t flags) override {
        if (m_sizes.count(size) == 0) return false;
        Size = size;
        Flags = flags;
        return true;
    }
    bool SetColor(uint32_t argb) override {
        Color = argb;
        return true;
    }
    int16_t GetFontSize() override { return Size; }
    int16_t GetFontFlags() override { return Flags; }
    uint32_t GetColor() override { return Color; }

private:
    std::set<int16_t> m_sizes;

public:
    int16_t Size;
    int16_t Flags = 0;
    uint32_t Color = 0xFFFFFFFFu;
    long Drawn = 0;  // characters drawn
};

// The game's sizes: 26 and 12 loaded, 26 current.
inline std::shared_ptr<FakeFontLayer> MakeGameFont() {
    return std::make_shared<FakeFontLayer>(std::set<int16_t>{26, 12}, 26);
}
