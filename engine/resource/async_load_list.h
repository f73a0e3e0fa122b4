// Asynchronous load lists: everything one loading phase started, polled once per frame until all of it
// has arrived, then released together.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/resource/async_loader.h"

namespace SoundPlayer {
class ISoundPlayer;
}

namespace Vorlen::Resource {

enum eAsyncLoadResourceKind : int {
    Handle = 1,  // a kit handle, normally from the resource cache
    Sound = 2,   // a sound player, owned by the entry
    Loader = 3,  // a stepwise loader
};

// One entry of a load list. Move-only: a sound entry owns its player.
struct stAsyncLoadResource {
    int kind = Handle;
    int handle = -1;                             // kind 1; -1 for the other kinds and after release
    SoundPlayer::ISoundPlayer* sound = nullptr;  // kind 2 (null when the player type is not an ISoundPlayer)
    std::shared_ptr<IAsyncLoader> loader;        // kind 3
    std::function<void(bool)> onLoaded;          // called once when the entry has finished, with its success
    bool finished = false;
    std::function<void(bool)> onRelease;  // called with the success when the entry is released
    bool success = false;

    // Kind 1.
    stAsyncLoadResource(int kitHandle, std::function<void(bool)> loaded, std::function<void(bool)> released)
        : kind(Handle), handle(kitHandle), onLoaded(std::move(loaded)), onRelease(std::move(released)) {}

    // Kind 2: any player type with `int GetLoadState()` (1 loading) and a destructor the entry may run.
    template <class Player>
    stAsyncLoadResource(Player* player, std::function<void(bool)> loaded, std::function<void(bool)> released)
        : kind(Sound), onLoaded(std::move(loaded)), onRelease(std::move(released)) {
        if constexpr (std::is_same_v<Player, SoundPlayer::ISoundPlayer> ||
                      std::is_base_of_v<SoundPlayer::ISoundPlayer, Player>) {
            sound = player;
        }
        if (player) {
            soundLoadState = [player] { return player->GetLoadState(); };
            soundDelete = [player] { delete player; };
        }
    }

    // Kind 3.
    stAsyncLoadResource(std::shared_ptr<IAsyncLoader> stepLoader, std::function<void(bool)> loaded,
                        std::function<void(bool)> released)
        : kind(Loader),
          loader(std::move(stepLoader)),
          onLoaded(std::move(loaded)),
          onRelease(std::move(released)) {}

    stAsyncLoadResource(stAsyncLoadResource&&) = default;
    stAsyncLoadResource& operator=(stAsyncLoadResource&&) = default;
    stAsyncLoadResource(const stAsyncLoadResource&) = delete;
    stAsyncLoadResource& operator=(const stAsyncLoadResource&) = delete;

    // The entry's load state: 1 loading, 0 ready, anything else failed; -2 for an unknown kind.
    int ReadState() const;
    // onRelease(success); gives a kind-1 handle back to the cache, deletes a kind-2 player, drops a
    // kind-3 loader; clears both callbacks and the finished mark.
    void Release();

private:
    std::function<int()> soundLoadState;
    std::function<void()> soundDelete;
};

class AsyncLoadResourceList {
public:
    // Appends an entry (any kind); the entry loads from now on.
    void Add(stAsyncLoadResource entry) { entries.push_back(std::move(entry)); }
    template <class... Args>
    void Emplace(Args&&... args) {
        entries.emplace_back(std::forward<Args>(args)...);
    }

    // Polls the entries in list order: an entry still loading ends the poll with false (the ones after
    // it wait for a later frame); each finished entry records its success and calls onLoaded once.
    // True when every entry has finished (an empty list too).
    bool IsAllLoaded();

    // Releases every entry in list order and empties the list. Only when IsAllLoaded is true: with a
    // load still pending nothing is released and the result is false.
    bool ReleaseAll();

    // The shutdown's release: polls (and steps the stepwise loaders) once per millisecond for at most
    // maxWaitMs milliseconds until everything has loaded, then ReleaseAll. False, with nothing released,
    // when loads are still pending after the wait.
    bool ReleaseAllWaiting(int maxWaitMs);

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const stAsyncLoadResource& operator[](std::size_t i) const { return entries[i]; }

private:
    std::vector<stAsyncLoadResource> entries;
};

}  // namespace Vorlen::Resource
