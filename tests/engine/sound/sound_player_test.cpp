// Sound players and groups on the recording kit: play state, volumes, fades on a clock the test sets,
// loaders.
#include "engine/sound/sound_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resource/async_load_list.h"
#include "platform/kit.h"
#include "platform/record/record_kit.h"
#include "platform/record/record_sound.h"

using namespace SoundPlayer;

namespace {

// Each test starts with a reset recording kit, sound switched on and the clock at 10000 ms. A test
// then moves the clock with SetMs, calls UpdateSoundPlayers to let fades take one step, and
// compares the player's own level with the volume the kit recorded for its handle. Players made
// through Load are released in TearDown; groups, and players loaded directly, are released by the
// test itself.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        reckit::ResetCore();
        reckit::ResetSound();
        g_SoundEnabled = true;
        // Times in the tests are counted from this start: a fade begun at once and read at 11000
        // has run for one second.
        SetMs(10000);
    }
    void TearDown() override {
        // This runs after the test body, so groups are already gone when their former members are
        // deleted. A test that releases a loaded player itself must also take it out of owned, or
        // it would be released twice here.
        for (auto* p : owned) p->Release();
        // The list is global: a player left in it would still be walked by UpdateSoundPlayers in
        // the next test.
        EXPECT_TRUE(g_SoundPlayers.empty());
        g_SoundEnabled = false;
    }
    // The kit's clock holds microseconds. The 64-bit parameter lets a test set times past
    // 0x7FFFFFFF ms, where the engine's clock starts again from 0.
    static void SetMs(int64_t ms) { reckit::Core().timeUs = ms * 1000; }
    // The player goes into owned before the cast, so it is still released if it turns out to be of
    // another class and the cast gives null.
    CSoundPlayer* Load(const std::string& path, IPlayerGroupe* group = nullptr) {
        auto* p = LoadSoundPlayer(path, group, false);
        owned.push_back(p);
        return dynamic_cast<CSoundPlayer*>(p);
    }
    // FindSound returns null once a player is deleted, so this may be used only while the player
    // lives. The result is a reference into the kit's own record, which lets a test change the
    // load state or end a sound as the kit would.
    static reckit::SoundHandleState& Kit(CSoundPlayer* p) { return *reckit::FindSound(p->GetHandle()); }
    std::vector<ISoundPlayer*> owned;
};

TEST_F(SoundPlayerTest, FadeToWaitsOutItsDelayThenFallsLinearlyAndKeepsPlaying) {
    CSoundPlayer* p = Load("se/a.wav");
    p->PlayLoop();
    // The arguments are delay, duration and target. From 10000 the delay ends at 11000 and the
    // fade at 13000.
    p->FadeTo(1.0f, 2.0f, 0.0f);
    struct Case {
        int atMs;
        float level;
        int kitVolume;
    };
    // At 12500 the fade has run 1500 of 2000 ms: level 1 - 0.75 = 0.25, and int(0.25 x 255) =
    // int(63.75) = 63. The row at 14000 shows that later updates leave the finished fade alone.
    const Case cases[] = {
        {10000, 1.0f, 255}, {10500, 1.0f, 255}, {11000, 1.0f, 255}, {12000, 0.5f, 127},
        {12500, 0.25f, 63}, {13000, 0.0f, 0},   {14000, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SetMs(c.atMs);
        UpdateSoundPlayers();
        EXPECT_FLOAT_EQ(p->GetLevel(), c.level) << c.atMs;
        EXPECT_EQ(Kit(p).volume, c.kitVolume) << c.atMs;
    }
    // Reaching level 0 ends the fade but does not stop the sound: a looping player goes on
    // silently until Stop is called.
    EXPECT_FALSE(p->IsFading());
    EXPECT_EQ(p->GetState(), Playing);
    EXPECT_TRUE(Kit(p).playing);
}

TEST_F(SoundPlayerTest, SetFadeLevelDuringAFadeChangesOnlyTheTarget) {
    CSoundPlayer* p = Load("se/a.wav");
    p->Play();
    p->FadeTo(0.0f, 2.0f, 0.5f);
    SetMs(11000);
    UpdateSoundPlayers();
    // Half of the two seconds has passed: 1 + (0.5 - 1) x 0.5 = 0.75, which the kit holds as
    // int(191.25) = 191.
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.75f);
    // The running fade keeps its start level and start time and takes a new target, so the level
    // is not touched here. The next step is computed on the new line from 1 to 0 and may therefore
    // jump.
    p->SetFadeLevel(0.0f);
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.75f);
    EXPECT_EQ(Kit(p).volume, 191);  // untouched until the next step
    SetMs(11500);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.25f);  // 1 + (0 - 1) x 1500 / 2000
    SetMs(12000);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.0f);
}

TEST_F(SoundPlayerTest, SetFadeLevelWithoutAFadeSetsTheLevelButNotTheKitVolume) {
    CSoundPlayer* p = Load("se/a.wav");
    // With no fade running the level itself is written, but the kit hears of it only when
    // SetVolume next multiplies level and volume.
    p->SetFadeLevel(0.2f);
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.2f);
    EXPECT_EQ(Kit(p).volume, 255);
    p->SetVolume(0.5f);
    EXPECT_EQ(Kit(p).volume, 25);  // int(0.2 x 0.5 x 255)
}

TEST_F(SoundPlayerTest, FadeRunsAcrossTheWrapOfThe31BitClock) {
    CSoundPlayer* p = Load("se/a.wav");
    // The fade starts 499 ms before the clock's last value, so 500 ms pass until it reads 0 again.
    // The elapsed time has to be taken across the wrap: a plain difference of the two readings
    // would be hugely negative.
    SetMs(0x7FFFFFFF - 499);
    p->FadeTo(0.0f, 1.0f, 0.0f);
    SetMs(int64_t(0x7FFFFFFF) + 1);  // the clock reads 0 again
    ASSERT_EQ(GetTimeMs(), 0);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.5f);
    // Exactly 1000 ms after the start, 500 of them after the wrap.
    SetMs(int64_t(0x7FFFFFFF) + 501);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.0f);
    EXPECT_FALSE(p->IsFading());
}

TEST_F(SoundPlayerTest, DelayReachingPastTheClockWrapStillWaits) {
    CSoundPlayer* p = Load("se/a.wav");
    SetMs(0x7FFFFFFF - 200);
    p->FadeTo(0.5f, 1.0f, 0.0f);  // begins at clock 299 after the wrap
    // 300 of the 500 ms of delay have passed, and the clock reads 99. The start time has to wrap
    // as well, or the fade would begin too early.
    SetMs(int64_t(0x7FFFFFFF) + 100);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 1.0f);
    // 1000 ms after the call: 500 of delay and 500 of the one-second fade, so the level is half
    // way.
    SetMs(int64_t(0x7FFFFFFF) + 800);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.5f);
}

TEST_F(SoundPlayerTest, FadeShorterThanAMillisecondReachesItsTargetWithoutDividingByZero) {
    CSoundPlayer* now = Load("se/a.wav");
    // Half a millisecond counts as a duration of 0 ms. Without a delay the target is applied
    // inside FadeTo itself, so level and kit volume are right before any update.
    now->FadeTo(0.0f, 0.0005f, 0.25f);
    EXPECT_FLOAT_EQ(now->GetLevel(), 0.25f);
    EXPECT_EQ(Kit(now).volume, 63);
    CSoundPlayer* later = Load("se/b.wav");
    // A fade of no length still waits for its delay: it holds level 1 up to 10999 and jumps to the
    // target in the update at 11000.
    later->FadeTo(1.0f, 0.0004f, 0.5f);
    SetMs(10999);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(later->GetLevel(), 1.0f);
    SetMs(11000);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(later->GetLevel(), 0.5f);
    EXPECT_FALSE(later->IsFading());
}

TEST_F(SoundPlayerTest, DelayShorterThanAMillisecondCountsAsNoDelay) {
    CSoundPlayer* p = Load("se/a.wav");
    p->FadeTo(0.0004f, 0.0002f, 0.5f);  // 0 ms of delay, 0 ms of fade: the target at once
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.5f);
    // The kit has the new volume too, int(0.5 x 255) = 127, although no update has run.
    EXPECT_EQ(Kit(p).volume, 127);
    EXPECT_FALSE(p->IsFading());
}

TEST_F(SoundPlayerTest, LayerSwitchFadeOfFiveMillisecondsLastsFive) {
    // 0.005 is just below 5/1000 as a float: the milliseconds are counted in float, giving 5, not 4.
    CSoundPlayer* p = Load("bgm/a.ogg");
    p->FadeTo(0.0f, 0.005f, 0.0f);
    SetMs(10004);
    UpdateSoundPlayers();
    // Four of five milliseconds have passed: 1 - 4/5 = 0.2. With a duration cut to 4 ms the level
    // would already be 0.
    EXPECT_NEAR(p->GetLevel(), 0.2f, 1e-6);
    SetMs(10005);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.0f);
}

TEST_F(SoundPlayerTest, FadeTimesBeyondTheClockAreCappedAndNotANumberIsZero) {
    // A delay or duration of more than 0x1FFFFFFF ms (about six days) is cut to that.
    CSoundPlayer* longFade = Load("se/a.wav");
    // 1e9 seconds are 1e12 ms, far more than an int holds, so the cap has to be applied before the
    // value is converted.
    longFade->FadeTo(0.0f, 1e9f, 0.0f);
    CSoundPlayer* longDelay = Load("se/b.wav");
    longDelay->FadeTo(1e12f, 1.0f, 0.0f);
    CSoundPlayer* nan = Load("se/c.wav");
    nan->FadeTo(0.0f, std::nanf(""), 0.25f);  // no duration: the target at once
    EXPECT_FLOAT_EQ(nan->GetLevel(), 0.25f);
    EXPECT_FALSE(nan->IsFading());
    // 0x0FFFFFFF is a hair under half of 0x1FFFFFFF, hence the tolerance in the check of the long
    // fade.
    SetMs(10000 + 0x0FFFFFFF);  // half of the capped duration
    UpdateSoundPlayers();
    EXPECT_NEAR(longFade->GetLevel(), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(longDelay->GetLevel(), 1.0f);  // still waiting
    // The capped duration ends here, and so does the capped delay of the other player. Its
    // one-second fade begins at this moment and is half done 500 ms later.
    SetMs(10000 + 0x1FFFFFFF);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(longFade->GetLevel(), 0.0f);
    EXPECT_FALSE(longFade->IsFading());
    SetMs(10000 + 0x1FFFFFFF + 500);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(longDelay->GetLevel(), 0.5f);
}

TEST_F(SoundPlayerTest, ANewFadeStartsFromTheEarlierTargetNotTheLevelReached) {
    CSoundPlayer* p = Load("se/a.wav");
    p->FadeTo(0.0f, 2.0f, 0.0f);
    SetMs(11000);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.5f);
    // The earlier fade aimed at 0 and had reached 0.5. The new one rises from 0, so the level
    // drops at the call and the kit is told at once. Code that wants a smooth change of direction
    // cannot rely on FadeTo alone.
    p->FadeTo(0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.0f);
    EXPECT_EQ(Kit(p).volume, 0);
    SetMs(11500);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.5f);
}

TEST_F(SoundPlayerTest, FadeInLoopPlaysLoopingAndRisesFromThePreviousTarget) {
    CSoundPlayer* p = Load("bgm/a.ogg");
    // Sets where the fade-in starts. On a fresh player the previous target is 1, and fading in
    // from 1 to 1 would be no change at all.
    p->SetFadeLevel(0.0f);
    p->FadeInLoop(2.0f);
    EXPECT_EQ(Kit(p).playType, kit::SoundPlayLoop);
    EXPECT_EQ(Kit(p).volume, 0);
    // One of two seconds: level 0.5, so int(127.5) = 127.
    SetMs(11000);
    UpdateSoundPlayers();
    EXPECT_EQ(Kit(p).volume, 127);
}

TEST_F(SoundPlayerTest, FadeOutStopsAtOnce) {
    CSoundPlayer* p = Load("bgm/a.ogg");
    p->PlayLoop();
    // The sound stops in this call and is not heard falling. The fade itself still runs on the
    // stopped player, which is why the level is 0 two seconds later.
    p->FadeOut(1.0f);
    EXPECT_EQ(p->GetState(), Stopped);
    EXPECT_FALSE(Kit(p).playing);
    SetMs(12000);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.0f);
}

TEST_F(SoundPlayerTest, UpdateSkipsAPlayerStillLoading) {
    CSoundPlayer* p = Load("se/a.wav");
    p->FadeTo(0.0f, 1.0f, 0.0f);
    // Load state 1 means still loading; the update then leaves the level as it is, although half
    // of the fade time has passed.
    Kit(p).loadState = 1;
    SetMs(10500);
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 1.0f);
    Kit(p).loadState = 0;
    // The clock has not moved since the skipped update. Time spent loading counts towards the
    // fade, so the first step after loading jumps straight to the half-way level.
    UpdateSoundPlayers();
    EXPECT_FLOAT_EQ(p->GetLevel(), 0.5f);
}

TEST_F(SoundPlayerTest, PlayStateFollowsTheRequests) {
    CSoundPlayer* p = Load("se/a.wav");
    struct Step {
        const char* call;
        eSoundState state;
        bool kitPlaying;
    };
    // The rows run in order on one player, so each starts from the state the row before left.
    // Moving a row changes what the later ones test.
    const Step steps[] = {
        {"Resume", Stopped, false},  // Resume on a stopped player does nothing
        {"Pause", Stopped, false},   // neither does Pause
        {"PlayLoop", Playing, true}, {"Pause", Paused, false},
        {"Pause", Paused, false},  // Pause on a paused player does nothing
        {"Resume", Playing, true},   {"Stop", Stopped, false},
        {"Play", Playing, true},     {"Pause", Paused, false},
        {"Stop", Stopped, false},
    };
    for (const Step& s : steps) {
        // Copied into a std::string so that the comparisons below compare text and not pointers.
        std::string call = s.call;
        if (call == "Resume") p->Resume();
        if (call == "Pause") p->Pause();
        if (call == "PlayLoop") p->PlayLoop();
        if (call == "Play") p->Play();
        if (call == "Stop") p->Stop();
        EXPECT_EQ(p->GetState(), s.state) << call;
        EXPECT_EQ(Kit(p).playing, s.kitPlaying) << call;
    }
}

TEST_F(SoundPlayerTest, ResumeContinuesWithTheLastPlayTypeWhereItStopped) {
    CSoundPlayer* p = Load("se/a.wav");
    p->PlayLoop();
    p->Pause();
    p->Resume();
    // The kit was started twice, by PlayLoop and by Resume, but only PlayLoop started from the
    // beginning.
    EXPECT_EQ(Kit(p).plays, 2);
    EXPECT_EQ(Kit(p).playsFromStart, 1);
    EXPECT_EQ(Kit(p).playType, kit::SoundPlayLoop);
}

TEST_F(SoundPlayerTest, APlayOnceThatEndedStaysPlayingAndTheNextPlayStopsItFirst) {
    CSoundPlayer* p = Load("se/a.wav");
    p->Play();
    // The player is not told that the sound ended, so its state cannot be used to find out whether
    // a play-once sound is still heard.
    Kit(p).playing = false;  // the kit finished the sound
    EXPECT_EQ(p->GetState(), Playing);
    p->Play();
    // The first Play found a stopped player and made no stop; the second found the state Playing
    // and stopped the kit before starting from the beginning.
    EXPECT_EQ(Kit(p).stops, 1);
    EXPECT_EQ(Kit(p).playsFromStart, 2);
    EXPECT_TRUE(Kit(p).playing);
}

TEST_F(SoundPlayerTest, TheSameVolumeAgainCarriesALevelChangedSinceToTheKit) {
    // The groups set the same volume every frame; a fade level set in between must still reach the kit.
    CSoundPlayer* p = Load("se/a.wav");
    p->SetVolume(0.5f);
    EXPECT_EQ(Kit(p).volume, 127);  // int(1 x 0.5 x 255)
    p->SetFadeLevel(0.5f);
    EXPECT_EQ(Kit(p).volume, 127);
    // The volume is the same as before, but the level under it has changed. Skipping equal values
    // in SetVolume would leave the kit at 127.
    p->SetVolume(0.5f);
    EXPECT_EQ(Kit(p).volume, 63);  // int(0.5 x 0.5 x 255)
    p->SetFadeLevel(1.0f);
    p->SetVolume(0.5f);
    EXPECT_EQ(Kit(p).volume, 127);
}

// A player already at full volume (level 1, volume 1: the kit holds 255) still hands the kit its volume on
// every SetVolume, and so on every fade start and fade step that calls it: the kit calls each operation
// makes on the player's handle, in order.
TEST_F(SoundPlayerTest, EverySetVolumeReachesTheKitEvenUnchanged) {
    // The lambdas capture nothing, so they convert to plain function pointers. Each expected entry
    // is the call's name and its value, as put together below.
    const struct {
        const char* what;
        void (*run)(CSoundPlayer*, CPlayerGroupe*);
        std::vector<std::string> calls;
    } cases[] = {
        {"SetVolume (1) again", [](CSoundPlayer* p, CPlayerGroupe*) { p->SetVolume(1.0f); }, {"volume 255"}},
        {"FadeInLoop",
         [](CSoundPlayer* p, CPlayerGroupe*) { p->FadeInLoop(1.0f); },
         {"volume 255", "play 3"}},
        {"FadeIn", [](CSoundPlayer* p, CPlayerGroupe*) { p->FadeIn(1.0f); }, {"volume 255", "play 1"}},
        // The fade to 0 starts from the previous target 1: 255 at its start.
        {"FadeTo", [](CSoundPlayer* p, CPlayerGroupe*) { p->FadeTo(0.0f, 1.0f, 0.0f); }, {"volume 255"}},
        // Its first step, on the millisecond it started: level 1 still.
        {"FadeTo and a frame",
         [](CSoundPlayer* p, CPlayerGroupe*) {
             p->FadeTo(0.0f, 1.0f, 0.0f);
             UpdateSoundPlayers();
         },
         {"volume 255", "volume 255"}},
        // The in-game scene sets its groups' volumes every frame.
        {"the group's SetVolume (1) on two frames",
         [](CSoundPlayer*, CPlayerGroupe* g) {
             g->SetVolume(1.0f);
             g->SetVolume(1.0f);
         },
         {"volume 255", "volume 255"}},
    };
    for (const auto& c : cases) {
        CPlayerGroupe* group = CreatePlayerGroupe();
        // The player joins the group so that the last case can reach it through the group's
        // SetVolume.
        CSoundPlayer* p = Load("bgm/a.ogg", group);
        p->SetVolume(1.0f);
        ASSERT_EQ(Kit(p).volume, 255);
        // Clears what loading and the first SetVolume logged, so that just the calls of this case
        // are left.
        reckit::Sound().calls.clear();
        c.run(p, group);
        std::vector<std::string> calls;
        // The players of earlier cases stay alive until TearDown, and one of them is still fading
        // when UpdateSoundPlayers walks the list. Filtering by handle keeps their calls out.
        for (const reckit::SoundCall& call : reckit::Sound().calls)
            if (call.handle == p->GetHandle()) calls.push_back(call.what + " " + std::to_string(call.value));
        EXPECT_EQ(calls, c.calls) << c.what;
        group->Release();
    }
}

TEST_F(SoundPlayerTest, KitVolumeIsLevelTimesVolumeTimes255) {
    CSoundPlayer* p = Load("se/a.wav");
    const struct {
        float volume;
        int kit;
    } cases[] = {{1.0f, 255}, {0.6f, 153}, {0.5f, 127}, {0.0f, 0}};
    for (auto c : cases) {
        p->SetVolume(c.volume);
        EXPECT_EQ(Kit(p).volume, c.kit) << c.volume;
    }
}

TEST_F(SoundPlayerTest, LoopPointsGoToTheKitAndTheEndIsNotApplied) {
    CSoundPlayer* p = Load("bgm/a.ogg");
    // Seconds become milliseconds for the kit, 44.393 to 44393, while sample positions below are
    // passed on unchanged.
    p->SetLoopPointSeconds(44.393, 66.59);
    EXPECT_EQ(Kit(p).loopStartMs, 44393);
    p->SetLoopPointSamples(12345, 99999);
    EXPECT_EQ(Kit(p).loopStartSamples, 12345);
}

TEST_F(SoundPlayerTest, LengthComesFromTheKitInSeconds) {
    reckit::Sound().lengthsMs["bgm/long.ogg"] = 2500;
    EXPECT_DOUBLE_EQ(Load("bgm/long.ogg")->GetLengthSeconds(), 2.5);
    // A null player has no kit sound to ask and reports 0. It was not made by Load, so it is
    // released here.
    ISoundPlayer* null = CreateNullSoundPlayer();
    EXPECT_DOUBLE_EQ(null->GetLengthSeconds(), 0.0);
    null->Release();
}

TEST_F(SoundPlayerTest, CloneIsNotSupported) {
    CSoundPlayer* p = Load("se/a.wav");
    try {
        p->Clone();
        // Reached only when Clone returns without throwing. An exception of an unrelated type is
        // not caught below and fails the test too.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "コピーに対応していません。");
    }
}

TEST_F(SoundPlayerTest, LoadersGiveNullPlayersWhenNothingCanBeLoaded) {
    reckit::Sound().missingFiles.insert("se/missing.wav");
    struct Case {
        bool enabled;
        const char* path;
    };
    // An empty path, a file the kit does not have, and a file that would load if sound were
    // switched on.
    const Case cases[] = {{true, ""}, {true, "se/missing.wav"}, {false, "se/a.wav"}};
    for (const Case& c : cases) {
        g_SoundEnabled = c.enabled;
        ISoundPlayer* p = LoadSoundPlayer(c.path, nullptr, false);
        EXPECT_TRUE(p->IsNull()) << c.path;
        EXPECT_EQ(p->GetState(), Stopped);
        // Callers do not test for null players before using them, so these calls must be harmless;
        // the check of the kit's log after the loop shows that no play got through.
        p->Play();
        p->SetVolume(0.5f);
        p->FadeTo(0, 1, 0);
        p->Release();
    }
    EXPECT_TRUE(g_SoundPlayers.empty());
    for (auto& call : reckit::Sound().calls) EXPECT_NE(call.what, "play");
}

TEST_F(SoundPlayerTest, StreamedLoadUsesStreamModeAndLeavesAsyncLoadingOn) {
    // Switched off first, so that the 1 read afterwards shows that the loader itself turned it on.
    SetAsyncLoadEnabled(0);
    CSoundPlayer* p = dynamic_cast<CSoundPlayer*>(LoadSoundPlayer("bgm/a.ogg", nullptr, true));
    owned.push_back(p);
    EXPECT_TRUE(Kit(p).streamed);
    // Back to memory mode after the streamed load, so the next load is not streamed by accident.
    EXPECT_EQ(GetSoundLoadMode(), kit::SoundLoadMemory);
    EXPECT_EQ(GetAsyncLoadEnabled(), 1);
    EXPECT_EQ(Kit(p).loadState, 0);  // loaded synchronously
}

TEST_F(SoundPlayerTest, PlayersJoinTheListInLoadOrderAndLeaveItWhenDeleted) {
    CSoundPlayer* a = Load("se/a.wav");
    CSoundPlayer* b = Load("se/b.wav");
    CSoundPlayer* c = Load("se/c.wav");
    ASSERT_EQ(g_SoundPlayers.size(), 3u);
    EXPECT_EQ(g_SoundPlayers[0], a);
    EXPECT_EQ(g_SoundPlayers[2], c);
    // Read before the release, because the player cannot be asked for it afterwards.
    int handle = b->GetHandle();
    b->Release();
    // Index 1 is b, the second player loaded. TearDown must not release it again.
    owned.erase(owned.begin() + 1);
    EXPECT_EQ(g_SoundPlayers, (std::vector<CSoundPlayer*>{a, c}));
    EXPECT_EQ(reckit::FindSound(handle), nullptr);
}

TEST_F(SoundPlayerTest, AsyncLoadGoesIntoTheListAndFinishesWhenTheKitHasLoaded) {
    Vorlen::Resource::AsyncLoadResourceList list;
    // The list takes ownership of the player, so it is not added to owned.
    ISoundPlayer* p = LoadSoundPlayerAsync(list, "se/a.wav", nullptr, false);
    ASSERT_FALSE(p->IsNull());
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(GetAsyncLoadEnabled(), 1);
    EXPECT_EQ(p->GetLoadState(), 1);
    EXPECT_FALSE(list.IsAllLoaded());
    // Stands for the kit finishing its load. The list asks its players for their state, so nothing
    // has to notify it.
    reckit::FindSound(dynamic_cast<CSoundPlayer*>(p)->GetHandle())->loadState = 0;
    EXPECT_TRUE(list.IsAllLoaded());
    EXPECT_TRUE(list.ReleaseAll());  // the list deletes its player
    EXPECT_TRUE(g_SoundPlayers.empty());
}

// ---- groups ----

TEST_F(SoundPlayerTest, GroupSetVolumeOverwritesEveryMembersVolume) {
    CPlayerGroupe* group = CreatePlayerGroupe();
    CSoundPlayer* a = Load("se/a.wav", group);
    CSoundPlayer* b = Load("se/b.wav", group);
    // Two different volumes show that the group replaces them and does not scale them: scaling
    // would give 0.1 and 0.4.
    a->SetVolume(0.2f);
    b->SetVolume(0.8f);
    group->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(a->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(b->GetVolume(), 0.5f);
    EXPECT_EQ(Kit(a).volume, 127);
    group->Play();
    EXPECT_EQ(a->GetState(), Playing);
    EXPECT_EQ(b->GetState(), Playing);
    group->Release();
}

TEST_F(SoundPlayerTest, NestedGroupsRepeatCallsDownToEveryPlayer) {
    CPlayerGroupe* outer = CreatePlayerGroupe();
    // Passing the outer group to the constructor makes the inner one its member, so calls on outer
    // reach nested through inner.
    auto* inner = new CPlayerGroupe(outer);
    CSoundPlayer* direct = Load("se/a.wav", outer);
    CSoundPlayer* nested = Load("se/b.wav", inner);
    outer->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(direct->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(nested->GetVolume(), 0.4f);
    EXPECT_EQ(Kit(nested).volume, 102);  // int(1 x 0.4 x 255)
    outer->PlayLoop();
    EXPECT_EQ(nested->GetState(), Playing);
    EXPECT_EQ(Kit(nested).playType, kit::SoundPlayLoop);
    // One loading player two levels down is enough to make the outer group report loading.
    Kit(nested).loadState = 1;
    EXPECT_EQ(outer->GetLoadState(), 1);
    inner->Release();
    outer->Release();
}

TEST_F(SoundPlayerTest, GroupCallsReachMembersThatJoinedSinceAndSkipThoseThatLeft) {
    CPlayerGroupe* group = CreatePlayerGroupe();
    CSoundPlayer* staying = Load("se/a.wav", group);
    group->SetVolume(0.5f);
    // Joined after the group's first SetVolume; the next one reaches it because members are looked
    // up at each call.
    CSoundPlayer* joining = Load("se/b.wav", group);
    group->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(joining->GetVolume(), 0.25f);
    EXPECT_EQ(Kit(joining).volume, 63);  // int(1 x 0.25 x 255)
    // Loaded without the fixture's Load, since this player is released in the middle of the test.
    ISoundPlayer* leaving = LoadSoundPlayer("se/c.wav", group, false);
    group->Play();
    leaving->Release();  // a later walk reaching it would touch freed memory
    group->SetVolume(1.0f);
    EXPECT_EQ(Kit(staying).volume, 255);
    EXPECT_EQ(group->GetMemberCount(), 2u);
    group->Release();
}

TEST_F(SoundPlayerTest, GroupLoadStateReportsFailureFirstThenLoading) {
    CPlayerGroupe* group = CreatePlayerGroupe();
    CSoundPlayer* a = Load("se/a.wav", group);
    CSoundPlayer* b = Load("se/b.wav", group);
    // A failure (-1) wins over loading (1) whichever member has it, and the group is loaded (0)
    // only when both members are.
    const struct { int a, b, group; } cases[] = {{0, 0, 0}, {1, 0, 1}, {1, -1, -1}, {0, -1, -1}};
    for (auto c : cases) {
        Kit(a).loadState = c.a;
        Kit(b).loadState = c.b;
        EXPECT_EQ(group->GetLoadState(), c.group);
    }
    group->Release();
}

TEST_F(SoundPlayerTest, DeletingAGroupBeforeItsMembersLeavesThemDetached) {
    CPlayerGroupe* outer = CreatePlayerGroupe();
    auto* inner = new CPlayerGroupe(outer);
    CSoundPlayer* a = Load("se/a.wav", inner);
    EXPECT_TRUE(outer->Contains(inner));
    // Releasing a group works in both directions: its members lose their pointer to it, and it
    // leaves its own parent. The later release of outer and of the player therefore meets no freed
    // group.
    inner->Release();  // the shutdown order: the group goes first
    EXPECT_EQ(a->GetGroupe(), nullptr);
    EXPECT_EQ(outer->GetMemberCount(), 0u);
    outer->Release();
    a->Play();  // still usable; its later deletion must not reach the freed group
}

TEST_F(SoundPlayerTest, DeletingAMemberTakesItOutOfItsGroup) {
    CPlayerGroupe* group = CreatePlayerGroupe();
    ISoundPlayer* a = LoadSoundPlayer("se/a.wav", group, false);
    EXPECT_EQ(group->GetMemberCount(), 1u);
    // The player takes itself out of the group when it is deleted; the count would otherwise stay
    // at 1 with a dangling entry.
    a->Release();
    EXPECT_EQ(group->GetMemberCount(), 0u);
    group->Release();
}

TEST_F(SoundPlayerTest, WithoutSoundGroupsAreNullButStillRepeatCalls) {
    g_SoundEnabled = false;
    CPlayerGroupe* group = CreatePlayerGroupe();
    EXPECT_TRUE(group->IsNull());
    // The switch is read when a group is created. It is turned on again here so that the member of
    // the null group can be a real player.
    g_SoundEnabled = true;
    CPlayerGroupe* live = CreatePlayerGroupe();
    EXPECT_FALSE(live->IsNull());
    CSoundPlayer* a = Load("se/a.wav", group);
    group->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(a->GetVolume(), 0.5f);
    group->Release();
    live->Release();
}

}  // namespace
