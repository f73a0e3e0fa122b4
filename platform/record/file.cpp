// Recording kit, files: the same POSIX files as the SDL kit, with handle counters and seek failures.
#include "platform/record/record_file.h"

namespace reckit {
namespace {
FileState g_Files;
}
FileState& Files() { return g_Files; }
}  // namespace reckit

namespace {
void KitFileOnRawOpen() {
    ++reckit::Files().openRawFiles;
    ++reckit::Files().rawOpens;
}
void KitFileOnRawClose() { --reckit::Files().openRawFiles; }
bool KitFileSeekFails() { return reckit::Files().failSeeks; }
}  // namespace

#include "platform/sdl/file_posix.inc"
