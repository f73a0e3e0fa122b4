// The save snapshot: the bytes of the three save files as the shutdown would write them, kept at the end of
// a recent frame for the quit signals' grace (platform/kit_quit.h). A frame that does not end is not waited
// for; the grace writes these before it ends the process, so a quit keeps what a quit a moment earlier would
// have kept.
#pragma once

// Packs the three files as the shutdown would write them now (g_GlobalSave.Save, then g_SaveData.Save,
// which stamps the current slot from the game: here copies of the records are stamped, never the live ones)
// and keeps them in place of the ones kept before, noted as of main-loop frame `frame`. Only the elements
// of a record that changed since the last snapshot are packed again. On the thread that runs the frames and
// saves; no file is written and nothing is logged.
void TakeSaveSnapshot(long frame);

// Writes the files of the last snapshot through the save folder's one write path and its checks
// (WriteSaveFolderFile, save_folder.h). For the quit signals' grace, on a thread of its own while the frame
// thread may be stuck anywhere: it waits at most a few seconds for the saves (SaveFolderLock), which a save
// of the game's own holds, and writes nothing if it does not get them. A file the game has written since the
// snapshot was taken is left as the game wrote it. What it did goes to the log (the kit's grace thread never
// waits long for the log: a line it cannot write goes to standard error). True when every file it had to
// write was written; false when there was no snapshot (no frame has ended yet) or a file was not written.
bool WriteSaveSnapshot();

// Tests only: no snapshot taken yet.
void ResetSaveSnapshotForTests();
