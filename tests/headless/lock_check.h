// The lock check of whole-program runs: the heroine held in one place while her keys try to move her, a
// trap of a stage's layout (a pit she cannot jump out of, a gap between walls too high to roll over).
// It reads the "stage" lines of NUKU_TRACE_STAGE=1 (one per in-game frame: the stage, area, her position and
// "control", whether her keys move her after that frame) and, from the run's --input file, which frames
// held Left, Right or Jump (the arrows and X, Jump in the default keys and in the soak's key map).
//
// Only frames in which her keys move her count: play (no talk scene, shop, pause, result panel, door,
// game over), no boss intro, no hold of a script or a won battle, no fly-back, and no auto-scroll in motion
// (the scroll carries the view, and her with it, whatever she presses). Frames that do not count are
// skipped, not a break; another stage or area starts afresh. She is locked when, over kLockFrames such
// frames in a row, her position stays within kLockPixels on each axis while Left, Right or Jump is held in
// at least kPressFrames of them.
//
// Why not a pixel or two: held in a one-cell pit, the ball (30 px wide) still rolls from wall to wall of its
// 40 px, some 8 px to and fro under random keys. Why a second of keys: the soak's resets leave her at rest
// at the start of 1_0 for over 600 counted frames (the Decide presses of a reset do nothing in play), and
// the route after them rolls her away within about 20 frames of Right; a trapped heroine under random play
// has a move key held in most frames. Over an hour of the soak, no window of 600 counted frames with a
// second of move keys stays within 100 px.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace lockcheck {

constexpr int kLockFrames = 600;    // 10 s at 60 frames a second
constexpr double kLockPixels = 20;  // "one place": the span of her position on each axis, half a cell
constexpr int kPressFrames = 60;    // a second of Left, Right or Jump within those frames

// One in-game frame as the check reads it.
struct stFrame {
    long Frame = 0;  // main-loop frame
    int World = 0, Stage = 0, Area = 0;
    double X = 0, Y = 0;   // her centre, world pixels
    bool Counts = false;   // her keys move her in this frame
    bool Pressed = false;  // Left, Right or Jump held in this frame
};

// A lock found: where she was held (her position in its first frame), from the first to the last frame of the
// window of kLockFrames counted frames (the last frame moves on while she stays held).
struct stLock {
    int World = 0, Stage = 0, Area = 0;
    double X = 0, Y = 0;
    long FirstFrame = 0, LastFrame = 0;
};

inline std::string Describe(const stLock& l) {
    char text[160];
    std::snprintf(text, sizeof text, "stage %d_%d area %d: held at (%.2f, %.2f) from frame %ld to %ld",
                  l.World, l.Stage, l.Area, l.X, l.Y, l.FirstFrame, l.LastFrame);
    return text;
}

// The check, fed one frame at a time in frame order.
class cLockCheck {
public:
    void Add(const stFrame& f) {
        if (f.World != m_World || f.Stage != m_Stage || f.Area != m_Area) {
            m_Window.clear();
            m_Held = false;
            m_World = f.World;
            m_Stage = f.Stage;
            m_Area = f.Area;
        }
        if (!f.Counts) return;
        // Held on: a lock already reported goes on while she stays where it found her.
        if (m_Held) {
            stLock& l = m_Locks.back();
            if (std::fabs(f.X - l.X) <= kLockPixels && std::fabs(f.Y - l.Y) <= kLockPixels) {
                l.LastFrame = f.Frame;
                return;
            }
            m_Held = false;
        }
        m_Window.push_back(f);
        if (static_cast<int>(m_Window.size()) > kLockFrames) m_Window.pop_front();
        if (static_cast<int>(m_Window.size()) < kLockFrames) return;
        double minX = f.X, maxX = f.X, minY = f.Y, maxY = f.Y;
        int pressed = 0;
        // The window is scanned from its newest frame back; a frame that breaks the span ends the scan, and
        // the frames before it can never again be part of a lock: they are dropped.
        for (auto it = m_Window.rbegin(); it != m_Window.rend(); ++it) {
            minX = std::min(minX, it->X);
            maxX = std::max(maxX, it->X);
            minY = std::min(minY, it->Y);
            maxY = std::max(maxY, it->Y);
            if (maxX - minX > kLockPixels || maxY - minY > kLockPixels) {
                m_Window.erase(m_Window.begin(), it.base());
                return;
            }
            pressed += it->Pressed ? 1 : 0;
        }
        if (pressed < kPressFrames) return;
        const stFrame& first = m_Window.front();
        m_Locks.push_back({f.World, f.Stage, f.Area, first.X, first.Y, first.Frame, f.Frame});
        m_Held = true;
        m_Window.clear();
    }
    const std::vector<stLock>& Locks() const { return m_Locks; }

private:
    std::deque<stFrame> m_Window;  // the latest counted frames of this area, at most kLockFrames
    std::vector<stLock> m_Locks;
    bool m_Held = false;  // the last lock still holds her
    int m_World = -1, m_Stage = -1, m_Area = -1;
};

// Per main-loop frame (index 1 is frame 1; the file's first line is read for frame 1), whether the --input
// text holds Left, Right or X (Jump). A line is "KEYS" or "KEYS *N" (N frames), a blank line a frame with
// nothing held, a line that is only a comment no frame.
inline std::vector<bool> MovePresses(const std::string& input) {
    std::vector<bool> pressed(1, false);
    std::istringstream lines(input);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t comment = line.find(';');
        const bool commentOnly = comment != std::string::npos && line.find_first_not_of(" \t") == comment;
        if (commentOnly) continue;
        if (comment != std::string::npos) line.erase(comment);
        int repeat = 1;
        const size_t star = line.rfind('*');
        if (star != std::string::npos) {
            repeat = std::atoi(line.c_str() + star + 1);
            line.erase(star);
        }
        bool moves = false;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            moves = moves || word == "LEFT" || word == "RIGHT" || word == "X";
        }
        pressed.insert(pressed.end(), static_cast<size_t>(std::max(repeat, 0)), moves);
    }
    return pressed;
}

// What the check found in a run's log: its in-game frames (a log without "stage" lines checks nothing) and
// the locks.
struct stLogCheck {
    long Frames = 0;
    std::vector<stLock> Locks;
};

// The check of a run's log (its "stage" lines, read as they come: a soak's log is too long to hold parsed)
// with the presses of its input (MovePresses).
inline stLogCheck CheckLog(const std::filesystem::path& log, const std::vector<bool>& presses) {
    cLockCheck check;
    long frames = 0;
    std::ifstream in(log);
    std::string line;
    std::map<std::string, std::string> r;
    auto number = [&r](const char* key) { return std::atof(r[key].c_str()); };
    while (std::getline(in, line)) {
        if (line.find("stage frame=") == std::string::npos || !ParseTraceLine(line, "stage", r)) continue;
        ++frames;
        stFrame f;
        f.Frame = std::atol(r["frame"].c_str());
        f.World = std::atoi(r["world"].c_str());
        f.Stage = std::atoi(r["stage"].c_str());
        f.Area = std::atoi(r["area"].c_str());
        f.X = number("x");
        f.Y = number("y");
        const bool scrolling = r["camMode"] != "0" && number("scrollSpeed") != 0;
        f.Counts = r["ready"] == "1" && r["control"] == "1" && !scrolling;
        f.Pressed = f.Frame >= 0 && static_cast<size_t>(f.Frame) < presses.size() && presses[f.Frame];
        check.Add(f);
    }
    return {frames, check.Locks()};
}

}  // namespace lockcheck
