// The process-wide translation state: what a switch remembers of each control's text must give
// exactly what a switch without any memory gives (the model of TranslationModel.h), and the
// registry of controls must keep every survivor, whatever order controls go in.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "LocaleSupport.h"
#include "TestSupport.h"
#include "TranslationModel.h"
#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"
#include "i18n/Dictionary.h"
#include "i18n/LanguageIndex.h"
#include "text/Strings.h"

using namespace platform::forms;
using namespace platform::i18n;
using namespace platform::text;

namespace {

struct TLanguage {
    std::u16string code;
    model::Lines entries;
};

TDictionary Dictionary(const std::vector<TLanguage>& languages) {
    std::vector<TDictionary::TLanguage> indexed;
    for (const auto& language : languages) {
        std::u16string text;
        for (const auto& line : language.entries) {
            text += line + u"\r\n";
        }
        indexed.push_back({language.code, std::make_shared<TLanguageIndex>(std::move(text))});
    }
    return {u"", std::move(indexed)};
}

// One window's labels and its translation component, beside the model of what they show.
class TModelWindow {
public:
    TModelWindow(std::vector<TLanguage> languages, const std::vector<std::u16string>& texts)
        : m_languages(std::move(languages)), m_texts(texts) {
        m_lang.SetDictionary(Dictionary(m_languages));
        for (const auto& text : texts) {
            m_labels.push_back(std::make_unique<TLabel>());
            m_labels.back()->SetText(text);
        }
    }

    void SetLang(const std::u16string& code) {
        m_lang.SetLang(code);
        if (code == u"en") {
            SwitchModel(nullptr);
        } else if (const model::Lines* entries = Find(code)) {
            SwitchModel(entries);
        }
        m_code = code;
    }
    // The program sets a label's text, as a handler may.
    void SetText(size_t label, const std::u16string& text) {
        m_labels[label]->SetText(text);
        m_texts[label] = text;
    }
    // A new dictionary block while a list may be in force: restored through it, then the
    // current language of the new dictionary.
    void SetDictionary(std::vector<TLanguage> languages) {
        m_lang.SetDictionary(Dictionary(languages));
        const bool wasInForce = m_inForce.has_value();
        if (wasInForce) {
            SwitchModel(nullptr);
        }
        m_languages = std::move(languages);
        if (wasInForce) {
            if (const model::Lines* entries = Find(m_code)) {
                SwitchModel(entries);
            }
        }
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& label : m_labels) {
            shown.push_back(U8(label->Text()));
        }
        return shown;
    }
    std::vector<std::string> Expected() const {
        std::vector<std::string> expected;
        for (const auto& text : m_texts) {
            expected.push_back(U8(text));
        }
        return expected;
    }

private:
    const model::Lines* Find(const std::u16string& code) const {
        for (const auto& language : m_languages) {
            if (EqualsIgnoringAsciiCase(language.code, code)) {
                return &language.entries;
            }
        }
        return nullptr;
    }
    void SwitchModel(const model::Lines* to) {
        const model::Lines* from = m_inForce ? &m_languages[*m_inForce].entries : nullptr;
        for (auto& text : m_texts) {
            text = model::Switched(text, from, to);
        }
        m_inForce.reset();
        for (size_t i = 0; to != nullptr && i < m_languages.size(); ++i) {
            if (&m_languages[i].entries == to) {
                m_inForce = i;
            }
        }
    }

    TScopedLocaleService m_noLocale{nullptr};
    std::vector<TLanguage> m_languages;
    std::vector<std::u16string> m_texts;
    std::optional<size_t> m_inForce;
    std::u16string m_code;
    TLang m_lang;
    std::vector<std::unique_ptr<TLabel>> m_labels;
};

// A step of a scenario: a language set, a text the program sets, or a new dictionary.
struct TSetLang {
    std::u16string code;
};
struct TSetText {
    size_t label;
    std::u16string text;
};
struct TNewDictionary {
    std::vector<TLanguage> languages;
};
using TStep = std::variant<TSetLang, TSetText, TNewDictionary>;

struct MemoryCase {
    const char* name;
    std::vector<TLanguage> languages;
    std::vector<std::u16string> texts;
    std::vector<TStep> steps;

    friend void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
};

class SwitchMemoryTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(SwitchMemoryTest, GivesWhatASwitchWithoutMemoryGives) {
    const MemoryCase& c = GetParam();
    TModelWindow window(c.languages, c.texts);
    size_t step = 0;
    for (const auto& s : c.steps) {
        if (const auto* lang = std::get_if<TSetLang>(&s)) {
            window.SetLang(lang->code);
        } else if (const auto* text = std::get_if<TSetText>(&s)) {
            window.SetText(text->label, text->text);
        } else {
            window.SetDictionary(std::get<TNewDictionary>(s).languages);
        }
        ASSERT_EQ(window.Shown(), window.Expected()) << "after step " << step;
        ++step;
    }
}

const std::vector<TLanguage> kDeFr{
    {u"de", {u"Hello=Hallo", u"Bye=Tsch\u00fcss"}},
    {u"fr", {u"Hello=Bonjour", u"Hallo=Salut", u"Bye=Au revoir"}},
};

const MemoryCase kMemoryCases[] = {
    // "Hallo" is reached from German (it is "Hello" there) and from English (where it is only a
    // word that French has an entry for): the same text, the same target, two results.
    {"SameTextFromGermanAndFromEnglish",
     kDeFr,
     {u"Hello"},
     {TSetLang{u"de"}, TSetLang{u"fr"}, TSetLang{u"en"}, TSetText{0, u"Hallo"}, TSetLang{u"fr"}}},
    {"SameTextFromGermanAfterEnglish",
     kDeFr,
     {u"Hallo"},
     {TSetLang{u"fr"}, TSetLang{u"en"}, TSetText{0, u"Hello"}, TSetLang{u"de"}, TSetLang{u"fr"}}},
    {"TextChangedBetweenSwitches",
     kDeFr,
     {u"Hello"},
     {TSetLang{u"de"}, TSetLang{u"fr"}, TSetLang{u"de"}, TSetText{0, u"Bye"}, TSetLang{u"fr"},
      TSetLang{u"de"}}},
    {"TextChangedAndBack",
     kDeFr,
     {u"Hello"},
     {TSetLang{u"de"}, TSetLang{u"fr"}, TSetText{0, u"Bye"}, TSetText{0, u"Bonjour"},
      TSetLang{u"de"}, TSetLang{u"fr"}}},
    {"NewDictionaryBetweenSwitches",
     kDeFr,
     {u"Hello", u"Bye"},
     {TSetLang{u"de"}, TSetLang{u"fr"}, TSetLang{u"de"},
      TNewDictionary{{{u"de", {u"Hello=Moin"}}, {u"fr", {u"Hello=Salut"}}}}, TSetLang{u"fr"},
      TSetLang{u"de"}}},
    {"NewDictionaryWithTheSameEntries",
     kDeFr,
     {u"Hello"},
     {TSetLang{u"de"}, TSetLang{u"fr"}, TNewDictionary{kDeFr}, TSetLang{u"de"}, TSetLang{u"fr"}}},
    // More switches between more pairs of lists than a control remembers.
    {"MoreSwitchesThanAreRemembered",
     {{u"de", {u"Hello=Hallo"}},
      {u"fr", {u"Hello=Bonjour"}},
      {u"es", {u"Hello=Hola"}},
      {u"it", {u"Hello=Ciao"}},
      {u"nl", {u"Hallo=Hoi", u"Hello=Hallo"}}},
     {u"Hello", u"Hallo"},
     {TSetLang{u"de"}, TSetLang{u"fr"}, TSetLang{u"es"}, TSetLang{u"it"}, TSetLang{u"nl"},
      TSetLang{u"de"}, TSetLang{u"es"}, TSetLang{u"fr"}, TSetLang{u"nl"}, TSetLang{u"it"},
      TSetLang{u"de"}, TSetLang{u"fr"}, TSetLang{u"en"}, TSetLang{u"nl"}, TSetLang{u"de"}}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, SwitchMemoryTest, ::testing::ValuesIn(kMemoryCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A long walk of switches, texts set by the program and new blocks, over words that collide on
// purpose (a translation that is another list's original, entries that repeat), each step
// against the model.
TEST(SwitchMemoryWalkTest, AThousandStepsGiveWhatTheModelGives) {
    std::mt19937 random(20261217);
    const auto pick = [&random](size_t n) {
        return std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    const std::u16string words[] = {u"a", u"b", u"c", u"ab", u""};
    const auto list = [&] {
        model::Lines entries;
        for (size_t i = pick(4); i > 0; --i) {
            entries.push_back(words[pick(4)] + u"=" + words[pick(5)]);
        }
        return entries;
    };
    const auto languages = [&] {
        return std::vector<TLanguage>{{u"de", list()}, {u"fr", list()}, {u"es", list()}};
    };
    const std::u16string codes[] = {u"de", u"fr", u"es", u"en", u"xx"};
    TModelWindow window(languages(), {u"a", u"b", u"ab", u"c"});
    for (int step = 0; step < 1000; ++step) {
        const size_t what = pick(10);
        if (what < 7) {
            window.SetLang(codes[pick(5)]);
        } else if (what < 9) {
            window.SetText(pick(4), words[pick(5)]);
        } else {
            window.SetDictionary(languages());
        }
        ASSERT_EQ(window.Shown(), window.Expected()) << "after step " << step;
    }
}

// Labels "t0", "t1", ... and a list that turns each into "T0", "T1", ...: a label that lost its
// registration, or took another's, shows the wrong text after the switch.
class RegistrationTest : public ::testing::Test {
protected:
    void Add(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            auto label = std::make_unique<TLabel>();
            label->SetText(Numbered(u"t", m_next++));
            m_labels.push_back(std::move(label));
        }
    }
    static std::u16string Numbered(const char16_t* prefix, size_t n) {
        return prefix + U16(std::to_string(n));
    }
    // Switches to a list with an entry for every label made so far, and checks each survivor.
    void ExpectEverySurvivorSwitches() {
        std::u16string entries;
        for (size_t i = 0; i < m_next; ++i) {
            entries += Numbered(u"t", i) + u"=" + Numbered(u"T", i) + u"\r\n";
        }
        TLang lang;
        lang.SetDictionary(TDictionary(u"", {{u"de", std::make_shared<TLanguageIndex>(entries)}}));
        lang.SetLang(u"de");
        for (const auto& label : m_labels) {
            if (label) {
                const std::u16string text(label->Text());
                ASSERT_EQ(text[0], u'T') << U8(text);
            }
        }
        lang.SetLang(u"en");
        for (const auto& label : m_labels) {
            if (label) {
                ASSERT_EQ(label->Text()[0], u't') << U8(label->Text());
            }
        }
        size_t alive = 0;
        for (const auto& label : m_labels) {
            alive += label ? 1 : 0;
        }
        EXPECT_EQ(TTranslationState::Current().RegisteredCount(), m_before + alive);
    }

    TScopedLocaleService m_noLocale{nullptr};
    size_t m_before{TTranslationState::Current().RegisteredCount()};
    std::vector<std::unique_ptr<TLabel>> m_labels;
    size_t m_next{0};
};

struct RemovalCase {
    const char* name;
    size_t count;                 // labels made first
    std::vector<size_t> removed;  // then destroyed, in this order
    size_t added;                 // then made

    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class RegistrationRemovalTest : public RegistrationTest,
                                public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RegistrationRemovalTest, EverySurvivorAndNewcomerSwitches) {
    const RemovalCase& c = GetParam();
    Add(c.count);
    for (const size_t i : c.removed) {
        m_labels[i].reset();
    }
    Add(c.added);
    ExpectEverySurvivorSwitches();
}

std::vector<size_t> Range(size_t from, size_t to, size_t step = 1) {
    std::vector<size_t> range;
    for (size_t i = from; i < to; i += step) {
        range.push_back(i);
    }
    return range;
}

std::vector<size_t> Reversed(std::vector<size_t> range) { return {range.rbegin(), range.rend()}; }

const RemovalCase kRemovalCases[] = {
    {"First", 5, {0}, 0},
    {"Last", 5, {4}, 0},
    {"FirstThenNew", 5, {0}, 3},
    {"LastThenNew", 5, {4}, 3},
    {"TheTailInReverse", 8, {7, 6, 5}, 2},
    {"TheTailInOrder", 8, {5, 6, 7}, 2},
    {"AGapThenTheSlotAtTheEnd", 6, {2, 5}, 1},
    {"EveryOther", 40, Range(0, 40, 2), 5},
    // Enough gaps in front for the table to close them up, then newcomers.
    {"EnoughToCloseUp", 100, Range(0, 80), 30},
    {"EnoughToCloseUpFromTheMiddle", 100, Range(10, 90), 30},
    {"AllButTheLastThenNew", 60, Range(0, 59), 20},
    {"AllInReverseThenNew", 60, Reversed(Range(0, 60)), 20},
};

INSTANTIATE_TEST_SUITE_P(Patterns, RegistrationRemovalTest, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(RegistrationTest, ClosingUpTwiceKeepsEveryPlaceRight) {
    Add(100);
    for (size_t i = 0; i < 90; ++i) {
        m_labels[i].reset();  // the first close-up
    }
    Add(100);
    for (size_t i = 100; i < 190; ++i) {
        m_labels[i].reset();  // a second one, over places the first renumbered
    }
    ExpectEverySurvivorSwitches();
}

}  // namespace
