// The whole program casting each spell that fires shots in the magic range (stage 4_1) with --magic, read
// back through the player trace (NUKU_TRACE_PLAYER): the cast state, the pose and the live shots by weapon.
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

constexpr int kFrames = 100;

struct stSpellCase {
    const char* name;
    int spell;                 // eMagicKind of slot 0 (slot 1 holds None)
    std::vector<int> weapons;  // weapons that must be live on some play frame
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

class MagicScenario : public ::testing::TestWithParam<stSpellCase> {};

TEST_P(MagicScenario, CastsItsShotsInTheRange) {
    const stSpellCase& c = GetParam();
    const testsupport::TempFolder input("cast");
    std::ofstream(input.Path() / "cast.txt") << kCast;
    const headless::StageRun run(
        "4:1", kFrames, "NUKU_TRACE_PLAYER=1",
        "--magic " + std::to_string(c.spell) + ",0 --input '" + (input.Path() / "cast.txt").string() + "'");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord> frames = run.Trace("player");
    ASSERT_GT(frames.size(), 80u);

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
};

INSTANTIATE_TEST_SUITE_P(Spells, MagicScenario, ::testing::ValuesIn(kSpells),
                         [](const ::testing::TestParamInfo<stSpellCase>& info) { return info.param.name; });

}  // namespace
