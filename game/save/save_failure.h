// A save file that could not be written: each failure goes to the log and the standard error
// (save_data.cpp), and the player is told on the next frame of whatever screen is up. Saves that keep
// failing are told once: the notice comes again only after a save has written all its files.
#pragma once

// A save file was not written: its write failed, or it was refused (a file the game could not read is not
// written over). Readies the notice unless the failures since the last save that wrote everything were
// told already.
void NoteSaveFailure();
// A save wrote every file it writes: a failure after this one is told again.
void NoteSaveWritten();
// True on the first call after a failure that is to be told, then false until the next one. The screen
// that is up calls it at the top of every frame it draws and shows the notice when it is true.
bool TakeSaveFailureNotice();
// Tests only: no failure seen yet.
void ResetSaveFailureNoticeForTests();
