/*
 * Checks how a TStringList splits a text into lines, writes them back as one text, and finds a
 * line by its whole content or by the part before "=". The split cases form a table that runs one
 * test per row, each on a fresh list. The lookup tests fill lists of both case rules, since the
 * rule given at construction decides what matches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "text/StringList.h"

using namespace platform::text;

using ::testing::ElementsAreArray;

namespace {

// An empty line stays in the result as an empty string, so a comparison also catches a lost or
// extra line.
std::vector<std::string> LinesOf(const TStringList& list) {
    std::vector<std::string> lines;
    for (const auto& line : list.Lines()) {
        lines.push_back(U8(line));
    }
    return lines;
}

struct SplitCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::u16string text;
    std::vector<std::string> lines;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SetTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SetTextTest, SplitsAtEveryKindOfBreak) {
    TStringList list;
    list.SetText(GetParam().text);
    EXPECT_THAT(LinesOf(list), ElementsAreArray(GetParam().lines));
}

// A break ends a line and does not open another: "ab\r\n\r\n" gives "ab" and one empty line,
// "\r\n" one empty line, and an empty text none.
const SplitCase kSplitCases[] = {
    {"Empty", u"", {}},
    {"NoBreak", u"ab", {"ab"}},
    {"CrLf", u"ab\r\ncd\r\n", {"ab", "cd"}},
    {"LoneCr", u"ab\rcd", {"ab", "cd"}},
    {"LoneLf", u"ab\ncd\n", {"ab", "cd"}},
    {"LfCrIsTwoBreaks", u"ab\n\rcd", {"ab", "", "cd"}},
    {"EmptyLinesInside", u"ab\r\n\r\ncd", {"ab", "", "cd"}},
    {"OnlyABreak", u"\r\n", {""}},
    {"TwoFinalBreaks", u"ab\r\n\r\n", {"ab", ""}},
    {"FinalLoneCr", u"ab\r", {"ab"}},
    // Long lines are scanned eight units at a time: breaks on and across those boundaries.
    {"CrLfAcrossEightUnits", u"0123456\r\n9abcdefghij", {"0123456", "9abcdefghij"}},
    {"BreakAtEightUnits",
     u"01234567\n9abcdef\rghijklmnopqrstu",
     {"01234567", "9abcdef", "ghijklmnopqrstu"}},
    {"BreakAfterSixteenUnits", u"0123456789abcdef\r\n", {"0123456789abcdef"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, SetTextTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StringListTest, TextEndsEveryLineWithCrLfAndReadsBackTheSame) {
    TStringList list;
    list.SetText(u"a=1\nb=2");
    // The last line gains a break it did not have, yet reading it back adds no empty third line.
    EXPECT_EQ(list.Text(), u"a=1\r\nb=2\r\n");
    TStringList again;
    again.SetText(list.Text());
    EXPECT_EQ(again.Lines(), list.Lines());
}

TEST(StringListTest, IndexOfFollowsTheListsCaseRule) {
    TStringList codes(TCaseSensitivity::Insensitive);
    codes.SetText(u"de\r\nfr\r\nzn\r\nDE\r\n");
    // The first match wins, so "de" at 0 is found before the exact "DE" at 3.
    EXPECT_EQ(codes.IndexOf(u"DE"), 0);
    EXPECT_EQ(codes.IndexOf(u"Zn"), 2);
    EXPECT_LT(codes.IndexOf(u"zh"), 0);
    // Folding is ASCII-only: a non-ASCII capital is another letter.
    codes.Add(u"\u00e9");
    EXPECT_LT(codes.IndexOf(u"\u00c9"), 0);

    TStringList exact(TCaseSensitivity::Sensitive);
    exact.SetText(u"de\r\nDE\r\n");
    EXPECT_EQ(exact.IndexOf(u"DE"), 1);
    EXPECT_LT(exact.IndexOf(u"De"), 0);
}

TEST(StringListTest, ValuesMatchesThePartBeforeTheFirstEquals) {
    TStringList entries(TCaseSensitivity::Sensitive);
    entries.SetText(
        u"Close=Schlie\u00dfen\r\n"
        u"Close=second\r\n"
        u"a=b=c\r\n"
        u"no separator\r\n"
        u"Empty=\r\n"
        u"=nameless\r\n");
    EXPECT_EQ(entries.Values(u"Close"), u"Schlie\u00dfen");  // the first entry wins
    EXPECT_EQ(entries.Values(u"close"), u"");                // letter case counts here
    EXPECT_EQ(entries.Values(u"a"), u"b=c");                 // the value keeps later "="
    EXPECT_EQ(entries.Values(u"a=b"), u"");                  // an original with "=" is never found
    EXPECT_EQ(entries.Values(u"no separator"), u"");         // a line without "=" is no entry
    // An empty value and a missing entry give the same result, so Values alone cannot tell them
    // apart.
    EXPECT_EQ(entries.Values(u"Empty"), u"");
    EXPECT_EQ(entries.Values(u""), u"nameless");

    TStringList insensitive(TCaseSensitivity::Insensitive);
    insensitive.SetText(u"Close=fermer\r\n");
    EXPECT_EQ(insensitive.Values(u"CLOSE"), u"fermer");
}

}  // namespace
