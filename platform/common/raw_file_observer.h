// An observer of the kit's raw files: the recording kit counts open handles and can make seeks fail; the
// SDL kit installs none.
#pragma once

namespace kitfile {

// Each member may be null (nothing is called; seeks succeed).
struct stRawFileObserver {
    void (*OnOpen)() = nullptr;   // after a raw file opened
    void (*OnClose)() = nullptr;  // after a raw file closed
    bool (*SeekFails)() = nullptr;
};
// Set before any file is opened (the recording kit sets it during static initialisation).
extern stRawFileObserver g_RawFileObserver;

}  // namespace kitfile
