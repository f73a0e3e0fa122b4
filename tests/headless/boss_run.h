// What the boss stages' headless tests read from a run: the boss trace lines, the first line holding a key,
// and the pictures kept for a look (tests/headless).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/stage_run.h"

namespace headless {

// Checks that `shot` is a whole 1280 x 720 screen and keeps it as test_output/`name` in the build folder.
inline void KeepPicture(const std::filesystem::path& shot, const std::string& name) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba)) << shot;
    EXPECT_EQ(1280, w);
    EXPECT_EQ(720, h);
    KeepForALook(shot, name);
}

// The boss lines of the log.
inline std::vector<TraceRecord> BossLines(const std::filesystem::path& log) {
    std::vector<TraceRecord> out;
    for (const std::string& line : ReadLines(log)) {
        TraceRecord fields;
        if (ParseTraceLine(line, "boss", fields)) out.push_back(fields);
    }
    return out;
}

// The first record holding `key` (with `value` when given) at or after index `from`; -1 when none.
inline int Find(const std::vector<TraceRecord>& lines, const std::string& key, const std::string& value = "",
                int from = 0) {
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i) {
        const auto it = lines[i].find(key);
        if (it != lines[i].end() && (value.empty() || it->second == value)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace headless
