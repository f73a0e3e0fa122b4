// Every type id of the factory spawned with extreme spawn values and run through whole play frames (update,
// collisions, status and draw) on the recording kit. A stage file or a talk script can hand the factory any
// number: nothing it gives may reach undefined behaviour, which the test build's sanitizers stop on, so a
// case passes when the frames run to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "engine/atlas_table.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_types.h"
#include "platform/record/record_image.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

// One set of extreme values: what an int field, a float field and Param (an int the stage file gives as a
// float) are given.
struct stExtremes {
    const char* what;
    int i;
    float f;
    int param;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const stExtremes kExtremes[] = {
    {"2^31 - 1", INT_MAX, 2147483647.0f, INT_MAX},
    {"-2^31", INT_MIN, -2147483648.0f, INT_MIN},
    {"1e6", 1000000, 1e6f, 1000000},
    {"1e6, floats 3.4e38, Param 1e9", 1000000, 3.4e38f, 1000000000},
    {"1e6, floats -3.4e38, Param 1e9", 1000000, -3.4e38f, 1000000000},
    {"-1e6, floats NaN, Param -1e9", -1000000, kNaN, -1000000000},
};

// The spawn values the factory takes after the type: Param, Vx, Angle, Param2, ParamD, ParamE, ParamF,
// ParamA, ParamB, ParamC and ParamG (the respawn, scroll and activity floats only set flags).
constexpr int kFieldCount = 11;
constexpr bool kFloatField[kFieldCount] = {false, true,  true,  true,  false, false,
                                           false, false, false, false, true};
constexpr int kFramesPerRun = 60;
// Rows of the type table per test case.
constexpr int kRowsPerCase = 16;
constexpr int kCaseCount = (kObjectTypeRowCount + kRowsPerCase - 1) / kRowsPerCase;

// 1000 atlas entries of 40 x 40, a hundred a row, on one 4096 x 4096 page.
const stAtlasTable& GridAtlas() {
    static const stAtlasTable table = [] {
        stAtlasTable t;
        for (int i = 0; i < 1000; ++i)
            t.rects.push_back({static_cast<uint16_t>(40 * (i % 100)), static_cast<uint16_t>(40 * (i / 100)),
                               40, 40, 0, 0, 40, 40, 0});
        t.pages = {"img/test-0.png"};
        return t;
    }();
    return table;
}

// A fresh stage: a floor along row 15, the heroine held still on it (EnterPlay), every image set the grid
// atlas on one shared page (so the draws reach the draw queue and the kit), the font slots empty.
void FreshStage() {
    testsupport::ResetGameGlobals();
    testsupport::LoadChipMap({std::string(32, '#')}, 0, 15);
    const int page = reckit::CreateImage(4096, 4096);
    for (stImageSet& set : g_ImageSets) {
        set.atlas = &GridAtlas();
        set.pageHandles = {page};
        set.handles.assign(GridAtlas().rects.size(), page);
    }
    InitFontSlots();
    g_GameState.HazardLevel = 1;
    g_GameState.StageImagesReady = 1;
    testsupport::PlaceHeroine(640, 560);
    testsupport::EnterPlay();
    SeedRandom(1);
}

// The factory's call with field `field` (or, with -1, every field) extreme, the others 0, active from the
// start.
void SpawnWith(int type, float x, float y, const stExtremes& v, int field) {
    int ints[kFieldCount] = {};
    float floats[kFieldCount] = {};
    for (int f = 0; f < kFieldCount; ++f) {
        if (field != -1 && field != f) continue;
        if (f == 0) {
            ints[f] = v.param;
        } else if (kFloatField[f]) {
            floats[f] = v.f;
        } else {
            ints[f] = v.i;
        }
    }
    g_Scene = eScene::InGame;
    testsupport::Spawn({.x = x,
                        .y = y,
                        .type = type,
                        .param = ints[0],
                        .speed = floats[1],
                        .angle = floats[2],
                        .param2 = floats[3],
                        .paramD = ints[4],
                        .paramE = ints[5],
                        .paramF = ints[6],
                        .paramA = ints[7],
                        .paramB = ints[8],
                        .paramC = ints[9],
                        .paramG = floats[10],
                        .startActive = 1.0f});
}

void RunFrames() {
    for (int frame = 0; frame < kFramesPerRun; ++frame) g_GameState.Update();
}

// The type with every field extreme and with each field alone extreme: twelve objects side by side on the
// floor in one run, or, for a boss (the one boss slot holds one), a run each.
void RunType(const stObjectTypeRow& row, const stExtremes& v) {
    if (row.Makes == eObjectMakes::Boss) {
        for (int field = -1; field < kFieldCount; ++field) {
            FreshStage();
            SpawnWith(row.Type, 640, 400, v, field);
            RunFrames();
        }
        return;
    }
    FreshStage();
    for (int field = -1; field < kFieldCount; ++field)
        SpawnWith(row.Type, 60.0f + 100.0f * static_cast<float>(field + 1), 560, v, field);
    RunFrames();
}

class ObjectExtremeValuesTest : public testsupport::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        ReleaseFontSlots();
        GameFixture::TearDown();
    }
};

TEST_P(ObjectExtremeValuesTest, EveryTypeRunsItsFramesWithExtremeSpawnValues) {
    const int first = GetParam() * kRowsPerCase;
    const int end = std::min(first + kRowsPerCase, kObjectTypeRowCount);
    for (int r = first; r < end; ++r) {
        const stObjectTypeRow& row = kObjectTypeRows[r];
        for (const stExtremes& v : kExtremes) {
            SCOPED_TRACE(std::string("type ") + std::to_string(row.Type) + ", " + v.what);
            RunType(row, v);
        }
    }
}

std::string TypeRange(const ::testing::TestParamInfo<int>& info) {
    const int first = info.param * kRowsPerCase;
    const int last = std::min(first + kRowsPerCase, kObjectTypeRowCount) - 1;
    return "Types" + std::to_string(kObjectTypeRows[first].Type) + "To" +
           std::to_string(kObjectTypeRows[last].Type);
}

INSTANTIATE_TEST_SUITE_P(TypeTable, ObjectExtremeValuesTest, ::testing::Range(0, kCaseCount), TypeRange);

}  // namespace
