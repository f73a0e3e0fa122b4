// Every type id of the factory spawned with extreme spawn values, and with sane values at extreme cells,
// drawn once before any object acts (as the game's first frame of play draws the objects a stage starts
// active) and then run through whole play frames (update, collisions, status and draw) on the recording kit;
// the types that draw text once more at every extreme cell with the heroine on it, so that their text is
// drawn. A stage file or a talk script can hand the factory any number: nothing it gives may reach undefined
// behaviour, which the test build's sanitizers stop on, so a case passes when the frames run to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/core/object_types.h"
#include "game/save/save_data.h"
#include "game/stage/talk_texts.h"
#include "platform/record/record_image.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/lfw_file.h"

namespace {

// One set of extreme values: what an int field, a float field and Param (an int the stage file gives as a
// float) are given.
struct stExtremes {
    const char* what;
    int i;
    float f;
    int param;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const stExtremes kExtremes[] = {
    {"2^31 - 1", INT_MAX, 2147483647.0f, INT_MAX},
    {"-2^31", INT_MIN, -2147483648.0f, INT_MIN},
    {"1e6", 1000000, 1e6f, 1000000},
    {"1e6, floats 3.4e38, Param 1e9", 1000000, 3.4e38f, 1000000000},
    {"1e6, floats -3.4e38, Param 1e9", 1000000, -3.4e38f, 1000000000},
    {"-1e6, floats NaN, Param -1e9", -1000000, kNaN, -1000000000},
};

// The spawn values the factory takes after the type: Param, Vx, Angle, Param2, ParamD, ParamE, ParamF,
// ParamA, ParamB, ParamC and ParamG (the respawn, scroll and activity floats only set flags).
constexpr int kFieldCount = 11;
constexpr bool kFloatField[kFieldCount] = {false, true,  true,  true,  false, false,
                                           false, false, false, false, true};
constexpr int kFramesPerRun = 60;
// Rows of the type table per test case.
constexpr int kRowsPerCase = 16;
constexpr int kCaseCount = (kObjectTypeRowCount + kRowsPerCase - 1) / kRowsPerCase;

// 1000 atlas entries of 40 x 40, a hundred a row, on one 4096 x 4096 page.
const stAtlasTable& GridAtlas() {
    static const stAtlasTable table = [] {
        stAtlasTable t;
        for (int i = 0; i < 1000; ++i)
            t.rects.push_back({static_cast<uint16_t>(40 * (i % 100)), static_cast<uint16_t>(40 * (i / 100)),
                               40, 40, 0, 0, 40, 40, 0});
        t.pages = {"img/test-0.png"};
        return t;
    }();
    return table;
}

// The sweep's font, one in every slot: a glyph for every character of the stages' talk texts and every
// printable ASCII character, each the 20 x 24 picture at the top left of its one sheet, advancing 21 pixels,
// and 24 pixels a line. The sheet is the grid atlas's page, so the glyphs reach the draw queue; the kit's
// reset of every fresh stage takes the page back, not the font. It counts the proportional texts it draws.
class SweepFont : public Vorlen::CFontSprite2D {
public:
    SweepFont() {
        const std::vector<uint8_t> bytes = testsupport::MakeLfw(24, 1, Glyphs());
        EXPECT_TRUE(CreateSheetTableFromMemory("sweep.lfw", bytes.data(), bytes.size(), "", nullptr));
    }
    ~SweepFont() override { Sheets[0] = stImageSet{}; }

    // A fresh stage's font: its sheet the page, no text drawn yet.
    void DrawFrom(int page) {
        Texts = 0;
        Sheets[0] = stImageSet{};
        Sheets[0].handles = {page};
        Sheets[0].ownsHandles = false;
    }
    void DrawStringProportional(const char16_t* text, int x, int y, uint16_t priority,
                                stColor colour) override {
        ++Texts;
        CFontSprite2D::DrawStringProportional(text, x, y, priority, colour);
    }

    int Texts = 0;

private:
    static std::vector<testsupport::GlyphSpec> Glyphs() {
        std::vector<uint32_t> codePoints;
        for (uint32_t c = 33; c <= 126; ++c) codePoints.push_back(c);
        ForEachTalkText(
            [](const char16_t* text, void* context) {
                auto& points = *static_cast<std::vector<uint32_t>*>(context);
                int units = 0;
                for (const char16_t* p = text; *p != 0; p += units)
                    points.push_back(Vorlen::DecodeFontChar(p, &units));
            },
            &codePoints);
        std::sort(codePoints.begin(), codePoints.end());
        codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
        std::vector<testsupport::GlyphSpec> glyphs;
        for (uint32_t c : codePoints) glyphs.push_back({c, 0, 0, 20, 0, 0, 0, 20, 24});
        return glyphs;
    }
};

// Fills every empty font slot with a sweep font and has every slot's font draw from `page`.
void FillFontSlots(int page) {
    if (g_FontSlots.size() != FontSlotCount) InitFontSlots();
    for (Vorlen::CFontSprite2D*& font : g_FontSlots) {
        if (font == nullptr) font = new SweepFont;
        static_cast<SweepFont*>(font)->DrawFrom(page);
    }
}

// The texts slot `slot`'s font has drawn on this stage.
int TextsDrawn(int slot) { return static_cast<SweepFont*>(g_FontSlots[static_cast<size_t>(slot)])->Texts; }

// A fresh stage: a floor along row 15, the heroine held still on it (EnterPlay), every image set the grid
// atlas on one shared page (so the draws reach the draw queue and the kit), the sweep's fonts in the slots.
void FreshStage() {
    testsupport::ResetGameGlobals();
    testsupport::LoadChipMap({std::string(32, '#')}, 0, 15);
    const int page = reckit::CreateImage(4096, 4096);
    for (stImageSet& set : g_ImageSets) {
        set.atlas = &GridAtlas();
        set.pageHandles = {page};
        set.handles.assign(GridAtlas().rects.size(), page);
    }
    FillFontSlots(page);
    g_GameState.HazardLevel = 1;
    g_GameState.StageImagesReady = 1;
    testsupport::PlaceHeroine(640, 560);
    testsupport::EnterPlay();
    SeedRandom(1);
}

// The factory's call with field `field` (or, with -1, every field) extreme, the others 0, active from the
// start.
void SpawnWith(int type, float x, float y, const stExtremes& v, int field) {
    int ints[kFieldCount] = {};
    float floats[kFieldCount] = {};
    for (int f = 0; f < kFieldCount; ++f) {
        if (field != -1 && field != f) continue;
        if (f == 0) {
            ints[f] = v.param;
        } else if (kFloatField[f]) {
            floats[f] = v.f;
        } else {
            ints[f] = v.i;
        }
    }
    g_Scene = eScene::InGame;
    testsupport::Spawn({.x = x,
                        .y = y,
                        .type = type,
                        .param = ints[0],
                        .speed = floats[1],
                        .angle = floats[2],
                        .param2 = floats[3],
                        .paramD = ints[4],
                        .paramE = ints[5],
                        .paramF = ints[6],
                        .paramA = ints[7],
                        .paramB = ints[8],
                        .paramC = ints[9],
                        .paramG = floats[10],
                        .startActive = 1.0f});
}

void RunFrames(int frames = kFramesPerRun) {
    for (int frame = 0; frame < frames; ++frame) g_GameState.Update();
}

// A run of freshly spawned objects: the draw of the stage's first frame of play, which shows every active
// object before any of them acts (that frame only counts), then `frames` whole frames.
void RunFromTheFirstDraw(int frames) {
    g_GameState.Draw();
    RunFrames(frames);
}

// The type with every field extreme and with each field alone extreme: twelve objects side by side on the
// floor in one run, or, for a boss (the one boss slot holds one), a run each.
void RunType(const stObjectTypeRow& row, const stExtremes& v) {
    if (row.Makes == eObjectMakes::Boss) {
        for (int field = -1; field < kFieldCount; ++field) {
            FreshStage();
            SpawnWith(row.Type, 640, 400, v, field);
            RunFromTheFirstDraw(kFramesPerRun);
        }
        return;
    }
    FreshStage();
    for (int field = -1; field < kFieldCount; ++field)
        SpawnWith(row.Type, 60.0f + 100.0f * static_cast<float>(field + 1), 560, v, field);
    RunFromTheFirstDraw(kFramesPerRun);
}

// --- extreme cells ---------------------------------------------------------------------------------------
// A stage file may put an object at any int cell. The loader gives it the pixel 40 x cell + 20, the cell's
// centre, worked out in 64 bits and handed to the factory as the nearest float: floats are 2 apart from
// 2^24 on, 128 apart below 2^31 and 256 above it, so a cell can round across a limit.

float CellPixel(int cell) { return static_cast<float>(int64_t{cell} * 40 + 20); }

// The cells, each worked out from 40 x cell + 20 and the float spacing above.
const int kExtremeCells[] = {
    0,          // pixel 20
    -1,         // -20
    419429,     // 16,777,180: the last below 2^24
    419430,     // 16,777,220: the first past 2^24
    -419431,    // -16,777,220: the first below -2^24
    53687089,   // 2,147,483,580: the float 2,147,483,520, the last float below 2^31
    53687090,   // 2,147,483,620: still an int, but its float is 2^31, past the int range
    53687091,   // 2,147,483,660: the first pixel past 2^31
    -53687091,  // -2,147,483,620: the float -2^31, the int's lowest value
    -53687095,  // -2,147,483,780: the float -2,147,483,904, the first below -2^31
    INT_MAX,    // 85,899,345,900
    -INT_MAX,   // -85,899,345,860
    INT_MIN,    // -85,899,345,900
};
// The column and row the other axis keeps: on the floor's screen, left of the heroine.
constexpr int kSaneColumn = 5, kSaneRow = 13;

// The largest map the stage reader takes is 53,687,091 cells a side (2,147,483,640 pixels, the last multiple
// of 40 in the int range). With the view in its bottom-right corner the objects of its last cells, and of
// the first cells past it, are on screen at pixels near 2^31.
constexpr int kLargestMapCells = 53687091;
constexpr int kLastCell = kLargestMapCells - 1;
// Cells across that view (it spans columns 53,687,059 to 53,687,090 and rows from 53,687,072), the map's
// last cell and the first past it.
const int kCornerColumns[] = {kLastCell - 30, kLastCell - 15, kLastCell, kLastCell + 1};
const int kCornerRows[] = {kLastCell - 16, kLastCell - 8, kLastCell, kLastCell + 1};

// A cell run's frames: an object draws at its cell from its first frame, and 30 frames see its first moves
// and the block timers' end (frame 15) at half the cost of the value runs' 60.
constexpr int kFramesPerCellRun = 30;

// Where the view of a cell run stands.
enum class eView { Origin, FarCorner };

// The factory's call for a stage record at (column, row) with every spawn value 0, active from the start
// and kept active wherever it is (so its update and draw run far off screen too).
void SpawnAtCell(int type, int column, int row) {
    g_Scene = eScene::InGame;
    testsupport::Spawn({.x = CellPixel(column),
                        .y = CellPixel(row),
                        .type = type,
                        .alwaysActive = 1.0f,
                        .startActive = 1.0f});
}

// The cells of a view's run: at the origin every extreme cell as the column (on the sane row), as the row
// (in the sane column) and as both; in the far corner every corner column with every corner row.
std::vector<std::pair<int, int>> CellsOf(eView view) {
    std::vector<std::pair<int, int>> cells;
    if (view == eView::Origin) {
        for (int c : kExtremeCells) {
            cells.emplace_back(c, kSaneRow);
            cells.emplace_back(kSaneColumn, c);
            cells.emplace_back(c, c);
        }
    } else {
        for (int c : kCornerColumns)
            for (int r : kCornerRows) cells.emplace_back(c, r);
    }
    return cells;
}

class ExtremeCellsFixture : public testsupport::GameFixture {
protected:
    void TearDown() override {
        ReleaseFontSlots();
        GameFixture::TearDown();
    }

    // A fresh stage for a cell run, its timed-block switches running out on frame 15 (the appearing and
    // hidden blocks then set their collision-grid cells, wherever they are). The far corner: the map of
    // the largest size, a floor along its second-last row's last 32 cells, the heroine on it and the view
    // in the map's bottom-right corner (where the camera's map clamp holds it).
    static void CellStage(eView view) {
        FreshStage();
        g_GameState.AppearBlockTimer = g_GameState.HiddenBlockTimer = 15;
        if (view == eView::Origin) return;
        testsupport::LoadChipMap({std::string(32, '#')}, kLastCell - 31, kLastCell - 1);
        g_Map.WidthPx = g_Map.HeightPx = 40 * kLargestMapCells;
        testsupport::PlaceHeroine(CellPixel(kLastCell - 15), CellPixel(kLastCell - 2));
        SetView(static_cast<float>(g_Map.WidthPx) - 1280, static_cast<float>(g_Map.HeightPx) - 720);
    }
};

class ObjectExtremeValuesTest : public ExtremeCellsFixture, public ::testing::WithParamInterface<int> {
protected:
    // The type at every cell of the view: side by side in one run, or, for a boss (the one boss slot holds
    // one), a run each.
    static void RunTypeAtCells(const stObjectTypeRow& row, eView view) {
        const std::vector<std::pair<int, int>> cells = CellsOf(view);
        if (row.Makes == eObjectMakes::Boss) {
            for (const auto& [column, r] : cells) {
                SCOPED_TRACE("cell " + std::to_string(column) + ", " + std::to_string(r));
                CellStage(view);
                SpawnAtCell(row.Type, column, r);
                RunFromTheFirstDraw(kFramesPerCellRun);
            }
            return;
        }
        CellStage(view);
        for (const auto& [column, r] : cells) SpawnAtCell(row.Type, column, r);
        RunFromTheFirstDraw(kFramesPerCellRun);
    }
};

TEST_P(ObjectExtremeValuesTest, EveryTypeRunsItsFramesWithExtremeSpawnValues) {
    const int first = GetParam() * kRowsPerCase;
    const int end = std::min(first + kRowsPerCase, kObjectTypeRowCount);
    for (int r = first; r < end; ++r) {
        const stObjectTypeRow& row = kObjectTypeRows[r];
        for (const stExtremes& v : kExtremes) {
            SCOPED_TRACE(std::string("type ") + std::to_string(row.Type) + ", " + v.what);
            RunType(row, v);
        }
    }
}

// Sane spawn values at extreme cells: the positions, their screen positions and every whole pixel or cell
// drawn from them stay defined.
TEST_P(ObjectExtremeValuesTest, EveryTypeRunsItsFramesAtExtremeCells) {
    const int first = GetParam() * kRowsPerCase;
    const int end = std::min(first + kRowsPerCase, kObjectTypeRowCount);
    for (int r = first; r < end; ++r) {
        const stObjectTypeRow& row = kObjectTypeRows[r];
        for (eView view : {eView::Origin, eView::FarCorner}) {
            SCOPED_TRACE(std::string("type ") + std::to_string(row.Type) +
                         (view == eView::Origin ? ", view at the origin" : ", view in the far corner"));
            RunTypeAtCells(row, view);
        }
    }
}

std::string TypeRange(const ::testing::TestParamInfo<int>& info) {
    const int first = info.param * kRowsPerCase;
    const int last = std::min(first + kRowsPerCase, kObjectTypeRowCount) - 1;
    return "Types" + std::to_string(kObjectTypeRows[first].Type) + "To" +
           std::to_string(kObjectTypeRows[last].Type);
}

INSTANTIATE_TEST_SUITE_P(TypeTable, ObjectExtremeValuesTest, ::testing::Range(0, kCaseCount), TypeRange);

// --- text at extreme cells -------------------------------------------------------------------------------
// The types whose drawing reaches a font, each drawing only in some states: the tutorial sign (19) and the
// hint sign (215) draw their box's text, over the sign wherever it is, while they are shown (the hint sign
// in worlds 1 to 6 for a slot that owns the world's bond item); the companion balloon (208) draws its lines
// on the HUD's speaker plates once the heroine comes within its reach. The other texts of play stand at
// fixed places of the screen, whatever object started them: the boss and mid-boss titles (the value runs
// above draw them), and the shop's and the talk scenes' texts, which the shop door, the world map's shop and
// the talk objects open outside the object pass.
struct stTextType {
    int type;
    int param;        // the text: tutorial topic 0, hint 0 of world 1 stage 1, scripted message 0
    int reach;        // the balloon's reach across and up or down (ParamD, ParamA), pixels
    bool everywhere;  // shown at every cell; the balloon opens only where the heroine reaches it
};
const stTextType kTextTypes[] = {{19, 0, 0, true}, {215, 0, 0, true}, {208, 0, 1, false}};

// The heroine is kept within the view across and flies back from far below it: far from the view she has
// left the cell when the balloon first looks for her. Near the origin (columns and rows 0 and -1, the other
// axis sane) she has not.
bool NearTheOrigin(int column, int row) { return column >= -1 && column <= 5 && row >= -1 && row <= 13; }

// A few frames: each of them draws the text once.
constexpr int kFramesPerTextRun = 5;

class TextAtExtremeCellsTest : public ExtremeCellsFixture,
                               public ::testing::WithParamInterface<stTextType> {};

// The type alone at each cell of both views' runs, the heroine on its cell: every frame of a run where the
// type shows its text draws it once through slot 0's font, with the box, the pen and the lines where the
// cell puts them. The signs show it at every cell, the balloon at least near the origin.
TEST_P(TextAtExtremeCellsTest, TheTextIsDrawnWithTheHeroineOnTheCell) {
    const stTextType& t = GetParam();
    for (eView view : {eView::Origin, eView::FarCorner}) {
        for (const auto& [column, row] : CellsOf(view)) {
            SCOPED_TRACE(
                std::string(view == eView::Origin ? "view at the origin" : "view in the far corner") +
                ", cell " + std::to_string(column) + ", " + std::to_string(row));
            CellStage(view);
            g_SaveData.OwnedItems[g_SaveData.CurrentSlot()][68] = 1;  // world 1's bond item
            g_GameState.BalloonOpen = 0;
            testsupport::PlaceHeroine(CellPixel(column), CellPixel(row));
            g_Player.Returning = 0;  // within reach: no longer flying back
            g_Scene = eScene::InGame;
            testsupport::Spawn({.x = CellPixel(column),
                                .y = CellPixel(row),
                                .type = t.type,
                                .param = t.param,
                                .paramD = t.reach,
                                .paramA = t.reach,
                                .alwaysActive = 1.0f,
                                .startActive = 1.0f});
            RunFrames(kFramesPerTextRun);
            if (t.everywhere || NearTheOrigin(column, row)) {
                EXPECT_EQ(TextsDrawn(0), kFramesPerTextRun);
            } else {
                EXPECT_TRUE(TextsDrawn(0) == 0 || TextsDrawn(0) == kFramesPerTextRun) << TextsDrawn(0);
            }
        }
    }
}

void PrintTo(const stTextType& t, std::ostream* out) { *out << "type " << t.type; }

std::string TextTypeName(const ::testing::TestParamInfo<stTextType>& info) {
    return "Type" + std::to_string(info.param.type);
}

INSTANTIATE_TEST_SUITE_P(TextTypes, TextAtExtremeCellsTest, ::testing::ValuesIn(kTextTypes), TextTypeName);

}  // namespace
