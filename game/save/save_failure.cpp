// Whether a failed save is still to be told to the player.
#include "game/save/save_failure.h"

#include <atomic>

namespace {

// Atomic: the quit signals' grace writes the save snapshot, and may note a failure, from a thread of its own
// while the frame thread may still look at the notice.
std::atomic<bool> s_Failing{false};  // a save failed since the last save that wrote all its files
std::atomic<bool> s_Untold{false};   // the screens have not taken the notice of those failures yet

}  // namespace

void NoteSaveFailure() {
    if (!s_Failing.exchange(true)) s_Untold.store(true);
}

void NoteSaveWritten() { s_Failing.store(false); }

bool TakeSaveFailureNotice() { return s_Untold.exchange(false); }

void ResetSaveFailureNoticeForTests() {
    s_Failing.store(false);
    s_Untold.store(false);
}
