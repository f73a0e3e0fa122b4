// One headless run of the game entering a sample stage with --stage W:S --wait-loads --turbo --seed 1, and
// the reading of its trace lines (tests/headless).
#pragma once

#include <cstdlib>
#include <filesystem>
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
    }
    int Exit() const { return m_Exit; }
    std::filesystem::path Log() const { return m_Folder / "save" / "log.txt"; }
    std::vector<std::string> LogLines() const { return ReadLines(Log()); }
    // The trace records of `topic` ("stage": one per in-game frame; "scene": one per scene change).
    std::vector<TraceRecord> Trace(const std::string& topic = "stage") const {
        return ReadTrace(Log(), topic);
    }
    const std::filesystem::path& Folder() const { return m_Folder.Path(); }

private:
    testsupport::TempFolder m_Folder;
    int m_Exit = -1;
};

}  // namespace headless
