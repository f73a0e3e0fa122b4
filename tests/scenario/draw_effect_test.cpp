// Draw effects played by a drawable: move, rotate, alpha and colour steps, loops, the shared lists and
// the loops that would play themselves without end.
#include "scenario/draw_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scenario/adv_allocator.h"
#include "scenario/draw_effect_object.h"
#include "scenario/null_draw_object.h"
#include "scenario/scene_limits.h"

namespace {

// A drawable at (x, 0) in `colour`, playing `effect` from frame 0.
std::shared_ptr<NullDrawObject> Play(const DrawEffect& effect, float x = 0, uint32_t colour = 0xFFFFFFFFu) {
    auto d = MakeADVShared<NullDrawObject>();
    d->Base = CADVRect(x, 0, 10, 10);
    d->BaseColor = colour;
    d->SetDrawEffect(effect);
    return d;
}

// The x drawn in each of `frames` updates (frame n is the update with Count n).
std::vector<float> XPerFrame(IDrawObject& d, int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
        d.Update(false);
        xs.push_back(d.Current.p.Px);
    }
    return xs;
}

std::vector<uint32_t> ColourPerFrame(IDrawObject& d, int frames) {
    std::vector<uint32_t> out;
    for (int i = 0; i < frames; ++i) {
        d.Update(false);
        out.push_back(d.CurrentColor);
    }
    return out;
}

TEST(DrawEffectSteps, MoveTruncatesEachFramesOffsetTowardZero) {
    struct Case {
        const char* name;
        int32_t dx;
        float x;
        std::vector<float> want;
    } cases[] = {
        // 10 / 3 = 3.333: frame 1 offset 3, frame 2 offset 6 (6.67 truncated), then the whole 10.
        {"right from 100", 10, 100, {100, 103, 106, 110, 110}},
        // -3.333 x 2 = -6.67 truncates toward zero to -6.
        {"left from 0", -10, 0, {0, -3, -6, -10, -10}},
    };
    for (const Case& c : cases) {
        DrawEffect e;
        e.move(0, 3, c.dx, 0, 0);
        auto d = Play(e, c.x);
        EXPECT_EQ(XPerFrame(*d, 5), c.want) << c.name;
    }
}

TEST(DrawEffectSteps, MoveAlsoMovesY) {
    DrawEffect e;
    e.move(0, 4, 0, 10, 0);  // 2.5 a frame: 0, 2, 5, 7, then 10
    auto d = Play(e);
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        d->Update(false);
        ys.push_back(d->Current.p.Py);
    }
    EXPECT_EQ(ys, (std::vector<float>{0, 2, 5, 7, 10, 10}));
}

TEST(DrawEffectSteps, AlphaClampsAtZeroAndNeverWraps) {
    DrawEffect e;
    e.alpha(0, 10, -300, 0);  // -30 a frame: frame 8 is 255 - 240 = 15, frame 9 is 255 - 270, clamped 0
    auto d = Play(e, 0, 0xFF123456u);
    const std::vector<uint32_t> got = ColourPerFrame(*d, 12);
    for (int f = 0; f < 12; ++f) {
        const int want = f < 9 ? 255 - 30 * f : 0;
        EXPECT_EQ(got[f] >> 24, static_cast<uint32_t>(want)) << "frame " << f;
        EXPECT_EQ(got[f] & 0xFFFFFFu, 0x123456u) << "colour untouched, frame " << f;
    }
    DrawEffect up;
    up.alpha(0, 2, 300, 0);  // +150 a frame from 0x80: 128, 255 (278 clamped), then 255 (428 clamped)
    auto u = Play(up, 0, 0x80000000u);
    EXPECT_EQ(ColourPerFrame(*u, 3), (std::vector<uint32_t>{0x80000000u, 0xFF000000u, 0xFF000000u}));
}

TEST(DrawEffectSteps, ColourAddsToEachChannelAndLeavesAlpha) {
    struct Case {
        uint32_t from, want;
    } cases[] = {
        {0xFF808080u, 0xFFC0C0C0u},  // 128 + 64 = 192
        {0xFFF0F0F0u, 0xFFFFFFFFu},  // 240 + 64 clamps at 255
        {0x40F01080u, 0x40FF50C0u},  // each channel clamps on its own; alpha 0x40 stays
    };
    for (const Case& c : cases) {
        DrawEffect e;
        e.color(0, 0, 64, 0);
        auto d = Play(e, 0, c.from);
        d->Update(false);
        EXPECT_EQ(d->CurrentColor, c.want) << std::hex << c.from;
    }
    DrawEffect down;
    down.color(0, 0, -200, 0);
    auto d = Play(down, 0, 0xFF10C8FFu);  // 16 - 200 clamps at 0, 200 - 200 = 0, 255 - 200 = 55
    d->Update(false);
    EXPECT_EQ(d->CurrentColor, 0xFF000037u);
}

TEST(DrawEffectSteps, RotateAddsRadiansWithoutTruncation) {
    DrawEffect e;
    e.rotate(0, 4, 1.0, 0);  // 0.25 a frame
    auto d = Play(e);
    std::vector<double> got;
    for (int i = 0; i < 6; ++i) {
        d->Update(false);
        got.push_back(d->CurrentAngle);
    }
    EXPECT_EQ(got, (std::vector<double>{0, 0.25, 0.5, 0.75, 1.0, 1.0}));
}

TEST(DrawEffectSteps, DurationZeroShowsItsChangeFromItsStartFrame) {
    DrawEffect e;
    e.move(3, 0, 7, 0, 0);
    e.move(0, 10, 0, 0, 0);  // keeps the list from being finished early
    auto d = Play(e, 100);
    EXPECT_EQ(XPerFrame(*d, 6), (std::vector<float>{100, 100, 100, 107, 107, 107}));
}

TEST(DrawEffectSteps, StepValuesAreWorkedOutWhenMade) {
    MoveDrawEffectObject m(5, 4, 10, -6);
    EXPECT_EQ(m.EndFrame, 9u);
    EXPECT_FLOAT_EQ(m.StepX, 2.5f);
    EXPECT_FLOAT_EQ(m.StepY, -1.5f);
    AlphaDrawEffectObject zero(2, 0, -255);
    EXPECT_EQ(zero.EndFrame, 2u);
    EXPECT_EQ(zero.Step, 0.0f);
}

// ---- Loops ----

// body: x moves 10 pixels a frame for 10 frames (ends at frame 10, x + 100).
DrawEffect Body() {
    DrawEffect body;
    body.move(0, 10, 100, 0, 0);
    return body;
}

TEST(DrawEffectLoops, CountTwoCutsTheSecondPassShort) {
    const uint32_t s = 3;
    DrawEffect e;
    e.loop(s, 2, Body());
    const auto& step = static_cast<const LoopDrawEffectObject&>(*e.Effects->Items[0]);
    EXPECT_EQ(step.Period, 10u);
    EXPECT_EQ(step.Duration, 20u);
    EXPECT_EQ(step.EndFrame, s + 20);
    auto d = Play(e);
    const std::vector<float> got = XPerFrame(*d, 30);
    for (uint32_t f = 0; f < 30; ++f) {
        float want = 0;
        if (f < s)
            want = 0;  // not started
        else if (f <= s + 10)
            want = 10.0f * static_cast<float>(f - s);  // body frames 0..10 (10 is the end state)
        else if (f <= s + 19)
            want = 10.0f * static_cast<float>(f - s - 11);  // body frames 0..8
        else
            want = 100;  // the end state from s + 20
        EXPECT_EQ(got[f], want) << "frame " << f;
    }
}

TEST(DrawEffectLoops, CountZeroShowsTheEndStateAtOnce) {
    DrawEffect e;
    e.loop(0, 0, Body());
    auto d = Play(e);
    EXPECT_EQ(XPerFrame(*d, 3), (std::vector<float>{100, 100, 100}));
}

TEST(DrawEffectLoops, PersistentLoopRestartsEveryElevenFrames) {
    DrawEffect e;
    e.loopPersistent(0, Body());
    auto d = Play(e);
    const std::vector<float> got = XPerFrame(*d, 45);
    for (int f = 0; f < 45; ++f) EXPECT_EQ(got[f], 10.0f * static_cast<float>(f % 11)) << "frame " << f;
}

TEST(DrawEffectLoops, EmptyBodyDoesNothing) {
    DrawEffect empty, e;
    e.loop(2, 3, empty);
    ASSERT_EQ(e.Effects->Items.size(), 1u);
    EXPECT_EQ(e.Effects->Items[0]->EndFrame, 2u);
    auto d = Play(e, 50);
    EXPECT_EQ(XPerFrame(*d, 4), (std::vector<float>{50, 50, 50, 50}));
}

// A step that counts how often it is played (applied or shown at its end).
class CountingStep : public IDrawEffectObject {
public:
    explicit CountingStep(int64_t* plays) : m_Plays(plays) { EndFrame = 1; }
    void Apply(CADVRect*, uint32_t*, double*, uint32_t) override { ++*m_Plays; }
    void ApplyFinal(CADVRect*, uint32_t*, double*) override { ++*m_Plays; }

private:
    int64_t* m_Plays;
};

// `levels` levels of two loops (count 1) each over the level below, the counting step at the bottom, under
// a persistent loop: a frame plays the counting step 2^levels times, every loop step of the way counted
// against the frame's loop steps (each level's two, 2 + 4 + ... + 2^levels of them, and the 2^levels visits
// of the bottom). 3 levels take 22 and play 8 times a frame. 24 levels would take some 50 million: each
// frame plays what the frame's 65,536 loop steps reach, the same in every frame, and an update in the same
// frame (the count not started again) plays nothing.
TEST(DrawEffectLoops, NestedLoopsPlayAtMostTheFramesLoopSteps) {
    for (const int levels : {3, 24}) {
        SCOPED_TRACE(levels);
        int64_t plays = 0;
        DrawEffect level;
        AppendDrawEffectStep(&level.Effects, MakeADVShared<CountingStep>(&plays));
        for (int i = 0; i < levels; ++i) {
            DrawEffect up;
            up.loop(0, 1, level);
            up.loop(0, 1, level);
            level = up;
        }
        DrawEffect top;
        top.loopPersistent(0, level);
        auto d = Play(top);
        std::vector<int64_t> perFrame;
        for (int frame = 0; frame < 2; ++frame) {
            StartLoopStepCount();
            plays = 0;
            d->Update(false);
            perFrame.push_back(plays);
        }
        plays = 0;
        d->Update(false);
        if (levels == 3) {
            EXPECT_EQ(perFrame, (std::vector<int64_t>{8, 8}));
            EXPECT_EQ(plays, 8);  // 44 loop steps of the 65,536 so far
        } else {
            EXPECT_GT(perFrame[0], 0);
            EXPECT_LE(perFrame[0], kLoopStepsPerFrameMax);
            EXPECT_EQ(perFrame[1], perFrame[0]);
            EXPECT_EQ(plays, 0);
        }
    }
    StartLoopStepCount();  // the drawables of the tests after this one play their loops
}

// ---- Shared lists ----

TEST(DrawEffectLists, CopiesAndDrawablesShareOneList) {
    DrawEffect e;
    e.move(0, 100, 0, 0, 0);
    const DrawEffect copy = e;
    EXPECT_EQ(copy.Effects.get(), e.Effects.get());
    EXPECT_EQ(e.Effects->RefCount, 2);
    {
        auto d = Play(e);
        EXPECT_EQ(d->Effects.get(), e.Effects.get());
        EXPECT_EQ(e.Effects->RefCount, 3);
    }
    EXPECT_EQ(e.Effects->RefCount, 2);
}

TEST(DrawEffectLists, StepAppendedAfterHandingOverReachesEveryHolderNextFrame) {
    DrawEffect e;
    e.move(0, 100, 0, 0, 0);  // a long step keeps the list playing
    e.move(0, 0, 5, 0, 0);
    auto a = Play(e, 100);
    auto b = Play(e, 200);
    a->Update(false);
    b->Update(false);
    EXPECT_EQ(a->Current.p.Px, 105);
    EXPECT_EQ(b->Current.p.Px, 205);
    DrawEffect copy = e;  // appending through a copy reaches the same list
    copy.move(0, 0, 7, 0, 0);
    a->Update(false);
    b->Update(false);
    EXPECT_EQ(a->Current.p.Px, 112);
    EXPECT_EQ(b->Current.p.Px, 212);
}

TEST(DrawEffectLists, LoopPlaysStepsAppendedToItsBodyLater) {
    DrawEffect body = Body();
    DrawEffect e;
    e.loopPersistent(0, body);
    body.move(0, 0, 1000, 0, 0);  // Period stays 10
    auto d = Play(e);
    EXPECT_EQ(XPerFrame(*d, 2), (std::vector<float>{1000, 1010}));
}

TEST(DrawEffectLists, ReserveMakesAnEmptyNormalList) {
    const DrawEffect none(0), some(8);
    EXPECT_EQ(none.Effects, nullptr);
    ASSERT_NE(some.Effects, nullptr);
    EXPECT_TRUE(some.Effects->Items.empty());
    EXPECT_GE(some.Effects->Items.capacity(), 8u);
    EXPECT_EQ(some.PersistentEffects, nullptr);
}

// ---- Loops that would play themselves ----

TEST(DrawEffectSelfLoops, LoopOverItsOwnListIsNotAppended) {
    DrawEffect e = Body();
    e.loop(0, 2, e);
    e.loopPersistent(0, e);  // normal list body, persistent list target: no cycle, appended
    ASSERT_EQ(e.Effects->Items.size(), 1u);
    EXPECT_EQ(e.PersistentEffects->Items.size(), 1u);
    auto d = Play(e);
    XPerFrame(*d, 30);  // runs without end or crash
}

TEST(DrawEffectSelfLoops, MutualLoopIsRefusedOnTheSecondStep) {
    DrawEffect a = Body(), b = Body();
    a.loop(0, 1, b);
    b.loop(0, 1, a);
    EXPECT_EQ(a.Effects->Items.size(), 2u);
    EXPECT_EQ(b.Effects->Items.size(), 1u);
    DrawEffect c = Body();  // a chain: c -> a -> b; b looping over c would close it
    c.loop(0, 1, a);
    b.loop(0, 1, c);
    EXPECT_EQ(b.Effects->Items.size(), 1u);
    auto d = Play(a);
    XPerFrame(*d, 30);
}

TEST(DrawEffectSelfLoops, AddDrawEffectLeavesOutLoopsReachingTheDrawablesList) {
    DrawEffect a = Body();
    auto d = Play(a);  // d plays a's list
    DrawEffect f;
    f.loop(0, 1, a);
    f.move(0, 0, 1, 0, 0);
    DrawEffect g;
    g.loop(0, 1, f);  // reaches a's list through f
    d->AddDrawEffect(f);
    d->AddDrawEffect(g);
    // Only f's move joined: both loops would have played a's list from inside it.
    ASSERT_EQ(a.Effects->Items.size(), 2u);
    EXPECT_EQ(LoopBodyOf(*a.Effects->Items[0]), nullptr);
    EXPECT_EQ(LoopBodyOf(*a.Effects->Items[1]), nullptr);
    XPerFrame(*d, 30);
}

TEST(DrawEffectSelfLoops, AddingTheListADrawablePlaysChangesNothing) {
    DrawEffect e;
    e.move(0, 0, 5, 0, 0);
    e.move(0, 100, 0, 0, 0);
    auto d = Play(e, 0);
    d->AddDrawEffect(e);  // its steps would otherwise be played twice
    EXPECT_EQ(e.Effects->Items.size(), 2u);
    d->Update(false);
    EXPECT_EQ(d->Current.p.Px, 5);
}

// A step that would end past the frame counter's last value, 4294967295, ends there instead of wrapping
// round to an early end: a move from 4294967293 lasting 5 frames, and a loop of 100,000 passes of a body
// ending at frame 100,000 (10^10 frames; wrapped, it would last 1,410,065,408).
TEST(DrawEffectSteps, AStepPastTheFrameCountersReachEndsAtItsLastFrame) {
    DrawEffect body;
    body.move(0, 100000, 10, 0, 0);
    DrawEffect e;
    e.move(4294967293u, 5, 10, 0, 0);
    e.loop(5, 100000, body);
    const auto& move = *e.Effects->Items[0];
    EXPECT_EQ(move.Duration, 5u);
    EXPECT_EQ(move.EndFrame, 4294967295u);
    const auto& loop = static_cast<const LoopDrawEffectObject&>(*e.Effects->Items[1]);
    EXPECT_EQ(loop.Period, 100000u);
    EXPECT_EQ(loop.Duration, 4294967295u);
    EXPECT_EQ(loop.EndFrame, 4294967295u);
    // Far into the loop it still plays its passes: frame 2^31 is pass frame (2^31 - 5) mod 100001 = 62,169
    // of the body, whose move shows 62,169 x 10 / 100,000 = 6.2169, truncated 6 pixels.
    auto d = Play(e, 1);
    StartLoopStepCount();
    d->ApplyEffects(2147483648u);
    EXPECT_EQ(d->Current.p.Px, 1 + 6);
}

TEST(DrawEffectSelfLoops, BodyEndingAtTheLastFrameDoesNotDivideByZero) {
    DrawEffect body;
    body.move(4294967295u - 5, 5, 10, 0, 0);  // ends at frame 4294967295: a pass is 2^32 frames
    DrawEffect e;
    e.loop(0, 1, body);
    e.loopPersistent(0, body);
    const auto& step = static_cast<const LoopDrawEffectObject&>(*e.Effects->Items[0]);
    EXPECT_EQ(step.Period, 4294967295u);
    auto d = Play(e, 1);
    EXPECT_EQ(XPerFrame(*d, 3), (std::vector<float>{1, 1, 1}));  // the body has not started
    // Far along: pass frame 4294967292 is 2 frames into the body step (2 pixels a frame).
    d->ApplyEffects(4294967292u);
    EXPECT_EQ(d->Current.p.Px, 1 + 2 * 2 + 2 * 2);
}

}  // namespace
