// The shop laid over a running stage (least form until the shop is built): the entrance's values, the
// remembered spell picks and the bound update and draw steps the in-game scene calls.
#pragma once

#include <cstdint>
#include <functional>

class cShopManager {
public:
    // Prepares a visit for the current ShopType (the shop door calls it before writing ShopX, ShopY).
    // Does nothing until the shop is built.
    void Open();

    float ShopX = 0, ShopY = 0;  // world pixels of the entrance that opened the shop
    int SpellPicks[3] = {};      // the spell shop's three spells (0 = none), kept between visits
    int StepFrames = 0;          // frames in the current step; the in-game scene adds 1 before each update
    int ShopType = 0;            // which stock to offer; written by the entrance before Open
    // The current step's update and draw, called once per frame of the Shop sub-state. Empty until the
    // shop is built; the in-game scene skips an empty one.
    std::function<void()> UpdateStep;
    std::function<void()> DrawStep;
};

extern cShopManager g_ShopManager;
