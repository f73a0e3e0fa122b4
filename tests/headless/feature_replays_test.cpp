// Features of the sample stages replayed from recorded input files (sample/play/*.txt, with --stage W:S
// --wait-loads --turbo --seed 1 --draw none), read back through the stage trace (NUKU_TRACE_STAGE with
// NUKU_TRACE_KINDS: one line a main-loop frame in play, the darkness's alpha, the objects of the kinds
// asked for) and the player trace (NUKU_TRACE_PLAYER: one line a play frame, none during a hit stop or a
// talk): the Light medal in the dark room of 7_3; on 7_2 the bomb's blast, the swim stroke and the current
// of its pool, the cold pool, the item block of the Decoy medal with the decoy cast, the RollingNeedle ball,
// the credit picture (rising, ridden), the medal maker's medals and the medals beyond the picture's pit; the
// talk point and the story scene on the upper floor of 1_0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "tests/headless/stage_run.h"

namespace {

using headless::TracedObject;
using headless::TracedObjects;
using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }
double Number(const TraceRecord& r, const std::string& key) { return headless::TraceNumber(r, key); }

// The first traced object of `kind` in a stage line, if there is one.
std::optional<TracedObject> FirstOf(const TraceRecord& r, int kind) {
    for (const TracedObject& t : TracedObjects(r))
        if (t.Kind == kind) return t;
    return std::nullopt;
}

// sample/play/`file` replayed on `stage` ("W:S") for `frames` main-loop frames with the objects of `kinds`
// traced and the extra options; the stage lines in order, the player lines by the main-loop frame that
// played them and the sub-state changes.
class FeatureRun {
public:
    FeatureRun(const std::string& stage, const std::string& file, int frames, const std::string& kinds,
               const std::string& extra = "")
        : m_Run(stage, frames, headless::TraceKindsEnv(kinds),
                "--draw none --input '" + std::string(NUKU_SOURCE_DIR) + "/sample/play/" + file + "' " +
                    extra) {
        // A play frame writes its player line before the stage line written after the frame.
        TraceRecord player, fields;
        bool played = false;
        for (const std::string& line : m_Run.LogLines()) {
            if (ParseTraceLine(line, "player", fields)) {
                player = fields;
                played = true;
            } else if (ParseTraceLine(line, "stage", fields)) {
                if (played) m_Player[Int(fields, "frame")] = player;
                played = false;
                m_Stage.push_back(fields);
            } else if (ParseTraceLine(line, "substate", fields)) {
                m_SubStates.push_back(fields);
            }
        }
    }
    int Exit() const { return m_Run.Exit(); }
    const std::vector<TraceRecord>& Stage() const { return m_Stage; }
    // The player line of main-loop frame `frame`, nullptr when that frame played none.
    const TraceRecord* Player(int frame) const {
        const auto it = m_Player.find(frame);
        return it == m_Player.end() ? nullptr : &it->second;
    }
    const std::map<int, TraceRecord>& Players() const { return m_Player; }
    const std::vector<TraceRecord>& SubStates() const { return m_SubStates; }

private:
    headless::StageRun m_Run;
    std::vector<TraceRecord> m_Stage;
    std::map<int, TraceRecord> m_Player;
    std::vector<TraceRecord> m_SubStates;
};

// 7_3 is dark from its first frame: its darkness (Kind 220) holds alpha 255 while neither slot holds Light.
// sample/play/light_7_3.txt jumps from the floor onto the corridor's roof, where the Light medal (column 16)
// lies. On the frame she takes it the medal turns State 1, Light (9) goes into the selected slot 0 and Ball
// (8) into slot 1. The 50-frame hit stop holds every object still on the 49 frames after; on the 50th the
// darkness's Act runs again and moves its alpha 2 toward 180 (Light selected, no Light in the other slot):
// 253, 2 less on each frame after, 181 on the 86th frame after the pick-up and 180 from the 87th on.
TEST(FeatureReplays, TheLightMedalLiftsTheDarkRoom) {
    const FeatureRun run("7:3", "light_7_3.txt", 260, "13");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord>& stage = run.Stage();
    size_t taken = 0;
    for (size_t i = 0; i < stage.size() && taken == 0; ++i) {
        const std::optional<TracedObject> medal = FirstOf(stage[i], 13);
        if (medal && medal->State == 1) taken = i;
    }
    ASSERT_GT(taken, 0u);
    ASSERT_GT(stage.size(), taken + 100);
    for (size_t i = 0; i < taken + 50; ++i) EXPECT_EQ(Int(stage[i], "dark"), 255) << Int(stage[i], "frame");
    for (size_t k = 50; k <= 86; ++k)
        EXPECT_EQ(Int(stage[taken + k], "dark"), 255 - 2 * static_cast<int>(k - 49)) << k;
    for (size_t i = taken + 87; i < stage.size(); ++i) EXPECT_EQ(Int(stage[i], "dark"), 180) << i;
    // The slots before and after, from the player lines (none during the hit stop).
    const int pickUp = Int(stage[taken], "frame");
    for (const auto& [frame, p] : run.Players())
        EXPECT_EQ(p.at("magic"), frame < pickUp ? "8,8" : "9,8") << frame;
}

// 7_2 with MagicalBomb in both slots (--magic 11,11, so she walks): sample/play/bomb_7_2.txt walks left
// under the plain breakable block hung at column 10, row 13 (Kind 74, centre (420, 540), Radius 21) and
// casts once. The bomb (Kind 409, Param 1 for both slots) drops to the floor and lies there, its centre 26
// above the floor's top: y 614. The cast runs with her input, before the activation pass counts the
// frame, so the bomb's first frame is its Frame 1; its fuse lasts while its Frame is 139 or less: 139 lines
// in State 0 from the cast. On the frame its Frame passes 139 it turns State 1 with Frame 0. Then the blast:
// on blast frame k (its Frame k) the radius is 22 + 10 k, held at 70; on the first blast frame the block lies
// within the block's radius plus the blast's of the bomb's centre it takes the blast's element and breaks in
// the same frame's collision pass. After its 19th blast frame the bomb is gone: 20 lines in State 1.
TEST(FeatureReplays, TheBombsBlastBreaksABlock) {
    const FeatureRun run("7:2", "bomb_7_2.txt", 400, "74,409", "--magic 11,11");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord>& stage = run.Stage();
    // The hung block among the blocks of Kind 74 (the other lies on the floor far right).
    const auto hungBlock = [](const TraceRecord& r) {
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 74 && t.X == 420.0 && t.Y == 540.0) return true;
        return false;
    };
    size_t cast = 0, blast = 0, gone = 0, broken = 0;
    for (size_t i = 0; i < stage.size(); ++i) {
        const std::optional<TracedObject> bomb = FirstOf(stage[i], 409);
        if (bomb && cast == 0) cast = i;
        if (bomb && bomb->State == 1 && blast == 0) blast = i;
        if (!bomb && cast > 0 && gone == 0) gone = i;
        if (!hungBlock(stage[i]) && broken == 0) broken = i;
    }
    ASSERT_GT(cast, 0u);
    EXPECT_EQ(blast - cast, 139u);
    EXPECT_EQ(gone - blast, 20u);
    for (size_t i = cast; i < blast; ++i) {
        const std::optional<TracedObject> bomb = FirstOf(stage[i], 409);
        ASSERT_TRUE(bomb.has_value()) << i;
        EXPECT_EQ(bomb->State, 0);
        EXPECT_EQ(bomb->Param, 1);
    }
    const std::optional<TracedObject> lying = FirstOf(stage[blast - 1], 409);
    ASSERT_TRUE(lying.has_value());
    EXPECT_DOUBLE_EQ(lying->Y, 614.0);
    // The blast frame whose radius first reaches the block.
    const double reach = std::hypot(lying->X - 420.0, lying->Y - 540.0) - 21.0;
    ASSERT_LE(reach, 70.0);
    size_t k = 1;
    while (std::min(22.0 + 10.0 * static_cast<double>(k), 70.0) < reach) ++k;
    EXPECT_EQ(broken, blast + k);
    // The block on the floor at column 64 is out of reach and stays.
    for (const TraceRecord& r : stage) {
        int blocks = 0;
        for (const TracedObject& t : TracedObjects(r)) blocks += t.Kind == 74 ? 1 : 0;
        EXPECT_GE(blocks, 1);
    }
}

// The upper floor of 1_0 (its top at y 680): sample/play/talk_1_0.txt climbs the stair as climb_1_0.txt
// does. As she stands on the upper floor the story scene (Param 3, high up at its right end, active once
// the view reaches it) starts its talk (talk 10; the in-game sub-state 12) and sets its done flag; Decide
// presses end the talk. She rolls on right and comes to rest at the talk point (column 59, centre
// (2380, 660), 20 x 40: Left 2360, Right 2400, Bottom 700) and presses Up: on the press frame, standing on
// the floor (her box's bottom 680, within Bottom - 30 .. Bottom + 1) across its box, its talk starts. Once
// that ends, Up pressed again starts it again; the story scene, its flag set, never starts again.
TEST(FeatureReplays, TheTalkPointAndTheStorySceneOfTheUpperFloor) {
    const FeatureRun run("1:0", "talk_1_0.txt", 4300, "227");
    ASSERT_EQ(0, run.Exit());
    std::vector<int> talks;
    for (const TraceRecord& r : run.SubStates()) {
        if (Int(r, "to") == 12) talks.push_back(Int(r, "frame"));
        if (Int(r, "from") == 12) {
            EXPECT_EQ(Int(r, "to"), 1);
        }
    }
    ASSERT_EQ(talks.size(), 3u);
    // Where she stands as each talk starts (the stage line of that frame).
    const auto at = [&](int frame) -> const TraceRecord& {
        for (const TraceRecord& r : run.Stage())
            if (Int(r, "frame") == frame) return r;
        return run.Stage().back();
    };
    // The story scene: on the upper floor, left of the talk point.
    EXPECT_EQ(Number(at(talks[0]), "y"), 650.0);
    EXPECT_LT(Number(at(talks[0]), "x"), 2360.0);
    for (size_t i = 1; i < talks.size(); ++i) {
        const TraceRecord& r = at(talks[i]);
        EXPECT_EQ(Number(r, "y"), 650.0) << i;
        EXPECT_LT(Number(r, "x") - 15.0, 2400.0) << i;
        EXPECT_GT(Number(r, "x") + 15.0, 2360.0) << i;
    }
    // No life lost on the way; the extra life of the upper floor adds one.
    int least = 99;
    for (const TraceRecord& r : run.Stage()) least = std::min(least, Int(r, "lives"));
    EXPECT_EQ(least, 10);
    EXPECT_EQ(Int(run.Stage().back(), "lives"), 11);
}

// 7_2 with Swim selected and Ball in slot 1 (--magic 27,8, so she walks): sample/play/swim_7_2.txt walks
// right over the bridge (its switch pressed on the way) and into the pool of columns 54-61 (its water: Left
// 2160, Right 2500, Top 640, Bottom 740; its floor at y 720, so she stands there at 690; the current 2 px a
// frame to the right), then lets go. She is in the water from the frame her centre comes within 13 px of
// its top (x more than 15 px past its left edge) and her water frames count up by one a frame from 1. Once
// her own speed is gone the current alone carries her: 2 px a frame, until her box meets the pool's right
// wall (x 2480: she stops at 2465). Jump pressed in the water makes the swim stroke: vy -7 and the stroke
// pose (52, facing right), and the same frame's water gravity with Swim (0.5 x 0.8 = 0.4) leaves -6.6; then
// 0.4 less upward speed a frame while it is above 1.5.
TEST(FeatureReplays, SwimStrokeAndThePoolsCurrent) {
    const FeatureRun run("7:2", "swim_7_2.txt", 480, "12", "--magic 27,8");
    ASSERT_EQ(0, run.Exit());
    int entered = 0, carried = 0, stroke = 0, lastWet = 0;
    double lastX = 0;
    for (const TraceRecord& r : run.Stage()) {
        const int frame = Int(r, "frame");
        const TraceRecord* p = run.Player(frame);
        if (p == nullptr) continue;
        const double x = Number(r, "x"), y = Number(r, "y");
        const int wet = Int(*p, "wet");
        if (Int(r, "water") == 1 && entered == 0) {
            entered = frame;
            EXPECT_GT(y + 13.0, 640.0);
            EXPECT_GT(x + 15.0, 2160.0);
        }
        EXPECT_EQ(wet, entered == 0 ? 0 : lastWet + 1) << frame;
        EXPECT_EQ(Int(r, "water"), entered == 0 ? 0 : 1) << frame;
        if (lastWet > 0 && Int(*p, "vx") == 0 && Int(*p, "ground") == 1) {
            if (x < 2465.0) {
                EXPECT_DOUBLE_EQ(x - lastX, 2.0) << frame;
                ++carried;
            } else {
                EXPECT_DOUBLE_EQ(x, 2465.0) << frame;
            }
        }
        if (Int(*p, "pose") == 52 && stroke == 0) {
            stroke = frame;
            EXPECT_EQ(Int(*p, "vy"), -660);
            EXPECT_DOUBLE_EQ(x, 2465.0);
        }
        if (stroke > 0 && frame > stroke && frame <= stroke + 13) {
            EXPECT_EQ(Int(*p, "vy"), -660 + 40 * (frame - stroke)) << frame;
        }
        lastWet = wet;
        lastX = x;
    }
    EXPECT_GT(entered, 0);
    EXPECT_GT(carried, 60);
    EXPECT_GT(stroke, 0);
    EXPECT_EQ(Int(run.Stage().back(), "lives"), 10);
}

// 7_2's cold pool (columns 70-75; its water: Left 2800, Right 3060, Top 640, Bottom 740, cold):
// sample/play/cold_7_2.txt rolls there with Ball, jumping over the first pool (she stays dry until the cold
// one), and lets go. On her n-th frame in cold water the water gauge, first drifting 0.1 back toward 0
// (from her second frame in water on: the drift reads the last frame's in-water mark), loses 0.5: -0.5 -
// 0.4 (n - 1), held at -100 from n = 250 on. On the frame her water frames reach 300, with the gauge at
// -100, the cold costs her a life; none is lost before.
TEST(FeatureReplays, TheColdPoolCostsALife) {
    const FeatureRun run("7:2", "cold_7_2.txt", 700, "12");
    ASSERT_EQ(0, run.Exit());
    int lost = 0, seen = 0;
    for (const TraceRecord& r : run.Stage()) {
        const int frame = Int(r, "frame");
        const TraceRecord* p = run.Player(frame);
        if (p == nullptr) continue;
        const int wet = Int(*p, "wet");
        if (wet > 0) {
            EXPECT_GT(Number(r, "x") + 15.0, 2800.0) << frame;
            EXPECT_LT(Number(r, "x") - 15.0, 3060.0) << frame;
            const int gauge = wet >= 250 ? -10000 : -(50 + 40 * (wet - 1));
            EXPECT_NEAR(Int(*p, "gauge"), gauge, 1) << frame;
            ++seen;
        }
        if (Int(r, "lives") == 9 && lost == 0) {
            lost = frame;
            EXPECT_EQ(wet, 300);
        }
        EXPECT_EQ(Int(r, "lives"), lost == 0 ? 10 : 9) << frame;
    }
    EXPECT_GT(seen, 300);
    EXPECT_GT(lost, 0);
}

// 7_2's item block of Param 10 (column 94, centre (3780, 540), the spell 34 in its speed value):
// sample/play/decoy_7_2.txt rolls under it and jumps into it from below. It opens (State 1) and on the same
// frame throws a Decoy medal (Kind 13, Param 34) from (3780, 485), 55 above its centre: to the left, since
// her x is greater than the block's, at speed 5, which loses 0.1 a frame (its first move 4.9) until it is
// within 0.2 of 0: 48 moves, 122.4 px in all, so it comes to rest at x 3657.6 on the blocks' tops (its
// centre 35 above them: y 485). She jumps into the gap under it and takes it: Decoy (34) in slot 0, Ball
// in slot 1. Magic casts the decoy (Kind 500): its first frame sets its HP to 20 (one slot of Decoy) and it
// lives while its Frame is 480 or less; cast with her input, before the activation pass counts the frame,
// its first frame is its Frame 1: 480 lines.
TEST(FeatureReplays, TheItemBlocksDecoyMedalAndTheDecoy) {
    const FeatureRun run("7:2", "decoy_7_2.txt", 1700, "13,164,500");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord>& stage = run.Stage();
    // The block of Param 10 and the thrown medal (the Decoy medal lying at column 122 stays at x 4900).
    const auto block = [](const TraceRecord& r) -> std::optional<TracedObject> {
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 164 && t.Param == 10) return t;
        return std::nullopt;
    };
    const auto thrown = [](const TraceRecord& r) -> std::optional<TracedObject> {
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 13 && t.Param == 34 && t.X < 4000.0) return t;
        return std::nullopt;
    };
    size_t opened = 0, taken = 0, decoy = 0, decoyLines = 0;
    for (size_t i = 0; i < stage.size(); ++i) {
        const std::optional<TracedObject> b = block(stage[i]);
        ASSERT_TRUE(b.has_value()) << i;
        if (b->State == 1 && opened == 0) opened = i;
        const std::optional<TracedObject> m = thrown(stage[i]);
        EXPECT_EQ(m.has_value(), opened > 0 && (taken == 0 || i < taken + 50)) << i;
        if (m && m->State == 1 && taken == 0) taken = i;
        const std::optional<TracedObject> d = FirstOf(stage[i], 500);
        if (d) {
            if (decoy == 0) decoy = i;
            EXPECT_DOUBLE_EQ(d->Hp, 20.0) << i;
            ++decoyLines;
        }
    }
    ASSERT_GT(opened, 0u);
    const std::optional<TracedObject> first = thrown(stage[opened]);
    ASSERT_TRUE(first.has_value());
    EXPECT_DOUBLE_EQ(first->X, 3780.0);
    EXPECT_DOUBLE_EQ(first->Y, 485.0);
    // Its moves to the left, 4.9 first and 0.1 less each frame after.
    double x = 3780.0;
    for (size_t k = 1; k <= 48; ++k) {
        x -= 5.0 - 0.1 * static_cast<double>(k);
        const std::optional<TracedObject> m = thrown(stage[opened + k]);
        ASSERT_TRUE(m.has_value()) << k;
        EXPECT_NEAR(m->X, x, 0.011) << k;
    }
    ASSERT_GT(taken, opened + 48);
    const std::optional<TracedObject> resting = thrown(stage[taken - 1]);
    ASSERT_TRUE(resting.has_value());
    EXPECT_NEAR(resting->X, 3657.6, 0.011);
    EXPECT_DOUBLE_EQ(resting->Y, 485.0);
    const int pickUp = Int(stage[taken], "frame");
    for (const auto& [frame, p] : run.Players())
        EXPECT_EQ(p.at("magic"), frame < pickUp ? "8,8" : "34,8") << frame;
    ASSERT_GT(decoy, taken);
    EXPECT_EQ(decoyLines, 480u);
    EXPECT_FALSE(FirstOf(stage.back(), 500).has_value());
}

// 7_2 with RollingNeedle selected and Ball in slot 1 (--magic 36,8): sample/play/needle_7_2.txt casts once
// at the start, facing right. The ball (Kind 508, Param 0 for one slot) starts at her x (the facing bit, 0,
// times 10 added) at speed 6 and rolls right 6 px a frame. The appearing-block switch (column 30, centre
// (1220, 620)) is pressed by a ball whose draw position (refreshed at the end of each frame, so the last
// frame's) lies within 30 px: with the ball on the floor (y 624) that is x 1190.27 or more, first 1196, so
// the bridge's six blocks take Param 1 on the frame after the one the ball reaches 1196. The ball rolls over
// the bridge into the pool (columns 54-61) and rolls back and forth between its walls at the same speed
// (a step that meets a wall ends there);
// each wall contact counts, and a single-slot ball wears out on its sixth: gone after 5 turns.
TEST(FeatureReplays, TheRollingNeedlePressesTheBridgeAndWearsOut) {
    const FeatureRun run("7:2", "needle_7_2.txt", 730, "129,508", "--magic 36,8");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord>& stage = run.Stage();
    const auto bridge = [](const TraceRecord& r) {
        std::string params;
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 129) params += std::to_string(t.Param);
        return params;
    };
    size_t first = 0, pressed = 0, gone = 0, at1196 = 0;
    int turns = 0;
    double lastX = 0, lastDx = 0;
    for (size_t i = 0; i < stage.size(); ++i) {
        const std::optional<TracedObject> ball = FirstOf(stage[i], 508);
        if (bridge(stage[i]) == "111111" && pressed == 0) pressed = i;
        if (!ball) {
            if (first > 0 && gone == 0) gone = i;
            continue;
        }
        EXPECT_EQ(ball->Param, 0);
        if (first == 0) {
            first = i;
            EXPECT_DOUBLE_EQ(ball->X, 506.0);
            EXPECT_EQ(bridge(stage[i]), "000000");
        } else {
            const double dx = ball->X - lastX;
            // A step that ends against a pool wall (x 2160 and 2480, the ball's radius 16 off them) is
            // shorter.
            const bool atWall = std::fabs(ball->X - 2176.0) <= 1.0 || std::fabs(ball->X - 2464.0) <= 1.0;
            if (atWall) {
                EXPECT_LE(std::fabs(dx), 6.0) << i;
            } else {
                EXPECT_DOUBLE_EQ(std::fabs(dx), 6.0) << i;
            }
            if (lastDx != 0 && dx * lastDx < 0) ++turns;
            lastDx = dx;
        }
        if (ball->X == 1196.0) at1196 = i;
        lastX = ball->X;
    }
    ASSERT_GT(first, 0u);
    ASSERT_GT(at1196, first);
    EXPECT_EQ(pressed, at1196 + 1);
    EXPECT_EQ(turns, 5);
    EXPECT_GT(gone, pressed);
    for (const auto& [frame, p] : run.Players()) EXPECT_EQ(p.at("magic"), "36,8") << frame;
}

// 7_2's credit picture (type 247, Kind 200, Param 3) in the pit of columns 100-110, its centre at (4220,
// 780), replayed with decoy_7_2.txt, which never reaches it: it lies still until it is first active, then its
// first frame turns the record's speed value (-0.5) into its vertical speed, and it rises 0.5 px on every
// play frame after, its own first included; during the hit stop of the medal's pick-up (no play frame) it
// stays where it is.
TEST(FeatureReplays, TheCreditPictureRisesOutOfItsPit) {
    const FeatureRun run("7:2", "decoy_7_2.txt", 1700, "200");
    ASSERT_EQ(0, run.Exit());
    const auto picture = [](const TraceRecord& r) -> std::optional<TracedObject> {
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 200 && t.Type == 247) return t;
        return std::nullopt;
    };
    double lastY = 0;
    int rises = 0, stills = 0;
    for (const TraceRecord& r : run.Stage()) {
        const std::optional<TracedObject> p = picture(r);
        ASSERT_TRUE(p.has_value()) << Int(r, "frame");
        EXPECT_DOUBLE_EQ(p->X, 4220.0);
        EXPECT_EQ(p->Param, 3);
        if (rises == 0) {
            if (p->Y == 780.0) {
                lastY = 780.0;
                continue;
            }
        }
        const bool played = run.Player(Int(r, "frame")) != nullptr;
        EXPECT_DOUBLE_EQ(p->Y, played ? lastY - 0.5 : lastY) << Int(r, "frame");
        rises += played ? 1 : 0;
        stills += played ? 0 : 1;
        lastY = p->Y;
    }
    EXPECT_GT(rises, 1000);
    EXPECT_EQ(stills, 49);  // the hit stop: the 49 frames after the pick-up's
}

// 7_2's medal maker (type 10, Kind 10, Param 1: Fire) at column 116, its centre (4660, 620), half width 26,
// replayed with decoy_7_2.txt, which never reaches it. The activation pass of a play frame runs before the
// camera follows her, so it reads the camera of the frame before: the maker first lies inside the activation
// window (its x before cx + 1340 + 26) in the frame after the first whose camera x passes 3294, and that
// frame counts its Frame to 1. Its Act makes a medal on the frame its Frame reaches 60: the 60th frame from
// the activation, a fixed Fire medal (Kind 13, Param 1) at (4660, 555), 65 above it, which stays there.
// After that (Frame -120) it checks every 180 frames and finds the Fire medal left of the start (1) and the
// one on it (1 + 10): more than 5, so it makes no other.
TEST(FeatureReplays, TheMedalMakersFirstMedal) {
    const FeatureRun run("7:2", "decoy_7_2.txt", 1700, "10,13");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord>& stage = run.Stage();
    size_t active = 0;
    for (size_t i = 1; i < stage.size() && active == 0; ++i)
        if (Number(stage[i - 1], "camX") > 3294.0) active = i;
    ASSERT_GT(active, 0u);
    ASSERT_GT(stage.size(), active + 59);
    // Play frames all the way, so its Frame counts on every one of them.
    for (size_t i = active; i <= active + 59; ++i)
        EXPECT_NE(run.Player(Int(stage[i], "frame")), nullptr) << i;
    for (size_t i = 0; i < stage.size(); ++i) {
        const std::optional<TracedObject> maker = FirstOf(stage[i], 10);
        ASSERT_TRUE(maker.has_value()) << i;
        EXPECT_DOUBLE_EQ(maker->X, 4660.0);
        EXPECT_DOUBLE_EQ(maker->Y, 620.0);
        EXPECT_EQ(maker->Param, 1);
        int fire = 0, made = 0;
        for (const TracedObject& t : TracedObjects(stage[i])) {
            if (t.Kind != 13 || t.Param != 1) continue;
            ++fire;
            if (t.X == 4660.0 && t.Y == 555.0 && t.State == 0) ++made;
        }
        EXPECT_EQ(made, i >= active + 59 ? 1 : 0) << Int(stage[i], "frame");
        EXPECT_EQ(fire, i >= active + 59 ? 2 : 1) << Int(stage[i], "frame");
    }
}

// sample/play/ride_7_2.txt: she rolls to the pillar at the pit's left edge (column 99, its top at y 480),
// takes the Ice medal there (so she walks: Ice selected, Ball in slot 1), and steps off its right edge onto
// the credit picture (its top 128 above its centre, its left edge at x 4015, its right at 4425) as the top
// comes up past her feet. A frame whose last frame left her box across the picture with its bottom within
// |Vy| + 3 = 3.5 px of the top (she stands) carries her: the picture rises 0.5 and she stands on its top, so
// her centre (30 above her box's bottom) lies 158 above the picture's centre and rises 0.5 a play frame with
// it, until she walks off its right end and drops onto the floor beyond the pit (y 610) with no life lost.
TEST(FeatureReplays, RidingTheCreditPicture) {
    const FeatureRun run("7:2", "ride_7_2.txt", 1900, "200");
    ASSERT_EQ(0, run.Exit());
    const auto picture = [](const TraceRecord& r) -> std::optional<TracedObject> {
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 200 && t.Type == 247) return t;
        return std::nullopt;
    };
    int rides = 0;
    bool beyond = false;
    const TraceRecord* last = nullptr;
    for (const TraceRecord& r : run.Stage()) {
        const std::optional<TracedObject> p = picture(r);
        ASSERT_TRUE(p.has_value());
        const double x = Number(r, "x"), y = Number(r, "y");
        const bool played = run.Player(Int(r, "frame")) != nullptr;
        if (played && last != nullptr && x >= 4015.0) {
            const double lastX = Number(*last, "x"), lastY = Number(*last, "y");
            const std::optional<TracedObject> lastP = picture(*last);
            const bool stood = lastX - 15.0 < 4425.0 && lastX + 15.0 > 4015.0 &&
                               std::fabs(lastY + 30.0 - (lastP->Y - 128.0)) <= 3.5;
            if (stood) {
                EXPECT_DOUBLE_EQ(y, p->Y - 158.0) << Int(r, "frame");
                if (rides > 0) {
                    EXPECT_DOUBLE_EQ(y - lastY, -0.5) << Int(r, "frame");
                }
                ++rides;
            }
        }
        if (rides > 0 && x > 4455.0 && y == 610.0) beyond = true;
        EXPECT_EQ(Int(r, "lives"), 10) << Int(r, "frame");
        if (played) last = &r;
    }
    EXPECT_GT(rides, 200);
    EXPECT_TRUE(beyond);
}

// ride_7_2.txt on beyond the pit: she walks under the medal maker's Fire medal (at (4660, 555)) and takes
// it, then the medals of columns 119-123 (Ice, Ball, WaterHover, Decoy, RollingNeedle; overlapping medals
// drift apart, so in the order they lie in): each puts its spell into slot 0 and the old one into slot 1.
// The maker's clock is held at -90 through every frame of a pick-up pose, its hit stop included; the
// activation pass does not run in a hit stop, so the clock counts again from the first play frame after the
// last pick-up's 49 stopped frames (-89) and reaches 60, when the maker makes a new Fire medal on its stand,
// on the 150th play frame: the 199th frame after that pick-up.
TEST(FeatureReplays, TakingTheMedalsBeyondThePitAndTheMakersNewMedal) {
    const FeatureRun run("7:2", "ride_7_2.txt", 1900, "13");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord>& stage = run.Stage();
    const auto onStand = [](const TraceRecord& r) {
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 13 && t.Param == 1 && t.X == 4660.0 && t.Y == 555.0 && t.State == 0) return true;
        return false;
    };
    std::vector<int> taken;
    std::vector<size_t> pickUps;
    size_t lastPickUp = 0, renewed = 0, held = 0;
    for (size_t i = 0; i < stage.size(); ++i) {
        for (const TracedObject& t : TracedObjects(stage[i])) {
            if (t.Kind != 13 || t.State != 1 || t.X < 4440.0) continue;
            // A taken medal hangs over her in State 1 through the hit stop: one pick-up.
            if (pickUps.empty() || i > held + 1) {
                taken.push_back(t.Param);
                pickUps.push_back(i);
                lastPickUp = i;
            }
            held = i;
        }
        if (!pickUps.empty() && renewed == 0 && onStand(stage[i])) renewed = i;
    }
    ASSERT_EQ(taken.size(), 6u);
    EXPECT_EQ(taken[0], 1);  // the maker's Fire medal
    std::vector<int> rest(taken.begin() + 1, taken.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{3, 8, 32, 34, 36}));
    // The slots on the pick-up frame: the medal's spell, then the spell that was in slot 0 (Ice before).
    std::string slot0 = "3";
    for (size_t k = 0; k < pickUps.size(); ++k) {
        const TraceRecord* p = run.Player(Int(stage[pickUps[k]], "frame"));
        ASSERT_NE(p, nullptr) << k;
        EXPECT_EQ(p->at("magic"), std::to_string(taken[k]) + "," + slot0) << k;
        slot0 = std::to_string(taken[k]);
    }
    // The new medal on the stand.
    ASSERT_GT(renewed, lastPickUp);
    EXPECT_EQ(renewed, lastPickUp + 199);
    for (size_t i = lastPickUp + 1; i < lastPickUp + 50; ++i)
        EXPECT_EQ(run.Player(Int(stage[i], "frame")), nullptr) << i;
    for (size_t i = lastPickUp + 50; i <= renewed; ++i) {
        const TraceRecord* p = run.Player(Int(stage[i], "frame"));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_NE(Int(*p, "pose"), 106) << i;
    }
}

}  // namespace
