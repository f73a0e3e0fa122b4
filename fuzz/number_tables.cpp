// Fuzz target: any bytes as a table of one number per line (the heroine's weapon damage and stun tables,
// 70 entries, and the boss tables, ten entries a file). The parser is compiled into the target. With
// NUMBER_FUZZ_SEEDS=DIR set, table shapes and the sample's tables (sample/txt) are written there first as
// seeds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/number_table.h"

namespace {

// The heroine's tables hold this many entries (70 weapons), a boss table ten (phases); a surplus line
// must stay outside either.
constexpr int kEntries = 70;
constexpr int kBossEntries = 10;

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
    // The boss tables as the sample game ships them: a value and a note a line.
    WriteSeed(dir, "world01bossHP.txt", "60 phase 0\n80 phase 1\n100 phase 2\n120 phase 3\n");
    WriteSeed(dir, "world02bossPiyori.txt",
              "120 phase 0 stun threshold\n150 phase 1\n180 phase 2\n210 phase 3\n");
    WriteSeed(dir, "world05bossHP.txt", "120 the one phase\n");
    WriteSeed(dir, "world05bossPiyori.txt", "1000 phase 0 stun threshold\n150 phase 1\n");
    WriteSeed(dir, "world06bossHP.txt", "80 phase 0\r\n90 phase 1\r\n\r\n110 phase 3\r\n");
    WriteSeed(dir, "bossjunk.txt",
              "\xEF\xBB\xBF"
              "200\nabc\nnan\n250 phase 1\n\n1\n2\n3\n4\n5\n6\n7\n");
    const std::filesystem::path sample = std::filesystem::path(NUKU_SOURCE_DIR) / "sample" / "txt";
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ofstream(std::filesystem::path(dir) / ("sample_" + entry.path().filename().string()),
                      std::ios::binary)
            << in.rdbuf();
    }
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
    float boss[kBossEntries + 2];
    for (float& entry : boss) entry = -1.0f;
    const int bossLines = ParseNumberTable(text, boss + 1, kBossEntries);
    if (bossLines < 0 || bossLines > kBossEntries || boss[0] != -1.0f || boss[kBossEntries + 1] != -1.0f)
        std::abort();
    for (const float entry : boss) {
        if (!std::isfinite(entry)) std::abort();
    }
    return 0;
}
