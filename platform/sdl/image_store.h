// SDL kit: the image handle store shared by the image slice and the OpenGL renderer.
// A handle names a rectangle of a page texture; sub-images share their page's texture.
#pragma once

#include <cstdint>
#include <vector>

namespace sdlkit {

// Where a picture is fully opaque, kept in blocks of kBlock x kBlock pixels: a summed table of the blocks
// holding any texel with alpha below 255, so a rectangle of any size is checked in constant time. Made
// once per decoded picture (on the loader thread), read by the drawing to draw opaque pictures without
// blending.
class OpacityMap {
public:
    static constexpr int kBlock = 16;
    OpacityMap(const uint8_t* rgba, int width, int height);
    // True when every texel of the rectangle [x0, x1) x [y0, y1), clamped to the picture, has alpha 255
    // (checked by whole blocks, so a block with one see-through texel counts as see-through). False for an
    // empty rectangle.
    bool IsOpaque(int x0, int y0, int x1, int y1) const;
    // The part of the rectangle (clamped to the picture) outside which every texel has alpha 0, by whole
    // blocks: false when the rectangle shows nothing at all.
    bool ShownBounds(int x0, int y0, int x1, int y1, int* left, int* top, int* right, int* bottom) const;
    // True when every texel of the rectangle (clamped as by IsOpaque) has alpha 255, texel by texel: a
    // rectangle that starts or ends inside a block with see-through texels elsewhere still counts (a
    // picture cut from a sheet one texel off the block grid). Runs of opaque texels shorter than kMinRun
    // are not kept, so a rectangle that lies within one of them counts as see-through.
    bool IsOpaqueExactly(int x0, int y0, int x1, int y1) const;

    static constexpr int kMinRun = 8;

private:
    int m_Width = 0, m_Height = 0;
    int m_Columns = 0, m_Rows = 0;
    // (m_Rows + 1) x (m_Columns + 1): blocks above and left of each block corner that hold a texel with
    // alpha below 255 (m_Sum), and a texel with alpha above 0 (m_Shown).
    std::vector<uint32_t> m_Sum, m_Shown;
    // The runs of at least kMinRun texels of alpha 255 along each row, [start, end) in x, left to right:
    // row y's are m_Runs[m_RowRuns[y]] up to m_Runs[m_RowRuns[y + 1]].
    struct Run {
        int start, end;
    };
    // Adds one row of pixels (RGBA) to the blocks of its row of blocks (seeThrough, shown: one flag a block
    // column) and its runs of alpha 255 to m_Runs.
    void AddRow(const uint8_t* line, std::vector<uint8_t>& seeThrough, std::vector<uint8_t>& shown);
    std::vector<Run> m_Runs;
    std::vector<uint32_t> m_RowRuns;
};

// One image handle as the renderer sees it. The pointer stays valid until the handle is deleted; the
// fields are refreshed by every FindImage. Main thread only.
struct KitImage {
    unsigned texture = 0;  // GL texture name of the page (RGBA8, row 0 at the top); 0 until loaded
    int texWidth = 0;      // page texture size in pixels
    int texHeight = 0;
    int x = 0, y = 0;  // this image's rectangle inside the texture, pixels
    int width = 0, height = 0;
    int loadState = 1;        // 1 loading, 0 ready (texture valid), -1 failed
    bool colorKeyed = false;  // colour keying was on when the picture loaded (keyed pixels have alpha 0)
    uint32_t colorKey = 0;    // 0xRRGGBB of the key in force at load time
    int page = 0;             // handle of the page the pixels came from (the image itself for a page)
    const OpacityMap* opacity = nullptr;  // the page's, while the handle lives; null for a draw target
};

// The image behind a handle, or null for -1, unknown, sound or other non-image handles.
// Finishes pending uploads first, so a ready image has its texture.
const KitImage* FindImage(int handle);

// Uploads every decode the kit's workers have finished (main thread; needs the GL context).
// Called by IsHandleLoading and FindImage; the frame pump may call it too.
void PumpImageLoads();

// Number of loaded pictures whose pixels wait for their first draw to be made into a texture (the tests
// read it).
int CountPicturesAwaitingTexture();

// Reads back the image's pixels from its texture as 0xAARRGGBB, row by row (width x height values).
// False when the image is not ready. For tests and screenshots; slow.
bool ReadImagePixels(int handle, std::vector<uint32_t>& argb);

// Stops the kit's load workers (sounds still waiting fail), then deletes every image and texture
// (before the GL context goes away).
void ShutdownImages();

}  // namespace sdlkit
