// The whole program playing the heroine's course (stage 4_0) from a replayed input file, read back through
// the player trace (NUKU_TRACE_PLAYER) and the save written at exit: a ball bounce, one fall into the pit
// with its fly-back to the last ground before it, the ladder taken in a jump and climbed, and the jump off
// its top onto the ledge; and golden pictures of the same replay: the fly-back bubble, the rolling ball and
// the heroine on the ladder.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "platform/png_io.h"
#include "tests/headless/stage_run.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }

// The route, one line a main-loop frame (the default keys: arrows, Jump on X). The update prompt and the
// title take main-loop frames 1 and 2, the stage's first frame (3) starts its play state: play frame n is
// drawn in main-loop frame n + 3. With the
// Ball spell she cannot take a ladder from the ground (every ground frame lands the ball, which lets go of
// the ladder), so she jumps into it with Up held.
const char* const kRoute = R"(*13 ; stage 4_0, Ball in both slots; the drop from the start cell bounces
X *4 ; a short ball jump; its bounces carry on while she rolls
*30
LEFT *60 ; roll left into the pit at the far left
*120 ; the fall, the hit, 30 frames hanging and the fly-back
RIGHT *41 ; roll right, then coast to a stop under the ladder
*60
UP X *3 ; jump up into the ladder holding Up: she takes hold in the air
UP *100 ; climb to its top
RIGHT X *10 ; jump off to the right onto the ledge
RIGHT *10
*20
LEFT *8 ; brake, then let the bounces die down
*150
)";

constexpr int kFrames = 700;

class PlayerScenario : public ::testing::Test {
protected:
    // The route replayed for `frames` main-loop frames with the extra options.
    void Run(int frames, const std::string& extra = "") {
        m_Run = std::make_unique<headless::StageRun>("4:0", frames, "NUKU_TRACE_PLAYER=1",
                                                     headless::RouteOption(m_Input, kRoute) + extra);
    }

    testsupport::TempFolder m_Input{"route"};
    std::unique_ptr<headless::StageRun> m_Run;
};

TEST_F(PlayerScenario, BouncesFallsFliesBackClimbsAndEndsOnTheLedge) {
    Run(kFrames);
    ASSERT_EQ(0, m_Run->Exit());
    const std::vector<TraceRecord> frames = m_Run->Trace("player");
    ASSERT_GT(frames.size(), 650u);

    // Her start: P at column 8, row 12 is the cell centre (340, 500); the ground's top is row 14's, y 560.
    // Her feet (500 + 30) are 30 px above it: the first frame has her falling, not standing.
    EXPECT_EQ(34000, Int(frames[0], "x"));
    EXPECT_GT(Int(frames[0], "y"), 50000);
    EXPECT_EQ(0, Int(frames[0], "ground"));

    // A ball bounce: a landing on the ground (centre 560 - 30 = 530) after which she moves up again, falling
    // faster than 2 px a frame before it.
    bool bounced = false;
    for (size_t i = 1; i < frames.size() && !bounced; ++i) {
        bounced = Int(frames[i - 1], "vy") > 200 && Int(frames[i], "ground") == 1 &&
                  Int(frames[i], "vy") < 0 && Int(frames[i], "y") == 53000;
    }
    EXPECT_TRUE(bounced);

    // One hit, from the fall out of the view: lives 10 -> 9, one miss.
    size_t hit = 0;
    while (hit < frames.size() && Int(frames[hit], "returning") == 0) ++hit;
    ASSERT_LT(hit, frames.size());
    EXPECT_EQ(9, Int(frames[hit], "lives"));
    EXPECT_EQ(1, Int(frames[hit], "misses"));
    EXPECT_EQ(10, Int(frames[hit - 1], "lives"));
    // The fly-back ends where she last stood before the pit: on the ground right of it (her box's right
    // edge beyond the pit's edge at x 200, so x > 185), no farther right than the start at 340 (she only
    // rolled left), at 530.
    size_t lastStand = hit;
    while (lastStand > 0 && Int(frames[lastStand], "ground") == 0) --lastStand;
    ASSERT_GT(lastStand, 0u);
    size_t arrival = hit;
    while (arrival < frames.size() && Int(frames[arrival], "returning") == 1) ++arrival;
    ASSERT_LT(arrival, frames.size());
    const int safeX = Int(frames[lastStand], "x");
    EXPECT_GT(safeX, 18500);
    EXPECT_LE(safeX, 34000);
    EXPECT_EQ(53000, Int(frames[lastStand], "y"));
    EXPECT_EQ(safeX, Int(frames[arrival], "x"));
    EXPECT_NEAR(53000, Int(frames[arrival], "y"), 100);
    for (size_t i = arrival; i < frames.size(); ++i) EXPECT_EQ(9, Int(frames[i], "lives")) << i;

    // Ladder frames: on the ladder (column 12, x 480-520) she climbs 5 px a frame, her box within the
    // column's reach (x 465 to 535). From the ground (530) to the ladder's top she climbs well over 50.
    int climbs = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (Int(frames[i - 1], "ladder") == 1 && Int(frames[i], "ladder") == 1 &&
            Int(frames[i - 1], "y") - Int(frames[i], "y") == 500) {
            ++climbs;
            EXPECT_GE(Int(frames[i], "x"), 46500);
            EXPECT_LE(Int(frames[i], "x"), 53500);
        }
    }
    EXPECT_GT(climbs, 50);

    // The save written at exit: slot 0 holds lives 9, one miss and her position on the ledge's top (x 520
    // to 1160 and the goal area from 640; standing at 200 - 30 = 170).
    const std::string bytes = headless::ReadAll(m_Run->Folder() / "save" / "save.dat");
    CSaveData save;
    ASSERT_TRUE(save.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(9, save.Lives[0]);
    EXPECT_EQ(1, save.MissCount[0]);
    EXPECT_GE(save.PlayerX[0], 640.0f);
    EXPECT_LE(save.PlayerX[0], 1160.0f);
    EXPECT_NEAR(170.0f, save.PlayerY[0], 0.5f);
}

// Three pictures of the replay, each at a frame the trace shows her in the stated state (play frame n is
// main-loop frame n + 3): flying back in the bubble after the pit, rolling right as the ball, and climbing
// the ladder. The sheet's cells carry their pose number and an arrow to the side they face, so the
// pictures show which cell, facing and flip were drawn.
TEST_F(PlayerScenario, PicturesOfTheBubbleTheBallAndTheLadder) {
    const testsupport::TempFolder pictures("shot");
    struct Shot {
        int frame;
        const char* name;
        const char* key;  // the trace field that tells the state, and its value
        int value;
        int pose;
    } const shots[] = {
        {164, "course_4_0_bubble.png", "returning", 1, 27},
        {253, "course_4_0_ball.png", "ground", 1, 26},
        {363, "course_4_0_ladder.png", "ladder", 1, 112},
    };
    std::string options;
    for (const Shot& s : shots) {
        options += " --screenshot " + std::to_string(s.frame) + ":'" + (pictures / s.name).string() + "'";
    }
    Run(363, options);
    ASSERT_EQ(0, m_Run->Exit());
    const std::vector<TraceRecord> frames = m_Run->Trace("player");
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        const int play = s.frame - 3;
        ASSERT_LE(static_cast<size_t>(play), frames.size());
        const TraceRecord& f = frames[static_cast<size_t>(play - 1)];
        ASSERT_EQ(play, Int(f, "frame"));
        EXPECT_EQ(s.value, Int(f, s.key));
        EXPECT_EQ(s.pose, Int(f, "pose"));
        if (s.pose == 26) {
            EXPECT_GT(Int(f, "vx"), 0);  // rolling right
        }
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(LoadPngRgba((pictures / s.name).string(), w, h, rgba));
        golden::ExpectMatchesReference(s.name, w, h, rgba, 12, rgba.size() / 4 / 200);
    }
}

}  // namespace
