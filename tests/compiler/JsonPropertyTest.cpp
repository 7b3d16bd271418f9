/*
 * Reads small JSON texts through TJsonProperty and checks either the value that comes back or the
 * DescriptionError that is thrown. Each of the two suites is driven by a table: a row goes through
 * ParseJson, is wrapped with a property name and a scope, and is then read by a typed reader. The
 * binary suite checks where a refusal points, while the range suite checks its wording, into which
 * the property name and the scope's second string are woven. A field of the row decides whether
 * success or refusal is expected, so a new case is normally just a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/Json.h"
#include "compiler/JsonProperty.h"
#include "forms/DescriptionError.h"

using namespace platform::forms;
using namespace platform::compiler;

namespace {

struct BinaryCase {
    const char* name;
    // The value is the whole document, so a column is also the offset in this text plus one.
    const char* json;   // the stored value: a string or an array of lines
    const char* bytes;  // what it reads as, when it is valid
    // Columns count from 1, which leaves 0 free to mean that the row is valid. In a refused row
    // `bytes` is not looked at.
    int badColumn;      // else the column where it is refused (line 1), 0 when valid

    // GoogleTest finds this through the argument's type and prints the row's name instead of
    // dumping the raw bytes of the struct.
    friend void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }
};

class BinaryTest : public ::testing::TestWithParam<BinaryCase> {};

// Lines are read as one text, however the groups of four fall across them, and a refusal points
// at the character in its own line.
TEST_P(BinaryTest, ReadsLinesAsOneText) {
    const BinaryCase& c = GetParam();
    const TJsonValue value = ParseJson(c.json);
    const TJsonScope scope{"test", "Lang1"};
    const TJsonProperty stored(value, "ResourcesBin", scope);
    if (c.badColumn == 0) {
        const std::vector<std::uint8_t> bytes = stored.Binary();
        // The expected side is a C string and ends at its first zero byte, so a row whose decoded
        // bytes contain a zero could not be written this way.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        return;
    }
    try {
        stored.Binary();
        // FAIL returns from the test without throwing, so the handler below sees nothing but what
        // Binary() threw.
        FAIL() << "read " << c.json;
    } catch (const DescriptionError& e) {
        EXPECT_EQ(e.Where().line, 1);
        EXPECT_EQ(e.Where().column, c.badColumn);
    }
}

// Columns include brackets, quotes, commas and spaces. In ["Zm9v", "Ym!y"] the second line's text
// starts at column 11, so its '!' is at 13. When the text ends inside a group, as in ["Zm9v",
// "Ym"], the refusal points just past the last character, at the closing quote in column 13. Once
// padding has closed the text, the next character is refused even if it begins a good group, and
// an empty line between merely moves the column from 11 to 15.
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

// The row's name becomes the end of the test's name, so names must be unique within the table and
// use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(JsonProperties, BinaryTest, ::testing::ValuesIn(kBinaryCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Selects which reader of TJsonProperty a row calls; a new enumerator needs its own case in the
// `read` lambda of the test.
enum class Reading { Int, Positive, Bool, String };

struct RangeCase {
    const char* name;
    Reading reading;
    const char* json;
    const char* error;  // nullptr: read as `value`
    // One int serves all the readers: a boolean is held as 1 or 0 and a string as its length, so
    // "StringEmpty" expects 0. Refused rows leave it at 0, unused.
    int value;

    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class JsonRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Each typed reading at the edges of its range: just inside, just outside and far outside.
TEST_P(JsonRangeTest, ReadsJustInsideAndRefusesJustOutside) {
    const RangeCase& c = GetParam();
    const TJsonValue value = ParseJson(c.json);
    const TJsonScope scope{"test", "Label1"};
    const TJsonProperty stored(value, "TabOrder", scope);
    // Wrapped in a lambda so that the reader runs where it is called: a refusal in a row that
    // expects one is thrown inside the try below, not here.
    const auto read = [&]() -> int {
        switch (c.reading) {
            case Reading::Int:
                return stored.Int();
            case Reading::Positive:
                return stored.Positive();
            case Reading::Bool:
                return stored.Bool() ? 1 : 0;
            case Reading::String:
                return static_cast<int>(stored.String().size());
        }
        // Reached if `reading` holds none of the enumerators. No row expects -1, so such a row
        // would fail rather than pass by chance.
        return -1;
    };
    if (c.error == nullptr) {
        EXPECT_EQ(read(), c.value);
        return;
    }
    try {
        read();
        FAIL() << "read " << c.json;
    } catch (const DescriptionError& e) {
        EXPECT_EQ(e.Reason(), c.error);
    }
}

// Given for numbers that are not plain digits, even when their value is whole (1.0, 1e2), and for
// those beyond a signed 64-bit integer. Unlike the message for 16385, it does not quote the
// number: 4294967296 is still quoted, 9223372036854775808 no longer is.
constexpr const char* kWhole =
    "TabOrder of Label1 must be a whole number from -16384 to 16384, written in digits alone (no "
    "fraction, no exponent)";
constexpr const char* kPositive = "TabOrder of Label1 must be positive";

// For Positive the two bounds have different messages: 0 and -1 lie within the general range and
// are refused as not positive, while 16385 gets the same range message as Int. 4294967296 has 32
// zero low bits, so cut to 32 bits it would become 0 and pass.
const RangeCase kRangeCases[] = {
    {"Largest", Reading::Int, "16384", nullptr, 16384},
    {"Smallest", Reading::Int, "-16384", nullptr, -16384},
    {"Zero", Reading::Int, "-0", nullptr, 0},
    {"LargestPlusOne", Reading::Int, "16385",
     "TabOrder of Label1 is 16385, outside the whole numbers it may be (-16384 to 16384)", 0},
    {"SmallestMinusOne", Reading::Int, "-16385",
     "TabOrder of Label1 is -16385, outside the whole numbers it may be (-16384 to 16384)", 0},
    // Past what an int holds, which a reader that bounds after a cast would take.
    {"IntMax", Reading::Int, "2147483647",
     "TabOrder of Label1 is 2147483647, outside the whole numbers it may be (-16384 to 16384)", 0},
    {"IntMaxPlusOne", Reading::Int, "4294967296",
     "TabOrder of Label1 is 4294967296, outside the whole numbers it may be (-16384 to 16384)", 0},
    {"FarAboveInt", Reading::Int, "9223372036854775808", kWhole, 0},
    {"FarBelowInt", Reading::Int, "-99999999999999999999", kWhole, 0},
    {"Fraction", Reading::Int, "1.0", kWhole, 0},
    {"Exponent", Reading::Int, "1e2", kWhole, 0},
    {"IntAsString", Reading::Int, "\"1\"", "TabOrder of Label1 must be a number, not a string", 0},
    {"PositiveOne", Reading::Positive, "1", nullptr, 1},
    {"PositiveLargest", Reading::Positive, "16384", nullptr, 16384},
    {"PositiveZero", Reading::Positive, "0", kPositive, 0},
    {"PositiveNegative", Reading::Positive, "-1", kPositive, 0},
    {"PositiveTooLarge", Reading::Positive, "16385",
     "TabOrder of Label1 is 16385, outside the whole numbers it may be (-16384 to 16384)", 0},
    {"BoolTrue", Reading::Bool, "true", nullptr, 1},
    {"BoolFalse", Reading::Bool, "false", nullptr, 0},
    {"BoolAsNumber", Reading::Bool, "1", "TabOrder of Label1 must be a boolean, not a number", 0},
    {"BoolAsNull", Reading::Bool, "null", "TabOrder of Label1 must be a boolean, not null", 0},
    {"StringEmpty", Reading::String, "\"\"", nullptr, 0},
    {"StringAsArray", Reading::String, "[]", "TabOrder of Label1 must be a string, not an array",
     0},
};

INSTANTIATE_TEST_SUITE_P(Values, JsonRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
