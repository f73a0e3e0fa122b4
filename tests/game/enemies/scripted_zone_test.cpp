// The scripted spawn zone (type 96): the wait for the view with the camera takeover, then every script's
// markers and spawns recorded per (state, frame) and held against tables worked out by hand, the ends of the
// arenas (banner, camera released, the heroine's balloon) and the rising water. The spawned objects are only
// read back (type, position, values), so the tests hold whatever class each id makes.
#include "game/enemies/scripted_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/support/enemy_fixture.h"

namespace {

constexpr int kMarker = -1;  // the type of a recorded marker (effect 104)

// One recorded call: a marker, or an object made through the factory with its values.
struct Call {
    int state = 0, frame = 0;
    int type = 0;
    float x = 0, y = 0;
    int param = 0;
    float speed = 0, angle = 0, paramG = 0;

    auto Key() const { return std::tie(state, frame, type, x, y, param, speed, angle, paramG); }
    bool operator==(const Call& o) const { return Key() == o.Key(); }
    bool operator<(const Call& o) const { return Key() < o.Key(); }
};

void PrintTo(const Call& c, std::ostream* os) {
    *os << "{state " << c.state << " frame " << c.frame << ": "
        << (c.type == kMarker ? std::string("marker") : "type " + std::to_string(c.type)) << " at (" << c.x
        << ", " << c.y << ")";
    if (c.type != kMarker) {
        *os << " param " << c.param << " speed " << c.speed << " angle " << c.angle << " paramG " << c.paramG;
    }
    *os << "}";
}

Call Marker(int state, int frame, float x, float y) { return {state, frame, kMarker, x, y}; }
Call Made(int state, int frame, int type, float x, float y, int param = 0, float speed = 0, float angle = 0,
          float paramG = 0) {
    return {state, frame, type, x, y, param, speed, angle, paramG};
}

// Six calls up a column from (x, y), 40 px apart, or along a rising diagonal (step +1 to the right, -1 to
// the left).
std::vector<Call> Column(Call c) {
    std::vector<Call> out;
    for (int k = 0; k < 6; ++k) {
        out.push_back(c);
        c.y -= 40;
    }
    return out;
}
std::vector<Call> Diagonal(Call c, float step) {
    std::vector<Call> out;
    for (int k = 0; k < 6; ++k) {
        out.push_back(c);
        c.x += 40 * step;
        c.y -= 40;
    }
    return out;
}

void Append(std::vector<Call>& to, const std::vector<Call>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A spawn the zone marks first: the marker at frame `mark` of `state`, then at frame `made` the object at the
// same spot with its values.
struct MarkedSpawn {
    int state, mark, made, type;
    float x, y;
    int param;
    float speed, angle, paramG;
};

void Append(std::vector<Call>& to, std::initializer_list<MarkedSpawn> rows) {
    for (const MarkedSpawn& r : rows) {
        to.push_back(Marker(r.state, r.mark, r.x, r.y));
        to.push_back(Made(r.state, r.made, r.type, r.x, r.y, r.param, r.speed, r.angle, r.paramG));
    }
}

// A jellyfish wave: six markers up a column (or a rising diagonal) from each of two feet at frame `mark`,
// and 60 frames later a jellyfish (Param 1) on every marker, moving 1 inwards.
enum class eWave { Column, Diagonal };

void AppendWave(std::vector<Call>& to, eWave shape, int state, int mark, float leftX, float rightX, float y) {
    for (float side : {1.0f, -1.0f}) {
        const float x = side > 0 ? leftX : rightX;
        const Call marker = Marker(state, mark, x, y);
        const Call jellyfish = Made(state, mark + 60, 1, x, y, 1, side);
        Append(to, shape == eWave::Column ? Column(marker) : Diagonal(marker, side));
        Append(to, shape == eWave::Column ? Column(jellyfish) : Diagonal(jellyfish, side));
    }
}

class SpecialZoneTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_Camera.X = 100;
        g_Camera.Y = 40;
        testsupport::PlaceHeroine(400, 500);
    }

    // A zone as a stage record makes it: the factory puts it 20 px above the record's position.
    CreateEnemyZone_Special& Zone(int script, float x = 700, float y = 300) {
        auto* zone = dynamic_cast<CreateEnemyZone_Special*>(
            testsupport::Spawn({.x = x, .y = y + 20, .type = 96, .param = script}));
        EXPECT_NE(zone, nullptr);
        m_Zone = zone;
        m_Mark = cCharacterManagerObj.Objects.size();
        return *zone;
    }

    // One frame of the zone as the manager runs it: the counter first, then Act; what the Act made is
    // recorded under the state and frame it ran in.
    void Step() {
        ++m_Zone->Frame;
        const int state = m_Zone->State, frame = m_Zone->Frame;
        m_Zone->Act();
        Record(state == 0 ? 1 : state, state == 0 ? 0 : frame);
    }
    // Steps until the zone is in `state` at `frame` (its Act for that frame done), at most `limit` steps.
    void RunTo(int state, int frame, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (m_Zone->State == state && m_Zone->Frame == frame) return;
            Step();
        }
        ADD_FAILURE() << "never reached state " << state << " frame " << frame;
    }

    // Every enemy the zone made so far loses its HP (whatever class it is).
    void DefeatEverySpawn() {
        const auto& list = cCharacterManagerObj.Objects;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() != m_Zone) list[i]->Hp = 0;
        }
    }

    std::vector<Call> Calls() const {
        std::vector<Call> sorted = m_Calls;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    static std::vector<Call> Sorted(std::vector<Call> calls) {
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    CreateEnemyZone_Special* m_Zone = nullptr;
    std::vector<Call> m_Calls;

private:
    void Record(int state, int frame) {
        for (cEffect* e : cCharacterManagerObj.Effects) {
            if (!e->Active || e->Kind != 104) continue;
            m_Calls.push_back(Marker(state, frame, e->X, e->Y));
            e->Active = 0;  // taken: the next step sees only its own
        }
        const auto& list = cCharacterManagerObj.Objects;
        for (; m_Mark < list.size(); ++m_Mark) {
            const cEnemyObjectBase& o = *list[m_Mark];
            m_Calls.push_back(Made(state, frame, o.TypeId, o.X, o.Y, o.Param, o.Vx, o.Angle, o.ParamG));
            // Every other value 0, active at once.
            EXPECT_EQ(o.IsActive, 1) << o.TypeId;
            EXPECT_EQ(o.StartActiveParam, 1.0f);
            EXPECT_EQ(std::make_tuple(o.Param2, o.ParamA, o.ParamB, o.ParamC, o.ParamD, o.ParamE, o.ParamF),
                      std::make_tuple(0.0f, 0, 0, 0, 0, 0, 0))
                << o.TypeId;
            EXPECT_EQ(std::make_tuple(o.RespawnParam, o.ActivateScrollParam, o.AlwaysActiveParam),
                      std::make_tuple(0.0f, 0.0f, 0.0f));
        }
    }
    size_t m_Mark = 0;
};

TEST_F(SpecialZoneTest, TheArenasTakeTheCameraAndEveryScriptStartsInItsWindowOrAtACorner) {
    struct Case {
        int script;
        float camX, camY, zoneX, zoneY;
        uint8_t atCorner;
        float wantCamX, wantCamY;
        uint8_t wantLocked;
        int wantState;
    } const cases[] = {
        // Below and right of the window: the view slides 2 px on both axes, the script still waits.
        {0, 0, 0, 1500, 500, 0, 2, 2, 1, 0},
        {1, 0, 0, 1500, 500, 0, 2, 2, 1, 0},
        {2, 0, 0, 1500, 500, 0, 2, 2, 1, 0},
        // Scripts 3-5 leave the camera alone and wait for the view.
        {3, 0, 0, 1500, 500, 0, 0, 0, 0, 0},
        {5, 0, 0, 1500, 500, 0, 0, 0, 0, 0},
        // On the window's edges (1500 - 663, 500 - 383): started at once, nothing moves.
        {0, 837, 117, 1500, 500, 0, 837, 117, 1, 1},
        {4, 837, 117, 1500, 500, 0, 837, 117, 0, 1},
        // Pressed into a corner: the slide's step, then the start however far the window is.
        {0, 0, 0, 1500, 500, 1, 2, 2, 1, 1},
        {5, 0, 0, 1500, 500, 1, 0, 0, 0, 1},
        // No such script: it waits and starts like the others.
        {6, 0, 0, 1500, 500, 0, 0, 0, 0, 0},
        {6, 0, 0, 1500, 500, 1, 0, 0, 0, 1},
        // The range reaches 230 px beyond the view's right edge (x 1510): one more pixel and nothing
        // happens at all, a corner or not.
        {3, 0, 0, 1510, 500, 1, 0, 0, 0, 1},
        {0, 0, 0, 1511, 500, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "script " << c.script << " camera " << c.camX << "," << c.camY
                                        << " zone " << c.zoneX << " corner " << int(c.atCorner));
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        CreateEnemyZone_Special& zone = Zone(c.script, c.zoneX, c.zoneY);
        g_Camera.X = c.camX;
        g_Camera.Y = c.camY;
        g_Camera.AtCorner = c.atCorner;
        Step();
        EXPECT_FLOAT_EQ(g_Camera.X, c.wantCamX);
        EXPECT_FLOAT_EQ(g_Camera.Y, c.wantCamY);
        EXPECT_EQ(g_Camera.Locked, c.wantLocked);
        EXPECT_EQ(zone.State, c.wantState);
        if (c.wantState == 1) {
            EXPECT_EQ(zone.Frame, 0) << "the clock restarts";
        }
    }
}

TEST_F(SpecialZoneTest, TheViewSlidesTwoPixelsAFrameUntilTheZoneStandsInItsWindow) {
    // The zone 1500 px across and 300 down: the view must come to x 837 (its y 0 is already in the window);
    // 2 px a frame: 836 after 418 frames, 838 after 419, when the script starts.
    g_Camera.X = 0;
    g_Camera.Y = 0;
    CreateEnemyZone_Special& zone = Zone(0, 1500, 300);
    for (int i = 1; i <= 418; ++i) Step();
    EXPECT_FLOAT_EQ(g_Camera.X, 836);
    EXPECT_FLOAT_EQ(g_Camera.Y, 0);
    EXPECT_EQ(zone.State, 0);
    Step();
    EXPECT_FLOAT_EQ(g_Camera.X, 838);
    EXPECT_EQ(zone.State, 1);
    Step();
    EXPECT_FLOAT_EQ(g_Camera.X, 838) << "the slide ends with the wait";
    EXPECT_EQ(g_Camera.Locked, 1);
}

TEST_F(SpecialZoneTest, ScriptZeroRunsTwoWavesAndOpensTheWayOnceTheStageIsCleared) {
    // The view at (100, 40): screen (80, 560) is world (180, 600), (1200, 560) is (1300, 600).
    Zone(0);
    RunTo(1, 180);
    DefeatEverySpawn();
    RunTo(1, 229);
    EXPECT_EQ(m_Zone->State, 1) << "no check before frame 230";
    Step();
    EXPECT_EQ(m_Zone->State, 2) << "frame 230 with nothing left alive";
    RunTo(2, 90);
    RunTo(10, 0);
    EXPECT_EQ(m_Zone->State, 10) << "state 2 ends at its frame 110; the mermaids are alive";
    RunTo(10, 40);
    EXPECT_EQ(g_GameState.Banner.Active, 0);
    DefeatEverySpawn();
    g_Camera.Locked = 1;
    Step();
    EXPECT_EQ(m_Zone->State, 11);
    EXPECT_EQ(g_GameState.Banner.Active, 1);
    EXPECT_EQ(g_GameState.Banner.Number, 2);
    EXPECT_EQ(g_Camera.Locked, 0);
    RunTo(11, 600);

    std::vector<Call> want;
    AppendWave(want, eWave::Column, 1, 30, 180, 1300, 600);
    Append(want, {
                     // state, mark, made, type, x, y, param, speed, angle, paramG
                     {1, 120, 180, 26, 180, 600, 0, 0.2f, 0, 1},
                     {1, 120, 180, 27, 1300, 600, 0, -0.2f, 0, 1},
                     // Screen (120, 520) and (1160, 520).
                     {2, 30, 90, 231, 220, 560, 0, 0, 0, 1},
                     {2, 30, 90, 232, 1260, 560, 0, 0, 0, 1},
                 });
    // The heroine's balloon by her (PrevX, PrevY).
    want.push_back(Made(11, 60, 208, 400, 500, 101));
    EXPECT_EQ(Calls(), Sorted(want));
    EXPECT_FLOAT_EQ(m_Zone->PointX[0], 120);
    EXPECT_FLOAT_EQ(m_Zone->PointX[1], 1160);
    EXPECT_FLOAT_EQ(m_Zone->PointY[0], 520);
}

TEST_F(SpecialZoneTest, ScriptZeroWaitsForEveryEnemyOfTheStageNotOnlyItsOwn) {
    struct Case {
        const char* what;
        uint8_t active, damageable;
        float hp;
        int kind;
        bool holds;
    } const cases[] = {
        {"a live enemy", 1, 1, 1, 30, true},     {"ice is not counted", 1, 1, 1, 421, false},
        {"an inactive one", 0, 1, 1, 30, false}, {"one that takes no damage", 1, 0, 1, 30, false},
        {"one without HP", 1, 1, 0, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        g_Camera.X = 100;
        g_Camera.Y = 40;
        auto& other = testsupport::AddObject(std::make_unique<testsupport::InertStandIn>(), 5000, 5000);
        other.IsActive = c.active;
        other.Damageable = c.damageable;
        other.Hp = c.hp;
        other.Kind = c.kind;
        Zone(0);
        RunTo(1, 180);
        DefeatEverySpawn();
        other.Hp = c.hp;
        for (int i = 0; i < 120; ++i) Step();
        EXPECT_EQ(m_Zone->State, c.holds ? 1 : 2) << "frame 300 of state 1, or 70 of state 2";
    }
}

TEST_F(SpecialZoneTest, ScriptOneSendsADolphinEveryEightyFramesForEver) {
    // Each dolphin: its height drawn, then the factory's one draw for the level of what it makes.
    SeedRandom(77);
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        heights.push_back(static_cast<float>(GetRandomInt(420, 620)));
        NextRandom();
    }
    Zone(1);
    SeedRandom(77);
    RunTo(1, 400);
    std::vector<Call> want;
    for (int i = 0; i < 6; ++i) {
        // Screen (1360, height): 1360 px right of the view's left edge, moving left at 2.
        want.push_back(Made(1, 80 * i, 89, 100 + 1360, 40 + heights[static_cast<size_t>(i)], 0, 2, 32768));
    }
    EXPECT_EQ(Calls(), Sorted(want));
    for (float h : heights) EXPECT_TRUE(h >= 420 && h <= 620) << h;
    EXPECT_EQ(m_Zone->State, 1);
    EXPECT_EQ(g_Camera.Locked, 1) << "the camera stays locked";
}

TEST_F(SpecialZoneTest, ScriptTwoSendsDogsUntilNoBigRedWitchIsLeft) {
    struct Case {
        const char* what;
        bool witch;
        uint8_t active, damageable;
        float hp;
        int defeatAt;  // frame whose Act first sees the witch without HP; 0: never
        int endFrame;  // frame of state 1 that opens the way
    } const cases[] = {
        {"no witch at all", false, 0, 0, 0, 0, 60},
        {"an inactive witch", true, 0, 1, 5, 0, 60},
        {"a witch that takes no damage", true, 1, 0, 5, 0, 60},
        {"a witch without HP", true, 1, 1, 0, 0, 60},
        {"a live witch defeated later", true, 1, 1, 5, 350, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        g_Camera.X = 100;
        g_Camera.Y = 40;
        testsupport::PlaceHeroine(400, 500);
        cEnemyObjectBase* witch = nullptr;
        if (c.witch) {
            witch = &testsupport::AddObject(std::make_unique<testsupport::InertStandIn>(), 900, 300);
            witch->Kind = 165;
            witch->IsActive = c.active;
            witch->Damageable = c.damageable;
            witch->Hp = c.hp;
        }
        // Each dog: x drawn first, then y, then the factory's draw for its level.
        SeedRandom(5);
        const float x0 = static_cast<float>(GetRandomInt(-180, -40));
        const float y0 = static_cast<float>(GetRandomInt(240, 400));
        NextRandom();
        const float x1 = static_cast<float>(GetRandomInt(-180, -40));
        const float y1 = static_cast<float>(GetRandomInt(240, 400));
        m_Calls.clear();
        Zone(2);
        SeedRandom(5);
        g_Camera.Locked = 1;
        if (c.defeatAt) {
            RunTo(1, c.defeatAt - 1);
            EXPECT_EQ(g_Camera.Locked, 1);
            witch->Hp = 0;
        }
        RunTo(1, c.endFrame - 1);
        EXPECT_EQ(m_Zone->State, 1);
        EXPECT_EQ(g_GameState.Banner.Active, 0);
        Step();
        EXPECT_EQ(m_Zone->State, 11);
        EXPECT_EQ(g_GameState.Banner.Number, 2);
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        EXPECT_EQ(g_Camera.Locked, 0);
        RunTo(11, 60);
        std::vector<Call> want = {Made(1, 0, 40, 100 + x0, 40 + y0, 1, 2, 0, 1)};
        if (c.endFrame > 300) want.push_back(Made(1, 300, 40, 100 + x1, 40 + y1, 1, 2, 0, 1));
        want.push_back(Made(11, 60, 208, 400, 500, 101));
        EXPECT_EQ(Calls(), Sorted(want));
        for (float v : {x0, x1}) EXPECT_TRUE(v >= -180 && v <= -40) << v;
        for (float v : {y0, y1}) EXPECT_TRUE(v >= 240 && v <= 400) << v;
    }
}

TEST_F(SpecialZoneTest, ScriptThreeLinesUpThreeMermaids) {
    // x in the world, y 480 below the view's top (40).
    Zone(3);
    RunTo(1, 3000);
    std::vector<Call> want;
    Append(want, {
                     // state, mark, made, type, x, y, param, speed, angle, paramG
                     {1, 30, 80, 231, 140, 520, 1, 0, 0, 1},
                     {1, 950, 1000, 232, 300, 520, 0, 0, 0, 1},
                     {1, 2070, 2120, 233, 460, 520, 0, 0, 0, 1},
                 });
    EXPECT_EQ(Calls(), Sorted(want));
    EXPECT_EQ(g_Camera.Locked, 0);
    EXPECT_EQ(m_Zone->State, 1);
}

TEST_F(SpecialZoneTest, ScriptFourRidesTheViewBottomAndReadsItWhereItSetsItsPoint) {
    // The view climbs: its bottom edge is at 3000 - f on the frame f of the script. Each point is taken on
    // the frame that sets it and kept for the spawns that follow.
    Zone(4);
    auto bottom = [](int f) { return 3000.0f - static_cast<float>(f); };
    g_GameState.ViewBottom = bottom(0);
    Step();  // starts, frame 0
    ASSERT_EQ(m_Zone->State, 1);
    EXPECT_EQ(m_Zone->AlwaysActive, 1);
    EXPECT_FLOAT_EQ(m_Zone->Y, 3000 - 460);
    while (m_Zone->Frame < 3200) {
        g_GameState.ViewBottom = bottom(m_Zone->Frame + 1);
        Step();
        ASSERT_FLOAT_EQ(m_Zone->Y, bottom(m_Zone->Frame) - 460) << m_Zone->Frame;
    }
    std::vector<Call> want;
    // 30: 3000 - 30 - 460 = 2510.
    AppendWave(want, eWave::Diagonal, 1, 30, 80, 1520, 2510);
    // 100: 2900 - 660 = 2240.
    Append(want, {Marker(1, 100, 40, 2240), Marker(1, 100, 1560, 2240)});
    // 160: 2840 - 200 = 2640.
    Append(want, {Made(1, 160, 190, 40, 2640, 0, 0, 0, 1), Made(1, 160, 190, 1560, 2640, 3, 0, 0, 1)});
    Append(want, {
                     // state, mark, made, type, x, y, param, speed, angle, paramG
                     // 170: 2830 - 660 = 2170, kept for the big jellyfish at 230.
                     {1, 170, 230, 113, 40, 2170, 0, 4, 0, 1},
                     // 340: 2660 - 660 = 2000.
                     {1, 340, 390, 513, 1660, 2000, 0, 3, 0, 1},
                     // 600: 2400 - 660 = 1740, at x 40, 800 and 1520.
                     {1, 600, 660, 108, 40, 1740, 0, 0, 0, 1},
                     {1, 600, 660, 108, 800, 1740, 0, 0, 0, 1},
                     {1, 600, 660, 108, 1520, 1740, 0, 0, 0, 1},
                     // 2100: 900 - 560 = 340.
                     {1, 2100, 2180, 48, 80, 340, 0, 1, 0, 0},
                     {1, 2100, 2180, 48, 1560, 340, 0, -1, 0, 0},
                 });
    // 1200: 1800 - 660 = 1140; then a jellyfish on every frame that is a multiple of 30 from 1290 to 1560.
    want.push_back(Marker(1, 1200, 80, 1140));
    for (int f = 1290; f <= 1560; f += 30) want.push_back(Made(1, f, 1, 80, 1140, 0, 3));
    // 1700: 1300 - 660 = 640; then from 1800 to 2070.
    want.push_back(Marker(1, 1700, 1560, 640));
    for (int f = 1800; f <= 2070; f += 30) want.push_back(Made(1, f, 1, 1560, 640, 0, -3));
    // 2500: 500 - 560 = -60.
    Append(want, {Marker(1, 2500, 80, -60), Marker(1, 2500, 1560, -60)});
    for (int f : {2580, 2640, 2700})
        Append(want, {Made(1, f, 5, 80, -60, 0, 1), Made(1, f, 5, 1560, -60, 0, -1)});
    // 3030: -30 - 560 = -590.
    AppendWave(want, eWave::Diagonal, 1, 3030, 80, 1520, -590);
    EXPECT_EQ(Calls(), Sorted(want));
    EXPECT_EQ(m_Zone->State, 1);
    EXPECT_EQ(g_Camera.Locked, 0);
}

TEST_F(SpecialZoneTest, ScriptFiveFloodsTheHallUnderItsWaves) {
    // Two pools: an active one at 1500 and one the view has switched off.
    auto& water = testsupport::AddObject(std::make_unique<testsupport::InertStandIn>(), 880, 1500);
    water.Kind = 12;
    auto& far = testsupport::AddObject(std::make_unique<testsupport::InertStandIn>(), 880, 1500);
    far.Kind = 12;
    far.IsActive = 0;
    Zone(5);
    RunTo(1, 729);
    EXPECT_EQ(m_Zone->State, 1);
    Step();
    EXPECT_EQ(m_Zone->State, 2) << "from 730";
    RunTo(2, 1209);
    Step();
    EXPECT_EQ(m_Zone->State, 3) << "from 1210";
    EXPECT_FLOAT_EQ(water.Y, 1500) << "the water waits for the next frame";
    Step();  // state 3 frame 1
    EXPECT_FLOAT_EQ(water.Y, 1500);
    Step();  // frame 2
    EXPECT_FLOAT_EQ(water.Y, 1499);
    RunTo(3, 9);
    EXPECT_FLOAT_EQ(water.Y, 1496) << "frames 2, 4, 6 and 8";
    RunTo(3, 2199);
    EXPECT_FLOAT_EQ(water.Y, 401) << "1099 rises by frame 2198";
    RunTo(3, 2200);
    EXPECT_FLOAT_EQ(water.Y, 400) << "1100 px up: the last";
    RunTo(3, 2400);
    EXPECT_FLOAT_EQ(water.Y, 400);
    EXPECT_FLOAT_EQ(far.Y, 1500) << "only active water rises";

    std::vector<Call> want;
    for (int f : {30, 530}) AppendWave(want, eWave::Column, 1, f, 200, 1560, 1440);
    Append(want, {
                     // state, mark, made, type, x, y, param, speed, angle, paramG
                     {1, 120, 180, 26, 200, 1440, 0, 0.2f, 0, 1},
                     {1, 120, 180, 27, 1560, 1440, 0, -0.2f, 0, 1},
                     {2, 30, 90, 231, 300, 1440, 0, 0, 0, 1},
                     {2, 30, 90, 232, 1460, 1440, 0, 0, 0, 1},
                     {2, 530, 590, 231, 1360, 1440, 0, 0, 0, 1},
                     {2, 530, 590, 232, 400, 1440, 0, 0, 0, 1},
                 });
    for (float y : {1440.0f, 1380.0f, 1320.0f}) {
        Append(want, {
                         {3, 170, 200, 80, 200, y, 0, 2, 0, 1},
                         {3, 170, 200, 80, 1560, y, 0, 2, 32768, 1},
                         {3, 670, 700, 85, 200, y, 0, 2, 0, 1},
                         {3, 670, 700, 85, 1560, y, 0, 2, 32768, 1},
                     });
    }
    want.push_back(Made(3, 1800, 13, 1000, 720, 27));
    EXPECT_EQ(Calls(), Sorted(want));
}

TEST_F(SpecialZoneTest, AScriptNumberBeyondFiveStartsAndDoesNothing) {
    for (int script : {6, 99, -1}) {
        SCOPED_TRACE(script);
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        g_Camera.X = 100;
        g_Camera.Y = 40;
        m_Calls.clear();
        Zone(script);
        RunTo(1, 3000);
        EXPECT_TRUE(m_Calls.empty());
        EXPECT_EQ(g_Camera.Locked, 0);
        EXPECT_EQ(g_GameState.Banner.Active, 0);
    }
}

TEST_F(SpecialZoneTest, TheFactoryMakesItInvisibleAndBeyondHarm) {
    CreateEnemyZone_Special& zone = Zone(0);
    EXPECT_EQ(zone.Kind, 82);
    EXPECT_EQ(zone.Damageable, 0);
    EXPECT_EQ(zone.NoContact, 1);
    EXPECT_EQ(CreateEnemyZone_Special().Exp, 5) << "before the factory scales it by the level";
    EXPECT_FLOAT_EQ(zone.Y, 300);
    for (float v : zone.PointX) EXPECT_EQ(v, 0.0f);
    for (float v : zone.PointY) EXPECT_EQ(v, 0.0f);
    ClearDrawQueue();
    zone.Draw();
    EXPECT_TRUE(g_DrawQueue.empty());
}

}  // namespace
