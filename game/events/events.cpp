// The stage events: what each does in play frames and what it draws.
#include "game/events/events.h"

#include <cmath>
#include <cstdint>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/wipe_manager.h"
#include "frontend/achievements.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "game/state/game_state.h"
#include "scenario/adv_manager.h"

namespace {

constexpr uint16_t kNamePriority = 33367;
constexpr uint16_t kGatePriority = 40262;
constexpr uint16_t kGateBackPriority = 38757;
constexpr uint16_t kTalkPointPriority = 40269;
constexpr uint16_t kBackgroundPriority = 42367;
constexpr uint16_t kPanelPriority = 33252;
constexpr uint16_t kFigurePriority = 33242;
constexpr int kNameSetLayout1 = 235;
constexpr int kNameSetOther = 234;
constexpr int kWipeDark = 13;
constexpr int kWipeStaffRoll = 16;

// The caller's own State is what picks the scene up again afterwards: this only starts the
// scenario and hands the game over to the Talk sub-state.
void StartTalk(int id) {
    ADVManager::GetInstance().StartScenario(id);
    g_GameState.SubState = eGameSubState::Talk;
}

void Wipe(int pattern) { cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(pattern)); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// MapNameDraw

MapNameDraw::MapNameDraw() { ApplyMapNameDrawRow(*this); }

// The state changes live here in the draw, not in an Act. The tests are separate ifs, so a change
// of State takes effect in the same draw. From 255 the fade-out takes 128 draws (127 steps leave
// 1, the next goes below 0), then alpha is set to 0 and the object dies.
void MapNameDraw::Draw() {
    if (State == kHidden && GetDistanceToPlayerX() <= 120) {
        State = kShown;
        Frame = 0;
    }
    if (State == kShown) {
        Color[0] = Color[0] + 2 > 255 ? 255 : Color[0] + 2;
        if (Frame >= 200) {
            State = kFadingOut;
            Frame = 0;
        }
    }
    if (State == kFadingOut) {
        Color[0] -= 2;
        if (Color[0] <= 0) {
            Color[0] = 0;
            IsDead = 1;
        }
    }
    Angle16 += 10;
    // The panel takes only its alpha from Color and is otherwise white; the name uses the full
    // colour. Both share Color[0], so they fade together.
    const stColor panel((static_cast<uint32_t>(Color[0] & 0xFF) << 24) | 0xFFFFFFu);
    const stColor name(Color[0], Color[1], Color[2], Color[3]);
    auto rect = [&](float sx, float sy, float w, float h, float dx, float dy, int angle) {
        stRect src, dst;
        src.Set(sx, sy, w, h);
        dst.Set(dx, dy, w, h);
        DrawImageRectEx(44, &src, &dst, kNamePriority, angle, 0.5f, 0.5f, panel, 0);
    };
    // Angle is no rotation here: exactly 1 picks the first layout and any other value the second.
    // The turning piece uses Angle16.
    if (Angle == 1.0f) {
        rect(343, 63, 683, 683, 270, -120, Angle16);
        rect(237, 0, 787, 63, 247, 226, 0);
        // Progress 4 is also where the gate of scene 0 counts as open, so keep the two limits in
        // step if one of them changes.
        if (NameEntry() == 1 && g_SaveData.WorldProgress[Slot()] >= 4) NameEntry() = 4;  // for good
        AtlasSprite(kNameSetLayout1, NameEntry(), {640, 200}, kNamePriority, 0, 1.0f, 1.0f, name);
    } else {
        rect(0, 223, 247, 246, 517, 100, Angle16);
        rect(237, 0, 787, 63, 247, 200, 0);
        AtlasSprite(kNameSetOther, NameEntry(), {640, 180}, kNamePriority, 0, 1.0f, 1.0f, name);
    }
}

// ---------------------------------------------------------------------------------------------------------
// ScenarioEvent

namespace {

// Returns a reference into the current slot's save data, so assigning to the result changes the
// save data itself. The index is not checked.
int& DoneFlag(int n) { return g_SaveData.SlotValues[Slot()][n]; }

void Freeze(int pose) { g_Player.HoldForTalk(pose); }
// Undoes Freeze. The closed gate and the map change do not call it; they end by changing the
// sub-state instead.
void Release() { g_Player.ReleaseHold(); }

// The done flag of each scene 0-8 (-1: none).
constexpr int kDoneFlags[9] = {15, 16, 17, 10, 11, 12, 18, 19, 20};

}  // namespace

ScenarioEvent::ScenarioEvent() { ApplyScenarioEventRow(*this); }

// Moves the scene on; Draw then chooses its sprites from the State left here. A scene number
// outside 0-8 does nothing, which also keeps SimpleScene's lookup in kDoneFlags within range.
void ScenarioEvent::CheckCollision() {
    switch (Scene()) {
        case 0:
            Gate();
            break;
        case 1:
        case 2:
            WalkIn();
            break;
        case 6:
            MapChange();
            break;
        case 3:
        case 4:
        case 5:
        case 7:
        case 8:
            SimpleScene();
            break;
        default:
            break;
    }
}

// Two separate runs, chosen by the slot's progress. Up to 3 the talk ends in a return to the map;
// from 4 on the gate stands open and gives one talk, remembered in flag 15.
void ScenarioEvent::Gate() {
    cPlayer& p = g_Player;
    const bool grounded = p.OnGround == 1;
    if (g_SaveData.WorldProgress[Slot()] <= 3) {
        // The gate is closed: she cannot pass to the right of it.
        if (p.X > DrawX) p.PlaceAtX(DrawX);
        // This stands before the state steps, so every one of them, the wait for the wipe
        // included, needs her to overlap the gate's width while on the ground.
        if (!(Right > p.BoxLeft && p.BoxRight > Left && grounded)) return;
        if (State == kGateWaiting) {
            Freeze(0);
            SetState(kGateTalk);
            StartTalk(9);
        } else if (State == kGateTalk) {
            // There is no frame test for this step: the next call after the talk began moves on,
            // so the wait for the talk's end rests on the Talk sub-state.
            SetState(kGateLeaving);
            Wipe(kWipeDark);
        } else if (State == kGateLeaving && Frame >= 60) {
            // The walker's place, map area, world, background and music are all set in the same
            // frame as the sub-state, so the map finds them complete when it takes over.
            g_StageSelect.WalkerCol = 19;
            g_StageSelect.WalkerRow = 12;
            g_StageSelect.MapArea = 1;
            g_GameState.StateFrames = 0;
            g_GameState.SubState = eGameSubState::ReturnToStart;
            g_StageSelect.World = 4;
            g_StageBackground.SetBackground(43);
            g_BgmPlayer.Play(4);
        }
        return;
    }
    // The gate is open.
    if (State == kGateWaiting) State = kGateOpen;
    if (DoneFlag(15) > 0) return;
    // The talk starts up to 500 pixels before the gate: with Left at 3000, it is enough that her
    // right edge passes 2500.
    if (State == kGateOpen && Right > p.BoxLeft && p.BoxRight > Left - 500 && grounded) {
        Freeze(0);
        SetState(kGateOpenTalk);
        StartTalk(12);
    }
    if (State == kGateOpenTalk) {
        Release();
        DoneFlag(15) = 1;
    }
}

void ScenarioEvent::WalkIn() {
    const bool second = Scene() == 2;
    // The scene's flag is set only after the figure has left the map. Until then a new visit plays
    // the scene from the start.
    int& done = DoneFlag(second ? 17 : 16);
    if (done > 0) return;
    cPlayer& p = g_Player;
    if (State == kWalkInHold) {
        Y = second ? 848.0f : 960.0f;
        // She is moved by hand, 2 pixels a call, until Frame reaches 40. Scene 2 also takes her
        // down 2 pixels a call, while scene 1 pins her at y 972.
        p.MoveByX(2);
        if (second) {
            p.MoveByY(2);
        } else {
            p.PlaceAtY(972);
        }
        Freeze(2);
        Dir = 1;
        if (Frame >= 40) {
            // Freeze above sets pose 2 on each call of the walk, so pose 0 has to come after it
            // for the talk.
            p.SetPose(0);
            StartTalk(second ? 5 : 2);
            SetState(kWalkInTalk);
        }
    } else if (State == kWalkInTalk) {
        if (Frame >= 10) SetState(kWalkInLeave);
    } else if (State == kWalkInLeave) {
        X += second ? 5.0f : 4.0f;
        if (second) Dir = 2;
        Release();
        // Draw hides the figure as soon as the flag is set, so it must first be 50 pixels beyond
        // the right edge. From x 100 on a map 1280 wide, at 4 pixels a call, that takes 308 calls.
        if (X > static_cast<float>(g_Map.WidthPx) + 50) done = 1;
    }
}

// Asks for the map change and makes area 2 the restart point, saving stage, gravity and
// auto-scroll as they are now. Camera and heroine both get a point 10 pixels above the event,
// since y grows downwards: a DrawY of 500 gives 490.
void ScenarioEvent::ChangeToArea2() {
    g_Stage.AreaNumber = 2;
    g_GameState.SubState = eGameSubState::ChangeMap;
    // Both visits restart in the stage being played, whichever stage the heroine leaves from later.
    g_GameState.CheckpointStage = g_StageSelect.Stage;
    g_GameState.CheckpointGravity = g_GameState.GravitySign;
    g_AutoScrollCheckpoint = g_AutoScroll;
    g_Stage.CheckpointArea = 2;
    g_GameState.CheckpointActive = 1;
    g_Camera.MarkCheckpoint(DrawX, DrawY - 10);
    g_Player.SetCheckpoint(DrawX, DrawY - 10);
}

void ScenarioEvent::MapChange() {
    int& done = DoneFlag(18);
    cPlayer& p = g_Player;
    if (done > 0) {
        // A later visit: straight to the map change.
        if (State != kMapChangeWaiting) return;
        // The exact match starts the wipe once; the change at 120 leaves it 110 frames to cover
        // the screen.
        if (Frame == 10) Wipe(kWipeDark);
        if (Frame >= 120) {
            ChangeToArea2();
            SetState(kMapChanged);
            done = 1;
        }
        return;
    }
    // She walks right 1 pixel a call, but only while on the ground. The limit of 70 is on Frame,
    // not on steps taken, so a late landing shortens the walk.
    if (State == kMapChangeWaiting && p.OnGround == 1) {
        p.MoveByX(1);
        Freeze(2);
        if (Frame >= 70) {
            SetState(kMapChangeTalkStarts);
            p.SetPose(0);
        }
    }
    // Not an else of the block above, so the talk starts in the same call that ends the walk. The
    // else below keeps the next step for a later call.
    if (State == kMapChangeTalkStarts) {
        SetState(kMapChangeTalk);
        StartTalk(16);
    } else if (State == kMapChangeTalk && Frame >= 10) {
        SetState(kMapChangeWipe);
    }
    // Frame was at least 70 when the walk ended, so the match on 10 relies on SetState starting
    // the count again.
    if (State == kMapChangeWipe) {
        if (Frame == 10) Wipe(kWipeDark);
        if (Frame >= 120) {
            ChangeToArea2();
            SetState(kMapChanged);
            done = 1;
        }
    }
}

void ScenarioEvent::SimpleScene() {
    const cPlayer& p = g_Player;
    int& done = DoneFlag(kDoneFlags[Scene()]);
    const bool grounded = p.OnGround == 1;
    // True when she was at or below the event's height on the previous frame, as y grows
    // downwards. Scenes 3 and 4 do not use it.
    const bool below = p.PrevY >= DrawY;
    switch (Scene()) {
        case 3:
        case 4:
            if (done <= 0 && grounded && State == kSceneWaiting) {
                // Scenes 3 and 4 set the flag when the talk starts, the others when it ends. The
                // release step below therefore tests only State; testing the flag as well would
                // leave her held.
                done = 1;
                Freeze(0);
                SetState(kSceneTalk);
                StartTalk(Scene() == 3 ? 10 : 0);
            }
            if (State == kSceneTalk && Frame >= 10) {
                SetState(kSceneDone);
                Release();
            }
            break;
        case 5:
        case 8:
            // Scene 5 may start while she is in the air; scene 8 also needs her on the ground.
            if (done <= 0 && below && State == kSceneWaiting && (Scene() == 5 || grounded)) {
                Freeze(0);
                SetState(kSceneTalk);
                StartTalk(Scene() == 5 ? 30 : 32);
            }
            if (State == kSceneTalk && Frame >= 10) {
                SetState(kSceneDone);
                Release();
                done = 1;
            }
            break;
        case 7:
            // This skips the release step too. That holds because the flag is set in the same step
            // as Release, not before it.
            if (done > 0) break;
            if (g_GameState.SwitchStates[6] <= 0 && below && State == kSceneWaiting) {
                Freeze(6);
                SetState(kSceneTalk);
                StartTalk(31);
            }
            if (State == kSceneTalk && Frame >= 10) {
                SetState(kSceneDone);
                Release();
                // The switch and the flag are set together, and either one keeps this scene from
                // starting again.
                g_GameState.SwitchStates[6] = 1;
                done = 1;
            }
            break;
        default:
            break;
    }
}

void ScenarioEvent::Draw() {
    const int slot = Slot();
    const int* flags = g_SaveData.SlotValues[slot];
    const stColor tint(255, Color[1], Color[2], Color[3]);
    // Steps the frame on every eighth count and wraps at the given length: 6 frames loop in 48
    // counts, 12 in 96. AnimCounter itself is not advanced here.
    auto advance = [this](int frames) {
        if (AnimCounter % 8 == 0) {
            ++AnimFrame;
            if (AnimFrame >= frames) AnimFrame = 0;
        }
    };
    switch (Scene()) {
        case 0: {
            // Relies on the order of the states: all closed-gate states must come up to
            // kGateLeaving and the open ones after it. A new state has to keep to that split.
            AnimFrame = State > kGateLeaving ? 1 : 0;
            const float x = DrawX - g_Camera.X, y = DrawY - g_Camera.Y;
            if (State <= kGateLeaving) {
                AtlasSprite(178, 0, {x - 35, y - 296}, kGatePriority, 0, 1.0f, 1.0f, tint, false);
            } else {
                AtlasSprite(178, 1, {x - 35, y - 272}, kGatePriority, 0, 1.0f, 1.0f, tint, false);
                // The open gate is two pieces with different priorities, so that things with a
                // priority in between can be drawn between them.
                AtlasSprite(178, 2, {x + 95, y - 296}, kGateBackPriority, 0, 1.0f, 1.0f, tint, false);
            }
            break;
        }
        case 1:
        case 2: {
            if (flags[Scene() == 1 ? 16 : 17] > 0) break;
            const bool leaving = State == kWalkInLeave;
            // Dir is set anew from State on each draw, so the values WalkIn gives it do not decide
            // the picture.
            Dir = leaving ? 2 : 1;
            if (Scene() == 1) DrawOffsetY = -5;
            advance(6);
            if (Scene() == 1) {
                DrawAnimFrame(leaving ? 180 : 181);
            } else {
                DrawAnimFrame(leaving ? 188 : 187);
            }
            break;
        }
        // Unlike scenes 1 and 2, this figure is drawn whatever its flag says, so it also appears
        // on later visits.
        case 6:
            Dir = 1;
            advance(12);
            DrawAnimFrame(203);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// StaffRollEvent

StaffRollEvent::StaffRollEvent() { ApplyStaffRollEventRow(*this); }

void StaffRollEvent::Act() {
    cPlayer& p = g_Player;
    const int slot = Slot();
    switch (State) {
        case kClearing:
            if (cCharacterManagerObj.CountLiveEnemies() > 0) return;
            Wipe(kWipeStaffRoll);
            // Meant to run once, when the last enemy is gone. HoldStill has to leave ControlFrozen
            // non-zero, or Frame would go back to 0 each time and never reach 180.
            if (p.ControlFrozen == 0) {
                Frame = 0;
                p.HoldStill();
                // Raises the record to 31 but never lowers it: 28 becomes 31, while 40 stays 40.
                if (g_SaveData.BestStage[slot] <= 31) g_SaveData.BestStage[slot] = 31;
            }
            if (Frame >= 180) SetState(kResult);
            break;
        case kResult:
            if (Frame == 60) {
                Wipe(1);
                // Taken once, so the clock shown stays fixed from here on. 7384 seconds give 2
                // hours, 3 minutes and 4 seconds.
                const int s = g_SaveData.PlaySeconds[slot];
                ClearHours = s / 3600;
                ClearMinutes = s % 3600 / 60;
                ClearSeconds = s % 60;
            }
            // Presses before frame 240 are ignored, so a button still being tapped from play
            // cannot skip the result.
            if (Frame >= 240 && ButtonPressed(eKeySlot::Decide)) SetState(kFigures);
            break;
        case kFigures:
            if (Frame >= 180 && ButtonPressed(eKeySlot::Decide)) SetState(kClosing);
            break;
        case kClosing:
            if (Frame <= 1) Wipe(kWipeStaffRoll);
            if (Frame >= 300) {
                g_GameState.SubState = eGameSubState::QuitToTitle;
                g_GameState.ReturnToTitle();
            }
            break;
        default:
            break;
    }
}

// While clearing it only sends up four new particles per draw and returns, so the panel and
// figures first appear with the result.
void StaffRollEvent::Draw() {
    if (State == kClearing) {
        const float bottom = g_GameState.ViewBottom;
        // x is a world x taken as it is: the sparks rise over the first 1280 pixels of the stage.
        SpawnEffect({.x = static_cast<float>(RandomBelow(1281)),
                     .y = bottom,
                     .kind = EffectKind::VariantParticle,
                     .speed = 4.0f,
                     .angle = 0xC000,
                     .alpha = 120,
                     .alphaStep = -1,
                     .scale = 0.5f,
                     .life = 120});
        SpawnEffect({.x = static_cast<float>(RandomBelow(1281)),
                     .y = bottom,
                     .kind = EffectKind::VariantParticle,
                     .speed = 4.0f,
                     .angle = 0xC000,
                     .sprite = 1,
                     .alpha = 120,
                     .alphaStep = -1,
                     .scale = 0.5f,
                     .life = 120});
        const float x = static_cast<float>(RandomBelow(1281));
        SpawnEffect({.x = x,
                     .y = bottom,
                     .kind = EffectKind::GreyVariantParticle,
                     .speed = 4.0f,
                     .angle = 0xC000,
                     .sprite = RandomBelow(2),
                     .alpha = 120,
                     .alphaStep = -1,
                     .life = 40});
        SpawnEffect({.x = static_cast<float>(RandomBelow(1281)),
                     .y = bottom,
                     .kind = EffectKind::SinkingMote,
                     .speed = 4.0f,
                     .angle = 0xC000,
                     .sprite = 2,
                     .alpha = 120,
                     .alphaStep = -1,
                     .scale = 0.5f,
                     .life = 120});
        return;
    }
    AtlasSprite(228, 0, {0, 0}, kPanelPriority, 0, 1.0f, 1.0f, stColor(255, Color[1], Color[2], Color[3]),
                false);
    // Fades the figures in over 128 draws from 0, while the panel above is opaque at once. The cap
    // keeps alpha within a byte.
    PanelAlpha = PanelAlpha + 2 > 255 ? 255 : PanelAlpha + 2;
    const stColor c(PanelAlpha, Color[1], Color[2], Color[3]);
    AtlasSprite(228, 1, {925, 0}, kFigurePriority, 0, 1.0f, 36.0f, c, false);
    AtlasSprite(228, 3, {925, 360}, kFigurePriority, 0, 1.0f, 1.0f, c, false);
    DrawFigures(PanelAlpha);
}

void StaffRollEvent::DrawFigures(int alpha) {
    const stColor c(alpha, Color[1], Color[2], Color[3]);
    auto digit = [&c](int d, float x, float y) {
        AtlasSprite(229, d, {x, y}, kFigurePriority, 0, 1.0f, 1.0f, c, false);
    };
    // The clock: two digits each, a third only from 100.
    const struct {
        int value;
        float hundreds, tens, units;
    } clock[] = {
        {ClearHours, 1082, 1100, 1118}, {ClearMinutes, 1149, 1167, 1185}, {ClearSeconds, 1202, 1220, 1238}};
    for (const auto& f : clock) {
        // A negative value is shown as 0. Digits above the hundreds are dropped, so 1234 would
        // read 234.
        const int v = f.value < 0 ? 0 : f.value;
        if (v >= 100) digit(v / 100 % 10, f.hundreds, 451);
        digit(v / 10 % 10, f.tens, 451);
        digit(v % 10, f.units, 451);
    }
    const int slot = Slot();
    const int lives = g_SaveData.Lives[slot] < 0 ? 0 : g_SaveData.Lives[slot];
    // One or two digits start at x 1126; from 100 the number starts 20 pixels further left, so the
    // tens and units keep their places.
    if (lives < 10) {
        digit(lives, 1126, 498);
    } else if (lives < 100) {
        digit(lives / 10, 1126, 498);
        digit(lives % 10, 1146, 498);
    } else {
        digit(lives / 100 % 10, 1106, 498);
        digit(lives / 10 % 10, 1126, 498);
        digit(lives % 10, 1146, 498);
    }
    // The counts run from x 1126 to the right, 20 pixels a digit, from their highest digit.
    auto count = [&digit](int value, float y) {
        const int v = value < 0 ? 0 : value;
        // Finds the highest power of ten in v. For 305, v / 10 is 30, so place goes 1, 10, 100 and
        // the digits 3, 0, 5 land at 1126, 1146 and 1166. Zero keeps place 1 and shows one 0.
        // Comparing with v / 10 avoids an overflow for large values.
        int place = 1;
        while (place <= v / 10) place *= 10;
        float x = 1126;
        for (; place >= 1; place /= 10, x += 20) digit(v / place % 10, x, y);
    };
    count(g_SaveData.MissCount[slot], 543);
    count(g_SaveData.SlotMoney[slot], 588);
    count(g_SaveData.MoneySpent[slot], 633);
}

// --- StaffRollObj ---------------------------------------------------------------------------------

int StaffRollMedal(int picture) {
    // Seven pictures have medals numbered 35 to 41; any other number comes back unchanged. Picture
    // 7 gives 41, picture 8 gives 8.
    switch (picture) {
        case 7:
            return 41;
        case 17:
            return 40;
        case 23:
            return 39;
        case 29:
            return 38;
        case 30:
            return 37;
        case 19:
            return 35;
        case 26:
            return 36;
        default:
            return picture;
    }
}

StaffRollObj::StaffRollObj() {
    ApplyStaffRollObjRow(*this);
    // Set after the row is applied, so these values win over the row's.
    MaxHp = 50.0f;
    IsSolid = 0;
    HurtsPlayer = 0;
}

void StaffRollObj::Act() {
    if (Frame <= 1) {
        // The starting speed arrives in Vx although the picture moves vertically, so it is handed
        // over to Vy and Vx is cleared.
        Vy = Vx;
        Vx = 0;
        Medals = StaffRollMedal(Picture());
    }
    Y += Vy;
    // The box must follow the new Y before the riding code below, which puts her feet on Top.
    RefreshHitBox();
    cPlayer& p = g_Player;
    // Rider comes from the last CheckCollision. She is carried only while her feet are above the
    // bottom of the view.
    if (Rider == 1 && g_GameState.ViewBottom > p.BoxBottom) {
        p.MarkOnGround();
        CarryPlayer();
        // The picture is neither solid nor a platform, so nothing else stops her fall: she stands on its
        // top, her fall of the frame taken back, and rises with it.
        if (Sign() == 1 && !p.Jumping) {
            p.MoveByY(Top - p.BoxBottom);
            if (p.Vy > 0) p.SetVy(0);
            p.RefreshHitBox();
        }
    }
}

// Finds out whether she is riding, for Act to use. The band around the top widens with the speed,
// so a fast picture does not slip past her feet: with Top 300 and speed 2, feet from 295 to 305
// count.
void StaffRollObj::CheckCollision() {
    const cPlayer& p = g_Player;
    const float a = std::fabs(Vy);
    const bool overX = Right > p.BoxLeft && p.BoxRight > Left;
    if (Sign() == 1) {
        Rider = overX && Top - a - 3 <= p.BoxBottom && p.BoxBottom <= Top + a + 3 &&
                (p.Vy >= 0 || p.OnGround == 1);
    } else {
        Rider = overX && p.BoxBottom - a <= Top && Top <= p.BoxBottom + a && p.Vy <= 0;
    }
    HitTestPlayerShots();
}

void StaffRollObj::Draw() {
    const stPoint plate{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    if (!OnScreenish(plate.x, plate.y)) return;
    DrawAtlasSpriteEx(179, 0, &plate, 40262, 0, 0, 0.5f, 0.5f, 1, 1, Tint(*this), 0, true, 0, 0, 1, 1);
    const stPoint picture{plate.x, plate.y - 2};
    // A negative picture is drawn as entry 0, since the cast to unsigned would turn it into a huge
    // index.
    DrawAtlasSpriteEx(179, static_cast<uint32_t>(Picture() < 0 ? 0 : Picture()), &picture, 40257, 0, 0, 0.5f,
                      0.5f, 1, 1, Tint(*this), 0, true, 0, 0, 1, 1);
}

// ---------------------------------------------------------------------------------------------------------
// BGChangeEvent

BGChangeEvent::BGChangeEvent() { ApplyBGChangeEventRow(*this); }

// The picture follows her height at once, but the music moves only from the layer directly before.
// A jump from the lowest band to the fourth shows picture 3 while layer 0 plays on. A y exactly on
// a limit belongs to the higher band.
void BGChangeEvent::Act() {
    const float y = g_Player.Y;
    cBgmPlayer& bgm = g_BgmPlayer;
    // y grows downwards: the lowest band first. The music climbs one layer at a time and goes back to
    // layer 0 only from layer 1.
    if (y > 14640) {
        Picture() = 0;
        if (bgm.LayerRow == 1) {
            // With no layers loaded the fade is skipped, but the row is still reset so that the
            // climb can begin again.
            if (!bgm.Layers.empty()) bgm.CrossFade(0.005f, 0, 0);
            bgm.LayerRow = 0;
            bgm.RequestedLayer = 0;
        }
    } else if (y > 12760) {
        if (bgm.LayerRow == 0) bgm.SelectLayer(1);
        Picture() = 1;
    } else if (y > 11040) {
        if (bgm.LayerRow == 1) bgm.SelectLayer(2);
        Picture() = 2;
    } else if (y > 7680) {
        if (bgm.LayerRow == 2) bgm.SelectLayer(3);
        Picture() = 3;
    } else if (y > 5040) {
        if (bgm.LayerRow == 3) bgm.SelectLayer(4);
        Picture() = 4;
    } else {
        if (bgm.LayerRow == 4) bgm.SelectLayer(5);
        Picture() = 5;
    }
    if (Picture() == 0) LayerAlpha[0] = 255;
    // Layer 0 is left out and never fades, so once shown it stays beneath the others. A new layer
    // gains 2 a call and an old one loses 1: when the new one is full after 128 calls, the old one
    // is still at 127, which keeps the change soft.
    for (int k = 1; k < 6; ++k) {
        if (Picture() == k) {
            LayerAlpha[k] = LayerAlpha[k] + 2 > 255 ? 255 : LayerAlpha[k] + 2;
        } else {
            LayerAlpha[k] = LayerAlpha[k] - 1 < 0 ? 0 : LayerAlpha[k] - 1;
        }
    }
}

void BGChangeEvent::Draw() {
    for (int k = 0; k < 6; ++k) {
        if (LayerAlpha[k] < 1) continue;
        // All layers share one priority and are added from 0 to 5. The cast before the shift keeps
        // alphas of 128 and more out of the sign bit.
        AtlasSprite(20 + k, 0, {0, 0}, kBackgroundPriority, 0, 1.0f, 1.0f,
                    stColor((static_cast<uint32_t>(LayerAlpha[k]) << 24) | 0x404040u), false);
    }
}

// ---------------------------------------------------------------------------------------------------------
// TalkTestObj

TalkTestObj::TalkTestObj() { ApplyTalkTestObjRow(*this); }

// Her feet must be between 30 pixels above the object's bottom and 1 below it: for Bottom 600,
// from 570 to 601. No flag is kept, so each new press of Up starts the talk again.
void TalkTestObj::Act() {
    const cPlayer& p = g_Player;
    // The hold counter reads 1 on the first frame after the press only.
    if (Right > p.BoxLeft && p.BoxRight > Left && p.BoxBottom >= Bottom - 30 && p.BoxBottom <= Bottom + 1 &&
        p.OnGround == 1 && p.ActionLockTime <= 0 && ButtonPressed(eKeySlot::Up)) {
        StartTalk(TalkScene());
    }
}

void TalkTestObj::Draw() {
    stRect src, dst;
    // Angle picks the picture, not a rotation: cells are 50 pixels wide, so 2 starts at x 100.
    src.Set(Angle * 50, 346, 50, 54);
    dst.Set(std::trunc(DrawX) - 25 - g_Camera.X, std::trunc(DrawY) - 25 - g_Camera.Y, 50, 54);
    DrawImageRectEx(38, &src, &dst, kTalkPointPriority, 0, 0.5f, 0.5f, stColor(0xFF404040u), 0);
}
