// The sound catalogue and the cue lists as the game's sound design lists them, transcribed from that list
// (never from assets/): each set's folders in creation order with their stems, and each speaker's cue list.
// The catalogue and cue tests compare the code's tables with these.
#pragma once

#include <vector>

namespace expected_sounds {

// clang-format off

// One folder of a set: the path of stem s is Folder + s + ".wav".
struct stFolderRun {
    // Must end in a slash, because the tests join folder, stem and ".wav" with nothing in between:
    // "SE/" and "jump" give "SE/jump.wav". A folder can return in another set ("SE/" opens the
    // common and in-game sets and closes the coela set), so the folder alone does not tell which
    // set a file belongs to. The order of the runs counts too: the coela set has its 19 voices
    // before its one effect, and swapping those runs would fail the comparison. The pointer owns
    // nothing; the lists here point at string literals, which live as long as the program.
    const char* Folder;
    // One stem per player, not per file, so a repeated stem is meant and must stay. "menuopen"
    // stands twice in a row in the common set and stands for two players of one file, each with
    // its own global. The order is compared element by element, so a stem moved within its run
    // fails the test even when the files are the same. The number beside each folder is the size
    // of its run: 53 + 128 + 19 makes the 200 of the common set. Adding a stem also changes the
    // folder counts and the totals of 550 and 546 that the catalogue tests hold.
    std::vector<const char*> Stems;
};

// Common set (200 players).
inline const std::vector<stFolderRun> kCommonSet = {
    {"SE/",  // 53
     {"playerdamage", "playerpinch", "switch_counton", "switchtimeend", "lift_on", "start", "menuopen",
      "menuopen", "titlefocus", "titledecide", "stagemove", "stagestart", "stageonfocus", "menucancel", "page",
      "water01", "water02", "jump", "stardust", "arrow", "sword02", "sword03", "dooropen", "chakuti", "freeze",
      "biribiri", "headhit", "ball", "Magic_Lightning_Bolt_2", "hover", "crystalbreak", "gravitychange", "ice",
      "bubble", "bubblebrake", "houki", "water01", "bomb", "mpempty", "bossdamage", "enemybullethit_s",
      "aqua_groundpunch", "aqua_dash", "aqua_jump", "aqua_punch", "Magic_Fire_Wave", "Magic_Wave",
      "Magic_Wind_Slash", "Misc_Water_Splash_Minor", "UI_Confirm_Major", "UI_Level_Up",
      "Magic_Lightning_Bolt_2", "clock"}},
    {"voice/peruno/",  // 128
     {"t_checkpoint", "peruno_desunoo01", "peruno_desunoo02", "peruno_desunoo03", "t_ac_04", "t_ac_05",
      "t_ac_06", "t_ac_07", "t_ac_08", "t_ac_08_a", "t_clear", "t_clear2", "t_get01", "t_get02", "t_get03",
      "t_get04", "t_get05", "t_get06", "t_get07", "t_get08", "t_get09", "t_get10", "t_get11", "t_get12",
      "t_get13", "t_get14", "t_get15", "t_get16", "t_get17", "t_get18", "t_get19", "t_get20", "t_get21",
      "t_get22", "t_get23", "t_get24", "t_get25", "t_get26", "t_get27", "t_get28", "t_get29", "t_get30",
      "t_get31", "t_get32", "t_get33", "t_get34", "t_get35", "t_get37", "t_magic01", "t_magic01_a",
      "t_magic01_b", "t_magic01_c", "t_ochiru", "t_ochiru02", "t_use19", "t_use20", "t_use21",
      "t_mes_konotobirawo", "t_enemy_yumenotikarayo", "t_enemy_ku_yaruwane", "t_enemy_korededou",
      "t_enemy_todomeyo", "t_enemy_tuepoko", "t_enemy_hun", "t_enemy_kakatte", "t_enemy_kimeru",
      "t_enemy_zugatakai", "t_enemy_seibai", "t_mes_arigatou", "t_mes_u_n", "t_mes_mattetekudasaine",
      "t_mes_tanosimanaitone", "t_mes_arigatouminnna", "t_mes_un_soudanaa", "t_mes_yokatta",
      "t_mes_kokohaosiro", "t_mes_nndounandaro", "t_mes_mattete", "t_mes_kirei", "t_mes_koredeyokatta",
      "t_mes_soudesune", "t_mes_ee", "t_mes_toriaezuittemiyou", "t_mes_kokogayumeno", "t_mes_kokoha",
      "t_mes_nandakanemuku", "t_mes_dousiyou", "t_mes_atatakai", "t_mes_sugoi", "t_mes_sounandesuka",
      "t_mes_souieba", "t_mes_un_ganbarune", "t_mes_hinahadaiji", "t_mes_demodousite", "t_mes_mataanokoe",
      "t_mes_are", "t_mes_yosi", "t_get42", "t_get41", "t_get_shield", "t_get38", "t_get40", "t_get39",
      "t_ac_chuukan03", "t_ac_chuukan02", "t_ac_chuukan01", "t_ac_fall02", "t_ac_fall01", "t_ac_miss02",
      "t_ac_miss01", "t_ac_damage02", "t_ac_damage01", "t_ac_ho01", "t_ac_tasukatta01", "t_ac_yosi01",
      "t_ac_abunakatta01", "t_ac_teatime01", "t_ac_eishou02", "t_ac_eishou01", "t_ac_magic03", "t_ac_magic02",
      "t_ac_magic01", "t_ac_staff02", "peruno_desunoo04", "t_ac_clear01", "t_ac_clear02", "t_mes_hinamessage",
      "t_mes_kagine"}},
    {"voice/tenin/",  // 19
     {"tenin_welcome00", "tenin_welcome01", "tenin_welcome00_2", "tenin_welcome02", "tenin_welcome04_2",
      "tenin_thankyou00", "tenin_thankyou01", "tenin_thankyou02", "tenin_buy00", "tenin_buy01", "tenin_buy02",
      "tenin_buy03", "tenin_nomoney", "tenin_nomoney01", "tenin_nomoney01_2", "tenin_maxhp", "tenin_imomax",
      "tenin_soldout00", "tenin_mayoi00"}},
};

// In-game set (261 players).
inline const std::vector<stFolderRun> kInGameSet = {
    {"SE/",  // 44
     {"menudecide", "menufocus", "bossbrake", "stageclear", "puni", "gameover", "change", "information",
      "goal", "jem_s", "jem_m", "jem_l", "hpkaihuku", "1UP", "itembuy", "magicget", "bane", "stardust",
      "blockopen", "secretmoon", "floorbrake", "brakeblock", "floorbrake_first", "enemydead_s", "enemydead_m",
      "enemydead_l", "lift_on", "charge", "charge_end", "swing", "crystalbreak", "shot_s", "shot_m", "shot_m",
      "enemybullethit_s", "enemybullethit_m", "enemybullethit_muteki", "playershot_s", "playershot_m", "bomb",
      "stump", "tueswing", "tuepoko", "magic_fire"}},
    {"voice/asuka/",  // 46
     {"asuka_hello01", "asuka_genki01", "asuka_fight00", "asuka_iikanji00", "asuka_ganbatte00", "asuka_okke00",
      "asuka_otukare00", "asuka_check00", "asuka_tanosiine00", "asuka_houhou00", "asuka_jump00",
      "asuka_kakkoii00", "asuka_ball00", "asuka_yarunee00", "asuka_oyogitai00", "asuka_advice00",
      "asuka_atusou00", "asuka_abunai00", "asuka_kiotukete00", "asuka_yattemiyo00", "asuka_kankou00",
      "asuka_oo_00", "asuka_unun00", "asuka_huhu00", "asuka_ikeike00", "asuka_mumumu00", "asuka_nanka00",
      "asuka_u_n00", "asuka_sugoi00", "asuka_daishouri00", "asuka_good00", "asuka_niceplay00",
      "asuka_dokidoki00", "asuka_ku_00", "asuka_perunochan00", "asuka_donmai00", "asuka_osii00",
      "asuka_nakanaka00", "asuka_ganbatte01", "asuka_kirikae00", "asuka_otukare01", "asuka_matane00",
      "asuka_chuui00", "asuka_ikeike01", "asuka_shoot00", "asuka_shuuchuu00"}},
    {"voice/hina/",  // 53
     {"hi_mes_perunochan", "hi_mes_mosimosi", "hi_mes_isshoni", "hi_mes_umiha", "hi_mes_kimoti",
      "hi_mes_ganba", "hi_mes_yatemiyo", "hi_mes_husigina", "hi_mes_suteki", "hi_mes_iikanji", "hi_mes_wawa",
      "hi_mes_oo", "hi_mes_omisedayo", "hi_mes_go", "hi_mes_iikoto", "hi_mes_umaku", "hi_mes_sugoi",
      "hi_mes_hitoansin", "hi_mes_check", "hi_mes_kirei", "hi_mes_samusou", "hi_mes_ohimesama", "hi_mes_denpa",
      "hi_mes_nandaka", "hi_mes_iinaa", "hi_mes_perunochan_", "hi_mes_yokatta", "hi_mes_huhu",
      "hi_mes_ganbatte", "hi_mes_daijoubu", "hi_mes_oyasumi", "hi_mes_tasukeni", "hi_mes_murisicha",
      "hi_mes_taihen", "hi_mes_yattane", "hi_mes_iizo", "hi_mes_kirakira", "hi_mes_hakushu", "hi_mes_humuhumu",
      "hi_mes_muzukasii", "hi_mes_nandaro", "hi_mes_mahouwo", "hi_mes_dokidoki", "hi_mes_harahara",
      "hi_mes_matane", "hi_mes_baibai", "hi_mes_yacchae", "hi_mes_kowasou", "hi_mes_tatakai",
      "hi_mes_perunochannara", "hi_mes_ouen", "hi_mes_kiwotukete", "hi_mes_hurehure"}},
    {"voice/tsubaki/",  // 65
     {"tu_mes_perunosenpai2", "tu_mes_perunosenpai", "tu_mes_kouun", "tu_mes_ogenki", "tu_mes_ogenki_",
      "tu_mes_kyoumi", "tu_mes_kyoumi_", "tu_mes_ganbate", "tu_mes_ganbate2", "tu_mes_kiken", "tu_mes_kiken2",
      "tu_mes_hai", "tu_mes_hai2", "tu_mes_naruhodo", "tu_mes_naruhodo_low", "tu_mes_uranai",
      "tu_mes_uranai_low", "tu_mes_honoo", "tu_mes_kaze", "tu_mes_chuukan", "tu_mes_yokatta",
      "tu_mes_konobamen", "tu_mes_suieiha", "tu_mes_tekishuu", "tu_mes_kiwotukete", "tu_mes_tumetaimizu",
      "tu_mes_mahou", "tu_mes_mametisiki", "tu_mes_akogare", "tu_mes_nandaka", "tu_mes_huhu", "tu_mes_koreha",
      "tu_mes_husiginatikara", "tu_mes_oinori", "tu_mes_nanika", "tu_mes_humu", "tu_mes_anakanaka",
      "tu_mes_sasuga", "tu_mes_sasuga2", "tu_mes_good", "tu_mes_suteki", "tu_mes_makenai", "tu_mes_makenai2",
      "tu_mes_murisinaide", "tu_mes_ouen", "tu_mes_tugikoso", "tu_mes_senpainara", "tu_mes_taihendesune",
      "tu_mes_otukare", "tu_mes_mataoai", "tu_mes_keikaiwo", "tu_mes_nanikayuukou", "tu_mes_yattesimaimashou",
      "tu_mes_yudan", "tu_mes_dokidoki", "tu_mes_uu", "tu_act_ajiwai", "tu_act_yamino", "tu_act_sabaki",
      "tu_act_honoo", "tu_act_hubuki", "tu_act_ikaduti", "tu_act_kaze", "tu_act_maiodorei", "tu_act_maiodore2"}},
    {"voice/coela/",  // 53
     {"co_mes_aoyasasii", "co_mes_araara", "co_mes_aratanamitiwo", "co_mes_arigatou", "co_mes_ayoukoso",
      "co_mes_battiri", "co_mes_daijoubu", "co_mes_dokidoki", "co_mes_eeto", "co_mes_fight", "co_mes_gogo",
      "co_mes_gomuri", "co_mes_hai", "co_mes_hotto", "co_mes_huhu", "co_mes_husigi", "co_mes_kinchou",
      "co_mes_kininaru", "co_mes_kohon", "co_mes_konomonha", "co_mes_kyuukei", "co_mes_makenaide",
      "co_mes_mataaraatmete", "co_mes_mousiwake", "co_mes_nagainode", "co_mes_namaeha", "co_mes_nihhihi",
      "co_mes_nikoniko", "co_mes_niyoniyo", "co_mes_oinori", "co_mes_okiwotukete", "co_mes_osusumeha",
      "co_mes_osusumikudasai", "co_mes_otukare", "co_mes_otuyoi", "co_mes_sassuga", "co_mes_sinrai",
      "co_mes_sounano", "co_mes_sousitai", "co_mes_sutekidesu", "co_mes_tanosimi", "co_mes_tasukeni",
      "co_mes_tikara", "co_mes_perunosan", "co_mes_tunagariga", "co_mes_udewano", "co_mes_wawa",
      "co_mes_yokatta", "co_mes_yookoso", "co_mes_yorosiku", "co_mes_yoyoyo", "co_mes_yumede",
      "co_mes_yumenosekaide"}},
};

// Marin set (21 players).
inline const std::vector<stFolderRun> kMarinSet = {
    {"voice/marin/",  // 21
     {"ma_act_3whutari", "ma_act_3wikuyoaqua", "ma_act_aitata", "ma_act_awaawa", "ma_act_eei",
      "ma_act_harenochi", "ma_act_hutarinara", "ma_act_ikuyo", "ma_act_ikuyo_", "ma_act_kazeni",
      "ma_act_kyuukei", "ma_act_kyuukei2", "ma_act_minna", "ma_act_parasor", "ma_act_parasor2",
      "ma_act_piyopiyo", "ma_act_tettai", "ma_act_tijounohito", "ma_act_uekarakuruyo", "ma_act_yaa",
      "ma_act_yappariperuno"}},
};

// Aqua set (20 players).
inline const std::vector<stFolderRun> kAquaSet = {
    {"voice/aqua/",  // 20
     {"aq_act_aquadash", "aq_act_aquajump", "aq_act_aquapunch", "aq_act_aquaspecial", "aq_act_body01",
      "aq_act_body02", "aq_act_deya", "aq_act_hu", "aq_act_hutariissho", "aq_act_ikuze", "aq_act_marinikuze",
      "aq_act_renzoku", "aq_act_sokoda", "aq_damage_kurakura", "aq_damage_mairimasita", "aq_damage_nani",
      "aq_damage_omosire", "aq_damage_tuyoina", "aq_damage_yabai", "aq_damage_yapparitue"}},
};

// Lamdae set (28 players).
inline const std::vector<stFolderRun> kLamdaeSet = {
    {"voice/lamdae/",  // 28
     {"la_act_attack01", "la_act_attack02", "la_act_attack03", "la_act_attack04", "la_act_attack05",
      "la_act_attack06", "la_act_attack07", "la_act_attack08", "la_act_hyouga01", "la_act_hyouga02",
      "la_act_iitatakai01", "la_act_itetuku01", "la_act_kagen01", "la_act_kagen02", "la_act_kituina01",
      "la_act_koori01", "la_act_koorinotate01", "la_act_madada01", "la_act_makeda01", "la_act_nakanaka01",
      "la_act_nogare01", "la_act_tame01", "la_act_tame02", "la_act_tkorehodo01", "la_act_totugeki01",
      "la_act_totugeki02", "la_act_ukete01", "la_act_ukete02"}},
};

// Coela set (20 players).
inline const std::vector<stFolderRun> kCoelaSet = {
    {"voice/coela/",  // 19
     {"co_act_attack01", "co_act_attack02", "co_act_attack03", "co_act_attack04", "co_act_damage01",
      "co_act_damage02", "co_act_damage03", "co_act_damage04", "co_act_defeat01", "co_act_eishou01",
      "co_act_eishou02", "co_act_eishou03", "co_act_eishou04", "co_act_eishou05", "co_act_eishou06",
      "co_act_magic01", "co_act_magic02", "co_act_magic03", "co_act_magic04"}},
    {"SE/",  // 1
     {"coela_gravity"}},
};

// A speaker's cue list: cue n plays Folder + Stems[n] + ".wav".
struct stCueList {
    // One folder serves the whole list, so every cue of a speaker has to lie in it, and it needs
    // the closing slash for the same plain joining. This holds for the coela list too, although
    // its cues come from two sets: cue 18 is "voice/coela/co_act_magic04.wav" from the coela set,
    // and cue 19 is "voice/coela/co_mes_aoyasasii.wav" from the in-game set. The effect
    // "coela_gravity" lies in "SE/" and so has no cue number here.
    const char* Folder;
    // The position is the cue number, so valid cues run from 0 to the size less one: 46 stems make
    // cues 0 to 45. A stem put in the middle would renumber every cue after it; a new line belongs
    // at the end. Do not copy the order from the set lists, because the two can differ: cue 1 of
    // asuka is "asuka_fight00" and cue 2 "asuka_genki01", while the in-game set creates those two
    // the other way round.
    std::vector<const char*> Stems;
};

// PlayAsukaVoice: cues 0-45.
inline const stCueList kAsukaVoiceCues = {"voice/asuka/",
    {"asuka_hello01", "asuka_fight00", "asuka_genki01", "asuka_iikanji00", "asuka_ganbatte00", "asuka_okke00",
     "asuka_otukare00", "asuka_check00", "asuka_tanosiine00", "asuka_houhou00", "asuka_jump00",
     "asuka_kakkoii00", "asuka_ball00", "asuka_yarunee00", "asuka_oyogitai00", "asuka_advice00",
     "asuka_atusou00", "asuka_abunai00", "asuka_kiotukete00", "asuka_yattemiyo00", "asuka_kankou00",
     "asuka_oo_00", "asuka_unun00", "asuka_huhu00", "asuka_ikeike00", "asuka_mumumu00", "asuka_nanka00",
     "asuka_u_n00", "asuka_sugoi00", "asuka_daishouri00", "asuka_good00", "asuka_niceplay00",
     "asuka_dokidoki00", "asuka_ku_00", "asuka_perunochan00", "asuka_donmai00", "asuka_osii00",
     "asuka_nakanaka00", "asuka_ganbatte01", "asuka_kirikae00", "asuka_otukare01", "asuka_matane00",
     "asuka_chuui00", "asuka_ikeike01", "asuka_shoot00", "asuka_shuuchuu00"}};

// PlayTsubakiVoice: cues 0-64.
inline const stCueList kTsubakiVoiceCues = {"voice/tsubaki/",
    {"tu_mes_perunosenpai2", "tu_mes_perunosenpai", "tu_mes_kouun", "tu_mes_ogenki", "tu_mes_ogenki_",
     "tu_mes_kyoumi", "tu_mes_kyoumi_", "tu_mes_ganbate", "tu_mes_ganbate2", "tu_mes_kiken", "tu_mes_kiken2",
     "tu_mes_hai", "tu_mes_hai2", "tu_mes_naruhodo", "tu_mes_naruhodo_low", "tu_mes_uranai",
     "tu_mes_uranai_low", "tu_mes_honoo", "tu_mes_kaze", "tu_mes_chuukan", "tu_mes_yokatta",
     "tu_mes_konobamen", "tu_mes_suieiha", "tu_mes_tekishuu", "tu_mes_kiwotukete", "tu_mes_tumetaimizu",
     "tu_mes_mahou", "tu_mes_mametisiki", "tu_mes_akogare", "tu_mes_nandaka", "tu_mes_huhu", "tu_mes_koreha",
     "tu_mes_husiginatikara", "tu_mes_oinori", "tu_mes_nanika", "tu_mes_humu", "tu_mes_anakanaka",
     "tu_mes_sasuga", "tu_mes_sasuga2", "tu_mes_good", "tu_mes_suteki", "tu_mes_makenai", "tu_mes_makenai2",
     "tu_mes_murisinaide", "tu_mes_ouen", "tu_mes_tugikoso", "tu_mes_senpainara", "tu_mes_taihendesune",
     "tu_mes_otukare", "tu_mes_mataoai", "tu_mes_keikaiwo", "tu_mes_nanikayuukou", "tu_mes_yattesimaimashou",
     "tu_mes_yudan", "tu_mes_dokidoki", "tu_mes_uu", "tu_act_ajiwai", "tu_act_yamino", "tu_act_sabaki",
     "tu_act_honoo", "tu_act_hubuki", "tu_act_ikaduti", "tu_act_kaze", "tu_act_maiodorei", "tu_act_maiodore2"}};

// PlayHinaVoice: cues 0-52.
inline const stCueList kHinaVoiceCues = {"voice/hina/",
    {"hi_mes_perunochan", "hi_mes_mosimosi", "hi_mes_isshoni", "hi_mes_umiha", "hi_mes_kimoti", "hi_mes_ganba",
     "hi_mes_yatemiyo", "hi_mes_husigina", "hi_mes_suteki", "hi_mes_iikanji", "hi_mes_wawa", "hi_mes_oo",
     "hi_mes_omisedayo", "hi_mes_go", "hi_mes_iikoto", "hi_mes_umaku", "hi_mes_sugoi", "hi_mes_hitoansin",
     "hi_mes_check", "hi_mes_kirei", "hi_mes_samusou", "hi_mes_ohimesama", "hi_mes_denpa", "hi_mes_nandaka",
     "hi_mes_iinaa", "hi_mes_perunochan_", "hi_mes_yokatta", "hi_mes_huhu", "hi_mes_ganbatte",
     "hi_mes_daijoubu", "hi_mes_oyasumi", "hi_mes_tasukeni", "hi_mes_murisicha", "hi_mes_taihen",
     "hi_mes_yattane", "hi_mes_iizo", "hi_mes_kirakira", "hi_mes_hakushu", "hi_mes_humuhumu",
     "hi_mes_muzukasii", "hi_mes_nandaro", "hi_mes_mahouwo", "hi_mes_dokidoki", "hi_mes_harahara",
     "hi_mes_matane", "hi_mes_baibai", "hi_mes_yacchae", "hi_mes_kowasou", "hi_mes_tatakai",
     "hi_mes_perunochannara", "hi_mes_ouen", "hi_mes_kiwotukete", "hi_mes_hurehure"}};

// PlayAquaVoice: cues 0-19, stops all first.
inline const stCueList kAquaVoiceCues = {"voice/aqua/",
    {"aq_act_aquadash", "aq_act_aquajump", "aq_act_aquapunch", "aq_act_aquaspecial", "aq_act_body01",
     "aq_act_body02", "aq_act_deya", "aq_act_hu", "aq_act_hutariissho", "aq_act_ikuze", "aq_act_marinikuze",
     "aq_act_renzoku", "aq_act_sokoda", "aq_damage_kurakura", "aq_damage_mairimasita", "aq_damage_nani",
     "aq_damage_omosire", "aq_damage_tuyoina", "aq_damage_yabai", "aq_damage_yapparitue"}};

// PlayMarinVoice: cues 0-20, stops all first.
inline const stCueList kMarinVoiceCues = {"voice/marin/",
    {"ma_act_3whutari", "ma_act_3wikuyoaqua", "ma_act_aitata", "ma_act_awaawa", "ma_act_eei",
     "ma_act_harenochi", "ma_act_hutarinara", "ma_act_ikuyo", "ma_act_ikuyo_", "ma_act_kazeni",
     "ma_act_kyuukei", "ma_act_kyuukei2", "ma_act_minna", "ma_act_parasor", "ma_act_parasor2",
     "ma_act_piyopiyo", "ma_act_tettai", "ma_act_tijounohito", "ma_act_uekarakuruyo", "ma_act_yaa",
     "ma_act_yappariperuno"}};

// PlayLamdaeVoice: cues 0-27.
inline const stCueList kLamdaeVoiceCues = {"voice/lamdae/",
    {"la_act_attack01", "la_act_attack02", "la_act_attack03", "la_act_attack04", "la_act_attack05",
     "la_act_attack06", "la_act_attack07", "la_act_attack08", "la_act_hyouga01", "la_act_hyouga02",
     "la_act_iitatakai01", "la_act_itetuku01", "la_act_kagen01", "la_act_kagen02", "la_act_kituina01",
     "la_act_koori01", "la_act_koorinotate01", "la_act_madada01", "la_act_makeda01", "la_act_nakanaka01",
     "la_act_nogare01", "la_act_tame01", "la_act_tame02", "la_act_tkorehodo01", "la_act_totugeki01",
     "la_act_totugeki02", "la_act_ukete01", "la_act_ukete02"}};

// PlayCoelaVoice: cues 0-71 (0 to 18 the action lines of the coela set, 19 to 71 the message lines of the in-game set).
inline const stCueList kCoelaVoiceCues = {"voice/coela/",
    {"co_act_attack01", "co_act_attack02", "co_act_attack03", "co_act_attack04", "co_act_damage01",
     "co_act_damage02", "co_act_damage03", "co_act_damage04", "co_act_defeat01", "co_act_eishou01",
     "co_act_eishou02", "co_act_eishou03", "co_act_eishou04", "co_act_eishou05", "co_act_eishou06",
     "co_act_magic01", "co_act_magic02", "co_act_magic03", "co_act_magic04", "co_mes_aoyasasii",
     "co_mes_araara", "co_mes_aratanamitiwo", "co_mes_arigatou", "co_mes_ayoukoso", "co_mes_battiri",
     "co_mes_daijoubu", "co_mes_dokidoki", "co_mes_eeto", "co_mes_fight", "co_mes_gogo", "co_mes_gomuri",
     "co_mes_hai", "co_mes_hotto", "co_mes_huhu", "co_mes_husigi", "co_mes_kinchou", "co_mes_kininaru",
     "co_mes_kohon", "co_mes_konomonha", "co_mes_kyuukei", "co_mes_makenaide", "co_mes_mataaraatmete",
     "co_mes_mousiwake", "co_mes_nagainode", "co_mes_namaeha", "co_mes_nihhihi", "co_mes_nikoniko",
     "co_mes_niyoniyo", "co_mes_oinori", "co_mes_okiwotukete", "co_mes_osusumeha", "co_mes_osusumikudasai",
     "co_mes_otukare", "co_mes_otuyoi", "co_mes_sassuga", "co_mes_sinrai", "co_mes_sounano", "co_mes_sousitai",
     "co_mes_sutekidesu", "co_mes_tanosimi", "co_mes_tasukeni", "co_mes_tikara", "co_mes_perunosan",
     "co_mes_tunagariga", "co_mes_udewano", "co_mes_wawa", "co_mes_yokatta", "co_mes_yookoso",
     "co_mes_yorosiku", "co_mes_yoyoyo", "co_mes_yumede", "co_mes_yumenosekaide"}};

// PlayShopClerkVoice: cues 0-18, stops all first.
inline const stCueList kShopClerkVoiceCues = {"voice/tenin/",
    {"tenin_welcome00", "tenin_welcome01", "tenin_welcome00_2", "tenin_welcome02", "tenin_welcome04_2",
     "tenin_thankyou00", "tenin_thankyou01", "tenin_thankyou02", "tenin_buy00", "tenin_buy01", "tenin_buy02",
     "tenin_buy03", "tenin_nomoney", "tenin_nomoney01", "tenin_nomoney01_2", "tenin_maxhp", "tenin_imomax",
     "tenin_soldout00", "tenin_mayoi00"}};

// clang-format on

}  // namespace expected_sounds
