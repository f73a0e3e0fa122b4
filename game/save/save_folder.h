// The files the game replaces in its save folder (save.dat, globalsave.dat, resultsave2.dat and KeyMap.ini):
// the read that notes what stood under each name, and the one write that replaces them. A write never
// replaces a file this run did not read or write: another file found there is first kept beside it under a
// new name, and a file the run could not read is not written over at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the read of a file of the save folder went.
enum class eSaveFolderRead {
    Read,      // the bytes are in the buffer
    Missing,   // no file of that name in the save folder, which is there
    NoFile,    // no plain file stands there (a folder, a pipe, a device, a link loop): set aside
    TooLarge,  // larger than any such file: set aside
    NotRead,   // the machine would not let it be read (no descriptor left, no permission, an I/O error), or
               // the save folder is missing or no folder: left as it is, and no write replaces it
};

// Reads the file `name` of the save folder whole and notes what stood there, which is what the next write
// of it may replace. A file set aside (NoFile, TooLarge, or one whose bytes the caller then finds of no use)
// is moved to NAME.unreadable by the next write; one not read is never written over until a later read gets
// it. Logs what it found but a file read or missing; the reason goes to *error for the others.
eSaveFolderRead ReadSaveFolderFile(const char* name, std::vector<uint8_t>& bytes,
                                   std::string* error = nullptr);
// After a read: the bytes are no file of this game's (they do not parse), so the next write sets it aside.
void NoteSaveFolderFileSetAside(const char* name);
// After a read: the game could not take the bytes in (no memory to unpack them), which says nothing of the
// file: it counts as not read.
void NoteSaveFolderFileNotRead(const char* name, const std::string& reason);

// Replaces the file `name` of the save folder with `bytes` (os::WriteFileAtomic). True when written. A
// failure is told as every failed save (the log, the standard error and the notice, save_failure.h); so is
// a file that is not written because the run could not read it, and another file found under the name is
// kept beside it as NAME.kept-N (said in the log, on the standard error and by the notice) before the write
// goes ahead. Any thread: one write or read of the save folder at a time.
bool WriteSaveFolderFile(const char* name, const std::vector<uint8_t>& bytes);
// The bytes of `name` could not be made (no memory to pack them): told as a failed write.
void ReportSaveFolderFileNotPacked(const char* name);

// A save that failed or was refused: the line goes to the log and the standard error (the log alone may sit
// in the same unwritable folder), and the player is told (save_failure.h).
void ReportSaveFailure(const std::string& text);

// Tests only: nothing read or written yet in this run.
void ForgetSaveFolderFilesForTests();
