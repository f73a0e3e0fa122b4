// Benchmark: builds a 100-character message with ruby and icons on a font back end with fixed advances,
// then updates and draws it through its whole reveal. Prints microseconds per frame.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "scenario/draw_function_layer.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/message_parser.h"
#include "scenario/sent_string_draw_object.h"
#include "tests/scenario/fake_font_layer.h"

int main() {
    // 10 pieces of 10 characters: 8 of text, a 2-character ruby base, an icon every other piece.
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += i % 2 ? "あいうえお、かきく<rubi:かんじ>漢字</rubi>"
                      : "あいうえお。かき<icon:heart/><rubi:よみ>読み</rubi>";
    auto font = MakeGameFont();
    DrawFunctionLayer layers(std::make_shared<RecordingDrawLayer>(nullptr), font);
    stMessageSetting setting;
    setting.fontSize = 24;
    setting.rubyFontSize = 12;
    setting.lineSpacing = 10;
    setting.charWait = 1;
    setting.markWait = 12;
    setting.iconHandler = [](const std::string&, CADVRect& rect, uint32_t& colour) -> stImageSet* {
        rect = CADVRect(0, 0, 30, 30);
        colour = 0xFFFFFFFFu;
        return nullptr;
    };
    const CADVRect clip(320, 520, 655, 160);
    const int rounds = 50;
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        MessageStructureList message;
        MessageParser(text).ParseAll(message);
        auto sent = std::make_shared<SentStringDrawObject>(CADVPoint(318, 504), &setting);
        sent->Build(message, &layers, 0xFFFFFFFFu, 0, &clip, nullptr);
        layers.ClearLayer(0);
        layers.AddObject(0, sent);
        while (sent->Remaining > 0) {
            layers.UpdateObjects(false);
            layers.DrawAll();
            ++frames;
        }
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::printf("message reveal: %ld frames, %.2f us per frame (characters drawn: %ld)\n", frames,
                us / frames, font->Drawn);
    return 0;
}
