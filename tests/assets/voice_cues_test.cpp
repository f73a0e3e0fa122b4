// Voice cues and the sound-effect cooldown on the recording kit: counters and their countdown, ids that
// share a player or a file, the cue lists and the speakers that stop all their lines first.
#include "assets/voice_cues.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/assets/sound_catalogue_expected.h"
#include "tests/assets/sound_sets_fixture.h"

using SoundPlayer::ISoundPlayer;

namespace {

// Adds a clean cooldown table to the sound fixture. The table is a global, so a counter left
// running by one test would silence the same id in the next; it is therefore reset on both sides
// of each test.
class VoiceCuesTest : public SoundSetsTest {
protected:
    void SetUp() override {
        SoundSetsTest::SetUp();
        g_SoundCooldown = cSoundCooldown{};
    }
    void TearDown() override {
        g_SoundCooldown = cSoundCooldown{};
        SoundSetsTest::TearDown();
    }
    // Empties only the record of calls. Players keep their state, so a sound started earlier still
    // counts as playing and its count of starts goes on.
    void ClearCalls() { reckit::Sound().calls.clear(); }
};

// Follows id 33 through one whole cooldown: the play sets 15, one step makes it 14, thirteen more
// make it 1, and the last makes it 0. A play is refused at 15, 14 and 1, and accepted again only
// at 0.
TEST_F(VoiceCuesTest, SameIdTwicePlaysOnceThenAgainAfterItsCountdown) {
    CreateAllSets();
    ClearCalls();
    PlaySeWithCooldown(33);
    PlaySeWithCooldown(33);  // next frame, counter still 15
    g_SoundCooldown.CountDown();
    PlaySeWithCooldown(33);
    EXPECT_EQ(PlayedPaths(), std::vector<std::string>{"SE/ice.wav"});
    // 14 is 15 less one step. The two refused plays added nothing, so asking again and again does
    // not lengthen the wait.
    EXPECT_EQ(g_SoundCooldown[33], 14);
    for (int step = 2; step <= 14; ++step) g_SoundCooldown.CountDown();
    EXPECT_EQ(g_SoundCooldown[33], 1);
    PlaySeWithCooldown(33);
    EXPECT_EQ(PlayedPaths().size(), 1u) << "one frame of cooldown left";
    g_SoundCooldown.CountDown();  // the 15th step
    PlaySeWithCooldown(33);
    EXPECT_EQ(PlayedPaths(), (std::vector<std::string>{"SE/ice.wav", "SE/ice.wav"}));
    EXPECT_EQ(g_SoundCooldown[33], 15);
}

// Ids 31 and 62 both play g_SeBubble. The counter belongs to the id and not to the player, so 62
// is not held back by 31 and cuts its sound off to start it again.
TEST_F(VoiceCuesTest, IdsSharingAPlayerRestartItWithSeparateCounters) {
    CreateAllSets();
    ClearCalls();
    PlaySeWithCooldown(31);
    PlaySeWithCooldown(62);
    const int bubble = HandleOf(g_SeBubble);
    EXPECT_EQ(CallHandles("play"), (std::vector<int>{bubble, bubble}));
    EXPECT_EQ(CallHandles("stop"), std::vector<int>{bubble}) << "the second play restarts the first";
    EXPECT_EQ(g_SoundCooldown[31], 7);
    EXPECT_EQ(g_SoundCooldown[62], 6);
}

// Some files are loaded into two players under different ids, for example shot_m.wav for ids 1 and
// 2. Because each id has its own player, the second play does not cut off the first.
TEST_F(VoiceCuesTest, TwoPlayersOfOneFileLetTheSoundOverlapAcrossIds) {
    CreateAllSets();
    const struct {
        int id;
        ISoundPlayer** player;
        const char* file;
        int frames;
    } cases[] = {
        {0, &g_SeShotS, "SE/shot_s.wav", 5},
        {1, &g_SeShotM2, "SE/shot_m.wav", 5},
        {2, &g_SeShotM, "SE/shot_m.wav", 5},
        {4, &g_SeEnemybullethitS, "SE/enemybullethit_s.wav", 3},
        {13, &g_SeEnemybullethitS2, "SE/enemybullethit_s.wav", 3},
        {26, &g_SeWater01, "SE/water01.wav", 5},
        {36, &g_SeMagicLightningBolt22, "SE/Magic_Lightning_Bolt_2.wav", 8},
        {55, &g_SeMagicLightningBolt2, "SE/Magic_Lightning_Bolt_2.wav", 6},
        {48, &g_SeBomb, "SE/bomb.wav", 6},
        {63, &g_SeBossbrake, "SE/bossbrake.wav", 10},
    };
    for (const auto& c : cases) {
        ClearCalls();
        PlaySeWithCooldown(c.id);
        // Compares handles, not paths: two players of one file have the same path, so a path check
        // could not tell which of them was played.
        EXPECT_EQ(CallHandles("play"), std::vector<int>{HandleOf(*c.player)}) << c.id;
        EXPECT_EQ(PathOf(*c.player), c.file) << c.id;
        EXPECT_EQ(g_SoundCooldown[c.id], c.frames) << c.id;
    }
    // The shared pairs are different players, each still playing.
    for (auto [a, b] :
         {std::pair{g_SeShotM2, g_SeShotM}, std::pair{g_SeEnemybullethitS, g_SeEnemybullethitS2},
          std::pair{g_SeMagicLightningBolt22, g_SeMagicLightningBolt2}}) {
        EXPECT_NE(HandleOf(a), HandleOf(b));
        // Both were started in the loop above, and ClearCalls does not stop sounds. If the pair
        // shared one handle, or one play stopped the other, these checks would fail.
        EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(a)), 1);
        EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(b)), 1);
    }
}

// The whole cooldown table: which player each id plays (by global, so the two players of one file are told
// apart) and how many frames a play adds; ids 7 and 39 to 47 play nothing.
TEST_F(VoiceCuesTest, EveryCooldownIdPlaysItsPlayerAndAddsItsFrames) {
    CreateAllSets();
    const struct {
        int id;
        ISoundPlayer** player;
        const char* file;
        int frames;
    } rows[] = {
        {0, &g_SeShotS, "SE/shot_s.wav", 5},
        {1, &g_SeShotM2, "SE/shot_m.wav", 5},
        {2, &g_SeShotM, "SE/shot_m.wav", 5},
        {3, &g_SeEnemybullethitMuteki, "SE/enemybullethit_muteki.wav", 3},
        {4, &g_SeEnemybullethitS, "SE/enemybullethit_s.wav", 3},
        {5, &g_SeEnemybullethitM, "SE/enemybullethit_m.wav", 3},
        {6, &g_SePlayershotS, "SE/playershot_s.wav", 5},
        {7, nullptr, nullptr, 0},
        {8, &g_SeTueswing, "SE/tueswing.wav", 3},
        {9, &g_SeTuepoko, "SE/tuepoko.wav", 3},
        {10, &g_SeMagicget, "SE/magicget.wav", 3},
        {11, &g_SeEnemydeadS, "SE/enemydead_s.wav", 5},
        {12, &g_SeBossdamage, "SE/bossdamage.wav", 3},
        {13, &g_SeEnemybullethitS2, "SE/enemybullethit_s.wav", 3},
        {14, &g_SeJemS, "SE/jem_s.wav", 3},
        {15, &g_SeJemM, "SE/jem_m.wav", 3},
        {16, &g_SeJemL, "SE/jem_l.wav", 3},
        {17, &g_SeHpkaihuku, "SE/hpkaihuku.wav", 3},
        {18, &g_Se1UP, "SE/1UP.wav", 3},
        {19, &g_SeJump, "SE/jump.wav", 5},
        {20, &g_SeStump, "SE/stump.wav", 3},
        {21, &g_SeBane, "SE/bane.wav", 3},
        {22, &g_SeFreeze, "SE/freeze.wav", 8},
        {23, &g_SeBlockopen, "SE/blockopen.wav", 3},
        {24, &g_SeGravitychange, "SE/gravitychange.wav", 10},
        {25, &g_SePuni, "SE/puni.wav", 6},
        {26, &g_SeWater01, "SE/water01.wav", 5},
        {27, &g_SeWater02, "SE/water02.wav", 5},
        {28, &g_SeBiribiri, "SE/biribiri.wav", 6},
        {29, &g_SeBubblebrake, "SE/bubblebrake.wav", 7},
        {30, &g_SeMagicFire, "SE/magic_fire.wav", 3},
        {31, &g_SeBubble, "SE/bubble.wav", 7},
        {32, &g_SeBall, "SE/ball.wav", 8},
        {33, &g_SeIce, "SE/ice.wav", 15},
        {34, &g_SeArrow, "SE/arrow.wav", 4},
        {35, &g_SeHouki, "SE/houki.wav", 15},
        {36, &g_SeMagicLightningBolt22, "SE/Magic_Lightning_Bolt_2.wav", 8},
        {37, &g_SeSword02, "SE/sword02.wav", 15},
        {38, &g_SeAquaGroundpunch, "SE/aqua_groundpunch.wav", 15},
        {39, nullptr, nullptr, 0},
        {40, nullptr, nullptr, 0},
        {41, nullptr, nullptr, 0},
        {42, nullptr, nullptr, 0},
        {43, nullptr, nullptr, 0},
        {44, nullptr, nullptr, 0},
        {45, nullptr, nullptr, 0},
        {46, nullptr, nullptr, 0},
        {47, nullptr, nullptr, 0},
        {48, &g_SeBomb, "SE/bomb.wav", 6},
        {49, &g_SeMagicFireWave, "SE/Magic_Fire_Wave.wav", 6},
        {50, &g_SeMagicWave, "SE/Magic_Wave.wav", 6},
        {51, &g_SeMagicWindSlash, "SE/Magic_Wind_Slash.wav", 6},
        {52, &g_SeMiscWaterSplashMinor, "SE/Misc_Water_Splash_Minor.wav", 6},
        {53, &g_SeUIConfirmMajor, "SE/UI_Confirm_Major.wav", 6},
        {54, &g_SeUILevelUp, "SE/UI_Level_Up.wav", 6},
        {55, &g_SeMagicLightningBolt2, "SE/Magic_Lightning_Bolt_2.wav", 6},
        {56, &g_SeClock, "SE/clock.wav", 6},
        {57, &g_SeCrystalbreak, "SE/crystalbreak.wav", 6},
        {58, &g_SeFloorbrake, "SE/floorbrake.wav", 6},
        {59, &g_SeFloorbrakeFirst, "SE/floorbrake_first.wav", 6},
        {60, &g_SeBrakeblock, "SE/brakeblock.wav", 6},
        {61, &g_SeStardust, "SE/stardust.wav", 14},
        {62, &g_SeBubble, "SE/bubble.wav", 6},
        {63, &g_SeBossbrake, "SE/bossbrake.wav", 10},
    };
    // Forces the table to have one row for each id. If kSoundCooldownCount changes, this fails
    // until the rows are brought in line.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(kSoundCooldownCount));
    for (const auto& r : rows) {
        // The pointer difference is the row's index, so each row must sit at the position of its
        // own id. This rules out gaps, duplicates and swapped rows.
        ASSERT_EQ(&r - rows, r.id);
        // Starts each row with all counters at 0. Without it, counters from earlier rows would
        // break the check below that no other id was touched.
        g_SoundCooldown = cSoundCooldown{};
        ClearCalls();
        PlaySeWithCooldown(r.id);
        // Must come before the path check, which reads through r.player. For these ids, both the
        // play and the added frames have to be absent.
        if (r.player == nullptr) {
            EXPECT_TRUE(CallHandles("play").empty()) << r.id;
            EXPECT_EQ(g_SoundCooldown[r.id], 0) << r.id;
            continue;
        }
        EXPECT_EQ(PathOf(*r.player), r.file) << r.id;
        EXPECT_EQ(CallHandles("play"), std::vector<int>{HandleOf(*r.player)}) << r.id;
        EXPECT_EQ(g_SoundCooldown[r.id], r.frames) << r.id;
        // Only this id's counter runs.
        for (int other = 0; other < kSoundCooldownCount; ++other) {
            if (other == r.id) continue;
            EXPECT_EQ(g_SoundCooldown[other], 0) << r.id << " touched " << other;
        }
    }
}

TEST_F(VoiceCuesTest, IdsWithoutAPlayerAndOutOfRangeIdsDoNothing) {
    CreateAllSets();
    ClearCalls();
    // Mixes ids inside the table that have no player with ids outside it on both sides; 64 is the
    // first one past the end.
    for (int id : {7, 39, 43, 47, 64, 1000, -1, -64}) PlaySeWithCooldown(id);
    EXPECT_TRUE(CallHandles("play").empty());
    // Reads the array itself, not the index operator, so the check covers the real 64 entries.
    for (int id = 0; id < kSoundCooldownCount; ++id) EXPECT_EQ(g_SoundCooldown.Counters[id], 0) << id;
    // The counter table is never written outside its 64 entries.
    g_SoundCooldown[-1] += 5;
    // The index operator accepts an outside index and gives back something that can be written,
    // but the value is not kept: after adding 5, the next read is 0 again.
    g_SoundCooldown[64] += 5;
    EXPECT_EQ(g_SoundCooldown[-1], 0);
    EXPECT_EQ(g_SoundCooldown[64], 0);
}

// Covers each side of the limit: 2 becomes 1, 1 becomes 0, 0 stays, and -4 stays too. The step
// neither pushes a counter below 0 nor lifts a negative one back up.
TEST_F(VoiceCuesTest, CountDownLowersOnlyCountersAboveZero) {
    g_SoundCooldown[0] = 2;
    g_SoundCooldown[1] = 1;
    g_SoundCooldown[2] = 0;
    g_SoundCooldown[3] = -4;  // a caller's own arithmetic may leave one below 0
    g_SoundCooldown.CountDown();
    EXPECT_EQ(g_SoundCooldown[0], 1);
    EXPECT_EQ(g_SoundCooldown[1], 0);
    EXPECT_EQ(g_SoundCooldown[2], 0);
    EXPECT_EQ(g_SoundCooldown[3], -4);
}

// Players are null until their set is created, so cues and ids must cope with a null player. Only
// the common set exists here, and the last lines show that its sounds still work in that state.
TEST_F(VoiceCuesTest, BeforeItsSetIsLoadedACueOrCooldownIdSkipsTheMissingPlayer) {
    CreateCommonSoundPlayers(commonList);  // the title: no in-game or boss set yet
    ClearCalls();
    PlaySeWithCooldown(0);  // g_SeShotS, in-game set
    EXPECT_TRUE(CallHandles("play").empty());
    // A play that could not happen must not start the cooldown; otherwise the id would be held
    // back for no reason once its set is loaded.
    EXPECT_EQ(g_SoundCooldown[0], 0);
    PlayMarinVoice(3);
    PlayAquaVoice(0);
    PlayLamdaeVoice(0);
    PlayCoelaVoice(0);   // coela set
    PlayCoelaVoice(19);  // in-game set
    PlayAsukaVoice(0);
    EXPECT_TRUE(CallHandles("play").empty());
    // Marin, Aqua and the shop clerk normally stop all their lines before speaking. For Marin and
    // Aqua, whose players do not exist yet, even that stop must reach no handle.
    EXPECT_TRUE(CallHandles("stop").empty());
    // The common set's own ids and lines work.
    PlaySeWithCooldown(19);
    PlayShopClerkVoice(0);
    EXPECT_EQ(PlayedPaths(), (std::vector<std::string>{"SE/jump.wav", "voice/tenin/tenin_welcome00.wav"}));
}

using Cue = void (*)(int);

// Spot checks at places where cue order is easy to get wrong: first and last lines, names that
// differ only by a trailing underscore, and the point at 18 and 19 where Coela's cues pass from
// one set to the other.
TEST_F(VoiceCuesTest, CuesPlayTheirSpeakersLinesInCueOrder) {
    CreateAllSets();
    const struct {
        Cue cue;
        int n;
        const char* file;
    } cases[] = {
        {PlayTsubakiVoice, 17, "voice/tsubaki/tu_mes_honoo.wav"},
        {PlayTsubakiVoice, 59, "voice/tsubaki/tu_act_honoo.wav"},
        {PlayTsubakiVoice, 4, "voice/tsubaki/tu_mes_ogenki_.wav"},
        // Asuka's cue list swaps the second and third lines of the load order.
        {PlayAsukaVoice, 0, "voice/asuka/asuka_hello01.wav"},
        {PlayAsukaVoice, 1, "voice/asuka/asuka_fight00.wav"},
        {PlayAsukaVoice, 2, "voice/asuka/asuka_genki01.wav"},
        {PlayAsukaVoice, 45, "voice/asuka/asuka_shuuchuu00.wav"},
        {PlayHinaVoice, 25, "voice/hina/hi_mes_perunochan_.wav"},
        {PlayHinaVoice, 52, "voice/hina/hi_mes_hurehure.wav"},
        // Coela: the boss set's lines first, then the in-game messages (loaded the other way round).
        {PlayCoelaVoice, 0, "voice/coela/co_act_attack01.wav"},
        {PlayCoelaVoice, 18, "voice/coela/co_act_magic04.wav"},
        {PlayCoelaVoice, 19, "voice/coela/co_mes_aoyasasii.wav"},
        {PlayCoelaVoice, 71, "voice/coela/co_mes_yumenosekaide.wav"},
        {PlayMarinVoice, 7, "voice/marin/ma_act_ikuyo.wav"},
        {PlayMarinVoice, 8, "voice/marin/ma_act_ikuyo_.wav"},
        {PlayAquaVoice, 19, "voice/aqua/aq_damage_yapparitue.wav"},
        {PlayLamdaeVoice, 27, "voice/lamdae/la_act_ukete02.wav"},
        {PlayShopClerkVoice, 18, "voice/tenin/tenin_mayoi00.wav"},
    };
    for (const auto& c : cases) {
        ClearCalls();
        c.cue(c.n);
        // Only plays are compared, so the stops that some speakers issue first do not matter here.
        EXPECT_EQ(PlayedPaths(), std::vector<std::string>{c.file}) << c.file;
    }
}

// Every cue of every speaker plays the line its list names, and only that line.
TEST_F(VoiceCuesTest, EveryCuePlaysTheLineItsListNames) {
    CreateAllSets();
    const struct {
        Cue cue;
        const expected_sounds::stCueList* list;
    } speakers[] = {
        {PlayAsukaVoice, &expected_sounds::kAsukaVoiceCues},
        {PlayTsubakiVoice, &expected_sounds::kTsubakiVoiceCues},
        {PlayHinaVoice, &expected_sounds::kHinaVoiceCues},
        {PlayAquaVoice, &expected_sounds::kAquaVoiceCues},
        {PlayMarinVoice, &expected_sounds::kMarinVoiceCues},
        {PlayLamdaeVoice, &expected_sounds::kLamdaeVoiceCues},
        {PlayCoelaVoice, &expected_sounds::kCoelaVoiceCues},
        {PlayShopClerkVoice, &expected_sounds::kShopClerkVoiceCues},
    };
    size_t cues = 0;
    for (const auto& s : speakers) {
        // The cue number is simply the position in the expected list, so adding or moving a stem
        // shifts the expected line of each cue after it.
        for (size_t n = 0; n < s.list->Stems.size(); ++n) {
            ClearCalls();
            s.cue(static_cast<int>(n));
            // Nothing is put between folder and stem, so the folder text has to bring its own
            // closing slash, as in voice/marin/ plus ma_act_ikuyo plus .wav.
            const std::string file = std::string(s.list->Folder) + s.list->Stems[n] + ".wav";
            EXPECT_EQ(PlayedPaths(), std::vector<std::string>{file}) << s.list->Folder << " cue " << n;
            ++cues;
        }
    }
    // The sum is 324, with the speakers in table order. It catches a list that has become shorter
    // or empty, which the loops alone would accept because they would just check fewer cues.
    EXPECT_EQ(cues, 46u + 65u + 53u + 20u + 21u + 28u + 72u + 19u);
}

// Cues count from 0, so a speaker's line count is the first number outside the list: Asuka has 46
// lines, 0 to 45, and 46 must be silent. Stops are not checked, since some speakers still issue
// them.
TEST_F(VoiceCuesTest, CuesOutsideTheListPlayNothing) {
    CreateAllSets();
    const struct {
        Cue cue;
        int n;
    } cases[] = {{PlayAsukaVoice, 46},  {PlayAsukaVoice, -1},    {PlayTsubakiVoice, 65}, {PlayHinaVoice, 53},
                 {PlayLamdaeVoice, 28}, {PlayCoelaVoice, 72},    {PlayCoelaVoice, -5},   {PlayAquaVoice, 20},
                 {PlayMarinVoice, 21},  {PlayShopClerkVoice, 19}};
    ClearCalls();
    for (const auto& c : cases) c.cue(c.n);
    EXPECT_TRUE(CallHandles("play").empty());
}

TEST_F(VoiceCuesTest, MarinCueOutsideTheListStopsEveryMarinLineInListOrder) {
    CreateAllSets();
    // One line of Marin's and one of another speaker's are started directly on their players, so
    // that no cue function has stopped anything before the call under test.
    g_VoiceMarinMaActYaa->Play();
    g_VoiceAsukaHello01->Play();
    ClearCalls();
    // Marin has 21 lines, so 25 names none. The stop of all her lines comes before the cue is
    // looked up, which makes such a number a way to silence her.
    PlayMarinVoice(25);
    EXPECT_TRUE(CallHandles("play").empty());
    std::vector<int> marinInOrder;
    for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(eSoundSet::Marin))
        marinInOrder.push_back(HandleOf(*e.Global));
    // Each line in the Marin set gets a stop, in catalogue order, although only one of them was
    // playing.
    EXPECT_EQ(CallHandles("stop"), marinInOrder);
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_VoiceMarinMaActYaa)), 0);
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_VoiceAsukaHello01)), 1) << "another speaker keeps talking";
}

// Marin, Aqua and the shop clerk cut off their previous line when a new cue comes. The other five
// let two lines sound together, so a caller who wants silence between those has to stop the first
// line itself.
TEST_F(VoiceCuesTest, SpeakersThatStopFirstNeverOverlapTheirLines) {
    CreateAllSets();
    const struct {
        Cue cue;
        ISoundPlayer** first;
        ISoundPlayer** second;
        bool stopsFirst;
    } cases[] = {
        {PlayMarinVoice, &g_VoiceMarinMaAct3whutari, &g_VoiceMarinMaAct3wikuyoaqua, true},
        {PlayAquaVoice, &g_VoiceAquaAqActAquadash, &g_VoiceAquaAqActAquajump, true},
        {PlayShopClerkVoice, &g_VoiceTeninWelcome00, &g_VoiceTeninWelcome01, true},
        {PlayAsukaVoice, &g_VoiceAsukaHello01, &g_VoiceAsukaFight00, false},
        {PlayTsubakiVoice, &g_VoiceTsubakiTuMesPerunosenpai2, &g_VoiceTsubakiTuMesPerunosenpai, false},
        {PlayHinaVoice, &g_VoiceHinaHiMesPerunochan, &g_VoiceHinaHiMesMosimosi, false},
        {PlayLamdaeVoice, &g_VoiceLamdaeLaActAttack01, &g_VoiceLamdaeLaActAttack02, false},
        {PlayCoelaVoice, &g_VoiceCoelaCoActAttack01, &g_VoiceCoelaCoActAttack02, false},
    };
    for (const auto& c : cases) {
        c.cue(0);
        c.cue(1);
        // Cue 0 was started just before cue 1, so its state tells the two kinds of speaker apart:
        // 0 where the speaker stops first, 1 where the lines overlap.
        EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(*c.first)), c.stopsFirst ? 0 : 1) << PathOf(*c.first);
        EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(*c.second)), 1) << PathOf(*c.second);
        // The same cue again restarts its line.
        ClearCalls();
        c.cue(1);
        // One start comes from the first cue 1 and one from the repeat. The count is kept with the
        // handle and not in the call list, so clearing the calls did not reset it.
        EXPECT_EQ(reckit::FindSound(HandleOf(*c.second))->playsFromStart, 2) << PathOf(*c.second);
        EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(*c.second)), 1);
    }
}

TEST_F(VoiceCuesTest, StoppingOneLamdaeLineLeavesTheOthersPlaying) {
    CreateAllSets();
    PlayLamdaeVoice(21);  // tame01
    PlayLamdaeVoice(7);   // attack08
    // Lamdae's cues do not stop earlier lines, so both are playing at this point and the stop has
    // to pick out the one that belongs to cue 21.
    StopLamdaeVoice(21);
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_VoiceLamdaeLaActTame01)), 0);
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_VoiceLamdaeLaActAttack08)), 1);
    // Cues outside the list stop nothing.
    StopLamdaeVoice(-1);
    // Her cues run from 0 to 27, so 28 is the first number past the end. Unlike an outside number
    // given to PlayMarinVoice, it must not silence the speaker.
    StopLamdaeVoice(28);
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_VoiceLamdaeLaActAttack08)), 1);
}

}  // namespace
