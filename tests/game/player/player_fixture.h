// The heroine's tests: the game fixture in Play with the view at (0, 0), small maps of 40-pixel chips, the
// player's share of the play order as one frame, and a recording sound player for voices and sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input.h"
#include "engine/sound/sound_player.h"
#include "game/camera.h"
#include "game/character_manager.h"
#include "game/effect.h"
#include "game/game_state.h"
#include "game/player/player.h"
#include "game/save_data.h"
#include "tests/support/game_fixture.h"

namespace playertest {

// A sound player that only counts its plays (stands in for the catalogue's players).
class RecordingSound : public SoundPlayer::ISoundPlayer {
public:
    void Release() override {}
    bool IsNull() override { return false; }
    void Play() override { ++Plays; }
    void PlayLoop() override {}
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void FadeInLoop(float) override {}
    void FadeIn(float) override {}
    void FadeOut(float) override {}
    void FadeTo(float, float, float) override {}
    void SetVolume(float) override {}
    void SetFadeLevel(float) override {}
    int GetLoadState() override { return 1; }
    SoundPlayer::eSoundState GetState() override { return SoundPlayer::Stopped; }
    void SetLoopPointSamples(int, int) override {}
    void SetLoopPointSeconds(double, double) override {}
    double GetLengthSeconds() override { return 1.0; }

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

    // The camera and the game state's view rectangle at (x, y).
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

}  // namespace playertest
