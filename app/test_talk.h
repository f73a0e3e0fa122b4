// The test option --talk ID: once the first scene hands over to the title, talk scene ID plays in place
// of the title's frames (as the in-game Talk sub-state runs it), and its end quits the program.
#pragma once

// In place of the title's handler: true when --talk ran this frame (start on the first one, then each
// frame the scene's update and, while it lasts, its drawing with the wipe; at its end Stop, the log line
// "talk: scene ID finished at frame N" and the quit request). False without the option.
bool RunTestTalkFrame();

// Forgets that the scene was started (tests).
void ResetTestTalkOption();
