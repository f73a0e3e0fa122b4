// The in-game HUD (lives, money, play time, the two magic slots, the easy-mode badge, the switch timers),
// the talk-balloon bar with its speaker plates and the slide-in banner. All are queued draws over the stage.
#include <algorithm>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/math_util.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "game/scene/game_state.h"
#include "game/scene/save_failure_banner.h"
#include "game/stage/camera.h"

namespace {

// Priorities (a larger one is drawn further back).
constexpr uint16_t kPanelPriority = 33277;
constexpr uint16_t kDigitPriority = 33272;
constexpr uint16_t kBadgePriority = 33267;
constexpr uint16_t kSelectedIconPriority = 33262;
constexpr uint16_t kOtherIconPriority = 33267;
constexpr uint16_t kRingPriority = 33257;
constexpr uint16_t kPlayTimePriority = 33242;
constexpr uint16_t kSwitchTimerPriority = 33267;
constexpr uint16_t kBalloonBarPriority = 33287;
constexpr uint16_t kSpeakerPlatePriority = 33272;
constexpr uint16_t kBannerTextPriority = 33267;
constexpr uint16_t kBannerPriority = 33272;
// The notices of the saves stand in front of every menu (33242 and up) and of the talk layers (from
// 32967), behind the wipe alone (32766), so that it is seen whatever screen is up.
constexpr uint16_t kNoticeTextPriority = 32895;
constexpr uint16_t kNoticePriority = 32900;

constexpr int kHudSheet = 44;        // panel, digits and gauge rings
constexpr int kMagicIconSheet = 45;  // spell icons, 86 x 86 cells, ten to a row
constexpr int kEasyBadgeSet = 226;
constexpr int kSwitchTimerSet = 227;
constexpr int kPlayTimeSet = 229;  // entries 0 to 9 the digits, 10 the colon
constexpr int kRingSheet = 57;
constexpr int kBannerSet = 224;  // 0-3 the banner, 4-6 a speaker plate, 7 the balloon bar
constexpr int kFaceSet = 225;    // entry kind - 1: the speaker's face
constexpr int kBannerFontSlot = 5;

constexpr int kHudAlphaMin = 80;
constexpr int kHudAlphaMax = 255;

const char16_t* const kBannerTexts[4] = {
    u"中間セーブしました",
    u"星のカケラをゲット！いいことあるかも！",
    u"WIN! 先に進めるようになりました！",
    u"ぺるのコレクションを達成！",
};

// An alpha as a colour's top byte: values outside 0-255 would wrap in the packed colour.
int ByteAlpha(int alpha) { return std::clamp(alpha, 0, 255); }

// Draws `value` with the 12 x 20 digit pictures of the HUD sheet (digit d at source (12 d, 203)),
// left-aligned from (x, y) in steps of 12, leading zeros dropped, at most `maxDigits` digits (a larger value
// shows its last ones). A negative value shows nothing: its digits would cut outside the digit row.
void DrawHudNumber(int value, float x, float y, int maxDigits, stColor colour) {
    if (value < 0) return;
    int digits[10];
    int count = 0;
    do {
        digits[count++] = value % 10;
        value /= 10;
    } while (value > 0 && count < maxDigits);
    for (int i = 0; i < count; ++i) {
        const int d = digits[count - 1 - i];
        const stRect src{static_cast<float>(d * 12), 203, 12, 20};
        const stRect dst{x + 12.0f * static_cast<float>(i), y, 12, 20};
        DrawImageRect(kHudSheet, &src, &dst, kDigitPriority, colour);
    }
}

// The spell icon of spell m (0 to 49) at the 86-pixel cell (m mod 10, m div 10) of the magic sheet.
void DrawMagicIcon(int m, float x, float y, uint16_t priority, stColor colour) {
    if (m < 0 || m >= 50) return;
    const stRect src{static_cast<float>(m % 10 * 86), static_cast<float>(m / 10 * 86), 86, 86};
    const stRect dst{x, y, 86, 86};
    DrawImageRect(kMagicIconSheet, &src, &dst, priority, colour);
}

void DrawAtlasAt(int set, int entry, float x, float y, uint16_t priority, stColor colour, float scaleX = 1,
                 float clipRight = 1) {
    const stPoint pos(x, y);
    DrawAtlasSprite(set, static_cast<uint32_t>(entry), &pos, priority, 0, scaleX, 1, colour, 0, false, 0, 0,
                    clipRight, 1);
}

// A plate's tint by the speaker's kind; other kinds keep the tint the plate had.
void TintPlate(stSpeakerPlate& plate) {
    struct Tint {
        int kind, red, green, blue;
    };
    static constexpr Tint kTints[] = {
        {1, 60, 64, 60}, {2, 64, 56, 64}, {3, 64, 64, 56}, {4, 61, 61, 64}, {6, 61, 61, 64}, {7, 62, 62, 64},
    };
    for (const Tint& t : kTints) {
        if (t.kind == plate.Kind) {
            plate.Red = t.red;
            plate.Green = t.green;
            plate.Blue = t.blue;
        }
    }
}

}  // namespace

const char16_t* BannerText(int number) { return number >= 0 && number < 4 ? kBannerTexts[number] : nullptr; }

void cGameState::DrawHud() {
    if (SubState == eGameSubState::Shop || SubState == eGameSubState::Talk) return;
    const cPlayer& p = g_Player;
    // Fade out (down to 80) while the heroine is under the panel's corner of the view.
    const bool underPanel = p.PrevX <= g_Camera.X + 300 && p.PrevY <= g_Camera.Y + 200;
    HudAlpha = std::clamp(HudAlpha + (underPanel ? -10 : 10), kHudAlphaMin, kHudAlphaMax);
    const stColor white(HudAlpha, 255, 255, 255);
    const stColor neutral(HudAlpha, 64, 64, 64);

    const stRect panelSrc{0, 0, 234, 115};
    const stRect panelDst{25, 20, 234, 115};
    DrawImageRect(kHudSheet, &panelSrc, &panelDst, kPanelPriority, white);
    if (g_GlobalSave.EnjoyMode == 1) DrawAtlasAt(kEasyBadgeSet, 0, 145, 51, kBadgePriority, neutral);

    const int slot = g_SaveData.CurrentSlot();
    DrawHudNumber(g_SaveData.Lives[slot], 185, 60, 3, white);
    DrawHudNumber(g_SaveData.SlotMoney[slot], 165, 90, 6, white);

    // Magic slot gauges: a full ring, then the cooldown arc over it (source x 89 once the slot is ready).
    // Slot 1's arc starts at 22 % but its end counts from 20 %: a short cooldown leaves no arc at all.
    static constexpr struct {
        float cx, cy, size, arcStart, arcBase, readyEnd;
    } kGauges[2] = {{93, 60, 88, 70, 70, 125}, {63, 109, 89, 22, 20, 75}};
    for (int i = 0; i < 2; ++i) {
        const auto& g = kGauges[i];
        const stColor colour = i == p.SelectedMagicSlot ? white : stColor(HudAlpha, 0x78, 0x78, 0x78);
        const stPoint centre(g.cx, g.cy);
        const stRect ring{178, 115, g.size, g.size};
        QueueGaugeDraw(&ring, &centre, 0, colour, 0, 100, 0);
        const int cooldown = p.MagicCooldown[i];
        const stRect arc{cooldown > 0 ? 0.0f : 89.0f, 115, g.size, g.size};
        const double end = cooldown > 0 ? cooldown / 1.6 + g.arcBase : g.readyEnd;
        if (end >= g.arcStart) QueueGaugeDraw(&arc, &centre, 0, colour, 0, end, g.arcStart);
    }

    static constexpr stPoint kIconPos[2] = {{60, 26}, {11, 56}};
    for (int i = 0; i < 2; ++i) {
        const bool selected = i == p.SelectedMagicSlot;
        const int brightness = selected ? 64 : 32;
        DrawMagicIcon(p.EquippedMagic[i], kIconPos[i].x, kIconPos[i].y,
                      selected ? kSelectedIconPriority : kOtherIconPriority,
                      stColor(HudAlpha, brightness, brightness, brightness));
    }

    HudRingAngle = (HudRingAngle + 200) % 65536;
    const stRect ringSrc{482, 60, 115, 115};
    const stRect ringDst = p.SelectedMagicSlot == 0 ? stRect{45, 11, 115, 115} : stRect{-4, 41, 115, 115};
    DrawImageRectEx(kRingSheet, &ringSrc, &ringDst, kRingPriority, HudRingAngle, 0.5f, 0.5f, white, 0);

    DrawBalloonBar();
    DrawSwitchTimers();
    DrawPlayTime();
}

void cGameState::DrawPlayTime() {
    const int seconds = g_SaveData.PlaySeconds[g_SaveData.CurrentSlot()];
    if (seconds < 0) return;  // no digits for a time that cannot be shown
    const int hours = seconds / 3600;
    const stColor colour(HudAlpha, 64, 64, 64);
    if (hours >= 100) DrawAtlasAt(kPlayTimeSet, hours / 100 % 10, 1082, 6, kPlayTimePriority, colour);
    const int cells[8] = {
        hours % 100 / 10,  hours % 10,  10, seconds % 3600 / 60 / 10, seconds % 3600 / 60 % 10, 10,
        seconds % 60 / 10, seconds % 10};
    for (int i = 0; i < 8; ++i) {
        DrawAtlasAt(kPlayTimeSet, cells[i], 1100.0f + 18.0f * static_cast<float>(i), 6, kPlayTimePriority,
                    colour);
    }
}

void cGameState::DrawSwitchTimers() {
    // Each timer: its icon, and its gauge cut on the right to the time left (full from 800 frames on).
    const stColor colour(0xD2404040u);
    auto fraction = [](int timer) { return static_cast<float>(std::min(timer / 2, 400)) / 400.0f; };
    if (AppearBlockTimer > 1) {
        DrawAtlasAt(kSwitchTimerSet, 0, 20, 160, kSwitchTimerPriority, colour);
        DrawAtlasAt(kSwitchTimerSet, 1, 80, 165, kSwitchTimerPriority, colour, 1, fraction(AppearBlockTimer));
    }
    if (HiddenBlockTimer > 1) {
        DrawAtlasAt(kSwitchTimerSet, 2, 20, 180, kSwitchTimerPriority, colour);
        DrawAtlasAt(kSwitchTimerSet, 3, 80, 189, kSwitchTimerPriority, colour, 1, fraction(HiddenBlockTimer));
    }
}

void cGameState::DrawBalloonBar() {
    if (BalloonOpen == 1 && SubState == eGameSubState::Play) {
        BalloonBarAlpha = std::min(BalloonBarAlpha + 10, 255);
        BalloonBarY = std::max(BalloonBarY - 15, 640.0f);
        stSpeakerPlate& active = SpeakerPlates[SpeakerTurn % 2 == 0 ? 0 : 1];
        stSpeakerPlate& other = SpeakerPlates[SpeakerTurn % 2 == 0 ? 1 : 0];
        active.Alpha = std::min(active.Alpha + 10, 255);
        active.Fade = std::min(active.Fade + 10, 255);
        active.X = 75;
        active.Y = std::max(active.Y - 7, 671.0f);
        if (other.Alpha > 0) {
            other.Fade -= 18;
            other.Alpha -= 14;
            other.Y -= 3;
            if (other.Fade <= 0) other.Y = 760;
        }
    } else {
        BalloonBarY = std::min(BalloonBarY + 15, 730.0f);
        BalloonBarAlpha = std::max(BalloonBarAlpha - 10, 0);
        for (stSpeakerPlate& plate : SpeakerPlates) {
            plate.Alpha = std::max(plate.Alpha - 10, 0);
            plate.Fade = std::max(plate.Fade - 14, 0);
            plate.Y = std::min(plate.Y + 4, 760.0f);
        }
    }

    DrawAtlasAt(kBannerSet, 7, 0, BalloonBarY, kBalloonBarPriority, stColor(BalloonBarAlpha, 64, 64, 64));
    for (stSpeakerPlate& plate : SpeakerPlates) {
        TintPlate(plate);
        // The fading plate's alpha steps by 14 and can end below 0.
        const stColor colour(ByteAlpha(plate.Alpha), plate.Red, plate.Green, plate.Blue);
        DrawAtlasAt(kBannerSet, 4, plate.X, plate.Y, kSpeakerPlatePriority, colour);
        DrawAtlasAt(kBannerSet, 5, plate.X + 29, plate.Y, kSpeakerPlatePriority, colour, plate.Stretch);
        DrawAtlasAt(kBannerSet, 6, plate.X + 29 + 10 * plate.Stretch, plate.Y, kSpeakerPlatePriority, colour);
        if (plate.Kind >= 1) {
            DrawAtlasAt(kFaceSet, plate.Kind - 1, plate.X - 63, plate.Y - 28, kSpeakerPlatePriority, colour);
        }
    }
}

void cGameState::ShowBanner(int number) {
    Banner.Active = 1;
    Banner.X = -600;
    Banner.Y = 660;
    Banner.Number = number;
    Banner.Stretch = 20;
    Banner.Frames = 0;
    Banner.Alpha = 10;
    if (number == 2) PlayNamedSound(g_SeSecretmoon);
}

void ShowSaveFailureNotice() {
    switch (TakeSaveNotice()) {
        case eSaveNotice::Failed:
            g_GameState.ShowBanner(kSaveFailedBanner);
            break;
        case eSaveNotice::NotRead:
            g_GameState.ShowBanner(kSaveNotReadBanner);
            break;
        case eSaveNotice::Kept:
            g_GameState.ShowBanner(kSaveKeptBanner);
            break;
        case eSaveNotice::None:
            break;
    }
}

void DrawSaveFailureNotice() {
    cGameState& gs = g_GameState;
    if (SaveNoticeText(gs.Banner.Number) == nullptr) return;
    // No balloon bar here: a balloon left open by the run that came back does not lift the banner.
    const uint8_t balloon = gs.BalloonOpen;
    gs.BalloonOpen = 0;
    gs.DrawBanner();
    gs.BalloonOpen = balloon;
}

void cGameState::DrawBanner() {
    if (Banner.Active != 1) return;
    stBanner& b = Banner;
    if (BalloonOpen) b.Y = 600;  // above the balloon bar
    // Slides in by 20 a frame; the frame after it passed 50 it snaps back to 50.
    b.X = b.X < 50 ? b.X + 20 : 50;
    ++b.Frames;
    b.Alpha = std::min(b.Alpha + 10, 255);
    b.Stretch = b.Number == 0 ? 40 : 60;

    const stColor textColour(ByteAlpha(b.Alpha), 255, 255, 255);
    const char16_t* noticeText = SaveNoticeText(b.Number);
    const bool notice = noticeText != nullptr;
    const uint16_t textPriority = notice ? kNoticeTextPriority : kBannerTextPriority;
    const uint16_t priority = notice ? kNoticePriority : kBannerPriority;
    // Several callers fill the banner directly: a number without a text shows the picture alone.
    const char16_t* text = notice ? noticeText : BannerText(b.Number);
    if (text)
        DrawFontText(kBannerFontSlot, text, Trunc(b.X + 100), Trunc(b.Y + 10), textPriority, textColour);
    const stColor colour(ByteAlpha(b.Alpha), 64, 64, 64);
    DrawAtlasAt(kBannerSet, 0, b.X, b.Y, priority, colour);
    DrawAtlasAt(kBannerSet, 1, b.X + 15, b.Y, priority, colour, b.Stretch);
    DrawAtlasAt(kBannerSet, 2, b.X + 15 + 10 * b.Stretch, b.Y, priority, colour);
    DrawAtlasAt(kBannerSet, 3, b.X - 39, b.Y - 22, priority, colour);

    if (b.Frames >= 340) {
        const int before = b.Alpha;
        b.Alpha -= 20;
        if (before <= 20) b.Active = 0;
    }
}
