// The whole program casting each spell in the magic range (stage 4_1) with --magic, read back through the
// player trace (NUKU_TRACE_PLAYER: the cast state, the pose, the live shots by weapon and the timers) and the
// stage trace's objects of the kinds the spells place (NUKU_TRACE_KINDS: the bomb 409, the warp point 429,
// the decoy 500, the aim cursor 507 and the rolling ball 508).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

// She stands still for 20 frames, then holds Magic (Z) for 40 and lets go for 40: a press, and the repeats
// and hold streams of the spells that have them.
const char* const kCast = R"(*20 ; stage 4_1, the spells of --magic
Z *40
*40
)";

// The sword's combo: presses whose counters read 1 on the first stage's frames 1 and 10 and on the second
// stage's frame 12 (stage 2 starts on the first stage's frame 24).
const char* const kSwordCombo = R"(*20
Z *2
*7
Z *2
*24
Z *2
*80
)";

// The axe held through its full charge (24 + 64 + 64 frames), then let go.
const char* const kAxeCharged = R"(*20
Z *160
*70
)";

// One tap of Magic once she stands (she lands on the floor on play frame 19).
const char* const kTap = R"(*30
Z *2
*80
)";

// Warp: a point placed where she stands, a walk to the right, a rest, then the warp back.
const char* const kWarpThere = R"(*20
Z *2
RIGHT *30
*20
Z *2
*60
)";

constexpr int kFrames = 100;

// A trace key whose largest value over the run lies in lo..hi.
struct stPeak {
    const char* key;
    int lo, hi;
};

// A trace key's value on the run's last frame.
struct stEnd {
    const char* key;
    int value;
};

struct stSpellCase {
    const char* name;
    int spell;                 // eMagicKind of slot 0 (slot 1 holds None)
    std::vector<int> weapons;  // weapons that must be live on some play frame; nothing else flies
    const char* input = kCast;
    int frames = kFrames;
    std::vector<int> kinds = {};     // object kinds that appear in the stage trace
    std::vector<int> gone = {};      // object kinds no longer there on the last frame
    std::vector<stPeak> peaks = {};  // player trace
    std::vector<stEnd> ends = {};    // player trace
    std::vector<int> poses = {};     // poses shown on some frame
};

// The case's name in test output.
void PrintTo(const stSpellCase& c, std::ostream* os) { *os << c.name; }

// "1x2,40x1" -> {1, 40}; "-" -> {}.
std::set<int> Weapons(const TraceRecord& r) {
    std::set<int> found;
    const auto it = r.find("weapons");
    if (it == r.end() || it->second == "-") return found;
    std::stringstream list(it->second);
    std::string item;
    while (std::getline(list, item, ',')) found.insert(std::stoi(item.substr(0, item.find('x'))));
    return found;
}

// "409:0:180.00:610.00:3.00:409,507:..." -> {409, 507}; "-" -> {}.
std::set<int> Kinds(const TraceRecord& r) {
    std::set<int> found;
    for (const headless::TracedObject& t : headless::TracedObjects(r)) found.insert(t.Kind);
    return found;
}

class MagicScenario : public ::testing::TestWithParam<stSpellCase> {};

TEST_P(MagicScenario, CastsItsShotsInTheRange) {
    const stSpellCase& c = GetParam();
    const testsupport::TempFolder input("cast");
    std::ofstream(input.Path() / "cast.txt") << c.input;
    const headless::StageRun run(
        "4:1", c.frames, "NUKU_TRACE_PLAYER=1 NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=409,429,500,507,508",
        "--magic " + std::to_string(c.spell) + ",0 --input '" + (input.Path() / "cast.txt").string() + "'");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord> frames = run.Trace("player");
    ASSERT_GT(frames.size(), static_cast<size_t>(c.frames) * 8 / 10);

    std::set<int> seen;
    bool attackPose = false;
    for (const TraceRecord& r : frames) {
        for (int w : Weapons(r)) seen.insert(w);
        const int pose = headless::TraceInt(r, "pose");
        attackPose = attackPose || pose == 50 || pose == 51;
    }
    for (int w : c.weapons) EXPECT_TRUE(seen.count(w)) << "weapon " << w;
    // Nothing but the spell's own weapons flies.
    for (int w : seen) EXPECT_TRUE(std::find(c.weapons.begin(), c.weapons.end(), w) != c.weapons.end()) << w;
    // Before the press nothing flies (the ball's body hit needs no press).
    if (c.spell != 8) {
        EXPECT_TRUE(Weapons(frames[10]).empty());
    }
    if (c.spell == 0) {
        EXPECT_TRUE(attackPose);
        EXPECT_TRUE(seen.empty());
    }

    for (const stPeak& peak : c.peaks) {
        int top = -999999;
        for (const TraceRecord& r : frames) top = std::max(top, headless::TraceInt(r, peak.key));
        EXPECT_GE(top, peak.lo) << peak.key;
        EXPECT_LE(top, peak.hi) << peak.key;
    }
    for (const stEnd& end : c.ends)
        EXPECT_EQ(end.value, headless::TraceInt(frames.back(), end.key)) << end.key;
    for (int pose : c.poses) {
        const bool shown = std::any_of(frames.begin(), frames.end(), [pose](const TraceRecord& r) {
            return headless::TraceInt(r, "pose") == pose;
        });
        EXPECT_TRUE(shown) << "pose " << pose;
    }

    const std::vector<TraceRecord> stage = run.Trace("stage");
    ASSERT_FALSE(stage.empty());
    std::set<int> placed;
    for (const TraceRecord& r : stage) {
        for (int k : Kinds(r)) placed.insert(k);
    }
    for (int k : c.kinds) EXPECT_TRUE(placed.count(k)) << "kind " << k;
    for (int k : placed) EXPECT_TRUE(std::find(c.kinds.begin(), c.kinds.end(), k) != c.kinds.end()) << k;
    const std::set<int> last = Kinds(stage.back());
    for (int k : c.gone) EXPECT_FALSE(last.count(k)) << "kind " << k << " still there";
}

const stSpellCase kSpells[] = {
    {"None", 0, {}},
    {"BasicShot", 42, {0}},
    {"BasicShotLarge", 41, {41, 101}},
    {"Fire", 1, {1}},
    {"WindCutter", 40, {40}},
    {"AquaBubble", 31, {31}},
    {"MagicalBeachBall", 14, {14}},
    {"GroundSpark", 15, {15}},
    {"Thunder", 16, {16}},
    {"PetitStar", 38, {38}},
    {"ForceRing", 39, {39}},
    {"Ice", 3, {3}},
    {"Spark", 12, {12}},
    {"Splash", 35, {35}},
    {"Ball", 8, {8}},
    {"DashBroom", 6, {6}},
    {"MagicalArrow", 13, {13}},
    {"ControlBubble", 28, {28}},
    // The charged and combo spells.
    {.name = "MagicalSword", .spell = 4, .weapons = {4}, .input = kSwordCombo, .poses = {66, 68, 70}},
    {.name = "ChargeWater", .spell = 18, .weapons = {18}, .kinds = {507}, .gone = {507}},
    {.name = "MagicalAxe", .spell = 24, .weapons = {24}, .poses = {72, 74, 78}},
    {.name = "MagicalAxeCharged",
     .spell = 24,
     .weapons = {24, 100},
     .input = kAxeCharged,
     .frames = 250,
     .poses = {76, 78}},
    // Body and movement.
    {"AquaBall", 33, {8}},
    // A tap of Magic on the floor lifts her (cooldown 600, counting down), landing gives it back.
    {.name = "AirBound",
     .spell = 10,
     .weapons = {},
     .input = kTap,
     .peaks = {{"cooldown", 590, 600}},
     .ends = {{"cooldown", 0}, {"ground", 1}}},
    // The start's 30 px drop with Wind's lighter gravity: 0.15 a frame while at most 1.5 (10 frames,
    // then 1.65 on the 11th), 0.25 after: 3.40 on frame 18, the last before she lands.
    {.name = "Wind", .spell = 2, .weapons = {}, .peaks = {{"vy", 340, 340}}},
    // Minimum's small box (half height 15): she falls in the small pose and stands 15 px above the floor at
    // 640.
    {.name = "Minimum", .spell = 5, .weapons = {}, .ends = {{"y", 62500}}, .poses = {88}},
    {"AquaParasol", 37, {}},
    // Placed objects.
    {.name = "MagicalBomb", .spell = 11, .weapons = {}, .frames = 250, .kinds = {409}, .gone = {409}},
    {.name = "RollingNeedle", .spell = 36, .weapons = {}, .kinds = {508}},
    {.name = "Decoy", .spell = 34, .weapons = {}, .kinds = {500}},
    {.name = "Warp",
     .spell = 29,
     .weapons = {},
     .input = kWarpThere,
     .frames = 160,
     .kinds = {429},
     .gone = {429},
     .ends = {{"x", 18000}},
     .poses = {110}},
    // Time and status.
    {.name = "Stop",
     .spell = 19,
     .weapons = {},
     .frames = 150,
     .peaks = {{"stop", 355, 360}, {"cooldown", 355, 365}}},
    {.name = "Slow",
     .spell = 21,
     .weapons = {},
     .frames = 150,
     .peaks = {{"slow", 295, 300}, {"cooldown", 295, 305}}},
    {.name = "SpeedUp", .spell = 20, .weapons = {}, .peaks = {{"speedup", 360, 365}, {"cooldown", 360, 365}}},
    {.name = "TeaTime",
     .spell = 22,
     .weapons = {},
     .frames = 350,
     .ends = {{"cast", 0}, {"pose", 0}},
     .poses = {58}},
    {.name = "Invincible",
     .spell = 25,
     .weapons = {},
     .frames = 1300,
     .peaks = {{"star", 1195, 1200}},
     .ends = {{"star", 0}}},
};

INSTANTIATE_TEST_SUITE_P(Spells, MagicScenario, ::testing::ValuesIn(kSpells),
                         [](const ::testing::TestParamInfo<stSpellCase>& info) { return info.param.name; });

}  // namespace
