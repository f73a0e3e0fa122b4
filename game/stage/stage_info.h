// The stage file reader: "stage/W_S.dsm" (msgpack arrays read by position) into a CStageModel, with every
// count, type and range checked; a damaged file converts to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/stage/stage_model.h"

class CStageInfo {
public:
    virtual ~CStageInfo() = default;

    // Reads the whole file through the virtual file system (a path from game data) and converts it.
    // False when the file is missing, larger than 16 MiB or breaks the format; Model is then empty.
    // The first failure of each path is logged with its reason; later ones are not (the play frame asks
    // again every frame).
    bool Load(const std::u16string& path);

    // Converts a whole file image. False (with the reason, Model empty) when it breaks the format.
    bool Parse(const uint8_t* data, size_t size, std::string* reason = nullptr);

    // The first map (file order) of area index 0, or null.
    const CMapModel* FindMainMap() const;
    // The first map of area index `area`, or null.
    const CMapModel* FindMap(int area) const;

    CStageModel Model;
};

// Logs "stage: PATH not built: REASON" for the first failure of each path (the play frame asks for a stage
// that builds nothing again every frame); later ones are not logged.
void LogStageNotBuilt(const std::string& path, const std::string& reason);

// Largest stage file read; a real one is well under 1 MiB.
constexpr int64_t kMaxStageFileBytes = 16 << 20;
