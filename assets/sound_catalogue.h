// The sound-effect and voice catalogue: every sound effect and voice line outside the talk scenes is one
// WAV file, loaded once into memory and played through its own player, held in a global of its own
// (g_SeJump plays "SE/jump.wav"). The players come in six sets that the bulk loaders create
// (assets/sound_catalogue_sets.h); gameplay code plays a sound with Play / Stop on the global.
//
// A global is null until its set has been created, then holds a player for the rest of the run (with sound
// switched off, a silent null player). g_SeStardust, g_SeLiftOn, g_SeCrystalbreak and g_SeBomb are filled by
// the common set first and by the in-game set later; from then on they hold the in-game player.
#pragma once

#include <span>
#include <string>

#include "engine/sound/sound_player.h"

// The six sets, in the order the game can first create them.
enum class eSoundSet { Common = 0, InGame = 1, Marin = 2, Aqua = 3, Lamdae = 4, Coela = 5 };
// Must stay one above the highest eSoundSet value. The enumerators run from Common = 0 to Coela =
// 5 without a gap, so a loop from 0 to below 6 that casts its index to eSoundSet visits each set
// once. Nothing ties the two lines together: a seventh set needs its enumerator and this number
// changed at the same time.
constexpr int kSoundSetCount = 6;

// One player of the catalogue: its file below the game data folder and the global it is stored in.
struct stSoundCatalogueEntry {
    // Does not identify an entry within a set: "SE/menuopen.wav" belongs to two entries of the
    // common set, so a search by path that stops at the first hit never reaches the second player.
    // The text keeps the file's own upper and lower case ("SE/UI_Level_Up.wav"), and
    // SoundGlobalName depends on that case and on the forward slashes. The pointer owns nothing,
    // so the text must live as long as the table does.
    const char* Path;                    // "SE/jump.wav", "voice/asuka/asuka_hello01.wav"
    // Plain text beside the address in Global, because C++ cannot recover a variable's name from
    // its address. Renaming a global therefore means changing this string as well; the compiler
    // does not compare the two. Four names, such as "g_SeBomb", occur in both the common and the
    // in-game set, so a name found across all sets may belong to two entries.
    const char* Name;                    // the global's name, "g_SeJump"
    // A pointer to the global rather than a copy of its value: the address is valid before any
    // player exists, and a player can be stored through it. *Global is null until the set has been
    // created. For g_SeStardust, g_SeLiftOn, g_SeCrystalbreak and g_SeBomb the entries of two sets
    // lead to the same variable, so *Global gives whichever player was stored last, not
    // necessarily the one made for this entry.
    SoundPlayer::ISoundPlayer** Global;  // the global itself
};

// The players of a set in creation order: the sound effects first, then the voices (common: heroine, then
// shop clerk; in-game: asuka, hina, tsubaki, coela); the coela set: its 19 voices, then
// "SE/coela_gravity.wav". A file listed twice in a set has two players.
std::span<const stSoundCatalogueEntry> GetSoundCatalogueSet(eSoundSet set);

// The name the naming rule gives a file: "SE/<stem>.wav" gives g_Se + the stem's words, and
// "voice/<speaker>/<stem>.wav" gives g_Voice + Speaker + the stem's words, where a leading "<speaker>_" is
// dropped from the stem; the words are the stem's parts between underscores, each with its first letter in
// upper case ("UI_Level_Up" gives UILevelUp, "asuka_oo_00" gives AsukaOo00). The catalogue departs from it
// for files with two players and for names that would clash (its tests list them). Empty for any other path.
std::string SoundGlobalName(const std::string& path);

// Plays a named player (g_SeGameover): a global whose set has not been created yet is null and skipped.
void PlayNamedSound(SoundPlayer::ISoundPlayer* player);

// Shutdown, after the image sets and before the scenario player: releases every sound-effect player of the
// common and in-game sets (every g_Se global but g_SeCoelaGravity) and nulls its global, releases the BGM
// player's layers and g_BgmStream, then releases g_SePlayerGroup and g_VoicePlayerGroup and nulls them.
// The voice players, g_SeCoelaGravity and the common players that the in-game set replaced stay alive (they
// end with the kit); they are detached from the released groups, so destroying them later is safe.
// Globals of sets that were never created are null and skipped.
void ReleaseAllSoundPlayers();

// ---- the common set (created by the first LoadCommonResources on CommonSoundList) ----
extern SoundPlayer::ISoundPlayer* g_SePlayerdamage;               // SE/playerdamage.wav
// Words come from underscores alone. "playerpinch" has none, so it counts as one word and only its
// first letter is raised: Playerpinch, not PlayerPinch.
extern SoundPlayer::ISoundPlayer* g_SePlayerpinch;                // SE/playerpinch.wav
// "switch_counton" splits into switch and counton, hence two capitals. Its neighbour
// "switchtimeend" has no underscore and becomes the single word Switchtimeend, so the two names
// are built differently although both files begin with "switch".
extern SoundPlayer::ISoundPlayer* g_SeSwitchCounton;              // SE/switch_counton.wav
extern SoundPlayer::ISoundPlayer* g_SeSwitchtimeend;              // SE/switchtimeend.wav
// Changes its player during the run. Suppose lift_on is started while only the common set exists
// and the in-game set is then created: the global now leads to the new player, and a Stop through
// it no longer reaches the one that was started. Code that must stop the earlier sound has to do
// so before the in-game set is created, or keep the old pointer.
extern SoundPlayer::ISoundPlayer* g_SeLiftOn;                     // SE/lift_on.wav
extern SoundPlayer::ISoundPlayer* g_SeStart;                      // SE/start.wav
extern SoundPlayer::ISoundPlayer* g_SeMenuopen;                   // SE/menuopen.wav
// A second player for the file of g_SeMenuopen. The naming rule gives g_SeMenuopen for both, so
// the 2 is added by hand and SoundGlobalName never returns this name. The two are separate
// objects: a sound started through one global has to be stopped through the same one.
extern SoundPlayer::ISoundPlayer* g_SeMenuopen2;                  // SE/menuopen.wav
extern SoundPlayer::ISoundPlayer* g_SeTitlefocus;                 // SE/titlefocus.wav
// Ready as soon as the common set exists. The similar g_SeMenudecide belongs to the in-game set
// and is still null at that point, so code that can run before the in-game set is created has to
// use this one.
extern SoundPlayer::ISoundPlayer* g_SeTitledecide;                // SE/titledecide.wav
extern SoundPlayer::ISoundPlayer* g_SeStagemove;                  // SE/stagemove.wav
extern SoundPlayer::ISoundPlayer* g_SeStagestart;                 // SE/stagestart.wav
extern SoundPlayer::ISoundPlayer* g_SeStageonfocus;               // SE/stageonfocus.wav
// The menu sounds are split between two sets: this one and the two menuopen players come with the
// common set, while g_SeMenufocus and g_SeMenudecide come with the in-game set. A menu that can
// open before the in-game set exists finds the first group filled and the second group null.
extern SoundPlayer::ISoundPlayer* g_SeMenucancel;                 // SE/menucancel.wav
extern SoundPlayer::ISoundPlayer* g_SePage;                       // SE/page.wav
// The player that carries the name the rule gives for SE/water01.wav. The same file has another
// player further down, g_SeWater012, so looking up the file by its derived name leads here and not
// to that one.
extern SoundPlayer::ISoundPlayer* g_SeWater01;                    // SE/water01.wav
extern SoundPlayer::ISoundPlayer* g_SeWater02;                    // SE/water02.wav
extern SoundPlayer::ISoundPlayer* g_SeJump;                       // SE/jump.wav
// Read this global at the moment of playing instead of keeping a copy of the pointer. A copy taken
// while only the common set exists goes on leading to the common player after the in-game set has
// stored its own, and the two then differ.
extern SoundPlayer::ISoundPlayer* g_SeStardust;                   // SE/stardust.wav
extern SoundPlayer::ISoundPlayer* g_SeArrow;                      // SE/arrow.wav
extern SoundPlayer::ISoundPlayer* g_SeSword02;                    // SE/sword02.wav
extern SoundPlayer::ISoundPlayer* g_SeSword03;                    // SE/sword03.wav
extern SoundPlayer::ISoundPlayer* g_SeDooropen;                   // SE/dooropen.wav
extern SoundPlayer::ISoundPlayer* g_SeChakuti;                    // SE/chakuti.wav
extern SoundPlayer::ISoundPlayer* g_SeFreeze;                     // SE/freeze.wav
extern SoundPlayer::ISoundPlayer* g_SeBiribiri;                   // SE/biribiri.wav
extern SoundPlayer::ISoundPlayer* g_SeHeadhit;                    // SE/headhit.wav
extern SoundPlayer::ISoundPlayer* g_SeBall;                       // SE/ball.wav
// The two digits have different origins. "Magic_Lightning_Bolt_2" gives Magic + Lightning + Bolt +
// 2, so the file's regular name already ends in 2; the last 2 marks the additional player. The
// global with the regular name, g_SeMagicLightningBolt2, is declared later in this same set.
extern SoundPlayer::ISoundPlayer* g_SeMagicLightningBolt22;       // SE/Magic_Lightning_Bolt_2.wav
extern SoundPlayer::ISoundPlayer* g_SeHover;                      // SE/hover.wav
// The in-game set stores a new player here without ending the common one, which lives on but is no
// longer reachable through any global of the catalogue. At shutdown ReleaseAllSoundPlayers
// therefore releases the in-game player and merely detaches the common one from its group.
extern SoundPlayer::ISoundPlayer* g_SeCrystalbreak;               // SE/crystalbreak.wav
extern SoundPlayer::ISoundPlayer* g_SeGravitychange;              // SE/gravitychange.wav
extern SoundPlayer::ISoundPlayer* g_SeIce;                        // SE/ice.wav
extern SoundPlayer::ISoundPlayer* g_SeBubble;                     // SE/bubble.wav
// The global keeps the file's spelling letter for letter, here "brake", as do g_SeBossbrake,
// g_SeFloorbrake and g_SeBrakeblock. Spelling it differently on one side only would break the
// match between the name and SoundGlobalName.
extern SoundPlayer::ISoundPlayer* g_SeBubblebrake;                // SE/bubblebrake.wav
extern SoundPlayer::ISoundPlayer* g_SeHouki;                      // SE/houki.wav
// Read the name as water01 plus 2, not as water 012: it is the second player of SE/water01.wav,
// and the catalogue has no file water012. From the path the rule yields g_SeWater01, so this
// global has to be named explicitly.
extern SoundPlayer::ISoundPlayer* g_SeWater012;                   // SE/water01.wav
// Whether the in-game set has been created decides which player this gives, but either way it
// plays SE/bomb.wav. Callers need no case of their own for it as long as they go through the
// global each time.
extern SoundPlayer::ISoundPlayer* g_SeBomb;                       // SE/bomb.wav
extern SoundPlayer::ISoundPlayer* g_SeMpempty;                    // SE/mpempty.wav
extern SoundPlayer::ISoundPlayer* g_SeBossdamage;                 // SE/bossdamage.wav
// The common set's player of a file that the in-game set plays through g_SeEnemybullethitS. Unlike
// g_SeBomb and the other shared globals, the two sets use two variables here, so creating the
// in-game set leaves this player in place. Before that set exists this one can be played and
// g_SeEnemybullethitS is null.
extern SoundPlayer::ISoundPlayer* g_SeEnemybullethitS2;           // SE/enemybullethit_s.wav
// The word Aqua in a g_Se name does not mean the aqua set. The three files aqua_groundpunch,
// aqua_dash and aqua_jump, and aqua_punch after them, are sound effects of the common set and can
// be played long before cGameState::LoadAquaVoices fills the g_VoiceAqua globals.
extern SoundPlayer::ISoundPlayer* g_SeAquaGroundpunch;            // SE/aqua_groundpunch.wav
extern SoundPlayer::ISoundPlayer* g_SeAquaDash;                   // SE/aqua_dash.wav
extern SoundPlayer::ISoundPlayer* g_SeAquaJump;                   // SE/aqua_jump.wav
extern SoundPlayer::ISoundPlayer* g_SeAquaPunch;                  // SE/aqua_punch.wav
// "Magic_Fire_Wave" already has capitals and "magic_fire" of the in-game set has none, yet both
// give words that start with a capital: MagicFireWave and MagicFire. The case of a file cannot be
// read back from its global, so take it from Path.
extern SoundPlayer::ISoundPlayer* g_SeMagicFireWave;              // SE/Magic_Fire_Wave.wav
extern SoundPlayer::ISoundPlayer* g_SeMagicWave;                  // SE/Magic_Wave.wav
extern SoundPlayer::ISoundPlayer* g_SeMagicWindSlash;             // SE/Magic_Wind_Slash.wav
extern SoundPlayer::ISoundPlayer* g_SeMiscWaterSplashMinor;       // SE/Misc_Water_Splash_Minor.wav
// The rule raises first letters and leaves the rest of a word as it is, so the part "UI" stays UI
// and does not turn into Ui. Because the underscores are gone from the name, a path cannot be
// rebuilt from it: UIConfirmMajor does not show where UI ends.
extern SoundPlayer::ISoundPlayer* g_SeUIConfirmMajor;             // SE/UI_Confirm_Major.wav
extern SoundPlayer::ISoundPlayer* g_SeUILevelUp;                  // SE/UI_Level_Up.wav
// Has the regular name of SE/Magic_Lightning_Bolt_2.wav: the final 2 is part of the file name. To
// add another player for a file whose stem ends in a digit, a further digit is appended, as
// g_SeMagicLightningBolt22 shows.
extern SoundPlayer::ISoundPlayer* g_SeMagicLightningBolt2;        // SE/Magic_Lightning_Bolt_2.wav
extern SoundPlayer::ISoundPlayer* g_SeClock;                      // SE/clock.wav
// From here to the end of this set the globals are voices, which matters at shutdown:
// ReleaseAllSoundPlayers leaves their values alone, so a voice global still tests as non-null
// after the voice group has been released. In this name the T comes from "t_checkpoint"; "t_" is
// not the speaker's full name and is therefore kept.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTCheckpoint;       // voice/peruno/t_checkpoint.wav
// Here the stem does begin with the speaker, so "peruno_" is dropped: "peruno_desunoo01" leaves
// desunoo01, and the name is g_Voice + Peruno + Desunoo01. Without the drop it would read
// PerunoPerunoDesunoo01.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoDesunoo01;         // voice/peruno/peruno_desunoo01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoDesunoo02;         // voice/peruno/peruno_desunoo02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoDesunoo03;         // voice/peruno/peruno_desunoo03.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAc04;             // voice/peruno/t_ac_04.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAc05;             // voice/peruno/t_ac_05.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAc06;             // voice/peruno/t_ac_06.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAc07;             // voice/peruno/t_ac_07.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAc08;             // voice/peruno/t_ac_08.wav
// "t_ac_08_a" has four parts, T + Ac + 08 + A. Digits have no upper case and pass through
// unchanged, while the lone letter a is raised like any word. It is a file of its own beside
// t_ac_08.wav, not a second player of it.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAc08A;            // voice/peruno/t_ac_08_a.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTClear;            // voice/peruno/t_clear.wav
// The 2 belongs to the file name t_clear2.wav. A final 2 therefore does not prove that two players
// share one file, as it does for g_SeMenuopen2; only the path tells the two cases apart.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTClear2;           // voice/peruno/t_clear2.wav
// "t_get01" has no underscore before the digits, so Get01 is a single word. The numbers run
// without a gap from 01 to 35 in this block, and 37 follows; 38 to 42 are declared much further
// down, after the t_mes lines.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet01;            // voice/peruno/t_get01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet02;            // voice/peruno/t_get02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet03;            // voice/peruno/t_get03.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet04;            // voice/peruno/t_get04.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet05;            // voice/peruno/t_get05.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet06;            // voice/peruno/t_get06.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet07;            // voice/peruno/t_get07.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet08;            // voice/peruno/t_get08.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet09;            // voice/peruno/t_get09.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet10;            // voice/peruno/t_get10.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet11;            // voice/peruno/t_get11.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet12;            // voice/peruno/t_get12.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet13;            // voice/peruno/t_get13.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet14;            // voice/peruno/t_get14.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet15;            // voice/peruno/t_get15.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet16;            // voice/peruno/t_get16.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet17;            // voice/peruno/t_get17.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet18;            // voice/peruno/t_get18.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet19;            // voice/peruno/t_get19.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet20;            // voice/peruno/t_get20.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet21;            // voice/peruno/t_get21.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet22;            // voice/peruno/t_get22.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet23;            // voice/peruno/t_get23.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet24;            // voice/peruno/t_get24.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet25;            // voice/peruno/t_get25.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet26;            // voice/peruno/t_get26.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet27;            // voice/peruno/t_get27.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet28;            // voice/peruno/t_get28.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet29;            // voice/peruno/t_get29.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet30;            // voice/peruno/t_get30.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet31;            // voice/peruno/t_get31.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet32;            // voice/peruno/t_get32.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet33;            // voice/peruno/t_get33.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet34;            // voice/peruno/t_get34.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet35;            // voice/peruno/t_get35.wav
// Follows 35 directly: the catalogue has no g_VoicePerunoTGet36. Code that turns a number into one
// of these voices needs its own answer for 36 and cannot assume that each number from 01 to 42 has
// a player.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet37;            // voice/peruno/t_get37.wav
// Easily mixed up with g_VoicePerunoTAcMagic01 of the same set. This one is "t_magic01", the other
// "t_ac_magic01"; the part "ac" is all that separates the names, and they play different files.
// The variants A, B and C exist for this one only.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMagic01;          // voice/peruno/t_magic01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMagic01A;         // voice/peruno/t_magic01_a.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMagic01B;         // voice/peruno/t_magic01_b.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMagic01C;         // voice/peruno/t_magic01_c.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTOchiru;           // voice/peruno/t_ochiru.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTOchiru02;         // voice/peruno/t_ochiru02.wav
// The number is part of the file name and not a position or a count. The t_use voices consist of
// 19, 20 and 21, so there is no g_VoicePerunoTUse01 to start from.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTUse19;            // voice/peruno/t_use19.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTUse20;            // voice/peruno/t_use20.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTUse21;            // voice/peruno/t_use21.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesKonotobirawo;  // voice/peruno/t_mes_konotobirawo.wav
extern SoundPlayer::ISoundPlayer*
    g_VoicePerunoTEnemyYumenotikarayo;                            // voice/peruno/t_enemy_yumenotikarayo.wav
// "t_enemy_ku_yaruwane" has an underscore inside the spoken line itself, which yields two words,
// Ku + Yaruwane. The line before it, "yumenotikarayo", is written without one and stays a single
// word however long it is.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyKuYaruwane;  // voice/peruno/t_enemy_ku_yaruwane.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyKorededou;   // voice/peruno/t_enemy_korededou.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyTodomeyo;    // voice/peruno/t_enemy_todomeyo.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyTuepoko;     // voice/peruno/t_enemy_tuepoko.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyHun;         // voice/peruno/t_enemy_hun.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyKakatte;     // voice/peruno/t_enemy_kakatte.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyKimeru;      // voice/peruno/t_enemy_kimeru.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemyZugatakai;   // voice/peruno/t_enemy_zugatakai.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTEnemySeibai;      // voice/peruno/t_enemy_seibai.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesArigatou;      // voice/peruno/t_mes_arigatou.wav
// U and N are two words, from "u_n". This differs from Un in g_VoicePerunoTMesUnSoudanaa, where
// the file has the single part "un". C++ names are case-sensitive, so UN and Un cannot stand in
// for each other.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesUN;            // voice/peruno/t_mes_u_n.wav
extern SoundPlayer::ISoundPlayer*
    g_VoicePerunoTMesMattetekudasaine;  // voice/peruno/t_mes_mattetekudasaine.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesTanosimanaitone;  // voice/peruno/t_mes_tanosimanaitone.wav
// The three n's in "arigatouminnna" are the file's own spelling, carried into the name unchanged.
// Shortening them here alone would leave the global without its derived name, and shortening them
// in the path would point to another file.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesArigatouminnna;   // voice/peruno/t_mes_arigatouminnna.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesUnSoudanaa;       // voice/peruno/t_mes_un_soudanaa.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesYokatta;          // voice/peruno/t_mes_yokatta.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesKokohaosiro;      // voice/peruno/t_mes_kokohaosiro.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesNndounandaro;     // voice/peruno/t_mes_nndounandaro.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesMattete;          // voice/peruno/t_mes_mattete.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesKirei;            // voice/peruno/t_mes_kirei.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesKoredeyokatta;    // voice/peruno/t_mes_koredeyokatta.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesSoudesune;        // voice/peruno/t_mes_soudesune.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesEe;               // voice/peruno/t_mes_ee.wav
extern SoundPlayer::ISoundPlayer*
    g_VoicePerunoTMesToriaezuittemiyou;                            // voice/peruno/t_mes_toriaezuittemiyou.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesKokogayumeno;   // voice/peruno/t_mes_kokogayumeno.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesKokoha;         // voice/peruno/t_mes_kokoha.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesNandakanemuku;  // voice/peruno/t_mes_nandakanemuku.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesDousiyou;       // voice/peruno/t_mes_dousiyou.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesAtatakai;       // voice/peruno/t_mes_atatakai.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesSugoi;          // voice/peruno/t_mes_sugoi.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesSounandesuka;   // voice/peruno/t_mes_sounandesuka.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesSouieba;        // voice/peruno/t_mes_souieba.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesUnGanbarune;    // voice/peruno/t_mes_un_ganbarune.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesHinahadaiji;    // voice/peruno/t_mes_hinahadaiji.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesDemodousite;    // voice/peruno/t_mes_demodousite.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesMataanokoe;     // voice/peruno/t_mes_mataanokoe.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesAre;            // voice/peruno/t_mes_are.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesYosi;           // voice/peruno/t_mes_yosi.wav
// From here the declarations do not follow the numbers: 42, 41, shield, 38, 40, 39, and then
// chuukan03 down to chuukan01. The order of extern declarations has no effect in C++; the order in
// which players are created is that of the table GetSoundCatalogueSet returns.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet42;             // voice/peruno/t_get42.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet41;             // voice/peruno/t_get41.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGetShield;         // voice/peruno/t_get_shield.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet38;             // voice/peruno/t_get38.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet40;             // voice/peruno/t_get40.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTGet39;             // voice/peruno/t_get39.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcChuukan03;       // voice/peruno/t_ac_chuukan03.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcChuukan02;       // voice/peruno/t_ac_chuukan02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcChuukan01;       // voice/peruno/t_ac_chuukan01.wav
// Several t_ac families have their higher number first: Fall02 before Fall01, Miss02 before
// Miss01, Damage02 before Damage01. Choosing a variant at random or in turn should name the
// globals, since the next line is not the next number.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcFall02;          // voice/peruno/t_ac_fall02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcFall01;          // voice/peruno/t_ac_fall01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcMiss02;          // voice/peruno/t_ac_miss02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcMiss01;          // voice/peruno/t_ac_miss01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcDamage02;        // voice/peruno/t_ac_damage02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcDamage01;        // voice/peruno/t_ac_damage01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcHo01;            // voice/peruno/t_ac_ho01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcTasukatta01;     // voice/peruno/t_ac_tasukatta01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcYosi01;          // voice/peruno/t_ac_yosi01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcAbunakatta01;    // voice/peruno/t_ac_abunakatta01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcTeatime01;       // voice/peruno/t_ac_teatime01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcEishou02;        // voice/peruno/t_ac_eishou02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcEishou01;        // voice/peruno/t_ac_eishou01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcMagic03;         // voice/peruno/t_ac_magic03.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcMagic02;         // voice/peruno/t_ac_magic02.wav
// The voice of "t_ac_magic01". Coela has a similar g_VoiceCoelaCoActMagic01, but that one belongs
// to the coela set and can still be null when this one is already filled.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcMagic01;         // voice/peruno/t_ac_magic01.wav
// The catalogue has a t_ac_staff02 and no 01, so the 02 does not point to a sibling. Code that
// steps through numbered variants has to list the globals that exist.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcStaff02;         // voice/peruno/t_ac_staff02.wav
// Continues the row of g_VoicePerunoDesunoo01 to 03 declared near the top of the voices. All four
// lose the leading "peruno_", so they are found under Desunoo and not under the T that starts the
// names around them.
extern SoundPlayer::ISoundPlayer* g_VoicePerunoDesunoo04;          // voice/peruno/peruno_desunoo04.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcClear01;         // voice/peruno/t_ac_clear01.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTAcClear02;         // voice/peruno/t_ac_clear02.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesHinamessage;    // voice/peruno/t_mes_hinamessage.wav
extern SoundPlayer::ISoundPlayer* g_VoicePerunoTMesKagine;         // voice/peruno/t_mes_kagine.wav
// The second speaker of the common set. Folder and stem both say "tenin", so the stem's prefix is
// dropped: "voice/tenin/tenin_welcome00.wav" gives Tenin + Welcome00. These voices are created
// after the ones above, in the same step, and need no in-game set.
extern SoundPlayer::ISoundPlayer* g_VoiceTeninWelcome00;           // voice/tenin/tenin_welcome00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninWelcome01;           // voice/tenin/tenin_welcome01.wav
// Composed of Welcome00 + 2, from "tenin_welcome00_2"; the underscore before the 2 disappears. It
// is a separate recording file, and g_VoiceTeninWelcome02 two lines below comes from yet another,
// tenin_welcome02.wav.
extern SoundPlayer::ISoundPlayer* g_VoiceTeninWelcome002;          // voice/tenin/tenin_welcome00_2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninWelcome02;           // voice/tenin/tenin_welcome02.wav
// Welcome04 + 2, from "tenin_welcome04_2". Here the variant stands alone: the catalogue has no
// tenin_welcome04.wav and so no g_VoiceTeninWelcome04.
extern SoundPlayer::ISoundPlayer* g_VoiceTeninWelcome042;          // voice/tenin/tenin_welcome04_2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninThankyou00;          // voice/tenin/tenin_thankyou00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninThankyou01;          // voice/tenin/tenin_thankyou01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninThankyou02;          // voice/tenin/tenin_thankyou02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninBuy00;               // voice/tenin/tenin_buy00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninBuy01;               // voice/tenin/tenin_buy01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninBuy02;               // voice/tenin/tenin_buy02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninBuy03;               // voice/tenin/tenin_buy03.wav
// Three globals start with Nomoney: this one without a number, Nomoney01, and Nomoney012 from
// "tenin_nomoney01_2". The last is Nomoney01 + 2 and not a twelfth variant.
extern SoundPlayer::ISoundPlayer* g_VoiceTeninNomoney;             // voice/tenin/tenin_nomoney.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninNomoney01;           // voice/tenin/tenin_nomoney01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninNomoney012;          // voice/tenin/tenin_nomoney01_2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninMaxhp;               // voice/tenin/tenin_maxhp.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninImomax;              // voice/tenin/tenin_imomax.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninSoldout00;           // voice/tenin/tenin_soldout00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTeninMayoi00;             // voice/tenin/tenin_mayoi00.wav

// ---- the in-game set (created by the first LoadGameResources on VoiceLoadList) ----
extern SoundPlayer::ISoundPlayer* g_SeMenudecide;   // SE/menudecide.wav
// Null until the first LoadGameResources on VoiceLoadList has created the in-game set, like each
// global that is declared in this section. A direct g_SeMenufocus->Play() before that would call
// through a null pointer; PlayNamedSound(g_SeMenufocus) skips it. The test happens at the call, so
// nothing is queued and played later.
extern SoundPlayer::ISoundPlayer* g_SeMenufocus;    // SE/menufocus.wav
extern SoundPlayer::ISoundPlayer* g_SeBossbrake;    // SE/bossbrake.wav
extern SoundPlayer::ISoundPlayer* g_SeStageclear;   // SE/stageclear.wav
extern SoundPlayer::ISoundPlayer* g_SePuni;         // SE/puni.wav
extern SoundPlayer::ISoundPlayer* g_SeGameover;     // SE/gameover.wav
extern SoundPlayer::ISoundPlayer* g_SeChange;       // SE/change.wav
extern SoundPlayer::ISoundPlayer* g_SeInformation;  // SE/information.wav
extern SoundPlayer::ISoundPlayer* g_SeGoal;         // SE/goal.wav
// "jem_s", "jem_m" and "jem_l" end in a one-letter part that becomes its own capital: JemS, JemM,
// JemL. The enemydead files follow the same pattern.
extern SoundPlayer::ISoundPlayer* g_SeJemS;         // SE/jem_s.wav
extern SoundPlayer::ISoundPlayer* g_SeJemM;         // SE/jem_m.wav
extern SoundPlayer::ISoundPlayer* g_SeJemL;         // SE/jem_l.wav
extern SoundPlayer::ISoundPlayer* g_SeHpkaihuku;    // SE/hpkaihuku.wav
// A word that begins with a digit has nothing to raise, so "1UP" is taken over as it is. The
// prefix g_Se also makes it a valid identifier, which C++ does not allow to start with a digit.
extern SoundPlayer::ISoundPlayer* g_Se1UP;          // SE/1UP.wav
extern SoundPlayer::ISoundPlayer* g_SeItembuy;      // SE/itembuy.wav
extern SoundPlayer::ISoundPlayer* g_SeMagicget;     // SE/magicget.wav
extern SoundPlayer::ISoundPlayer* g_SeBane;         // SE/bane.wav
// g_SeStardust: SE/stardust.wav (declared with the common set)
extern SoundPlayer::ISoundPlayer* g_SeBlockopen;        // SE/blockopen.wav
// No underscore in "secretmoon", therefore Secretmoon with one capital. The same holds for
// g_SeBlockopen, g_SeFloorbrake and g_SeBrakeblock around it.
extern SoundPlayer::ISoundPlayer* g_SeSecretmoon;       // SE/secretmoon.wav
extern SoundPlayer::ISoundPlayer* g_SeFloorbrake;       // SE/floorbrake.wav
extern SoundPlayer::ISoundPlayer* g_SeBrakeblock;       // SE/brakeblock.wav
// A file of its own beside SE/floorbrake.wav: the part "first" adds the word First. Stopping
// g_SeFloorbrake does not stop this player, since each global leads to a different one.
extern SoundPlayer::ISoundPlayer* g_SeFloorbrakeFirst;  // SE/floorbrake_first.wav
extern SoundPlayer::ISoundPlayer* g_SeEnemydeadS;       // SE/enemydead_s.wav
extern SoundPlayer::ISoundPlayer* g_SeEnemydeadM;       // SE/enemydead_m.wav
extern SoundPlayer::ISoundPlayer* g_SeEnemydeadL;       // SE/enemydead_l.wav
// g_SeLiftOn: SE/lift_on.wav (declared with the common set)
extern SoundPlayer::ISoundPlayer* g_SeCharge;     // SE/charge.wav
// "charge_end" is separate from "charge" and has its own player, so starting this sound does not
// by itself end the one started on g_SeCharge.
extern SoundPlayer::ISoundPlayer* g_SeChargeEnd;  // SE/charge_end.wav
extern SoundPlayer::ISoundPlayer* g_SeSwing;      // SE/swing.wav
// g_SeCrystalbreak: SE/crystalbreak.wav (declared with the common set)
extern SoundPlayer::ISoundPlayer* g_SeShotS;                 // SE/shot_s.wav
// The additional player of SE/shot_m.wav, declared ahead of the one with the regular name. From
// "shot_m" the rule gives g_SeShotM, which is the next global; the 2 therefore does not mean that
// this one comes second.
extern SoundPlayer::ISoundPlayer* g_SeShotM2;                // SE/shot_m.wav
// The derived name of SE/shot_m.wav leads here. Both players of the file belong to the in-game
// set, so they become usable together, unlike the two players of SE/enemybullethit_s.wav, which
// are spread over two sets.
extern SoundPlayer::ISoundPlayer* g_SeShotM;                 // SE/shot_m.wav
// Named by the rule from "enemybullethit_s". Code that may run before the in-game set exists has
// g_SeEnemybullethitS2 of the common set for the same file.
extern SoundPlayer::ISoundPlayer* g_SeEnemybullethitS;       // SE/enemybullethit_s.wav
extern SoundPlayer::ISoundPlayer* g_SeEnemybullethitM;       // SE/enemybullethit_m.wav
extern SoundPlayer::ISoundPlayer* g_SeEnemybullethitMuteki;  // SE/enemybullethit_muteki.wav
// "playershot" is one word, so this is PlayershotS, a different file from g_SeShotS. A search for
// ShotS with a capital S does not find it.
extern SoundPlayer::ISoundPlayer* g_SePlayershotS;           // SE/playershot_s.wav
extern SoundPlayer::ISoundPlayer* g_SePlayershotM;           // SE/playershot_m.wav
// g_SeBomb: SE/bomb.wav (declared with the common set)
extern SoundPlayer::ISoundPlayer* g_SeStump;                         // SE/stump.wav
extern SoundPlayer::ISoundPlayer* g_SeTueswing;                      // SE/tueswing.wav
// Shares its last word with the voice g_VoicePerunoTEnemyTuepoko; the prefix g_Se or g_Voice
// separates them. It also decides their end: this player is released and the global nulled by
// ReleaseAllSoundPlayers, while the voice stays alive until the kit ends.
extern SoundPlayer::ISoundPlayer* g_SeTuepoko;                       // SE/tuepoko.wav
extern SoundPlayer::ISoundPlayer* g_SeMagicFire;                     // SE/magic_fire.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaHello01;               // voice/asuka/asuka_hello01.wav
// The Asuka files repeat the speaker at the start of the stem, so "asuka_" is dropped throughout:
// "asuka_genki01" becomes Genki01. These voices are part of the in-game set; there is no set for
// this speaker to load separately.
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaGenki01;               // voice/asuka/asuka_genki01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaFight00;               // voice/asuka/asuka_fight00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaIikanji00;             // voice/asuka/asuka_iikanji00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaGanbatte00;            // voice/asuka/asuka_ganbatte00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaOkke00;                // voice/asuka/asuka_okke00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaOtukare00;             // voice/asuka/asuka_otukare00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaCheck00;               // voice/asuka/asuka_check00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaTanosiine00;           // voice/asuka/asuka_tanosiine00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaHouhou00;              // voice/asuka/asuka_houhou00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaJump00;                // voice/asuka/asuka_jump00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaKakkoii00;             // voice/asuka/asuka_kakkoii00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaBall00;                // voice/asuka/asuka_ball00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaYarunee00;             // voice/asuka/asuka_yarunee00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaOyogitai00;            // voice/asuka/asuka_oyogitai00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaAdvice00;              // voice/asuka/asuka_advice00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaAtusou00;              // voice/asuka/asuka_atusou00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaAbunai00;              // voice/asuka/asuka_abunai00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaKiotukete00;           // voice/asuka/asuka_kiotukete00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaYattemiyo00;           // voice/asuka/asuka_yattemiyo00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaKankou00;              // voice/asuka/asuka_kankou00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaOo00;                  // voice/asuka/asuka_oo_00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaUnun00;                // voice/asuka/asuka_unun00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaHuhu00;                // voice/asuka/asuka_huhu00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaIkeike00;              // voice/asuka/asuka_ikeike00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaMumumu00;              // voice/asuka/asuka_mumumu00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaNanka00;               // voice/asuka/asuka_nanka00.wav
// From "asuka_u_n00": after the speaker is dropped, U and N00 remain, because the digits are
// attached to the n. With the underscore before the digits instead the capitals would be
// different, UN only arises from two parts.
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaUN00;                  // voice/asuka/asuka_u_n00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaSugoi00;               // voice/asuka/asuka_sugoi00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaDaishouri00;           // voice/asuka/asuka_daishouri00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaGood00;                // voice/asuka/asuka_good00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaNiceplay00;            // voice/asuka/asuka_niceplay00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaDokidoki00;            // voice/asuka/asuka_dokidoki00.wav
// The underscore of "ku_00" leaves no trace, since 0 has no capital: Ku00 would also be the result
// for a file asuka_ku00.wav. Adding such a file would need a name chosen by hand, as for other
// clashes.
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaKu00;                  // voice/asuka/asuka_ku_00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaPerunochan00;          // voice/asuka/asuka_perunochan00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaDonmai00;              // voice/asuka/asuka_donmai00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaOsii00;                // voice/asuka/asuka_osii00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaNakanaka00;            // voice/asuka/asuka_nakanaka00.wav
// The second Ganbatte line, declared well apart from g_VoiceAsukaGanbatte00; Otukare01 and
// Ikeike01 are likewise separated from their 00 lines. Search by word to find all variants instead
// of looking only at the neighbouring lines.
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaGanbatte01;            // voice/asuka/asuka_ganbatte01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaKirikae00;             // voice/asuka/asuka_kirikae00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaOtukare01;             // voice/asuka/asuka_otukare01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaMatane00;              // voice/asuka/asuka_matane00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaChuui00;               // voice/asuka/asuka_chuui00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaIkeike01;              // voice/asuka/asuka_ikeike01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaShoot00;               // voice/asuka/asuka_shoot00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAsukaShuuchuu00;            // voice/asuka/asuka_shuuchuu00.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesPerunochan;        // voice/hina/hi_mes_perunochan.wav
// The stems of this speaker begin with "hi_" while the folder is "hina". Only a full "hina_" would
// be dropped, so Hi stays and the names read Hina + Hi + Mes + Mosimosi.
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesMosimosi;          // voice/hina/hi_mes_mosimosi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesIsshoni;           // voice/hina/hi_mes_isshoni.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesUmiha;             // voice/hina/hi_mes_umiha.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesKimoti;            // voice/hina/hi_mes_kimoti.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesGanba;             // voice/hina/hi_mes_ganba.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesYatemiyo;          // voice/hina/hi_mes_yatemiyo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesHusigina;          // voice/hina/hi_mes_husigina.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesSuteki;            // voice/hina/hi_mes_suteki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesIikanji;           // voice/hina/hi_mes_iikanji.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesWawa;              // voice/hina/hi_mes_wawa.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesOo;                // voice/hina/hi_mes_oo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesOmisedayo;         // voice/hina/hi_mes_omisedayo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesGo;                // voice/hina/hi_mes_go.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesIikoto;            // voice/hina/hi_mes_iikoto.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesUmaku;             // voice/hina/hi_mes_umaku.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesSugoi;             // voice/hina/hi_mes_sugoi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesHitoansin;         // voice/hina/hi_mes_hitoansin.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesCheck;             // voice/hina/hi_mes_check.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesKirei;             // voice/hina/hi_mes_kirei.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesSamusou;           // voice/hina/hi_mes_samusou.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesOhimesama;         // voice/hina/hi_mes_ohimesama.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesDenpa;             // voice/hina/hi_mes_denpa.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesNandaka;           // voice/hina/hi_mes_nandaka.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesIinaa;             // voice/hina/hi_mes_iinaa.wav
// The file is hi_mes_perunochan_.wav, with an underscore at the end. The empty part after it adds
// no word, so the rule would give g_VoiceHinaHiMesPerunochan, which already belongs to the file
// without the underscore. The 2 resolves that clash; it is not a second player of the same file.
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesPerunochan2;       // voice/hina/hi_mes_perunochan_.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesYokatta;           // voice/hina/hi_mes_yokatta.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesHuhu;              // voice/hina/hi_mes_huhu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesGanbatte;          // voice/hina/hi_mes_ganbatte.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesDaijoubu;          // voice/hina/hi_mes_daijoubu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesOyasumi;           // voice/hina/hi_mes_oyasumi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesTasukeni;          // voice/hina/hi_mes_tasukeni.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesMurisicha;         // voice/hina/hi_mes_murisicha.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesTaihen;            // voice/hina/hi_mes_taihen.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesYattane;           // voice/hina/hi_mes_yattane.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesIizo;              // voice/hina/hi_mes_iizo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesKirakira;          // voice/hina/hi_mes_kirakira.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesHakushu;           // voice/hina/hi_mes_hakushu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesHumuhumu;          // voice/hina/hi_mes_humuhumu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesMuzukasii;         // voice/hina/hi_mes_muzukasii.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesNandaro;           // voice/hina/hi_mes_nandaro.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesMahouwo;           // voice/hina/hi_mes_mahouwo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesDokidoki;          // voice/hina/hi_mes_dokidoki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesHarahara;          // voice/hina/hi_mes_harahara.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesMatane;            // voice/hina/hi_mes_matane.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesBaibai;            // voice/hina/hi_mes_baibai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesYacchae;           // voice/hina/hi_mes_yacchae.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesKowasou;           // voice/hina/hi_mes_kowasou.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesTatakai;           // voice/hina/hi_mes_tatakai.wav
// A file of its own, whose last part is "perunochannara" without a break. It has nothing to do
// with the clash between Perunochan and Perunochan2, since its derived name is already distinct.
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesPerunochannara;    // voice/hina/hi_mes_perunochannara.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesOuen;              // voice/hina/hi_mes_ouen.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesKiwotukete;        // voice/hina/hi_mes_kiwotukete.wav
extern SoundPlayer::ISoundPlayer* g_VoiceHinaHiMesHurehure;          // voice/hina/hi_mes_hurehure.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesPerunosenpai2;  // voice/tsubaki/tu_mes_perunosenpai2.wav
// The file without the digit. g_VoiceTsubakiTuMesPerunosenpai2, declared just before it, really
// comes from tu_mes_perunosenpai2.wav, so both names follow the rule and neither was chosen by
// hand.
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesPerunosenpai;   // voice/tsubaki/tu_mes_perunosenpai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKouun;          // voice/tsubaki/tu_mes_kouun.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesOgenki;         // voice/tsubaki/tu_mes_ogenki.wav
// Stands for "tu_mes_ogenki_" with the trailing underscore. The rule would give the same name as
// for "tu_mes_ogenki", so a 2 is added. Do not look for a file tu_mes_ogenki2.wav. The Kyoumi pair
// below is handled in the same way.
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesOgenki2;        // voice/tsubaki/tu_mes_ogenki_.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKyoumi;         // voice/tsubaki/tu_mes_kyoumi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKyoumi2;        // voice/tsubaki/tu_mes_kyoumi_.wav
// Written with one t, as in the file, whereas g_VoiceHinaHiMesGanbatte and the Asuka lines have
// two. The spelling differs between speakers, so a name cannot be made by swapping the speaker
// alone.
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesGanbate;        // voice/tsubaki/tu_mes_ganbate.wav
// Here the 2 is in the file name, tu_mes_ganbate2.wav, in contrast to Ogenki2 and Kyoumi2 above.
// Kiken2, Hai2, Sasuga2 and Makenai2 are of this kind too and agree with SoundGlobalName.
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesGanbate2;       // voice/tsubaki/tu_mes_ganbate2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKiken;          // voice/tsubaki/tu_mes_kiken.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKiken2;         // voice/tsubaki/tu_mes_kiken2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesHai;            // voice/tsubaki/tu_mes_hai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesHai2;           // voice/tsubaki/tu_mes_hai2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesNaruhodo;       // voice/tsubaki/tu_mes_naruhodo.wav
// "naruhodo_low" supplies one more word, Low. It is a separate file with its own player, not a
// setting on g_VoiceTsubakiTuMesNaruhodo; the same goes for UranaiLow.
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesNaruhodoLow;    // voice/tsubaki/tu_mes_naruhodo_low.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesUranai;         // voice/tsubaki/tu_mes_uranai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesUranaiLow;      // voice/tsubaki/tu_mes_uranai_low.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesHonoo;          // voice/tsubaki/tu_mes_honoo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKaze;           // voice/tsubaki/tu_mes_kaze.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesChuukan;        // voice/tsubaki/tu_mes_chuukan.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesYokatta;        // voice/tsubaki/tu_mes_yokatta.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKonobamen;      // voice/tsubaki/tu_mes_konobamen.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesSuieiha;        // voice/tsubaki/tu_mes_suieiha.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesTekishuu;       // voice/tsubaki/tu_mes_tekishuu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKiwotukete;     // voice/tsubaki/tu_mes_kiwotukete.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesTumetaimizu;    // voice/tsubaki/tu_mes_tumetaimizu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesMahou;          // voice/tsubaki/tu_mes_mahou.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesMametisiki;     // voice/tsubaki/tu_mes_mametisiki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesAkogare;        // voice/tsubaki/tu_mes_akogare.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesNandaka;        // voice/tsubaki/tu_mes_nandaka.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesHuhu;           // voice/tsubaki/tu_mes_huhu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKoreha;         // voice/tsubaki/tu_mes_koreha.wav
extern SoundPlayer::ISoundPlayer*
    g_VoiceTsubakiTuMesHusiginatikara;                              // voice/tsubaki/tu_mes_husiginatikara.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesOinori;        // voice/tsubaki/tu_mes_oinori.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesNanika;        // voice/tsubaki/tu_mes_nanika.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesHumu;          // voice/tsubaki/tu_mes_humu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesAnakanaka;     // voice/tsubaki/tu_mes_anakanaka.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesSasuga;        // voice/tsubaki/tu_mes_sasuga.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesSasuga2;       // voice/tsubaki/tu_mes_sasuga2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesGood;          // voice/tsubaki/tu_mes_good.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesSuteki;        // voice/tsubaki/tu_mes_suteki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesMakenai;       // voice/tsubaki/tu_mes_makenai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesMakenai2;      // voice/tsubaki/tu_mes_makenai2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesMurisinaide;   // voice/tsubaki/tu_mes_murisinaide.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesOuen;          // voice/tsubaki/tu_mes_ouen.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesTugikoso;      // voice/tsubaki/tu_mes_tugikoso.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesSenpainara;    // voice/tsubaki/tu_mes_senpainara.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesTaihendesune;  // voice/tsubaki/tu_mes_taihendesune.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesOtukare;       // voice/tsubaki/tu_mes_otukare.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesMataoai;       // voice/tsubaki/tu_mes_mataoai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesKeikaiwo;      // voice/tsubaki/tu_mes_keikaiwo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesNanikayuukou;  // voice/tsubaki/tu_mes_nanikayuukou.wav
extern SoundPlayer::ISoundPlayer*
    g_VoiceTsubakiTuMesYattesimaimashou;                         // voice/tsubaki/tu_mes_yattesimaimashou.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesYudan;      // voice/tsubaki/tu_mes_yudan.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesDokidoki;   // voice/tsubaki/tu_mes_dokidoki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuMesUu;         // voice/tsubaki/tu_mes_uu.wav
// The stems change from "tu_mes_" to "tu_act_" here, but the set does not: both groups of this
// speaker belong to the in-game set. For Coela the same change of stem also means a change of set.
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActAjiwai;     // voice/tsubaki/tu_act_ajiwai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActYamino;     // voice/tsubaki/tu_act_yamino.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActSabaki;     // voice/tsubaki/tu_act_sabaki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActHonoo;      // voice/tsubaki/tu_act_honoo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActHubuki;     // voice/tsubaki/tu_act_hubuki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActIkaduti;    // voice/tsubaki/tu_act_ikaduti.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActKaze;       // voice/tsubaki/tu_act_kaze.wav
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActMaiodorei;  // voice/tsubaki/tu_act_maiodorei.wav
// From "tu_act_maiodore2", next to "tu_act_maiodorei": the two differ in the last character, a
// digit against the letter i. There is no global without either ending, so the 2 does not refer to
// a plain version.
extern SoundPlayer::ISoundPlayer* g_VoiceTsubakiTuActMaiodore2;  // voice/tsubaki/tu_act_maiodore2.wav
// Coela's voices are spread over two sets. The CoMes names here are filled with the in-game set,
// the CoAct names at the end of the file only by cGameState::LoadCoelaVoices. The beginning
// g_VoiceCoela alone thus does not tell whether a global can be non-null yet.
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesAoyasasii;    // voice/coela/co_mes_aoyasasii.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesAraara;       // voice/coela/co_mes_araara.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesAratanamitiwo;   // voice/coela/co_mes_aratanamitiwo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesArigatou;        // voice/coela/co_mes_arigatou.wav
// "co_mes_ayoukoso" and the later "co_mes_yookoso" are two files with two players. Their names
// differ by a few letters, so check the path when choosing between them.
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesAyoukoso;        // voice/coela/co_mes_ayoukoso.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesBattiri;         // voice/coela/co_mes_battiri.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesDaijoubu;        // voice/coela/co_mes_daijoubu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesDokidoki;        // voice/coela/co_mes_dokidoki.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesEeto;            // voice/coela/co_mes_eeto.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesFight;           // voice/coela/co_mes_fight.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesGogo;            // voice/coela/co_mes_gogo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesGomuri;          // voice/coela/co_mes_gomuri.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesHai;             // voice/coela/co_mes_hai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesHotto;           // voice/coela/co_mes_hotto.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesHuhu;            // voice/coela/co_mes_huhu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesHusigi;          // voice/coela/co_mes_husigi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesKinchou;         // voice/coela/co_mes_kinchou.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesKininaru;        // voice/coela/co_mes_kininaru.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesKohon;           // voice/coela/co_mes_kohon.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesKonomonha;       // voice/coela/co_mes_konomonha.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesKyuukei;         // voice/coela/co_mes_kyuukei.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesMakenaide;       // voice/coela/co_mes_makenaide.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesMataaraatmete;   // voice/coela/co_mes_mataaraatmete.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesMousiwake;       // voice/coela/co_mes_mousiwake.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesNagainode;       // voice/coela/co_mes_nagainode.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesNamaeha;         // voice/coela/co_mes_namaeha.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesNihhihi;         // voice/coela/co_mes_nihhihi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesNikoniko;        // voice/coela/co_mes_nikoniko.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesNiyoniyo;        // voice/coela/co_mes_niyoniyo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesOinori;          // voice/coela/co_mes_oinori.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesOkiwotukete;     // voice/coela/co_mes_okiwotukete.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesOsusumeha;       // voice/coela/co_mes_osusumeha.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesOsusumikudasai;  // voice/coela/co_mes_osusumikudasai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesOtukare;         // voice/coela/co_mes_otukare.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesOtuyoi;          // voice/coela/co_mes_otuyoi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesSassuga;         // voice/coela/co_mes_sassuga.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesSinrai;          // voice/coela/co_mes_sinrai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesSounano;         // voice/coela/co_mes_sounano.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesSousitai;        // voice/coela/co_mes_sousitai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesSutekidesu;      // voice/coela/co_mes_sutekidesu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesTanosimi;        // voice/coela/co_mes_tanosimi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesTasukeni;        // voice/coela/co_mes_tasukeni.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesTikara;          // voice/coela/co_mes_tikara.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesPerunosan;       // voice/coela/co_mes_perunosan.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesTunagariga;      // voice/coela/co_mes_tunagariga.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesUdewano;         // voice/coela/co_mes_udewano.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesWawa;            // voice/coela/co_mes_wawa.wav
// Four speakers have a line ending in "mes_yokatta": Peruno, Hina, Tsubaki and this one. Speaker
// and short prefix keep the globals apart, as in g_VoiceHinaHiMesYokatta. The Peruno line comes
// with the common set, the other three with the in-game set.
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesYokatta;         // voice/coela/co_mes_yokatta.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesYookoso;         // voice/coela/co_mes_yookoso.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesYorosiku;        // voice/coela/co_mes_yorosiku.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesYoyoyo;          // voice/coela/co_mes_yoyoyo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesYumede;          // voice/coela/co_mes_yumede.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoMesYumenosekaide;   // voice/coela/co_mes_yumenosekaide.wav

// ---- the marin set (cGameState::LoadMarinVoices) ----
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaAct3whutari;       // voice/marin/ma_act_3whutari.wav
// The last part, "3wikuyoaqua", begins with a digit. Since only its first character is raised, and
// a digit has no upper case, the w after it stays small. Writing 3W would give a name that does
// not exist.
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaAct3wikuyoaqua;    // voice/marin/ma_act_3wikuyoaqua.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActAitata;         // voice/marin/ma_act_aitata.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActAwaawa;         // voice/marin/ma_act_awaawa.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActEei;            // voice/marin/ma_act_eei.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActHarenochi;      // voice/marin/ma_act_harenochi.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActHutarinara;     // voice/marin/ma_act_hutarinara.wav
// The pair is the other way round from those of Hina and Tsubaki: the name with the 2 plays
// ma_act_ikuyo.wav, the file without a trailing underscore. The rule gives g_VoiceMarinMaActIkuyo
// for both files, so the path has to be read to know which one is played.
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActIkuyo2;         // voice/marin/ma_act_ikuyo.wav
// Plays ma_act_ikuyo_.wav, with the underscore. SoundGlobalName("voice/marin/ma_act_ikuyo.wav")
// returns this name although that file is held by g_VoiceMarinMaActIkuyo2; a lookup for this file
// has to go through the catalogue's entries.
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActIkuyo;          // voice/marin/ma_act_ikuyo_.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActKazeni;         // voice/marin/ma_act_kazeni.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActKyuukei;        // voice/marin/ma_act_kyuukei.wav
// Comes from ma_act_kyuukei2.wav and follows the rule, as does Parasor2. Within this speaker,
// then, only the Ikuyo pair carries a 2 that is not in the file name.
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActKyuukei2;       // voice/marin/ma_act_kyuukei2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActMinna;          // voice/marin/ma_act_minna.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActParasor;        // voice/marin/ma_act_parasor.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActParasor2;       // voice/marin/ma_act_parasor2.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActPiyopiyo;       // voice/marin/ma_act_piyopiyo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActTettai;         // voice/marin/ma_act_tettai.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActTijounohito;    // voice/marin/ma_act_tijounohito.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActUekarakuruyo;   // voice/marin/ma_act_uekarakuruyo.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActYaa;            // voice/marin/ma_act_yaa.wav
extern SoundPlayer::ISoundPlayer* g_VoiceMarinMaActYappariperuno;  // voice/marin/ma_act_yappariperuno.wav

// ---- the aqua set (cGameState::LoadAquaVoices) ----
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActAquadash;        // voice/aqua/aq_act_aquadash.wav
// Not to be confused with g_SeAquaJump, the sound effect SE/aqua_jump.wav of the common set. The
// voice file writes "aquajump" as one part, hence the small j. The two become available at
// different times, so having one does not mean that the other is filled.
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActAquajump;        // voice/aqua/aq_act_aquajump.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActAquapunch;       // voice/aqua/aq_act_aquapunch.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActAquaspecial;     // voice/aqua/aq_act_aquaspecial.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActBody01;          // voice/aqua/aq_act_body01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActBody02;          // voice/aqua/aq_act_body02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActDeya;            // voice/aqua/aq_act_deya.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActHu;              // voice/aqua/aq_act_hu.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActHutariissho;     // voice/aqua/aq_act_hutariissho.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActIkuze;           // voice/aqua/aq_act_ikuze.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActMarinikuze;      // voice/aqua/aq_act_marinikuze.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActRenzoku;         // voice/aqua/aq_act_renzoku.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqActSokoda;          // voice/aqua/aq_act_sokoda.wav
// For this speaker "damage" stands directly after the prefix, giving Aq + Damage + Kurakura.
// Coela's lines have it after "act", as in CoActDamage01. A search for ActDamage therefore finds
// hers and none of these.
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqDamageKurakura;     // voice/aqua/aq_damage_kurakura.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqDamageMairimasita;  // voice/aqua/aq_damage_mairimasita.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqDamageNani;         // voice/aqua/aq_damage_nani.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqDamageOmosire;      // voice/aqua/aq_damage_omosire.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqDamageTuyoina;      // voice/aqua/aq_damage_tuyoina.wav
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqDamageYabai;        // voice/aqua/aq_damage_yabai.wav
// The aqua set ends here with voices alone, as do the marin and lamdae sets.
// ReleaseAllSoundPlayers therefore nulls none of their globals, and their players end with the
// kit.
extern SoundPlayer::ISoundPlayer* g_VoiceAquaAqDamageYapparitue;   // voice/aqua/aq_damage_yapparitue.wav

// ---- the lamdae set (cGameState::LoadLamdaeVoices) ----
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack01;       // voice/lamdae/la_act_attack01.wav
// Attack01 to Attack08 run without a gap, each with a file of its own. They are still separate
// variables and not an array, so code that picks one by number needs a table of these globals.
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack02;       // voice/lamdae/la_act_attack02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack03;       // voice/lamdae/la_act_attack03.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack04;       // voice/lamdae/la_act_attack04.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack05;       // voice/lamdae/la_act_attack05.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack06;       // voice/lamdae/la_act_attack06.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack07;       // voice/lamdae/la_act_attack07.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActAttack08;       // voice/lamdae/la_act_attack08.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActHyouga01;       // voice/lamdae/la_act_hyouga01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActHyouga02;       // voice/lamdae/la_act_hyouga02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActIitatakai01;    // voice/lamdae/la_act_iitatakai01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActItetuku01;      // voice/lamdae/la_act_itetuku01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActKagen01;        // voice/lamdae/la_act_kagen01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActKagen02;        // voice/lamdae/la_act_kagen02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActKituina01;      // voice/lamdae/la_act_kituina01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActKoori01;        // voice/lamdae/la_act_koori01.wav
// "koorinotate01" is one part, so the name continues past Koori without a new capital.
// g_VoiceLamdaeLaActKoori01, declared before it, is a different file and not its beginning.
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActKoorinotate01;  // voice/lamdae/la_act_koorinotate01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActMadada01;       // voice/lamdae/la_act_madada01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActMakeda01;       // voice/lamdae/la_act_makeda01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActNakanaka01;     // voice/lamdae/la_act_nakanaka01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActNogare01;       // voice/lamdae/la_act_nogare01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActTame01;         // voice/lamdae/la_act_tame01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActTame02;         // voice/lamdae/la_act_tame02.wav
// The small word starts with "tk" in the file, "la_act_tkorehodo01", and the T is simply its first
// letter raised. It is not a separate part like the T in g_VoicePerunoTMesAre.
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActTkorehodo01;    // voice/lamdae/la_act_tkorehodo01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActTotugeki01;     // voice/lamdae/la_act_totugeki01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActTotugeki02;     // voice/lamdae/la_act_totugeki02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActUkete01;        // voice/lamdae/la_act_ukete01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceLamdaeLaActUkete02;        // voice/lamdae/la_act_ukete02.wav

// ---- the coela set (cGameState::LoadCoelaVoices) ----
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActAttack01;  // voice/coela/co_act_attack01.wav
// One of four attack voices, 01 to 04; the lamdae set has eight. A range of numbers that fits one
// speaker cannot be reused for the other.
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActAttack02;  // voice/coela/co_act_attack02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActAttack03;  // voice/coela/co_act_attack03.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActAttack04;  // voice/coela/co_act_attack04.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActDamage01;  // voice/coela/co_act_damage01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActDamage02;  // voice/coela/co_act_damage02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActDamage03;  // voice/coela/co_act_damage03.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActDamage04;  // voice/coela/co_act_damage04.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActDefeat01;  // voice/coela/co_act_defeat01.wav
// The eishou voices go up to 06, the magic voices below up to 04. Pairing them by equal number
// works for 01 to 04 and leaves Eishou05 and Eishou06 without a partner.
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActEishou01;  // voice/coela/co_act_eishou01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActEishou02;  // voice/coela/co_act_eishou02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActEishou03;  // voice/coela/co_act_eishou03.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActEishou04;  // voice/coela/co_act_eishou04.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActEishou05;  // voice/coela/co_act_eishou05.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActEishou06;  // voice/coela/co_act_eishou06.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActMagic01;   // voice/coela/co_act_magic01.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActMagic02;   // voice/coela/co_act_magic02.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActMagic03;   // voice/coela/co_act_magic03.wav
extern SoundPlayer::ISoundPlayer* g_VoiceCoelaCoActMagic04;   // voice/coela/co_act_magic04.wav
// The one sound effect outside the common and in-game sets. Its prefix is g_Se, yet
// ReleaseAllSoundPlayers does not release or null it, so it still tests as non-null after
// shutdown. The word Coela remains in the name because a leading speaker is dropped from voice
// paths only: "coela_gravity" below "SE/" gives Coela + Gravity. It is null until LoadCoelaVoices
// has created the set, even when Coela's CoMes voices can already be played.
extern SoundPlayer::ISoundPlayer* g_SeCoelaGravity;           // SE/coela_gravity.wav
