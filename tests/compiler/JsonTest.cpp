#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "compiler/Json.h"

using namespace platform::text;
using namespace platform::compiler;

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

constexpr int kAtTheLastKey = 0;

struct RefusedCase {
    const char* name;
    std::string json;
    const char* reason;
    int column;  // on line 1; kAtTheLastKey: where the last key starts

    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class JsonRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(JsonRefusedTest, IsRefusedWhereTheFaultIs) {
    const RefusedCase& c = GetParam();
    try {
        ParseJson(c.json);
        FAIL() << "read " << c.json;
    } catch (const JsonError& e) {
        EXPECT_EQ(e.Reason(), c.reason);
        EXPECT_EQ(e.Where().line, 1);
        const int column =
            c.column == kAtTheLastKey ? static_cast<int>(c.json.rfind("\"k")) + 1 : c.column;
        EXPECT_EQ(e.Where().column, column);
    }
}

// A string value of `before` plain characters, then `bytes`, then the closing quote: where the
// bytes fall in the reader's runs of sixteen, and after them.
std::string StringWith(size_t before, const std::string& bytes) {
    return "{\"k\": \"" + std::string(before, 'x') + bytes + "\"}";
}

// A key repeated in an object of `keys` keys k0, k1, ...: the key `repeated` comes again last.
std::string Repeating(int keys, int repeated) {
    std::string json = "{";
    for (int i = 0; i < keys; ++i) {
        json += "\"k" + std::to_string(i) + "\": 1, ";
    }
    return json + "\"k" + std::to_string(repeated) + "\": 2}";
}

constexpr const char* kNotUtf8 = "text is not valid UTF-8";

// Every way bytes fail to be UTF-8, at the start of a run, inside one and where one ends (the
// string's text starts at column 8).
const RefusedCase kRefusedCases[] = {
    {"EncodedSurrogate", StringWith(0, "\xED\xA0\x80"), kNotUtf8, 8},
    {"EncodedLowSurrogate", StringWith(3, "\xED\xBF\xBF"), kNotUtf8, 11},
    {"OverlongTwoBytes", StringWith(0, "\xC0\x80"), kNotUtf8, 8},
    {"OverlongTwoBytesC1", StringWith(0, "\xC1\xBF"), kNotUtf8, 8},
    {"OverlongThreeBytes", StringWith(0, "\xE0\x80\x80"), kNotUtf8, 8},
    {"OverlongFourBytes", StringWith(0, "\xF0\x80\x80\x80"), kNotUtf8, 8},
    {"AboveTheLastCodePoint", StringWith(0, "\xF4\x90\x80\x80"), kNotUtf8, 8},
    {"LoneContinuation", StringWith(0, "\x80"), kNotUtf8, 8},
    {"FiveByteLead", StringWith(0, "\xF8\x88\x80\x80\x80"), kNotUtf8, 8},
    {"NoByteIsFF", StringWith(0, "\xFF"), kNotUtf8, 8},
    {"CutShortByTheQuote", StringWith(0, "\xC3"), kNotUtf8, 8},
    {"CutShortByAPlainByte",
     StringWith(0,
                "\xE2\x82"
                "A"),
     kNotUtf8, 8},
    {"CutShortAtTheEndOfTheText", "{\"k\": \"\xF0\x9F\x98", kNotUtf8, 8},
    {"AtTheEndOfARun", StringWith(15, "\xC3"), kNotUtf8, 23},
    {"JustAfterARun", StringWith(16, "\xED\xA0\x80"), kNotUtf8, 24},
    {"InsideTheSecondRun", StringWith(21, "\xC0\x80"), kNotUtf8, 29},
    {"AfterAGoodCharacter", StringWith(16, "\xC3\xA9\xC3"), kNotUtf8, 25},
    {"InAKey", "{\"a\xC3\": 1}", kNotUtf8, 4},
    // Escapes.
    {"HexDigitMissing", StringWith(0, "\\u00G0"), "expected four hex digits after \\u", 12},
    {"LoneLowSurrogateEscape", StringWith(0, "\\uDE00"), "unpaired surrogate in \\u escape", 14},
    {"HighSurrogateAlone", StringWith(0, "\\ud83dx"), "unpaired surrogate in \\u escape", 14},
    {"HighThenNoLow", StringWith(0, "\\uD83D\\u0041"), "unpaired surrogate in \\u escape", 20},
    // A key repeated in an object past the size at which the reader keeps its keys in a set,
    // the first keys among them.
    {"RepeatedAmongFewKeys", Repeating(3, 0), "key \"k0\" repeated", kAtTheLastKey},
    {"RepeatedAfterSixteenFirstKey", Repeating(16, 0), "key \"k0\" repeated", kAtTheLastKey},
    {"RepeatedAfterSixteenLastKey", Repeating(16, 15), "key \"k15\" repeated", kAtTheLastKey},
    {"RepeatedAfterTwentyAKeyOfTheSet", Repeating(20, 17), "key \"k17\" repeated", kAtTheLastKey},
};

INSTANTIATE_TEST_SUITE_P(Texts, JsonRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(JsonStringTest, EscapesInEitherCaseGiveTheSameText) {
    const TJsonValue root = ParseJson(
        R"({"a": "\u00e9\u00E9\uD83D\uDE00\ud83d\ude00\u20aC", "b": "\u0041\u004a\u004A"})");
    EXPECT_EQ(U8(root.members[0].value.text), "éé😀😀€");
    EXPECT_EQ(U8(root.members[1].value.text), "AJJ");
}

TEST(JsonStringTest, ObjectsOfManyKeysWithoutARepeatAreRead) {
    for (const int keys : {15, 16, 17, 40}) {
        std::string json = "{";
        for (int i = 0; i < keys; ++i) {
            json += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + std::to_string(i);
        }
        const TJsonValue root = ParseJson(json + "}");
        ASSERT_EQ(root.members.size(), static_cast<size_t>(keys));
        EXPECT_EQ(root.members.back().value.integer, keys - 1);
    }
}

}  // namespace
