// The talk scenes' logical input: thirteen functions, each bound to keyboard keys and pad buttons of
// player one, polled once a frame into edge bits and a key-repeat bit.
#pragma once

#include <cstdint>
#include <vector>

// Index into every table of the input layer.
enum class eInputFunction : int {
    Up = 0,
    Down = 1,
    Right = 2,
    Left = 3,
    Decide = 4,
    Cancel = 5,
    HideWindow = 6,
    Skip = 7,
    SkipAll = 8,
    Spare9 = 9,
    Auto = 10,
    Backlog = 11,
    Reload = 12,
};
constexpr int kInputFunctionCount = 13;

// Bit numbers of a function's state byte.
enum class eInputStateBit : int {
    Idle = 0,     // off in the previous frame and now
    Push = 1,     // off before, on now
    Hold = 2,     // on before and now
    Release = 3,  // on before, off now
    On = 4,
    Off = 5,
    Repeat = 6,  // first frame of a press, then at delay + interval and every interval frames
};

class InputFunctionLayer {
public:
    struct stState {
        uint8_t State = 0;  // eInputStateBit bits
        uint8_t Current = 0;
        uint8_t Previous = 0;
        uint8_t HoldCount = 0;  // frames held, set back to the delay at each repeat after the first
        uint8_t RepeatDelay = 30;
        uint8_t RepeatInterval = 10;
    };

    InputFunctionLayer();
    virtual ~InputFunctionLayer() = default;

    // The Add operations append to the function's list; the Clear operations empty the lists of every
    // function. Pad buttons are player one's pad button indexes (0-19), keys the kit's key codes (0-255).
    // A function with follow entries is also on while Up's raw value is on (the entry values are not read).
    virtual void AddPadButton(eInputFunction function, int32_t button);
    virtual void AddKey(eInputFunction function, int32_t key);
    virtual void AddFollow(eInputFunction function, int32_t value);
    virtual void ClearPadButtons();
    virtual void ClearKeys();
    virtual void ClearFollows();
    // Once a frame, after the program's input poll and before any test: functions 4-12, then Up, Down,
    // Right, Left. Up to Left read player one's pad direction only in the frame it is pressed.
    virtual void Update();
    // A scene is asked for: each function takes what its bindings read now as the value its next update
    // compares with. A key held into the scene (the press that started it, or one held through the start)
    // reads Hold there, neither Push nor the Repeat of a press, and counts as pushed only once it is
    // released and pressed again; held on, it repeats after the delay as any held key. A function off now
    // reads Push at its next press, whatever the layer saw in the last scene.
    virtual void HoldIntoScene();
    virtual uint8_t GetState(eInputFunction function) const;
    virtual bool Test(eInputFunction function, eInputStateBit bit) const;
    // Repeat timing in frames; an interval of 0 is stored as 1.
    virtual void SetRepeat(eInputFunction function, uint8_t delay, uint8_t interval);

    std::vector<stState> States;
    std::vector<std::vector<int32_t>> PadButtons;
    std::vector<std::vector<int32_t>> Keys;
    std::vector<std::vector<int32_t>> Follows;

private:
    bool RawValue(int function, bool upRaw) const;
    void UpdateState(int function, bool on);
};
