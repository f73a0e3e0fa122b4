// PNG files read and written as plain files (not through the game's file system): tools and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGBA picture of w x h pixels, rows top to bottom, 4 bytes per pixel. False on any failure
// (bad size, unwritable path); a failed write leaves no partial file behind.
bool SavePngRgba(const std::string& path, int w, int h, const uint8_t* rgba);
// Reads any PNG as 8-bit RGBA (palette, grey and 16-bit pictures are converted). False when the file is
// missing or not a readable PNG, or is larger than 16384 pixels on a side; w, h and rgba are then untouched.
bool LoadPngRgba(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
