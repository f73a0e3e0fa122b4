// The talk scenes' logical input: edges, key repeat, bindings of keys, pad buttons and follows.
#include "scenario/input_function_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kKeyA = 30, kKeyB = 48, kKeyUp = 200;

class InputFunctionLayerTest : public testsupport::GameFixture {
protected:
    // One frame: the keys in `down` are held, everything else is up.
    void Frame(std::initializer_list<int> down) {
        for (int k = 0; k < 256; ++k) g_Input.keys[k] = 0;
        for (int k : down) g_Input.keys[k] = 1;
        m_Input.Update();
    }
    bool Bit(eInputFunction f, eInputStateBit b) const { return m_Input.Test(f, b); }

    InputFunctionLayer m_Input;
};

// Holding a key: Repeat on the first frame, then at delay + interval, then every interval.
TEST_F(InputFunctionLayerTest, RepeatFramesFollowDelayAndInterval) {
    const struct {
        int delay, interval, frames;
        std::vector<int> repeats;
    } cases[] = {
        {30, 10, 60, {1, 40, 50, 60}},  // 30 + 10 = 40, then every 10
        {5, 5, 20, {1, 10, 15, 20}},    // 5 + 5 = 10, then every 5
    };
    for (const auto& c : cases) {
        InputFunctionLayer input;
        input.AddKey(eInputFunction::Skip, kKeyA);
        input.SetRepeat(eInputFunction::Skip, static_cast<uint8_t>(c.delay),
                        static_cast<uint8_t>(c.interval));
        std::vector<int> repeats;
        for (int frame = 1; frame <= c.frames; ++frame) {
            g_Input.keys[kKeyA] = 1;
            input.Update();
            if (input.Test(eInputFunction::Skip, eInputStateBit::Repeat)) repeats.push_back(frame);
        }
        EXPECT_EQ(repeats, c.repeats) << c.delay << "/" << c.interval;
    }
}

// A scene asked for while a key is down: from the scene's first update the key reads Hold, with neither the
// Push nor the Repeat of a press; held on, it repeats as a key pressed in the asking frame does (delay 30,
// interval 10: its hold frames 40 and 50 are the scene's updates 39 and 49). A key the layer last saw down
// but up when the scene is asked for is a Push when pressed in the scene's first update.
TEST_F(InputFunctionLayerTest, AKeyDownWhenASceneIsAskedForReadsHeldThereAndAKeyUpReadsUp) {
    m_Input.AddKey(eInputFunction::Down, kKeyA);
    m_Input.AddKey(eInputFunction::Decide, kKeyB);
    Frame({kKeyB});  // the last update of the scene before
    g_Input.keys[kKeyA] = 1;
    g_Input.keys[kKeyB] = 0;
    m_Input.HoldIntoScene();
    Frame({kKeyA, kKeyB});
    EXPECT_EQ(m_Input.GetState(eInputFunction::Down), 0b0010100);    // Hold, On
    EXPECT_EQ(m_Input.GetState(eInputFunction::Decide), 0b1010010);  // Push, On, Repeat
    std::vector<int> repeats;
    for (int update = 2; update <= 50; ++update) {
        Frame({kKeyA});
        if (Bit(eInputFunction::Down, eInputStateBit::Repeat)) repeats.push_back(update);
    }
    EXPECT_EQ(repeats, (std::vector<int>{39, 49}));
    Frame({});
    Frame({kKeyA});
    EXPECT_EQ(m_Input.GetState(eInputFunction::Down), 0b1010010);  // released and pressed again: a push
}

TEST_F(InputFunctionLayerTest, ConstructionGivesThirteenFunctionsWithDefaultRepeat) {
    ASSERT_EQ(m_Input.States.size(), 13u);
    EXPECT_EQ(m_Input.Keys.size(), 13u);
    EXPECT_EQ(m_Input.PadButtons.size(), 13u);
    EXPECT_EQ(m_Input.Follows.size(), 13u);
    EXPECT_EQ(m_Input.States[12].RepeatDelay, 30);
    EXPECT_EQ(m_Input.States[12].RepeatInterval, 10);
    m_Input.SetRepeat(eInputFunction::Auto, 7, 0);
    EXPECT_EQ(m_Input.States[10].RepeatDelay, 7);
    EXPECT_EQ(m_Input.States[10].RepeatInterval, 1);  // an interval of 0 would divide by zero
}

TEST_F(InputFunctionLayerTest, EdgesOfAPressAndRelease) {
    m_Input.AddKey(eInputFunction::Decide, kKeyA);
    Frame({});
    EXPECT_TRUE(Bit(eInputFunction::Decide, eInputStateBit::Idle));
    EXPECT_TRUE(Bit(eInputFunction::Decide, eInputStateBit::Off));
    Frame({kKeyA});
    EXPECT_EQ(m_Input.GetState(eInputFunction::Decide), 0b1010010);  // Push, On, Repeat
    Frame({kKeyA});
    EXPECT_EQ(m_Input.GetState(eInputFunction::Decide), 0b0010100);  // Hold, On
    Frame({});
    EXPECT_EQ(m_Input.GetState(eInputFunction::Decide), 0b0101000);  // Release, Off
    EXPECT_EQ(m_Input.States[4].HoldCount, 0);
}

TEST_F(InputFunctionLayerTest, TwoKeysKeepAFunctionOnWithOnePush) {
    m_Input.AddKey(eInputFunction::Cancel, kKeyA);
    m_Input.AddKey(eInputFunction::Cancel, kKeyB);
    Frame({kKeyA});
    EXPECT_TRUE(Bit(eInputFunction::Cancel, eInputStateBit::Push));
    Frame({kKeyA, kKeyB});
    Frame({kKeyB});
    EXPECT_TRUE(Bit(eInputFunction::Cancel, eInputStateBit::Hold));
    EXPECT_FALSE(Bit(eInputFunction::Cancel, eInputStateBit::Push));
}

TEST_F(InputFunctionLayerTest, BacklogFollowsUp) {
    m_Input.AddKey(eInputFunction::Up, kKeyUp);
    m_Input.AddFollow(eInputFunction::Backlog, 0);
    Frame({kKeyUp});
    EXPECT_TRUE(Bit(eInputFunction::Up, eInputStateBit::Push));
    EXPECT_TRUE(Bit(eInputFunction::Backlog, eInputStateBit::Push));
    Frame({});
    EXPECT_TRUE(Bit(eInputFunction::Backlog, eInputStateBit::Release));
    // Without a follow entry nothing follows.
    Frame({kKeyUp});
    EXPECT_FALSE(Bit(eInputFunction::Cancel, eInputStateBit::On));
}

// The pad's direction comes from the newly-pressed mask: on for one frame only while the stick is held.
TEST_F(InputFunctionLayerTest, PadDirectionIsOnForOneFrame) {
    g_Input.players[0].pressed = KeyBit(eKeySlot::Down);
    g_Input.players[0].held = 0;
    m_Input.Update();
    EXPECT_TRUE(Bit(eInputFunction::Down, eInputStateBit::Push));
    EXPECT_TRUE(Bit(eInputFunction::Down, eInputStateBit::Repeat));
    EXPECT_FALSE(Bit(eInputFunction::Up, eInputStateBit::On));
    g_Input.players[0].pressed = 0;
    g_Input.players[0].held = KeyBit(eKeySlot::Down);
    m_Input.Update();
    EXPECT_TRUE(Bit(eInputFunction::Down, eInputStateBit::Release));
    // Right and Left read their own slots (the slots run Left, Right; the functions Right, Left).
    g_Input.players[0].pressed = KeyBit(eKeySlot::Left);
    m_Input.Update();
    EXPECT_TRUE(Bit(eInputFunction::Left, eInputStateBit::Push));
    EXPECT_FALSE(Bit(eInputFunction::Right, eInputStateBit::On));
}

TEST_F(InputFunctionLayerTest, PadButtonsOfPlayerOne) {
    g_Input.padCount = 1;
    g_Input.playerPad[0] = 0;
    g_PadButtonTables[0][3] = 0x10;  // pad button index 3 is kit bit 0x10 on this pad
    m_Input.AddPadButton(eInputFunction::Decide, 3);
    g_Input.padFlags[0] = 0x10;
    m_Input.Update();
    EXPECT_TRUE(Bit(eInputFunction::Decide, eInputStateBit::Push));
    g_Input.padFlags[0] = 0;
    m_Input.Update();
    EXPECT_TRUE(Bit(eInputFunction::Decide, eInputStateBit::Release));
    g_PadButtonTables[0][3] = 0;
}

TEST_F(InputFunctionLayerTest, ClearedBindingsReadOffWithReleaseFirst) {
    m_Input.AddKey(eInputFunction::Skip, kKeyA);
    m_Input.AddPadButton(eInputFunction::Skip, 1);
    m_Input.AddFollow(eInputFunction::Skip, 0);
    Frame({kKeyA});
    m_Input.ClearKeys();
    m_Input.ClearPadButtons();
    m_Input.ClearFollows();
    EXPECT_EQ(m_Input.Keys.size(), 13u);
    Frame({kKeyA});
    EXPECT_TRUE(Bit(eInputFunction::Skip, eInputStateBit::Release));
    Frame({kKeyA});
    EXPECT_TRUE(Bit(eInputFunction::Skip, eInputStateBit::Idle));
}

}  // namespace
