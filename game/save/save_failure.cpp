// Whether a failed save is still to be told to the player.
#include "game/save/save_failure.h"

namespace {

bool s_Failing = false;  // a save failed since the last save that wrote all its files
bool s_Untold = false;   // the screens have not taken the notice of those failures yet

}  // namespace

void NoteSaveFailure() {
    if (!s_Failing) s_Untold = true;
    s_Failing = true;
}

void NoteSaveWritten() { s_Failing = false; }

bool TakeSaveFailureNotice() {
    if (!s_Untold) return false;
    s_Untold = false;
    return true;
}

void ResetSaveFailureNoticeForTests() { s_Failing = s_Untold = false; }
