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
const std::vector<stSlotRegistration>& GameStartImageRegistrations();
const std::vector<stSlotRegistration>& StageSelectImageRegistrations();
const std::vector<stSlotRegistration>& GalleryImageRegistrations();
const std::vector<stSlotRegistration>& MarinSetRegistrations();
const std::vector<stSlotRegistration>& AquaSetRegistrations();
const std::vector<stSlotRegistration>& LamdaeSetRegistrations();
const std::vector<stSlotRegistration>& CoelaSetRegistrations();

// The common images (title, options, collection, results, the heroine, the banner) on `list`. The title's
// LoadCommonResources calls it at game start and whenever the stage select hands back to the title.
// Until the first RequestGameImages, the pictures of the slots the title does not draw are held for play
// (HoldingPicturesForPlay, engine/image_set.h): ready like the others, decoded later.
void RequestCommonImages(Vorlen::Resource::AsyncLoadResourceList& list);

// The pictures loaded once at game start into sets that own them for the whole run (the loading picture,
// the wipe and the additive effect sheet: slots 0, 28 and 57). They load as any picture does at that
// moment (in the background: the common images switched that on); `list` only watches them, so that one
// that fails is logged like the others ("assets: failed to load ...", then "assets: game start images
// loaded, N failed"), and releasing it leaves them to their sets. GameInit puts them on the title's
// common list, which the title polls.
void RequestGameStartImages(Vorlen::Resource::AsyncLoadResourceList& list);

// The in-game images (stage sheets, system sheets, backgrounds) on `list`. The game state's
// LoadGameResources calls it as the last step of the stage select's set-up. First on `list`: every
// picture held so far decodes (DecodePicturesForPlay) and an entry waits until none is left held.
void RequestGameImages(Vorlen::Resource::AsyncLoadResourceList& list);

// The common slots the title scene draws, in its menu and everything it opens (options, key
// configuration, save slots, first-run notice, loading screen, wipes, the notice of a failed save): 2, 3, 5,
// 87, 231 and 224. Their pictures are decoded as they load; the rest of the start-up's pictures wait for
// play.
const std::vector<int>& TitleImageSlots();

// The stage select's own images (slots 48, 50, 212-220, 267-269) on its list.
void RequestStageSelectImages(Vorlen::Resource::AsyncLoadResourceList& list);

// The title gallery's pictures (cut-ins and stand pictures, slots 247-261), loaded at once when the
// gallery opens; ReleaseGalleryImages empties those slots when it closes.
void LoadGalleryImages();
void ReleaseGalleryImages();

// The four boss sets: one boss's sprites and voices.
enum class eBossSet : int { Marin = 0, Aqua = 1, Lamdae = 2, Coela = 3 };
// Creates the set's voice players on `soundList`, then requests its sheets on `imageList` (the coela set
// then adds its one sound effect to `soundList`). Every call requests again: the game state keeps the
// once-per-run flags.
void RequestBossSet(eBossSet set, Vorlen::Resource::AsyncLoadResourceList& imageList,
                    Vorlen::Resource::AsyncLoadResourceList& soundList);
