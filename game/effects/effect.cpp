// One pooled visual effect: alpha steps, the end of an effect and its per-frame step, which hands on to the
// kinds' steps.
#include "game/effects/effect.h"

#include <cstdint>

int WrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

void cEffect::AddAlpha(int delta) {
    const int64_t sum = int64_t{Alpha} + delta;  // a script's alpha and step may both be near the int limits
    Alpha = sum >= 255 ? 255 : sum <= 0 ? 0 : static_cast<int32_t>(sum);
}

void cEffect::Clear() {
    Active = 0;
    Keep = 0;
    Kind = 0;
}

void cEffect::UpdateAndDraw() {
    Frame = WrapAdd(Frame, 1);
    if (Kind < 1 || Kind > 300) return;
    if (!RunImageEffectKind(*this)) RunAtlasEffectKind(*this);
}
