// The dictionary index: open addressing both ways, first entry winning. Keys are made to collide
// on purpose, at the last slot so that their probes wrap, and tables are filled as far as their
// sizing allows, so that a lookup of a text without an entry must still end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "i18n/LanguageIndex.h"

using namespace platform::text;
using namespace platform::i18n;

namespace {

std::u16string Numbered(const char16_t* prefix, size_t n) {
    std::u16string text = prefix;
    for (const char c : std::to_string(n)) {
        text.push_back(static_cast<char16_t>(c));
    }
    return text;
}

// `count` texts "PREFIXn" whose probe starts at `slot` in a table made for `entries` entries.
std::vector<std::u16string> TextsAt(size_t slot, size_t entries, size_t count,
                                    const char16_t* prefix) {
    const size_t mask = TLanguageIndex::TableSize(entries) - 1;
    std::vector<std::u16string> texts;
    for (size_t n = 0; texts.size() < count; ++n) {
        std::u16string text = Numbered(prefix, n);
        if ((TLanguageIndex::Hash(text) & mask) == slot) {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

std::u16string Lines(const std::vector<std::pair<std::u16string, std::u16string>>& entries) {
    std::u16string text;
    for (const auto& [original, translation] : entries) {
        text += original + u"=" + translation + u"\r\n";
    }
    return text;
}

std::string Shown(const std::optional<std::u16string_view>& found) {
    return found ? U8(std::u16string(*found)) : "(none)";
}

TEST(TranslationDictionaryTest, ProbesThatRunPastTheLastSlotWrapToTheFirst) {
    constexpr size_t kEntries = 3;
    const size_t last = TLanguageIndex::TableSize(kEntries) - 1;
    // Every original and every translation starts its probe at the last slot: the second of
    // each lands in slot 0, the third in slot 1.
    const auto originals = TextsAt(last, kEntries, kEntries + 1, u"o");
    const auto translations = TextsAt(last, kEntries, kEntries + 1, u"t");
    std::vector<std::pair<std::u16string, std::u16string>> entries;
    for (size_t i = 0; i < kEntries; ++i) {
        entries.emplace_back(originals[i], translations[i]);
    }
    const TLanguageIndex dictionary(Lines(entries));
    for (size_t i = 0; i < kEntries; ++i) {
        EXPECT_EQ(Shown(dictionary.Translate(originals[i])), U8(translations[i]));
        EXPECT_EQ(Shown(dictionary.Restore(translations[i])), U8(originals[i]));
    }
    // Texts without an entry on the same chain, and on the slots it wrapped into.
    EXPECT_EQ(Shown(dictionary.Translate(originals[kEntries])), "(none)");
    EXPECT_EQ(Shown(dictionary.Restore(translations[kEntries])), "(none)");
    for (const auto& absent : TextsAt(0, kEntries, 2, u"x")) {
        EXPECT_EQ(Shown(dictionary.Translate(absent)), "(none)");
        EXPECT_EQ(Shown(dictionary.Restore(absent)), "(none)");
    }
}

TEST(TranslationDictionaryTest, CollidingEntriesKeepTheFirstEntryEachWay) {
    const auto originals = TextsAt(5, 5, 3, u"o");
    const auto translations = TextsAt(5, 5, 3, u"t");
    // On one chain: a second entry for an original, and a second entry for a translation.
    const TLanguageIndex dictionary(Lines({
        {originals[0], translations[0]},
        {originals[1], translations[1]},
        {originals[0], translations[2]},
        {originals[2], translations[0]},
        {originals[2], translations[1]},
    }));
    EXPECT_EQ(Shown(dictionary.Translate(originals[0])), U8(translations[0]));
    EXPECT_EQ(Shown(dictionary.Translate(originals[1])), U8(translations[1]));
    EXPECT_EQ(Shown(dictionary.Translate(originals[2])), U8(translations[0]));
    EXPECT_EQ(Shown(dictionary.Restore(translations[0])), U8(originals[0]));
    EXPECT_EQ(Shown(dictionary.Restore(translations[1])), U8(originals[1]));
    EXPECT_EQ(Shown(dictionary.Restore(translations[2])), U8(originals[0]));
}

// As many entries as the sizing allows for each count and one more, for every count up to a few
// hundred: each entry is found both ways, and texts without an entry are not.
TEST(TranslationDictionaryTest, EveryCountFindsItsEntriesAndEndsOnTextsWithoutOne) {
    for (size_t count = 1; count <= 300; ++count) {
        std::vector<std::pair<std::u16string, std::u16string>> entries;
        for (size_t i = 0; i < count; ++i) {
            entries.emplace_back(Numbered(u"o", i), Numbered(u"t", i));
        }
        const TLanguageIndex dictionary(Lines(entries));
        for (const auto& [original, translation] : entries) {
            ASSERT_EQ(Shown(dictionary.Translate(original)), U8(translation)) << count;
            ASSERT_EQ(Shown(dictionary.Restore(translation)), U8(original)) << count;
        }
        for (size_t i = 0; i < 2 * count + 8; ++i) {
            ASSERT_EQ(Shown(dictionary.Translate(Numbered(u"x", i))), "(none)") << count;
            ASSERT_EQ(Shown(dictionary.Restore(Numbered(u"o", i))), "(none)") << count;
        }
    }
}

TEST(TranslationDictionaryTest, TheTablesLeaveHalfTheirSlotsFree) {
    for (size_t count = 0; count <= 1100; ++count) {
        const size_t size = TLanguageIndex::TableSize(count);
        ASSERT_GE(size, 2 * count) << count;
        ASSERT_EQ(size & (size - 1), 0u) << count;  // a power of two, for the mask
    }
}

}  // namespace
