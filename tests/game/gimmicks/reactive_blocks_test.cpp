// The breakable blocks, the thawing ice block, the ice pillar, the hidden block, the item block and the
// chip-look block.
#include "game/gimmicks/reactive_blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/reactive_fixture.h"

namespace {

using gimmicktest::ReactFixture;
using namespace MagicKind;

class ReactiveBlockTest : public ReactFixture {};

// What each element recorded on a block does, by class and state: 8 and 9 break the three breakable
// blocks (grid cell Empty); 5 and 6 put the fire out; 4 thaws the icy ones; nothing refreezes a thawed
// BrakeBlock_Ice, and IceBlock_melt never breaks.
TEST_F(ReactiveBlockTest, ElementTable) {
    struct Case {
        int Type;
        int State;
        int Element;
        bool Broken;
        int StateAfter;
        int Slippery;
        int Hurts;
    } cases[] = {
        {74, 0, 4, false, 0, 0, 0},  {74, 0, 5, false, 0, 0, 0},  {74, 0, 6, false, 0, 0, 0},
        {74, 0, 8, true, 0, 0, 0},   {74, 0, 9, true, 0, 0, 0},   {75, 0, 4, false, 0, 0, 1},
        {75, 0, 5, false, 1, 0, 0},  {75, 0, 6, false, 1, 0, 0},  {75, 0, 8, true, 0, 0, 1},
        {75, 0, 9, true, 0, 0, 1},   {75, 1, 4, false, 1, 0, 0},  {75, 1, 9, true, 1, 0, 0},
        {79, 0, 4, false, 1, 0, 0},  {79, 0, 5, false, 0, 1, 0},  {79, 0, 6, false, 0, 1, 0},
        {79, 0, 8, true, 0, 1, 0},   {79, 1, 5, false, 1, 0, 0},  {79, 1, 9, true, 1, 0, 0},
        {143, 0, 4, false, 1, 0, 0}, {143, 0, 5, false, 0, 1, 0}, {143, 0, 8, false, 0, 1, 0},
        {143, 0, 9, false, 0, 1, 0}, {143, 1, 5, false, 1, 0, 0}, {143, 1, 6, false, 1, 0, 0},
    };
    g_Player.EquippedMagic[0] = Fire;
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        g_GameState.ClearCollisionGrid();
        cEnemyObjectBase& b = Make(c.Type, 420, 420, 0, 0, 0, 0, 0, 0, 0, 1.0f);
        const std::string what = std::to_string(c.Type) + " state " + std::to_string(c.State) + " element " +
                                 std::to_string(c.Element);
        ASSERT_EQ(g_GameState.GetGridCell(10, 10), eGridCell::Solid) << what;
        b.State = c.State;
        b.HitElement = c.Element;
        b.CheckCollision();
        EXPECT_EQ(b.IsDead == 1, c.Broken) << what;
        EXPECT_EQ(g_GameState.GetGridCell(10, 10), c.Broken ? eGridCell::Empty : eGridCell::Solid) << what;
        EXPECT_EQ(b.State, c.StateAfter) << what;
        EXPECT_EQ(b.Slippery, c.Slippery) << what;
        EXPECT_EQ(b.HurtsPlayer, c.Hurts) << what;
        EXPECT_EQ(b.IsSolid, 1) << what;
    }
}

// A break: the sound, four pieces of the class's look.
TEST_F(ReactiveBlockTest, BreakSoundAndPieces) {
    auto& b = MakeAs<BrakeBlock_Fire>(75, 420, 420);
    b.HitElement = 9;
    b.CheckCollision();
    EXPECT_EQ(Plays(g_SeBrakeblock), 1);
    EXPECT_EQ(CountEffects(7), 4);
    for (const cEffect* e : cCharacterManagerObj.Effects) {
        if (e->Active && e->Kind == 7) {
            EXPECT_EQ(e->Value2, 4.0f);
        }
    }
}

// The fire goes out in water and near water or ice shots (within the shot's radius + 21 + 20); Ball or
// AquaBall selected makes it harmless while it burns.
TEST_F(ReactiveBlockTest, FireBlockWaterAndBall) {
    struct Case {
        const char* What;
        bool InWater;
        float ShotDx;
        int ShotElement;
        int Spell;
        int State;
        int Hurts;
    } cases[] = {
        {"burning", false, -1, 0, Fire, 0, 1},
        {"in water", true, -1, 0, Fire, 1, 0},
        {"water shot at 56 px", false, 56, 6, Fire, 1, 0},
        {"ice shot at 56 px", false, 56, 5, Fire, 1, 0},
        {"water shot at 57 px", false, 57, 6, Fire, 0, 1},
        {"fire shot at 10 px", false, 10, 4, Fire, 0, 1},
        {"Ball selected", false, -1, 0, Ball, 0, 0},
        {"AquaBall selected", false, -1, 0, AquaBall, 0, 0},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.PlayerShots[0]->Active = 0;
        g_Player.EquippedMagic[0] = c.Spell;
        auto& b = MakeAs<BrakeBlock_Fire>(75, 420, 420);
        b.SparkleHold = c.InWater ? 1 : 0;
        // 15 px shot radius: the test reaches 15 + 21 + 20 = 56 px; it is outside the block's own shot test.
        if (c.ShotDx >= 0) PlayerShot(0, 420 + c.ShotDx, 420, 1, c.ShotElement);
        b.CheckCollision();
        EXPECT_EQ(b.State, c.State) << c.What;
        EXPECT_EQ(b.HurtsPlayer, c.Hurts) << c.What;
    }
    EXPECT_EQ(CountEffects(20), 6 * 3);  // three put out
}

// IceBlock_melt thaws from fire shots and bullets and freezes again from ice ones, as often as they come.
TEST_F(ReactiveBlockTest, IceBlockThawsAndFreezesAgain) {
    auto& b = MakeAs<IceBlock_melt>(143, 420, 420);
    PlayerShot(0, 470, 420, 1, 4);  // 50 = 20 + 15 + 15
    b.CheckCollision();
    EXPECT_EQ(b.State, 1);
    EXPECT_EQ(b.Slippery, 0);
    PlayerShot(0, 470, 420, 3, 5);
    b.CheckCollision();
    EXPECT_EQ(b.State, 0);
    EXPECT_EQ(b.Slippery, 1);
    cCharacterManagerObj.PlayerShots[0]->Active = 0;
    auto& bullet = EnemyShot(0, 420, 465, 1, 4);  // 45 = 20 + 10 + 15
    b.CheckCollision();
    EXPECT_EQ(b.State, 1);
    bullet.Element = 5;
    bullet.DrawY = 466;
    b.CheckCollision();
    EXPECT_EQ(b.State, 1);  // out of reach
    bullet.DrawY = 465;
    b.CheckCollision();
    EXPECT_EQ(b.State, 0);
}

// Jumping into a hidden block from below reveals it; not from beside, not on the ground, never in reversed
// gravity.
TEST_F(ReactiveBlockTest, KakusiBlockOnlyFromBelow) {
    struct Case {
        const char* What;
        float PrevX;
        float Vy;
        float BoxTop;
        bool OnGround;
        int Gravity;
        bool Revealed;
    } cases[] = {
        {"from below", 400, -5, 418, false, 1, true},
        {"at the edge of its width", 420, -5, 420, false, 1, true},
        {"from beside", 421, -5, 418, false, 1, false},
        {"head not yet there", 400, -5, 421, false, 1, false},
        {"head past it", 400, -5, 409, false, 1, false},
        {"falling", 400, 0, 418, false, 1, false},
        {"on the ground", 400, -5, 418, true, 1, false},
        {"reversed gravity", 400, -5, 418, false, -1, false},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        g_GameState.GravitySign = c.Gravity;
        auto& b = MakeAs<KakusiBlock>(139, 400, 400);  // bottom 420
        EXPECT_EQ(b.IsSolid, 0);
        cPlayer& p = g_Player;
        p.PrevX = p.X = c.PrevX;
        p.Vy = c.Vy;
        p.BoxTop = c.BoxTop;
        p.Y = p.PrevY = c.BoxTop + 27;
        p.OnGround = c.OnGround ? 1 : 0;
        b.CheckCollision();
        EXPECT_EQ(b.Param == 1, c.Revealed) << c.What;
        EXPECT_EQ(b.IsSolid == 1, c.Revealed) << c.What;
        if (c.Revealed) {
            EXPECT_GE(p.Vy, 0.0f) << c.What;  // she bumped her head
        }
    }
    g_GameState.GravitySign = 1;
    EXPECT_EQ(Plays(g_SeBlockopen), 1);  // the sound's cooldown holds the second back
}

class ItemBlockTest : public ReactiveBlockTest {
protected:
    // She stands left of the block (s = +1) or right of it (s = -1).
    static void HerSide(int s) { g_Player.X = s > 0 ? 300.0f : 500.0f; }
    static std::vector<const Coin*> ActiveCoins() {
        std::vector<const Coin*> out;
        for (const Coin* c : cCharacterManagerObj.Coins)
            if (c->IsActive) out.push_back(c);
        return out;
    }
};

// What an opened block gives, by Param (the LifeUP, OneUP and medal are asked of the factory).
TEST_F(ItemBlockTest, WhatItGives) {
    // One coin thrown toward the side away from her.
    {
        auto& b = MakeAs<ItemBlock>(164, 400, 400, 0);
        HerSide(1);
        b.Open();
        const auto coins = ActiveCoins();
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0]->Param, 0);
        EXPECT_FLOAT_EQ(coins[0]->X, 400.0f);
        EXPECT_FLOAT_EQ(coins[0]->Y, 345.0f);
        EXPECT_FLOAT_EQ(coins[0]->Vx, 1.0f);
        EXPECT_FLOAT_EQ(coins[0]->Vy, -7.0f);
        cCharacterManagerObj.Coins[0]->IsActive = 0;
        HerSide(-1);
        b.Open();
        const auto other = ActiveCoins();
        ASSERT_EQ(other.size(), 1u);
        EXPECT_FLOAT_EQ(other[0]->Y, 350.0f);
        EXPECT_FLOAT_EQ(other[0]->Vx, -1.0f);
    }
    // Ten coins with their spread.
    {
        for (Coin* c : cCharacterManagerObj.Coins) c->IsActive = 0;
        auto& b = MakeAs<ItemBlock>(164, 400, 400, 1);
        b.Open();
        const auto coins = ActiveCoins();
        ASSERT_EQ(coins.size(), 10u);
        for (const Coin* c : coins) {
            EXPECT_FLOAT_EQ(c->Y, 345.0f);
            EXPECT_GE(c->Vx, -2.0f);
            EXPECT_LE(c->Vx, 2.0f);
            EXPECT_GE(c->Vy, -11.0f);
            EXPECT_LE(c->Vy, -6.0f);
            EXPECT_EQ(c->Vy, static_cast<float>(static_cast<int>(c->Vy)));
        }
    }
    // The factory's objects: type, place, speed, angle value, lifetime, active from the start.
    struct Case {
        int Param;
        float Vx;
        int Side;
        int Type;
        int ObjectParam;
        float Y;
        float Speed;
        float Life;
    } cases[] = {
        {2, 0, 1, 430, 0, 345, 0.5f, 0},    {2, 0, -1, 430, 0, 350, -0.5f, 0},
        {3, 0, 1, 15, 0, 345, 0.5f, 0},     {10, 34.9f, 1, 13, 34, 345, 5, 600},
        {10, 34, -1, 13, 34, 345, -5, 600},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        auto& b = MakeAs<ItemBlock>(164, 400, 400, c.Param, c.Vx);
        HerSide(c.Side);
        b.Open();
        ASSERT_EQ(cCharacterManagerObj.Objects.size(), 2u) << c.Param;
        const cEnemyObjectBase& o = *cCharacterManagerObj.Objects.back();
        EXPECT_EQ(o.TypeId, c.Type) << c.Param;
        EXPECT_EQ(o.Param, c.ObjectParam) << c.Param;
        EXPECT_FLOAT_EQ(o.X, 400.0f) << c.Param;
        EXPECT_FLOAT_EQ(o.Y, c.Y) << c.Param;
        EXPECT_FLOAT_EQ(o.Vx, c.Speed) << c.Param;
        EXPECT_FLOAT_EQ(o.Angle, -7.0f) << c.Param;
        EXPECT_FLOAT_EQ(o.ParamG, c.Life) << c.Param;
        EXPECT_EQ(o.IsActive, 1) << c.Param;
    }
    // Any other Param: the burst only.
    cCharacterManagerObj.Objects.clear();
    for (cEffect* e : cCharacterManagerObj.Effects) e->Clear();
    for (Coin* c : cCharacterManagerObj.Coins) c->IsActive = 0;
    auto& b = MakeAs<ItemBlock>(164, 400, 400, 5);
    b.Open();
    EXPECT_EQ(cCharacterManagerObj.Objects.size(), 1u);
    EXPECT_TRUE(ActiveCoins().empty());
    EXPECT_EQ(CountEffects(100), 16);
    EXPECT_EQ(CountEffects(40), 15);
}

// Opened by a bump from below or the basic shot, not by another weapon; it stays solid and opens once.
TEST_F(ItemBlockTest, WhatOpensIt) {
    struct Case {
        const char* What;
        float Y, PrevY, Vy;
        int Weapon;
        bool Opens;
    } cases[] = {
        {"bump from below", 445, 450, -5, -1, true},   {"falling past", 455, 450, 5, -1, false},
        {"rising far below", 470, 475, -5, -1, false}, {"basic shot", -5000, -5000, 0, 0, true},
        {"fire shot", -5000, -5000, 0, 1, false},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.PlayerShots[0]->Active = 0;
        for (Coin* coin : cCharacterManagerObj.Coins) coin->IsActive = 0;
        auto& b = MakeAs<ItemBlock>(164, 400, 400, 0);  // box 380..420
        cPlayer& p = g_Player;
        p.X = p.PrevX = 400;
        p.Y = c.Y;
        p.PrevY = c.PrevY;
        p.Vy = c.Vy;
        p.OnGround = 0;
        if (c.Weapon >= 0) PlayerShot(0, 424, 400, c.Weapon, 1);  // 24 px: the shot's 15 + 10
        b.CheckCollision();
        EXPECT_EQ(b.State == 1, c.Opens) << c.What;
        EXPECT_EQ(ActiveCoins().size(), c.Opens ? 1u : 0u) << c.What;
        b.CheckCollision();
        EXPECT_EQ(ActiveCoins().size(), c.Opens ? 1u : 0u) << c.What;
        EXPECT_EQ(b.IsSolid, 1) << c.What;
    }
}

// Closed blocks show frame 1 (frame 2 for a medal block), open ones frame 0.
TEST_F(ItemBlockTest, Frames) {
    GiveSet(173);
    struct Case {
        int Param, State;
        uint32_t Frame;
    } cases[] = {{0, 0, 1}, {10, 0, 2}, {0, 1, 0}, {10, 1, 0}};
    for (const Case& c : cases) {
        auto& b = MakeAs<ItemBlock>(164, 400, 400, c.Param);
        b.State = c.State;
        ClearDrawQueue();
        b.Draw();
        const auto draws = Atlas(173);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].entry, c.Frame) << c.Param << " " << c.State;
    }
}

// Kind-1 bullets older than 20 frames are swallowed and come back as one 420-frame upward shot (the pool's
// slot of the swallowed one may be the new one's); younger ones and other kinds pass.
TEST_F(ReactiveBlockTest, IcePallSwallowsOlderShots) {
    auto& pall = MakeAs<IcePall>(511, 400, 400);  // box 375..425 x 338..462
    auto& young = EnemyShot(1, 400, 420, 1, 0, 20);
    auto& other = EnemyShot(2, 400, 420, 2, 0, 50);
    // The pool's cursor runs past three busy shots onto slot 0: the swallowed one.
    for (int i : {597, 598, 599}) EnemyShot(i, 5000, 5000, 3, 0, 1);
    cCharacterManagerObj.EnemyBulletCursor = 597;
    auto& old = EnemyShot(0, 430, 420, 1, 0, 21);  // within 10 px of its side
    pall.CheckCollision();
    EXPECT_EQ(Plays(g_SeFreeze), 1);
    EXPECT_EQ(young.IsActive, 1);
    EXPECT_EQ(young.Frame, 20);
    EXPECT_EQ(other.IsActive, 1);
    ASSERT_EQ(old.IsActive, 1);  // the new shot in the same slot
    EXPECT_EQ(old.Frame, 0);
    EXPECT_EQ(old.Dir, 1);
    EXPECT_EQ(old.State, 1);
    EXPECT_FLOAT_EQ(old.X, 400.0f);
    EXPECT_FLOAT_EQ(old.Y, 413.0f);
    EXPECT_FLOAT_EQ(old.Vx, 5.0f);
    EXPECT_FLOAT_EQ(old.RespawnParam, 420.0f);
    EXPECT_GE(old.Angle16, 32768);
    EXPECT_LE(old.Angle16, 65536);
    int active = 0;
    for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets) active += b->IsActive;
    EXPECT_EQ(active, 6);
}

// The heroine's shots with an element hurt the pillar within 10 px of its sides.
TEST_F(ReactiveBlockTest, IcePallTakesShots) {
    EXPECT_FLOAT_EQ(IcePall().MaxHp, 18.0f);  // before the factory's level scaling
    auto& pall = MakeAs<IcePall>(511, 400, 400);
    pall.Hp = 18;
    auto& shot = PlayerShot(0, 449, 400, 1, 4, 15);  // 449 - 15 < 425 + 10
    shot.Damage = 5;
    shot.HitInvincibleTime = 10;
    pall.CheckCollision();
    EXPECT_FLOAT_EQ(pall.Hp, 13.0f);
    EXPECT_EQ(pall.ShotHit, 1);
    EXPECT_EQ(pall.HitElement, 4);
    EXPECT_EQ(pall.Invincible, 10);
    auto& none = PlayerShot(0, 400, 400, 0, 0);
    none.Damage = 5;
    pall.Invincible = 0;
    pall.CheckCollision();
    EXPECT_FLOAT_EQ(pall.Hp, 13.0f);
    EXPECT_EQ(pall.ShotHit, 0);
}

// The chip-look block: the source rectangle by the chip's row; nothing for chips below 1 or from 400.
TEST_F(ReactiveBlockTest, FakeBlockChipRows) {
    struct Case {
        int Chip;
        bool Drawn;
        float X, Y, H;
    } cases[] = {
        {1, true, 60, 0, 40},      {19, true, 1140, 0, 40},    {20, true, 0, 40, 60},
        {125, true, 300, 340, 60}, {239, true, 1140, 640, 60}, {399, true, 1140, 1140, 60},
        {0, false, 0, 0, 0},       {-3, false, 0, 0, 0},       {400, false, 0, 0, 0},
    };
    GiveSet(26, true);
    for (const Case& c : cases) {
        float x = 0, y = 0, w = 0, h = 0;
        EXPECT_EQ(FakeBlockChipRect(c.Chip, x, y, w, h), c.Drawn) << c.Chip;
        auto& b = MakeAs<FakeBlock_Move>(90, 400.5f, 400, c.Chip);
        ClearDrawQueue();
        b.Draw();
        const auto draws = Images(26);
        ASSERT_EQ(draws.size(), c.Drawn ? 1u : 0u) << c.Chip;
        if (!c.Drawn) continue;
        EXPECT_FLOAT_EQ(x, c.X) << c.Chip;
        EXPECT_FLOAT_EQ(y, c.Y) << c.Chip;
        EXPECT_FLOAT_EQ(h, c.H) << c.Chip;
        EXPECT_FLOAT_EQ(draws[0].src.x, c.X) << c.Chip;
        EXPECT_FLOAT_EQ(draws[0].src.h, c.H) << c.Chip;
        EXPECT_FLOAT_EQ(draws[0].dst.x, 370.0f) << c.Chip;
        EXPECT_FLOAT_EQ(draws[0].dst.w, 40.0f) << c.Chip;
    }
}

}  // namespace
