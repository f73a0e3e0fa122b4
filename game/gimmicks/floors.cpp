// The crumbling block, the conveyor belt, the icy block and the ladder cell.
#include "game/gimmicks/floors.h"

#include <cmath>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/gimmicks/sheet_tile.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr uint16_t kPriority = 40267;
constexpr int kShakeCooldown = 59;  // first crumble sound, 6 frames
constexpr int kBreakCooldown = 58;  // crumble sound, 6 frames
constexpr int kReturnFrames = 600;
constexpr float kReturnDistance = 120.0f;

// A 40 x 40 tile of sheet 39 at the object's cell.
void DrawCellTile(const cEnemyObjectBase& o, float srcX, float srcY, int flip) {
    DrawSheetTile(o, srcX, srcY, kPriority, 0, flip);
}

// The collision-grid cell of a block's draw position (a block off the grid sets none).
void SetOwnCell(const cEnemyObjectBase& o, eGridCell value) {
    g_GameState.SetGridCell(BlockGridCell(o.DrawX), BlockGridCell(o.DrawY), value);
}

}  // namespace

// --- TouchBrakeBlock --------------------------------------------------------------------------------

TouchBrakeBlock::TouchBrakeBlock() { ApplyTouchBrakeBlockRow(*this); }

void TouchBrakeBlock::CheckCollision() {
    RefreshHitBox();
    const cPlayer& p = g_Player;
    if (Crumble() == 0 && g_GameState.SubState == eGameSubState::Play) {
        // Her box of the previous frame: touching from above, from the side or (in the air) from below.
        const float hw = static_cast<float>(p.HalfWidth), hh = static_cast<float>(p.HalfHeight);
        const float left = p.PrevX - hw, right = p.PrevX + hw, top = p.PrevY - hh, bottom = p.PrevY + hh;
        bool touched;
        if (g_GameState.GravitySign == -1) {
            touched = (right >= Left && Right >= left && Top >= top && bottom >= Bottom) ||
                      (right > Left && Right > left && Top >= top && bottom - 3 >= Bottom && !p.OnGround);
        } else {
            touched = (right >= Left && Right >= left && bottom >= Top - 0.1f && Bottom >= top) ||
                      (right > Left && Right > left && bottom >= Top && Bottom >= top - 3 && !p.OnGround);
        }
        if (touched) {
            Crumble() = 1;
            Frame = 0;
        }
    }
    if (Crumble() == 1) {
        if (Frame == 1) {
            PlaySoundCooled(g_SeFloorbrakeFirst, kShakeCooldown, 6);
            for (int a = 0; a < 65532; a += 5461)
                SpawnEffect({.x = X, .y = Y, .kind = EffectKind::BreakPuff, .speed = 4, .angle = a});
        }
        if ((Angle > 5 && static_cast<float>(Frame) >= Angle) || (Angle <= 5 && Frame >= 90)) {
            Crumble() = 2;
            AnimCounter = 0;
            Frame = 0;
        }
    }
    if (Crumble() == 2) {
        // Counted here on top of the activation pass: it breaks about 8 frames after it stopped shaking.
        ++Frame;
        if (Frame == 1) PlaySoundCooled(g_SeFloorbrake, kBreakCooldown, 6);
        if (Frame > 15) {
            SetOwnCell(*this, eGridCell::Empty);
            IsSolid = 0;
            Crumble() = 3;
            Frame = 0;
        }
    } else if (Crumble() == 3) {
        if (Frame >= kReturnFrames && GetDistanceToPlayer(false) > kReturnDistance) {
            Frame = 0;
            IsSolid = 1;
            Crumble() = 0;
            SetOwnCell(*this, eGridCell::Solid);
            SpawnEffect({.x = X, .y = Y, .kind = EffectKind::SmokeRing});
        }
    }
}

void TouchBrakeBlock::Draw() {
    switch (Crumble()) {
        case 0:
            DrawCellTile(*this, 600, 280, 0);
            break;
        case 1:
            DrawCellTile(*this, 640, 280, 0);
            break;
        case 2: {
            ++AnimCounter;  // on top of the draw pass's count
            const int step = AnimCounter < 15 ? AnimCounter : 15;
            DrawCellTile(*this, 640.0f + 40.0f * static_cast<float>(step / 3), 280, 0);
            break;
        }
        default:
            break;
    }
}

// --- BeltConvear ------------------------------------------------------------------------------------

BeltConvear::BeltConvear() { ApplyBeltConvearRow(*this); }

void BeltConvear::Act() {
    if (Rider && !g_Player.SideContact) g_Player.SetPushVx(Vx);
    RefreshHitBox();
}

void BeltConvear::CheckCollision() {
    cPlayer& p = g_Player;
    Rider = Right >= p.BoxLeft && p.BoxRight >= Left && p.BoxBottom == Top;
    if (Rider) p.MarkOnConveyor();
}

// The belt's animation step e: 10 less its speed (whole px per frame), at least 1.
void BeltConvear::Draw() {
    const int speed = Trunc(Vx);
    int e = Vx < 0 ? speed + 10 : 10 - speed;
    if (e < 1) e = 1;
    if (AnimCounter >= 4 * e) AnimCounter = 0;
    DrawCellTile(*this, 120.0f + 40.0f * static_cast<float>(AnimCounter / e), 440, Vx >= 0 ? 1 : 0);
}

// --- SlipBlock --------------------------------------------------------------------------------------

SlipBlock::SlipBlock() { ApplySlipBlockRow(*this); }

void SlipBlock::CheckCollision() {
    cPlayer& p = g_Player;
    if (Right > p.BoxLeft && p.BoxRight > Left && p.BoxBottom == Top) p.MarkOnIce();
}

void SlipBlock::Draw() {
    const stPoint pos{DrawX - 20 - g_Camera.X, DrawY - 20 - g_Camera.Y};
    DrawAtlasSpriteEx(165, static_cast<uint32_t>(Look()), &pos, 39767, 0, 0, 0.5f, 0.5f, 1.0f, 1.0f,
                      stColor(static_cast<uint8_t>(Color[0]), static_cast<uint8_t>(Color[1]),
                              static_cast<uint8_t>(Color[2]), static_cast<uint8_t>(Color[3])),
                      0, false, 0, 0, 1, 1);
}

// --- Hasigo -----------------------------------------------------------------------------------------

Hasigo::Hasigo() { ApplyHasigoRow(*this); }

void Hasigo::Draw() { DrawCellTile(*this, 440, 320, 0); }
