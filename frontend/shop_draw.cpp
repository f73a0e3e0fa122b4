// The shop's drawing: the panels sliding in and out, the swinging sign, the clerk and the portrait with their
// faces, the cursor, the rows, the money and the message box.
#include <algorithm>
#include <string>

#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "frontend/shop_manager.h"
#include "game/save/save_data.h"

namespace {

constexpr uint16_t kShopPriority = 33267;
constexpr int kPanelSet = 267;     // panels, sign, clerk's panel and the two cursors
constexpr int kClerkSet = 268;     // the clerk's faces
constexpr int kPortraitSet = 269;  // the portrait and its faces
constexpr int kMessageFont = 0;    // "font.lfw"
constexpr int kShopFont = 5;       // "font_shop.lfw"
constexpr int kHalfTurn = 32768;

const stColor kSpriteColour(255, 64, 64, 64);  // 64: the sprites as drawn
const stColor kTextColour(255, 255, 255, 255);

// One sprite of the shop by its top-left corner, turned by `angle` about its centre.
void DrawShopSprite(int set, int entry, float x, float y, int angle = 0) {
    const stPoint pos{x, y};
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry), &pos, kShopPriority, angle, 0, 0.5f, 0.5f, 1.0f,
                      1.0f, kSpriteColour, 0, false, 0.0f, 0.0f, 1.0f, 1.0f);
}

void DrawProportional(int font, const char16_t* text, int x, int y) {
    DrawFontText(font, text, x, y, kShopPriority, kTextColour);
}

void DrawFixedPitch(int font, const char16_t* text, int x, int y) {
    Vorlen::CFontSprite2D** slot = GetFontSlot(font);
    if (slot == nullptr || *slot == nullptr) return;
    (*slot)->DrawString(text, x, y, kShopPriority, kTextColour);
}

std::u16string Decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// How long a clerk line stays before the row's description comes back; 0: it stays.
int LineFrames(int id) {
    switch (id) {
        case kShopLineWelcome:
            return 150;
        case kShopLineThanks:
        case kShopLineNoMoney:
        case kShopLineHealthy:
            return 120;
        default:
            return 0;
    }
}

}  // namespace

void DrawShopItemName(int id, int y) {
    if (id < 1 || id >= ShopItemCount || id == ShopItemUnused44) return;
    DrawProportional(kShopFont, ShopItemName(id), 460, y);
}

void DrawShopItemPrice(int row, int y) {
    if (row < 0 || row >= kShopRows) return;
    const cShopManager& shop = g_ShopManager;
    const int id = shop.ItemIds[row];
    const int s = g_SaveData.CurrentSlot();
    const bool owned = id >= 0 && id < kOwnedItemCount && g_SaveData.OwnedItems[s][id] >= 1;
    if (owned || (id == ShopItemCheckpoint && shop.CheckpointBought == 1)) {
        DrawProportional(kShopFont, u"うりきれ", 750, y);
        return;
    }
    if (shop.Prices[row] == 0) return;
    DrawFixedPitch(kShopFont, Decimal(shop.Prices[row]).c_str(), 750, y);
}

void cShopManager::DrawShopItemDescription(int id) {
    // A line sets the faces it names; they keep that look until another line changes them.
    switch (id) {
        case kShopLineThanks:
            ClerkFace = 2, PortraitFace = 1;
            break;
        case kShopLineNoMoney:
            ClerkFace = 1, PortraitFace = 2;
            break;
        case kShopLineHealthy:
        case kShopLineGoodbye:
            ClerkFace = 2;
            break;
        case kShopLineSoldOut:
            ClerkFace = 1, PortraitFace = 0;
            break;
        default:
            break;
    }
    DrawProportional(kMessageFont, ShopMessageText(id), 260, 520);
    const int frames = LineFrames(id);
    if (frames > 0 && MessageFrames >= frames) {
        // Back to the row under the cursor; the leave row has no item and shows its own line.
        MessageId = Cursor >= 0 && Cursor < kShopRows ? ItemIds[Cursor] : kShopLineGoodbye;
        MessageFrames = 0;
    }
}

void cShopManager::DrawPanelSprites() {
    DrawShopSprite(kPanelSet, 0, LeftPanelX, 0);
    DrawShopSprite(kPanelSet, 1, RightPanelX, 0);
    DrawShopSprite(kPanelSet, 2, 238, TopPanelY);
    DrawShopSprite(kPanelSet, 5, SignX, SignY, SignAngle);
    DrawShopSprite(kPanelSet, 6, ClerkX, ClerkY, ClerkAngle);
    DrawShopSprite(kClerkSet, ClerkFace, ClerkX + 76, ClerkY - 146, ClerkAngle);
    DrawShopSprite(kPortraitSet, 0, PortraitX, PortraitY);
    DrawShopSprite(kPortraitSet, PortraitFace + 1, PortraitX + 152, PortraitY + 106);
    DrawShopSprite(kPanelSet, 7, 0, FooterY);
}

void cShopManager::DrawShopPanel() {
    MessageFrames += 1;
    LeftPanelX = std::max(LeftPanelX - 20, 0.0f);
    RightPanelX = std::min(RightPanelX + 20, 988.0f);
    if (StepFrames >= 5) TopPanelY = std::min(TopPanelY + 12, 0.0f);
    if (StepFrames >= 1) {
        // The sign swings in with a damped pendulum: each time it passes upright (angle 0) moving back the
        // other way, its push turns round and both the push and the swing bound shrink to 0.6.
        SignX = 963;
        SignSwing = std::clamp(SignSwing + SignSwingStep, -SignSwingLimit, SignSwingLimit);
        const int32_t before = SignAngle;
        if (before >= 0 && SignSwingStep > 0) {
            SignSwingStep = static_cast<int32_t>(SignSwingStep * -0.6);
            SignSwingLimit = static_cast<int32_t>(SignSwingLimit * 0.6);
        }
        if (before <= 0 && SignSwingStep < 0) {
            SignSwingStep = static_cast<int32_t>(SignSwingStep * -0.6);
            SignSwingLimit = static_cast<int32_t>(SignSwingLimit * 0.6);
        }
        SignAngle += SignSwing;
        if (SignSwingStep >= -11 && SignSwingStep <= 11 && SignAngle >= -69 && SignAngle <= 69) SignAngle = 0;
    }
    if (StepFrames >= 15) {
        ClerkX = std::max(ClerkX - 12, 963.0f);
        PortraitX = std::min(PortraitX + 12, -40.0f);
    }
    if (StepFrames >= 20) FooterY = std::max(FooterY - 12, 473.0f);
    DrawPanelSprites();
}

void cShopManager::DrawTexts() {
    DrawShopItemDescription(MessageId);
    for (int row = 0; row < kShopRows; ++row) {
        const int y = 123 + 47 * row;
        DrawShopItemName(ItemIds[row], y);
        DrawShopItemPrice(row, y);
    }
    const int shown = g_SaveData.SlotMoney[g_SaveData.CurrentSlot()];
    DrawFixedPitch(kMessageFont, Decimal(shown).c_str(), 352, 382);
    DrawProportional(kShopFont, u"お店を出る", 776, 380);
}

void cShopManager::DrawOpening() {
    DrawShopPanel();
    if (StepFrames >= 50) DrawTexts();
}

void cShopManager::DrawBuy() {
    DrawShopPanel();
    // The cursor steps 48 pixels a row while the rows are 47 apart.
    if (Cursor <= LastRow) {
        DrawShopSprite(kPanelSet, 3, 374, static_cast<float>(118 + 48 * Cursor));
    } else if (Cursor == kShopLeaveRow) {
        DrawShopSprite(kPanelSet, 4, 724, 377);
    }
    DrawTexts();
}

void cShopManager::DrawClosing() {
    // Everything leaves the screen; the sign drops until it hangs upside down.
    LeftPanelX -= 20;
    RightPanelX += 20;
    TopPanelY -= 20;
    if (StepFrames >= 1) {
        SignX = 963;
        SignSwing += 200;
        SignAngle = std::min(SignAngle + SignSwing, kHalfTurn);
    }
    ClerkX += 15;
    PortraitX -= 15;
    FooterY += 17;
    DrawPanelSprites();
}
