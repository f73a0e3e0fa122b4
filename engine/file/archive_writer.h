// Writing "PACK" archives and "compression.dat" lists: used by the archive packer tool, the tests and
// the benchmark (the game itself only reads them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/file/vfs.h"

namespace Vorlen::File {

// One file to pack: its path as the game opens it ("img/dot-0.png") and its bytes.
struct stPackInput {
    std::string Name;
    std::vector<uint8_t> Data;
};

// The index form of a game path: ASCII letters upper-cased, `/` becomes `\`. False for an empty name,
// a name of more than 71 bytes or one with bytes outside printable ASCII.
bool ToArchiveName(const std::string& path, std::string& out);

// Builds an archive: header, index in the order given, then the data in the same order. False (with a
// message) when a name does not fit or the archive would not fit 32-bit offsets.
bool BuildArchive(const std::vector<stPackInput>& files, std::vector<uint8_t>& out, std::string* error);

// Packs a refused-name list: an array of [name, A, B]; names are UTF-8 here and written as code page 932
// strings. False when a name does not convert.
bool PackCompressionList(const std::vector<stCompressedFile>& records, std::vector<uint8_t>& out);

}  // namespace Vorlen::File
