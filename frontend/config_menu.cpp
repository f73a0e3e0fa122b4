// The options menu's logic and pictures (image set 5).
#include "frontend/config_menu.h"

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sound/sound_player.h"
#include "frontend/key_config.h"
#include "frontend/title.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"

// Runs the options screen a frame at a time for whichever host has it up, the title or the pause.
// UpdateConfigMenu moves the cursor first, then lets HandleRow act on the row it landed on, and
// last checks for leaving. Row changes go straight into g_GlobalSave and on to the sound players
// or the screen, and DrawConfigMenu reads them back from there, apart from the display mode, which
// it takes from DisplayModeChoice. While KeyConfigOpen is 1, update and draw both pass the frame
// to the key configuration instead.
cConfigMenu g_ConfigMenu;
stConfigMenuLinks g_ConfigMenuLinks;

namespace {

constexpr int kConfigSheet = 5;
constexpr uint16_t kPriority = 33257;
constexpr int kVolumeStep = 5;

// Run on leaving the menu; turns the stored 0-100 values into the players' 0-1 scale. Either group
// may be missing, so each is tested first.
void ApplyEffectVolumes() {
    if (g_SePlayerGroup) g_SePlayerGroup->SetVolume(g_GlobalSave.SeVolume / 100.0f);
    if (g_VoicePlayerGroup) g_VoicePlayerGroup->SetVolume(g_GlobalSave.VoiceVolume / 100.0f);
}

// Left lowers, Right raises by 5 within 0-100 (Right first when rightFirst). True when either key went down
// this frame, also when the value could not move.
bool StepVolume(int& volume, bool rightFirst) {
    const bool left = ButtonPressed(eKeySlot::Left);
    const bool right = ButtonPressed(eKeySlot::Right);
    // With both keys down in one frame only one step is made: Left wins, or Right when rightFirst
    // is set. A step that would pass the limit is dropped whole, so 95 goes to 100 but 97 stays at
    // 97, and 3 stays at 3.
    if (right && (rightFirst || !left)) {
        if (volume <= 100 - kVolumeStep) volume += kVolumeStep;
        return true;
    }
    if (left) {
        if (volume >= kVolumeStep) volume -= kVolumeStep;
        return true;
    }
    return false;
}

bool LeftOrRight() { return ButtonPressed(eKeySlot::Left) || ButtonPressed(eKeySlot::Right); }

// The display mode switch: any stored mode but 1 (full screen) counts as the window, so the choice always
// flips between 0 and 1 and the stored mode stays within 0-4.
void FlipDisplayMode() {
    cConfigMenu& m = g_ConfigMenu;
    m.DisplayModeChoice = m.DisplayModeChoice == 1 ? 0 : 1;
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_Windowed = m.DisplayModeChoice != 1;
    UpdateScreenScale(g_WindowSizeOption);
    // The window globals are set before this call so the shell can read the new mode from them;
    // g_GlobalSave.DisplayMode still holds the old mode until it returns.
    if (g_ConfigMenuLinks.ApplyScreenMode) g_ConfigMenuLinks.ApplyScreenMode();
    g_GlobalSave.DisplayMode = m.DisplayModeChoice;
}

void HandleRow() {
    cConfigMenu& m = g_ConfigMenu;
    CGlobalSaveData& s = g_GlobalSave;
    switch (m.Cursor) {
        case eConfigRow::BgmVolume:
            if (StepVolume(s.BgmVolume, false)) {
                const float v = s.BgmVolume / 100.0f;
                if (g_BgmStream) g_BgmStream->SetVolume(v);
                g_BgmPlayer.SetVolume(v);
            }
            break;
        case eConfigRow::SeVolume:
            if (StepVolume(s.SeVolume, false)) {
                // The group's volume changes before the sound plays, so the sound lets the player
                // hear the new level.
                if (g_SePlayerGroup) g_SePlayerGroup->SetVolume(s.SeVolume / 100.0f);
                PlayNamedSound(g_SeMenuopen);
            }
            break;
        case eConfigRow::VoiceVolume:
            if (StepVolume(s.VoiceVolume, true)) {
                if (g_VoicePlayerGroup) g_VoicePlayerGroup->SetVolume(s.VoiceVolume / 100.0f);
                NextRandom();  // drawn and discarded
                g_Player.PlayVoice(static_cast<int>((NextRandom() >> 1) % 4));
                g_Player.HoldVoice(5);  // the test line holds off her next voice for 5 frames only
            }
            break;
        case eConfigRow::KeyConfig:
            if (ButtonPressed(eKeySlot::Decide)) {
                PlayNamedSound(g_SeTitledecide);
                // The key configuration takes over with the next UpdateConfigMenu call, so this
                // Decide press is not read there as well.
                m.KeyConfigOpen = 1;
                OpenKeyConfig();
            }
            break;
        case eConfigRow::DisplayMode:
            if (LeftOrRight()) FlipDisplayMode();
            break;
        case eConfigRow::WalkButtonMode:
            if (LeftOrRight()) s.WalkButtonMode = 1 - s.WalkButtonMode;
            break;
        case eConfigRow::EasyMode:
            if (LeftOrRight()) s.EnjoyMode = 1 - s.EnjoyMode;
            break;
        default:
            break;
    }
}

}  // namespace

void OpenConfigMenu() {
    g_ConfigMenu.Cursor = 0;
    g_ConfigMenu.Fade = 0;
    g_ConfigMenu.KeyConfigOpen = 0;
    g_ConfigMenu.DisplayModeChoice = g_GlobalSave.DisplayMode;
}

void UpdateConfigMenu() {
    cConfigMenu& m = g_ConfigMenu;
    if (m.KeyConfigOpen == 1) {
        UpdateKeyConfig();
        return;
    }
    bool skipRow = false;
    if (ButtonPressed(eKeySlot::Down)) {
        ++m.Cursor;
        PlayNamedSound(g_SeTitlefocus);
    } else if (ButtonPressed(eKeySlot::Up)) {
        --m.Cursor;
        PlayNamedSound(g_SeTitlefocus);
    }
    // Down from Back wraps to the first row, which is handled in this same frame. Up from the
    // first row lands on Back, where skipRow passes over HandleRow.
    if (m.Cursor > eConfigRow::Back) m.Cursor = 0;
    if (m.Cursor < 0) {
        m.Cursor = eConfigRow::Back;
        skipRow = true;
    }
    if (!skipRow) HandleRow();

    const bool leave = (ButtonPressed(eKeySlot::Decide) && m.Cursor == eConfigRow::Back) ||
                       ButtonPressed(eKeySlot::Cancel) || ButtonPressed(eKeySlot::Menu);
    if (!leave) return;
    ApplyEffectVolumes();
    if (g_Scene == eScene::Title) {
        g_Title.State = eTitleState::Menu;
        g_Title.StateFrames = 0;
    } else if (g_Scene == eScene::InGame) {
        g_GameState.SubState = eGameSubState::Pause;
        g_GameState.ResetPauseMenu();
    }
    PlayNamedSound(g_SeMenucancel);
}

void DrawConfigMenu() {
    cConfigMenu& m = g_ConfigMenu;
    if (m.KeyConfigOpen == 1) {
        DrawKeyConfig();
        return;
    }
    // Fading in takes 51 frames from 0 to 255. It advances here and not in the update, and stands
    // still while the key configuration is drawn.
    if (m.Fade < 255) m.Fade = m.Fade + 5 > 255 ? 255 : m.Fade + 5;
    auto draw = [](float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                   int alpha) {
        if (alpha <= 0) return;
        const stRect src{sx, sy, sw, sh};
        const stRect dst{dx, dy, dw, dh};
        DrawImageRect(kConfigSheet, &src, &dst, kPriority, stColor(alpha, 255, 255, 255));
    };
    const int fade = m.Fade;
    if (g_Scene == eScene::InGame) draw(1008, 628, 10, 10, 0, 0, 1280, 720, fade);
    draw(0, 0, 756, 720, 261, 0, 756, 720, fade);
    draw(756, 0, 546, 607, 367, 52, 546, 607, fade);
    if (m.Cursor == eConfigRow::Back) {
        draw(756, 650, 211, 67, 535, 609, 211, 67, fade);
    } else if (m.Cursor >= 0 && m.Cursor < eConfigRow::Back) {
        draw(0, 720, 584, 67, 355, 132.0f + 65.0f * m.Cursor, 584, 67, fade);
    }
    const int volumes[3] = {g_GlobalSave.BgmVolume, g_GlobalSave.SeVolume, g_GlobalSave.VoiceVolume};
    for (int i = 0; i < 3; ++i) {
        const int v = volumes[i];
        // The knob moves 2 pixels per volume point, from x 669 at 0 to 869 at 100, and is drawn
        // opaque while the rest fades in.
        const float x = 669.0f + 2.0f * v;
        draw(967, 650, 19, 27, x, 160.0f + 65.0f * i, 19, 27, 255);
        // The number above the knob, one 12-pixel digit at a time: hundreds only from 100, tens from 10.
        int digits[3];
        // 45 gives the digits 4 and 5, 100 gives 1, 0, 0, and 0 still gives its single 0. The
        // source picture of a digit lies at 1006 + 12 x digit, so 7 starts at 1090.
        int count = 0;
        if (v >= 100) digits[count++] = v / 100 % 10;
        if (v >= 10) digits[count++] = v / 10 % 10;
        digits[count++] = (v < 0 ? -v : v) % 10;
        for (int k = 0; k < count; ++k) {
            draw(1006.0f + 12.0f * digits[k], 607, 12, 19, x + 12.0f * k, 141.0f + 65.0f * i, 12, 19, fade);
        }
    }
    const bool fullScreen = m.DisplayModeChoice == 1;
    draw(fullScreen ? 1028 : 1153, 626, 125, 43, fullScreen ? 652 : 783, 410, 125, 43, fade);
    // Here the value 1 lights the right-hand choice (x 783); for full screen and easy mode 1
    // lights the left one (x 652).
    const bool runs = g_GlobalSave.WalkButtonMode == 1;
    draw(runs ? 881 : 756, 607, 125, 43, runs ? 783 : 652, 475, 125, 43, fade);
    const bool easy = g_GlobalSave.EnjoyMode == 1;
    draw(easy ? 1028 : 1153, 626, 125, 43, easy ? 652 : 783, 539, 125, 43, fade);
}
