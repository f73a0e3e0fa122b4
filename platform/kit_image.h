// The kit's image handles: loading PNG and TGA pictures, sub-images cut from them, sizes and colour key.
// Handles are positive ints (never carrying kit::SoundHandleBit); -1 means "no image". Results follow the
// kit's habit: 0 success, -1 failure, unless a declaration says otherwise. Main thread only.
#pragma once

#include <string>

// Loads a PNG or TGA picture (UTF-8 path, read through the file-stream hook, so archives work).
// Synchronous: decodes now and returns the handle, or -1 when the file is missing or cannot be decoded.
// With asynchronous loading on (SetAsyncLoadEnabled 1) the handle comes back at once while the file is
// read and decoded on the loader threads; IsHandleLoading tells when it is ready (the texture is made on
// the main thread when the kit sees the decode finished). A missing file still gives -1 at once (the
// resource cache remembers that); a file that cannot be decoded shows as -1 there.
// The colour key in force at this call (SetColorKey, SetColorKeyEnabled) applies to the new image.
// notUse3D is accepted and ignored.
int LoadImageFile(const std::string& path, int notUse3D = 0);

// An image sharing the pixels of srcHandle: the rectangle (x, y, width, height) in srcHandle's pixels.
// Works while srcHandle is still loading (the new image loads with it). Sub-images of sub-images add
// their offsets. -1 when srcHandle is unknown or has failed, or the rectangle is empty or reaches
// outside the loaded picture (for a source still loading, the sub-image fails when the picture arrives
// and the rectangle does not fit).
// Deleting the source does not invalidate the sub-image: the pixels live until the last user goes.
int CreateSubImage(int x, int y, int width, int height, int srcHandle, int useAlpha = 1);

// An image the kit draws into (SetDrawTarget with its handle, platform/kit_core.h) and draws from like any
// loaded picture: width x height pixels, empty at first (fully transparent; opaque black when `alpha` is
// false). Ready at once. -1 when a side is below 1 or the kit cannot make one (not started, too large).
// DeleteImage releases it; deleting the current draw target makes the back buffer the target again.
// Sub-images may be cut from it to draw from, but only the image itself is a draw target.
int CreateRenderTargetImage(int width, int height, bool alpha);

// Size of the image in pixels. -1 (and *width, *height untouched) while it is loading, when it failed or
// when the handle is unknown.
int GetImageSize(int handle, int* width, int* height);

// The transparent colour for the following loads (0-255 each). It takes effect only while colour keying
// is switched on (SetColorKeyEnabled 1): pixels of exactly that colour load fully transparent.
int SetColorKey(int red, int green, int blue);

// Held pictures. With holding on (SetImageHoldEnabled 1), a picture loaded from then on is read and its
// header checked as usual and is ready as soon as that is done (IsHandleLoading 0, its size known, cuts
// taken from it), but it is kept as its file's bytes: its pixels are decoded when DecodeHeldImages asks for
// it, on the loader threads. A held picture that is drawn or read back before then is decoded at that
// moment (the same pixels, only later). A picture whose bytes turn out not to decode fails then (its handle
// and its cuts answer -1 from then on). Holding is off by default.
void SetImageHoldEnabled(int enabled);
int GetImageHoldEnabled();
// Queues the decode of every held picture not queued yet on the loader threads (one still being read
// decodes as soon as it has been); the number queued.
int DecodeHeldImages();
// The same decodes, started ahead of the DecodeHeldImages still to come: the loader threads get on with
// them while the game still has other frames (a wipe) to show, and each held picture becomes a texture as
// its decode arrives (the software GL's threads are busy with those frames then, the main thread mostly
// idle). A picture whose decode has arrived is no longer held, as after DecodeHeldImages; pictures loaded
// otherwise still wait for their first draw until DecodeHeldImages. The number queued.
int DecodeHeldImagesAhead();
// Pictures loaded while holding was on and not decoded yet: those still being read and those queued
// included, failed ones not. Polling lets the kit take in finished decodes.
int CountHeldImages();
// 1 while the image's picture is held undecoded, 0 when it is not (also while loading, or failed), -1 for
// an unknown handle.
int IsImageHeld(int handle);
