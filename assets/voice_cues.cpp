// Voice cues and the sound-effect cooldown: the speakers' line lists, the cooldown table and the functions
// that play through them.
#include "assets/voice_cues.h"

#include <span>

#include "assets/sound_catalogue.h"

using SoundPlayer::ISoundPlayer;

// Turns the small integer ids used by callers into calls on the sound players held in globals.
// Voices go from a free function through g_SoundCue to PlayLine or StopLine with the speaker's
// list, where the position in the list is the cue. Sound effects go through g_SoundCooldown, which
// finds the player in kCooldownRows and keeps a counter per id so that the same id can't play
// again too soon. The tables hold addresses of the globals, so players created later are picked up
// without touching the tables. The counters fall only through CountDown or a write through
// operator[], so CountDown has to be called regularly for a played id to become ready again.
cSoundCooldown g_SoundCooldown;
// The voice methods below read no member of this object: their inputs are the constant lists and
// the player globals. Unlike the sound effects, voices therefore have no cooldown, and repeating a
// cue calls Play again each time.
cSoundCue g_SoundCue;

namespace {

// One row per cooldown id, the id being the row's index. The double pointer gives two separate
// kinds of null: a null Player means the id has no sound at all, while a null global behind a
// valid Player means the sound has not been created yet and may work later.
struct stCooldownRow {
    ISoundPlayer** Player;  // the global, read when the id plays; null for an id that plays nothing
    // Measured in CountDown calls, since each call takes one off a positive counter. It amounts to
    // frames as long as CountDown runs once per frame.
    int Frames;             // added to the counter by a play
};

// voice/asuka/, cues 0-45
ISoundPlayer** const kAsukaLines[] = {
    &g_VoiceAsukaHello01,       // 0
    &g_VoiceAsukaFight00,       // 1
    &g_VoiceAsukaGenki01,       // 2
    &g_VoiceAsukaIikanji00,     // 3
    &g_VoiceAsukaGanbatte00,    // 4
    &g_VoiceAsukaOkke00,        // 5
    &g_VoiceAsukaOtukare00,     // 6
    &g_VoiceAsukaCheck00,       // 7
    &g_VoiceAsukaTanosiine00,   // 8
    &g_VoiceAsukaHouhou00,      // 9
    &g_VoiceAsukaJump00,        // 10
    &g_VoiceAsukaKakkoii00,     // 11
    &g_VoiceAsukaBall00,        // 12
    &g_VoiceAsukaYarunee00,     // 13
    &g_VoiceAsukaOyogitai00,    // 14
    &g_VoiceAsukaAdvice00,      // 15
    &g_VoiceAsukaAtusou00,      // 16
    &g_VoiceAsukaAbunai00,      // 17
    &g_VoiceAsukaKiotukete00,   // 18
    &g_VoiceAsukaYattemiyo00,   // 19
    &g_VoiceAsukaKankou00,      // 20
    &g_VoiceAsukaOo00,          // 21
    &g_VoiceAsukaUnun00,        // 22
    &g_VoiceAsukaHuhu00,        // 23
    &g_VoiceAsukaIkeike00,      // 24
    &g_VoiceAsukaMumumu00,      // 25
    &g_VoiceAsukaNanka00,       // 26
    &g_VoiceAsukaUN00,          // 27
    &g_VoiceAsukaSugoi00,       // 28
    &g_VoiceAsukaDaishouri00,   // 29
    &g_VoiceAsukaGood00,        // 30
    &g_VoiceAsukaNiceplay00,    // 31
    &g_VoiceAsukaDokidoki00,    // 32
    &g_VoiceAsukaKu00,          // 33
    &g_VoiceAsukaPerunochan00,  // 34
    &g_VoiceAsukaDonmai00,      // 35
    &g_VoiceAsukaOsii00,        // 36
    &g_VoiceAsukaNakanaka00,    // 37
    &g_VoiceAsukaGanbatte01,    // 38
    &g_VoiceAsukaKirikae00,     // 39
    &g_VoiceAsukaOtukare01,     // 40
    &g_VoiceAsukaMatane00,      // 41
    &g_VoiceAsukaChuui00,       // 42
    &g_VoiceAsukaIkeike01,      // 43
    &g_VoiceAsukaShoot00,       // 44
    &g_VoiceAsukaShuuchuu00,    // 45
};

// voice/tsubaki/, cues 0-64
ISoundPlayer** const kTsubakiLines[] = {
    &g_VoiceTsubakiTuMesPerunosenpai2,     // 0
    &g_VoiceTsubakiTuMesPerunosenpai,      // 1
    &g_VoiceTsubakiTuMesKouun,             // 2
    &g_VoiceTsubakiTuMesOgenki,            // 3
    &g_VoiceTsubakiTuMesOgenki2,           // 4
    &g_VoiceTsubakiTuMesKyoumi,            // 5
    &g_VoiceTsubakiTuMesKyoumi2,           // 6
    &g_VoiceTsubakiTuMesGanbate,           // 7
    &g_VoiceTsubakiTuMesGanbate2,          // 8
    &g_VoiceTsubakiTuMesKiken,             // 9
    &g_VoiceTsubakiTuMesKiken2,            // 10
    &g_VoiceTsubakiTuMesHai,               // 11
    &g_VoiceTsubakiTuMesHai2,              // 12
    &g_VoiceTsubakiTuMesNaruhodo,          // 13
    &g_VoiceTsubakiTuMesNaruhodoLow,       // 14
    &g_VoiceTsubakiTuMesUranai,            // 15
    &g_VoiceTsubakiTuMesUranaiLow,         // 16
    &g_VoiceTsubakiTuMesHonoo,             // 17
    &g_VoiceTsubakiTuMesKaze,              // 18
    &g_VoiceTsubakiTuMesChuukan,           // 19
    &g_VoiceTsubakiTuMesYokatta,           // 20
    &g_VoiceTsubakiTuMesKonobamen,         // 21
    &g_VoiceTsubakiTuMesSuieiha,           // 22
    &g_VoiceTsubakiTuMesTekishuu,          // 23
    &g_VoiceTsubakiTuMesKiwotukete,        // 24
    &g_VoiceTsubakiTuMesTumetaimizu,       // 25
    &g_VoiceTsubakiTuMesMahou,             // 26
    &g_VoiceTsubakiTuMesMametisiki,        // 27
    &g_VoiceTsubakiTuMesAkogare,           // 28
    &g_VoiceTsubakiTuMesNandaka,           // 29
    &g_VoiceTsubakiTuMesHuhu,              // 30
    &g_VoiceTsubakiTuMesKoreha,            // 31
    &g_VoiceTsubakiTuMesHusiginatikara,    // 32
    &g_VoiceTsubakiTuMesOinori,            // 33
    &g_VoiceTsubakiTuMesNanika,            // 34
    &g_VoiceTsubakiTuMesHumu,              // 35
    &g_VoiceTsubakiTuMesAnakanaka,         // 36
    &g_VoiceTsubakiTuMesSasuga,            // 37
    &g_VoiceTsubakiTuMesSasuga2,           // 38
    &g_VoiceTsubakiTuMesGood,              // 39
    &g_VoiceTsubakiTuMesSuteki,            // 40
    &g_VoiceTsubakiTuMesMakenai,           // 41
    &g_VoiceTsubakiTuMesMakenai2,          // 42
    &g_VoiceTsubakiTuMesMurisinaide,       // 43
    &g_VoiceTsubakiTuMesOuen,              // 44
    &g_VoiceTsubakiTuMesTugikoso,          // 45
    &g_VoiceTsubakiTuMesSenpainara,        // 46
    &g_VoiceTsubakiTuMesTaihendesune,      // 47
    &g_VoiceTsubakiTuMesOtukare,           // 48
    &g_VoiceTsubakiTuMesMataoai,           // 49
    &g_VoiceTsubakiTuMesKeikaiwo,          // 50
    &g_VoiceTsubakiTuMesNanikayuukou,      // 51
    &g_VoiceTsubakiTuMesYattesimaimashou,  // 52
    &g_VoiceTsubakiTuMesYudan,             // 53
    &g_VoiceTsubakiTuMesDokidoki,          // 54
    &g_VoiceTsubakiTuMesUu,                // 55
    &g_VoiceTsubakiTuActAjiwai,            // 56
    &g_VoiceTsubakiTuActYamino,            // 57
    &g_VoiceTsubakiTuActSabaki,            // 58
    &g_VoiceTsubakiTuActHonoo,             // 59
    &g_VoiceTsubakiTuActHubuki,            // 60
    &g_VoiceTsubakiTuActIkaduti,           // 61
    &g_VoiceTsubakiTuActKaze,              // 62
    &g_VoiceTsubakiTuActMaiodorei,         // 63
    &g_VoiceTsubakiTuActMaiodore2,         // 64
};

// voice/hina/, cues 0-52
ISoundPlayer** const kHinaLines[] = {
    &g_VoiceHinaHiMesPerunochan,      // 0
    &g_VoiceHinaHiMesMosimosi,        // 1
    &g_VoiceHinaHiMesIsshoni,         // 2
    &g_VoiceHinaHiMesUmiha,           // 3
    &g_VoiceHinaHiMesKimoti,          // 4
    &g_VoiceHinaHiMesGanba,           // 5
    &g_VoiceHinaHiMesYatemiyo,        // 6
    &g_VoiceHinaHiMesHusigina,        // 7
    &g_VoiceHinaHiMesSuteki,          // 8
    &g_VoiceHinaHiMesIikanji,         // 9
    &g_VoiceHinaHiMesWawa,            // 10
    &g_VoiceHinaHiMesOo,              // 11
    &g_VoiceHinaHiMesOmisedayo,       // 12
    &g_VoiceHinaHiMesGo,              // 13
    &g_VoiceHinaHiMesIikoto,          // 14
    &g_VoiceHinaHiMesUmaku,           // 15
    &g_VoiceHinaHiMesSugoi,           // 16
    &g_VoiceHinaHiMesHitoansin,       // 17
    &g_VoiceHinaHiMesCheck,           // 18
    &g_VoiceHinaHiMesKirei,           // 19
    &g_VoiceHinaHiMesSamusou,         // 20
    &g_VoiceHinaHiMesOhimesama,       // 21
    &g_VoiceHinaHiMesDenpa,           // 22
    &g_VoiceHinaHiMesNandaka,         // 23
    &g_VoiceHinaHiMesIinaa,           // 24
    &g_VoiceHinaHiMesPerunochan2,     // 25
    &g_VoiceHinaHiMesYokatta,         // 26
    &g_VoiceHinaHiMesHuhu,            // 27
    &g_VoiceHinaHiMesGanbatte,        // 28
    &g_VoiceHinaHiMesDaijoubu,        // 29
    &g_VoiceHinaHiMesOyasumi,         // 30
    &g_VoiceHinaHiMesTasukeni,        // 31
    &g_VoiceHinaHiMesMurisicha,       // 32
    &g_VoiceHinaHiMesTaihen,          // 33
    &g_VoiceHinaHiMesYattane,         // 34
    &g_VoiceHinaHiMesIizo,            // 35
    &g_VoiceHinaHiMesKirakira,        // 36
    &g_VoiceHinaHiMesHakushu,         // 37
    &g_VoiceHinaHiMesHumuhumu,        // 38
    &g_VoiceHinaHiMesMuzukasii,       // 39
    &g_VoiceHinaHiMesNandaro,         // 40
    &g_VoiceHinaHiMesMahouwo,         // 41
    &g_VoiceHinaHiMesDokidoki,        // 42
    &g_VoiceHinaHiMesHarahara,        // 43
    &g_VoiceHinaHiMesMatane,          // 44
    &g_VoiceHinaHiMesBaibai,          // 45
    &g_VoiceHinaHiMesYacchae,         // 46
    &g_VoiceHinaHiMesKowasou,         // 47
    &g_VoiceHinaHiMesTatakai,         // 48
    &g_VoiceHinaHiMesPerunochannara,  // 49
    &g_VoiceHinaHiMesOuen,            // 50
    &g_VoiceHinaHiMesKiwotukete,      // 51
    &g_VoiceHinaHiMesHurehure,        // 52
};

// voice/aqua/, cues 0-19, stops every line first
ISoundPlayer** const kAquaLines[] = {
    &g_VoiceAquaAqActAquadash,        // 0
    &g_VoiceAquaAqActAquajump,        // 1
    &g_VoiceAquaAqActAquapunch,       // 2
    &g_VoiceAquaAqActAquaspecial,     // 3
    &g_VoiceAquaAqActBody01,          // 4
    &g_VoiceAquaAqActBody02,          // 5
    &g_VoiceAquaAqActDeya,            // 6
    &g_VoiceAquaAqActHu,              // 7
    &g_VoiceAquaAqActHutariissho,     // 8
    &g_VoiceAquaAqActIkuze,           // 9
    &g_VoiceAquaAqActMarinikuze,      // 10
    &g_VoiceAquaAqActRenzoku,         // 11
    &g_VoiceAquaAqActSokoda,          // 12
    &g_VoiceAquaAqDamageKurakura,     // 13
    &g_VoiceAquaAqDamageMairimasita,  // 14
    &g_VoiceAquaAqDamageNani,         // 15
    &g_VoiceAquaAqDamageOmosire,      // 16
    &g_VoiceAquaAqDamageTuyoina,      // 17
    &g_VoiceAquaAqDamageYabai,        // 18
    &g_VoiceAquaAqDamageYapparitue,   // 19
};

// voice/marin/, cues 0-20, stops every line first
ISoundPlayer** const kMarinLines[] = {
    &g_VoiceMarinMaAct3whutari,       // 0
    &g_VoiceMarinMaAct3wikuyoaqua,    // 1
    &g_VoiceMarinMaActAitata,         // 2
    &g_VoiceMarinMaActAwaawa,         // 3
    &g_VoiceMarinMaActEei,            // 4
    &g_VoiceMarinMaActHarenochi,      // 5
    &g_VoiceMarinMaActHutarinara,     // 6
    &g_VoiceMarinMaActIkuyo2,         // 7
    &g_VoiceMarinMaActIkuyo,          // 8
    &g_VoiceMarinMaActKazeni,         // 9
    &g_VoiceMarinMaActKyuukei,        // 10
    &g_VoiceMarinMaActKyuukei2,       // 11
    &g_VoiceMarinMaActMinna,          // 12
    &g_VoiceMarinMaActParasor,        // 13
    &g_VoiceMarinMaActParasor2,       // 14
    &g_VoiceMarinMaActPiyopiyo,       // 15
    &g_VoiceMarinMaActTettai,         // 16
    &g_VoiceMarinMaActTijounohito,    // 17
    &g_VoiceMarinMaActUekarakuruyo,   // 18
    &g_VoiceMarinMaActYaa,            // 19
    &g_VoiceMarinMaActYappariperuno,  // 20
};

// voice/lamdae/, cues 0-27
ISoundPlayer** const kLamdaeLines[] = {
    &g_VoiceLamdaeLaActAttack01,       // 0
    &g_VoiceLamdaeLaActAttack02,       // 1
    &g_VoiceLamdaeLaActAttack03,       // 2
    &g_VoiceLamdaeLaActAttack04,       // 3
    &g_VoiceLamdaeLaActAttack05,       // 4
    &g_VoiceLamdaeLaActAttack06,       // 5
    &g_VoiceLamdaeLaActAttack07,       // 6
    &g_VoiceLamdaeLaActAttack08,       // 7
    &g_VoiceLamdaeLaActHyouga01,       // 8
    &g_VoiceLamdaeLaActHyouga02,       // 9
    &g_VoiceLamdaeLaActIitatakai01,    // 10
    &g_VoiceLamdaeLaActItetuku01,      // 11
    &g_VoiceLamdaeLaActKagen01,        // 12
    &g_VoiceLamdaeLaActKagen02,        // 13
    &g_VoiceLamdaeLaActKituina01,      // 14
    &g_VoiceLamdaeLaActKoori01,        // 15
    &g_VoiceLamdaeLaActKoorinotate01,  // 16
    &g_VoiceLamdaeLaActMadada01,       // 17
    &g_VoiceLamdaeLaActMakeda01,       // 18
    &g_VoiceLamdaeLaActNakanaka01,     // 19
    &g_VoiceLamdaeLaActNogare01,       // 20
    &g_VoiceLamdaeLaActTame01,         // 21
    &g_VoiceLamdaeLaActTame02,         // 22
    &g_VoiceLamdaeLaActTkorehodo01,    // 23
    &g_VoiceLamdaeLaActTotugeki01,     // 24
    &g_VoiceLamdaeLaActTotugeki02,     // 25
    &g_VoiceLamdaeLaActUkete01,        // 26
    &g_VoiceLamdaeLaActUkete02,        // 27
};

// voice/coela/, cues 0-71
ISoundPlayer** const kCoelaLines[] = {
    &g_VoiceCoelaCoActAttack01,        // 0
    &g_VoiceCoelaCoActAttack02,        // 1
    &g_VoiceCoelaCoActAttack03,        // 2
    &g_VoiceCoelaCoActAttack04,        // 3
    &g_VoiceCoelaCoActDamage01,        // 4
    &g_VoiceCoelaCoActDamage02,        // 5
    &g_VoiceCoelaCoActDamage03,        // 6
    &g_VoiceCoelaCoActDamage04,        // 7
    &g_VoiceCoelaCoActDefeat01,        // 8
    &g_VoiceCoelaCoActEishou01,        // 9
    &g_VoiceCoelaCoActEishou02,        // 10
    &g_VoiceCoelaCoActEishou03,        // 11
    &g_VoiceCoelaCoActEishou04,        // 12
    &g_VoiceCoelaCoActEishou05,        // 13
    &g_VoiceCoelaCoActEishou06,        // 14
    &g_VoiceCoelaCoActMagic01,         // 15
    &g_VoiceCoelaCoActMagic02,         // 16
    &g_VoiceCoelaCoActMagic03,         // 17
    &g_VoiceCoelaCoActMagic04,         // 18
    &g_VoiceCoelaCoMesAoyasasii,       // 19
    &g_VoiceCoelaCoMesAraara,          // 20
    &g_VoiceCoelaCoMesAratanamitiwo,   // 21
    &g_VoiceCoelaCoMesArigatou,        // 22
    &g_VoiceCoelaCoMesAyoukoso,        // 23
    &g_VoiceCoelaCoMesBattiri,         // 24
    &g_VoiceCoelaCoMesDaijoubu,        // 25
    &g_VoiceCoelaCoMesDokidoki,        // 26
    &g_VoiceCoelaCoMesEeto,            // 27
    &g_VoiceCoelaCoMesFight,           // 28
    &g_VoiceCoelaCoMesGogo,            // 29
    &g_VoiceCoelaCoMesGomuri,          // 30
    &g_VoiceCoelaCoMesHai,             // 31
    &g_VoiceCoelaCoMesHotto,           // 32
    &g_VoiceCoelaCoMesHuhu,            // 33
    &g_VoiceCoelaCoMesHusigi,          // 34
    &g_VoiceCoelaCoMesKinchou,         // 35
    &g_VoiceCoelaCoMesKininaru,        // 36
    &g_VoiceCoelaCoMesKohon,           // 37
    &g_VoiceCoelaCoMesKonomonha,       // 38
    &g_VoiceCoelaCoMesKyuukei,         // 39
    &g_VoiceCoelaCoMesMakenaide,       // 40
    &g_VoiceCoelaCoMesMataaraatmete,   // 41
    &g_VoiceCoelaCoMesMousiwake,       // 42
    &g_VoiceCoelaCoMesNagainode,       // 43
    &g_VoiceCoelaCoMesNamaeha,         // 44
    &g_VoiceCoelaCoMesNihhihi,         // 45
    &g_VoiceCoelaCoMesNikoniko,        // 46
    &g_VoiceCoelaCoMesNiyoniyo,        // 47
    &g_VoiceCoelaCoMesOinori,          // 48
    &g_VoiceCoelaCoMesOkiwotukete,     // 49
    &g_VoiceCoelaCoMesOsusumeha,       // 50
    &g_VoiceCoelaCoMesOsusumikudasai,  // 51
    &g_VoiceCoelaCoMesOtukare,         // 52
    &g_VoiceCoelaCoMesOtuyoi,          // 53
    &g_VoiceCoelaCoMesSassuga,         // 54
    &g_VoiceCoelaCoMesSinrai,          // 55
    &g_VoiceCoelaCoMesSounano,         // 56
    &g_VoiceCoelaCoMesSousitai,        // 57
    &g_VoiceCoelaCoMesSutekidesu,      // 58
    &g_VoiceCoelaCoMesTanosimi,        // 59
    &g_VoiceCoelaCoMesTasukeni,        // 60
    &g_VoiceCoelaCoMesTikara,          // 61
    &g_VoiceCoelaCoMesPerunosan,       // 62
    &g_VoiceCoelaCoMesTunagariga,      // 63
    &g_VoiceCoelaCoMesUdewano,         // 64
    &g_VoiceCoelaCoMesWawa,            // 65
    &g_VoiceCoelaCoMesYokatta,         // 66
    &g_VoiceCoelaCoMesYookoso,         // 67
    &g_VoiceCoelaCoMesYorosiku,        // 68
    &g_VoiceCoelaCoMesYoyoyo,          // 69
    &g_VoiceCoelaCoMesYumede,          // 70
    &g_VoiceCoelaCoMesYumenosekaide,   // 71
};

// voice/tenin/, cues 0-18, stops every line first
ISoundPlayer** const kShopClerkLines[] = {
    &g_VoiceTeninWelcome00,   // 0
    &g_VoiceTeninWelcome01,   // 1
    &g_VoiceTeninWelcome002,  // 2
    &g_VoiceTeninWelcome02,   // 3
    &g_VoiceTeninWelcome042,  // 4
    &g_VoiceTeninThankyou00,  // 5
    &g_VoiceTeninThankyou01,  // 6
    &g_VoiceTeninThankyou02,  // 7
    &g_VoiceTeninBuy00,       // 8
    &g_VoiceTeninBuy01,       // 9
    &g_VoiceTeninBuy02,       // 10
    &g_VoiceTeninBuy03,       // 11
    &g_VoiceTeninNomoney,     // 12
    &g_VoiceTeninNomoney01,   // 13
    &g_VoiceTeninNomoney012,  // 14
    &g_VoiceTeninMaxhp,       // 15
    &g_VoiceTeninImomax,      // 16
    &g_VoiceTeninSoldout00,   // 17
    &g_VoiceTeninMayoi00,     // 18
};

// Cooldown ids: the player and the frames a play adds; ids without a player play nothing.
const stCooldownRow kCooldownRows[kSoundCooldownCount] = {
    {&g_SeShotS, 5},                 // 0 "SE/shot_s.wav"
    {&g_SeShotM2, 5},                // 1 "SE/shot_m.wav"
    {&g_SeShotM, 5},                 // 2 "SE/shot_m.wav"
    {&g_SeEnemybullethitMuteki, 3},  // 3 "SE/enemybullethit_muteki.wav"
    {&g_SeEnemybullethitS, 3},       // 4 "SE/enemybullethit_s.wav"
    {&g_SeEnemybullethitM, 3},       // 5 "SE/enemybullethit_m.wav"
    {&g_SePlayershotS, 5},           // 6 "SE/playershot_s.wav"
    {nullptr, 0},                    // 7
    {&g_SeTueswing, 3},              // 8 "SE/tueswing.wav"
    {&g_SeTuepoko, 3},               // 9 "SE/tuepoko.wav"
    {&g_SeMagicget, 3},              // 10 "SE/magicget.wav"
    {&g_SeEnemydeadS, 5},            // 11 "SE/enemydead_s.wav"
    {&g_SeBossdamage, 3},            // 12 "SE/bossdamage.wav"
    {&g_SeEnemybullethitS2, 3},      // 13 "SE/enemybullethit_s.wav"
    {&g_SeJemS, 3},                  // 14 "SE/jem_s.wav"
    {&g_SeJemM, 3},                  // 15 "SE/jem_m.wav"
    {&g_SeJemL, 3},                  // 16 "SE/jem_l.wav"
    {&g_SeHpkaihuku, 3},             // 17 "SE/hpkaihuku.wav"
    {&g_Se1UP, 3},                   // 18 "SE/1UP.wav"
    {&g_SeJump, 5},                  // 19 "SE/jump.wav"
    {&g_SeStump, 3},                 // 20 "SE/stump.wav"
    {&g_SeBane, 3},                  // 21 "SE/bane.wav"
    {&g_SeFreeze, 8},                // 22 "SE/freeze.wav"
    {&g_SeBlockopen, 3},             // 23 "SE/blockopen.wav"
    {&g_SeGravitychange, 10},        // 24 "SE/gravitychange.wav"
    {&g_SePuni, 6},                  // 25 "SE/puni.wav"
    {&g_SeWater01, 5},               // 26 "SE/water01.wav"
    {&g_SeWater02, 5},               // 27 "SE/water02.wav"
    {&g_SeBiribiri, 6},              // 28 "SE/biribiri.wav"
    {&g_SeBubblebrake, 7},           // 29 "SE/bubblebrake.wav"
    {&g_SeMagicFire, 3},             // 30 "SE/magic_fire.wav"
    {&g_SeBubble, 7},                // 31 "SE/bubble.wav"
    {&g_SeBall, 8},                  // 32 "SE/ball.wav"
    {&g_SeIce, 15},                  // 33 "SE/ice.wav"
    {&g_SeArrow, 4},                 // 34 "SE/arrow.wav"
    {&g_SeHouki, 15},                // 35 "SE/houki.wav"
    {&g_SeMagicLightningBolt22, 8},  // 36 "SE/Magic_Lightning_Bolt_2.wav"
    {&g_SeSword02, 15},              // 37 "SE/sword02.wav"
    {&g_SeAquaGroundpunch, 15},      // 38 "SE/aqua_groundpunch.wav"
    {nullptr, 0},                    // 39
    {nullptr, 0},                    // 40
    {nullptr, 0},                    // 41
    {nullptr, 0},                    // 42
    {nullptr, 0},                    // 43
    {nullptr, 0},                    // 44
    {nullptr, 0},                    // 45
    {nullptr, 0},                    // 46
    {nullptr, 0},                    // 47
    {&g_SeBomb, 6},                  // 48 "SE/bomb.wav"
    {&g_SeMagicFireWave, 6},         // 49 "SE/Magic_Fire_Wave.wav"
    {&g_SeMagicWave, 6},             // 50 "SE/Magic_Wave.wav"
    {&g_SeMagicWindSlash, 6},        // 51 "SE/Magic_Wind_Slash.wav"
    {&g_SeMiscWaterSplashMinor, 6},  // 52 "SE/Misc_Water_Splash_Minor.wav"
    {&g_SeUIConfirmMajor, 6},        // 53 "SE/UI_Confirm_Major.wav"
    {&g_SeUILevelUp, 6},             // 54 "SE/UI_Level_Up.wav"
    {&g_SeMagicLightningBolt2, 6},   // 55 "SE/Magic_Lightning_Bolt_2.wav"
    {&g_SeClock, 6},                 // 56 "SE/clock.wav"
    {&g_SeCrystalbreak, 6},          // 57 "SE/crystalbreak.wav"
    {&g_SeFloorbrake, 6},            // 58 "SE/floorbrake.wav"
    {&g_SeFloorbrakeFirst, 6},       // 59 "SE/floorbrake_first.wav"
    {&g_SeBrakeblock, 6},            // 60 "SE/brakeblock.wav"
    {&g_SeStardust, 14},             // 61 "SE/stardust.wav"
    {&g_SeBubble, 6},                // 62 "SE/bubble.wav"
    {&g_SeBossbrake, 10},            // 63 "SE/bossbrake.wav"
};

// Plays line cue of lines; with stopAll, first stops every line in list order. Lines whose set has not been
// created (null globals) are skipped.
void PlayLine(std::span<ISoundPlayer** const> lines, int cue, bool stopAll) {
    // The stop pass runs before the cue is checked, so a cue outside the list still silences the
    // speaker. PlayAquaVoice(-1), for example, stops the aqua lines and then returns without
    // playing anything. Moving the range check above this block would take that effect away.
    if (stopAll) {
        // Only the list passed in is walked, so one speaker's lines never cut off another's. The
        // requested line is in the list too and is stopped before it is played again.
        for (ISoundPlayer** line : lines) {
            if (*line != nullptr) (*line)->Stop();
        }
    }
    // The span takes its length from the array, so a list can grow without a separate count to
    // update. With the 20 aqua lines, cue 19 is the last that plays and cue 20 returns here.
    // Testing for a negative cue first means the cast to size_t sees only values it leaves
    // unchanged.
    if (cue < 0 || static_cast<size_t>(cue) >= lines.size()) return;
    // The global is read at the moment of the call, not when the list is built, so a line starts
    // working as soon as its set has been created. Before that the request is dropped, not kept
    // for later.
    if (ISoundPlayer* player = *lines[static_cast<size_t>(cue)]) player->Play();
}

// Stops line cue of lines; a cue outside the list or a line whose set has not been created does nothing.
void StopLine(std::span<ISoundPlayer** const> lines, int cue) {
    // The same bounds as in PlayLine, so a cue that can be played can also be stopped, and the
    // index below stays inside the list.
    if (cue < 0 || static_cast<size_t>(cue) >= lines.size()) return;
    // Stops this one line and leaves the speaker's other lines running, in contrast to the stop
    // pass of PlayLine, which goes through the whole list.
    if (ISoundPlayer* player = *lines[static_cast<size_t>(cue)]) player->Stop();
}

}  // namespace

// Gives direct access to the counter of an id, for reading and for writing. Storing 0 makes the id
// ready at once, and storing a positive number holds it back for that many CountDown calls,
// whether or not it has just played. Nothing limits the value stored. An id outside the table gets
// a stand-by integer, so the returned reference is always valid to use.
int& cSoundCooldown::operator[](int id) {
    // Both ends are tested because id is signed; a negative one would index in front of the array.
    if (id >= 0 && id < kSoundCooldownCount) return Counters[id];
    // It must be static: the function returns a reference to it, and an ordinary local would be
    // gone by the time the caller used it. It is shared by all cSoundCooldown objects and all
    // invalid ids, so two references obtained with bad ids name the same integer.
    static int scratch = 0;
    // Reset on every such access, because the initialiser above runs only once. If a caller writes
    // 5 through a bad id, the next lookup of a bad id still yields 0 and not the leftover 5.
    scratch = 0;
    return scratch;
}

// Moves every id one step closer to being ready. The rate of the calls sets the real length of all
// cooldowns: calling this twice per frame would halve them, and not calling it would leave each
// played id blocked until its counter was written by hand.
void cSoundCooldown::CountDown() {
    for (int& counter : Counters) {
        // Stopping at zero matters because a play adds to the counter. Without the test, ten idle
        // calls would leave an id at -10, a play adding 5 would bring it only to -5, and the next
        // request would pass with no wait at all.
        if (counter > 0) --counter;
    }
}

// Plays the effect of an id unless its counter is still running, and starts the counter again
// after a play. A refused request is dropped and leaves the counter as it was, so asking on every
// frame does not lengthen the wait. Counters belong to ids, not to players: ids 31 and 62 both use
// g_SeBubble, and playing one does not hold back the other.
void cSoundCooldown::PlaySeWithCooldown(int id) {
    // A negative id is refused like one above 63.
    if (id < 0 || id >= kSoundCooldownCount) return;
    // The id is the index, so the rows must stay in their places. The empty rows 39 to 47 are what
    // keeps g_SeBomb at id 48; removing one would shift every later id to a different sound.
    const stCooldownRow& row = kCooldownRows[id];
    // The order of the two tests matters: the first keeps the second from dereferencing a null
    // Player. Returning here also leaves the counter alone, so a request made before the sound
    // exists does not delay the first one made after it is created.
    if (row.Player == nullptr || *row.Player == nullptr) return;
    // Zero counts as ready, and so does a negative value, which can only come from a write through
    // operator[].
    if (Counters[id] > 0) return;
    (*row.Player)->Play();
    // From the usual 0 this sets the counter to the row's frames. Id 33 goes to 15, is refused
    // while the counter reads 15 down to 1, and can play again after the fifteenth CountDown. A
    // counter that was set below zero shortens the wait: -2 plus 5 gives 3.
    Counters[id] += row.Frames;
}

// The cue is the position in the speaker's list, so a new line belongs at the end; inserting one
// in the middle would change what every later cue plays. Passing false lets a new line start
// without stopping those already playing.
void cSoundCue::PlayAsukaVoice(int cue) { PlayLine(kAsukaLines, cue, false); }
// Takes cues 0 to 64; 65 and above, or a negative cue, have no effect, since nothing is stopped
// first for this speaker.
void cSoundCue::PlayTsubakiVoice(int cue) { PlayLine(kTsubakiLines, cue, false); }
void cSoundCue::PlayHinaVoice(int cue) { PlayLine(kHinaLines, cue, false); }
// Passing true keeps this speaker to one line at a time. The marin lines are a separate list, so
// an aqua line and a marin line can still sound together.
void cSoundCue::PlayAquaVoice(int cue) { PlayLine(kAquaLines, cue, true); }
// As with aqua, an invalid cue acts as a plain stop for this speaker's 21 lines.
void cSoundCue::PlayMarinVoice(int cue) { PlayLine(kMarinLines, cue, true); }
// Starting a line does not stop the earlier ones here, so lines may overlap. A caller that wants
// one cut short has to name it through StopLamdaeVoice.
void cSoundCue::PlayLamdaeVoice(int cue) { PlayLine(kLamdaeLines, cue, false); }
// Takes the same cue numbers as PlayLamdaeVoice because both use kLamdaeLines; the cue passed to
// start a line is the one that ends it.
void cSoundCue::StopLamdaeVoice(int cue) { StopLine(kLamdaeLines, cue); }
// The list joins voices from two sets. Cues 0 to 18 are the action voices created with the coela
// set, and cues 19 to 71 are message voices from the in-game set. Until the coela set is created,
// the first group stays silent while the second can already play.
void cSoundCue::PlayCoelaVoice(int cue) { PlayLine(kCoelaLines, cue, false); }
// A new line replaces whatever the clerk is saying, so quick successive requests leave the latest
// one playing instead of piling up.
void cSoundCue::PlayShopClerkVoice(int cue) { PlayLine(kShopClerkLines, cue, true); }

// Uses the one global cooldown object, so all callers of this function share the same counters: a
// play requested in one place holds back the same id everywhere else. A separate cSoundCooldown
// object would count on its own.
void PlaySeWithCooldown(int id) { g_SoundCooldown.PlaySeWithCooldown(id); }
// This and the functions below pass the cue on unchanged; range checks and null checks happen in
// PlayLine and StopLine, so callers need not repeat them. No result comes back, so a caller can't
// tell a played line from a skipped one.
void PlayAsukaVoice(int cue) { g_SoundCue.PlayAsukaVoice(cue); }
void PlayTsubakiVoice(int cue) { g_SoundCue.PlayTsubakiVoice(cue); }
void PlayHinaVoice(int cue) { g_SoundCue.PlayHinaVoice(cue); }
void PlayAquaVoice(int cue) { g_SoundCue.PlayAquaVoice(cue); }
void PlayMarinVoice(int cue) { g_SoundCue.PlayMarinVoice(cue); }
void PlayLamdaeVoice(int cue) { g_SoundCue.PlayLamdaeVoice(cue); }
// The only stop function offered for a single voice line; the aqua, marin and shop-clerk lines are
// stopped as part of playing.
void StopLamdaeVoice(int cue) { g_SoundCue.StopLamdaeVoice(cue); }
void PlayCoelaVoice(int cue) { g_SoundCue.PlayCoelaVoice(cue); }
void PlayShopClerkVoice(int cue) { g_SoundCue.PlayShopClerkVoice(cue); }
