// PNG files read and written as plain files (not through the game's file system): tools and screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Writes an 8-bit RGBA picture of w x h pixels, rows top to bottom, 4 bytes per pixel. False on any failure
// (bad size, unwritable path), with the reason in *error when given: the failed step and the system's
// reason ("open: Is a directory"), or the PNG writer's error; a failed write leaves no partial file behind.
bool SavePngRgba(const std::string& path, int w, int h, const uint8_t* rgba, std::string* error = nullptr);
// Reads any PNG as 8-bit RGBA (palette, grey and 16-bit pictures are converted). False when the file is
// missing or not a readable PNG, or is larger than 16384 pixels on a side; w, h and rgba are then untouched.
bool LoadPngRgba(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
// The one PNG decoder of the game, for files and for pictures read through the game's file system: the
// stored samples as they are, never colour-managed (gAMA, cHRM, sRGB and iCCP are ignored, so a colour key
// matches the stored colour), 16-bit samples cut to their high byte, palette, grey and tRNS expanded to
// RGBA (tRNS compared at the stored depth), interlaced pictures assembled. False when the bytes are not a
// readable PNG, a side exceeds 16384 or the picture has more than maxPixels pixels; w, h and rgba are then
// untouched.
bool DecodePngRgba(const uint8_t* data, size_t size, int& w, int& h, std::vector<uint8_t>& rgba,
                   size_t maxPixels = size_t(16384) * 16384);

// Pixels from malloc, released with free (so a decoder's own malloc'd buffer can be handed over as it is),
// or from AllocatePixels, which says how it got them.
struct PixelDeleter {
    size_t mappedBytes = 0;  // 0: from malloc; else the size of a mapping of the buffer's own
    void operator()(void* p) const;
};
using PixelBuffer = std::unique_ptr<uint8_t, PixelDeleter>;
// A buffer of `bytes` for a decoded picture, null when there is no memory; its bytes are not cleared (the
// caller writes every one). A large one is a mapping of its own in huge pages where the system lends them
// on request: a decode writes every byte of a fresh buffer, and fresh memory in small pages costs a fault
// every 4 KB (on some virtual machines 7-12 ms a megabyte). Freed, it goes back to the system at once
// instead of staying in a heap, unless freed mappings are being kept.
PixelBuffer AllocatePixels(size_t bytes);
// While on, large buffers freed are kept (up to 256 MB) and the next AllocatePixels of no more bytes takes
// one of them, whose pages are in memory already: while one burst of loads makes pictures into textures
// and decodes the next, the decodes skip the fresh pages' faults and clearing. Off gives back every kept
// buffer. Off at first; any thread.
void KeepFreedPixels(bool keep);
// The bytes of the buffers kept now (tests).
size_t KeptPixelBytes();
// DecodePngRgba into a buffer that is not cleared first (libpng writes every byte of it): the loaders'
// path, where a picture of tens of megabytes would otherwise be written twice.
bool DecodePngPixels(const uint8_t* data, size_t size, int& w, int& h, PixelBuffer& rgba,
                     size_t maxPixels = size_t(16384) * 16384);
