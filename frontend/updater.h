// The updater hand-over: putting a waiting new copy of the updater program in place, and starting this
// program again for the relaunches of start-up.
#pragma once

#include <string>
#include <vector>

// Name of the updater program beside the executable; a new copy waits as this name + ".new".
inline constexpr const char* kUpdaterFileName = "Peruno2_Updater.exe";

// Environment variable set in relaunched instances: the updater replacement was already tried in this
// chain of launches, so a failure must not relaunch again.
inline constexpr const char* kRelaunchMarkerVariable = "NUKU_UPDATER_RELAUNCHED";

// What the relaunches take from the app: the test options of this run, passed on after the game's own
// arguments so that a relaunched headless run stays headless and bounded. Filled by the app (LinkLayers);
// null passes nothing.
struct stUpdaterLinks {
    const std::vector<std::string>* RelaunchArgs = nullptr;
};
extern stUpdaterLinks g_UpdaterLinks;

// The running executable's folder, without a trailing separator.
std::string GetExeFolder();
// When the ".new" copy of the updater waits in the executable's folder, renames it over the updater.
// True when there is nothing to replace or the replacement worked; false when it failed (both files are
// then left as they were).
bool ReplaceUpdaterFromNew();
// Starts `file` with the blank-separated `parameters`. There is no elevation on this system: the program
// is simply started again. True when it started.
bool LaunchWithRunAs(const std::string& file, const std::string& parameters);
// Starts `applicationPath` with the blank-separated `arguments` with the user's normal rights (which is
// how every process starts here). 0 on success, 1 on failure.
int LaunchUnelevated(const std::string& applicationPath, const std::string& arguments);
