// The pause menu, the return to the title, the game-over letters and the clear result on the recording kit:
// input sequences with the rows, steps, sounds and sub-states they give, the queued panel pieces, and the
// letters and result phases stepped frame by frame with their frame numbers worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/bgm_player.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "frontend/config_menu.h"
#include "frontend/share_message.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "tests/game/hud_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using hud_test::ExpectRects;

// Sets the hold counters of exactly these buttons to 1 (their press counts this frame), the rest to 0.
void Hold(std::initializer_list<eKeySlot> keys) {
    for (int& frames : g_ButtonHoldFrames) frames = 0;
    for (eKeySlot key : keys) g_ButtonHoldFrames[static_cast<int>(key)] = 1;
}

class MenusTest : public hud_test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        m_OldSaveFolder = g_SaveFolder;
        g_SaveFolder = m_Saves.Path().string() + "/";
        g_Scene = eScene::InGame;
        g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Pause;
        g_GameState.ResetPauseMenu();
        g_SaveData.Lives[0] = 5;
    }
    void TearDown() override {
        if (g_BgmStream) {
            g_BgmStream->Release();
            g_BgmStream = nullptr;
        }
        g_BgmPlayer.ReleaseLayers();
        g_BgmPlayer.CurrentId = g_BgmPlayer.DeferredId = g_BgmPlayer.RequestedLayer = g_BgmPlayer.LayerRow =
            0;
        g_BgmPlayer.ActiveLayer = 0;
        g_SaveFolder = m_OldSaveFolder;
        HudFixture::TearDown();
    }
    // One pause frame with these buttons pressed.
    static void Pause(std::initializer_list<eKeySlot> keys = {}) {
        Hold(keys);
        g_GameState.UpdatePauseMenu();
    }

    testsupport::TempFolder m_Saves{"menus"};
    std::string m_OldSaveFolder;
};

TEST_F(MenusTest, RowsWrapAndEachMoveRestartsTheCursorFade) {
    struct Step {
        eKeySlot key;
        int row;
    };
    // Down from row 3 gives 0; Up from 0 gives 3.
    const Step steps[] = {{eKeySlot::Down, 1}, {eKeySlot::Down, 2}, {eKeySlot::Down, 3},
                          {eKeySlot::Down, 0}, {eKeySlot::Up, 3},   {eKeySlot::Up, 2}};
    int n = 0;
    for (const Step& s : steps) {
        g_GameState.PauseCursorAlpha = 200;
        Pause({s.key});
        EXPECT_EQ(g_GameState.PauseRow, s.row);
        EXPECT_EQ(g_GameState.PauseCursorAlpha, 0);
        EXPECT_EQ(Plays(g_SeMenufocus), ++n);
    }
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Pause);
}

TEST_F(MenusTest, ClosingNeedsTwoPauseFramesAndResumeResetsTheStateFrames) {
    for (eKeySlot key : {eKeySlot::Menu, eKeySlot::Cancel}) {
        SCOPED_TRACE(static_cast<int>(key));
        g_GameState.SubState = eGameSubState::Pause;
        g_GameState.ResetPauseMenu();
        g_GameState.StateFrames = 9;
        Pause({key});  // pause frame 1: the Menu press that opened it may still count
        EXPECT_EQ(g_GameState.SubState, eGameSubState::Pause);
        Pause({key});  // frame 2
        EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
        EXPECT_EQ(g_GameState.StateFrames, 0);
    }
    EXPECT_EQ(Plays(g_SeMenucancel), 2);
    // Decide on the resume row needs no wait.
    g_GameState.SubState = eGameSubState::Pause;
    g_GameState.ResetPauseMenu();
    Pause({eKeySlot::Decide});
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(Plays(g_SeMenucancel), 3);
}

TEST_F(MenusTest, RestartIsRefusedWithOneLifeAndTheConfirmationOpensOnNo) {
    g_SaveData.Lives[0] = 1;
    Pause({eKeySlot::Down});
    Pause({eKeySlot::Decide});
    EXPECT_EQ(g_GameState.PauseStep, 0);
    EXPECT_EQ(Plays(g_SeMenucancel), 1);
    EXPECT_EQ(Plays(g_SeMenudecide), 0);

    g_SaveData.Lives[0] = 2;
    Pause({eKeySlot::Decide});
    EXPECT_EQ(g_GameState.PauseStep, 1);
    EXPECT_EQ(g_GameState.PauseConfirmChoice, 1);  // No
    EXPECT_EQ(g_GameState.PauseFrames, 0);
    EXPECT_EQ(Plays(g_SeMenudecide), 1);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Pause);
}

TEST_F(MenusTest, ConfirmationIgnoresDecideForTwoFramesThenNoResumes) {
    Pause({eKeySlot::Down});
    Pause({eKeySlot::Down});
    Pause({eKeySlot::Decide});  // quit row: the confirmation opens, pause frames 0
    ASSERT_EQ(g_GameState.PauseStep, 1);
    Pause({eKeySlot::Decide});  // frames 1
    Pause({eKeySlot::Decide});  // frames 2
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Pause);
    EXPECT_EQ(g_GameState.PauseStep, 1);
    Pause({eKeySlot::Decide});  // frames 3: No resumes
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_SaveData.Lives[0], 5);
}

TEST_F(MenusTest, ConfirmationChoiceWrapsAndCancelGoesBackToTheRows) {
    Pause({eKeySlot::Down});
    Pause({eKeySlot::Down});
    Pause({eKeySlot::Decide});
    const int focus = Plays(g_SeMenufocus);
    struct Step {
        eKeySlot key;
        int choice;
    };
    const Step steps[] = {{eKeySlot::Down, 0}, {eKeySlot::Down, 1}, {eKeySlot::Up, 0}, {eKeySlot::Up, 1}};
    for (const Step& s : steps) {
        g_GameState.PauseConfirmCursorAlpha = 99;
        Pause({s.key});
        EXPECT_EQ(g_GameState.PauseConfirmChoice, s.choice);
        EXPECT_EQ(g_GameState.PauseConfirmCursorAlpha, 0);
    }
    EXPECT_EQ(Plays(g_SeMenufocus), focus + 4);
    Pause({eKeySlot::Cancel});
    EXPECT_EQ(g_GameState.PauseStep, 0);
    EXPECT_EQ(g_GameState.PauseFrames, 0);
    EXPECT_EQ(g_GameState.PauseRow, 2);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Pause);
    EXPECT_EQ(Plays(g_SeMenucancel), 1);
}

TEST_F(MenusTest, YesOnRestartAndQuit) {
    struct Case {
        const char* name;
        int row;
        eGameSubState state;
    };
    const Case cases[] = {{"restart", 1, eGameSubState::ReturnToStart},
                          {"quit", 2, eGameSubState::QuitToTitle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GameState.SubState = eGameSubState::Pause;
        g_GameState.ResetPauseMenu();
        g_GameState.StateFrames = g_GameState.ChangeMapFrames = 7;
        g_SaveData.Lives[0] = 3;
        g_SaveData.PlaySeconds[0] = 4000;
        g_Player.EquippedMagic[0] = 3;
        cWipeManagerObj.Pattern = cWipeManager::Blank;
        for (int i = 0; i < c.row; ++i) Pause({eKeySlot::Down});
        Pause({eKeySlot::Decide});
        Pause({eKeySlot::Up});  // Yes
        for (int i = 0; i < 2; ++i) Pause();
        const int decides = Plays(g_SeMenudecide);
        Pause({eKeySlot::Decide});  // pause frames 4 after the confirmation opened
        EXPECT_EQ(g_GameState.SubState, c.state);
        EXPECT_EQ(g_GameState.StateFrames, 0);
        EXPECT_EQ(g_GameState.ChangeMapFrames, 0);
        EXPECT_EQ(cWipeManagerObj.Pattern, 14);
        EXPECT_EQ(g_SaveData.Lives[0], 10);
        EXPECT_EQ(g_SaveData.PlaySeconds[0], 0);
        EXPECT_EQ(g_Player.EquippedMagic[0], 8);  // the new-game reset
        EXPECT_EQ(Plays(g_SeMenudecide), decides + 1);
    }
}

TEST_F(MenusTest, TheOptionsRowOpensTheOptions) {
    // Left from the last visit to the options: the row, the fade, an open key configuration, a mode choice.
    g_ConfigMenu.Cursor = 4;
    g_ConfigMenu.Fade = 255;
    g_ConfigMenu.KeyConfigOpen = 1;
    g_ConfigMenu.DisplayModeChoice = 1;
    g_GlobalSave.DisplayMode = 3;
    for (int i = 0; i < 3; ++i) Pause({eKeySlot::Up});
    ASSERT_EQ(g_GameState.PauseRow, 1);
    Pause({eKeySlot::Up});
    ASSERT_EQ(g_GameState.PauseRow, 0);
    Pause({eKeySlot::Up});
    ASSERT_EQ(g_GameState.PauseRow, 3);
    Pause({eKeySlot::Decide});
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Config);
    EXPECT_EQ(g_GameState.PauseStep, 0);
    EXPECT_EQ(g_ConfigMenu.Cursor, 0);
    EXPECT_EQ(g_ConfigMenu.Fade, 0);
    EXPECT_EQ(g_ConfigMenu.KeyConfigOpen, 0);
    EXPECT_EQ(g_ConfigMenu.DisplayModeChoice, 3);
}

TEST_F(MenusTest, PausePanelSlidesInWithTheSpellAndTheRowCursor) {
    g_Player.EquippedMagic[0] = 11;
    g_Player.EquippedMagic[1] = 11;
    g_GameState.PauseRow = 2;
    for (int frame = 1; frame <= 13; ++frame) {
        ClearDrawQueue();
        g_GameState.DrawPauseMenu();
        // x 360 + 7 k up to 420 (frame 9); alpha 25 k up to 255 (frame 11); cursor 20 k (frame 13).
        ASSERT_FLOAT_EQ(g_GameState.PausePanelX, std::min(360.0f + 7.0f * frame, 420.0f));
        ASSERT_EQ(g_GameState.PauseAlpha, std::min(25 * frame, 255));
        ASSERT_EQ(g_GameState.PauseCursorAlpha, std::min(20 * frame, 255));
    }
    const std::vector<stDrawRequest> sheet = Images(44);
    ASSERT_EQ(sheet.size(), 4u);
    ExpectRects(sheet[0], {1025, 0, 449, 575}, {420, 44, 449, 575});
    ExpectRects(sheet[1], {613, 842, 201, 165}, {848, 388, 201, 165});  // spell 11 in both slots
    ExpectRects(sheet[2], {0, 471, 283, 238}, {498, 119, 283, 238});
    // Row 2: source y 747 + 92, placed at y 44 + 63 + 140.
    ExpectRects(sheet[3], {283, 839, 330, 46}, {474, 247, 330, 46});
    for (const stDrawRequest& r : sheet) {
        EXPECT_EQ(r.priority, 33267);
        EXPECT_EQ(r.colour.argb, 0xFFFFFFFFu);
    }
    const std::vector<stDrawRequest> name = Atlas(233), text = Atlas(232);
    ASSERT_EQ(name.size(), 1u);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(name[0].entry, 11u);
    EXPECT_TRUE(name[0].centred);
    EXPECT_FLOAT_EQ(name[0].x, 634);
    EXPECT_FLOAT_EQ(name[0].y, 471);
    EXPECT_FLOAT_EQ(text[0].x, 634);
    EXPECT_FLOAT_EQ(text[0].y, 540);
    const std::vector<stDrawRequest> icon = Images(45);
    ASSERT_EQ(icon.size(), 1u);
    ExpectRects(icon[0], {86, 86, 86, 86}, {420, 430, 86, 86});
    EXPECT_EQ(icon[0].priority, 33262);

    // The confirmation of the restart row: the yes/no panel, the cursor on No and the note.
    g_Player.EquippedMagic[1] = 12;  // two different spells: no double-spell picture
    g_GameState.PauseStep = 1;
    g_GameState.PauseRow = 1;
    g_GameState.PauseConfirmChoice = 1;
    ClearDrawQueue();
    g_GameState.DrawPauseMenu();
    EXPECT_EQ(g_GameState.PauseConfirmCursorAlpha, 20);
    const std::vector<stDrawRequest> confirm = Images(44);
    ASSERT_EQ(confirm.size(), 4u);
    ExpectRects(confirm[1], {0, 709, 283, 236}, {498, 119, 283, 236});
    ExpectRects(confirm[2], {613, 793, 330, 46}, {474, 292, 330, 46});
    ExpectRects(confirm[3], {0, 945, 235, 21}, {522, 245, 235, 21});
    EXPECT_EQ(confirm[2].colour.argb, 0x14FFFFFFu);
    EXPECT_EQ(confirm[3].colour.argb, 0x14FFFFFFu);
}

TEST_F(MenusTest, ReturnToTitleSavesAndSwitchesTheScene) {
    g_GameState.SubState = eGameSubState::QuitToTitle;
    g_GameState.PauseFrames = 5;
    g_GameState.PauseRow = 2;
    g_SaveData.Lives[0] = 10;
    g_Title.StateFrames = 33;
    g_GameState.ReturnToTitle();
    EXPECT_EQ(g_Scene, eScene::Title);
    EXPECT_EQ(g_GameState.PauseFrames, 0);
    EXPECT_EQ(g_GameState.PauseRow, 0);
    EXPECT_EQ(g_Title.StateFrames, 0);
    g_SaveData = CSaveData{};
    g_SaveData.Load();
    EXPECT_EQ(g_SaveData.Lives[0], 10);
}

// The game over through the in-game frame: the counter, the phases and the letters' draw.
class GameOverTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::GameOver;
        g_GameState.StageImagesReady = 1;
        const float x[9] = {146, 240, 353, 482, 613, 731, 840, 934, 1032};
        for (int i = 0; i < 9; ++i) {
            g_GameState.GameOverLetterX[i] = x[i];
            g_GameState.GameOverLetterY[i] = 730;  // as the stage start leaves them
        }
    }
    static void Frame(std::initializer_list<eKeySlot> keys = {}) {
        Hold(keys);
        g_GameState.Update();
    }
};

TEST_F(GameOverTest, LettersRiseOneAfterAnotherAndComeToRestAboutTwoHundredAboveTheirLimit) {
    for (int frame = 1; frame <= 64; ++frame) {
        Frame();
        const float y0 = g_GameState.GameOverLetterY[0];
        // Letter 0 leaves on frame 1 at -11 a frame: 730 - 11 k, 433 at frame 27 (the first at or above
        // its limit 440). From frame 28 its speed rises by 0.3 a frame to 0 (at frame 64), so it travels
        // 36 x 11 - 0.3 x (1 + ... + 36) = 196.2 more: at rest at 236.8.
        if (frame <= 27) {
            ASSERT_NEAR(y0, 730.0f - 11.0f * frame, 1e-3) << frame;
        } else if (frame == 28) {
            ASSERT_NEAR(y0, 433.0f - 10.7f, 1e-3);
        }
        // Letter 1 leaves on frame 15 and brakes from frame 39 (466 at frame 38).
        if (frame <= 38) {
            ASSERT_FLOAT_EQ(g_GameState.GameOverLetterY[1],
                            frame < 15 ? 730.0f : 730.0f - 11.0f * (frame - 14))
                << frame;
        }
        if (frame == 50) {
            EXPECT_EQ(g_GameState.GameOverShade, 100);  // + 2 a frame
        }
    }
    EXPECT_NEAR(g_GameState.GameOverLetterY[0], 236.8f, 1e-3);
    EXPECT_FLOAT_EQ(g_GameState.GameOverLetterVy[0], 0);

    // The queued picture of frame 64: the shade, then the nine letters at their places.
    const std::vector<stDrawRequest> shade = Atlas(231);
    ASSERT_EQ(shade.size(), 1u);
    EXPECT_FLOAT_EQ(shade[0].scaleX, 1280);
    EXPECT_FLOAT_EQ(shade[0].scaleY, 720);
    EXPECT_EQ(shade[0].priority, 33257);
    EXPECT_EQ(shade[0].colour.argb, 0x64000000u);
    const std::vector<stDrawRequest> letters = Atlas(230);
    ASSERT_EQ(letters.size(), 9u);
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(letters[i].entry, i);
        EXPECT_FLOAT_EQ(letters[i].x, g_GameState.GameOverLetterX[i]);
        EXPECT_FLOAT_EQ(letters[i].y, g_GameState.GameOverLetterY[i]);
        EXPECT_EQ(letters[i].priority, 33252);
        EXPECT_EQ(letters[i].colour.argb, 0xFF404040u);
    }
}

TEST_F(GameOverTest, DecideAtFrame91FreezesTheLettersWhereTheyAre) {
    for (int frame = 1; frame <= 90; ++frame) Frame();
    Frame({eKeySlot::Decide});  // frame 91: phase 3, the counter starts again
    ASSERT_EQ(g_GameState.GameOverPhase, 3);
    // Worked out per letter: due frame d, the first k with 730 - 11 k <= limit, then braking by 0.3.
    //   0: d 1,  k 27 (433), at rest 236.8 since frame 64
    //   1: d 15, k 24 (466), at rest 269.8 since frame 75
    //   2: d 30, k 25 (455), at rest 258.8 since frame 91
    //   3: d 45, k 24 (466) at frame 68, braking frames 69-90: 466 - (22 x 11 - 0.3 x 253) = 299.9
    //   4: d 60, k 26 (444) at frame 85, braking frames 86-90: 444 - (5 x 11 - 0.3 x 15) = 393.5
    //   5: d 75, 16 frames by frame 90: 730 - 176 = 554
    //   6: d 90, one frame: 719; 7 and 8 (due 105 and 120) never leave.
    // The frame of the press (91) moves none of them.
    const float expected[9] = {236.8f, 269.8f, 258.8f, 299.9f, 393.5f, 554.0f, 719.0f, 730.0f, 730.0f};
    for (int frame = 0; frame < 61; ++frame) {
        for (int i = 0; i < 9; ++i) ASSERT_NEAR(g_GameState.GameOverLetterY[i], expected[i], 1e-2) << i;
        Frame();
    }
    EXPECT_EQ(g_GameState.SubState, eGameSubState::QuitToTitle);
}

class ClearResultTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        g_GameState.SubState = eGameSubState::GameClear;
        g_Map.WidthPx = 2000;
        g_Map.HeightPx = 800;
        g_Player.X = 1000;
        g_Player.Y = 300;
        g_Player.OnGround = 1;
    }
    static void Step(std::initializer_list<eKeySlot> keys = {}) {
        Hold(keys);
        g_GameState.UpdateClearResult();
    }
};

TEST_F(ClearResultTest, FirstFrameEndsTheEnemiesStartsTheClearMusicAndReadsTheTime) {
    cCharacterManagerObj.Objects.push_back(std::make_unique<cEnemyObjectBase>());
    cEnemyObjectBase& enemy = *cCharacterManagerObj.Objects.back();
    enemy.Damageable = 1;
    enemy.DrawX = 100;
    enemy.DrawY = 200;
    cCharacterManagerObj.Objects.push_back(std::make_unique<cEnemyObjectBase>());
    cEnemyObjectBase& gimmick = *cCharacterManagerObj.Objects.back();
    g_BgmPlayer.CurrentId = 7;
    g_Player.EquippedMagic[0] = 8;
    g_Player.EquippedMagic[1] = 0;
    g_SaveData.PlaySeconds[0] = 3723;
    Step();
    EXPECT_EQ(enemy.IsDead, 1);
    EXPECT_EQ(gimmick.IsDead, 0);
    int bursts = 0;
    for (const cEffect* e : cCharacterManagerObj.Effects) {
        if (e->Active && e->Kind == 28 && e->X == 100 && e->Y == 200) ++bursts;
    }
    EXPECT_EQ(bursts, 5);
    EXPECT_EQ(g_GameState.ResultPhase, 1);
    EXPECT_EQ(g_GameState.ResultFrames, 0);
    EXPECT_EQ(g_GameState.ResultMagicCount, 10);  // one slot holds a spell
    EXPECT_EQ(g_BgmPlayer.DeferredId, 7);
    EXPECT_EQ(g_BgmPlayer.CurrentId, 25);
    // 3723 s reads 1:2:3.
    EXPECT_EQ(g_GameState.ClearHours, 1);
    EXPECT_EQ(g_GameState.ClearMinutes, 2);
    EXPECT_EQ(g_GameState.ClearSeconds, 3);
    EXPECT_EQ(g_GameState.RankTitle, u"驚きジャイロボール");
    EXPECT_FLOAT_EQ(g_GameState.ResultLetterX[9], 994);
    EXPECT_EQ(g_GameState.ResultLetterWidth[4], 71);
    EXPECT_FLOAT_EQ(g_GameState.ResultLetterY[0], 40);
    // Phase 1 ran in the same frame.
    EXPECT_FLOAT_EQ(g_Player.X, 1001);
    EXPECT_EQ(g_Player.ActionState, 6);
}

TEST_F(ClearResultTest, PhasesWithTheirFrameCountsUntilTheQuit) {
    // Call 1 is the clear frame (phase 0 then 1, frames 0); call k has frames k - 1. On the ground in the
    // middle of the map, phase 2 starts at call 101, phase 3 at 101 + 135 = 236, phase 4 at 236 + 25 = 261.
    int call = 0;
    auto stepTo = [&](int target) {
        while (call < target) {
            ++call;
            Step();
        }
    };
    stepTo(100);
    EXPECT_EQ(g_GameState.ResultPhase, 1);
    g_Player.AnimCounter = 9;
    stepTo(101);
    EXPECT_EQ(g_GameState.ResultPhase, 2);
    EXPECT_EQ(g_Player.AnimCounter, 0);
    EXPECT_FLOAT_EQ(g_Player.X, 1101);
    stepTo(235);
    EXPECT_EQ(g_GameState.ResultPhase, 2);
    stepTo(236);
    EXPECT_EQ(g_GameState.ResultPhase, 3);
    stepTo(260);
    EXPECT_EQ(g_GameState.ResultPhase, 3);
    stepTo(261);
    EXPECT_EQ(g_GameState.ResultPhase, 4);
    // Phase 4 frame 119 (call 380): Decide only skips the wait to 120; the next press leaves.
    stepTo(379);
    ++call;
    Step({eKeySlot::Decide});
    EXPECT_EQ(g_GameState.ResultPhase, 4);
    EXPECT_EQ(g_GameState.ResultFrames, 120);
    EXPECT_EQ(g_Player.ActionState, 104);
    ++call;
    Step({eKeySlot::Cancel});
    EXPECT_EQ(g_GameState.ResultPhase, 5);
    EXPECT_EQ(g_GameState.ResultFrames, 0);
    EXPECT_EQ(cWipeManagerObj.Pattern, 15);
    // 120 frames later the quit to the title.
    stepTo(call + 119);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::GameClear);
    stepTo(call + 1);
    EXPECT_EQ(g_GameState.ResultPhase, 6);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::QuitToTitle);
}

// What the share library was handed, one entry per message.
std::vector<std::wstring>& SharedMessages() {
    static std::vector<std::wstring> messages;
    return messages;
}

TEST_F(ClearResultTest, ThePanelOffersTheShareMessageAndLeavingChecksTheClearedStages) {
    SharedMessages().clear();
    SharePostFunc post = [](const wchar_t* text) { SharedMessages().emplace_back(text); };
    g_ShareLinks.PostFunc = &post;
    struct Unlink {
        ~Unlink() { g_ShareLinks = stShareLinks{}; }
    } unlink;  // also when an assertion leaves early
    for (int stage = 1; stage <= 6; ++stage) g_SaveData.StageCleared[0][1][stage] = 1;  // world 1's six
    auto stepWithMenu = [] {
        g_Input.players[0].pressed = 1u << static_cast<int>(eKeySlot::Menu);
        Step();
        g_Input.players[0].pressed = 0;
    };
    // Phase 4 starts at call 261 (see above); a Menu press before it sends nothing.
    for (int call = 1; call < 261; ++call) Step();
    stepWithMenu();
    EXPECT_TRUE(SharedMessages().empty());
    EXPECT_EQ(Plays(g_SeSecretmoon), 0);
    Step();
    ASSERT_EQ(g_GameState.ResultPhase, 4);
    stepWithMenu();
    Step();
    EXPECT_EQ(SharedMessages().size(), 1u);
    EXPECT_EQ(Plays(g_SeSecretmoon), 1);
    // The stage check runs with the leaving press only (the first press skips the wait).
    Step({eKeySlot::Decide});
    EXPECT_EQ(g_GlobalSave.ProgressFlags[7], 0);
    Step({eKeySlot::Decide});
    EXPECT_EQ(g_GameState.ResultPhase, 5);
    EXPECT_EQ(g_GlobalSave.ProgressFlags[7], 1);
    EXPECT_EQ(g_GameState.Banner.Active, 1);
    EXPECT_EQ(g_GameState.Banner.Number, 3);
}

TEST_F(ClearResultTest, TheWalkEndsEarlyAtTheMapEndOrOnAFall) {
    struct Case {
        const char* name;
        float x, y;
        int gravity;
        uint8_t onGround;
        int phase2Call;
    };
    const Case cases[] = {
        // x 1800: 1800 + k reaches 2000 - 160 at call 40: frames 100, on the ground phase 2 at once.
        {"map end on the ground", 1800, 300, 1, 1, 40},
        // Off the ground the frames run on from 100: 160 at call 100.
        {"map end in the air", 1800, 300, 1, 0, 100},
        // y 770 = 800 - 30 with normal gravity: frames 160 on the clear frame.
        {"fall", 1000, 770, 1, 0, 1},
        // Reversed gravity falls out at the top: y 30 or less.
        {"fall upward", 1000, 30, -1, 0, 1},
        {"not a fall with normal gravity at the top", 1000, 30, 1, 0, 161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GameState.ResultPhase = 0;
        g_GameState.GravitySign = c.gravity;
        g_Player.X = c.x;
        g_Player.Y = c.y;
        g_Player.OnGround = c.onGround;
        int call = 0;
        while (g_GameState.ResultPhase < 2 && call < 400) {
            ++call;
            Step();
        }
        EXPECT_EQ(call, c.phase2Call);
    }
}

TEST_F(ClearResultTest, LettersFallInAndThePanelShowsTimeMissesAndTitle) {
    g_SaveData.PlaySeconds[0] = 3723;
    g_SaveData.MissCount[0] = 42;
    g_Camera.X = 400;
    g_Camera.Y = 100;
    Step();  // phase 1
    auto draw = [] {
        ClearDrawQueue();
        g_GameState.DrawClearResult();
    };
    draw();  // draw call 1: the streak effect at camera x - 150, camera y + 135
    int streaks = 0;
    for (const cEffect* e : cCharacterManagerObj.Effects) streaks += e->Active && e->Kind == 125;
    EXPECT_EQ(streaks, 1);
    for (int f = 2; f <= 17; ++f) draw();
    EXPECT_TRUE(Images(53).empty());  // every letter still at alpha 0
    draw();                           // 18: letter 0 at alpha 20 hops with speed -3
    EXPECT_FLOAT_EQ(g_GameState.ResultLetterY[0], 37);
    draw();  // 19: alpha 40, speed -3 + 0.8
    EXPECT_NEAR(g_GameState.ResultLetterY[0], 34.8f, 1e-4);
    for (int f = 20; f <= 50; ++f) draw();
    int sparks = 0;
    for (const cEffect* e : cCharacterManagerObj.Effects) sparks += e->Active && e->Kind == 126;
    EXPECT_EQ(sparks, 20);
    for (int f = 51; f <= 100; ++f) draw();
    // Frame 100: letter 0 flashes to 255; letter 3 is cut from x 100 + 111 + 98.
    std::vector<stDrawRequest> letters = Images(53);
    ASSERT_EQ(letters.size(), 10u);
    ExpectRects(letters[0], {0, 0, 100, 203}, {207, 203, 100, 203});
    EXPECT_EQ(letters[0].colour.argb, 0xFFFFFFFFu);
    EXPECT_EQ(letters[0].priority, 33257);
    EXPECT_FLOAT_EQ(letters[3].src.x, 309);
    EXPECT_EQ(letters[3].colour.argb, 0xFF404040u);
    draw();  // 101: 255 - 11
    EXPECT_EQ(Images(53)[0].colour.argb, 0xFFF4F4F4u);
    for (int f = 102; f <= 160; ++f) draw();
    EXPECT_EQ(g_GameState.ResultLetterAlpha[0], 235);  // from frame 160 - 20 a frame

    // From phase 3: the backdrop (alpha before its rise), the panel and the texts.
    g_GameState.ResultPhase = 3;
    g_GameState.ResultPanelAlpha = 100;
    m_Slot0Texts.clear();
    draw();
    EXPECT_EQ(g_GameState.ResultPanelAlpha, 102);
    const std::vector<stDrawRequest> backdrop = Atlas(228);
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(backdrop[0].entry, 0u);
    EXPECT_EQ(backdrop[0].colour.argb, 0x64404040u);
    EXPECT_EQ(backdrop[0].priority, 33252);
    const std::vector<stDrawRequest> panel = Images(3);
    ASSERT_EQ(panel.size(), 1u);
    ExpectRects(panel[0], {1280, 0, 352, 720}, {928, 0, 352, 720});
    struct Expected {
        std::u16string text;
        int x, y;
        uint16_t priority;
    };
    const Expected texts[] = {{u"1", 990, 346, 33252},
                              {u":", 1030, 346, 33252},
                              {u"2", 1040, 346, 33252},
                              {u":", 1080, 346, 33252},
                              {u"3", 1090, 346, 33252},
                              {u"42", 990, 436, 33252},
                              {u"驚きジャイロボール", 954, 525, 33242}};
    ASSERT_EQ(m_Slot0Texts.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(m_Slot0Texts[i].text, texts[i].text);
        EXPECT_EQ(m_Slot0Texts[i].x, texts[i].x);
        EXPECT_EQ(m_Slot0Texts[i].y, texts[i].y);
        EXPECT_EQ(m_Slot0Texts[i].priority, texts[i].priority);
        EXPECT_EQ(m_Slot0Texts[i].colour, 0x66FFFFFFu);
    }
}

}  // namespace
