// Whether a failed save, a save.dat not read or a kept file is still to be told to the player.
#include "game/save/save_failure.h"

#include <atomic>

namespace {

// Atomic: the last saves of a quit may be written from another thread than the frame's.
std::atomic<bool> s_Failing{false};  // a save failed since the last save that wrote all its files
std::atomic<bool> s_Untold{false};   // the screens have not taken the notice of those failures yet
std::atomic<bool> s_NotReadUntold{false};
std::atomic<bool> s_KeptUntold{false};

}  // namespace

void NoteSaveFailure() {
    if (!s_Failing.exchange(true)) s_Untold = true;
}

void NoteSaveWritten() { s_Failing = false; }

void NoteSaveFileNotRead() { s_NotReadUntold = true; }

void NoteSaveFileKept() { s_KeptUntold = true; }

bool TakeSaveFailureNotice() { return s_Untold.exchange(false); }

eSaveNotice TakeSaveNotice() {
    const bool kept = s_KeptUntold.exchange(false);
    const bool notRead = s_NotReadUntold.exchange(false);
    if (TakeSaveFailureNotice()) return eSaveNotice::Failed;
    if (notRead) return eSaveNotice::NotRead;
    return kept ? eSaveNotice::Kept : eSaveNotice::None;
}

void ResetSaveFailureNoticeForTests() { s_Failing = s_Untold = s_NotReadUntold = s_KeptUntold = false; }
