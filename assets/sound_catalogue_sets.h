// The sets of sound-effect and voice players that the bulk loaders create: each function creates every
// player of its set, in catalogue order, on the given load list and stores it in its global.
// The players and their files are defined with the sound catalogue; the loaders (asset_loader.cpp) decide
// when each set is created (the common and in-game sets once per run, each boss set at most once).
#pragma once

#include "engine/resource/async_load_list.h"

// The common set: 53 sound effects, then 128 heroine and 19 shop-clerk voices (CommonSoundList).
void CreateCommonSoundPlayers(Vorlen::Resource::AsyncLoadResourceList& list);
// The in-game set: 44 sound effects, then the asuka, hina, tsubaki and coela message voices (VoiceLoadList).
void CreateInGameSoundPlayers(Vorlen::Resource::AsyncLoadResourceList& list);
// The marin set's 21 voices.
void CreateMarinVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list);
// The aqua set's 20 voices.
void CreateAquaVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list);
// The lamdae set's 28 voices.
void CreateLamdaeVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list);
// The coela set's 19 action voices (created before the set's atlases are requested).
void CreateCoelaVoicePlayers(Vorlen::Resource::AsyncLoadResourceList& list);
// The coela set's one sound effect, "SE/coela_gravity.wav" (created after the set's atlases).
void CreateCoelaSoundPlayers(Vorlen::Resource::AsyncLoadResourceList& list);
