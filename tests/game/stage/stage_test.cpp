// The stage record on the recording kit: the clear-out, the background layers (wrap, clamp, second
// copies, the repeating mid layer, the shake), the ambient background effects and the spinning sprite.
#include "game/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/stage_background.h"
#include "tests/support/draw_requests.h"
#include "tests/support/game_fixture.h"

namespace {

// A stand-in atlas of ten entries: only the entry numbers matter to the queue.
const stAtlasTable kTenEntries = {std::vector<stAtlasRect>(10, stAtlasRect{0, 0, 8, 8, 0, 0, 8, 8, 0}),
                                  {"x.png"}};

// Each test starts on background 20 in stage 1_0, which by the case tables below gets neither an
// ambient effect nor the spinning sprite. What a test then finds in the queue beyond the layers
// comes from the background, stage or counters it set itself.
class StageTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Slot 11 holds the layer pictures and slot 88 the spinning sprite. Both get ten handles
        // to match the ten atlas entries, so the entry numbers used below (0 to 2 for the layers,
        // 7 for the sprite) stay in range.
        for (int slot : {11, 88}) {
            g_ImageSets[slot].atlas = &kTenEntries;
            g_ImageSets[slot].handles.assign(10, 1);
        }
        // The whole record is replaced first and the background number set after it. The other way
        // round, the fresh record would wipe the 20.
        g_StageBackground = cStageBackground{};
        g_StageBackground.CurrentBackground = 20;
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 0;
        // 1 is not a multiple of 45, so the StateFrames test of background 10 stays quiet unless a
        // case asks for it.
        g_GameState.StateFrames = 1;
    }
    // The queued draws of image set `slot`, in order.
    static std::vector<stDrawRequest> DrawsOf(int slot) { return testsupport::RequestsOf(slot); }
    // Positions of the queued draws of one layer entry.
    static std::vector<std::pair<float, float>> LayerDraws(uint32_t entry) {
        std::vector<std::pair<float, float>> out;
        // Entry 0 is the far layer, 1 the mid layer and 2 the near one. The filter keeps queue
        // order, so comparing the result also checks the order in which the copies were queued.
        for (const stDrawRequest& r : DrawsOf(11))
            if (r.entry == entry) out.push_back({r.x, r.y});
        return out;
    }
};

using Positions = std::vector<std::pair<float, float>>;

TEST_F(StageTest, FarLayerWrapsIntoMinusWidthToZeroAndClamps) {
    // W = 2048, H = 1024: y is held within 0 .. 1024 - 720 = 304; x is stepped into [-2048, 0); a second
    // copy W to the right once x <= -(2048 - 1280) = -768.
    struct Case {
        float x, y;
        float wantX, wantY;
        bool copy;
    };
    // The wrap moves x by one width: -2049 + 2048 = -1, 5 - 2048 = -2043, and -5000 + 2048 =
    // -2952, which is still outside the range. The -768 and -767 rows sit on either side of the
    // limit for the second copy.
    const Case cases[] = {
        {0, 0, -2048, 0, true},                                      // 0 becomes -W
        {-2048, 10, -2048, 10, true},                                // -W stays
        {-1, 304, -1, 304, false},    {-2049, 500, -1, 304, false},  // one step up; clamped to H - 720
        {5, -10, -2043, 0, true},                                    // one step down; clamped to 0
        {-768, 0, -768, 0, true},     {-767, 0, -767, 0, false},
        {-5000, 0, -2952, 0, true},  // only one step a call
    };
    g_Map.LayerSize[FarLayer] = {2048, 1024};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Without this the draws of earlier cases would still be queued and be counted with this
        // one.
        ClearDrawQueue();
        g_Stage.FarLayerX = c.x;
        g_Stage.FarLayerY = c.y;
        DrawStageBackground();
        EXPECT_EQ(g_Stage.FarLayerX, c.wantX);
        EXPECT_EQ(g_Stage.FarLayerY, c.wantY);
        // The stored y grows downwards through the picture, so the picture is drawn at minus y: a
        // y of 304 puts its top edge 304 above the screen.
        Positions want = {{c.wantX, -c.wantY}};
        if (c.copy) want.push_back({c.wantX + 2048, -c.wantY});
        EXPECT_EQ(LayerDraws(0), want);
    }
    // A picture lower than the screen stays at 0 (first at most 512 - 720 = -208, then at least 0).
    g_Map.LayerSize[FarLayer] = {2048, 512};
    // The order of the two limits decides the result: 100 is first cut to -208, then raised to 0.
    // Applied the other way round they would leave -208.
    g_Stage.FarLayerY = 100;
    DrawStageBackground();
    EXPECT_EQ(g_Stage.FarLayerY, 0);
}

TEST_F(StageTest, LayersAreDrawnWithTheirTintAtTheShakenPosition) {
    g_Map.LayerSize[FarLayer] = {2048, 2048};
    g_Map.LayerSize[NearLayer] = {3000, 1000};
    // The far layer needs no such switch to be drawn. The mid layer's is left alone, which is why
    // entry 1 is expected to have no draws.
    g_Stage.NearLayerEnabled = 1;
    g_Stage.FarLayerX = -100, g_Stage.FarLayerY = 50;
    g_Stage.NearLayerX = -2500, g_Stage.NearLayerY = 400;  // clamped to 1000 - 720 = 280
    g_Stage.LayerAlpha[NearLayer] = 128;
    g_Stage.LayerRed[NearLayer] = 0x140;  // only the low byte counts: 0x40
    g_Stage.LayerGreen[NearLayer] = 10;
    g_Stage.LayerBlue[NearLayer] = 20;
    // The shake is added to the drawn position after y is negated: far -100 + 3 = -97 and -50 - 2
    // = -52, near -280 - 2 = -282.
    g_Camera.ShakeOffsetX = 3;
    g_Camera.ShakeOffsetY = -2;
    DrawStageBackground();
    EXPECT_EQ(LayerDraws(0), (Positions{{-97, -52}}));
    EXPECT_EQ(LayerDraws(1), Positions{});  // the mid layer is off
    // -2500 <= -(3000 - 1280): a second copy at -2500 + 3 + 3000.
    EXPECT_EQ(LayerDraws(2), (Positions{{-2497, -282}, {503, -282}}));
    for (const stDrawRequest& r : DrawsOf(11)) {
        EXPECT_EQ(r.priority, 42767);
        EXPECT_FALSE(r.centred);
        EXPECT_EQ(r.scaleX, 1.0f);
        EXPECT_EQ(r.angle, 0);
        if (r.entry == 2) {
            // Packed as alpha, red, green, blue: 128 is 0x80, 0x140 keeps 0x40, 10 is 0x0A and 20
            // is 0x14. The far layer's tint is not set here, so the other branch checks the
            // starting tint.
            EXPECT_EQ(r.colour.argb, 0x80400A14u);
        } else {
            EXPECT_EQ(r.colour.argb, 0xFF404040u);
        }
    }
}

TEST_F(StageTest, MidLayerRepeatsDownwardsOnBackgrounds60And61) {
    g_Map.LayerSize[MidLayer] = {2048, 2048};
    g_Stage.MidLayerEnabled = 1;
    struct Case {
        int background;
        float x, y;
        float wantX, wantY;
    };
    // On 60 and 61 y wraps by the height of 2048 (2100 - 2048 = 52, -10 + 2048 = 2038) and the x
    // passed in is dropped. The row for 20 has the same input as the one for 61, but keeps its x
    // and clamps y.
    const Case cases[] = {
        {60, -300, 2048, -2048, 0},  // y at H wraps to 0; x := 0, which wraps to -W
        {61, -300, 2100, -2048, 52},
        {60, 0, -10, -2048, 2038},
        {20, -300, 2100, -300, 1328},  // others clamp to H - 720 = 1328
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        ClearDrawQueue();
        g_StageBackground.CurrentBackground = c.background;
        g_Stage.MidLayerX = c.x;
        g_Stage.MidLayerY = c.y;
        DrawStageBackground();
        EXPECT_EQ(g_Stage.MidLayerX, c.wantX);
        EXPECT_EQ(g_Stage.MidLayerY, c.wantY);
    }
    // Background 60 at y 2038 (>= 1328): two copies 1024 lower, and the x copy (-2048 <= -768).
    ClearDrawQueue();
    g_StageBackground.CurrentBackground = 60;
    g_Stage.MidLayerX = 0, g_Stage.MidLayerY = 2038;
    DrawStageBackground();
    // At y 2038 the 2048-high picture ends 10 pixels below the top of the screen. The copies at
    // -2038 + 1024 = -1014 reach down to 1034 and so cover the rest of the 720. At y 1328 the
    // picture still ends exactly at 720.
    EXPECT_EQ(LayerDraws(1), (Positions{{-2048, -2038}, {0, -1014}, {-2048, -1014}, {0, -2038}}));
    // At y 100 (< 1328) only the x copy.
    ClearDrawQueue();
    g_Stage.MidLayerY = 100;
    DrawStageBackground();
    EXPECT_EQ(LayerDraws(1), (Positions{{-2048, -100}, {0, -100}}));
}

// Writes `found` only on a match and leaves the last match in it, so the pointer means something
// only when the count is above zero.
int ActiveOfKind(const std::vector<cEffect*>& pool, int kind, cEffect** found = nullptr) {
    int n = 0;
    for (cEffect* e : pool) {
        if (e->Active && e->Kind == kind) {
            ++n;
            if (found) *found = e;
        }
    }
    return n;
}

TEST_F(StageTest, AmbientEffectsByBackground) {
    CharacterManager& m = cCharacterManagerObj;
    g_Camera.X = 1000, g_Camera.Y = 2000;
    // The effects' positions are random, so the checks below use ranges. The fixed seed makes a
    // run repeatable.
    SeedRandom(7);
    struct Case {
        int background;
        int counterBefore;  // the frame counter is raised first, then tested
        int stateFrames;
        int front28, back28, back98, back112;
    };
    // Rows with StateFrames 0 also show that the multiple-of-45 test belongs to background 10,
    // since 0 would pass it elsewhere too. The row with counter 989 uses StateFrames 1 to keep
    // that effect out.
    const Case cases[] = {
        {10, 0, 45, 1, 0, 0, 0},                            // StateFrames 45 mod 45 = 0
        {10, 0, 44, 0, 0, 0, 0}, {10, 989, 1, 0, 0, 0, 1},  // counter 990
        {30, 34, 0, 0, 0, 0, 1},                            // counter 35
        {30, 35, 0, 0, 0, 0, 0}, {40, 69, 0, 0, 1, 0, 0},   // counter 70
        {43, 34, 0, 0, 1, 0, 0}, {50, 13, 0, 0, 0, 1, 0},   // counter 14
        {60, 27, 0, 0, 0, 1, 0},                            // counter 28
        {61, 13, 0, 0, 0, 1, 0}, {61, 14, 0, 0, 0, 0, 0},  {20, 34, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.background) + " at " + std::to_string(c.counterBefore));
        m.ClearEffects();
        // Both pools have to be empty before the draw, or an effect left by the previous case
        // would be counted again.
        for (cEffect* e : m.BackgroundEffects) e->Active = 0;
        g_StageBackground.CurrentBackground = c.background;
        g_StageBackground.FrameCounter = c.counterBefore;
        g_GameState.StateFrames = c.stateFrames;
        DrawStageBackground();
        EXPECT_EQ(g_StageBackground.FrameCounter, c.counterBefore + 1);
        cEffect* e = nullptr;
        EXPECT_EQ(ActiveOfKind(m.Effects, 28, &e), c.front28);
        if (c.front28) {
            // Camera x + 0..1280, camera y + 360 + 0..390; speed 3, angle 49152.
            EXPECT_GE(e->X, 1000);
            EXPECT_LE(e->X, 2280);
            EXPECT_GE(e->Y, 2360);
            EXPECT_LE(e->Y, 2750);
            EXPECT_EQ(e->Speed, 3.0f);
            EXPECT_EQ(e->Angle, 49152.0f);
            EXPECT_EQ(e->Alpha, 255);
            EXPECT_EQ(e->Scale, 1.0f);
        }
        EXPECT_EQ(ActiveOfKind(m.BackgroundEffects, 28, &e), c.back28);
        // Here the range is camera x + 0..1280 and camera y + 200..620, higher up than for the
        // same kind in the front pool.
        if (c.back28) {
            EXPECT_GE(e->X, 1000);
            EXPECT_LE(e->X, 2280);
            EXPECT_GE(e->Y, 2200);
            EXPECT_LE(e->Y, 2620);
        }
        EXPECT_EQ(ActiveOfKind(m.BackgroundEffects, 98, &e), c.back98);
        if (c.back98) {
            const bool fifty = c.background == 50;
            EXPECT_GE(e->X, 1000);
            EXPECT_LE(e->X, 2050);
            EXPECT_GE(e->Y, fifty ? 2000 : 2100);
            EXPECT_LE(e->Y, fifty ? 2520 : 2620);
            EXPECT_EQ(e->Value1, fifty ? 3.0f : 1.0f);
            EXPECT_EQ(e->Angle, fifty ? 16384.0f : 49152.0f);
        }
        EXPECT_EQ(ActiveOfKind(m.BackgroundEffects, 112, &e), c.back112);
        // This kind does not follow the camera: with the camera at (1000, 2000) it still starts at
        // x 1280 or 0 and y 0.
        if (c.back112) {
            EXPECT_EQ(e->X, c.background == 10 ? 1280.0f : 0.0f);
            EXPECT_EQ(e->Y, 0.0f);
        }
    }
}

TEST_F(StageTest, LargeSpinningSpriteOnBackgrounds40To43AndLateStage6_7) {
    struct Case {
        int background, world, stage, area;
        bool spins;
    };
    // The first four rows test the background range just inside and outside its upper end. The
    // others keep background 20 and change one of world, stage or area at a time, so each of the
    // three conditions is shown to matter.
    const Case cases[] = {
        {40, 1, 0, 0, true}, {43, 1, 0, 0, true},  {44, 1, 0, 0, false}, {20, 6, 7, 2, true},
        {20, 6, 7, 3, true}, {20, 6, 7, 1, false}, {20, 6, 6, 2, false}, {20, 5, 7, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.background) + " in " + std::to_string(c.world) + "_" +
                     std::to_string(c.stage) + " area " + std::to_string(c.area));
        ClearDrawQueue();
        g_StageBackground.CurrentBackground = c.background;
        g_StageSelect.World = c.world;
        g_StageSelect.Stage = c.stage;
        g_Stage.AreaNumber = c.area;
        g_Stage.BackgroundSpin = 100;
        DrawStageBackground();
        const std::vector<stDrawRequest> spin = DrawsOf(88);
        if (!c.spins) {
            EXPECT_TRUE(spin.empty());
            EXPECT_EQ(g_Stage.BackgroundSpin, 100);
            continue;
        }
        // The spin is raised by 10 before the sprite is queued, so the drawn angle is already 110.
        // Where nothing spins, the value stays at 100.
        EXPECT_EQ(g_Stage.BackgroundSpin, 110);
        ASSERT_EQ(spin.size(), 1u);
        EXPECT_EQ(spin[0].entry, 7u);
        EXPECT_EQ(spin[0].x, -160.0f);
        EXPECT_EQ(spin[0].y, -440.0f);
        EXPECT_EQ(spin[0].angle, 110);
        EXPECT_EQ(spin[0].scaleX, 4.0f);
        EXPECT_EQ(spin[0].scaleY, 4.0f);
        EXPECT_EQ(spin[0].colour.argb, 0x14404040u);
        EXPECT_EQ(spin[0].priority, 38767);
    }
}

TEST_F(StageTest, ClearOutEmptiesTheStage) {
    CharacterManager& m = cCharacterManagerObj;
    g_Stage.BackgroundSpin = 500;
    m.CreateMapHitObject(1, 1, 1);
    m.Objects.push_back(std::make_unique<cEnemyObjectBase>());
    g_Boss = std::make_unique<cBossBase>();
    m.CreateEffect(10, 10, 3, 0, 0, 0, 255, 0, 1, 0, 0);  // kind 3 is kept
    // This cell is set without a chip object, so the clear-out has to reset the grid itself and
    // cannot rely on walking the hit objects.
    g_GameState.SetGridCell(399, 399, eGridCell::Platform);
    m.EnemyBullets[5]->IsActive = 1;
    m.PlayerShots[7]->Active = 1;
    // Bullets, shots and coins are pooled: the clear-out switches them off in place and does not
    // remove them. The reference taken here is read again afterwards and relies on that.
    Coin& coin = *m.Coins[3];
    coin.IsActive = 1, coin.Frame = 9, coin.AnimCounter = 4, coin.Param = 2, coin.Dir = 1;

    g_GameState.ClearStageObjects();
    EXPECT_EQ(g_Stage.BackgroundSpin, 0);
    EXPECT_TRUE(m.MapHitObjects.empty());
    EXPECT_TRUE(m.Objects.empty());
    EXPECT_EQ(g_Boss, nullptr);
    // The kept effect must go as well, with its Keep mark and kind reset, so that the slot carries
    // nothing into the next stage.
    for (cEffect* e : m.Effects) {
        ASSERT_EQ(e->Active, 0);
        ASSERT_EQ(e->Keep, 0);
        ASSERT_EQ(e->Kind, 0);
    }
    EXPECT_EQ(g_GameState.GetGridCell(1, 1), eGridCell::Empty);
    EXPECT_EQ(g_GameState.GetGridCell(399, 399), eGridCell::Empty);
    EXPECT_EQ(m.EnemyBullets[5]->IsActive, 0);
    EXPECT_EQ(m.PlayerShots[7]->Active, 0);
    EXPECT_EQ(coin.IsActive, 0);
    EXPECT_EQ(coin.Frame, 0);
    EXPECT_EQ(coin.AnimCounter, 0);
    EXPECT_EQ(coin.Param, 0);
    EXPECT_EQ(coin.Dir, 0);
}

}  // namespace
