// The sample game played through from the title: sample/play/full_run.txt replayed on a copy of the game with
// the stand-in share library beside it, from an empty save folder (the key notice first). Run 1: a new game
// in slot 1, the hub 1_0, 1_7 with its coins, medal, moon and checkpoint, the world-1 boss on 1_5 beaten by
// input and its return to 1_0, a life bought in the life shop, over the interior block of 1_0 to the stage-1
// boss of 1_3, beaten by input, its door to 1_8 and the goal gate there; run 2 continues slot 1 from 1_0
// through 1_3 (its boss beaten again) and 1_8 to the dream goal of 1_6; each run ends in the clear result
// with its share message, and the game ends through Quit on the title. Read back through the stage trace, the
// three save files, the share library's "share_post.txt" and pictures of the way. A second test replays the
// start of the same input twice and gets the same traces and save files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/save/save_data.h"
#include "platform/png_io.h"
#include "tests/headless/stage_run.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::TraceInt;
using headless::TraceRecord;

constexpr int kFrameLimit = 14500;
constexpr int kSlot = 1;

// The pictures of the way: main-loop frame and name.
const std::pair<int, const char*> kPictures[] = {
    {99, "title_menu"}, {139, "slot_panel"}, {230, "hub"},          {1165, "talk"},
    {1250, "boss_hud"}, {6665, "shop"},      {9058, "clear_panel"}, {9278, "slot_panel_run2"},
};

struct stPicture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    int Matching(const std::vector<std::pair<int, int>>& points, uint32_t rgb) const {
        int n = 0;
        for (const auto& [x, y] : points) n += At(x, y) == rgb ? 1 : 0;
        return n;
    }
    // Each point within 2 of `rgb` in every channel (a tinted sprite may round its colour by one).
    void ExpectNear(const char* name, const std::vector<std::pair<int, int>>& points, uint32_t rgb) const {
        for (const auto& [x, y] : points) {
            const uint32_t c = At(x, y);
            bool near = true;
            for (int shift : {16, 8, 0}) {
                const int d = static_cast<int>(c >> shift & 0xFF) - static_cast<int>(rgb >> shift & 0xFF);
                near = near && d >= -2 && d <= 2;
            }
            EXPECT_TRUE(near) << name << " at " << x << "," << y << ": " << std::hex << c << " for " << rgb;
        }
    }
};

// A copy of the game beside its sample data and the stand-in share library, played with `input` until Quit
// or `frames`.
class Playthrough {
public:
    Playthrough(const std::string& name, int frames, bool pictures) : m_Root(name) {
        const fs::path game = m_Root / "game";
        fs::create_directories(game);
        fs::copy_file(NUKU_GAME_EXE, game / "nukunuku");
        fs::copy_file(NUKU_SHARE_STUB, game / "TwitterPost.so");
        fs::create_directory_symlink(fs::path(NUKU_BINARY_DIR) / "data", game / "data");
        fs::create_symlink(fs::path(NUKU_BINARY_DIR) / "data2.bin", game / "data2.bin");
        fs::create_directories(Save());
        std::string options = "--wait-loads --seed 7 --turbo --frames " + std::to_string(frames) +
                              " --save-dir '" + Save().string() + "' --input '" + NUKU_SOURCE_DIR +
                              "/sample/play/full_run.txt'";
        if (pictures) {
            for (const auto& [frame, picture] : kPictures)
                options +=
                    " --screenshot " + std::to_string(frame) + ":'" + (m_Root / picture).string() + ".png'";
        }
        m_Exit = headless::RunGame((game / "nukunuku").string(), options, "NUKU_TRACE_STAGE=1", m_Root.Path(),
                                   (m_Root / "out.txt").string());
    }
    int Exit() const { return m_Exit; }
    fs::path Save() const { return m_Root / "save"; }
    fs::path Root() const { return m_Root.Path(); }
    std::vector<std::string> LogLines() const { return headless::ReadLines(Save() / "log.txt"); }
    std::vector<TraceRecord> Trace(const std::string& topic) const {
        return headless::ReadTrace(Save() / "log.txt", topic);
    }
    std::string File(const std::string& name) const { return headless::ReadAll(Save() / name); }
    stPicture Picture(const std::string& name) const {
        stPicture p;
        EXPECT_TRUE(LoadPngRgba((m_Root / (name + ".png")).string(), p.w, p.h, p.rgba)) << name;
        EXPECT_EQ(p.w, 1280) << name;
        EXPECT_EQ(p.h, 720) << name;
        return p;
    }

private:
    testsupport::TempFolder m_Root;
    int m_Exit = -1;
};

template <typename T>
bool Read(T& out, const std::string& bytes) {
    return out.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The seconds the slot's clock gives frames `from` to `to`: one for each main-loop frame that is a multiple
// of 60, played in the in-game scene with the sub-state before it not GameClear (5). A frame without a stage
// record before it is the first of a run, entered from the title.
int SlotSeconds(const std::map<int, TraceRecord>& frames, int from, int to) {
    int seconds = 0;
    for (int f = from; f <= to; ++f) {
        if (f % 60 != 0 || !frames.count(f)) continue;
        const auto before = frames.find(f - 1);
        if (before == frames.end() || TraceInt(before->second, "sub") != 5) ++seconds;
    }
    return seconds;
}

// The share message of one clear (link empty: no share.ini and no NUKU_SHARE_LINK).
std::string ShareMessage(int seconds, const std::string& title, int lives, int misses) {
    return "【ぬくぬくぼーる】くりあ！！　\nクリアタイム：" + std::to_string(seconds / 3600) + "時間 " +
           std::to_string(seconds % 3600 / 60) + "分 " + std::to_string(seconds % 60) + "秒　輝ける称号：" +
           title + "　\n 残ボールぺるの：" + std::to_string(lives) + "人　ミス回数：" +
           std::to_string(misses) + "ぬく　\n  #ぬくぬくボール\n--\n";
}

TEST(PlaythroughScenario, TheSampleGameIsPlayedThroughBothGoalsAndQuit) {
    const Playthrough run("playthrough", kFrameLimit, true);
    ASSERT_EQ(run.Exit(), 0);

    // Quit on the title ended the loop before the frame limit.
    long loopFrames = 0;
    for (const std::string& line : run.LogLines()) {
        const size_t at = line.find("main loop ended after ");
        if (at != std::string::npos) loopFrames = std::atol(line.c_str() + at + 22);
    }
    ASSERT_GT(loopFrames, 0);
    EXPECT_LT(loopFrames, kFrameLimit);

    std::map<int, TraceRecord> frames;
    for (const TraceRecord& r : run.Trace("stage")) frames[TraceInt(r, "frame")] = r;
    // The scenes: the update prompt (8) to the title (0), then twice the title to play (5) and back.
    const std::vector<TraceRecord> scenes = run.Trace("scene");
    ASSERT_EQ(scenes.size(), 5u);
    const int start1 = TraceInt(scenes[1], "frame") + 1, end1 = TraceInt(scenes[2], "frame");
    const int start2 = TraceInt(scenes[3], "frame") + 1, end2 = TraceInt(scenes[4], "frame");
    for (int i = 1; i < 5; ++i) EXPECT_EQ(TraceInt(scenes[i], "to"), i % 2 == 1 ? 5 : 0) << i;
    // The hazard level: 0 from the start of the program; a run start and the clear's return to the title
    // leave it (only a stage change, a door, a checkpoint restore and the return to world 1 set it), so run 2
    // begins on 1_0 with the level of run 1's last stage, 1_8.
    EXPECT_EQ(TraceInt(frames[start1], "hazard"), 0);
    EXPECT_EQ(TraceInt(frames[start2], "hazard"), 8);
    // Where the runs went: every stage record's world and stage, in order, without repeats.
    std::vector<std::pair<int, int>> stages;
    for (const auto& [frame, r] : frames) {
        const std::pair<int, int> ws(TraceInt(r, "world"), TraceInt(r, "stage"));
        if (stages.empty() || stages.back() != ws) stages.push_back(ws);
    }
    const std::vector<std::pair<int, int>> route = {{1, 0}, {1, 7}, {1, 5}, {1, 0}, {1, 3},
                                                    {1, 8}, {1, 0}, {1, 3}, {1, 8}, {1, 6}};
    EXPECT_EQ(stages, route);
    // Each run ends in the clear result (sub-state 5): the goal gate on 1_8, the dream goal on 1_6.
    int clear1 = 0, clear2 = 0;
    for (const TraceRecord& r : run.Trace("substate")) {
        if (TraceInt(r, "to") != 5) continue;
        (clear1 == 0 ? clear1 : clear2) = TraceInt(r, "frame");
    }
    ASSERT_GT(clear1, start1);
    ASSERT_GT(clear2, start2);
    EXPECT_EQ(TraceInt(frames[clear1], "stage"), 8);
    EXPECT_EQ(TraceInt(frames[clear2], "stage"), 6);
    EXPECT_LT(clear1, end1);
    EXPECT_LT(clear2, end2);
    // One hit in all, in the world-1 boss fight (the recorded input takes one from her first phase): the
    // lives drop once, by one, on 1_5; the two fights on 1_3 take none; otherwise they only grow (the bought
    // life). No fall.
    int drops = 0;
    for (const auto& [frame, r] : frames) {
        const auto before = frames.find(frame - 1);
        if (before == frames.end() || TraceInt(r, "lives") >= TraceInt(before->second, "lives")) continue;
        ++drops;
        EXPECT_EQ(TraceInt(r, "lives"), TraceInt(before->second, "lives") - 1) << frame;
        EXPECT_EQ(TraceInt(r, "stage"), 5) << frame;
    }
    EXPECT_EQ(drops, 1);
    // The clear time of each share message counts up to the clear; the slot keeps counting to the end of the
    // run (the clear result's last frame hands over in QuitToTitle, which is not GameClear).
    const int seconds1 = SlotSeconds(frames, start1, clear1);
    const int seconds2 = SlotSeconds(frames, start2, clear2);
    const int slotSeconds2 = SlotSeconds(frames, start2, end2);
    ASSERT_LE(seconds1, 300);  // both are ranked on the first row of the table
    ASSERT_LE(seconds2, 300);

    // The slot: the dream stage, 1_0 started by both runs, only the world-1 boss stage cleared (the stage-1
    // boss of 1_3 just vanishes, without a result, and the goals add no clear), world 1 progressed,
    // moon 0 of 1_7 recorded, the life (item 41, 100 coins) bought; run 2 started with 10 lives and lost
    // none.
    CSaveData save;
    ASSERT_TRUE(Read(save, run.File("save.dat")));
    EXPECT_EQ(save.World[kSlot], 1);
    EXPECT_EQ(save.Stage[kSlot], 6);
    EXPECT_EQ(save.StageStarts[kSlot][1][0], 2);
    for (int w = 0; w < kSaveWorldCount; ++w) {
        for (int s = 0; s < kSaveStageCount; ++s)
            EXPECT_EQ(save.StageCleared[kSlot][w][s], w == 1 && s == 5 ? 1 : 0) << w << "_" << s;
    }
    EXPECT_EQ(save.WorldProgress[kSlot], 1);
    EXPECT_EQ(save.MoonFlags[kSlot][1][7][0], 1);
    EXPECT_EQ(save.MoneySpent[kSlot], 100);
    EXPECT_EQ(save.SlotMoney[kSlot], save.MoneyEarned[kSlot] - save.MoneySpent[kSlot]);
    EXPECT_EQ(save.Lives[kSlot], 10);
    EXPECT_EQ(save.MissCount[kSlot], 0);
    EXPECT_EQ(save.PlaySeconds[kSlot], slotSeconds2);
    EXPECT_EQ(save.World[0], 0) << "slot 0 was never played";
    EXPECT_EQ(save.World[2], 0) << "slot 2 was never played";

    // The settings: achievements 0 (the first medal), 1 (the first goal gate), 2 (leaving the shop after a
    // purchase), 3 (the first star fragment) and 4 (the world-1 boss); no other (not 6: she was hit in the
    // fight).
    CGlobalSaveData settings;
    ASSERT_TRUE(Read(settings, run.File("globalsave.dat")));
    for (int flag = 0; flag < 50; ++flag) {
        const bool earned = flag <= 4;
        EXPECT_EQ(settings.ProgressFlags[flag], earned ? 1 : 0) << flag;
    }
    EXPECT_EQ(settings.StageStartCount, 2);
    EXPECT_EQ(settings.PlaySeconds, loopFrames / 60);

    // The run statistics: 1_0 started twice, nothing else.
    stResultSaveData results;
    ASSERT_TRUE(Read(results, run.File("resultsave2.dat")));
    for (int w = 0; w < kSaveWorldCount; ++w) {
        for (int s = 0; s < kSaveStageCount; ++s)
            EXPECT_EQ(results.StageStarts[w][s], w == 1 && s == 0 ? 2 : 0) << w << "_" << s;
    }

    // The two share messages: run 1 with the 9 lives the fight left and the bought life (10) and its one
    // miss; run 2 with the 10 lives it started with and no miss (the stage start from the title clears the
    // count).
    const std::string title = "X:ぬくぬくボールマスター☆";
    EXPECT_EQ(run.File("share_post.txt"),
              ShareMessage(seconds1, title, 10, 1) + ShareMessage(seconds2, title, 10, 0));

    // The pictures: the title menu with Start highlighted (its plate FF8000; Options plain, 40A060); the slot
    // panel of a fresh folder (no world plate in row 1) and, in run 2, slot 1's world-1 plate (20A0E0 at
    // (307, 358, 393, 75)) still fading in: clearly blue. Points inside the plates' 3-pixel rims, clear of
    // their centred words (tools/image_maker/title_set.txt: an entry's plate lies 4 pixels in from its sides
    // and 10 from its top and bottom).
    const stPicture menu = run.Picture("title_menu");
    EXPECT_GE(menu.Matching({{586, 430}, {696, 430}, {641, 432}, {586, 500}, {696, 500}}, 0xFF8000), 4);
    EXPECT_GE(menu.Matching({{586, 335}, {696, 335}, {641, 337}, {586, 403}, {696, 403}}, 0x40A060), 4);
    const std::vector<std::pair<int, int>> plate1 = {{320, 369}, {690, 369}, {320, 422}, {690, 422}};
    EXPECT_EQ(run.Picture("slot_panel").Matching(plate1, 0x20A0E0), 0);
    const stPicture panel2 = run.Picture("slot_panel_run2");
    for (const auto& [x, y] : plate1) {
        const uint32_t c = panel2.At(x, y);
        EXPECT_GT(c & 0xFF, 0xB0u) << x << "," << y;
        EXPECT_LT(c >> 16, 0x60u) << x << "," << y;
    }
    // The way, at pixels no effect reaches. The colours, worked out from the sample's image sources: a
    // chip-set sheet draws each 40-pixel chip in its file's colour (chipset_01: 5ADCD3) at 90 % inside
    // (51C6BD; the sheet's odd cells, as chip 1) and 120 % in its top eight rows (6CFFFD), with mortar lines
    // across its middle (rows 20 and 21) and joints between its bricks; an atlas or layout "panel" is a
    // rounded plate: a rim of 40 % of its colour, 6 % of its smaller side thick (1.5 to 5 pixels), its colour
    // inside and a band of 118 % (each channel moved 18 % of the way to white) 24 pixels at most tall across
    // its top, from twice the rim's width.
    // The hub: she stands at the start of 1_0, the floor (map rows 33-35) on screen rows 600-719; points in
    // the bricks (cells at 10 or 30 across, 30 down) and in the top band.
    run.Picture("hub").ExpectNear("hub floor", {{50, 670}, {110, 710}, {1030, 670}}, 0x51C6BD);
    run.Picture("hub").ExpectNear("hub floor top", {{60, 605}, {1220, 605}}, 0x6CFFFD);
    // The talk before the fight: the message window of talksystem.png (a 3-pixel 8090D0 frame round a
    // 1280 x 224 panel) at (0, 471), over everything of the stage.
    run.Picture("talk").ExpectNear("talk window frame", {{640, 472}, {640, 693}, {1, 580}, {1278, 580}},
                                   0x8090D0);
    // The fight: the boss frame 222:0 (a 302840 panel, 480 x 40) at (375, 34), inside its rim and below its
    // band, away from its title, the HP bar, the stun gauge and the life icons.
    run.Picture("boss_hud").ExpectNear("boss frame", {{380, 66}, {800, 66}, {840, 66}}, 0x302840);
    // The life shop, its panels settled: the list board 267:2 (a 3A2850 panel, 804 x 470, rim 5 pixels of
    // 171020) at (238, 0), right of the portrait (to x 333), and the message footer 267:7 (a 2A2040 panel,
    // 1280 x 247, rim 110D1A) at (0, 473).
    const stPicture shop = run.Picture("shop");
    shop.ExpectNear("shop board rim", {{600, 2}, {600, 466}}, 0x171020);
    shop.ExpectNear("shop board", {{360, 440}, {980, 440}}, 0x3A2850);
    shop.ExpectNear("shop footer rim", {{640, 475}}, 0x110D1A);
    shop.ExpectNear("shop footer", {{100, 650}, {1200, 700}}, 0x2A2040);
    // The clear panel, faded in: the title picture's columns 1280-1631 at (928, 0), a 283450 panel (rim 5),
    // below its captions and figures, and its band across the top (4F5970).
    const stPicture clear = run.Picture("clear_panel");
    clear.ExpectNear("clear panel", {{960, 620}, {1200, 600}}, 0x283450);
    clear.ExpectNear("clear panel band", {{960, 20}, {1255, 25}}, 0x4F5970);

    // Every picture of the way as a player sees it, against its golden picture (the title menu, the slot
    // panel, the hub, the talk, the boss fight with its HUD, the life shop, the clear result); each is also
    // kept in test_output/ for a look.
    for (const auto& [frame, picture] : kPictures) {
        const stPicture p = run.Picture(picture);
        golden::ExpectMatchesReference("playthrough_" + std::string(picture) + ".png", p.w, p.h, p.rgba, 12,
                                       static_cast<size_t>(p.w) * p.h / 200);
    }
}

// 1_6 leads on by walking alone: a ball that jumps over the dream goal (its box 110 pixels square at
// column 28) lands in the area exit at the right wall and goes on to 1_8 without a clear; the start is at
// column 11, she rolls right from frame 61 and jumps from frame 131, short of the goal.
TEST(PlaythroughScenario, AJumpOverTheDreamGoalGoesOnTo1_8) {
    const testsupport::TempFolder folder("dream_exit");
    const headless::StageRun run("1:6", 260, "NUKU_TRACE_STAGE=1",
                                 headless::RouteOption(folder, "*60\nRIGHT *70\nRIGHT X *40\nRIGHT *90\n"));
    ASSERT_EQ(run.Exit(), 0);
    int changeMap = 0, onward = 0;
    for (const TraceRecord& r : run.Trace()) {
        EXPECT_NE(TraceInt(r, "sub"), 5) << "no clear, frame " << TraceInt(r, "frame");
        if (changeMap == 0 && TraceInt(r, "sub") == 6) changeMap = TraceInt(r, "frame");
        if (onward == 0 && TraceInt(r, "stage") == 8 && TraceInt(r, "sub") == 1)
            onward = TraceInt(r, "frame");
    }
    EXPECT_GT(changeMap, 131);
    EXPECT_GT(onward, changeMap);
}

// The replay does not depend on load timing: the first 1100 frames (the title, 1_0, 1_7 and the door to the
// boss) twice give the same stage trace and the same save files.
TEST(PlaythroughScenario, TheSameInputTwiceGivesTheSameTraceAndSaves) {
    const Playthrough first("playthrough_a", 1100, false);
    const Playthrough second("playthrough_b", 1100, false);
    ASSERT_EQ(first.Exit(), 0);
    ASSERT_EQ(second.Exit(), 0);
    const auto stageLines = [](const Playthrough& run) {
        std::vector<std::string> out;
        for (const std::string& line : run.LogLines()) {
            if (line.rfind("stage frame=", 0) == 0 || line.rfind("scene ", 0) == 0 ||
                line.rfind("substate ", 0) == 0)
                out.push_back(line);
        }
        return out;
    };
    const std::vector<std::string> lines = stageLines(first);
    ASSERT_GT(lines.size(), 800u);
    EXPECT_EQ(lines, stageLines(second));
    for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"}) {
        EXPECT_FALSE(first.File(file).empty()) << file;
        EXPECT_EQ(first.File(file), second.File(file)) << file;
    }
}

}  // namespace
