// Fuzz target: the readers of save.dat, globalsave.dat and resultsave2.dat on arbitrary bytes.
// Built with -DNUKU_FUZZ=ON (clang); the save code is compiled into the target, which supplies the save
// folder and a silent log.
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/save_data.h"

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
