// One headless run of the game entering a sample stage with --stage W:S --wait-loads --turbo --seed 1, the
// replayed route and traces it is given, and the reading of its trace lines and pictures (tests/headless).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace headless {

// A value of a trace record as a number (-999999 when the key is missing, so a comparison fails loudly).
inline int TraceInt(const TraceRecord& r, const std::string& key) {
    const auto it = r.find(key);
    return it == r.end() ? -999999 : std::atoi(it->second.c_str());
}
inline double TraceNumber(const TraceRecord& r, const std::string& key) {
    const auto it = r.find(key);
    return it == r.end() ? -999999.0 : std::atof(it->second.c_str());
}

// One object of a stage trace record's "objects" list (NUKU_TRACE_KINDS), written
// kind:state:x:y:hp:type:param (type: the factory's type id, 0 for an object made another way).
struct TracedObject {
    int Kind = 0, State = 0, Type = 0, Param = 0;
    double X = 0, Y = 0, Hp = 0;
};

// The traced objects of a stage record in list order (none when the list is missing or "-").
inline std::vector<TracedObject> TracedObjects(const TraceRecord& r) {
    std::vector<TracedObject> out;
    const auto it = r.find("objects");
    if (it == r.end() || it->second == "-") return out;
    std::stringstream list(it->second);
    std::string item;
    while (std::getline(list, item, ',')) {
        TracedObject t;
        char c = 0;
        std::stringstream fields(item);
        fields >> t.Kind >> c >> t.State >> c >> t.X >> c >> t.Y >> c >> t.Hp >> c >> t.Type >> c >> t.Param;
        out.push_back(t);
    }
    return out;
}

// The environment that writes the stage and player trace lines with the objects of `kinds` ("1,81,410").
inline std::string TraceKindsEnv(const std::string& kinds) {
    return "NUKU_TRACE_STAGE=1 NUKU_TRACE_PLAYER=1 NUKU_TRACE_KINDS=" + kinds;
}

// Writes `route` (the --input file format) to route.txt in `folder` and returns the option that replays it,
// "--input '<file>' ".
inline std::string RouteOption(const testsupport::TempFolder& folder, const std::string& route) {
    std::ofstream(folder / "route.txt") << route;
    return "--input '" + (folder / "route.txt").string() + "' ";
}

// The options that take the pictures of main-loop frames `a` and `b` (150 and 290 unless given) as
// `<base>a.png` and `<base>b.png` (the game's current folder is the build folder: give a whole path).
inline std::string TwoPictureOptions(const std::string& base, int a = 150, int b = 290) {
    return "--screenshot '" + std::to_string(a) + ":" + base + "a.png' --screenshot '" + std::to_string(b) +
           ":" + base + "b.png'";
}

// The pictures of two runs taken with TwoPictureOptions(first) and TwoPictureOptions(second) were written
// and are the same to the byte.
inline void ExpectSamePictures(const std::string& first, const std::string& second) {
    for (const char* png : {"a.png", "b.png"}) {
        const std::string one = ReadAll(first + png);
        EXPECT_FALSE(one.empty()) << png;
        EXPECT_EQ(one, ReadAll(second + png)) << png;
    }
}

// The game entering `stage` ("W:S") for `frames` main-loop frames with the extra environment and options;
// the run's own folder holds the save folder with the log.
class StageRun {
public:
    StageRun(const std::string& stage, int frames, const std::string& env = "NUKU_TRACE_STAGE=1",
             const std::string& extra = "")
        : m_Folder("stage") {
        std::filesystem::create_directories(m_Folder / "save");
        m_Exit =
            RunGame(NUKU_GAME_EXE,
                    "--stage " + stage + " --wait-loads --turbo --seed 1 --frames " + std::to_string(frames) +
                        " --save-dir '" + (m_Folder / "save").string() + "' " + extra,
                    env, NUKU_BINARY_DIR, (m_Folder / "out.txt").string());
        // The run's folder goes with the test: what a run that failed said (a sanitizer's report) is kept in
        // the test's output.
        if (m_Exit != 0)
            std::printf("game exit %d, its output:\n%s\n", m_Exit, ReadAll(m_Folder / "out.txt").c_str());
    }
    int Exit() const { return m_Exit; }
    std::filesystem::path Log() const { return m_Folder / "save" / "log.txt"; }
    std::vector<std::string> LogLines() const { return ReadLines(Log()); }
    // The trace records of `topic` ("stage": one per in-game frame; "scene": one per scene change).
    std::vector<TraceRecord> Trace(const std::string& topic = "stage") const {
        return ReadTrace(Log(), topic);
    }
    const std::filesystem::path& Folder() const { return m_Folder.Path(); }
    // The stage and player trace lines of the log, in order: what two runs with one seed repeat exactly.
    std::vector<std::string> StageAndPlayerLines() const {
        std::vector<std::string> out;
        for (const std::string& line : LogLines()) {
            if (line.rfind("stage frame=", 0) == 0 || line.rfind("player ", 0) == 0) out.push_back(line);
        }
        return out;
    }

private:
    testsupport::TempFolder m_Folder;
    int m_Exit = -1;
};

}  // namespace headless
