// The talk scenes' logical input layer.
#include "scenario/input_function_layer.h"

#include "engine/input.h"

namespace {

bool Valid(eInputFunction function) {
    const int f = static_cast<int>(function);
    return f >= 0 && f < kInputFunctionCount;
}

// The eKeySlot of the four direction functions (the functions run Up, Down, Right, Left; the slots Up,
// Down, Left, Right).
constexpr eKeySlot kDirectionSlots[4] = {eKeySlot::Up, eKeySlot::Down, eKeySlot::Right, eKeySlot::Left};

}  // namespace

InputFunctionLayer::InputFunctionLayer()
    : States(kInputFunctionCount),
      PadButtons(kInputFunctionCount),
      Keys(kInputFunctionCount),
      Follows(kInputFunctionCount) {}

void InputFunctionLayer::AddPadButton(eInputFunction function, int32_t button) {
    if (Valid(function)) PadButtons[static_cast<int>(function)].push_back(button);
}

void InputFunctionLayer::AddKey(eInputFunction function, int32_t key) {
    if (Valid(function)) Keys[static_cast<int>(function)].push_back(key);
}

void InputFunctionLayer::AddFollow(eInputFunction function, int32_t value) {
    if (Valid(function)) Follows[static_cast<int>(function)].push_back(value);
}

void InputFunctionLayer::ClearPadButtons() {
    for (auto& list : PadButtons) list.clear();
}

void InputFunctionLayer::ClearKeys() {
    for (auto& list : Keys) list.clear();
}

void InputFunctionLayer::ClearFollows() {
    for (auto& list : Follows) list.clear();
}

bool InputFunctionLayer::RawValue(int function, bool upRaw) const {
    for (int32_t button : PadButtons[function])
        if (IsPadButtonDown(0, button)) return true;
    if (function < 4 && (g_Input.players[0].pressed & KeyBit(kDirectionSlots[function])) != 0) return true;
    for (int32_t key : Keys[function])
        if (key >= 0 && key < 256 && g_Input.keys[key] != 0) return true;
    return !Follows[function].empty() && upRaw;
}

void InputFunctionLayer::Update() {
    const bool upRaw = RawValue(static_cast<int>(eInputFunction::Up), false);
    for (int f = 4; f < kInputFunctionCount; ++f) UpdateState(f, RawValue(f, upRaw));
    for (int f = 0; f < 4; ++f) UpdateState(f, RawValue(f, upRaw));
}

void InputFunctionLayer::HoldIntoScene() {
    // The layer runs only while a scene does: between scenes its values are those of the last scene's last
    // frame, and a key that went down since would read Push in the new scene's first frame.
    const bool upRaw = RawValue(static_cast<int>(eInputFunction::Up), false);
    for (int f = 0; f < kInputFunctionCount; ++f) {
        stState& s = States[f];
        const bool on = RawValue(f, upRaw);
        if (!on) {
            s.HoldCount = 0;
        } else if (!s.Current) {
            s.HoldCount = 1;  // as though it went down in this frame: its press and first Repeat are spent
        }
        s.Current = on ? 1 : 0;
    }
}

void InputFunctionLayer::UpdateState(int function, bool on) {
    stState& s = States[function];
    s.Previous = s.Current;
    s.Current = on ? 1 : 0;
    auto bit = [](eInputStateBit b) { return static_cast<uint8_t>(1u << static_cast<int>(b)); };
    uint8_t state = 0;
    if (!s.Previous && !s.Current) state |= bit(eInputStateBit::Idle);
    if (!s.Previous && s.Current) state |= bit(eInputStateBit::Push);
    if (s.Previous && s.Current) state |= bit(eInputStateBit::Hold);
    if (s.Previous && !s.Current) state |= bit(eInputStateBit::Release);
    state |= bit(on ? eInputStateBit::On : eInputStateBit::Off);
    if (on) {
        ++s.HoldCount;  // a byte, as the record keeps it: repeats need delay + interval below 256
        if (s.HoldCount == 1) {
            s.State = state | bit(eInputStateBit::Repeat);
            return;
        }
    } else {
        s.HoldCount = 0;
    }
    if (s.HoldCount > s.RepeatDelay && (s.HoldCount - s.RepeatDelay) % s.RepeatInterval == 0) {
        state |= bit(eInputStateBit::Repeat);
        s.HoldCount = s.RepeatDelay;
    }
    s.State = state;
}

uint8_t InputFunctionLayer::GetState(eInputFunction function) const {
    return Valid(function) ? States[static_cast<int>(function)].State : 0;
}

bool InputFunctionLayer::Test(eInputFunction function, eInputStateBit bit) const {
    return (GetState(function) >> static_cast<int>(bit)) & 1u;
}

void InputFunctionLayer::SetRepeat(eInputFunction function, uint8_t delay, uint8_t interval) {
    if (!Valid(function)) return;
    States[static_cast<int>(function)].RepeatDelay = delay;
    States[static_cast<int>(function)].RepeatInterval = interval ? interval : 1;
}
