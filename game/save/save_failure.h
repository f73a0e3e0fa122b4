// A save file that could not be written: each failure goes to the log and the standard error, and the scene
// tells the player once a run.
#pragma once

// True once per run, on the first call after a save file could not be written.
bool TakeSaveFailureNotice();
// Tests only: no failure seen yet.
void ResetSaveFailureNoticeForTests();
