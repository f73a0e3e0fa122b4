// The broad phase over the map chips' boxes: chip indices bucketed by 40-pixel columns of their Left-Right
// span, so an object's collision and ledge tests visit only the chips near it, still in list order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/stage/map_hit_object_base.h"

class cMapChipGrid {
public:
    using ChipList = std::vector<std::unique_ptr<cMapHitObjectBase>>;

    // Writes to `out` (room for `room`) the indices, ascending, of every chip whose box may reach the
    // horizontal span lo-hi (every chip with Left <= hi and Right >= lo, and maybe a few more), and
    // returns the number of chips the answer covers (chips.size() at the time). Rebuilds first when the
    // list or any chip box changed since the last build (cMapHitObjectBase::BoxVersion, size, storage).
    // Returns false when it cannot answer (more candidates than room, spans beyond +-1e6 px, no chips):
    // the caller walks the whole list.
    bool Candidates(const ChipList& chips, float lo, float hi, uint32_t* out, size_t room, size_t* count,
                    size_t* covered);
    // Room for a look-up's answer, however many chips the span holds: a few in place, more on the heap (a
    // span over a tall stack of chips, as in a tall stage or the test room).
    struct Near {
        uint32_t Inline[256];
        std::vector<uint32_t> Heap;
        const uint32_t* Index = nullptr;  // the answer: Count chip indices, ascending
        size_t Count = 0;
        size_t Covered = 0;  // as Candidates' covered
    };
    // Candidates with room for every chip the span's buckets list. False as Candidates, and when the buckets
    // list more entries than there are chips (a span over most of the map: the walk is as quick).
    bool CandidatesNear(const ChipList& chips, float lo, float hi, Near* near);
    // True while the last build still describes `chips` (same list, no box written since).
    bool Fresh(const ChipList& chips) const;
    // Compares the build with every chip's box and pointer and rebuilds on any difference: catches a box
    // written past SetPosition/SetGridPosition. Linear; the manager runs it before each pass.
    void Verify(const ChipList& chips);

private:
    void Build(const ChipList& chips);
    size_t Bucket(float x) const;

    bool m_Usable = false;
    bool m_Built = false;
    uint64_t m_Version = 0;
    size_t m_Size = 0;
    const void* m_Storage = nullptr;
    float m_Origin = 0;
    size_t m_Buckets = 0;
    std::vector<const cMapHitObjectBase*> m_Chips;  // the chips and boxes the build saw
    std::vector<float> m_Left, m_Right;
    std::vector<uint32_t> m_Start;    // bucket b holds m_Indices[m_Start[b] .. m_Start[b + 1])
    std::vector<uint32_t> m_Indices;  // ascending within each bucket
};
