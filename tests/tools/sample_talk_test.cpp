// The sample build's talk step: scripts copied with their byte order mark, listed ones compiled into
// ".bin" companions that the game's loader takes in place of the text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/file/vfs.h"
#include "platform/kit_file.h"
#include "platform/os.h"
#include "scenario/lua/script_loader.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SampleTalkTest : public testsupport::GameFixture {};

TEST_F(SampleTalkTest, ScriptsGetTheirMarkAndListedOnesACompanion) {
    testsupport::TempFolder game("sample_talk");
    const std::string command = std::string("bash \"") + NUKU_SOURCE_DIR + "/tools/sample.d/50-talk.sh\" \"" +
                                NUKU_SOURCE_DIR + "\" \"" + NUKU_BINARY_DIR + "\" \"" + game.Path().string() +
                                "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path talk = game.Path() / "data/talk/script";
    for (const char* name : {"lib.lua", "regData.lua"})
        EXPECT_EQ(ReadBytes(talk / name).substr(0, 3), "\xEF\xBB\xBF") << name;
    // The source of regData.lua has no mark: the copy is the mark and the source.
    EXPECT_EQ(ReadBytes(talk / "regData.lua"),
              "\xEF\xBB\xBF" +
                  ReadBytes(std::filesystem::path(NUKU_SOURCE_DIR) / "sample/talk/script/regData.lua"));
    // lib.lua is listed in sample/talk/compile.txt: Lua 5.3 bytecode ("\x1bLua", version 0x53).
    EXPECT_EQ(ReadBytes(talk / "lib.bin").substr(0, 5), "\x1bLua\x53");
    EXPECT_FALSE(std::filesystem::exists(talk / "regData.bin"));

    // The game loads the companion: with the text gone the script still loads, and defines its helpers.
    const std::string previous = os::GetCurrentFolder();
    ASSERT_TRUE(os::ChangeCurrentFolder(game.Path().string()));
    ResetFileSystemForTests();
    g_BasePath = os::GetCurrentFolder();
    RegisterMountSlot(15, "data", "data.bin");
    for (int slot = 0; slot < 16; ++slot) MountSlot(slot);
    std::filesystem::remove(talk / "lib.lua");
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    EXPECT_EQ(LoadScript(L, "talk/script/lib.lua"), LUA_OK);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK);
    lua_getglobal(L, "say");
    EXPECT_EQ(lua_type(L, -1), LUA_TFUNCTION);
    lua_close(L);
    ResetFileSystemForTests();
    os::ChangeCurrentFolder(previous);
}

}  // namespace
