// Recording kit, files: the shared POSIX files (platform/common) with handle counters and seek failures.
#include "platform/common/raw_file_observer.h"
#include "platform/record/record_file.h"

namespace reckit {
namespace {
FileState g_Files;
}
FileState& Files() { return g_Files; }
}  // namespace reckit

namespace {

// Installed when this file is linked, which every test that reads the counters does.
[[maybe_unused]] const bool g_ObserverInstalled = [] {
    kitfile::g_RawFileObserver.OnOpen = [] {
        ++reckit::Files().openRawFiles;
        ++reckit::Files().rawOpens;
    };
    kitfile::g_RawFileObserver.OnClose = [] { --reckit::Files().openRawFiles; };
    kitfile::g_RawFileObserver.SeekFails = [] { return reckit::Files().failSeeks.load(); };
    return true;
}();

}  // namespace
