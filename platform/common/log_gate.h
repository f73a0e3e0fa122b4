// The gate of the kit's log lines (SetKitLogGate, platform/kit_core.h) as both kits' KitLog asks it.
#pragma once

namespace kitlog {

// True when `line`, written by KitLog on the calling thread, is to be written: no gate is set on this
// thread, the gate lets it through, or the gate itself is writing it.
bool PassesGate(const char* line);

}  // namespace kitlog
