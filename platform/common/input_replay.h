// Kit key names and the --input replay reader shared by both kits (no device code here).
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kitinput {

// Kit key code (PC set-1 scan code, 1..255) of a key name such as "UP", "Z", "ESCAPE", "#200"; case
// does not matter. -1 for an unknown name.
int KeyCodeFromName(std::string_view name);
// The name of a kit key code, or nullptr when the code has none.
const char* KeyName(int code);

// Keys per frame read from a replay file (the format is described with SetInputReplayFile).
class InputReplay {
public:
    // Parses text. On failure returns false, sets error to "line N: ..." and leaves the replay inactive.
    bool LoadText(std::string_view text, std::string* error);
    // Reads and parses a regular file (at most 64 MiB). A named pipe (FIFO) is read a line at a time
    // instead, when a frame needs the next line; all output streams are flushed before each such read.
    // Anything else (a folder, a device, a file that cannot be opened) fails with the reason.
    bool LoadFile(const std::string& path, std::string* error);
    void Stop();
    bool Active() const { return active_; }
    // Fills keys with the next frame's state and advances; all up once the file is used up.
    void NextFrame(uint8_t keys[256]);
    // Frames consumed so far.
    int64_t FramesPlayed() const { return played_; }

private:
    struct Line {
        std::vector<uint8_t> codes;
        int64_t frames = 1;
    };
    static bool ParseLine(std::string_view raw, int lineNumber, Line& line, bool& isFrame,
                          std::string* error);
    void ReadStreamLine();
    std::unique_ptr<std::ifstream> stream_;
    int streamLines_ = 0;
    std::vector<Line> lines_;
    size_t line_ = 0;
    int64_t lineFrame_ = 0;
    int64_t played_ = 0;
    bool active_ = false;
};

// The replay both kits read in GetKeyboardState.
InputReplay& Replay();
// Loads the global replay from path; returns -1 with the reason in `error` on failure, else 0. The kits'
// SetInputReplayFile log and print the reason (this shared code calls nothing of a kit).
int LoadReplayFile(const std::string& path, std::string& error);

}  // namespace kitinput
