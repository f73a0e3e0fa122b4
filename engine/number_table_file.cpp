// Tuning tables of one number per line: reading a table file through the virtual file system.
#include <cstdint>
#include <string>

#include "engine/file/read_file.h"
#include "engine/number_table.h"

bool ReadNumberTable(const char* path, float* entries, int lineLimit) {
    Vorlen::File::SyncReadFile file(path);
    if (!file.IsOpen()) return false;
    const int64_t size = file.GetSize();
    if (size < 0) return false;
    const size_t wanted =
        static_cast<size_t>(size) < kNumberTableMaxBytes ? static_cast<size_t>(size) : kNumberTableMaxBytes;
    std::string text(wanted, '\0');
    const uint32_t got = file.Read(text.data(), static_cast<uint32_t>(wanted));
    text.resize(got);
    ParseNumberTable(text, entries, lineLimit);
    return true;
}
