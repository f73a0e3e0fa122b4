// Start-up settings and outside resources filled before the kit starts.
#pragma once

#include <string>

// Folder of every file the game writes (saves, key bindings, the kit's log), with a trailing "/".
extern std::string g_SaveFolder;
