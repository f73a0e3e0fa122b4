// PNG reading and writing with libpng, on plain files and in memory; shared by both kits (platform/common).
#include "platform/png_io.h"

#include <fcntl.h>
#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int MaxPngSide = 16384;

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

}  // namespace

namespace {

// The PNG writer's error message, kept by its error handler (libpng's own would print it).
struct stWriteError {
    char Text[256] = {};
};

void KeepWriteError(png_structp png, png_const_charp message) {
    if (auto* kept = static_cast<stWriteError*>(png_get_error_ptr(png))) {
        std::snprintf(kept->Text, sizeof kept->Text, "%s", message ? message : "");
    }
    png_longjmp(png, 1);
}
// Warnings say nothing the write needs.
void IgnoreWriteWarning(png_structp, png_const_charp) {}

// Writes the picture into file; false with the writer's message in *kept. Nothing here may need a
// destructor: libpng leaves by longjmp.
bool WritePngRows(FILE* file, int w, int h, png_bytep* rows, stWriteError* kept) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, kept, KeepWriteError, IgnoreWriteWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::snprintf(kept->Text, sizeof kept->Text, "no memory for the PNG writer");
        return false;
    }
    volatile bool written = false;  // volatile: read after a possible longjmp
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return written;
}

std::string ErrnoText(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

}  // namespace

bool SavePngRgba(const std::string& path, int w, int h, const uint8_t* rgba, std::string* error) {
    std::string failure;
    const bool ok = [&] {
        if (w <= 0 || h <= 0 || w > MaxPngSide || h > MaxPngSide || !rgba) {
            failure = "no picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels to write";
            return false;
        }
        const std::string temp = path + ".tmp";
        // Created afresh beside the file and renamed over it: a named pipe or a link left under the
        // temporary name is never opened or written through (O_EXCL with O_CREAT follows no link).
        ::unlink(temp.c_str());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        FilePtr file(fd >= 0 ? fdopen(fd, "wb") : nullptr);
        if (!file) {
            failure = ErrnoText("open");
            if (fd >= 0) ::close(fd);
            return false;
        }
        std::vector<png_bytep> rows(static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            rows[y] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * static_cast<size_t>(w) * 4);
        }
        stWriteError pngError;
        // A full disk shows at the flush or the close at the latest; the PNG writer's own error comes first.
        bool done = WritePngRows(file.get(), w, h, rows.data(), &pngError);
        if (!done) failure = std::string("PNG writer: ") + (pngError.Text[0] ? pngError.Text : "failed");
        if (fflush(file.get()) != 0 && done) {
            done = false;
            failure = ErrnoText("write");
        }
        if (fclose(file.release()) != 0 && done) {
            done = false;
            failure = ErrnoText("close");
        }
        if (done && rename(temp.c_str(), path.c_str()) != 0) {
            done = false;
            failure = ErrnoText("rename");
        }
        if (!done) remove(temp.c_str());
        return done;
    }();
    if (!ok && error) *error = failure;
    return ok;
}

bool LoadPngRgba(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    FilePtr file(fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    if (ferror(file.get())) return false;
    return DecodePngRgba(bytes.data(), bytes.size(), w, h, rgba);
}

namespace {

// libpng's reads from the bytes in memory; a read past the end is a broken file.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

}  // namespace

namespace {

// The decoder behind both entry points: reads the header, then hands `allocate` the byte count of the
// whole picture and writes every row into what it returns.
template <typename Allocate>
bool Decode(const uint8_t* data, size_t size, int& w, int& h, size_t maxPixels, Allocate allocate) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    MemoryReader reader{data, size, 8};
    // Kept outside the setjmp scope so a longjmp never skips a destructor.
    std::vector<png_bytep> rows;
    // volatile: these are written after setjmp and read after a possible longjmp.
    volatile png_uint_32 width = 0, height = 0;
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, ReadFromMemory);
        png_set_sig_bytes(png, 8);
        png_set_user_limits(png, MaxPngSide, MaxPngSide);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        const int colourType = png_get_color_type(png, info);
        const int bitDepth = png_get_bit_depth(png, info);
        // No png_set_gamma or png_set_alpha_mode: libpng then leaves every sample as stored.
        if (bitDepth == 16) png_set_strip_16(png);
        if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        }
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (width > 0 && height > 0 && width <= MaxPngSide && height <= MaxPngSide &&
            static_cast<size_t>(width) * height <= maxPixels &&
            png_get_rowbytes(png, info) == static_cast<size_t>(width) * 4) {
            const png_uint_32 wid = width, hei = height;
            uint8_t* pixels = allocate(static_cast<size_t>(wid) * hei * 4);
            if (pixels) {
                rows.resize(hei);
                for (png_uint_32 y = 0; y < hei; ++y) rows[y] = pixels + static_cast<size_t>(y) * wid * 4;
                png_read_image(png, rows.data());
                png_read_end(png, nullptr);
                ok = true;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

bool DecodePngRgba(const uint8_t* data, size_t size, int& w, int& h, std::vector<uint8_t>& rgba,
                   size_t maxPixels) {
    std::vector<uint8_t> pixels;
    if (!Decode(data, size, w, h, maxPixels, [&](size_t bytes) {
            pixels.resize(bytes);
            return pixels.data();
        }))
        return false;
    rgba = std::move(pixels);
    return true;
}

namespace {

// The mappings of pictures freed while they are kept (KeepFreedPixels), for the next decodes.
struct FreedPixels {
    std::mutex mutex;
    bool keep = false;
    size_t bytes = 0;
    std::vector<std::pair<uint8_t*, size_t>> mappings;
};
// Made once and never destroyed: a picture may still be freed while the program exits.
FreedPixels& Freed() {
    static FreedPixels* const freed = new FreedPixels;
    return *freed;
}
// At most this much is kept (a stage's pictures made into textures while the next ones decode).
constexpr size_t kKeptPixelBytes = size_t(256) << 20;

}  // namespace

void PixelDeleter::operator()(void* p) const {
    if (mappedBytes == 0) {
        std::free(p);
        return;
    }
    FreedPixels& freed = Freed();
    {
        std::lock_guard<std::mutex> lock(freed.mutex);
        if (freed.keep && freed.bytes + mappedBytes <= kKeptPixelBytes) {
            freed.mappings.emplace_back(static_cast<uint8_t*>(p), mappedBytes);
            freed.bytes += mappedBytes;
            return;
        }
    }
    munmap(p, mappedBytes);
}

void KeepFreedPixels(bool keep) {
    FreedPixels& freed = Freed();
    std::vector<std::pair<uint8_t*, size_t>> released;
    {
        std::lock_guard<std::mutex> lock(freed.mutex);
        freed.keep = keep;
        if (!keep) {
            released.swap(freed.mappings);
            freed.bytes = 0;
        }
    }
    for (const auto& [pixels, size] : released) munmap(pixels, size);
}

size_t KeptPixelBytes() {
    FreedPixels& freed = Freed();
    std::lock_guard<std::mutex> lock(freed.mutex);
    return freed.bytes;
}

PixelBuffer AllocatePixels(size_t bytes) {
    constexpr size_t kHugePage = size_t(2) << 20;
    if (bytes < kHugePage) return PixelBuffer(static_cast<uint8_t*>(std::malloc(bytes)));
    // Whole huge pages from a huge page's boundary: one more is mapped, and what lies outside is given back.
    const size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    {
        // The smallest kept mapping that holds the picture, cut to its size.
        FreedPixels& freed = Freed();
        std::unique_lock<std::mutex> lock(freed.mutex);
        auto best = freed.mappings.end();
        for (auto it = freed.mappings.begin(); it != freed.mappings.end(); ++it)
            if (it->second >= size && (best == freed.mappings.end() || it->second < best->second)) best = it;
        if (best != freed.mappings.end()) {
            const auto [pixels, kept] = *best;
            freed.mappings.erase(best);
            freed.bytes -= kept;
            lock.unlock();
            if (kept > size) munmap(pixels + size, kept - size);
            return PixelBuffer(pixels, PixelDeleter{size});
        }
    }
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw), end = start + size + kHugePage;
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(raw, aligned - start);
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* pixels = reinterpret_cast<void*>(aligned);
    madvise(pixels, size, MADV_HUGEPAGE);  // only a request: refused, the pages are small ones
    return PixelBuffer(static_cast<uint8_t*>(pixels), PixelDeleter{size});
}

bool DecodePngPixels(const uint8_t* data, size_t size, int& w, int& h, PixelBuffer& rgba, size_t maxPixels) {
    PixelBuffer pixels;
    if (!Decode(data, size, w, h, maxPixels, [&](size_t bytes) {
            pixels = AllocatePixels(bytes);
            return pixels.get();
        }))
        return false;
    rgba = std::move(pixels);
    return true;
}
