// The updater hand-over and the relaunches of start-up.
#include "frontend/updater.h"

#include <sstream>
#include <vector>

#include "platform/kit_core.h"
#include "platform/os.h"

stUpdaterLinks g_UpdaterLinks;

namespace {

std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Both launches start the program the same way; the started instance is marked so that it never
// relaunches for a failed replacement again.
// The test options of this run go along, after the game's own arguments.
bool StartAgain(const std::string& path, const std::string& arguments) {
    std::vector<std::string> args = SplitBlanks(arguments);
    if (g_UpdaterLinks.RelaunchArgs)
        args.insert(args.end(), g_UpdaterLinks.RelaunchArgs->begin(), g_UpdaterLinks.RelaunchArgs->end());
    return os::StartProcess(path, args, {kRelaunchMarkerVariable}) != 0;
}

}  // namespace

std::string GetExeFolder() { return os::GetExeFolder(); }

bool ReplaceUpdaterFromNew() {
    const std::string folder = GetExeFolder();
    if (folder.empty()) return true;
    const std::string updater = folder + "/" + kUpdaterFileName;
    const std::string waiting = updater + ".new";
    if (!os::PathExists(waiting)) return true;
    const bool replaced = os::ReplaceFileByRename(updater, waiting);
    KitLog("updater: replacement %s", replaced ? "done" : "failed");
    return replaced;
}

bool LaunchWithRunAs(const std::string& file, const std::string& parameters) {
    return StartAgain(file, parameters);
}

int LaunchUnelevated(const std::string& applicationPath, const std::string& arguments) {
    return StartAgain(applicationPath, arguments) ? 0 : 1;
}
