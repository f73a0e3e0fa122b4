// Talk-scene drawables: delete countdowns, colour helpers, finishing and baking effects, effects added
// later, groups and what each kind asks the back ends to draw.
#include "scenario/draw_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenario/adv_allocator.h"
#include "scenario/draw_effect.h"
#include "scenario/image_draw_object.h"
#include "scenario/null_draw_object.h"
#include "scenario/string_draw_object.h"
#include "scenario/text_draw_object.h"
#include "tests/scenario/recording_layers.h"

namespace {

std::shared_ptr<NullDrawObject> At(float x, float y, uint32_t colour = 0xFFFFFFFFu) {
    auto d = MakeADVShared<NullDrawObject>();
    d->Base = CADVRect(x, y, 10, 10);
    d->BaseColor = colour;
    return d;
}

TEST(DrawObject, StartsFromTheBaseDefaults) {
    const NullDrawObject d;
    EXPECT_FALSE(d.Deleted);
    EXPECT_EQ(d.Count, 0u);
    EXPECT_EQ(d.EndFrame, 0u);
    EXPECT_FALSE(d.Finalize);
    // In this field -1 stands for no deletion pending, which is not what SetDelete(-1) asks for: a
    // count of zero or less deletes at once.
    EXPECT_EQ(d.DeleteCountdown, -1);
    EXPECT_EQ(d.Effects, nullptr);
    EXPECT_EQ(d.PersistentEffects, nullptr);
    EXPECT_EQ(d.CurrentColor, 0xFFFFFFFFu);
    EXPECT_EQ(d.BaseColor, 0xFFFFFFFFu);
}

TEST(DrawObject, SetDeleteCountsUpdates) {
    struct Case {
        int32_t n;
        int deletedAfterUpdates;  // 0: at once
    } cases[] = {{3, 3}, {1, 1}, {0, 0}, {-1, 0}, {-100, 0}};
    for (const Case& c : cases) {
        auto d = At(0, 0);
        d->SetDelete(c.n);
        int updates = 0;
        // The limit of ten ends the loop for a drawable that is never deleted, so it fails the
        // comparison instead of hanging the run.
        while (!d->Deleted && updates < 10) {
            d->Update(false);
            ++updates;
        }
        EXPECT_EQ(updates, c.deletedAfterUpdates) << "SetDelete(" << c.n << ")";
    }
}

TEST(DrawObject, AlphaAndColourHelpers) {
    auto d = At(0, 0, 0xFFFF0000u);
    // SetAlpha replaces only the top byte: 128 is 0x80, so 0xFFFF0000 becomes 0x80FF0000 and the
    // red stays.
    d->SetAlpha(128);
    EXPECT_EQ(d->GetColor(), 0x80FF0000u);
    EXPECT_EQ(d->GetAlpha(), 128);
    struct Case {
        const char* text;
        uint32_t want;
    } cases[] = {
        {"0x80FFFFFF", 0x80FFFFFFu},  // half-transparent white
        {"255", 0x000000FFu},         // decimal: alpha 0, invisible
        {"white", 0u},                // no number
        {"", 0u},
    };
    for (const Case& c : cases) {
        d->SetColor(c.text);
        EXPECT_EQ(d->GetColor(), c.want) << c.text;
    }
}

TEST(DrawObject, SetFinalMidFadeBakesTheEndState) {
    DrawEffect e;
    e.alpha(0, 10, -200, 0);  // -20 a frame
    auto d = At(0, 0);
    d->SetDrawEffect(e);
    // Update works out the frame equal to Count and then raises Count, so five updates cover
    // frames 0 to 4 and the fade has taken off 4 * 20 = 80.
    for (int i = 0; i < 5; ++i) d->Update(false);
    EXPECT_EQ(d->CurrentColor >> 24, 255u - 80u);  // frame 4
    d->SetFinal();
    d->Update(false);
    EXPECT_EQ(d->CurrentColor >> 24, 55u);  // 255 - 200
    EXPECT_EQ(d->BaseColor >> 24, 55u);
    EXPECT_EQ(d->Effects, nullptr);
    // Once baked, the step must be gone from Effects: applied again to the baked alpha of 55, it
    // would lower it further.
    d->Update(false);
    EXPECT_EQ(d->CurrentColor >> 24, 55u);
}

TEST(DrawObject, FinishFlagJumpsToTheEnd) {
    DrawEffect e;
    e.move(0, 30, 60, 0, 0);
    auto d = At(10, 0);
    d->SetDrawEffect(e);
    d->Update(false);
    // The flag gives the end state in this very call, 10 + 60 = 70, although only frame 1 of 30 is
    // due.
    d->Update(true);
    EXPECT_EQ(d->Current.p.Px, 70);
    EXPECT_EQ(d->Base.p.Px, 70);
}

// The steps run in order of end frame and alpha is held within 0 to 255 after each one. The base
// alpha 0x40 is 64: the step at frame 0 gives 64 - 255, held at 0, and from frame 10 the other
// gives 0 + 255 = 255. Without the limit between them the result would be 64 again, and in the
// order of appending it would be 0.
TEST(DrawObject, HiddenUntilFrameTenThenOpaqueWhateverItsAlpha) {
    DrawEffect e;
    e.alpha(10, 0, 255, 0);  // appended first, sorted after the other by end frame
    e.alpha(0, 0, -255, 0);
    auto d = At(0, 0, 0x40FFFFFFu);
    d->SetDrawEffect(e);
    EXPECT_EQ(d->EndFrame, 10u);
    for (int f = 0; f < 14; ++f) {
        d->Update(false);
        EXPECT_EQ(d->CurrentColor >> 24, f < 10 ? 0u : 255u) << "frame " << f;
    }
    EXPECT_EQ(d->BaseColor, 0xFFFFFFFFu);
    EXPECT_EQ(d->Effects, nullptr);
}

TEST(DrawObject, AddDrawEffectAfterTheListWasDroppedKeepsCount) {
    DrawEffect first;
    first.move(0, 2, 10, 0, 0);
    auto d = At(100, 0);
    d->SetDrawEffect(first);
    for (int i = 0; i < 3; ++i) d->Update(false);  // frame 2 = EndFrame: baked at 110, list dropped
    ASSERT_EQ(d->Effects, nullptr);
    EXPECT_EQ(d->Base.p.Px, 110);
    DrawEffect late;
    late.move(1, 1, 5, 0, 0);  // ends at frame 2, already past
    // AddDrawEffect leaves Count alone, whereas SetDrawEffect starts it at 0 again. With Count at
    // 3, a step ending at frame 2 shows its full 5 from the first update: 110 + 5 = 115.
    d->AddDrawEffect(late);
    EXPECT_EQ(d->Count, 3u);
    for (int i = 0; i < 5; ++i) {
        d->Update(false);
        EXPECT_EQ(d->Current.p.Px, 115) << "the end state at once";
    }
    // Count never meets EndFrame (2) again: the step is never baked and the list stays.
    EXPECT_EQ(d->Base.p.Px, 110);
    EXPECT_NE(d->Effects, nullptr);
}

TEST(DrawObject, ClearEffectDropsBothListsAndRestartsCount) {
    DrawEffect e;
    e.move(0, 10, 10, 0, 0);
    e.movePersistent(0, 10, 10, 0, 0);
    auto d = At(0, 0);
    d->SetDrawEffect(e);
    // Four updates stop at frame 3 of a move that ends at frame 10, so the lists are still there
    // and it is ClearEffect that drops them.
    for (int i = 0; i < 4; ++i) d->Update(false);
    d->ClearEffect();
    EXPECT_EQ(d->Effects, nullptr);
    EXPECT_EQ(d->PersistentEffects, nullptr);
    EXPECT_EQ(d->Count, 0u);
    // EndFrame keeps its old value, so it does not tell whether a drawable still has steps.
    EXPECT_EQ(d->EndFrame, 10u);
}

TEST(DrawObject, PersistentStepsRunAfterTheNormalOnesAndNeverFinish) {
    DrawEffect e;
    e.move(0, 2, 10, 0, 0);
    e.movePersistent(2, 4, 40, 0, 0);  // 10 a frame from frame 2, never shown at its end
    auto d = At(0, 0);
    d->SetDrawEffect(e);
    // One value for each frame from 0. The normal move gives 5 a frame and is baked at 10 in frame
    // 2; the persistent one then adds 10 a frame and does not stop at its own end, frame 6, where
    // it has added 40: frame 7 shows 60.
    const float want[] = {0, 5, 10, 20, 30, 40, 50, 60};
    for (float w : want) {
        d->Update(false);
        EXPECT_EQ(d->Current.p.Px, w);
    }
    EXPECT_EQ(d->Base.p.Px, 10) << "only the normal step was baked";
}

// ---- Groups ----

TEST(DrawObjectGroups, SetPosKeepsTheChildrensOffsets) {
    auto group = MakeADVShared<MultiDrawObject>(CADVPoint(10, 20));
    auto a = At(1, 2), b = At(5, 0);
    group->AddChild(a);  // moved by the group's position: (11, 22)
    group->AddChild(b);  // (15, 20)
    EXPECT_EQ(a->Base.p.Px, 11);
    EXPECT_EQ(a->Base.p.Py, 22);
    group->SetPos(CADVPoint(100, 50));  // moves by (90, 30)
    EXPECT_EQ(a->Base.p.Px, 101);
    EXPECT_EQ(a->Base.p.Py, 52);
    EXPECT_EQ(b->Base.p.Px, 105);
    EXPECT_EQ(b->Base.p.Py, 50);

    auto text = MakeADVShared<StringDrawObject>(CADVPoint(0, 0));
    auto c = At(3, 4);
    // Pushing into Children directly, unlike AddChild, does not shift the child by the group's
    // position; with the group at (0, 0) the result is the same. SetPos then moves c by the
    // difference, to (3 - 10, 4 + 10).
    text->Children.push_back(c);
    text->SetPos(CADVPoint(-10, 10));
    EXPECT_EQ(c->Base.p.Px, -7);
    EXPECT_EQ(c->Base.p.Py, 14);
    text->SetBaseColor(0x80FFFFFFu);
    EXPECT_EQ(c->BaseColor, 0x80FFFFFFu);
    EXPECT_EQ(text->BaseColor, 0x80FFFFFFu);
}

TEST(DrawObjectGroups, MultiGroupWithSetDeleteIsDeletedAndChildrenKeepTheirCounts) {
    auto group = MakeADVShared<MultiDrawObject>(CADVPoint(0, 0));
    auto a = At(0, 0), b = At(0, 0);
    b->Count = 7;
    group->AddChild(a);
    group->AddChild(b);
    group->SetDelete(2);
    group->Update(false);
    EXPECT_FALSE(group->Deleted);
    group->Update(false);
    EXPECT_TRUE(group->Deleted);
    EXPECT_EQ(group->GetCount(), 2);
    // The group updates its children in both calls, also in the one that deletes it, and each
    // child goes on from its own Count: 0 + 2 here and 7 + 2 for b.
    EXPECT_EQ(a->Count, 2u);
    EXPECT_EQ(b->Count, 9u);
}

TEST(DrawObjectGroups, MultiGroupChildrenRunTheirStepsOnTheirOwnCounts) {
    auto group = MakeADVShared<MultiDrawObject>(CADVPoint(0, 0));
    auto a = At(0, 0), b = At(0, 0);
    group->AddChild(a);
    group->Update(false);
    group->Update(false);
    group->AddChild(b);  // joins two frames later
    DrawEffect e;
    e.move(0, 4, 8, 0, 0);
    e.move(0, 100, 0, 0, 0);
    group->SetDrawEffect(e);  // both children restart at Count 0
    a->Update(false);         // a runs one frame ahead
    group->Update(false);
    EXPECT_EQ(a->Current.p.Px, 2);  // frame 1: 2 a frame
    EXPECT_EQ(b->Current.p.Px, 0);  // frame 0
    EXPECT_EQ(a->Effects.get(), b->Effects.get()) << "children share one list";
}

TEST(DrawObjectGroups, StringGroupRunsChildrenOnItsOwnCount) {
    auto text = MakeADVShared<StringDrawObject>(CADVPoint(0, 0));
    auto a = At(0, 0), b = At(100, 0);
    text->Children.push_back(a);
    text->Children.push_back(b);
    DrawEffect e;
    e.move(0, 4, 8, 0, 0);
    text->SetDrawEffect(e);
    // A distance of 8 over 4 frames is 2 a frame; frame 4 is the end, and the sixth value shows
    // that the position holds there.
    const float want[] = {0, 2, 4, 6, 8, 8};
    for (float w : want) {
        text->Update(false);
        EXPECT_EQ(a->Current.p.Px, w);
        EXPECT_EQ(b->Current.p.Px, 100 + w);
    }
    EXPECT_EQ(a->Count, 0u) << "children are not updated themselves";
    // Steps handed over later count from the group's frame, not from 0: the move is already over.
    DrawEffect late;
    late.move(0, 4, 8, 0, 0);
    text->AddDrawEffect(late);
    text->Update(false);
    EXPECT_EQ(a->Current.p.Px, 16);
    EXPECT_EQ(b->Current.p.Px, 116);
}

TEST(DrawObjectGroups, EffectAddedToAGroupJoinsItsSharedListOnce) {
    // Both children share e's list; the added move must join it once, not once per child.
    auto group = MakeADVShared<MultiDrawObject>(CADVPoint(0, 0));
    auto a = At(0, 0), b = At(0, 0), c = At(0, 0);
    group->AddChild(a);
    group->AddChild(b);
    DrawEffect e;
    e.move(0, 100, 0, 0, 0);
    group->SetDrawEffect(e);
    group->AddChild(c);  // c has no list yet: it shares the added effect's list
    DrawEffect more;
    more.move(0, 0, 8, 0, 0);
    // Three children are reached but only two lists are involved: e's list, shared by a and b,
    // gains the step once and so has two items, while c takes the list of the added effect without
    // a copy. A step joined twice would show as 16, not 8.
    group->AddDrawEffect(more);
    EXPECT_EQ(e.Effects->Items.size(), 2u);
    EXPECT_EQ(c->Effects.get(), more.Effects.get());
    group->Update(false);
    EXPECT_EQ(a->Current.p.Px, 8);
    EXPECT_EQ(b->Current.p.Px, 8);
    EXPECT_EQ(c->Current.p.Px, 8);
}

// ---- What each kind draws ----

TEST(DrawObjectDraw, EachKindCallsItsBackEnd) {
    // One log for both recorders keeps draw and font calls in a single sequence, so their relative
    // order can be checked by index.
    CallLog log;
    RecordingDrawLayer draw(&log);
    RecordingFontLayer font(&log);
    stImageSet* picture = reinterpret_cast<stImageSet*>(0x1000);  // only passed along
    // The base size comes from the source rectangle and not from the picture, so the constructor
    // has no need to read the pointer.
    ImageDrawObject image(CADVPoint(5, 6), picture, CADVRect(32, 0, 64, 48), 0x80FF0000u, true);
    EXPECT_EQ(image.Base.Sx, 64);
    EXPECT_EQ(image.Base.Sy, 48);
    EXPECT_EQ(image.BaseColor, 0x80FF0000u);
    // This differs from the image's own base position (5, 6), so the log shows that Draw takes
    // position, colour and angle from its arguments, while source rectangle and mirroring come
    // from the object.
    const CADVRect at(1, 2, 3, 4);
    image.Draw(&draw, &font, &at, 7, 0x11223344u, 0.5);
    TextDrawObject text(CADVPoint(9, 9),
                        "\xE3\x81\x82"
                        "tail",
                        3);  // one character of the bytes
    EXPECT_EQ(text.Text, ADVString("\xE3\x81\x82"));
    text.Draw(&draw, &font, &at, 3, 0xFF00FF00u, 0);
    TextChangeObject change(12, 0x8000, 0xFF0000FFu);
    // TextChangeObject sends its own colour and font and ignores the colour argument: 0 is passed,
    // but 0xFF0000FF is logged.
    change.Draw(&draw, &font, &at, 3, 0, 0);
    NullDrawObject none;
    none.Draw(&draw, &font, &at, 3, 0, 0);

    // Five drawables give four entries: the image and the text one each, the text change two, and
    // NullDrawObject none.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].what, "image");
    EXPECT_EQ(log[0].picture, picture);
    EXPECT_EQ(log[0].dst.p.Px, 1);
    EXPECT_EQ(log[0].src.p.Px, 32);
    EXPECT_EQ(log[0].src.Sx, 64);
    EXPECT_EQ(log[0].layer, 7);
    EXPECT_EQ(log[0].argb, 0x11223344u);
    EXPECT_EQ(log[0].angle, 0.5);
    EXPECT_TRUE(log[0].mirror);
    EXPECT_EQ(log[1].what, "char");
    EXPECT_EQ(log[1].text, "\xE3\x81\x82");
    EXPECT_EQ(log[1].x, 1);
    EXPECT_EQ(log[1].y, 2);
    EXPECT_EQ(log[1].argb, 0xFF00FF00u);
    EXPECT_EQ(log[2].what, "color");  // colour first, then the font
    EXPECT_EQ(log[2].argb, 0xFF0000FFu);
    EXPECT_EQ(log[3].what, "font");
    EXPECT_EQ(log[3].size, 12);
    EXPECT_EQ(log[3].flags, 0x8000);
}

TEST(DrawObjectDraw, GroupsDrawEachChildAtItsOwnState) {
    CallLog log;
    RecordingDrawLayer draw(&log);
    RecordingFontLayer font(&log);
    auto group = MakeADVShared<MultiDrawObject>(CADVPoint(0, 0));
    auto a = MakeADVShared<TextDrawObject>(CADVPoint(10, 0), "a", 1);
    auto b = MakeADVShared<TextDrawObject>(CADVPoint(30, 0), "b", 1);
    group->AddChild(a);
    group->AddChild(b);
    b->SetAlpha(0x40);
    group->Update(false);
    // A group drops the rectangle and colour it is given and uses those of each child, so the log
    // has x 10 and 30 and not 999; the layer is passed on to the children.
    const CADVRect ignored(999, 999, 0, 0);
    group->Draw(&draw, &font, &ignored, 4, 0xFFFFFFFFu, 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "a");
    EXPECT_EQ(log[0].x, 10);
    EXPECT_EQ(log[1].text, "b");
    EXPECT_EQ(log[1].x, 30);
    EXPECT_EQ(log[1].argb, 0x40FFFFFFu);
    EXPECT_EQ(log[1].layer, 4);
}

}  // namespace
