// Fuzz target: the stage file reader on arbitrary bytes, and what an accepted file promises the loader.
// Built with -DNUKU_FUZZ=ON (clang); the reader, the file system and the stage builder's packer are
// compiled into the target, which supplies a silent log. With STAGE_FUZZ_SEEDS=DIR set, the sample stages
// (packed from sample/stages) are written into DIR first.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>

#include "fuzz/stage_seeds.h"
#include "game/stage/stage_info.h"

void KitLog(const char*, ...) {}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("STAGE_FUZZ_SEEDS")) WriteStageSeeds(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CStageInfo info;
    if (!info.Parse(data, size)) {
        if (!info.Model.Maps.empty()) std::abort();  // a refused file leaves nothing behind
        return 0;
    }
    for (const CMapModel& map : info.Model.Maps) {
        // What the reader promises the loader: the map's size in pixels is an int, and every value of an
        // object but its type lies within its field's range.
        const int64_t w = static_cast<int64_t>(map.WidthInChips) * 40;
        const int64_t h = static_cast<int64_t>(map.HeightInChips) * 40;
        if (w != static_cast<int>(w) || h != static_cast<int>(h)) std::abort();
        const float limit = static_cast<float>(kObjectValueLimit);
        for (const CObjectChip& o : map.Objects) {
            for (const float v : {o.Vx, o.Param, o.Angle, o.Param2})
                if (!(std::fabs(v) <= limit)) std::abort();
            for (const int v : {o.ParamA, o.ParamB, o.ParamC, o.ParamG, o.Respawn, o.ActivateScroll,
                                o.AlwaysActive, o.StartActive, o.ParamD, o.ParamE, o.ParamF})
                if (v < -kObjectValueLimit || v > kObjectValueLimit) std::abort();
            for (const int cell : {o.Column, o.Row})
                if (cell < kObjectCellFirst || cell > kObjectCellLast) std::abort();
        }
    }
    const CMapModel* main = info.FindMainMap();
    if (main != nullptr && main->AreaIndex != 0) std::abort();
    return 0;
}
