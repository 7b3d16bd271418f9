#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FormLoader.h"
#include "core/Json.h"
#include "core/StoredValue.h"

namespace {

struct BinaryCase {
    const char* name;
    const char* json;   // the stored value: a string or an array of lines
    const char* bytes;  // what it reads as, when it is valid
    int badColumn;      // else the column where it is refused (line 1), 0 when valid

    friend void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }
};

class BinaryTest : public ::testing::TestWithParam<BinaryCase> {};

// Lines are read as one text, however the groups of four fall across them, and a refusal points
// at the character in its own line.
TEST_P(BinaryTest, ReadsLinesAsOneText) {
    const BinaryCase& c = GetParam();
    const TJsonValue value = ParseJson(c.json);
    const TLoadScope scope("test", "TForm9", [](std::string_view) { return nullptr; });
    const TStoredValue stored(value, "ResourcesBin", scope);
    if (c.badColumn == 0) {
        const std::vector<std::uint8_t> bytes = stored.Binary();
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        return;
    }
    try {
        stored.Binary();
        FAIL() << "read " << c.json;
    } catch (const DescriptionError& e) {
        EXPECT_EQ(e.Where().line, 1);
        EXPECT_EQ(e.Where().column, c.badColumn);
    }
}

const BinaryCase kBinaryCases[] = {
    {"OneString", R"("Zm9vYmFy")", "foobar", 0},
    {"WholeGroupsPerLine", R"(["Zm9v", "YmFy"])", "foobar", 0},
    {"GroupsAcrossLines", R"(["Zm9vY", "mF", "y"])", "foobar", 0},
    {"PaddingOnTheLastLine", R"(["Zm9v", "Yg=="])", "foob", 0},
    {"PaddingSplit", R"(["Zm9vYg=", "="])", "foob", 0},
    {"EmptyLines", R"(["", "Zm9v", ""])", "foo", 0},
    {"BadInSecondLine", R"(["Zm9v", "Ym!y"])", "", 13},
    {"BadAfterUnevenLine", R"(["Zm9vY", "m!y"])", "", 13},
    {"AfterPaddedLine", R"(["Zg==", "Zm9v"])", "", 11},
    {"AfterPaddedLineAndEmpty", R"(["Zg==", "", "Zm9v"])", "", 15},
    {"EndsInsideAGroup", R"(["Zm9v", "Ym"])", "", 13},
    // A code unit above 0xFF is refused, not read by its low byte ("Ł" is U+0141, 'A' is 0x41).
    {"WideCharacter", R"(["Zm9v", "Ł9vY"])", "", 11},
};

INSTANTIATE_TEST_SUITE_P(StoredValues, BinaryTest, ::testing::ValuesIn(kBinaryCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
