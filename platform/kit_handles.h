// Kit handles: images, sounds and stream files share one handle space, so DeleteImage frees a handle of
// either kind and IsHandleLoading answers for every kind.
#pragma once

namespace kit {
// Sound handles carry this bit; image handles never do. -1 is never a valid handle.
// (Stream-file handles carry kit::StreamHandleBit, platform/kit_file.h.)
constexpr int SoundHandleBit = 0x20000000;
inline bool IsSoundHandle(int handle) { return handle > 0 && (handle & SoundHandleBit) != 0; }
}  // namespace kit

// Frees an image or sound handle (sound handles go to DeleteSoundHandle, platform/kit_sound.h).
// 0 on success, -1 when the handle is unknown.
int DeleteImage(int handle, int keepLogQuiet = 0);

// Load state of any handle: 1 still loading, 0 ready, -1 failed (or unknown handle). Sound handles answer
// through IsSoundHandleLoading; stream-file handles are ready as soon as they are open.
// Polling also lets the kit finish image loads whose decode has completed (texture upload, main thread).
int IsHandleLoading(int handle);
