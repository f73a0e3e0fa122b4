// Fuzz target: the readers of save.dat, globalsave.dat and resultsave2.dat on arbitrary bytes.
// Built with -DNUKU_FUZZ=ON (clang); the save code is compiled into the target, which supplies the save
// folder and a silent log.
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"

std::string g_SaveFolder;
void KitLog(const char*, ...) {}

namespace {

// What a successful read promises: every value that later becomes an index is in range.
void CheckIndexes(const CSaveData& d) {
    for (int s = 0; s < kSaveSlotCount; ++s) {
        if (d.World[s] < 0 || d.World[s] >= kSaveWorldCount) std::abort();
        if (d.Stage[s] < 0 || d.World[s] * kSaveStageCount + d.Stage[s] >= kSaveWorldCount * kSaveStageCount)
            std::abort();
        if (d.MapArea[s] < 0 || d.MapArea[s] >= kMapAreaCount) std::abort();
        if (d.MapCellX[s] < 0 || d.MapCellX[s] >= kMapCellColumns) std::abort();
        if (d.MapCellY[s] < 0 || d.MapCellY[s] >= kMapCellRows) std::abort();
    }
}

void CheckSettings(const CGlobalSaveData& g) {
    if (g.SlotTable[0][0] < 0 || g.SlotTable[0][0] >= kSaveSlotCount) std::abort();
    if (g.DisplayMode < 0 || g.DisplayMode > 4) std::abort();
    if (g.SeVolume < 0 || g.SeVolume > 100 || g.BgmVolume < 0 || g.BgmVolume > 100 || g.VoiceVolume < 0 ||
        g.VoiceVolume > 100)
        std::abort();
}

}  // namespace

// With SAVE_FUZZ_SEEDS=DIR set, writes seed files (the three files as the game writes them, and short
// records) into DIR before fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("SAVE_FUZZ_SEEDS");
    if (dir == nullptr) return 0;
    auto write = [dir](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(std::string(dir) + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    auto save = std::make_unique<CSaveData>();
    save->World[1] = 3;
    save->Stage[1] = 31;
    save->Exp[2] = 4000000000u;
    save->AttackPower[0] = 12.5f;
    save->MapCells[0][1][2][3] = -70000;
    write("seed_save", save->Pack());
    CGlobalSaveData settings;
    settings.SlotTable[0][0] = 2;
    settings.ProgressFlags[3] = 1;
    write("seed_global", settings.Pack());
    stResultSaveData result;
    result.StageStarts[1][2] = 300;
    result.ReservedText = "text";
    write("seed_result", result.Pack());
    // version, then World, Stage and PlaySeconds only
    write("seed_save_short", {0xce, 0x01, 0x33, 0xef, 0x5d, 0x93, 0x93, 0x01, 0x02, 0x03, 0x93, 0x00, 0x00,
                              0x00, 0x92, 0xcd, 0x01, 0x00});
    // version, then the first nine settings
    write("seed_global_short", {0xce, 0x01, 0x33, 0xef, 0x5d, 0x99, 0x0a, 0x14, 0x1e, 0x00, 0xd0, 0xdf, 0x02,
                                0x01, 0x91, 0x91, 0x02, 0xff});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto save = std::make_unique<CSaveData>();
    if (save->ReadFrom(data, size)) {
        CheckIndexes(*save);
        // What was read packs and reads back.
        const std::vector<uint8_t> again = save->Pack();
        if (!save->ReadFrom(again.data(), again.size())) std::abort();
    }
    CGlobalSaveData settings;
    if (settings.ReadFrom(data, size)) CheckSettings(settings);
    stResultSaveData result;
    result.ReadFrom(data, size);
    return 0;
}
