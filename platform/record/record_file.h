// Recording kit, files: real files (tests build archives in a temp folder) plus counters a test reads.
#pragma once

#include <atomic>

namespace reckit {

struct FileState {
    std::atomic<int> openRawFiles{0};    // raw handles open right now
    std::atomic<int> rawOpens{0};        // successful OpenRawFile calls
    std::atomic<bool> failSeeks{false};  // every SeekRawFile fails
};

FileState& Files();

}  // namespace reckit
