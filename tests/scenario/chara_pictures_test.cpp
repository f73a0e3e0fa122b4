// Character registration from its settings files and the pictures built for a face: face ranges, the two
// formats, cells and anchors, mirroring, and the files that are missing, broken, too deep or too large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/record/record_kit.h"
#include "scenario/chara_settings.h"
#include "scenario/draw_function_layer.h"
#include "scenario/image_draw_object.h"
#include "scenario/null_draw_object.h"
#include "scenario/string_draw_object.h"
#include "tests/scenario/talk_fixture.h"
#include "tests/support/descriptors_used_up.h"
#include "tests/support/permission_bits_hold.h"

namespace {

using talktest::TalkFixture;

// Records the paths asked for and hands out distinct fake pictures (never drawn here).
class LoadingDrawLayer : public RecordingDrawLayer {
public:
    explicit LoadingDrawLayer(CallLog* log) : RecordingDrawLayer(log) {}
    stImageSet* LoadImage(const std::string& path) override {
        Loaded.push_back(path);
        return reinterpret_cast<stImageSet*>(static_cast<uintptr_t>(Loaded.size() * 16));
    }
    std::vector<std::string> Loaded;
};

// One image element; `extra` holds further elements.
std::string Image(const std::string& name, int width, int height, int sideFaces, int centerX, int faces,
                  const std::string& extra = "") {
    return "<image><name>" + name + "</name><ext>png</ext><width>" + std::to_string(width) +
           "</width><height>" + std::to_string(height) + "</height><center_x>" + std::to_string(centerX) +
           "</center_x><side_face_num>" + std::to_string(sideFaces) + "</side_face_num><face_num>" +
           std::to_string(faces) + "</face_num>" + extra + "</image>";
}
std::string Face(int x, int y, int w, int h) {
    return "<face_x>" + std::to_string(x) + "</face_x><face_y>" + std::to_string(y) +
           "</face_y><face_width>" + std::to_string(w) + "</face_width><face_height>" + std::to_string(h) +
           "</face_height>";
}
std::string Talk(const std::string& images) {
    return "<?xml version=\"1.0\"?>\n<talk>\n" + images + "\n</talk>\n";
}

class CharaPicturesTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
        auto loading = std::make_shared<LoadingDrawLayer>(&m_Calls);
        Loader = loading.get();
        Layer->DrawFunctions->Draw = loading;
    }
    std::string Register(const std::string& name, const std::string& folder) {
        return RunLua("g_ADVObject:regChara('" + name + "', '" + folder + "', 'Disp')");
    }
    // The picture of `name` placed at `position` with `face`, anchored at (640, 700).
    std::shared_ptr<IDrawObject> Picture(const std::string& name, int position, int face,
                                         bool mirror = false) {
        stPositionSlot slot;
        slot.Position = position;
        slot.CharaName = name;
        slot.Face = face;
        Layer->SetPositionSlot(slot);
        return Layer->BuildCharaDrawObject(position, CADVPoint(640, 700), mirror, face);
    }
    static const ImageDrawObject& Cell(const std::shared_ptr<IDrawObject>& object, size_t child) {
        auto group = std::dynamic_pointer_cast<MultiDrawObject>(object);
        EXPECT_TRUE(group);
        return dynamic_cast<const ImageDrawObject&>(*group->Children.at(child));
    }
    const stCharaEntry& Entry(const std::string& name) { return Layer->Charas.at(name); }

    LoadingDrawLayer* Loader = nullptr;

private:
    CallLog m_Calls;
};

TEST_F(CharaPicturesTest, FaceRangesFollowOneAnotherAcrossBothFiles) {
    WriteFile("chara/a/setting.xml",
              Talk(Image("b1", 400, 600, 4, 200, 10, Face(50, 60, 100, 120)) +
                   Image("b2", 400, 600, 4, 200, 5, Face(50, 60, 100, 120)) +
                   Image("b3", 400, 600, 4, 200, 5,
                         "<face_start_num>100</face_start_num>" + Face(50, 60, 100, 120))));
    // b2 again (skipped: read from setting.xml already), then an old image after face 104.
    WriteFile("chara/a/old_setting.xml",
              Talk(Image("b2", 1, 1, 1, 0, 99) + Image("old", 400, 600, 2, 150, 3)));
    EXPECT_EQ(Register("A", "chara/a"), "ok");
    const stCharaEntry& a = Entry("A");
    EXPECT_EQ(a.DisplayName, "<tume>Disp</tume>");
    ASSERT_EQ(a.Graphics.size(), 4u);
    EXPECT_EQ(a.Formats, (std::vector<int32_t>{1, 1, 1, 0}));
    const int starts[] = {0, 10, 100, 105}, counts[] = {10, 5, 5, 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.Graphics[i]->GetFaceStartNum(), starts[i]) << i;
        EXPECT_EQ(a.Graphics[i]->GetFaceNum(), counts[i]) << i;
    }
    EXPECT_EQ(Loader->Loaded, (std::vector<std::string>{"chara/a/b1_template.png", "chara/a/b1_face.png",
                                                        "chara/a/b2_template.png", "chara/a/b2_face.png",
                                                        "chara/a/b3_template.png", "chara/a/b3_face.png",
                                                        "chara/a/old.png"}));
    // The Lua global of the name holds the name.
    EXPECT_EQ(RunLua("return A"), "ok A");
    // Face 12: third cell (index 2) of b2, row 0: x = (100 + 1) x 2 + 1 = 203, y = 1.
    const auto picture = Picture("A", 0, 12);
    const ImageDrawObject& face = Cell(picture, 1);
    EXPECT_EQ(face.SrcRect.p.Px, 203);
    EXPECT_EQ(face.SrcRect.p.Py, 1);
    // Faces no image holds: nothing drawn.
    for (int f : {15, 99, 108, -1})
        EXPECT_TRUE(std::dynamic_pointer_cast<NullDrawObject>(Picture("A", 0, f))) << f;
}

TEST_F(CharaPicturesTest, NewFormatCellsAnchorsAndMirroring) {
    WriteFile("chara/n/setting.xml", Talk(Image("n", 400, 600, 4, 150, 10,
                                                Face(50, 60, 100, 120) + "<height_space>30</height_space>")));
    ASSERT_EQ(Register("N", "chara/n/"), "ok");
    // Face 7, 4 a row: col 3, row 1: (101 x 3 + 1, 121 x 1 + 1) = (304, 122).
    const auto picture = Picture("N", 1, 7);
    const ImageDrawObject& body = Cell(picture, 0);
    const ImageDrawObject& face = Cell(picture, 1);
    EXPECT_EQ(face.SrcRect.p.Px, 304);
    EXPECT_EQ(face.SrcRect.p.Py, 122);
    EXPECT_EQ(face.SrcRect.Sx, 100);
    EXPECT_EQ(face.SrcRect.Sy, 120);
    // The group sits at (640 - 150, 700 - (30 + 600)) = (490, 70); children are moved with it.
    EXPECT_EQ(body.Base.p.Px, 490);
    EXPECT_EQ(body.Base.p.Py, 70);
    EXPECT_EQ(body.SrcRect.Sx, 400);
    EXPECT_EQ(face.Base.p.Px, 490 + 50);
    EXPECT_EQ(face.Base.p.Py, 70 + 60);
    EXPECT_FALSE(face.Mirror);
    // Mirrored: the face moves to 400 - 100 - 50 = 250 within the group, the group stays.
    const auto mirrored = Picture("N", 1, 7, true);
    EXPECT_EQ(Cell(mirrored, 0).Base.p.Px, 490);
    EXPECT_EQ(Cell(mirrored, 1).Base.p.Px, 490 + 250);
    EXPECT_TRUE(Cell(mirrored, 1).Mirror && Cell(mirrored, 0).Mirror);
    // Through the talk screen's call: the slot's face; nobody at a position gives null.
    EXPECT_TRUE(Layer->CreateCharaDrawObject(1, CADVPoint(640, 700), false));
    EXPECT_FALSE(Layer->CreateCharaDrawObject(2, CADVPoint(640, 700), false));
}

TEST_F(CharaPicturesTest, OldFormatAnchorsFromTheRightOnPositionsTwoAndThree) {
    WriteFile("chara/o/old_setting.xml", Talk(Image("o", 400, 600, 3, 150, 6)));
    ASSERT_EQ(Register("O", "chara/o"), "ok");
    // Positions 0-1: 640 - 150 = 490; 2-3: 640 - (400 - 150) = 390. y = 700 - 600.
    const float expected[] = {490, 490, 390, 390};
    for (int p = 0; p < 4; ++p) {
        const auto picture = std::dynamic_pointer_cast<ImageDrawObject>(Picture("O", p, 4));
        ASSERT_TRUE(picture) << p;
        EXPECT_EQ(picture->Base.p.Px, expected[p]) << p;
        EXPECT_EQ(picture->Base.p.Py, 100) << p;
        // Face 4, 3 a row: col 1, row 1: (400, 600), cells without gaps.
        EXPECT_EQ(picture->SrcRect.p.Px, 400);
        EXPECT_EQ(picture->SrcRect.p.Py, 600);
        Layer->deleteAllChara();
    }
}

TEST_F(CharaPicturesTest, MissingBrokenDeepAndLargeFiles) {
    EXPECT_EQ(Register("M", "chara/none"), "error: c-string: 'Failed to open input file.'");
    EXPECT_FALSE(Layer->Charas.count("M"));
    // Broken XML: no error, nothing registered (pictures loaded before stay cached).
    WriteFile("chara/b/setting.xml", Talk(Image("b", 1, 1, 1, 0, 1, Face(0, 0, 1, 1))));
    WriteFile("chara/b/old_setting.xml", "<talk><image>");
    EXPECT_EQ(Register("B", "chara/b"), "ok");
    EXPECT_FALSE(Layer->Charas.count("B"));
    // 64 levels parse, 65 are refused before parsing: talk and image are two of them.
    const auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels - 2; ++i) {
            open += "<x>";
            close = "</x>" + close;
        }
        return Talk(Image("d", 1, 1, 1, 0, 1, open + close));
    };
    WriteFile("chara/d64/old_setting.xml", nested(64));
    WriteFile("chara/d65/old_setting.xml", nested(65));
    EXPECT_EQ(Register("D64", "chara/d64"), "ok");
    EXPECT_EQ(Layer->Charas.at("D64").Graphics.size(), 1u);
    EXPECT_EQ(Register("D65", "chara/d65"), "ok");
    EXPECT_FALSE(Layer->Charas.count("D65"));
    // Over 1 MiB counts as missing.
    WriteFile("chara/big/old_setting.xml", Talk(Image("g", 1, 1, 1, 0, 1)) + std::string(1024 * 1024, ' '));
    EXPECT_EQ(Register("G", "chara/big"), "error: c-string: 'Failed to open input file.'");
    // Comments, character data, empty elements and quoted ">" open no level.
    const char* text = "<a><!-- <b><c> --><![CDATA[<d>]]><e/><f x='>'/></a>";
    EXPECT_TRUE(CharaXmlDepthWithin(text, std::strlen(text)));
}

// A settings file that cannot be read leaves a log line naming the character, the file and the reason; a
// missing one beside a readable one is no fault and leaves none.
TEST_F(CharaPicturesTest, UnreadableSettingsAreLoggedWithFileAndReason) {
    WriteFile("chara/b/setting.xml", "<talk><image>");
    WriteFile("chara/big/old_setting.xml", Talk(Image("g", 1, 1, 1, 0, 1)) + std::string(1024 * 1024, ' '));
    WriteFile("chara/ok/old_setting.xml", Talk(Image("k", 1, 1, 1, 0, 1)));
    const struct {
        const char* name;
        const char* folder;
        std::vector<std::string> logged;  // fragments of the one line expected, empty: no line
    } cases[] = {
        {"B",
         "chara/b",
         {"character B not registered: chara/b/setting.xml: not well-formed XML: ", " at byte "}},
        {"G",
         "chara/big",
         {"character G not registered: chara/big/setting.xml: not found; chara/big/old_setting.xml: ",
          " bytes, more than the 1048576 a settings file may hold"}},
        {"M", "chara/none", {"character M not registered: chara/none/setting.xml: not found"}},
        {"K", "chara/ok", {}},
    };
    for (const auto& c : cases) {
        reckit::Core().log.clear();
        Register(c.name, c.folder);
        std::string all;
        for (const std::string& line : reckit::Core().log) all += line + "\n";
        for (const std::string& fragment : c.logged) EXPECT_NE(all.find(fragment), std::string::npos) << all;
        if (c.logged.empty()) {
            EXPECT_EQ(all, "") << c.name;
        }
    }
    EXPECT_TRUE(Layer->Charas.count("K"));
}

// A settings file that stands there but would not open is not "not found": its line gives the system's
// reason (no descriptor left, no read permission), and the character is not registered.
TEST_F(CharaPicturesTest, SettingsThatWouldNotOpenAreLoggedWithTheReason) {
    namespace fs = std::filesystem;
    WriteFile("chara/n/setting.xml", Talk(Image("n", 1, 1, 1, 0, 1)));
    const fs::path locked = Game() / "data" / "chara/n/setting.xml";
    const std::string line = "talk: character N: chara/n/setting.xml not read: cannot be opened (";
    for (const bool noDescriptor : {true, false}) {
        SCOPED_TRACE(noDescriptor ? "no descriptor" : "no read permission");
        reckit::Core().log.clear();
        std::string result;
        if (noDescriptor) {
            testsupport::DescriptorsUsedUp used;
            ASSERT_EQ(used.Errno(), EMFILE);
            result = Register("N", "chara/n");
        } else {
            fs::permissions(locked, fs::perms::none);
            testsupport::PermissionBitsHold hold;
            if (!hold.Active()) {
                fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
                std::printf(
                    "note: no read permission skipped: this superuser cannot take on another file "
                    "system user\n");
                continue;
            }
            result = Register("N", "chara/n");
        }
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(result, "error: c-string: 'Failed to open input file.'");
        EXPECT_FALSE(Layer->Charas.count("N"));
        const std::string reason = std::strerror(noDescriptor ? EMFILE : EACCES);
        const std::vector<std::string>& log = reckit::Core().log;
        EXPECT_EQ(std::count(log.begin(), log.end(), line + reason + ")"), 1)
            << ::testing::PrintToString(log);
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "talk: character N not registered: chara/n/setting.xml: cannot be opened (" +
                                 reason + "); chara/n/old_setting.xml: not found"),
                  1)
            << ::testing::PrintToString(log);
    }
    EXPECT_EQ(Register("N", "chara/n"), "ok");
    EXPECT_TRUE(Layer->Charas.count("N"));
}

// An empty settings file (nothing, blanks, a byte order mark) adds no picture, as a document without a talk
// element does, but unlike that silent case it leaves a line naming the character and the file. The
// character is still registered with what the other file holds.
TEST_F(CharaPicturesTest, EmptySettingsAreLoggedAndAddNoPictures) {
    const struct {
        const char* folder;
        std::string text;
    } cases[] = {{"chara/e0", ""}, {"chara/e1", " \r\n\t\n"}, {"chara/e2", "\xEF\xBB\xBF\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        WriteFile(std::string(c.folder) + "/setting.xml", c.text);
        WriteFile(std::string(c.folder) + "/old_setting.xml", Talk(Image("o", 400, 600, 3, 150, 6)));
        reckit::Core().log.clear();
        Register("E", c.folder);
        ASSERT_EQ(reckit::Core().log.size(), 1u);
        EXPECT_EQ(reckit::Core().log[0], "talk: character E: " + std::string(c.folder) +
                                             "/setting.xml is empty; it adds no pictures");
        ASSERT_TRUE(Layer->Charas.count("E"));
        EXPECT_EQ(Entry("E").Formats, std::vector<int32_t>{0});
    }
}

TEST_F(CharaPicturesTest, ElementsNumbersAndPathsFromTheFiles) {
    // Any element after the first image counts as an image; a missing required element ends the file;
    // numbers saturate; a picture name leaving the game data loads nothing.
    WriteFile("chara/e/old_setting.xml",
              Talk(Image("e1", 10, 10, 1, 0, 2) +
                   "<other><name>e2</name><ext>png</ext><width> 99999999999</width><height>-7x</height>"
                   "<center_x>abc</center_x><side_face_num>1</side_face_num><face_num>1</face_num></other>" +
                   Image("../../outside", 1, 1, 1, 0, 1) + "<image><name>e4</name></image>" +
                   Image("e5", 1, 1, 1, 0, 1)));
    ASSERT_EQ(Register("E", "chara/e"), "ok");
    const stCharaEntry& e = Entry("E");
    ASSERT_EQ(e.Graphics.size(), 3u);
    const auto& second = static_cast<const stOldFormatCharaGraphicData&>(*e.Graphics[1]);
    EXPECT_EQ(second.Width, INT32_MAX);
    EXPECT_EQ(second.Height, -7);
    EXPECT_EQ(second.CenterX, 0);
    EXPECT_EQ(second.FaceStart, 2);
    const auto& third = static_cast<const stOldFormatCharaGraphicData&>(*e.Graphics[2]);
    EXPECT_EQ(third.Image, nullptr);
    EXPECT_EQ(Loader->Loaded, (std::vector<std::string>{"chara/e/e1.png", "chara/e/e2.png"}));
    EXPECT_EQ(Layer->ImageCache.count("chara/e/../../outside.png"), 1u);
    // A sheet with no cells per row draws nothing.
    WriteFile("chara/z/setting.xml", Talk(Image("z", 1, 1, 0, 0, 3, Face(0, 0, 1, 1))));
    ASSERT_EQ(Register("Z", "chara/z"), "ok");
    EXPECT_TRUE(std::dynamic_pointer_cast<NullDrawObject>(Picture("Z", 0, 1)));
    // Script paths go the same way.
    EXPECT_EQ(Layer->CreateImage("/etc/x.png"), nullptr);
    EXPECT_EQ(Layer->CreateImage("a\\..\\..\\x.png"), nullptr);
    EXPECT_EQ(Loader->Loaded.size(), 4u);  // z's two pictures only
}

}  // namespace
