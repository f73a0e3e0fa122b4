// Ogg pages for the tests that damage a Vorbis file: a page's checksum and length, and a file whose
// identification header is overwritten with its page's checksum made to match (so the damage reaches the
// decoder instead of being dropped as a broken page).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// The checksum of an Ogg page (CRC-32, polynomial 0x04C11DB7, no reflection, initial value 0), taken with
// the page's own checksum field zeroed.
inline uint32_t OggPageCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Length of the Ogg page at `at`: 27 bytes, its segment table, its segments.
inline size_t OggPageLength(const std::vector<uint8_t>& b, size_t at) {
    size_t length = 27 + b[at + 26];
    for (size_t i = 0; i < b[at + 26]; ++i) length += b[at + 27 + i];
    return length;
}

// The file with `value` written over the Vorbis identification packet, alone on the first page, at
// `offset` (0 the packet type, 11 the channel count, 12 the rate), the first page's checksum made to match.
inline std::vector<uint8_t> WithIdentification(std::vector<uint8_t> b, size_t offset,
                                               const std::vector<uint8_t>& value) {
    const size_t packet = 27 + b[26];
    std::copy(value.begin(), value.end(), b.begin() + static_cast<std::ptrdiff_t>(packet + offset));
    std::fill(b.begin() + 22, b.begin() + 26, 0);
    const uint32_t crc = OggPageCrc(b.data(), OggPageLength(b, 0));
    for (int i = 0; i < 4; ++i) b[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return b;
}

}  // namespace testsupport
