#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DictionaryOf.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"
#include "i18n/Dictionary.h"
#include "i18n/LanguageIndex.h"

using namespace platform::forms;
using namespace platform::i18n;
using namespace platform::text;

namespace {

// A small dictionary that shows where the rules differ from a plain table lookup.
std::unique_ptr<TLang> FixtureLang() {
    auto lang = std::make_unique<TLang>();
    lang->SetDictionary(DictionaryOf({
        u"Hello\r\nBye\r\n",
        {
            {u"de",
             u"Hello=Hallo\r\nHello=Servus\r\nBye=Tsch\u00fcss\r\nGood=Hallo\r\n"
             u"Draft=\r\n"},
            {u"fr", u"Hello=Bonjour\r\nHallo=Salut\r\n"},
        },
    }));
    return lang;
}

std::unique_ptr<TLabel> Marked(std::u16string text) {
    auto label = std::make_unique<TLabel>();
    label->SetText(std::move(text));
    return label;
}

class LangTest : public ::testing::Test {
protected:
    TScopedLocaleService m_noLocale{nullptr};
    std::unique_ptr<TLang> m_lang = FixtureLang();
};

TEST_F(LangTest, TranslatesMarkedTextsAndLeavesTheRest) {
    auto hello = Marked(u"Hello");
    auto unknown = Marked(u"Nobody knows me");
    auto off = Marked(u"Hello");
    off->SetAutoTranslate(false);
    auto empty = Marked(u"");

    m_lang->SetLang(u"de");
    EXPECT_EQ(hello->Text(), u"Hallo");  // the first of two entries wins
    EXPECT_EQ(unknown->Text(), u"Nobody knows me");
    EXPECT_EQ(off->Text(), u"Hello");
    EXPECT_EQ(empty->Text(), u"");
}

TEST_F(LangTest, RestoresThroughTheDictionaryInForceBeforeTranslating) {
    auto hello = Marked(u"Hello");
    auto good = Marked(u"Good");
    m_lang->SetLang(u"de");
    EXPECT_EQ(good->Text(), u"Hallo");
    // Both now read "Hallo": restoring takes the first entry with that translation, so "Good"
    // comes back as "Hello". A plain lookup of "Hallo" in the "fr" list would give "Salut".
    m_lang->SetLang(u"fr");
    EXPECT_EQ(hello->Text(), u"Bonjour");
    EXPECT_EQ(good->Text(), u"Bonjour");
    m_lang->SetLang(u"en");
    EXPECT_EQ(hello->Text(), u"Hello");
    EXPECT_EQ(TTranslationState::Current().IndexInForce(), nullptr);
}

TEST_F(LangTest, ACodeTheDictionaryLacksChangesNothingButLang) {
    auto hello = Marked(u"Hello");
    m_lang->SetLang(u"de");
    const auto* inForce = TTranslationState::Current().IndexInForce();

    for (const std::u16string code : {u"es", u"EN", u"En", u""}) {
        m_lang->SetLang(code);
        EXPECT_EQ(m_lang->Lang(), code);
        EXPECT_EQ(hello->Text(), u"Hallo") << U8(code);
        EXPECT_EQ(TTranslationState::Current().IndexInForce(), inForce) << U8(code);
    }
    // Codes are found regardless of letter case; only "en" itself is exact.
    m_lang->SetLang(u"FR");
    EXPECT_EQ(hello->Text(), u"Bonjour");
}

TEST_F(LangTest, AnEntryWithAnEmptyTranslationDoesNotBlankTheText) {
    auto draft = Marked(u"Draft");
    m_lang->SetLang(u"de");
    EXPECT_EQ(draft->Text(), u"Draft");
    m_lang->SetLang(u"en");
    EXPECT_EQ(draft->Text(), u"Draft");
}

TEST_F(LangTest, WhileLoadingSettingTheLanguageOnlyRecordsIt) {
    auto hello = Marked(u"Hello");
    m_lang->BeginLoading();
    m_lang->SetLang(u"de");
    EXPECT_EQ(hello->Text(), u"Hello");
    EXPECT_EQ(TTranslationState::Current().IndexInForce(), nullptr);

    m_lang->Loaded();  // no locale service: the recorded code counts
    EXPECT_EQ(hello->Text(), u"Hallo");
}

struct LoadedCase {
    const char* name;
    std::vector<std::u16string> preferred;  // the user's languages, most wanted first
    bool autoSelect;
    bool emptyCodeList;  // the block also holds an entry list under the empty code
    const char16_t* lang;
    const char16_t* text;  // what a marked "Hello" shows after loading

    friend void PrintTo(const LoadedCase& c, std::ostream* os) { *os << c.name; }
};

class LoadedTest : public ::testing::TestWithParam<LoadedCase> {};

TEST_P(LoadedTest, TakesTheFirstOfTheUsersLanguagesThatIsHeld) {
    const auto& c = GetParam();
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(c.preferred));
    auto lang = FixtureLang();
    if (c.emptyCodeList) {
        lang->SetDictionary(
            DictionaryOf({u"", {{u"de", u"Hello=Hallo\r\n"}, {u"", u"Hello=Leer\r\n"}}}));
    }
    auto hello = Marked(u"Hello");
    lang->SetAutoSelect(c.autoSelect);
    lang->BeginLoading();
    lang->SetLang(u"de");
    lang->Loaded();
    EXPECT_EQ(U8(lang->Lang()), U8(c.lang));
    EXPECT_EQ(U8(hello->Text()), U8(c.text));
}

const LoadedCase kLoadedCases[] = {
    {"Held", {u"fr"}, true, false, u"fr", u"Bonjour"},
    {"NotHeldKeepsTheOriginals", {u"ja"}, true, false, u"ja", u"Hello"},
    {"ChineseSystemReadsZh", {u"zh"}, true, false, u"zh", u"Hello"},
    {"AutoSelectOffKeepsTheStoredCode", {u"fr"}, false, false, u"de", u"Hallo"},
    {"WalksTheListToAHeldLanguage", {u"ja", u"fr", u"de"}, true, false, u"fr", u"Bonjour"},
    {"EnglishFirstIsHeld", {u"en", u"de"}, true, false, u"en", u"Hello"},
    {"NoneHeldTakesTheFirst", {u"ja", u"zh"}, true, false, u"ja", u"Hello"},
    {"NoLanguageAtAllIsEnglish", {}, true, false, u"en", u"Hello"},
    {"AnEmptyCodeNeverPutsAListInForce", {u""}, true, true, u"", u"Hello"},
};

INSTANTIATE_TEST_SUITE_P(Languages, LoadedTest, ::testing::ValuesIn(kLoadedCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LangTest, FirstDisplayTranslatesLateControlsOnce) {
    m_lang->SetLang(u"fr");
    auto late = Marked(u"Hello");
    EXPECT_EQ(late->Text(), u"Hello");
    late->TranslateOnFirstDisplay();
    EXPECT_EQ(late->Text(), u"Bonjour");
    // "Hallo" is an original in the "fr" list; a second styling must not translate again.
    late->SetText(u"Hallo");
    late->TranslateOnFirstDisplay();
    EXPECT_EQ(late->Text(), u"Hallo");

    // A button that is not marked keeps its text, even one the dictionary has an entry for.
    TButton unmarked;
    unmarked.SetText(u"Hello");
    unmarked.SetAutoTranslate(false);
    unmarked.TranslateOnFirstDisplay();
    EXPECT_EQ(unmarked.Text(), u"Hello");
}

TEST_F(LangTest, ControlsThatGoInAnyOrderLeaveTheOthersRegistered) {
    const size_t before = TTranslationState::Current().RegisteredCount();
    std::vector<std::unique_ptr<TLabel>> labels;
    for (int i = 0; i < 200; ++i) {
        labels.push_back(Marked(u"Hello"));
    }
    // Front first, then every other one from the back: gaps, tail trims and compactions.
    for (size_t i = 0; i < 60; ++i) {
        labels[i].reset();
    }
    for (size_t i = labels.size() - 1; i >= 60; i -= 2) {
        labels[i].reset();
    }
    std::erase(labels, nullptr);
    EXPECT_EQ(TTranslationState::Current().RegisteredCount(), before + labels.size());

    m_lang->SetLang(u"de");
    for (const auto& label : labels) {
        EXPECT_EQ(label->Text(), u"Hallo");
    }
    labels.clear();
    EXPECT_EQ(TTranslationState::Current().RegisteredCount(), before);
}

TEST_F(LangTest, DestroyingTheComponentRestoresThroughItsDictionaryFirst) {
    auto hello = Marked(u"Hello");
    auto bye = Marked(u"Bye");
    m_lang->SetLang(u"de");
    ASSERT_EQ(hello->Text(), u"Hallo");
    m_lang.reset();
    EXPECT_EQ(TTranslationState::Current().IndexInForce(), nullptr);
    EXPECT_EQ(hello->Text(), u"Hello");
    EXPECT_EQ(bye->Text(), u"Bye");
    hello->TranslateOnFirstDisplay();  // nothing in force: nothing changes
    EXPECT_EQ(hello->Text(), u"Hello");
}

TEST_F(LangTest, ANewDictionaryReplacesTheOneInForceCleanly) {
    auto hello = Marked(u"Hello");
    auto bye = Marked(u"Bye");
    m_lang->SetLang(u"de");
    ASSERT_EQ(bye->Text(), u"Tsch\u00fcss");
    m_lang->SetDictionary(DictionaryOf({u"", {{u"de", u"Hello=Moin\r\n"}}}));
    EXPECT_EQ(hello->Text(), u"Moin");
    // Restored through the old list, though the new one has no entry for it.
    EXPECT_EQ(bye->Text(), u"Bye");
    m_lang->SetLang(u"en");
    EXPECT_EQ(hello->Text(), u"Hello");
}

// The entry lists are made from the block when first asked for: a new block must be what every
// reader sees next, also a reader that asked before.
TEST_F(LangTest, ANewBlockIsWhatEveryReaderSeesAlsoAfterReadingTheOldOne) {
    ASSERT_EQ(m_lang->LangStr(u"de")->Values(u"Hello"), u"Hallo");
    ASSERT_EQ(m_lang->Original().Lines(), (std::vector<std::u16string>{u"Hello", u"Bye"}));
    ASSERT_EQ(m_lang->LangStr(u"fr")->Values(u"Hallo"), u"Salut");

    m_lang->SetDictionary(DictionaryOf(
        {u"Hello\r\nMorning\r\n", {{u"fr", u"Hello=Salut\r\n"}, {u"es", u"Hello=Hola\r\n"}}}));
    EXPECT_EQ(m_lang->Original().Lines(), (std::vector<std::u16string>{u"Hello", u"Morning"}));
    EXPECT_EQ(m_lang->LangStr(u"de"), nullptr);
    ASSERT_NE(m_lang->LangStr(u"fr"), nullptr);
    EXPECT_EQ(m_lang->LangStr(u"fr")->Values(u"Hello"), u"Salut");
    EXPECT_EQ(m_lang->LangStr(u"fr")->Values(u"Hallo"), u"");
    EXPECT_EQ(m_lang->LangStr(u"ES")->Values(u"Hello"), u"Hola");
    EXPECT_EQ(m_lang->Resources().Lines(), (std::vector<std::u16string>{u"fr", u"es"}));
    EXPECT_EQ(TextsOf(m_lang->Dictionary()),
              TextsOf(DictionaryOf({u"Hello\r\nMorning\r\n",
                                    {{u"fr", u"Hello=Salut\r\n"}, {u"es", u"Hello=Hola\r\n"}}})));
}

// A switch remembers what it made of each text; what it remembers must never outlive the text
// or the dictionaries it came from.
TEST_F(LangTest, SwitchingAgainGivesWhatTheRulesGive) {
    auto hello = Marked(u"Hello");
    auto good = Marked(u"Good");
    auto bye = Marked(u"Bye");
    const auto texts = [&] {
        return std::vector<std::u16string>{std::u16string(hello->Text()),
                                           std::u16string(good->Text()),
                                           std::u16string(bye->Text())};
    };
    std::vector<std::vector<std::u16string>> firstRound;
    for (const auto* code : {u"de", u"fr", u"en"}) {
        m_lang->SetLang(code);
        firstRound.push_back(texts());
    }
    for (int round = 0; round < 2; ++round) {
        int i = 0;
        for (const auto* code : {u"de", u"fr", u"en"}) {
            m_lang->SetLang(code);
            EXPECT_EQ(texts(), firstRound[static_cast<size_t>(i++)]) << U8(code);
        }
    }

    // A text the program sets between switches is worked out afresh, on a switch made before.
    good->SetText(u"Bye");
    m_lang->SetLang(u"de");
    EXPECT_EQ(good->Text(), u"Tsch\u00fcss");
    EXPECT_EQ(hello->Text(), u"Hallo");

    // So is every text after the dictionary is replaced, though the switches are the same.
    m_lang->SetLang(u"en");
    m_lang->SetDictionary(DictionaryOf({u"", {{u"de", u"Hello=Moin\r\n"}}}));
    m_lang->SetLang(u"de");
    EXPECT_EQ(hello->Text(), u"Moin");
    EXPECT_EQ(bye->Text(), u"Bye");
}

// The rules every switch follows, on entry lists where a plain table lookup would go wrong.
struct RuleCase {
    const char* name;
    std::u16string entries;                // the "de" list
    std::vector<std::u16string> marked;    // the marked texts before any switch
    std::vector<std::u16string> switches;  // codes set in turn
    std::vector<std::u16string> shown;     // the marked texts afterwards

    friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class SwitchRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SwitchRuleTest, MarkedTextsFollowTheFirstMatchingEntry) {
    const auto& c = GetParam();
    TScopedLocaleService noLocale(nullptr);
    TLang lang;
    lang.SetDictionary(DictionaryOf({u"", {{u"de", c.entries}}}));
    std::vector<std::unique_ptr<TLabel>> labels;
    for (const auto& text : c.marked) {
        labels.push_back(Marked(text));
    }
    for (const auto& code : c.switches) {
        lang.SetLang(code);
    }
    std::vector<std::string> shown;
    for (const auto& label : labels) {
        shown.push_back(U8(label->Text()));
    }
    std::vector<std::string> expected;
    for (const auto& text : c.shown) {
        expected.push_back(U8(text));
    }
    EXPECT_EQ(shown, expected);
}

const RuleCase kRuleCases[] = {
    // The first entry for "Close" is unfinished: it decides, and the text stays.
    {"EmptyTranslationFirstDecides", u"Close=\r\nClose=Zu\r\n", {u"Close"}, {u"de"}, {u"Close"}},
    {"EmptyTranslationFirstAndBack",
     u"Close=\r\nClose=Zu\r\n",
     {u"Close"},
     {u"de", u"en"},
     {u"Close"}},
    // An entry without an original part matches nothing, so no switch blanks a text.
    {"EmptyOriginalIsNotRestored", u"=Foo\r\n", {u"Foo", u""}, {u"de", u"en"}, {u"Foo", u""}},
    {"EmptyOriginalDoesNotFillAnEmptyText", u"=Foo\r\n=\r\n", {u""}, {u"de"}, {u""}},
    {"EmptyOriginalIsSkippedOnTheWayBack",
     u"=Foo\r\nClose=Foo\r\n",
     {u"Close"},
     {u"de", u"en"},
     {u"Close"}},
    // The original part ends at the first "=".
    {"SplitAtTheFirstEquals", u"a=b=c\r\n", {u"a", u"a=b"}, {u"de"}, {u"b=c", u"a=b"}},
    {"SplitAtTheFirstEqualsAndBack", u"a=b=c\r\n", {u"a", u"a=b"}, {u"de", u"en"}, {u"a", u"a=b"}},
    {"ALineWithoutEqualsIsNoEntry", u"Close\r\nClose=Zu\r\n", {u"Close"}, {u"de"}, {u"Zu"}},
};

INSTANTIATE_TEST_SUITE_P(Dictionaries, SwitchRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
