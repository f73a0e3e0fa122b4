// The title on the recording kit: the menu cycle and its input wait, the save-slot panel's new game and
// copy (states, cursor, sounds and the save file written), the run start, and the play-time digits.
#include "frontend/title.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/scene.h"
#include "engine/wipe_manager.h"
#include "frontend/config_menu.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "game/scene/game_state.h"
#include "game/scene/save_failure_banner.h"
#include "game/stage/stage_background.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "tests/frontend/menu_fixture.h"

namespace {

using menutest::Count;

class TitleTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        g_Scene = eScene::Title;
        g_Title.CommonImagesReady = true;
        g_Title.ResetTitleScene();
    }
    void Frame(std::initializer_list<eKeySlot> down = {}) {
        SetButtons(down);
        UpdateTitleScene();
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Down for two frames (pressed, then held counter 1), then up.
    void Press(eKeySlot key) {
        Frame({key});
        Frame({key});
        Frame();
    }
    // Slot `slot` played up to `world`, in memory and in save.dat, as the start's read leaves it.
    static void SlotInFile(int slot, int world) {
        g_SaveData.World[slot] = g_SaveData.SavedWorld[slot] = world;
    }
    // From a fresh title: past the menu's input wait, then Decide on Start.
    void OpenSlotPanel() {
        Idle(45);
        Press(eKeySlot::Decide);
        ASSERT_EQ(g_Title.State, eTitleState::SaveSlots);
    }
};

TEST_F(TitleTest, MenuCyclesThroughItsThreeEntries) {
    Idle(45);
    ASSERT_EQ(g_Title.MenuCursor, eTitleMenuEntry::Start);
    // Up: Start -> Options -> Quit -> Start; Down the other way round.
    const int upward[] = {eTitleMenuEntry::Options, eTitleMenuEntry::Quit, eTitleMenuEntry::Start};
    for (int expected : upward) {
        Press(eKeySlot::Up);
        EXPECT_EQ(g_Title.MenuCursor, expected);
    }
    const int downward[] = {eTitleMenuEntry::Quit, eTitleMenuEntry::Options, eTitleMenuEntry::Start};
    for (int expected : downward) {
        Press(eKeySlot::Down);
        EXPECT_EQ(g_Title.MenuCursor, expected);
    }
    EXPECT_EQ(Count("focus play"), 6);
}

TEST_F(TitleTest, MenuTakesInputFromTheFortyFirstDrawnFrameAfterCancel) {
    // Cancel's held counter reads 1 on frame C; frame C + n draws the menu for the n-th time, and input
    // counts only while that count is above 40.
    struct stCase {
        int onesFrame;  // n of the frame where Down's counter reads 1
        bool moves;
    };
    for (const stCase& c : {stCase{40, false}, stCase{41, true}}) {
        TearDown();  // each case from a fresh title
        SetUp();
        OpenSlotPanel();
        Frame({eKeySlot::Cancel});
        Frame({eKeySlot::Cancel});  // frame C
        ASSERT_EQ(g_Title.State, eTitleState::Menu);
        Idle(c.onesFrame - 2);    // frames C + 1 .. C + n - 2
        Frame({eKeySlot::Down});  // C + n - 1: pressed
        Frame({eKeySlot::Down});  // C + n: counter 1
        Frame({eKeySlot::Down});  // counter 2: never again
        EXPECT_EQ(g_Title.MenuCursor, c.moves ? eTitleMenuEntry::Quit : eTitleMenuEntry::Start)
            << c.onesFrame;
    }
}

TEST_F(TitleTest, QuitNeedsNoConfirmation) {
    Idle(45);
    Press(eKeySlot::Down);
    Frame({eKeySlot::Decide});  // Quit acts on the pressed bit
    EXPECT_TRUE(g_QuitRequested);
    g_QuitRequested = false;
}

// Options opens on the frame Decide goes down (its pressed bit), a frame before Decide's counter reads 1,
// which is when the options read it. That press belongs to the menu; Up pressed in the same frame, held into
// the options as well, would put their cursor on Back, where the Decide read again would close them at once.
// Held on, neither is read in the options: they stay open on their first row.
TEST_F(TitleTest, KeysHeldFromTheDecideThatOpensTheOptionsAreNotReadInThem) {
    Idle(45);
    Press(eKeySlot::Up);
    ASSERT_EQ(g_Title.MenuCursor, eTitleMenuEntry::Options);
    Frame({eKeySlot::Up, eKeySlot::Decide});
    ASSERT_EQ(g_Title.State, eTitleState::Options);
    for (int i = 0; i < 3; ++i) Frame({eKeySlot::Up, eKeySlot::Decide});
    EXPECT_EQ(g_Title.State, eTitleState::Options);
    EXPECT_EQ(g_ConfigMenu.Cursor, 0);
    EXPECT_EQ(Count("cancel play"), 0);
    // Released and pressed again, they are read: Up moves to Back, whose Decide closes the options.
    Frame();
    Frame({eKeySlot::Up, eKeySlot::Decide});
    Frame({eKeySlot::Up, eKeySlot::Decide});
    EXPECT_EQ(g_Title.State, eTitleState::Menu);
    EXPECT_EQ(Count("cancel play"), 1);
}

TEST_F(TitleTest, NewGameRefusesAnEmptySlotPreselectsNoAndResetsTheSlot) {
    // Slot 0 used (current, 120 shown, 500 in hand), slot 1 empty, slot 2 used with progress to lose.
    CSaveData& d = g_SaveData;
    d.Slot = 0;
    SlotInFile(0, 2);
    d.SlotMoney[0] = 120;
    d.Money = 500;
    SlotInFile(2, 3);
    d.Stage[2] = 4;
    d.Lives[2] = 33;
    d.MaxHp[2] = 7;
    d.Level[2] = 9;
    d.SlotMoney[2] = 900;
    d.MoneyEarned[2] = 4321;
    d.MoonFlags[2][1][2][0] = 1;
    d.StageRecords[2][1][2] = 1234;
    d.StageStarts[2][1][0] = 5;
    d.OwnedItems[2][75] = 1;
    d.MagicRates[3][2] = 2.5f;
    d.PlaySeconds[2] = 999;
    g_Player.MaxMp = 6;
    OpenSlotPanel();

    Press(eKeySlot::Up);  // slot 0 -> the copy button
    EXPECT_EQ(g_Title.SlotCursor, -1);
    Press(eKeySlot::Right);
    EXPECT_EQ(g_Title.SlotCursor, -2);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::NewGamePick);
    EXPECT_EQ(g_Title.SlotCursor, 0);
    Press(eKeySlot::Down);
    Press(eKeySlot::Decide);  // slot 1 is empty: refused, the decide sound still plays
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::NewGamePick);
    Press(eKeySlot::Down);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::NewGameConfirm);
    EXPECT_EQ(g_Title.ConfirmChoice, 1);  // "no"
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::NewGamePick);
    EXPECT_FALSE(FileExists("save.dat"));

    Press(eKeySlot::Decide);
    Press(eKeySlot::Left);
    EXPECT_EQ(g_Title.ConfirmChoice, 0);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::NewGameDone);
    // Decides: Start, button, slot 1, slot 2, no, slot 2, yes.
    EXPECT_EQ(Count("decide play"), 7);

    const CSaveData f = ReadSaveFile();
    EXPECT_EQ(f.World[2], 0);
    EXPECT_EQ(f.Stage[2], 0);
    EXPECT_EQ(f.PlaySeconds[2], 0);
    EXPECT_EQ(f.Lives[2], 10);
    EXPECT_EQ(f.MaxHp[2], 3);
    EXPECT_EQ(f.StartMaxMp[2], 6);
    EXPECT_EQ(f.Level[2], 1);
    EXPECT_EQ(f.AttackPower[2], 10.0f);
    EXPECT_EQ(f.NextLevelExp[2], 10u);
    EXPECT_EQ(f.MagicRates[3][2], 1.0f);
    EXPECT_EQ(f.SlotMoney[2], 0);
    EXPECT_EQ(f.StageStarts[2][1][0], 0);
    EXPECT_EQ(f.OwnedItems[2][75], 0);
    // Kept: moons, money earned, best times.
    EXPECT_EQ(f.MoonFlags[2][1][2][0], 1);
    EXPECT_EQ(f.MoneyEarned[2], 4321);
    EXPECT_EQ(f.StageRecords[2][1][2], 1234);
    // The money in hand became the current slot's shown money (120, not 500), saved into slot 0.
    EXPECT_EQ(g_SaveData.Money, 120);
    EXPECT_EQ(f.SlotMoney[0], 120);
    EXPECT_EQ(f.World[0], 2);

    Press(eKeySlot::Cancel);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::Choose);
}

TEST_F(TitleTest, CopyRefusesAnEmptySourceIgnoresItselfAndAsksOnlyForAUsedTarget) {
    CSaveData& d = g_SaveData;
    SlotInFile(0, 2);
    d.Stage[0] = 5;
    SlotInFile(2, 3);
    OpenSlotPanel();

    Press(eKeySlot::Up);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopySource);
    Press(eKeySlot::Down);
    Press(eKeySlot::Decide);  // slot 1 empty: no source
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopySource);
    Press(eKeySlot::Up);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyTarget);
    EXPECT_EQ(g_Title.CopySource, 0);
    Press(eKeySlot::Decide);  // onto itself: ignored
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyTarget);
    EXPECT_FALSE(FileExists("save.dat"));
    Press(eKeySlot::Down);
    Press(eKeySlot::Decide);  // empty target: copied at once
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyDone);
    CSaveData f = ReadSaveFile();
    EXPECT_EQ(f.World[1], 2);
    EXPECT_EQ(f.Stage[1], 5);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::Choose);

    // Slot 0 onto the used slot 2: asked first, "no" preselected.
    Press(eKeySlot::Up);
    Press(eKeySlot::Up);
    ASSERT_EQ(g_Title.SlotCursor, -1);
    Press(eKeySlot::Decide);
    Press(eKeySlot::Decide);
    Press(eKeySlot::Down);
    Press(eKeySlot::Down);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyConfirm);
    EXPECT_EQ(g_Title.ConfirmChoice, 1);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyTarget);
    EXPECT_EQ(ReadSaveFile().World[2], 3);
    Press(eKeySlot::Decide);
    Press(eKeySlot::Right);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyDone);
    f = ReadSaveFile();
    EXPECT_EQ(f.World[2], 2);
    EXPECT_EQ(f.Stage[2], 5);
}

TEST_F(TitleTest, DecideOnASlotStartsTheHeldPicturesDecodingThroughTheWipe) {
    OpenSlotPanel();
    Frame();
    ASSERT_GE(g_Title.SlotCursor, 0);
    Frame({eKeySlot::Decide});
    EXPECT_EQ(reckit::Images().heldDecodeAheadCalls, 0);
    Frame({eKeySlot::Decide});  // frame F: the counter reads 1
    ASSERT_EQ(g_Title.State, eTitleState::StartRun);
    EXPECT_EQ(reckit::Images().heldDecodeAheadCalls, 1);
    // The holding itself ends when the game's scene loads, as before.
    EXPECT_EQ(reckit::Images().heldDecodeCalls, 0);
    EXPECT_TRUE(HoldingPicturesForPlay());
    Idle(59);
    EXPECT_EQ(reckit::Images().heldDecodeAheadCalls, 1);
    EXPECT_EQ(reckit::Images().heldDecodeCalls, 0);
    Frame();  // F + 60: the game's scene loads
    EXPECT_EQ(g_Scene, eScene::InGame);
    EXPECT_EQ(reckit::Images().heldDecodeCalls, 1);
    EXPECT_FALSE(HoldingPicturesForPlay());
}

TEST_F(TitleTest, RunStartsSixtyFramesAfterDecideAtWorldOneStageZeroWithTenLives) {
    // Slot 1 played before: 50 lives, a long play clock, world 3.
    CSaveData& d = g_SaveData;
    d.World[1] = 3;
    d.Stage[1] = 2;
    d.Lives[1] = 50;
    d.PlaySeconds[1] = 7000;
    d.Slot = 1;
    ASSERT_TRUE(d.Save());
    d.Slot = 0;
    OpenSlotPanel();
    cCharacterManagerObj.CreateEffect(10, 10, 28, 0, 0, 0, 255, 0, 1.0f, 0, 0);  // a sparkle of the title

    Frame();
    Frame({eKeySlot::Down});
    Frame({eKeySlot::Down});
    ASSERT_EQ(g_Title.SlotCursor, 1);
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});  // frame F: the counter reads 1
    EXPECT_EQ(g_Title.State, eTitleState::StartRun);
    EXPECT_EQ(g_SaveData.Slot, 1);
    EXPECT_EQ(g_GlobalSave.SlotTable[0][0], 1);
    EXPECT_EQ(cWipeManagerObj.Pattern, 15);
    Idle(59);  // F + 1 .. F + 59: the wipe runs
    EXPECT_EQ(g_Scene, eScene::Title);
    Frame();  // F + 60
    EXPECT_EQ(g_Scene, eScene::InGame);
    EXPECT_EQ(g_StageSelect.World, 1);
    EXPECT_EQ(g_StageSelect.Stage, 0);
    EXPECT_TRUE(g_StageSelect.SetUp);
    EXPECT_EQ(g_SaveData.Lives[1], 10);
    EXPECT_EQ(g_SaveData.PlaySeconds[1], 0);
    EXPECT_EQ(g_GlobalSave.StageStartCount, 1);
    EXPECT_TRUE(cCharacterManagerObj.WorldMapObjects.empty());
    for (const cEffect* e : cCharacterManagerObj.Effects) EXPECT_EQ(e->Active, 0);

    // A second run start queues the stage-select images no more.
    const size_t queued = g_StageSelect.LoadList.Size();
    g_Scene = eScene::Title;
    g_Title.ResetTitleScene();
    OpenSlotPanel();
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});
    Idle(60);
    EXPECT_EQ(g_Scene, eScene::InGame);
    EXPECT_EQ(g_StageSelect.LoadList.Size(), queued);
    EXPECT_EQ(g_GlobalSave.StageStartCount, 2);
}

// Slot 1 played (17 coins, 7 seconds) and read at the start; on the slot screen the save folder is
// replaced by a plain file, and Decide on slot 1 starts the run. The run plays the slot as a new game and
// its first frame of play tells that the save data could not be read; with the folder back, the save of the
// way to the title (Pause, Title, yes) writes nothing over save.dat and is told as failed, and save.dat
// keeps every slot's bytes.
TEST_F(TitleTest, ASlotChosenWhileTheSaveFolderIsAFileIsToldAndSaveDatKeepsItsBytes) {
    g_SaveData.World[1] = 1;
    g_SaveData.SlotMoney[1] = 17;
    g_SaveData.PlaySeconds[1] = 7;
    g_SaveData.World[2] = 3;
    ASSERT_TRUE(g_SaveData.Save());
    const std::string bytes = ReadFile("save.dat");
    g_SaveData = CSaveData{};
    g_SaveData.Load();  // the start's read
    ASSERT_EQ(g_SaveData.SavedWorld[1], 1);
    ASSERT_EQ(g_SaveData.SavedPlaySeconds[1], 7);
    OpenSlotPanel();
    const std::filesystem::path folder = m_Folder.Path(), away = folder.string() + ".away";
    std::filesystem::rename(folder, away);
    std::ofstream(folder) << "not a folder";

    testing::internal::CaptureStderr();
    Frame();
    Frame({eKeySlot::Down});
    Frame({eKeySlot::Down});
    ASSERT_EQ(g_Title.SlotCursor, 1);
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});
    Idle(60);
    ASSERT_EQ(g_Scene, eScene::InGame);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_SaveData.Slot, 1);
    EXPECT_EQ(g_SaveData.World[1], 0);
    EXPECT_EQ(g_SaveData.Money, 0);
    EXPECT_NE(err.find("save: save.dat not read: the current slot starts as a new game"), std::string::npos)
        << err;
    ShowSaveFailureNotice();  // as the first frame of play does
    EXPECT_EQ(g_GameState.Banner.Active, 1);
    EXPECT_EQ(g_GameState.Banner.Number, kSaveNotReadBanner);

    std::filesystem::remove(folder);
    std::filesystem::rename(away, folder);
    testing::internal::CaptureStderr();
    g_SaveData.Money = 5;
    EXPECT_FALSE(g_SaveData.Save());  // what the pause menu's way to the title does
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("save: " + (folder / "save.dat").string() + " is not written: it could not be read"),
              std::string::npos)
        << err;
    ShowSaveFailureNotice();
    EXPECT_EQ(g_GameState.Banner.Number, kSaveFailedBanner);
    EXPECT_EQ(ReadFile("save.dat"), bytes);
    const CSaveData file = ReadSaveFile();
    EXPECT_EQ(file.World[1], 1);
    EXPECT_EQ(file.SlotMoney[1], 17);
    EXPECT_EQ(file.PlaySeconds[1], 7);
    EXPECT_EQ(file.World[2], 3);
}

TEST_F(TitleTest, RunStartResumesAnActiveCheckpoint) {
    g_GameState.CheckpointActive = 1;
    g_GameState.CheckpointStage = 3;
    OpenSlotPanel();
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});
    Idle(60);
    ASSERT_EQ(g_Scene, eScene::InGame);
    // The stage start puts the run at the checkpoint's stage of world 1 instead of stage 0.
    EXPECT_EQ(g_StageSelect.World, 1);
    EXPECT_EQ(g_StageSelect.Stage, 3);
}

TEST_F(TitleTest, FirstRunStartOfASlotSavedInAreaOneSwitchesToBackgroundForty) {
    for (int area : {0, 1}) {
        TearDown();
        SetUp();
        g_SaveData.World[0] = 2;
        g_SaveData.MapArea[0] = area;
        ASSERT_TRUE(g_SaveData.Save());
        g_SaveLinks.StageSelectArea = &g_StageSelect.MapArea;  // the load hands the area to the record
        OpenSlotPanel();
        Frame({eKeySlot::Decide});
        Frame({eKeySlot::Decide});
        Idle(60);
        ASSERT_EQ(g_Scene, eScene::InGame) << area;
        EXPECT_EQ(g_StageSelect.MapArea, area);
        // No stage file on the recording kit: nothing replaces the background the set-up chose.
        EXPECT_EQ(g_StageBackground.LoadedBackground == 40, area == 1) << area;
    }
}

TEST_F(TitleTest, AKeyMapMissingAtStartShowsTheNoticeThenTheKeyConfiguration) {
    g_Title.FirstRun = true;
    g_Title.ResetTitleScene();
    EXPECT_EQ(g_Title.State, eTitleState::KeyConfigNotice);
    // The notice takes Decide from its tenth frame: a counter of 1 on frame 9 is too early.
    Idle(7);
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});  // frame 9
    EXPECT_EQ(g_Title.State, eTitleState::KeyConfigNotice);
    Frame();
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});  // frame 12
    EXPECT_EQ(g_Title.State, eTitleState::KeyConfig);
    EXPECT_FALSE(g_Title.FirstRun);
}

// The digit draws of the play-time line, in draw order (x, y, source x).
struct stDigit {
    float x, y, sourceX;
};
std::vector<stDigit> DigitDraws() {
    std::vector<stDigit> out;
    for (const stDrawRequest& r : g_DrawQueue) {
        if (r.src.y == 855 && r.src.h == 23) out.push_back({r.dst.x, r.dst.y, r.src.x});
    }
    return out;
}

TEST_F(TitleTest, PlayTimeDigitsStandAtTheirPixels) {
    struct stCase {
        int seconds;
        int row;
        std::vector<float>
            xs;  // by hand: 943 + 16k + gap (0, 30, 50); three hour digits 933 + 16k + (0, 14, 28)
        std::vector<int> digits;
    };
    const stCase cases[] = {
        // 360123 s = 100 h 2 min 3 s: "1000203"
        {360123, 0, {933, 949, 965, 995, 1011, 1041, 1057}, {1, 0, 0, 0, 2, 0, 3}},
        // 3723 s = 1 h 2 min 3 s: "010203"
        {3723, 2, {943, 959, 1005, 1021, 1057, 1073}, {0, 1, 0, 2, 0, 3}},
    };
    g_ImageSets[2].handles = {1};  // the title sheet, as far as the queue needs it
    g_ImageSets[2].ownsHandles = false;
    for (const stCase& c : cases) {
        g_SaveData = CSaveData{};
        SlotInFile(c.row, 1);
        g_SaveData.PlaySeconds[c.row] = g_SaveData.SavedPlaySeconds[c.row] = c.seconds;
        g_Title.PanelAlpha = 255;
        ClearDrawQueue();
        DrawSlotPlayTimes();
        const std::vector<stDigit> drawn = DigitDraws();
        ASSERT_EQ(drawn.size(), c.xs.size()) << c.seconds;
        for (size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].x, c.xs[k]) << c.seconds << " digit " << k;
            EXPECT_EQ(drawn[k].y, 287 + 137 * c.row) << c.seconds;
            EXPECT_EQ(drawn[k].sourceX, 756 + 14 * c.digits[k]) << c.seconds << " digit " << k;
        }
    }
    // An empty slot's clock is set to 0 and draws nothing.
    g_SaveData = CSaveData{};
    g_SaveData.PlaySeconds[1] = 50;
    ClearDrawQueue();
    DrawSlotPlayTimes();
    EXPECT_TRUE(DigitDraws().empty());
    EXPECT_EQ(g_SaveData.PlaySeconds[1], 0);
}

// The title sheet's draws at one destination (x, y), by their source (x, y).
struct stSheetDraw {
    float sourceX, sourceY;
};
std::vector<stSheetDraw> SheetDrawsAt(float x, float y) {
    std::vector<stSheetDraw> out;
    for (const stDrawRequest& r : g_DrawQueue) {
        if (r.dst.x == x && r.dst.y == y) out.push_back({r.src.x, r.src.y});
    }
    return out;
}
bool DrawnFrom(const std::vector<stSheetDraw>& draws, float sourceX, float sourceY) {
    for (const stSheetDraw& d : draws) {
        if (d.sourceX == sourceX && d.sourceY == sourceY) return true;
    }
    return false;
}

// The panel shows and offers the slots as save.dat holds them: progress that a failed save left in memory
// alone is not "saved" (the run start reads the file again), and a slot in the file is, whatever memory
// holds.
TEST_F(TitleTest, TheSlotPanelShowsTheSlotsAsSaveDatHoldsThem) {
    g_ImageSets[2].handles = {1};  // the title sheet, as far as the queue needs it
    g_ImageSets[2].ownsHandles = false;
    g_SaveData.World[0] = 1;  // a run in memory whose save was refused
    g_SaveData.PlaySeconds[0] = 75;
    g_SaveData.SavedWorld[1] = 2;  // in the file only
    g_SaveData.SavedPlaySeconds[1] = 3723;
    OpenSlotPanel();
    ClearDrawQueue();
    DrawSaveSlotPanel();
    // By hand from the panel's layout: row i's "used" label at (195, 223 + 137 i) from (884, 632), its world
    // plate at (307, 221 + 137 i) from (0, 1250 + 75 w), an empty slot's picture at (193, 220 + 137 i) from
    // (971, 931); the play time's first digit at (943, 287 + 137 i).
    const float pitch = 137;
    EXPECT_TRUE(SheetDrawsAt(195, 223).empty());
    EXPECT_TRUE(SheetDrawsAt(307, 221).empty());
    EXPECT_TRUE(DrawnFrom(SheetDrawsAt(193, 220), 971, 931));
    EXPECT_TRUE(SheetDrawsAt(943, 287).empty());
    EXPECT_TRUE(DrawnFrom(SheetDrawsAt(195, 223 + pitch), 884, 632));
    EXPECT_TRUE(DrawnFrom(SheetDrawsAt(307, 221 + pitch), 0, 1400));
    EXPECT_TRUE(SheetDrawsAt(193, 220 + pitch).empty());
    EXPECT_TRUE(DrawnFrom(SheetDrawsAt(943, 287 + pitch), 756, 855));  // "01" hours: a 0 first
    // Copy offers slot 1 as a source and refuses slot 0.
    Press(eKeySlot::Up);
    Press(eKeySlot::Decide);
    ASSERT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopySource);
    ASSERT_EQ(g_Title.SlotCursor, 0);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopySource);
    Press(eKeySlot::Down);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyTarget);
    EXPECT_EQ(g_Title.CopySource, 1);
}

// A copy or a new game whose save.dat is not written says nothing is done: the panel goes back to its slots,
// the slots in memory are as before (no later save writes the change), and the next frame starts the notice.
TEST_F(TitleTest, ACopyOrANewGameThatCannotBeSavedIsTakenBackAndTold) {
    SlotInFile(0, 2);
    g_SaveData.Stage[0] = 5;
    SlotInFile(2, 3);
    g_SaveData.Lives[2] = 33;
    ASSERT_TRUE(g_SaveData.Save());
    const CSaveData before = ReadSaveFile();
    OpenSlotPanel();
    g_SaveFolder = (m_Folder / "gone").string() + "/";
    testing::internal::CaptureStderr();
    // Copy slot 0 into the empty slot 1.
    Press(eKeySlot::Up);
    Press(eKeySlot::Decide);
    Press(eKeySlot::Decide);
    ASSERT_EQ(g_Title.SlotPanelState, eSlotPanelState::CopyTarget);
    Press(eKeySlot::Down);
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});  // the copy and its save, after this frame's draw
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::Choose);
    EXPECT_EQ(g_SaveData.World[1], 0);
    EXPECT_EQ(g_SaveData.Stage[1], 0);
    EXPECT_EQ(g_SaveData.SavedWorld[1], 0);
    EXPECT_EQ(g_GameState.Banner.Active, 0);
    Frame();
    EXPECT_EQ(g_GameState.Banner.Active, 1);
    EXPECT_EQ(g_GameState.Banner.Number, kSaveFailedBanner);
    EXPECT_EQ(g_GameState.Banner.Frames, 1);  // drawn in this frame
    // A new game over slot 2, "yes".
    Press(eKeySlot::Up);
    Press(eKeySlot::Up);
    Press(eKeySlot::Right);
    Press(eKeySlot::Decide);
    ASSERT_EQ(g_Title.SlotPanelState, eSlotPanelState::NewGamePick);
    Press(eKeySlot::Down);
    Press(eKeySlot::Down);
    Press(eKeySlot::Decide);
    ASSERT_EQ(g_Title.SlotPanelState, eSlotPanelState::NewGameConfirm);
    Press(eKeySlot::Left);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_Title.SlotPanelState, eSlotPanelState::Choose);
    EXPECT_EQ(g_SaveData.World[2], 3);
    EXPECT_EQ(g_SaveData.Lives[2], 33);
    EXPECT_EQ(g_SaveData.SavedWorld[2], 3);
    testing::internal::GetCapturedStderr();
    // The file is as it was.
    const CSaveData after = ReadSaveFile();
    for (int s = 0; s < kSaveSlotCount; ++s) {
        EXPECT_EQ(after.World[s], before.World[s]) << s;
        EXPECT_EQ(after.Lives[s], before.Lives[s]) << s;
    }
}

// Whatever the title shows, a save that failed (there or in the run that came back to it) starts the
// notice in the next frame and draws it in that frame; a banner left over from play is not drawn.
TEST_F(TitleTest, TheNoticeOfAFailedSaveComesOnTheNextFrameOfEveryTitleScreen) {
    const int states[] = {eTitleState::Menu,      eTitleState::Options,         eTitleState::KeyConfig,
                          eTitleState::SaveSlots, eTitleState::KeyConfigNotice, eTitleState::StartRun};
    g_SaveFolder = (m_Folder / "gone").string() + "/";
    testing::internal::CaptureStderr();
    for (const int state : states) {
        SCOPED_TRACE(state);
        ResetSaveFailureNoticeForTests();
        g_GameState = cGameState{};
        g_GameState.ShowBanner(3);  // an achievement's, from play
        g_Title.ResetTitleScene();
        g_Title.State = state;
        Idle(3);
        EXPECT_EQ(g_GameState.Banner.Number, 3);
        EXPECT_EQ(g_GameState.Banner.Frames, 0);
        EXPECT_FALSE(g_SaveData.Save());
        Frame();
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        EXPECT_EQ(g_GameState.Banner.Number, kSaveFailedBanner);
        EXPECT_EQ(g_GameState.Banner.Frames, 1);
        Frame();
        EXPECT_EQ(g_GameState.Banner.Frames, 2);
        // Told once: a save that fails again starts nothing new.
        EXPECT_FALSE(g_SaveData.Save());
        Frame();
        EXPECT_EQ(g_GameState.Banner.Frames, 3);
    }
    testing::internal::GetCapturedStderr();
}

}  // namespace
