// Kit handles: images and sounds share one handle space, so DeleteImage frees a handle of either kind.
#pragma once

namespace kit {
// Sound handles carry this bit; image handles never do. -1 is never a valid handle.
constexpr int SoundHandleBit = 0x20000000;
inline bool IsSoundHandle(int handle) { return handle > 0 && (handle & SoundHandleBit) != 0; }
}  // namespace kit

// Frees an image or sound handle. 0 on success, -1 when the handle is unknown.
int DeleteImage(int handle, int keepLogQuiet = 0);
