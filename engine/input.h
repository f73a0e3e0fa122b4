// Input: keyboard, pads and mouse read once per frame into the one block g_Input, as per-player words
// of the twelve logical buttons and their edge masks, through key and pad bindings for four players.
#pragma once

#include <cstdint>

// The logical buttons, also the bit numbers of the input words and the rows of the binding tables.
// Rows 12-19 exist in the tables and give bits 12-19 of the words; no logical button uses them.
enum class eKeySlot : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Decide = 4,
    Cancel = 5,
    Magic = 6,
    Jump = 7,
    Walk = 8,
    Change = 9,
    Release = 10,
    Menu = 11,
};
constexpr int kKeySlotCount = 12;
// Bit of a logical button in the input words and edge masks.
constexpr uint32_t KeyBit(eKeySlot slot) { return 1u << static_cast<int>(slot); }

constexpr int kInputPlayers = 4;
constexpr int kBindingRows = 20;
constexpr int kMaxPads = 4;          // the per-pad fields hold the kit's pads 1-4
constexpr int kPadButtonCount = 20;  // device-independent pad button indexes 0-19
constexpr int kNoPadButton = 255;    // pad map entry: nothing bound

// Kit direction bits of a pad, and the trigger bits the game adds for XInput-style pads.
constexpr int kPadDown = 1;
constexpr int kPadLeft = 2;
constexpr int kPadRight = 4;
constexpr int kPadUp = 8;
constexpr int kPadLeftTrigger = 0x4000;   // kit button 11
constexpr int kPadRightTrigger = 0x8000;  // kit button 12
// XInput trigger travel (of 255) from which a trigger counts as pressed.
constexpr int kTriggerThreshold = 30;

// Edge masks of one player for this frame (bits = eKeySlot).
struct stPadMasks {
    uint32_t idle = 0;      // up now and before
    uint32_t pressed = 0;   // down now, up before
    uint32_t held = 0;      // down now and before
    uint32_t released = 0;  // up now, down before
};

enum class eMouseButtonState : int { Up = 0, Released = 1, Pressed = 2, Held = 3 };

struct stMouseState {
    int x = 0, y = 0;                                    // window pixels
    int wheel = 0;                                       // notches since the last frame
    int dx = 0, dy = 0;                                  // movement since the last frame, pixels
    uint8_t left = 0, right = 0, middle = 0;             // down now
    int leftState = 0, rightState = 0, middleState = 0;  // eMouseButtonState
};

struct stInputState {
    uint8_t keys[256];                       // kit key codes down this frame (non-zero = down)
    uint8_t previousKeys[256];               // the same for the previous frame
    int newKeyCursor;                        // read position in newKeys, 0 every frame; consumers advance it
    int padFlags[kMaxPads];                  // per pad, kit input bits after trigger and direction processing
    uint8_t keyboardEnabled[kInputPlayers];  // per player, whether the keyboard feeds the player
    uint8_t newKeys[256];                    // key codes that went down this frame, in code order
    stPadMasks players[kInputPlayers];       // per player, the edge masks of this frame
    int padMap[kInputPlayers][kBindingRows];  // pad button index 0-19, or 255 for none
    int keyMap[kInputPlayers][kBindingRows];  // kit key code, or 0 for none
    uint32_t current[kInputPlayers];          // per player, the logical-button word of this frame
    int padCount;                             // pads read at start, at most kMaxPads
    int newKeyCount;                          // entries in newKeys
    stMouseState mouse;
    uint32_t previous[kInputPlayers];  // per player, the word of the previous frame
    int8_t playerPad[kInputPlayers];   // per player, the pad index (0-based) used; negative = none
};

extern stInputState g_Input;
// Per player, the 16-bit angle of the held direction buttons this frame (0 right, 0x4000 up, 0x8000
// left, 0xC000 down; diagonals come from the arctangent table: 0x1FFF, 0x6001, 0x9FFF, 0xE001), or -1.
extern int g_InputDirection[kInputPlayers];
// Per pad, the kit input bit of each pad button index 0-19 (0 = the pad has no such button).
extern int g_PadButtonTables[kMaxPads][kPadButtonCount];
// Per logical button of player 1, consecutive frames the button was down in this frame and the one
// before: a fresh press reads 0 in its first frame and 1 in its second. The main loop counts them once per
// frame, after the input update.
extern int g_ButtonHoldFrames[kKeySlotCount];
// The three readings of a counter of g_ButtonHoldFrames that the game asks: the counter itself, the press
// (the counter reads 1, the second frame of a press) and held (1 or more; a negative counter, as a ladder
// drop leaves for the direction it dropped with, reads as not held).
int ButtonHoldFrames(eKeySlot key);
bool ButtonPressed(eKeySlot key);
bool ButtonHeld(eKeySlot key);
// A scene that hands over on the frame a button goes down (read from the pressed mask, a frame before the
// counter reads 1) must not leave that press to the next scene. Every button of player 1 pressed in this
// frame reads held and not pressed from here until it is released, so the next scene takes it only once it
// is pressed again: its counter, 0, is set to 2 (1 would read pressed for the rest of this frame) and counts
// on from there, two frames ahead of the hold. The buttons held from before need nothing: their counters
// are past 1 from the next frame on.
void HoldButtonsIntoScene();

// Pad layouts: kit button numbers by pad button index (0 = none).
enum class ePadLayout : int { Generic = 0, XInput = 1, DualShock4 = 2 };
// The kit button number of pad button index (0-19) in layout; 0 when none or out of range.
int GetPadLayoutButton(ePadLayout layout, int index);
// The layout BuildPadButtonTables chose for pad (0-based), Generic for pads that are not there.
ePadLayout GetPadLayout(int pad);

// Once at start, after the kit: pad dead zones 1/3, the default bindings of all four players, the pad
// count (clamped to four) and the pad button tables.
void InitInput();
// Chooses each connected pad's layout (XInput, DualShock 4 or generic) and fills g_PadButtonTables.
void BuildPadButtonTables();
// Once per frame at the end of the frame pump: mouse, keyboard, pads, the players' words, the
// opposite-direction rule, the direction angles, the edge masks and the new keys.
void UpdateInput();
// Whether binding row (0-19) of player (0-3) is active in a pad's input bits. Rows 0-3 are also active
// through the direction bits (Up 8, Down 1, Left 2, Right 4).
bool IsPadButtonActive(int padFlags, int player, int row);
// Whether pad button index padButton (0-19) of player's pad is down this frame.
bool IsPadButtonDown(int player, int padButton);

// The name of a logical button ("Up", "Decide", ...), or "" for other numbers.
const char* GetKeySlotName(int slot);
