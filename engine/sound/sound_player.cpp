// Sound players and groups: play state, volume and the millisecond-clock fades over kit sound handles.
#include "engine/sound/sound_player.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/kit.h"
#include "platform/kit_sound.h"

std::vector<SoundPlayer::CSoundPlayer*>& g_SoundPlayers = *new std::vector<SoundPlayer::CSoundPlayer*>;
bool g_SoundEnabled = false;
SoundPlayer::CPlayerGroupe* g_SePlayerGroup = nullptr;
SoundPlayer::CPlayerGroupe* g_VoicePlayerGroup = nullptr;
SoundPlayer::ISoundPlayer* g_BgmStream = nullptr;

namespace {
// Live players (not null ones) with a fade running: while there is none, every Update returns at once.
int g_FadingPlayerCount = 0;
}  // namespace

void UpdateSoundPlayers() {
    if (g_FadingPlayerCount == 0) return;
    // Index loop: an Update never adds or removes players, but stay safe if one ever does.
    for (size_t i = 0; i < g_SoundPlayers.size(); ++i) g_SoundPlayers[i]->Update();
}

namespace SoundPlayer {

namespace {
constexpr int kClockMask = 0x7FFFFFFF;
// A fade whose start lies this far "ahead" of the clock has not begun yet (a FadeTo delay still running).
constexpr int kNotYetBegun = 0x4FFFFFFF;

int KitVolume(float level, float volume) { return static_cast<int>(level * volume * 255.0f); }

// Seconds to whole milliseconds (truncated). Kept within a quarter of the clock's range so that a start
// time plus a delay stays meaningful on the 31-bit clock; not-a-number gives 0.
int SecondsToMs(float seconds) {
    constexpr double Limit = 0x1FFFFFFF;
    const float ms = seconds * 1000.0f;  // in float, as the game computes it (0.005 s is 5 ms, not 4)
    if (!(ms == ms)) return 0;
    return static_cast<int>(std::clamp(static_cast<double>(ms), -Limit, Limit));
}
}  // namespace

// ---- ISoundPlayer ----

ISoundPlayer::~ISoundPlayer() {
    auto it = std::find_if(g_SoundPlayers.begin(), g_SoundPlayers.end(),
                           [this](CSoundPlayer* p) { return static_cast<ISoundPlayer*>(p) == this; });
    if (it != g_SoundPlayers.end()) g_SoundPlayers.erase(it);
}

ISoundPlayer* ISoundPlayer::Clone() { throw std::runtime_error("コピーに対応していません。"); }

// ---- CSound ----

CSound::CSound(IPlayerGroupe* group) : m_Groupe(group) {
    if (m_Groupe) m_Groupe->Add(this);
}

CSound::~CSound() {
    if (m_Groupe) m_Groupe->Remove(this);
}

// ---- CSoundPlayer ----

CSoundPlayer::CSoundPlayer(IPlayerGroupe* group, int handle)
    : CSound(group), m_Null(handle == -1), m_Handle(handle) {}

CSoundPlayer::~CSoundPlayer() {
    SetFadeDuration(-1);
    // Out of the frame pump's list before anything else, so no Update can reach a half-destroyed player.
    auto it = std::find(g_SoundPlayers.begin(), g_SoundPlayers.end(), this);
    if (it != g_SoundPlayers.end()) g_SoundPlayers.erase(it);
    if (m_Handle != -1) DeleteImage(m_Handle);  // the kit's deletion frees handles of every kind
}

void CSoundPlayer::Release() { delete this; }
bool CSoundPlayer::IsNull() { return m_Null; }

void CSoundPlayer::PlayAs(int playType) {
    if (m_Null) return;
    if (m_State != Stopped) Stop();
    m_State = Playing;
    m_PlayType = playType;
    PlaySoundHandle(m_Handle, playType, 1);
}

void CSoundPlayer::Play() { PlayAs(kit::SoundPlayOnce); }
void CSoundPlayer::PlayLoop() { PlayAs(kit::SoundPlayLoop); }

void CSoundPlayer::Stop() {
    if (m_Null) return;
    m_State = Stopped;
    StopSoundHandle(m_Handle);
}

void CSoundPlayer::Pause() {
    if (m_Null || m_State != Playing) return;
    m_State = Paused;
    StopSoundHandle(m_Handle);
}

void CSoundPlayer::Resume() {
    if (m_Null || m_State != Paused) return;
    m_State = Playing;
    PlaySoundHandle(m_Handle, m_PlayType, 0);
}

void CSoundPlayer::SetVolume(float volume) {
    if (m_Null) return;
    m_Volume = volume;
    // Sent every time, the same value too: the kit's handle volume is always what this player says.
    SetSoundHandleVolume(KitVolume(m_Level, volume), m_Handle);
}

void CSoundPlayer::SetFadeDuration(int duration) {
    if (!m_Null) g_FadingPlayerCount += (duration != -1 ? 1 : 0) - (m_FadeDuration != -1 ? 1 : 0);
    m_FadeDuration = duration;
}

void CSoundPlayer::SetFadeLevel(float level) {
    // Runs on a null player too; the kit volume waits for the next SetVolume or fade step.
    m_FadeTarget = level;
    if (m_FadeDuration == -1) m_Level = level;
}

void CSoundPlayer::StartFade(float delaySeconds, float seconds, float target) {
    // A fade begins from the previous target, not from the level a running fade has reached.
    m_FadeStart = m_Level = m_FadeTarget;
    m_FadeTarget = target;
    const int delayMs = SecondsToMs(delaySeconds);
    const uint32_t start = static_cast<uint32_t>(GetTimeMs()) + static_cast<uint32_t>(delayMs);
    m_FadeStartTime = static_cast<int>(start & kClockMask);
    SetFadeDuration(std::max(SecondsToMs(seconds), 0));
    if (m_FadeDuration == 0 && delayMs <= 0) {
        // Shorter than a millisecond: the target at once (the step formula would divide by zero).
        m_Level = target;
        m_FadeStartTime = -1;
        SetFadeDuration(-1);
    }
}

void CSoundPlayer::FadeInLoop(float seconds) {
    StartFade(0, seconds, 1.0f);
    SetVolume(m_Volume);
    PlayLoop();
}

void CSoundPlayer::FadeIn(float seconds) {
    StartFade(0, seconds, 1.0f);
    SetVolume(m_Volume);
    Play();
}

void CSoundPlayer::FadeOut(float seconds) {
    // Nothing in the game fades out; the sound stops at once and the fade keeps stepping the level.
    StartFade(0, seconds, 0.0f);
    Stop();
}

void CSoundPlayer::FadeTo(float delay, float duration, float level) {
    StartFade(delay, duration, level);
    SetVolume(m_Volume);
}

int CSoundPlayer::GetLoadState() {
    if (m_Null) return -1;
    return IsHandleLoading(m_Handle);
}

eSoundState CSoundPlayer::GetState() { return m_Null ? Stopped : m_State; }

void CSoundPlayer::SetLoopPointSamples(int start, int) {
    if (m_Null) return;
    SetSoundHandleLoopPointSamples(start, m_Handle);
}

void CSoundPlayer::SetLoopPointSeconds(double start, double) {
    if (m_Null) return;
    SetSoundHandleLoopPointMs(static_cast<int>(start * 1000), m_Handle);
}

double CSoundPlayer::GetLengthSeconds() {
    if (m_Null) return 0.0;
    int ms = GetSoundHandleLengthMs(m_Handle);
    return ms < 0 ? 0.0 : ms / 1000.0;
}

void CSoundPlayer::Update() {
    if (m_Null || m_FadeDuration == -1 || GetLoadState() == 1) return;
    int t = static_cast<int>((static_cast<uint32_t>(GetTimeMs()) - static_cast<uint32_t>(m_FadeStartTime)) &
                             kClockMask);
    if (t > kNotYetBegun) return;
    if (t > m_FadeDuration) t = m_FadeDuration;
    if (m_FadeDuration <= 0) {
        m_Level = m_FadeTarget;
    } else {
        m_Level = m_FadeStart +
                  (m_FadeTarget - m_FadeStart) * static_cast<float>(t) / static_cast<float>(m_FadeDuration);
    }
    SetVolume(m_Volume);
    if (t >= m_FadeDuration) {
        m_FadeStartTime = -1;
        SetFadeDuration(-1);
    }
}

// ---- CPlayerGroupe ----

CPlayerGroupe::CPlayerGroupe(IPlayerGroupe* parent, bool isNull)
    : CSound(parent), m_Members(8), m_Null(isNull) {
    m_Members.max_load_factor(1.0f);
}

CPlayerGroupe::~CPlayerGroupe() {
    // Members outlive their group at shutdown: cut their link back to us instead of leaving it dangling.
    for (ISound* member : m_Members) {
        if (auto* sound = dynamic_cast<CSound*>(member)) sound->DetachFromGroupe();
    }
    m_Members.clear();
}

void CPlayerGroupe::Release() { delete this; }
bool CPlayerGroupe::IsNull() { return m_Null; }

// Repeats a call on every member. The walk goes over the member list of the moment (see m_MemberList), so a
// member that joins or leaves a group during the call cannot break it.
template <class Call>
void CPlayerGroupe::ForEachMember(Call call) {
    if (!m_MemberList)
        m_MemberList = std::make_shared<const std::vector<ISound*>>(m_Members.begin(), m_Members.end());
    const std::shared_ptr<const std::vector<ISound*>> members = m_MemberList;
    for (ISound* member : *members) call(*member);
}

void CPlayerGroupe::Play() {
    ForEachMember([](ISound& m) { m.Play(); });
}
void CPlayerGroupe::PlayLoop() {
    ForEachMember([](ISound& m) { m.PlayLoop(); });
}
void CPlayerGroupe::Stop() {
    ForEachMember([](ISound& m) { m.Stop(); });
}
void CPlayerGroupe::Pause() {
    ForEachMember([](ISound& m) { m.Pause(); });
}
void CPlayerGroupe::Resume() {
    ForEachMember([](ISound& m) { m.Resume(); });
}
void CPlayerGroupe::FadeInLoop(float seconds) {
    ForEachMember([=](ISound& m) { m.FadeInLoop(seconds); });
}
void CPlayerGroupe::FadeIn(float seconds) {
    ForEachMember([=](ISound& m) { m.FadeIn(seconds); });
}
void CPlayerGroupe::FadeOut(float seconds) {
    ForEachMember([=](ISound& m) { m.FadeOut(seconds); });
}
void CPlayerGroupe::FadeTo(float delay, float duration, float level) {
    ForEachMember([=](ISound& m) { m.FadeTo(delay, duration, level); });
}
void CPlayerGroupe::SetVolume(float volume) {
    ForEachMember([=](ISound& m) { m.SetVolume(volume); });
}
void CPlayerGroupe::SetFadeLevel(float level) {
    ForEachMember([=](ISound& m) { m.SetFadeLevel(level); });
}

int CPlayerGroupe::GetLoadState() {
    bool loading = false;
    for (ISound* m : m_Members) {
        int state = m->GetLoadState();
        if (state == -1) return -1;
        if (state == 1) loading = true;
    }
    return loading ? 1 : 0;
}

void CPlayerGroupe::Add(ISound* member) {
    if (m_Members.insert(member).second) m_MemberList.reset();
}
void CPlayerGroupe::Remove(ISound* member) {
    if (m_Members.erase(member) != 0) m_MemberList.reset();
}

// ---- loaders ----

namespace {
ISoundPlayer* LoadPlayer(const std::string& path, IPlayerGroupe* group, bool stream, bool async) {
    if (!g_SoundEnabled) return CreateNullSoundPlayer();
    if (!async && path.empty()) return CreateNullSoundPlayer();
    SetAsyncLoadEnabled(async ? 1 : 0);
    int handle;
    if (stream) {
        SetSoundLoadMode(kit::SoundLoadStream);
        handle = LoadSoundHandle(path, 3, -1);
        SetSoundLoadMode(kit::SoundLoadMemory);
    } else {
        SetSoundLoadMode(kit::SoundLoadMemory);
        handle = LoadSoundHandle(path, 3, -1);
    }
    // The game leaves asynchronous loading on after every sound load, whatever it was before.
    if (!async) SetAsyncLoadEnabled(1);
    if (handle == -1) return CreateNullSoundPlayer();
    auto* player = new CSoundPlayer(group, handle);
    g_SoundPlayers.push_back(player);
    return player;
}
}  // namespace

ISoundPlayer* LoadSoundPlayer(const std::string& path, IPlayerGroupe* group, bool stream) {
    return LoadPlayer(path, group, stream, false);
}

ISoundPlayer* LoadSoundPlayerInBackground(const std::string& path, IPlayerGroupe* group, bool stream) {
    return LoadPlayer(path, group, stream, true);
}

ISoundPlayer* CreateNullSoundPlayer() { return new CSoundPlayer(nullptr, -1); }

CPlayerGroupe* CreatePlayerGroupe() { return new CPlayerGroupe(nullptr, !g_SoundEnabled); }

}  // namespace SoundPlayer
