// The factory's type table: which ids make what, the starting values of classes checked by hand against
// the game's rows, and the checked-in source being the generator's output.
#include "game/core/object_types.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/core/enemy_object_base.h"

namespace {

namespace fs = std::filesystem;

// A fresh object with the base defaults and the row of `cls` on top.
struct RowObject : cEnemyObjectBase {
    // The base constructor runs first and the row is applied over it, so a column the row leaves
    // alone still reads as the base default. The tests below rely on this when they expect a 0 or
    // a 1 that no row sets.
    explicit RowObject(eObjectClass cls) { ApplyObjectRow(cls, *this); }
};

// One pass over the table sorts the rows by what they make and collects the classes in sets. The
// sets come out smaller than the row counts because several ids can share a class: ids 1 and 44
// are both NormalKurage, and 247 object rows give 193 classes.
TEST(ObjectTypesTest, TotalsOfTheTypeTable) {
    int objects = 0, coins = 0, bosses = 0;
    std::set<eObjectClass> objectClasses, bossClasses;
    // Starts below id 0, so the first row passes the strict comparison. From then on an equal id
    // fails as a duplicate and a smaller one as out of order.
    int previous = -1;
    for (const stObjectTypeRow& row : kObjectTypeRows) {
        EXPECT_GT(row.Type, previous) << "rows are sorted by id, each id once";
        previous = row.Type;
        // Looking the row up by its own id has to lead back to the same class, which ties the
        // lookup to the table it searches.
        EXPECT_EQ(FindObjectType(row.Type).Class, row.Class);
        switch (row.Makes) {
            case eObjectMakes::Object:
                ++objects;
                objectClasses.insert(row.Class);
                break;
            case eObjectMakes::PoolCoin:
                ++coins;
                // Coins from the pool have a single id; a second PoolCoin row under another number
                // fails here as well as in the total.
                EXPECT_EQ(row.Type, 17);
                break;
            case eObjectMakes::Boss:
                ++bosses;
                bossClasses.insert(row.Class);
                break;
            case eObjectMakes::Nothing:
                // Nothing is the answer for an id without a row, so a row that is present must not
                // carry it.
                ADD_FAILURE() << row.Type;
        }
    }
    // The three kinds account for the whole table: 247 objects + 1 coin + 6 bosses = 254 rows.
    EXPECT_EQ(kObjectTypeRowCount, 254);
    EXPECT_EQ(objects, 247);
    EXPECT_EQ(objectClasses.size(), 193u);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(bosses, 6);
    EXPECT_EQ(bossClasses.size(), 6u);
    // 193 object classes, the 6 boss classes, the two pooled classes, and None.
    EXPECT_EQ(kObjectClassCount, 193 + 6 + 2 + 1);
}

TEST(ObjectTypesTest, IdsThatMakeNothing) {
    // The list mixes gaps between used ids (8, 91, 499), the first id past the last used one (515
    // after 514), negative ids and both ends of int. The lookup has to answer all of them with the
    // empty row, so an id must not be used as an index unchecked.
    for (int type : {0, 8, 11, 14, 18, 39, 91, 92, 299, 300, 400, 422, 499, 501, 515, -1, INT_MIN, INT_MAX}) {
        const stObjectTypeRow row = FindObjectType(type);
        EXPECT_EQ(row.Makes, eObjectMakes::Nothing) << type;
        EXPECT_EQ(row.Class, eObjectClass::None) << type;
    }
}

// Where several ids make one class, the enumerator of a further id carries the number in its name:
// LifeUP is 16 and LifeUP430 is 430, both of class LifeUP. Each case checks the enumerator's
// value, then the class and the kind of product found under that id.
TEST(ObjectTypesTest, EnumeratorsNamedAfterTheirClass) {
    const struct {
        eObjectType type;
        int id;
        eObjectClass cls;
        eObjectMakes makes;
    } cases[] = {
        {eObjectType::NormalKurage, 1, eObjectClass::NormalKurage, eObjectMakes::Object},
        {eObjectType::NormalKurage44, 44, eObjectClass::NormalKurage, eObjectMakes::Object},
        {eObjectType::Coin, 17, eObjectClass::Coin, eObjectMakes::PoolCoin},
        {eObjectType::LifeUP, 16, eObjectClass::LifeUP, eObjectMakes::Object},
        {eObjectType::LifeUP430, 430, eObjectClass::LifeUP, eObjectMakes::Object},
        {eObjectType::Patainu145, 145, eObjectClass::Patainu, eObjectMakes::Object},
        {eObjectType::LineLift_Line60, 60, eObjectClass::LineLift_Line, eObjectMakes::Object},
        {eObjectType::NormalDoor, 200, eObjectClass::NormalDoor, eObjectMakes::Object},
        {eObjectType::ScrollPoint, 225, eObjectClass::ScrollPoint, eObjectMakes::Object},
        {eObjectType::StageSelect_Stage243, 243, eObjectClass::StageSelect_Stage, eObjectMakes::Object},
        {eObjectType::Boss_1ststage01, 250, eObjectClass::Boss_1ststage01, eObjectMakes::Boss},
        {eObjectType::Boss_1World, 251, eObjectClass::Boss_1World, eObjectMakes::Boss},
        {eObjectType::Boss_6World, 261, eObjectClass::Boss_6World, eObjectMakes::Boss},
        {eObjectType::WarpPoint, 429, eObjectClass::WarpPoint, eObjectMakes::Object},
        {eObjectType::DecoiObj, 500, eObjectClass::DecoiObj, eObjectMakes::Object},
        {eObjectType::Lamdae_SwordHantei, 514, eObjectClass::Lamdae_SwordHantei, eObjectMakes::Object},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(static_cast<int>(c.type), c.id);
        const stObjectTypeRow row = FindObjectType(c.id);
        EXPECT_EQ(row.Class, c.cls);
        EXPECT_EQ(row.Makes, c.makes);
    }
    EXPECT_STREQ(ObjectClassName(eObjectClass::AoMahoutukai_Big), "AoMahoutukai_Big");
    // A value outside the enumeration gives the name of None instead of reading beyond the names.
    // The count itself is one past the last valid class, so it tests the upper edge exactly.
    EXPECT_STREQ(ObjectClassName(static_cast<eObjectClass>(-3)), "None");
    EXPECT_STREQ(ObjectClassName(static_cast<eObjectClass>(kObjectClassCount)), "None");
}

// Kind, Hp, Radius and half size of classes from every part of the table, as the game's rows give them.
TEST(ObjectTypesTest, FixedColumnsOfSomeRows) {
    const struct {
        eObjectClass cls;
        int kind;
        float hp, radius, halfWidth, halfHeight;
    } cases[] = {
        {eObjectClass::NormalKurage, 1, 0.3f, 16, 20, 20},
        {eObjectClass::MinimumKobito, 1, 1, 13, 20, 20},       // counts as a jellyfish
        {eObjectClass::StaffRollObj, 200, 50, 111, 205, 128},  // opens with the doors
        {eObjectClass::AoMahoutukai_Big, 0, 60, 50, 40, 88},   // sets no kind
        {eObjectClass::WhiteMahoutukai_Big, 173, 70, 50, 50, 88},
        {eObjectClass::DistanceKurage_Big, 111, 10, 35, 37, 37},  // 110 and 111 swap kinds
        {eObjectClass::FallDistanceKurage_Big, 110, 10, 35, 37, 37},
        {eObjectClass::Mermaid_Strong, 236, 12, 33, 30, 45},
        {eObjectClass::Iruka_Pink, 83, 50, 20, 50, 15},
        {eObjectClass::Tsuta, 131, 99999, 20, 20, 20},
        {eObjectClass::EnemyBullet_Shougekiha, 212, 99, 22, 15, 32},
        {eObjectClass::Toge_Death, 64, 1, 20, 20, 16},
        {eObjectClass::ScrollPoint, 225, 999999, 20, 20, 20},
        {eObjectClass::TalkTestObj, 227, 1, 20, 20, 40},
        {eObjectClass::World3Boss_Aqua, 275, 120, 24, 30, 34},
        {eObjectClass::WarpPoint, 429, 1, 20, 20, 20},
        {eObjectClass::EnemyBullet, 400, 1, 10, 20, 20},
        {eObjectClass::Coin, 17, 1, 17, 18, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ObjectClassName(c.cls));
        const RowObject o(c.cls);
        EXPECT_EQ(o.Kind, c.kind);
        EXPECT_FLOAT_EQ(o.Hp, c.hp);
        EXPECT_FLOAT_EQ(o.Radius, c.radius);
        EXPECT_FLOAT_EQ(o.HalfWidth, c.halfWidth);
        EXPECT_FLOAT_EQ(o.HalfHeight, c.halfHeight);
    }
}

// Covers the columns that only some rows set. Each object is built afresh from its row, so a value
// expected to be plain here shows that the row does not touch it.
TEST(ObjectTypesTest, OtherValuesOfSomeRows) {
    const RowObject iruka(eObjectClass::Iruka_Blue);  // neither hurts nor can be hurt
    EXPECT_EQ(iruka.ExtraMargin, 1280);
    EXPECT_EQ(iruka.AnimFrame, 3);
    EXPECT_EQ(iruka.Drops[0], 1);
    EXPECT_EQ(iruka.HurtsPlayer, 0);
    EXPECT_EQ(iruka.Damageable, 0);
    EXPECT_EQ(iruka.UsesGravity, 0);
    EXPECT_EQ(iruka.IsPlatformBlock, 1);
    const RowObject pink(eObjectClass::Iruka_Pink);  // without the AnimFrame, margin and gravity change
    EXPECT_EQ(pink.ExtraMargin, 0);
    EXPECT_EQ(pink.AnimFrame, 0);
    EXPECT_EQ(pink.UsesGravity, 1);

    // Medals and HomeMedals are separate columns and one does not follow from the other: this
    // class has 22 and 0, AoMahoutukai_Big has 0 and 3, MinimumKobito has 5 in both.
    const RowObject usagi(eObjectClass::TeatimeUsagi);
    EXPECT_EQ(usagi.Medals, 22);
    EXPECT_EQ(usagi.HomeMedals, 0);
    EXPECT_EQ(usagi.Exp, 2);

    const RowObject ao(eObjectClass::AoMahoutukai_Big);
    EXPECT_EQ(ao.Medals, 0);
    EXPECT_EQ(ao.HomeMedals, 3);
    EXPECT_EQ(ao.IsMidBoss, 1);
    EXPECT_EQ(ao.Stompable, 0);
    EXPECT_EQ(ao.Dir, 1);
    EXPECT_EQ(ao.Exp, 20);
    EXPECT_EQ(ao.Drops[0], 15);

    const RowObject kobito(eObjectClass::MinimumKobito);
    EXPECT_EQ(kobito.Medals, 5);
    EXPECT_EQ(kobito.HomeMedals, 5);
    EXPECT_EQ(kobito.ReflectsAngle, 1);
    EXPECT_EQ(kobito.TurnsAtWalls, 0);
    EXPECT_EQ(kobito.BoundsCheck, 1);

    // coins 1/3, LifeUP 1: kind-0 and kind-1 coins, then the thrown LifeUPs; the last two words stay 0.
    const RowObject ball(eObjectClass::BallUsagi);
    // The two coin counts fill words 0 and 1, word 2 stays 0, and the LifeUP count goes to word 3.
    // Checking all six words also catches a count that lands one place off.
    const int drops[6] = {1, 3, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ball.Drops[i], drops[i]) << i;
    EXPECT_FLOAT_EQ(ball.MaxFallSpeed, 6.0f);
    EXPECT_EQ(ball.DefeatSound, 2);
    EXPECT_EQ(ball.DefeatStyle, 1);

    const RowObject zone(eObjectClass::CreateEnemyZone);
    EXPECT_EQ(zone.Drops[0], 5);
    EXPECT_EQ(zone.Drops[1], 2);
    const RowObject special(eObjectClass::CreateEnemyZone_Special);
    EXPECT_EQ(special.Damageable, 0);
    EXPECT_EQ(special.Exp, 5);

    const RowObject toge(eObjectClass::Toge_Death);
    EXPECT_FLOAT_EQ(toge.ContactDamage, 15.0f);
    const RowObject water(eObjectClass::EnemyBullet_BallWater);
    EXPECT_FLOAT_EQ(water.Gravity, 0.05f);
    EXPECT_FLOAT_EQ(water.Bounce, 1.0f);
    const RowObject korokoro(eObjectClass::KorokoroBall);
    EXPECT_EQ(korokoro.ShotPower, 2);
    EXPECT_EQ(korokoro.Invincible, 11);
    EXPECT_EQ(korokoro.StandsOnObjects, 0);
    const RowObject pall(eObjectClass::IcePall);
    EXPECT_EQ(pall.Element, 5);
    EXPECT_EQ(pall.WorkFlag2, 0);
    EXPECT_EQ(pall.Slippery, 1);
    const RowObject sheep(eObjectClass::Enemy_Sheep);
    EXPECT_EQ(sheep.MidBossTitle, 18);
    const RowObject appear(eObjectClass::AppearBlockSwitch);
    EXPECT_EQ(appear.Angle16, 100);
    const RowObject mapName(eObjectClass::MapNameDraw);
    EXPECT_EQ(mapName.Color[0], 0);  // tint alpha
    EXPECT_EQ(mapName.Color[1], 64);
    const RowObject marin(eObjectClass::World3Boss_Marin);
    EXPECT_EQ(marin.DropsLifeUp, 1);
    EXPECT_EQ(marin.HomeMedals, 37);
    EXPECT_EQ(marin.Medals, 0);

    // No row in the game's tables: kind 429, always active (the warp spell finds it anywhere), no contact.
    const RowObject warp(eObjectClass::WarpPoint);
    EXPECT_EQ(warp.AlwaysActive, 1);
    EXPECT_EQ(warp.NoContact, 1);
    EXPECT_EQ(warp.IsSolidBlock, 0);

    // The pool rows.
    const RowObject bullet(eObjectClass::EnemyBullet);
    EXPECT_EQ(bullet.Work0, 5);
    EXPECT_EQ(bullet.AlwaysActive, 1);
    EXPECT_EQ(bullet.VanishOffScreen, 1);
    const RowObject coin(eObjectClass::Coin);
    EXPECT_FLOAT_EQ(coin.Bounce, 0.9f);
    EXPECT_EQ(coin.IsSolidBlock, 1);
    EXPECT_EQ(coin.NoContact, 1);
    EXPECT_EQ(coin.StandsOnObjects, 0);
}

// Compares each class's object with a plain base object. The bosses' rows are applied elsewhere,
// so for them ApplyObjectRow must leave the base values as they are.
TEST(ObjectTypesTest, EveryClassButTheBossesHasARow) {
    // The boss classes are taken from the type table rather than listed by hand, and kept as ints
    // so that the loop index can be looked up directly.
    std::set<int> bosses;
    for (const stObjectTypeRow& row : kObjectTypeRows)
        if (row.Makes == eObjectMakes::Boss) bosses.insert(static_cast<int>(row.Class));
    // Index 0 is left out: a class without a row that is not a boss either would fail the check
    // below.
    for (int i = 1; i < kObjectClassCount; ++i) {
        const auto cls = static_cast<eObjectClass>(i);
        SCOPED_TRACE(ObjectClassName(cls));
        const RowObject o(cls);
        // Every row gives a radius; the base leaves 20 and most rows change something else too, so the
        // test is that a row ran at all: a boss class keeps every base value.
        const cEnemyObjectBase base;
        // Seven columns stand for the whole row. A new class whose row matches the base in all
        // seven would count as unchanged and fail, even if it sets other columns.
        const bool changed = o.Kind != base.Kind || o.Hp != base.Hp || o.Radius != base.Radius ||
                             o.HalfWidth != base.HalfWidth || o.HalfHeight != base.HalfHeight ||
                             o.AlwaysActive != base.AlwaysActive || o.IsSolidBlock != base.IsSolidBlock;
        // The equality works both ways: a class that is not a boss must differ from the base, and
        // a boss class must not.
        EXPECT_EQ(changed, bosses.count(i) == 0);
    }
}

// The counts are asserted before the values are read, so a shorter list ends the test instead of
// being read past its end. A class without members of its own, None and a number outside the
// enumeration all give a count of 0.
TEST(ObjectTypesTest, OwnMembersInDeclarationOrder) {
    const stOwnMembers& gravity = ObjectOwnMembers(eObjectClass::GravityChangeSwitch);
    ASSERT_EQ(gravity.Count, 2);
    EXPECT_FLOAT_EQ(gravity.Values[0], 255);
    EXPECT_FLOAT_EQ(gravity.Values[1], 1);
    const stOwnMembers& bullet = ObjectOwnMembers(eObjectClass::EnemyBullet);
    const float bulletValues[] = {255, 255, 255, 0, 1, 60, 255};
    ASSERT_EQ(bullet.Count, 7);
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(bullet.Values[i], bulletValues[i]) << i;
    const stOwnMembers& tutorial = ObjectOwnMembers(eObjectClass::Tutorialobj);
    ASSERT_EQ(tutorial.Count, 3);
    EXPECT_FLOAT_EQ(tutorial.Values[0], 504.0f);
    EXPECT_EQ(ObjectOwnMembers(eObjectClass::NormalKurage).Count, 0);
    EXPECT_EQ(ObjectOwnMembers(eObjectClass::None).Count, 0);
    EXPECT_EQ(ObjectOwnMembers(static_cast<eObjectClass>(9999)).Count, 0);
}

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened gives an empty string, which is why the caller also checks that the fresh text
// is not empty: two unreadable files would otherwise compare equal.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The generator run on the checked-in table and headers into a temporary folder gives the checked-in
// source: the type table, the create routine, the bosses' rows, the index and the family headers' opening
// lists.
TEST(ObjectTypesTest, CheckedInSourceIsTheGeneratorsOutput) {
    const fs::path tool = fs::path(NUKU_BINARY_DIR) / "object_types";
    ASSERT_TRUE(fs::exists(tool)) << "build the object_types tool first";
    // The clock's tick count in the name keeps runs apart. Leftovers of an earlier run in the same
    // folder would be compared and counted along with the new files.
    const fs::path out =
        fs::temp_directory_path() /
        ("object_types_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    const fs::path table = fs::path(NUKU_SOURCE_DIR) / "tools/object_types/object_types.txt";
    // Each path is in single quotes so that the shell passes a path with spaces as one argument.
    // The tool takes the table, the source folder and the output folder, in that order.
    const std::string cmd =
        "'" + tool.string() + "' '" + table.string() + "' '" + NUKU_SOURCE_DIR + "' '" + out.string() + "'";
    // Asserted, since after a failed run the output folder may not exist, and walking it would
    // throw.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The walk below sees only files that were written, so a missing one would show merely as a
    // wrong count. This list names the six fixed files, and one family header for the rest.
    for (const char* file : {"game/core/object_types.h", "game/core/object_types.cpp",
                             "game/scene/object_create_routines.cpp", "game/bosses/boss_rows.h",
                             "game/bosses/boss_rows.cpp", "game/INDEX.md", "game/enemies/jellyfish.h"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
    int files = 0;
    // The output folder mirrors the source tree: a file's path relative to it, such as
    // game/INDEX.md, is also its path under the source folder.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path file = fs::relative(e.path(), out);
        const std::string fresh = ReadAll(e.path()), checkedIn = ReadAll(fs::path(NUKU_SOURCE_DIR) / file);
        EXPECT_FALSE(fresh.empty());
        // Comparing inside EXPECT_TRUE keeps a failure to the file's name and the command to run;
        // EXPECT_EQ would print both texts.
        EXPECT_TRUE(fresh == checkedIn) << file << " differs from the generator's output; run "
                                        << "object_types tools/object_types/object_types.txt <source folder>";
    }
    // The six files of the generator's own and the 48 headers of the table's classes.
    EXPECT_EQ(files, 6 + 48);
    fs::remove_all(out);
}

// A faulty table is refused with its line, and nothing is written.
TEST(ObjectTypesTest, GeneratorRefusesAFaultyTable) {
    const fs::path tool = fs::path(NUKU_BINARY_DIR) / "object_types";
    // The runs below pass on any nonzero status, and the shell also returns one when it cannot
    // find the program. Without this check a missing tool would look like ten proper refusals.
    ASSERT_TRUE(fs::exists(tool));
    const fs::path dir =
        fs::temp_directory_path() /
        ("object_types_bad_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    // After the header's name a row gives kind, HP, radius and half size, so "1 1 20 20x20" is
    // kind 1, HP 1, radius 20 and 20 by 20. Each text breaks one rule and is otherwise well
    // formed, so that the refusal comes from that rule. Id 515 is just past the highest id in use,
    // 514.
    const char* tables[] = {
        "class 1 A items/items 1 1 20 20x20\nclass 1 B items/items 1 1 20 20x20\n",  // id twice
        "class 515 A items/items 1 1 20 20x20\n",                                    // id out of range
        "class 1 A items/items 1 1 20 20x20 +Flies\n",                               // unknown flag
        "class 1 A items/items 1 1 20 20x20 Exp=x\n",                                // not an int
        "class 1 A items/items 1 1 20\n",                                            // missing half size
        "coin 17 Coin\n",                                       // coin without its pool row
        "class 1 A 1 1 20 20x20\n",                             // missing file
        "class 1 A items/none 1 1 20 20x20\n",                  // no such header
        "boss 250 A bosses/boss_base 250 50 75 80x80 Exp=1\n",  // not a boss field
        "boss 250 A bosses/boss_base 250 x 75 80x80\n",         // phase HP not a number
    };
    for (const char* text : tables) {
        SCOPED_TRACE(text);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the tool starts. Opening it again for the next case empties the file first.
        std::ofstream(dir / "table.txt") << text;
        // The real source folder is passed so that header names can be checked against it. The
        // error output is discarded because every one of these runs is expected to complain.
        const std::string cmd = "'" + tool.string() + "' '" + (dir / "table.txt").string() + "' '" +
                                NUKU_SOURCE_DIR + "' '" + (dir / "out").string() + "' 2>/dev/null";
        EXPECT_NE(std::system(cmd.c_str()), 0);
        // The cases share one output folder that is not cleared in between, so if one case writes
        // something, the later ones fail here too; the first failing trace is the one to look at.
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
    fs::remove_all(dir);
}

}  // namespace
