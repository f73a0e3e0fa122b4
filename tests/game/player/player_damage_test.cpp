// Hits, lives, the fly-back to the safe point, falls out of the view, healing, experience and level-ups,
// and the voice lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "tests/game/player/player_fixture.h"

namespace {

using playertest::PlayerFixture;
using playertest::RecordingSound;

class PlayerDamageTest : public PlayerFixture {
protected:
    static void PlaceAt(float x, float y) {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        g_Player.HalfHeight = 30;
        g_Player.SetPosition(&ix, &iy);
        g_Player.RefreshHitBox();
    }
};

TEST_F(PlayerDamageTest, TwoHitsInAFrameCostOneLife) {
    PlaceAt(300, 300);
    g_Player.TakeHit(20);
    g_Player.TakeHit(20);
    EXPECT_EQ(9, Lives());
    EXPECT_EQ(1, Misses());
    EXPECT_EQ(1, g_GameState.HitsTaken);
    EXPECT_EQ(100, g_Player.DamageInvincibleTime);
    EXPECT_EQ(1, g_Player.KnockedBack);
    EXPECT_EQ(1, g_Player.Returning);
    EXPECT_EQ(14, g_Player.ActionState);
    // The damage number shows damage x 0.1, the burst: 70, 110 and twelve pairs 52/57.
    ASSERT_EQ(1u, Effects(201).size());
    EXPECT_FLOAT_EQ(2.0f, Effects(201)[0]->Speed);
    EXPECT_EQ(12u, Effects(52).size());
    EXPECT_EQ(12u, Effects(57).size());
    EXPECT_EQ(65532.0f, Effects(52).back()->Angle);
    EXPECT_EQ(10, g_Camera.ShakeFrames);
}

TEST_F(PlayerDamageTest, HitsAreRefusedWhileInvincibleOrOutsidePlay) {
    struct Case {
        int damageInvincible, starInvincible;
        eGameSubState subState;
    };
    for (const Case c : {Case{1, 0, eGameSubState::Play}, Case{0, 1, eGameSubState::Play},
                         Case{0, 0, eGameSubState::Pause}}) {
        g_Player = cPlayer{};
        g_Player.DamageInvincibleTime = c.damageInvincible;
        g_Player.StarInvincibleTime = c.starInvincible;
        g_GameState.SubState = c.subState;
        g_Player.TakeHit(20);
        EXPECT_EQ(10, Lives());
        EXPECT_EQ(0, Misses());
        EXPECT_EQ(0, g_Player.KnockedBack);
    }
}

TEST_F(PlayerDamageTest, LastLifeEndsTheGameAndStillStartsTheFlyBack) {
    g_SaveData.Lives[0] = 1;
    g_Player.TakeHit(20);
    EXPECT_EQ(0, Lives());
    EXPECT_EQ(eGameSubState::GameOver, g_GameState.SubState);
    EXPECT_EQ(1, g_Player.Returning);
}

// Hit 200 px right of the safe point (frame 0). She hangs for the 30 frames after the hit: each of them
// finds the invincibility above 70 (100 down to 71) before its timer step, so there is no re-aim and no
// control step (no gravity, no drag) and she keeps her place, speed 0, knocked back. Frame 31 finds it at
// 70: re-aimed at 14 px a frame to the left, the knock-back ends, the air drag of half the friction
// (0.7 x 0.5) leaves -13.65, the gravity near the apex adds 0.3 down. The distance before each move is then
// about 200 - 13.65 n: 22.55 on frame 44, 8.9 on frame 45, where she arrives (within 15) with
// invincibility 40, of which that frame's timer step takes one; the frame's gravity then moves her 0.3
// down from the safe point.
TEST_F(PlayerDamageTest, FlyBackHangsThirtyFramesThenFliesToTheSafePoint) {
    Spell(MagicKind::Fire);
    PlaceAt(500, 370);
    g_Player.SafeX = 300;
    g_Player.SafeY = 370;
    g_Player.TakeHit(20);
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        EXPECT_EQ(500.0f, g_Player.X) << frame;
        EXPECT_EQ(370.0f, g_Player.Y) << frame;
        EXPECT_EQ(0.0f, g_Player.Vx) << frame;
        EXPECT_EQ(0.0f, g_Player.Vy) << frame;
        EXPECT_EQ(1, g_Player.KnockedBack) << frame;
        EXPECT_EQ(1, g_Player.Returning) << frame;
        EXPECT_EQ(100 - frame, g_Player.DamageInvincibleTime) << frame;
    }
    Frame();
    EXPECT_EQ(0, g_Player.KnockedBack);
    EXPECT_EQ(32768, g_Player.ReturnAngle);
    EXPECT_EQ(29, g_Player.DamageInvincibleTime);
    EXPECT_NEAR(-13.65f, g_Player.Vx, 1e-4);
    EXPECT_NEAR(500.0f - 13.65f, g_Player.X, 1e-3);
    EXPECT_NEAR(370.3f, g_Player.Y, 1e-3);
    for (int frame = 32; frame <= 44; ++frame) {
        Frame();
        EXPECT_EQ(1, g_Player.Returning) << frame;
    }
    Frame();
    EXPECT_EQ(0, g_Player.Returning);
    EXPECT_EQ(300.0f, g_Player.X);
    EXPECT_FLOAT_EQ(370.3f, g_Player.Y);
    EXPECT_EQ(39, g_Player.DamageInvincibleTime);
    EXPECT_EQ(0.0f, g_Player.Vx);
    EXPECT_EQ(9, Lives());
}

// From 680 px or more the fly-back speed is 20 (less the same air drag).
TEST_F(PlayerDamageTest, FarSafePointIsFlownToAtTwenty) {
    Spell(MagicKind::Fire);
    PlaceAt(1000, 370);
    g_Player.SafeX = 300;
    g_Player.SafeY = 370;
    g_Player.TakeHit(20);
    for (int frame = 1; frame <= 31; ++frame) Frame();
    EXPECT_NEAR(-19.65f, g_Player.Vx, 1e-4);
}

// Falling 820 px below the view's top: in the easy mode while invincible she flies back and keeps her lives;
// otherwise the invincibility is dropped and the fall is a hit of 1000 (reversed gravity in the easy mode:
// 5, shown as 0.5).
TEST_F(PlayerDamageTest, FallOutOfTheView) {
    struct Case {
        int enjoy, invincible, sign;
        int lives;
        float number;  // the damage number's value, 0 for none
    };
    const Case cases[] = {
        {1, 50, 1, 10, 0}, {1, 0, 1, 9, 100}, {0, 50, 1, 9, 100}, {1, 0, -1, 9, 0.5f}, {0, 50, -1, 9, 100},
    };
    for (const Case& c : cases) {
        SetUp();
        g_GlobalSave.EnjoyMode = c.enjoy;
        g_GameState.GravitySign = c.sign;
        PlaceAt(300, c.sign == 1 ? 820 : -100);
        g_Player.DamageInvincibleTime = c.invincible;
        g_Player.UpdateCollision();
        EXPECT_EQ(1, g_Player.Returning);
        EXPECT_EQ(c.lives, Lives()) << c.enjoy << c.invincible << c.sign;
        const auto numbers = Effects(201);
        if (c.number == 0) {
            EXPECT_TRUE(numbers.empty());
        } else {
            ASSERT_EQ(1u, numbers.size());
            EXPECT_FLOAT_EQ(c.number, numbers[0]->Speed);
        }
    }
    // Just inside the view nothing happens.
    SetUp();
    PlaceAt(300, 819);
    g_Player.UpdateCollision();
    EXPECT_EQ(0, g_Player.Returning);
}

TEST_F(PlayerDamageTest, LivesStopAt999AndAtZeroTheGameIsOver) {
    RecordingSound oneUp;
    SoundPlayer::ISoundPlayer* const saved = g_Se1UP;
    g_Se1UP = &oneUp;
    g_SaveData.Lives[0] = 998;
    AddPlayerLives(10);
    EXPECT_EQ(999, Lives());
    EXPECT_EQ(1, oneUp.Plays);
    EXPECT_EQ(3, g_SoundCooldown[18]);
    g_SoundCooldown[18] = 0;
    AddPlayerLives(0);
    EXPECT_EQ(1, oneUp.Plays);
    AddPlayerLives(-999);
    EXPECT_EQ(0, Lives());
    EXPECT_EQ(eGameSubState::GameOver, g_GameState.SubState);
    // A slot saved with more: a hit takes one and the cap applies.
    g_GameState.SubState = eGameSubState::Play;
    g_SaveData.Lives[0] = 1200;
    g_Player.TakeHit(20);
    EXPECT_EQ(999, Lives());
    g_Se1UP = saved;
}

// From a new game (level 1, next at 10, attack 10, HP 1 of 1) one gain worth many levels raises one level
// per call; the rows: new level, next level at, MaxHp, attack power.
TEST_F(PlayerDamageTest, LevelUpsFollowTheTable) {
    struct Row {
        int level;
        uint32_t next;
        int maxHp;
        float attack;
    };
    const Row rows[] = {{2, 21, 2, 11.2f},       {3, 38, 3, 12.424f},    {4, 61, 4, 13.672f},
                        {5, 92, 5, 14.946f},     {10, 384, 10, 21.706f}, {15, 1006, 15, 29.169f},
                        {20, 2160, 20, 37.809f}, {25, 4173, 25, 49.029f}};
    cPlayer& p = g_Player;
    ASSERT_EQ(1, p.Hp);
    p.AddExp(5000);
    EXPECT_EQ(2, p.Level);
    EXPECT_EQ(5000u, p.Exp);
    EXPECT_EQ(5000, p.ExpGainHistory[0]);
    size_t next = 0;
    for (int level = 2; level <= 25; ++level) {
        if (level > 2) p.AddExp(0);
        ASSERT_EQ(level, p.Level);
        if (next < std::size(rows) && rows[next].level == level) {
            EXPECT_EQ(rows[next].next, p.NextLevelExp) << level;
            EXPECT_EQ(rows[next].maxHp, p.MaxHp) << level;
            EXPECT_EQ(rows[next].maxHp, p.Hp) << level;
            EXPECT_NEAR(rows[next].attack, p.AttackPower, 1e-3) << level;
            ++next;
        }
    }
    EXPECT_EQ(std::size(rows), next);
    EXPECT_EQ(5000u, p.Exp);       // never reduced
    EXPECT_EQ(4, p.ExpGainIndex);  // 24 gains around the ring of ten
}

// Level 20 is the first to add 0.4: 19 -> 20 multiplies by 1.02, adds 1 and then 0.4.
TEST_F(PlayerDamageTest, LevelTwentyAddsTheExtraAttack) {
    g_Player.Level = 19;
    g_Player.AttackPower = 10;
    g_Player.Exp = 100;
    g_Player.NextLevelExp = 100;
    g_Player.AddExp(0);
    EXPECT_NEAR(10 * 1.02f + 1.4f, g_Player.AttackPower, 1e-4);
    g_Player.Level = 18;
    g_Player.AttackPower = 10;
    g_Player.NextLevelExp = 100;
    g_Player.AddExp(0);
    EXPECT_NEAR(11.2f, g_Player.AttackPower, 1e-4);
}

// Saved values at their limits: experience saturates, the next level and HP are clamped.
TEST_F(PlayerDamageTest, LevelUpFromExtremeSavedValuesStaysInRange) {
    cPlayer& p = g_Player;
    p.Exp = 4294967290u;
    p.NextLevelExp = 4294967295u;
    p.MaxHp = p.Hp = std::numeric_limits<int>::max();
    p.Level = std::numeric_limits<int>::max();
    p.AddExp(100);
    EXPECT_EQ(4294967295u, p.Exp);
    EXPECT_EQ(4294967295u, p.NextLevelExp);
    EXPECT_EQ(std::numeric_limits<int>::max(), p.MaxHp);
    EXPECT_EQ(std::numeric_limits<int>::max(), p.Hp);
    EXPECT_EQ(std::numeric_limits<int>::max(), p.Level);
}

// Heal(6) with MaxHp 9: 6 x (9 / 10 = 0) heals nothing, but the sound plays (entry 17, +3) and, when not
// full, the healing voice (event 8: VoiceTime 15).
TEST_F(PlayerDamageTest, HealOfATinyMaximumOnlyPlaysTheSoundAndVoice) {
    RecordingSound heal;
    SoundPlayer::ISoundPlayer* const saved = g_SeHpkaihuku;
    g_SeHpkaihuku = &heal;
    g_Player.MaxHp = 9;
    g_Player.Hp = 5;
    g_Player.Heal(6);
    EXPECT_EQ(5, g_Player.Hp);
    EXPECT_EQ(1, heal.Plays);
    EXPECT_EQ(3, g_SoundCooldown[17]);
    EXPECT_EQ(15, g_Player.VoiceTime);
    g_Player.VoiceTime = 0;
    g_Player.Hp = 9;
    g_Player.Heal(6);
    EXPECT_EQ(0, g_Player.VoiceTime);
    // MaxHp 25: 6 x 2 = 12, capped at the 5 missing.
    g_Player.MaxHp = 25;
    g_Player.Hp = 20;
    g_Player.Heal(6);
    EXPECT_EQ(25, g_Player.Hp);
    g_Player.Hp = 5;
    g_Player.Heal(6);
    EXPECT_EQ(17, g_Player.Hp);
    g_SeHpkaihuku = saved;
}

// The checkpoint voice picks r(5) = (NextRandom / 2) % 5: choices 0 to 3 play their line, 4 plays nothing;
// VoiceTime is 40 either way.
TEST_F(PlayerDamageTest, CheckpointVoiceFollowsTheGeneratorAndIsSilentOnFour) {
    RecordingSound lines[4];
    SoundPlayer::ISoundPlayer** const globals[4] = {&g_VoicePerunoTCheckpoint, &g_VoicePerunoTAcChuukan01,
                                                    &g_VoicePerunoTAcChuukan02, &g_VoicePerunoTAcChuukan03};
    SoundPlayer::ISoundPlayer* saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = *globals[i];
        *globals[i] = &lines[i];
    }
    SeedRandom(12345);
    std::mt19937 reference(12345);
    int expected[5] = {};
    for (int call = 0; call < 60; ++call) {
        g_Player.VoiceTime = 0;
        g_Player.PlayVoice(7);
        ++expected[(reference() >> 1) % 5];
        EXPECT_EQ(40, g_Player.VoiceTime);
    }
    EXPECT_GT(expected[4], 0);  // the seed reaches the silent choice
    for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], lines[i].Plays) << i;
    for (int i = 0; i < 4; ++i) *globals[i] = saved[i];
}

TEST_F(PlayerDamageTest, SingleLineEventsKeepTheVoiceTime) {
    RecordingSound get01, kagine, teatime, clear02;
    SoundPlayer::ISoundPlayer** const globals[4] = {&g_VoicePerunoTGet01, &g_VoicePerunoTMesKagine,
                                                    &g_VoicePerunoTAcTeatime01, &g_VoicePerunoTAcClear02};
    RecordingSound* const lines[4] = {&get01, &kagine, &teatime, &clear02};
    SoundPlayer::ISoundPlayer* saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = *globals[i];
        *globals[i] = lines[i];
    }
    g_Player.VoiceTime = 7;
    g_Player.PlayVoice(9);    // the first spell line
    g_Player.PlayVoice(92);   // the last talk-object line
    g_Player.PlayVoice(107);  // TeaTime
    g_Player.PlayVoice(116);  // the last event
    g_Player.PlayVoice(44);   // no voice file: nothing
    g_Player.PlayVoice(117);
    g_Player.PlayVoice(-1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(1, lines[i]->Plays) << i;
    EXPECT_EQ(7, g_Player.VoiceTime);
    for (int i = 0; i < 4; ++i) *globals[i] = saved[i];
}

}  // namespace
