// Benchmark: the edge pass of the map chips on a full 400 x 400 map (160,000 solid chips, one index and
// four look-ups a chip), and for scale the rule done directly (every chip against every chip) on a
// 100 x 100 map. Prints milliseconds per pass.
// usage: bench_map_edges [passes, default 20]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/core/character_manager.h"
#include "game/stage/map.h"

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Fill(CharacterManager& m, int size) {
    m.MapHitObjects.clear();
    for (int c = 0; c < size; ++c)
        for (int r = 0; r < size; ++r) m.CreateMapHitObject(c, r, 1);
}

// Every chip against every chip, as the rule reads.
int DirectPass(std::vector<std::unique_ptr<cMapHitObjectBase>>& chips) {
    int colliding = 0;
    for (auto& c : chips) {
        if (!c->IsSolid) continue;
        const float step = c->HalfSize == 40 ? 80.0f : 40.0f;
        int n = 0;
        for (const auto& o : chips) {
            if (!o->IsSolid || o->RemoveFlag) continue;
            if (o->Left == c->Left && (o->Y == c->Y - step || o->Y == c->Y + step)) ++n;
            if ((o->X == c->X - step || o->X == c->X + step) && o->Y == c->Y) ++n;
        }
        c->Collides = n < 4 ? 1 : 0;
        colliding += c->Collides;
    }
    return colliding;
}

int Colliding(const CharacterManager& m) {
    int n = 0;
    for (const auto& c : m.MapHitObjects) n += c->Collides;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    g_Map.ChipsetNumber = 1;
    CharacterManager m;
    Fill(m, 400);
    double start = Now();
    for (int i = 0; i < passes; ++i) m.UpdateMapHitObjectEdges();
    const double pass = (Now() - start) / passes;
    std::printf("edge pass, 400 x 400 map: %.2f ms a pass, %d chips colliding (expected 1596)\n", pass * 1000,
                Colliding(m));

    Fill(m, 100);
    start = Now();
    const int direct = DirectPass(m.MapHitObjects);
    const double directTime = Now() - start;
    start = Now();
    for (int i = 0; i < passes; ++i) m.UpdateMapHitObjectEdges();
    const double small = (Now() - start) / passes;
    std::printf("100 x 100 map: direct rule %.2f ms (%d colliding), edge pass %.3f ms (%d colliding)\n",
                directTime * 1000, direct, small * 1000, Colliding(m));
    return 0;
}
