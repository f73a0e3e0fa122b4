// The BGM player on the recording kit: the number table, the repeat rule, layers, the Invincible deferral.
#include "assets/bgm_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "platform/kit.h"
#include "platform/record/record_kit.h"
#include "platform/record/record_sound.h"

namespace {

// The link's lambdas in SetUp capture nothing and read these two values at call time, so a test
// can change them after SetUp and the next Play sees the new value.
bool g_Invincible = false;
int g_VolumePercent = 100;

// Googletest builds a new fixture, and so a new bgm, for each test. The stream, the player list,
// the link, the sound switch and the recording kit are globals that outlive it, which is why SetUp
// puts them in a known state and TearDown clears up after every test.
class BgmPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A music stream another test of this executable left behind goes first: this test's end releases
        // the stream, and would count that one as a player the music left behind.
        if (g_BgmStream) g_BgmStream->Release();
        g_BgmStream = nullptr;
        reckit::ResetCore();
        reckit::ResetSound();
        // The clock counts microseconds, so every test starts at 5 s; AdvanceMs moves it on from
        // there.
        reckit::Core().timeUs = 5000 * 1000;
        g_SoundEnabled = true;
        g_Invincible = false;
        g_VolumePercent = 100;
        g_BgmGameLink.InvincibleSelectedInGame = [] { return g_Invincible; };
        g_BgmGameLink.BgmVolumePercent = [] { return g_VolumePercent; };
        // The players other tests of this executable left alive (their sets are theirs to release).
        playersBefore = g_SoundPlayers;
    }
    // Layers and stream are both released before the comparison, because either would still stand
    // in g_SoundPlayers. The vectors are compared element by element, so a swapped player fails as
    // well as an extra one. Resetting the link keeps later tests from calling this fixture's
    // lambdas.
    void TearDown() override {
        bgm.ReleaseLayers();
        if (g_BgmStream) g_BgmStream->Release();
        g_BgmStream = nullptr;
        EXPECT_EQ(g_SoundPlayers, playersBefore) << "the music left a player behind";
        g_BgmGameLink = stBgmGameLink{};
        g_SoundEnabled = false;
    }
    // Counts the kit's recorded "load" calls, failed ones included. Tests compare the count before
    // and after a Play to tell a real start from an ignored repeat.
    static int Loads() {
        int n = 0;
        for (auto& c : reckit::Sound().calls) n += c.what == "load";
        return n;
    }
    // Goes from path to handle to state. The result is null for a track that has not been loaded,
    // which the deferral test relies on.
    static reckit::SoundHandleState* Track(const std::string& path) {
        return reckit::FindSound(reckit::FindSoundByPath(path));
    }
    // Moving the clock changes no volume by itself: the players work out their fades in the update
    // that follows. The cast widens ms before the multiplication, so the product is not computed
    // in int.
    static void AdvanceMs(int ms) {
        reckit::Core().timeUs += int64_t(ms) * 1000;
        UpdateSoundPlayers();
    }
    cBgmPlayer bgm;
    std::vector<SoundPlayer::CSoundPlayer*> playersBefore;
};

TEST_F(BgmPlayerTest, TableHasEveryNumberThatPlaysAndNoOther) {
    EXPECT_EQ(GetBgmTrackLists().size(), 32u);
    // These are the gaps and both ends of the numbering: 1 to 40 without 9, 28, 29, 33 and 36 to
    // 39 leaves 40 - 8 = 32, the size checked above.
    for (int silent : {-1, 0, 9, 28, 29, 33, 36, 37, 38, 39, 41})
        EXPECT_EQ(FindBgmTrackList(silent), nullptr) << silent;
    const stBgmTrackList* six = FindBgmTrackList(11);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->TrackCount, 6);
    EXPECT_STREQ(six->Tracks[3], "BGM/sunsetinsummer.ogg");
    EXPECT_STREQ(six->Tracks[5], "BGM/Peruno goes to the moon.ogg");
    EXPECT_TRUE(FindBgmTrackList(12)->EmptyStream);
    EXPECT_FALSE(FindBgmTrackList(13)->EmptyStream);
    EXPECT_STREQ(FindBgmTrackList(18)->Tracks[0], "BGM/world05_snow.ogg");
    EXPECT_DOUBLE_EQ(FindBgmTrackList(35)->LoopStart, 47.117);
}

TEST_F(BgmPlayerTest, LayeredNumbersAndTheirEmptySingleTrackPlayers) {
    const struct {
        int number;
        bool emptyStream;
        int tracks;
        const char* second;
    } layered[] = {
        {1, true, 2, "BGM/world01_w.ogg"},
        {4, true, 2, "BGM/world04_peruno_w.ogg"},
        {5, true, 2, "BGM/sunsetinsummer_w.ogg"},
        {10, false, 2, "BGM/stage_athletic_w.ogg"},
        {11, false, 6, "BGM/water_stage01.ogg"},
        {12, true, 2, "BGM/summerstage01_w.ogg"},
        {13, false, 2, "BGM/world04_sweet_w.ogg"},
        {14, false, 2, "BGM/world04_water_w.ogg"},
        {15, false, 2, "BGM/utukusisugitasekai_w.ogg"},
    };
    // The count closes the table from the other side: nine rows are layered and nine are listed
    // above, so a newly layered row fails here until it is added to the list.
    int layeredRows = 0;
    for (const stBgmTrackList& row : GetBgmTrackLists()) layeredRows += row.Layered;
    EXPECT_EQ(layeredRows, 9);
    for (const auto& c : layered) {
        const stBgmTrackList* row = FindBgmTrackList(c.number);
        ASSERT_NE(row, nullptr) << c.number;
        EXPECT_TRUE(row->Layered) << c.number;
        EXPECT_EQ(row->EmptyStream, c.emptyStream) << c.number;
        EXPECT_EQ(row->TrackCount, c.tracks) << c.number;
        EXPECT_STREQ(row->Tracks[1], c.second) << c.number;
        EXPECT_LT(row->LoopStart, 0) << c.number;
    }
    // The loop-back points, start and end in seconds; every other row has none.
    const struct {
        int number;
        double start, end;
    } loops[] = {{21, 0.0, 132.683}, {34, 44.393, 66.59}, {35, 47.117, 120.791}};
    int loopRows = 0;
    // Zero counts as a loop point, since number 21 goes back to 0.0 s; only a negative LoopStart
    // means none.
    for (const stBgmTrackList& row : GetBgmTrackLists()) loopRows += row.LoopStart >= 0;
    EXPECT_EQ(loopRows, 3);
    for (const auto& c : loops) {
        EXPECT_DOUBLE_EQ(FindBgmTrackList(c.number)->LoopStart, c.start) << c.number;
        EXPECT_DOUBLE_EQ(FindBgmTrackList(c.number)->LoopEnd, c.end) << c.number;
    }
    // Numbers that share a track.
    EXPECT_STREQ(FindBgmTrackList(2)->Tracks[0], FindBgmTrackList(7)->Tracks[0]);
    EXPECT_STREQ(FindBgmTrackList(22)->Tracks[0], "BGM/epiloguetalk.ogg");
    EXPECT_STREQ(FindBgmTrackList(26)->Tracks[0], "BGM/epiloguetalk.ogg");
    EXPECT_STREQ(FindBgmTrackList(17)->Tracks[0], "BGM/world05_snow.ogg");
}

TEST_F(BgmPlayerTest, SingleTrackIsStreamedLoopingAtTheBgmVolume) {
    // Set before Play, as the volume is checked right after the start with no update between. 0.65
    // x 255 = 165.75 is cut to 165, not rounded to 166.
    g_VolumePercent = 65;
    bgm.Play(20);
    auto* t = Track("BGM/title.ogg");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->streamed);
    EXPECT_TRUE(t->playing);
    EXPECT_EQ(t->playType, kit::SoundPlayLoop);
    EXPECT_EQ(t->volume, 165);  // int(1 x 0.65 x 255)
    EXPECT_EQ(bgm.CurrentId, 20);
    EXPECT_TRUE(bgm.Layers.empty());
}

// The table holds seconds and the kit takes milliseconds: 44.393 s becomes 44393. Number 21 must
// give 0 and number 30 must give -1, so a start of zero is kept apart from no loop point.
TEST_F(BgmPlayerTest, LoopBackPointsAreSetBeforeTheTrackStarts) {
    const struct {
        int number;
        const char* path;
        int loopMs;
    } cases[] = {
        {21, "BGM/talk.ogg", 0}, {34, "BGM/boss_world05.ogg", 44393}, {35, "BGM/boss_world06.ogg", 47117}};
    for (auto c : cases) {
        bgm.Play(c.number);
        EXPECT_EQ(Track(c.path)->loopStartMs, c.loopMs) << c.number;
    }
    bgm.Play(30);
    EXPECT_EQ(Track("BGM/boss_world01.ogg")->loopStartMs, -1);
}

// Number 10 has EmptyStream false, so no single-track player exists whose stopped state could let
// the number start again. The next test is the counterpart, with a number that has one.
TEST_F(BgmPlayerTest, PlayingTheSameLayeredNumberAgainDoesNothingEvenWhenStopped) {
    bgm.Play(10);
    int loads = Loads();
    bgm.Play(10);
    EXPECT_EQ(Loads(), loads);
    bgm.StopLayers();
    bgm.Play(10);  // no single-track player: the repeat rule ends here
    EXPECT_EQ(Loads(), loads);
    EXPECT_FALSE(Track("BGM/stage_athletic.ogg")->playing);
}

// Number 1 is layered with EmptyStream true. While it plays a repeat is ignored, but after
// StopLayers the same request loads the tracks afresh.
TEST_F(BgmPlayerTest, ANumberWithAnEmptySingleTrackPlayerStartsAgainOnceStopped) {
    bgm.Play(1);
    int loads = Loads();
    bgm.Play(1);
    EXPECT_EQ(Loads(), loads);
    bgm.StopLayers();
    bgm.Play(1);
    EXPECT_GT(Loads(), loads);
    EXPECT_TRUE(Track("BGM/world01.ogg")->playing);
}

TEST_F(BgmPlayerTest, InvincibleSpellInGameDefersEveryNumberButItsOwn) {
    g_Invincible = true;  // the spell's first frame: its own number plays
    bgm.Play(23);
    EXPECT_EQ(bgm.CurrentId, 23);
    // A deferred request leaves only its number in DeferredId: CurrentId stays at 23 and the title
    // track is not even loaded. The test asks for 20 again itself once the flag is down.
    bgm.Play(20);
    EXPECT_EQ(bgm.DeferredId, 20);
    EXPECT_EQ(bgm.CurrentId, 23);
    EXPECT_EQ(Track("BGM/title.ogg"), nullptr);
    EXPECT_TRUE(Track("BGM/invinsible.ogg")->playing);
    g_Invincible = false;  // outside the in-game scene the request plays
    bgm.Play(20);
    EXPECT_EQ(bgm.CurrentId, 20);
    EXPECT_TRUE(Track("BGM/title.ogg")->playing);
}

TEST_F(BgmPlayerTest, SelectLayerCutsBetweenLayersThatKeepRunningInStep) {
    bgm.Play(14);
    auto* dry = Track("BGM/world04_water.ogg");
    auto* wet = Track("BGM/world04_water_w.ogg");
    EXPECT_EQ(dry->volume, 255);
    EXPECT_EQ(wet->volume, 0);
    bgm.SelectLayer(1);
    // The cut shows in the recorded volumes after an update, so the clock has to move before they
    // are checked.
    AdvanceMs(5);
    EXPECT_EQ(dry->volume, 0);
    EXPECT_EQ(wet->volume, 255);
    EXPECT_TRUE(dry->playing && wet->playing);
    EXPECT_EQ(dry->playsFromStart, 1);  // neither track restarted
    EXPECT_EQ(wet->playsFromStart, 1);
    EXPECT_EQ(bgm.ActiveLayer, 1);
    EXPECT_EQ(bgm.LayerRow, 1);
}

TEST_F(BgmPlayerTest, CrossFadeDelaysOnlyTheFadeOutOfTheActiveLayer) {
    bgm.Play(14);
    auto* dry = Track("BGM/world04_water.ogg");
    auto* wet = Track("BGM/world04_water_w.ogg");
    bgm.CrossFade(0.01f, 0.02f, 1);  // in over 10 ms now; out over 10 ms after 20 ms
    // Times are counted from the CrossFade call. At 5 ms the fade-in is half done, 255 x 0.5 =
    // 127.5, cut to 127. From 10 to 20 ms both layers are at full volume. At 25 ms the fade-out is
    // half done, and at 30 ms it ends at 0.
    const struct {
        int atMs, dry, wet;
    } steps[] = {{5, 255, 127}, {10, 255, 255}, {20, 255, 255}, {25, 127, 255}, {30, 0, 255}};
    int now = 0;
    for (const auto& s : steps) {
        // The steps hold absolute times but AdvanceMs takes a difference, so the calls advance 5,
        // 5, 10, 5 and 5 ms.
        AdvanceMs(s.atMs - now);
        now = s.atMs;
        EXPECT_EQ(dry->volume, s.dry) << s.atMs;
        EXPECT_EQ(wet->volume, s.wet) << s.atMs;
    }
    EXPECT_EQ(bgm.ActiveLayer, 1);
}

TEST_F(BgmPlayerTest, SelectLayerBeyondTheLayersIsRememberedForTheNextNumber) {
    bgm.Play(14);
    // Number 14 has layers 0 and 1 only. Index 3 must leave the audible layer alone yet stay in
    // RequestedLayer, so that number 11, with six tracks, starts with its layer 3 heard and the
    // others running at volume 0.
    bgm.SelectLayer(3);
    AdvanceMs(10);
    EXPECT_EQ(Track("BGM/world04_water.ogg")->volume, 255);
    EXPECT_EQ(bgm.ActiveLayer, 0);
    EXPECT_EQ(bgm.RequestedLayer, 3);
    bgm.Play(11);
    ASSERT_EQ(bgm.Layers.size(), 6u);
    EXPECT_EQ(bgm.ActiveLayer, 3);
    EXPECT_EQ(Track("BGM/sunsetinsummer.ogg")->volume, 255);
    EXPECT_EQ(Track("BGM/stage_athletic.ogg")->volume, 0);
    for (auto* layer : bgm.Layers) EXPECT_EQ(layer->GetState(), SoundPlayer::Playing);
}

TEST_F(BgmPlayerTest, CrossFadeSkipsALeftOverActiveLayerThatDoesNotExist) {
    bgm.Play(11);
    bgm.SelectLayer(5);
    bgm.Play(14);  // ActiveLayer 5 of a two-layer number
    EXPECT_EQ(bgm.ActiveLayer, 5);
    // The fade-out side must skip index 5, which lies outside the two layers, while layer 1 still
    // fades in and becomes the active one.
    bgm.SelectLayer(1);
    AdvanceMs(5);
    EXPECT_EQ(bgm.ActiveLayer, 1);
    EXPECT_EQ(Track("BGM/world04_water_w.ogg")->volume, 255);
}

TEST_F(BgmPlayerTest, PlayZeroStopsAllMusicAndRecordsZero) {
    bgm.Play(14);
    // The handle is kept before the stop, so the check below asks about this very sound and not
    // about whatever the path leads to afterwards.
    int dry = reckit::FindSoundByPath("BGM/world04_water.ogg");
    bgm.Play(0);
    EXPECT_EQ(bgm.CurrentId, 0);
    EXPECT_TRUE(bgm.Layers.empty());
    EXPECT_EQ(reckit::FindSound(dry), nullptr);  // released
    EXPECT_EQ(g_BgmStream, nullptr);
}

TEST_F(BgmPlayerTest, AMissingTrackIsSilentAndTheOthersPlay) {
    reckit::Sound().missingFiles.insert("BGM/world04_water_w.ogg");
    bgm.Play(14);
    // A track that fails to load keeps its place as a null player, so layer indices still match
    // the table's tracks.
    ASSERT_EQ(bgm.Layers.size(), 2u);
    EXPECT_TRUE(bgm.Layers[1]->IsNull());
    EXPECT_TRUE(Track("BGM/world04_water.ogg")->playing);
    // Nothing is checked after this call: the test only needs selecting a null layer to return
    // without crashing.
    bgm.SelectLayer(1);
}

// A track the kit cannot open (the recording kit's missing file stands for any that fails: empty, cut, a
// channel count or rate the kit refuses) is logged when its number starts, once: asked for again, the
// number loads its tracks again without a second line. A layered number's empty stream is no failure.
TEST_F(BgmPlayerTest, ATrackThatFailsToLoadIsLoggedOnceWhenItsNumberStarts) {
    // Counts log entries equal to the whole line, so a path that merely begins with the given one
    // is not counted. An empty path would match a line logged for an empty stream.
    const auto lines = [](const std::string& path) {
        const std::string line = "sounds: failed to load " + path;
        return std::count(reckit::Core().log.begin(), reckit::Core().log.end(), line);
    };
    reckit::Sound().missingFiles.insert("BGM/title.ogg");
    reckit::Sound().missingFiles.insert("BGM/world04_peruno_w.ogg");
    bgm.Play(20);
    EXPECT_EQ(lines("BGM/title.ogg"), 1);
    EXPECT_EQ(g_BgmStream->GetState(), SoundPlayer::Stopped);  // silence, so the number may start again
    bgm.Play(20);                                              // loaded again (two loads), not logged again
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(lines("BGM/title.ogg"), 1);
    bgm.Play(4);  // layered, with an empty stream: only the missing layer is logged
    EXPECT_EQ(lines("BGM/world04_peruno_w.ogg"), 1);
    EXPECT_EQ(lines("BGM/world04_peruno.ogg"), 0);
    EXPECT_EQ(lines(""), 0);
    // Number 4 played in between, so this is a new start of number 20 and not a repeat, and the
    // failure is logged a second time.
    bgm.Play(20);
    EXPECT_EQ(lines("BGM/title.ogg"), 2);
    // Without sound every player is silent on purpose: nothing is logged.
    g_SoundEnabled = false;
    bgm.Play(3);
    EXPECT_EQ(lines("BGM/world03.ogg"), 0);
}

TEST_F(BgmPlayerTest, WithoutALinkNothingIsDeferredAndTheVolumeIsFull) {
    // An empty link replaces the fixture's lambdas. Play must then manage without either function:
    // no deferral, and a volume factor of 1, giving 255.
    g_BgmGameLink = stBgmGameLink{};
    bgm.DeferredId = 0;
    bgm.Play(24);
    EXPECT_EQ(bgm.DeferredId, 0);
    EXPECT_EQ(Track("BGM/shop.ogg")->volume, 255);
}

TEST_F(BgmPlayerTest, TheAppLinksTheGameStateToTheRule) {
    // Replaces the fixture's lambdas with the app's own link, so from here the scene, the equipped
    // magic and the saved volume decide, not g_Invincible and g_VolumePercent.
    LinkLayers();
    cPlayer saved = g_Player;
    int scene = g_Scene;
    int volume = g_GlobalSave.BgmVolume;
    g_GlobalSave.BgmVolume = 40;
    g_Player.EquippedMagic[0] = g_Player.EquippedMagic[1] = 25;  // Invincible in both slots
    const struct {
        int scene;
        bool deferred;
    } cases[] = {{eScene::InGame, true}, {eScene::StageSelect, false}};
    for (auto c : cases) {
        g_Scene = c.scene;
        bgm.DeferredId = 0;
        // The number differs by case so that the deferred 20 cannot be taken for a repeat of the
        // one that plays. Number 24 starts in the stage-select scene, and its track is the one
        // whose volume is checked below.
        bgm.Play(c.scene == eScene::InGame ? 20 : 24);
        EXPECT_EQ(bgm.DeferredId != 0, c.deferred) << c.scene;
    }
    EXPECT_EQ(Track("BGM/shop.ogg")->volume, 102);  // int(0.4 x 255)
    // The checks above are EXPECTs, which carry on after a failure; an ASSERT would return early
    // and leave the changed globals to later tests. TearDown resets g_BgmGameLink but not these.
    g_Player = saved;
    g_Scene = scene;
    g_GlobalSave.BgmVolume = volume;
    g_SaveLinks = stSaveLinks{};
    g_FrameEndHook = nullptr;
}

}  // namespace
