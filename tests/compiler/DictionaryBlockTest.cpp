/*
 * Covers the base64 coding and the binary dictionary block that a TLang takes in and gives back. A
 * block holds the originals, a count of languages and, for each language, its code and its
 * entries; texts are UTF-16LE after a 32-bit little-endian length in code units. Good blocks go
 * from WriteDictionaryBlock through SetResourcesBin and are read back from the TLang. Damaged ones
 * are built by hand with Le32 and Concat, and must raise an OffsetError naming the byte of the bad
 * field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "bytes/OffsetError.h"
#include "compiler/Base64.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/ResourcesBin.h"
#include "forms/Lang.h"

using namespace platform::bytes;
using namespace platform::text;
using namespace platform::forms;
using namespace platform::compiler;

using ::testing::HasSubstr;

namespace {

TEST(Base64Test, EncodesAsRfc4648AndDecodesBack) {
    // The test vectors of RFC 4648, section 10.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        EXPECT_EQ(EncodeBase64(raw), text);
        std::vector<std::uint8_t> decoded;
        // npos means the whole text was decoded; otherwise the result is the index of the first
        // character refused.
        EXPECT_EQ(DecodeBase64(text, decoded), std::string_view::npos) << text;
        EXPECT_EQ(decoded, raw) << text;
    }
    // Each value has one text: digits that padding would cut short of their bits are refused.
    const std::pair<std::string, size_t> refused[] = {
        {"///=", 2},     {"Zh==", 1}, {"Zm9=", 2}, {"Zg=", 3},
        {"Zg==Zg==", 4}, {"Z===", 1}, {"Zg=a", 3},
    };
    // In "Zh==" two digits carry 12 bits for one byte, so the low 4 bits of the second must be
    // zero: g is 32 and passes, h is 33 and is refused at 1. "Zg=" is refused at 3, its length,
    // where the second padding sign is due.
    for (const auto& [text, at] : refused) {
        std::vector<std::uint8_t> decoded;
        EXPECT_EQ(DecodeBase64(text, decoded), at) << text;
    }
}

TEST(DictionaryBlockTest, ZeroLanguagesGiveAnEmptyResourcesList) {
    TLang lang;
    SetResourcesBin(lang, WriteDictionaryBlock({u"Close\r\n", {}}));
    EXPECT_EQ(lang.Resources().Count(), 0);
    EXPECT_EQ(lang.LangStr(u"de"), nullptr);
    // The final break ends the line "Close" and does not start an empty second one.
    EXPECT_EQ(lang.Original().Count(), 1);
}

TEST(DictionaryBlockTest, AMissingFinalBreakReadsToTheSameEntries) {
    TLang with;
    SetResourcesBin(with, WriteDictionaryBlock({u"", {{u"de", u"a=1\r\nb=2\r\n"}}}));
    TLang without;
    SetResourcesBin(without, WriteDictionaryBlock({u"", {{u"de", u"a=1\r\nb=2"}}}));
    EXPECT_EQ(with.LangStr(u"de")->Lines(), without.LangStr(u"de")->Lines());
}

TEST(DictionaryBlockTest, RepeatedCodesAreKeptAndTheFirstIsFound) {
    TLang lang;
    const auto block =
        WriteDictionaryBlock({u"", {{u"de", u"a=first\r\n"}, {u"DE", u"a=second\r\n"}}});
    SetResourcesBin(lang, block);
    EXPECT_EQ(lang.Resources().Count(), 2);
    // Codes are matched without regard to case, so "De" fits both entries and the earlier one
    // wins.
    EXPECT_EQ(lang.LangStr(u"De")->Values(u"a"), u"first");
    EXPECT_EQ(ResourcesBin(lang), block);  // each code keeps its own entries
}

// Low byte first. The cast to unsigned keeps the bit pattern of negative lengths: -3 becomes FD FF
// FF FF.
std::vector<std::uint8_t> Le32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

struct DamagedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Where the bad field starts, not where the bytes run out: {1, 0} is refused at 0.
    size_t offset;
    const char* what;

    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedBlockTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBlockTest, IsRejectedWithOffsetAndReason) {
    const auto& c = GetParam();
    try {
        ReadDictionaryBlock(c.bytes);
        FAIL() << "accepted a damaged block";
    } catch (const OffsetError& e) {
        EXPECT_EQ(e.Offset(), c.offset);
        EXPECT_THAT(e.what(), HasSubstr(c.what));
        EXPECT_THAT(e.what(), HasSubstr("at byte " + std::to_string(c.offset)));
    }
}

// Has to stay above kDamagedCases, whose last row reads it while being initialized; within one
// source file such objects are initialized in order of definition.
const std::vector<std::uint8_t> kOneLanguage =
    WriteDictionaryBlock({u"ab\r\n", {{u"de", u"a=b\r\n"}}});

// Lengths count 2-byte units, so 3 originals need 6 bytes and 4 are too few. A language takes at
// least two 4-byte lengths, so 2 languages need 16 bytes and 8 are too few. In LanguageCutShort
// the fields start at 0, 4 and 8, the one-unit code fills 12 and 13, and the entries' length at 14
// finds only 2 bytes.
const DamagedCase kDamagedCases[] = {
    {"Empty", {}, 0, "block ends inside length of the originals"},
    {"ShortFirstCount", {1, 0}, 0, "block ends inside"},
    {"NegativeOriginals", Le32(-3), 0, "length of the originals -3 is negative"},
    {"OriginalsBeyondTheEnd", Concat({Le32(3), {'a', 0, 'b', 0}}), 0,
     "length of the originals 3 is larger than the 4 bytes left could hold"},
    {"OddByteLength", Concat({Le32(1), {'a'}}), 0, "is larger than the 1 bytes left"},
    {"HugeCount", Le32(0x7fffffff), 0, "is larger than the 0 bytes left"},
    {"NoLanguageCount", Le32(0), 4, "block ends inside number of languages"},
    {"NegativeLanguages", Concat({Le32(0), Le32(-1)}), 4, "number of languages -1 is negative"},
    {"MoreLanguagesThanBytes", Concat({Le32(0), Le32(2), Le32(0), Le32(0)}), 4,
     "number of languages 2 is larger than the 8 bytes left could hold"},
    {"LanguageCutShort", Concat({Le32(0), Le32(1), Le32(1), {'d', 0, 0, 0}}), 14,
     "block ends inside length of a language's entries"},
    {"NegativeCode", Concat({Le32(0), Le32(1), Le32(-2), Le32(0)}), 8,
     "length of a language code -2 is negative"},
    {"BytesAfterTheLastLanguage", Concat({kOneLanguage, {0}}), kOneLanguage.size(),
     "1 unexpected bytes after the last language"},
};

INSTANTIATE_TEST_SUITE_P(Blocks, DamagedBlockTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DamagedBlockTest, ADamagedBlockKeepsTheDictionaryThatWasThere) {
    TLang lang;
    SetResourcesBin(lang, kOneLanguage);
    // The exception alone is not enough: the checks below require that the refused block has
    // replaced nothing in lang.
    EXPECT_THROW(SetResourcesBin(lang, Le32(-1)), OffsetError);
    EXPECT_EQ(lang.Resources().Lines(), std::vector<std::u16string>{u"de"});
    EXPECT_EQ(lang.LangStr(u"de")->Values(u"a"), u"b");
}

}  // namespace
