// The in-game scene: one frame of cGameState (the load gate, the frame counters, the sub-state dispatch with
// the play order and the game over) and its draw pass in a fixed order.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_frame.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "frontend/config_menu.h"
#include "frontend/shop_manager.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/enemies/enemy_bullet.h"
#include "game/items/coin.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "scenario/adv_manager.h"

namespace {

constexpr int kChatterBalloonType = 208;  // ShortMessageObj
constexpr int kChatterBalloonText = 104;
constexpr int kChatterInterval = 7200;  // frames
constexpr int kGameOverWipe = 13;

bool BossLives() { return g_Boss != nullptr && g_Boss->IsDead == 0; }

// An object that respawns waits for its turn while its Frame is below 1: it neither acts nor is drawn.
bool WaitsToRespawn(const cEnemyObjectBase& object) { return object.Respawns != 0 && object.Frame < 1; }

// The Menu button opens the pause on its press frame only, where the stage allows it: with a boss only in
// battle, or below y 2040 of world 6 stage 8; without a boss anywhere but area 5 of world 6 stage 8.
bool PauseAllowed() {
    if (ButtonHoldFrames(eKeySlot::Menu) != 1) return false;
    const bool finalStage = g_StageSelect.World == 6 && g_StageSelect.Stage == 8;
    if (g_Boss) {
        return g_Boss->BossState == static_cast<int>(eBossState::Battle) ||
               (finalStage && g_Player.PrevY > 2040);
    }
    return !(finalStage && g_Stage.AreaNumber == 5);
}

// Enemy shots against the heroine: only shots overlapping the view can hit, and none while she is at -100
// (off the stage) or still invincible from the last hit; TakeHit itself refuses a second hit in a frame.
void HitPlayerWithEnemyBullets() {
    cPlayer& p = g_Player;
    if (p.DamageInvincibleTime > 0) return;
    const float cx = g_Camera.X, cy = g_Camera.Y;
    const auto& bullets = cCharacterManagerObj.EnemyBullets;
    for (size_t i = 0; i < bullets.size(); ++i) {
        EnemyBullet& b = *bullets[i];
        if (!b.IsActive) continue;
        if (!(b.DrawX + b.Radius > cx && b.DrawX - b.Radius < cx + 1280 && b.DrawY + b.Radius > cy &&
              b.DrawY - b.Radius < cy + 720)) {
            continue;
        }
        if (p.X == -100.0f || p.Y == -100.0f) continue;
        const float dx = p.X - b.DrawX;
        const float dy = p.Y + p.CenterOffsetY - b.DrawY;
        if (std::sqrt(dx * dx + dy * dy) > static_cast<float>(p.HitRadius) + b.Radius) continue;
        if (p.StarInvincibleTime > 0) {
            SpawnEffect({.x = p.X, .y = p.Y, .kind = EffectKind::FlashRing});
            b.IsActive = 0;
        } else if (b.Hp > 0) {
            SpawnHitBurst(p.X, p.Y);
            p.TakeHit(static_cast<int>(std::clamp<int64_t>(int64_t{20} * b.ShotPower, INT32_MIN, INT32_MAX)));
        }
    }
}

// The money shown on the HUD follows the real money: up by 1 a frame, down by 1, or by 6 while it is more
// than 200 above.
void CatchUpShownMoney() {
    const int money = g_SaveData.Money;
    int& shown = g_SaveData.SlotMoney[g_SaveData.CurrentSlot()];
    if (money > shown) {
        shown += 1;
    } else if (money < shown) {
        shown -= money + 200 < shown ? 6 : 1;
    }
}

}  // namespace

void cGameState::Update() {
    ViewLeft = g_Camera.X;
    ViewRight = g_Camera.X + 1280;
    ViewTop = g_Camera.Y;
    ViewBottom = g_Camera.Y + 720;
    ViewCenterX = g_Camera.X + 640;
    ViewCenterY = g_Camera.Y + 360;
    // Easy mode is always on in a stage, whatever the options say (also under the options screen).
    g_GlobalSave.EnjoyMode = 1;

    // Load gate: both lists are polled every frame; until the stage's images are in, nothing runs or draws.
    const bool stageLoaded = StageLoadList.IsAllLoaded();
    const bool selectLoaded = g_StageSelect.LoadList.IsAllLoaded();
    if (stageLoaded && selectLoaded) {
        StageImagesReady = 1;
        if (g_SePlayerGroup) g_SePlayerGroup->SetVolume(static_cast<float>(g_GlobalSave.SeVolume) / 100.0f);
        if (g_VoicePlayerGroup)
            g_VoicePlayerGroup->SetVolume(static_cast<float>(g_GlobalSave.VoiceVolume) / 100.0f);
    }
    if (!StageImagesReady) return;
    // From here the frame draws, whatever its sub-state: a save that failed is told now.
    ShowSaveFailureNotice();

    if (SubState == eGameSubState::Play) {
        if (TimeStopFrames > 0) --TimeStopFrames;
        if (SlowFrames > 0) --SlowFrames;
    }
    StateFrames = SubState != PrevSubState ? -1 : StateFrames + 1;
    PrevSubState = SubState;
    CatchUpShownMoney();

    ADVManager& adv = ADVManager::GetInstance();
    switch (SubState) {
        case eGameSubState::Play:
            UpdatePlay();
            break;
        case eGameSubState::Shop:
            ++g_ShopManager.StepFrames;
            if (g_ShopManager.UpdateStep) g_ShopManager.UpdateStep();
            break;
        case eGameSubState::ReturnToStart:
            if (StateFrames > 60) ReturnToStart();
            break;
        case eGameSubState::ChangeMap:
            UpdateChangeMap();
            break;
        case eGameSubState::BossResult:
            if (BossLives() && g_Boss->HitStop <= 0) g_Boss->UpdateBoss();
            break;
        case eGameSubState::Pause:
            UpdatePauseMenu();
            break;
        case eGameSubState::GameClear:
            UpdateGameClear();
            break;
        case eGameSubState::Config:
            UpdateConfigMenu();  // its logic only: this frame draws it
            break;
        case eGameSubState::Talk:
            adv.Update();
            if (adv.IsFinished()) {
                adv.Stop();
                SubState = eGameSubState::Play;
            }
            break;
        case eGameSubState::GameOver:
            UpdateGameOver();
            break;
        case eGameSubState::QuitToTitle:
            ReturnToTitle();
            break;
        default:
            break;
    }
    cCharacterManagerObj.RemoveDeadObjects();
    Draw();
}

void cGameState::UpdatePlay() {
    CharacterManager& cm = cCharacterManagerObj;
    cPlayer& p = g_Player;
    // A stage whose file built nothing is started again, every play frame.
    if (cm.Objects.empty()) StartStage();
    if (BalloonOpen == 0 && StateFrames % kChatterInterval == 0) {
        cm.SpawnObject({.x = p.PrevX,
                        .y = p.PrevY,
                        .type = kChatterBalloonType,
                        .param = kChatterBalloonText,
                        .startActive = 1.0f});
    }
    g_SoundCooldown.CountDown();
    if (StateFrames < 0) return;  // the first frame of play only counts
    if (HitStopFrames > 0) --HitStopFrames;
    if (PauseAllowed()) {
        StateFrames = 0;
        SubState = eGameSubState::Pause;
        ResetPauseMenu();
        PlayNamedSound(g_SeMenuopen);
    }
    if (HitStopFrames > 0) {
        UpdateTimedBlocks();
        return;
    }

    const bool bossTalks = g_Boss && g_Boss->BossState == static_cast<int>(eBossState::IntroTalk);
    if (!bossTalks && p.Returning == 0) p.UpdateInput();
    cm.UpdateActivation();
    p.UpdatePhysics();
    // Route guide: a marker on the route (Angle = the route group) at the index reached passes the scroll on.
    // Lists are walked by index with the size read again each step: calls may append objects.
    for (size_t i = 0; i < cm.Objects.size(); ++i) {
        const cEnemyObjectBase& o = *cm.Objects[i];
        if (o.Kind == kScrollPointKind && o.Angle == static_cast<float>(g_AutoScroll.Group) &&
            o.Param == g_AutoScroll.Index) {
            g_AutoScroll.TargetNextPoint(g_Camera.X, g_Camera.Y, g_Camera.Mode);
        }
    }
    if (BossLives() && g_Boss->HitStop <= 0) g_Boss->UpdateBoss();
    const bool timeStopped = TimeStopFrames > 0;
    if (!timeStopped) {
        for (size_t i = 0; i < cm.Objects.size(); ++i) {
            cEnemyObjectBase& o = *cm.Objects[i];
            if (!o.IsActive) continue;
            if (WaitsToRespawn(o)) {
                if (o.Frame == -60)
                    SpawnEffect({.x = o.DrawX, .y = o.DrawY, .kind = EffectKind::CirclingSparks});
                continue;
            }
            o.ContactFlagB = 0;
            if (o.HitStop <= 0 && o.Hp > 0) o.Act();
        }
        for (size_t i = 0; i < cm.EnemyBullets.size(); ++i) {
            if (cm.EnemyBullets[i]->IsActive) cm.EnemyBullets[i]->Act();
        }
    }
    for (size_t i = 0; i < cm.Coins.size(); ++i) {
        if (cm.Coins[i]->IsActive) cm.Coins[i]->Act();
    }
    for (size_t i = 0; i < cm.PlayerShots.size(); ++i) {
        if (cm.PlayerShots[i]->Active) cm.PlayerShots[i]->Update();
    }
    p.ResetContacts();
    p.UpdateCollision();
    cm.UpdateLiveObjectCollisions();
    if (!timeStopped) {
        for (size_t i = 0; i < cm.EnemyBullets.size(); ++i) {
            if (cm.EnemyBullets[i]->IsActive) cm.EnemyBullets[i]->CheckCollision();
        }
    }
    for (size_t i = 0; i < cm.PlayerShots.size(); ++i) {
        if (cm.PlayerShots[i]->Active) cm.PlayerShots[i]->CheckHits();
    }
    HitPlayerWithEnemyBullets();
    cm.UpdateCoinCollisions();
    if (BossLives()) g_Boss->CheckCollision();
    ApplyBossDamageOption();
    g_Camera.FollowPlayer();
    p.UpdateHistory();
    TracePlayerFrame();
    UpdateAllStatus();
    UpdateTimedBlocks();
}

void cGameState::UpdateAllStatus() {
    CharacterManager& cm = cCharacterManagerObj;
    for (size_t i = 0; i < cm.Objects.size(); ++i) {
        if (cm.Objects[i]->IsActive) cm.Objects[i]->UpdateStatus();
    }
    for (size_t i = 0; i < cm.Coins.size(); ++i) {
        if (cm.Coins[i]->IsActive) cm.Coins[i]->UpdateStatus();
    }
    if (BossLives()) g_Boss->UpdateStatus();
}

void cGameState::UpdateGameClear() {
    CharacterManager& cm = cCharacterManagerObj;
    // The result moves the heroine itself: her input is not read.
    cm.UpdateActivation();
    g_Player.UpdatePhysics();
    g_Player.UpdateCollision();
    cm.UpdateLiveObjectCollisions();
    cm.UpdateCoinCollisions();
    g_Camera.FollowPlayer();
    g_Player.UpdateHistory();
    for (size_t i = 0; i < cm.Objects.size(); ++i) {
        if (cm.Objects[i]->IsActive) cm.Objects[i]->UpdateStatus();
    }
    UpdateClearResult();
}

void cGameState::UpdateGameOver() {
    ++GameOverFrames;
    if (GameOverPhase == 0) {
        for (cEffect* effect : cCharacterManagerObj.Effects) effect->Active = 0;
        if (GameOverFrames == 1) {
            GameOverPhase = 2;
            if (g_BgmStream) g_BgmStream->Stop();
            g_BgmPlayer.StopLayers();
            PlayNamedSound(g_SeGameover);
        }
    }
    if (GameOverPhase == 2 && GameOverFrames > 90 &&
        (ButtonPressed(eKeySlot::Decide) || ButtonPressed(eKeySlot::Cancel))) {
        GameOverFrames = 0;
        GameOverPhase = 3;
        cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kGameOverWipe));
    }
    if (GameOverPhase == 3 && GameOverFrames > 60) {
        PauseFrames = 0;
        PauseRow = 0;
        SubState = eGameSubState::QuitToTitle;
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 0;
        g_Stage.AreaNumber = 0;
        HazardLevel = -1;
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        g_SaveData.Save();
    }
}

void cGameState::ReturnToStart() {
    PauseFrames = 0;
    PauseRow = 0;
    g_SaveData.Save();
    g_GameState.ClearStageObjects();
    for (int i = 0; i < 3; ++i) {
        MoonsTaken[i] = 0;
        CheckpointColorSwitches[i] = 0;
    }
    g_Player.ResetForStage();
    g_Player.RefillMpAndHp();
    CheckpointActive = 0;
    // Without a checkpoint the run starts over in normal gravity: 1_0 has no switch to turn a reversed
    // gravity back. Set before the load, so the chips are built for it.
    GravitySign = CheckpointGravity = 1;
    g_Player.SafeGravity = 1;
    g_StageSelect.World = 1;
    g_StageSelect.Stage = 0;
    g_Stage.AreaNumber = 0;
    HazardLevel = -1;
    ChangeStage();
}

void cGameState::Draw() {
    DrawSceneFrame(0xFFFFFFFFu, [this] {
        CharacterManager& cm = cCharacterManagerObj;
        if (!StageLoadList.IsAllLoaded()) {
            // While the stage's images load: a plain dark grey fill only.
            const stPoint origin(0, 0);
            DrawAtlasSprite(231, 0, &origin, 42767, 0, 1280, 800, stColor(0xFF404040u), 0, false, 0, 0, 1, 1);
        } else {
            DrawStageBackground();
            // On the frame the quit to the title switched the scene the stage world is not drawn.
            if (g_Scene == eScene::InGame) {
                for (size_t i = 0; i < cm.MapHitObjects.size(); ++i) {
                    if (cm.MapHitObjects[i]->IsActive) cm.MapHitObjects[i]->Draw();
                }
                const bool animate = TimeStopFrames <= 0 && SlowFrames % 2 == 0;
                for (size_t i = 0; i < cm.Objects.size(); ++i) {
                    cEnemyObjectBase& o = *cm.Objects[i];
                    if (!o.IsActive || WaitsToRespawn(o)) continue;
                    if (animate) ++o.AnimCounter;
                    o.Draw();
                    if (o.Damageable) {
                        o.DrawHpBar();
                        o.DrawExtra();
                    }
                    o.EmitMedalSparkle();
                }
                for (size_t i = 0; i < cm.EnemyBullets.size(); ++i) {
                    EnemyBullet& b = *cm.EnemyBullets[i];
                    if (!b.IsActive) continue;
                    if (TimeStopFrames <= 0) ++b.AnimCounter;
                    b.Draw();
                }
                for (size_t i = 0; i < cm.PlayerShots.size(); ++i) {
                    if (cm.PlayerShots[i]->Active) cm.PlayerShots[i]->Draw();
                }
                for (size_t i = 0; i < cm.Coins.size(); ++i) {
                    Coin& c = *cm.Coins[i];
                    if (!c.IsActive) continue;
                    ++c.AnimCounter;
                    c.Draw();
                }
                if (BossLives()) g_Boss->Draw();
                cm.DrawEffects();
                DrawHud();
                g_Player.Draw();
                DrawBanner();
            }
        }
        ADVManager& adv = ADVManager::GetInstance();
        switch (SubState) {
            case eGameSubState::Pause:
                DrawPauseMenu();
                break;
            case eGameSubState::Config:
                DrawConfigMenu();
                break;
            case eGameSubState::GameClear:
            case eGameSubState::ReturnToStart:
                DrawClearResult();
                adv.Draw();
                break;
            case eGameSubState::Talk:
                adv.Draw();
                break;
            case eGameSubState::Shop:
                if (g_ShopManager.DrawStep) g_ShopManager.DrawStep();
                break;
            case eGameSubState::BossResult:
                if (BossLives()) g_Boss->Draw();
                break;
            case eGameSubState::GameOver:
                DrawGameOver();
                break;
            default:
                break;
        }
        cWipeManagerObj.Draw();
    });
}
