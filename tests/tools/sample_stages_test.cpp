// The sample's stage sources (sample/stages/*.txt) against what a player is told: every door stands under a
// sign post whose look names where it leads, every door is drawn at a door's size, and the hub's area exits
// are signed too. The sign looks are read from their layout list (tools/image_maker/sakana.txt), so a sign
// whose look was never drawn counts as no sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/stage_builder/stage_source.h"

namespace {

namespace fs = std::filesystem;
using stagebuild::stSourceMap;
using stagebuild::stSourceObject;
using stagebuild::stSourceStage;

constexpr int kSignPost = 19;     // Tutorialobj: Angle is its look
constexpr int kDoor = 200;        // NormalDoor: Param world, Vx stage, ParamA look
constexpr int kAreaExit = 201;    // ScreenOutChangeMap: Param world, Vx stage
constexpr int kHubDoor = 202;     // WorldSelectDoor: door number Param
constexpr int kShopDoor = 213;    // ShopDoor: shop type Param
constexpr int kDoorSizeLook = 3;  // the door look as tall as the heroine (64 x 86 px)

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sign posts' looks by number: "look signpost X 346 50 54 COLOUR WORDS" is look X / 50, its words split
// at "|" ("1_3|BOSS": the stage code and a word).
std::map<int, std::vector<std::string>> SignLooks() {
    std::map<int, std::vector<std::string>> looks;
    std::istringstream lines(ReadText(fs::path(NUKU_SOURCE_DIR) / "tools/image_maker/sakana.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string verb, style, colour, words;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(fields >> verb >> style >> x >> y >> w >> h >> colour >> words)) continue;
        if (verb != "look" || style != "signpost" || y != 346 || x % 50 != 0) continue;
        std::vector<std::string>& split = looks[x / 50];
        std::istringstream parts(words);
        for (std::string part; std::getline(parts, part, '|');) split.push_back(part);
    }
    return looks;
}

struct stSampleStage {
    std::string Name;  // "1_0"
    stSourceStage Stage;
};

// Every stage source of the sample, in name order.
std::vector<stSampleStage> SampleStages() {
    std::vector<stSampleStage> stages;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(NUKU_SOURCE_DIR) / "sample/stages")) {
        if (entry.path().extension() != ".txt") continue;
        stSampleStage s;
        s.Name = entry.path().stem().string();
        std::string error;
        EXPECT_TRUE(stagebuild::ParseStageSource(ReadText(entry.path()), entry.path().filename().string(),
                                                 s.Stage, error))
            << error;
        stages.push_back(std::move(s));
    }
    std::sort(stages.begin(), stages.end(),
              [](const stSampleStage& a, const stSampleStage& b) { return a.Name < b.Name; });
    return stages;
}

// "W_S" of the stage a door or an area exit leads to (the game truncates the stage number).
std::string StageCode(const stSourceObject& o) {
    return std::to_string(static_cast<int>(o.Param)) + "_" +
           std::to_string(static_cast<int>(std::trunc(o.Vx)));
}

// The word a door's sign must show: the stage code of a door, the stage a hub door opens on to (door n leads
// to stage 5 n of world 1), the shop of a shop door. Empty for a hub door numbered outside 1-7, which never
// opens and is never drawn: there is no door to sign. `fault` is set for a door the sample does not expect.
std::string DoorTarget(const stSourceObject& o, std::string& fault) {
    if (o.Type == kDoor) return StageCode(o);
    if (o.Type == kHubDoor) {
        const int door = static_cast<int>(o.Param);
        if (door < 1 || door > 7) return "";
        if (door == 7) fault = "hub door 7 leads to the slot's best stage - 1: no sign can name it";
        return "1_" + std::to_string(5 * door);
    }
    // The shop doors' signs name the stock: 0 the lives, 1 the spells, 2 the healing, 101 the upgrades.
    static const std::map<int, std::string> kShops = {{0, "LIFE"}, {1, "SPELL"}, {2, "HEAL"}, {101, "UP"}};
    const auto shop = kShops.find(static_cast<int>(o.Param));
    if (shop != kShops.end()) return shop->second;
    fault = "shop type " + std::to_string(static_cast<int>(o.Param)) + " has no sign word";
    return "";
}

// A sign post of the map in the door's column or the one beside it, one to three rows above its cell, whose
// look shows `word`.
bool SignedAbove(const stSourceMap& map, const stSourceObject& door, const std::string& word,
                 const std::map<int, std::vector<std::string>>& looks) {
    for (const stSourceObject& sign : map.Objects) {
        if (sign.Type != kSignPost || std::abs(sign.Column - door.Column) > 1) continue;
        const int above = door.Row - sign.Row;
        if (above < 1 || above > 3) continue;
        const auto look = looks.find(static_cast<int>(sign.Angle));
        if (look == looks.end()) continue;
        if (std::find(look->second.begin(), look->second.end(), word) != look->second.end()) return true;
    }
    return false;
}

std::string Where(const stSampleStage& s, const stSourceMap& map, const stSourceObject& o) {
    return s.Name + ".txt map \"" + map.Name + "\": type " + std::to_string(o.Type) + " at (" +
           std::to_string(o.Column) + ", " + std::to_string(o.Row) + ")";
}

TEST(SampleStages, EveryDoorStandsUnderASignNamingWhereItLeads) {
    const std::map<int, std::vector<std::string>> looks = SignLooks();
    // The list holds the shop looks (1-4) and the door looks; 20 is the first door look right of the
    // swordfish (look 20 at x 1000).
    ASSERT_EQ(looks.count(1), 1u);
    ASSERT_EQ(looks.count(20), 1u);
    EXPECT_EQ(looks.at(20).front(), "1_3");
    const std::vector<stSampleStage> stages = SampleStages();
    ASSERT_GE(stages.size(), 31u);
    int doors = 0;
    for (const stSampleStage& s : stages) {
        for (const stSourceMap& map : s.Stage.Maps) {
            for (const stSourceObject& o : map.Objects) {
                if (o.Type != kDoor && o.Type != kHubDoor && o.Type != kShopDoor) continue;
                std::string fault;
                const std::string target = DoorTarget(o, fault);
                EXPECT_EQ(fault, "") << Where(s, map, o);
                if (target.empty()) continue;
                ++doors;
                EXPECT_TRUE(SignedAbove(map, o, target, looks))
                    << Where(s, map, o) << " leads to " << target
                    << " but no sign within three rows above it names it";
            }
        }
    }
    EXPECT_GE(doors, 50);  // the hub's 13, the door hall's 25 and one or two in most other stages
}

// Every door (type 200) uses the look as tall as the heroine: the smaller looks are drawn at a third of
// that size, well above the floor the door stands on.
TEST(SampleStages, EveryDoorIsDrawnAtADoorsSize) {
    for (const stSampleStage& s : SampleStages()) {
        for (const stSourceMap& map : s.Stage.Maps) {
            for (const stSourceObject& o : map.Objects) {
                if (o.Type != kDoor) continue;
                EXPECT_EQ(o.ParamA, kDoorSizeLook) << Where(s, map, o);
            }
        }
    }
}

// The hub's area exits (at both walls of its main map, on to 1_7) fire with no button: each has a sign
// naming where it leads within three cells of its cell, so that falling or jumping into one is no surprise.
TEST(SampleStages, TheHubsAreaExitsAreSigned) {
    const std::map<int, std::vector<std::string>> looks = SignLooks();
    int exits = 0;
    for (const stSampleStage& s : SampleStages()) {
        if (s.Name != "1_0") continue;
        for (const stSourceMap& map : s.Stage.Maps) {
            for (const stSourceObject& exit : map.Objects) {
                if (exit.Type != kAreaExit) continue;
                ++exits;
                bool named = false;
                for (const stSourceObject& sign : map.Objects) {
                    if (sign.Type != kSignPost || std::abs(sign.Column - exit.Column) > 3 ||
                        std::abs(sign.Row - exit.Row) > 3)
                        continue;
                    const auto look = looks.find(static_cast<int>(sign.Angle));
                    if (look != looks.end() && look->second.front() == StageCode(exit)) named = true;
                }
                EXPECT_TRUE(named) << Where(s, map, exit) << " leads to " << StageCode(exit) << " unsigned";
            }
        }
    }
    EXPECT_EQ(exits, 2);
}

}  // namespace
