// Folders of the files the game writes, set once at start-up and read by every layer that writes a file.
#pragma once

#include <string>

// Folder of every file the game writes (saves, key bindings, the kit's log), with a trailing "/".
// Start-up sets it (the executable's folder + "save/", or the test option --save-dir).
extern std::string g_SaveFolder;
