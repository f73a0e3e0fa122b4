// Sound players and groups: every sound the game makes (music, effects, voices) is a CSoundPlayer around one
// kit sound handle, with its own volume and a fade level driven by the kit's 31-bit millisecond clock.
// Groups repeat every call on their members. When sound is unavailable the loaders hand out null objects.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vorlen::Resource {
class AsyncLoadResourceList;
}

namespace SoundPlayer {

// The state last requested through the player, not the kit's: a sound played once stays Playing after it
// ends.
enum eSoundState { Stopped = 0, Playing = 1, Paused = 2 };

class CPlayerGroupe;
class IPlayerGroupe;

// Anything playable: a player or a group. Volumes and levels are 0 to 1; times in seconds.
class ISound {
public:
    virtual ~ISound() = default;
    // Deletes the object.
    virtual void Release() = 0;
    // True for a null player or group.
    virtual bool IsNull() = 0;
    // Plays once from the start.
    virtual void Play() = 0;
    // Plays looping from the start.
    virtual void PlayLoop() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Fade from the previous target level to 1 over seconds, then PlayLoop / Play.
    virtual void FadeInLoop(float seconds) = 0;
    virtual void FadeIn(float seconds) = 0;
    // Fade towards 0 and stop at once (the fade keeps stepping the level of the stopped sound).
    virtual void FadeOut(float seconds) = 0;
    // After delay seconds, fade to level over duration seconds; playback is left alone.
    virtual void FadeTo(float delay, float duration, float level) = 0;
    // Volume 0 to 1. A player hands the kit int(level x volume x 255) for its handle on every call, an
    // unchanged value too.
    virtual void SetVolume(float volume) = 0;
    // Sets the fade target; also the level itself when no fade runs.
    virtual void SetFadeLevel(float level) = 0;
    // 1 loading, 0 ready, -1 failed.
    virtual int GetLoadState() = 0;
};

// One playable sound. Its destructor takes it out of g_SoundPlayers.
class ISoundPlayer : public virtual ISound {
public:
    ~ISoundPlayer() override;
    virtual eSoundState GetState() = 0;
    // Loop-back point in sample frames; end is accepted and not applied.
    virtual void SetLoopPointSamples(int start, int end) = 0;
    // Loop-back point in seconds; end is accepted and not applied.
    virtual void SetLoopPointSeconds(double start, double end) = 0;
    // Not supported: always throws std::runtime_error.
    virtual ISoundPlayer* Clone();
    // Total length in seconds (0 for a null player).
    virtual double GetLengthSeconds() = 0;
    // Per-frame fade step, called by the frame pump.
    virtual void Update() {}
};

// Group membership: made with a group, the object joins it; destroyed, it leaves it.
class CSound : public virtual ISound {
public:
    explicit CSound(IPlayerGroupe* group);
    ~CSound() override;
    IPlayerGroupe* GetGroupe() const { return m_Groupe; }
    // Called by a group that is being destroyed while this object still belongs to it.
    void DetachFromGroupe() { m_Groupe = nullptr; }

private:
    IPlayerGroupe* m_Groupe;
};

class CSoundPlayer : public ISoundPlayer, public CSound {
public:
    // handle -1 makes a null player.
    CSoundPlayer(IPlayerGroupe* group, int handle);
    ~CSoundPlayer() override;

    void Release() override;
    bool IsNull() override;
    void Play() override;
    void PlayLoop() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void FadeInLoop(float seconds) override;
    void FadeIn(float seconds) override;
    void FadeOut(float seconds) override;
    void FadeTo(float delay, float duration, float level) override;
    void SetVolume(float volume) override;
    void SetFadeLevel(float level) override;
    int GetLoadState() override;

    eSoundState GetState() override;
    void SetLoopPointSamples(int start, int end) override;
    void SetLoopPointSeconds(double start, double end) override;
    double GetLengthSeconds() override;
    void Update() override;

    int GetHandle() const { return m_Handle; }
    float GetVolume() const { return m_Volume; }
    float GetLevel() const { return m_Level; }
    float GetFadeTarget() const { return m_FadeTarget; }
    bool IsFading() const { return m_FadeDuration != -1; }

private:
    void StartFade(float delaySeconds, float seconds, float target);
    void SetFadeDuration(int duration);
    void PlayAs(int playType);

    bool m_Null;
    int m_Handle;
    eSoundState m_State = Stopped;
    float m_Volume = 1.0f;
    float m_Level = 1.0f;
    float m_FadeStart = 1.0f;
    float m_FadeTarget = 1.0f;
    int m_FadeStartTime = -1;  // kit milliseconds (31 bits), -1 when no fade runs
    int m_FadeDuration = -1;   // milliseconds, -1 when no fade runs
    int m_PlayType = 1;        // 1 once, 3 loop: what Resume plays again
};

// A set of members that every call is repeated on.
class IPlayerGroupe : public virtual ISound {
public:
    virtual void Add(ISound* member) = 0;
    virtual void Remove(ISound* member) = 0;
};

// A group does not own its members. Destroying it detaches the members that are still in it, so a member that
// outlives its group never reaches freed memory. A group can itself belong to a group.
class CPlayerGroupe : public IPlayerGroupe, public CSound {
public:
    explicit CPlayerGroupe(IPlayerGroupe* parent = nullptr, bool isNull = false);
    ~CPlayerGroupe() override;

    void Release() override;
    bool IsNull() override;
    void Play() override;
    void PlayLoop() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void FadeInLoop(float seconds) override;
    void FadeIn(float seconds) override;
    void FadeOut(float seconds) override;
    void FadeTo(float delay, float duration, float level) override;
    void SetVolume(float volume) override;
    void SetFadeLevel(float level) override;
    int GetLoadState() override;
    void Add(ISound* member) override;
    void Remove(ISound* member) override;

    size_t GetMemberCount() const { return m_Members.size(); }
    bool Contains(ISound* member) const { return m_Members.count(member) != 0; }

private:
    template <class Call>
    void ForEachMember(Call call);

    std::unordered_set<ISound*> m_Members;
    // The members in the set's order, made at the first call after a member joined or left, so the calls
    // repeated every frame copy nothing. A walk holds its own reference: a member joining or leaving
    // during a call changes the next walk, not this one.
    std::shared_ptr<const std::vector<ISound*>> m_MemberList;
    bool m_Null;
};

// Loads a player synchronously (stream: decoded while it plays). Never null: a null player on failure, when
// sound is unavailable, or for an empty path. The player joins group (may be null) and g_SoundPlayers.
ISoundPlayer* LoadSoundPlayer(const std::string& path, IPlayerGroupe* group, bool stream);
// The same, loaded in the background: the player is also appended to list as a sound entry.
ISoundPlayer* LoadSoundPlayerAsync(Vorlen::Resource::AsyncLoadResourceList& list, const std::string& path,
                                   IPlayerGroupe* group, bool stream);
// The background load without a list (LoadSoundPlayerAsync minus the list entry).
ISoundPlayer* LoadSoundPlayerInBackground(const std::string& path, IPlayerGroupe* group, bool stream);
// A new null player (no group, not in g_SoundPlayers).
ISoundPlayer* CreateNullSoundPlayer();
// A new group without a parent; a null group when sound is unavailable.
CPlayerGroupe* CreatePlayerGroupe();

}  // namespace SoundPlayer

using SoundPlayer::CreateNullSoundPlayer;
using SoundPlayer::CreatePlayerGroupe;
using SoundPlayer::LoadSoundPlayer;
using SoundPlayer::LoadSoundPlayerAsync;

// Every live player made by the loaders, in load order (null players are not in it). The frame pump calls
// Update on each once per frame.
// (Never destroyed, so players released during static destruction still find it.)
extern std::vector<SoundPlayer::CSoundPlayer*>& g_SoundPlayers;
// Set when the framework has started the kit; cleared first at shutdown. While clear the loaders hand out
// null players and null groups.
extern bool g_SoundEnabled;
// The groups of all sound-effect players and all voice players (made at game start, deleted at shutdown).
extern SoundPlayer::CPlayerGroupe* g_SePlayerGroup;
extern SoundPlayer::CPlayerGroupe* g_VoicePlayerGroup;
// The BGM player's single-track music player (owned by g_BgmPlayer while set).
extern SoundPlayer::ISoundPlayer* g_BgmStream;

// Calls Update on every player of g_SoundPlayers (the frame pump's sound step). Only a fading player has
// anything to do there: while none fades, the walk is skipped.
void UpdateSoundPlayers();
