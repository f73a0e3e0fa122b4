// The shop laid over a running stage: the stock of every shop type, the opening of a visit and its three
// steps (panels sliding in, buying, panels sliding out), each an update and a draw the in-game scene calls
// once per frame of its Shop sub-state.
#pragma once

#include <cstdint>
#include <functional>

// Everything a shop can sell. Ids 1-40 are the spells (the eMagicKind of the spell); the rest are named here.
enum eShopItem : int {
    ShopItemNone = 0,
    ShopItemOneUp = 41,         // one life
    ShopItemTenUp = 42,         // ten lives
    ShopItemMaxHpUp = 43,       // maximum HP + 1
    ShopItemUnused44 = 44,      // in no shop
    ShopItemFullHeal = 45,      // HP back to the slot's stored maximum
    ShopItemCheckpoint = 46,    // a checkpoint at the heroine, once a visit
    ShopItemEnemyLevelUp = 47,  // the slot's enemy level + 1
    ShopItemFireBoost = 48,     // 48-51: magic rate 0 (fire) + 0.25
    ShopItemWaterBoost = 52,    // 52-55: rate 1 (water and ice)
    ShopItemThunderBoost = 56,  // 56-59: rate 2 (thunder and light)
    ShopItemWeaponBoost = 60,   // 60-63: rate 3 (magic weapons)
    ShopItemTimeBoost = 64,     // 64-67: rate 5 (the time spells' duration)
    ShopItemBondWorld1 = 68,    // 68-73: the bond of worlds 1-6 (the world's star-fragment hints speak)
    ShopItemUnused74 = 74,      // in no shop
    ShopItemDamageViewer = 75,  // only marked as owned
    ShopItemCount = 76,         // ids run 0-75
};

// The clerk's lines (MessageId 76-82); 80 has no text and nothing shows it.
constexpr int kShopLineWelcome = 76;
constexpr int kShopLineThanks = 77;
constexpr int kShopLineNoMoney = 78;
constexpr int kShopLineHealthy = 79;
constexpr int kShopLineGoodbye = 81;
constexpr int kShopLineSoldOut = 82;

constexpr int kShopRows = 5;
constexpr int kShopLeaveRow = 5;  // Cursor on "お店を出る"

// The one shop record (g_ShopManager). Positions are screen pixels, angles 16-bit (65536 a full turn), times
// frames.
class cShopManager {
public:
    // Every field 0 but LastRow 4; both steps bound to the opening, so neither is ever empty.
    cShopManager();

    // Prepares a visit for the current ShopType: rows and prices, the spell picks of the spell shop, the
    // panels at their start, the music to come back to. The shop door calls it before it writes ShopX, ShopY.
    void Open();

    // The steps. Each update runs after the in-game scene added 1 to StepFrames, so a step's first update
    // sees StepFrames 1; a step change rebinds both functions and sets StepFrames to 0.
    void UpdateOpening();
    void DrawOpening();
    void UpdateBuy();
    void DrawBuy();
    void UpdateClosing();
    void DrawClosing();
    // The panels of the opening and buying steps (and MessageFrames + 1).
    void DrawShopPanel();
    // The message box: item description 1-75 or clerk line 76-82, with the lines' faces and time-outs.
    void DrawShopItemDescription(int id);

    uint8_t CheckpointBought = 0;  // 1 once item 46 was bought in this visit
    float ShopX = 0, ShopY = 0;    // world pixels of the entrance that opened the shop
    float LeftPanelX = 0;
    float RightPanelX = 0;
    float TopPanelY = 0;
    float SignX = 0, SignY = 0;
    float ClerkX = 0, ClerkY = 0;
    float PortraitX = 0, PortraitY = 0;
    float FooterY = 0;
    float MedalOffset = 0;  // x of the next spell medal past ShopX + 60; +50 a spell bought
    int32_t SignAngle = 0;
    int32_t ClerkAngle = 0;
    int32_t ClerkFace = 0;     // 0-2, set 268's entry
    int32_t PortraitFace = 0;  // 0-2, set 269's entry - 1
    int32_t SignSwing = 0;     // angle units a frame
    int32_t SignSwingStep = 0;
    int32_t SignSwingLimit = 0;
    int32_t SpellPicks[3] = {};  // the spell shop's three spells (0 = none), kept until the stage changes
    int32_t StepFrames = 0;      // frames in the current step
    int32_t MessageFrames = 0;   // frames the current message has been drawn
    int32_t ShopType = 0;        // which stock to offer; written by the entrance before Open
    int32_t ItemIds[kShopRows] = {};
    int32_t Prices[kShopRows] = {};  // coins; 0 = empty row
    int32_t MessageId = 0;           // 1-75 an item's description, 76-82 a clerk line, -1 nothing yet
    // The current step's update and draw. They always act on g_ShopManager, so a copy of the record (the
    // tests' reset assigns a fresh one) still drives the one shop.
    std::function<void()> UpdateStep;
    std::function<void()> DrawStep;
    int32_t Cursor = 0;   // row 0-4, or 5 on the leave row
    int32_t LastRow = 4;  // the last row with a price
    int32_t SavedBgm = 0;

private:
    void BindOpening();
    void BindBuying();
    void BindClosing();
    void FillRows();
    void DrawSpellPicks();
    void Buy();
    void ApplyItem(int id, int price, int slot);
    void DrawTexts();
    void DrawPanelSprites();
};

extern cShopManager g_ShopManager;

// The name the shop shows for item `id` (empty for 7, 17, 26, 30, 44 and ids outside 1-75).
const char16_t* ShopItemName(int id);
// The message box text of `id`: an item's description (1-75) or a clerk line (76-82); empty when there is
// none.
const char16_t* ShopMessageText(int id);

// The item's name at (460, y) with font slot 5, proportional; nothing for 44 or ids outside 1-75.
void DrawShopItemName(int id, int y);
// Row `row`'s price at (750, y) with font slot 5: "うりきれ" (proportional) when the slot owns the item or
// the row's checkpoint was bought in this visit, else the price in fixed pitch unless it is 0.
void DrawShopItemPrice(int row, int y);
