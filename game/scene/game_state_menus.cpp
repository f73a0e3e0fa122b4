// The in-game scene's menus and end screens: the pause menu with its yes/no confirmation, the return to the
// title, the game-over letters and the clear result (walk-out, clear music, time, misses, ranking title).
#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "engine/wipe_manager.h"
#include "frontend/achievements.h"
#include "frontend/config_menu.h"
#include "frontend/share_message.h"
#include "frontend/title.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"

// The pause menu and the clear result are small state machines: an update reads the input and
// moves the state on, and a draw shows it while also advancing fades and slides, so how often a
// draw runs sets the speed of its animation. The pause uses PauseStep (0 the rows, 1 the
// confirmation) and leaves by changing SubState. The clear result climbs through ResultPhase 0 to
// 6 with ResultFrames timing the phases; phase 0 takes the play time from the save slot and looks
// up its title here, and the draw shows both from phase 3 on. The game-over drawing only reads
// GameOverFrames and GameOverPhase and moves its letters itself.
const stRankingTitle kRankingTitles[kRankingTitleCount] = {
    {300, u"X:ぬくぬくボールマスター☆"}, {420, u"SS:神なるボール使い"},
    {660, u"S:星を砕くボール"},          {900, u"A:時空を超えるボール"},
    {1140, u"命を狙う赤トゲボール"},     {1380, u"星まで届けきらきらボール"},
    {1680, u"伝説のドライブボール"},     {1980, u"あつまれ！ドラゴンなボール"},
    {2280, u"マッハだ！音速ボール"},     {2580, u"ゲット！モンスターボール"},
    {2880, u"健康！バランスボール"},     {3180, u"定番！ファイアボール"},
    {3480, u"決めろ！ブリッツボール"},   {3780, u"驚きジャイロボール"},
    {4080, u"空高くスカイボール"},       {4380, u"スーパーウルトラハイパーミラクルロマンチックボール"},
    {4680, u"ずっとお友達ボール"},       {4980, u"ボボボーボ・ボール"},
    {5280, u"壁を壊すまほうのたま"},     {6000, u"努力のころころボール"},
    {-1, u"たくさんエンジョイボール"},
};

// Takes the first row whose limit is not below the time, so the limits have to rise down the
// table: 300 seconds still gets the first row, 301 the 420 row. Above 6000 no limit fits, not even
// the last row's -1, and that row is returned after the loop. A negative time gets the first row.
const char16_t* RankingTitleFor(int seconds) {
    for (const stRankingTitle& row : kRankingTitles) {
        if (row.MaxSeconds >= seconds) return row.Title;
    }
    return kRankingTitles[kRankingTitleCount - 1].Title;
}

namespace {

// Pause menu: panel and cursors on the HUD sheet.
constexpr int kPauseSheet = 44;
constexpr uint16_t kPausePriority = 33267;
// The smaller number lies further in front, which puts the spell icon over the panel.
constexpr uint16_t kPauseIconPriority = 33262;
constexpr int kSpellNameSet = 233;  // entry s: the spell's name
constexpr int kSpellTextSet = 232;  // entry s: its description
constexpr int kMagicIconSheet = 45;
constexpr int kPauseRows = 4;  // resume, restart the run, quit to the title, options
constexpr int kRowResume = 0, kRowRestart = 1, kRowQuit = 2, kRowOptions = 3;
constexpr int kChoiceYes = 0, kChoiceNo = 1;
constexpr int kPauseWipe = 14;

// Game over.
constexpr int kShadeSet = 231;
constexpr int kGameOverLetterSet = 230;
constexpr uint16_t kShadePriority = 33257;
constexpr uint16_t kGameOverLetterPriority = 33252;
// The y at which each letter starts to brake (y <= limit); it comes to rest about 200 pixels above it.
constexpr float kGameOverLetterLimit[9] = {440, 475, 458, 471, 447, 496, 475, 490, 552};

// Clear result.
constexpr int kClearMusic = 25;
constexpr int kResultWipe = 15;
constexpr int kResultLetterSet = 53;
constexpr uint16_t kResultLetterPriority = 33257;
// In front of the letters (33257) and behind the ranking title (33242); the time and the misses
// share the panel's own priority.
constexpr uint16_t kResultPanelPriority = 33252;
constexpr uint16_t kRankTitlePriority = 33242;
constexpr int kResultBackdropSet = 228;
constexpr int kResultPanelSheet = 3;
constexpr int kResultFontSlot = 0;
constexpr float kResultLetterX[10] = {207, 277, 381, 468, 569, 677, 745, 831, 898, 994};
// The widths also give the layout of the letter sheet, where the letters stand side by side: the
// source x of a letter is the sum of the widths before it (0, 100, 211, 309 and so on). Changing
// one width shifts the cut of every later letter.
constexpr int kResultLetterWidth[10] = {100, 111, 98, 101, 71, 102, 87, 73, 101, 96};

// The pose numbers the result gives the heroine.
constexpr int kPoseFall = 6;
constexpr int kPoseGoal = 104;

// One width and height serve both rectangles, so a picture drawn through here is never scaled.
void ImageAt(int slot, float sx, float sy, float w, float h, float x, float y, uint16_t priority,
             stColor colour) {
    const stRect src{sx, sy, w, h};
    const stRect dst{x, y, w, h};
    DrawImageRect(slot, &src, &dst, priority, colour);
}

void Text(const std::u16string& text, float x, float y, uint16_t priority, stColor colour) {
    DrawFontText(kResultFontSlot, text.c_str(), Trunc(x), Trunc(y), priority, colour);
}

// Sixteen bytes hold any 32-bit int (at most 11 characters and the terminator). Widening char by
// char is enough because the text has only digits and a minus sign. There are no leading zeros.
std::u16string Decimal(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

// The spells whose two-slot form has its own picture in the pause menu.
bool HasDoubleSpellPicture(int spell) {
    static constexpr int kSpells[] = {1, 2, 3, 8, 11, 12, 13, 14, 16, 18, 28, 31, 34, 35, 36, 38, 39, 40};
    return std::find(std::begin(kSpells), std::end(kSpells), spell) != std::end(kSpells);
}

}  // namespace

// Puts the menu back to its first row, fully transparent and 60 pixels left of its resting place,
// from where DrawPauseMenu slides it to x 420 in 9 draws and fades it in within 11.
void cGameState::ResetPauseMenu() {
    PauseConfirmChoice = PauseRow = PauseFrames = PauseConfirmCursorAlpha = 0;
    PauseAlpha = PauseStep = PauseCursorAlpha = 0;
    PausePanelX = 360;
    PausePanelY = 44;
}

// PauseFrames counts the updates since the menu or its confirmation was entered; the checks on it
// keep one press from acting in two steps.
void cGameState::UpdatePauseMenu() {
    ++PauseFrames;
    const int slot = g_SaveData.CurrentSlot();
    // Leaves PauseStep and PauseRow as they are. After a No in the confirmation PauseStep is still
    // 1, so the menu needs ResetPauseMenu before it opens again, or it would come up in the
    // confirmation.
    auto resume = [this] {
        StateFrames = 0;
        SubState = eGameSubState::Play;
        PlayNamedSound(g_SeMenucancel);
    };
    if (PauseStep == 0) {
        if (ButtonPressed(eKeySlot::Down) || ButtonPressed(eKeySlot::Up)) {
            if (ButtonPressed(eKeySlot::Down)) ++PauseRow;
            if (ButtonPressed(eKeySlot::Up)) --PauseRow;
            // Adding the row count first keeps the remainder from going negative: up from row 0
            // gives (-1 + 4) % 4 = 3, down from row 3 gives 0.
            PauseRow = (PauseRow + kPauseRows) % kPauseRows;
            PlayNamedSound(g_SeMenufocus);
            PauseCursorAlpha = 0;
        }
        if (ButtonPressed(eKeySlot::Decide)) {
            bool confirm = false;
            switch (PauseRow) {
                case kRowResume:
                    resume();
                    break;
                case kRowRestart:
                    // Restarting the run costs nothing only while a life is left to spare.
                    if (g_SaveData.Lives[slot] >= 2) {
                        confirm = true;
                    } else {
                        PlayNamedSound(g_SeMenucancel);
                    }
                    break;
                case kRowQuit:
                    confirm = true;
                    break;
                case kRowOptions:
                    // The options open afresh (first row, fading in, no key configuration, the stored
                    // display mode) and come back to the pause when they close.
                    OpenConfigMenu();
                    SubState = eGameSubState::Config;
                    break;
                default:
                    break;
            }
            if (confirm) {
                PauseStep = 1;
                // Zeroing the counter here also makes the cancel check below fail in this same
                // update, so Decide and Cancel pressed together still open the confirmation.
                PauseFrames = 0;
                // The cursor starts on No, so pressing Decide twice by habit does not throw the
                // run away.
                PauseConfirmChoice = kChoiceNo;
                PlayNamedSound(g_SeMenudecide);
            }
        }
        // The Menu press that opened the pause is still held for a frame: closing needs two frames.
        if ((ButtonPressed(eKeySlot::Cancel) || ButtonPressed(eKeySlot::Menu)) && PauseFrames >= 2) resume();
        return;
    }

    if (ButtonPressed(eKeySlot::Down) || ButtonPressed(eKeySlot::Up)) {
        if (ButtonPressed(eKeySlot::Down)) ++PauseConfirmChoice;
        if (ButtonPressed(eKeySlot::Up)) --PauseConfirmChoice;
        // In C++ -1 % 2 is -1, so 2 is added before the second remainder: -1 becomes 1 and 2
        // becomes 0.
        PauseConfirmChoice = (PauseConfirmChoice % 2 + 2) % 2;
        PlayNamedSound(g_SeMenufocus);
        PauseConfirmCursorAlpha = 0;
    }
    if (ButtonPressed(eKeySlot::Cancel) || ButtonPressed(eKeySlot::Menu)) {
        PauseStep = 0;
        // Back to the rows with the counter at 0: the next update sees 1, too few for the cancel
        // check there, so a press that is still on does not close the whole menu as well.
        PauseFrames = 0;
        PlayNamedSound(g_SeMenucancel);
        return;
    }
    // The Decide press that opened the confirmation must not answer it.
    if (!ButtonPressed(eKeySlot::Decide) || PauseFrames <= 2) return;
    if (PauseConfirmChoice != kChoiceYes) {
        // No goes straight back to play, not to the rows; only Cancel or Menu returns to them.
        resume();
        return;
    }
    if (PauseRow != kRowRestart && PauseRow != kRowQuit) return;
    ChangeMapFrames = 0;
    StateFrames = 0;
    cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kPauseWipe));
    if (PauseRow == kRowRestart) {
        // The run starts over from world 1 stage 0, 60 frames later (the return to the start).
        SubState = eGameSubState::ReturnToStart;
        g_Player.ResetForStage();
    } else {
        SubState = eGameSubState::QuitToTitle;
    }
    ResetPlayerForNewGame();
    // Both a restart and a quit get here. The lives and the time are written after the player's
    // reset, so these values stand whatever that call does, and they go to the slot read at the
    // top of the update. Nothing is saved to file at this point; ReturnToTitle makes that call.
    g_SaveData.Lives[slot] = 10;
    g_SaveData.PlaySeconds[slot] = 0;
    PlayNamedSound(g_SeMenudecide);
}

void cGameState::DrawPauseMenu() {
    PausePanelX = std::min(PausePanelX + 7, 420.0f);
    PauseAlpha = std::min(PauseAlpha + 25, 255);
    PauseCursorAlpha = std::min(PauseCursorAlpha + 20, 255);
    const float x = PausePanelX, y = PausePanelY;
    const stColor colour(PauseAlpha, 255, 255, 255);
    ImageAt(kPauseSheet, 1025, 0, 449, 575, x, y, kPausePriority, colour);

    const cPlayer& p = g_Player;
    // Any slot number other than 1 counts as slot 0, which keeps the index inside the two slots.
    const int spell = p.EquippedMagic[p.SelectedMagicSlot == 1 ? 1 : 0];
    const stColor neutral(PauseAlpha, 64, 64, 64);
    if (spell >= 0) {
        const stPoint name(x + 214, y + 427), text(x + 214, y + 496);
        DrawAtlasSprite(kSpellNameSet, static_cast<uint32_t>(spell), &name, kPausePriority, 0, 1, 1, neutral,
                        0, true, 0, 0, 1, 1);
        DrawAtlasSprite(kSpellTextSet, static_cast<uint32_t>(spell), &text, kPausePriority, 0, 1, 1, neutral,
                        0, true, 0, 0, 1, 1);
    }
    // The icon sheet is cut as ten cells to a row, 50 in all: spell 23 is at source (258, 172).
    // The name and the description above are not bound by this upper limit.
    if (spell >= 0 && spell < 50) {
        ImageAt(kMagicIconSheet, static_cast<float>(spell % 10 * 86), static_cast<float>(spell / 10 * 86), 86,
                86, x, y + 386, kPauseIconPriority, neutral);
    }
    // Needs the same spell in both slots; two empty slots (-1) match each other too, but are not
    // in the list.
    if (p.EquippedMagic[0] == p.EquippedMagic[1] && HasDoubleSpellPicture(p.EquippedMagic[0])) {
        ImageAt(kPauseSheet, 613, 842, 201, 165, x + 428, y + 344, kPausePriority, colour);
    }

    if (PauseStep == 0) {
        ImageAt(kPauseSheet, 0, 471, 283, 238, x + 78, y + 75, kPausePriority, colour);
        // The highlighted labels are stacked 46 pixels apart on the sheet and 70 apart on the
        // panel: row 2 is cut at y 839 and drawn at y + 203.
        ImageAt(kPauseSheet, 283, 747.0f + 46.0f * static_cast<float>(PauseRow), 330, 46, x + 54,
                y + 63 + 70.0f * static_cast<float>(PauseRow), kPausePriority,
                stColor(PauseCursorAlpha, 255, 255, 255));
    } else if (PauseStep == 1) {
        PauseConfirmCursorAlpha = std::min(PauseConfirmCursorAlpha + 20, 255);
        const stColor cursor(PauseConfirmCursorAlpha, 255, 255, 255);
        ImageAt(kPauseSheet, 0, 709, 283, 236, x + 78, y + 75, kPausePriority, colour);
        ImageAt(kPauseSheet, 613, 747.0f + 46.0f * static_cast<float>(PauseConfirmChoice), 330, 46, x + 54,
                y + 158 + 90.0f * static_cast<float>(PauseConfirmChoice), kPausePriority, cursor);
        if (PauseRow == kRowRestart)
            ImageAt(kPauseSheet, 0, 945, 235, 21, x + 102, y + 201, kPausePriority, cursor);
    }
}

// Writes the save before the scene changes, so a run that was just reset in the pause menu is
// stored in its reset form.
void cGameState::ReturnToTitle() {
    PauseFrames = 0;
    PauseRow = 0;
    g_SaveData.Save();
    g_Scene = eScene::Title;
    g_Title.ResetTitleScene();
}

void cGameState::DrawGameOver() {
    // Stops at 100 of 255, so the stage stays visible through the black.
    GameOverShade = std::min(GameOverShade + 2, 100);
    const stPoint origin(0, 0);
    DrawAtlasSprite(kShadeSet, 0, &origin, kShadePriority, 0, 1280, 720, stColor(GameOverShade, 0, 0, 0), 0,
                    false, 0, 0, 1, 1);
    // A letter is launched only when the counter equals its number exactly (1, 15, 30 up to 120),
    // so the counter has to pass through each value; a skipped one would leave that letter where
    // it is.
    for (int i = 0; i < 9; ++i) {
        // Letter 0 leaves on the first frame, the others every 15 frames after it.
        if (GameOverFrames == (i == 0 ? 1 : 15 * i)) GameOverLetterVy[i] = -11;
        if (GameOverLetterY[i] <= kGameOverLetterLimit[i]) {
            // From the limit on, the upward speed of 11 shrinks by 0.3 a draw and is held at 0
            // after 37 draws, so the letter stops instead of falling back.
            GameOverLetterVy[i] = std::min(GameOverLetterVy[i] + 0.3f, 0.0f);
        }
        // From phase 3 on the letters stay in place but are still drawn.
        if (GameOverPhase <= 2) GameOverLetterY[i] += GameOverLetterVy[i];
        const stPoint pos(GameOverLetterX[i], GameOverLetterY[i]);
        DrawAtlasSprite(kGameOverLetterSet, static_cast<uint32_t>(i), &pos, kGameOverLetterPriority, 0, 1, 1,
                        stColor(0xFF404040u), 0, false, 0, 0, 1, 1);
    }
}

// Phase 0 does its work once and falls through into phase 1 within the same call. Most phases end
// by zeroing ResultFrames, so each limit below counts from the start of its own phase.
void cGameState::UpdateClearResult() {
    ++ResultFrames;
    cPlayer& p = g_Player;
    CharacterManager& cm = cCharacterManagerObj;
    if (ResultPhase == 0) {
        for (size_t i = 0; i < cm.Objects.size(); ++i) {
            cEnemyObjectBase& o = *cm.Objects[i];
            // Objects that cannot be damaged or are already dead get no burst and keep their
            // state.
            if (!o.Damageable || o.IsDead) continue;
            for (int n = 0; n < 5; ++n)
                SpawnEffect({.x = o.DrawX, .y = o.DrawY, .kind = EffectKind::RisingMote});
            o.IsDead = 1;
        }
        cm.ClearEnemyBullets();
        cm.ResetPlayerShots();
        ResultPhase = 1;
        ResultFrames = 0;
        ResultMagicCount = 0;
        for (int spell : p.EquippedMagic) {
            // Gives 10 for each slot that holds a spell numbered 1 or more; spell 0 and an empty
            // slot add nothing.
            if (spell >= 1) ResultMagicCount += 10;
        }
        // The clear music; the stage's number waits in DeferredId.
        g_BgmPlayer.DeferredId = g_BgmPlayer.CurrentId;
        if (!g_BgmPlayer.Layers.empty()) g_BgmPlayer.CrossFade(0.005f, 0, 0);
        g_BgmPlayer.RequestedLayer = 0;
        g_BgmPlayer.LayerRow = 0;
        g_BgmPlayer.Play(kClearMusic);
        const int s = g_SaveData.PlaySeconds[g_SaveData.CurrentSlot()];
        // The time is fixed here, so the screen, the shared message and the title agree even if
        // the slot's time runs on. For example 3725 seconds give 1, 2 and 5, and the title of the
        // 3780 row.
        ClearHours = s / 3600;
        ClearMinutes = s % 3600 / 60;
        ClearSeconds = s % 60;
        RankTitle = RankingTitleFor(s);
        for (int i = 0; i < 10; ++i) {
            ResultLetterX[i] = kResultLetterX[i];
            ResultLetterWidth[i] = kResultLetterWidth[i];
            ResultLetterY[i] = 40;
        }
    }

    switch (ResultPhase) {
        case 1: {
            // She walks out to the right; the end of the map or a fall cuts the walk short.
            p.SetGravityScale(1.0f);
            p.SetPose(kPoseFall);
            p.MoveByX(1);
            if (ResultFrames < 100) {
                // Near the right edge the counter jumps to 100, which ends the walk as soon as she
                // stands on the ground.
                if (p.X >= static_cast<float>(g_Map.WidthPx - 160)) ResultFrames = 100;
                const bool fellOut = (GravitySign == 1 && p.Y >= static_cast<float>(g_Map.HeightPx - 30)) ||
                                     (GravitySign == -1 && p.Y <= 30);
                // A fall jumps to 160, which ends the walk without ground. It is set after the
                // edge check so that it wins when both hold. With reversed gravity falling out
                // means leaving at the top.
                if (fellOut) ResultFrames = 160;
            }
            // After 100 updates she may still be in the air, so landing is awaited, but no longer
            // than until 160.
            if ((ResultFrames >= 100 && p.OnGround) || ResultFrames >= 160) {
                p.RestartAnimation();
                ResultFrames = 0;
                ResultPhase = 2;
            }
            break;
        }
        case 2:
            if (ResultFrames >= 135) {
                ResultFrames = 0;
                ResultPhase = 3;
            }
            break;
        case 3:
            if (ResultFrames >= 25) {
                ResultFrames = 0;
                ResultPhase = 4;
            }
            break;
        case 4:
            p.SetPose(kPoseGoal);
            PostClearTweet(ClearHours, ClearMinutes, ClearSeconds);
            if (ButtonPressed(eKeySlot::Decide) || ButtonPressed(eKeySlot::Cancel)) {
                // Within the first 120 updates a press only moves the counter to 120, and another
                // one confirms. After that wait a single press is enough.
                if (ResultFrames < 120) {
                    ResultFrames = 120;  // the first press only skips the wait
                } else {
                    CheckAllStagesAchievements();
                    p.PlayVoice(4);
                    ResultFrames = 0;
                    ResultPhase = 5;
                    cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kResultWipe));
                }
            }
            break;
        case 5:
            // Holds for 120 updates after the wipe was started before handing over to the quit
            // state; phase 6 has no case, so this cannot run twice.
            if (ResultFrames >= 120) {
                ResultPhase = 6;
                SubState = eGameSubState::QuitToTitle;
            }
            break;
        default:
            break;
    }
}

void cGameState::DrawClearResult() {
    // Counts draws even while ResultPhase is 0. The halo below needs a count of exactly 1, so
    // UpdateClearResult has to run before the first draw.
    ++ResultDrawFrames;
    const int f = ResultDrawFrames;
    if (ResultPhase > 0) {
        if (f == 1)
            SpawnEffect({.x = g_Camera.X - 150,
                         .y = g_Camera.Y + 135,
                         .kind = EffectKind::ResultHalo,
                         .speed = 10,
                         .angle = 800});
        for (int i = 0; i < 10; ++i) {
            // Letter 0 starts at draw 18 and letter 9 at 63. Past 150 this part is skipped, as its
            // +20 would otherwise cancel the fade of -20 that begins at 160.
            if (f > 150 || f < 18 + 5 * i) continue;
            // Each letter hops up a little, then drops onto the line at y 203.
            ResultLetterAlpha[i] = std::min(ResultLetterAlpha[i] + 20, 255);
            // Alpha rises from 0 in steps of 20, so it is 20 on the first step alone and gives the
            // upward kick once; from 40 on gravity takes over. The letter goes from y 40 up to
            // about 33 before it drops.
            if (ResultLetterAlpha[i] == 20) {
                ResultLetterVy[i] = -3;
            } else if (ResultLetterAlpha[i] >= 40) {
                ResultLetterVy[i] = std::min(ResultLetterVy[i] + 0.8f, 15.0f);
            }
            ResultLetterY[i] = std::min(ResultLetterY[i] + ResultLetterVy[i], 203.0f);
        }
        if (f == 50) {
            for (int k = 0; k < 20; ++k) {
                // Twenty steps of 3276 make 65520, just short of the 65536 at which the HUD ring's
                // angle wraps, so the sparkles spread evenly round a flat ellipse, 150 wide and 25
                // high from its centre.
                const int angle = 3276 * k;
                const float speed = GetRandomFloat(5, 9);
                SpawnEffect({.x = g_Camera.X + 660 + GetCos(angle) * 150,
                             .y = g_Camera.Y + 250 + GetSin(angle) * 25,
                             .kind = EffectKind::ResultSparkle,
                             .speed = speed,
                             .angle = angle,
                             .sprite = 2,
                             .alpha = 200});
            }
        }
        int left = 0;
        for (int i = 0; i < 10; ++i) {
            ResultLetterBrightness[i] = std::max(ResultLetterBrightness[i] - 11, 64);
            // A flash runs from left to right, three draws per letter. It is set after the dimming
            // step, so the letter shows one draw at full 255 and is back at 64 after 18 more.
            if (f == 100 + 3 * i) ResultLetterBrightness[i] = 255;
            if (f >= 160) ResultLetterAlpha[i] = std::max(ResultLetterAlpha[i] - 20, 0);
            const int w = ResultLetterWidth[i];
            const int b = ResultLetterBrightness[i];
            ImageAt(kResultLetterSet, static_cast<float>(left), 0, static_cast<float>(w), 203,
                    ResultLetterX[i], ResultLetterY[i], kResultLetterPriority,
                    stColor(ResultLetterAlpha[i], b, b, b));
            // Runs for letters that are still invisible too, since the next letter's source x
            // depends on it.
            left += w;
        }
    }
    if (ResultPhase >= 3) {
        ResultPanelTint[0] = ResultPanelTint[1] = ResultPanelTint[2] = 64;
        const stPoint origin(0, 0);
        DrawAtlasSprite(kResultBackdropSet, 0, &origin, kResultPanelPriority, 0, 1, 1,
                        stColor(ResultPanelAlpha, ResultPanelTint[0], ResultPanelTint[1], ResultPanelTint[2]),
                        0, false, 0, 0, 1, 1);
        // Reaches 255 after 128 draws. The backdrop above was queued with the value before this
        // step, so it trails the panel by one step.
        ResultPanelAlpha = std::min(ResultPanelAlpha + 2, 255);
        const stColor colour(ResultPanelAlpha, 255, 255, 255);
        ImageAt(kResultPanelSheet, 1280, 0, 352, 720, 928, 0, kResultPanelPriority, colour);
        // The numbers are not padded and each has its own fixed x, so 1 h 2 min 5 s reads 1:2:5.
        Text(Decimal(ClearHours), 990, 346, kResultPanelPriority, colour);
        Text(u":", 1030, 346, kResultPanelPriority, colour);
        Text(Decimal(ClearMinutes), 1040, 346, kResultPanelPriority, colour);
        Text(u":", 1080, 346, kResultPanelPriority, colour);
        Text(Decimal(ClearSeconds), 1090, 346, kResultPanelPriority, colour);
        // Read from the slot on each draw, unlike the time, which was fixed in phase 0.
        Text(Decimal(g_SaveData.MissCount[g_SaveData.CurrentSlot()]), 990, 436, kResultPanelPriority, colour);
        Text(RankTitle, 954, 525, kRankTitlePriority, colour);
    }
}
