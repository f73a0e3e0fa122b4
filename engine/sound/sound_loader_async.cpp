// The background sound loader that records its player in a load list (a sound entry without callbacks).
#include "engine/resource/async_load_list.h"
#include "engine/sound/sound_player.h"

namespace SoundPlayer {

ISoundPlayer* LoadSoundPlayerAsync(Vorlen::Resource::AsyncLoadResourceList& list, const std::string& path,
                                   IPlayerGroupe* group, bool stream) {
    ISoundPlayer* player = LoadSoundPlayerInBackground(path, group, stream);
    // Only a real player goes into the list: it is the entry's to delete. A null player stays the caller's.
    if (!player->IsNull()) list.Emplace(player, std::function<void(bool)>(), std::function<void(bool)>());
    return player;
}

}  // namespace SoundPlayer
