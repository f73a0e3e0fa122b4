// The pick-ups on the recording kit with a heroine set by hand: the coin's first frames, its box test and
// the money cap; the extra life's cap; the heal's amount, effects, sound and voice; the defeat-dropped
// heal's first speed; the ring bumper's throw on every frame of contact. Expected values are worked out
// by hand from the numbers in the comments.
#include "game/items/items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/core/object_types.h"
#include "game/items/coin.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

class ItemsTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        SeedRandom(77);
        for (SoundPlayer::ISoundPlayer** global : {&g_SeJemS, &g_Se1UP, &g_SeHpkaihuku, &g_SeBane}) {
            // The list owns each recording sound and the global only borrows it. The pointer stays
            // good while the list grows, since moving a unique_ptr leaves the object it holds
            // where it is.
            m_Sounds.push_back({global, std::make_unique<gimmicktest::RecordingSound>()});
            *global = m_Sounds.back().second.get();
        }
    }
    // The coin DropCoin handed out last (the cursor moved one on).
    static Coin& Thrown() {
        CharacterManager& cm = cCharacterManagerObj;
        // The cursor goes round the pool: at 5 the last coin is 4, at 0 it is CoinLimit - 1. Call
        // this straight after DropCoin, because another drop moves the cursor on.
        const int last = cm.CoinCursor == 0 ? CharacterManager::CoinLimit - 1 : cm.CoinCursor - 1;
        return *cm.Coins[static_cast<size_t>(last)];
    }
};

TEST_F(ItemsTest, TheFactoryMakesTheItemClassesWithTheirKinds) {
    // Type and Kind are separate numbers: 16 and 430 both end up as Kind 17, so Kind alone cannot
    // tell a placed heal from a dropped one.
    const struct { int type, kind; } cases[] = {{15, 15}, {16, 17}, {430, 17}, {125, 125}};
    for (const auto& c : cases) {
        cEnemyObjectBase& o = Make(c.type, 300, 300);
        EXPECT_EQ(o.Kind, c.kind) << c.type;
    }
    // The indexes follow the order of the cases above, so a case added in the middle shifts the
    // ones after it.
    const auto& objects = cCharacterManagerObj.Objects;
    EXPECT_NE(dynamic_cast<OneUP*>(objects[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LifeUP*>(objects[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<LifeUP*>(objects[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<UkiwaBound*>(objects[3].get()), nullptr);
}

TEST_F(ItemsTest, AThrownCoinIsNotTakenDuringItsFirstNinePasses) {
    g_SaveData.Money = 40;
    cCharacterManagerObj.DropCoin(500, 300, 1, 0, 0);  // a hanging coin: box 482-518 x 282-318
    Coin& coin = Thrown();
    // Her box overlaps the coin's from the first pass on, so only the pass count can keep the coin
    // from being taken.
    PlayerBox(490, 520, 273, 327);
    for (int pass = 1; pass <= 9; ++pass) {
        coin.Act();
        coin.CheckCollision();
        ASSERT_TRUE(coin.IsActive) << pass;
        EXPECT_EQ(coin.Frame, pass);
    }
    EXPECT_EQ(g_SaveData.Money, 40);
    coin.Act();
    coin.CheckCollision();  // the 10th pass
    EXPECT_FALSE(coin.IsActive);
    EXPECT_EQ(g_SaveData.Money, 41);
    EXPECT_EQ(g_SaveData.MoneyEarned[0], 1);
    // The coin stays in its pool slot after it is taken, so the reference can still be read here;
    // its frame and parameter are back at zero.
    EXPECT_EQ(coin.Frame, 0);
    EXPECT_EQ(coin.Param, 0);
    EXPECT_EQ(CountEffects(101), 10);
    EXPECT_EQ(g_SoundCooldown.Counters[14], 3);  // "SE/jem_s.wav" played: its gap of 3 frames
}

TEST_F(ItemsTest, MoneyStopsAt99999WhileTheEarnedTotalGrows) {
    g_SaveData.Money = 99999;
    g_SaveData.MoneyEarned[0] = 5000;
    cCharacterManagerObj.DropCoin(500, 300, 1, 0, 0);
    Coin& coin = Thrown();
    // Frame 9 is the state after nine passes, so the next Act and CheckCollision make the tenth,
    // the first that can take the coin.
    coin.Frame = 9;
    PlayerBox(490, 520, 273, 327);
    coin.Act();
    coin.CheckCollision();
    // The cap holds for the purse alone: 99999 + 1 stays 99999, while the earned total goes from
    // 5000 to 5001.
    EXPECT_EQ(g_SaveData.Money, 99999);
    EXPECT_EQ(g_SaveData.MoneyEarned[0], 5001);
}

TEST_F(ItemsTest, TheCoinTakesATouchOfTheEdgesOfHerBoxUnderBothGravities) {
    // The coin at (500, 300): box x 482-518, y 282-318.
    struct Case {
        const char* name;
        int gravity;
        // Under reversed gravity top is the larger number. The pair 336 and 282 spans y 282-336
        // and takes in the whole coin, while 280 and 230 ends 2 px above the coin's edge at 282.
        float left, right, top, bottom;
        bool taken;
    } const cases[] = {
        {"her right edge on its left edge", 1, 452, 482, 273, 327, true},
        {"one pixel short on the left", 1, 451, 481, 273, 327, false},
        {"her left edge on its right edge", 1, 518, 548, 273, 327, true},
        {"her feet on its top", 1, 490, 520, 228, 282, true},
        {"one pixel above", 1, 490, 520, 227, 281, false},
        {"her head on its bottom", 1, 490, 520, 318, 372, true},
        {"reversed: top below the bottom, touching", -1, 490, 520, 336, 282, true},
        {"reversed: above it", -1, 490, 520, 280, 230, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GameState.GravitySign = c.gravity;
        // Starting from zero makes the purse read 1 or 0 for this case alone. Coins missed in
        // earlier cases do not matter, as only the newest one is checked.
        g_SaveData.Money = 0;
        cCharacterManagerObj.DropCoin(500, 300, 1, 0, 0);
        Coin& coin = Thrown();
        coin.GravityMode = c.gravity;
        coin.Frame = 9;
        coin.SetPosition(500, 300);
        coin.Act();
        PlayerBox(c.left, c.right, c.top, c.bottom);
        coin.CheckCollision();
        EXPECT_EQ(g_SaveData.Money, c.taken ? 1 : 0);
    }
}

TEST_F(ItemsTest, AKindZeroCoinFallsWhileTheOtherKindsHang) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        cCharacterManagerObj.DropCoin(500, 300, kind, 0, 0);
        Coin& coin = Thrown();
        coin.Act();
        // Kind 0: one gravity step of 0.3 px a frame.
        EXPECT_FLOAT_EQ(coin.Y, kind == 0 ? 300.3f : 300.0f);
        EXPECT_EQ(coin.NoContact, kind == 0 ? 0 : 1);
        EXPECT_EQ(coin.IsSolidBlock, kind == 0 ? 0 : 1);
    }
}

// The glow's turn counter goes on round the int's ends (a stage may start it anywhere): the glow is drawn
// at the count before the step, 160 (OneUP) or -160 (LifeUP) a drawn frame.
TEST_F(ItemsTest, TheGlowTurnWrapsAtTheEndsOfTheCount) {
    struct Case {
        // INT32_MAX - 100 + 160 is 60 past the top and comes out at INT32_MIN + 59; INT32_MIN +
        // 100 - 160 comes out at INT32_MAX - 59. A plain signed addition would be undefined
        // behaviour here, so the step has to wrap explicitly.
        int type, start, after;
    } const cases[] = {{15, INT32_MAX - 100, INT32_MIN + 59}, {16, INT32_MIN + 100, INT32_MAX - 59}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        cEnemyObjectBase& item = Make(c.type, 500, 300, 1);
        item.ParamB = c.start;
        item.Draw();
        EXPECT_EQ(item.ParamB, c.after) << c.type;
    }
}

TEST_F(ItemsTest, AOneUpAddsALifeUpTo999FromItsThirdFrame) {
    struct Case {
        int lives, frame;
        bool returning;
        int expected;
    } const cases[] = {{5, 3, false, 6}, {999, 3, false, 999}, {5, 2, false, 5}, {5, 3, true, 5}};
    for (const Case& c : cases) {
        // The first and last cases both trace as 503 and differ only in whether she is flying
        // back.
        SCOPED_TRACE(c.lives * 100 + c.frame);
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.ClearEffects();
        // A counter left over from the case before would look like a played sound in a case where
        // nothing is taken.
        g_SoundCooldown = cSoundCooldown{};
        g_SaveData.Lives[0] = c.lives;
        cEnemyObjectBase& item = Make(15, 500, 300, 1);  // hanging
        item.Frame = c.frame;
        PlayerBox(515, 545, 273, 327);  // centre (530, 300): 30 from the item, reach 14 + 19 = 33
        g_Player.Returning = c.returning ? 1 : 0;
        item.CheckCollision();
        // The life count plays no part: at 999 the item is still used up, with its effects and
        // sound, though no life is added.
        const bool taken = c.frame >= 3 && !c.returning;
        EXPECT_EQ(g_SaveData.Lives[0], c.expected);
        EXPECT_EQ(item.IsDead, taken ? 1 : 0);
        EXPECT_EQ(CountEffects(60), taken ? 8 : 0);
        EXPECT_EQ(CountEffects(115), taken ? 1 : 0);
        EXPECT_EQ(g_SoundCooldown.Counters[18], taken ? 3 : 0);
    }
}

TEST_F(ItemsTest, ALifeUpHealsATenthOfMaxHpButNeverPastIt) {
    struct Case {
        // The gain is maxHp / 10 in whole numbers, cut off at maxHp: 95 + 10 would be 105 and
        // gives 100. The item is used up even at full health.
        int maxHp, hp, expected;
        bool voice;
    } const cases[] = {
        {9, 5, 5, true},         // 9 / 10 = 0: nothing healed, effects, sound and voice all the same
        {100, 50, 60, true},     // a tenth
        {100, 95, 100, true},    // only the 5 missing
        {100, 100, 100, false},  // not hurt: no voice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHp * 1000 + c.hp);
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.ClearEffects();
        g_SoundCooldown = cSoundCooldown{};
        g_Player.MaxHp = c.maxHp;
        g_Player.Hp = c.hp;
        // Cleared so that a nonzero value afterwards can only come from this pick-up.
        g_Player.VoiceTime = 0;
        cEnemyObjectBase& item = Make(16, 500, 300, 1);
        item.Frame = 3;
        PlayerBox(485, 515, 273, 327);
        item.CheckCollision();
        EXPECT_EQ(g_Player.Hp, c.expected);
        EXPECT_EQ(item.IsDead, 1);
        EXPECT_EQ(CountEffects(60), 8);
        EXPECT_EQ(CountEffects(105), 14);
        EXPECT_EQ(CountEffects(113), 1);
        EXPECT_EQ(g_SoundCooldown.Counters[17], 3);
        EXPECT_EQ(g_Player.VoiceTime != 0, c.voice);
    }
}

TEST_F(ItemsTest, ADefeatDroppedLifeUpStartsUpwardsAtFourAndFalls) {
    // The defeat throws type 430 with angle -4: its first Act sets Vy -4, then one gravity step of 0.3.
    cEnemyObjectBase& item = Make(430, 500, 300, 0, 0, -4.0f);
    item.Frame = 1;
    item.Act();
    // Gravity is added before the move: Vy becomes -4 + 0.3 = -3.7 and Y 300 - 3.7 = 296.3. Moving
    // first would give 296.
    EXPECT_FLOAT_EQ(item.Vy, -3.7f);
    EXPECT_FLOAT_EQ(item.Y, 296.3f);
    // The launch belongs to Frame 1 only. At Frame 2 the speed just gains another 0.3, to -3.4,
    // instead of starting again from -4.
    item.Frame = 2;
    item.Act();
    EXPECT_FLOAT_EQ(item.Vy, -3.4f);
}

TEST_F(ItemsTest, AHangingRingThrowsHerAgainOnEveryFrameOfContact) {
    // Ring at (500, 300), diameter 80 (reach 14 + 40 = 54), throw speed 10.
    struct Case {
        const char* name;
        // Distances of 50 and exactly 54 are in reach, 55 is not. Angles count 65536 to the turn,
        // with y pointing down, so 49152 is straight up.
        float x, y;  // her centre
        bool thrown;
        float vx, vy;
    } const cases[] = {
        {"right of it: angle 0", 550, 300, true, 10, 0},
        {"above it: angle 49152", 500, 250, true, 0, -8},  // sin -1 x 10 x 0.8
        {"left of it: angle 32768", 446, 300, true, -10, 0},
        {"just out of reach", 555, 300, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        g_SoundCooldown = cSoundCooldown{};
        cEnemyObjectBase& ring = Make(125, 500, 300, 1, 0, 80, 10);
        ring.Act();
        PlayerBox(c.x - 15, c.x + 15, c.y - 27, c.y + 27, false);
        g_Player.Vx = g_Player.Vy = 0;
        g_Player.ActionLockTime = 0;
        g_Player.FallFrames = 9;
        g_Player.JumpFrame = 3;
        for (int frame = 0; frame < 2; ++frame) {
            // Zeroed before each contact, so the second frame's speed has to come from a new throw
            // and cannot be left over from the first.
            g_Player.Vx = g_Player.Vy = 0;
            ring.CheckCollision();
            EXPECT_NEAR(g_Player.Vx, c.vx, 1e-3) << frame;
            EXPECT_NEAR(g_Player.Vy, c.vy, 1e-3) << frame;
        }
        EXPECT_EQ(ring.Radius, 40.0f);
        EXPECT_EQ(g_Player.ActionLockTime, c.thrown ? 6 : 0);
        EXPECT_EQ(g_Player.FallFrames, c.thrown ? 0 : 9);
        EXPECT_EQ(g_Player.JumpFrame, c.thrown ? g_Player.JumpFrameMax + 2 : 3);  // in the air: the jump ends
        EXPECT_EQ(g_SoundCooldown.Counters[21], c.thrown ? 3 : 0);                // once within its gap
        // Effects do not wait for the sound's gap: both contacts add theirs, and the totals cover
        // the two frames together.
        EXPECT_EQ(CountEffects(69), c.thrown ? 2 : 0);
        EXPECT_EQ(CountEffects(57), c.thrown ? 28 : 0);
        // The counts add up until cleared, so without this the next case would include the effects
        // of this one.
        cCharacterManagerObj.ClearEffects();
    }
}

TEST_F(ItemsTest, TheRingLetsHerOffTheLadderFacingHerWay) {
    for (int facingLeft : {0, 1}) {
        cCharacterManagerObj.Objects.clear();
        cEnemyObjectBase& ring = Make(125, 500, 300, 1, 0, 80, 10);
        // Her centre is at (550, 300), 50 px from the ring and within its reach of 54, so contact
        // is certain and only the ladder state is in question.
        PlayerBox(535, 565, 273, 327);
        g_Player.OnLadder = 1;
        g_Player.ActionState = 20 + facingLeft;
        ring.CheckCollision();
        EXPECT_EQ(g_Player.OnLadder, 0);
        // The facing is carried over: state 20 leaves the ladder as 8, and 21, facing left, as 9.
        EXPECT_EQ(g_Player.ActionState, facingLeft ? 9 : 8);
    }
}

TEST_F(ItemsTest, TheRingIsDrawnAtItsDiameter) {
    GiveSet(131);
    g_Camera.X = 100;
    g_Camera.Y = 50;
    cEnemyObjectBase& ring = Make(125, 500, 300, 1, 0, 80, 10);
    ring.Act();
    ring.Draw();
    const auto drawn = Atlas(131);
    // Stops the test here if nothing was queued, since the checks below read the first element.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].entry, 1u);  // hanging
    // Drawn positions are relative to the camera: 500 - 100 = 400 across and 300 - 50 = 250 down.
    EXPECT_FLOAT_EQ(drawn[0].x, 400);
    EXPECT_FLOAT_EQ(drawn[0].y, 250);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 0.5f);  // 80 / 160
    EXPECT_EQ(drawn[0].priority, 40262);
    EXPECT_EQ(drawn[0].colour.argb, 0xFF404040u);
}

}  // namespace
