// Kit handles: images, sounds and stream files share one handle space, so DeleteImage frees a handle of
// either kind and IsHandleLoading answers for every kind.
#pragma once

namespace kit {
// Every kind of handle in one space: the low 28 bits number a handle within its kind, bit 29 marks a
// sound and bit 30 a stream file; image handles carry no kind bit. -1 is never a valid handle.
constexpr int HandleIdMask = 0x0FFFFFFF;
constexpr int SoundHandleBit = 0x20000000;
constexpr int StreamHandleBit = 0x40000000;
inline bool IsSoundHandle(int handle) { return handle > 0 && (handle & SoundHandleBit) != 0; }
inline bool IsStreamHandle(int handle) { return handle > 0 && (handle & StreamHandleBit) != 0; }
// The number after `id` within a kind: 1 up to HandleIdMask, then 1 again (never 0, never a kind bit).
constexpr int NextHandleId(int id) { return id >= 1 && id < HandleIdMask ? id + 1 : 1; }
}  // namespace kit

// Frees an image or sound handle (sound handles go to DeleteSoundHandle, platform/kit_sound.h).
// 0 on success, -1 when the handle is unknown.
int DeleteImage(int handle, int keepLogQuiet = 0);

// Load state of any handle: 1 still loading, 0 ready, -1 failed (or unknown handle). Sound handles answer
// through IsSoundHandleLoading; stream-file handles are ready as soon as they are open.
// Polling also lets the kit finish image loads whose decode has completed (texture upload, main thread).
int IsHandleLoading(int handle);
// Blocks until every image and sound load requested so far has finished (decoded, and images given their
// texture), so that the next IsHandleLoading of any of them answers 0 or -1. The test option --wait-loads
// calls it once a frame, so load gates open on the same frame in every run.
void FinishAsyncLoads();
