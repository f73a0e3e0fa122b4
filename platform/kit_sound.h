// The kit's sound slice: sound handles (WAV or Ogg Vorbis, decoded in memory or streamed from a file),
// played by the kit's own mixer (float, stereo, 48000 Hz). Sound handles carry kit::SoundHandleBit and share
// the handle space with images; DeleteImage frees them too (it hands them to DeleteSoundHandle).
#pragma once

#include <string>

namespace kit {
// Load modes of SetSoundLoadMode.
constexpr int SoundLoadMemory = 0;  // the whole file is decoded into memory
constexpr int SoundLoadStream = 3;  // decoded a little ahead of the play position while it plays
// Play types of PlaySoundHandle.
constexpr int SoundPlayOnce = 1;
constexpr int SoundPlayLoop = 3;
// The mixer's output rate: positions "in samples" count sample frames at this rate.
constexpr int SoundMixRate = 48000;
}  // namespace kit

// Chooses how the next LoadSoundHandle keeps the sound (kit::SoundLoadMemory or kit::SoundLoadStream).
void SetSoundLoadMode(int mode);
int GetSoundLoadMode();

// Loads a WAV or Ogg Vorbis file (path through the game's file system). Returns a sound handle, or -1 when
// the file cannot be opened or decoded. With asynchronous loading on (SetAsyncLoadEnabled) the decoding runs
// on a loader thread and the handle reports "loading" until it has finished; a failure found then leaves a
// handle whose load state is -1. A streamed sound (kit::SoundLoadStream) is opened and its start decoded
// at once, asynchronous loading or not: one that gives no sound from its start gives -1. bufferCount and
// unused are accepted for the callers' sake.
int LoadSoundHandle(const std::string& path, int bufferCount = 3, int unused = -1);

// Starts playing: playType kit::SoundPlayOnce or kit::SoundPlayLoop; fromStart 1 plays from the beginning,
// 0 continues from where StopSoundHandle left it. 0 on success, -1 for an unknown or unusable handle and
// for one still loading (that play is dropped: the sound is silent, not late). The recording kit records
// every play and refuses only unknown handles.
int PlaySoundHandle(int handle, int playType, int fromStart = 1);
// Stops playing and keeps the position (a later PlaySoundHandle with fromStart 0 resumes there).
int StopSoundHandle(int handle);
// 1 while the handle is heard, 0 when stopped or ended, -1 for an unknown handle.
int CheckSoundHandlePlaying(int handle);
// Volume 0 (silent) to 255 (unchanged), linear.
int SetSoundHandleVolume(int volume, int handle);
int GetSoundHandleVolume(int handle);
// Loop-back point: a looping sound that reaches its end continues from here (milliseconds, or sample frames
// at kit::SoundMixRate, exact). The default is the start of the sound.
int SetSoundHandleLoopPointMs(int startMs, int handle);
int SetSoundHandleLoopPointSamples(int startSamples, int handle);
// Total length in milliseconds, -1 when unknown (unknown handle or still loading).
int GetSoundHandleLengthMs(int handle);
// Current play position in sample frames at kit::SoundMixRate, -1 for an unknown handle.
int GetSoundHandlePositionSamples(int handle);

// Load state of a sound handle: 1 loading, 0 ready, -1 failed or unknown. The image slice's IsHandleLoading
// answers with this for handles that carry kit::SoundHandleBit.
int IsSoundHandleLoading(int handle);
// Frees a sound handle (stops it first). 0 on success, -1 for an unknown handle. DeleteImage calls this for
// handles that carry kit::SoundHandleBit.
int DeleteSoundHandle(int handle);
// Frees every sound handle (the kit's shutdown and the tests).
void DeleteAllSoundHandles();
