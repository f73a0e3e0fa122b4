// The whole program on the casters' showcase 8_5, read back through the stage trace with the traced kinds:
// the heroine drops from her start onto the pink witch below, whose second stomp defeats it, and the red
// witch's aimed fire shot then costs her a life where she stands. Two runs with one seed give the same trace
// and the same pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }

// One traced object: kind:state:x:y:hp:type.
struct Traced {
    int kind = 0, state = 0, type = 0;
    double x = 0, y = 0, hp = 0;
};

std::vector<Traced> Objects(const TraceRecord& r) {
    std::vector<Traced> out;
    const auto it = r.find("objects");
    if (it == r.end() || it->second == "-") return out;
    std::stringstream list(it->second);
    std::string item;
    while (std::getline(list, item, ',')) {
        Traced t;
        char c = 0;
        std::stringstream fields(item);
        fields >> t.kind >> c >> t.state >> c >> t.x >> c >> t.y >> c >> t.hp >> c >> t.type;
        out.push_back(t);
    }
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// No input: she drops from her start cell onto the pink witch below it and bounces on it in place.
const char* const kStandRoute = "*400\n";

class CasterShowcase : public ::testing::Test {
protected:
    std::unique_ptr<headless::StageRun> Run(int frames, const std::string& kinds, const char* route,
                                            const std::string& extra = "") {
        std::ofstream(m_Input / "route.txt") << route;
        return std::make_unique<headless::StageRun>(
            "8:5", frames, "NUKU_TRACE_STAGE=1 NUKU_TRACE_PLAYER=1 NUKU_TRACE_KINDS=" + kinds,
            "--input '" + (m_Input / "route.txt").string() + "' " + extra);
    }
    testsupport::TempFolder m_Input{"route"};
};

TEST_F(CasterShowcase, TheRedWitchsShotCostsALife) {
    // The red witch 400 px to her right (Param 1, speed 0) walks 60 frames, casts, and on the cast's 40th
    // frame fires at where she is: 400 px at 6 a frame. A shot fired while she bounces may miss; the life
    // goes to the shot of the last cast before it.
    const auto run = Run(400, "26", kStandRoute);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int castFrame = 0, hitFrame = 0;
    bool casting = false;
    for (const TraceRecord& f : frames) {
        for (const Traced& t : Objects(f)) {
            if (t.type != 26 || t.x != 740) continue;
            if (t.state == 1 && !casting && !hitFrame) castFrame = Int(f, "frame");
            casting = t.state == 1;
        }
        if (!hitFrame && Int(f, "lives") == 9) hitFrame = Int(f, "frame");
    }
    ASSERT_GT(castFrame, 0) << "the witch casts";
    ASSERT_GT(hitFrame, castFrame + 40) << "the life goes once the shot has flown";
    EXPECT_LT(hitFrame, castFrame + 40 + 67 + 20) << "400 px at 6 a frame";
}

TEST_F(CasterShowcase, AStompDefeatsThePinkWitch) {
    // She lands on it about 40 frames in; its HP scaled by the stage's level needs two stomps.
    const auto run = Run(150, "29", kStandRoute);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int goneFrame = 0, stomps = 0;
    double hp = 0;
    bool seen = false;
    for (const TraceRecord& f : frames) {
        bool witch = false;
        for (const Traced& t : Objects(f)) {
            if (t.type != 29 || t.x != 340 || t.hp <= 0) continue;
            witch = true;
            if (seen && t.hp < hp) ++stomps;
            hp = t.hp;
        }
        seen = seen || witch;
        if (seen && !witch && !goneFrame) goneFrame = Int(f, "frame");
        EXPECT_EQ(Int(f, "lives"), 10) << Int(f, "frame");
    }
    EXPECT_TRUE(seen);
    EXPECT_GT(goneFrame, 40) << "the stomps take it";
    EXPECT_EQ(stomps, 1) << "the first stomp hurts it, the second defeats it";
}

TEST_F(CasterShowcase, TwoRunsWithOneSeedGiveTheSameTraceAndPictures) {
    auto shots = [&](const std::string& name) {
        const std::string base = (m_Input / name).string();
        return "--screenshot '150:" + base + "a.png' --screenshot '290:" + base + "b.png'";
    };
    const auto first = Run(300, "26,29", kStandRoute, shots("first"));
    const auto second = Run(300, "26,29", kStandRoute, shots("second"));
    ASSERT_EQ(first->Exit(), 0);
    ASSERT_EQ(second->Exit(), 0);
    auto stageLines = [](const headless::StageRun& run) {
        std::vector<std::string> out;
        for (const std::string& line : run.LogLines()) {
            if (line.rfind("stage frame=", 0) == 0 || line.rfind("player ", 0) == 0) out.push_back(line);
        }
        return out;
    };
    const auto a = stageLines(*first);
    EXPECT_GT(a.size(), 290u);
    EXPECT_EQ(a, stageLines(*second));
    for (const char* png : {"a.png", "b.png"}) {
        const std::string one = ReadFile(m_Input / (std::string("first") + png));
        EXPECT_FALSE(one.empty()) << png;
        EXPECT_EQ(one, ReadFile(m_Input / (std::string("second") + png))) << png;
    }
}

}  // namespace
