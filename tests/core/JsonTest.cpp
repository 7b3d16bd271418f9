#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "core/Json.h"

namespace {

struct StringCase {
    const char* name;
    const char* json;  // an object of one member, then "next": 1
    const char* key;
    const char* text;  // the member's string value, in UTF-8
    int nextColumn;    // where the key "next" starts, on line 1

    friend void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }
};

class JsonStringTest : public ::testing::TestWithParam<StringCase> {};

// Plain text is taken in runs of sixteen bytes; escapes, non-ASCII and the closing quote may
// fall anywhere in a run, and the columns after them must still count characters.
TEST_P(JsonStringTest, DecodesKeysAndTextsWherePlainRunsEnd) {
    const StringCase& c = GetParam();
    const TJsonValue root = ParseJson(c.json);
    ASSERT_EQ(root.members.size(), 2u);
    EXPECT_EQ(root.members[0].key, c.key);
    EXPECT_EQ(U8(root.members[0].value.text), c.text);
    EXPECT_EQ(root.members[1].keyPosition.line, 1);
    EXPECT_EQ(root.members[1].keyPosition.column, c.nextColumn);
}

const StringCase kStringCases[] = {
    {"Short", R"({"k": "ab", "next": 1})", "k", "ab", 13},
    {"EscapedKey", R"({"Te\u0078t": "ab", "next": 1})", "Text", "ab", 21},
    {"NonAsciiKey", R"({"Gr\u00fc\u00dfe": "", "next": 1})", "Grüße", "", 25},
    {"Utf8Key", R"({"Grüße": "", "next": 1})", "Grüße", "", 15},
    {"QuoteAtSixteen", R"({"k": "0123456789abcdef", "next": 1})", "k", "0123456789abcdef", 27},
    {"EscapeAfterSixteen", R"({"k": "0123456789abcdef\"x", "next": 1})", "k", "0123456789abcdef\"x",
     30},
    {"EscapeAtFifteen", R"({"k": "0123456789abcde\\f", "next": 1})", "k", "0123456789abcde\\f", 29},
    {"NonAsciiAfterSixteen", R"({"k": "0123456789abcdefé0123456789abcdef", "next": 1})", "k",
     "0123456789abcdefé0123456789abcdef", 44},
};

INSTANTIATE_TEST_SUITE_P(Strings, JsonStringTest, ::testing::ValuesIn(kStringCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(JsonStringTest, AControlCharacterInALongRunIsRefusedWhereItIs) {
    try {
        ParseJson("{\"k\": \"0123456789abcdefghij\x01\"}");
        FAIL() << "read a control character";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.Reason(), "control character in a string");
        EXPECT_EQ(e.Where().column, 28);
    }
}

}  // namespace
