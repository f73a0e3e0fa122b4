// Fuzz target: any bytes as a table of one number per line (the heroine's weapon damage and stun tables;
// the boss tables use the same reader). The parser is compiled into the target. With NUMBER_FUZZ_SEEDS=DIR
// set, table shapes are written there first as seeds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/number_table.h"

namespace {

// Each table of the game is read into this many entries (70 weapons); a surplus line must stay outside.
constexpr int kEntries = 70;

void WriteSeed(const std::string& dir, const char* name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("NUMBER_FUZZ_SEEDS");
    if (dir == nullptr) return 0;
    std::string damage;
    for (int i = 0; i < kEntries; ++i) damage += "1.0 weapon\r\n";
    WriteSeed(dir, "damage.txt", damage);
    WriteSeed(dir, "junk.txt", "nan\ninf\n1e999\n  -2.5e-3x\n+7\n\n.5\n5.\n-\n+-1\n");
    std::string longer;
    for (int i = 0; i < kEntries + 5; ++i) longer += std::to_string(i) + "\n";
    WriteSeed(dir, "longer.txt", longer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Guard entries on both sides: a write outside the 70 entries changes them.
    float table[kEntries + 2];
    for (float& entry : table) entry = -1.0f;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = ParseNumberTable(text, table + 1, kEntries);
    if (lines < 0 || lines > kEntries || table[0] != -1.0f || table[kEntries + 1] != -1.0f) std::abort();
    for (const float entry : table) {
        if (!std::isfinite(entry)) std::abort();  // "nan", "inf" and overflows keep their entry
    }
    return 0;
}
