// The whole program on the casters' showcase 8_5, read back through the stage trace with the traced kinds:
// the red witch's aimed fire shot costs the heroine standing at the start a life, and her stomp defeats the
// pink witch standing beside her. Two runs with one seed give the same trace and the same pictures.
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

// Standing still at the start (x 140).
const char* const kStandRoute = "*400\n";

// From the start, rolling (the new game's Ball in both slots): a ball jump to the right comes down on the
// pink witch at x 340.
const char* const kStompRoute = R"(*40 ; the drop from the start cell
RIGHT X *12 ; jump to the right
RIGHT *14
*300
)";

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
    // The red witch 600 px to her right (Param 1, speed 0) walks 60 frames, casts, and on the cast's 40th
    // frame fires at her: 600 px at 6 a frame.
    const auto run = Run(400, "26", kStandRoute);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int castFrame = 0, hitFrame = 0;
    for (const TraceRecord& f : frames) {
        for (const Traced& t : Objects(f)) {
            if (t.type == 26 && t.state == 1 && !castFrame) castFrame = Int(f, "frame");
        }
        if (!hitFrame && Int(f, "lives") == 9) hitFrame = Int(f, "frame");
    }
    ASSERT_GT(castFrame, 0) << "the witch casts";
    ASSERT_GT(hitFrame, castFrame + 40) << "the life goes once the shot has flown";
    EXPECT_LT(hitFrame, castFrame + 40 + 100 + 20) << "600 px at 6 a frame";
}

TEST_F(CasterShowcase, AStompDefeatsThePinkWitch) {
    const auto run = Run(105, "29", kStompRoute);
    ASSERT_EQ(run->Exit(), 0);
    const auto frames = run->Trace();
    int goneFrame = 0;
    bool seen = false;
    for (const TraceRecord& f : frames) {
        bool witch = false;
        for (const Traced& t : Objects(f)) witch = witch || (t.type == 29 && t.hp > 0 && t.x < 400);
        seen = seen || witch;
        if (seen && !witch && !goneFrame) goneFrame = Int(f, "frame");
        EXPECT_EQ(Int(f, "lives"), 10) << Int(f, "frame");
    }
    EXPECT_TRUE(seen);
    EXPECT_GT(goneFrame, 40) << "the stomp takes it";
}

TEST_F(CasterShowcase, TwoRunsWithOneSeedGiveTheSameTraceAndPictures) {
    auto shots = [&](const std::string& name) {
        const std::string base = (m_Input / name).string();
        return "--screenshot '150:" + base + "a.png' --screenshot '290:" + base + "b.png'";
    };
    const auto first = Run(300, "26,29", kStompRoute, shots("first"));
    const auto second = Run(300, "26,29", kStompRoute, shots("second"));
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
