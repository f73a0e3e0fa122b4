// Area objects: the timed spikes' cycle and side tests, the death field's sweep through objects and
// chips, the wall panel, the speed field's push and pull and the darkness.
#include "game/gimmicks/fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kTurnSteps = 9;  // frames the spikes take to come out or go in
constexpr int kDeathFieldKind = 38;
constexpr int kGreenWizardKind = 31;
constexpr int kFieldLife = 1200;

}  // namespace

// --- TogeFloor_Time ---------------------------------------------------------------------------------

TogeFloor_Time::TogeFloor_Time() { ApplyTogeFloor_TimeRow(*this); }

// The cycle runs retracted, coming out, out, going in. The count goes up before the tests and
// restarts at 0 on a change, so a phase of 30 frames ends on the 30th pass after it began.
void TogeFloor_Time::Act() {
    CountUp(PhaseFrames());
    // The count is put back to -1 on each pass so that the kOut test below, -1 >= 0, stays false;
    // a count of 0 would send permanent spikes in.
    if (Angle == 0 && OutFrames() == 0) {
        Phase = kOut;
        PhaseFrames() = -1;
    }
    const auto next = [this](ePhase phase) {
        Phase = phase;
        PhaseFrames() = 0;
        AnimCounter = 0;
    };
    switch (Phase) {
        case kRetracted:
            // Angle is a number of frames here, not a direction. At 0 with a non-zero OutFrames
            // the spikes come out again on the first pass after going in.
            if (static_cast<float>(PhaseFrames()) >= Angle) {
                next(kComingOut);
                SpawnEffect({.x = DrawX,
                             .y = DrawY,
                             .kind = EffectKind::GlowRing,
                             .sprite = 3,
                             .alpha = 200,
                             .alphaStep = -5,
                             .scale = 0.1f,
                             .scaleStep = 0.06f,
                             .life = 40});
            }
            break;
        case kComingOut:
            if (PhaseFrames() >= kTurnSteps) next(kOut);
            break;
        case kOut:
            if (static_cast<float>(PhaseFrames()) >= OutFrames()) next(kGoingIn);
            break;
        default:
            if (PhaseFrames() >= kTurnSteps) next(kRetracted);
            break;
    }
}

// Only the kOut phase hurts, so the spikes do no harm while they are sliding. A hit needs overlap
// along the surface and her near edge inside a 10 px band.
void TogeFloor_Time::CheckCollision() {
    if (Phase != kOut) return;
    cPlayer& p = g_Player;
    bool hit = false;
    // Her box is narrowed by 3 px a side for floor and ceiling spikes, so grazing a corner with
    // less than 3 px of overlap costs nothing. The wall test has no such margin.
    const bool acrossX = Right >= p.BoxLeft + 3 && Left <= p.BoxRight - 3;
    const bool acrossY = p.BoxBottom >= Top && Bottom >= p.BoxTop;
    switch (Side()) {
        case 8:
            // With Top at 400 her feet must lie between 430 and 440; the other sides mirror this
            // band.
            hit = acrossX && Within(p.BoxBottom, Top + 30, Top + 40);
            break;
        case 2:
            hit = acrossX && Within(p.BoxTop, Bottom - 40, Bottom - 30);
            break;
        case 4:
            hit = acrossY && Within(p.BoxRight, Left + 30, Left + 40);
            break;
        case 6:
            hit = acrossY && Within(p.BoxLeft, Right - 40, Right - 30);
            break;
        default:
            break;  // Param 0 is drawn like 8 but never hurts
    }
    if (hit) p.TakeHit(1);
}

void TogeFloor_Time::Draw() {
    int frame = 0;
    switch (Phase) {
        case kComingOut:
            frame = PhaseFrames() / 3;
            break;
        case kOut:
            frame = 3;
            break;
        case kGoingIn:
            // Runs the coming-out frames backwards: counts 0-2 give 3, 3-5 give 2, 6-8 give 1, and
            // the phase ends at 9.
            frame = 3 - PhaseFrames() / 3;
            break;
        default:
            break;
    }
    // Keeps the frame a valid index into the four entries of kRise.
    frame = std::clamp(frame, 0, 3);
    AnimFrame = static_cast<uint16_t>(frame);
    // Angles are in 65536ths of a turn: 32768 turns the floor sprite over for the ceiling, 16384
    // and 49152 lay it on its side for the walls.
    int angle = 0;
    float dx = 0, dy = 0;
    switch (Side()) {
        case 2:
            angle = 32768, dy = -20;
            break;
        case 4:
            angle = 49152, dx = 10, dy = -9;
            break;
        case 6:
            angle = 16384, dx = -10, dy = -9;
            break;
        default: {
            // Only the upright sprite shifts with its frame; the turned ones keep one fixed offset
            // throughout.
            constexpr float kRise[4] = {0, -8, -11, -17};
            dy = kRise[frame];
            break;
        }
    }
    const stPoint pos{DrawX - 20 + dx - g_Camera.X, DrawY + 20 + dy - g_Camera.Y};
    DrawAtlasSpriteEx(156, static_cast<uint32_t>(frame), &pos, 39767, angle, 0, 0.5f, 0.5f, 1.0f, 1.0f,
                      stColor(255, Color[1], Color[2], Color[3]), 0, false, 0, 0, 1, 1);
}

// --- DeathField -------------------------------------------------------------------------------------

DeathField::DeathField() { ApplyDeathFieldRow(*this); }

void DeathField::Act() {
    ++Frame;
    // Vx is the speed on either axis and Heading picks axis and sign. Any heading but 2, 4, 6 or 8
    // leaves the field where it is.
    if (Frame >= StartFrames()) {
        switch (Heading()) {
            case 2:
                Y += Vx;
                break;
            case 4:
                X -= Vx;
                break;
            case 6:
                X += Vx;
                break;
            case 8:
                Y -= Vx;
                break;
            default:
                break;
        }
    }
    // Comes after the move, so that CheckCollision tests the box at the new position.
    RefreshHitBox();
}

namespace {

// Eight pairs of sparks from the field's centre for each thing it destroys.
void DeathSparks(const cEnemyObjectBase& field) {
    for (int i = 0; i < 8; ++i) {
        SpawnEffect({.x = field.X,
                     .y = field.Y,
                     .kind = EffectKind::ConfettiDot,
                     .speed = 7,
                     .angle = RandomAngle()});
        SpawnEffect(
            {.x = field.X, .y = field.Y, .kind = EffectKind::TumbleBit, .speed = 12, .angle = RandomAngle()});
    }
}

}  // namespace

void DeathField::CheckCollision() {
    // Strictly inside the box, whichever way gravity turned it.
    const float top = std::min(Top, Bottom), bottom = std::max(Top, Bottom);
    // A centre exactly on an edge is outside: with Left 100 and Right 140, x = 100 is spared and x
    // = 101 is caught.
    const auto inside = [&](float x, float y) { return x > Left && x < Right && y > top && y < bottom; };
    cPlayer& p = g_Player;
    if (inside(p.PrevX, p.PrevY)) p.TakeHit(1);
    CharacterManager& m = cCharacterManagerObj;
    // Set by both loops, so the chip edges are rebuilt once at the end, after every removal of
    // this pass, rather than once per chip.
    bool edgesChanged = false;
    for (size_t i = 0; i < m.MapHitObjects.size(); ++i) {
        cMapHitObjectBase& c = *m.MapHitObjects[i];
        if (c.RemoveFlag || !inside(c.X, c.Y)) continue;
        c.RemoveFlag = 1;
        // The hole is left empty in the collision grid, so she cannot sink into the chips beside it.
        const int cells = c.HalfSize == 40 ? 2 : 1;
        // A chip of half size 40 covers 2 x 2 cells counted from its Column and Row: at column 5,
        // row 3 it empties columns 5-6 of rows 3-4.
        for (int dc = 0; dc < cells; ++dc)
            for (int dr = 0; dr < cells; ++dr)
                g_GameState.SetGridCell(c.Column + dc, c.Row + dr, eGridCell::Empty);
        edgesChanged = true;
        DeathSparks(*this);
    }
    for (size_t i = 0; i < m.Objects.size(); ++i) {
        cEnemyObjectBase& o = *m.Objects[i];
        // The kind test also spares this field itself, whose own centre lies inside its box.
        if (o.IsDead || o.Kind == kGreenWizardKind || o.Kind == kDeathFieldKind) continue;
        if (!inside(o.DrawX, o.DrawY)) continue;
        o.IsDead = 1;
        // Only a block that is solid or a platform at this moment gives up its cell.
        // TouchBrakeBlock, for one, has already emptied its cell when it clears IsSolid.
        if (o.IsSolidBlock && (o.IsSolid || o.IsPlatformBlock)) {
            g_GameState.SetGridCell(o.GridCol, o.GridRow, eGridCell::Empty);
            edgesChanged = true;
        }
        DeathSparks(*this);
    }
    if (edgesChanged) m.UpdateMapHitObjectEdges();
}

void DeathField::Draw() {
    // The spin is advanced by drawing and has no effect on the hit box; a full turn takes about 94
    // draws.
    Angle16 = WrapAngle(Angle16 + 700);
    const stRect src{2580, 0, 120, 120};
    const stRect dst{DrawX - 60 - g_Camera.X, DrawY - 60 - g_Camera.Y, 120, 120};
    DrawImageRectEx(39, &src, &dst, 40267, Angle16, 0.5f, 0.5f, stColor(0xFFFFFFFFu), 0);
}

// --- World5_Kabe ------------------------------------------------------------------------------------

World5_Kabe::World5_Kabe() { ApplyWorld5_KabeRow(*this); }

void World5_Kabe::CheckCollision() {
    // The constructor takes no arguments, so the spawn values are read on the first collision
    // pass. This must come before the shot test, which needs the size and HP.
    if (State == kUnset) {
        State = kSet;
        HalfWidth = Angle;
        HalfHeight = PanelHalfHeight();
        Hp = MaxHp = static_cast<float>(PanelHp());
        // The mean of the two half sizes: 100 by 60 gives a radius of 80.
        Radius = (Angle + PanelHalfHeight()) / 2;
        RefreshHitBox();
    }
    HitTestPlayerShots();
    if (Frame >= 80) BoxHit = 1;
}

void World5_Kabe::Draw() {
    const float x = DrawX - g_Camera.X, y = DrawY - g_Camera.Y;
    const stRect frameSrc{1024, 576, 100, 100};
    // The frame reaches 10 px beyond the face on each side, so a half width of 100 gives a frame
    // 220 wide.
    const stRect frameDst{x - HalfWidth - 10, y - HalfHeight - 10, 2 * HalfWidth + 20, 2 * HalfHeight + 20};
    ::DrawImageRect(57, &frameSrc, &frameDst, 39772, stColor(0xFFFFFFFFu));
    const stRect faceSrc{720, 200, 80, 80};
    const stRect faceDst{x - HalfWidth, y - HalfHeight, 2 * HalfWidth, 2 * HalfHeight};
    ::DrawImageRect(26, &faceSrc, &faceDst, 39767, stColor(0xFFFFFFFFu));
}

// --- SpeedField -------------------------------------------------------------------------------------

SpeedField::SpeedField() { ApplySpeedFieldRow(*this); }

void SpeedField::Act() {
    MoveAlongAngle();
    if (Frame >= kFieldLife) IsDead = 1;
}

// She is handled by her movement since the previous frame, objects by their distance from DrawX
// and DrawY, and bullets and shots by their speed along their angle. Any Speeds value but 0 speeds
// things up.
void SpeedField::CheckCollision() {
    const bool slows = Speeds() == 0;
    cPlayer& p = g_Player;
    if (GetDistanceToPlayer(true) <= FieldRadius() && !p.Returning) {
        // Half of this frame's movement taken back, or half as much again.
        const float f = slows ? 0.5f : -0.5f;
        // Moving from 100 to 108, she ends at 104 in a slowing field and at 112 in a speeding one.
        // She carries no mark, so each field that holds her acts on her.
        p.MoveByX((p.PrevX - p.X) * f);
        p.MoveByY((p.PrevY - p.Y) * f);
    }
    CharacterManager& m = cCharacterManagerObj;
    for (size_t i = 0; i < m.Objects.size(); ++i) {
        cEnemyObjectBase& o = *m.Objects[i];
        if (!o.IsActive || o.IsDead || o.ContactFlagB) continue;
        if (std::hypot(o.X - DrawX, o.Y - DrawY) > FieldRadius()) continue;
        // The mark makes later fields skip this object, so overlapping fields do not add up.
        o.ContactFlagB = 1;
        const float f = slows ? 0.5f : -0.5f;
        // DrawX still holds the position before this frame's move: from 46 to 50, the object ends
        // at 48 slowed or 52 sped up.
        o.X += (o.DrawX - o.X) * f;
        o.Y += (o.DrawY - o.Y) * f;
    }
    for (size_t i = 0; i < m.EnemyBullets.size(); ++i) {
        EnemyBullet& b = *m.EnemyBullets[i];
        if (!b.IsActive || b.ContactFlagB) continue;
        if (std::hypot(b.X - DrawX, b.Y - DrawY) > FieldRadius()) continue;
        b.ContactFlagB = 1;
        // Bullets are shifted by 0.6 of their speed, not half: at Vx 5 that is 3 px back or
        // forward along their angle.
        const float step = (slows ? -0.6f : 0.6f) * b.Vx;
        b.X += GetCos(b.Angle16) * step;
        b.Y += GetSin(b.Angle16) * step;
    }
    for (size_t i = 0; i < m.PlayerShots.size(); ++i) {
        cPlayerBullet& s = *m.PlayerShots[i];
        if (!s.Active || s.SpeedFieldDone) continue;
        if (std::hypot(s.X - DrawX, s.Y - DrawY) > FieldRadius()) continue;
        s.SpeedFieldDone = 1;
        // Her own shots use half their speed, so a Speed of 12 shifts them 6 px; SpeedFieldDone is
        // their once-only mark.
        const float step = (slows ? -0.5f : 0.5f) * s.Speed;
        s.X += GetCos(s.Angle) * step;
        s.Y += GetSin(s.Angle) * step;
    }
}

void SpeedField::Draw() {
    DrawAngle = WrapAngle(DrawAngle - 600);
    const stPoint pos{DrawX - g_Camera.X, DrawY - 10 - g_Camera.Y};
    // Sprite 5 is the slowing field and 6 the speeding one. The sum is done in 64 bits so that a
    // large Param cannot overflow an int.
    DrawAtlasSpriteEx(80, static_cast<uint32_t>(int64_t{Speeds()} + 5), &pos, 38767, DrawAngle, 0, 0.5f, 0.5f,
                      1.0f, 1.0f, stColor(120, 64, 64, 64), 0, true, 0, 0, 1, 1);
}

// --- DarkMap ----------------------------------------------------------------------------------------

DarkMap::DarkMap() { ApplyDarkMapRow(*this); }

// A selected slot other than 1 counts as slot 0. Light counts only when selected: held in the
// other slot alone, it leaves the darkness at 255.
int DarkMap::TargetAlpha() {
    const cPlayer& p = g_Player;
    const int slot = p.SelectedMagicSlot == 1 ? 1 : 0;
    if (p.EquippedMagic[slot] != MagicKind::Light) return 255;
    return p.EquippedMagic[1 - slot] == MagicKind::Light ? 20 : 180;
}

// The max and min stop the fade on the target. Without them an odd gap would flicker for ever, 181
// to 179 and back around 180. Fading from 255 to 180 takes 38 frames.
void DarkMap::Act() {
    const int target = TargetAlpha();
    int& alpha = Color[0];
    if (alpha > target)
        alpha = std::max(alpha - 2, target);
    else if (alpha < target)
        alpha = std::min(alpha + 2, target);
}

void DarkMap::Draw() {
    const cPlayer& p = g_Player;
    // The shade is taken as 1920 x 1440, so subtracting 960 and 720 centres the hole on her. The y
    // limits keep it covering screen rows 0 to 720, which is why no strips are needed above or
    // below.
    const float x = std::clamp(p.PrevX - g_Camera.X - 960, -1280.0f, 320.0f);
    const float y = std::clamp(p.PrevY - g_Camera.Y - 720, -720.0f, 0.0f);
    // Clamping bounds an infinity but lets a NaN through, and such a position must not reach the
    // draw queue.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const stColor shade(Color[0], 64, 64, 64);
    const stPoint hole{x, y};
    DrawAtlasSpriteEx(88, 6, &hole, 38769, 0, 0, 0.5f, 0.5f, 4.0f, 4.0f, shade, 0, false, 0, 0, 1, 1);
    const stRect src{0, 0, 10, 10};
    // The side strips fill what the shade leaves bare. With her at screen x 0 the shade ends at
    // 960 and this strip covers 960 to 1360; at 1280 it starts at 320 and the left strip covers 0
    // to 320.
    const stRect right{x + 1920, y, 400, 1440};
    const stRect left{x - 320, y, 320, 1440};
    ::DrawImageRect(28, &src, &right, 38769, shade);
    ::DrawImageRect(28, &src, &left, 38769, shade);
}
