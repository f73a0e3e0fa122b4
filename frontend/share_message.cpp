// The share message: built as UTF-16 in a 400-unit buffer, handed to the share library as wide characters.
#include "frontend/share_message.h"

#include <cstdint>
#include <cstdio>

#include "assets/sound_catalogue.h"
#include "engine/file/text.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "platform/kit_core.h"
#include "platform/os.h"

stShareLinks g_ShareLinks;

namespace {

constexpr const char* kLinkVariable = "NUKU_SHARE_LINK";
constexpr const char* kShareSettingsFile = "share.ini";

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The first `limit` units of `text`; a pair of surrogates that the cut would split is dropped whole.
std::u16string CutUnits(const std::u16string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t n = limit;
    if (n > 0 && IsHighSurrogate(text[n - 1])) --n;
    return text.substr(0, n);
}

std::u16string Decimal(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

// The UTF-16 text as wide characters: each pair of surrogates becomes its code point; an unpaired
// surrogate, which no wide string may hold, becomes U+FFFD.
std::wstring ToWide(const std::u16string& text) {
    std::wstring out;
    const char16_t* p = text.data();
    const char16_t* end = p + text.size();
    while (p < end) {
        const char32_t c = DecodeUtf16Char(p, end);
        p += c > 0xFFFF ? 2 : 1;
        out.push_back(static_cast<wchar_t>(c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c));
    }
    return out;
}

bool MenuPressed() { return (g_Input.players[0].pressed & (1u << static_cast<int>(eKeySlot::Menu))) != 0; }

}  // namespace

std::u16string BuildShareMessage(int hours, int minutes, int seconds, const std::u16string& title, int lives,
                                 int misses, const std::u16string& link) {
    constexpr char16_t kWideSpace[] = u"\u3000";
    std::u16string text;
    text += u"【ぬくぬくぼーる】くりあ！！";
    text += kWideSpace;
    text += u"\nクリアタイム：" + Decimal(hours) + u"時間 " + Decimal(minutes) + u"分 " + Decimal(seconds) +
            u"秒";
    text += kWideSpace;
    text += u"輝ける称号：" + CutUnits(title, kShareTitleLimit);
    text += kWideSpace;
    text += u"\n 残ボールぺるの：" + Decimal(lives) + u"人";
    text += kWideSpace;
    text += u"ミス回数：" + Decimal(misses) + u"ぬく";
    text += kWideSpace;
    text += u"\n " + CutUnits(link, kShareLinkLimit) + u" #ぬくぬくボール";
    // The fixed buffer: nothing past its last unit before the terminator, whatever the numbers were.
    return CutUnits(text, kShareMessageCapacity - 1);
}

std::u16string ShareLink() {
    std::string link = os::GetEnvironment(kLinkVariable);
    if (link.empty()) {
        const std::string settings = g_SaveFolder + kShareSettingsFile;
        std::string text;
        std::string error;
        const os::eReadFileResult read = os::ReadIniFile(settings, text, &error);
        if (read != os::eReadFileResult::Ok && read != os::eReadFileResult::NotFound)
            KitLog("share: %s not read (%s)", settings.c_str(), error.empty() ? "read error" : error.c_str());
        link = os::ReadIniTextString(text, "Share", "Link", "");
    }
    return CutUnits(Utf8ToUtf16(link), kShareLinkLimit);
}

void PostClearTweet(int hours, int minutes, int seconds) {
    if (!MenuPressed()) return;
    const int s = g_SaveData.CurrentSlot();
    const std::u16string text = BuildShareMessage(hours, minutes, seconds, g_GameState.RankTitle,
                                                  g_SaveData.Lives[s], g_SaveData.MissCount[s], ShareLink());
    PlayNamedSound(g_SeSecretmoon);
    const SharePostFunc post = g_ShareLinks.PostFunc ? *g_ShareLinks.PostFunc : nullptr;
    if (post) post(ToWide(text).c_str());
}
