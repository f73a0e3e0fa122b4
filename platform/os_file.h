// Whole-file reading and crash-safe replacing of small files (the save folder), and the local date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class eReadFileResult {
    Ok,         // the whole file is in the buffer
    NotFound,   // the file does not exist or cannot be opened
    TooLarge,   // larger than the caller's limit; nothing read
    ReadError,  // it opened but could not be read whole
};

// Reads the whole file at path (UTF-8) into out, refusing files larger than maxBytes.
eReadFileResult OsReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// Replaces the file at path with size bytes so that a crash, a kill or a full disk at any moment leaves
// either the old or the new contents: the bytes go to path + ".tmp" in the same folder, which is
// flushed to the disk (fsync) and renamed over path; then the folder is flushed. Returns false, with the
// reason in *error when given, if any step failed; the old file is then untouched.
bool OsWriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

// Today's date in local time: year (e.g. 2018), month 1 to 12, day of month 1 to 31.
void OsLocalDate(int* year, int* month, int* day);
