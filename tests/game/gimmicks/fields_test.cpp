// Area objects: the timed spikes' phases and side tests, the death field's speed, its sweep through chips
// (the hole left empty in the grid) and objects (the green wizard and other fields spared), the speed
// fields' once-a-frame push, the darkness' targets, the wall panel's first frame and the aiming cross.
#include "game/gimmicks/fields.h"

#include <gtest/gtest.h>

#include "game/core/character_manager.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

class FieldTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
    }
    static int Lives() { return g_SaveData.Lives[g_SaveData.CurrentSlot()]; }
};

// Angle 5 retracted, 9 coming out, Param2 4 out, 9 going in: the phase after each Act.
TEST_F(FieldTest, TimedSpikesCycleThroughTheirPhases) {
    auto& spikes = static_cast<TogeFloor_Time&>(Make(122, 420, 420, 8, 0, 5, 4));
    for (int call = 1; call <= 32; ++call) {
        spikes.Act();
        const int phase = call < 5 ? 0 : call < 14 ? 1 : call < 18 ? 2 : call < 27 ? 3 : call < 32 ? 0 : 1;
        EXPECT_EQ(spikes.Phase, phase) << call;
    }
    EXPECT_EQ(CountEffects(123), 2);  // a warning ring each time they start out
}

TEST_F(FieldTest, TimedSpikesWithoutTimesStayOut) {
    auto& spikes = static_cast<TogeFloor_Time&>(Make(122, 420, 420, 8, 0, 0, 0));
    for (int call = 1; call <= 20; ++call) {
        spikes.Act();
        EXPECT_EQ(spikes.Phase, 2);
        EXPECT_EQ(spikes.ParamD, -1);
    }
}

// Cell (420, 420): box 400..440. Out (phase 2), each side hurts only where her box edge lies in the cell's
// 10 px on that side; Param 0 never hurts; not out, nothing hurts.
TEST_F(FieldTest, TimedSpikesHurtOnlyOnTheirSideWhileOut) {
    struct Case {
        const char* Name;
        int Param, Phase;
        float Left, Right, Top, Bottom;
        int LivesLost;
    } cases[] = {
        {"floor: feet in the lowest 10 px", 8, 2, 405, 435, 381, 435, 1},
        {"floor: feet on the cell's floor", 8, 2, 405, 435, 386, 440, 1},
        {"floor: feet 11 px up", 8, 2, 405, 435, 375, 429, 0},
        {"floor: 2 px of overlap sideways", 8, 2, 438, 468, 381, 435, 0},
        {"floor: retracted", 8, 0, 405, 435, 381, 435, 0},
        {"floor: coming out", 8, 1, 405, 435, 381, 435, 0},
        {"floor: going in", 8, 3, 405, 435, 381, 435, 0},
        {"ceiling: head in the top 10 px", 2, 2, 405, 435, 405, 459, 1},
        {"ceiling: head lower", 2, 2, 405, 435, 411, 465, 0},
        {"right wall", 4, 2, 405, 435, 390, 444, 1},
        {"left wall", 6, 2, 405, 435, 390, 444, 1},
        {"left wall: her left side 11 px in", 6, 2, 411, 441, 390, 444, 0},
        {"Param 0", 0, 2, 405, 435, 381, 435, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cCharacterManagerObj.Objects.clear();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        auto& spikes = static_cast<TogeFloor_Time&>(Make(122, 420, 420, c.Param, 0, 0, 0));
        spikes.RefreshHitBox();
        spikes.Phase = c.Phase;
        PlayerBox(c.Left, c.Right, c.Top, c.Bottom);
        g_Player.DamageInvincibleTime = 0;
        spikes.CheckCollision();
        EXPECT_EQ(10 - Lives(), c.LivesLost);
    }
}

// Its own Act adds 1 to Frame (the activation pass another); it moves Vx a frame in its direction once
// Frame reaches ParamA, and Param 0 never moves.
TEST_F(FieldTest, DeathFieldCountsAndMoves) {
    struct Case {
        int Param;
        float Dx, Dy;
    } cases[] = {{0, 0, 0}, {2, 0, 3}, {4, -3, 0}, {6, 3, 0}, {8, 0, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Param);
        cEnemyObjectBase& field = Make(38, 400, 400, c.Param, 3, 0, 0, 0, 4);
        field.Frame = 2;
        field.Act();
        EXPECT_EQ(field.Frame, 3);
        EXPECT_FLOAT_EQ(field.X, 400.0f);
        field.Act();
        EXPECT_EQ(field.Frame, 4);
        EXPECT_FLOAT_EQ(field.X, 400.0f + c.Dx);
        EXPECT_FLOAT_EQ(field.Y, 400.0f + c.Dy);
        EXPECT_FLOAT_EQ(field.Left, field.X - 20);
    }
}

// A 3 x 3 block of chips (columns and rows 9-11, centres 380, 420, 460) and the field on the middle one:
// the middle chip is flagged, its grid cell emptied and the edges redone, so the chips around it collide
// again; the others stay.
TEST_F(FieldTest, DeathFieldLeavesAnEmptyHoleInTheChips) {
    CharacterManager& m = cCharacterManagerObj;
    for (int col = 9; col <= 11; ++col)
        for (int row = 9; row <= 11; ++row) m.CreateMapHitObject(col, row, 1);
    m.UpdateMapHitObjectEdges();
    cEnemyObjectBase& field = Make(38, 420, 420);
    field.RefreshHitBox();
    field.CheckCollision();
    int flagged = 0;
    for (const auto& chip : m.MapHitObjects) {
        const bool middle = chip->Column == 10 && chip->Row == 10;
        EXPECT_EQ(chip->RemoveFlag, middle ? 1 : 0);
        flagged += chip->RemoveFlag;
        if (!middle) {
            EXPECT_EQ(chip->Collides, 1);
        }
        EXPECT_EQ(g_GameState.GetGridCell(chip->Column, chip->Row),
                  middle ? eGridCell::Empty : eGridCell::Solid);
    }
    EXPECT_EQ(flagged, 1);
    EXPECT_EQ(CountEffects(25), 8);
    EXPECT_EQ(CountEffects(36), 8);
}

// Objects whose draw point is strictly inside the box die, but the green wizard (Kind 31) and other death
// fields; she loses a life when her centre is strictly inside.
TEST_F(FieldTest, DeathFieldSparesTheGreenWizardAndOtherFields) {
    cEnemyObjectBase& field = Make(38, 400, 400);
    field.RefreshHitBox();
    cEnemyObjectBase& ball = Make(36, 410, 390);
    cEnemyObjectBase& edge = Make(36, 420, 400);  // on the box's edge
    cEnemyObjectBase& wizard = Make(31, 400, 400);
    cEnemyObjectBase& other = Make(38, 405, 405);
    PlayerBox(385, 415, 373, 427);
    g_Player.DamageInvincibleTime = 0;
    field.CheckCollision();
    EXPECT_EQ(ball.IsDead, 1);
    EXPECT_EQ(edge.IsDead, 0);
    EXPECT_EQ(wizard.IsDead, 0);
    EXPECT_EQ(other.IsDead, 0);
    EXPECT_EQ(field.IsDead, 0);
    EXPECT_EQ(10 - Lives(), 1);
}

// Two slowing fields over one object, one enemy shot and one player shot: each is taken back once (half of
// the object's move, 0.6 of the shot's step, half of the player shot's step); she is taken back by each.
TEST_F(FieldTest, SpeedFieldsActOnceOnObjectsAndShotsButOnHerPerField) {
    CharacterManager& m = cCharacterManagerObj;
    cEnemyObjectBase& first = Make(428, 400, 400, 0, 0, 0, 200);
    cEnemyObjectBase& second = Make(428, 420, 400, 0, 0, 0, 200);
    first.IsActive = second.IsActive = 1;
    cEnemyObjectBase& ball = Make(36, 450, 400);
    ball.IsActive = 1;
    ball.DrawX = 440;  // it moved 10 this frame
    EnemyBullet& shot = *m.EnemyBullets[0];
    shot.IsActive = 1;
    shot.X = 400, shot.Y = 400, shot.Vx = 5, shot.Angle16 = 0;
    cPlayerBullet& mine = *m.PlayerShots[0];
    mine.Active = 1;
    mine.X = 400, mine.Y = 420, mine.Speed = 10, mine.Angle = 0;
    cPlayer& p = g_Player;
    PlayerBox(385, 415, 373, 427);
    p.PrevX = 390;                                 // she moved 10 this frame
    first.ContactFlagB = second.ContactFlagB = 1;  // the fields themselves stay put here
    first.CheckCollision();
    second.CheckCollision();
    EXPECT_FLOAT_EQ(ball.X, 445.0f);
    EXPECT_FLOAT_EQ(shot.X, 397.0f);
    EXPECT_FLOAT_EQ(mine.X, 395.0f);
    EXPECT_FLOAT_EQ(p.X, 392.5f);
    // A speeding field adds half again.
    cCharacterManagerObj.Objects.clear();
    cEnemyObjectBase& fast = Make(428, 400, 400, 1, 0, 0, 200);
    fast.IsActive = 1;
    fast.ContactFlagB = 1;
    PlayerBox(385, 415, 373, 427);
    p.PrevX = 390;
    fast.CheckCollision();
    EXPECT_FLOAT_EQ(p.X, 405.0f);
}

TEST_F(FieldTest, SpeedFieldEndsAfter1200Frames) {
    cEnemyObjectBase& field = Make(428, 400, 400, 0, 3, 0, 120);
    field.Frame = 1199;
    field.Act();
    EXPECT_EQ(field.IsDead, 0);
    EXPECT_FLOAT_EQ(field.X, 403.0f);
    field.Frame = 1200;
    field.Act();
    EXPECT_EQ(field.IsDead, 1);
}

// The darkness heads 2 a frame for 20 (Light in both slots), 180 (Light selected only) or 255.
TEST_F(FieldTest, DarknessHeadsForItsTargetTwoAFrame) {
    struct Case {
        int Slot0, Slot1, Selected, Target;
    } cases[] = {
        {MagicKind::Light, MagicKind::Light, 0, 20}, {MagicKind::Light, MagicKind::Ball, 0, 180},
        {MagicKind::Ball, MagicKind::Light, 0, 255}, {MagicKind::Ball, MagicKind::Light, 1, 180},
        {MagicKind::Ball, MagicKind::Ball, 1, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target);
        cPlayer& p = g_Player;
        p.EquippedMagic[0] = c.Slot0;
        p.EquippedMagic[1] = c.Slot1;
        p.SelectedMagicSlot = c.Selected;
        EXPECT_EQ(DarkMap::TargetAlpha(), c.Target);
    }
    cPlayer& p = g_Player;
    p.EquippedMagic[0] = p.EquippedMagic[1] = MagicKind::Light;
    cEnemyObjectBase& dark = Make(220, 0, 0);
    EXPECT_EQ(dark.Color[0], 255);
    for (int i = 0; i < 200; ++i) dark.Act();
    EXPECT_EQ(dark.Color[0], 20);
    p.EquippedMagic[1] = MagicKind::Ball;  // Light selected only: back up toward 180, 2 a frame
    dark.Act();
    EXPECT_EQ(dark.Color[0], 22);
    p.SelectedMagicSlot = 1;  // another spell: toward 255
    for (int i = 0; i < 200; ++i) dark.Act();
    EXPECT_EQ(dark.Color[0], 255);
}

// The panel takes its size and HP from Angle, Param2 and Param on its first call.
TEST_F(FieldTest, WallPanelTakesItsSizeOnItsFirstCall) {
    cEnemyObjectBase& wall = Make(423, 400, 400, 50, 0, 60, 30);
    wall.CheckCollision();
    EXPECT_EQ(wall.State, 1);
    EXPECT_FLOAT_EQ(wall.HalfWidth, 60.0f);
    EXPECT_FLOAT_EQ(wall.HalfHeight, 30.0f);
    EXPECT_FLOAT_EQ(wall.Hp, 50.0f);
    EXPECT_FLOAT_EQ(wall.Radius, 45.0f);
    EXPECT_FLOAT_EQ(wall.Left, 340.0f);
    EXPECT_FLOAT_EQ(wall.Bottom, 430.0f);
    EXPECT_EQ(wall.BoxHit, 0);
    wall.Frame = 80;
    wall.CheckCollision();
    EXPECT_EQ(wall.BoxHit, 1);
}

// The aiming cross ends as soon as she is hurt (pose 14 or 15), else turns 300 a frame.
TEST_F(FieldTest, AimingCrossEndsWhenSheIsHurt) {
    GiveSet(71);
    cEnemyObjectBase& cross = Make(507, 400, 400);
    g_Player.ActionState = 2;
    cross.Draw();
    EXPECT_EQ(cross.IsDead, 0);
    EXPECT_EQ(cross.Angle16, 300);
    EXPECT_EQ(Atlas(71).size(), 1u);
    g_Player.ActionState = 15;
    cross.Draw();
    EXPECT_EQ(cross.IsDead, 1);
}

}  // namespace
