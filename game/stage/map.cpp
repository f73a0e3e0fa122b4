// The map's one instance and its chip set.
#include "game/stage/map.h"

#include <cstddef>

#include "engine/image_set.h"
#include "game/state/game_state.h"

// Holds the map record that the stage code shares and swaps the picture its chips are drawn from.
// SetChipset finds the file by number in a fixed table, then queues it on the stage load list, so
// the picture arrives after the call has returned.
cMapBase g_Map;

namespace {

constexpr int kChipsetSet = 27;

// The picture of chip set `number`, or null for a number without one.
const char* ChipsetPicture(int number) {
    // The position is the chip set number, so the null entries keep the later ones in place.
    // Numbers and file names differ in spots: 3 gives chipset_04 and 4 gives chipset_03.
    static const char* const kNumbered[] = {
        "img/dot/mapchip.png",     // 0
        "img/dot/chipset_01.png",  // 1
        "img/dot/chipset_02.png",  // 2
        "img/dot/chipset_04.png",  // 3
        "img/dot/chipset_03.png",  // 4
        "img/dot/chipset_05.png",  // 5
        "img/dot/chipset_06.png",  // 6
        nullptr,                   // 7
        nullptr,                   // 8
        nullptr,                   // 9
        "img/dot/chipset_04.png",  // 10
        "img/dot/chipset_11.png",  // 11
        "img/dot/chipset_12.png",  // 12
        "img/dot/chipset_13.png",  // 13
        "img/dot/chipset_14.png",  // 14
        "img/dot/chipset_15.png",  // 15
        "img/dot/chipset_16.png",  // 16
        "img/dot/chipset_17.png",  // 17
        "img/dot/chipset_18.png",  // 18
        nullptr,                   // 19
        "img/dot/chipset_18.png",  // 20
    };
    if (number >= 0 && number < static_cast<int>(std::size(kNumbered))) return kNumbered[number];
    if (number == 50) return "img/dot/chipset_50.png";
    return nullptr;
}

}  // namespace

void cMapBase::SetChipset(int number) {
    // Without a slot 27 there is nothing to release or fill, but the number is still recorded.
    if (g_ImageSets.size() <= static_cast<std::size_t>(kChipsetSet)) {
        ChipsetNumber = number;
        return;
    }
    stImageSet& set = g_ImageSets[kChipsetSet];
    ReleaseImageSet(&set);
    ChipsetNumber = number;
    if (const char* picture = ChipsetPicture(number))
        LoadImageSetAsync(g_GameState.StageLoadList, picture, &set, false, 1, g_TransColor);
}
