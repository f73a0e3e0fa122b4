// What the talk scenes make the game write to its log, bounded per scene as print's output is: the lines
// written while a scene's work runs (its failed character registrations, pictures, sounds and files that
// would not load, its failure reports) count against kLogBytesPerScene (scene_limits.h) of the scene they are
// written for; past it one line says that the rest of the scene's failures are not logged, and they are not.
// The game's own lines, and every line of another thread, are never counted or cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string_view>

#include "platform/kit_core.h"

struct stScriptLimits;

// The line written once in place of a scene's first line past kLogBytesPerScene.
constexpr const char kLogDroppedLine[] =
    "talk: the scene has logged 64 KiB of failures; the rest of its failures are not logged";

class SceneLog {
public:
    // While a scope lives, the lines KitLog writes on the calling thread (platform/kit_core.h) are a scene's:
    // each counts against the bound of the owner `limits.Owner` names when the line is written (the scene
    // that runs, or a finalizer's owner while its finalizer runs, script_limits.h). Scopes nest: the gate
    // before a scope is back when it ends.
    class Scope {
    public:
        Scope(SceneLog& log, const stScriptLimits& limits);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        static bool Gate(void* context, const char* line);

        SceneLog& m_Log;
        const stScriptLimits& m_Limits;
        KitLogGate m_Before = nullptr;
        void* m_BeforeContext = nullptr;
    };

    // Whether a line of `bytes` bytes (its line end included) that `owner` makes the game log is written:
    // while the owner's lines so far and this one fit in kLogBytesPerScene. The first line that does not is
    // replaced by kLogDroppedLine, and no later line of the owner is written.
    bool Admit(int64_t owner, size_t bytes);

private:
    // The last few owners that logged (a finalizer of an earlier scene may log while the next one plays); the
    // one that logged least recently is forgotten.
    struct stOwner {
        int64_t Owner = 0;
        size_t Written = 0;
        bool Dropped = false;
        uint64_t LastLine = 0;  // 0: a slot that holds no owner
    };
    stOwner m_Owners[8];
    uint64_t m_Lines = 0;
};

// Writes a script's failure report (ReportScriptFailure's, scenario/lua/script_loader.h, or the text of a
// scene file that would not load) to the log too, where a player who started the game from a desktop finds
// it: a line "talk: <line>" for each of its lines that holds anything.
void LogScriptReport(std::string_view report);

// ReportScriptFailure (its arguments and what it does), then the report written to the log too: the report
// it leaves on a failed thread, or for a failure of L itself, which has no backtrace (L is at the host's
// level), the same words for the message or the error value.
void ReportSceneFailure(lua_State* L, lua_State* failed, stScriptLimits& limits,
                        const char* message = nullptr);
