// libFuzzer target: the input is an archive file. It is mounted (header, index, its "compression.dat"
// entry), its entries are opened and read through the window readers, and the same bytes are read as a
// refused-name list. Seeds: set VFS_FUZZ_SEEDS=DIR to have generated archives written there at start.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/file/archive_writer.h"
#include "engine/file/vfs.h"

// The file system's refusals are logged through the kit; the target is compiled without one and keeps quiet.
void KitLog(const char*, ...) {}

namespace {

// Folder of this process, holding the one data.bin that each input overwrites. It is a global
// because the exit handler, which can capture nothing, has to reach it.
std::filesystem::path g_Folder;

// Lets the list reader run straight on the fuzzer's bytes, with no file behind them. It borrows
// the buffer and must not outlive the call that received it. Seek refuses every request, so a
// reader can only go forward.
class MemoryFile final : public Vorlen::File::IReadFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    uint32_t Read(void* buffer, uint32_t size) override {
        // Pos never passes Size, so the subtraction cannot wrap. With Size 10 and Pos 8, a request
        // for 4 copies 2 bytes, and the next one returns 0.
        size_t n = std::min<size_t>(size, Size - Pos);
        // An empty input may come with a null pointer, which memcpy must not be given.
        if (n) std::memcpy(buffer, Data + Pos, n);
        Pos += n;
        return static_cast<uint32_t>(n);
    }
    bool Seek(int64_t, int) override { return false; }
    int64_t GetSize() override { return static_cast<int64_t>(Size); }
    bool IsOpen() const override { return true; }
    int64_t Tell() override { return static_cast<int64_t>(Pos); }
    const std::string& GetPath() const override { return Path; }
    bool IsEOF() const override { return Pos >= Size; }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
    std::string Path;
};

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Covers both ways an input is read: the built archives serve the mount, and the bare list written
// last serves the direct list read.
void WriteSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    using Vorlen::File::stPackInput;
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    std::vector<uint8_t> list;
    Vorlen::File::PackCompressionList({{"img/dot-0.png", 1, 2}, {"ぬ.txt", 0, 0}, {"", 7, 0}}, list);
    const std::vector<std::vector<stPackInput>> seeds = {
        {},
        {{"img/dot-0.png", text("dot")}},
        {{"img/dot-0.png", text("dot")},
         {"compression.dat", list},
         {"se/a.wav", std::vector<uint8_t>(300, 7)}},
        {{"stage/1_1.dsm", std::vector<uint8_t>(64, 0x90)},
         {"IMG/DOT-0.PNG", text("upper")},
         {"font.lfw", text("LFW")}},
    };
    int n = 0;
    for (const auto& files : seeds) {
        std::vector<uint8_t> bytes;
        // The number is taken only when an archive was built, so the seed names have no gaps.
        if (Vorlen::File::BuildArchive(files, bytes, nullptr))
            WriteFile(dir / ("seed" + std::to_string(n++)), bytes);
    }
    WriteFile(dir / ("seed" + std::to_string(n++)), list);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The random suffix keeps fuzzer processes running side by side from overwriting each other's
    // data.bin.
    g_Folder =
        std::filesystem::temp_directory_path() / ("nuku_vfs_fuzz_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(g_Folder);
    std::atexit([] {
        // The error code keeps a failed removal from throwing, which would terminate the process
        // inside an exit handler.
        std::error_code ec;
        std::filesystem::remove_all(g_Folder, ec);
    });
    if (const char* seeds = std::getenv("VFS_FUZZ_SEEDS")) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFile(g_Folder / "data.bin", std::vector<uint8_t>(data, data + size));

    ResetFileSystemForTests();
    g_BasePath = g_Folder.string();
    RegisterMountSlot(15, "", "data.bin");
    MountSlot(15);
    // The first two paths spell one name with different case and separators. Each reader is closed
    // at the end of its pass, before UnmountAll takes the archive away.
    for (const char* path : {"img/dot-0.png", "IMG\\DOT-0.PNG", "se/a.wav", "compression.dat", "ぬ.txt"}) {
        std::unique_ptr<Vorlen::File::IReadFile> f(
            VfsOpen(path, 0, 1, 0, Vorlen::File::ePathOrigin::GameData));
        if (!f) continue;
        // Four bytes more than the reported size, so the read asks past the entry's end and the
        // reader has to stop by itself.
        std::vector<uint8_t> buffer(static_cast<size_t>(std::max<int64_t>(0, f->GetSize())) + 4);
        f->Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
        f->Seek(-3, 2);
        f->Read(buffer.data(), 8);
    }
    if (!Vorlen::File::g_Mounts.empty() && Vorlen::File::g_Mounts[0].Archive) {
        const auto& list = *Vorlen::File::g_Mounts[0].Archive;
        // The cap of 8 keeps an archive with a huge entry count from slowing down the run.
        for (int i = 0; i < list.GetCount() && i < 8; ++i) {
            (void)list.GetEntrySize(i);
            (void)list.GetEntryOffset(i);
        }
    }
    UnmountAll();

    MemoryFile memory(data, size);
    std::unordered_map<std::string, Vorlen::File::stCompressedFile> names;
    Vorlen::File::LoadCompressionList(&memory, names);
    return 0;
}
