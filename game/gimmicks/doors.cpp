// The doors, the area exit, the shop door and the arrow sign: their hand-over to the map change or the shop,
// and their sprites.
#include "game/gimmicks/doors.h"

#include <cstdint>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/wipe_manager.h"
#include "frontend/shop_manager.h"
#include "frontend/stage_select.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "game/state/game_state.h"

namespace {

constexpr int kDoorSet = 161;
constexpr int kHubDoorSet = 162;
constexpr int kArrowSet = 158;
constexpr uint16_t kDoorPriority = 40268;
constexpr uint16_t kHubDoorPriority = 39767;
constexpr uint16_t kShopDoorPriority = 40272;
constexpr uint16_t kArrowPriority = 40272;
constexpr int kShopDoorLook = 2;
constexpr int kHubDoorWipe = 15;
constexpr int kHubDoorWaitFrames = 60;  // the door's own Frame before the hand-over

// Top and bottom of a door's box: 60 above and 20 below its centre, or mirrored when it hangs upside down
// for reversed gravity (Bottom then the edge her feet touch). Left and Right stay those of the base box.
void DoorBox(cEnemyObjectBase& door, bool upsideDown) {
    if (upsideDown) {
        door.Top = door.DrawY + 60;
        door.Bottom = door.DrawY - 20;
    } else {
        door.Top = door.DrawY - 60;
        door.Bottom = door.DrawY + 20;
    }
}

// She stands at the door: overlapping it sideways, her feet within 1 pixel of its Bottom, on the ground.
bool StandsAt(const cEnemyObjectBase& door) {
    const cPlayer& p = g_Player;
    return door.Right > p.BoxLeft && p.BoxRight > door.Left && door.Bottom - 1 <= p.BoxBottom &&
           p.BoxBottom <= door.Bottom + 1 && p.OnGround == 1;
}

// Doors act on the frame Up goes down only: holding Up while walking in does nothing.

// Her door pose, facing kept: 60/61, or 100/101 while the small-size spell is selected.
void EnterPose() {
    cPlayer& p = g_Player;
    const int facing = p.ActionState & 1;
    p.SetPose((p.SelectedSpell() == MagicKind::Minimum ? 100 : 60) + facing);
}

// The map change: the next world and stage first, then the sub-state the scene acts on.
void RequestMap(int world, int stage) {
    g_GameState.SubState = eGameSubState::ChangeMap;
    g_StageSelect.World = world;
    g_StageSelect.Stage = stage;
}

// A door sprite: atlas entry at its top-left corner (screen = world - camera), opaque with the tint.
void DrawDoorSprite(const cEnemyObjectBase& o, int set, uint32_t entry, float x, float y, uint16_t priority,
                    int flip) {
    const stPoint pos{x - g_Camera.X, y - g_Camera.Y};
    DrawAtlasSpriteEx(set, entry, &pos, priority, 0, flip, 0.5f, 0.5f, 1.0f, 1.0f,
                      stColor(255, o.Color[1], o.Color[2], o.Color[3]), 0, false, 0, 0, 1, 1);
}

}  // namespace

int HubDoorThreshold(int door) {
    static constexpr int kThresholds[8] = {0, 6, 11, 16, 21, 26, 31, 41};
    return door >= 1 && door <= 7 ? kThresholds[door] : 0;
}

NormalDoor::NormalDoor() { ApplyNormalDoorRow(*this); }

void NormalDoor::CheckCollision() {
    DoorBox(*this, UpsideDown() == 1.0f);
    if (LockedUntilMidBoss() != 0) return;  // locked until a mid-boss falls
    if (!(StandsAt(*this) && ButtonPressed(eKeySlot::Up) && g_Player.ActionLockTime <= 0)) return;
    PlayNamedSound(g_SeDooropen);
    g_Stage.AreaNumber = 0;
    EnterPose();
    RequestMap(NextWorld(), Trunc(Vx));
}

void NormalDoor::Draw() {
    if (LockedUntilMidBoss() != 0 || Hidden() != 0.0f) return;
    int look = static_cast<uint16_t>(Look());
    if (look >= 10) look = 0;
    AnimFrame = static_cast<uint16_t>(look);
    // Some looks sit a little higher in their cell; the others keep the offset they had.
    if (look == 1) DrawOffsetY = -2;
    if (look == 3 || look == 4) DrawOffsetY = -5;
    if (UpsideDown() == 1.0f) {
        DrawDoorSprite(*this, kDoorSet, AnimFrame, DrawX - 20, DrawY - 21 + DrawOffsetY, kDoorPriority, 2);
    } else {
        DrawDoorSprite(*this, kDoorSet, AnimFrame, DrawX - 20, DrawY - 57 + DrawOffsetY, kDoorPriority, 0);
    }
}

WorldSelectDoor::WorldSelectDoor() { ApplyWorldSelectDoorRow(*this); }

void WorldSelectDoor::CheckCollision() {
    DoorBox(*this, UpsideDown() == 1.0f);
    const int best = g_SaveData.BestStage[g_SaveData.CurrentSlot()];
    const int threshold = HubDoorThreshold(DoorNumber());
    if (threshold > 0 && best >= threshold) IsOpen = 1;
    if (IsOpen != 1 || !StandsAt(*this)) return;
    if (State == kClosed) {
        if (!ButtonPressed(eKeySlot::Up)) return;
        cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kHubDoorWipe));
        PlayNamedSound(g_SeDooropen);
        EnterPose();
        State = kEntering;  // Frame runs on: it was counted since the door became active
        g_StageSelect.World = 1;
        g_StageSelect.Stage = DoorNumber() == 7 ? best - 1 : DoorNumber() * 5;
        g_GameState.StateFrames = 0;
        g_GameState.HazardLevel = DoorNumber() * 5;
    } else if (State == kEntering && Frame >= kHubDoorWaitFrames) {
        g_GameState.SubState = eGameSubState::ChangeMap;
    }
}

void WorldSelectDoor::Draw() {
    if (IsOpen != 1) return;
    const uint32_t entry = static_cast<uint32_t>(int64_t{Trunc(Angle)} - 1);
    if (UpsideDown() == 1.0f) {
        DrawDoorSprite(*this, kHubDoorSet, entry, DrawX - 20, DrawY - 21, kHubDoorPriority, 2);
    } else {
        DrawDoorSprite(*this, kHubDoorSet, entry, DrawX - 20, DrawY - 71, kHubDoorPriority, 0);
    }
}

ScreenOutChangeMap::ScreenOutChangeMap() { ApplyScreenOutChangeMapRow(*this); }

void ScreenOutChangeMap::CheckCollision() {
    Left = DrawX - 20;
    Right = DrawX + 40.0f * static_cast<float>(CellsRight());
    Top = DrawY - 40.0f * static_cast<float>(CellsUp());
    Bottom = DrawY + 20;
    const cPlayer& p = g_Player;
    if (!(Right >= p.BoxLeft && p.BoxRight >= Left && p.BoxBottom <= Bottom + 1 && p.BoxTop >= Top - 1))
        return;
    PlayNamedSound(g_SeDooropen);
    RequestMap(NextWorld(), Trunc(Vx));
}

ShopDoor::ShopDoor() { ApplyShopDoorRow(*this); }

void ShopDoor::CheckCollision() {
    DoorBox(*this, false);
    if (!(StandsAt(*this) && ButtonPressed(eKeySlot::Up) && g_Player.ActionLockTime <= 0)) return;
    g_ShopManager.ShopType = ShopType();
    g_ShopManager.Open();
    g_ShopManager.ShopX = DrawX;
    g_ShopManager.ShopY = DrawY;
    g_GameState.SubState = eGameSubState::Shop;
}

void ShopDoor::Draw() {
    DrawDoorSprite(*this, kDoorSet, kShopDoorLook, DrawX - 20, DrawY - 55, kShopDoorPriority, 0);
}

Yajirusi::Yajirusi() { ApplyYajirusiRow(*this); }

void Yajirusi::Draw() {
    switch (Direction()) {
        case 2:
            AnimFrame = 0;
            break;
        case 4:
            AnimFrame = 1;
            break;
        case 6:
            AnimFrame = 2;
            break;
        case 8:
            AnimFrame = 3;
            break;
        default:
            break;  // keeps the arrow it had
    }
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(kArrowSet, AnimFrame, &pos, kArrowPriority, 0, 0, 0.5f, 0.5f, Scale, Scale,
                      stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
}
