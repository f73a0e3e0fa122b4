// Talk scripts may spawn any effect kind with any numbers: every kind 0-301 with NaN, huge and extreme
// integer arguments, over slots whose previous effects left extreme values, runs 300 frames cleanly
// (the sanitizers of the test build catch undefined behaviour).
#include <climits>
#include <limits>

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
    for (const Extremes& x : sets) {
        SetUp();
        SCOPED_TRACE(x.what);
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
        // Ordinary positions with extreme values in the other arguments.
        SetUp();
        for (int kind = 0; kind <= 301; ++kind)
            cCharacterManagerObj.CreateEffect(400, 300, kind, x.f, x.i, x.i, x.i, x.i, x.f, x.f, x.i);
        for (int n = 0; n < 300; ++n) Pass();
    }
    SUCCEED();
}

}  // namespace
