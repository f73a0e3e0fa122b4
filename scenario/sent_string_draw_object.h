// The message being spoken: a string of characters that appear one after another, with longer waits
// after pause marks, and that reports how long it keeps the talk screen busy.
#pragma once

#include "scenario/message_build.h"
#include "scenario/message_setting.h"
#include "scenario/message_structure.h"
#include "scenario/string_draw_object.h"

class SentStringDrawObject : public StringDrawObject {
public:
    // `setting` must outlive the drawable (it is the scenario layer's own).
    SentStringDrawObject(const CADVPoint& pos, const stMessageSetting* setting);
    // Lays `message` out from the base position, every child hidden until its reveal frame, starting
    // in `colour`. `minFrames` bounds Remaining from below. outSize (when given) = (0, 0, width of the
    // last line, fontSize + rubyFontSize). Throws what the elements throw (a missing icon handler).
    void Build(const MessageStructureList& message, DrawFunctionLayer* layers, uint32_t colour,
               int32_t minFrames, const CADVRect* clip, CADVRect* outSize);
    // As a group, plus: finish reveals everything at once and ends the busy time; otherwise Remaining
    // counts down (cut to 0 below endWait when automatic mode is off).
    void Update(bool finish) override;

    int32_t Remaining = 0;  // while building: next reveal frame; afterwards: busy frames left
    int32_t MinFrames = 0;  // frames the message shows at least (voice length + voiceWait, or 0)
    const stMessageSetting* Setting = nullptr;

private:
    // Hides `object` until frame Remaining and appends it; returns its wait.
    int32_t Schedule(eMessageType type, const char* bytes, std::shared_ptr<IDrawObject>& object);
    bool m_previousWasMark = false;
};
