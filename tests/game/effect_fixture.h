// Effects on the recording kit: the sheet and atlas image sets the kinds draw from, the global pool, and
// one draw pass over it as the in-game draw pass makes it.
#pragma once

#include <gtest/gtest.h>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "platform/kit.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_atlas.h"

namespace effect_test {

// Sixteen 8 x 8 entries on one 256 x 256 page: enough for every entry number the kinds use.
inline const stAtlasTable& TestAtlas() { return testsupport::RowAtlas<16, 8, 8>(); }

class EffectTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        testsupport::GameFixture::SetUp();
        for (int set : {8, 33, 39, 44, 50, 52, 53, 56, 57})
            g_ImageSets[static_cast<size_t>(set)].handles = {reckit::CreateImage(4096, 4096)};
        for (int set : {68, 72, 75, 76, 77, 78, 80, 81, 82,  83,  84,  85,  86,  87,  88,
                        89, 90, 91, 93, 94, 95, 96, 98, 159, 216, 217, 231, 236, 238, 239})
            testsupport::GiveAtlas(set, TestAtlas(), 256, 256);
        SeedRandom(12345);
    }

    // Spawns through the manager with the given arguments; the effect lands in the slot at the cursor.
    static cEffect* Spawn(int kind, float x = 400, float y = 300, float speed = 0, int angle = 0,
                          int sprite = 0, int alpha = 255, int alphaStep = 0, float scale = 1.0f,
                          float scaleStep = 0, int life = 0) {
        const size_t slot = static_cast<size_t>(cCharacterManagerObj.EffectCursor);
        cCharacterManagerObj.CreateEffect(x, y, kind, speed, angle, sprite, alpha, alphaStep, scale,
                                          scaleStep, life);
        return cCharacterManagerObj.Effects[slot];
    }

    // One drawn frame of the effect pools, as the in-game draw pass makes it: the queue is emptied, then
    // the manager's effect pass runs.
    static void Pass() {
        ClearDrawQueue();
        cCharacterManagerObj.DrawEffects();
    }

    // Runs passes until the effect ends: the frame it ended on, or -1 when it is still active after
    // `frames`. `drawnOnLast` tells whether anything was queued on the last frame run.
    static int RunUntilEnd(const cEffect* e, int frames, bool* drawnOnLast = nullptr) {
        for (int n = 1; n <= frames; ++n) {
            Pass();
            if (drawnOnLast) *drawnOnLast = !g_DrawQueue.empty();
            if (!e->Active) return n;
        }
        return -1;
    }

    // Number of active effects of a kind in the pool.
    static int CountKind(int kind) {
        int n = 0;
        for (const cEffect* e : cCharacterManagerObj.Effects) n += e->Active && e->Kind == kind;
        return n;
    }

    static stImageSet* Set(int slot) { return &g_ImageSets[static_cast<size_t>(slot)]; }
};

}  // namespace effect_test
