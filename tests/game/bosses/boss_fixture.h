// Shared pieces of the boss tests on the recording kit: a boss of the base class alone, the HUD sheet and a
// font that records its texts, and counters over what a step made (effects, coins, objects).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/items/coin.h"
#include "game/scene/game_state.h"
#include "tests/game/hud_fixture.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/game_fixture.h"

namespace bosstest {

// The base class with nothing of a boss class on top: a stage object in the boss slot's place.
class PlainBoss : public cBossBase {
public:
    void Act() override {}
    void Draw() override {}
};

// Coins of the pool in flight.
inline int ActiveCoins() {
    int n = 0;
    for (const Coin* c : cCharacterManagerObj.Coins) n += c->IsActive ? 1 : 0;
    return n;
}

// The queued atlas requests of one image set, in queueing order.
inline std::vector<stDrawRequest> AtlasRequests(int slot) {
    std::vector<stDrawRequest> out;
    for (const stDrawRequest& r : g_DrawQueue) {
        if (r.kind == eDrawRequestKind::Atlas && r.set == &g_ImageSets[static_cast<size_t>(slot)])
            out.push_back(r);
    }
    return out;
}

class BossFixture : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        for (int set : {79, 80, 100, 222}) {
            stImageSet& s = g_ImageSets[static_cast<size_t>(set)];
            s.atlas = &hud_test::TestAtlas();
            s.pageHandles = {reckit::CreateImage(256, 256)};
            for (const stAtlasRect& r : hud_test::TestAtlas().rects)
                s.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, s.pageHandles[0]));
        }
        InitFontSlots();
        g_FontSlots[0] = new hud_test::RecordingFont(&Texts);
    }
    void TearDown() override {
        ReleaseFontSlots();
        GameFixture::TearDown();
    }

    std::vector<hud_test::TextDraw> Texts;
};

}  // namespace bosstest
