// The shop: the stock of every shop type, the spell picks, the three steps of a visit, every purchase group
// on a fixture slot, the cursor rules and the sign's swing, with the clerk's voice lines, the menu sounds and
// the BGM player watched through recording stand-ins.
#include "frontend/shop_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "frontend/achievements.h"
#include "game/core/character_manager.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/frontend/menu_fixture.h"

namespace {

using menutest::Calls;
using menutest::Count;
using menutest::RecordingSound;

// The clerk's nineteen lines in cue order.
SoundPlayer::ISoundPlayer** const kClerkGlobals[] = {
    &g_VoiceTeninWelcome00,  &g_VoiceTeninWelcome01,  &g_VoiceTeninWelcome002, &g_VoiceTeninWelcome02,
    &g_VoiceTeninWelcome042, &g_VoiceTeninThankyou00, &g_VoiceTeninThankyou01, &g_VoiceTeninThankyou02,
    &g_VoiceTeninBuy00,      &g_VoiceTeninBuy01,      &g_VoiceTeninBuy02,      &g_VoiceTeninBuy03,
    &g_VoiceTeninNomoney,    &g_VoiceTeninNomoney01,  &g_VoiceTeninNomoney012, &g_VoiceTeninMaxhp,
    &g_VoiceTeninImomax,     &g_VoiceTeninSoldout00,  &g_VoiceTeninMayoi00,
};

// R(n) of the standard MT19937 (the game's generator), for choosing seeds that script the draws.
int OracleBelow(std::mt19937& g, uint32_t n) {
    // The shift drops the lowest bit, so the value has 31 bits and stays non-negative as an int. A
    // raw output of 13 gives 6, and with n = 40 the draw is 6, which is spell 7 once the caller
    // adds 1. This must match the game's own draw bit for bit, or the seeds found with it script
    // nothing.
    return static_cast<int>((static_cast<uint32_t>(g()) >> 1) % n);
}

// Runs the real shop on slot 1 with recorders in place of the clerk's voice lines and the purchase
// sound. Everything they are told lands in the shared call list, so tests empty that list when
// they want to count from a certain point. The helpers drive the shop through whole frames,
// because the button rules depend on what was down the frame before.
class ShopTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Some tests call TearDown and SetUp again for each case, so recorders of the previous
        // round may still be here and are freed before new ones are made.
        m_Clerk.clear();
        for (int cue = 0; cue < 19; ++cue) {
            // The number in the name is the cue's index in kClerkGlobals. ClerkPlays builds the
            // same string to find its calls, so both must change together.
            m_Clerk.push_back(std::make_unique<RecordingSound>("clerk " + std::to_string(cue)));
            *kClerkGlobals[cue] = m_Clerk.back().get();
        }
        g_SeItembuy = &m_Buy;
        g_Scene = eScene::InGame;
        g_GameState.SubState = eGameSubState::Shop;
        g_SaveData.Slot = 1;  // the fixture slot: every per-slot value is read from slot 1
        // The live and the stored maximum are both 1. The prices that grow with maximum HP in the
        // stock table (52 and 3) rest on this value.
        g_Player.MaxHp = 1;
        g_Player.Hp = 1;
        g_SaveData.MaxHp[1] = 1;
        g_SaveData.Lives[1] = 10;
    }
    // The globals hold plain pointers to recorders owned by this fixture, so they are cleared
    // before the fixture and its recorders go away.
    void TearDown() override {
        for (SoundPlayer::ISoundPlayer** global : kClerkGlobals) *global = nullptr;
        g_SeItembuy = nullptr;
        MenuFixture::TearDown();
    }

    // Opens shop `type` and runs the opening to its end, so the buying step is bound (no buttons held).
    void OpenAndReachBuying(int type) {
        g_ShopManager.ShopType = type;
        g_ShopManager.Open();
        g_ShopManager.ShopX = 500;
        // The entrance position is the base of the medal checks further down: the first medal is
        // expected at 500 + 60 = 560 across and 300 - 25 = 275 down.
        g_ShopManager.ShopY = 300;
        // The opening hands over to the buying step on its 60th frame and sets the step counter
        // back to 0. One frame fewer would leave the caller still in the opening.
        for (int frame = 1; frame <= 60; ++frame) Frame({});
    }
    // One Shop frame as the in-game scene runs it, with these buttons: StepFrames + 1, the update, the draw.
    void Frame(std::initializer_list<eKeySlot> buttons) {
        SetButtons(buttons);
        // The counter goes up before the update, so a step sees 1 on its first frame. Steps set it
        // to 0 when they hand over, which makes the next frame count as 1 again.
        ++g_ShopManager.StepFrames;
        g_ShopManager.UpdateStep();
        g_ShopManager.DrawStep();
    }
    // A press of Up or Down: they act on the frame after the one they go down in (held counter 1).
    void Press(eKeySlot key) {
        // The empty frame releases whatever an earlier call left down. Without it a second press
        // of the same key would count on from 1 to 2 and never pass through the 1 the cursor acts
        // on. The key is still down when this returns.
        Frame({});
        Frame({key});
        Frame({key});
    }
    // A Decide press on the row `row` (the cursor put there directly); Decide acts on the frame it goes down.
    void DecideOn(int row) {
        // The empty frame between placing the cursor and pressing lets go of Decide, so two calls
        // in a row give two separate presses. It also runs one full shop frame with the cursor
        // already on the row.
        g_ShopManager.Cursor = row;
        Frame({});
        Frame({eKeySlot::Decide});
    }
    // Count compares whole strings, so asking for cue 1 does not pick up "clerk 10 play".
    int ClerkPlays(int cue) { return Count("clerk " + std::to_string(cue) + " play"); }
    // Compared with a single cue's count, this total shows whether a second, unexpected line was
    // spoken as well.
    int ClerkPlaysTotal() {
        int n = 0;
        for (int cue = 0; cue < 19; ++cue) n += ClerkPlays(cue);
        return n;
    }

    // The recorders are held by pointer so that their addresses stay put while the vector grows;
    // the voice globals point straight at them.
    std::vector<std::unique_ptr<RecordingSound>> m_Clerk;
    RecordingSound m_Buy{"itembuy"};
};

// ---- Stock ----

struct stStockCase {
    // The last row is given apart from the rows because it is not always their number less one:
    // five rows give 4, but an empty shop gives 0 and not -1.
    int type;
    std::vector<std::pair<int, int>> rows;  // item, price
    int lastRow;
};

TEST_F(ShopTest, EveryShopTypeOpensWithItsRowsPricesAndLastRow) {
    // Maximum HP 1: type 0's second row costs 2 x 1 + 50 = 52, type 2's row 3 x 1 = 3.
    const std::vector<stStockCase> cases = {
        {0, {{41, 100}, {43, 52}, {47, 200}}, 2},
        {2, {{45, 3}}, 0},
        {3, {{20, 20}, {8, 20}, {43, 20}}, 2},
        {4, {{46, 10}, {45, 10}, {43, 20}, {4, 20}, {14, 20}}, 4},
        {5, {{45, 10}, {43, 20}, {38, 20}, {3, 20}, {13, 20}}, 4},
        {6, {{46, 10}, {45, 10}, {43, 20}, {13, 20}, {14, 20}}, 4},
        {7, {{46, 10}, {45, 10}, {43, 20}, {40, 20}, {24, 20}}, 4},
        {8, {{45, 10}, {43, 20}, {13, 20}, {18, 20}, {4, 20}}, 4},
        {9, {{24, 20}, {4, 20}, {31, 20}, {19, 80}, {43, 30}}, 4},
        {10, {{45, 30}, {43, 50}, {41, 100}, {28, 50}, {16, 60}}, 4},
        {11, {{9, 40}, {39, 30}, {31, 30}}, 2},
        {12, {{1, 20}, {4, 20}, {31, 20}, {18, 20}, {24, 20}}, 4},
        {13, {{45, 40}, {43, 60}, {41, 100}}, 2},
        {14, {{22, 20}, {45, 10}, {43, 20}}, 2},
        {15, {{24, 30}, {21, 30}, {34, 30}, {18, 30}, {43, 40}}, 4},
        {16, {{40, 30}, {31, 30}, {3, 30}, {8, 30}, {13, 30}}, 4},
        {17, {{2, 30}, {18, 30}, {15, 30}, {38, 30}, {28, 30}}, 4},
        {18, {{46, 20}, {43, 30}, {34, 50}, {40, 30}, {8, 40}}, 4},
        {19, {{46, 20}, {45, 10}, {43, 20}, {19, 60}, {20, 40}}, 4},
        {20, {{46, 10}, {45, 10}, {43, 20}, {2, 30}, {38, 30}}, 4},
        {21, {{18, 20}, {13, 20}, {15, 20}, {10, 20}, {35, 20}}, 4},
        {22, {{46, 40}, {45, 30}, {35, 30}, {14, 30}}, 3},
        {101, {{48, 2000}, {52, 2000}, {56, 2000}, {60, 2000}}, 3},
        {102, {{41, 50}, {69, 1000}, {75, 200}, {56, 2000}, {60, 2000}}, 4},
        {103, {{41, 50}, {70, 1000}, {75, 200}, {64, 2000}, {49, 2000}}, 4},
        {104, {{42, 400}, {71, 1000}, {75, 200}, {53, 2000}, {57, 2000}}, 4},
        {105, {{41, 50}, {72, 1000}, {61, 2000}, {65, 2000}}, 3},
        {106, {{41, 50}, {73, 1000}, {50, 2000}, {54, 2000}, {58, 2000}}, 4},
        // Not a shop: no rows, the cursor on the empty row 0.
        {23, {}, 0},
        {100, {}, 0},
        {-1, {}, 0},
    };
    for (const stStockCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        cShopManager& shop = g_ShopManager;
        // Leftovers of an earlier visit are cleared.
        for (int row = 0; row < kShopRows; ++row) shop.ItemIds[row] = shop.Prices[row] = 99;
        shop.ShopType = c.type;
        shop.Open();
        for (int row = 0; row < kShopRows; ++row) {
            // Rows beyond the case's list must read 0, so the 99 planted above shows up wherever
            // Open leaves a row alone. For type 2, row 0 must be item 45 at price 3 and the rows
            // after it 0.
            const bool filled = row < static_cast<int>(c.rows.size());
            EXPECT_EQ(shop.ItemIds[row], filled ? c.rows[static_cast<size_t>(row)].first : 0)
                << "row " << row;
            EXPECT_EQ(shop.Prices[row], filled ? c.rows[static_cast<size_t>(row)].second : 0)
                << "row " << row;
        }
        EXPECT_EQ(shop.LastRow, c.lastRow);
        EXPECT_EQ(shop.Cursor, 0);
    }
}

TEST_F(ShopTest, OpenSetsThePanelsTheMessageAndBindsTheOpening) {
    cShopManager& shop = g_ShopManager;
    // Each field set here gets a value that differs from the one expected after Open, so a field
    // that Open forgot to reset fails its check.
    shop.StepFrames = shop.MessageFrames = 7;
    shop.ClerkFace = shop.PortraitFace = 2;
    shop.MedalOffset = 150;
    shop.CheckpointBought = 1;
    shop.Cursor = 5;
    shop.ShopType = 3;
    g_BgmPlayer.CurrentId = 7;
    shop.Open();
    EXPECT_EQ(shop.StepFrames, 0);
    EXPECT_EQ(shop.MessageFrames, 0);
    EXPECT_EQ(shop.ClerkFace, 0);
    EXPECT_EQ(shop.PortraitFace, 0);
    EXPECT_EQ(shop.MedalOffset, 0.0f);
    EXPECT_EQ(shop.CheckpointBought, 0);
    EXPECT_EQ(shop.Cursor, 0);
    EXPECT_EQ(shop.MessageId, -1);
    EXPECT_EQ(shop.SavedBgm, 7);
    // The two side panels start next to the middle and travel the same distance outwards, 348
    // each: 348 to 0 on the left, 640 to 988 on the right.
    EXPECT_EQ(shop.LeftPanelX, 348.0f);
    EXPECT_EQ(shop.RightPanelX, 640.0f);
    EXPECT_EQ(shop.TopPanelY, -470.0f);
    EXPECT_EQ(shop.SignX, 1280.0f);
    EXPECT_EQ(shop.SignY, -163.0f);
    EXPECT_EQ(shop.ClerkX, 1280.0f);
    EXPECT_EQ(shop.ClerkY, 357.0f);
    EXPECT_EQ(shop.PortraitX, -373.0f);
    EXPECT_EQ(shop.PortraitY, 36.0f);
    EXPECT_EQ(shop.FooterY, 720.0f);
    // A half turn is 32768 units, so the sign starts 32768 - 30468 = 2300 units, about 12.6
    // degrees, short of one.
    EXPECT_EQ(shop.SignAngle, 30468);
    EXPECT_EQ(shop.ClerkAngle, 0);
    EXPECT_EQ(shop.SignSwing, 1500);
    EXPECT_EQ(shop.SignSwingStep, 120);
    EXPECT_EQ(shop.SignSwingLimit, 1500);
    // The opening step is bound: its first frame puts up the greeting.
    shop.StepFrames = 1;
    // Called without the Frame helper, so the counter had to be put to 1 by hand to make this the
    // opening's first frame.
    shop.UpdateStep();
    EXPECT_EQ(shop.MessageId, kShopLineWelcome);
}

// Both step functions must be callable before any Open, since a scene could otherwise call an
// empty one. The message of a new record is 0, while Open sets it to -1.
TEST_F(ShopTest, AFreshRecordIsBoundToTheOpeningWithLastRowFour) {
    cShopManager shop;
    EXPECT_EQ(shop.LastRow, 4);
    EXPECT_EQ(shop.ShopType, 0);
    EXPECT_EQ(shop.MessageId, 0);
    ASSERT_TRUE(shop.UpdateStep);
    ASSERT_TRUE(shop.DrawStep);
}

TEST_F(ShopTest, EnteringWhileTheInvincibilityTrackPlaysRemembersTheDeferredTrack) {
    g_BgmPlayer.CurrentId = 23;
    g_BgmPlayer.DeferredId = 5;
    g_ShopManager.ShopType = 0;
    g_ShopManager.Open();
    // Closing starts the saved track again. Saving 23 would bring the invincibility music back
    // after the visit, so the track waiting behind it is kept.
    EXPECT_EQ(g_ShopManager.SavedBgm, 5);
}

// ---- Spell picks ----

// The first seed from 1 whose draws, read as spells ((v >> 1) mod 40 + 1), start with `spells`.
uint32_t SeedStartingWith(const std::vector<int>& spells) {
    // A plain search: each seed gets a new generator and is dropped at the first draw that does
    // not fit. One spell fits about 1 seed in 40, three in a row about 1 in 64,000, so the bound
    // of five million leaves ample room for the lists used here.
    for (uint32_t seed = 1; seed < 5000000; ++seed) {
        std::mt19937 g(seed);
        bool match = true;
        for (int spell : spells) {
            if (OracleBelow(g, 40) + 1 != spell) {
                match = false;
                break;
            }
        }
        if (match) return seed;
    }
    // A failure is recorded and some seed still returned, because the fatal assertions of the test
    // library cannot be used in a function that returns a value.
    ADD_FAILURE() << "no seed found";
    return 1;
}

TEST_F(ShopTest, ASpellPickDrawsOnceMoreAndGivesUpOnASecondUnsoldSpell) {
    struct stCase {
        std::vector<int> draws;  // the first pick's draws as spells
        int pick;
        int item, price;  // row 0
    };
    const stCase cases[] = {
        {{7, 30}, 0, 45, 100},  // both never sold: the row sells item 45 at 100
        {{9, 12}, 12, 12, 50},  // 9 is never sold: the second draw counts
        {{5}, 5, 5, 50},        // one draw
        {{40}, 40, 40, 50},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.pick);
        // With the picks at 0 the shop has to draw; a pick left over from the case before would
        // keep the old stock and ignore the seed.
        for (int32_t& pick : g_ShopManager.SpellPicks) pick = 0;
        // For {9, 12} the seed makes the generator yield 9 and then 12. The first is refused, the
        // second becomes pick 12, and row 0 sells item 12 at 50.
        SeedRandom(SeedStartingWith(c.draws));
        g_ShopManager.ShopType = 1;
        g_ShopManager.Open();
        EXPECT_EQ(g_ShopManager.SpellPicks[0], c.pick);
        EXPECT_EQ(g_ShopManager.ItemIds[0], c.item);
        EXPECT_EQ(g_ShopManager.Prices[0], c.price);
        EXPECT_EQ(g_ShopManager.LastRow, 2);
        // Rows 1 and 2 follow their picks the same way.
        for (int k = 1; k < 3; ++k) {
            // The draws after the scripted ones are whatever the seed gives, so these rows are
            // held to the rule between pick, item and price rather than to fixed numbers.
            const int pick = g_ShopManager.SpellPicks[k];
            EXPECT_GE(pick, 0);
            EXPECT_LE(pick, 40);
            EXPECT_EQ(g_ShopManager.ItemIds[k], pick > 0 ? pick : 45);
            EXPECT_EQ(g_ShopManager.Prices[k], pick > 0 ? 50 : 100);
        }
    }
}

TEST_F(ShopTest, SpellPicksStayForLaterSpellShopsOfTheStage) {
    g_ShopManager.SpellPicks[0] = 0;
    g_ShopManager.SpellPicks[1] = 12;
    g_ShopManager.SpellPicks[2] = 0;
    const uint64_t draws = RandomDrawCount();
    g_ShopManager.ShopType = 1;
    g_ShopManager.Open();
    // The draw count is compared as well as the items, since a new draw could by chance give the
    // same stock. The one pick that is not 0 is enough to keep all three.
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_EQ(g_ShopManager.ItemIds[0], 45);
    EXPECT_EQ(g_ShopManager.ItemIds[1], 12);
    EXPECT_EQ(g_ShopManager.ItemIds[2], 45);
}

// Each case plants three picks, opens the spell shop and counts the random draws. The third pick
// takes no part in the decision: {0, 0, 14} is drawn again although 14 is a valid spell.
TEST_F(ShopTest, SpellPicksAreDrawnAgainOnlyWhenTheFirstTwoAreZero) {
    struct stCase {
        int picks[3];
        bool draws;
    };
    const stCase cases[] = {
        {{0, 0, 0}, true},   // after the change of stage cleared them
        {{0, 0, 14}, true},  // both first picks missed
        {{3, 0, 0}, false},  // a third pick of 0 alone does not cause a draw
        {{0, 4, 0}, false},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.picks[0]) + "," + std::to_string(c.picks[1]) + "," +
                     std::to_string(c.picks[2]));
        for (int k = 0; k < 3; ++k) g_ShopManager.SpellPicks[k] = c.picks[k];
        // Static, so the search over many thousands of seeds runs once and not for each case.
        static const uint32_t seed = SeedStartingWith({1, 2, 3});
        SeedRandom(seed);
        const uint64_t before = RandomDrawCount();
        g_ShopManager.ShopType = 1;
        g_ShopManager.Open();
        // Three draws are enough because spells 1, 2 and 3 are all sold. A refused spell among
        // them would have cost a fourth draw.
        EXPECT_EQ(RandomDrawCount() - before, c.draws ? 3u : 0u);
        if (c.draws) {
            EXPECT_EQ(g_ShopManager.SpellPicks[0], 1);
            EXPECT_EQ(g_ShopManager.SpellPicks[1], 2);
            EXPECT_EQ(g_ShopManager.SpellPicks[2], 3);
        } else {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(g_ShopManager.SpellPicks[k], c.picks[k]);
        }
    }
}

// ---- Steps ----

TEST_F(ShopTest, TheOpeningGreetsThenTheBuyingStepShowsRowZero) {
    g_Player.ActionState = 9;  // a walking pose facing left
    g_Player.Vx = 3;
    // Type 10 greets with one fixed cue, so the exact line can be checked. Types 0 and 3 choose
    // between two.
    g_ShopManager.ShopType = 10;
    g_ShopManager.Open();
    std::vector<int> messages;
    for (int frame = 1; frame <= 60; ++frame) {
        Frame({});
        messages.push_back(g_ShopManager.MessageId);
        if (frame == 1) {
            EXPECT_EQ(g_Player.ActionState, 1) << "standing, facing kept";
            EXPECT_EQ(g_Player.Vx, 0.0f);
            EXPECT_EQ(g_BgmPlayer.CurrentId, 24) << "the shop music";
        }
        if (frame == 39) {
            EXPECT_EQ(ClerkPlaysTotal(), 0);
        }
        if (frame == 40) {
            EXPECT_EQ(ClerkPlays(4), 1) << "type 10 greets with cue 4";
        }
    }
    // Entry n of the list was stored after frame n + 1, so index 49 is frame 50 and index 59 is
    // frame 60.
    EXPECT_EQ(messages[49], kShopLineWelcome);
    EXPECT_EQ(messages[58], kShopLineWelcome);
    EXPECT_EQ(messages[59], 45) << "frame 60: row 0's description";
    // The opening has reset the counter for the step that follows it, and the greeting was spoken
    // once in all 60 frames.
    EXPECT_EQ(g_ShopManager.StepFrames, 0);
    EXPECT_EQ(ClerkPlaysTotal(), 1);
    // The buying step is bound now: a Down press moves the cursor.
    Press(eKeySlot::Down);
    EXPECT_EQ(g_ShopManager.Cursor, 1);
}

TEST_F(ShopTest, TheGreetingCueFollowsTheShopType) {
    struct stCase {
        int type;
        std::vector<int> cues;  // the cues it may use
    };
    const stCase cases[] = {{101, {3}}, {106, {3}},  {13, {4}},  {15, {4}},
                            {22, {4}},  {0, {0, 1}}, {3, {0, 1}}};
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.type);
        // The counts run over the whole call list, so the greeting of the case before would be
        // added to this one's.
        Calls().clear();
        g_ShopManager.ShopType = c.type;
        g_ShopManager.Open();
        for (int frame = 1; frame <= 40; ++frame) Frame({});
        int plays = 0;
        for (int cue : c.cues) plays += ClerkPlays(cue);
        // The allowed cues together played once and the clerk spoke once in total, so no cue
        // outside the list was used. Where two are allowed, either may come up.
        EXPECT_EQ(plays, 1);
        EXPECT_EQ(ClerkPlaysTotal(), 1);
    }
}

TEST_F(ShopTest, TheMinimumSpellKeepsItsSmallStandingPose) {
    g_Player.EquippedMagic[1] = MagicKind::Minimum;
    g_Player.SelectedMagicSlot = 1;
    g_Player.ActionState = 0;
    g_ShopManager.ShopType = 0;
    g_ShopManager.Open();
    Frame({});
    // Pose 80 takes the place of the ordinary standing pose. It needs the spell to be in the slot
    // that is selected, which is why both are set above.
    EXPECT_EQ(g_Player.ActionState, 80);
}

TEST_F(ShopTest, ClosingThanksBringsTheMusicBackAndReturnsToPlayAtTwentyFive) {
    g_BgmPlayer.CurrentId = 0;
    OpenAndReachBuying(0);
    // Replaced after the opening by a track that is neither the shop's 24 nor the 0 from before
    // the visit, so the check at the end can only be met by the saved value.
    g_ShopManager.SavedBgm = 3;
    Frame({eKeySlot::Cancel});
    EXPECT_EQ(Count("cancel play"), 1);
    // Cancel only hands over to the closing step in this frame. The closing's own frames 1 to 25
    // are counted from the next one.
    EXPECT_EQ(g_ShopManager.StepFrames, 0);
    Calls().clear();
    for (int frame = 1; frame <= 24; ++frame) {
        Frame({});
        if (frame == 1) {
            EXPECT_EQ(ClerkPlaysTotal(), 0);
        }
        if (frame == 2) {
            // One of three thank-you cues is chosen, so the sum is checked and not a certain cue.
            EXPECT_EQ(ClerkPlays(5) + ClerkPlays(6) + ClerkPlays(7), 1);
        }
        EXPECT_EQ(g_GameState.SubState, eGameSubState::Shop) << frame;
    }
    EXPECT_EQ(g_BgmPlayer.CurrentId, 24);
    Frame({});
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_BgmPlayer.CurrentId, 3);
    EXPECT_EQ(g_GameState.Banner.Active, 0) << "nothing bought: no banner";
    EXPECT_EQ(g_GlobalSave.ProgressFlags[2], 0);
}

TEST_F(ShopTest, ClosingRaisesTheShoppingAchievementsAtTheirThresholds) {
    struct stCase {
        int spent;
        bool first, big;
    };
    const stCase cases[] = {{0, false, false}, {1, true, false}, {9999, true, false}, {10000, true, true}};
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.spent);
        // The flags and the banner are global and outlive a visit. Left as they were, the second
        // case would already count as earned.
        g_GlobalSave.ProgressFlags[2] = g_GlobalSave.ProgressFlags[29] = 0;
        g_GameState.Banner = stBanner{};
        OpenAndReachBuying(0);
        // The amount is written in directly after the opening, as the closing looks at the slot's
        // total and not at what this visit sold. 9999 raises only flag 2, and 10000 raises flag 29
        // too.
        g_SaveData.MoneySpent[1] = c.spent;
        g_SaveData.MoneySpent[0] = 20000;  // another slot's spending counts for nothing
        Frame({eKeySlot::Cancel});
        for (int frame = 1; frame <= 25; ++frame) Frame({});
        EXPECT_EQ(g_GlobalSave.ProgressFlags[2], c.first ? 1 : 0);
        EXPECT_EQ(g_GlobalSave.ProgressFlags[29], c.big ? 1 : 0);
        EXPECT_EQ(g_GameState.Banner.Active, c.first ? 1 : 0);
        if (c.first) {
            // When one closing raises both flags, as with 10000 spent, the banner shown is still
            // number 3.
            EXPECT_EQ(g_GameState.Banner.Number, 3);
        }
    }
}

TEST_F(ShopTest, ABoughtCheckpointIsAnnouncedWithBannerZeroUnlessAnAchievementStarts) {
    for (const bool firstShopping : {false, true}) {
        SCOPED_TRACE(firstShopping ? "first shopping" : "flag 2 already earned");
        // Buying the checkpoint is itself spending money, so with flag 2 at 0 the same purchase
        // also earns the first-shopping achievement, and its banner takes the place of the
        // checkpoint's.
        g_GlobalSave.ProgressFlags[2] = firstShopping ? 0 : 1;
        g_GameState.Banner = stBanner{};
        OpenAndReachBuying(4);
        g_SaveData.Money = 50;
        DecideOn(0);  // item 46 for 10
        EXPECT_EQ(g_ShopManager.CheckpointBought, 1);
        Frame({eKeySlot::Cancel});
        for (int frame = 1; frame <= 25; ++frame) Frame({});
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        // Number 0 is a real banner here, so it must be checked together with Active; alone it
        // could not be told from a cleared banner.
        EXPECT_EQ(g_GameState.Banner.Number, firstShopping ? 3 : 0);
        EXPECT_EQ(g_GameState.Banner.X, -600.0f);
        EXPECT_EQ(g_GameState.Banner.Y, 660.0f);
    }
}

TEST_F(ShopTest, TheCursorWrapsThroughTheLeaveRow) {
    OpenAndReachBuying(11);  // three rows: LastRow 2
    cShopManager& shop = g_ShopManager;
    struct stStep {
        eKeySlot key;
        int cursor;
        int message;
    };
    const stStep steps[] = {
        {eKeySlot::Up, 5, kShopLineGoodbye},  // Up on row 0 goes to the leave row
        {eKeySlot::Down, 0, 9},               // Down there to row 0
        {eKeySlot::Down, 1, 39},
        {eKeySlot::Down, 2, 31},
        {eKeySlot::Down, 5, kShopLineGoodbye},  // past LastRow
        {eKeySlot::Up, 2, 31},                  // Up there to LastRow
    };
    for (const stStep& step : steps) {
        Calls().clear();
        Press(step.key);
        EXPECT_EQ(shop.Cursor, step.cursor);
        EXPECT_EQ(shop.MessageId, step.message);
        // The key is down for two frames in each press, yet the cursor must move and sound once.
        EXPECT_EQ(Count("focus play"), 1);
    }
    // Down and Up together: Down wins.
    Frame({});
    // The cursor stands on row 2, the last one. Down leads to the leave row 5, where Up would have
    // led to row 1, so the result tells which key was followed.
    Frame({eKeySlot::Down, eKeySlot::Up});
    Frame({eKeySlot::Down, eKeySlot::Up});
    EXPECT_EQ(shop.Cursor, 5);
    // Up held on does not repeat.
    for (int frame = 0; frame < 30; ++frame) Frame({eKeySlot::Up});
    // Up was already down with its counter at 1, so these 30 frames take it from 2 to 31. A repeat
    // at any of these counts would have moved the cursor off the leave row.
    EXPECT_EQ(shop.Cursor, 5);
}

TEST_F(ShopTest, TheLeaveRowKeepsLineEightyOneAndItsTimeOutDoesNotReadPastTheRows) {
    OpenAndReachBuying(0);
    cShopManager& shop = g_ShopManager;
    shop.Cursor = 5;
    Frame({});
    EXPECT_EQ(shop.MessageId, kShopLineGoodbye);
    EXPECT_EQ(shop.ClerkFace, 2);
    // A thank-you line that times out while the cursor is on the leave row goes back to line 81.
    shop.MessageId = kShopLineThanks;
    // The next draw brings the count to 120, where this line ends. The draw is called alone so
    // that no update can set the message first.
    shop.MessageFrames = 119;
    shop.DrawStep();
    EXPECT_EQ(shop.MessageId, kShopLineGoodbye);
    EXPECT_EQ(shop.MessageFrames, 0);
}

TEST_F(ShopTest, ClerkLinesSetTheirFacesAndTimeOutToTheRowUnderTheCursor) {
    struct stCase {
        int line;
        int clerkFace, portraitFace;  // -1: unchanged
        int frames;                   // 0: stays
    };
    const stCase cases[] = {
        {76, -1, -1, 150}, {77, 2, 1, 120}, {78, 1, 2, 120}, {79, 2, -1, 120}, {82, 1, 0, 0},
    };
    OpenAndReachBuying(0);
    cShopManager& shop = g_ShopManager;
    // Row 1 of shop 0 sells item 43, so 43 is the description each timed line must fall back to.
    shop.Cursor = 1;
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.line);
        shop.ClerkFace = 9, shop.PortraitFace = 9;  // so an unchanged face shows
        shop.MessageId = c.line;
        shop.MessageFrames = 0;
        const int limit = c.frames > 0 ? c.frames : 300;
        for (int drawn = 1; drawn < limit; ++drawn) {
            shop.DrawBuy();
            ASSERT_EQ(shop.MessageId, c.line) << "frame " << drawn;
        }
        EXPECT_EQ(shop.ClerkFace, c.clerkFace < 0 ? 9 : c.clerkFace);
        EXPECT_EQ(shop.PortraitFace, c.portraitFace < 0 ? 9 : c.portraitFace);
        shop.DrawBuy();
        EXPECT_EQ(shop.MessageId, c.frames > 0 ? 43 : c.line);
    }
}

// ---- Purchases ----

TEST_F(ShopTest, EachItemGroupTakesTheMoneyAndDoesItsWork) {
    struct stCase {
        const char* name;
        int type, row;
        int item, price;
        int cue;  // -1: none
    };
    const stCase cases[] = {
        {"one life", 0, 0, 41, 100, 8},       {"max HP", 0, 1, 43, 52, -1},
        {"enemy level", 0, 2, 47, 200, -1},   {"ten lives", 104, 0, 42, 400, 9},
        {"fire 48", 101, 0, 48, 2000, 10},    {"thunder 56", 101, 2, 56, 2000, 10},
        {"fire 49", 103, 4, 49, 2000, 10},    {"water 53", 104, 3, 53, 2000, 10},
        {"thunder 57", 104, 4, 57, 2000, 10}, {"weapon 61", 105, 2, 61, 2000, 10},
        {"time 64", 103, 3, 64, 2000, 10},    {"time 65", 105, 3, 65, 2000, 10},
        {"bond 70", 103, 1, 70, 1000, 10},    {"viewer 75", 103, 2, 75, 200, 10},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a clean slot, player and call list. The pair is balanced: the test
        // library's own TearDown at the end belongs to the last SetUp here.
        TearDown();
        SetUp();
        CSaveData& d = g_SaveData;
        d.Money = 5000;
        // Starting at 7 shows that the price is added to the sum and does not replace it: a life
        // for 100 must give 107.
        d.MoneySpent[1] = 7;
        d.MoneyEarned[1] = 0;
        OpenAndReachBuying(c.type);
        ASSERT_EQ(g_ShopManager.ItemIds[c.row], c.item);
        // Drops the greeting and everything else the opening recorded, so the counts below belong
        // to the purchase alone.
        Calls().clear();
        DecideOn(c.row);
        EXPECT_EQ(d.Money, 5000 - c.price);
        EXPECT_EQ(d.MoneySpent[1], 7 + c.price);
        EXPECT_EQ(d.MoneyEarned[1], 0);
        EXPECT_EQ(g_ShopManager.MessageId, kShopLineThanks);
        EXPECT_EQ(Count("itembuy play"), 1);
        EXPECT_EQ(ClerkPlaysTotal(), c.cue < 0 ? 0 : 1);
        if (c.cue >= 0) {
            EXPECT_EQ(ClerkPlays(c.cue), 1);
        }
        EXPECT_EQ(g_GameState.SubState, eGameSubState::Shop);
        // What the item does (everything else of the slot untouched).
        const int lives = c.item == 41 ? 11 : c.item == 42 ? 20 : 10;
        EXPECT_EQ(d.Lives[1], lives);
        EXPECT_EQ(g_Player.MaxHp, c.item == 43 ? 2 : 1);
        // Raising the maximum also fills in the new point: 1 of 1 becomes 2 of 2.
        EXPECT_EQ(g_Player.Hp, c.item == 43 ? 2 : 1);
        EXPECT_EQ(d.SlotValues[1][21], c.item == 47 ? 1 : 0);
        // Items 48 to 63 come in groups of four, one rate to each group: item 57 gives (57 - 48) /
        // 4 = 2. Items 64 to 67 use rate 5, and -1 matches no index, so all rates must still be 1.
        const int rate = c.item >= 48 && c.item <= 63   ? (c.item - 48) / 4
                         : c.item >= 64 && c.item <= 67 ? 5
                                                        : -1;
        for (int k = 0; k < kMagicRateCount; ++k)
            EXPECT_EQ(d.MagicRates[k][1], k == rate ? 1.25f : 1.0f) << k;
        // Items 48 and 56 raise their rate without leaving a mark of ownership, unlike 49, 53, 57
        // and 61 from the same kind of group. A marked item is refused as sold out the next time.
        const bool owned = c.item == 49 || c.item == 53 || c.item == 57 || c.item == 61 || c.item >= 64;
        EXPECT_EQ(d.OwnedItems[1][c.item], owned ? 1 : 0);
        EXPECT_EQ(d.OwnedItems[0][c.item], 0);
    }
}

TEST_F(ShopTest, LivesStopAt999) {
    g_SaveData.Lives[1] = 995;
    g_SaveData.Money = 1000;
    OpenAndReachBuying(104);
    DecideOn(0);
    // Ten lives on top of 995 would be 1005; the count is held at 999.
    EXPECT_EQ(g_SaveData.Lives[1], 999);
}

TEST_F(ShopTest, SpellsMakeMedalsFiftyPixelsApartRightOfTheEntrance) {
    // Picks set beforehand keep the shop from drawing. Two rows with the same spell are both for
    // sale, and each purchase makes a medal of its own.
    g_ShopManager.SpellPicks[0] = 13;
    g_ShopManager.SpellPicks[1] = 13;
    g_ShopManager.SpellPicks[2] = 40;
    g_SaveData.Money = 500;
    OpenAndReachBuying(1);
    DecideOn(0);
    DecideOn(1);
    DecideOn(2);
    EXPECT_EQ(g_SaveData.Money, 350);
    // The offset grows by 50 with each medal: 0, 50 and 100 place them at 560, 610 and 660, and
    // 150 is where a fourth would be reckoned from.
    EXPECT_EQ(g_ShopManager.MedalOffset, 150.0f);
    EXPECT_EQ(ClerkPlays(8), 3);
    const std::vector<std::unique_ptr<cEnemyObjectBase>>& made = cCharacterManagerObj.Objects;
    ASSERT_EQ(made.size(), 3u);
    const struct {
        float x;
        int spell;
    } medals[] = {{560, 13}, {610, 13}, {660, 40}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const cEnemyObjectBase& medal = *made[i];
        // The object type of a medal happens to be 13, as is the first spell's number. The third
        // medal, with spell 40, shows that type and parameter are not mixed up.
        EXPECT_EQ(medal.TypeId, 13);
        EXPECT_EQ(medal.Param, medals[i].spell);
        EXPECT_EQ(medal.X, medals[i].x);
        EXPECT_EQ(medal.Y, 275.0f);
        // The spawn values (4, -6, 0, 0, 0, 0, 0, 0, 0, 1800, 0, 0, 0, 1).
        EXPECT_EQ(medal.Vx, 4.0f);
        EXPECT_EQ(medal.Angle, -6.0f);
        EXPECT_EQ(medal.ParamG, 1800.0f);
        EXPECT_EQ(medal.StartActiveParam, 1.0f);
        EXPECT_EQ(medal.RespawnParam, 0.0f);
    }
}

// A stage that already holds the most live objects still gets the medal the heroine paid for.
TEST_F(ShopTest, ASpellBoughtOnAFullStageStillMakesItsMedal) {
    auto& objects = cCharacterManagerObj.Objects;
    while (objects.size() < CharacterManager::ObjectLimit)
        cCharacterManagerObj.SpawnObject({.x = 5000, .y = 100, .type = 1});
    g_ShopManager.SpellPicks[0] = 13;
    g_SaveData.Money = 500;
    OpenAndReachBuying(1);
    DecideOn(0);
    EXPECT_EQ(g_SaveData.Money, 450);
    // The stage was filled exactly to the limit, so the medal stands one above it and is the last
    // object in the list.
    ASSERT_EQ(objects.size(), CharacterManager::ObjectLimit + 1);
    EXPECT_EQ(objects.back()->TypeId, 13);
    EXPECT_EQ(objects.back()->Param, 13);
}

// Past the bound too, with the room the factory keeps for pickups filled (2,000 objects and 100 medals):
// a purchase takes the coins and makes the medal, as often as it is paid for.
TEST_F(ShopTest, SpellsBoughtPastThePickupsRoomStillMakeTheirMedals) {
    auto& objects = cCharacterManagerObj.Objects;
    while (objects.size() < 2000) cCharacterManagerObj.SpawnObject({.x = 5000, .y = 100, .type = 1});
    for (int i = 0; i < 150; ++i) cCharacterManagerObj.SpawnObject({.x = 5000, .y = 100, .type = 13});
    // Only 100 of the 150 requested medals were made: 2000 + 100 = 2100. This proves that ordinary
    // spawns are now refused, so the purchases below get through by another rule.
    ASSERT_EQ(objects.size(), 2100u);
    g_ShopManager.SpellPicks[0] = 13;
    g_ShopManager.SpellPicks[1] = 40;
    g_SaveData.Money = 500;
    OpenAndReachBuying(1);
    DecideOn(0);
    DecideOn(1);
    // Row 0 a second time: a spell is not sold out by being bought. Three purchases at 50 leave
    // 500 - 150 = 350.
    DecideOn(0);
    EXPECT_EQ(g_SaveData.Money, 350);
    ASSERT_EQ(objects.size(), 2103u);
    const int spells[] = {13, 40, 13};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[2100 + i]->TypeId, 13);
        EXPECT_EQ(objects[2100 + i]->Param, spells[i]);
    }
}

TEST_F(ShopTest, HealingRestoresToTheStoredMaximumOrGivesTheMoneyBack) {
    struct stCase {
        const char* name;
        int hp, storedMax;
        bool heals;
    };
    const stCase cases[] = {
        {"hurt", 2, 5, true},
        {"full", 5, 5, false},
        // After buying "いもようかん" in the same visit her HP is above the stored maximum.
        {"above the stored maximum", 6, 5, false},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The player's own maximum is 6 while the slot stores less. The hurt case must stop at the
        // stored 5, which shows which of the two is used.
        g_Player.MaxHp = 6;
        g_Player.Hp = c.hp;
        g_SaveData.MaxHp[1] = c.storedMax;
        g_SaveData.Money = 100;
        g_SaveData.MoneyEarned[1] = 0;
        OpenAndReachBuying(4);  // row 1: item 45 for 10
        Calls().clear();
        DecideOn(1);
        EXPECT_EQ(Count("itembuy play"), 1) << "the purchase sound plays either way";
        if (c.heals) {
            EXPECT_EQ(g_Player.Hp, 5);
            EXPECT_EQ(g_SaveData.Money, 90);
            EXPECT_EQ(g_SaveData.MoneySpent[1], 10);
            EXPECT_EQ(g_SaveData.MoneyEarned[1], 0);
            EXPECT_EQ(g_ShopManager.MessageId, kShopLineThanks);
            EXPECT_EQ(ClerkPlays(8), 1);
        } else {
            EXPECT_EQ(g_Player.Hp, c.hp);
            EXPECT_EQ(g_SaveData.Money, 100);
            // A refused heal takes the price off the spent total again but books it as earned, so
            // the purse ends at 100 while the slot's totals read 0 spent and 10 earned.
            EXPECT_EQ(g_SaveData.MoneySpent[1], 0);
            EXPECT_EQ(g_SaveData.MoneyEarned[1], 10) << "the refund counts as money earned";
            EXPECT_EQ(g_ShopManager.MessageId, kShopLineHealthy);
            EXPECT_EQ(ClerkPlays(15), 1);
        }
    }
}

TEST_F(ShopTest, OneCheckpointAVisit) {
    g_SaveData.Money = 100;
    g_Player.PrevX = 400;
    g_Player.PrevY = 250;
    OpenAndReachBuying(4);
    DecideOn(0);
    EXPECT_EQ(g_ShopManager.CheckpointBought, 1);
    EXPECT_EQ(g_GameState.CheckpointActive, 1);
    EXPECT_EQ(g_Player.CheckpointX, 400.0f);
    // The checkpoint takes the player's previous position and lifts it by 10: 250 becomes 240, and
    // 400 across stays.
    EXPECT_EQ(g_Player.CheckpointY, 240.0f);
    EXPECT_EQ(g_SaveData.Money, 90);
    EXPECT_EQ(ClerkPlays(9), 1);
    // A second Decide does nothing at all.
    Calls().clear();
    // A value no clerk line uses here, so that any message put up by the second Decide would show.
    g_ShopManager.MessageId = 0;
    DecideOn(0);
    EXPECT_EQ(g_SaveData.Money, 90);
    EXPECT_EQ(g_SaveData.MoneySpent[1], 10);
    EXPECT_EQ(g_ShopManager.MessageId, 0);
    EXPECT_EQ(Calls().size(), 0u);
    // The next visit sells it again.
    g_ShopManager.Open();
    EXPECT_EQ(g_ShopManager.CheckpointBought, 0);
}

TEST_F(ShopTest, TooLittleMoneyBuysNothingAndTheClerkComplains) {
    // One coin short of the price. Together with the purchase at exactly 100 below, this fixes the
    // comparison on both sides of its limit.
    g_SaveData.Money = 99;
    OpenAndReachBuying(0);
    Calls().clear();
    DecideOn(0);  // a life for 100
    EXPECT_EQ(g_SaveData.Money, 99);
    EXPECT_EQ(g_SaveData.MoneySpent[1], 0);
    EXPECT_EQ(g_SaveData.Lives[1], 10);
    EXPECT_EQ(g_ShopManager.MessageId, kShopLineNoMoney);
    // One of three complaints is chosen. The total in the next check makes sure that nothing else
    // was said.
    EXPECT_EQ(ClerkPlays(12) + ClerkPlays(13) + ClerkPlays(14), 1);
    EXPECT_EQ(ClerkPlaysTotal(), 1);
    EXPECT_EQ(Count("itembuy play"), 0);
    // Exactly the price is enough.
    g_SaveData.Money = 100;
    DecideOn(0);
    EXPECT_EQ(g_SaveData.Money, 0);
    EXPECT_EQ(g_SaveData.Lives[1], 11);
}

TEST_F(ShopTest, AnOwnedItemIsSoldOut) {
    // Far more than the 1000 asked, so the refusal can only come from the item being owned
    // already.
    g_SaveData.Money = 5000;
    g_SaveData.OwnedItems[1][70] = 1;
    OpenAndReachBuying(103);
    DecideOn(1);
    EXPECT_EQ(g_SaveData.Money, 5000);
    EXPECT_EQ(g_ShopManager.MessageId, kShopLineSoldOut);
    EXPECT_EQ(ClerkPlays(17), 1);
    EXPECT_EQ(Count("itembuy play"), 0);
}

TEST_F(ShopTest, AnEmptyRowDoesNothing) {
    g_SaveData.Money = 5000;
    // Type 23 has item 0 at price 0 on the cursor's row. The purse covers that price, so lack of
    // money is not what stops the purchase.
    OpenAndReachBuying(23);  // no such shop
    g_ShopManager.MessageId = 0;
    Calls().clear();
    DecideOn(0);
    EXPECT_EQ(g_SaveData.Money, 5000);
    EXPECT_EQ(g_ShopManager.MessageId, 0);
    EXPECT_EQ(Calls().size(), 0u);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Shop);
}

TEST_F(ShopTest, CancelAndDecideInOneFrameBuyAndClose) {
    g_SaveData.Money = 100;
    OpenAndReachBuying(0);
    Frame({});
    // The cursor is still on row 0, a life for 100. Both keys take effect in this frame: the life
    // is paid for, and the closing is bound for the next one.
    Frame({eKeySlot::Cancel, eKeySlot::Decide});
    EXPECT_EQ(g_SaveData.Lives[1], 11);
    EXPECT_EQ(g_SaveData.Money, 0);
    EXPECT_EQ(Count("cancel play"), 1);
    EXPECT_EQ(g_ShopManager.StepFrames, 0);
    for (int frame = 1; frame <= 25; ++frame) Frame({});
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
}

TEST_F(ShopTest, DecideOnTheLeaveRowCloses) {
    OpenAndReachBuying(0);
    g_ShopManager.Cursor = 5;
    Frame({});
    Frame({eKeySlot::Decide});
    // Leaving this way sounds the same as leaving with Cancel, and the closing takes the same 25
    // frames.
    EXPECT_EQ(Count("cancel play"), 1);
    for (int frame = 1; frame <= 25; ++frame) Frame({});
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
}

// ---- Drawing ----

TEST_F(ShopTest, TheSignSwingsInOverTheFirstFramesAsWorkedOut) {
    g_ShopManager.ShopType = 0;
    g_ShopManager.Open();
    struct stRow {
        int frame;
        int32_t angle, swing, step, limit;
    };
    // Frame 1: swing 1500 + 120 = 1620, bounded to 1500; the angle 30468 >= 0 with the push 120 > 0, so the
    // push becomes trunc(120 x -0.6) = -72 and the bound trunc(1500 x 0.6) = 900; angle 30468 + 1500.
    // Frame 2: swing 1500 - 72 = 1428, bounded to 900; angle 31968 + 900 = 32868.
    // Frames 3-14: the swing loses 72 a frame (828, 756, ... 36): the angle adds 828 + 756 + ... + 36 =
    // 12 x 432 = 5184, so 32868 + 5184 = 38052 at frame 14. Frame 15: swing -36, angle 38016.
    // Frame 20: swing 36 - 6 x 72 = -396; angle 38052 - (36 + 108 + 180 + 252 + 324 + 396) = 36756.
    const stRow rows[] = {
        {1, 31968, 1500, -72, 900}, {2, 32868, 900, -72, 900},  {3, 33696, 828, -72, 900},
        {14, 38052, 36, -72, 900},  {15, 38016, -36, -72, 900}, {20, 36756, -396, -72, 900},
    };
    size_t next = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        // The panel is drawn directly and not through Frame, so the counter it reads has to be
        // moved on by hand.
        g_ShopManager.StepFrames = frame;
        g_ShopManager.DrawShopPanel();
        if (next < std::size(rows) && rows[next].frame == frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(g_ShopManager.SignAngle, rows[next].angle);
            EXPECT_EQ(g_ShopManager.SignSwing, rows[next].swing);
            EXPECT_EQ(g_ShopManager.SignSwingStep, rows[next].step);
            EXPECT_EQ(g_ShopManager.SignSwingLimit, rows[next].limit);
            ++next;
        }
    }
    // Every row of the table was met. Without this, a row out of frame order would be passed over
    // and the test would still succeed.
    EXPECT_EQ(next, std::size(rows));
    EXPECT_EQ(g_ShopManager.SignX, 963.0f);
}

TEST_F(ShopTest, ASignComingToRestAtUprightSnapsToZero) {
    cShopManager& shop = g_ShopManager;
    shop.StepFrames = 1;
    // angle -100 < 0 with push -20 < 0: push trunc(-20 x -0.6) = 12, bound trunc(100 x 0.6) = 60; swing
    // 50 - 20 = 30 (within 100); angle -100 + 30 = -70: the push 12 is outside -11..11, no snap.
    shop.SignAngle = -100, shop.SignSwing = 50, shop.SignSwingStep = -20, shop.SignSwingLimit = 100;
    shop.DrawShopPanel();
    EXPECT_EQ(shop.SignAngle, -70);
    EXPECT_EQ(shop.SignSwingStep, 12);
    EXPECT_EQ(shop.SignSwingLimit, 60);
    // angle -70 with push 12 > 0: no change; swing 30 + 12 = 42; angle -28, push 12: no snap yet.
    shop.DrawShopPanel();
    EXPECT_EQ(shop.SignAngle, -28);
    // push 10 (within -11..11), angle -28 + 42 + 10 = 24 lands within -69..69: snaps to 0.
    shop.SignSwingStep = 10;
    // The push of 12 left by the frames above misses the window by one, so 10 is put in by hand.
    // The swing becomes 42 + 10 = 52, which is within the bound of 60 and is not cut.
    shop.SignSwing = 42;
    shop.DrawShopPanel();
    EXPECT_EQ(shop.SignAngle, 0);
}

TEST_F(ShopTest, PanelsSlideToTheirPlacesAndLeaveWhenClosing) {
    g_ShopManager.ShopType = 0;
    g_ShopManager.Open();
    cShopManager& shop = g_ShopManager;
    for (int frame = 1; frame <= 60; ++frame) {
        shop.StepFrames = frame;
        shop.DrawShopPanel();
        if (frame == 4) {
            EXPECT_EQ(shop.TopPanelY, -470.0f) << "the top panel waits for frame 5";
        }
        if (frame == 14) {
            EXPECT_EQ(shop.ClerkX, 1280.0f);
        }
        if (frame == 19) {
            EXPECT_EQ(shop.FooterY, 720.0f);
        }
    }
    // Each part stops at its place and does not run past it. The clerk has 1280 - 963 = 317 to go
    // at 12 a frame, starts at frame 15 and arrives with the 27th step, at frame 41; the last step
    // is shortened.
    EXPECT_EQ(shop.LeftPanelX, 0.0f);
    EXPECT_EQ(shop.RightPanelX, 988.0f);
    EXPECT_EQ(shop.TopPanelY, 0.0f);    // 40 frames x 12 = 480 > 470
    EXPECT_EQ(shop.ClerkX, 963.0f);     // 46 frames x 12 = 552 > 317
    EXPECT_EQ(shop.PortraitX, -40.0f);  // 552 > 333
    EXPECT_EQ(shop.FooterY, 473.0f);    // 41 frames x 12 = 492 > 247
    EXPECT_EQ(shop.MessageFrames, 60);
    // Closing, frame 1: everything moves on without bounds; the sign speeds up and is capped at a half turn.
    shop.StepFrames = 1;
    shop.SignAngle = 32000;
    // The closing adds 200 to the swing, 600 to 800. That would turn the sign to 32000 + 800 =
    // 32800, so the angle is held at 32768.
    shop.SignSwing = 600;
    shop.DrawClosing();
    EXPECT_EQ(shop.LeftPanelX, -20.0f);
    EXPECT_EQ(shop.RightPanelX, 1008.0f);
    EXPECT_EQ(shop.TopPanelY, -20.0f);
    EXPECT_EQ(shop.SignSwing, 800);
    EXPECT_EQ(shop.SignAngle, 32768);
    // The parts leave at different speeds: 20 a frame for the side and top panels, 15 for the
    // clerk and the portrait, 17 for the footer.
    EXPECT_EQ(shop.ClerkX, 978.0f);
    EXPECT_EQ(shop.PortraitX, -55.0f);
    EXPECT_EQ(shop.FooterY, 490.0f);
    EXPECT_EQ(shop.MessageFrames, 60) << "the closing draws no message";
}

TEST(ShopTexts, NamesAndSharedDescriptions) {
    EXPECT_EQ(std::u16string(ShopItemName(41)), u"１あっぷ！");
    EXPECT_EQ(std::u16string(ShopItemName(75)), u"ヨクミエール");
    // Unused numbers, negative ones and those past 75 give an empty name and not a null pointer,
    // since a string is built from each result. From 76 on the numbers belong to the clerk's
    // lines, which have a text but no name.
    for (int id : {0, 7, 17, 26, 30, 44, 76, -3}) EXPECT_EQ(std::u16string(ShopItemName(id)), u"") << id;
    EXPECT_EQ(std::u16string(ShopMessageText(17)), std::u16string(ShopMessageText(15)));
    for (int group : {48, 52, 56, 60, 64})
        for (int id = group + 1; id < group + 4; ++id)
            EXPECT_EQ(std::u16string(ShopMessageText(id)), std::u16string(ShopMessageText(group))) << id;
    for (int id : {7, 26, 30, 44, 74, 80}) EXPECT_EQ(std::u16string(ShopMessageText(id)), u"") << id;
    EXPECT_EQ(std::u16string(ShopMessageText(33)), u"アクアボール");
    EXPECT_EQ(std::u16string(ShopMessageText(41)), u"ぺるのさんの残機がひとつふえます！");
    EXPECT_EQ(std::u16string(ShopMessageText(64)),
              u"ぺるのさんの時間を操るチカラを強くしまっせ～。\n時間操作系の魔法時間がアップします！");
    EXPECT_EQ(std::u16string(ShopMessageText(73)),
              u"ふむふむ…？捜し物のヒントをくれるみたいやね～♪\n6Wを探してくれるみたいでっせ♪");
    EXPECT_EQ(std::u16string(ShopMessageText(78)), u"おっとぉ？おかねが足らんへんみたいですな～？");
    EXPECT_EQ(std::u16string(ShopMessageText(81)), u"今後ともごひいきに～");
    // Every other item with a name has a description of its own that names the heroine.
    for (int id = 1; id <= 75; ++id) {
        const std::u16string name = ShopItemName(id), text = ShopMessageText(id);
        // These are left out of the search for the heroine's name: 33, for one, has a description
        // without it. Several of them are compared in full above.
        const bool given = id == 33 || id == 41 || id == 42 || id == 46 || id == 74 || (id >= 64 && id <= 73);
        if (name.empty() || given) continue;
        EXPECT_NE(text.find(u"ぺるのさん"), std::u16string::npos) << id;
    }
}

}  // namespace
