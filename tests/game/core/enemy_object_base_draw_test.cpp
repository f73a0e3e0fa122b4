// The stage-object drawing helpers on the recording kit: the HP bar's sprites and stretches, the mid-boss
// banner and bar, emote fading and the picture flips. Positions are worked out by hand from the layout
// (bar at x0 = DrawX - w / 2, y0 = DrawY + HalfHeight / 2; fill 2 px lower; bar sprites one pixel wide).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "game/core/enemy_object_base.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "platform/kit.h"
#include "platform/record/record_image.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_atlas.h"

namespace {

// A font whose proportional drawing is only recorded.
class RecordingFont : public Vorlen::CFontSprite2D {
public:
    void DrawStringProportional(const char16_t* text, int x, int y, uint16_t priority,
                                stColor colour) override {
        calls.push_back({std::u16string(text), x, y, priority, colour.argb});
    }
    std::vector<std::tuple<std::u16string, int, int, uint16_t, uint32_t>> calls;
};

class DrawTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Sixteen 8 x 8 entries on one page.
        for (int set : {96, 221, 222})
            testsupport::GiveAtlas(set, testsupport::RowAtlas<16, 8, 8>(), 256, 256);
        InitFontSlots();
        g_FontSlots[0] = &font;
    }
    void TearDown() override {
        g_FontSlots[0] = nullptr;
        GameFixture::TearDown();
    }

    struct Sprite {
        uint32_t entry;
        float x, y, scaleX;
        bool operator==(const Sprite&) const = default;
    };
    static std::vector<Sprite> Queued() {
        std::vector<Sprite> out;
        for (const stDrawRequest& r : g_DrawQueue) {
            EXPECT_EQ(r.priority, 39762);
            EXPECT_FALSE(r.centred) << "top-left anchored";
            EXPECT_EQ(r.colour.argb, 0xFF404040u) << "grey 64";
            out.push_back({r.entry, r.x, r.y, r.scaleX});
        }
        return out;
    }

    RecordingFont font;
};

TEST_F(DrawTest, HpBarDrawsTheBandBelowFullAndTheHoldingBandByItsShare) {
    // Half width 20: 2 x 20 = 40, clamped to w = 50. x0 = 500 - 25 = 475, y0 = 300 + 10 = 310.
    cEnemyObjectBase o;
    o.SetPosition(500, 300);
    o.MaxHp = 300;
    const std::vector<Sprite> frame = {
        {0, 475, 310, 1}, {2, 478, 310, 1}, {1, 479, 310, 50}, {3, 529, 310, 1}};
    struct Case {
        float hp;
        std::vector<Sprite> fill;
    } const cases[] = {
        // 150: the 50-100 band full (end 9, fill 7, end 9), then 100-200 at (150 - 100) / 100 = 0.5:
        // end 6 at x0 + 3, fill 4 stretched to 25, cap 5 at x0 + 3 + 25.
        {150,
         {{9, 478, 312, 1},
          {7, 479, 312, 50},
          {9, 529, 312, 1},
          {6, 478, 312, 1},
          {4, 479, 312, 25},
          {5, 503, 312, 1}}},
        // 250 of 300: the 100-200 band full, then the top band at (250 - 200) / (300 - 200) = 0.5.
        {250,
         {{6, 478, 312, 1},
          {4, 479, 312, 50},
          {6, 529, 312, 1},
          {12, 478, 312, 1},
          {10, 479, 312, 25},
          {11, 503, 312, 1}}},
        // 40: the lowest band alone at 40 / 50 = 0.8 of 50 = 40.
        {40, {{15, 478, 312, 1}, {13, 479, 312, 40}, {14, 518, 312, 1}}},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        o.Hp = c.hp;
        o.DrawHpBar();
        std::vector<Sprite> want = frame;
        want.insert(want.end(), c.fill.begin(), c.fill.end());
        SCOPED_TRACE(c.hp);
        const std::vector<Sprite> got = Queued();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].entry, want[i].entry) << i;
            EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
            EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
            EXPECT_FLOAT_EQ(got[i].scaleX, want[i].scaleX) << i;
        }
    }
    // Full HP draws nothing; a wide object's bar stops at 100; the camera shifts it.
    ClearDrawQueue();
    o.Hp = 300;
    o.DrawHpBar();
    EXPECT_TRUE(g_DrawQueue.empty());
    o.Hp = 10;
    o.HalfWidth = 80;
    g_Camera.X = 100;
    o.DrawHpBar();
    ASSERT_GE(g_DrawQueue.size(), 3u);
    EXPECT_FLOAT_EQ(g_DrawQueue[0].x, 350) << "500 - 100 / 2 - 100";
    EXPECT_FLOAT_EQ(g_DrawQueue[2].scaleX, 100);
}

TEST_F(DrawTest, BossHudTitlesAndBar) {
    struct Case {
        int title;
        std::u16string text;
        bool shadow;
    } const cases[] = {
        {0, u"はれのちくらげ「マリン」", false},
        {10, u"海底の隕石「ジェリーヌちゃん」", true},
        {18, u"まどろみの番人「ゆめーちゃん」", true},
        {13, u"", false},  // no title of that number
    };
    for (const Case& c : cases) {
        font.calls.clear();
        ClearDrawQueue();
        cEnemyObjectBase o;
        o.MidBossTitle = c.title;
        o.MaxHp = 100;
        o.Hp = 50;
        o.DrawBossHud();
        SCOPED_TRACE(c.title);
        if (c.text.empty()) {
            EXPECT_TRUE(font.calls.empty());
        } else {
            ASSERT_EQ(font.calls.size(), c.shadow ? 2u : 1u);
            const auto& last = font.calls.back();
            EXPECT_EQ(std::get<0>(last), c.text);
            EXPECT_EQ(std::get<1>(last), 520);
            EXPECT_EQ(std::get<2>(last), 4);
            EXPECT_EQ(std::get<3>(last), 33267);
            EXPECT_EQ(std::get<4>(last), 0xFFFFFFFFu);
            if (c.shadow) {
                EXPECT_EQ(std::get<1>(font.calls[0]), 521);
                EXPECT_EQ(std::get<2>(font.calls[0]), 6);
                EXPECT_EQ(std::get<4>(font.calls[0]), 0x64000000u) << "black, alpha 100";
            }
        }
        // Frame sprite 7 at (375, 34), then the fill: 50 of 100 is at most half: sprite 2, 200 px.
        const std::vector<Sprite> got = Queued();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], (Sprite{7, 375, 34, 1}));
        EXPECT_EQ(got[1], (Sprite{2, 440, 47, 200}));
    }
    struct Fill {
        float hp;
        uint32_t entry;
    } const fills[] = {{20, 3}, {21, 2}, {51, 1}};  // 100 / 5 = 20; 100 x 0.5 = 50
    for (const Fill& f : fills) {
        ClearDrawQueue();
        cEnemyObjectBase o;
        o.MaxHp = 100;
        o.Hp = f.hp;
        o.DrawBossHud();
        ASSERT_EQ(g_DrawQueue.size(), 2u);
        EXPECT_EQ(g_DrawQueue[1].entry, f.entry) << f.hp;
        EXPECT_FLOAT_EQ(g_DrawQueue[1].scaleX, f.hp * 4) << f.hp;
    }
    ClearDrawQueue();
    cEnemyObjectBase none;
    none.HitWithoutHp = 1;
    none.DrawBossHud();
    EXPECT_TRUE(g_DrawQueue.empty());
}

TEST_F(DrawTest, EmotesFadeInByFortyFourAndOutByFiftyAfterThirtyFrames) {
    cEnemyObjectBase o;
    o.SetPosition(300, 200);
    o.RefreshHitBox();  // Top 180
    o.SetEmote(3);
    std::vector<int> alphas;
    for (int frame = 0; frame < 34; ++frame) {
        ClearDrawQueue();
        o.DrawEmote();
        if (o.Emote == 0) break;
        alphas.push_back(g_DrawQueue.empty() ? -1 : g_DrawQueue[0].colour.Alpha());
    }
    // Drawn at 100 + 44 = 144, 188, 232, then 255 (capped) on frames 4 and 5; held to frame 30, after whose
    // draw 50 is taken each frame: 205, 155, 105, 55 on frames 31 to 34.
    std::vector<int> want = {144, 188, 232, 255, 255};
    want.insert(want.end(), 25, 255);
    want.insert(want.end(), {205, 155, 105, 55});
    EXPECT_EQ(alphas, want);
    // Balloon centred 25 above the top, the face 28 above, at their priorities.
    o.SetEmote(2);
    ClearDrawQueue();
    o.DrawEmote();
    ASSERT_EQ(g_DrawQueue.size(), 2u);
    EXPECT_EQ(g_DrawQueue[0].entry, 0u);
    EXPECT_FLOAT_EQ(g_DrawQueue[0].y, 155);
    EXPECT_EQ(g_DrawQueue[0].priority, 39760);
    EXPECT_EQ(g_DrawQueue[1].entry, 2u);
    EXPECT_FLOAT_EQ(g_DrawQueue[1].y, 152);
    EXPECT_EQ(g_DrawQueue[1].priority, 39752);
    EXPECT_EQ(g_DrawQueue[1].flip, 0);
    // Reversed gravity: below the top (the edge against gravity), flipped vertically.
    g_GameState.GravitySign = -1;
    o.RefreshHitBox();  // Top 220
    ClearDrawQueue();
    o.DrawEmote();
    EXPECT_FLOAT_EQ(g_DrawQueue[0].y, 245);
    EXPECT_EQ(g_DrawQueue[0].flip, 2);
}

TEST_F(DrawTest, AnimFrameFlipsByFacingAndGravity) {
    struct Case {
        int sign, dir, wantFlip;
        float wantY;
    } const cases[] = {{1, 0, 1, 210}, {1, 1, 0, 210}, {-1, 0, 3, 190}, {-1, 1, 2, 190}};
    for (const Case& c : cases) {
        g_GameState.GravitySign = c.sign;
        ClearDrawQueue();
        cEnemyObjectBase o;
        o.SetPosition(300, 200);
        o.Dir = c.dir;
        o.DrawOffsetY = 10;
        o.AnimFrame = 5;
        o.Scale = 2;
        o.DrawAnimFrame(96);
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        const stDrawRequest& r = g_DrawQueue[0];
        EXPECT_EQ(r.flip, c.wantFlip);
        EXPECT_EQ(r.entry, 5u);
        EXPECT_FLOAT_EQ(r.y, c.wantY) << "the offset turns with gravity";
        EXPECT_FLOAT_EQ(r.scaleX, 2);
        EXPECT_TRUE(r.centred);
        EXPECT_EQ(r.priority, 39767);
    }
}

}  // namespace
