// The heroine's tests: the game fixture in Play with the view at (0, 0), small maps of 40-pixel chips, the
// player's share of the play order as one frame, and a recording sound player for voices and sounds; the
// fixture of her shots and casts, and the sprite sets their drawing tests give the recording kit.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/sound/sound_player.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "platform/kit.h"
#include "platform/record/record_image.h"
#include "tests/support/draw_requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/quiet_sound.h"
#include "tests/support/test_atlas.h"

namespace playertest {

// A sound player that only counts its plays (stands in for the catalogue's players).
class RecordingSound : public testsupport::QuietSound {
public:
    void Play() override { ++Plays; }
    int GetLoadState() override { return 1; }

    int Plays = 0;
};

inline int& Hold(eKeySlot key) { return g_ButtonHoldFrames[static_cast<int>(key)]; }

class PlayerFixture : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_GameState.SubState = eGameSubState::Play;
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        SetView(0, 0);
    }

    // Map chips (chip set 0: 40-pixel cells) in row `row` from column c0 to c1, then the edge pass.
    static void Chips(int row, int c0, int c1, int chip = 1) {
        for (int c = c0; c <= c1; ++c) cCharacterManagerObj.CreateMapHitObject(c, row, chip);
        cCharacterManagerObj.UpdateMapHitObjectEdges();
    }

    // The spell of both slots.
    static void Spell(int kind) { g_Player.EquippedMagic[0] = g_Player.EquippedMagic[1] = kind; }

    // Stands her on ground whose top is at y (her centre 30 above it), at rest.
    static void StandAt(float x, float groundTop) {
        cPlayer& p = g_Player;
        p.HalfHeight = 30;
        const int ix = static_cast<int>(x), iy = static_cast<int>(groundTop - 30);
        p.SetPosition(&ix, &iy);
        p.RefreshHitBox();
        p.OnGround = 1;
        p.Vx = p.Vy = 0;
    }

    // The heroine's share of one play frame, in the play order.
    static void Frame() {
        cPlayer& p = g_Player;
        if (!p.Returning) p.UpdateInput();
        p.UpdatePhysics();
        p.ResetContacts();
        p.UpdateCollision();
        p.UpdateHistory();
    }

    // The active effects of a kind, in pool order.
    static std::vector<cEffect*> Effects(int kind) {
        std::vector<cEffect*> found;
        for (cEffect* e : cCharacterManagerObj.Effects) {
            if (e->Active && e->Kind == kind) found.push_back(e);
        }
        return found;
    }

    static int Lives() { return g_SaveData.Lives[g_SaveData.CurrentSlot()]; }
    static int Misses() { return g_SaveData.MissCount[g_SaveData.CurrentSlot()]; }
};

// The shots' tests: every weapon's damage 1.0 and stun 10.0 (as the sample's tables give them), a 4000 x 2000
// map, and the in-game scene (so the objects the shots make go into the stage's list).
class ShotFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        cPlayer& p = g_Player;
        for (int i = 0; i < kMagicTableSize; ++i) {
            p.MagicDamage[i] = 1.0f;
            p.MagicStun[i] = 10.0f;
        }
        g_Map.WidthPx = 4000;
        g_Map.HeightPx = 2000;
        g_Scene = eScene::InGame;
    }
};

// The casts' tests: the shots' fixture with her at (200, 300) in pose 0 (standing, facing right).
class CastFixture : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        cPlayer& p = g_Player;
        p.X = p.PrevX = 200;
        p.Y = p.PrevY = 300;
        p.ActionState = 0;
    }

    // Both slots hold the spell (doubled) or slot 0 only (single), and it is bound.
    static void Equip(int spell, bool doubled) {
        g_Player.EquippedMagic[0] = spell;
        g_Player.EquippedMagic[1] = doubled ? spell : MagicKind::None;
        g_Player.SetMagicAction(spell);
    }

    // One call of the bound action with the Magic counter at `counter`.
    static void Cast(int counter) {
        Hold(eKeySlot::Magic) = counter;
        (g_Player.*g_Player.MagicAction)();
    }

    // The live shots in pool order: all of them, or those of one weapon.
    static std::vector<cPlayerBullet*> Live() {
        std::vector<cPlayerBullet*> found;
        for (cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
            if (s->Active) found.push_back(s);
        }
        return found;
    }
    static std::vector<cPlayerBullet*> Live(int weapon) {
        std::vector<cPlayerBullet*> found;
        for (cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
            if (s->Active && s->Kind == weapon) found.push_back(s);
        }
        return found;
    }
};

// Gives each set one plain 2048 x 3200 picture of the recording kit.
inline void GivePlainSets(std::initializer_list<int> sets) {
    for (int set : sets) g_ImageSets[static_cast<size_t>(set)].handles = {reckit::CreateImage(2048, 3200)};
}

// Gives each set the atlas of the shots' drawing tests: five 64 x 64 entries side by side on one 320 x 64
// recording-kit page.
inline void GiveAtlasSets(std::initializer_list<int> sets) {
    for (int set : sets) testsupport::GiveAtlas(set, testsupport::RowAtlas<5, 64, 64>(), 320, 64);
}

}  // namespace playertest
