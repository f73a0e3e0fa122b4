// Script loading through the mounts and the failure report with its backtrace.
#include "scenario/lua/script_loader.h"

#include <boost/lexical_cast.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/file/read_file.h"
#include "platform/os.h"
#include "scenario/lua/script_limits.h"

namespace {

struct stScriptReader {
    Vorlen::File::IReadFile* File = nullptr;
    const char* Mode = nullptr;  // the load's mode, checked against the first piece (null: any chunk)
    size_t Total = 0;            // bytes handed to the compiler so far
    bool Started = false;        // a piece (or the end) has been handed over
    bool InStep = false;         // LoadScript's inStep
    char Buffer[4096];
};

// Messages are built here and pushed once every C++ object of the call is gone (a failed push longjmps).
std::string s_message;

// "<name up to the last dot>.bin" when the part after the last separator holds a dot; else empty.
std::string CompanionName(const std::string& name) {
    const size_t separator = name.find_last_of("/\\");
    const size_t start = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < start) return {};
    return name.substr(0, dot) + ".bin";
}

int DoFileContinue(lua_State* L, int, lua_KContext) { return lua_gettop(L) - 1; }

int LuaDoFile(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        lua_pushliteral(L, "Error: dofile needs a file name");
        return lua_error(L);
    }
    lua_settop(L, 1);
    if (LoadScript(L, lua_tostring(L, 1), nullptr, true) != LUA_OK) return lua_error(L);
    lua_callk(L, 0, LUA_MULTRET, 0, DoFileContinue);
    return DoFileContinue(L, LUA_OK, 0);
}

// The levels a report shows of a deep stack: the first and the last ones.
constexpr int kReportFirstLevels = 10;
constexpr int kReportLastLevels = 11;

// The deepest level lua_getstack still finds (0 without any), by doubling then halving.
int LastStackLevel(lua_State* L) {
    lua_Debug ar;
    int found = 0, missing = 1;
    while (lua_getstack(L, missing, &ar)) {
        found = missing;
        missing = missing > (1 << 29) ? missing + 1 : missing * 2;
    }
    while (found + 1 < missing) {
        const int middle = found + (missing - found) / 2;
        if (lua_getstack(L, middle, &ar))
            found = middle;
        else
            missing = middle;
    }
    return found;
}

}  // namespace

const char* ReadScriptChunk(lua_State* L, void* data, size_t* size) {
    auto* reader = static_cast<stScriptReader*>(data);
    // A compile inside a step ends at the step's limits between two pieces. (Outside a step a limit the
    // last step ran into is still set: the look would fail the load.)
    if (reader->InStep) CheckScriptStep(L);
    *size = reader->File->Read(reader->Buffer, sizeof reader->Buffer);
    if (!reader->Started) {
        reader->Started = true;
        CheckChunkMode(L, reader->Mode, reader->Buffer, *size);
    }
    reader->Total += *size;
    return *size ? reader->Buffer : nullptr;
}

void CheckChunkMode(lua_State* L, const char* mode, const char* piece, size_t size) {
    if (!mode) return;
    const bool binary = size > 0 && piece[0] == LUA_SIGNATURE[0];
    if (std::strchr(mode, binary ? 'b' : 't')) return;
    lua_pushfstring(L, "attempt to load a %s chunk (mode is '%s')", binary ? "binary" : "text", mode);
    lua_error(L);
}

int LoadScript(lua_State* L, const std::string& name, const char* mode, bool inStep) {
    int status = LUA_OK;
    {
        const std::string chunkName = "@" + name;
        std::unique_ptr<Vorlen::File::SyncReadFile> file;
        const std::string companion = CompanionName(name);
        if (!companion.empty()) {
            file =
                std::make_unique<Vorlen::File::SyncReadFile>(companion, Vorlen::File::ePathOrigin::GameData);
            if (!file->IsValid() || !file->IsOpen()) {
                // A companion that stands there but would not open (no descriptor left, no permission) is
                // not missing: the script beside it is not what the game would run, so nothing loads.
                const int failed = file->FailureReason().Number;
                if (failed != ENOENT) {
                    s_message = "Error: cannot fopen " + companion + ": " + std::strerror(failed);
                    status = kScriptFileError;
                }
                file.reset();
            }
        }
        const bool fromCompanion = file != nullptr;
        if (status == LUA_OK && !file) {
            file = std::make_unique<Vorlen::File::SyncReadFile>(name, Vorlen::File::ePathOrigin::GameData);
            if (!file->IsOpen()) {
                // The file system's reason in the runtime's words: ENOENT for a file found nowhere.
                s_message =
                    "Error: cannot fopen " + name + ": " + std::strerror(file->FailureReason().Number);
                status = kScriptFileError;
            } else {
                unsigned char mark[3] = {};
                if (file->Read(mark, 3) != 3 || mark[0] != 0xEF || mark[1] != 0xBB || mark[2] != 0xBF) {
                    s_message = "Error: " + name + " is not UTF-8(BOM)";
                    status = kScriptFileError;
                }
            }
        }
        if (status == LUA_OK) {
            // lua_load runs the compiler protected: its errors come back as a status, never as a longjmp.
            auto reader = std::make_unique<stScriptReader>();
            reader->File = file.get();
            reader->Mode = mode;
            reader->InStep = inStep;
            status = lua_load(L, ReadScriptChunk, reader.get(), chunkName.c_str(), nullptr);
            s_message.clear();  // the compiler's message, if any, is already on the stack
            if (fromCompanion && status == LUA_OK && reader->Total == 0) {
                // Lua compiles nothing into a chunk that does nothing: an empty companion would stand in
                // for its script without a word, and every later call of what the script defines fail.
                lua_pop(L, 1);
                s_message = "Error: " + companion + " is empty";
                status = kScriptFileError;
            } else if (fromCompanion && status == LUA_ERRSYNTAX) {
                // Neither a text chunk nor this build's bytecode; the compiler's message names the script.
                const char* compiler = lua_tostring(L, -1);
                s_message = "Error: " + companion + " is not a chunk (" + (compiler ? compiler : "") + ")";
                lua_pop(L, 1);
            }
            if (status == LUA_OK) return status;
        }
    }
    if (!s_message.empty()) lua_pushlstring(L, s_message.data(), s_message.size());
    s_message.clear();
    return status;
}

int LuaLoadFile(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        lua_pushnil(L);
        lua_pushliteral(L, "Error: loadfile needs a file name");
        return 2;
    }
    const char* mode = luaL_optstring(L, 2, "bt");
    const int env = lua_isnone(L, 3) ? 0 : 3;
    return FinishLoad(L, LoadScript(L, lua_tostring(L, 1), mode, true), env);
}

int FinishLoad(lua_State* L, int status, int env) {
    if (status != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (env != 0) {
        lua_pushvalue(L, env);
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

void InstallScriptLoaders(lua_State* L) {
    lua_pushcfunction(L, LuaLoadFile);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, LuaDoFile);
    lua_setglobal(L, "dofile");
}

int ReportScriptError(lua_State* L) {
    // A number turns into its text in place, an allocation that may raise: done before any C++ object of
    // the report exists.
    const int type = lua_type(L, -1);
    if (type == LUA_TNUMBER) lua_tostring(L, -1);
    {
        std::string text = "ERROR: ";
        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            size_t size = 0;
            const char* message = lua_tolstring(L, -1, &size);
            text.append(message, size);
        } else {
            text += std::string("(error object is a ") + lua_typename(L, type) + " value)";
        }
        text += "\n\nBacktrace:\n";
        // A deep stack (a runaway recursion) shows its first and last levels only, as Lua's own traceback
        // does: every level would be a line, and each lookup walks the stack from the top.
        const int last = LastStackLevel(L);
        const int skipped =
            last > kReportFirstLevels + kReportLastLevels ? last - kReportFirstLevels - kReportLastLevels : 0;
        lua_Debug ar;
        for (int level = 1; lua_getstack(L, level, &ar); ++level) {
            if (skipped > 0 && level == kReportFirstLevels + 1) {
                text += "... (skipping " + boost::lexical_cast<std::string>(skipped) + " levels)\n";
                level += skipped - 1;
                continue;
            }
            if (!lua_getinfo(L, "Snl", &ar)) break;
            // Appended piece by piece: GCC 12 at -O3 takes "#" + string for an oversized copy.
            text += '#';
            text += boost::lexical_cast<std::string>(level);
            text += ' ';
            if (ar.name)
                text += std::string("<") + (ar.namewhat ? ar.namewhat : "") + "> \"" + ar.name + "\"";
            else
                text += "--";
            text += " (called";
            if (ar.currentline > 0) text += " at line " + boost::lexical_cast<std::string>(ar.currentline);
            text += " in ";
            if (ar.linedefined > 0)
                text += "function block between line " + boost::lexical_cast<std::string>(ar.linedefined) +
                        ".." + boost::lexical_cast<std::string>(ar.lastlinedefined) + " of ";
            text += ar.short_src;
            text += ")\n";
        }
        text += '\n';
        os::WriteStandardOutput(text);
        text.pop_back();
        s_message = std::move(text);
    }
    lua_pop(L, 1);
    lua_pushlstring(L, s_message.data(), s_message.size());
    s_message.clear();
    return 1;
}

namespace {

struct stFailureReport {
    lua_State* Failed = nullptr;
    const char* Message = nullptr;
};

// CallProtected's body of ReportScriptFailure. L's own error value comes as the second argument, on top
// of this call's frame, where the report looks for it.
int ReportFailureBody(lua_State* L) {
    const auto& report = *static_cast<const stFailureReport*>(lua_touserdata(L, 1));
    if (report.Message) {
        if (!lua_checkstack(report.Failed, 1)) return 0;  // its error value is reported instead
        lua_pushstring(report.Failed, report.Message);
    }
    ReportScriptError(report.Failed);
    return 0;
}

}  // namespace

void ReportScriptFailure(lua_State* L, lua_State* failed, stScriptLimits& limits, const char* message) {
    stFailureReport report{failed, message};
    int nargs = 0;
    if (failed == L && !message) {
        lua_pushvalue(L, -1);
        nargs = 1;
    }
    limits.MemoryLimit += kScriptReportReserve;
    if (CallProtected(L, ReportFailureBody, &report, nargs) != LUA_OK) lua_pop(L, 1);
    limits.MemoryLimit -= kScriptReportReserve;
}
