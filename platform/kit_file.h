// The kit's files: raw files (one OS handle each), stream files (through the file-stream hook),
// code-page conversion and a folder listing used by the case-folding index (the current folder is
// os::GetCurrentFolder / os::ChangeCurrentFolder, platform/os.h).
// Paths are UTF-8; both `\` and `/` separate folders. Every function here is safe to call from the
// kit's loader threads; one handle is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit_handles.h"

// ---- Raw files: plain OS files, no virtual file system. --------------------------------------------

// One open OS file. Null is never a valid handle.
struct KitRawFile;
using RawFileHandle = KitRawFile*;

// The largest raw file opened: the farthest an archive entry reaches (a 32-bit offset plus a 32-bit size).
constexpr uint64_t kMaxRawFileBytes = uint64_t{2} << 32;
// Why OpenRawFile gave no handle.
enum class eRawFileFailure {
    Missing,   // nothing stands under the name
    Unusable,  // what stands there is no file to read, whenever it is tried: a named pipe, a device, a
               // folder, a link that leads round in a loop, a file larger than kMaxRawFileBytes
    Failed,    // a plain file stands there (or what stands there cannot be looked up), but the machine would
               // not open it this time: no descriptor left, no read permission, an I/O error
};
struct stRawFileFailure {
    eRawFileFailure Kind = eRawFileFailure::Missing;
    int ErrorNumber = 0;  // the system's error number: ENOENT when missing, 0 when unusable
    std::string Reason;   // for Unusable and Failed: the system's text, kNotAPlainFile or the size limit
};
// Opens a regular file of at most kMaxRawFileBytes for reading, without ever blocking (os::
// OpenFileForReading): a missing file, and anything else standing under the name (a named pipe, a device,
// a folder, a larger file, one that cannot be opened), gives null, and what happened goes to *failure when
// given (it is left alone when the file opened), so the caller can tell the three kinds apart and log the
// reason. The three flags are the game's (cache, block read, asynchronous); plain files ignore them.
RawFileHandle OpenRawFile(const std::string& path, int useCache, int blockRead, int async,
                          stRawFileFailure* failure = nullptr);
// Reads up to elementSize x count bytes; returns the number of WHOLE elements read (0 for a null handle).
size_t ReadRawFile(void* buffer, size_t elementSize, size_t count, RawFileHandle handle);
// origin 0 start, 1 current, 2 end. 0 on success, -1 on failure (negative result, bad origin, null).
int SeekRawFile(RawFileHandle handle, int64_t offset, int origin);
// Byte position, -1 for a null handle.
int64_t TellRawFile(RawFileHandle handle);
// Closes the handle (null is ignored). Always 0.
int CloseRawFile(RawFileHandle handle);

// ---- The file-stream hook. ------------------------------------------------------------------------
// Every file the kit reads for the game (images, sounds, fonts through the stream functions below)
// goes through this table once it is installed; the game installs one that reads from its virtual
// file system (archives first, then folders). A stream is an opaque pointer made by Open.
// Contract of each callback (all must be safe to call from loader threads):
//   Open(path, useCache, blockRead, async) -> stream or null when nothing was found
//   Close(stream) -> 0                 (deletes the stream; null ignored)
//   Tell(stream) -> byte position, -1 for null
//   Seek(stream, offset, origin) -> 0 success, -1 failure or null (origin 0 start, 1 current, 2 end)
//   Read(buffer, size, count, stream) -> whole elements read (0 for null or size 0)
//   Eof(stream) -> -1 at end of file (or null), 0 otherwise
//   IdleCheck(stream) -> 1 (streams never load in the background)
//   ChDir(path) -> 0 / -1;  GetDir(out) -> 0 / -1 (the current folder)
//   FindFirst/FindNext/FindClose -> -1 (listing through the hook is not supported); may be null
struct FileStreamCallbacks {
    void* (*Open)(const char* path, int useCache, int blockRead, int async) = nullptr;
    int (*Close)(void* stream) = nullptr;
    int64_t (*Tell)(void* stream) = nullptr;
    int (*Seek)(void* stream, int64_t offset, int origin) = nullptr;
    size_t (*Read)(void* buffer, size_t size, size_t count, void* stream) = nullptr;
    int (*Eof)(void* stream) = nullptr;
    int (*IdleCheck)(void* stream) = nullptr;
    int (*ChDir)(const char* path) = nullptr;
    int (*GetDir)(std::string* out) = nullptr;
    int (*FindFirst)(const char* pattern, void* info) = nullptr;
    int (*FindNext)(void* find, void* info) = nullptr;
    int (*FindClose)(void* find) = nullptr;
};

// Installs the hook (copied). A table whose Open, Close, Tell, Seek or Read is null uninstalls it, and
// the stream functions read plain files again. Install it before loader threads start reading.
void SetFileStreamCallbacks(const FileStreamCallbacks& callbacks);

// ---- Stream files: what the kit's loaders and Vorlen::CReadFile read through. --------------------

// Stream-file handles carry kit::StreamHandleBit (platform/kit_handles.h).
// Opens a file through the hook (or as a plain file when no hook is installed). Returns a handle, or
// 0 when nothing was found. The open is complete on return: stream handles never "load".
int OpenStreamFile(const std::string& path);
// Reads up to size bytes; returns the bytes read (0 at the end, -1 for an unknown handle).
int64_t ReadStreamFile(void* buffer, size_t size, int handle);
// origin 0 start, 1 current, 2 end; 0 on success, -1 on failure.
int SeekStreamFile(int handle, int64_t offset, int origin);
// Byte position, -1 for an unknown handle.
int64_t TellStreamFile(int handle);
// 1 at end of file, 0 before, -1 for an unknown handle.
int EofStreamFile(int handle);
// Closes the handle. 0, or -1 for an unknown handle.
int CloseStreamFile(int handle);
// Byte size of the file the hook finds for path, -1 when nothing is found.
int64_t GetFileSizeByPath(const std::string& path);
// The largest file the kit reads whole (pictures, WAV sounds): a picture of the most pixels the kit takes
// (2^26) is 256 MiB as raw 32-bit pixels, ten minutes of 32-bit stereo WAV at 48 kHz 220 MiB.
constexpr uint64_t kMaxWholeFileBytes = uint64_t{512} << 20;
// Reads a whole file through the hook into out; false when nothing was found, the file is larger than
// maxBytes (nothing is read) or the read came short.
bool ReadStreamFileAll(const std::string& path, std::vector<uint8_t>& out,
                       uint64_t maxBytes = kMaxWholeFileBytes);

// ---- Folder listing (case-folding index of folder mounts). --------------------------------------
// Appends the paths of every regular file below folder, relative to it with `/` separators, sorted.
// Symbolic links to folders are not followed; at most maxFiles paths are listed. false when the
// folder cannot be opened.
bool ListFolderFiles(const std::string& folder, std::vector<std::string>& relativePaths,
                     size_t maxFiles = 200000);

// ---- Code pages. -----------------------------------------------------------------------------
// Known code pages: 932 (Shift-JIS, Microsoft's variant), 936, 949, 950, 1200 (UTF-16LE),
// 1201 (UTF-16BE), 65001 (UTF-8).
// Converts the NUL-terminated text src (a 16-bit NUL for 1200/1201) from one code page to another.
// Returns the bytes the result needs including its terminating NUL (two NUL bytes for 1200/1201), or
// -1 when a code page is unknown or the text does not convert. With dst null only the size is
// computed; otherwise at most dstSize bytes are written and -1 is returned when they do not suffice.
int ConvertStringCodePage(int srcCodePage, const char* src, int dstCodePage, char* dst, size_t dstSize);
