// SDL kit: files are plain POSIX files (SDL itself is not needed for them).
namespace {
void KitFileOnRawOpen() {}
void KitFileOnRawClose() {}
bool KitFileSeekFails() { return false; }
}  // namespace

#include "platform/sdl/file_posix.inc"
