// Typewriter reveal: each child gets "fully transparent from frame 0, opaque from its reveal frame";
// of a run of pause marks only the last one waits the long pause.
#include "scenario/sent_string_draw_object.h"

#include "scenario/draw_effect.h"
#include "scenario/text_draw_object.h"

namespace {

// Spaces out the elements of a spoken message in time, then counts down how long it keeps the
// screen busy. Build sends each laid-out element through Schedule, which hides it with HideUntil
// up to frame Remaining and then advances Remaining by the element's wait. Update reuses Remaining
// as the countdown, so Build has to finish first.
void HideUntil(IDrawObject& object, int32_t frame) {
    DrawEffect effect(2);
    effect.alpha(0, 0, -255, 0);
    effect.alpha(static_cast<uint32_t>(frame), 0, 255, 0);
    object.SetDrawEffect(effect);
}

}  // namespace

SentStringDrawObject::SentStringDrawObject(const CADVPoint& pos, const stMessageSetting* setting)
    : StringDrawObject(pos), Setting(setting) {}

void SentStringDrawObject::Build(const MessageStructureList& message, DrawFunctionLayer* layers,
                                 uint32_t colour, int32_t minFrames, const CADVRect* clip,
                                 CADVRect* outSize) {
    MinFrames = minFrames;
    Remaining = Setting->charWait;  // the first character shows in frame charWait, not 0
    m_previousWasMark = false;
    int32_t lastWait = 0;
    const MessageBuildCallback emit = [&](eMessageType type, const char* bytes, int32_t,
                                          std::shared_ptr<IDrawObject>& object) {
        const int32_t wait = Schedule(type, bytes, object);
        if (wait != 0) lastWait = wait;
    };
    BuildMessage(message, layers, *Setting, Base.p, colour, Children, emit, clip, outSize);
    // Swaps the wait after the last timed element for endWait. With charWait 3 and endWait 30, two
    // letters show at frames 3 and 6 and leave 9, so 9 - 3 + 30 = 36, which is 30 frames past the
    // last letter.
    Remaining = Remaining - lastWait + Setting->endWait;
    if (Remaining < MinFrames) Remaining = MinFrames;
}

int32_t SentStringDrawObject::Schedule(eMessageType type, const char* bytes,
                                       std::shared_ptr<IDrawObject>& object) {
    int32_t wait = 0;
    bool mark = false;
    if (type == eMessageType::Text) {
        mark = bytes != nullptr && IsMessageMark(bytes, g_PauseMarks);
        wait = mark ? Setting->markWait : Setting->charWait;
    } else if (type == eMessageType::Icon) {
        wait = Setting->charWait;
    }
    // With charWait 3 and markWait 20, marks due at 6 and 26 become 6 and 9: 26 - 20 gives back
    // the first mark's frame, and adding 3 gives the second's.
    if (m_previousWasMark && mark) {
        // The previous mark is no longer the last of the run: it waits charWait instead.
        for (auto it = Children.rbegin(); it != Children.rend(); ++it) {
            if (dynamic_cast<TextDrawObject*>(it->get()) == nullptr) continue;
            Remaining -= Setting->markWait;
            HideUntil(**it, Remaining);
            Remaining += Setting->charWait;
            break;
        }
    }
    HideUntil(*object, Remaining);
    Remaining += wait;
    m_previousWasMark = mark;
    Children.push_back(object);
    return wait;
}

void SentStringDrawObject::Update(bool finish) {
    if (finish) {
        for (auto& child : Children)
            if (child) child->Finalize = true;
        Finalize = true;
    } else if (Count == EndFrame) {
        Finalize = true;
    }
    ApplyEffects(Count);
    ++Count;
    if (DeleteCountdown > 0 && --DeleteCountdown == 0) Deleted = true;
    if (Remaining > 0) {
        if (finish) {
            Remaining = 0;
        } else {
            --Remaining;
            // In manual mode the endWait tail is skipped: with endWait 30, the step from 30 to 29
            // goes straight to 0.
            if (!Setting->autoMode && Remaining < Setting->endWait) Remaining = 0;
        }
    }
}
