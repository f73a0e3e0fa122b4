// The HUD and menu tests on the recording kit: the sheets and atlas sets they draw from, fonts that record
// their texts, menu sounds that count their plays, and finders over the queued draws.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/sound_catalogue.h"
#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "engine/sound/sound_player.h"
#include "platform/kit.h"
#include "platform/kit_sound.h"
#include "platform/record/record_image.h"
#include "platform/record/record_sound.h"
#include "tests/support/draw_requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_atlas.h"

namespace hud_test {

// Fifty 8 x 8 entries on one page: enough for every entry number the HUD and the menus use (spells to 41).
inline const stAtlasTable& TestAtlas() {
    static const stAtlasTable table = [] {
        stAtlasTable t;
        for (int i = 0; i < 50; ++i)
            t.rects.push_back({static_cast<uint16_t>(8 * (i % 32)), static_cast<uint16_t>(8 * (i / 32)), 8, 8,
                               0, 0, 8, 8, 0});
        t.pages = {"img/test-0.png"};
        return t;
    }();
    return table;
}

// One text drawn through a font slot.
struct TextDraw {
    std::u16string text;
    int x, y;
    uint16_t priority;
    uint32_t colour;
};

// A font that records its proportional texts instead of queueing glyphs.
class RecordingFont : public Vorlen::CFontSprite2D {
public:
    explicit RecordingFont(std::vector<TextDraw>* out) : m_Out(out) {}
    void DrawStringProportional(const char16_t* text, int x, int y, uint16_t priority,
                                stColor colour) override {
        m_Out->push_back({text, x, y, priority, colour.argb});
    }

private:
    std::vector<TextDraw>* m_Out;
};

// A menu sound whose plays the test counts (a player over a recording-kit handle).
struct CountedSound {
    SoundPlayer::ISoundPlayer** global;
    int handle = -1;
    int Plays() const {
        const reckit::SoundHandleState* s = reckit::FindSound(handle);
        return s ? s->plays : -1;
    }
};

class HudFixture : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int set : {3, 44, 45, 53, 57})
            g_ImageSets[static_cast<size_t>(set)].handles = {reckit::CreateImage(4096, 4096)};
        for (int set = 224; set <= 233; ++set) testsupport::GiveAtlas(set, TestAtlas(), 256, 256);
        InitFontSlots();
        g_FontSlots[0] = new RecordingFont(&m_Slot0Texts);
        g_FontSlots[5] = new RecordingFont(&m_Slot5Texts);
        for (SoundPlayer::ISoundPlayer** global :
             {&g_SeMenufocus, &g_SeMenucancel, &g_SeMenudecide, &g_SeSecretmoon}) {
            CountedSound sound{global};
            sound.handle = LoadSoundHandle("SE/test.wav");
            *global = new SoundPlayer::CSoundPlayer(nullptr, sound.handle);
            m_Sounds.push_back(sound);
        }
    }
    void TearDown() override {
        for (CountedSound& sound : m_Sounds) {
            (*sound.global)->Release();
            *sound.global = nullptr;
        }
        ReleaseFontSlots();
        GameFixture::TearDown();
    }

    int Plays(SoundPlayer::ISoundPlayer* global) const {
        for (const CountedSound& sound : m_Sounds)
            if (*sound.global == global) return sound.Plays();
        return -1;
    }

    static stImageSet* Set(int slot) { return &g_ImageSets[static_cast<size_t>(slot)]; }

    // The queued requests of one image set (and kind), in queueing order.
    static std::vector<stDrawRequest> Requests(int slot, eDrawRequestKind kind) {
        return testsupport::RequestsOf(slot, kind);
    }
    static std::vector<stDrawRequest> Images(int slot) { return Requests(slot, eDrawRequestKind::Image); }
    static std::vector<stDrawRequest> Atlas(int slot) { return Requests(slot, eDrawRequestKind::Atlas); }
    static std::vector<stDrawRequest> Gauges() { return Requests(44, eDrawRequestKind::Gauge); }
    // The atlas requests of one entry of a set.
    static std::vector<stDrawRequest> Entry(int slot, uint32_t entry) {
        std::vector<stDrawRequest> out;
        for (const stDrawRequest& r : Atlas(slot))
            if (r.entry == entry) out.push_back(r);
        return out;
    }

    std::vector<TextDraw> m_Slot0Texts, m_Slot5Texts;
    std::vector<CountedSound> m_Sounds;
};

// Checks an Image request's source and destination rectangles.
inline void ExpectRects(const stDrawRequest& r, stRect src, stRect dst) {
    EXPECT_FLOAT_EQ(r.src.x, src.x);
    EXPECT_FLOAT_EQ(r.src.y, src.y);
    EXPECT_FLOAT_EQ(r.src.w, src.w);
    EXPECT_FLOAT_EQ(r.src.h, src.h);
    EXPECT_FLOAT_EQ(r.dst.x, dst.x);
    EXPECT_FLOAT_EQ(r.dst.y, dst.y);
    EXPECT_FLOAT_EQ(r.dst.w, dst.w);
    EXPECT_FLOAT_EQ(r.dst.h, dst.h);
}

}  // namespace hud_test
