// The chip broad phase: a column-bucket build over the chips' Left-Right spans, refreshed whenever a chip
// box or the chip list changes, and the candidate look-up that keeps the list order.
#include "game/stage/map_chip_grid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/math_util.h"

namespace {

constexpr float kColumnWidth = 40;  // one grid cell
// Spans beyond this are left to the plain walk: there a float's step nears the callers' 1-pixel margin.
constexpr float kReach = 1e6f;
constexpr size_t kMaxBuckets = size_t{1} << 20;

bool Within(float v) { return v >= -kReach && v <= kReach; }  // false for NaN

}  // namespace

bool cMapChipGrid::Fresh(const ChipList& chips) const {
    return m_Built && m_Version == cMapHitObjectBase::BoxVersion && m_Size == chips.size() &&
           m_Storage == static_cast<const void*>(chips.data());
}

void cMapChipGrid::Verify(const ChipList& chips) {
    if (!Fresh(chips)) {
        Build(chips);
        return;
    }
    for (size_t i = 0; i < chips.size(); ++i) {
        const cMapHitObjectBase* c = chips[i].get();
        if (c != m_Chips[i] || c->Left != m_Left[i] || c->Right != m_Right[i]) {
            Build(chips);
            return;
        }
    }
}

void cMapChipGrid::Build(const ChipList& chips) {
    m_Built = true;
    m_Usable = false;
    m_Version = cMapHitObjectBase::BoxVersion;
    m_Size = chips.size();
    m_Storage = chips.data();
    m_Chips.resize(chips.size());
    m_Left.resize(chips.size());
    m_Right.resize(chips.size());
    m_Start.clear();
    m_Indices.clear();
    if (chips.empty()) return;
    float lo = chips[0]->Left, hi = chips[0]->Right;
    bool spansOk = true;
    for (size_t i = 0; i < chips.size(); ++i) {
        const cMapHitObjectBase& c = *chips[i];
        m_Chips[i] = &c;
        m_Left[i] = c.Left;
        m_Right[i] = c.Right;
        if (!Within(c.Left) || !Within(c.Right) || c.Left > c.Right) spansOk = false;
        lo = std::min(lo, c.Left);
        hi = std::max(hi, c.Right);
    }
    if (!spansOk) return;
    m_Origin = lo;
    m_Buckets = static_cast<size_t>(Trunc((hi - lo) / kColumnWidth)) + 1;
    if (m_Buckets > kMaxBuckets) return;
    // Counting pass, then the indices in list order, so each bucket comes out ascending.
    m_Start.assign(m_Buckets + 1, 0);
    for (size_t i = 0; i < chips.size(); ++i)
        for (size_t b = Bucket(m_Left[i]); b <= Bucket(m_Right[i]); ++b) ++m_Start[b + 1];
    for (size_t b = 0; b < m_Buckets; ++b) m_Start[b + 1] += m_Start[b];
    m_Indices.resize(m_Start[m_Buckets]);
    std::vector<uint32_t> fill(m_Start.begin(), m_Start.end() - 1);
    for (size_t i = 0; i < chips.size(); ++i)
        for (size_t b = Bucket(m_Left[i]); b <= Bucket(m_Right[i]); ++b)
            m_Indices[fill[b]++] = static_cast<uint32_t>(i);
    m_Usable = true;
}

size_t cMapChipGrid::Bucket(float x) const {
    const float f = std::floor((x - m_Origin) / kColumnWidth);
    if (!(f > 0)) return 0;
    if (f >= static_cast<float>(m_Buckets - 1)) return m_Buckets - 1;
    return static_cast<size_t>(Trunc(f));
}

bool cMapChipGrid::Candidates(const ChipList& chips, float lo, float hi, uint32_t* out, size_t room,
                              size_t* count, size_t* covered) {
    if (!Fresh(chips)) Build(chips);
    if (!m_Usable || !Within(lo) || !Within(hi) || lo > hi) return false;
    // A chip meeting lo-hi has a point x in both spans; Bucket is monotonic, so Bucket(x) lies between
    // Bucket(lo) and Bucket(hi) as well as between its own end buckets: it is listed in one of them.
    size_t n = 0;
    for (size_t b = Bucket(lo); b <= Bucket(hi); ++b) {
        for (uint32_t k = m_Start[b]; k < m_Start[b + 1]; ++k) {
            const uint32_t i = m_Indices[k];
            if (m_Left[i] > hi || m_Right[i] < lo) continue;
            if (n == room) return false;
            out[n++] = i;
        }
    }
    // A chip spanning two buckets is listed twice; the look-up spans a handful of chips.
    std::sort(out, out + n);
    *count = static_cast<size_t>(std::unique(out, out + n) - out);
    *covered = m_Size;
    return true;
}

bool cMapChipGrid::CandidatesNear(const ChipList& chips, float lo, float hi, Near* near) {
    if (!Fresh(chips)) Build(chips);
    if (!m_Usable || !Within(lo) || !Within(hi) || lo > hi) return false;
    // The buckets of a span lie side by side in m_Indices: their entries bound the answer.
    const size_t listed = m_Start[Bucket(hi) + 1] - m_Start[Bucket(lo)];
    if (listed > chips.size()) return false;
    uint32_t* out = near->Inline;
    if (listed > std::size(near->Inline)) {
        near->Heap.resize(listed);
        out = near->Heap.data();
    }
    if (!Candidates(chips, lo, hi, out, std::max(listed, std::size(near->Inline)), &near->Count,
                    &near->Covered))
        return false;
    near->Index = out;
    return true;
}
