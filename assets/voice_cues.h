// Voice cues and the sound-effect cooldown. Game code never names voice files: a speech balloon, a boss or
// the shop asks for line n of a speaker, and the speaker's cue function plays the player of that line. Sound
// effects that many objects may start in the same frame go through per-id cooldown counters instead.
#pragma once

namespace SoundPlayer {
class ISoundPlayer;
}

constexpr int kSoundCooldownCount = 64;

// The cooldown counters, one per sound-effect id 0 to 63, in frames; 0 at start.
// Callers that play their own player apply the same rule to the same counters: play only while
// g_SoundCooldown[id] <= 0, then add the gap (g_SoundCooldown[id] += gap).
class cSoundCooldown {
public:
    // The counter of id. An id outside 0-63 reads a scratch counter that is 0 on every access (and whose
    // writes are lost), so a wrong id never writes outside the table.
    int& operator[](int id);
    // The in-game scene's per-frame step: every counter above 0 goes down by one. (Counters at or below 0
    // stay, so a play always adds its full gap on top of 0 or more.)
    void CountDown();
    // Plays the id's sound effect unless its counter runs, then adds the id's frames to the counter.
    // Nothing happens for an id outside 0-63, an id without a player (7, 39 to 47), or an id whose player's
    // set has not been created yet. Two ids may share a player (31 and 62): the second play restarts it.
    void PlaySeWithCooldown(int id);

    int Counters[kSoundCooldownCount] = {};
};

extern cSoundCooldown g_SoundCooldown;

// The eight speakers' cue functions. Cue n plays the player of line n of the speaker's list, restarting it
// when it is already playing; other lines of the speaker keep playing. A cue outside the list plays nothing.
// The world-3 boss pair (aqua, marin) and the shop clerk never overlap: their functions stop every line of
// the speaker first, in list order, whatever the cue. A line whose set has not been created is skipped.
class cSoundCue {
public:
    void PlayAsukaVoice(int cue);      // "voice/asuka/", cues 0-45
    void PlayTsubakiVoice(int cue);    // "voice/tsubaki/", cues 0-64
    void PlayHinaVoice(int cue);       // "voice/hina/", cues 0-52
    void PlayAquaVoice(int cue);       // "voice/aqua/", cues 0-19, stops all first
    void PlayMarinVoice(int cue);      // "voice/marin/", cues 0-20, stops all first
    void PlayLamdaeVoice(int cue);     // "voice/lamdae/", cues 0-27
    void StopLamdaeVoice(int cue);     // stops that one line (a held charge line cut short)
    void PlayCoelaVoice(int cue);      // "voice/coela/", cues 0-71: 0-18 the boss lines, 19-71 the messages
    void PlayShopClerkVoice(int cue);  // "voice/tenin/", cues 0-18, stops all first
};

extern cSoundCue g_SoundCue;

// The same operations on g_SoundCooldown and g_SoundCue, for callers that name them without the object.
void PlaySeWithCooldown(int id);
void PlayAsukaVoice(int cue);
void PlayTsubakiVoice(int cue);
void PlayHinaVoice(int cue);
void PlayAquaVoice(int cue);
void PlayMarinVoice(int cue);
void PlayLamdaeVoice(int cue);
void StopLamdaeVoice(int cue);
void PlayCoelaVoice(int cue);
void PlayShopClerkVoice(int cue);
