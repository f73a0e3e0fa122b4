// Tables of one number per line: line endings, junk and non-finite lines, too many and too few lines, a
// missing file, and a file larger than the 64 KiB read.
#include "engine/number_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/file/file_fixture.h"

namespace {

std::vector<float> Filled(int n, float value) { return std::vector<float>(static_cast<size_t>(n), value); }

struct ParseCase {
    const char* name;
    std::string text;
    int limit;
    int lines;                  // what ParseNumberTable returns
    std::vector<float> expect;  // the table afterwards, from a table of 9s
};

TEST(NumberTable, ParsesLineByLine) {
    const std::vector<ParseCase> cases = {
        {"LF", "1.5\n2\n3\n", 3, 3, {1.5f, 2, 3}},
        {"CR LF", "1.5\r\n2\r\n-3.25\r\n", 3, 3, {1.5f, 2, -3.25f}},
        {"no final LF", "1\n2", 3, 2, {1, 2, 9}},
        {"blanks and trailing text", "  4 fire\n\t+5.5e1x\n", 2, 2, {4, 55}},
        // A line that is no number keeps its entry and still takes its index.
        {"junk", "1\nweapon\n3\n", 3, 3, {1, 9, 3}},
        {"non-finite", "nan\ninf\n-inf\n1e999\n", 4, 4, {9, 9, 9, 9}},
        {"empty lines", "\n\n7\n", 3, 3, {9, 9, 7}},
        {"signs", "-\n+-1\n-0.5\n", 3, 3, {9, 9, -0.5f}},
        {"short", "1\n2\n", 4, 2, {1, 2, 9, 9}},
        {"empty", "", 2, 0, {9, 9}},
        // Lines from the limit on are ignored.
        {"longer", "1\n2\n3\n4\n", 2, 2, {1, 2}},
    };
    for (const ParseCase& c : cases) {
        std::vector<float> table = Filled(c.limit + 1, 9);  // one guard entry past the limit
        EXPECT_EQ(c.lines, ParseNumberTable(c.text, table.data(), c.limit)) << c.name;
        for (int i = 0; i < c.limit; ++i)
            EXPECT_EQ(c.expect[static_cast<size_t>(i)], table[static_cast<size_t>(i)]) << c.name << " " << i;
        EXPECT_EQ(9.0f, table.back()) << c.name;
    }
}

// The weapon tables hold 70 entries: a 71st line stays outside.
TEST(NumberTable, SeventyOneLinesFillSeventyEntries) {
    std::string text;
    for (int i = 0; i < 71; ++i) text += std::to_string(i + 1) + "\n";
    std::vector<float> table = Filled(71, -1);
    EXPECT_EQ(70, ParseNumberTable(text, table.data(), 70));
    EXPECT_EQ(1.0f, table[0]);
    EXPECT_EQ(70.0f, table[69]);
    EXPECT_EQ(-1.0f, table[70]);
}

class NumberTableFile : public filetest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        MountGameSlots();
    }
};

TEST_F(NumberTableFile, MissingFileKeepsTheTable) {
    std::vector<float> table = Filled(3, 4);
    EXPECT_FALSE(ReadNumberTable("txt/none.txt", table.data(), 3));
    EXPECT_EQ(Filled(3, 4), table);
}

TEST_F(NumberTableFile, ReadsThroughTheFileSystem) {
    WriteFile("data/txt/table.txt", std::string("1.0 weapon-a\r\nheader\r\n3\r\n"));
    std::vector<float> table = Filled(3, 0);
    EXPECT_TRUE(ReadNumberTable("txt/table.txt", table.data(), 3));
    EXPECT_EQ((std::vector<float>{1, 0, 3}), table);
}

// Only the first 64 KiB are read: a number starting after them is not seen.
TEST_F(NumberTableFile, ReadsAtMostSixtyFourKilobytes) {
    std::string text(kNumberTableMaxBytes - 1, ' ');
    text += "\n5\n";  // the LF is the last byte read, "5" lies beyond
    WriteFile("data/txt/big.txt", text);
    std::vector<float> table = Filled(2, 7);
    EXPECT_TRUE(ReadNumberTable("txt/big.txt", table.data(), 2));
    EXPECT_EQ(Filled(2, 7), table);
}

}  // namespace
