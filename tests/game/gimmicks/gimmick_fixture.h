// The gimmick tests' fixture on the recording kit: play in the in-game scene with the view at (0, 0), the
// sounds the gimmicks play counted, atlas sets and fonts that record what is drawn, and a heroine whose
// box and flags a test sets by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/game/hud_fixture.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/draw_requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_atlas.h"

namespace gimmicktest {

using playertest::RecordingSound;

inline int& Hold(eKeySlot key) { return g_ButtonHoldFrames[static_cast<int>(key)]; }

class GimmickFixture : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;  // the factory keeps objects only in play
        g_GameState.SubState = eGameSubState::Play;
        SetView(0, 0);
        for (SoundPlayer::ISoundPlayer** global : {&g_SeDooropen, &g_SeUIConfirmMajor, &g_SeSecretmoon}) {
            m_Sounds.push_back({global, std::make_unique<RecordingSound>()});
            *global = m_Sounds.back().second.get();
        }
        InitFontSlots();
        g_FontSlots[0] = new hud_test::RecordingFont(&m_Texts);
    }
    void TearDown() override {
        for (auto& sound : m_Sounds) *sound.first = nullptr;
        ReleaseFontSlots();
        GameFixture::TearDown();
    }

    // Gives image set `slot` the test atlas (fifty 8 x 8 entries) or, with plain, one large picture.
    static void GiveSet(int slot, bool plain = false) {
        stImageSet& s = g_ImageSets[static_cast<size_t>(slot)];
        if (plain) {
            s.handles = {reckit::CreateImage(4096, 4096)};
            return;
        }
        testsupport::GiveAtlas(slot, hud_test::TestAtlas(), 256, 256);
    }

    int Plays(SoundPlayer::ISoundPlayer* global) const {
        for (const auto& sound : m_Sounds)
            if (sound.second.get() == global) return sound.second->Plays;
        return -1;
    }

    // Makes one object through the factory at (x, y) with the spawn values in the factory's order and
    // returns it.
    static cEnemyObjectBase& Make(int type, float x, float y, int param = 0, float vx = 0, float angle = 0,
                                  float param2 = 0, int d = 0, int a = 0, float g = 0,
                                  float startActive = 0) {
        return *testsupport::Spawn({.x = x,
                                    .y = y,
                                    .type = type,
                                    .param = param,
                                    .speed = vx,
                                    .angle = angle,
                                    .param2 = param2,
                                    .paramD = d,
                                    .paramA = a,
                                    .paramG = g,
                                    .startActive = startActive});
    }

    // The heroine's box, by hand: left, right, top (the edge against gravity) and bottom, with her centre
    // between them.
    static void PlayerBox(float left, float right, float top, float bottom, bool onGround = true) {
        cPlayer& p = g_Player;
        p.BoxLeft = left;
        p.BoxRight = right;
        p.BoxTop = top;
        p.BoxBottom = bottom;
        p.X = p.PrevX = (left + right) / 2;
        p.Y = p.PrevY = (top + bottom) / 2;
        p.OnGround = onGround ? 1 : 0;
    }

    // The queued atlas requests of a set, in order.
    static std::vector<stDrawRequest> Atlas(int slot) {
        return testsupport::RequestsOf(slot, eDrawRequestKind::Atlas);
    }
    // The queued image requests of a set, in order.
    static std::vector<stDrawRequest> Images(int slot) {
        return testsupport::RequestsOf(slot, eDrawRequestKind::Image);
    }

    static int CountObjects(int kind) {
        int n = 0;
        for (const auto& o : cCharacterManagerObj.Objects) n += o->Kind == kind && !o->IsDead;
        return n;
    }
    static int CountEffects(int kind) {
        int n = 0;
        for (const cEffect* e : cCharacterManagerObj.Effects) n += e->Active && e->Kind == kind;
        return n;
    }

    std::vector<hud_test::TextDraw> m_Texts;
    std::vector<std::pair<SoundPlayer::ISoundPlayer**, std::unique_ptr<RecordingSound>>> m_Sounds;
};

}  // namespace gimmicktest
