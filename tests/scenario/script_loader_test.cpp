// Script loading from the mounts (companions, the byte order mark, refused paths) and failure reports.
#include "scenario/lua/script_loader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/lua/script_limits.h"
#include "tests/scenario/talk_fixture.h"
#include "tests/support/opens_fail.h"

namespace {

using talktest::kBom;
using talktest::TalkFixture;

class ScriptLoaderTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
        L = Layer->MainState;
    }

    // Lua 5.3 bytecode of `source`, compiled under `chunkName` (as the sample build's compiler does).
    std::string Bytecode(const std::string& source, const std::string& chunkName) {
        lua_State* S = luaL_newstate();
        std::string out;
        if (luaL_loadbuffer(S, source.data(), source.size(), chunkName.c_str()) == LUA_OK)
            lua_dump(
                S,
                [](lua_State*, const void* p, size_t size, void* ud) {
                    static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
                    return 0;
                },
                &out, 0);
        lua_close(S);
        return out;
    }

    // LoadScript, then the chunk called: "ok <first result>" or "error <message>".
    std::string LoadAndRun(const std::string& name) {
        const int top = lua_gettop(L);
        std::string out;
        if (LoadScript(L, name) != LUA_OK) {
            out = std::string("error ") + lua_tostring(L, -1);
        } else if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
            out = std::string("error ") + lua_tostring(L, -1);
        } else {
            lua_getglobal(L, "tostring");
            lua_insert(L, -2);
            lua_call(L, 1, 1);
            out = std::string("ok ") + lua_tostring(L, -1);
        }
        lua_settop(L, top);
        return out;
    }

    lua_State* L = nullptr;
};

TEST_F(ScriptLoaderTest, CompanionIsLoadedInsteadOfTheScript) {
    WriteScript("s/a.lua", "return 'text'");
    WriteFile("s/a.bin", Bytecode("return 'bin'", "@s/a.lua"));
    EXPECT_EQ(LoadAndRun("s/a.lua"), "ok bin");
    // A companion may be text too; it is used unchecked (no mark needed).
    WriteFile("s/t.bin", "return 'companion text'");
    WriteScript("s/t.lua", "return 'script'");
    EXPECT_EQ(LoadAndRun("s/t.lua"), "ok companion text");
}

TEST_F(ScriptLoaderTest, CompanionErrorsNameTheScript) {
    WriteFile("s/a.bin", Bytecode("error('boom')", "@s/a.lua"));
    EXPECT_EQ(LoadAndRun("s/a.lua"), "error s/a.lua:1: boom");
    // Another platform's layout: bytecode whose size_t is 4 bytes (byte 13 of the header: the 4-byte
    // signature, version, format, the 6 check bytes, then the size of int, then of size_t).
    std::string other = Bytecode("return 1", "@s/b.lua");
    ASSERT_GT(other.size(), 13u);
    other[13] = 4;
    WriteFile("s/b.bin", other);
    EXPECT_EQ(LoadAndRun("s/b.lua"),
              "error Error: s/b.bin is not a chunk (s/b.lua: size_t size mismatch in precompiled chunk)");
}

// A companion stands in for its script whole, so one that is empty or that the compiler refuses is an error
// that names the companion; the script beside it is not read. A chunk that compiles, however short, loads.
TEST_F(ScriptLoaderTest, ACompanionThatIsEmptyOrNoChunkIsAnErrorNamingIt) {
    const std::string bytecode = Bytecode("return 'bin'", "@s/a.lua");
    ASSERT_GT(bytecode.size(), 40u);
    const struct {
        const char* what;
        std::string bytes;
        int status;
        std::string expected;  // the message, or "ok <result>"
    } cases[] = {
        {"empty", "", kScriptFileError, "Error: s/a.bin is empty"},
        {"binary that is no bytecode", std::string("\0\x01\x02\xFF", 4), LUA_ERRSYNTAX,
         // A NUL byte is token 0, which the compiler's message shows no "near" for.
         "Error: s/a.bin is not a chunk (s/a.lua:1: unexpected symbol)"},
        {"bytecode cut short", bytecode.substr(0, 40), LUA_ERRSYNTAX,
         "Error: s/a.bin is not a chunk (s/a.lua: truncated precompiled chunk)"},
        {"text with a byte order mark", kBom + "return 'bin'", LUA_ERRSYNTAX,
         "Error: s/a.bin is not a chunk (s/a.lua:1: unexpected symbol near '<\\239>')"},
        {"text", "return 'bin'", LUA_OK, "ok bin"},
        {"bytecode", bytecode, LUA_OK, "ok bin"},
        {"a blank line", "\n", LUA_OK, "ok nil"},
    };
    WriteScript("s/a.lua", "return 'script'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("s/a.bin", c.bytes);
        const int top = lua_gettop(L);
        ASSERT_EQ(LoadScript(L, "s/a.lua"), c.status);
        ASSERT_EQ(lua_gettop(L), top + 1);
        if (c.status == LUA_OK) {
            lua_pop(L, 1);
            EXPECT_EQ(LoadAndRun("s/a.lua"), c.expected);
        } else {
            EXPECT_EQ(lua_tostring(L, -1), c.expected);
            lua_pop(L, 1);
        }
    }
    // The same through loadfile: nil and the message.
    WriteFile("s/a.bin", "");
    EXPECT_EQ(RunLua("return loadfile('s/a.lua')"), "ok nil Error: s/a.bin is empty");
}

TEST_F(ScriptLoaderTest, CompanionFollowsTheDotOfTheFileName) {
    struct Case {
        const char* what;
        const char* name;   // asked for
        const char* file;   // written, with its mark
        const char* decoy;  // a companion that must not be used ("" none)
        const char* used;   // a companion that must be used ("" none)
        const char* expected;
    };
    const Case cases[] = {
        {"dot only in a folder", "d.x/plain", "d.x/plain", "d.bin", "", "ok script"},
        {"backslash after the last slash", "e.y/f\\g", "e.y/f/g", "e.bin", "", "ok script"},
        {"slash after the last backslash", "h\\i/j.lua", "h/i/j.lua", "", "h/i/j.bin", "ok companion"},
    };
    for (const Case& c : cases) {
        WriteScript(c.file, "return 'script'");
        if (*c.decoy) WriteFile(c.decoy, "return 'decoy'");
        if (*c.used) WriteFile(c.used, "return 'companion'");
        EXPECT_EQ(LoadAndRun(c.name), c.expected) << c.what;
    }
}

TEST_F(ScriptLoaderTest, TextNeedsTheByteOrderMark) {
    WriteFile("s/none.lua", "return 1");
    WriteFile("s/two.lua", "\xEF\xBB");
    WriteFile("s/empty.lua", "");
    EXPECT_EQ(LoadAndRun("s/none.lua"), "error Error: s/none.lua is not UTF-8(BOM)");
    EXPECT_EQ(LoadAndRun("s/two.lua"), "error Error: s/two.lua is not UTF-8(BOM)");
    EXPECT_EQ(LoadAndRun("s/empty.lua"), "error Error: s/empty.lua is not UTF-8(BOM)");
    WriteScript("s/ok.lua", "return 1 + 1");
    EXPECT_EQ(LoadAndRun("s/ok.lua"), "ok 2");
    // The status of a missing mark is the file-error status.
    EXPECT_EQ(LoadScript(L, "s/none.lua"), kScriptFileError);
    lua_pop(L, 1);
    WriteScript("s/syntax.lua", "return +");
    EXPECT_EQ(LoadScript(L, "s/syntax.lua"), LUA_ERRSYNTAX);
    EXPECT_STREQ(lua_tostring(L, -1), "s/syntax.lua:1: unexpected symbol near '+'");
    lua_pop(L, 1);
}

TEST_F(ScriptLoaderTest, LoadFileReturnsNilAndTheMessage) {
    WriteScript("s/lib2.lua", "return 40 + 2");
    EXPECT_EQ(RunLua("return loadfile('s/lib2.lua')()"), "ok 42");
    EXPECT_EQ(RunLua("return loadfile('s/missing.lua')"),
              "ok nil Error: cannot fopen s/missing.lua: No such file or directory");
    EXPECT_EQ(RunLua("return loadfile()"), "ok nil Error: loadfile needs a file name");
}

// loadfile (name, mode, env) takes Lua's mode and environment: a chunk of a kind the mode does not name is
// refused with Lua's own message (a companion's bytecode is binary, a script's text after its mark is text,
// an empty companion is text), a mode that is no string is the second argument's error, and env (even nil)
// becomes the chunk's _ENV.
TEST_F(ScriptLoaderTest, LoadFileTakesLuasModeAndEnvironment) {
    WriteScript("s/t.lua", "x = 1 return 'text'");
    WriteScript("s/b.lua", "return 'script'");
    WriteFile("s/b.bin", Bytecode("return 'bin'", "@s/b.lua"));
    WriteScript("s/e.lua", "return 'script'");
    WriteFile("s/e.bin", "");
    const struct {
        const char* code;
        const char* out;
    } cases[] = {
        {"return loadfile('s/t.lua', 'b')", "ok nil attempt to load a text chunk (mode is 'b')"},
        {"return loadfile('s/t.lua', 'x')", "ok nil attempt to load a text chunk (mode is 'x')"},
        {"return loadfile('s/t.lua', 't')(), loadfile('s/t.lua', 'bt')(), loadfile('s/t.lua', nil)()",
         "ok text text text"},
        {"return loadfile('s/b.lua', 't')", "ok nil attempt to load a binary chunk (mode is 't')"},
        {"return loadfile('s/b.lua', 'b')(), loadfile('s/b.lua')()", "ok bin bin"},
        {"return loadfile('s/e.lua', 'b')", "ok nil attempt to load a text chunk (mode is 'b')"},
        {"return pcall(loadfile, 's/t.lua', {})",
         "ok false bad argument #2 to 'loadfile' (string expected, got table)"},
        {"x = nil local env = {} loadfile('s/t.lua', 't', env)() return x, env.x", "ok nil 1"},
        {"return pcall(loadfile('s/t.lua', 'bt', nil))",
         "ok false s/t.lua:1: attempt to index a nil value (upvalue '_ENV')"},
        {"x = nil return loadfile('s/t.lua')(), x", "ok text 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunLua(c.code), c.out) << c.code;
}

// A script's loadfile and dofile compile inside its step and look at its limits before each piece they
// read: a limit the step has run into ends the compile with that limit's error. The game's own loads, also
// made between steps where the last step's limit is still set, look at nothing.
TEST_F(ScriptLoaderTest, AScriptsLoadLooksAtTheStepsLimits) {
    WriteScript("s/a.lua", "return 'script'");
    stScriptLimits& limits = ScriptLimitsOf(L);
    limits.Hit = eScriptLimitHit::Closing;
    EXPECT_EQ(LoadScript(L, "s/a.lua"), LUA_OK);
    lua_pop(L, 1);
    ASSERT_EQ(LoadScript(L, "s/a.lua", nullptr, true), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(L, -1), "the game is closing");
    lua_pop(L, 1);
    limits.Hit = eScriptLimitHit::None;
    EXPECT_EQ(LoadAndRun("s/a.lua"), "ok script");
}

// A script that would not open says why, in the runtime's words for the system's error: found nowhere, no
// descriptor left, no read permission. A companion that stands there but would not open is that error under
// its own name: the script beside it is not what the game would run and is not read in its place.
TEST_F(ScriptLoaderTest, AScriptThatWouldNotOpenSaysWhy) {
    namespace fs = std::filesystem;
    WriteScript("s/a.lua", "return 'script'");
    WriteScript("s/c.lua", "return 'script'");
    WriteFile("s/c.bin", "return 'companion'");
    using eCause = testsupport::eOpenFailureCause;
    const struct {
        const char* what;
        eCause cause;
        const char* locked;  // below the data folder, its permission bits cleared ("" none)
        const char* name;
        std::string expected;
    } cases[] = {
        {"found nowhere", eCause::None, "", "s/none.lua",
         "Error: cannot fopen s/none.lua: No such file or directory"},
        {"found nowhere, no descriptor", eCause::NoDescriptor, "", "s/none.lua",
         "Error: cannot fopen s/none.lua: No such file or directory"},
        {"no descriptor", eCause::NoDescriptor, "", "s/a.lua",
         "Error: cannot fopen s/a.lua: Too many open files"},
        {"no read permission", eCause::NoPermission, "s/a.lua", "s/a.lua",
         "Error: cannot fopen s/a.lua: Permission denied"},
        {"companion, no descriptor", eCause::NoDescriptor, "", "s/c.lua",
         "Error: cannot fopen s/c.bin: Too many open files"},
        {"companion, no read permission", eCause::NoPermission, "s/c.bin", "s/c.lua",
         "Error: cannot fopen s/c.bin: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path locked = Game() / "data" / c.locked;
        if (*c.locked) fs::permissions(locked, fs::perms::none);
        int status = LUA_OK;
        const int top = lua_gettop(L);
        const bool ran = testsupport::WhileOpensFail(c.cause, [&] { status = LoadScript(L, c.name); });
        if (*c.locked) fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
        if (!ran) {
            testsupport::NoteCauseSkipped(c.what);
            continue;
        }
        EXPECT_EQ(status, kScriptFileError);
        ASSERT_EQ(lua_gettop(L), top + 1);
        const char* message = lua_tostring(L, -1);  // null when a chunk loaded
        EXPECT_EQ(message ? message : "(a chunk)", c.expected);
        lua_settop(L, top);
    }
    // Once the cause is gone, each loads; loadfile gives nil and the message as for a missing file.
    EXPECT_EQ(LoadAndRun("s/a.lua"), "ok script");
    EXPECT_EQ(LoadAndRun("s/c.lua"), "ok companion");
    std::string loaded;
    {
        testsupport::DescriptorsUsedUp used;
        loaded = RunLua("return loadfile('s/a.lua')");
    }
    EXPECT_EQ(loaded, "ok nil Error: cannot fopen s/a.lua: Too many open files");
}

// Scripts stay inside the mounts, and chunks from text are text.
TEST_F(ScriptLoaderTest, DoFileAndLoadStayInsideTheMountsAndText) {
    WriteFile("../x.lua", kBom + "return 'outside'");  // the game folder, beside the data folder
    WriteScript("s/in.lua", "return 'inside', 2");
    const std::string absolute = (Game() / "x.lua").string();
    EXPECT_EQ(RunLua("return dofile('s/in.lua')"), "ok inside 2");
    EXPECT_EQ(RunLua("return dofile('../x.lua')"),
              "error: Error: cannot fopen ../x.lua: No such file or directory");
    EXPECT_EQ(RunLua("return dofile('" + absolute + "')"),
              "error: Error: cannot fopen " + absolute + ": No such file or directory");
    EXPECT_EQ(RunLua("return dofile()"), "error: Error: dofile needs a file name");
    EXPECT_EQ(RunLua("return load('return 7')()"), "ok 7");
    EXPECT_EQ(RunLua("return load('\\27Lua')"), "ok nil attempt to load a binary chunk (mode is 't')");
    EXPECT_EQ(RunLua("return load('\\27Lua', 'x', 'b')"),
              "ok nil attempt to load a binary chunk (mode is 't')");
    EXPECT_EQ(RunLua("local t = {} return load('return _ENV', 'x', 'bt', t)() == t"), "ok true");
}

// Runs `name` as a scene thread until it fails and returns the report from the standard output.
class ScriptReportTest : public ScriptLoaderTest {
protected:
    std::string Report(const std::string& name, std::string* top = nullptr) {
        lua_State* co = lua_newthread(L);
        const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
        std::string printed;
        if (LoadScript(co, name) == LUA_OK && lua_resume(co, nullptr, 0) > LUA_YIELD) {
            testing::internal::CaptureStdout();
            EXPECT_EQ(ReportScriptError(co), 1);
            printed = testing::internal::GetCapturedStdout();
            if (top) *top = lua_tostring(co, -1);
        }
        luaL_unref(L, LUA_REGISTRYINDEX, ref);
        return printed;
    }
};

TEST_F(ScriptReportTest, MainChunkErrorHasNoFunctionBlock) {
    WriteScript("s/main.lua",
                "-- line 1\n"
                "error('top')\n");
    std::string top;
    // Level 1 is the main chunk (level 0, error itself, is not listed): no name, line 2, no block.
    const std::string expected =
        "ERROR: s/main.lua:2: top\n\nBacktrace:\n#1 -- (called at line 2 in s/main.lua)\n";
    EXPECT_EQ(Report("s/main.lua", &top), expected + "\n");
    EXPECT_EQ(top, expected);
}

TEST_F(ScriptReportTest, TwoLevelErrorListsBothFunctionsAndTheChunk) {
    WriteScript("s/two.lua",
                "function inner()\n"  // 1
                "  error('deep')\n"   // 2
                "end\n"               // 3
                "function outer()\n"  // 4
                "  inner()\n"         // 5
                "end\n"               // 6
                "outer()\n");         // 7
    EXPECT_EQ(Report("s/two.lua"),
              "ERROR: s/two.lua:2: deep\n\nBacktrace:\n"
              "#1 <global> \"inner\" (called at line 2 in function block between line 1..3 of s/two.lua)\n"
              "#2 <global> \"outer\" (called at line 5 in function block between line 4..6 of s/two.lua)\n"
              "#3 -- (called at line 7 in s/two.lua)\n\n");
}

TEST_F(ScriptReportTest, ErrorValuesThatAreNoTextNameTheirType) {
    WriteScript("s/table.lua", "error({})\n");
    WriteScript("s/number.lua", "error(12)\n");
    EXPECT_EQ(
        Report("s/table.lua"),
        "ERROR: (error object is a table value)\n\nBacktrace:\n#1 -- (called at line 1 in s/table.lua)\n\n");
    EXPECT_EQ(Report("s/number.lua"),
              "ERROR: 12\n\nBacktrace:\n#1 -- (called at line 1 in s/number.lua)\n\n");
}

}  // namespace
