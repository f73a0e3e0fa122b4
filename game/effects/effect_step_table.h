// The effect kinds' steps looked up by kind number: each kinds file lists a row per kind it runs, and the
// rows become an array indexed by the kind.
#pragma once

#include <array>
#include <cstddef>

#include "game/effects/effect.h"

// One kind's step for this frame; `t` is the effect's Frame after this update's count.
using EffectStep = void (*)(cEffect& e, int t);

struct stEffectStepRow {
    int kind;
    EffectStep step;
};

constexpr int kEffectKindLimit = 301;  // kinds run from 1 to 300
using EffectStepTable = std::array<EffectStep, kEffectKindLimit>;

// True when every row names a kind inside the table and no kind twice (a second row would hide the first).
template <size_t N>
constexpr bool EffectStepRowsValid(const stEffectStepRow (&rows)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].kind < 0 || rows[i].kind >= kEffectKindLimit || rows[i].step == nullptr) return false;
        for (size_t j = 0; j < i; ++j)
            if (rows[j].kind == rows[i].kind) return false;
    }
    return true;
}

template <size_t N>
constexpr EffectStepTable MakeEffectStepTable(const stEffectStepRow (&rows)[N]) {
    EffectStepTable table{};
    for (const stEffectStepRow& row : rows) table[static_cast<size_t>(row.kind)] = row.step;
    return table;
}

// Runs the kind's step; false, doing nothing, for a kind the table has no step for.
inline bool RunEffectStep(const EffectStepTable& table, cEffect& e) {
    if (e.Kind < 0 || e.Kind >= kEffectKindLimit) return false;
    const EffectStep step = table[static_cast<size_t>(e.Kind)];
    if (step == nullptr) return false;
    step(e, e.Frame);
    return true;
}
