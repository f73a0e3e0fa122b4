// The sign posts: the hop of the icon, the box's fade by the heroine's distance, and the box, post, icon and
// text.
#include "game/gimmicks/hint_signs.h"

#include <algorithm>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_parts.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/stage/talk_texts.h"
#include "game/state/game_state.h"

namespace {

constexpr int kBoxSet = 44;
constexpr int kPostSet = 38;
constexpr int kIconSet = 166;
constexpr uint16_t kPostPriority = 40269;
constexpr int kOpenSoundCooldown = 53;  // shared with the balloons' opening sound
constexpr int kOpenSoundGap = 6;        // frames
constexpr int kTextFontSlot = 0;

void DrawRect(int set, float sx, float sy, float sw, float sh, float x, float y, float w, float h,
              uint16_t priority, stColor colour) {
    stRect src, dst;
    src.Set(sx, sy, sw, sh);
    dst.Set(x, y, w, h);
    DrawImageRect(set, &src, &dst, priority, colour);
}

}  // namespace

// Besides the distance test this carries the sign's whole update: the hop, opening and closing,
// and the fade. Draw just reads BobOffset and Alpha, apart from its cap in the config screen.
void cSignPost::CheckCollision() {
    if (++Tick > 100000) Tick = 0;
    // A small hop every 150 frames.
    if (Tick % 150 == 0 && BobOffset == 0) BobSpeed = -1.2f;
    if (BobSpeed < 2.0f) BobSpeed += 0.1f;
    BobOffset += BobSpeed;
    if (BobOffset >= 0) BobOffset = 0;

    const float reach = static_cast<float>(g_Player.HitRadius) + Radius;
    const float d = GetDistanceToPlayer(true);
    // Open turns the distance into two single events, so the sound and the ring come once on
    // entering, not on each frame she stays.
    if (!Open && d <= reach) {
        Open = 1;
        PlaySoundCooled(g_SeUIConfirmMajor, kOpenSoundCooldown, kOpenSoundGap);
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::SmallRing});
    } else if (Open && d > reach) {
        Open = 0;
    }
    if (Open) {
        // At Frame 0 nothing is added, so the fade starts one count after opening and needs 13
        // steps from 0 to 255. Holding Frame at 50 keeps it from growing while the box stays open.
        if (Frame >= 50) {
            Alpha += 20;
            Frame = 50;
        } else if (Frame >= 1) {
            Alpha += 20;
        }
    } else {
        Alpha -= 30;
        // Closing from 255, Alpha falls to 45 on the seventh step, and then Frame restarts. If she
        // comes back earlier, Frame is still above 0 and the fade-in resumes at once.
        if (Alpha <= 60) Frame = 0;
    }
    // The steps overshoot at both ends, and a closed sign goes on subtracting, so the value is
    // brought back into the range a colour channel can hold.
    Alpha = std::clamp(Alpha, 0, 255);
    Frame = std::max(Frame, 0);
}

void cSignPost::Draw() {
    if (!Shown()) return;
    // The cap is written to the member itself, so after the config screen an open box brightens
    // again from 60 instead of jumping back to full.
    if (g_GameState.SubState == eGameSubState::Config && Alpha > 60) Alpha = 60;

    // The box, centred over the sign but kept off the left 250 pixels and the top edge.
    BoxX = DrawX - 252 - g_Camera.X;
    if (BoxX <= 250) BoxX = 250;
    BoxY = DrawY - 403 - g_Camera.Y;
    if (BoxY <= 0) BoxY = 0;
    const stColor boxColour(Alpha, 255, 255, 255);
    // The box is cut into three: fixed ends of 201 and 205 pixels (406 together) and a 98-pixel
    // middle stretched to fill the rest. At the default width of 504 the middle is exactly 98 and
    // nothing is stretched. BoxWidth must not go below 406.
    const float middle = BoxWidth - 406;
    DrawRect(kBoxSet, 1025, 575, 201, 306, BoxX, BoxY, 201, 306, Priority(), boxColour);
    DrawRect(kBoxSet, 1226, 575, 98, 306, BoxX + 201, BoxY, middle, 306, Priority(), boxColour);
    DrawRect(kBoxSet, 1324, 575, 205, 306, BoxX + 201 + middle, BoxY, 205, 306, Priority(), boxColour);

    const stColor neutral(255, 64, 64, 64);
    // Angle picks the post's picture, not a rotation: 2 cuts the cell at x 100. Post and icon use
    // an opaque colour, so they stay visible while box and text are faded out.
    DrawRect(kPostSet, Angle * 50, 346, 50, 54, WholePixel(DrawX) - 25 - g_Camera.X,
             WholePixel(DrawY) - 32 - g_Camera.Y, 50, 54, kPostPriority, neutral);

    // Steps through four pictures, 0 to 3, to which IconBase is added, so the hint sign shows
    // entries 5 to 8. IconPeriod must not be 0, as it is the divisor.
    if (AnimCounter % IconPeriod() == 0) AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % 4);
    const stPoint icon{DrawX - g_Camera.X, DrawY - 45 + BobOffset - g_Camera.Y};
    DrawAtlasSpriteEx(kIconSet, static_cast<uint32_t>(AnimFrame + IconBase()), &icon, Priority(), 0, 0, 0.5f,
                      0.5f, Scale, Scale, neutral, 0, true, 0, 0, 1, 1);

    if (const char16_t* text = Text()) {
        // A sign past 2^31 pixels puts its box there too: the text's whole pixels saturate (off the screen).
        DrawFontText(kTextFontSlot, text, Trunc(BoxX + 50), ClampToInt(int64_t{Trunc(BoxY)} + TextY()),
                     TextPriority(), stColor(Alpha, 255, 255, 255));
    }
}

Tutorialobj::Tutorialobj() { ApplyTutorialobjRow(*this); }

const char16_t* Tutorialobj::Text() const { return TutorialText(Topic()); }

SecretMoonHintobj::SecretMoonHintobj() { ApplySecretMoonHintobjRow(*this); }

bool SecretMoonHintobj::Shown() const {
    const int world = g_StageSelect.World;
    // The range is checked before it is used as an index: worlds 1 to 6 read items 68 to 73 of the
    // current slot.
    if (world < 1 || world > 6) return false;
    return g_SaveData.OwnedItems[g_SaveData.CurrentSlot()][67 + world] >= 1;
}

void SecretMoonHintobj::CheckCollision() {
    // A hidden sign skips the update altogether, so it neither opens nor plays its sound, and its
    // Tick and Alpha stand still.
    if (Shown()) cSignPost::CheckCollision();
}

const char16_t* SecretMoonHintobj::Text() const {
    return HintText(g_StageSelect.World, g_StageSelect.Stage, SignNumber());
}
