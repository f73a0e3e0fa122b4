// The program's spine: the framework start, the game start, the main loop and the two-stage shutdown.
// Every stage writes a "shell:" line to the log, so the order can be checked from outside.
#include "app/game_main.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_pump.h"
#include "app/stage_trace.h"
#include "app/startup.h"
#include "app/test_options.h"
#include "app/test_stage.h"
#include "app/test_talk.h"
#include "assets/asset_loader.h"
#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/file/text.h"
#include "engine/file/vfs.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sound/sound_player.h"
#include "engine/trace.h"
#include "engine/wipe_manager.h"
#include "frontend/config_menu.h"
#include "frontend/key_config.h"
#include "frontend/share_message.h"
#include "frontend/stage_select.h"
#include "frontend/title.h"
#include "frontend/update_prompt.h"
#include "frontend/updater.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/save/save_snapshot.h"
#include "game/scene/game_state.h"
#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_input.h"
#include "platform/kit_quit.h"
#include "platform/os.h"
#include "platform/thread_poke.h"
#include "scenario/adv_manager.h"

bool g_LoopStarted = false;
bool g_FrameworkReady = false;
long g_LoopFrames = 0;

namespace {

// Longest wait at shutdown for common images still loading, in milliseconds.
constexpr int kCommonLoadWaitMs = 2000;
// NUKU_TRACE_MEMORY=1 logs the resident memory every this many frames (ten seconds of play).
constexpr long kMemoryTraceFrames = 600;

// The spell that makes the music wait (eMagicKind Invincible).
constexpr int kInvincibleSpell = 25;

// The saves a quit would write are kept for the quit signals' grace (game/save/save_snapshot.h) at the end
// of every kSnapshotFrames-th frame, and of the first frame that ends kSnapshotMaxAgeUs or more after the
// last snapshot: a frame that does not end finds them at most that old by the clock, plus the frame pump
// before it. Every 60 frames keep a fast run's (--turbo) as recent as a paced one's.
constexpr long kSnapshotFrames = 60;
constexpr int64_t kSnapshotMaxAgeUs = 1'000'000;
struct stSnapshotClock {
    long Frame = 0;    // the frame of the last snapshot; 0: none yet
    int64_t Time = 0;  // and its time (GetTimeUs)
};
stSnapshotClock g_SnapshotClock;

// At the end of a main-loop frame: a snapshot when the last one is old enough.
void KeepSaveSnapshot() {
    const int64_t now = GetTimeUs();
    // (A frame count below the last snapshot's is a loop started again, as tests do.)
    const bool due = g_SnapshotClock.Frame == 0 || g_LoopFrames < g_SnapshotClock.Frame ||
                     g_LoopFrames - g_SnapshotClock.Frame >= kSnapshotFrames ||
                     now - g_SnapshotClock.Time >= kSnapshotMaxAgeUs;
    if (!due) return;
    TakeSaveSnapshot(g_LoopFrames);
    g_SnapshotClock = {g_LoopFrames, now};
}

// Points the save data at the fields it copies into and out of the slots.
void LinkSaveData() {
    g_SaveLinks.StageSelectWorld = &g_StageSelect.World;
    g_SaveLinks.StageSelectStage = &g_StageSelect.Stage;
    g_SaveLinks.StageSelectArea = &g_StageSelect.MapArea;
    g_SaveLinks.StageSelectMapCellX = &g_StageSelect.WalkerCol;
    g_SaveLinks.StageSelectMapCellY = &g_StageSelect.WalkerRow;
    g_SaveLinks.WalkerX = &g_StageSelect.WalkerX;
    g_SaveLinks.WalkerY = &g_StageSelect.WalkerY;
    g_SaveLinks.PlayerPrevX = &g_Player.PrevX;
    g_SaveLinks.PlayerPrevY = &g_Player.PrevY;
    g_SaveLinks.PlayerMaxHp = &g_Player.MaxHp;
    g_SaveLinks.PlayerLevel = &g_Player.Level;
    g_SaveLinks.PlayerAttackPower = &g_Player.AttackPower;
    g_SaveLinks.PlayerExp = &g_Player.Exp;
    g_SaveLinks.PlayerNextLevelExp = &g_Player.NextLevelExp;
    g_SaveLinks.Scene = &g_Scene;
    g_SaveLinks.TitleSlotCursor = &g_Title.SlotCursor;
}

std::string CurrentFolderOfKit() {
    std::string folder = os::GetCurrentFolder();
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace

void LinkLayers() {
    LinkSaveData();
    g_BgmGameLink.InvincibleSelectedInGame = [] {
        return g_Player.SelectedSpell() == kInvincibleSpell && g_Scene == eScene::InGame;
    };
    g_BgmGameLink.BgmVolumePercent = [] { return g_GlobalSave.BgmVolume; };
    g_FrameEndHook = OnFrameEnd;
    // A quit signal's grace that ends a frame that does not end writes the saves of a recent frame first.
    SetQuitGraceSaver([] { WriteSaveSnapshot(); });
    // A display-mode change in the options switches the kit at once, once the framework runs.
    g_ConfigMenuLinks.ApplyScreenMode = [] {
        if (!g_FrameworkReady) return;
        SetScreenMode(1280, 720, 32, g_RefreshRate);
        ChangeWindowMode(g_Windowed);
        ResetDrawArea();
    };
    g_UpdaterLinks.RelaunchArgs = &g_TestOptionArgs;
    // The share message reads the library's entry at each press: null while it is missing or freed.
    g_ShareLinks.PostFunc = &g_TweetPostFunc;
    g_WipeLinks.CreateEffect = [](float x, float y, int kind, float speed, int angle, int sprite, int alpha,
                                  int alphaStep, float scale, float scaleStep, int life) {
        cCharacterManagerObj.CreateEffect(x, y, kind, speed, angle, sprite, alpha, alphaStep, scale,
                                          scaleStep, life);
    };
}

int AppMain(int argc, char** argv) {
    // Before any thread starts: the poke's signal (SIGRTMIN+4), sent before a talk scene has asked for pokes,
    // by a stray kill or another process, does nothing instead of ending the game by its default action.
    os::InstallPokeAction();
    os::FailWritesPastTheFileSizeLimit();
    os::FailWritesToClosedOutputs();
    std::vector<std::string> args(argv, argv + argc);
    std::string error;
    if (!ParseTestOptions(args, os::GetCurrentFolder(), g_TestOptions, g_CommandLine, error,
                          &g_TestOptionArgs)) {
        os::WriteStandardError(error + "\n");
        return 2;
    }
    if (g_TestOptions.help) {
        os::WriteStandardOutput(TestOptionsHelp());
        return 0;
    }
    os::SetAtomicWriteFlushDelay(g_TestOptions.saveFlushDelayMs);
    // Multibyte text is Shift-JIS, wide text UTF-16.
    SetCodePageSettings(2, 6);
    LinkLayers();
    if (!PrepareInputReplay()) return 2;
    const int result = GameMain();
    if (g_FrameworkReady) ShutdownFramework();
    if (result == 0 && g_ScreenshotFailed) return kScreenshotFailedExitCode;
    return result;
}

bool PrepareInputReplay() {
    if (g_TestOptions.inputFile.empty()) return true;
    if (SetInputReplayFile(g_TestOptions.inputFile) == 0) return true;
    os::WriteStandardError("--input " + g_TestOptions.inputFile + ": the file cannot be replayed\n");
    return false;
}

int GameMain() {
    PreStartup();
    if (g_TestOptions.turbo) {
        g_VSyncEnabled = false;
        g_FramePacingDisabled = true;
    }
    if (!AppInit()) return 0;
    SetDepthTestEnabled(0);
    SetDepthWriteEnabled(0);
    SetAsyncLoadEnabled(0);
    GameInit();
    g_LoopStarted = true;
    KitLog("shell: main loop");
    const bool traceMemory = TraceEnabled("NUKU_TRACE_MEMORY");
    g_StageTrace.Start();
    while (AppFrame()) {
        const int scene = g_Scene;
        RunMainLoopFrame();
        UpdateTestStageOption();
        g_StageTrace.AfterFrame(scene);
        // Long headless runs must hold their memory; the trace lets a test watch it.
        if (traceMemory && g_LoopFrames % kMemoryTraceFrames == 0) {
            cTraceLine("memory")
                .Add("frame", g_LoopFrames)
                .Add("resident_kb", static_cast<int64_t>(os::GetResidentMemoryBytes() / 1024))
                .Write();
        }
    }
    KitLog("shell: main loop ended after %ld frames", g_LoopFrames);
    LogWindowTitle();
    ShutdownGame();
    return 0;
}

bool AppInit() {
    if (g_FrameworkReady) return true;
    const std::string exeFolder = os::GetExeFolder();
    if (!exeFolder.empty()) os::ChangeCurrentFolder(exeFolder);
    SetAsyncLoadEnabled(1);
    SetColorKeyEnabled(0);
    SetLogOutputEnabled(g_LogOutputEnabled);
    if (g_LogicalWidth == 0 || g_LogicalHeight == 0) {
        g_LogicalWidth = g_WindowWidth;
        g_LogicalHeight = g_WindowHeight;
    }
    UpdateScreenScale(g_WindowSizeOption);
    SetResetGraphicsOnModeChange(0);
    SelectGraphicsBackend(g_GraphicsBackend);
    ChangeWindowMode(g_Windowed);
    SetWindowTitle(g_WindowTitle);
    SetScreenMode(g_WindowWidth, g_WindowHeight, 32, g_RefreshRate);
    ResetDrawArea();
    SetVSyncEnabled(g_VSyncEnabled);
    ChooseFullScreenResolution(g_FullScreenResolutionMode);
    SetClearColor((g_ClearColor >> 16) & 0xFF, (g_ClearColor >> 8) & 0xFF, g_ClearColor & 0xFF);
    if (InitKit() == -1) return false;
    KitLog("shell: kit started");
    StartFrameDrawing();
    SetDrawTarget(-2);
    SetScreenScalingFilter(g_ScreenScalingFilter, 0);
    g_BasePath = CurrentFolderOfKit();
    InstallVfsStreamCallbacks();
    for (int slot = 0; slot < 16; ++slot) MountSlot(slot);
    if (g_ImageSetCount == 0) {
        g_ImageSetCount = 90;
        g_ImageSets.resize(90);
    }
    if (g_DrawQueue.capacity() < 1000) g_DrawQueue.reserve(1000);
    InitFontSlots();
    InitInput();
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
    if (g_TestOptions.hasSeed) {
        SeedRandom(g_TestOptions.seed);
        SeedKitRand(g_TestOptions.seed);
    }
    if (g_TestOptions.hasBossDamage) {
        g_BossDamageOption.active = true;
        g_BossDamageOption.damage = g_TestOptions.bossDamage;
        g_BossDamageOption.stun = g_TestOptions.bossStun;
    }
    InitBossTrace();
    if (g_TestOptions.hasMagic) {
        g_NewGameMagic[0] = g_TestOptions.magic[0];
        g_NewGameMagic[1] = g_TestOptions.magic[1];
    }
    g_SoundEnabled = true;
    g_FrameworkReady = true;
    KitLog("shell: framework ready");
    return true;
}

void GameInit() {
    bool keyMapRead = false;
    LoadKeyMap(&keyMapRead);
    InitKeyConfigLayout();
    cCharacterManagerObj.FillPools();
    g_GlobalSave.Load();
    g_SaveData.Load();
    g_SePlayerGroup = CreatePlayerGroupe();
    g_VoicePlayerGroup = CreatePlayerGroupe();
    // A key map that cannot be read leads the player to the key configuration as a missing one does.
    if (!keyMapRead) g_Title.FirstRun = true;
    LoadCommonResources();
    g_Title.ResetTitleScene();
    RequestGameStartImages(g_Title.CommonImageList);
    // The title draws with the key configuration's font (whose glyph sheets the first font shares); the
    // other fonts' sheets are held for play.
    static const struct {
        const char* file;
        int slot;
        bool drawnByTitle;
    } kFonts[] = {{"font.lfw", 0, true},
                  {"font_collection.lfw", 1, false},
                  {"font_stasel.lfw", 3, false},
                  {"font_config.lfw", 4, true},
                  {"font_shop.lfw", 5, false}};
    for (const auto& font : kFonts) {
        std::optional<cPlayPictureHold> hold;
        if (!font.drawnByTitle) hold.emplace();
        if (Vorlen::CFontSprite2D** slot = GetFontSlot(font.slot)) LoadFontSprite(font.file, slot);
    }
    ResetPlayerForNewGame();
    g_Scene = eScene::UpdatePrompt;
    KitLog("shell: game ready");
}

void RunMainLoopFrame() {
    ++g_LoopFrames;
    ChooseFrameDrawing(g_LoopFrames);
    const int scene = g_Scene;
    g_SaveData.FrameCount += 1;
    if (g_SaveData.FrameCount >= 60) {
        if (g_GlobalSave.PlaySeconds < kPlaySecondsCap) g_GlobalSave.PlaySeconds += 1;
        g_SaveData.FrameCount = 0;
        const int slot = g_SaveData.Slot;
        if (scene == eScene::InGame && g_GameState.SubState != eGameSubState::GameClear && slot >= 0 &&
            slot < kSaveSlotCount && g_SaveData.PlaySeconds[slot] < kPlaySecondsCap) {
            g_SaveData.PlaySeconds[slot] += 1;
        }
    }
    const uint32_t held = g_Input.players[0].held;
    for (int k = 0; k < kKeySlotCount; ++k) {
        g_ButtonHoldFrames[k] = (held & (1u << k)) ? g_ButtonHoldFrames[k] + 1 : 0;
    }
    switch (scene) {
        case eScene::Title:
            if (!RunTestTalkFrame()) UpdateTitleScene();
            break;
        case eScene::InGame:
            g_GameState.Update();
            break;
        case eScene::UpdatePrompt:
            UpdateUpdatePromptScene();
            break;
        default:  // 1-4, 6, 7 and anything else: the frame passes without a handler
            break;
    }
    KeepSaveSnapshot();
}

void ShutdownGame() {
    // The saves come first, while the kit runs: its handler takes SIGTERM and SIGINT from here on without
    // a grace period, so none ends the process before they are written (after ShutdownKit the two signals
    // have their default action again).
    BeginShutdown();
    KitLog("shell: shutdown: save settings and slots");
    g_GlobalSave.Save();
    g_SaveData.Save();
    // The common image list may still be loading when the loop ends (ReleaseAll refuses a list with
    // pending loads): its loads get a short while to finish; what is still loading after that is left to
    // the kit's shutdown, which frees every handle.
    const bool released = g_Title.CommonImageList.ReleaseAllWaiting(kCommonLoadWaitMs);
    KitLog("shell: shutdown: common image list %s",
           released ? "released" : "left to the kit (still loading)");
    KitLog("shell: shutdown: image sets");
    for (stImageSet& set : g_ImageSets) ReleaseImageSet(&set);
    KitLog("shell: shutdown: effect pool");
    cCharacterManagerObj.ReleaseEffects();
    KitLog("shell: shutdown: sound players");
    ReleaseAllSoundPlayers();
    KitLog("shell: shutdown: scenario player");
    ADVManager::GetInstance().Release();
    KitLog("shell: shutdown: share library");
    os::FreeSharedLibrary(g_TweetLibrary);
    g_TweetLibrary = nullptr;
    g_TweetInitializeFunc = nullptr;
    g_TweetPostFunc = nullptr;
}

void ShutdownFramework() {
    KitLog("shell: framework shutdown: sound off");
    g_SoundEnabled = false;
    KitLog("shell: framework shutdown: fonts");
    ReleaseFontSlots();
    KitLog("shell: framework shutdown: draw queue");
    g_DrawQueue.clear();
    KitLog("shell: framework shutdown: image-set table");
    for (stImageSet& set : g_ImageSets) ReleaseImageSet(&set);
    g_ImageSets.clear();
    g_ImageSets.shrink_to_fit();
    KitLog("shell: framework shutdown: mounts");
    UnmountAll();
    KitLog("shell: framework shutdown: kit");
    ShutdownKit();
    g_FrameworkReady = false;
}
