// Recording kit: sound handles whose loads, plays, volumes and loop points the tests observe.
#include <algorithm>

#include "platform/kit_core.h"
#include "platform/kit_handles.h"
#include "platform/kit_sound.h"
#include "platform/record/record_sound.h"

namespace reckit {
namespace {
// Never destroyed: players released during static destruction still reach it.
SoundState& g_Sound = *new SoundState;
}  // namespace
SoundState& Sound() { return g_Sound; }
// Assigns into the same object, so references from Sound() stay valid, but pointers from FindSound
// do not. Numbering restarts at 1, so a handle kept from before the reset can name a new sound.
void ResetSound() { g_Sound = SoundState{}; }
SoundHandleState* FindSound(int handle) {
    auto it = g_Sound.handles.find(handle);
    return it == g_Sound.handles.end() ? nullptr : &it->second;
}
// Later loads get higher numbers, so the highest match is the newest. Deleted handles are no
// longer in the map, which lets an older live one be found.
int FindSoundByPath(const std::string& path) {
    int found = -1;
    for (auto& [handle, state] : g_Sound.handles) {
        if (state.path == path) found = std::max(found, handle);
    }
    return found;
}
}  // namespace reckit

using reckit::FindSound;
using reckit::Sound;

namespace {
// Callers record before they check the handle, so calls that fail are in the list as well.
void Record(const char* what, int handle, int value) { Sound().calls.push_back({what, handle, value}); }
}  // namespace

void SetSoundLoadMode(int mode) { Sound().loadMode = mode; }
int GetSoundLoadMode() { return Sound().loadMode; }

int LoadSoundHandle(const std::string& path, int, int) {
    Record("load", -1, Sound().loadMode);
    if (path.empty() || Sound().missingFiles.count(path)) return -1;
    // Reached only by loads that succeed, so a failed load uses up no number.
    int handle = kit::SoundHandleBit | Sound().nextHandle++;
    reckit::SoundHandleState state;
    state.path = path;
    state.streamed = Sound().loadMode == kit::SoundLoadStream;
    auto length = Sound().lengthsMs.find(path);
    if (length != Sound().lengthsMs.end()) state.lengthMs = length->second;
    // Decided once at load time; changing either switch later leaves existing handles as they are.
    state.loadState = (GetAsyncLoadEnabled() && Sound().asyncLoadsStayLoading) ? 1 : 0;
    Sound().handles[handle] = state;
    // Completes the "load" entry made at the top, which keeps handle -1 if the load failed.
    // Another Record call in between would make back() the wrong entry.
    Sound().calls.back().handle = handle;
    return handle;
}

// The load state is not checked, so a handle that is still loading also becomes playing.
int PlaySoundHandle(int handle, int playType, int fromStart) {
    Record("play", handle, playType);
    auto* s = FindSound(handle);
    if (!s) return -1;
    s->playing = true;
    s->playType = playType;
    ++s->plays;
    // Without fromStart the position is kept, as StopSoundHandle does not reset it either.
    if (fromStart) {
        ++s->playsFromStart;
        s->positionSamples = 0;
    }
    return 0;
}

int StopSoundHandle(int handle) {
    Record("stop", handle, 0);
    auto* s = FindSound(handle);
    if (!s) return -1;
    s->playing = false;
    ++s->stops;
    return 0;
}

int CheckSoundHandlePlaying(int handle) {
    auto* s = FindSound(handle);
    return s ? (s->playing ? 1 : 0) : -1;
}

int SetSoundHandleVolume(int volume, int handle) {
    Record("volume", handle, volume);
    auto* s = FindSound(handle);
    if (!s) return -1;
    // The call list keeps the value as passed and the handle the clamped one: 300 is recorded as
    // 300 but read back as 255.
    s->volume = std::clamp(volume, 0, 255);
    return 0;
}

int GetSoundHandleVolume(int handle) {
    auto* s = FindSound(handle);
    return s ? s->volume : -1;
}

int SetSoundHandleLoopPointMs(int startMs, int handle) {
    Record("loopms", handle, startMs);
    auto* s = FindSound(handle);
    if (!s) return -1;
    s->loopStartMs = startMs;
    return 0;
}

int SetSoundHandleLoopPointSamples(int startSamples, int handle) {
    Record("loopsamples", handle, startSamples);
    auto* s = FindSound(handle);
    if (!s) return -1;
    s->loopStartSamples = startSamples;
    return 0;
}

int GetSoundHandleLengthMs(int handle) {
    auto* s = FindSound(handle);
    // A loading or failed sound gives -1, the same answer as an unknown handle.
    return (s && s->loadState == 0) ? s->lengthMs : -1;
}

int GetSoundHandlePositionSamples(int handle) {
    auto* s = FindSound(handle);
    return s ? s->positionSamples : -1;
}

int IsSoundHandleLoading(int handle) {
    auto* s = FindSound(handle);
    return s ? s->loadState : -1;
}

int DeleteSoundHandle(int handle) {
    Record("delete", handle, 0);
    // A repeated delete returns -1 here; it shows up in calls but not in deleted.
    if (!Sound().handles.erase(handle)) return -1;
    Sound().deleted.push_back(handle);
    return 0;
}

// Adds nothing to calls or deleted, and numbering carries on from where it was.
void DeleteAllSoundHandles() { Sound().handles.clear(); }
