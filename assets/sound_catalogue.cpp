// The sound-effect and voice catalogue: the player globals, the six sets in creation order, their creation
// on a load list and the shutdown release.
#include "assets/sound_catalogue.h"

#include <cctype>
#include <string_view>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue_sets.h"
#include "platform/kit_core.h"

using SoundPlayer::ISoundPlayer;

// common set (created by the first LoadCommonResources on CommonSoundList)
ISoundPlayer* g_SePlayerdamage = nullptr;
// Every player global starts as a null pointer set by constant initialization, so it can be read
// as null even while other static objects are still being built. The value changes only when
// CreatePlayers reaches a table row that holds the global's address. A new global therefore needs
// a row in one of the set tables below, otherwise it stays null and PlayNamedSound ignores it
// without a word.
ISoundPlayer* g_SePlayerpinch = nullptr;
ISoundPlayer* g_SeSwitchCounton = nullptr;
ISoundPlayer* g_SeSwitchtimeend = nullptr;
// Filled by two sets: kCommonSet and kInGameSet both have a row for this global with
// SE/lift_on.wav. Whichever set is created later decides which player the pointer names, so code
// should read the global each time it plays instead of keeping a copy of the pointer from before
// the in-game load.
ISoundPlayer* g_SeLiftOn = nullptr;
ISoundPlayer* g_SeStart = nullptr;
ISoundPlayer* g_SeMenuopen = nullptr;
// A second player for SE/menuopen.wav, the file g_SeMenuopen also loads. The two rows are separate
// requests and separate globals, so each is created, stored and released on its own. The trailing
// 2 marks the second player here and is not part of the file name.
ISoundPlayer* g_SeMenuopen2 = nullptr;
ISoundPlayer* g_SeTitlefocus = nullptr;
ISoundPlayer* g_SeTitledecide = nullptr;
ISoundPlayer* g_SeStagemove = nullptr;
ISoundPlayer* g_SeStagestart = nullptr;
ISoundPlayer* g_SeStageonfocus = nullptr;
ISoundPlayer* g_SeMenucancel = nullptr;
ISoundPlayer* g_SePage = nullptr;
ISoundPlayer* g_SeWater01 = nullptr;
ISoundPlayer* g_SeWater02 = nullptr;
ISoundPlayer* g_SeJump = nullptr;
// Also present in kInGameSet, like g_SeLiftOn: the in-game load stores a new player here over the
// common one. The shutdown then finds one pointer for two created players and releases the one
// stored last.
ISoundPlayer* g_SeStardust = nullptr;
ISoundPlayer* g_SeArrow = nullptr;
ISoundPlayer* g_SeSword02 = nullptr;
ISoundPlayer* g_SeSword03 = nullptr;
ISoundPlayer* g_SeDooropen = nullptr;
ISoundPlayer* g_SeChakuti = nullptr;
ISoundPlayer* g_SeFreeze = nullptr;
ISoundPlayer* g_SeBiribiri = nullptr;
ISoundPlayer* g_SeHeadhit = nullptr;
ISoundPlayer* g_SeBall = nullptr;
// Loads SE/Magic_Lightning_Bolt_2.wav, the same file as g_SeMagicLightningBolt2. The first 2 comes
// from the file name and the second 2 marks the extra player, so the name does not stand for a
// bolt number 22. SoundGlobalName gives only the name with a single 2 for this path.
ISoundPlayer* g_SeMagicLightningBolt22 = nullptr;
ISoundPlayer* g_SeHover = nullptr;
// The third of the four globals that both the common and the in-game table fill; the others are
// g_SeLiftOn, g_SeStardust and g_SeBomb. Each of the four is declared once, in this block,
// although the in-game table names it again.
ISoundPlayer* g_SeCrystalbreak = nullptr;
ISoundPlayer* g_SeGravitychange = nullptr;
ISoundPlayer* g_SeIce = nullptr;
ISoundPlayer* g_SeBubble = nullptr;
ISoundPlayer* g_SeBubblebrake = nullptr;
ISoundPlayer* g_SeHouki = nullptr;
// An extra player for SE/water01.wav beside g_SeWater01: read the name as Water01 plus a 2, not as
// a file water012. It has nothing to do with g_SeWater02, which loads SE/water02.wav.
ISoundPlayer* g_SeWater012 = nullptr;
// Shared with kInGameSet, so the count logged for the in-game set is higher than the number of
// globals in its own block: 257 globals are declared there, and the four shared ones bring the
// table to 261 rows.
ISoundPlayer* g_SeBomb = nullptr;
ISoundPlayer* g_SeMpempty = nullptr;
ISoundPlayer* g_SeBossdamage = nullptr;
// Uses the file of g_SeEnemybullethitS, SE/enemybullethit_s.wav, but belongs to the common set
// while the other belongs to the in-game set. This one therefore has a player as soon as the
// common sounds are created, when the in-game global may still be null. Because the globals
// differ, the in-game load does not replace this player.
ISoundPlayer* g_SeEnemybullethitS2 = nullptr;
ISoundPlayer* g_SeAquaGroundpunch = nullptr;
ISoundPlayer* g_SeAquaDash = nullptr;
ISoundPlayer* g_SeAquaJump = nullptr;
ISoundPlayer* g_SeAquaPunch = nullptr;
ISoundPlayer* g_SeMagicFireWave = nullptr;
ISoundPlayer* g_SeMagicWave = nullptr;
ISoundPlayer* g_SeMagicWindSlash = nullptr;
ISoundPlayer* g_SeMiscWaterSplashMinor = nullptr;
ISoundPlayer* g_SeUIConfirmMajor = nullptr;
ISoundPlayer* g_SeUILevelUp = nullptr;
// The name SoundGlobalName derives from SE/Magic_Lightning_Bolt_2.wav. Its twin
// g_SeMagicLightningBolt22 comes earlier in the table, so the extra player is created before this
// one.
ISoundPlayer* g_SeMagicLightningBolt2 = nullptr;
ISoundPlayer* g_SeClock = nullptr;
// From here to the end of the common block come voices. Their files lie under voice/, so
// CreatePlayers puts the players in g_VoicePlayerGroup, and ReleaseAllSoundPlayers does not
// release them one by one or set these globals back to null. Nothing should be played through them
// after that call.
ISoundPlayer* g_VoicePerunoTCheckpoint = nullptr;
ISoundPlayer* g_VoicePerunoDesunoo01 = nullptr;
ISoundPlayer* g_VoicePerunoDesunoo02 = nullptr;
ISoundPlayer* g_VoicePerunoDesunoo03 = nullptr;
ISoundPlayer* g_VoicePerunoTAc04 = nullptr;
ISoundPlayer* g_VoicePerunoTAc05 = nullptr;
ISoundPlayer* g_VoicePerunoTAc06 = nullptr;
ISoundPlayer* g_VoicePerunoTAc07 = nullptr;
ISoundPlayer* g_VoicePerunoTAc08 = nullptr;
ISoundPlayer* g_VoicePerunoTAc08A = nullptr;
ISoundPlayer* g_VoicePerunoTClear = nullptr;
ISoundPlayer* g_VoicePerunoTClear2 = nullptr;
ISoundPlayer* g_VoicePerunoTGet01 = nullptr;
ISoundPlayer* g_VoicePerunoTGet02 = nullptr;
ISoundPlayer* g_VoicePerunoTGet03 = nullptr;
ISoundPlayer* g_VoicePerunoTGet04 = nullptr;
ISoundPlayer* g_VoicePerunoTGet05 = nullptr;
ISoundPlayer* g_VoicePerunoTGet06 = nullptr;
ISoundPlayer* g_VoicePerunoTGet07 = nullptr;
ISoundPlayer* g_VoicePerunoTGet08 = nullptr;
ISoundPlayer* g_VoicePerunoTGet09 = nullptr;
ISoundPlayer* g_VoicePerunoTGet10 = nullptr;
ISoundPlayer* g_VoicePerunoTGet11 = nullptr;
ISoundPlayer* g_VoicePerunoTGet12 = nullptr;
ISoundPlayer* g_VoicePerunoTGet13 = nullptr;
ISoundPlayer* g_VoicePerunoTGet14 = nullptr;
ISoundPlayer* g_VoicePerunoTGet15 = nullptr;
ISoundPlayer* g_VoicePerunoTGet16 = nullptr;
ISoundPlayer* g_VoicePerunoTGet17 = nullptr;
ISoundPlayer* g_VoicePerunoTGet18 = nullptr;
ISoundPlayer* g_VoicePerunoTGet19 = nullptr;
ISoundPlayer* g_VoicePerunoTGet20 = nullptr;
ISoundPlayer* g_VoicePerunoTGet21 = nullptr;
ISoundPlayer* g_VoicePerunoTGet22 = nullptr;
ISoundPlayer* g_VoicePerunoTGet23 = nullptr;
ISoundPlayer* g_VoicePerunoTGet24 = nullptr;
ISoundPlayer* g_VoicePerunoTGet25 = nullptr;
ISoundPlayer* g_VoicePerunoTGet26 = nullptr;
ISoundPlayer* g_VoicePerunoTGet27 = nullptr;
ISoundPlayer* g_VoicePerunoTGet28 = nullptr;
ISoundPlayer* g_VoicePerunoTGet29 = nullptr;
ISoundPlayer* g_VoicePerunoTGet30 = nullptr;
ISoundPlayer* g_VoicePerunoTGet31 = nullptr;
ISoundPlayer* g_VoicePerunoTGet32 = nullptr;
ISoundPlayer* g_VoicePerunoTGet33 = nullptr;
ISoundPlayer* g_VoicePerunoTGet34 = nullptr;
ISoundPlayer* g_VoicePerunoTGet35 = nullptr;
// The numbering follows the file names and has a gap: no global or row exists for t_get36. Code
// that picks a voice by number cannot assume a continuous run from 01, and the entries 38 to 42
// stand further down in a different order.
ISoundPlayer* g_VoicePerunoTGet37 = nullptr;
ISoundPlayer* g_VoicePerunoTMagic01 = nullptr;
ISoundPlayer* g_VoicePerunoTMagic01A = nullptr;
ISoundPlayer* g_VoicePerunoTMagic01B = nullptr;
ISoundPlayer* g_VoicePerunoTMagic01C = nullptr;
ISoundPlayer* g_VoicePerunoTOchiru = nullptr;
ISoundPlayer* g_VoicePerunoTOchiru02 = nullptr;
ISoundPlayer* g_VoicePerunoTUse19 = nullptr;
ISoundPlayer* g_VoicePerunoTUse20 = nullptr;
ISoundPlayer* g_VoicePerunoTUse21 = nullptr;
ISoundPlayer* g_VoicePerunoTMesKonotobirawo = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyYumenotikarayo = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyKuYaruwane = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyKorededou = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyTodomeyo = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyTuepoko = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyHun = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyKakatte = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyKimeru = nullptr;
ISoundPlayer* g_VoicePerunoTEnemyZugatakai = nullptr;
ISoundPlayer* g_VoicePerunoTEnemySeibai = nullptr;
ISoundPlayer* g_VoicePerunoTMesArigatou = nullptr;
ISoundPlayer* g_VoicePerunoTMesUN = nullptr;
ISoundPlayer* g_VoicePerunoTMesMattetekudasaine = nullptr;
ISoundPlayer* g_VoicePerunoTMesTanosimanaitone = nullptr;
ISoundPlayer* g_VoicePerunoTMesArigatouminnna = nullptr;
ISoundPlayer* g_VoicePerunoTMesUnSoudanaa = nullptr;
ISoundPlayer* g_VoicePerunoTMesYokatta = nullptr;
ISoundPlayer* g_VoicePerunoTMesKokohaosiro = nullptr;
ISoundPlayer* g_VoicePerunoTMesNndounandaro = nullptr;
ISoundPlayer* g_VoicePerunoTMesMattete = nullptr;
ISoundPlayer* g_VoicePerunoTMesKirei = nullptr;
ISoundPlayer* g_VoicePerunoTMesKoredeyokatta = nullptr;
ISoundPlayer* g_VoicePerunoTMesSoudesune = nullptr;
ISoundPlayer* g_VoicePerunoTMesEe = nullptr;
ISoundPlayer* g_VoicePerunoTMesToriaezuittemiyou = nullptr;
ISoundPlayer* g_VoicePerunoTMesKokogayumeno = nullptr;
ISoundPlayer* g_VoicePerunoTMesKokoha = nullptr;
ISoundPlayer* g_VoicePerunoTMesNandakanemuku = nullptr;
ISoundPlayer* g_VoicePerunoTMesDousiyou = nullptr;
ISoundPlayer* g_VoicePerunoTMesAtatakai = nullptr;
ISoundPlayer* g_VoicePerunoTMesSugoi = nullptr;
ISoundPlayer* g_VoicePerunoTMesSounandesuka = nullptr;
ISoundPlayer* g_VoicePerunoTMesSouieba = nullptr;
ISoundPlayer* g_VoicePerunoTMesUnGanbarune = nullptr;
ISoundPlayer* g_VoicePerunoTMesHinahadaiji = nullptr;
ISoundPlayer* g_VoicePerunoTMesDemodousite = nullptr;
ISoundPlayer* g_VoicePerunoTMesMataanokoe = nullptr;
ISoundPlayer* g_VoicePerunoTMesAre = nullptr;
ISoundPlayer* g_VoicePerunoTMesYosi = nullptr;
ISoundPlayer* g_VoicePerunoTGet42 = nullptr;
ISoundPlayer* g_VoicePerunoTGet41 = nullptr;
ISoundPlayer* g_VoicePerunoTGetShield = nullptr;
ISoundPlayer* g_VoicePerunoTGet38 = nullptr;
ISoundPlayer* g_VoicePerunoTGet40 = nullptr;
ISoundPlayer* g_VoicePerunoTGet39 = nullptr;
ISoundPlayer* g_VoicePerunoTAcChuukan03 = nullptr;
ISoundPlayer* g_VoicePerunoTAcChuukan02 = nullptr;
ISoundPlayer* g_VoicePerunoTAcChuukan01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcFall02 = nullptr;
ISoundPlayer* g_VoicePerunoTAcFall01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcMiss02 = nullptr;
ISoundPlayer* g_VoicePerunoTAcMiss01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcDamage02 = nullptr;
ISoundPlayer* g_VoicePerunoTAcDamage01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcHo01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcTasukatta01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcYosi01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcAbunakatta01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcTeatime01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcEishou02 = nullptr;
ISoundPlayer* g_VoicePerunoTAcEishou01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcMagic03 = nullptr;
ISoundPlayer* g_VoicePerunoTAcMagic02 = nullptr;
ISoundPlayer* g_VoicePerunoTAcMagic01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcStaff02 = nullptr;
ISoundPlayer* g_VoicePerunoDesunoo04 = nullptr;
ISoundPlayer* g_VoicePerunoTAcClear01 = nullptr;
ISoundPlayer* g_VoicePerunoTAcClear02 = nullptr;
ISoundPlayer* g_VoicePerunoTMesHinamessage = nullptr;
ISoundPlayer* g_VoicePerunoTMesKagine = nullptr;
ISoundPlayer* g_VoiceTeninWelcome00 = nullptr;
ISoundPlayer* g_VoiceTeninWelcome01 = nullptr;
// The digits join two words of the file stem: voice/tenin/tenin_welcome00_2.wav gives Welcome00
// and then 2. Unlike g_SeWater012, the last digit here belongs to the file name, so this is a
// recording of its own and not a second player for tenin_welcome00.wav.
ISoundPlayer* g_VoiceTeninWelcome002 = nullptr;
ISoundPlayer* g_VoiceTeninWelcome02 = nullptr;
// Comes from tenin_welcome04_2.wav by the same joining of words. There is no row for a
// tenin_welcome04.wav, so this is the only entry with the number 04.
ISoundPlayer* g_VoiceTeninWelcome042 = nullptr;
ISoundPlayer* g_VoiceTeninThankyou00 = nullptr;
ISoundPlayer* g_VoiceTeninThankyou01 = nullptr;
ISoundPlayer* g_VoiceTeninThankyou02 = nullptr;
ISoundPlayer* g_VoiceTeninBuy00 = nullptr;
ISoundPlayer* g_VoiceTeninBuy01 = nullptr;
ISoundPlayer* g_VoiceTeninBuy02 = nullptr;
ISoundPlayer* g_VoiceTeninBuy03 = nullptr;
ISoundPlayer* g_VoiceTeninNomoney = nullptr;
ISoundPlayer* g_VoiceTeninNomoney01 = nullptr;
ISoundPlayer* g_VoiceTeninNomoney012 = nullptr;
ISoundPlayer* g_VoiceTeninMaxhp = nullptr;
ISoundPlayer* g_VoiceTeninImomax = nullptr;
ISoundPlayer* g_VoiceTeninSoldout00 = nullptr;
ISoundPlayer* g_VoiceTeninMayoi00 = nullptr;

// in-game set (created by the first LoadGameResources on VoiceLoadList)
ISoundPlayer* g_SeMenudecide = nullptr;
// The in-game globals stay null until CreateInGameSoundPlayers has run. Code that can also run
// before that, with only the common set created, has to allow for null, which PlayNamedSound does
// for its callers.
ISoundPlayer* g_SeMenufocus = nullptr;
ISoundPlayer* g_SeBossbrake = nullptr;
ISoundPlayer* g_SeStageclear = nullptr;
ISoundPlayer* g_SePuni = nullptr;
ISoundPlayer* g_SeGameover = nullptr;
ISoundPlayer* g_SeChange = nullptr;
ISoundPlayer* g_SeInformation = nullptr;
ISoundPlayer* g_SeGoal = nullptr;
ISoundPlayer* g_SeJemS = nullptr;
ISoundPlayer* g_SeJemM = nullptr;
ISoundPlayer* g_SeJemL = nullptr;
ISoundPlayer* g_SeHpkaihuku = nullptr;
// The stem 1UP starts with a digit, which has no capital form, so SoundGlobalName keeps it as it
// is: SE/1UP.wav gives g_Se1UP. The g_Se prefix is also what makes the name a valid C++
// identifier.
ISoundPlayer* g_Se1UP = nullptr;
ISoundPlayer* g_SeItembuy = nullptr;
ISoundPlayer* g_SeMagicget = nullptr;
ISoundPlayer* g_SeBane = nullptr;
ISoundPlayer* g_SeBlockopen = nullptr;
ISoundPlayer* g_SeSecretmoon = nullptr;
ISoundPlayer* g_SeFloorbrake = nullptr;
ISoundPlayer* g_SeBrakeblock = nullptr;
ISoundPlayer* g_SeFloorbrakeFirst = nullptr;
ISoundPlayer* g_SeEnemydeadS = nullptr;
ISoundPlayer* g_SeEnemydeadM = nullptr;
ISoundPlayer* g_SeEnemydeadL = nullptr;
ISoundPlayer* g_SeCharge = nullptr;
ISoundPlayer* g_SeChargeEnd = nullptr;
ISoundPlayer* g_SeSwing = nullptr;
ISoundPlayer* g_SeShotS = nullptr;
// Loads SE/shot_m.wav, as g_SeShotM does, through a request of its own. Its row stands before that
// of g_SeShotM, so the table order, and with it the creation order, has the numbered twin first.
ISoundPlayer* g_SeShotM2 = nullptr;
ISoundPlayer* g_SeShotM = nullptr;
// The in-game player for SE/enemybullethit_s.wav. The common set already holds another player for
// this file in g_SeEnemybullethitS2, and both exist side by side once the two sets are created.
ISoundPlayer* g_SeEnemybullethitS = nullptr;
ISoundPlayer* g_SeEnemybullethitM = nullptr;
ISoundPlayer* g_SeEnemybullethitMuteki = nullptr;
ISoundPlayer* g_SePlayershotS = nullptr;
ISoundPlayer* g_SePlayershotM = nullptr;
ISoundPlayer* g_SeStump = nullptr;
ISoundPlayer* g_SeTueswing = nullptr;
ISoundPlayer* g_SeTuepoko = nullptr;
ISoundPlayer* g_SeMagicFire = nullptr;
// The in-game voices start here and go to the voice group. Asuka's files repeat the speaker in the
// stem, as in voice/asuka/asuka_hello01.wav, and SoundGlobalName drops that repetition: the name
// is g_VoiceAsukaHello01 and not g_VoiceAsukaAsukaHello01.
ISoundPlayer* g_VoiceAsukaHello01 = nullptr;
ISoundPlayer* g_VoiceAsukaGenki01 = nullptr;
ISoundPlayer* g_VoiceAsukaFight00 = nullptr;
ISoundPlayer* g_VoiceAsukaIikanji00 = nullptr;
ISoundPlayer* g_VoiceAsukaGanbatte00 = nullptr;
ISoundPlayer* g_VoiceAsukaOkke00 = nullptr;
ISoundPlayer* g_VoiceAsukaOtukare00 = nullptr;
ISoundPlayer* g_VoiceAsukaCheck00 = nullptr;
ISoundPlayer* g_VoiceAsukaTanosiine00 = nullptr;
ISoundPlayer* g_VoiceAsukaHouhou00 = nullptr;
ISoundPlayer* g_VoiceAsukaJump00 = nullptr;
ISoundPlayer* g_VoiceAsukaKakkoii00 = nullptr;
ISoundPlayer* g_VoiceAsukaBall00 = nullptr;
ISoundPlayer* g_VoiceAsukaYarunee00 = nullptr;
ISoundPlayer* g_VoiceAsukaOyogitai00 = nullptr;
ISoundPlayer* g_VoiceAsukaAdvice00 = nullptr;
ISoundPlayer* g_VoiceAsukaAtusou00 = nullptr;
ISoundPlayer* g_VoiceAsukaAbunai00 = nullptr;
ISoundPlayer* g_VoiceAsukaKiotukete00 = nullptr;
ISoundPlayer* g_VoiceAsukaYattemiyo00 = nullptr;
ISoundPlayer* g_VoiceAsukaKankou00 = nullptr;
ISoundPlayer* g_VoiceAsukaOo00 = nullptr;
ISoundPlayer* g_VoiceAsukaUnun00 = nullptr;
ISoundPlayer* g_VoiceAsukaHuhu00 = nullptr;
ISoundPlayer* g_VoiceAsukaIkeike00 = nullptr;
ISoundPlayer* g_VoiceAsukaMumumu00 = nullptr;
ISoundPlayer* g_VoiceAsukaNanka00 = nullptr;
ISoundPlayer* g_VoiceAsukaUN00 = nullptr;
ISoundPlayer* g_VoiceAsukaSugoi00 = nullptr;
ISoundPlayer* g_VoiceAsukaDaishouri00 = nullptr;
ISoundPlayer* g_VoiceAsukaGood00 = nullptr;
ISoundPlayer* g_VoiceAsukaNiceplay00 = nullptr;
ISoundPlayer* g_VoiceAsukaDokidoki00 = nullptr;
ISoundPlayer* g_VoiceAsukaKu00 = nullptr;
ISoundPlayer* g_VoiceAsukaPerunochan00 = nullptr;
ISoundPlayer* g_VoiceAsukaDonmai00 = nullptr;
ISoundPlayer* g_VoiceAsukaOsii00 = nullptr;
ISoundPlayer* g_VoiceAsukaNakanaka00 = nullptr;
ISoundPlayer* g_VoiceAsukaGanbatte01 = nullptr;
ISoundPlayer* g_VoiceAsukaKirikae00 = nullptr;
ISoundPlayer* g_VoiceAsukaOtukare01 = nullptr;
ISoundPlayer* g_VoiceAsukaMatane00 = nullptr;
ISoundPlayer* g_VoiceAsukaChuui00 = nullptr;
ISoundPlayer* g_VoiceAsukaIkeike01 = nullptr;
ISoundPlayer* g_VoiceAsukaShoot00 = nullptr;
ISoundPlayer* g_VoiceAsukaShuuchuu00 = nullptr;
// These stems start with the short form hi_ and not with the folder name hina, so nothing is
// dropped and the short form stays in the name: voice/hina/hi_mes_perunochan.wav gives Hina
// followed by HiMesPerunochan. The tsubaki, coela, marin, aqua and lamdae voices work the same way
// with tu_, co_, ma_, aq_ and la_.
ISoundPlayer* g_VoiceHinaHiMesPerunochan = nullptr;
ISoundPlayer* g_VoiceHinaHiMesMosimosi = nullptr;
ISoundPlayer* g_VoiceHinaHiMesIsshoni = nullptr;
ISoundPlayer* g_VoiceHinaHiMesUmiha = nullptr;
ISoundPlayer* g_VoiceHinaHiMesKimoti = nullptr;
ISoundPlayer* g_VoiceHinaHiMesGanba = nullptr;
ISoundPlayer* g_VoiceHinaHiMesYatemiyo = nullptr;
ISoundPlayer* g_VoiceHinaHiMesHusigina = nullptr;
ISoundPlayer* g_VoiceHinaHiMesSuteki = nullptr;
ISoundPlayer* g_VoiceHinaHiMesIikanji = nullptr;
ISoundPlayer* g_VoiceHinaHiMesWawa = nullptr;
ISoundPlayer* g_VoiceHinaHiMesOo = nullptr;
ISoundPlayer* g_VoiceHinaHiMesOmisedayo = nullptr;
ISoundPlayer* g_VoiceHinaHiMesGo = nullptr;
ISoundPlayer* g_VoiceHinaHiMesIikoto = nullptr;
ISoundPlayer* g_VoiceHinaHiMesUmaku = nullptr;
ISoundPlayer* g_VoiceHinaHiMesSugoi = nullptr;
ISoundPlayer* g_VoiceHinaHiMesHitoansin = nullptr;
ISoundPlayer* g_VoiceHinaHiMesCheck = nullptr;
ISoundPlayer* g_VoiceHinaHiMesKirei = nullptr;
ISoundPlayer* g_VoiceHinaHiMesSamusou = nullptr;
ISoundPlayer* g_VoiceHinaHiMesOhimesama = nullptr;
ISoundPlayer* g_VoiceHinaHiMesDenpa = nullptr;
ISoundPlayer* g_VoiceHinaHiMesNandaka = nullptr;
ISoundPlayer* g_VoiceHinaHiMesIinaa = nullptr;
// Its file is hi_mes_perunochan_.wav, with an underscore at the end. SoundGlobalName drops the
// empty word after that underscore and returns g_VoiceHinaHiMesPerunochan, the name of the other
// global, so the 2 is set by hand here and in the table. For such a pair the table is what tells
// the two files apart.
ISoundPlayer* g_VoiceHinaHiMesPerunochan2 = nullptr;
ISoundPlayer* g_VoiceHinaHiMesYokatta = nullptr;
ISoundPlayer* g_VoiceHinaHiMesHuhu = nullptr;
ISoundPlayer* g_VoiceHinaHiMesGanbatte = nullptr;
ISoundPlayer* g_VoiceHinaHiMesDaijoubu = nullptr;
ISoundPlayer* g_VoiceHinaHiMesOyasumi = nullptr;
ISoundPlayer* g_VoiceHinaHiMesTasukeni = nullptr;
ISoundPlayer* g_VoiceHinaHiMesMurisicha = nullptr;
ISoundPlayer* g_VoiceHinaHiMesTaihen = nullptr;
ISoundPlayer* g_VoiceHinaHiMesYattane = nullptr;
ISoundPlayer* g_VoiceHinaHiMesIizo = nullptr;
ISoundPlayer* g_VoiceHinaHiMesKirakira = nullptr;
ISoundPlayer* g_VoiceHinaHiMesHakushu = nullptr;
ISoundPlayer* g_VoiceHinaHiMesHumuhumu = nullptr;
ISoundPlayer* g_VoiceHinaHiMesMuzukasii = nullptr;
ISoundPlayer* g_VoiceHinaHiMesNandaro = nullptr;
ISoundPlayer* g_VoiceHinaHiMesMahouwo = nullptr;
ISoundPlayer* g_VoiceHinaHiMesDokidoki = nullptr;
ISoundPlayer* g_VoiceHinaHiMesHarahara = nullptr;
ISoundPlayer* g_VoiceHinaHiMesMatane = nullptr;
ISoundPlayer* g_VoiceHinaHiMesBaibai = nullptr;
ISoundPlayer* g_VoiceHinaHiMesYacchae = nullptr;
ISoundPlayer* g_VoiceHinaHiMesKowasou = nullptr;
ISoundPlayer* g_VoiceHinaHiMesTatakai = nullptr;
ISoundPlayer* g_VoiceHinaHiMesPerunochannara = nullptr;
ISoundPlayer* g_VoiceHinaHiMesOuen = nullptr;
ISoundPlayer* g_VoiceHinaHiMesKiwotukete = nullptr;
ISoundPlayer* g_VoiceHinaHiMesHurehure = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesPerunosenpai2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesPerunosenpai = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKouun = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesOgenki = nullptr;
// Stands for tu_mes_ogenki_.wav, where the final underscore became a 2. Compare
// g_VoiceTsubakiTuMesGanbate2, whose file really is called tu_mes_ganbate2.wav. Only the table row
// shows which of the two cases a trailing 2 is.
ISoundPlayer* g_VoiceTsubakiTuMesOgenki2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKyoumi = nullptr;
// Another file that differs from its neighbour only by a final underscore, tu_mes_kyoumi_.wav. The
// derived name is the same for both files, so a lookup by derived name would lead to
// g_VoiceTsubakiTuMesKyoumi for either.
ISoundPlayer* g_VoiceTsubakiTuMesKyoumi2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesGanbate = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesGanbate2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKiken = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKiken2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesHai = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesHai2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesNaruhodo = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesNaruhodoLow = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesUranai = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesUranaiLow = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesHonoo = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKaze = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesChuukan = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesYokatta = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKonobamen = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesSuieiha = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesTekishuu = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKiwotukete = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesTumetaimizu = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesMahou = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesMametisiki = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesAkogare = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesNandaka = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesHuhu = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKoreha = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesHusiginatikara = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesOinori = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesNanika = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesHumu = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesAnakanaka = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesSasuga = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesSasuga2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesGood = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesSuteki = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesMakenai = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesMakenai2 = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesMurisinaide = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesOuen = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesTugikoso = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesSenpainara = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesTaihendesune = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesOtukare = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesMataoai = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesKeikaiwo = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesNanikayuukou = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesYattesimaimashou = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesYudan = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesDokidoki = nullptr;
ISoundPlayer* g_VoiceTsubakiTuMesUu = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActAjiwai = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActYamino = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActSabaki = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActHonoo = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActHubuki = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActIkaduti = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActKaze = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActMaiodorei = nullptr;
ISoundPlayer* g_VoiceTsubakiTuActMaiodore2 = nullptr;
// Coela's voices are split over two sets. The co_mes_ files here are created with the in-game set,
// while the co_act_ files further down have a set of their own, so these globals can be filled
// while those are still null.
ISoundPlayer* g_VoiceCoelaCoMesAoyasasii = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesAraara = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesAratanamitiwo = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesArigatou = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesAyoukoso = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesBattiri = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesDaijoubu = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesDokidoki = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesEeto = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesFight = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesGogo = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesGomuri = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesHai = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesHotto = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesHuhu = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesHusigi = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesKinchou = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesKininaru = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesKohon = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesKonomonha = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesKyuukei = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesMakenaide = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesMataaraatmete = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesMousiwake = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesNagainode = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesNamaeha = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesNihhihi = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesNikoniko = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesNiyoniyo = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesOinori = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesOkiwotukete = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesOsusumeha = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesOsusumikudasai = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesOtukare = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesOtuyoi = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesSassuga = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesSinrai = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesSounano = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesSousitai = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesSutekidesu = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesTanosimi = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesTasukeni = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesTikara = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesPerunosan = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesTunagariga = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesUdewano = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesWawa = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesYokatta = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesYookoso = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesYorosiku = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesYoyoyo = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesYumede = nullptr;
ISoundPlayer* g_VoiceCoelaCoMesYumenosekaide = nullptr;

// marin set (cGameState::LoadMarinVoices)
ISoundPlayer* g_VoiceMarinMaAct3whutari = nullptr;
// The marin globals are filled only by CreateMarinVoicePlayers. The release function does not walk
// this set, so the pointers are not set back to null at shutdown; the players themselves are left
// to the voice group.
ISoundPlayer* g_VoiceMarinMaAct3wikuyoaqua = nullptr;
ISoundPlayer* g_VoiceMarinMaActAitata = nullptr;
ISoundPlayer* g_VoiceMarinMaActAwaawa = nullptr;
ISoundPlayer* g_VoiceMarinMaActEei = nullptr;
ISoundPlayer* g_VoiceMarinMaActHarenochi = nullptr;
ISoundPlayer* g_VoiceMarinMaActHutarinara = nullptr;
ISoundPlayer* g_VoiceMarinMaActIkuyo2 = nullptr;
ISoundPlayer* g_VoiceMarinMaActIkuyo = nullptr;
ISoundPlayer* g_VoiceMarinMaActKazeni = nullptr;
ISoundPlayer* g_VoiceMarinMaActKyuukei = nullptr;
ISoundPlayer* g_VoiceMarinMaActKyuukei2 = nullptr;
ISoundPlayer* g_VoiceMarinMaActMinna = nullptr;
ISoundPlayer* g_VoiceMarinMaActParasor = nullptr;
ISoundPlayer* g_VoiceMarinMaActParasor2 = nullptr;
ISoundPlayer* g_VoiceMarinMaActPiyopiyo = nullptr;
ISoundPlayer* g_VoiceMarinMaActTettai = nullptr;
ISoundPlayer* g_VoiceMarinMaActTijounohito = nullptr;
ISoundPlayer* g_VoiceMarinMaActUekarakuruyo = nullptr;
ISoundPlayer* g_VoiceMarinMaActYaa = nullptr;
ISoundPlayer* g_VoiceMarinMaActYappariperuno = nullptr;

// aqua set (cGameState::LoadAquaVoices)
ISoundPlayer* g_VoiceAquaAqActAquadash = nullptr;
// Not to be confused with g_SeAquaJump of the common set: this is a voice from voice/aqua/, that
// one a sound effect from SE/. They belong to different groups and are created at different times.
ISoundPlayer* g_VoiceAquaAqActAquajump = nullptr;
ISoundPlayer* g_VoiceAquaAqActAquapunch = nullptr;
ISoundPlayer* g_VoiceAquaAqActAquaspecial = nullptr;
ISoundPlayer* g_VoiceAquaAqActBody01 = nullptr;
ISoundPlayer* g_VoiceAquaAqActBody02 = nullptr;
ISoundPlayer* g_VoiceAquaAqActDeya = nullptr;
ISoundPlayer* g_VoiceAquaAqActHu = nullptr;
ISoundPlayer* g_VoiceAquaAqActHutariissho = nullptr;
ISoundPlayer* g_VoiceAquaAqActIkuze = nullptr;
ISoundPlayer* g_VoiceAquaAqActMarinikuze = nullptr;
ISoundPlayer* g_VoiceAquaAqActRenzoku = nullptr;
ISoundPlayer* g_VoiceAquaAqActSokoda = nullptr;
ISoundPlayer* g_VoiceAquaAqDamageKurakura = nullptr;
ISoundPlayer* g_VoiceAquaAqDamageMairimasita = nullptr;
ISoundPlayer* g_VoiceAquaAqDamageNani = nullptr;
ISoundPlayer* g_VoiceAquaAqDamageOmosire = nullptr;
ISoundPlayer* g_VoiceAquaAqDamageTuyoina = nullptr;
ISoundPlayer* g_VoiceAquaAqDamageYabai = nullptr;
ISoundPlayer* g_VoiceAquaAqDamageYapparitue = nullptr;

// lamdae set (cGameState::LoadLamdaeVoices)
ISoundPlayer* g_VoiceLamdaeLaActAttack01 = nullptr;
// The lamdae globals form a contiguous block of 28 with one row each in kLamdaeSet. No other table
// names them, so creating another set never replaces these players.
ISoundPlayer* g_VoiceLamdaeLaActAttack02 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActAttack03 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActAttack04 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActAttack05 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActAttack06 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActAttack07 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActAttack08 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActHyouga01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActHyouga02 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActIitatakai01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActItetuku01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActKagen01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActKagen02 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActKituina01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActKoori01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActKoorinotate01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActMadada01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActMakeda01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActNakanaka01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActNogare01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActTame01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActTame02 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActTkorehodo01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActTotugeki01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActTotugeki02 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActUkete01 = nullptr;
ISoundPlayer* g_VoiceLamdaeLaActUkete02 = nullptr;

// coela set (cGameState::LoadCoelaVoices)
ISoundPlayer* g_VoiceCoelaCoActAttack01 = nullptr;
// The first nineteen globals of this block are voices and the last one is a sound effect.
// CreateCoelaVoicePlayers and CreateCoelaSoundPlayers fill the two parts separately, so between
// the two calls the voices have players while g_SeCoelaGravity has not been assigned yet.
ISoundPlayer* g_VoiceCoelaCoActAttack02 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActAttack03 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActAttack04 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActDamage01 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActDamage02 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActDamage03 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActDamage04 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActDefeat01 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActEishou01 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActEishou02 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActEishou03 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActEishou04 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActEishou05 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActEishou06 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActMagic01 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActMagic02 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActMagic03 = nullptr;
ISoundPlayer* g_VoiceCoelaCoActMagic04 = nullptr;
// The only sound effect outside the common and in-game sets. ReleaseAllSoundPlayers picks single
// players from those two sets alone, so this one is not released by itself and keeps its pointer
// value, although its path starts with SE/.
ISoundPlayer* g_SeCoelaGravity = nullptr;

namespace {

// Builds one table row from a global: the path, the global's name as text through #global, and its
// address. The address is needed because the pointer is still null when the tables are set up;
// CreatePlayers stores the player through it later. Taking the text from the same macro argument
// keeps name and variable in step when one is renamed. The order of the three values must match
// the member order of stSoundCatalogueEntry, and the macro is undefined again after the last
// table.
#define SOUND(global, path) \
    { path, #global, &global }

// Holds 200 rows: 53 sound effects, 128 peruno voices and 19 tenin voices, one for each global of
// the common block. Row order is creation order, as CreatePlayers walks the table from the top.
// The section comments have no effect; the path of each row alone decides its group, so a row
// under the wrong heading would still be treated by its path.
const stSoundCatalogueEntry kCommonSet[] = {
    // "SE/"
    SOUND(g_SePlayerdamage, "SE/playerdamage.wav"),
    SOUND(g_SePlayerpinch, "SE/playerpinch.wav"),
    SOUND(g_SeSwitchCounton, "SE/switch_counton.wav"),
    SOUND(g_SeSwitchtimeend, "SE/switchtimeend.wav"),
    SOUND(g_SeLiftOn, "SE/lift_on.wav"),
    SOUND(g_SeStart, "SE/start.wav"),
    SOUND(g_SeMenuopen, "SE/menuopen.wav"),
    SOUND(g_SeMenuopen2, "SE/menuopen.wav"),
    SOUND(g_SeTitlefocus, "SE/titlefocus.wav"),
    SOUND(g_SeTitledecide, "SE/titledecide.wav"),
    SOUND(g_SeStagemove, "SE/stagemove.wav"),
    SOUND(g_SeStagestart, "SE/stagestart.wav"),
    SOUND(g_SeStageonfocus, "SE/stageonfocus.wav"),
    SOUND(g_SeMenucancel, "SE/menucancel.wav"),
    SOUND(g_SePage, "SE/page.wav"),
    SOUND(g_SeWater01, "SE/water01.wav"),
    SOUND(g_SeWater02, "SE/water02.wav"),
    SOUND(g_SeJump, "SE/jump.wav"),
    SOUND(g_SeStardust, "SE/stardust.wav"),
    SOUND(g_SeArrow, "SE/arrow.wav"),
    SOUND(g_SeSword02, "SE/sword02.wav"),
    SOUND(g_SeSword03, "SE/sword03.wav"),
    SOUND(g_SeDooropen, "SE/dooropen.wav"),
    SOUND(g_SeChakuti, "SE/chakuti.wav"),
    SOUND(g_SeFreeze, "SE/freeze.wav"),
    SOUND(g_SeBiribiri, "SE/biribiri.wav"),
    SOUND(g_SeHeadhit, "SE/headhit.wav"),
    SOUND(g_SeBall, "SE/ball.wav"),
    SOUND(g_SeMagicLightningBolt22, "SE/Magic_Lightning_Bolt_2.wav"),
    SOUND(g_SeHover, "SE/hover.wav"),
    SOUND(g_SeCrystalbreak, "SE/crystalbreak.wav"),
    SOUND(g_SeGravitychange, "SE/gravitychange.wav"),
    SOUND(g_SeIce, "SE/ice.wav"),
    SOUND(g_SeBubble, "SE/bubble.wav"),
    SOUND(g_SeBubblebrake, "SE/bubblebrake.wav"),
    SOUND(g_SeHouki, "SE/houki.wav"),
    SOUND(g_SeWater012, "SE/water01.wav"),
    SOUND(g_SeBomb, "SE/bomb.wav"),
    SOUND(g_SeMpempty, "SE/mpempty.wav"),
    SOUND(g_SeBossdamage, "SE/bossdamage.wav"),
    SOUND(g_SeEnemybullethitS2, "SE/enemybullethit_s.wav"),
    SOUND(g_SeAquaGroundpunch, "SE/aqua_groundpunch.wav"),
    SOUND(g_SeAquaDash, "SE/aqua_dash.wav"),
    SOUND(g_SeAquaJump, "SE/aqua_jump.wav"),
    SOUND(g_SeAquaPunch, "SE/aqua_punch.wav"),
    SOUND(g_SeMagicFireWave, "SE/Magic_Fire_Wave.wav"),
    SOUND(g_SeMagicWave, "SE/Magic_Wave.wav"),
    SOUND(g_SeMagicWindSlash, "SE/Magic_Wind_Slash.wav"),
    SOUND(g_SeMiscWaterSplashMinor, "SE/Misc_Water_Splash_Minor.wav"),
    SOUND(g_SeUIConfirmMajor, "SE/UI_Confirm_Major.wav"),
    SOUND(g_SeUILevelUp, "SE/UI_Level_Up.wav"),
    SOUND(g_SeMagicLightningBolt2, "SE/Magic_Lightning_Bolt_2.wav"),
    SOUND(g_SeClock, "SE/clock.wav"),
    // "voice/peruno/"
    SOUND(g_VoicePerunoTCheckpoint, "voice/peruno/t_checkpoint.wav"),
    SOUND(g_VoicePerunoDesunoo01, "voice/peruno/peruno_desunoo01.wav"),
    SOUND(g_VoicePerunoDesunoo02, "voice/peruno/peruno_desunoo02.wav"),
    SOUND(g_VoicePerunoDesunoo03, "voice/peruno/peruno_desunoo03.wav"),
    SOUND(g_VoicePerunoTAc04, "voice/peruno/t_ac_04.wav"),
    SOUND(g_VoicePerunoTAc05, "voice/peruno/t_ac_05.wav"),
    SOUND(g_VoicePerunoTAc06, "voice/peruno/t_ac_06.wav"),
    SOUND(g_VoicePerunoTAc07, "voice/peruno/t_ac_07.wav"),
    SOUND(g_VoicePerunoTAc08, "voice/peruno/t_ac_08.wav"),
    SOUND(g_VoicePerunoTAc08A, "voice/peruno/t_ac_08_a.wav"),
    SOUND(g_VoicePerunoTClear, "voice/peruno/t_clear.wav"),
    SOUND(g_VoicePerunoTClear2, "voice/peruno/t_clear2.wav"),
    SOUND(g_VoicePerunoTGet01, "voice/peruno/t_get01.wav"),
    SOUND(g_VoicePerunoTGet02, "voice/peruno/t_get02.wav"),
    SOUND(g_VoicePerunoTGet03, "voice/peruno/t_get03.wav"),
    SOUND(g_VoicePerunoTGet04, "voice/peruno/t_get04.wav"),
    SOUND(g_VoicePerunoTGet05, "voice/peruno/t_get05.wav"),
    SOUND(g_VoicePerunoTGet06, "voice/peruno/t_get06.wav"),
    SOUND(g_VoicePerunoTGet07, "voice/peruno/t_get07.wav"),
    SOUND(g_VoicePerunoTGet08, "voice/peruno/t_get08.wav"),
    SOUND(g_VoicePerunoTGet09, "voice/peruno/t_get09.wav"),
    SOUND(g_VoicePerunoTGet10, "voice/peruno/t_get10.wav"),
    SOUND(g_VoicePerunoTGet11, "voice/peruno/t_get11.wav"),
    SOUND(g_VoicePerunoTGet12, "voice/peruno/t_get12.wav"),
    SOUND(g_VoicePerunoTGet13, "voice/peruno/t_get13.wav"),
    SOUND(g_VoicePerunoTGet14, "voice/peruno/t_get14.wav"),
    SOUND(g_VoicePerunoTGet15, "voice/peruno/t_get15.wav"),
    SOUND(g_VoicePerunoTGet16, "voice/peruno/t_get16.wav"),
    SOUND(g_VoicePerunoTGet17, "voice/peruno/t_get17.wav"),
    SOUND(g_VoicePerunoTGet18, "voice/peruno/t_get18.wav"),
    SOUND(g_VoicePerunoTGet19, "voice/peruno/t_get19.wav"),
    SOUND(g_VoicePerunoTGet20, "voice/peruno/t_get20.wav"),
    SOUND(g_VoicePerunoTGet21, "voice/peruno/t_get21.wav"),
    SOUND(g_VoicePerunoTGet22, "voice/peruno/t_get22.wav"),
    SOUND(g_VoicePerunoTGet23, "voice/peruno/t_get23.wav"),
    SOUND(g_VoicePerunoTGet24, "voice/peruno/t_get24.wav"),
    SOUND(g_VoicePerunoTGet25, "voice/peruno/t_get25.wav"),
    SOUND(g_VoicePerunoTGet26, "voice/peruno/t_get26.wav"),
    SOUND(g_VoicePerunoTGet27, "voice/peruno/t_get27.wav"),
    SOUND(g_VoicePerunoTGet28, "voice/peruno/t_get28.wav"),
    SOUND(g_VoicePerunoTGet29, "voice/peruno/t_get29.wav"),
    SOUND(g_VoicePerunoTGet30, "voice/peruno/t_get30.wav"),
    SOUND(g_VoicePerunoTGet31, "voice/peruno/t_get31.wav"),
    SOUND(g_VoicePerunoTGet32, "voice/peruno/t_get32.wav"),
    SOUND(g_VoicePerunoTGet33, "voice/peruno/t_get33.wav"),
    SOUND(g_VoicePerunoTGet34, "voice/peruno/t_get34.wav"),
    SOUND(g_VoicePerunoTGet35, "voice/peruno/t_get35.wav"),
    SOUND(g_VoicePerunoTGet37, "voice/peruno/t_get37.wav"),
    SOUND(g_VoicePerunoTMagic01, "voice/peruno/t_magic01.wav"),
    SOUND(g_VoicePerunoTMagic01A, "voice/peruno/t_magic01_a.wav"),
    SOUND(g_VoicePerunoTMagic01B, "voice/peruno/t_magic01_b.wav"),
    SOUND(g_VoicePerunoTMagic01C, "voice/peruno/t_magic01_c.wav"),
    SOUND(g_VoicePerunoTOchiru, "voice/peruno/t_ochiru.wav"),
    SOUND(g_VoicePerunoTOchiru02, "voice/peruno/t_ochiru02.wav"),
    SOUND(g_VoicePerunoTUse19, "voice/peruno/t_use19.wav"),
    SOUND(g_VoicePerunoTUse20, "voice/peruno/t_use20.wav"),
    SOUND(g_VoicePerunoTUse21, "voice/peruno/t_use21.wav"),
    SOUND(g_VoicePerunoTMesKonotobirawo, "voice/peruno/t_mes_konotobirawo.wav"),
    SOUND(g_VoicePerunoTEnemyYumenotikarayo, "voice/peruno/t_enemy_yumenotikarayo.wav"),
    SOUND(g_VoicePerunoTEnemyKuYaruwane, "voice/peruno/t_enemy_ku_yaruwane.wav"),
    SOUND(g_VoicePerunoTEnemyKorededou, "voice/peruno/t_enemy_korededou.wav"),
    SOUND(g_VoicePerunoTEnemyTodomeyo, "voice/peruno/t_enemy_todomeyo.wav"),
    SOUND(g_VoicePerunoTEnemyTuepoko, "voice/peruno/t_enemy_tuepoko.wav"),
    SOUND(g_VoicePerunoTEnemyHun, "voice/peruno/t_enemy_hun.wav"),
    SOUND(g_VoicePerunoTEnemyKakatte, "voice/peruno/t_enemy_kakatte.wav"),
    SOUND(g_VoicePerunoTEnemyKimeru, "voice/peruno/t_enemy_kimeru.wav"),
    SOUND(g_VoicePerunoTEnemyZugatakai, "voice/peruno/t_enemy_zugatakai.wav"),
    SOUND(g_VoicePerunoTEnemySeibai, "voice/peruno/t_enemy_seibai.wav"),
    SOUND(g_VoicePerunoTMesArigatou, "voice/peruno/t_mes_arigatou.wav"),
    SOUND(g_VoicePerunoTMesUN, "voice/peruno/t_mes_u_n.wav"),
    SOUND(g_VoicePerunoTMesMattetekudasaine, "voice/peruno/t_mes_mattetekudasaine.wav"),
    SOUND(g_VoicePerunoTMesTanosimanaitone, "voice/peruno/t_mes_tanosimanaitone.wav"),
    SOUND(g_VoicePerunoTMesArigatouminnna, "voice/peruno/t_mes_arigatouminnna.wav"),
    SOUND(g_VoicePerunoTMesUnSoudanaa, "voice/peruno/t_mes_un_soudanaa.wav"),
    SOUND(g_VoicePerunoTMesYokatta, "voice/peruno/t_mes_yokatta.wav"),
    SOUND(g_VoicePerunoTMesKokohaosiro, "voice/peruno/t_mes_kokohaosiro.wav"),
    SOUND(g_VoicePerunoTMesNndounandaro, "voice/peruno/t_mes_nndounandaro.wav"),
    SOUND(g_VoicePerunoTMesMattete, "voice/peruno/t_mes_mattete.wav"),
    SOUND(g_VoicePerunoTMesKirei, "voice/peruno/t_mes_kirei.wav"),
    SOUND(g_VoicePerunoTMesKoredeyokatta, "voice/peruno/t_mes_koredeyokatta.wav"),
    SOUND(g_VoicePerunoTMesSoudesune, "voice/peruno/t_mes_soudesune.wav"),
    SOUND(g_VoicePerunoTMesEe, "voice/peruno/t_mes_ee.wav"),
    SOUND(g_VoicePerunoTMesToriaezuittemiyou, "voice/peruno/t_mes_toriaezuittemiyou.wav"),
    SOUND(g_VoicePerunoTMesKokogayumeno, "voice/peruno/t_mes_kokogayumeno.wav"),
    SOUND(g_VoicePerunoTMesKokoha, "voice/peruno/t_mes_kokoha.wav"),
    SOUND(g_VoicePerunoTMesNandakanemuku, "voice/peruno/t_mes_nandakanemuku.wav"),
    SOUND(g_VoicePerunoTMesDousiyou, "voice/peruno/t_mes_dousiyou.wav"),
    SOUND(g_VoicePerunoTMesAtatakai, "voice/peruno/t_mes_atatakai.wav"),
    SOUND(g_VoicePerunoTMesSugoi, "voice/peruno/t_mes_sugoi.wav"),
    SOUND(g_VoicePerunoTMesSounandesuka, "voice/peruno/t_mes_sounandesuka.wav"),
    SOUND(g_VoicePerunoTMesSouieba, "voice/peruno/t_mes_souieba.wav"),
    SOUND(g_VoicePerunoTMesUnGanbarune, "voice/peruno/t_mes_un_ganbarune.wav"),
    SOUND(g_VoicePerunoTMesHinahadaiji, "voice/peruno/t_mes_hinahadaiji.wav"),
    SOUND(g_VoicePerunoTMesDemodousite, "voice/peruno/t_mes_demodousite.wav"),
    SOUND(g_VoicePerunoTMesMataanokoe, "voice/peruno/t_mes_mataanokoe.wav"),
    SOUND(g_VoicePerunoTMesAre, "voice/peruno/t_mes_are.wav"),
    SOUND(g_VoicePerunoTMesYosi, "voice/peruno/t_mes_yosi.wav"),
    SOUND(g_VoicePerunoTGet42, "voice/peruno/t_get42.wav"),
    SOUND(g_VoicePerunoTGet41, "voice/peruno/t_get41.wav"),
    SOUND(g_VoicePerunoTGetShield, "voice/peruno/t_get_shield.wav"),
    SOUND(g_VoicePerunoTGet38, "voice/peruno/t_get38.wav"),
    SOUND(g_VoicePerunoTGet40, "voice/peruno/t_get40.wav"),
    SOUND(g_VoicePerunoTGet39, "voice/peruno/t_get39.wav"),
    SOUND(g_VoicePerunoTAcChuukan03, "voice/peruno/t_ac_chuukan03.wav"),
    SOUND(g_VoicePerunoTAcChuukan02, "voice/peruno/t_ac_chuukan02.wav"),
    SOUND(g_VoicePerunoTAcChuukan01, "voice/peruno/t_ac_chuukan01.wav"),
    SOUND(g_VoicePerunoTAcFall02, "voice/peruno/t_ac_fall02.wav"),
    SOUND(g_VoicePerunoTAcFall01, "voice/peruno/t_ac_fall01.wav"),
    SOUND(g_VoicePerunoTAcMiss02, "voice/peruno/t_ac_miss02.wav"),
    SOUND(g_VoicePerunoTAcMiss01, "voice/peruno/t_ac_miss01.wav"),
    SOUND(g_VoicePerunoTAcDamage02, "voice/peruno/t_ac_damage02.wav"),
    SOUND(g_VoicePerunoTAcDamage01, "voice/peruno/t_ac_damage01.wav"),
    SOUND(g_VoicePerunoTAcHo01, "voice/peruno/t_ac_ho01.wav"),
    SOUND(g_VoicePerunoTAcTasukatta01, "voice/peruno/t_ac_tasukatta01.wav"),
    SOUND(g_VoicePerunoTAcYosi01, "voice/peruno/t_ac_yosi01.wav"),
    SOUND(g_VoicePerunoTAcAbunakatta01, "voice/peruno/t_ac_abunakatta01.wav"),
    SOUND(g_VoicePerunoTAcTeatime01, "voice/peruno/t_ac_teatime01.wav"),
    SOUND(g_VoicePerunoTAcEishou02, "voice/peruno/t_ac_eishou02.wav"),
    SOUND(g_VoicePerunoTAcEishou01, "voice/peruno/t_ac_eishou01.wav"),
    SOUND(g_VoicePerunoTAcMagic03, "voice/peruno/t_ac_magic03.wav"),
    SOUND(g_VoicePerunoTAcMagic02, "voice/peruno/t_ac_magic02.wav"),
    SOUND(g_VoicePerunoTAcMagic01, "voice/peruno/t_ac_magic01.wav"),
    SOUND(g_VoicePerunoTAcStaff02, "voice/peruno/t_ac_staff02.wav"),
    SOUND(g_VoicePerunoDesunoo04, "voice/peruno/peruno_desunoo04.wav"),
    SOUND(g_VoicePerunoTAcClear01, "voice/peruno/t_ac_clear01.wav"),
    SOUND(g_VoicePerunoTAcClear02, "voice/peruno/t_ac_clear02.wav"),
    SOUND(g_VoicePerunoTMesHinamessage, "voice/peruno/t_mes_hinamessage.wav"),
    SOUND(g_VoicePerunoTMesKagine, "voice/peruno/t_mes_kagine.wav"),
    // "voice/tenin/"
    SOUND(g_VoiceTeninWelcome00, "voice/tenin/tenin_welcome00.wav"),
    SOUND(g_VoiceTeninWelcome01, "voice/tenin/tenin_welcome01.wav"),
    SOUND(g_VoiceTeninWelcome002, "voice/tenin/tenin_welcome00_2.wav"),
    SOUND(g_VoiceTeninWelcome02, "voice/tenin/tenin_welcome02.wav"),
    SOUND(g_VoiceTeninWelcome042, "voice/tenin/tenin_welcome04_2.wav"),
    SOUND(g_VoiceTeninThankyou00, "voice/tenin/tenin_thankyou00.wav"),
    SOUND(g_VoiceTeninThankyou01, "voice/tenin/tenin_thankyou01.wav"),
    SOUND(g_VoiceTeninThankyou02, "voice/tenin/tenin_thankyou02.wav"),
    SOUND(g_VoiceTeninBuy00, "voice/tenin/tenin_buy00.wav"),
    SOUND(g_VoiceTeninBuy01, "voice/tenin/tenin_buy01.wav"),
    SOUND(g_VoiceTeninBuy02, "voice/tenin/tenin_buy02.wav"),
    SOUND(g_VoiceTeninBuy03, "voice/tenin/tenin_buy03.wav"),
    SOUND(g_VoiceTeninNomoney, "voice/tenin/tenin_nomoney.wav"),
    SOUND(g_VoiceTeninNomoney01, "voice/tenin/tenin_nomoney01.wav"),
    SOUND(g_VoiceTeninNomoney012, "voice/tenin/tenin_nomoney01_2.wav"),
    SOUND(g_VoiceTeninMaxhp, "voice/tenin/tenin_maxhp.wav"),
    SOUND(g_VoiceTeninImomax, "voice/tenin/tenin_imomax.wav"),
    SOUND(g_VoiceTeninSoldout00, "voice/tenin/tenin_soldout00.wav"),
    SOUND(g_VoiceTeninMayoi00, "voice/tenin/tenin_mayoi00.wav"),
};

// Holds 261 rows: 44 sound effects and 217 voices. Four of the effects, g_SeStardust, g_SeLiftOn,
// g_SeCrystalbreak and g_SeBomb, are globals the common set also fills, and their rows use the
// same paths as there. Creating this set after the common one therefore leaves the four globals
// pointing at the players made here.
const stSoundCatalogueEntry kInGameSet[] = {
    // "SE/"
    SOUND(g_SeMenudecide, "SE/menudecide.wav"),
    SOUND(g_SeMenufocus, "SE/menufocus.wav"),
    SOUND(g_SeBossbrake, "SE/bossbrake.wav"),
    SOUND(g_SeStageclear, "SE/stageclear.wav"),
    SOUND(g_SePuni, "SE/puni.wav"),
    SOUND(g_SeGameover, "SE/gameover.wav"),
    SOUND(g_SeChange, "SE/change.wav"),
    SOUND(g_SeInformation, "SE/information.wav"),
    SOUND(g_SeGoal, "SE/goal.wav"),
    SOUND(g_SeJemS, "SE/jem_s.wav"),
    SOUND(g_SeJemM, "SE/jem_m.wav"),
    SOUND(g_SeJemL, "SE/jem_l.wav"),
    SOUND(g_SeHpkaihuku, "SE/hpkaihuku.wav"),
    SOUND(g_Se1UP, "SE/1UP.wav"),
    SOUND(g_SeItembuy, "SE/itembuy.wav"),
    SOUND(g_SeMagicget, "SE/magicget.wav"),
    SOUND(g_SeBane, "SE/bane.wav"),
    SOUND(g_SeStardust, "SE/stardust.wav"),
    SOUND(g_SeBlockopen, "SE/blockopen.wav"),
    SOUND(g_SeSecretmoon, "SE/secretmoon.wav"),
    SOUND(g_SeFloorbrake, "SE/floorbrake.wav"),
    SOUND(g_SeBrakeblock, "SE/brakeblock.wav"),
    SOUND(g_SeFloorbrakeFirst, "SE/floorbrake_first.wav"),
    SOUND(g_SeEnemydeadS, "SE/enemydead_s.wav"),
    SOUND(g_SeEnemydeadM, "SE/enemydead_m.wav"),
    SOUND(g_SeEnemydeadL, "SE/enemydead_l.wav"),
    SOUND(g_SeLiftOn, "SE/lift_on.wav"),
    SOUND(g_SeCharge, "SE/charge.wav"),
    SOUND(g_SeChargeEnd, "SE/charge_end.wav"),
    SOUND(g_SeSwing, "SE/swing.wav"),
    SOUND(g_SeCrystalbreak, "SE/crystalbreak.wav"),
    SOUND(g_SeShotS, "SE/shot_s.wav"),
    SOUND(g_SeShotM2, "SE/shot_m.wav"),
    SOUND(g_SeShotM, "SE/shot_m.wav"),
    SOUND(g_SeEnemybullethitS, "SE/enemybullethit_s.wav"),
    SOUND(g_SeEnemybullethitM, "SE/enemybullethit_m.wav"),
    SOUND(g_SeEnemybullethitMuteki, "SE/enemybullethit_muteki.wav"),
    SOUND(g_SePlayershotS, "SE/playershot_s.wav"),
    SOUND(g_SePlayershotM, "SE/playershot_m.wav"),
    SOUND(g_SeBomb, "SE/bomb.wav"),
    SOUND(g_SeStump, "SE/stump.wav"),
    SOUND(g_SeTueswing, "SE/tueswing.wav"),
    SOUND(g_SeTuepoko, "SE/tuepoko.wav"),
    SOUND(g_SeMagicFire, "SE/magic_fire.wav"),
    // "voice/asuka/"
    SOUND(g_VoiceAsukaHello01, "voice/asuka/asuka_hello01.wav"),
    SOUND(g_VoiceAsukaGenki01, "voice/asuka/asuka_genki01.wav"),
    SOUND(g_VoiceAsukaFight00, "voice/asuka/asuka_fight00.wav"),
    SOUND(g_VoiceAsukaIikanji00, "voice/asuka/asuka_iikanji00.wav"),
    SOUND(g_VoiceAsukaGanbatte00, "voice/asuka/asuka_ganbatte00.wav"),
    SOUND(g_VoiceAsukaOkke00, "voice/asuka/asuka_okke00.wav"),
    SOUND(g_VoiceAsukaOtukare00, "voice/asuka/asuka_otukare00.wav"),
    SOUND(g_VoiceAsukaCheck00, "voice/asuka/asuka_check00.wav"),
    SOUND(g_VoiceAsukaTanosiine00, "voice/asuka/asuka_tanosiine00.wav"),
    SOUND(g_VoiceAsukaHouhou00, "voice/asuka/asuka_houhou00.wav"),
    SOUND(g_VoiceAsukaJump00, "voice/asuka/asuka_jump00.wav"),
    SOUND(g_VoiceAsukaKakkoii00, "voice/asuka/asuka_kakkoii00.wav"),
    SOUND(g_VoiceAsukaBall00, "voice/asuka/asuka_ball00.wav"),
    SOUND(g_VoiceAsukaYarunee00, "voice/asuka/asuka_yarunee00.wav"),
    SOUND(g_VoiceAsukaOyogitai00, "voice/asuka/asuka_oyogitai00.wav"),
    SOUND(g_VoiceAsukaAdvice00, "voice/asuka/asuka_advice00.wav"),
    SOUND(g_VoiceAsukaAtusou00, "voice/asuka/asuka_atusou00.wav"),
    SOUND(g_VoiceAsukaAbunai00, "voice/asuka/asuka_abunai00.wav"),
    SOUND(g_VoiceAsukaKiotukete00, "voice/asuka/asuka_kiotukete00.wav"),
    SOUND(g_VoiceAsukaYattemiyo00, "voice/asuka/asuka_yattemiyo00.wav"),
    SOUND(g_VoiceAsukaKankou00, "voice/asuka/asuka_kankou00.wav"),
    SOUND(g_VoiceAsukaOo00, "voice/asuka/asuka_oo_00.wav"),
    SOUND(g_VoiceAsukaUnun00, "voice/asuka/asuka_unun00.wav"),
    SOUND(g_VoiceAsukaHuhu00, "voice/asuka/asuka_huhu00.wav"),
    SOUND(g_VoiceAsukaIkeike00, "voice/asuka/asuka_ikeike00.wav"),
    SOUND(g_VoiceAsukaMumumu00, "voice/asuka/asuka_mumumu00.wav"),
    SOUND(g_VoiceAsukaNanka00, "voice/asuka/asuka_nanka00.wav"),
    SOUND(g_VoiceAsukaUN00, "voice/asuka/asuka_u_n00.wav"),
    SOUND(g_VoiceAsukaSugoi00, "voice/asuka/asuka_sugoi00.wav"),
    SOUND(g_VoiceAsukaDaishouri00, "voice/asuka/asuka_daishouri00.wav"),
    SOUND(g_VoiceAsukaGood00, "voice/asuka/asuka_good00.wav"),
    SOUND(g_VoiceAsukaNiceplay00, "voice/asuka/asuka_niceplay00.wav"),
    SOUND(g_VoiceAsukaDokidoki00, "voice/asuka/asuka_dokidoki00.wav"),
    SOUND(g_VoiceAsukaKu00, "voice/asuka/asuka_ku_00.wav"),
    SOUND(g_VoiceAsukaPerunochan00, "voice/asuka/asuka_perunochan00.wav"),
    SOUND(g_VoiceAsukaDonmai00, "voice/asuka/asuka_donmai00.wav"),
    SOUND(g_VoiceAsukaOsii00, "voice/asuka/asuka_osii00.wav"),
    SOUND(g_VoiceAsukaNakanaka00, "voice/asuka/asuka_nakanaka00.wav"),
    SOUND(g_VoiceAsukaGanbatte01, "voice/asuka/asuka_ganbatte01.wav"),
    SOUND(g_VoiceAsukaKirikae00, "voice/asuka/asuka_kirikae00.wav"),
    SOUND(g_VoiceAsukaOtukare01, "voice/asuka/asuka_otukare01.wav"),
    SOUND(g_VoiceAsukaMatane00, "voice/asuka/asuka_matane00.wav"),
    SOUND(g_VoiceAsukaChuui00, "voice/asuka/asuka_chuui00.wav"),
    SOUND(g_VoiceAsukaIkeike01, "voice/asuka/asuka_ikeike01.wav"),
    SOUND(g_VoiceAsukaShoot00, "voice/asuka/asuka_shoot00.wav"),
    SOUND(g_VoiceAsukaShuuchuu00, "voice/asuka/asuka_shuuchuu00.wav"),
    // "voice/hina/"
    SOUND(g_VoiceHinaHiMesPerunochan, "voice/hina/hi_mes_perunochan.wav"),
    SOUND(g_VoiceHinaHiMesMosimosi, "voice/hina/hi_mes_mosimosi.wav"),
    SOUND(g_VoiceHinaHiMesIsshoni, "voice/hina/hi_mes_isshoni.wav"),
    SOUND(g_VoiceHinaHiMesUmiha, "voice/hina/hi_mes_umiha.wav"),
    SOUND(g_VoiceHinaHiMesKimoti, "voice/hina/hi_mes_kimoti.wav"),
    SOUND(g_VoiceHinaHiMesGanba, "voice/hina/hi_mes_ganba.wav"),
    SOUND(g_VoiceHinaHiMesYatemiyo, "voice/hina/hi_mes_yatemiyo.wav"),
    SOUND(g_VoiceHinaHiMesHusigina, "voice/hina/hi_mes_husigina.wav"),
    SOUND(g_VoiceHinaHiMesSuteki, "voice/hina/hi_mes_suteki.wav"),
    SOUND(g_VoiceHinaHiMesIikanji, "voice/hina/hi_mes_iikanji.wav"),
    SOUND(g_VoiceHinaHiMesWawa, "voice/hina/hi_mes_wawa.wav"),
    SOUND(g_VoiceHinaHiMesOo, "voice/hina/hi_mes_oo.wav"),
    SOUND(g_VoiceHinaHiMesOmisedayo, "voice/hina/hi_mes_omisedayo.wav"),
    SOUND(g_VoiceHinaHiMesGo, "voice/hina/hi_mes_go.wav"),
    SOUND(g_VoiceHinaHiMesIikoto, "voice/hina/hi_mes_iikoto.wav"),
    SOUND(g_VoiceHinaHiMesUmaku, "voice/hina/hi_mes_umaku.wav"),
    SOUND(g_VoiceHinaHiMesSugoi, "voice/hina/hi_mes_sugoi.wav"),
    SOUND(g_VoiceHinaHiMesHitoansin, "voice/hina/hi_mes_hitoansin.wav"),
    SOUND(g_VoiceHinaHiMesCheck, "voice/hina/hi_mes_check.wav"),
    SOUND(g_VoiceHinaHiMesKirei, "voice/hina/hi_mes_kirei.wav"),
    SOUND(g_VoiceHinaHiMesSamusou, "voice/hina/hi_mes_samusou.wav"),
    SOUND(g_VoiceHinaHiMesOhimesama, "voice/hina/hi_mes_ohimesama.wav"),
    SOUND(g_VoiceHinaHiMesDenpa, "voice/hina/hi_mes_denpa.wav"),
    SOUND(g_VoiceHinaHiMesNandaka, "voice/hina/hi_mes_nandaka.wav"),
    SOUND(g_VoiceHinaHiMesIinaa, "voice/hina/hi_mes_iinaa.wav"),
    SOUND(g_VoiceHinaHiMesPerunochan2, "voice/hina/hi_mes_perunochan_.wav"),
    SOUND(g_VoiceHinaHiMesYokatta, "voice/hina/hi_mes_yokatta.wav"),
    SOUND(g_VoiceHinaHiMesHuhu, "voice/hina/hi_mes_huhu.wav"),
    SOUND(g_VoiceHinaHiMesGanbatte, "voice/hina/hi_mes_ganbatte.wav"),
    SOUND(g_VoiceHinaHiMesDaijoubu, "voice/hina/hi_mes_daijoubu.wav"),
    SOUND(g_VoiceHinaHiMesOyasumi, "voice/hina/hi_mes_oyasumi.wav"),
    SOUND(g_VoiceHinaHiMesTasukeni, "voice/hina/hi_mes_tasukeni.wav"),
    SOUND(g_VoiceHinaHiMesMurisicha, "voice/hina/hi_mes_murisicha.wav"),
    SOUND(g_VoiceHinaHiMesTaihen, "voice/hina/hi_mes_taihen.wav"),
    SOUND(g_VoiceHinaHiMesYattane, "voice/hina/hi_mes_yattane.wav"),
    SOUND(g_VoiceHinaHiMesIizo, "voice/hina/hi_mes_iizo.wav"),
    SOUND(g_VoiceHinaHiMesKirakira, "voice/hina/hi_mes_kirakira.wav"),
    SOUND(g_VoiceHinaHiMesHakushu, "voice/hina/hi_mes_hakushu.wav"),
    SOUND(g_VoiceHinaHiMesHumuhumu, "voice/hina/hi_mes_humuhumu.wav"),
    SOUND(g_VoiceHinaHiMesMuzukasii, "voice/hina/hi_mes_muzukasii.wav"),
    SOUND(g_VoiceHinaHiMesNandaro, "voice/hina/hi_mes_nandaro.wav"),
    SOUND(g_VoiceHinaHiMesMahouwo, "voice/hina/hi_mes_mahouwo.wav"),
    SOUND(g_VoiceHinaHiMesDokidoki, "voice/hina/hi_mes_dokidoki.wav"),
    SOUND(g_VoiceHinaHiMesHarahara, "voice/hina/hi_mes_harahara.wav"),
    SOUND(g_VoiceHinaHiMesMatane, "voice/hina/hi_mes_matane.wav"),
    SOUND(g_VoiceHinaHiMesBaibai, "voice/hina/hi_mes_baibai.wav"),
    SOUND(g_VoiceHinaHiMesYacchae, "voice/hina/hi_mes_yacchae.wav"),
    SOUND(g_VoiceHinaHiMesKowasou, "voice/hina/hi_mes_kowasou.wav"),
    SOUND(g_VoiceHinaHiMesTatakai, "voice/hina/hi_mes_tatakai.wav"),
    SOUND(g_VoiceHinaHiMesPerunochannara, "voice/hina/hi_mes_perunochannara.wav"),
    SOUND(g_VoiceHinaHiMesOuen, "voice/hina/hi_mes_ouen.wav"),
    SOUND(g_VoiceHinaHiMesKiwotukete, "voice/hina/hi_mes_kiwotukete.wav"),
    SOUND(g_VoiceHinaHiMesHurehure, "voice/hina/hi_mes_hurehure.wav"),
    // "voice/tsubaki/"
    SOUND(g_VoiceTsubakiTuMesPerunosenpai2, "voice/tsubaki/tu_mes_perunosenpai2.wav"),
    SOUND(g_VoiceTsubakiTuMesPerunosenpai, "voice/tsubaki/tu_mes_perunosenpai.wav"),
    SOUND(g_VoiceTsubakiTuMesKouun, "voice/tsubaki/tu_mes_kouun.wav"),
    SOUND(g_VoiceTsubakiTuMesOgenki, "voice/tsubaki/tu_mes_ogenki.wav"),
    SOUND(g_VoiceTsubakiTuMesOgenki2, "voice/tsubaki/tu_mes_ogenki_.wav"),
    SOUND(g_VoiceTsubakiTuMesKyoumi, "voice/tsubaki/tu_mes_kyoumi.wav"),
    SOUND(g_VoiceTsubakiTuMesKyoumi2, "voice/tsubaki/tu_mes_kyoumi_.wav"),
    SOUND(g_VoiceTsubakiTuMesGanbate, "voice/tsubaki/tu_mes_ganbate.wav"),
    SOUND(g_VoiceTsubakiTuMesGanbate2, "voice/tsubaki/tu_mes_ganbate2.wav"),
    SOUND(g_VoiceTsubakiTuMesKiken, "voice/tsubaki/tu_mes_kiken.wav"),
    SOUND(g_VoiceTsubakiTuMesKiken2, "voice/tsubaki/tu_mes_kiken2.wav"),
    SOUND(g_VoiceTsubakiTuMesHai, "voice/tsubaki/tu_mes_hai.wav"),
    SOUND(g_VoiceTsubakiTuMesHai2, "voice/tsubaki/tu_mes_hai2.wav"),
    SOUND(g_VoiceTsubakiTuMesNaruhodo, "voice/tsubaki/tu_mes_naruhodo.wav"),
    SOUND(g_VoiceTsubakiTuMesNaruhodoLow, "voice/tsubaki/tu_mes_naruhodo_low.wav"),
    SOUND(g_VoiceTsubakiTuMesUranai, "voice/tsubaki/tu_mes_uranai.wav"),
    SOUND(g_VoiceTsubakiTuMesUranaiLow, "voice/tsubaki/tu_mes_uranai_low.wav"),
    SOUND(g_VoiceTsubakiTuMesHonoo, "voice/tsubaki/tu_mes_honoo.wav"),
    SOUND(g_VoiceTsubakiTuMesKaze, "voice/tsubaki/tu_mes_kaze.wav"),
    SOUND(g_VoiceTsubakiTuMesChuukan, "voice/tsubaki/tu_mes_chuukan.wav"),
    SOUND(g_VoiceTsubakiTuMesYokatta, "voice/tsubaki/tu_mes_yokatta.wav"),
    SOUND(g_VoiceTsubakiTuMesKonobamen, "voice/tsubaki/tu_mes_konobamen.wav"),
    SOUND(g_VoiceTsubakiTuMesSuieiha, "voice/tsubaki/tu_mes_suieiha.wav"),
    SOUND(g_VoiceTsubakiTuMesTekishuu, "voice/tsubaki/tu_mes_tekishuu.wav"),
    SOUND(g_VoiceTsubakiTuMesKiwotukete, "voice/tsubaki/tu_mes_kiwotukete.wav"),
    SOUND(g_VoiceTsubakiTuMesTumetaimizu, "voice/tsubaki/tu_mes_tumetaimizu.wav"),
    SOUND(g_VoiceTsubakiTuMesMahou, "voice/tsubaki/tu_mes_mahou.wav"),
    SOUND(g_VoiceTsubakiTuMesMametisiki, "voice/tsubaki/tu_mes_mametisiki.wav"),
    SOUND(g_VoiceTsubakiTuMesAkogare, "voice/tsubaki/tu_mes_akogare.wav"),
    SOUND(g_VoiceTsubakiTuMesNandaka, "voice/tsubaki/tu_mes_nandaka.wav"),
    SOUND(g_VoiceTsubakiTuMesHuhu, "voice/tsubaki/tu_mes_huhu.wav"),
    SOUND(g_VoiceTsubakiTuMesKoreha, "voice/tsubaki/tu_mes_koreha.wav"),
    SOUND(g_VoiceTsubakiTuMesHusiginatikara, "voice/tsubaki/tu_mes_husiginatikara.wav"),
    SOUND(g_VoiceTsubakiTuMesOinori, "voice/tsubaki/tu_mes_oinori.wav"),
    SOUND(g_VoiceTsubakiTuMesNanika, "voice/tsubaki/tu_mes_nanika.wav"),
    SOUND(g_VoiceTsubakiTuMesHumu, "voice/tsubaki/tu_mes_humu.wav"),
    SOUND(g_VoiceTsubakiTuMesAnakanaka, "voice/tsubaki/tu_mes_anakanaka.wav"),
    SOUND(g_VoiceTsubakiTuMesSasuga, "voice/tsubaki/tu_mes_sasuga.wav"),
    SOUND(g_VoiceTsubakiTuMesSasuga2, "voice/tsubaki/tu_mes_sasuga2.wav"),
    SOUND(g_VoiceTsubakiTuMesGood, "voice/tsubaki/tu_mes_good.wav"),
    SOUND(g_VoiceTsubakiTuMesSuteki, "voice/tsubaki/tu_mes_suteki.wav"),
    SOUND(g_VoiceTsubakiTuMesMakenai, "voice/tsubaki/tu_mes_makenai.wav"),
    SOUND(g_VoiceTsubakiTuMesMakenai2, "voice/tsubaki/tu_mes_makenai2.wav"),
    SOUND(g_VoiceTsubakiTuMesMurisinaide, "voice/tsubaki/tu_mes_murisinaide.wav"),
    SOUND(g_VoiceTsubakiTuMesOuen, "voice/tsubaki/tu_mes_ouen.wav"),
    SOUND(g_VoiceTsubakiTuMesTugikoso, "voice/tsubaki/tu_mes_tugikoso.wav"),
    SOUND(g_VoiceTsubakiTuMesSenpainara, "voice/tsubaki/tu_mes_senpainara.wav"),
    SOUND(g_VoiceTsubakiTuMesTaihendesune, "voice/tsubaki/tu_mes_taihendesune.wav"),
    SOUND(g_VoiceTsubakiTuMesOtukare, "voice/tsubaki/tu_mes_otukare.wav"),
    SOUND(g_VoiceTsubakiTuMesMataoai, "voice/tsubaki/tu_mes_mataoai.wav"),
    SOUND(g_VoiceTsubakiTuMesKeikaiwo, "voice/tsubaki/tu_mes_keikaiwo.wav"),
    SOUND(g_VoiceTsubakiTuMesNanikayuukou, "voice/tsubaki/tu_mes_nanikayuukou.wav"),
    SOUND(g_VoiceTsubakiTuMesYattesimaimashou, "voice/tsubaki/tu_mes_yattesimaimashou.wav"),
    SOUND(g_VoiceTsubakiTuMesYudan, "voice/tsubaki/tu_mes_yudan.wav"),
    SOUND(g_VoiceTsubakiTuMesDokidoki, "voice/tsubaki/tu_mes_dokidoki.wav"),
    SOUND(g_VoiceTsubakiTuMesUu, "voice/tsubaki/tu_mes_uu.wav"),
    SOUND(g_VoiceTsubakiTuActAjiwai, "voice/tsubaki/tu_act_ajiwai.wav"),
    SOUND(g_VoiceTsubakiTuActYamino, "voice/tsubaki/tu_act_yamino.wav"),
    SOUND(g_VoiceTsubakiTuActSabaki, "voice/tsubaki/tu_act_sabaki.wav"),
    SOUND(g_VoiceTsubakiTuActHonoo, "voice/tsubaki/tu_act_honoo.wav"),
    SOUND(g_VoiceTsubakiTuActHubuki, "voice/tsubaki/tu_act_hubuki.wav"),
    SOUND(g_VoiceTsubakiTuActIkaduti, "voice/tsubaki/tu_act_ikaduti.wav"),
    SOUND(g_VoiceTsubakiTuActKaze, "voice/tsubaki/tu_act_kaze.wav"),
    SOUND(g_VoiceTsubakiTuActMaiodorei, "voice/tsubaki/tu_act_maiodorei.wav"),
    SOUND(g_VoiceTsubakiTuActMaiodore2, "voice/tsubaki/tu_act_maiodore2.wav"),
    // "voice/coela/"
    SOUND(g_VoiceCoelaCoMesAoyasasii, "voice/coela/co_mes_aoyasasii.wav"),
    SOUND(g_VoiceCoelaCoMesAraara, "voice/coela/co_mes_araara.wav"),
    SOUND(g_VoiceCoelaCoMesAratanamitiwo, "voice/coela/co_mes_aratanamitiwo.wav"),
    SOUND(g_VoiceCoelaCoMesArigatou, "voice/coela/co_mes_arigatou.wav"),
    SOUND(g_VoiceCoelaCoMesAyoukoso, "voice/coela/co_mes_ayoukoso.wav"),
    SOUND(g_VoiceCoelaCoMesBattiri, "voice/coela/co_mes_battiri.wav"),
    SOUND(g_VoiceCoelaCoMesDaijoubu, "voice/coela/co_mes_daijoubu.wav"),
    SOUND(g_VoiceCoelaCoMesDokidoki, "voice/coela/co_mes_dokidoki.wav"),
    SOUND(g_VoiceCoelaCoMesEeto, "voice/coela/co_mes_eeto.wav"),
    SOUND(g_VoiceCoelaCoMesFight, "voice/coela/co_mes_fight.wav"),
    SOUND(g_VoiceCoelaCoMesGogo, "voice/coela/co_mes_gogo.wav"),
    SOUND(g_VoiceCoelaCoMesGomuri, "voice/coela/co_mes_gomuri.wav"),
    SOUND(g_VoiceCoelaCoMesHai, "voice/coela/co_mes_hai.wav"),
    SOUND(g_VoiceCoelaCoMesHotto, "voice/coela/co_mes_hotto.wav"),
    SOUND(g_VoiceCoelaCoMesHuhu, "voice/coela/co_mes_huhu.wav"),
    SOUND(g_VoiceCoelaCoMesHusigi, "voice/coela/co_mes_husigi.wav"),
    SOUND(g_VoiceCoelaCoMesKinchou, "voice/coela/co_mes_kinchou.wav"),
    SOUND(g_VoiceCoelaCoMesKininaru, "voice/coela/co_mes_kininaru.wav"),
    SOUND(g_VoiceCoelaCoMesKohon, "voice/coela/co_mes_kohon.wav"),
    SOUND(g_VoiceCoelaCoMesKonomonha, "voice/coela/co_mes_konomonha.wav"),
    SOUND(g_VoiceCoelaCoMesKyuukei, "voice/coela/co_mes_kyuukei.wav"),
    SOUND(g_VoiceCoelaCoMesMakenaide, "voice/coela/co_mes_makenaide.wav"),
    SOUND(g_VoiceCoelaCoMesMataaraatmete, "voice/coela/co_mes_mataaraatmete.wav"),
    SOUND(g_VoiceCoelaCoMesMousiwake, "voice/coela/co_mes_mousiwake.wav"),
    SOUND(g_VoiceCoelaCoMesNagainode, "voice/coela/co_mes_nagainode.wav"),
    SOUND(g_VoiceCoelaCoMesNamaeha, "voice/coela/co_mes_namaeha.wav"),
    SOUND(g_VoiceCoelaCoMesNihhihi, "voice/coela/co_mes_nihhihi.wav"),
    SOUND(g_VoiceCoelaCoMesNikoniko, "voice/coela/co_mes_nikoniko.wav"),
    SOUND(g_VoiceCoelaCoMesNiyoniyo, "voice/coela/co_mes_niyoniyo.wav"),
    SOUND(g_VoiceCoelaCoMesOinori, "voice/coela/co_mes_oinori.wav"),
    SOUND(g_VoiceCoelaCoMesOkiwotukete, "voice/coela/co_mes_okiwotukete.wav"),
    SOUND(g_VoiceCoelaCoMesOsusumeha, "voice/coela/co_mes_osusumeha.wav"),
    SOUND(g_VoiceCoelaCoMesOsusumikudasai, "voice/coela/co_mes_osusumikudasai.wav"),
    SOUND(g_VoiceCoelaCoMesOtukare, "voice/coela/co_mes_otukare.wav"),
    SOUND(g_VoiceCoelaCoMesOtuyoi, "voice/coela/co_mes_otuyoi.wav"),
    SOUND(g_VoiceCoelaCoMesSassuga, "voice/coela/co_mes_sassuga.wav"),
    SOUND(g_VoiceCoelaCoMesSinrai, "voice/coela/co_mes_sinrai.wav"),
    SOUND(g_VoiceCoelaCoMesSounano, "voice/coela/co_mes_sounano.wav"),
    SOUND(g_VoiceCoelaCoMesSousitai, "voice/coela/co_mes_sousitai.wav"),
    SOUND(g_VoiceCoelaCoMesSutekidesu, "voice/coela/co_mes_sutekidesu.wav"),
    SOUND(g_VoiceCoelaCoMesTanosimi, "voice/coela/co_mes_tanosimi.wav"),
    SOUND(g_VoiceCoelaCoMesTasukeni, "voice/coela/co_mes_tasukeni.wav"),
    SOUND(g_VoiceCoelaCoMesTikara, "voice/coela/co_mes_tikara.wav"),
    SOUND(g_VoiceCoelaCoMesPerunosan, "voice/coela/co_mes_perunosan.wav"),
    SOUND(g_VoiceCoelaCoMesTunagariga, "voice/coela/co_mes_tunagariga.wav"),
    SOUND(g_VoiceCoelaCoMesUdewano, "voice/coela/co_mes_udewano.wav"),
    SOUND(g_VoiceCoelaCoMesWawa, "voice/coela/co_mes_wawa.wav"),
    SOUND(g_VoiceCoelaCoMesYokatta, "voice/coela/co_mes_yokatta.wav"),
    SOUND(g_VoiceCoelaCoMesYookoso, "voice/coela/co_mes_yookoso.wav"),
    SOUND(g_VoiceCoelaCoMesYorosiku, "voice/coela/co_mes_yorosiku.wav"),
    SOUND(g_VoiceCoelaCoMesYoyoyo, "voice/coela/co_mes_yoyoyo.wav"),
    SOUND(g_VoiceCoelaCoMesYumede, "voice/coela/co_mes_yumede.wav"),
    SOUND(g_VoiceCoelaCoMesYumenosekaide, "voice/coela/co_mes_yumenosekaide.wav"),
};

// 21 rows, voices only. The rows for g_VoiceMarinMaActIkuyo2 and g_VoiceMarinMaActIkuyo fix which
// of the two ikuyo files each one plays; the names alone do not tell, since SoundGlobalName
// derives g_VoiceMarinMaActIkuyo from both paths.
const stSoundCatalogueEntry kMarinSet[] = {
    // "voice/marin/"
    SOUND(g_VoiceMarinMaAct3whutari, "voice/marin/ma_act_3whutari.wav"),
    SOUND(g_VoiceMarinMaAct3wikuyoaqua, "voice/marin/ma_act_3wikuyoaqua.wav"),
    SOUND(g_VoiceMarinMaActAitata, "voice/marin/ma_act_aitata.wav"),
    SOUND(g_VoiceMarinMaActAwaawa, "voice/marin/ma_act_awaawa.wav"),
    SOUND(g_VoiceMarinMaActEei, "voice/marin/ma_act_eei.wav"),
    SOUND(g_VoiceMarinMaActHarenochi, "voice/marin/ma_act_harenochi.wav"),
    SOUND(g_VoiceMarinMaActHutarinara, "voice/marin/ma_act_hutarinara.wav"),
    SOUND(g_VoiceMarinMaActIkuyo2, "voice/marin/ma_act_ikuyo.wav"),
    SOUND(g_VoiceMarinMaActIkuyo, "voice/marin/ma_act_ikuyo_.wav"),
    SOUND(g_VoiceMarinMaActKazeni, "voice/marin/ma_act_kazeni.wav"),
    SOUND(g_VoiceMarinMaActKyuukei, "voice/marin/ma_act_kyuukei.wav"),
    SOUND(g_VoiceMarinMaActKyuukei2, "voice/marin/ma_act_kyuukei2.wav"),
    SOUND(g_VoiceMarinMaActMinna, "voice/marin/ma_act_minna.wav"),
    SOUND(g_VoiceMarinMaActParasor, "voice/marin/ma_act_parasor.wav"),
    SOUND(g_VoiceMarinMaActParasor2, "voice/marin/ma_act_parasor2.wav"),
    SOUND(g_VoiceMarinMaActPiyopiyo, "voice/marin/ma_act_piyopiyo.wav"),
    SOUND(g_VoiceMarinMaActTettai, "voice/marin/ma_act_tettai.wav"),
    SOUND(g_VoiceMarinMaActTijounohito, "voice/marin/ma_act_tijounohito.wav"),
    SOUND(g_VoiceMarinMaActUekarakuruyo, "voice/marin/ma_act_uekarakuruyo.wav"),
    SOUND(g_VoiceMarinMaActYaa, "voice/marin/ma_act_yaa.wav"),
    SOUND(g_VoiceMarinMaActYappariperuno, "voice/marin/ma_act_yappariperuno.wav"),
};

// 20 rows, voices only, so CreatePlayers never touches the sound-effect group for this set. The
// aqua_ sound effects such as SE/aqua_dash.wav are rows of kCommonSet and do not depend on this
// table.
const stSoundCatalogueEntry kAquaSet[] = {
    // "voice/aqua/"
    SOUND(g_VoiceAquaAqActAquadash, "voice/aqua/aq_act_aquadash.wav"),
    SOUND(g_VoiceAquaAqActAquajump, "voice/aqua/aq_act_aquajump.wav"),
    SOUND(g_VoiceAquaAqActAquapunch, "voice/aqua/aq_act_aquapunch.wav"),
    SOUND(g_VoiceAquaAqActAquaspecial, "voice/aqua/aq_act_aquaspecial.wav"),
    SOUND(g_VoiceAquaAqActBody01, "voice/aqua/aq_act_body01.wav"),
    SOUND(g_VoiceAquaAqActBody02, "voice/aqua/aq_act_body02.wav"),
    SOUND(g_VoiceAquaAqActDeya, "voice/aqua/aq_act_deya.wav"),
    SOUND(g_VoiceAquaAqActHu, "voice/aqua/aq_act_hu.wav"),
    SOUND(g_VoiceAquaAqActHutariissho, "voice/aqua/aq_act_hutariissho.wav"),
    SOUND(g_VoiceAquaAqActIkuze, "voice/aqua/aq_act_ikuze.wav"),
    SOUND(g_VoiceAquaAqActMarinikuze, "voice/aqua/aq_act_marinikuze.wav"),
    SOUND(g_VoiceAquaAqActRenzoku, "voice/aqua/aq_act_renzoku.wav"),
    SOUND(g_VoiceAquaAqActSokoda, "voice/aqua/aq_act_sokoda.wav"),
    SOUND(g_VoiceAquaAqDamageKurakura, "voice/aqua/aq_damage_kurakura.wav"),
    SOUND(g_VoiceAquaAqDamageMairimasita, "voice/aqua/aq_damage_mairimasita.wav"),
    SOUND(g_VoiceAquaAqDamageNani, "voice/aqua/aq_damage_nani.wav"),
    SOUND(g_VoiceAquaAqDamageOmosire, "voice/aqua/aq_damage_omosire.wav"),
    SOUND(g_VoiceAquaAqDamageTuyoina, "voice/aqua/aq_damage_tuyoina.wav"),
    SOUND(g_VoiceAquaAqDamageYabai, "voice/aqua/aq_damage_yabai.wav"),
    SOUND(g_VoiceAquaAqDamageYapparitue, "voice/aqua/aq_damage_yapparitue.wav"),
};

// 28 rows, voices only. In these names the letters La come from the stem and not from the folder:
// voice/lamdae/la_act_tame01.wav becomes Lamdae, La, Act, Tame01.
const stSoundCatalogueEntry kLamdaeSet[] = {
    // "voice/lamdae/"
    SOUND(g_VoiceLamdaeLaActAttack01, "voice/lamdae/la_act_attack01.wav"),
    SOUND(g_VoiceLamdaeLaActAttack02, "voice/lamdae/la_act_attack02.wav"),
    SOUND(g_VoiceLamdaeLaActAttack03, "voice/lamdae/la_act_attack03.wav"),
    SOUND(g_VoiceLamdaeLaActAttack04, "voice/lamdae/la_act_attack04.wav"),
    SOUND(g_VoiceLamdaeLaActAttack05, "voice/lamdae/la_act_attack05.wav"),
    SOUND(g_VoiceLamdaeLaActAttack06, "voice/lamdae/la_act_attack06.wav"),
    SOUND(g_VoiceLamdaeLaActAttack07, "voice/lamdae/la_act_attack07.wav"),
    SOUND(g_VoiceLamdaeLaActAttack08, "voice/lamdae/la_act_attack08.wav"),
    SOUND(g_VoiceLamdaeLaActHyouga01, "voice/lamdae/la_act_hyouga01.wav"),
    SOUND(g_VoiceLamdaeLaActHyouga02, "voice/lamdae/la_act_hyouga02.wav"),
    SOUND(g_VoiceLamdaeLaActIitatakai01, "voice/lamdae/la_act_iitatakai01.wav"),
    SOUND(g_VoiceLamdaeLaActItetuku01, "voice/lamdae/la_act_itetuku01.wav"),
    SOUND(g_VoiceLamdaeLaActKagen01, "voice/lamdae/la_act_kagen01.wav"),
    SOUND(g_VoiceLamdaeLaActKagen02, "voice/lamdae/la_act_kagen02.wav"),
    SOUND(g_VoiceLamdaeLaActKituina01, "voice/lamdae/la_act_kituina01.wav"),
    SOUND(g_VoiceLamdaeLaActKoori01, "voice/lamdae/la_act_koori01.wav"),
    SOUND(g_VoiceLamdaeLaActKoorinotate01, "voice/lamdae/la_act_koorinotate01.wav"),
    SOUND(g_VoiceLamdaeLaActMadada01, "voice/lamdae/la_act_madada01.wav"),
    SOUND(g_VoiceLamdaeLaActMakeda01, "voice/lamdae/la_act_makeda01.wav"),
    SOUND(g_VoiceLamdaeLaActNakanaka01, "voice/lamdae/la_act_nakanaka01.wav"),
    SOUND(g_VoiceLamdaeLaActNogare01, "voice/lamdae/la_act_nogare01.wav"),
    SOUND(g_VoiceLamdaeLaActTame01, "voice/lamdae/la_act_tame01.wav"),
    SOUND(g_VoiceLamdaeLaActTame02, "voice/lamdae/la_act_tame02.wav"),
    SOUND(g_VoiceLamdaeLaActTkorehodo01, "voice/lamdae/la_act_tkorehodo01.wav"),
    SOUND(g_VoiceLamdaeLaActTotugeki01, "voice/lamdae/la_act_totugeki01.wav"),
    SOUND(g_VoiceLamdaeLaActTotugeki02, "voice/lamdae/la_act_totugeki02.wav"),
    SOUND(g_VoiceLamdaeLaActUkete01, "voice/lamdae/la_act_ukete01.wav"),
    SOUND(g_VoiceLamdaeLaActUkete02, "voice/lamdae/la_act_ukete02.wav"),
};

// 20 rows in a fixed layout: nineteen voices first, then the single sound effect. The two coela
// creation functions cut the table by position, all rows but the last and the last row alone, so
// g_SeCoelaGravity has to stay at the end. A new voice belongs above it; a second effect would
// need the cut in both functions changed.
const stSoundCatalogueEntry kCoelaSet[] = {
    // "voice/coela/"
    SOUND(g_VoiceCoelaCoActAttack01, "voice/coela/co_act_attack01.wav"),
    SOUND(g_VoiceCoelaCoActAttack02, "voice/coela/co_act_attack02.wav"),
    SOUND(g_VoiceCoelaCoActAttack03, "voice/coela/co_act_attack03.wav"),
    SOUND(g_VoiceCoelaCoActAttack04, "voice/coela/co_act_attack04.wav"),
    SOUND(g_VoiceCoelaCoActDamage01, "voice/coela/co_act_damage01.wav"),
    SOUND(g_VoiceCoelaCoActDamage02, "voice/coela/co_act_damage02.wav"),
    SOUND(g_VoiceCoelaCoActDamage03, "voice/coela/co_act_damage03.wav"),
    SOUND(g_VoiceCoelaCoActDamage04, "voice/coela/co_act_damage04.wav"),
    SOUND(g_VoiceCoelaCoActDefeat01, "voice/coela/co_act_defeat01.wav"),
    SOUND(g_VoiceCoelaCoActEishou01, "voice/coela/co_act_eishou01.wav"),
    SOUND(g_VoiceCoelaCoActEishou02, "voice/coela/co_act_eishou02.wav"),
    SOUND(g_VoiceCoelaCoActEishou03, "voice/coela/co_act_eishou03.wav"),
    SOUND(g_VoiceCoelaCoActEishou04, "voice/coela/co_act_eishou04.wav"),
    SOUND(g_VoiceCoelaCoActEishou05, "voice/coela/co_act_eishou05.wav"),
    SOUND(g_VoiceCoelaCoActEishou06, "voice/coela/co_act_eishou06.wav"),
    SOUND(g_VoiceCoelaCoActMagic01, "voice/coela/co_act_magic01.wav"),
    SOUND(g_VoiceCoelaCoActMagic02, "voice/coela/co_act_magic02.wav"),
    SOUND(g_VoiceCoelaCoActMagic03, "voice/coela/co_act_magic03.wav"),
    SOUND(g_VoiceCoelaCoActMagic04, "voice/coela/co_act_magic04.wav"),
    // "SE/"
    SOUND(g_SeCoelaGravity, "SE/coela_gravity.wav"),
};

#undef SOUND

// The position in this array is the numeric value of eSoundSet, since GetSoundCatalogueSet uses
// that value as the index. Reordering the enumeration or this list alone would hand out the wrong
// set without a compile error. The elements are views of the static tables above, so nothing is
// copied and they stay valid for the whole run. The Create functions name their tables directly
// and do not pass through here.
const std::span<const stSoundCatalogueEntry> kSets[kSoundSetCount] = {kCommonSet, kInGameSet, kMarinSet,
                                                                      kAquaSet,   kLamdaeSet, kCoelaSet};

// The one test that separates effects from voices. It chooses the group in CreatePlayers, the name
// prefix in SoundGlobalName and the players to release singly at shutdown, so a change here moves
// all three. The comparison is case-sensitive: se/jump.wav is no effect. A path shorter than three
// characters is simply unequal, because substr from position 0 cuts the length down and does not
// throw.
bool IsSoundEffect(std::string_view path) { return path.substr(0, 3) == "SE/"; }

// Creates the players of entries in order on list: each decoded into memory in the background, in the
// sound-effect group for "SE/" files and in the voice group for "voice/" files. A file the kit cannot find
// gives a silent null player at once; it is noted in the log (the game itself carries on without it).
void CreatePlayers(Vorlen::Resource::AsyncLoadResourceList& list,
                   std::span<const stSoundCatalogueEntry> entries, const char* setName) {
    // Counts only what is known during the loop, that is, null players returned at once. A file
    // that is found but fails later while it is being decoded is not part of this number, because
    // the summary is logged before the background work has to be finished.
    int missing = 0;
    for (const stSoundCatalogueEntry& e : entries) {
        // There are only two outcomes: a path that does not start with SE/ goes to the voice
        // group, whatever its folder. The group pointers are read anew for each row, so both
        // groups have to be set up before any set is created. ReleaseAllSoundPlayers sets them to
        // null, and a set created after it would be given a null group until new groups exist.
        SoundPlayer::IPlayerGroupe* group = IsSoundEffect(e.Path) ? g_SePlayerGroup : g_VoicePlayerGroup;
        // The pointer comes back at once and is stored in the global while the decoding may still
        // be going on, so a filled global does not show that the sound is ready; the list tracks
        // that. The store overwrites whatever the global held without releasing it. This is how
        // the in-game set replaces the four shared common players.
        ISoundPlayer* player = LoadSoundPlayerAsync(list, e.Path, group, false);
        *e.Global = player;
        // The order of the two tests matters for the log only. With sound switched off the second
        // test is not made and null players are not reported, so a run without sound does not fill
        // the log with one line per file. A null player is a real object whose IsNull answers
        // true, not a null pointer; the call relies on LoadSoundPlayerAsync returning an object in
        // every case.
        if (g_SoundEnabled && player->IsNull()) {
            // Names the file by its catalogue path, so the entry can be searched for in the tables
            // directly. The loop then goes on: one absent file neither stops the set nor leaves
            // its global without a player object.
            KitLog("sounds: missing %s", e.Path);
            // Raised together with the log line above, so the total in the summary equals the
            // number of missing lines written for this call. It starts again at 0 for each call
            // and is not added up over the sets.
            ++missing;
        }
    }
    // The first number is the count of rows walked, missing files included, not the count of
    // playable sounds. With two files absent the common set logs 200 players, 2 missing, which
    // means 198 were found. The in-game set logs 261 although four of its rows fill globals that
    // already had players. The line appears when the requests are made, before the list has
    // completed them.
    KitLog("sounds: %s set: %zu players, %d missing", setName, entries.size(), missing);
}

}  // namespace

// Gives read access to a set's rows in creation order. The result is a view of a static table, so
// the caller may keep it and must not free anything. The rows are const, but the addresses in them
// lead to the changeable globals, which is how ReleaseAllSoundPlayers can set a global to null
// through this view.
std::span<const stSoundCatalogueEntry> GetSoundCatalogueSet(eSoundSet set) {
    // eSoundSet needs an explicit cast to become an index. An enumeration variable can hold a
    // number that matches no enumerator, for example after a cast from an int, which is why the
    // range is tested below before the value is used.
    const int index = static_cast<int>(set);
    // Both ends are tested because index is signed: a value of -1 would otherwise read before the
    // array, and kSoundSetCount itself is already one past the end. An out-of-range set gives an
    // empty span, so a caller's loop runs zero times and needs no error check of its own.
    if (index < 0 || index >= kSoundSetCount) return {};
    // Returns the span by value, which copies only the view and no rows. This also keeps the
    // range-based loop in ReleaseAllSoundPlayers valid, since the rows live in the static tables
    // and not in the returned object.
    return kSets[index];
}

// Derives the name of a player global from a sound path, or returns an empty string for a path
// outside the naming scheme. It strips the extension, turns the folder into a prefix, then joins
// the stem's words with capitals: SE/lift_on.wav becomes g_SeLiftOn. It works on the text alone
// and looks nothing up, so a returned name need not exist as a global. Second players such as
// g_SeMenuopen2 are never returned for their file, as one path gives one name.
std::string SoundGlobalName(const std::string& path) {
    // Four characters including the dot, matched exactly, so a file ending in .WAV or .ogg gets no
    // name.
    constexpr std::string_view kExtension = ".wav";
    // A view of the caller's string that is narrowed from both ends as parts are recognised; path
    // itself is never changed. The views taken from it, speaker included, are valid only as long
    // as path is, which covers this call. What is returned is a std::string with its own copy of
    // the characters.
    std::string_view rest = path;
    // The length test has to come first. The subtraction is unsigned, so for a path of two
    // characters 2 - 4 would wrap to a huge position and substr would throw std::out_of_range.
    // Using <= also turns away a path that is just the extension, which has no stem to name.
    if (rest.size() <= kExtension.size() || rest.substr(rest.size() - kExtension.size()) != kExtension)
        return "";
    // From here on rest has no extension: voice/marin/ma_act_yaa.wav is now
    // voice/marin/ma_act_yaa. Doing this before the split into words keeps the dot and the letters
    // wav out of the last word.
    rest.remove_suffix(kExtension.size());
    std::string name;
    // The path SE/.wav still passes this test, since rest is then exactly SE/. The check for an
    // empty stem after the branches catches it.
    if (IsSoundEffect(rest)) {
        // The prefix is fixed text and not built from the folder, because the globals write Se
        // where the folder is written SE.
        name = "g_Se";
        // Three is the length of SE/, which IsSoundEffect has just confirmed, so the view cannot
        // be cut past its end.
        rest.remove_prefix(3);
    } else if (rest.substr(0, 6) == "voice/") {
        // Six is the length of voice/. What remains should be a speaker folder, a slash and the
        // stem, such as tenin/tenin_buy00.
        rest.remove_prefix(6);
        // Finds the first slash after voice/, so the speaker is exactly one folder. If there are
        // deeper folders, their slashes stay in rest and are turned away further down.
        const size_t slash = rest.find('/');
        // A file directly under voice/ has no slash left and so no speaker to put in the name.
        // With voice//x.wav the slash is at position 0 and the speaker would be empty, and
        // speaker[0] below would read a character that does not exist.
        if (slash == std::string_view::npos || slash == 0) return "";
        // Taken before rest is moved on. It stays correct afterwards because it is a separate view
        // of the same characters, and moving the start of rest does not change them.
        const std::string_view speaker = rest.substr(0, slash);
        // Skips the speaker and its slash, leaving only the stem: for
        // voice/tenin/tenin_welcome00_2 the view is now tenin_welcome00_2. If nothing follows the
        // slash, rest becomes empty, which is allowed here and rejected later.
        rest.remove_prefix(slash + 1);
        // Drops the speaker's name when the stem repeats it as a whole word, so that
        // tenin_welcome00_2 becomes welcome00_2 and the final name g_VoiceTeninWelcome002 has
        // Tenin once. The size test comes first so that the character after the speaker's name
        // exists when it is read. The underscore is required: a stem such as teninbuy, or one that
        // is just tenin, would be kept whole. Short forms like ma_ or t_ do not match and stay in
        // the name.
        if (rest.size() > speaker.size() && rest.substr(0, speaker.size()) == speaker &&
            rest[speaker.size()] == '_') {
            // The extra 1 removes the underscore as well. A stem of only the speaker and an
            // underscore, such as asuka_, is empty after this and gets no name.
            rest.remove_prefix(speaker.size() + 1);
        }
        // All speakers share this prefix, and the speaker follows as the first word of the name.
        // The first letter of the folder is made a capital and the rest is kept as written, so
        // peruno becomes g_VoicePeruno.
        name = "g_Voice";
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // and a plain char can be negative for bytes above 127. Reading speaker[0] is allowed
        // since an empty speaker has already been turned away.
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(speaker[0])));
        // For a one-letter speaker, substr(1) starts exactly at the end of the view, which is
        // permitted and appends nothing.
        name.append(speaker.substr(1));
    } else {
        // Only the two folders have a naming rule. A path under another folder, or without a
        // folder, ends here with the same empty result as a malformed one, so the caller cannot
        // tell the reasons apart.
        return "";
    }
    // Shared by both branches. An empty stem would leave a bare prefix, and a slash still present
    // means a deeper folder, as in SE/a/b.wav; a slash must not get into the name because it could
    // not be part of a C++ identifier. Other characters that do not fit an identifier, such as a
    // hyphen or a space, are not tested and are copied through.
    if (rest.empty() || rest.find('/') != std::string_view::npos) return "";
    // The stem's words: the parts between underscores (empty parts dropped), each with a capital first
    // letter. A stem of underscores alone has no words and names nothing.
    const size_t prefixLength = name.size();
    // start is the position in rest where the next word begins. In each pass end becomes the
    // position of the underscore after it, or the length of rest for the last word, so a word is
    // the range from start up to but not including end.
    size_t start = 0;
    // Equality is allowed for a stem that ends in an underscore. For ikuyo_ with length 6, the
    // first pass finds the underscore at 5, adds Ikuyo and sets start to 6; the second pass finds
    // nothing, sees an empty word and sets start to 7, which ends the loop. Every pass moves start
    // forward by at least one, so the loop always ends.
    while (start <= rest.size()) {
        // Searching from start, and not from the beginning, is what makes each pass find the next
        // underscore. A start equal to the length is a valid argument: find then returns npos.
        size_t end = rest.find('_', start);
        // Without this the last word would be measured with npos, and end + 1 below would wrap
        // round to 0 and begin the stem again from the front, so the loop would not end.
        if (end == std::string_view::npos) end = rest.size();
        // False for the empty word between two underscores, or before the first or after the last
        // one. Dropping these is why hi_mes_perunochan.wav and hi_mes_perunochan_.wav give the
        // same name.
        if (end > start) {
            // Only the first character of a word changes, and digits stay as they are. The stem
            // t_ac_08_a gives T, Ac, 08 and A, which makes TAc08A. Since underscores vanish
            // between digits too, welcome00_2 and a stem welcome002 would give the same text.
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(rest[start])));
            // Copies the rest of the word unchanged, so capitals inside the file name survive, as
            // in UI_Level_Up, which gives UILevelUp. For a one-letter word the count is 0 and the
            // position is at most the length of rest, which substr accepts, so the final a of
            // t_magic01_a needs no special case.
            name.append(rest.substr(start + 1, end - start - 1));
        }
        // Steps over the underscore. After the last word end is the length of rest, so start
        // becomes one more than that and the loop condition fails.
        start = end + 1;
    }
    // Compares lengths and not the text, because name always holds at least the prefix at this
    // point. For SE/__.wav it is still g_Se with length 4, equal to prefixLength, so the result is
    // empty and not a bare prefix.
    return name.size() > prefixLength ? name : "";
}

// Fills the 200 globals of the common block and returns when all requests are on the list, without
// waiting for the decoding. It is meant to run before CreateInGameSoundPlayers: in the opposite
// order the four shared globals would end up with the common players, and the in-game ones would
// be those left in the group at shutdown.
void CreateCommonSoundPlayers(Vorlen::Resource::AsyncLoadResourceList& list) {
    CreatePlayers(list, kCommonSet, "common");
}

// Fills the 257 globals of its own block and replaces the players in g_SeLiftOn, g_SeStardust,
// g_SeCrystalbreak and g_SeBomb. The function keeps no record of having run, so calling it again
// would create all 261 players anew and store them over the old pointers; the caller has to see to
// it that it runs once.
void CreateInGameSoundPlayers(Vorlen::Resource::AsyncLoadResourceList& list) {
    CreatePlayers(list, kInGameSet, "in-game");
}

// Fills the marin voice globals through the same path as the large sets, so missing files are
// logged in the same way under the name marin. The name in the call is used for the log alone and
// selects nothing.
void CreateMarinVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list) {
    CreatePlayers(list, kMarinSet, "marin");
}

// Independent of the other character sets: no global is shared with them, so the order of these
// calls among each other does not change which player a global holds.
void CreateAquaVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list) {
    CreatePlayers(list, kAquaSet, "aqua");
}

// All its players go to the voice group, which therefore has to exist by now. They are not
// released one by one at shutdown and end up with the members that the voice group detaches when
// it is released.
void CreateLamdaeVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list) {
    CreatePlayers(list, kLamdaeSet, "lamdae");
}

// The coela set is created in two steps around its atlas requests: the voices, then the one sound effect.
void CreateCoelaVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list) {
    // std::size gives 20 rows, so first(19) takes every voice and leaves out the sound effect at
    // the end. The array is wrapped in a span because a plain array has no first. The length is
    // computed from the table, so voices added above the last row are included without a change
    // here. The summary in the log then reads 19 players for this step.
    CreatePlayers(list, std::span<const stSoundCatalogueEntry>(kCoelaSet).first(std::size(kCoelaSet) - 1),
                  "coela voice");
}

// Completes the coela set with its last row. Calling only one of the two coela functions leaves
// the other part of the globals unassigned, since neither calls the other.
void CreateCoelaSoundPlayers(Vorlen::Resource::AsyncLoadResourceList& list) {
    // last(1) picks g_SeCoelaGravity by position, not by path. CreatePlayers then sees the SE/
    // path and uses the sound-effect group, unlike the voice step of the same set. Together the
    // two cuts cover each of the 20 rows exactly once.
    CreatePlayers(list, std::span<const stSoundCatalogueEntry>(kCoelaSet).last(1), "coela effect");
}

// Shutdown of all sound in a fixed order: single effects, music, then the groups the remaining
// players belong to. Pointers released here are set to null, so a second call finds nothing more
// to release. The voice globals and g_SeCoelaGravity are not set to null, so nothing may be played
// through the player globals once this has run.
void ReleaseAllSoundPlayers() {
    // 1. The sound effects of the common and in-game sets, one by one. A global both sets fill holds the
    //    in-game player by now: that one is released, the common one is left in the group (it ends with the
    //    kit). The list entries that created these players are never released, so nothing frees them twice.
    for (eSoundSet set : {eSoundSet::Common, eSoundSet::InGame}) {
        // The common set is walked first. For a shared global such as g_SeBomb that pass releases
        // the current player and clears the pointer, and the in-game pass then meets null at its
        // own row for it. With both sets created this releases 53 players in the first pass and 40
        // in the second, 93 in all, although the two tables have 97 effect rows.
        for (const stSoundCatalogueEntry& e : GetSoundCatalogueSet(set)) {
            // Voices are skipped by their path and left to the voice group. The null test covers
            // two cases: a set that was never created, for example when the program ends before
            // any in-game load, and a shared global already cleared in the common pass. Without it
            // the second Release on g_SeBomb would be a call through a null pointer.
            if (!IsSoundEffect(e.Path) || *e.Global == nullptr) continue;
            (*e.Global)->Release();
            *e.Global = nullptr;
        }
    }
    // 2-3. The music.
    g_BgmPlayer.ReleaseLayers();
    // The stream is a separate object beside the layers that ReleaseLayers has just dealt with, so
    // it needs its own release. It may be null if it was never created.
    if (g_BgmStream != nullptr) {
        g_BgmStream->Release();
        // Cleared at once, so that later code testing g_BgmStream sees that there is no stream,
        // and a repeated shutdown does not release it twice.
        g_BgmStream = nullptr;
    }
    // 4. The groups last. Their remaining members (voices, g_SeCoelaGravity, the replaced common players, a
    //    talk-scene voice) are detached by the group's destructor, so they never reach a deleted group.
    if (g_SePlayerGroup != nullptr) {
        // Must come after the loop over the single effects: those players were created in this
        // group, and releasing them while it still exists lets them leave it in the normal way.
        g_SePlayerGroup->Release();
        // CreatePlayers reads this pointer for each effect row, so from here on no effect set can
        // be created properly until a new group has been assigned.
        g_SePlayerGroup = nullptr;
    }
    // Tested separately from the effect group, so each is released even if the other was never
    // created. For the voices this is the only release step in the function, since the loop above
    // passes over them.
    if (g_VoicePlayerGroup != nullptr) {
        g_VoicePlayerGroup->Release();
        // Only the group pointer is cleared. The voice globals still hold their old values, so a
        // null test on one of them says nothing about whether the sound system is still running.
        g_VoicePlayerGroup = nullptr;
    }
}

// Plays a player global that may not be filled yet. A global is null until its set has been
// created, so a call made too early does nothing and is neither logged nor remembered for later.
// The argument is the pointer's value at the time of the call, so for a shared global it is the
// player of whichever set was created last.
void PlayNamedSound(SoundPlayer::ISoundPlayer* player) {
    // The test covers null pointers only. The silent null player made for a missing file is a real
    // object, so it passes the test and its Play is called like any other.
    if (player != nullptr) player->Play();
}
