// The trace switches NUKU_TRACE_STAGE=1 and NUKU_TRACE_KINDS=k,k: one "scene" line per scene change, one
// "stage" line per in-game frame and one "substate" line per change of the in-game sub-state, written after
// the frame; they never change what the game does. With NUKU_TRACE_BOSS=1 a "bossframe" line follows every
// in-game frame while a boss is in its slot. With NUKU_TRACE_SHOTS=1 one or more "shots" lines follow the
// "stage" line, listing the live enemy shots of the pool.
#pragma once

#include <string>
#include <vector>

#include "engine/trace.h"

class cStageTrace {
public:
    // Reads the two switches (once, after the game start) and remembers the scene to compare against.
    void Start();
    // After a main-loop frame whose handler was the one of `sceneAtTop` (g_Scene read at the frame's top).
    void AfterFrame(int sceneAtTop);
    bool Enabled() const { return m_Stage || !m_Kinds.empty() || m_Shots; }

    // "131,151" -> {131, 151}; words that are not whole numbers are skipped.
    static std::vector<int> ParseKinds(const std::string& text);
    // The "stage" line of the current in-game frame (frame `frame`), with the objects of `kinds`.
    static cTraceLine StageLine(long frame, const std::vector<int>& kinds);
    // The "bossframe" line of the current in-game frame (NUKU_TRACE_BOSS; a boss must be in its slot).
    static cTraceLine BossFrameLine(long frame);
    // The live pooled enemy shots as kind:mode:x:y:radius:speed:angle:accel, in pool order, at most
    // kShotsPerLine a list (one "shots" line each); a single "-" when none flies.
    static std::vector<std::string> ShotLists();
    static constexpr int kShotsPerLine = 24;

private:
    bool m_Stage = false;
    std::vector<int> m_Kinds;
    bool m_Shots = false;
    int m_LastScene = 0;
    int m_LastSubState = 0;
};

extern cStageTrace g_StageTrace;
