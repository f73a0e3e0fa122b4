// The shop's stock, the opening of a visit and the update steps: greeting, buying with the cursor, closing
// with the music back, a bought checkpoint announced and the shopping achievements tested.
#include "frontend/shop_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "frontend/achievements.h"
#include "game/core/character_manager.h"
#include "game/effects/effect_spawn.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"

// Runs one shop visit as a small state machine. Open stocks the rows and places the panels off
// screen, then UpdateStep and DrawStep move from opening to buying to closing, each change
// swapping both callables together. The steps time themselves by StepFrames, which is set back to
// 0 at every change. A purchase goes from UpdateBuy through Buy, which checks and charges, to
// ApplyItem, which grants the item and may still refund it. Closing brings back the music
// remembered by Open, announces a checkpoint, tests the spending totals and returns the game to
// play.
cShopManager g_ShopManager;

namespace {

constexpr int kShopBgm = 24;          // "BGM/shop.ogg"
constexpr int kInvincibleBgm = 23;    // the invincibility spell's track, which defers every other
constexpr int kMedalObjectType = 13;  // MagicMedal
constexpr int kEnemyLevelValue = 21;  // entry of CSaveData::SlotValues
// Added to a spell group's rate by each upgrade bought, so four purchases raise it by 1.0.
constexpr float kBoostStep = 0.25f;

// One row of a fixed stock: item and price.
struct stShopRow {
    int Item;
    int Price;
};

// The shops whose stock does not depend on the heroine or on chance (types 3-22 and 101-106).
struct stShopStock {
    int Type;
    stShopRow Rows[kShopRows];
};

// Rows left out of an entry are zero-filled: type 3 lists three items, so its remaining rows get
// item 0 and price 0. Price 0 keeps trailing rows out of LastRow, and item 0 makes Buy return
// without charging.
constexpr stShopStock kStocks[] = {
    {3, {{20, 20}, {8, 20}, {43, 20}}},
    {4, {{46, 10}, {45, 10}, {43, 20}, {4, 20}, {14, 20}}},
    {5, {{45, 10}, {43, 20}, {38, 20}, {3, 20}, {13, 20}}},
    {6, {{46, 10}, {45, 10}, {43, 20}, {13, 20}, {14, 20}}},
    {7, {{46, 10}, {45, 10}, {43, 20}, {40, 20}, {24, 20}}},
    {8, {{45, 10}, {43, 20}, {13, 20}, {18, 20}, {4, 20}}},
    {9, {{24, 20}, {4, 20}, {31, 20}, {19, 80}, {43, 30}}},
    {10, {{45, 30}, {43, 50}, {41, 100}, {28, 50}, {16, 60}}},
    {11, {{9, 40}, {39, 30}, {31, 30}}},
    {12, {{1, 20}, {4, 20}, {31, 20}, {18, 20}, {24, 20}}},
    {13, {{45, 40}, {43, 60}, {41, 100}}},
    {14, {{22, 20}, {45, 10}, {43, 20}}},
    {15, {{24, 30}, {21, 30}, {34, 30}, {18, 30}, {43, 40}}},
    {16, {{40, 30}, {31, 30}, {3, 30}, {8, 30}, {13, 30}}},
    {17, {{2, 30}, {18, 30}, {15, 30}, {38, 30}, {28, 30}}},
    {18, {{46, 20}, {43, 30}, {34, 50}, {40, 30}, {8, 40}}},
    {19, {{46, 20}, {45, 10}, {43, 20}, {19, 60}, {20, 40}}},
    {20, {{46, 10}, {45, 10}, {43, 20}, {2, 30}, {38, 30}}},
    {21, {{18, 20}, {13, 20}, {15, 20}, {10, 20}, {35, 20}}},
    {22, {{46, 40}, {45, 30}, {35, 30}, {14, 30}}},
    {101, {{48, 2000}, {52, 2000}, {56, 2000}, {60, 2000}}},
    {102, {{41, 50}, {69, 1000}, {75, 200}, {56, 2000}, {60, 2000}}},
    {103, {{41, 50}, {70, 1000}, {75, 200}, {64, 2000}, {49, 2000}}},
    {104, {{42, 400}, {71, 1000}, {75, 200}, {53, 2000}, {57, 2000}}},
    {105, {{41, 50}, {72, 1000}, {61, 2000}, {65, 2000}}},
    {106, {{41, 50}, {73, 1000}, {50, 2000}, {54, 2000}, {58, 2000}}},
};

// The spells the spell shop never offers (a second draw replaces them, a second miss leaves the pick 0).
bool IsUnsoldSpell(int spell) {
    switch (spell) {
        case 7:
        case 9:
        case 17:
        case 23:
        case 26:
        case 30:
        case 33:
            return true;
        default:
            return false;
    }
}

// R(n) of the game's random numbers.
int RandomBelow(uint32_t n) { return static_cast<int>((NextRandom() >> 1) % n); }

// Gives 1 to 40, the id range that ApplyItem hands out as a medal; 0 stays free to mean "no pick".
int DrawSpell() { return RandomBelow(40) + 1; }

// a + b within the int range (prices follow the heroine's maximum HP, sums follow a save file).
int AddClamped(int a, int64_t b) {
    // The sum is formed in 64 bits before it is clamped, and callers widen their products the same
    // way, so a huge maximum HP ends at the int limit instead of wrapping to a negative price.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool Pressed(eKeySlot key) { return (g_Input.players[0].pressed & KeyBit(key)) != 0; }

}  // namespace

// Binds the steps at construction, so both callables are set even before the first Open.
cShopManager::cShopManager() { BindOpening(); }

void cShopManager::BindOpening() {
    // The lambdas capture nothing and name g_ShopManager, so the steps run on that global
    // whichever object did the binding.
    UpdateStep = [] { g_ShopManager.UpdateOpening(); };
    DrawStep = [] { g_ShopManager.DrawOpening(); };
}

void cShopManager::BindBuying() {
    UpdateStep = [] { g_ShopManager.UpdateBuy(); };
    DrawStep = [] { g_ShopManager.DrawBuy(); };
}

void cShopManager::BindClosing() {
    UpdateStep = [] { g_ShopManager.UpdateClosing(); };
    DrawStep = [] { g_ShopManager.DrawClosing(); };
}

void cShopManager::Open() {
    // FillRows writes only the rows its shop type uses, so the previous visit's stock has to be
    // cleared first. An unlisted type leaves every row empty.
    for (int row = 0; row < kShopRows; ++row) ItemIds[row] = Prices[row] = 0;
    Cursor = 0;
    StepFrames = MessageFrames = ClerkFace = PortraitFace = 0;
    MedalOffset = 0;
    BindOpening();
    // While the invincibility track plays, the stage's own music is the deferred one. Saving that
    // id keeps UpdateClosing from starting the spell's track again after the shop.
    SavedBgm = g_BgmPlayer.CurrentId == kInvincibleBgm ? g_BgmPlayer.DeferredId : g_BgmPlayer.CurrentId;
    CheckpointBought = 0;
    FillRows();
    LeftPanelX = 348;
    RightPanelX = 640;
    TopPanelY = -470;
    SignX = 1280;
    SignY = -163;
    ClerkX = 1280;
    ClerkY = 357;
    PortraitX = -373;
    PortraitY = 36;
    FooterY = 720;
    // Starts close to the half turn of 32768, with a positive push. The first swing in
    // DrawShopPanel therefore reverses at once: push 120 becomes -72 and the bound 1500 becomes
    // 900.
    SignAngle = 30468;
    ClerkAngle = 0;
    SignSwing = 1500;
    SignSwingStep = 120;
    SignSwingLimit = 1500;
    MessageId = -1;
    // Needs the prices from FillRows. The last priced row wins, so three priced rows give 2; a
    // shop with one row or none keeps 0.
    LastRow = 0;
    for (int row = 1; row < kShopRows; ++row) {
        if (Prices[row] > 0) LastRow = row;
    }
}

void cShopManager::FillRows() {
    const int maxHp = g_Player.MaxHp;
    switch (ShopType) {
        case 0:
            ItemIds[0] = ShopItemOneUp, Prices[0] = 100;
            // With a maximum HP of 10 this costs 50 + 20 = 70. Buy uses the stored price, so
            // raising the maximum during the visit does not make the next purchase dearer.
            ItemIds[1] = ShopItemMaxHpUp, Prices[1] = AddClamped(50, 2 * static_cast<int64_t>(maxHp));
            ItemIds[2] = ShopItemEnemyLevelUp, Prices[2] = 200;
            return;
        case 1:
            DrawSpellPicks();
            for (int k = 0; k < 3; ++k) {
                // A pick of 0 means both draws missed; the row then sells a full heal at 100 in
                // place of a spell at 50.
                if (SpellPicks[k] > 0) {
                    ItemIds[k] = SpellPicks[k], Prices[k] = 50;
                } else {
                    ItemIds[k] = ShopItemFullHeal, Prices[k] = 100;
                }
            }
            return;
        case 2:
            ItemIds[0] = ShopItemFullHeal, Prices[0] = AddClamped(0, 3 * static_cast<int64_t>(maxHp));
            return;
        default:
            break;
    }
    for (const stShopStock& stock : kStocks) {
        if (stock.Type != ShopType) continue;
        for (int row = 0; row < kShopRows; ++row) {
            ItemIds[row] = stock.Rows[row].Item;
            Prices[row] = stock.Rows[row].Price;
        }
        return;
    }
}

void cShopManager::DrawSpellPicks() {
    // Picks already drawn in this stage are offered again; a shop whose first two picks both missed draws
    // anew.
    if (SpellPicks[0] != 0 || SpellPicks[1] != 0) return;
    // The picks are not compared with each other, so the same spell can fill two rows. Seven of
    // the 40 ids are unsold, so a pick stays 0 only when two draws in a row hit one of them, about
    // 3 times in 100.
    for (int32_t& pick : SpellPicks) {
        int spell = DrawSpell();
        if (IsUnsoldSpell(spell)) spell = DrawSpell();
        pick = IsUnsoldSpell(spell) ? 0 : spell;
    }
}

// The message of the row under the cursor: the item's description, or line 81 on the leave row (which has
// no item of its own).
static int RowMessage(const cShopManager& shop) {
    if (shop.Cursor < 0 || shop.Cursor >= kShopRows) return kShopLineGoodbye;
    return shop.ItemIds[shop.Cursor];
}

void cShopManager::UpdateOpening() {
    cPlayer& p = g_Player;
    const int facing = p.ActionState & 1;
    // Any slot value other than 1 reads entry 0, which keeps the index within the first two
    // entries.
    const int spell = p.EquippedMagic[p.SelectedMagicSlot == 1 ? 1 : 0];
    // The low bit of ActionState carries over into the pose: 80 or 81 with the Minimum spell
    // equipped, 0 or 1 otherwise.
    p.SetPose(spell == MagicKind::Minimum ? 80 + facing : facing);
    p.SetVx(0);
    // Covers a range of frames, so the music and greeting start whether the first update sees 0, 1
    // or 2. Meanwhile the message timer is held at 0.
    if (StepFrames <= 2) {
        g_BgmPlayer.Play(kShopBgm);
        MessageId = kShopLineWelcome;
        MessageFrames = 0;
    }
    if (StepFrames == 40) {
        if (ShopType >= 100) {
            PlayShopClerkVoice(3);
        } else if (ShopType == 10 || ShopType == 13 || ShopType == 15 || ShopType == 22) {
            PlayShopClerkVoice(4);
        } else {
            PlayShopClerkVoice(RandomBelow(2));
        }
    }
    // Ends the greeting even if its 150 frames are not used up, and shows the first row's
    // description as the cursor becomes usable.
    if (StepFrames >= 60) {
        StepFrames = 0;
        MessageId = RowMessage(*this);
        MessageFrames = 0;
        BindBuying();
    }
}

void cShopManager::UpdateBuy() {
    bool moved = false;
    // The leave row closes the ring of rows. With LastRow 2, Down runs 0, 1, 2, leave, 0, and Up
    // runs the same way backwards.
    if (Cursor == kShopLeaveRow) {
        MessageId = kShopLineGoodbye;
        MessageFrames = 0;
        if (ButtonPressed(eKeySlot::Down)) {
            Cursor = 0;
            moved = true;
        } else if (ButtonPressed(eKeySlot::Up)) {
            Cursor = LastRow;
            moved = true;
        }
    } else {
        if (ButtonPressed(eKeySlot::Down)) {
            Cursor += 1;
            moved = true;
        } else if (ButtonPressed(eKeySlot::Up)) {
            Cursor -= 1;
            moved = true;
        }
        // Stepping up from row 0 gives -1 and stepping down from LastRow goes one past it; both
        // land on the leave row, so trailing empty rows are skipped.
        if (Cursor > LastRow || Cursor < 0) Cursor = kShopLeaveRow;
    }
    if (moved) {
        PlayNamedSound(g_SeTitlefocus);
        MessageId = RowMessage(*this);
    }
    if (Pressed(eKeySlot::Cancel)) {
        PlayNamedSound(g_SeMenucancel);
        StepFrames = 0;
        BindClosing();
    }
    if (!Pressed(eKeySlot::Decide)) return;
    if (Cursor == kShopLeaveRow) {
        PlayNamedSound(g_SeMenucancel);
        StepFrames = 0;
        BindClosing();
        return;
    }
    Buy();
}

void cShopManager::Buy() {
    // Restarts the timer so that a line set below gets its full display time.
    MessageFrames = 0;
    if (Cursor < 0 || Cursor >= kShopRows) return;
    const int id = ItemIds[Cursor];
    const int price = Prices[Cursor];
    const int s = g_SaveData.CurrentSlot();
    // Also bounds the index into OwnedItems on the next line.
    if (id <= 0 || id >= kOwnedItemCount) return;  // an empty row
    const int owned = g_SaveData.OwnedItems[s][id];
    if (owned >= 1) {
        MessageId = kShopLineSoldOut;
        PlayShopClerkVoice(17);
        return;
    }
    if (owned != 0) return;
    if (id == ShopItemCheckpoint && CheckpointBought == 1) return;
    // Having exactly the price is enough: 20 coins buy an item costing 20.
    if (g_SaveData.Money < price) {
        PlayShopClerkVoice(12 + RandomBelow(3));
        MessageId = kShopLineNoMoney;
        return;
    }
    g_SaveData.MoneySpent[s] = AddClamped(g_SaveData.MoneySpent[s], price);
    g_SaveData.AddMoney(-price);
    // Set before ApplyItem, because a full heal that finds nothing to heal replaces it with its
    // own line.
    MessageId = kShopLineThanks;
    PlayNamedSound(g_SeItembuy);
    ApplyItem(id, price, s);
}

void cShopManager::ApplyItem(int id, int price, int s) {
    cPlayer& p = g_Player;
    CSaveData& d = g_SaveData;
    if (id >= 1 && id <= 40) {
        // Made even on a stage full of objects: the coins are already taken.
        cCharacterManagerObj.SpawnPaidPickup({.x = ShopX + 60 + MedalOffset,
                                              .y = ShopY - 25,
                                              .type = kMedalObjectType,
                                              .param = id,
                                              .speed = 4,
                                              .angle = -6,
                                              .paramG = 1800,
                                              .startActive = 1});
        // Moves the next medal 50 further along, so several spells bought in one visit do not
        // appear on the same spot. Open resets it.
        MedalOffset += 50;
        PlayShopClerkVoice(8);
        return;
    }
    // The four upgrade groups of four ids, fire to magic weapons: the first id of a group stays on sale.
    if (id >= ShopItemFireBoost && id < ShopItemTimeBoost) {
        // An offset of 5 from the first id gives group 1 and remainder 1, so the item is marked as
        // owned and sells out. Offset 4 is the first of that group: it raises the same rate but
        // can be bought again.
        const int group = (id - ShopItemFireBoost) / 4;
        d.MagicRates[group][s] += kBoostStep;
        if ((id - ShopItemFireBoost) % 4 != 0) d.OwnedItems[s][id] += 1;
        PlayShopClerkVoice(10);
        return;
    }
    switch (id) {
        case ShopItemOneUp:
            AddPlayerLives(1);
            PlayShopClerkVoice(8);
            break;
        case ShopItemTenUp:
            AddPlayerLives(10);
            PlayShopClerkVoice(9);
            break;
        case ShopItemMaxHpUp:
            // Current HP rises with the maximum, so 10 of 10 asks for 11 of 11.
            p.SetMaxHp(AddClamped(p.MaxHp, 1));
            p.SetHp(AddClamped(p.Hp, 1));
            break;
        case ShopItemFullHeal:
            // Fullness is judged by the slot's saved maximum, the same value the heal restores.
            if (p.Hp < d.MaxHp[s]) {
                p.SetHp(d.MaxHp[s]);
                PlayShopClerkVoice(8);
            } else {
                // Nothing to heal: the coins go back at once (and count as money earned).
                d.MoneySpent[s] = AddClamped(d.MoneySpent[s], -static_cast<int64_t>(price));
                d.AddMoney(price);
                MessageId = kShopLineHealthy;
                PlayShopClerkVoice(15);
            }
            break;
        case ShopItemCheckpoint:
            if (CheckpointBought == 0) {
                // Marks the checkpoint as sold for this visit: the row then shows as sold out, Buy
                // refuses a second one, and UpdateClosing knows to announce it.
                CheckpointBought = 1;
                g_GameState.SaveCheckpoint(p.PrevX, p.PrevY - 10);
            }
            PlayShopClerkVoice(9);
            break;
        case ShopItemEnemyLevelUp:
            d.SlotValues[s][kEnemyLevelValue] = AddClamped(d.SlotValues[s][kEnemyLevelValue], 1);
            break;
        case 64:
        case 65:
        case 66:
        case 67:
            // This group has its rate index written out, and all four ids are marked as owned, its
            // first one included.
            d.MagicRates[5][s] += kBoostStep;
            d.OwnedItems[s][id] += 1;
            PlayShopClerkVoice(10);
            break;
        case 68:
        case 69:
        case 70:
        case 71:
        case 72:
        case 73:
        case ShopItemDamageViewer:
            d.OwnedItems[s][id] += 1;
            PlayShopClerkVoice(10);
            break;
        default:  // 44 and 74: in no shop
            break;
    }
}

void cShopManager::UpdateClosing() {
    if (StepFrames == 2) PlayShopClerkVoice(5 + RandomBelow(3));
    // The frames before 25 leave DrawClosing time to move the panels out; what follows ends the
    // visit.
    if (StepFrames < 25) return;
    g_BgmPlayer.Play(SavedBgm);
    if (CheckpointBought == 1) {
        g_GameState.ShowBanner(0);  // "中間セーブしました"
        SpawnEffect({.x = ShopX, .y = ShopY, .kind = EffectKind::CheckpointMark, .alpha = 0});
        SpawnEffect({.x = ShopX,
                     .y = ShopY,
                     .kind = EffectKind::GlowRing,
                     .sprite = 3,
                     .alpha = 240,
                     .alphaStep = -5,
                     .scale = 0.2f,
                     .scaleStep = 0.06f,
                     .life = 60});
    }
    // The achievement banner, when one starts, replaces the checkpoint's.
    const int spent = g_SaveData.MoneySpent[g_SaveData.CurrentSlot()];
    // Refunded heals were already taken off the total, so they do not count here. A total of 10000
    // sets both flags.
    if (spent > 0) SetProgressFlag(2);
    if (spent >= 10000) SetProgressFlag(29);
    g_GameState.SubState = eGameSubState::Play;
}
