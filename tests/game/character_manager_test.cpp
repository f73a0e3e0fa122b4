// The manager's pools as the game start fills them, and the effect spawner's probe.
#include "game/character_manager.h"

#include <gtest/gtest.h>

#include "game/player/player.h"
#include "game/save_data.h"

namespace {

TEST(CharacterManagerPools, GameStartFillsEachPoolWithItsLimitPlusOne) {
    CharacterManager manager;
    manager.FillPools();
    EXPECT_EQ(manager.Effects.size(), 2401u);
    EXPECT_EQ(manager.BackgroundEffects.size(), 301u);
    EXPECT_EQ(manager.PlayerShots.size(), 201u);
    EXPECT_EQ(manager.EnemyBullets.size(), 601u);
    EXPECT_EQ(manager.Coins.size(), 501u);
    EXPECT_EQ(manager.PlayerShots[0]->Life, 999);
    EXPECT_FLOAT_EQ(manager.PlayerShots[0]->Radius, 15.0f);
    EXPECT_TRUE(manager.EnemyBullets[0]->AlwaysActive);
    manager.FillPools();  // a second call adds nothing
    EXPECT_EQ(manager.Effects.size(), 2401u);
    // Empties the effect pool alone; the coins keep their full number.
    manager.ReleaseEffects();
    EXPECT_TRUE(manager.Effects.empty());
    EXPECT_EQ(manager.Coins.size(), 501u);
}

TEST(CharacterManagerEffects, SpawnSkipsBusyEffectsAtMostFourTimesThenRecycles) {
    CharacterManager manager;
    manager.FillPools();
    // Six busy slots reach past the probe's limit. Slot 5 is busy as well, so taking slot 4 shows
    // that the search gives up after four skips and does not look for a free effect.
    for (int i = 0; i < 6; ++i) manager.Effects[static_cast<size_t>(i)]->Active = 1;
    manager.CreateEffect(10.0f, 20.0f, 5, 1.5f, 16384, 0x12345, 200, -4, 1.0f, 0.0f, 30);
    // Slots 0-3 are stepped over, slot 4 is busy too but taken.
    const cEffect& e = *manager.Effects[4];
    EXPECT_EQ(e.Kind, 5);
    EXPECT_FLOAT_EQ(e.X, 10.0f);
    EXPECT_FLOAT_EQ(e.Angle, 16384.0f);
    // Sprite keeps only the low 16 bits of the argument, 0x12345 becoming 0x2345, while Value2
    // holds the whole number as a float.
    EXPECT_EQ(e.Sprite, 0x2345);
    EXPECT_FLOAT_EQ(e.Value2, static_cast<float>(0x12345));
    EXPECT_EQ(e.WindowHalfWidth, 40);
    EXPECT_EQ(e.Keep, 0);
    // The cursor ends one past the slot taken, not one past where the search began.
    EXPECT_EQ(manager.EffectCursor, 5);
}

TEST(CharacterManagerEffects, KeptKindsAreMarkedAndTheCursorWrapsBeforeTheLastEffect) {
    CharacterManager manager;
    manager.FillPools();
    // On the last index the cursor uses, the spawn fills that slot and returns the cursor to 0, so
    // the pool's one extra effect is passed over.
    manager.EffectCursor = CharacterManager::EffectLimit - 1;
    manager.CreateEffect(0, 0, 141, 0, 0, 0, 255, 0, 1.0f, 0, 10);
    EXPECT_EQ(manager.Effects[CharacterManager::EffectLimit - 1]->Keep, 1);
    EXPECT_EQ(manager.EffectCursor, 0);
}

TEST(NewGamePlayer, StartsAtLevelOneWithTheBallSpellAndFullHp) {
    // Every field starts away from its new-game value. MaxHp is set to 5 because the reset fills
    // Hp up to the maximum it finds: 1 becomes 5.
    g_Player.Level = 7;
    g_Player.AttackPower = 33.0f;
    g_Player.Exp = 500;
    g_Player.EquippedMagic[1] = 3;
    g_Player.MaxHp = 5;
    g_Player.Hp = 1;
    // The current slot picks which miss count is cleared, here entry 1.
    g_SaveData.Slot = 1;
    g_SaveData.MissCount[1] = 9;
    ResetPlayerForNewGame();
    EXPECT_EQ(g_Player.Level, 1);
    EXPECT_FLOAT_EQ(g_Player.AttackPower, 10.0f);
    EXPECT_EQ(g_Player.Exp, 0u);
    EXPECT_EQ(g_Player.NextLevelExp, 10);
    EXPECT_EQ(g_Player.EquippedMagic[0], 8);
    EXPECT_EQ(g_Player.EquippedMagic[1], 8);
    EXPECT_EQ(g_Player.Hp, 5);
    EXPECT_EQ(g_SaveData.MissCount[1], 0);
    // g_SaveData outlives this test and no fixture resets it here, so the slot is put back to 0 by
    // hand.
    g_SaveData.Slot = 0;
}

}  // namespace
