// The HUD, the talk-balloon bar and the banner on the recording kit: the queued rectangles, entries,
// priorities and colours for fixed states, worked out by hand from the layout numbers, and the bar and
// banner stepped frame by frame; the banner texts and ranking titles against the baked fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/font_sprite.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "game/scene/game_state.h"
#include "game/scene/save_failure_banner.h"
#include "game/stage/camera.h"
#include "tests/game/hud_fixture.h"

namespace {

using hud_test::ExpectRects;

class HudTest : public hud_test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        g_GameState.SubState = eGameSubState::Play;
        // Far from the panel's corner: the HUD stays at full alpha.
        g_Player.PrevX = 900;
        g_Player.PrevY = 500;
    }
    // One drawn HUD frame on an empty queue.
    static void Hud() {
        ClearDrawQueue();
        g_GameState.DrawHud();
    }
    // The digit requests of one HUD row (lives at y 60, money at y 90): source x / 12 is the digit.
    static std::vector<stDrawRequest> DigitRow(float y) {
        std::vector<stDrawRequest> out;
        for (const stDrawRequest& r : Images(44))
            if (r.src.y == 203 && r.dst.y == y) out.push_back(r);
        return out;
    }
};

TEST_F(HudTest, LivesAndMoneyAreLeftAlignedDigitsInStepsOfTwelve) {
    struct Case {
        const char* name;
        int value;
        float y;  // 60 lives, 90 money
        std::vector<int> digits;
        float firstX;
    };
    const Case cases[] = {
        {"lives 5", 5, 60, {5}, 185},
        {"lives 12", 12, 60, {1, 2}, 185},
        {"lives 100", 100, 60, {1, 0, 0}, 185},
        {"lives 999", 999, 60, {9, 9, 9}, 185},
        {"negative lives", -1, 60, {}, 185},
        {"money 0", 0, 90, {0}, 165},
        {"money 123456", 123456, 90, {1, 2, 3, 4, 5, 6}, 165},
        // Money has no bounds: past six digits the last six stay inside the digit row; below 0 nothing.
        {"money 1234567", 1234567, 90, {2, 3, 4, 5, 6, 7}, 165},
        {"money -40", -40, 90, {}, 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_SaveData.Lives[0] = 3;
        g_SaveData.SlotMoney[0] = 7;
        (c.y == 60 ? g_SaveData.Lives[0] : g_SaveData.SlotMoney[0]) = c.value;
        Hud();
        const std::vector<stDrawRequest> row = DigitRow(c.y);
        ASSERT_EQ(row.size(), c.digits.size());
        for (size_t i = 0; i < row.size(); ++i) {
            // Digit d is cut at (12 d, 203, 12, 20) and placed 12 x 20 at x first + 12 i.
            ExpectRects(row[i], {12.0f * c.digits[i], 203, 12, 20}, {c.firstX + 12.0f * i, c.y, 12, 20});
            EXPECT_EQ(row[i].priority, 33272);
            EXPECT_EQ(row[i].colour.argb, 0xFFFFFFFFu);
        }
    }
}

TEST_F(HudTest, PlayTimeShowsHoursMinutesSecondsAndAHundredsDigitFromOneHundredHours) {
    struct Case {
        const char* name;
        int seconds;
        std::vector<std::pair<float, uint32_t>> cells;  // x, entry (10 the colon)
    };
    const Case cases[] = {
        // 359999 s = 99 h 59 min 59 s.
        {"99:59:59",
         359999,
         {{1100, 9}, {1118, 9}, {1136, 10}, {1154, 5}, {1172, 9}, {1190, 10}, {1208, 5}, {1226, 9}}},
        // 360000 s = 100 h: the hundreds digit at 1082 only now.
        {"100:00:00",
         360000,
         {{1082, 1},
          {1100, 0},
          {1118, 0},
          {1136, 10},
          {1154, 0},
          {1172, 0},
          {1190, 10},
          {1208, 0},
          {1226, 0}}},
        // 3723 s = 1 h 2 min 3 s, with leading zeros.
        {"01:02:03",
         3723,
         {{1100, 0}, {1118, 1}, {1136, 10}, {1154, 0}, {1172, 2}, {1190, 10}, {1208, 0}, {1226, 3}}},
        // The cap 3599999 s = 999 h 59 min 59 s.
        {"999:59:59",
         3599999,
         {{1082, 9},
          {1100, 9},
          {1118, 9},
          {1136, 10},
          {1154, 5},
          {1172, 9},
          {1190, 10},
          {1208, 5},
          {1226, 9}}},
        {"negative", -5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_SaveData.PlaySeconds[0] = c.seconds;
        Hud();
        const std::vector<stDrawRequest> cells = Atlas(229);
        ASSERT_EQ(cells.size(), c.cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FLOAT_EQ(cells[i].x, c.cells[i].first);
            EXPECT_FLOAT_EQ(cells[i].y, 6);
            EXPECT_EQ(cells[i].entry, c.cells[i].second);
            EXPECT_EQ(cells[i].priority, 33242);
            EXPECT_EQ(cells[i].colour.argb, 0xFF404040u);
            EXPECT_FALSE(cells[i].centred);
        }
    }
}

TEST_F(HudTest, GaugesDrawAFullRingThenTheCooldownArc) {
    struct Arc {
        float srcX, size, cx, cy;
        double end, start;
        uint32_t colour;
    };
    struct Case {
        const char* name;
        int selected, cooldown0, cooldown1;
        std::vector<Arc> gauges;  // in queueing order: ring 0, arc 0, ring 1, arc 1
    };
    const uint32_t white = 0xFFFFFFFFu, grey = 0xFF787878u;
    const Case cases[] = {
        // Cooldown 16: 16 / 1.6 = 10 above the start, slot 0 from 70 to 80 %.
        {"slot 0 cooling, slot 1 ready",
         0,
         16,
         0,
         {{178, 88, 93, 60, 100, 0, white},
          {0, 88, 93, 60, 80, 70, white},
          {178, 89, 63, 109, 100, 0, grey},
          {89, 89, 63, 109, 75, 22, grey}}},
        // Ready: slot 0 to 125 % with source x 89; slot 1 cooling 16: from 22 to 10 + 20 = 30 %.
        {"slot 0 ready, slot 1 cooling, slot 1 selected",
         1,
         0,
         16,
         {{178, 88, 93, 60, 100, 0, grey},
          {89, 88, 93, 60, 125, 70, grey},
          {178, 89, 63, 109, 100, 0, white},
          {0, 89, 63, 109, 30, 22, white}}},
        // Slot 1 cooling 3: 3 / 1.6 + 20 = 21.875, below the start 22: no arc. Cooling 4 gives 22.5.
        {"slot 1 arc ending below its start",
         0,
         0,
         3,
         {{178, 88, 93, 60, 100, 0, white},
          {89, 88, 93, 60, 125, 70, white},
          {178, 89, 63, 109, 100, 0, grey}}},
        {"slot 1 arc just past its start",
         0,
         0,
         4,
         {{178, 88, 93, 60, 100, 0, white},
          {89, 88, 93, 60, 125, 70, white},
          {178, 89, 63, 109, 100, 0, grey},
          {0, 89, 63, 109, 22.5, 22, grey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Player.SelectedMagicSlot = c.selected;
        g_Player.MagicCooldown[0] = c.cooldown0;
        g_Player.MagicCooldown[1] = c.cooldown1;
        Hud();
        const std::vector<stDrawRequest> gauges = Gauges();
        ASSERT_EQ(gauges.size(), c.gauges.size());
        for (size_t i = 0; i < gauges.size(); ++i) {
            const Arc& a = c.gauges[i];
            EXPECT_FLOAT_EQ(gauges[i].src.x, a.srcX);
            EXPECT_FLOAT_EQ(gauges[i].src.y, 115);
            EXPECT_FLOAT_EQ(gauges[i].src.w, a.size);
            EXPECT_FLOAT_EQ(gauges[i].src.h, a.size);
            EXPECT_FLOAT_EQ(gauges[i].centreX, a.cx);
            EXPECT_FLOAT_EQ(gauges[i].centreY, a.cy);
            EXPECT_NEAR(gauges[i].percent, a.end, 1e-9);
            EXPECT_NEAR(gauges[i].startPercent, a.start, 1e-9);
            EXPECT_EQ(gauges[i].colour.argb, a.colour);
        }
    }
}

TEST_F(HudTest, PanelBadgeIconsAndSelectionRing) {
    g_Player.EquippedMagic[0] = 8;
    g_Player.EquippedMagic[1] = 23;
    g_Player.SelectedMagicSlot = 1;
    Hud();
    const std::vector<stDrawRequest> panel = Images(44);
    ASSERT_FALSE(panel.empty());
    ExpectRects(panel[0], {0, 0, 234, 115}, {25, 20, 234, 115});
    EXPECT_EQ(panel[0].priority, 33277);
    EXPECT_EQ(panel[0].colour.argb, 0xFFFFFFFFu);

    const std::vector<stDrawRequest> badge = Atlas(226);
    ASSERT_EQ(badge.size(), 1u);  // easy mode is on by default
    EXPECT_EQ(badge[0].entry, 0u);
    EXPECT_FLOAT_EQ(badge[0].x, 145);
    EXPECT_FLOAT_EQ(badge[0].y, 51);
    EXPECT_EQ(badge[0].priority, 33267);

    // Spell 8 sits in cell (8, 0), spell 23 in (3, 2) of the 86-pixel grid; the selected icon at
    // brightness 64, in front of the other at 32.
    const std::vector<stDrawRequest> icons = Images(45);
    ASSERT_EQ(icons.size(), 2u);
    ExpectRects(icons[0], {688, 0, 86, 86}, {60, 26, 86, 86});
    EXPECT_EQ(icons[0].priority, 33267);
    EXPECT_EQ(icons[0].colour.argb, 0xFF202020u);
    ExpectRects(icons[1], {258, 172, 86, 86}, {11, 56, 86, 86});
    EXPECT_EQ(icons[1].priority, 33262);
    EXPECT_EQ(icons[1].colour.argb, 0xFF404040u);

    const std::vector<stDrawRequest> ring = Images(57);
    ASSERT_EQ(ring.size(), 1u);
    ExpectRects(ring[0], {482, 60, 115, 115}, {-4, 41, 115, 115});
    EXPECT_EQ(ring[0].priority, 33257);
    EXPECT_EQ(ring[0].angle, 200);

    g_GlobalSave.EnjoyMode = 0;
    g_Player.SelectedMagicSlot = 0;
    g_Player.EquippedMagic[1] = 50;  // past the icon grid: no icon
    // 327 more frames: 328 x 200 = 65600, which wraps to 64.
    for (int i = 0; i < 327; ++i) Hud();
    EXPECT_TRUE(Atlas(226).empty());
    EXPECT_EQ(Images(45).size(), 1u);
    ASSERT_EQ(Images(57).size(), 1u);
    ExpectRects(Images(57)[0], {482, 60, 115, 115}, {45, 11, 115, 115});
    EXPECT_EQ(Images(57)[0].angle, 64);
}

TEST_F(HudTest, AlphaFallsByTenToEightyNearTheTopLeftAndComesBack) {
    g_Camera.X = 1000;
    g_Camera.Y = 500;
    // At the corner's very edge: camera x + 300, camera y + 200.
    g_Player.PrevX = 1300;
    g_Player.PrevY = 700;
    for (int frame = 1; frame <= 19; ++frame) {
        Hud();
        // 255 - 10 k until it reaches 80 on frame 18 (255 - 180 = 75 would be below).
        const int expected = frame < 18 ? 255 - 10 * frame : 80;
        ASSERT_EQ(g_GameState.HudAlpha, expected) << "frame " << frame;
        EXPECT_EQ(Images(44)[0].colour.Alpha(), expected);
    }
    g_Player.PrevY = 701;  // one pixel below the corner
    for (int frame = 1; frame <= 18; ++frame) {
        Hud();
        const int expected = frame < 18 ? 80 + 10 * frame : 255;
        ASSERT_EQ(g_GameState.HudAlpha, expected) << "frame " << frame;
    }
}

TEST_F(HudTest, NothingIsDrawnOrFadedInShopAndTalk) {
    g_Player.PrevX = g_Player.PrevY = 0;  // under the panel: a drawn frame would fade it
    g_GameState.BalloonOpen = 1;
    for (eGameSubState state : {eGameSubState::Shop, eGameSubState::Talk}) {
        g_GameState.SubState = state;
        Hud();
        EXPECT_TRUE(g_DrawQueue.empty());
        EXPECT_EQ(g_GameState.HudAlpha, 255);
        EXPECT_FLOAT_EQ(g_GameState.BalloonBarY, 730);
    }
}

TEST_F(HudTest, SwitchTimersAreCutOnTheRightToTheTimeLeft) {
    struct Case {
        int appear, hidden;
        std::vector<std::tuple<uint32_t, float, float, float>> parts;  // entry, x, y, right clip
    };
    const Case cases[] = {
        {0, 1, {}},  // 1 is the last frame: no longer drawn
        // 2 frames: min(1, 400) / 400 = 0.0025.
        {2, 0, {{0, 20, 160, 1}, {1, 80, 165, 0.0025f}}},
        // 500: 250 / 400; 300: 150 / 400.
        {500, 300, {{0, 20, 160, 1}, {1, 80, 165, 0.625f}, {2, 20, 180, 1}, {3, 80, 189, 0.375f}}},
        // From 800 frames on the gauge is whole: min(400, 400) / 400.
        {801, 5000, {{0, 20, 160, 1}, {1, 80, 165, 1}, {2, 20, 180, 1}, {3, 80, 189, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.appear << " / " << c.hidden);
        g_GameState.AppearBlockTimer = c.appear;
        g_GameState.HiddenBlockTimer = c.hidden;
        Hud();
        const std::vector<stDrawRequest> parts = Atlas(227);
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].entry, std::get<0>(c.parts[i]));
            EXPECT_FLOAT_EQ(parts[i].x, std::get<1>(c.parts[i]));
            EXPECT_FLOAT_EQ(parts[i].y, std::get<2>(c.parts[i]));
            EXPECT_FLOAT_EQ(parts[i].clipRight, std::get<3>(c.parts[i]));
            EXPECT_EQ(parts[i].priority, 33267);
            EXPECT_EQ(parts[i].colour.argb, 0xD2404040u);
        }
    }
}

class BalloonBarTest : public HudTest {
protected:
    static void Bar() {
        ClearDrawQueue();
        g_GameState.DrawBalloonBar();
    }
};

TEST_F(BalloonBarTest, BarRisesToSixFortyAndTheSpeakerPlateSlidesUp) {
    g_GameState.BalloonOpen = 1;
    g_GameState.SpeakerPlates[0].Kind = 2;
    for (int frame = 1; frame <= 13; ++frame) {
        Bar();
        const float barY = std::max(730.0f - 15.0f * frame, 640.0f);  // 640 from frame 6
        ASSERT_FLOAT_EQ(g_GameState.BalloonBarY, barY) << frame;
        ASSERT_EQ(g_GameState.BalloonBarAlpha, 10 * frame);
        const stSpeakerPlate& plate = g_GameState.SpeakerPlates[0];
        ASSERT_FLOAT_EQ(plate.Y, std::max(760.0f - 7.0f * frame, 671.0f)) << frame;  // 671 from frame 13
        ASSERT_EQ(plate.Alpha, 10 * frame);
        ASSERT_FLOAT_EQ(plate.X, 75);
    }
    // Frame 13's draw: the bar, then plate 0 in kind 2's tint (64, 56, 64) with alpha 130 and its face.
    const std::vector<stDrawRequest> bar = Entry(224, 7);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar[0].x, 0);
    EXPECT_FLOAT_EQ(bar[0].y, 640);
    EXPECT_EQ(bar[0].priority, 33287);
    EXPECT_EQ(bar[0].colour.argb, 0x82404040u);
    struct Part {
        int set;
        uint32_t entry;
        float x, y, scaleX;
    };
    // Stretch 70: the right end at 75 + 29 + 700.
    const Part parts[] = {
        {224, 4, 75, 671, 1}, {224, 5, 104, 671, 70}, {224, 6, 804, 671, 1}, {225, 1, 12, 643, 1}};
    for (const Part& part : parts) {
        const std::vector<stDrawRequest> r = Entry(part.set, part.entry);
        ASSERT_EQ(r.size(), 1u) << part.set << ":" << part.entry;
        EXPECT_FLOAT_EQ(r[0].x, part.x);
        EXPECT_FLOAT_EQ(r[0].y, part.y);
        EXPECT_FLOAT_EQ(r[0].scaleX, part.scaleX);
        EXPECT_EQ(r[0].priority, 33272);
        EXPECT_EQ(r[0].colour.argb, 0x82403840u);
    }
}

TEST_F(BalloonBarTest, TheOtherPlateFadesOutWhenTheTurnPasses) {
    g_GameState.BalloonOpen = 1;
    g_GameState.SpeakerPlates[0].Kind = 1;
    g_GameState.SpeakerPlates[1].Kind = 3;
    for (int frame = 0; frame < 13; ++frame) Bar();  // plate 0: alpha and fade 130 at y 671
    g_GameState.SpeakerTurn = 1;                     // odd: plate 1 speaks
    struct Step {
        int alpha, fade;
        float y;
    };
    // Per frame alpha - 14, fade - 18, y - 3; once the fade is 0 or below y goes back to 760. It stops
    // once the alpha is 0 or below (here -10).
    const Step steps[] = {{116, 112, 668}, {102, 94, 665},  {88, 76, 662},  {74, 58, 659},
                          {60, 40, 656},   {46, 22, 653},   {32, 4, 650},   {18, -14, 760},
                          {4, -32, 760},   {-10, -50, 760}, {-10, -50, 760}};
    for (const Step& s : steps) {
        Bar();
        const stSpeakerPlate& plate = g_GameState.SpeakerPlates[0];
        ASSERT_EQ(plate.Alpha, s.alpha);
        ASSERT_EQ(plate.Fade, s.fade);
        ASSERT_FLOAT_EQ(plate.Y, s.y);
    }
    // A plate below alpha 0 is not drawn (its alpha would wrap in the colour's top byte).
    for (uint32_t entry : {4u, 5u, 6u}) {
        const std::vector<stDrawRequest> r = Entry(224, entry);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_FLOAT_EQ(r[0].y, 683);  // plate 1 only, 11 frames up: 760 - 77
        EXPECT_EQ(r[0].colour.argb & 0x00FFFFFFu, 0x404038u);
    }
    EXPECT_EQ(g_GameState.SpeakerPlates[1].Alpha, 110);
}

TEST_F(BalloonBarTest, ClosingSendsBarAndPlatesBackDown) {
    g_GameState.BalloonOpen = 1;
    for (int frame = 0; frame < 13; ++frame) Bar();  // bar 640 alpha 130; plate 0 at 671 alpha 130
    g_GameState.BalloonOpen = 0;
    for (int frame = 1; frame <= 23; ++frame) {
        Bar();
        ASSERT_FLOAT_EQ(g_GameState.BalloonBarY, std::min(640.0f + 15.0f * frame, 730.0f));
        ASSERT_EQ(g_GameState.BalloonBarAlpha, std::max(130 - 10 * frame, 0));
        ASSERT_EQ(g_GameState.SpeakerPlates[0].Alpha, std::max(130 - 10 * frame, 0));
        ASSERT_EQ(g_GameState.SpeakerPlates[0].Fade, std::max(130 - 14 * frame, 0));
        ASSERT_FLOAT_EQ(g_GameState.SpeakerPlates[0].Y, std::min(671.0f + 4.0f * frame, 760.0f));
    }
    // A balloon open outside play (a pause) also closes the bar.
    g_GameState.BalloonOpen = 1;
    g_GameState.SubState = eGameSubState::Pause;
    Bar();
    EXPECT_FLOAT_EQ(g_GameState.BalloonBarY, 730);
}

class BannerTest : public HudTest {
protected:
    void Frame() {
        ClearDrawQueue();
        m_Slot5Texts.clear();
        g_GameState.DrawBanner();
    }
};

TEST_F(BannerTest, ShowBannerStartsTheSlideAndOnlyBannerTwoPlaysTheJingle) {
    for (int number = 0; number < 4; ++number) {
        g_GameState.ShowBanner(number);
        const stBanner& b = g_GameState.Banner;
        EXPECT_EQ(b.Active, 1);
        EXPECT_FLOAT_EQ(b.X, -600);
        EXPECT_FLOAT_EQ(b.Y, 660);
        EXPECT_EQ(b.Number, number);
        EXPECT_FLOAT_EQ(b.Stretch, 20);
        EXPECT_EQ(b.Frames, 0);
        EXPECT_EQ(b.Alpha, 10);
        EXPECT_EQ(Plays(g_SeSecretmoon), number >= 2 ? 1 : 0);
    }
}

TEST_F(BannerTest, SlidesToFiftyFadesFromFrame340AndEndsAtAlphaTwentyOrLess) {
    g_GameState.ShowBanner(0);
    for (int frame = 1; frame <= 365; ++frame) {
        const bool wasActive = g_GameState.Banner.Active == 1;
        Frame();
        const stBanner& b = g_GameState.Banner;
        // -600 + 20 k while below 50: 40 at frame 32, 60 at frame 33, then 50.
        const float x = frame <= 33 ? -600.0f + 20.0f * frame : 50.0f;
        // Alpha 10 + 10 k up to 255 (frame 25); from frame 340 the net step is -10 a frame, so the drawn
        // alpha is 255 - 10 (k - 340): 25 at frame 363, 15 at frame 364, which ends it.
        const int drawn = frame < 25 ? 10 + 10 * frame : frame <= 340 ? 255 : 255 - 10 * (frame - 340);
        if (frame <= 364) {
            ASSERT_TRUE(wasActive) << frame;
            ASSERT_FLOAT_EQ(b.X, x) << frame;
            ASSERT_EQ(b.Frames, frame);
            ASSERT_FLOAT_EQ(b.Stretch, 40);
            const std::vector<stDrawRequest> left = Entry(224, 0);
            ASSERT_EQ(left.size(), 1u) << frame;
            ASSERT_EQ(left[0].colour.Alpha(), drawn) << frame;
            ASSERT_EQ(m_Slot5Texts.size(), 1u);
            ASSERT_EQ(m_Slot5Texts[0].x, static_cast<int>(x + 100));
            ASSERT_EQ(m_Slot5Texts[0].colour >> 24, static_cast<uint32_t>(drawn));
            ASSERT_EQ(b.Active, frame < 364 ? 1 : 0) << frame;
        } else {
            EXPECT_TRUE(g_DrawQueue.empty());
            EXPECT_TRUE(m_Slot5Texts.empty());
        }
    }
}

TEST_F(BannerTest, PiecesTextAndStretchAtRest) {
    struct Case {
        int number;
        bool balloonOpen;
        float stretch, y;
    };
    // Banner 0 is shorter (stretch 40) than the others (60); a balloon lifts it to y 600.
    const Case cases[] = {{0, false, 40, 660}, {1, false, 60, 660}, {2, true, 60, 600}, {3, false, 60, 660}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        g_GameState.BalloonOpen = c.balloonOpen;
        g_GameState.ShowBanner(c.number);
        for (int frame = 0; frame < 40; ++frame) Frame();  // at rest at x 50
        struct Part {
            uint32_t entry;
            float x, y, scaleX;
        };
        const Part parts[] = {
            {0, 50, c.y, 1}, {1, 65, c.y, c.stretch}, {2, 65 + 10 * c.stretch, c.y, 1}, {3, 11, c.y - 22, 1}};
        for (const Part& part : parts) {
            const std::vector<stDrawRequest> r = Entry(224, part.entry);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_FLOAT_EQ(r[0].x, part.x);
            EXPECT_FLOAT_EQ(r[0].y, part.y);
            EXPECT_FLOAT_EQ(r[0].scaleX, part.scaleX);
            EXPECT_EQ(r[0].priority, 33272);
            EXPECT_EQ(r[0].colour.argb, 0xFF404040u);
        }
        ASSERT_EQ(m_Slot5Texts.size(), 1u);
        EXPECT_EQ(m_Slot5Texts[0].text, std::u16string(BannerText(c.number)));
        EXPECT_EQ(m_Slot5Texts[0].x, 150);
        EXPECT_EQ(m_Slot5Texts[0].y, static_cast<int>(c.y) + 10);
        EXPECT_EQ(m_Slot5Texts[0].priority, 33267);
        EXPECT_EQ(m_Slot5Texts[0].colour, 0xFFFFFFFFu);
    }
}

// The banner of a failed save has its own text and is drawn in front of every menu and talk layer (the
// pause, options and key configuration from 33242 on, the talk layers from 32967), behind the wipe (32766):
// the other banners stay behind the menus.
TEST_F(BannerTest, TheSaveFailureBannerStandsInFrontOfTheMenusAndBehindTheWipe) {
    struct Case {
        int number;
        uint16_t picture, text;
    };
    const Case cases[] = {{kSaveFailedBanner, 32900, 32895}, {0, 33272, 33267}, {3, 33272, 33267}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        g_GameState.ShowBanner(c.number);
        for (int frame = 0; frame < 40; ++frame) Frame();
        const std::vector<stDrawRequest> pieces = Atlas(224);
        ASSERT_EQ(pieces.size(), 4u);
        for (const stDrawRequest& r : pieces) EXPECT_EQ(r.priority, c.picture);
        ASSERT_EQ(m_Slot5Texts.size(), 1u);
        EXPECT_EQ(m_Slot5Texts[0].priority, c.text);
        if (c.number == kSaveFailedBanner) {
            EXPECT_EQ(m_Slot5Texts[0].text, std::u16string(kSaveFailedText));
        }
    }
}

// Each notice of the saves shows its own words, in front of the menus as the notice of a failed save; a
// notice waiting when the banner already tells it starts nothing anew.
TEST_F(BannerTest, EachSaveNoticeShowsItsWordsInFrontOfTheMenus) {
    struct Case {
        void (*note)();
        int number;
        const char16_t* text;
    };
    const Case cases[] = {
        {NoteSaveFailure, 10, u"セーブできませんでした"},
        {NoteSaveFileNotRead, 11, u"セーブデータを開けませんでした"},
        {NoteSaveFileKept, 12, u"前のセーブデータを残しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ResetSaveFailureNoticeForTests();
        g_GameState.Banner = stBanner{};
        c.note();
        ShowSaveFailureNotice();
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        EXPECT_EQ(g_GameState.Banner.Number, c.number);
        for (int frame = 0; frame < 40; ++frame) Frame();
        ShowSaveFailureNotice();
        EXPECT_EQ(g_GameState.Banner.Frames, 40);
        for (const stDrawRequest& r : Atlas(224)) EXPECT_EQ(r.priority, 32900);
        ASSERT_EQ(m_Slot5Texts.size(), 1u);
        EXPECT_EQ(m_Slot5Texts[0].text, std::u16string(c.text));
        EXPECT_EQ(m_Slot5Texts[0].priority, 32895);
    }
    ResetSaveFailureNoticeForTests();
}

TEST_F(BannerTest, ANumberOutsideTheTextTableDrawsThePictureAlone) {
    for (int number : {-1, 4, 1000}) {
        g_GameState.Banner = stBanner{};
        g_GameState.Banner.Active = 1;  // filled directly, as several callers do
        g_GameState.Banner.Number = number;
        Frame();
        EXPECT_TRUE(m_Slot5Texts.empty());
        EXPECT_EQ(Atlas(224).size(), 4u);
        EXPECT_FLOAT_EQ(g_GameState.Banner.Stretch, 60);
    }
    EXPECT_EQ(BannerText(-1), nullptr);
    EXPECT_EQ(BannerText(4), nullptr);
}

TEST(HudTexts, BannerTextsAndRankingTitles) {
    EXPECT_EQ(std::u16string(BannerText(0)), u"中間セーブしました");
    EXPECT_EQ(std::u16string(BannerText(2)), u"WIN! 先に進めるようになりました！");
    EXPECT_EQ(kRankingTitles[0].MaxSeconds, 300);
    EXPECT_EQ(std::u16string(kRankingTitles[15].Title),
              u"スーパーウルトラハイパーミラクルロマンチックボール");
    EXPECT_EQ(kRankingTitles[19].MaxSeconds, 6000);
    struct Case {
        int seconds;
        const char16_t* title;
    };
    // The first row whose bound is at least the time.
    const Case cases[] = {
        {0, u"X:ぬくぬくボールマスター☆"},      {300, u"X:ぬくぬくボールマスター☆"},
        {301, u"SS:神なるボール使い"},          {3723, u"驚きジャイロボール"},
        {6000, u"努力のころころボール"},        {6001, u"たくさんエンジョイボール"},
        {3599999, u"たくさんエンジョイボール"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::u16string(RankingTitleFor(c.seconds)), c.title) << c.seconds;
}

// The code points of an ".lfw" font baked into the sample game folder.
std::set<uint32_t> BakedCodePoints(const std::string& file) {
    std::ifstream in(std::string(NUKU_BINARY_DIR) + "/data/" + file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Vorlen::stLfwFile lfw;
    EXPECT_TRUE(Vorlen::ParseLfw(bytes.data(), bytes.size(), &lfw)) << file;
    std::set<uint32_t> points;
    for (const Vorlen::stFontGlyph& g : lfw.Glyphs) points.insert(g.CodePoint);
    return points;
}

TEST(HudTexts, EveryBannerTextAndRankingTitleHasItsGlyphsInTheSampleFonts) {
    // Font slot 5 (banners) is "font_shop.lfw", slot 0 (the result panel) "font.lfw".
    std::vector<const char16_t*> texts;
    for (int i = 0; i < 4; ++i) texts.push_back(BannerText(i));
    for (const stRankingTitle& row : kRankingTitles) texts.push_back(row.Title);
    texts.push_back(u"0123456789:");
    for (const char* file : {"font_shop.lfw", "font.lfw"}) {
        const std::set<uint32_t> points = BakedCodePoints(file);
        for (const char16_t* text : texts) {
            for (const char16_t* c = text; *c; ++c) {
                if (*c == u' ') continue;  // the text drawing steps over a space without a glyph
                EXPECT_TRUE(points.count(*c)) << file << " lacks U+" << std::hex << static_cast<int>(*c);
            }
        }
    }
}

}  // namespace
