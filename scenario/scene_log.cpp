// The talk scenes' bound on what they make the game log, and their reports in the log.
#include "scenario/scene_log.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "scenario/lua/script_limits.h"
#include "scenario/lua/script_loader.h"
#include "scenario/scene_limits.h"

static_assert(kLogBytesPerScene == size_t{64} << 10, "kLogDroppedLine names the bound");

SceneLog::Scope::Scope(SceneLog& log, const stScriptLimits& limits) : m_Log(log), m_Limits(limits) {
    m_Before = GetKitLogGate(&m_BeforeContext);
    SetKitLogGate(&Gate, this);
}

SceneLog::Scope::~Scope() { SetKitLogGate(m_Before, m_BeforeContext); }

bool SceneLog::Scope::Gate(void* context, const char* line) {
    auto& scope = *static_cast<Scope*>(context);
    return scope.m_Log.Admit(scope.m_Limits.Owner, std::strlen(line) + 1);
}

bool SceneLog::Admit(int64_t owner, size_t bytes) {
    ++m_Lines;
    stOwner* slot = nullptr;
    stOwner* oldest = &m_Owners[0];
    for (stOwner& o : m_Owners) {
        if (o.LastLine != 0 && o.Owner == owner) slot = &o;
        if (o.LastLine < oldest->LastLine) oldest = &o;
    }
    if (!slot) {
        slot = oldest;
        *slot = stOwner{owner, 0, false, 0};
    }
    slot->LastLine = m_Lines;
    if (slot->Dropped) return false;
    if (bytes <= kLogBytesPerScene - slot->Written) {
        slot->Written += bytes;
        return true;
    }
    slot->Dropped = true;
    KitLog("%s", kLogDroppedLine);  // written by the gate itself: it passes
    return false;
}

void LogScriptReport(std::string_view report) {
    // The kit cuts a line at its buffer's size anyway.
    constexpr size_t kLineMaxBytes = 4096;
    while (!report.empty()) {
        const size_t end = report.find('\n');
        const std::string_view line = report.substr(0, end);
        if (!line.empty())
            KitLog("talk: %.*s", static_cast<int>(std::min(line.size(), kLineMaxBytes)), line.data());
        if (end == std::string_view::npos) break;
        report.remove_prefix(end + 1);
    }
}

namespace {

// CallProtected's body: the report's words for L's own failure, its error value the second argument (the
// message, when there is one, the data). A number is turned into its text in place before any C++ object of
// the line exists: that may raise.
int LogOwnFailure(lua_State* L) {
    const auto* message = static_cast<const char*>(lua_touserdata(L, 1));
    const int type = message ? LUA_TSTRING : lua_type(L, 2);
    if (!message && type == LUA_TNUMBER) lua_tostring(L, 2);
    std::string report = "ERROR: ";
    if (message) {
        report += message;
    } else if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        size_t size = 0;
        const char* text = lua_tolstring(L, 2, &size);
        report.append(text, size);
    } else {
        report += std::string("(error object is a ") + lua_typename(L, type) + " value)";
    }
    report += "\n\nBacktrace:\n";  // none: L is at the host's level
    LogScriptReport(report);
    return 0;
}

}  // namespace

void ReportSceneFailure(lua_State* L, lua_State* failed, stScriptLimits& limits, const char* message) {
    ReportScriptFailure(L, failed, limits, message);
    if (failed != L) {
        // The report has replaced the thread's error value; a report that failed (no memory even with its
        // room) left the value there, and logs nothing.
        size_t size = 0;
        const char* report = lua_type(failed, -1) == LUA_TSTRING ? lua_tolstring(failed, -1, &size) : nullptr;
        if (report && std::string_view(report, size).rfind("ERROR: ", 0) == 0)
            LogScriptReport(std::string_view(report, size));
        return;
    }
    int nargs = 0;
    if (!message) {
        lua_pushvalue(L, -1);
        nargs = 1;
    }
    limits.MemoryLimit += kScriptReportReserve;
    if (CallProtected(L, LogOwnFailure, const_cast<char*>(message), nargs) != LUA_OK) lua_pop(L, 1);
    limits.MemoryLimit -= kScriptReportReserve;
}
