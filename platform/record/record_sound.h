// The recording kit's sound slice: sound handles with the state the tests read and set (no audio at all).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace reckit {

struct SoundHandleState {
    std::string path;
    bool streamed = false;
    int loadState = 0;  // 1 loading, 0 ready, -1 failed
    bool playing = false;
    int playType = 0;        // of the last PlaySoundHandle
    int plays = 0;           // PlaySoundHandle calls
    int playsFromStart = 0;  // of them with fromStart 1
    int stops = 0;           // StopSoundHandle calls
    int volume = 255;
    int loopStartMs = -1;       // last SetSoundHandleLoopPointMs
    int loopStartSamples = -1;  // last SetSoundHandleLoopPointSamples
    int lengthMs = 1000;
    int positionSamples = 0;  // set by the tests; 0 after a play from the start
};

// One kit sound call, in order: "load", "play", "stop", "volume", "loopms", "loopsamples", "delete".
struct SoundCall {
    std::string what;
    int handle = -1;
    int value = 0;
};

struct SoundState {
    int loadMode = 0;
    int nextHandle = 1;
    std::map<int, SoundHandleState> handles;  // live handles
    std::set<std::string> missingFiles;       // loads of these paths return -1
    std::map<std::string, int> lengthsMs;     // length of a path's sound (default 1000 ms)
    bool asyncLoadsStayLoading = true;        // with asynchronous loading on, new handles report 1 until set
    std::vector<SoundCall> calls;
    std::vector<int> deleted;  // handles freed, in order
};

SoundState& Sound();
void ResetSound();
// The live state of a handle, or null.
SoundHandleState* FindSound(int handle);
// The most recent live handle loaded from path, or -1.
int FindSoundByPath(const std::string& path);

}  // namespace reckit
