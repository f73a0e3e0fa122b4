// SDL kit: sound handles (placeholder until the mixer lands).
#include "platform/kit_sound.h"

namespace {
int g_LoadMode = 0;
}
void SetSoundLoadMode(int mode) { g_LoadMode = mode; }
int GetSoundLoadMode() { return g_LoadMode; }
int LoadSoundHandle(const std::string&, int, int) { return -1; }
int PlaySoundHandle(int, int, int) { return -1; }
int StopSoundHandle(int) { return -1; }
int CheckSoundHandlePlaying(int) { return -1; }
int SetSoundHandleVolume(int, int) { return -1; }
int GetSoundHandleVolume(int) { return -1; }
int SetSoundHandleLoopPointMs(int, int) { return -1; }
int SetSoundHandleLoopPointSamples(int, int) { return -1; }
int GetSoundHandleLengthMs(int) { return -1; }
int GetSoundHandlePositionSamples(int) { return -1; }
int IsSoundHandleLoading(int) { return -1; }
int DeleteSoundHandle(int) { return -1; }
void DeleteAllSoundHandles() {}
