// Recording kit: image handles whose sizes and load states the test decides.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace reckit {

// One recorded image handle. A sub-image reads its load state from its page.
struct RecImage {
    int width = 0, height = 0;
    int x = 0, y = 0;   // offset inside the page (sub-images)
    int loadState = 0;  // 1 loading, 0 ready, -1 failed (of the page for a sub-image; -1 when the
                        // page arrived too small for the cut)
    int page = 0;       // the page handle (the image itself for a page)
    std::string path;   // file it was loaded from ("" when made by the test or cut)
    bool colorKeyed = false;
    uint32_t colorKey = 0;    // 0xRRGGBB in force at load time
    bool drawTarget = false;  // made by CreateRenderTargetImage (a page; its cuts are not targets)
    bool alpha = false;       // CreateRenderTargetImage's alpha channel
};

// A picture file the recording kit can load: its size and the state a new handle starts in.
struct RecImageFile {
    int width = 0, height = 0;
    int startState = 0;  // 0 ready at once, 1 loading until the test completes it, -1 failed
};

struct ImageState {
    std::map<std::string, RecImageFile> files;  // LoadImageFile of any other path returns -1
    std::map<std::string, int> loadCalls;       // LoadImageFile calls per path (missing files too)
    std::vector<int> deleted;                   // DeleteImage of image handles, in order
    std::vector<int> deletedSounds;             // DeleteImage of sound handles, in order
    int colorKeyR = 0, colorKeyG = 0, colorKeyB = 0;
    bool colorKeyEnabled = false;  // the recording kit's own switch (tests set it)
    int finishLoadCalls = 0;       // FinishAsyncLoads calls (it changes no load state here)
    bool failDrawTargets = false;  // CreateRenderTargetImage returns -1 (a kit that cannot make one)
    bool holdEnabled = false;      // SetImageHoldEnabled
    // DecodeHeldImages leaves the decodes it queues running until FinishHeldDecodes (otherwise they are
    // done at once).
    bool heldDecodesStayQueued = false;
    int heldDecodeCalls = 0;       // DecodeHeldImages calls
    int heldDecodeAheadCalls = 0;  // DecodeHeldImagesAhead calls (they change nothing else here)
};

ImageState& Images();
// Deletes every image and forgets files, calls and the colour key.
void ResetImages();

// Declares a loadable file.
void AddImageFile(const std::string& path, int width, int height, int startState = 0);
// Makes an image handle directly (no file), in the given state.
int CreateImage(int width, int height, int loadState = 0);
// Finishes or fails a loading image (a page: its sub-images follow). No-op for unknown handles.
void CompleteImage(int handle);
void FailImage(int handle);
// Completes every held picture's decode that DecodeHeldImages queued.
void FinishHeldDecodes();
// The image behind a handle, or null when it was deleted or never existed.
const RecImage* FindImage(int handle);
// Number of live image handles (pages and sub-images).
int LiveImageCount();

}  // namespace reckit
