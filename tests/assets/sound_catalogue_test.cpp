// The sound catalogue on the recording kit: the naming rule and its exceptions, the sets and their counts,
// the globals two sets fill, creation on the load lists, and the shutdown release.
#include "assets/sound_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/assets/sound_catalogue_expected.h"
#include "tests/assets/sound_sets_fixture.h"

using SoundPlayer::ISoundPlayer;

namespace {

// The table pins the rule down. The stem is split at underscores, the first letter of each part is
// raised and the other letters are kept, and the parts follow "g_Se" or "g_Voice" plus the
// speaker. So "voice/asuka/asuka_hello01.wav" loses its leading "asuka" and gives "g_Voice" +
// "Asuka" + "Hello01". A stem that is nothing but the speaker's name keeps it, as "hina.wav"
// shows.
TEST(SoundGlobalName, NamesFollowFolderSpeakerAndStemWords) {
    const struct {
        const char* path;
        // An empty name means the path is refused: wrong folder or extension, a folder too many or
        // too few, or a stem with no word left in it.
        const char* name;
    } cases[] = {
        {"SE/jump.wav", "g_SeJump"},
        {"SE/jem_s.wav", "g_SeJemS"},
        {"SE/1UP.wav", "g_Se1UP"},
        {"SE/Magic_Fire_Wave.wav", "g_SeMagicFireWave"},
        {"SE/UI_Level_Up.wav", "g_SeUILevelUp"},
        {"voice/asuka/asuka_hello01.wav", "g_VoiceAsukaHello01"},
        {"voice/asuka/asuka_oo_00.wav", "g_VoiceAsukaOo00"},
        {"voice/hina/hi_mes_oo.wav", "g_VoiceHinaHiMesOo"},
        {"voice/peruno/t_use19.wav", "g_VoicePerunoTUse19"},
        {"voice/peruno/peruno_desunoo01.wav", "g_VoicePerunoDesunoo01"},
        {"voice/tenin/tenin_buy00.wav", "g_VoiceTeninBuy00"},
        // One-letter words, a word that starts with a digit, a digit suffix after an underscore.
        {"voice/peruno/t_mes_u_n.wav", "g_VoicePerunoTMesUN"},
        {"voice/asuka/asuka_u_n00.wav", "g_VoiceAsukaUN00"},
        {"voice/asuka/asuka_ku_00.wav", "g_VoiceAsukaKu00"},
        {"voice/marin/ma_act_3whutari.wav", "g_VoiceMarinMaAct3whutari"},
        {"voice/tenin/tenin_welcome00_2.wav", "g_VoiceTeninWelcome002"},
        {"voice/tsubaki/tu_mes_naruhodo_low.wav", "g_VoiceTsubakiTuMesNaruhodoLow"},
        {"SE/Misc_Water_Splash_Minor.wav", "g_SeMiscWaterSplashMinor"},
        // Only the speaker's own name is dropped from the front of a stem.
        {"voice/coela/co_act_attack01.wav", "g_VoiceCoelaCoActAttack01"},
        {"voice/hina/hina.wav", "g_VoiceHinaHina"},
        // A trailing underscore leaves an empty part, which is dropped: these two clash by the rule alone.
        {"voice/hina/hi_mes_perunochan_.wav", "g_VoiceHinaHiMesPerunochan"},
        {"voice/hina/hi_mes_perunochan.wav", "g_VoiceHinaHiMesPerunochan"},
        // Not catalogue paths.
        {"BGM/title.ogg", ""},
        {"SE/jump.ogg", ""},
        {"voice/jump.wav", ""},
        {"SE/.wav", ""},
        {"SE/_.wav", ""},
        {"voice/asuka/asuka_.wav", ""},
        {"voice/asuka/.wav", ""},
        {"SE/sub/jump.wav", ""},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all the failing rows, each
    // with its path.
    for (const auto& c : cases) EXPECT_EQ(SoundGlobalName(c.path), c.name) << c.path;
}

// (set, file, which player of the file in that set, global)
using Exception = std::tuple<eSoundSet, std::string, int, std::string>;
// The rule looks only at the path, so two players of one file, or two stems that differ by a
// trailing underscore, would get the same name. These rows settle who gets the extra "2", and it
// is not always the later one: the first "shot_m" player is g_SeShotM2 and the second g_SeShotM,
// while for "menuopen" the second has the suffix. Three rows (the second "shot_m", the second
// "Magic_Lightning_Bolt_2" and "ma_act_ikuyo_") repeat what the rule gives anyway, to show both
// halves of the pair.
const std::vector<Exception> kExceptions = {
    {eSoundSet::InGame, "SE/shot_m.wav", 0, "g_SeShotM2"},
    {eSoundSet::InGame, "SE/shot_m.wav", 1, "g_SeShotM"},
    {eSoundSet::Common, "SE/enemybullethit_s.wav", 0, "g_SeEnemybullethitS2"},
    {eSoundSet::Common, "SE/menuopen.wav", 1, "g_SeMenuopen2"},
    {eSoundSet::Common, "SE/water01.wav", 1, "g_SeWater012"},
    {eSoundSet::Common, "SE/Magic_Lightning_Bolt_2.wav", 0, "g_SeMagicLightningBolt22"},
    {eSoundSet::Common, "SE/Magic_Lightning_Bolt_2.wav", 1, "g_SeMagicLightningBolt2"},
    {eSoundSet::InGame, "voice/hina/hi_mes_perunochan_.wav", 0, "g_VoiceHinaHiMesPerunochan2"},
    {eSoundSet::InGame, "voice/tsubaki/tu_mes_ogenki_.wav", 0, "g_VoiceTsubakiTuMesOgenki2"},
    {eSoundSet::InGame, "voice/tsubaki/tu_mes_kyoumi_.wav", 0, "g_VoiceTsubakiTuMesKyoumi2"},
    {eSoundSet::Marin, "voice/marin/ma_act_ikuyo.wav", 0, "g_VoiceMarinMaActIkuyo2"},
    {eSoundSet::Marin, "voice/marin/ma_act_ikuyo_.wav", 0, "g_VoiceMarinMaActIkuyo"},
};

// Tests that walk the whole catalogue take their sets from here, so a new set has to be added or
// those tests pass it by.
std::vector<eSoundSet> AllSets() {
    return {eSoundSet::Common, eSoundSet::InGame, eSoundSet::Marin,
            eSoundSet::Aqua,   eSoundSet::Lamdae, eSoundSet::Coela};
}

// Each entry is expected to carry the rule's name unless a row of the exception table matches its
// set, path and occurrence.
TEST(SoundCatalogue, EveryGlobalFollowsTheRuleOrIsAListedException) {
    int exceptionsSeen = 0;
    for (eSoundSet set : AllSets()) {
        // Declared inside the loop so that counting starts again with each set.
        // "SE/enemybullethit_s.wav" is number 0 in both the common and the in-game set, and only
        // the common one is an exception.
        std::map<std::string, int> occurrences;
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            // A path seen for the first time is inserted with 0, and the postfix increment returns
            // the old count: the two "SE/water01.wav" entries get 0 and then 1.
            const int which = occurrences[e.Path]++;
            std::string expected = SoundGlobalName(e.Path);
            for (const Exception& x : kExceptions) {
                if (std::get<0>(x) == set && std::get<1>(x) == e.Path && std::get<2>(x) == which) {
                    expected = std::get<3>(x);
                    ++exceptionsSeen;
                }
            }
            EXPECT_EQ(e.Name, expected) << e.Path << " #" << which;
        }
    }
    // A row with a mistyped path or occurrence would match nothing and go unnoticed above.
    // Demanding as many matches as there are rows, 12 in all, exposes rows that no longer apply.
    EXPECT_EQ(exceptionsSeen, static_cast<int>(kExceptions.size()));
}

// Checks the shape of each set without the full file lists: which folders follow each other and
// how many players each has.
TEST(SoundCatalogue, SetsHoldTheirPlayersFoldersFirstToLast) {
    // (set, folder, count) in creation order.
    const std::map<eSoundSet, std::vector<std::pair<std::string, int>>> expected = {
        {eSoundSet::Common, {{"SE/", 53}, {"voice/peruno/", 128}, {"voice/tenin/", 19}}},
        {eSoundSet::InGame,
         {{"SE/", 44},
          {"voice/asuka/", 46},
          {"voice/hina/", 53},
          {"voice/tsubaki/", 65},
          {"voice/coela/", 53}}},
        {eSoundSet::Marin, {{"voice/marin/", 21}}},
        {eSoundSet::Aqua, {{"voice/aqua/", 20}}},
        {eSoundSet::Lamdae, {{"voice/lamdae/", 28}}},
        {eSoundSet::Coela, {{"voice/coela/", 19}, {"SE/", 1}}},
    };
    for (const auto& [set, runs] : expected) {
        std::vector<std::pair<std::string, int>> actual;
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            const std::string path = e.Path;
            // Cuts after the last slash and keeps it: "voice/hina/hi_mes_oo.wav" gives
            // "voice/hina/".
            const std::string folder = path.substr(0, path.rfind('/') + 1);
            // A new run starts whenever the folder differs from the previous entry's, not when it
            // is new to the set. A stray effect among the voices would therefore split a run and
            // fail, even if the totals per folder were still right.
            if (actual.empty() || actual.back().first != folder) actual.push_back({folder, 0});
            ++actual.back().second;
        }
        EXPECT_EQ(actual, runs) << static_cast<int>(set);
    }
}

// Every file of every set, in creation order, against the catalogue's own lists.
TEST(SoundCatalogue, EverySetCreatesExactlyItsListedFilesInOrder) {
    // The rows hold pointers to the expected lists, so the long vectors are not copied.
    const struct {
        eSoundSet set;
        const std::vector<expected_sounds::stFolderRun>* runs;
    } cases[] = {
        {eSoundSet::Common, &expected_sounds::kCommonSet}, {eSoundSet::InGame, &expected_sounds::kInGameSet},
        {eSoundSet::Marin, &expected_sounds::kMarinSet},   {eSoundSet::Aqua, &expected_sounds::kAquaSet},
        {eSoundSet::Lamdae, &expected_sounds::kLamdaeSet}, {eSoundSet::Coela, &expected_sounds::kCoelaSet},
    };
    size_t total = 0;
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const expected_sounds::stFolderRun& run : *c.runs) {
            for (const char* stem : run.Stems) expected.push_back(std::string(run.Folder) + stem + ".wav");
        }
        std::vector<std::string> actual;
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(c.set)) actual.push_back(e.Path);
        // Comparing whole vectors checks length, order and repeated files at once; comparing
        // sorted or unique paths would miss a swapped or lost second player.
        EXPECT_EQ(actual, expected) << static_cast<int>(c.set);
        // Adds up the expected list, not the catalogue, so the total below also guards the
        // transcription against a dropped line.
        total += expected.size();
    }
    EXPECT_EQ(total, 550u);
}

// Players outnumber globals by four because four globals are filled by two sets, which makes 550 -
// 4 = 546. Files repeated within one set do not lower the number, since each of their players has
// its own global.
TEST(SoundCatalogue, FiveHundredFiftyPlayersIn546Globals) {
    // Holds the addresses of the global pointers, not the players, so the test needs no player to
    // exist.
    std::set<ISoundPlayer**> globals;
    std::map<std::string, ISoundPlayer**> byName;
    std::map<std::string, std::string> fileOf;
    std::map<ISoundPlayer**, std::set<eSoundSet>> setsOf;
    int players = 0;
    for (eSoundSet set : AllSets()) {
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            ++players;
            globals.insert(e.Global);
            setsOf[e.Global].insert(set);
            // One name, one global, one file.
            auto [it, fresh] = byName.emplace(e.Name, e.Global);
            // emplace leaves an existing entry alone, so for a name seen before this compares the
            // new entry with the first one.
            EXPECT_EQ(it->second, e.Global) << e.Name;
            auto [fit, ffresh] = fileOf.emplace(e.Name, e.Path);
            EXPECT_EQ(fit->second, e.Path) << e.Name;
        }
    }
    EXPECT_EQ(players, 550);
    EXPECT_EQ(globals.size(), 546u);
    // Together with the count of distinct addresses this makes the pairing one to one: each name
    // has one global, and with 546 of both no two names can share one.
    EXPECT_EQ(byName.size(), 546u);
    // The globals filled by two sets: the common set's and later the in-game set's player.
    std::set<std::string> filledTwice;
    for (const auto& [name, global] : byName) {
        // Counts distinct sets, so a global used twice within a single set would not show up here;
        // the player and global counts would catch that.
        if (setsOf[global].size() > 1) {
            EXPECT_EQ(setsOf[global], (std::set<eSoundSet>{eSoundSet::Common, eSoundSet::InGame})) << name;
            filledTwice.insert(name);
        }
    }
    // "enemybullethit_s" is also in both sets but is rightly absent: the common player has the
    // global ending in "S2", so neither replaces the other.
    EXPECT_EQ(filledTwice,
              (std::set<std::string>{"g_SeStardust", "g_SeLiftOn", "g_SeCrystalbreak", "g_SeBomb"}));
}

TEST(SoundCatalogue, FirstAndLastFilesOfEachSet) {
    const struct {
        eSoundSet set;
        const char* first;
        const char* last;
    } cases[] = {
        {eSoundSet::Common, "SE/playerdamage.wav", "voice/tenin/tenin_mayoi00.wav"},
        {eSoundSet::InGame, "SE/menudecide.wav", "voice/coela/co_mes_yumenosekaide.wav"},
        {eSoundSet::Marin, "voice/marin/ma_act_3whutari.wav", "voice/marin/ma_act_yappariperuno.wav"},
        {eSoundSet::Aqua, "voice/aqua/aq_act_aquadash.wav", "voice/aqua/aq_damage_yapparitue.wav"},
        {eSoundSet::Lamdae, "voice/lamdae/la_act_attack01.wav", "voice/lamdae/la_act_ukete02.wav"},
        {eSoundSet::Coela, "voice/coela/co_act_attack01.wav", "SE/coela_gravity.wav"},
    };
    for (const auto& c : cases) {
        auto set = GetSoundCatalogueSet(c.set);
        // Has to stop the test, because front() and back() on an empty range are undefined.
        ASSERT_FALSE(set.empty());
        EXPECT_STREQ(set.front().Path, c.first);
        EXPECT_STREQ(set.back().Path, c.last);
    }
    // Values that name no set must give an empty range rather than reach outside the table.
    EXPECT_TRUE(GetSoundCatalogueSet(static_cast<eSoundSet>(6)).empty());
    EXPECT_TRUE(GetSoundCatalogueSet(static_cast<eSoundSet>(-1)).empty());
}

// Follows the common set from the recorded load calls to the finished players and their groups.
TEST_F(SoundSetsTest, CreatingASetLoadsEachFileIntoMemoryInOrderIntoItsGroupAndList) {
    CreateCommonSoundPlayers(commonList);
    auto set = GetSoundCatalogueSet(eSoundSet::Common);
    // Each entry, repeated files included, must have put one player on the list the caller passed
    // in.
    ASSERT_EQ(commonList.Size(), set.size());
    std::vector<std::string> loaded;
    for (const reckit::SoundCall& c : reckit::Sound().calls) {
        if (c.what != "load") continue;
        EXPECT_EQ(c.value, kit::SoundLoadMemory);
        // The recorded call has only a handle, so the path is looked up from it. Keeping the calls
        // in the order they were made lets the comparison below prove the load order.
        loaded.push_back(reckit::FindSound(c.handle)->path);
    }
    std::vector<std::string> paths;
    for (const stSoundCatalogueEntry& e : set) paths.push_back(e.Path);
    EXPECT_EQ(loaded, paths);
    // Background loading must still be switched on once the set has been created.
    EXPECT_EQ(GetAsyncLoadEnabled(), 1);
    for (const stSoundCatalogueEntry& e : set) {
        ISoundPlayer* p = *e.Global;
        // ASSERT ends the test here, before the lines below would call through a null pointer.
        ASSERT_NE(p, nullptr) << e.Name;
        EXPECT_FALSE(p->IsNull());
        EXPECT_EQ(p->GetLoadState(), 1) << "loads in the background";
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // Every other path of the set is a voice.
        const bool effect = std::string(e.Path).rfind("SE/", 0) == 0;
        EXPECT_EQ(g_SePlayerGroup->Contains(p), effect) << e.Name;
        // Checked with the opposite value, so a player that sits in both groups or in neither
        // fails.
        EXPECT_EQ(g_VoicePlayerGroup->Contains(p), !effect) << e.Name;
    }
    EXPECT_EQ(g_SePlayerGroup->GetMemberCount(), 53u);
    // The 128 "peruno" and 19 "tenin" voices.
    EXPECT_EQ(g_VoicePlayerGroup->GetMemberCount(), 147u);
    // Other sets' globals stay null.
    EXPECT_EQ(g_SeMenudecide, nullptr);
    EXPECT_EQ(g_VoiceAsukaHello01, nullptr);
    EXPECT_EQ(g_SeCoelaGravity, nullptr);
}

// The catalogue lists this set as one run of 20, but two functions create it: the first makes the
// 19 voices, the second adds the effect. Between the two calls g_SeCoelaGravity is still null, so
// code that runs then must not use it.
TEST_F(SoundSetsTest, CoelaSetIsCreatedInTwoSteps) {
    CreateCoelaVoicePlayers(voiceList);
    EXPECT_EQ(voiceList.Size(), 19u);
    EXPECT_NE(g_VoiceCoelaCoActMagic04, nullptr);
    EXPECT_EQ(g_SeCoelaGravity, nullptr);
    CreateCoelaSoundPlayers(voiceList);
    EXPECT_EQ(voiceList.Size(), 20u);
    ASSERT_NE(g_SeCoelaGravity, nullptr);
    EXPECT_EQ(PathOf(g_SeCoelaGravity), "SE/coela_gravity.wav");
    EXPECT_TRUE(g_SePlayerGroup->Contains(g_SeCoelaGravity));
}

TEST_F(SoundSetsTest, TwoPlayersOfOneFilePlayIndependently) {
    CreateCommonSoundPlayers(commonList);
    // Separate handles are what makes the rest possible; with a shared handle, stopping or turning
    // down one player would change the other as well.
    ASSERT_NE(HandleOf(g_SeMenuopen), HandleOf(g_SeMenuopen2));
    EXPECT_EQ(PathOf(g_SeMenuopen), "SE/menuopen.wav");
    EXPECT_EQ(PathOf(g_SeMenuopen2), "SE/menuopen.wav");
    g_SeMenuopen->Play();
    g_SeMenuopen2->Play();
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_SeMenuopen)), 1);
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_SeMenuopen2)), 1);
    // Only the first player is stopped, and the second must go on playing.
    g_SeMenuopen->Stop();
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_SeMenuopen)), 0);
    EXPECT_EQ(CheckSoundHandlePlaying(HandleOf(g_SeMenuopen2)), 1);
    g_SeMenuopen2->SetVolume(0.5f);
    // Half of the full 255 is 127.5, and the fraction is cut off. The player that was not touched
    // stays at 255.
    EXPECT_EQ(reckit::FindSound(HandleOf(g_SeMenuopen2))->volume, 127);
    EXPECT_EQ(reckit::FindSound(HandleOf(g_SeMenuopen))->volume, 255);
}

TEST_F(SoundSetsTest, InGameSetTakesOverTheFourSharedGlobals) {
    CreateCommonSoundPlayers(commonList);
    // Saved before the in-game set is created, because that overwrites the global and this copy is
    // then the only direct way to the common player.
    ISoundPlayer* commonBomb = g_SeBomb;
    ASSERT_NE(commonBomb, nullptr);
    EXPECT_EQ(PathOf(commonBomb), "SE/bomb.wav");
    CreateInGameSoundPlayers(voiceList);
    ASSERT_NE(g_SeBomb, commonBomb);
    EXPECT_EQ(PathOf(g_SeBomb), "SE/bomb.wav");
    // The common player stays alive in its group, no longer reachable through the global.
    EXPECT_TRUE(g_SePlayerGroup->Contains(commonBomb));
    EXPECT_NE(std::find(g_SoundPlayers.begin(), g_SoundPlayers.end(), commonBomb), g_SoundPlayers.end());
    // Two different files, two players.
    EXPECT_EQ(PathOf(g_VoiceTsubakiTuMesHonoo), "voice/tsubaki/tu_mes_honoo.wav");
    EXPECT_EQ(PathOf(g_VoiceTsubakiTuActHonoo), "voice/tsubaki/tu_act_honoo.wav");
    EXPECT_EQ(PathOf(g_VoiceTsubakiTuMesKaze), "voice/tsubaki/tu_mes_kaze.wav");
    EXPECT_EQ(PathOf(g_VoiceTsubakiTuActKaze), "voice/tsubaki/tu_act_kaze.wav");
    // Adds up to 97 with nothing taken off for the four shared globals: a replaced player loses
    // its global but not its place in the group.
    EXPECT_EQ(g_SePlayerGroup->GetMemberCount(), 53u + 44u);
}

TEST_F(SoundSetsTest, WithSoundOffEveryGlobalHoldsASilentPlayer) {
    // Must come before any set is created, since creation decides whether a player is real or
    // silent.
    g_SoundEnabled = false;
    std::set<ISoundPlayer*> made;  // null players belong to no list: freed at the end
    // The ASSERT inside works because the lambda returns void, but it leaves only the lambda, not
    // the test. Gathering into a std::set lets the same set be collected twice without a player
    // being released twice.
    auto collect = [&made](eSoundSet set) {
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            ASSERT_NE(*e.Global, nullptr) << e.Name;
            EXPECT_TRUE((*e.Global)->IsNull());
            made.insert(*e.Global);
        }
    };
    CreateCommonSoundPlayers(commonList);
    // Has to run before the in-game set is created. That set overwrites four common globals, and
    // their silent players could not be found afterwards to be freed.
    collect(eSoundSet::Common);
    CreateInGameSoundPlayers(voiceList);
    CreateMarinVoicePlayers(voiceList);
    CreateAquaVoicePlayers(voiceList);
    CreateLamdaeVoicePlayers(voiceList);
    CreateCoelaVoicePlayers(voiceList);
    CreateCoelaSoundPlayers(voiceList);
    // Takes in all the sets, the common one again; its four shared globals now hold the in-game
    // players.
    for (eSoundSet set : AllSets()) collect(set);
    g_SeJump->Play();
    g_VoiceAsukaHello01->Play();
    EXPECT_TRUE(CallHandles("play").empty());
    // Silent players are not put on a load list, so after 200 of them the list is still empty.
    EXPECT_TRUE(commonList.Empty());
    // With sound off, silence is the wanted result, so no file may be logged as missing.
    for (const std::string& line : reckit::Core().log)
        EXPECT_NE(line.rfind("sounds: missing", 0), 0u) << line;
    for (ISoundPlayer* p : made) p->Release();
    // After the releases the globals still point at freed players, so they are cleared before
    // anything else can look at them.
    NullAllGlobals();
}

TEST_F(SoundSetsTest, AMissingFileGivesASilentPlayerAndALogLine) {
    // The file has to be marked as missing before the set is created, because that is when it is
    // loaded.
    reckit::Sound().missingFiles.insert("SE/jump.wav");
    CreateCommonSoundPlayers(commonList);
    ASSERT_NE(g_SeJump, nullptr);
    EXPECT_TRUE(g_SeJump->IsNull());
    g_SeJump->Play();
    EXPECT_TRUE(CallHandles("play").empty());
    EXPECT_EQ(commonList.Size(), 199u);
    const auto& log = reckit::Core().log;
    EXPECT_NE(std::find(log.begin(), log.end(), "sounds: missing SE/jump.wav"), log.end());
    // The summary still counts 200 players, the silent one among them, and gives the missing files
    // separately.
    EXPECT_NE(std::find(log.begin(), log.end(), "sounds: common set: 200 players, 1 missing"), log.end());
    // No list holds the silent player, so the test frees it and clears the global itself.
    g_SeJump->Release();
    g_SeJump = nullptr;
}

// Shutdown works through the globals, so a player that no global reaches any more is not released.
// The test separates what must go from what stays and checks that the ones left behind can outlive
// the groups.
TEST_F(SoundSetsTest, ShutdownReleasesTheEffectsMusicAndGroupsAndLeavesNoPlayerOnADeletedGroup) {
    CreateAllSets();
    // Handles are noted while the players exist; after shutdown the globals are null and only the
    // numbers can show that the sounds are really gone.
    const int bombHandle = HandleOf(g_SeBomb);
    const int menuopenHandle = HandleOf(g_SeMenuopen2);
    g_BgmStream = LoadSoundPlayer("BGM/title.ogg", nullptr, true);
    const int streamHandle = HandleOf(g_BgmStream);
    g_BgmPlayer.AddLayer(LoadSoundPlayer("BGM/world01.ogg", nullptr, true));
    const int layerHandle = HandleOf(g_BgmPlayer.Layers[0]);
    // Players that stay: the voices, the coela effect, and the common bomb the in-game set replaced.
    std::vector<ISoundPlayer*> survivors = {g_VoiceAsukaHello01, g_VoicePerunoTCheckpoint,
                                            g_VoiceMarinMaActYaa, g_SeCoelaGravity};
    // The count is taken after the two music players are made, so they are part of the difference:
    // 97 effects less the 4 replaced ones is 93, and the music makes it 95.
    const size_t aliveBefore = g_SoundPlayers.size();

    ReleaseAllSoundPlayers();

    for (eSoundSet set : {eSoundSet::Common, eSoundSet::InGame}) {
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            // In these two sets the effects must be gone and their globals null, while the voices
            // keep their players.
            if (std::string(e.Path).rfind("SE/", 0) == 0) {
                EXPECT_EQ(*e.Global, nullptr) << e.Name;
            } else {
                EXPECT_NE(*e.Global, nullptr) << e.Name;
            }
        }
    }
    // The coela effect is left alone although it lies in "SE/" and was in the effect group.
    EXPECT_NE(g_SeCoelaGravity, nullptr);
    for (int h : {bombHandle, menuopenHandle, streamHandle, layerHandle})
        EXPECT_EQ(reckit::FindSound(h), nullptr);
    EXPECT_EQ(g_BgmStream, nullptr);
    EXPECT_TRUE(g_BgmPlayer.Layers.empty());
    EXPECT_EQ(g_SePlayerGroup, nullptr);
    EXPECT_EQ(g_VoicePlayerGroup, nullptr);
    // 53 + 44 - 4 common effects released, 4 replaced common ones kept; the two music players.
    EXPECT_EQ(aliveBefore - g_SoundPlayers.size(), 93u + 2u);
    // Every survivor has left its deleted group and can still be destroyed (the sanitizer watches this).
    for (ISoundPlayer* p : g_SoundPlayers) {
        // The list holds the interface type, and the group getter is reached through CSound. A
        // null result would mean that something other than a real player is on the list.
        auto* member = dynamic_cast<SoundPlayer::CSound*>(p);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->GetGroupe(), nullptr);
    }
    // Walks its own vector because Release takes players off g_SoundPlayers, which would upset a
    // loop over that list. Playing and then releasing would touch a stale group pointer if one
    // were left.
    for (ISoundPlayer* p : survivors) {
        p->Play();
        p->Release();
    }
}

// Only the common set exists here, so the globals of the other sets are null and shutdown must
// step over them.
TEST_F(SoundSetsTest, ShutdownBeforeTheStageSelectSkipsTheSetsNeverCreated) {
    CreateCommonSoundPlayers(commonList);
    const size_t aliveBefore = g_SoundPlayers.size();
    ReleaseAllSoundPlayers();
    // All 53 effects go this time: no in-game set has taken over a global, so none is out of
    // reach.
    EXPECT_EQ(aliveBefore - g_SoundPlayers.size(), 53u);
    EXPECT_EQ(g_SeJump, nullptr);
    EXPECT_EQ(g_SeMenudecide, nullptr);
    EXPECT_NE(g_VoicePerunoTCheckpoint, nullptr);
    EXPECT_EQ(g_SePlayerGroup, nullptr);
    // A second call (nothing left) does nothing.
    ReleaseAllSoundPlayers();
    // The difference is still 53 after the second call, which finds the effect globals and the
    // groups already null.
    EXPECT_EQ(aliveBefore - g_SoundPlayers.size(), 53u);
}

}  // namespace
