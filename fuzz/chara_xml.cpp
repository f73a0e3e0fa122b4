// Fuzz target: any bytes as a character's two settings files ("setting.xml", then "old_setting.xml")
// through the settings reader, with every picture load failing.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "scenario/chara_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte splits the rest into the two files.
    if (size == 0) return 0;
    const size_t rest = size - 1;
    const size_t split = rest ? data[0] % (rest + 1) : 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), rest);
    stCharaEntry entry;
    std::set<std::string> names;
    int64_t faceCounter = 0;
    const CharaImageLoader load = [](const std::string&) -> stImageSet* { return nullptr; };
    const std::string files[2] = {bytes.substr(0, split), bytes.substr(split)};
    for (int i = 0; i < 2; ++i) {
        std::vector<char> text(files[i].begin(), files[i].end());
        text.push_back('\0');
        if (!ReadCharaSettings(text.data(), text.size() - 1, i == 0, "chara/f/", entry, names, faceCounter,
                               load))
            break;
    }
    for (const auto& image : entry.Graphics) (void)(int64_t{image->GetFaceStartNum()} + image->GetFaceNum());
    return 0;
}
