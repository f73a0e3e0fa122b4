// What the saves have to tell the player: a save file that could not be written, a save.dat that could not
// be read, a file kept beside a save file under a new name. Each goes to the log and the standard error where
// it happens (save_data.cpp, save_folder.cpp), and the player is told on the next frame of whatever screen is
// up. Saves that keep failing are told once: the notice of a failure comes again only after a save has
// written all its files.
#pragma once

// A save file was not written: its write failed, or it was refused (a file the game could not read is not
// written over). Readies the notice unless the failures since the last save that wrote everything were
// told already.
void NoteSaveFailure();
// A save wrote every file it writes: a failure after this one is told again.
void NoteSaveWritten();
// save.dat could not be read when the slots were read: the current slot plays as a new game, and no save of
// the run writes over the file. Told each time.
void NoteSaveFileNotRead();
// A file found under a save file's name was not the one the run last read or wrote, and was kept beside it
// under a new name before the save wrote its own. Told each time.
void NoteSaveFileKept();
// True on the first call after a failure that is to be told, then false until the next one.
bool TakeSaveFailureNotice();

// The notices, most important first.
enum class eSaveNotice { None, Failed, NotRead, Kept };
// The most important notice still to be told, and none after it until the next: the screen that is up calls
// it at the top of every frame it draws and shows the notice. The less important ones noted with it are not
// shown (their lines are in the log and on the standard error).
eSaveNotice TakeSaveNotice();
// Tests only: no failure seen yet, nothing to tell.
void ResetSaveFailureNoticeForTests();
