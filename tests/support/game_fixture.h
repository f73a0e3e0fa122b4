// The one starting point of unit-test fixtures on the recording kit: the kit and every game global put back
// to their start before (and after) each test, so no test sees what an earlier one left behind.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/input.h"
#include "engine/resource/resource_cache.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/wipe_manager.h"
#include "frontend/shop_manager.h"
#include "frontend/stage_select.h"
#include "frontend/title.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/object_spawn.h"
#include "game/core/object_types.h"
#include "game/enemies/enemy_bullet.h"
#include "game/items/coin.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "game/save/save_folder.h"
#include "game/save/save_snapshot.h"
#include "game/scene/game_state.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "platform/record/record_kit.h"
#include "scenario/adv_manager.h"
#include "scenario/draw_effect_object.h"
#include "tests/support/talk_recorder.h"

namespace testsupport {

// Replaces every object of a pool with a new one in its default state (pooled objects are not copyable).
template <class T>
void RenewPool(std::vector<T*>& pool) {
    for (T*& object : pool) {
        delete object;
        object = new T();
    }
}

// Every game global back to its start, in one place. A later global adds ONE line here, in the group of
// its layer, assigning a freshly constructed value (or calling the reset its owner provides), and then
// needs no reset in any test: a fixture derives from GameFixture (or calls ResetGameGlobals) and sets only
// what its own cases need on top. Links filled by the app (g_SaveLinks, g_FrameEndHook) and the save
// folder are not reset: the tests that use them set them.
inline void ResetGameGlobals() {
    reckit::ResetAll();
    // engine
    Vorlen::Resource::ClearResourceCache();
    g_ImageSetCount = 280;  // the table size start-up gives it
    g_ImageSets.assign(static_cast<size_t>(g_ImageSetCount), stImageSet{});
    ClearDrawQueue();
    g_TransColor = 0;
    ResetPicturesForPlay();
    g_Scene = eScene::UpdatePrompt;
    g_ClearColor = 0xFF000000u;
    g_Input = stInputState{};
    for (int& direction : g_InputDirection) direction = -1;
    for (int& frames : g_ButtonHoldFrames) frames = 0;
    cWipeManagerObj = cWipeManager{};
    // game
    g_GameState = cGameState{};
    g_InGameSoundsCreated = false;
    g_Stage = cStage{};
    g_Map = cMapBase{};
    g_Player = cPlayer{};
    g_NewGameMagic[0] = g_NewGameMagic[1] = MagicKind::Ball;
    g_SaveData = CSaveData{};
    g_GlobalSave = CGlobalSaveData{};
    g_ResultSaveData = stResultSaveData{};
    ResetSaveFailureNoticeForTests();
    ForgetSaveFolderFilesForTests();
    ResetSaveSnapshotForTests();
    g_Camera = cCamera{};
    g_AutoScroll = cAutoScroll{};
    g_AutoScrollCheckpoint = cAutoScroll{};
    g_Boss.reset();
    g_SoundCooldown = cSoundCooldown{};
    // The object manager keeps its pools (filled once, as at game start); every pooled object starts over.
    CharacterManager& objects = cCharacterManagerObj;
    objects.FillPools();
    RenewPool(objects.Effects);
    RenewPool(objects.BackgroundEffects);
    RenewPool(objects.EnemyBullets);
    RenewPool(objects.PlayerShots);
    RenewPool(objects.Coins);
    objects.Objects.clear();
    objects.MapHitObjects.clear();
    objects.ChipGrid = cMapChipGrid{};  // the next test's chips may reuse the list's storage
    objects.WorldMapObjects.clear();
    objects.NextObjectId = 0;
    objects.ObjectLimitLogged = false;
    objects.EffectCursor = objects.BackgroundEffectCursor = objects.EnemyBulletCursor = 0;
    objects.PlayerShotCursor = objects.CoinCursor = 0;
    // assets
    g_StageBackground = cStageBackground{};
    // frontend
    g_Title = cTitleScene{};
    g_StageSelect = cStageSelect{};
    g_ShopManager = cShopManager{};
    // scenario
    ADVManager::ResetInstance();
    StartLoopStepCount();
    Talks() = TalkRecorder{};
    ADVManager::SetObserver(&Talks());
}

// Makes one object through the factory's named entry (SpawnObject), as a stage or a spawning object does, and
// returns it: the boss in the slot for a boss id, else the object the call appended to the list the scene
// fills (Objects in play, WorldMapObjects on the title and the stage select); null when it made none (an id
// without a class, a coin of the pool, a balloon while one is open, a scene that keeps nothing).
inline cEnemyObjectBase* Spawn(const stObjectSpawn& spawn, CharacterManager& manager = cCharacterManagerObj) {
    const size_t objects = manager.Objects.size();
    const size_t worldMapObjects = manager.WorldMapObjects.size();
    manager.SpawnObject(spawn);
    if (FindObjectType(spawn.type).Makes == eObjectMakes::Boss) return g_Boss.get();
    if (manager.Objects.size() > objects) return manager.Objects.back().get();
    if (manager.WorldMapObjects.size() > worldMapObjects) return manager.WorldMapObjects.back().get();
    return nullptr;
}

// Base of the fixtures of game logic on the recording kit.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }

    // The camera and the game state's view rectangle (1280 x 720) at (x, y), as a play frame leaves them.
    static void SetView(float x, float y) {
        g_Camera.X = x;
        g_Camera.Y = y;
        g_GameState.ViewLeft = x;
        g_GameState.ViewRight = x + 1280;
        g_GameState.ViewTop = y;
        g_GameState.ViewBottom = y + 720;
        g_GameState.ViewCenterX = x + 640;
        g_GameState.ViewCenterY = y + 360;
    }
};

}  // namespace testsupport
