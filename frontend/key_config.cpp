// The key-binding file, the key names, and the key configuration screen's capture and pictures.
#include "frontend/key_config.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "frontend/config_menu.h"
#include "frontend/title.h"
#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "game/save/save_folder.h"
#include "game/scene/game_state.h"
#include "platform/kit_core.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "scenario/adv_manager.h"

// Keeps player 1's key and pad bindings: reads and writes them as KeyMap.ini, and runs the screen
// that captures new ones. The shared state is g_Input's keyMap[0], padMap[0], playerPad[0] and
// keyboardEnabled[0], which a capture overwrites step by step, so giving up means loading the file
// again. UpdateKeyConfig picks the top menu, the reset question or a capture step from Capturing,
// ResetState and Step, and saves once Step reaches 12. DrawKeyConfig shows the same state and
// moves the marker's pulse on. InitKeyConfigLayout restores the screen's starting state, while
// OpenKeyConfig resets just the cursor and the capture flag.
cKeyConfigMenu g_KeyConfigMenu;

namespace {

constexpr int kSlot(eKeySlot s) { return static_cast<int>(s); }

constexpr const char* kKeyMapFile = "KeyMap.ini";

// One line of the file: its key name, the slot it binds, and the default that both ResetKeyMap and
// a missing line fall back on. Pad buttons and keyboard codes use the same type.
struct stPadEntry {
    const char* key;
    eKeySlot slot;
    int fallback;
};
// Directions are absent because a pad steers by stick or hat. Decide shares button 0 with Magic,
// and Cancel shares button 1 with Jump, as the capture also allows.
constexpr stPadEntry kPadEntries[] = {
    {"DECIDE", eKeySlot::Decide, 0},   {"CANCEL", eKeySlot::Cancel, 1}, {"MAGIC", eKeySlot::Magic, 0},
    {"JUMP", eKeySlot::Jump, 1},       {"WALK", eKeySlot::Walk, 2},     {"CHANGE", eKeySlot::Change, 8},
    {"RELEASE", eKeySlot::Release, 7}, {"MENU", eKeySlot::Menu, 4},
};
// Kit key codes: cursor keys 200/208/203/205, Z 44, X 45, C 46, S 31, D 32, Escape 1. The file lists right
// before left.
constexpr stPadEntry kKeyEntries[] = {
    {"KEY_UP", eKeySlot::Up, 200},          {"KEY_DOWN", eKeySlot::Down, 208},
    {"KEY_RIGHT", eKeySlot::Right, 205},    {"KEY_LEFT", eKeySlot::Left, 203},
    {"KEY_DECIDE", eKeySlot::Decide, 44},   {"KEY_CANCEL", eKeySlot::Cancel, 45},
    {"KEY_MAGIC", eKeySlot::Magic, 44},     {"KEY_JUMP", eKeySlot::Jump, 45},
    {"KEY_WALK", eKeySlot::Walk, 46},       {"KEY_CHANGE", eKeySlot::Change, 31},
    {"KEY_RELEASE", eKeySlot::Release, 32}, {"KEY_MENU", eKeySlot::Menu, 1},
};

// The 106 named key codes; every other code is "unknown".
struct stKeyName {
    int code;
    const char16_t* name;
};
constexpr stKeyName kKeyNames[] = {
    {1, u"ESCAPE"},     {2, u"1"},         {3, u"2"},         {4, u"3"},         {5, u"4"},
    {6, u"5"},          {7, u"6"},         {8, u"7"},         {9, u"8"},         {10, u"9"},
    {11, u"0"},         {12, u"MINUS"},    {14, u"BACK"},     {15, u"TAB"},      {16, u"Q"},
    {17, u"W"},         {18, u"E"},        {19, u"R"},        {20, u"T"},        {21, u"Y"},
    {22, u"U"},         {23, u"I"},        {24, u"O"},        {25, u"P"},        {26, u"["},
    {27, u"]"},         {28, u"RETURN"},   {29, u"LCONTROL"}, {30, u"A"},        {31, u"S"},
    {32, u"D"},         {33, u"F"},        {34, u"G"},        {35, u"H"},        {36, u"J"},
    {37, u"K"},         {38, u"L"},        {39, u";"},        {42, u"LSHIFT"},   {43, u"\\"},
    {44, u"Z"},         {45, u"X"},        {46, u"C"},        {47, u"V"},        {48, u"B"},
    {49, u"N"},         {50, u"M"},        {51, u","},        {52, u"."},        {53, u"/"},
    {54, u"RSHIFT"},    {55, u"MULTIPLY"}, {56, u"LALT"},     {57, u"SPACE"},    {58, u"CAPSLOCK"},
    {59, u"F1"},        {60, u"F2"},       {61, u"F3"},       {62, u"F4"},       {63, u"F5"},
    {64, u"F6"},        {65, u"F7"},       {66, u"F8"},       {67, u"F9"},       {68, u"F10"},
    {69, u"NUMLOCK"},   {70, u"SCROLL"},   {71, u"NUMPAD7"},  {72, u"NUMPAD8"},  {73, u"NUMPAD9"},
    {74, u"SUBTRACT"},  {75, u"NUMPAD4"},  {76, u"NUMPAD5"},  {77, u"NUMPAD6"},  {78, u"ADD"},
    {79, u"NUMPAD1"},   {80, u"NUMPAD2"},  {81, u"NUMPAD3"},  {82, u"NUMPAD0"},  {83, u"DECIMAL"},
    {87, u"F11"},       {88, u"F12"},      {112, u"KANA"},    {121, u"CONVERT"}, {125, u"\\"},
    {144, u"^"},        {145, u"@"},       {146, u":"},       {148, u"KANJI"},   {157, u"RCONTROL"},
    {181, u"DIVIDE"},   {184, u"RALT"},    {197, u"PAUSE"},   {199, u"HOME"},    {200, u"UP"},
    {201, u"PageUp"},   {203, u"LEFT"},    {205, u"RIGHT"},   {207, u"END"},     {208, u"DOWN"},
    {209, u"PageDown"}, {210, u"INSERT"},  {211, u"DELETE"},  {219, u"LWIN"},    {220, u"RWIN"},
    {221, u"APPS"},
};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == 106);

// The prompt of each capture step.
constexpr const char16_t* kPrompts[12] = {
    u"上方向に設定するパッドかキーボードを押してください",
    u"下方向に設定するキーを押してください",
    u"左方向に設定するキーを押してください",
    u"右方向に設定するキーを押してください",
    u"メニューの決定等に設定するキーを押してください\n\n　　　       アクションに使うキーと重複してOK！",
    u"メニューのキャンセルに設定するキーを押してください\n\n       アクションに使うキーと重複してOK！",
    u"魔法を使うキーを押してください",
    u"ジャンプに使うキーを押してください",
    u"歩きに切り替えるキーを押してください",
    u"魔法を切り替えるキーを押してください",
    u"魔法を捨てるキーを押してください",
    u"メニューを開くのに設定するキーを押してください",
};

// Where the capture marker sits on the device picture, per row.
constexpr float kMarkerPos[12][2] = {
    {753, 333}, {753, 363}, {738, 348}, {768, 348}, {857, 350}, {872, 370},
    {857, 350}, {872, 370}, {888, 350}, {872, 300}, {753, 300}, {827, 350},
};

constexpr int kEscapeKey = 1;
constexpr int kRowCount = 12;
constexpr int kTopCapture = 0, kTopReset = 1, kTopBack = 2;
constexpr int kConfigSheet = 5;
constexpr int kConfigFont = 4;
constexpr uint16_t kPriority = 33247;

// The first key that went down this frame (consumed), or 0.
int TakeNewKey() {
    if (g_Input.newKeyCursor < 0 || g_Input.newKeyCursor >= g_Input.newKeyCount ||
        g_Input.newKeyCursor >= 256)
        return 0;
    return g_Input.newKeys[g_Input.newKeyCursor++];
}

// The next key of a capture step: SkipNextKey eats one key, and clears itself also when no key came.
int TakeCaptureKey() {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    const int key = TakeNewKey();
    // The key was already taken from the queue above, so a skipped one is gone for good and cannot
    // turn up in the next step.
    if (k.SkipNextKey) {
        k.SkipNextKey = 0;
        return 0;
    }
    return key;
}

// Puts back the bindings in the file, or the defaults where there is none, because a capture
// clears and overwrites the live ones as it goes. Capturing goes to 0, so the top menu returns
// with its cursor where it was.
void AbortCapture() {
    g_KeyConfigMenu.Step = 0;
    g_KeyConfigMenu.Capturing = 0;
    LoadKeyMap();
}

// Decide on Back and Cancel part ways only in the title: the first goes back to the options menu,
// the second on to the title menu. In the game both close the key configuration and return to the
// pause. The layout is reset first, so the next visit starts afresh.
void Leave(bool decideOnBack) {
    InitKeyConfigLayout();
    if (g_Scene == eScene::Title) {
        if (decideOnBack && g_Title.State == eTitleState::Options) {
            g_ConfigMenu.KeyConfigOpen = 0;
            return;
        }
        g_Title.State = eTitleState::Menu;
        g_Title.StateFrames = 0;
        g_Title.ResetTitleScene();
    } else if (g_Scene == eScene::InGame) {
        g_ConfigMenu.KeyConfigOpen = 0;
        g_GameState.SubState = eGameSubState::Pause;
        g_GameState.ResetPauseMenu();
    }
}

// The tests run in order of weight: Decide, Down on the first button, Cancel, and only then the
// cursor, so a frame that acts does not move it as well. The cursor wraps round over 0-2; Left and
// Right in one frame cancel out, as 0 goes to 1 and back.
void UpdateTopMenu() {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    if (ButtonPressed(eKeySlot::Decide)) {
        if (k.Cursor == kTopBack) {
            PlayNamedSound(g_SeMenucancel);
            Leave(true);
        } else if (k.Cursor == kTopReset) {
            k.ResetState = 1;
        } else {
            PlayNamedSound(g_SeTitledecide);
            k.Capturing = 1;
        }
    } else if (ButtonPressed(eKeySlot::Down) && k.Cursor == kTopCapture) {
        PlayNamedSound(g_SeTitledecide);
        k.Capturing = 1;
    } else if (ButtonPressed(eKeySlot::Cancel)) {
        Leave(false);
    } else {
        if (ButtonPressed(eKeySlot::Right)) {
            k.Cursor = k.Cursor >= kTopBack ? kTopCapture : k.Cursor + 1;
            PlayNamedSound(g_SeTitlefocus);
        }
        if (ButtonPressed(eKeySlot::Left)) {
            k.Cursor = k.Cursor <= kTopCapture ? kTopBack : k.Cursor - 1;
            PlayNamedSound(g_SeTitlefocus);
        }
    }
}

// Step serves as the answer's cursor here: 0 resets, 1 goes back. With two answers Left and Right
// do the same, flipping it by 1 - Step.
void UpdateResetQuestion() {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    if (ButtonPressed(eKeySlot::Left)) {
        k.Step = 1 - k.Step;
        PlayNamedSound(g_SeTitlefocus);
    }
    if (ButtonPressed(eKeySlot::Right)) {
        k.Step = 1 - k.Step;
        PlayNamedSound(g_SeTitlefocus);
    }
    if (ButtonPressed(eKeySlot::Decide)) {
        if (k.Step == 0) {
            PlayNamedSound(g_SeTitledecide);
            k.Step = 0;
            k.ResetState = 2;
            // The defaults must be in g_Input before the save, which writes whatever is there.
            ResetKeyMap();
            SaveKeyMap();
        } else {
            PlayNamedSound(g_SeMenucancel);
            k.ResetState = 0;
        }
    } else if (ButtonPressed(eKeySlot::Cancel)) {
        PlayNamedSound(g_SeMenucancel);
        k.ResetState = 0;
    }
}

// Step 0: the first pad that wakes up, or the first key, chooses the device (and, for a key, binds Up).
void CaptureDevice(const bool padActive[kMaxPads]) {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    for (int pad = 0; pad < kMaxPads; ++pad) {
        // Only a pad that was idle in the last frame counts, so a button still held from opening
        // the capture does not choose the pad.
        if (!padActive[pad] || k.PadWasActive[pad]) continue;
        g_Input.playerPad[0] = static_cast<int8_t>(pad);
        // The old buttons are cleared so that CapturePadRow does not count them as taken. This
        // press is not read as the first button either: UpdateKeyConfig notes the pad as active,
        // and it must go idle first.
        for (int& button : g_Input.padMap[0]) button = kNoPadButton;
        g_Input.keyboardEnabled[0] = 0;
        PlayNamedSound(g_SeMenuopen);
        k.Step = kSlot(eKeySlot::Decide);  // a pad's directions come from its stick or hat
        return;
    }
    const int key = TakeCaptureKey();
    if (key == 0) return;
    // Escape would become Up and could never be left: it aborts here as at every other step.
    if (key == kEscapeKey) {
        AbortCapture();
        return;
    }
    // Emptying the whole map lets KeyTaken judge new keys against this capture's bindings alone.
    // Any key but Escape is free for Up, as nothing is bound yet.
    for (int& code : g_Input.keyMap[0]) code = 0;
    g_Input.keyMap[0][kSlot(eKeySlot::Up)] = key;
    g_Input.keyboardEnabled[0] = 1;
    PlayNamedSound(g_SeMenuopen);
    k.Step = 1;
    k.SkipNextKey = 1;
}

// A key bound to a direction or an action (Decide and Cancel may share a key with an action).
bool KeyTaken(int key) {
    // With Z (44) captured for Decide, Z is still accepted for Magic, but then refused for Jump,
    // since Magic now holds it.
    for (int slot = 0; slot < kRowCount; ++slot) {
        if (slot == kSlot(eKeySlot::Decide) || slot == kSlot(eKeySlot::Cancel)) continue;
        if (g_Input.keyMap[0][slot] == key) return true;
    }
    return false;
}

// Binds at most one key per frame. A refused key changes no binding, so the same prompt waits on;
// an accepted one raises Step, and after the last row UpdateKeyConfig ends the capture.
void CaptureKeyRow() {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    const int key = TakeCaptureKey();
    if (key == 0) return;
    if (key == kEscapeKey) {
        AbortCapture();
        return;
    }
    if (KeyTaken(key)) return;
    g_Input.keyMap[0][KeyConfigRowToSlot(k.Step)] = key;
    PlayNamedSound(g_SeMenuopen);
    ++k.Step;
    k.SkipNextKey = 1;
}

void CapturePadRow(const bool padActive[kMaxPads]) {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    const int pad = g_Input.playerPad[0];
    // A new press is needed for each row: the pad must have been idle in the last frame. If
    // several buttons are down, the lowest-numbered free one is taken.
    if (pad >= 0 && pad < kMaxPads && padActive[pad] && !k.PadWasActive[pad]) {
        for (int button = 0; button < kPadButtonCount; ++button) {
            if (!IsPadButtonDown(0, button)) continue;
            bool taken = false;
            // Only Magic to Menu are compared, so Decide and Cancel may share a button with an
            // action. The loop relies on these slots being numbered in one run.
            for (int slot = kSlot(eKeySlot::Magic); slot <= kSlot(eKeySlot::Menu); ++slot)
                taken = taken || g_Input.padMap[0][slot] == button;
            if (taken) continue;
            g_Input.padMap[0][KeyConfigRowToSlot(k.Step)] = button;
            ++k.Step;
            k.PadWasActive[pad] = 1;
            PlayNamedSound(g_SeMenuopen);
            break;
        }
        // A stick or hat alone, or only buttons already taken: the row waits for another press.
    }
    // Looks at the key state itself, since the capture of a pad row does not take keys from the
    // queue. It comes after the binding, so Escape in the same frame still throws the capture
    // away.
    if (g_Input.keys[kEscapeKey]) AbortCapture();
}

}  // namespace

// Leaves player 1 with the defaults, on pad 0 and the keyboard, and switches the other players'
// devices off. It is also the base that LoadKeyMap starts from.
void ResetKeyMap() {
    for (int p = 1; p < kInputPlayers; ++p) {
        g_Input.playerPad[p] = -1;
        g_Input.keyboardEnabled[p] = 0;
    }
    for (int row = 0; row < kBindingRows; ++row) {
        g_Input.padMap[0][row] = kNoPadButton;
        g_Input.keyMap[0][row] = 0;
    }
    for (const stPadEntry& e : kPadEntries) g_Input.padMap[0][kSlot(e.slot)] = e.fallback;
    for (const stPadEntry& e : kKeyEntries) g_Input.keyMap[0][kSlot(e.slot)] = e.fallback;
    g_Input.playerPad[0] = 0;
    g_Input.keyboardEnabled[0] = 1;
    ADVManager::GetInstance().RefreshInputBindings();
}

// Starts from the defaults and lays the file's valid values over them, so a missing or partial
// file still gives a full set of bindings. The result is always true; fileRead tells whether the
// file was read.
bool LoadKeyMap(bool* fileRead) {
    ResetKeyMap();
    const std::string section = "PLAYER1";
    // Read once, never blocking, as a file of the save folder that a save replaces (save_folder.h): a named
    // pipe, a device or a folder under the name reads as no file and is set aside by the next save, and a
    // file the machine would not let the game read is not written over.
    std::vector<uint8_t> bytes;
    std::string error;
    const eSaveFolderRead read = ReadSaveFolderFile(kKeyMapFile, bytes, &error);
    if (read != eSaveFolderRead::Read && read != eSaveFolderRead::Missing) {
        KitLog("keymap: %s not read (%s); the default bindings are used", SaveFilePath(kKeyMapFile).c_str(),
               error.empty() ? "read error" : error.c_str());
    }
    const std::string text(bytes.begin(), bytes.end());
    if (fileRead) *fileRead = read == eSaveFolderRead::Read;
    // Only the pads counted at start (at most four) are read: any other number, a negative one too, gives
    // player 1 no pad.
    const int padNo = os::ReadIniTextInt(text, section, "PADNO", 0);
    const bool readablePad = padNo >= 0 && padNo < g_Input.padCount && padNo < kMaxPads;
    g_Input.playerPad[0] = static_cast<int8_t>(readablePad ? padNo : -1);
    for (const stPadEntry& e : kPadEntries) {
        const int value = os::ReadIniTextInt(text, section, e.key, e.fallback);
        // kNoPadButton is let through because SaveKeyMap writes it for an unbound slot. Other
        // values outside the button range are dropped and the default stays.
        if (value == kNoPadButton || (value >= 0 && value < kPadButtonCount))
            g_Input.padMap[0][kSlot(e.slot)] = value;
    }
    for (const stPadEntry& e : kKeyEntries) {
        const int value = os::ReadIniTextInt(text, section, e.key, e.fallback);
        // KEY_JUMP=300, for example, is ignored and Jump keeps 45.
        if (value >= 0 && value <= 255) g_Input.keyMap[0][kSlot(e.slot)] = value;
    }
    // Code 0 is no key. A file that leaves Decide or Cancel without one would leave the menus for good (the
    // key configuration cannot be reached without Decide), so those two take their default keys back.
    for (const stPadEntry& e : kKeyEntries) {
        if (e.slot != eKeySlot::Decide && e.slot != eKeySlot::Cancel) continue;
        int& key = g_Input.keyMap[0][kSlot(e.slot)];
        if (key != 0) continue;
        KitLog("keymap: KeyMap.ini binds no key to %s; its default key %d is used", e.key, e.fallback);
        key = e.fallback;
    }
    // The keyboard is on after each load, whichever device was captured last.
    g_Input.keyboardEnabled[0] = 1;
    ADVManager::GetInstance().RefreshInputBindings();
    return true;
}

// Writes player 1's live bindings under the names LoadKeyMap looks up, as lines such as
// KEY_JUMP=45. A failed write returns false and leaves the bindings in memory as they are.
bool SaveKeyMap() {
    std::string text = "[PLAYER1]\n";
    auto line = [&text](const char* key, int value) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    };
    line("PADNO", g_Input.playerPad[0]);
    line("KEYBOARD", g_Input.keyboardEnabled[0]);
    for (const stPadEntry& e : kPadEntries) line(e.key, g_Input.padMap[0][kSlot(e.slot)]);
    for (const stPadEntry& e : kKeyEntries) line(e.key, g_Input.keyMap[0][kSlot(e.slot)]);
    // Told as every save file: a failure on the standard error and by the notice on the screen that is up
    // (the key configuration's), another file found under the name kept beside it.
    if (!WriteSaveFolderFile(kKeyMapFile, std::vector<uint8_t>(text.begin(), text.end()))) {
        KitLog("keymap: KeyMap.ini not written; the bindings stay in use");
        return false;
    }
    NoteSaveWritten();
    return true;
}

void InitKeyConfigLayout() {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    for (int row = 0; row < kRowCount; ++row) {
        k.RowPos[row][0] = 530.0f;
        k.RowPos[row][1] = 174.0f + 35.0f * row;
    }
    k.Cursor = k.Step = 0;
    k.Capturing = 0;
    k.ResetState = 0;
    // Pads start as active and one key is skipped, so that input still held or queued on arrival
    // is not taken for a binding.
    for (uint8_t& active : k.PadWasActive) active = 1;
    k.SkipNextKey = 1;
    k.PulseAlpha = 100;
    k.PulseUp = 1;
}

void OpenKeyConfig() {
    g_KeyConfigMenu.Cursor = kTopCapture;
    g_KeyConfigMenu.Capturing = 0;
}

std::u16string GetKeyName(int code) {
    for (const stKeyName& k : kKeyNames) {
        if (k.code == code) return k.name;
    }
    return u"unknown";
}

const char16_t* KeyConfigPrompt(int step) { return step >= 0 && step < kRowCount ? kPrompts[step] : u""; }

// Rows and slots share the numbers 0-11, which KeyTaken also relies on when it walks the slots by
// row count.
int KeyConfigRowToSlot(int row) { return row >= 0 && row < kRowCount ? row : 20; }

void UpdateKeyConfig() {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    bool padActive[kMaxPads];
    for (int pad = 0; pad < kMaxPads; ++pad)
        padActive[pad] = pad < g_Input.padCount && g_Input.padFlags[pad] != 0;

    if (!k.Capturing) {
        if (k.ResetState == 0) {
            UpdateTopMenu();
        } else if (k.ResetState == 1) {
            UpdateResetQuestion();
        } else if (k.ResetState == 2 && ButtonHoldFrames(eKeySlot::Decide) == 2) {
            PlayNamedSound(g_SeTitledecide);
            k.ResetState = 0;
        }
    } else if (k.Step == 0) {
        CaptureDevice(padActive);
    } else if (g_Input.keyboardEnabled[0]) {
        CaptureKeyRow();
    } else {
        CapturePadRow(padActive);
    }
    // Checked after the steps, so the frame that binds the last row also saves. The cursor moves
    // to Back, ready for leaving.
    if (k.Capturing && k.Step >= kRowCount) {
        k.Step = 0;
        k.Capturing = 0;
        k.Cursor = kTopBack;
        SaveKeyMap();
        ADVManager::GetInstance().RefreshInputBindings();
    }
    // Must stay after the capture steps: they compare this frame's pads with the last frame's, and
    // updating earlier would hide each new press.
    for (int pad = 0; pad < kMaxPads; ++pad) k.PadWasActive[pad] = padActive[pad] ? 1 : 0;
}

void DrawKeyConfig() {
    cKeyConfigMenu& k = g_KeyConfigMenu;
    auto draw = [](float sx, float sy, float w, float h, float dx, float dy, int alpha, uint16_t priority) {
        const stRect src{sx, sy, w, h};
        const stRect dst{dx, dy, w, h};
        DrawImageRect(kConfigSheet, &src, &dst, priority, stColor(alpha, 255, 255, 255));
    };
    draw(0, 0, 756, 720, 261, 0, 255, 33249);
    draw(1302, 0, 581, 624, 356, 52, 255, kPriority);
    k.TextAlpha = k.ResetState == 1 ? 20 : 255;
    // The pulse gains 2 a frame up to 254, then falls to 160 and turns again: 47 frames each way.
    // After InitKeyConfigLayout the first rise begins lower, at 100.
    if (k.PulseUp) {
        k.PulseAlpha += 2;
        if (k.PulseAlpha >= 253) k.PulseUp = 0;
    } else {
        k.PulseAlpha -= 2;
        if (k.PulseAlpha <= 160) {
            k.PulseAlpha = 160;
            k.PulseUp = 1;
        }
    }
    if (!k.Capturing && k.ResetState == 0)
        draw(756, 650, 211, 67, 336.0f + 198.0f * k.Cursor, 111, 255, kPriority);

    Vorlen::CFontSprite2D** slot = GetFontSlot(kConfigFont);
    Vorlen::CFontSprite2D* font = slot ? *slot : nullptr;
    const stColor text(k.TextAlpha, 255, 255, 255);
    // During a capture the list shows only the rows already done, and grows with Step.
    const int rows = k.Capturing ? k.Step : kRowCount;
    for (int row = 0; row < rows && row < kRowCount && font; ++row) {
        const int x = static_cast<int>(k.RowPos[row][0]);
        const int y = static_cast<int>(k.RowPos[row][1]) + 10;
        if (g_Input.keyboardEnabled[0]) {
            const std::u16string name = GetKeyName(g_Input.keyMap[0][KeyConfigRowToSlot(row)]);
            int advance = 0;
            font->GetGlyphMetrics(name.c_str(), nullptr, &advance, nullptr);
            // Takes each character to be as wide as the advance, then centres the name in 120
            // pixels: five characters of 12 make 60, so it starts 30 in.
            const int width = static_cast<int>(name.size()) * advance;
            font->DrawString(name.c_str(), x + (120 - width) / 2, y, kPriority, text);
        } else {
            char buffer[16];
            // The first four rows are directions, which have no button of their own, so they show
            // the pad's number.
            if (row < 4) {
                std::snprintf(buffer, sizeof buffer, "PAD %d", g_Input.playerPad[0]);
            } else {
                std::snprintf(buffer, sizeof buffer, "%d", g_Input.padMap[0][KeyConfigRowToSlot(row)]);
            }
            const std::u16string label(buffer, buffer + std::char_traits<char>::length(buffer));
            font->DrawString(label.c_str(), x + (row < 4 ? 50 : 60), y, kPriority, text);
        }
    }
    if (k.Capturing && k.Step >= 0 && k.Step < kRowCount) {
        draw(0, 787, 332, 42, 346, k.RowPos[k.Step][1], k.PulseAlpha, kPriority);
        draw(986, 650, 42, 42, kMarkerPos[k.Step][0], kMarkerPos[k.Step][1], 255, kPriority);
        if (font)
            font->DrawStringProportional(KeyConfigPrompt(k.Step), 415, 640, kPriority, stColor(0xFFFFFFFFu));
    }
    if (k.ResetState == 1 || k.ResetState == 2) {
        draw(1278, 626, 545, 366, 368, 178, 255, kPriority);
        if (k.ResetState == 1) {
            draw(0, 829, 321, 64, 475, 309, 255, kPriority);
            draw(332, 787, 128, 51, 473, 414, 255, kPriority);
            draw(460, 787, 128, 51, 679, 414, 255, kPriority);
            // The plain answers are drawn first and the chosen one again in its highlighted
            // picture at the same place, x 473 or 679 by Step.
            if (k.Step == 0) draw(332, 838, 128, 51, 473, 414, 255, kPriority);
            if (k.Step == 1) draw(460, 838, 128, 51, 679, 414, 255, kPriority);
        } else {
            draw(0, 893, 321, 64, 475, 309, 255, kPriority);
        }
    }
}
