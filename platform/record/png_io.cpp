// PNG files are plain file I/O, the same in both kits: the recording kit builds the SDL kit's code.
#include "platform/sdl/png_io.cpp"  // NOLINT(bugprone-suspicious-include)
