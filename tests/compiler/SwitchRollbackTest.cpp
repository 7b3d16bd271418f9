// A switch into a compiled dictionary found damaged as it goes puts every text back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "DictionaryOf.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "bytes/OffsetError.h"
#include "compiler/DictionaryCompiler.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "i18n/Dictionary.h"
#include "i18n/TranslationState.h"

using namespace platform::bytes;
using namespace platform::compiler;
using namespace platform::forms;
using namespace platform::i18n;

namespace {

// A switch into a compiled dictionary whose entry for one text turns out damaged, when that text
// is met: first, in the middle or last of the marked texts, with or without what earlier
// switches remembered. Every text set before it goes back, every text is as before the switch,
// the language stays, and the language in force still works.
struct RollbackCase {
    const char* name;
    size_t damaged;  // the label whose German entry is damaged
    // Switches before: into German (failed: what it made of the texts before the damaged one is
    // remembered), Spanish, and French again, so that what the texts were last remembered from
    // is Spanish, not French.
    bool memos;

    friend void PrintTo(const RollbackCase& c, std::ostream* os) { *os << c.name; }
};

class RollbackTest : public ::testing::TestWithParam<RollbackCase> {};

const std::u16string kRollbackTexts[] = {u"Close", u"Open", u"Help", u"Quit"};

TEST_P(RollbackTest, PutsEveryTextBackAsItWas) {
    const RollbackCase& c = GetParam();
    TScopedLocaleService noLocale(nullptr);
    const TDictionary dictionary =
        DictionaryOf({u"Close\r\nOpen\r\nHelp\r\nQuit\r\n",
                      {{u"fr", u"Close=fermer\r\nOpen=ouvrir\r\nHelp=aide\r\nQuit=quitter\r\n"},
                       {u"de", u"Close=Zu\r\nOpen=Auf\r\nHelp=Hilfe\r\nQuit=Ende\r\n"},
                       {u"es", u"Close=cerrar\r\nOpen=abrir\r\nHelp=ayuda\r\nQuit=salir\r\n"}}});
    // The German entry of the damaged label: its translation reaches past the lines.
    std::vector<std::byte> bytes = CompileDictionary(dictionary);
    const auto word = [&](size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    const size_t german =
        word(CompiledDictionary::kLanguagesOffset) + CompiledDictionary::kLanguageSize;
    const size_t entry = word(german + CompiledDictionary::kEntriesOffset) +
                         CompiledDictionary::kEntrySize * c.damaged;
    const std::uint32_t past = 0x00FFFFFFU;
    std::memcpy(bytes.data() + entry + CompiledDictionary::kEntryTranslation, &past, 4);

    TLang lang;
    lang.SetDictionary(TDictionary::FromCompiled(bytes, 0));
    std::vector<std::unique_ptr<TLabel>> labels;
    for (const auto& text : kRollbackTexts) {
        labels.push_back(std::make_unique<TLabel>());
        labels.back()->SetText(text);
    }
    const auto texts = [&] {
        std::vector<std::u16string> shown;
        for (const auto& label : labels) {
            shown.emplace_back(label->Text());
        }
        return shown;
    };
    lang.SetLang(u"fr");
    if (c.memos) {
        EXPECT_THROW(lang.SetLang(u"de"), OffsetError);
        lang.SetLang(u"es");
        lang.SetLang(u"fr");
    }
    const std::vector<std::u16string> french = texts();
    ASSERT_EQ(french, (std::vector<std::u16string>{u"fermer", u"ouvrir", u"aide", u"quitter"}));

    EXPECT_THROW(lang.SetLang(u"de"), OffsetError);
    EXPECT_EQ(texts(), french);
    EXPECT_EQ(lang.Lang(), u"fr");
    lang.SetLang(u"en");  // through the French dictionary, which is still in force
    EXPECT_EQ(texts(),
              std::vector<std::u16string>(std::begin(kRollbackTexts), std::end(kRollbackTexts)));
}

const RollbackCase kRollbackCases[] = {
    {"First", 0, false},         {"Middle", 2, false},         {"Last", 3, false},
    {"FirstWithMemos", 0, true}, {"MiddleWithMemos", 2, true}, {"LastWithMemos", 3, true},
};

INSTANTIATE_TEST_SUITE_P(Switches, RollbackTest, ::testing::ValuesIn(kRollbackCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A dictionary whose index of originals is sound and whose index of translations is damaged: a
// switch into it works, a switch out of it is refused, and its component still goes without
// ending the process (a destructor that threw would), leaving no language in force.
TEST(DamagedDictionaryTest, ItsComponentGoesEvenWhenTheTextsCannotBeRestored) {
    TScopedLocaleService noLocale(nullptr);
    std::vector<std::byte> bytes =
        CompileDictionary(DictionaryOf({u"Close\r\n", {{u"de", u"Close=Zu\r\n"}}}));
    const auto word = [&](size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    const size_t german = word(CompiledDictionary::kLanguagesOffset);
    const size_t table = word(german + CompiledDictionary::kByTranslationOffset);
    for (size_t slot = 0; slot < word(german + CompiledDictionary::kTableSize); ++slot) {
        const size_t at =
            table + CompiledDictionary::kSlotSize * slot + CompiledDictionary::kSlotEntry;
        if (word(at) != 0) {
            const std::uint32_t past = 1000;
            std::memcpy(bytes.data() + at, &past, 4);
        }
    }
    auto lang = std::make_unique<TLang>();
    lang->SetDictionary(TDictionary::FromCompiled(bytes, 0));
    TLabel label;
    label.SetText(u"Close");
    lang->SetLang(u"de");
    ASSERT_EQ(label.Text(), u"Zu");
    EXPECT_THROW(lang->SetLang(u"en"), OffsetError);
    EXPECT_EQ(label.Text(), u"Zu");
    lang.reset();
    EXPECT_EQ(TTranslationState::Current().IndexInForce(), nullptr);
    EXPECT_EQ(label.Text(), u"Zu");
}

}  // namespace
