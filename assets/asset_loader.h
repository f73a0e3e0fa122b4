// Bulk loading of the game's pictures into the fixed image-set slots, phase by phase: the common
// images (title, options, collection, results, the heroine), the in-game images (stage sheets, system
// sheets, backgrounds), the stage select's own images, the title gallery's pictures, and the four boss
// sets. The loaders also create the sound players of their phase (assets/sound_catalogue_sets.h).
//
// Every request is fire-and-forget: it puts entries on a load list and returns; a scene that needs the
// pictures polls its list once per frame. A failed load leaves its slot drawing nothing; each phase's
// list logs the files that failed once the list has finished ("assets: failed to load ...").
#pragma once

#include <vector>

#include "assets/slot_request.h"
#include "engine/resource/async_load_list.h"

// The registrations of each loader, in request order (the slot map's contract with the drawing code).
const std::vector<stSlotRegistration>& CommonImageRegistrations();
const std::vector<stSlotRegistration>& GameImageRegistrations();
const std::vector<stSlotRegistration>& StageSelectImageRegistrations();
const std::vector<stSlotRegistration>& GalleryImageRegistrations();
const std::vector<stSlotRegistration>& MarinSetRegistrations();
const std::vector<stSlotRegistration>& AquaSetRegistrations();
const std::vector<stSlotRegistration>& LamdaeSetRegistrations();
const std::vector<stSlotRegistration>& CoelaSetRegistrations();

// The common images on g_Title.CommonImageList (clearing g_Title.CommonImagesReady); on the first call
// of the run also the common sound players on g_Title.CommonSoundList. At game start and whenever the
// stage select hands back to the title.
void LoadCommonResources();

// Set by the first LoadGameResources of the run, once the in-game sound players exist; never cleared
// during a run (tests reset it).
extern bool g_InGameSoundsCreated;

// The in-game images on g_GameState.StageLoadList (clearing g_GameState.StageImagesReady); on the first
// call of the run also the in-game sound players on g_GameState.VoiceLoadList. Last step of the stage
// select's set-up.
void LoadGameResources();

// The stage select's own images (slots 48, 50, 212-220, 267-269) on its list.
void RequestStageSelectImages(Vorlen::Resource::AsyncLoadResourceList& list);

// The title gallery's pictures (cut-ins and stand pictures, slots 247-261), loaded at once when the
// gallery opens; ReleaseGalleryImages empties those slots when it closes.
void LoadGalleryImages();
void ReleaseGalleryImages();

// The boss sets a stage of `world` needs, in the order the stage start requests them (each set is
// loaded at most once per run): 1 marin, aqua, lamdae; 2 aqua; 3 marin, aqua, lamdae, aqua; 5 lamdae;
// 6 lamdae, coela; 9 all four; any other world none.
void LoadBossSetsForWorld(int world);
