// The neighbour index of the edge pass.
#include "game/stage/map_edge_index.h"

#include <cmath>
#include <cstring>

bool cMapEdgeIndex::MakeKey(float a, float b, uint64_t* key) {
    // NaN equals nothing, not even itself: such a chip neither has nor is a neighbour.
    if (std::isnan(a) || std::isnan(b)) return false;
    a += 0.0f;  // -0 becomes +0: the two compare equal, their bits do not
    b += 0.0f;
    uint32_t ua = 0, ub = 0;
    std::memcpy(&ua, &a, sizeof ua);
    std::memcpy(&ub, &b, sizeof ub);
    *key = static_cast<uint64_t>(ua) << 32 | ub;
    return true;
}

void cMapEdgeIndex::Reset(std::size_t count) {
    m_ByLeft.clear();
    m_ByCentre.clear();
    m_ByLeft.reserve(count);
    m_ByCentre.reserve(count);
}

void cMapEdgeIndex::Add(float left, float x, float y, bool big) {
    uint64_t key = 0;
    if (MakeKey(left, y, &key)) {
        stCounts& c = m_ByLeft[key];
        ++c.All;
        c.Big += big;
    }
    if (MakeKey(x, y, &key)) {
        stCounts& c = m_ByCentre[key];
        ++c.All;
        c.Big += big;
    }
}

int cMapEdgeIndex::Count(const std::unordered_map<uint64_t, stCounts>& map, float a, float b, bool bigOnly) {
    uint64_t key = 0;
    if (!MakeKey(a, b, &key)) return 0;
    const auto it = map.find(key);
    if (it == map.end()) return 0;
    return bigOnly ? it->second.Big : it->second.All;
}

int cMapEdgeIndex::CountAtLeft(float left, float y, bool bigOnly) const {
    return Count(m_ByLeft, left, y, bigOnly);
}

int cMapEdgeIndex::CountAtCentre(float x, float y, bool bigOnly) const {
    return Count(m_ByCentre, x, y, bigOnly);
}
