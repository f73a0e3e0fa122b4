// The timed switches and their blocks, the colour switches and colour blocks, and the fading block.
#include "game/gimmicks/switches.h"

#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Two switching schemes and one self-running block share this code. A press of a timed switch adds
// to a countdown in g_GameState, writes the switched state into the blocks of its kind and
// rewrites their collision cells; the lit switch then only watches that countdown. A colour switch
// has no countdown and leaves the grid alone: it flips its own state and copies it to its colour
// group. The blocks never look for their switch; they derive IsSolid and their picture from the
// state written into them. The fading block depends on no switch and runs on its own frame count.
constexpr int kSheet = 39;
constexpr int kAppearBlockKind = 129;
constexpr int kHiddenBlockKind = 130;
constexpr int kRollingBallKind = 508;
constexpr int kShotSwitchGap = 25;  // frames between two presses of a shot switch

// The flash of a switched block or colour object at its draw position.
void SwitchFlash(const cEnemyObjectBase& o) {
    SpawnEffect({.x = o.DrawX, .y = o.DrawY, .kind = EffectKind::FlashRing, .angle = 1});
}

// The box around the draw position (the edge against gravity on top).
void BoxAroundDraw(cEnemyObjectBase& o) {
    o.Left = o.DrawX - o.HalfWidth;
    o.Right = o.DrawX + o.HalfWidth;
    o.Top = o.DrawY - o.HalfHeight;
    o.Bottom = o.DrawY + o.HalfHeight;
}

// A rectangle of sheet 39 at the screen position of world point (x, y).
void DrawSheetRect(float x, float y, const stRect& src, float w, float h, uint16_t priority, stColor colour) {
    const float sx = x - g_Camera.X, sy = y - g_Camera.Y;
    if (!OnScreenish(sx, sy)) return;
    const stRect dst{sx, sy, w, h};
    DrawImageRect(kSheet, &src, &dst, priority, colour);
}

// A 40 x 40 block tile of sheet 39 at the object's cell.
void DrawBlockTile(const cEnemyObjectBase& o, float srcX, stColor colour) {
    if (!OnScreenish(o.DrawX, o.DrawY)) return;
    // The centre is cut to a whole pixel before the half tile comes off, so the tile never lands
    // between pixels: a DrawX of 100.7 gives a left edge of 80.
    const float x = static_cast<float>(Trunc(o.DrawX) - 20), y = static_cast<float>(Trunc(o.DrawY) - 20);
    DrawSheetRect(x, y, stRect{srcX, 200, 40, 40}, 40, 40, 40267, colour);
}

// The colour objects' picture: atlas set `set`, frame by colour group and state.
void DrawColorObject(cEnemyObjectBase& o, int set) {
    // The frame is twice the colour plus the state, so colour 1 switched shows frame 3. A colour
    // other than 0, 1 or 2 leaves AnimFrame as it was.
    if (o.Angle == 0.0f) o.AnimFrame = static_cast<uint16_t>(Switched(o));
    if (o.Angle == 1.0f) o.AnimFrame = static_cast<uint16_t>(2 + Switched(o));
    if (o.Angle == 2.0f) o.AnimFrame = static_cast<uint16_t>(4 + Switched(o));
    const stPoint pos{o.DrawX - g_Camera.X, o.DrawY - g_Camera.Y};
    if (!OnScreenish(pos.x, pos.y)) return;
    DrawAtlasSpriteEx(set, o.AnimFrame, &pos, 39767, 0, 0, 0.5f, 0.5f, o.Scale, o.Scale, Tint(o), 0, true, 0,
                      0, 1, 1);
}

// White with the glow's alpha.
stColor GlowColour(int alpha) {
    // The clamp is needed: a switch that went out at 255 and is pressed again starts rising, so
    // its next step gives 260.
    const int a = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    return stColor(a, 255, 255, 255);
}

}  // namespace

// Angle is a colour number here, not a direction, and it is compared exactly, so members must hold
// the very same value.
bool InColorGroup(const cEnemyObjectBase& o, float colour) {
    return (o.Kind == 131 || o.Kind == 151 || o.Kind == 174) && o.Angle == colour;
}

// --- Timed switches -------------------------------------------------------------------------------

void TimedBlockSwitch::CheckCollision() {
    BoxAroundDraw(*this);
    if (!On) {
        HitTestPlayerShots();
        // Any one cause is enough, and the search for a rolling ball is skipped once one is found.
        // Invincible above 0 counts as a press as well.
        bool pressed = GetDistanceToPlayer(false) <= 40 || ShotHit || Invincible > 0;
        auto& objects = cCharacterManagerObj.Objects;
        for (size_t i = 0; i < objects.size() && !pressed; ++i) {
            const cEnemyObjectBase& o = *objects[i];
            pressed = o.Kind == kRollingBallKind && !o.IsDead &&
                      std::hypot(o.DrawX - DrawX, o.DrawY - DrawY) <= 30.0f;
        }
        if (pressed) Press();
    }
    // Not an else branch: Press may have lit the switch just above, and then its first lit frame
    // runs in this same call. Press leaves Frame at 0, the step below makes it 1, and so the start
    // sound and the ring come once per press.
    if (!On) {
        Frame = 0;
        return;
    }
    Frame += 1;
    if (Frame == 1) {
        PlaySound(g_SeSwitchCounton);
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BurstRing});
    }
    // The countdown belongs to the family, so a second switch prolongs the first: with 100 frames
    // left and an Angle of 300 both stay lit for 400. When it runs out, this switch only puts out
    // its own light and does not touch the blocks or the grid.
    const int timer = m_Appearing ? g_GameState.AppearBlockTimer : g_GameState.HiddenBlockTimer;
    if (timer <= 0) {
        PlaySound(g_SeSwitchtimeend);
        Frame = 0;
        On = 0;
    }
    if (Frame % 3 == 0) {
        // A turn is 65536 units and the step is smaller than a turn, so one subtraction is enough:
        // 64000 becomes 68000 and wraps to 2464.
        Angle16 += 4000;
        if (Angle16 >= 65536) Angle16 -= 65536;
        SpawnEffect(
            {.x = DrawX + 5, .y = DrawY + 5, .kind = EffectKind::BlueStar, .speed = 2, .angle = Angle16});
    }
}

void TimedBlockSwitch::Press() {
    // A lit switch must not add its time again, or standing beside it would raise the countdown on
    // every frame.
    if (On) return;
    int& timer = m_Appearing ? g_GameState.AppearBlockTimer : g_GameState.HiddenBlockTimer;
    // Added to what is left, not set, and cut to whole frames: 100 left plus an Angle of 299.5
    // gives 399.
    timer = Trunc(static_cast<double>(timer) + static_cast<double>(Angle));
    GlowDirection = 1;
    On = 1;
    Frame = 0;
    const int kind = m_Appearing ? kAppearBlockKind : kHiddenBlockKind;
    const eGridCell cell = m_Appearing ? eGridCell::Solid : eGridCell::Empty;
    for (const auto& o : cCharacterManagerObj.Objects) {
        // Blocks switched by an earlier press are written again with the same values, which
        // changes nothing but gives them another flash.
        if (o->Kind != kind) continue;
        Switched(*o) = 1;
        g_GameState.SetGridCell(BlockGridCell(o->DrawX), BlockGridCell(o->DrawY), cell);
        SwitchFlash(*o);
    }
    // Runs once after the loop, when all the cells hold their new value; inside it, edges would be
    // worked out from a half-changed grid.
    cCharacterManagerObj.UpdateMapHitObjectEdges();
}

// Called from Draw, so the glow moves only while the lit switch is drawn. It climbs from 0 to 255
// the first time, then swings between 80 and 255 in steps of 5, 35 steps each way. GlowAlpha is
// kept when the switch goes out, and the next press resumes from there, rising.
void TimedBlockSwitch::StepGlow() {
    if (GlowDirection == 1) {
        GlowAlpha += 5;
        if (GlowAlpha >= 255) GlowDirection = 0;
    } else {
        GlowAlpha -= 5;
        if (GlowAlpha <= 80) GlowDirection = 1;
    }
    if (AnimCounter % 2 == 0) {
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::VariantParticle,
                     .speed = 3,
                     .angle = RandomAngle(),
                     .sprite = 2});
    }
}

AppearBlockSwitch::AppearBlockSwitch() : TimedBlockSwitch(true) { ApplyAppearBlockSwitchRow(*this); }

void AppearBlockSwitch::Draw() {
    const float x = static_cast<float>(Trunc(DrawX - 28)), y = static_cast<float>(Trunc(DrawY - 39));
    DrawSheetRect(x, y, stRect{1000, 200, 57, 62}, 57, 62, 40267, stColor(0xFFFFFFFFu));
    if (!On) return;
    StepGlow();
    DrawSheetRect(x, y, stRect{1057, 200, 57, 62}, 57, 62, 40267, GlowColour(GlowAlpha));
}

HiddenBlockSwitch::HiddenBlockSwitch() : TimedBlockSwitch(false) { ApplyHiddenBlockSwitchRow(*this); }

void HiddenBlockSwitch::Draw() {
    const float x = static_cast<float>(Trunc(DrawX - 28)), y = static_cast<float>(Trunc(DrawY - 39));
    if (!On) {
        DrawSheetRect(x, y, stRect{1114, 200, 57, 62}, 57, 62, 40267, stColor(0xFFFFFFFFu));
        return;
    }
    DrawSheetRect(x, y, stRect{1171, 200, 57, 62}, 57, 62, 40267, stColor(0xFFFFFFFFu));
    StepGlow();
    DrawSheetRect(x, y, stRect{1171, 200, 57, 62}, 57, 62, 40267, GlowColour(GlowAlpha));
}

// --- Blocks of the timed switches -----------------------------------------------------------------

AppearBlock::AppearBlock() { ApplyAppearBlockRow(*this); }

void AppearBlock::CheckCollision() {
    // Only the exact value 1 makes this block solid, while HiddenBlock needs exactly 0; with some
    // other state both would be passable.
    IsSolid = Switched(*this) == 1 ? 1 : 0;
    RefreshHitBox();
}

void AppearBlock::Draw() {
    DrawBlockTile(*this, 160, Switched(*this) == 1 ? stColor(0xFFFFFFFFu) : stColor(0x50C8C8C8u));
}

HiddenBlock::HiddenBlock() { ApplyHiddenBlockRow(*this); }

void HiddenBlock::CheckCollision() { IsSolid = Switched(*this) == 0 ? 1 : 0; }

void HiddenBlock::Draw() {
    // Repeats the rule of CheckCollision, so a press that comes after this block's own check
    // already counts when it is drawn.
    IsSolid = Switched(*this) == 0 ? 1 : 0;
    DrawBlockTile(*this, 200, Switched(*this) == 0 ? stColor(0xFFFFFFFFu) : stColor(0x50FFFFFFu));
}

// --- Colour switches and blocks -------------------------------------------------------------------

void PressColorSwitch(cEnemyObjectBase& colourSwitch) {
    Switched(colourSwitch) = 1 - Switched(colourSwitch);
    PlaySound(g_SeSwitchCounton);
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (!InColorGroup(*o, colourSwitch.Angle)) continue;
        SwitchFlash(*o);
        // Members copy the switch's state instead of flipping their own, which brings one that was
        // out of step back into line: when the switch goes from 0 to 1, a block already at 1 stays
        // at 1.
        Switched(*o) = Switched(colourSwitch);
    }
}

ColorSwitch::ColorSwitch() {
    ApplyColorSwitchRow(*this);
    SafeGround = 1;
}

void ColorSwitch::CheckCollision() {
    RefreshHitBox();
    const cPlayer& p = g_Player;
    // Her feet must be within 1 px of the top edge (199 to 201 for a Top of 200), her box must
    // overlap sideways by more than a shared edge, and she must be on the ground, so brushing past
    // in the air does not press.
    const bool standing = p.BoxBottom >= Top - 1 && p.BoxBottom <= Top + 1 && p.BoxRight > Left &&
                          Right > p.BoxLeft && p.OnGround == 1;
    if (!standing) {
        Held = 0;
        return;
    }
    // Held lets one landing press once. It is cleared on the first frame she is not standing here,
    // so a jump on the spot arms the switch again.
    if (Held == 0) {
        Held = 1;
        PressColorSwitch(*this);
    }
}

void ColorSwitch::Draw() { DrawColorObject(*this, 168); }

ColorSwitch_Shot::ColorSwitch_Shot() { ApplyColorSwitch_ShotRow(*this); }

void ColorSwitch_Shot::CheckCollision() {
    RefreshHitBox();
    HitTestPlayerShots();
    // A hit while Frame is below 25 presses nothing. Only a real press resets Frame, so ignored
    // hits do not lengthen the gap.
    if (ShotHit && Frame >= kShotSwitchGap) {
        Frame = 0;
        PressColorSwitch(*this);
    }
}

void ColorSwitch_Shot::Draw() { DrawColorObject(*this, 169); }

ColorBlock::ColorBlock() { ApplyColorBlockRow(*this); }

void ColorBlock::CheckCollision() { IsSolid = Switched(*this) != 0 ? 1 : 0; }

void ColorBlock::Draw() { DrawColorObject(*this, 170); }

// --- TimeChangeBlock ------------------------------------------------------------------------------

TimeChangeBlock::TimeChangeBlock() { ApplyTimeChangeBlockRow(*this); }

void TimeChangeBlock::Act() {
    // Stops at the largest int, since a further step would overflow. A positive starting count
    // shortens only the first phase, because later phases start from 0.
    if (PhaseFrames() < INT32_MAX) PhaseFrames() += 1;  // the stage sets the starting count
    if (FadingIn() == 0) {
        // Alpha moves 10 a frame whatever the phase length, and the limits below hold it at 10 or
        // 255 until the phase ends. A phase too short for the whole way turns round midway.
        Alpha -= 10;
        if (static_cast<float>(PhaseFrames()) >= Angle) {
            FadingIn() = 1;
            PhaseFrames() = 0;
        }
    } else if (FadingIn() == 1) {
        Alpha += 10;
        if (static_cast<float>(PhaseFrames()) >= InFrames()) {
            FadingIn() = 0;
            PhaseFrames() = 0;
        }
    }
    if (Alpha < 10) Alpha = 10;
    if (Alpha > 255) Alpha = 255;
    // Solidity follows the visible fade, not the phase: going out from 255 the block is still
    // solid at 105 after 15 frames and passable at 95 on the next, while coming in from 10 it
    // turns solid after 9.
    IsSolid = Alpha >= 100 ? 1 : 0;
    RefreshHitBox();
}

void TimeChangeBlock::Draw() {
    const stPoint pos{DrawX - 20 - g_Camera.X, DrawY - 20 - g_Camera.Y};
    if (!OnScreenish(pos.x, pos.y)) return;
    const stColor colour(static_cast<uint8_t>(Alpha), static_cast<uint8_t>(Color[1]),
                         static_cast<uint8_t>(Color[2]), static_cast<uint8_t>(Color[3]));
    DrawAtlasSpriteEx(163, 1, &pos, 39767, 0, 0, 0.5f, 0.5f, 1, 1, colour, 0, false, 0, 0, 1, 1);
}
