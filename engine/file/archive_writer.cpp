// Writing "PACK" archives and refused-name lists.
#include "engine/file/archive_writer.h"

#include <cstring>
#include <msgpack.hpp>

#include "platform/kit_file.h"

namespace Vorlen::File {

namespace {

// Stores value least significant byte first into four bytes that must already exist, since nothing
// here grows `out`. 0x4B434150 therefore lands as 50 41 43 4B, the letters "PACK".
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool ToArchiveName(const std::string& path, std::string& out) {
    out.clear();
    // The test is >= rather than > so that a stored name leaves at least one zero byte behind it
    // in its fixed-size field.
    if (path.empty() || path.size() >= sizeof(stArchiveEntry::Name)) return false;
    for (char c : path) {
        // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
        // 0x7E).
        if (c < 0x20 || c > 0x7E) return false;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c == '/')
            c = '\\';
        out += c;
    }
    return true;
}

bool BuildArchive(const std::vector<stPackInput>& files, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    // Summed in 64 bits before anything is allocated; once it passes, the 32-bit casts of counts,
    // offsets and sizes below cannot truncate.
    uint64_t total = 8 + 80ull * files.size();
    for (const stPackInput& f : files) total += f.Data.size();
    if (total > 0xFFFFFFFFull) {
        if (error) *error = "archive larger than 4 GiB";
        return false;
    }
    // Header and index get their full size first, so file data can simply be appended; the zero
    // fill also pads the names.
    out.assign(static_cast<size_t>(8 + 80 * files.size()), 0);
    PutU32(out, 0, 0x4B434150);
    PutU32(out, 4, static_cast<uint32_t>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        std::string name;
        if (!ToArchiveName(files[i].Name, name)) {
            if (error) *error = "name cannot be stored: " + files[i].Name;
            out.clear();
            return false;
        }
        size_t at = 8 + 80 * i;
        std::memcpy(out.data() + at, name.data(), name.size());
        // The offset is taken before the data is appended, so it is where this file will start.
        // With two files of 10 and 5 bytes the index ends at 8 + 160 = 168, giving offsets 168 and
        // 178.
        PutU32(out, at + 72, static_cast<uint32_t>(out.size()));
        PutU32(out, at + 76, static_cast<uint32_t>(files[i].Data.size()));
        out.insert(out.end(), files[i].Data.begin(), files[i].Data.end());
    }
    return true;
}

bool PackCompressionList(const std::vector<stCompressedFile>& records, std::vector<uint8_t>& out) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(static_cast<uint32_t>(records.size()));
    for (const stCompressedFile& r : records) {
        std::string name;
        // An empty name skips the conversion, where a count of 0 or less means failure, and is
        // packed as an empty string. A failure returns before `out` is assigned, so its old
        // content stays.
        if (!r.Name.empty()) {
            int bytes = ConvertStringCodePage(65001, r.Name.c_str(), 932, nullptr, 0);
            if (bytes <= 0) return false;
            std::vector<char> cp932(static_cast<size_t>(bytes));
            if (ConvertStringCodePage(65001, r.Name.c_str(), 932, cp932.data(), cp932.size()) <= 0)
                return false;
            name.assign(cp932.data());
        }
        packer.pack_array(3);
        packer.pack_str(static_cast<uint32_t>(name.size()));
        packer.pack_str_body(name.data(), static_cast<uint32_t>(name.size()));
        packer.pack_uint32(r.ValueA);
        packer.pack_uint32(r.ValueB);
    }
    out.assign(reinterpret_cast<const uint8_t*>(buffer.data()),
               reinterpret_cast<const uint8_t*>(buffer.data()) + buffer.size());
    return true;
}

}  // namespace Vorlen::File
