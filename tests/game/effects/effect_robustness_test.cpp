// Talk scripts may spawn any effect kind with any numbers: every kind 0-301 with NaN, huge and extreme
// integer arguments, over slots whose previous effects left extreme values, runs 300 frames cleanly
// (the sanitizers of the test build catch undefined behaviour) and leaves the pool serving: the same
// objects (the pool is filled once, no effect allocates), and an ordinary effect spawned afterwards plays
// as it would in a fresh pool.
#include <climits>
#include <limits>
#include <vector>

#include "tests/game/effect_fixture.h"

namespace {

using effect_test::EffectTest;

struct Extremes {
    const char* what;
    float f;
    int i;
};

TEST_F(EffectTest, EveryKindSurvivesExtremeArguments) {
    const Extremes sets[] = {
        {"NaN, INT_MIN", std::numeric_limits<float>::quiet_NaN(), INT_MIN},
        {"+1e30, INT_MAX", 1e30f, INT_MAX},
        {"-1e30, INT_MIN", -1e30f, INT_MIN},
        {"infinity, INT_MAX", std::numeric_limits<float>::infinity(), INT_MAX},
    };
    // After the extreme ones: a ring (kind 1, which reads no field its spawner leaves alone) ends on its
    // 15th frame and is drawn on it.
    auto expectPoolServes = [](const std::vector<cEffect*>& pool) {
        EXPECT_EQ(cCharacterManagerObj.Effects, pool);
        EXPECT_GE(cCharacterManagerObj.EffectCursor, 0);
        EXPECT_LT(cCharacterManagerObj.EffectCursor, static_cast<int>(pool.size()));
        cEffect* ring = Spawn(1, 400, 300, 0, 0, 0, 255, 0, 1.0f, 0, 0);
        bool drawn = false;
        EXPECT_EQ(RunUntilEnd(ring, 500, &drawn), 15);
        EXPECT_TRUE(drawn);
    };
    for (const Extremes& x : sets) {
        SetUp();
        SCOPED_TRACE(x.what);
        const std::vector<cEffect*> pool = cCharacterManagerObj.Effects;
        // What earlier effects may have left in the fields no spawner writes.
        for (cEffect* e : cCharacterManagerObj.Effects) {
            e->Value1 = e->Value3 = e->Value4 = e->Vy = x.f;
            e->TintR = e->TintG = e->TintB = x.i;
            e->Rotation = x.i;
        }
        g_Player.SelectedMagicSlot = x.i;
        g_Player.PrevX = g_Player.PrevY = x.f;
        g_Player.Vx = g_Player.Vy = x.f;
        for (int kind = 0; kind <= 301; ++kind)
            cCharacterManagerObj.CreateEffect(x.f, x.f, kind, x.f, x.i, x.i, x.i, x.i, x.f, x.f, x.i);
        for (int n = 0; n < 300; ++n) Pass();
        expectPoolServes(pool);
        // Ordinary positions with extreme values in the other arguments.
        SetUp();
        const std::vector<cEffect*> fresh = cCharacterManagerObj.Effects;
        for (int kind = 0; kind <= 301; ++kind)
            cCharacterManagerObj.CreateEffect(400, 300, kind, x.f, x.i, x.i, x.i, x.i, x.f, x.f, x.i);
        for (int n = 0; n < 300; ++n) Pass();
        expectPoolServes(fresh);
    }
}

}  // namespace
