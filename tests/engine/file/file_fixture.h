// Test fixture of the file tests: a fresh game folder in the temp directory, made the current folder and
// g_BasePath, with helpers that write loose files, archives and refused-name lists into it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/file/archive_writer.h"
#include "engine/file/vfs.h"
#include "platform/kit_file.h"
#include "platform/os.h"

namespace filetest {

inline std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

inline std::string ReadAll(Vorlen::File::IReadFile* file) {
    if (!file) return "<null>";
    std::string out(static_cast<size_t>(std::max<int64_t>(0, file->GetSize())), '\0');
    uint32_t got = file->Read(out.data(), static_cast<uint32_t>(out.size()));
    out.resize(got);
    return out;
}

// Opens through VfsOpen with the game's flags and returns the whole contents ("<null>" when not found).
inline std::string OpenAndRead(const std::string& path,
                               Vorlen::File::ePathOrigin origin = Vorlen::File::ePathOrigin::Program) {
    std::unique_ptr<Vorlen::File::IReadFile> f(VfsOpen(path.c_str(), 0, 1, 0, origin));
    return ReadAll(f.get());
}

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        Root = std::filesystem::temp_directory_path() /
               ("nuku_files_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        Game = Root / "game";
        std::filesystem::create_directories(Game);
        PreviousFolder = os::GetCurrentFolder();
        ASSERT_TRUE(os::ChangeCurrentFolder(Game.string()));
        ResetFileSystemForTests();
        g_BasePath = os::GetCurrentFolder();
    }

    void TearDown() override {
        ResetFileSystemForTests();
        os::ChangeCurrentFolder(PreviousFolder);
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
    }

    // Writes a file below the game folder (folders created as needed).
    void WriteFile(const std::string& relative, const std::vector<uint8_t>& data) {
        std::filesystem::path p = Game / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    void WriteFile(const std::string& relative, const std::string& text) { WriteFile(relative, Bytes(text)); }

    // Packs (game path, contents) pairs into an archive in the game folder.
    void WriteArchive(const std::string& archive,
                      const std::vector<std::pair<std::string, std::string>>& files,
                      const std::vector<std::string>& refused = {}) {
        std::vector<Vorlen::File::stPackInput> inputs;
        for (const auto& [name, text] : files) inputs.push_back({name, Bytes(text)});
        if (!refused.empty()) inputs.push_back({"compression.dat", CompressionList(refused)});
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Vorlen::File::BuildArchive(inputs, bytes, &error)) << error;
        WriteFile(archive, bytes);
    }

    static std::vector<uint8_t> CompressionList(const std::vector<std::string>& names) {
        std::vector<Vorlen::File::stCompressedFile> records;
        for (const std::string& n : names) records.push_back({n, 0, 0});
        std::vector<uint8_t> out;
        EXPECT_TRUE(Vorlen::File::PackCompressionList(records, out));
        return out;
    }

    // The game's three mounts, registered and mounted as at engine start.
    void MountGameSlots() {
        RegisterMountSlot(13, "data_ps4", "data_ps4.bin");
        RegisterMountSlot(14, "data2", "data2.bin");
        RegisterMountSlot(15, "data", "data.bin");
        for (int slot = 0; slot < Vorlen::File::MountSlotCount; ++slot) MountSlot(slot);
    }

    std::filesystem::path Root;
    std::filesystem::path Game;
    std::string PreviousFolder;
};

}  // namespace filetest
