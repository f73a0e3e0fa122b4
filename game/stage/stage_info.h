// The stage file reader: "stage/W_S.dsm" (msgpack arrays read by position) into a CStageModel, with every
// count, type and range checked (an object record's values against the ranges below); a damaged file
// converts to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/stage/stage_model.h"

class CStageInfo {
public:
    virtual ~CStageInfo() = default;

    // Reads the whole file through the virtual file system (a path from game data) and converts it.
    // False when the file is missing, larger than 16 MiB or breaks the format (a map of more than
    // kMaxMapObjects object records breaks it too, and so does a value of an object record outside its
    // field's range, below); Model is then empty.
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
// Most object records a map may hold; a file with a map of more converts to nothing. Every pair of stage
// objects in one place meets each frame, so a frame's work grows with the square of their count: at this
// bound the worst crowd costs well under a second a frame (bench_crowded_stage), while the largest map of
// the sample holds 225 records. The object manager keeps no more live objects than this either
// (CharacterManager::ObjectLimit).
constexpr size_t kMaxMapObjects = 2000;

// The numbers of an object record, refused outside these ("object 3 element 11: angle outside -16777216 to
// 16777216"). The classes turn every value of a record into ints somewhere (an angle, a count, a frame
// number, a distance, a whole pixel): within 2^24 a float holds every whole number exactly, an int turns into
// a float and back unchanged, and a sum of a few such values, or one times 64, stays far inside the int
// range. Every value but the type (any int: types outside 1-300 are ignored) and the cell lies within
// -kObjectValueLimit to kObjectValueLimit, the integers and the floats alike.
constexpr int kObjectValueLimit = 16777216;  // 2^24
// The cells an object may stand on, column and row alike: its centre, 40 x cell + 20, lies within 2^24
// pixels (-16,777,180 to 16,777,180), so a frame's move at an accepted speed from an accepted cell stays far
// below 2^31 pixels.
constexpr int kObjectCellFirst = -419430;
constexpr int kObjectCellLast = 419429;
