// Benchmark: reading every file of a generated 50 MB archive through the virtual file system, against
// the same files as loose files of a folder mount. Prints both times and the archive/folder ratio
// (below 1.0: the archive is faster).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/file/archive_writer.h"
#include "engine/file/read_file.h"
#include "engine/file/vfs.h"
#include "platform/kit_file.h"
#include "platform/os.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads every file whole, the game's way; returns seconds and checks the byte total.
double ReadAll(const std::vector<std::string>& names, uint64_t expectedBytes) {
    auto start = std::chrono::steady_clock::now();
    uint64_t total = 0;
    std::vector<uint8_t> buffer;
    for (const std::string& name : names) {
        Vorlen::File::SyncReadFile f(name);
        if (!f.IsOpen()) continue;
        buffer.resize(static_cast<size_t>(f.GetSize()));
        total += f.Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (total != expectedBytes)
        std::fprintf(stderr, "read %llu bytes, expected %llu\n", static_cast<unsigned long long>(total),
                     static_cast<unsigned long long>(expectedBytes));
    return seconds;
}

void MountOnly(const std::string& folder, const std::string& archive) {
    ResetFileSystemForTests();
    g_BasePath = os::GetCurrentFolder();
    RegisterMountSlot(15, folder, archive);
    MountSlot(15);
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t targetBytes = argc > 1 ? std::stoull(argv[1]) * 1024 * 1024 : 50ull * 1024 * 1024;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("nuku_vfs_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root);
    const std::string previous = os::GetCurrentFolder();
    os::ChangeCurrentFolder(root.string());

    // Files of 2 KB to 126 KB (pictures, sounds, stage files), spread over a few folders.
    std::mt19937 random(1234);
    std::vector<Vorlen::File::stPackInput> files;
    uint64_t bytes = 0;
    const char* folders[] = {"img/", "img/system/", "se/", "voice/", "stage/", "talk/bg/"};
    while (bytes < targetBytes) {
        Vorlen::File::stPackInput f;
        f.Name = std::string(folders[files.size() % 6]) + "file-" + std::to_string(files.size()) + ".bin";
        f.Data.resize(2048 + random() % (124 * 1024));
        for (size_t i = 0; i < f.Data.size(); i += 64) f.Data[i] = static_cast<uint8_t>(random());
        bytes += f.Data.size();
        WriteFile(root / "data" / f.Name, f.Data);
        files.push_back(std::move(f));
    }
    std::vector<uint8_t> archive;
    std::string error;
    if (!Vorlen::File::BuildArchive(files, archive, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    WriteFile(root / "data.bin", archive);
    archive.clear();
    archive.shrink_to_fit();

    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.Name);
    std::shuffle(names.begin(), names.end(), random);
    files.clear();

    // Alternate the two, best of five each (the page cache holds both after the first round).
    double bestArchive = 1e9, bestFolder = 1e9;
    for (int round = 0; round < 5; ++round) {
        MountOnly("", "data.bin");
        bestArchive = std::min(bestArchive, ReadAll(names, bytes));
        MountOnly("data", "");
        bestFolder = std::min(bestFolder, ReadAll(names, bytes));
    }
    std::printf("files: %zu, bytes: %llu\n", names.size(), static_cast<unsigned long long>(bytes));
    std::printf("archive: %.1f ms, folder: %.1f ms\n", bestArchive * 1e3, bestFolder * 1e3);
    std::printf("archive/folder ratio: %.3f\n", bestArchive / bestFolder);

    ResetFileSystemForTests();
    os::ChangeCurrentFolder(previous);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
