#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "i18n/LanguageTag.h"

using namespace platform::text;
using namespace platform::i18n;

namespace {

struct TagCase {
    const char* code;  // UTF-8
    bool tag;

    friend void PrintTo(const TagCase& c, std::ostream* os) { *os << '"' << c.code << '"'; }
};

// Every code the dictionary and PO files use, and each way a code could name a path or be no
// language at all.
const TagCase kTagCases[] = {
    {"de", true},
    {"zn", true},
    {"fil", true},
    {"DE", true},
    {"zh_CN", true},
    {"pt-BR", true},
    {"sr@latin", true},
    {"sr_RS@latin", true},
    {"zh-Hans-CN", true},
    {"es_419", true},
    {"sr_RS@abcdefghijklmnopqrstuvwxyz", true},  // 32 characters
    {"sr_RS@abcdefghijklmnopqrstuvwxyz0", false},
    {"", false},
    {"d", false},
    {"deut", false},
    {"../x", false},
    {"..", false},
    {"a/b", false},
    {"/abs", false},
    {"de/../../x", false},
    {"de_", false},
    {"de__CH", false},
    {"de@", false},
    {"sr@latin@x", false},
    {"sr@la_tin", false},
    {"de.UTF-8", false},
    {"de CH", false},
    {"12", false},
    {"d\xc3\xa9", false},  // "dé"
    {"de_\xc3\x9c", false},
    {"de\n", false},
};

class LanguageTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(LanguageTagTest, AcceptsOnlyTheShapeOfALanguageCode) {
    const TagCase& c = GetParam();
    EXPECT_EQ(IsLanguageTag(std::string_view(c.code)), c.tag) << c.code;
    EXPECT_EQ(IsLanguageTag(std::u16string_view(U16(c.code))), c.tag) << c.code;
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageTagTest, ::testing::ValuesIn(kTagCases));

TEST(LanguageTagTest, AWideCharacterIsNoLetterEvenWhereItsLowByteIsOne) {
    // U+0164 and U+0165 end in 0x64 'd' and 0x65 'e'.
    EXPECT_FALSE(IsLanguageTag(std::u16string_view(u"\u0164\u0165")));
    EXPECT_FALSE(IsLanguageTag(std::u16string_view(u"de_\u0143\u0141")));
}

// The direction a language is written in, from its tag: its script where the tag names one,
// else its language's usual script.
TEST(LanguageTagTest, TellsTheLanguagesWrittenRightToLeft) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"he", true},         {u"HE", true},       {u"he_IL", true},     {u"ar", true},
        {u"ar-EG", true},      {u"fa", true},       {u"ur_PK", true},     {u"yi", true},
        {u"ckb", true},        {u"iw", true},       {u"pa_Arab", true},   {u"ks@arabic", true},
        {u"az_Arab_IR", true}, {u"ar_Latn", false}, {u"sd@latin", false}, {u"de", false},
        {u"en", false},        {u"zn", false},      {u"zh_CN", false},    {u"", false},
        {u"hey", false},       {u"a", false},       {u"ckbx", false},     {u"sr@latin", false},
    };
    for (const auto& [code, rightToLeft] : cases) {
        EXPECT_EQ(IsRightToLeft(code), rightToLeft) << U8(code);
    }
}

}  // namespace
