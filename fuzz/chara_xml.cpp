// Fuzz target: any bytes as a character's two settings files ("setting.xml", then "old_setting.xml")
// through the settings reader, with every picture load failing. The reader is compiled into the target.
// With CHARA_FUZZ_SEEDS=DIR set, settings of both formats are written there first as seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "scenario/chara_settings.h"

namespace {

// An input is one byte, then `split` bytes of "setting.xml", then "old_setting.xml": as long as the first
// file stays under 256 bytes, the byte is its length.
void WriteSeed(const std::string& dir, const char* name, const std::string& first,
               const std::string& second) {
    std::ofstream(dir + "/" + name, std::ios::binary) << static_cast<char>(first.size()) << first << second;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("CHARA_FUZZ_SEEDS");
    if (dir == nullptr) return 0;
    // A body with its face sheet (the first file), whole pictures (the second).
    const std::string newer =
        "<talk><image><name>a</name><ext>p</ext><width>3</width><height>5</height><center_x>1</center_x>"
        "<side_face_num>4</side_face_num><face_num>8</face_num><face_x>1</face_x><face_y>3</face_y>"
        "<face_width>1</face_width><face_height>1</face_height></image></talk>";
    const std::string older =
        "<?xml version=\"1.0\"?><!-- c --><talk><image><name>b</name><ext>png</ext><width>260</width>"
        "<height>460</height><center_x>130</center_x><side_face_num>3</side_face_num><face_num>6</face_num>"
        "<face_start_num>-5</face_start_num></image><image><name><![CDATA[b]]></name></image></talk>";
    WriteSeed(dir, "both.xml", newer, older);
    WriteSeed(dir, "old_only.xml", "<talk/>", older);
    return 0;
}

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
