// The conversions between UTF-8 and UTF-16: what each takes, what it refuses, what it mends.
#include <gtest/gtest.h>

#include <string>

#include "text/Strings.h"

using namespace platform::text;

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    bool valid;
    std::u16string utf16;  // when valid
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, TakesWellFormedUtf8AndRefusesTheRest) {
    const Utf8Case& c = GetParam();
    std::u16string out;
    EXPECT_EQ(Utf8ToUtf16(c.utf8, out), c.valid);
    if (c.valid) {
        EXPECT_EQ(out, c.utf16);
        EXPECT_EQ(ToUtf8(out), c.utf8);  // and back, byte for byte
    }
}

const Utf8Case kUtf8Cases[] = {
    {"Empty", "", true, u""},
    {"Ascii", "Close", true, u"Close"},
    {"AsciiThenMore",
     "Schlie\xc3\x9f"
     "en",
     true, u"Schlie\u00dfen"},
    {"ThreeBytes", "\xe6\x9c\x80", true, u"\u6700"},
    {"FourBytesBecomeAPair", "\xf0\x9f\x98\x80", true, u"\U0001F600"},
    {"LastCodePoint", "\xf4\x8f\xbf\xbf", true, u"\U0010FFFF"},
    {"AboveTheLast", "\xf4\x90\x80\x80", false, u""},
    {"OverlongSlash", "\xc0\xaf", false, u""},
    {"OverlongThreeBytes", "\xe0\x80\xaf", false, u""},
    {"OverlongFourBytes", "\xf0\x80\x80\xaf", false, u""},
    {"SurrogateCodePoint", "\xed\xa0\x80", false, u""},
    {"LoneContinuation", "a\x80", false, u""},
    {"CutShort", "\xe6\x9c", false, u""},
    {"CutShortAtTheEnd", "ab\xf0\x9f\x98", false, u""},
    {"NoLeadByte", "\xff", false, u""},
    {"Nul", std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& row) { return std::string(row.param.name); });

// UTF-16 that is not well formed (a surrogate without its other half) is mended, not refused:
// messages and tools must be able to show any text.
TEST(Utf16Test, AnUnpairedSurrogateBecomesTheReplacementCharacter) {
    const std::pair<std::u16string, std::string> cases[] = {
        {std::u16string(1, u'\xD83D'), "\xef\xbf\xbd"},
        {std::u16string(1, u'\xDE00'), "\xef\xbf\xbd"},
        {std::u16string{u'a', u'\xDE00', u'\xD83D'}, "a\xef\xbf\xbd\xef\xbf\xbd"},
        {std::u16string{u'\xD83D', u'b'},
         "\xef\xbf\xbd"
         "b"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
    };
    for (const auto& [utf16, utf8] : cases) {
        EXPECT_EQ(ToUtf8(utf16), utf8);
    }
}

}  // namespace
