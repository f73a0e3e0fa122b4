// Archive packer: packs a folder into a "PACK" archive, optionally with a "compression.dat" list of
// names the mount refuses to open.
//
// usage: packer [options] FOLDER ARCHIVE
//   --include PREFIX   pack only files whose path (relative, `/` separated) starts with PREFIX
//                      (repeatable; default: everything)
//   --refuse NAME      list NAME in the archive's "compression.dat" (repeatable); the generated list
//                      replaces a "compression.dat" found in the folder
//   --list-out FILE    also write the generated "compression.dat" to FILE (for a folder mount)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/file/archive_writer.h"
#include "platform/kit_file.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: packer [--include PREFIX]... [--refuse NAME]... [--list-out FILE] FOLDER ARCHIVE\n");
    return 2;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> includes, refused, positional;
    std::string listOut;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--include" || arg == "--refuse" || arg == "--list-out") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--include")
                includes.push_back(value);
            else if (arg == "--refuse")
                refused.push_back(value);
            else
                listOut = value;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return Usage();
    std::string folder = positional[0];
    if (!folder.empty() && folder.back() != '/') folder += '/';

    std::vector<std::string> paths;
    if (!ListFolderFiles(folder, paths)) {
        std::fprintf(stderr, "packer: cannot list %s\n", folder.c_str());
        return 1;
    }
    const bool writeList = !refused.empty() || !listOut.empty();
    std::vector<Vorlen::File::stPackInput> files;
    for (const std::string& rel : paths) {
        if (writeList && rel == "compression.dat") continue;
        bool wanted = includes.empty();
        for (const std::string& prefix : includes) wanted = wanted || rel.rfind(prefix, 0) == 0;
        if (!wanted) continue;
        std::string archiveName;
        if (!Vorlen::File::ToArchiveName(rel, archiveName)) {
            // Names longer than 71 bytes or outside ASCII cannot be stored; the folder keeps them.
            std::fprintf(stderr, "packer: skipped %s (name cannot be stored in an archive)\n", rel.c_str());
            continue;
        }
        Vorlen::File::stPackInput file;
        file.Name = rel;
        if (!ReadWhole(folder + rel, file.Data)) {
            std::fprintf(stderr, "packer: cannot read %s%s\n", folder.c_str(), rel.c_str());
            return 1;
        }
        files.push_back(std::move(file));
    }
    if (writeList) {
        std::vector<Vorlen::File::stCompressedFile> records;
        for (const std::string& name : refused) records.push_back({name, 0, 0});
        Vorlen::File::stPackInput list;
        list.Name = "compression.dat";
        if (!Vorlen::File::PackCompressionList(records, list.Data)) {
            std::fprintf(stderr, "packer: a refused name is not code page 932 text\n");
            return 1;
        }
        if (!listOut.empty() && !WriteWhole(listOut, list.Data)) {
            std::fprintf(stderr, "packer: cannot write %s\n", listOut.c_str());
            return 1;
        }
        files.push_back(std::move(list));
    }
    std::vector<uint8_t> archive;
    std::string error;
    if (!Vorlen::File::BuildArchive(files, archive, &error)) {
        std::fprintf(stderr, "packer: %s\n", error.c_str());
        return 1;
    }
    if (!WriteWhole(positional[1], archive)) {
        std::fprintf(stderr, "packer: cannot write %s\n", positional[1].c_str());
        return 1;
    }
    std::printf("packer: %zu files, %zu bytes -> %s\n", files.size(), archive.size(), positional[1].c_str());
    return 0;
}
