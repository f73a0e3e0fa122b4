// A recorder of what callers ask of the talk player (ADVManager's observer): the scene ids started and the
// frame operations called. The game fixtures install a fresh one at every reset (Talks()); a test outside
// them installs its own with ScopedTalkRecorder.
#pragma once

#include <cstdint>
#include <vector>

#include "scenario/adv_manager.h"

namespace testsupport {

class TalkRecorder : public IAdvObserver {
public:
    void OnStartScenario(int32_t id) override { RequestedIds.push_back(id); }
    void OnUpdate() override { ++Updates; }
    void OnDraw() override { ++Draws; }
    void OnStop() override { ++Stops; }
    void OnRelease() override { Released = true; }
    void OnBindingRefresh() override { ++BindingRefreshes; }

    std::vector<int> RequestedIds;  // every id StartScenario was given, the last requested last
    int Updates = 0, Stops = 0, Draws = 0;
    bool Released = false;
    int BindingRefreshes = 0;
};

// The recorder ResetGameGlobals starts afresh and installs.
inline TalkRecorder& Talks() {
    static TalkRecorder recorder;
    return recorder;
}

// Installs `recorder` for its lifetime, then puts the null observer back.
class ScopedTalkRecorder {
public:
    ScopedTalkRecorder() { ADVManager::SetObserver(&Recorder); }
    ~ScopedTalkRecorder() { ADVManager::SetObserver(nullptr); }
    ScopedTalkRecorder(const ScopedTalkRecorder&) = delete;
    ScopedTalkRecorder& operator=(const ScopedTalkRecorder&) = delete;

    TalkRecorder Recorder;
};

}  // namespace testsupport
