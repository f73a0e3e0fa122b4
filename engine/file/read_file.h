// File readers: one interface over archive windows, loose files and the kit's stream files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/kit_file.h"

namespace Vorlen::File {

// A file opened for reading; deleting the reader closes the file. A reader belongs to one thread.
class IReadFile {
public:
    virtual ~IReadFile() = default;
    // Reads up to size bytes; returns the bytes read. A read shorter than asked sets the end flag.
    virtual uint32_t Read(void* buffer, uint32_t size) = 0;
    // origin 0 from the start, 1 from the current position, 2 from the end. Clears the end flag.
    virtual bool Seek(int64_t offset, int origin) = 0;
    // Byte size, -1 without a file.
    virtual int64_t GetSize() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsValid() const { return IsOpen(); }
    // Byte position, -1 without a file.
    virtual int64_t Tell() = 0;
    // The path the file was opened with (for an archive entry, the archive's path).
    virtual const std::string& GetPath() const = 0;
    virtual bool IsEOF() const = 0;
    virtual bool IsMemoryFile() const { return false; }
};

// Where a path came from. Paths read from game data (scripts, XML, stage files) may not leave the
// mounts: with a ".." component or as an absolute path they find nothing.
enum class ePathOrigin { Program = 0, GameData = 1 };

// Why the virtual file system opened nothing: the system's error number and its text. A name found
// nowhere reads as ENOENT ("No such file or directory"), also a name the mounts refuse and a game-data
// path that would leave them; a file that stands there but would not open says why (EMFILE "Too many open
// files" when no descriptor is left, EACCES, EIO ...).
struct stOpenFailure {
    int Number = 0;    // errno-like; 0 while nothing failed
    std::string Text;  // the system's text for Number
};

// Opens a whole file through the virtual file system; the game's usual way to read a data file:
// construct, check IsOpen, GetSize, Read into a buffer of that size. A file that did not open gives a
// reader whose IsOpen is false (Read 0, Seek false, GetSize -1) and whose FailureReason says why.
class SyncReadFile final : public IReadFile {
public:
    explicit SyncReadFile(const std::string& path, ePathOrigin origin = ePathOrigin::Program);
    explicit SyncReadFile(const char* path, ePathOrigin origin = ePathOrigin::Program);
    // UTF-16 path (converted to UTF-8).
    explicit SyncReadFile(const std::u16string& path, ePathOrigin origin = ePathOrigin::Program);
    ~SyncReadFile() override;
    SyncReadFile(const SyncReadFile&) = delete;
    SyncReadFile& operator=(const SyncReadFile&) = delete;

    uint32_t Read(void* buffer, uint32_t size) override;
    bool Seek(int64_t offset, int origin) override;
    // Computed once: the position is left where it was.
    int64_t GetSize() override;
    bool IsOpen() const override { return Inner != nullptr; }
    int64_t Tell() override;
    const std::string& GetPath() const override { return Path; }
    bool IsEOF() const override { return Eof; }
    // Why the file did not open (Number 0 when it did).
    const stOpenFailure& FailureReason() const { return Failure; }

private:
    IReadFile* Inner = nullptr;
    stOpenFailure Failure;
    std::string Path;
    int64_t CachedSize = -1;
    bool Eof = false;
};

// A loose file over a raw kit handle (owned).
class SyncDirectReadFile final : public IReadFile {
public:
    SyncDirectReadFile(RawFileHandle handle, std::string path);
    ~SyncDirectReadFile() override;
    SyncDirectReadFile(const SyncDirectReadFile&) = delete;
    SyncDirectReadFile& operator=(const SyncDirectReadFile&) = delete;

    uint32_t Read(void* buffer, uint32_t size) override;
    bool Seek(int64_t offset, int origin) override;
    int64_t GetSize() override;
    bool IsOpen() const override { return Handle != nullptr; }
    int64_t Tell() override;
    const std::string& GetPath() const override { return Path; }
    bool IsEOF() const override { return Eof; }

private:
    RawFileHandle Handle = nullptr;
    std::string Path;
    int64_t CachedSize = -1;
    bool Eof = false;
};

// One archive entry: the window [start, end) of its own raw handle of the archive file (owned).
// Positions seen from outside count from the window's start; seeks are clamped into the window.
class SyncLimitDirectReadFile final : public IReadFile {
public:
    SyncLimitDirectReadFile(RawFileHandle handle, std::string archivePath, int64_t start, int64_t end);
    ~SyncLimitDirectReadFile() override;
    SyncLimitDirectReadFile(const SyncLimitDirectReadFile&) = delete;
    SyncLimitDirectReadFile& operator=(const SyncLimitDirectReadFile&) = delete;

    uint32_t Read(void* buffer, uint32_t size) override;
    bool Seek(int64_t offset, int origin) override;
    int64_t GetSize() override { return End - Start; }
    bool IsOpen() const override { return Handle != nullptr; }
    int64_t Tell() override { return Position - Start; }
    const std::string& GetPath() const override { return Path; }
    bool IsEOF() const override { return Eof; }

private:
    RawFileHandle Handle = nullptr;
    std::string Path;
    bool Eof = false;
    int64_t Start = 0;  // absolute byte offsets in the archive file
    int64_t End = 0;
    int64_t Position = 0;
};

}  // namespace Vorlen::File

namespace Vorlen {

// A reader over the kit's stream files (which go through the virtual file system); the font loader's.
class CReadFile {
public:
    explicit CReadFile(const std::string& path);
    explicit CReadFile(const std::u16string& path);
    virtual ~CReadFile();
    CReadFile(const CReadFile&) = delete;
    CReadFile& operator=(const CReadFile&) = delete;

    // Bytes read, 0 when not open.
    virtual uint32_t Read(void* buffer, uint32_t size);
    virtual bool Seek(int64_t offset, int origin);
    // The size read at open; -1 when the file did not open.
    virtual int64_t GetSize() const { return Size; }
    virtual bool IsOpen() const { return Handle != 0; }
    virtual int64_t Tell() const;
    virtual const std::string& GetPath() const { return Path; }
    virtual bool IsValid() const { return IsOpen(); }

private:
    int Handle = 0;
    int64_t Size = -1;
    std::string Path;
};

}  // namespace Vorlen
