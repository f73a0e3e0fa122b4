// The layered draw list: drawing order by layer and insertion, one entry per drawable, hidden layers,
// deleted drawables, layer changes and the per-frame update walk.
#include "scenario/draw_function_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "scenario/adv_allocator.h"
#include "scenario/draw_effect.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/null_draw_object.h"
#include "tests/scenario/recording_layers.h"

namespace {

// A drawable that writes its name and layer into the log when drawn.
class NamedDrawObject : public IDrawObject {
public:
    NamedDrawObject(std::string name, std::vector<std::string>* drawn)
        : m_name(std::move(name)), m_drawn(drawn) {}
    // The back-end pointers are ignored, so Order() can pass null for both, but rect is
    // dereferenced and must point at a real rectangle. The rectangle, colour and angle are kept
    // from the latest call only.
    void Draw(IDrawPhysicalLayer*, IFontPhysicalLayer*, const CADVRect* rect, int32_t layer, uint32_t argb,
              double angle) override {
        m_drawn->push_back(m_name + "@" + std::to_string(layer));
        lastRect = *rect;
        lastArgb = argb;
        lastAngle = angle;
    }
    CADVRect lastRect;
    uint32_t lastArgb = 0;
    double lastAngle = 0;

private:
    std::string m_name;
    std::vector<std::string>* m_drawn;
};

// The drawables from Make() all append to the one vector drawn, so the sequence of strings in it
// is the sequence of Draw calls across them.
class DrawListTest : public ::testing::Test {
protected:
    std::shared_ptr<NamedDrawObject> Make(const std::string& name) {
        return MakeADVShared<NamedDrawObject>(name, &drawn);
    }
    // Clearing first makes the result the trace of exactly one DrawAll, whatever ran before.
    std::vector<std::string> DrawOnce() {
        drawn.clear();
        list.DrawAll();
        return drawn;
    }
    // Entries in layer order as "name@layer", read from the list itself.
    std::vector<std::string> Order() {
        // Calling Draw directly passes by DrawAll's checks for hidden layers and deleted
        // drawables, so every entry shows up here. It also overwrites lastRect, lastArgb and
        // lastAngle of the drawables.
        drawn.clear();
        for (const stLayerObject& e : list.Objects.get<0>()) {
            e.Object->Draw(nullptr, nullptr, &e.Object->Current, e.Layer, 0, 0);
        }
        return drawn;
    }

    // The recorders in list and the drawables write through raw pointers to log and drawn, so both
    // are declared before list: members are destroyed in reverse order, and the list goes first.
    CallLog log;
    std::vector<std::string> drawn;
    DrawFunctionLayer list{std::make_shared<RecordingDrawLayer>(&log),
                           std::make_shared<RecordingFontLayer>(&log)};
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, SameLayerDrawsInInsertionOrder) {
    auto a = Make("A"), b = Make("B"), c = Make("C");
    list.AddObject(5, a);
    list.AddObject(5, b);
    list.AddObject(5, c);
    EXPECT_EQ(DrawOnce(), (Names{"A@5", "B@5", "C@5"}));  // C is queued last: it covers B, B covers A
}

TEST_F(DrawListTest, SmallerLayerIsDrawnInFrontWhateverTheInsertionOrder) {
    // Both insertion orders must give the same queue. The queue is global, so each pass empties it
    // first; otherwise the second pass would find four entries instead of two.
    for (bool frontFirst : {true, false}) {
        ClearDrawQueue();
        stImageSet picture;
        picture.handles = {1};
        auto front = MakeADVShared<NullDrawObject>(), back = MakeADVShared<NullDrawObject>();
        DrawFunctionLayer real(std::make_shared<DrawPhysicalLayer>(),
                               std::make_shared<RecordingFontLayer>(&log));
        // Pictures through the real back end: the queue's priorities decide what covers what.
        struct Picture : IDrawObject {
            stImageSet* set;
            explicit Picture(stImageSet* s) : set(s) {}
            void Draw(IDrawPhysicalLayer* d, IFontPhysicalLayer*, const CADVRect*, int32_t layer, uint32_t,
                      double) override {
                // The layer goes through unchanged; DrawPhysicalLayer turns it into a priority,
                // ten steps for each layer, so pictures five layers apart are 50 apart in the
                // queue.
                d->DrawImageRotated(set, CADVRect(0, 0, 8, 8), layer, CADVRect(0, 0, 8, 8), 0xFFFFFFFFu, 0,
                                    false);
            }
        };
        auto p2 = MakeADVShared<Picture>(&picture), p7 = MakeADVShared<Picture>(&picture);
        if (frontFirst) {
            real.AddObject(2, p2);
            real.AddObject(7, p7);
        } else {
            real.AddObject(7, p7);
            real.AddObject(2, p2);
        }
        real.DrawAll();
        ASSERT_EQ(g_DrawQueue.size(), 2u);
        // Layer 2: 32967 + 20; layer 7: 32967 + 70. The queue draws the larger priority first, so the
        // layer-2 picture lands on top.
        EXPECT_EQ(g_DrawQueue[0].priority, 32987);
        EXPECT_EQ(g_DrawQueue[1].priority, 33037);
    }
    ClearDrawQueue();
}

TEST_F(DrawListTest, DrawableAddedTwiceStaysOnItsFirstLayer) {
    auto a = Make("A");
    list.AddObject(3, a);
    // The second AddObject neither moves the entry to layer 9 nor adds another; changing the layer
    // of a listed drawable takes SetObjectLayer.
    list.AddObject(9, a);
    list.AddObject(3, nullptr);  // ignored
    EXPECT_EQ(list.Objects.size(), 1u);
    EXPECT_EQ(DrawOnce(), (Names{"A@3"}));
}

TEST_F(DrawListTest, DrawAllPassesTheCurrentStateBetweenTheFontCalls) {
    auto a = Make("A");
    a->Base = CADVRect(10, 20, 30, 40);
    a->BaseColor = 0x80FFFFFFu;
    a->BaseAngle = 0.25;
    a->Update(false);  // Current is only worked out by an update
    list.AddObject(1, a);
    list.DrawAll();
    EXPECT_EQ(a->lastRect.p.Px, 10);
    EXPECT_EQ(a->lastRect.Sy, 40);
    EXPECT_EQ(a->lastArgb, 0x80FFFFFFu);
    EXPECT_EQ(a->lastAngle, 0.25);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].what, "pre");
    EXPECT_EQ(log[1].what, "post");
    EXPECT_EQ(log[2].what, "finish");
}

TEST_F(DrawListTest, HiddenLayersAreSkippedByDrawAllOnly) {
    auto a = Make("A"), b = Make("B");
    list.AddObject(0, a);
    list.AddObject(4, b);
    list.HiddenLayers.insert(4);
    EXPECT_EQ(DrawOnce(), (Names{"A@0"}));
    list.UpdateObjects(false);
    EXPECT_EQ(b->Count, 1u) << "the update walk does not look at hidden layers";
    list.HiddenLayers.erase(4);
    EXPECT_EQ(DrawOnce(), (Names{"A@0", "B@4"}));
}

TEST_F(DrawListTest, DeletedDrawableIsNotDrawnAndErasedAtTheNextWalk) {
    auto a = Make("A"), b = Make("B");
    list.AddObject(1, a);
    list.AddObject(1, b);
    a->SetDelete(1);
    list.UpdateObjects(false);  // a becomes deleted in this walk: kept until the next
    EXPECT_TRUE(a->Deleted);
    EXPECT_EQ(list.Objects.size(), 2u);
    EXPECT_EQ(DrawOnce(), (Names{"B@1"}));
    // The count includes the test's own share and the list's, so a drop of exactly one shows that
    // the entry is gone while the drawable itself lives on in a.
    const long before = a.use_count();
    list.UpdateObjects(false);
    EXPECT_EQ(list.Objects.size(), 1u);
    EXPECT_EQ(a.use_count(), before - 1) << "the list's share is released";
    // b follows a in the walk, so its second count shows that erasing an entry does not make the
    // walk skip the one after it.
    EXPECT_EQ(b->Count, 2u);
}

TEST_F(DrawListTest, ClearLayerAndRemoveObject) {
    auto a = Make("A"), b = Make("B"), c = Make("C");
    list.AddObject(1, a);
    list.AddObject(2, b);
    list.AddObject(1, c);
    list.ClearLayer(6);  // no entries: nothing happens
    EXPECT_EQ(list.Objects.size(), 3u);
    list.ClearLayer(1);
    EXPECT_EQ(DrawOnce(), (Names{"B@2"}));
    list.RemoveObject(a);  // not in the list any more: nothing happens
    list.RemoveObject(b);
    EXPECT_TRUE(list.Objects.empty());
}

// An entry keeps its place as long as its new layer still sorts between its neighbours; otherwise
// it is put after the entries already on that layer. The two rules give different results for the
// same target: A moved from 5 to 6 stays ahead of B and C on layer 6 when it stood directly before
// them, but lands behind C when B on layer 5 stood between.
TEST_F(DrawListTest, SetObjectLayerKeepsAnEntryInPlaceWhenItStillFits) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> entries;  // inserted in this order
        const char* moved;
        int to;
        Names want;
    } cases[] = {
        {"same layer", {{"A", 5}, {"B", 5}, {"C", 5}}, "B", 5, {"A@5", "B@5", "C@5"}},
        {"between its neighbours", {{"A", 3}, {"B", 5}, {"C", 7}}, "B", 6, {"A@3", "B@6", "C@7"}},
        {"first, still not above the next", {{"A", 5}, {"B", 5}, {"C", 5}}, "A", 4, {"A@4", "B@5", "C@5"}},
        {"first, equal to the next", {{"A", 5}, {"B", 6}, {"C", 6}}, "A", 6, {"A@6", "B@6", "C@6"}},
        {"last, below its previous", {{"A", 5}, {"B", 5}, {"C", 5}}, "C", 4, {"C@4", "A@5", "B@5"}},
        {"past the next: after the new layer's entries",
         {{"A", 5}, {"B", 5}, {"C", 6}, {"D", 7}},
         "A",
         6,
         {"B@5", "C@6", "A@6", "D@7"}},
        {"middle, into an earlier layer",
         {{"A", 2}, {"B", 2}, {"C", 5}, {"D", 5}},
         "D",
         2,
         {"A@2", "B@2", "D@2", "C@5"}},
    };
    for (const Case& c : cases) {
        // One list serves all the cases, so entries of the case before would otherwise turn up in
        // this one's order.
        list.Objects.clear();
        std::shared_ptr<NamedDrawObject> moved;
        for (const auto& [name, layer] : c.entries) {
            auto d = Make(name);
            list.AddObject(layer, d);
            // The names are char pointers; building a string makes this compare the text and not
            // the addresses.
            if (std::string(name) == c.moved) moved = d;
        }
        list.SetObjectLayer(c.to, moved);
        EXPECT_EQ(Order(), c.want) << c.name;
    }
}

TEST_F(DrawListTest, SetObjectLayerAddsADrawableNotInTheList) {
    auto a = Make("A"), b = Make("B");
    list.AddObject(3, a);
    list.SetObjectLayer(3, b);
    EXPECT_EQ(Order(), (Names{"A@3", "B@3"}));
}

TEST_F(DrawListTest, UpdateWalkGivesTheFinishFlag) {
    DrawEffect e;
    e.move(0, 10, 50, 0, 0);
    auto a = Make("A");
    a->SetDrawEffect(e);
    list.AddObject(0, a);
    list.UpdateObjects(false);
    // The move covers 50 over ten frames, and two plain updates would only reach frame 1. The walk
    // passes true on to the drawable's Update, which jumps to the end and bakes 50 into Base.
    list.UpdateObjects(true);
    EXPECT_EQ(a->Base.p.Px, 50);
}

}  // namespace
