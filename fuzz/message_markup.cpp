// Fuzz target: any bytes as talk markup through the parser, then laid out with and without a clip on a
// font back end with fixed advances, every icon and style span resolved.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "scenario/draw_function_layer.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/message_parser.h"
#include "scenario/sent_string_draw_object.h"
#include "scenario/string_draw_object.h"

namespace {

class NoPictures : public IDrawPhysicalLayer {
public:
    stImageSet* CreateScreen(int32_t, int32_t) override { return nullptr; }
    stImageSet* LoadImage(const std::string&) override { return nullptr; }
    void ReleaseImage(stImageSet*) override {}
    void DrawImage(stImageSet*, const CADVRect&, int32_t, const CADVRect&, uint32_t, bool) override {}
    void DrawImageAt(stImageSet*, float, float, int32_t, const CADVRect&, uint32_t, bool) override {}
    void DrawImageRotated(stImageSet*, const CADVRect&, int32_t, const CADVRect&, uint32_t, double,
                          bool) override {}
    void DrawImageRotatedAt(stImageSet*, float, float, int32_t, const CADVRect&, uint32_t, double,
                            bool) override {}
};

// Sizes 26 and 12 loaded; wide characters advance the size, ASCII half of it.
class FixedFont : public IFontPhysicalLayer {
public:
    void PreDraw() override {}
    void PostDraw() override {}
    void FinishDraw() override {}
    void DrawChar(const char*, float, float, int32_t, uint32_t) override {}
    bool MeasureChar(const char* utf8, int32_t* width, int32_t* height) override {
        *width = static_cast<unsigned char>(utf8[0]) > 0x7F ? m_size : m_size / 2;
        *height = m_size;
        return true;
    }
    bool SetFont(int16_t size, int16_t flags) override {
        if (size != 26 && size != 12) return false;
        m_size = size;
        m_flags = flags;
        return true;
    }
    bool SetColor(uint32_t argb) override {
        m_colour = argb;
        return true;
    }
    int16_t GetFontSize() override { return m_size; }
    int16_t GetFontFlags() override { return m_flags; }
    uint32_t GetColor() override { return m_colour; }

private:
    int16_t m_size = 26;
    int16_t m_flags = 0;
    uint32_t m_colour = 0xFFFFFFFFu;
};

void WriteSeeds() {
    const char* folder = std::getenv("MESSAGE_FUZZ_SEEDS");
    if (folder == nullptr) return;
    const char* seeds[] = {"a<rubi:b>c</rubi>d", "<icon:heart/>あ、い。", "<red>x<size:30 >y</size></red>",
                           "x\\<<color: 0xFFFF0000>y</color>\nz",
                           "<rubi:よみ>漢<tume>字</tume></rubi>……！？"};
    int n = 0;
    for (const char* seed : seeds) std::ofstream(std::string(folder) + "/seed" + std::to_string(n++)) << seed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MessageStructureList message;
    try {
        MessageParser(text).ParseAll(message);
    } catch (const std::runtime_error&) {
        return 0;
    }
    auto font = std::make_shared<FixedFont>();
    DrawFunctionLayer layers(std::make_shared<NoPictures>(), font);
    stMessageSetting setting;
    setting.fontSize = 24;
    setting.rubyFontSize = 12;
    setting.lineSpacing = 10;
    setting.markSpacing = 3;
    setting.charWait = 1;
    setting.markWait = 12;
    setting.iconHandler = [](const std::string& name, CADVRect& rect, uint32_t& colour) -> stImageSet* {
        rect = CADVRect(0, 0, static_cast<float>(name.size() % 64), 30);
        colour = 0xFFFFFFFFu;
        return nullptr;
    };
    setting.textOptionHandler = [](const std::string& name, const std::string&, uint16_t, uint32_t, uint32_t,
                                   std::optional<uint16_t>& flags, std::optional<uint32_t>& colour,
                                   std::optional<uint32_t>& size) {
        if (name == "tume") flags = 0x8000;
        if (name == "red") colour = 0xFFFF0000u;
        if (name == "small") size = 12;
    };
    const CADVRect clip(320, 520, 655, 160);
    StringDrawObject label(CADVPoint(0, 0));
    CADVRect out;
    label.Build(message, &layers, setting, nullptr, &out);
    SentStringDrawObject sent(CADVPoint(318, 504), &setting);
    sent.Build(message, &layers, 0xFFFFFFFFu, 0, &clip, &out);
    for (int i = 0; i < 4; ++i) sent.Update(i == 3);
    if (font->GetFontSize() != 26 || font->GetColor() != 0xFFFFFFFFu) std::abort();  // state left as found
    return 0;
}
