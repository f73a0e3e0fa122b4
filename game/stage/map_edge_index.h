// The neighbour index of the edge pass: how many solid chips stand at each exact (Left, Y) and (X, Y),
// so that every chip finds its four neighbours with four look-ups instead of a walk over all chips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class cMapEdgeIndex {
public:
    // Empties the index, with room for `count` chips.
    void Reset(std::size_t count);
    // Counts one chip by its left edge, its centre (x, y) and whether it is an 80-pixel chip (HalfSize 40).
    // The edge pass adds the chips whose IsSolid is set and whose RemoveFlag is clear.
    void Add(float left, float x, float y, bool big);
    // Solid chips whose Left is `left` and whose Y is `y` (exact float equality, +0 equal to -0); with
    // bigOnly, only 80-pixel chips (HalfSize 40).
    int CountAtLeft(float left, float y, bool bigOnly) const;
    // The same by X and Y.
    int CountAtCentre(float x, float y, bool bigOnly) const;

private:
    struct stCounts {
        int All = 0;
        int Big = 0;
    };
    static bool MakeKey(float a, float b, uint64_t* key);
    static int Count(const std::unordered_map<uint64_t, stCounts>& map, float a, float b, bool bigOnly);

    std::unordered_map<uint64_t, stCounts> m_ByLeft;
    std::unordered_map<uint64_t, stCounts> m_ByCentre;
};
