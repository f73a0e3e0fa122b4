// The gate of the kit's log lines, one for each thread.
#include "platform/common/log_gate.h"

#include "platform/kit_core.h"

namespace {

thread_local KitLogGate t_Gate = nullptr;
thread_local void* t_Context = nullptr;
thread_local bool t_InGate = false;  // the gate runs: what it writes itself passes

}  // namespace

void SetKitLogGate(KitLogGate gate, void* context) {
    t_Gate = gate;
    t_Context = context;
}

KitLogGate GetKitLogGate(void** context) {
    if (context) *context = t_Context;
    return t_Gate;
}

namespace kitlog {

bool PassesGate(const char* line) {
    if (!t_Gate || t_InGate) return true;
    t_InGate = true;
    const bool passes = t_Gate(t_Context, line);
    t_InGate = false;
    return passes;
}

}  // namespace kitlog
