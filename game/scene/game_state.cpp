// The game state's own steps: the checkpoint save, the gravity flip, the timed switches, the per-stage
// index, and the loads of the in-game pictures and the boss sets. The frame and the stage start and change
// are in game/scene/game_state_frame.cpp and game/scene/game_state_stage_flow.cpp.
#include "game/scene/game_state.h"

#include <cstdint>

#include "assets/asset_loader.h"
#include "assets/sound_catalogue.h"
#include "assets/sound_catalogue_sets.h"
#include "frontend/achievements.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/gimmicks/switches.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"

// Carries out the state changes a running stage asks for outside its frame loop: recording a
// checkpoint, flipping gravity, expiring timed blocks and requesting assets. A checkpoint copies
// live values into Checkpoint fields here and in the player, camera and stage globals, and marks
// collected moons in the save slot. Gravity and block changes work directly on the shared object
// lists and the block grid. The loaders clear StageImagesReady, which makes cGameState::Update
// return early until the image lists are in.
cGameState g_GameState;
bool g_InGameSoundsCreated = false;

namespace {

constexpr int kAppearBlockKind = 129;
constexpr int kHiddenBlockKind = 130;

}  // namespace

// Flattens world and stage into one index below 200: world 6 stage 8 gives 68. Only the combined
// index is checked, so world 1 stage 12 gives 22, the same as world 2 stage 2. The 64-bit product
// keeps huge inputs from overflowing before the check; callers must handle -1.
int StageTableIndex(int world, int stage) {
    const int64_t index = static_cast<int64_t>(world) * 10 + stage;
    return index >= 0 && index < 200 ? static_cast<int>(index) : -1;
}

cGameState::cGameState() { ResetBalloonBar(); }

void cGameState::ResetBalloonBar() {
    BalloonBarY = 730;
    SpeakerTurn = 0;
    for (stSpeakerPlate& plate : SpeakerPlates) {
        plate.X = 0;
        plate.Y = 760;
        plate.Stretch = 70;
        plate.Red = plate.Green = plate.Blue = 64;
        plate.Alpha = plate.Fade = plate.Kind = 0;
    }
}

void cGameState::SaveCheckpoint(float x, float y) {
    SpawnEffect({.x = x, .y = y, .kind = EffectKind::ExpandingRing, .speed = 50, .sprite = 5, .alpha = 60});
    PlayNamedSound(g_SeSecretmoon);
    if (SubState == eGameSubState::Play) g_Player.PlayVoice(7);

    CheckpointHazardLevel = HazardLevel;
    g_AutoScrollCheckpoint = g_AutoScroll;
    g_Stage.CheckpointArea = g_Stage.AreaNumber;
    CheckpointGravity = GravitySign;
    g_Camera.MarkCheckpoint(g_Camera.X, g_Camera.Y);
    g_Player.SetCheckpoint(x, y);
    CheckpointActive = 1;
    CheckpointStage = g_StageSelect.Stage;

    const int slot = g_SaveData.CurrentSlot();
    if (g_GlobalSave.EnjoyMode == 1 && g_Player.Hp <= g_SaveData.MaxHp[slot]) g_Player.Heal(6);

    // Flags are only ever raised here, so a moon saved on an earlier visit survives a run that did
    // not pick it up.
    if (auto* moons = StageTableEntry(g_SaveData.MoonFlags[slot], g_StageSelect.World, g_StageSelect.Stage)) {
        for (int i = 0; i < 3; ++i) {
            if (MoonsTaken[i] >= 1) (*moons)[i] = 1;
        }
    }

    // The last object of a colour in list order wins; a colour with no object keeps its value.
    for (const auto& object : cCharacterManagerObj.Objects) {
        for (int i = 0; i < 3; ++i) {
            if (InColorGroup(*object, static_cast<float>(i))) CheckpointColorSwitches[i] = object->Param;
        }
    }
    CheckStarShardAchievements();
}

// Drops moons picked up in this run but keeps saved ones. Values above 1 survive the reset unless
// the save overrides them: {1, 2, 0} with saved {0, 0, 1} becomes {0, 2, 1}. With no save entry
// for the stage, only the reset applies.
void cGameState::RollBackMoonsToSave() {
    const int* saved = nullptr;
    if (auto* moons = StageTableEntry(g_SaveData.MoonFlags[g_SaveData.CurrentSlot()], g_StageSelect.World,
                                      g_StageSelect.Stage)) {
        saved = *moons;
    }
    for (int i = 0; i < 3; ++i) {
        int& moon = MoonsTaken[i];
        if (moon <= 1) moon = 0;
        if (saved != nullptr && saved[i] != 0) moon = 1;
    }
}

void cGameState::SetGravitySign(int sign) {
    if (sign != 1 && sign != -1) return;
    GravitySign = sign;
    for (const auto& chip : cCharacterManagerObj.MapHitObjects) {
        // The half height is refreshed by each draw of the chip; a chip never drawn yet (0) would collapse
        // to a line, so it takes its full half size.
        const float h = static_cast<float>(chip->DrawHalfHeight > 0 ? chip->DrawHalfHeight : chip->HalfSize);
        // Edges are rebuilt from the centre, not swapped, so repeating a sign is harmless to them.
        // With Y 100 and h 20, sign 1 gives Top 80 and Bottom 120; sign -1 gives Top 120 and
        // Bottom 80, so Top is then the larger value.
        chip->Top = chip->Y - h * static_cast<float>(sign);
        chip->Bottom = chip->Y + h * static_cast<float>(sign);
    }
    SpawnEffect({.x = ViewCenterX, .y = ViewCenterY, .kind = EffectKind::GravityFlip});
    for (cPlayerBullet* shot : cCharacterManagerObj.PlayerShots) {
        // Unlike the edges, this turn is relative: every accepted call adds it again, even when
        // the sign is unchanged.
        if (shot->Kind == 0 || shot->Kind == 41) shot->Angle += 32768;
    }
}

// UpdatePlay calls this during hit stop too, so the timers keep running then. Time stop freezes
// them, and slow motion skips even SlowFrames values, halving their speed.
void cGameState::UpdateTimedBlocks() {
    if (TimeStopFrames > 0) return;
    if (SlowFrames > 0 && SlowFrames % 2 == 0) return;
    // The decrement runs only above 0, so expiry fires once, on the step from 1 to 0, and an idle
    // timer stays at 0.
    if (AppearBlockTimer > 0 && --AppearBlockTimer == 0) {
        for (const auto& object : cCharacterManagerObj.Objects) {
            if (object->Kind != kAppearBlockKind) continue;
            object->Param = 0;
            SetGridCell(BlockGridCell(object->DrawX), BlockGridCell(object->DrawY), eGridCell::Empty);
            SpawnEffect({.x = object->DrawX, .y = object->DrawY, .kind = EffectKind::FlashRing, .angle = 1});
        }
    }
    if (HiddenBlockTimer > 0 && --HiddenBlockTimer == 0) {
        for (const auto& object : cCharacterManagerObj.Objects) {
            if (object->Kind != kHiddenBlockKind) continue;
            // The reverse of the appearing blocks: when this timer ends, the cell turns solid
            // again.
            SetGridCell(BlockGridCell(object->DrawX), BlockGridCell(object->DrawY), eGridCell::Solid);
            object->Param = 0;
        }
    }
}

void LoadGameResources() {
    g_GameState.StageImagesReady = false;
    RequestGameImages(g_GameState.StageLoadList);
    if (!g_InGameSoundsCreated) {
        CreateInGameSoundPlayers(g_GameState.VoiceLoadList);
        g_InGameSoundsCreated = true;
    }
}

namespace {

// Once per run, hold the stage until the set's sprites are in.
void LoadBossSetOnce(cGameState& state, uint8_t& loadedFlag, eBossSet set) {
    if (loadedFlag) return;
    // Update reopens this gate by polling StageLoadList and the stage select's list, not
    // VoiceLoadList, so play can resume before the voices have finished loading.
    state.StageImagesReady = false;
    loadedFlag = 1;
    RequestBossSet(set, state.StageLoadList, state.VoiceLoadList);
}

}  // namespace

void cGameState::LoadMarinVoices() { LoadBossSetOnce(*this, MarinSetLoaded, eBossSet::Marin); }
void cGameState::LoadAquaVoices() { LoadBossSetOnce(*this, AquaSetLoaded, eBossSet::Aqua); }
void cGameState::LoadLamdaeVoices() { LoadBossSetOnce(*this, LamdaeSetLoaded, eBossSet::Lamdae); }
void cGameState::LoadCoelaVoices() { LoadBossSetOnce(*this, CoelaSetLoaded, eBossSet::Coela); }
