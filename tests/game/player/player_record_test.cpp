// The heroine's record: start values, the new-game and per-stage resets, SetPosition, the hit box and the
// end-of-frame history.
#include <gtest/gtest.h>

#include "tests/game/player/player_fixture.h"

namespace {

using playertest::PlayerFixture;

// Checks the player record field by field: a test sets members by hand, calls one reset, placement
// or per-frame method, then reads the members back. Most tests work on the shared g_Player, and
// some also on g_GameState.GravitySign or g_SaveData, which the record's methods read or write.
// The hit box is stored rather than computed on reading, so after a change to Y, HalfHeight,
// ActionState or the gravity sign RefreshHitBox must run before the box is checked.
class PlayerRecordTest : public PlayerFixture {};

TEST_F(PlayerRecordTest, ConstructionPutsTheBoxAroundTheStartAndBindsCastNone) {
    // A local record is read here, so nothing done to g_Player during SetUp can affect the start
    // values.
    const cPlayer p;
    // (200, 80) with half width 15 and the construction half height 27: 185..215 x 53..107.
    EXPECT_EQ(185.0f, p.BoxLeft);
    EXPECT_EQ(215.0f, p.BoxRight);
    EXPECT_EQ(53.0f, p.BoxTop);
    EXPECT_EQ(107.0f, p.BoxBottom);
    EXPECT_EQ(1, p.MaxHp);
    EXPECT_EQ(1, p.Hp);
    EXPECT_EQ(50, p.MaxMp);
    EXPECT_EQ(50, p.Mp);
    EXPECT_EQ(10u, p.NextLevelExp);
    EXPECT_EQ(MagicKind::Ball, p.EquippedMagic[0]);
    EXPECT_EQ(MagicKind::Ball, p.EquippedMagic[1]);
    EXPECT_TRUE(p.MagicAction == &cPlayer::CastNone);
    for (int i = 0; i < kMagicTableSize; ++i) {
        EXPECT_EQ(0.0f, p.MagicDamage[i]);
        EXPECT_EQ(0.0f, p.MagicStun[i]);
    }
    EXPECT_EQ(9999.0f, p.ReturnDistance);
    EXPECT_EQ(1, p.Running);
}

TEST_F(PlayerRecordTest, ResetForNewGameKeepsMaxHpMpAndPosition) {
    cPlayer& p = g_Player;
    // Values are chosen to differ from the start values, so a field the reset skips shows up.
    // MaxHp 7 with Hp 2 also tells a refill to the kept maximum (7) from a return to the starting
    // 1.
    p.MaxHp = 7;
    p.Hp = 2;
    p.Mp = 3;
    p.X = 123;
    p.Level = 9;
    p.AttackPower = 55;
    p.Exp = 999;
    p.NextLevelExp = 1234;
    p.EquippedMagic[0] = MagicKind::Fire;
    p.EquippedMagic[1] = MagicKind::Wind;
    p.SelectedMagicSlot = 1;
    p.MagicCooldown[0] = 4;
    p.MagicCooldown[1] = 5;
    p.FallFrames = 40;
    p.StarInvincibleTime = 30;
    // The miss count is stored per save slot; the one set and checked is that of the current slot.
    g_SaveData.MissCount[g_SaveData.CurrentSlot()] = 12;
    ResetPlayerForNewGame();
    EXPECT_EQ(1, p.Level);
    EXPECT_EQ(10.0f, p.AttackPower);
    EXPECT_EQ(0u, p.Exp);
    EXPECT_EQ(10u, p.NextLevelExp);
    EXPECT_EQ(MagicKind::Ball, p.EquippedMagic[0]);
    EXPECT_EQ(MagicKind::Ball, p.EquippedMagic[1]);
    EXPECT_EQ(0, p.SelectedMagicSlot);
    EXPECT_EQ(0, p.MagicCooldown[0]);
    EXPECT_EQ(0, p.MagicCooldown[1]);
    EXPECT_EQ(0, p.FallFrames);
    EXPECT_EQ(0, p.StarInvincibleTime);
    EXPECT_EQ(0, g_SaveData.MissCount[g_SaveData.CurrentSlot()]);
    EXPECT_EQ(7, p.MaxHp);
    EXPECT_EQ(7, p.Hp);
    EXPECT_EQ(3, p.Mp);  // a cast still has its points
    EXPECT_EQ(123.0f, p.X);
}

// The per-stage reset keeps a running invincibility (Invincible in the selected slot) and nothing else.
TEST_F(PlayerRecordTest, ResetForStageKeepsTheCastOnlyForInvincible) {
    struct Case {
        int spell;
        int castAfter;
    };
    for (const Case c :
         {Case{MagicKind::Invincible, 1}, Case{MagicKind::Fire, 0}, Case{MagicKind::Ball, 0}}) {
        // A fresh record per case keeps the previous case's CastState and history from deciding
        // the next result.
        g_Player = cPlayer{};
        cPlayer& p = g_Player;
        p.SelectedMagicSlot = 1;
        // Slot 0 still holds Ball from construction, so a reset that looked at slot 0 instead of
        // the selected slot would drop the Invincible cast.
        p.EquippedMagic[1] = c.spell;
        p.CastState = 1;
        p.Vx = 3;
        p.Returning = 1;
        p.DamageInvincibleTime = 50;
        p.FlashColor[0] = 200;
        p.GravityScale = 0;
        p.JumpFrameMax = 84;
        // X and Y stay at their start (200, 80), so a history filled with 40 and 60 proves that it
        // is taken from PrevX and PrevY.
        p.PrevX = 40;
        p.PrevY = 60;
        p.Hp = 1;
        p.Level = 4;
        p.MagicCooldown[0] = 7;
        p.ResetForStage();
        EXPECT_EQ(c.castAfter, p.CastState) << c.spell;
        EXPECT_EQ(0.0f, p.Vx);
        EXPECT_EQ(0, p.Returning);
        EXPECT_EQ(0, p.DamageInvincibleTime);
        EXPECT_EQ(64, p.FlashColor[0]);
        EXPECT_EQ(1.0f, p.GravityScale);
        EXPECT_EQ(15, p.JumpFrameMax);  // JumpFrameBase
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(40.0f, p.PositionHistory[0][i]);
            EXPECT_EQ(60.0f, p.PositionHistory[1][i]);
        }
        EXPECT_EQ(4, p.Level);
        EXPECT_EQ(7, p.MagicCooldown[0]);
    }
}

TEST_F(PlayerRecordTest, SetPositionBuildsTheBoxUprightAndTheRefreshMirrorsIt) {
    g_GameState.GravitySign = -1;
    cPlayer& p = g_Player;
    const int x = 100, y = 300;
    p.SetPosition(&x, &y);
    EXPECT_EQ(100.0f, p.PrevX);
    EXPECT_EQ(300.0f, p.SafeY);
    // Half height 27 (construction), whatever the gravity: top above the centre.
    EXPECT_EQ(273.0f, p.BoxTop);
    EXPECT_EQ(327.0f, p.BoxBottom);
    EXPECT_EQ(85.0f, p.BoxLeft);
    EXPECT_EQ(115.0f, p.BoxRight);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(300.0f, p.PositionHistory[1][i]);
    // The refresh applies the sign: top 300 + 27 = 327, bottom 300 - 27 = 273. BoxTop therefore
    // means the head side, and under reversed gravity it is the larger y.
    p.RefreshHitBox();
    EXPECT_EQ(327.0f, p.BoxTop);
    EXPECT_EQ(273.0f, p.BoxBottom);
}

TEST_F(PlayerRecordTest, CrouchingBoxIsThirtyTallFromTheFeet) {
    cPlayer& p = g_Player;
    p.HalfHeight = 30;
    p.Y = 100;
    for (const int sign : {1, -1}) {
        g_GameState.GravitySign = sign;
        // Pose 11 selects the crouching box. The top comes to 100 for both signs (130 - 30 and 70
        // + 30) only because HalfHeight equals the crouching height of 30.
        p.ActionState = 11;
        p.RefreshHitBox();
        // Feet at 100 + 30 (100 - 30 reversed), top 30 from them toward the head.
        EXPECT_EQ(100.0f + 30 * sign, p.BoxBottom);
        EXPECT_EQ(100.0f, p.BoxTop);
        EXPECT_EQ(10, p.HitRadius);
        EXPECT_EQ(12.0f, p.CenterOffsetY);
    }
    // Back in pose 0 the same call must restore the radius and centre offset, not leave the
    // crouching ones behind.
    p.ActionState = 0;
    p.RefreshHitBox();
    EXPECT_EQ(14, p.HitRadius);
    EXPECT_EQ(0.0f, p.CenterOffsetY);
}

TEST_F(PlayerRecordTest, HistoryShiftsAndFlashFadesToNeutral) {
    cPlayer& p = g_Player;
    const int x = 10, y = 20;
    p.SetPosition(&x, &y);
    // X and Y are written directly because SetPosition would fill all four history entries and
    // hide the shift.
    p.X = 11;
    p.Y = 22;
    p.FlashColor[0] = 200;
    p.FlashColor[1] = 66;
    p.FlashColor[2] = 10;
    p.UpdateHistory();
    EXPECT_EQ(11.0f, p.PrevX);
    EXPECT_EQ(22.0f, p.PrevY);
    EXPECT_EQ(11.0f, p.PositionHistory[0][0]);
    EXPECT_EQ(10.0f, p.PositionHistory[0][1]);
    // One update moves entries by a single place, so the oldest still holds the y given to
    // SetPosition.
    EXPECT_EQ(20.0f, p.PositionHistory[1][3]);
    EXPECT_EQ(195, p.FlashColor[0]);  // 200 - 5
    EXPECT_EQ(64, p.FlashColor[1]);   // 66 - 5 is below 64
    EXPECT_EQ(64, p.FlashColor[2]);   // at or below 64 becomes 64
}

// A copy of the record binds its own members: the action is a pointer to member, not a bound object.
TEST_F(PlayerRecordTest, CastNoneSetsTheAttackPoseOnThePressOnly) {
    cPlayer copy = g_Player;
    copy.ActionState = 1;
    playertest::Hold(eKeySlot::Magic) = 1;
    (copy.*copy.MagicAction)();
    EXPECT_EQ(51, copy.ActionState);
    EXPECT_EQ(0, g_Player.ActionState);
    // The pose is cleared first; otherwise the 51 left by the press would hide whether a held
    // button, counter 2, sets it again.
    copy.ActionState = 0;
    playertest::Hold(eKeySlot::Magic) = 2;
    (copy.*copy.MagicAction)();
    EXPECT_EQ(0, copy.ActionState);
}

}  // namespace
