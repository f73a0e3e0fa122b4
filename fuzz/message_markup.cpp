// Fuzz target: any bytes as talk markup through the parser, then laid out with and without a clip on a
// font back end with fixed advances, every icon and style span resolved.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "scenario/draw_function_layer.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/message_parser.h"
#include "scenario/sent_string_draw_object.h"
#include "scenario/string_draw_object.h"
#include "tests/scenario/fake_font_layer.h"

namespace {

// Does nothing unless MESSAGE_FUZZ_SEEDS is set. The folder it names must already exist, because
// an ofstream creates the file but not its directory; the files are seed0 to seed4.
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

// libFuzzer calls this once before the first input, so the seeds are on disk before it reads its
// corpus folders.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built from pointer and length, so zero bytes inside the input reach the parser too.
    const std::string text(reinterpret_cast<const char*>(data), size);
    MessageStructureList message;
    // A thrown const char* counts as rejected markup and ends the input quietly; an exception of
    // another type escapes and stops the fuzzer.
    try {
        MessageParser(text).ParseAll(message);
    } catch (const char*) {
        return 0;
    }
    auto font = MakeGameFont();
    DrawFunctionLayer layers(std::make_shared<RecordingDrawLayer>(nullptr), font);
    stMessageSetting setting;
    setting.fontSize = 24;
    setting.rubyFontSize = 12;
    setting.lineSpacing = 10;
    setting.markSpacing = 3;
    setting.charWait = 1;
    setting.markWait = 12;
    // The width follows the name's byte length: "heart" gives 5, a 64-byte name gives 0, so
    // zero-width icons are laid out as well. The null result leaves each icon without a picture.
    setting.iconHandler = [](const std::string& name, CADVRect& rect, uint32_t& colour) -> stImageSet* {
        rect = CADVRect(0, 0, static_cast<float>(name.size() % 64), 30);
        colour = 0xFFFFFFFFu;
        return nullptr;
    };
    // Names other than these three leave the optionals as they were passed in.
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
    // The expected 26 differs from the 24 and 12 set above, so a layout that leaves either size on
    // the shared font aborts here.
    if (font->GetFontSize() != 26 || font->GetColor() != 0xFFFFFFFFu) std::abort();  // state left as found
    return 0;
}
