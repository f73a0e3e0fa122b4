// The archive packer tool: a packed folder mounts and reads back as the folder did, with its refused
// names. Skipped when the tool has not been built.
#include <cstdlib>

#include "engine/file/vfs.h"
#include "tests/engine/file/file_fixture.h"

using filetest::OpenAndRead;

namespace {

class PackerTest : public filetest::GameFolderTest {};

TEST_F(PackerTest, PackedFolderReadsBackThroughTheArchive) {
    const std::filesystem::path packer = std::filesystem::path(NUKU_BINARY_DIR) / "packer";
    if (!std::filesystem::exists(packer)) GTEST_SKIP() << "packer not built";
    WriteFile("src/img/Dot-0.png", "dot");
    WriteFile("src/img/system/loading.png", std::string(5000, 'L'));
    WriteFile("src/stage/1_1.dsm", "stage");
    WriteFile("src/se/skip.wav", "not included");
    const std::string command = "'" + packer.string() +
                                "' --include img/ --include stage/ --refuse stage/1_1.dsm " + "--list-out '" +
                                (Game / "list.dat").string() + "' '" + (Game / "src").string() + "' '" +
                                (Game / "data.bin").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    MountGameSlots();
    ASSERT_NE(Vorlen::File::g_Mounts[2].Archive, nullptr);
    EXPECT_EQ(Vorlen::File::g_Mounts[2].Archive->GetCount(), 4);  // three files and the list
    EXPECT_EQ(OpenAndRead("img/dot-0.png"), "dot");
    EXPECT_EQ(OpenAndRead("img\\system\\loading.png"), std::string(5000, 'L'));
    EXPECT_EQ(OpenAndRead("stage/1_1.dsm"), "<null>");  // refused by the list
    EXPECT_EQ(OpenAndRead("se/skip.wav"), "<null>");
    // The loose list is the archive's own "compression.dat".
    std::unique_ptr<Vorlen::File::IReadFile> list(
        Vorlen::File::g_Mounts[2].Archive->Open("compression.dat", 0, 1, 0));
    EXPECT_EQ(filetest::ReadAll(list.get()), OpenAndRead("list.dat"));
    EXPECT_EQ(Vorlen::File::g_Mounts[2].CompressedNames.count("stage/1_1.dsm"), 1u);
}

}  // namespace
