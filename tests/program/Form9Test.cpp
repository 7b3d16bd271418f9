/*
 * Builds the program's window under a locale service chosen by each test and checks its texts,
 * layout and translation state against fixed expectations. Tables of rows drive the parameterised
 * tests, naming the language source, the clicks and the texts to end with. The locale service must
 * be in place before the form is made, because the form picks its language while it is built;
 * declared first, it also outlives the form. The translation state is shared by the whole process,
 * so a form must be gone when its test ends, or the next test would start from its leftovers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "Form9Texts.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "compiler/Base64.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/JsonLoader.h"
#include "compiler/ResourcesBin.h"
#include "forms/Button.h"
#include "forms/TextControl.h"
#include "res/Form9Description.h"
#include "src/Form9.h"
#include "src/Form9Compiled.h"

using namespace platform::text;
using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::compiler;

namespace {

using Texts = TForm9Texts;

// The values fill the struct by position, so their order must stay that of its members: label1,
// button1, label2, text1, text2.
Texts Shown(const TForm9& form) {
    return {U8(form.Label1->Text()), U8(form.Button1->Text()), U8(form.Label2->Text()),
            U8(form.Text1->Text()), U8(form.Text2->Text())};
}

// What never changes, whatever the language.
void ExpectFixedTexts(const TForm9& form) {
    EXPECT_EQ(form.btnEn->Text(), u"en");
    EXPECT_EQ(form.btnDe->Text(), u"de");
    EXPECT_EQ(form.btnFr->Text(), u"fr");
    // ZN is also the code that reaches the Chinese list, as the manual lookup test shows; a system
    // language of zh does not match it.
    EXPECT_EQ(form.btnZn->Text(), u"zn");
    EXPECT_EQ(form.Caption(), u"Form9");
}

struct StartCase {
    const char* name;
    // An empty string is a different case from nullopt: there the service exists and answers with
    // no language.
    std::optional<std::u16string> locale;  // nullopt: the platform has no locale service
    const Texts* shown;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class Form9StartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(Form9StartTest, StartsInTheSystemLanguageWhereTheDictionaryHasIt) {
    const auto& c = GetParam();
    // A null service stands for a platform without one. The form then has no language to select
    // and keeps the texts stored in its description, which are German.
    TScopedLocaleService locale(c.locale ? std::make_unique<TFixedLocale>(*c.locale) : nullptr);
    TForm9 form(Form9CompiledImage());
    EXPECT_EQ(Shown(form), *c.shown);
    ExpectFixedTexts(form);
}

// A system language without a list gives the English originals: ja has none, and neither has zh,
// although the window does offer Chinese. Only the last row keeps the stored German without asking
// for it.
const StartCase kStartCases[] = {
    {"German", u"de", &kGerman},
    {"French", u"fr", &kFrench},
    {"ChineseSystemIsNotInTheDictionary", u"zh", &kEnglish},
    {"Japanese", u"ja", &kEnglish},
    {"English", u"en", &kEnglish},
    {"EmptyCodeFromABrokenService", u"", &kEnglish},
    {"NoLocaleServiceKeepsTheStoredGerman", std::nullopt, &kGerman},
};

// The names become part of the test names, so they must be unique, not empty, and made of ASCII
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Locales, Form9StartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The language code and the texts are checked separately because they can disagree: under
// LANG=zh_CN.UTF-8 Lang1 holds zh while the window shows English.
struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* lang;  // Lang1.Lang after start-up
    const Texts* shown;

    friend void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }
};

class Form9EnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

// The whole road from the environment, as glibc's gettext reads it, to the window's texts.
TEST_P(Form9EnvironmentTest, StartsInTheFirstOfTheUsersLanguagesThatTheWindowHas) {
    const auto& env = GetParam().environment;
    // The row's map stands in for the process environment, so the result does not depend on the
    // LANG or LANGUAGE of the machine that runs the test.
    TScopedLocaleService locale(std::make_unique<TEnvironmentLocaleService>(LookupIn(env)));
    TForm9 form(Form9CompiledImage());
    EXPECT_EQ(U8(form.Lang1->Lang()), GetParam().lang);
    EXPECT_EQ(Shown(form), *GetParam().shown);
}

// LANGUAGE is a list tried from left to right: in xx:fr the window has no xx, so fr is taken. It
// counts only when a locale other than C is set, so LANGUAGE=fr alone gives English, as does
// LC_ALL=C with LANGUAGE=de, while C.UTF-8 lets de through. With zh:fr the walk goes on to French,
// but zh with nothing after it stays the language.
const EnvironmentCase kEnvironmentCases[] = {
    {"LanguageListWalksToFrench", {{"LANGUAGE", "xx:fr"}, {"LANG", "en_US.UTF-8"}}, "fr", &kFrench},
    {"LanguageListBeforeTheLocale",
     {{"LANGUAGE", "es:de"}, {"LANG", "es_ES.UTF-8"}},
     "de",
     &kGerman},
    {"CUtf8IsNotTheCLocale", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "de", &kGerman},
    {"ZnIsNoLanguageName", {{"LANGUAGE", "zn"}, {"LANG", "en_US.UTF-8"}}, "en", &kEnglish},
    {"ZnLocaleIsNoLanguageName", {{"LANG", "zn_CN.UTF-8"}}, "en", &kEnglish},
    {"EnglishFirst", {{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, "en", &kEnglish},
    {"ChineseThenFrench", {{"LANGUAGE", "zh:fr"}, {"LANG", "zh_CN.UTF-8"}}, "fr", &kFrench},
    {"LanguageWithoutALocale", {{"LANGUAGE", "fr"}}, "en", &kEnglish},
    {"ChineseSystem", {{"LANG", "zh_CN.UTF-8"}}, "zh", &kEnglish},
    {"CLocaleIgnoresLanguage", {{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, "en", &kEnglish},
    {"GermanSystem", {{"LANG", "de_DE.UTF-8"}}, "de", &kGerman},
};

INSTANTIATE_TEST_SUITE_P(Environments, Form9EnvironmentTest, ::testing::ValuesIn(kEnvironmentCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ClickCase {
    const char* name;
    std::u16string locale;
    std::vector<const char*> clicks;  // button names
    const Texts* shown;

    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

// Gives nullptr both for an unknown name and for a component that is no button. The form keeps
// ownership of the result.
TButton* ButtonNamed(TForm9& form, std::string_view name) {
    return dynamic_cast<TButton*>(form.FindComponent(name));
}

class Form9ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Form9ClickTest, ButtonsSwitchEveryText) {
    const auto& c = GetParam();
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(c.locale));
    TForm9 form(Form9CompiledImage());
    for (const char* name : c.clicks) {
        TButton* button = ButtonNamed(form, name);
        ASSERT_NE(button, nullptr) << name;
        // Button1 is the one button without a handler. Any other that lost its handler would fail
        // here by name instead of later as a wrong text. The string_view compares characters,
        // where two const char* would compare addresses.
        ASSERT_TRUE(button->OnClick || std::string_view(name) == "Button1") << name;
        button->Click();
        // Checked after each click, not just at the end, so a text that is changed by one switch
        // and put back by the next is still caught.
        EXPECT_EQ(form.Text2->Text(), u"This text can't be translated") << "after " << name;
        ExpectFixedTexts(form);
    }
    EXPECT_EQ(Shown(form), *c.shown);
}

// List entries are keyed by the English original, so a switch has to start from it. In DeThenFr
// the button goes from Close to Schließen, and must be Close again before the French entry can
// match; FrTwice asks the same of a language that follows itself.
const ClickCase kClickCases[] = {
    {"En", u"de", {"btnEn"}, &kEnglish},
    {"De", u"en", {"btnDe"}, &kGerman},
    {"Fr", u"en", {"btnFr"}, &kFrench},
    {"Zn", u"en", {"btnZn"}, &kChinese},
    {"DeThenFrLeavesNoGerman", u"en", {"btnDe", "btnFr"}, &kFrench},
    {"FrTwice", u"en", {"btnFr", "btnFr"}, &kFrench},
    {"ZnThenEn", u"en", {"btnZn", "btnEn"}, &kEnglish},
    {"FromGermanStartToChinese", u"de", {"btnZn"}, &kChinese},
    {"ChineseSystemReachesChineseByButton", u"zh", {"btnZn"}, &kChinese},
    {"EveryLanguageAndBack", u"fr", {"btnZn", "btnDe", "btnFr", "btnEn", "btnDe"}, &kGerman},
    {"CloseChangesNothing", u"fr", {"Button1"}, &kFrench},
};

INSTANTIATE_TEST_SUITE_P(Sequences, Form9ClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The shipped description with `entries` as the whole "de" list of Lang1's dictionary.
std::string DescriptionWithGerman(const std::u16string& entries) {
    std::string text(Form9Description());
    const size_t from = text.find("\"ResourcesBin\": [");
    // The search starts at the key, and Base64 has no closing bracket in its alphabet, so the
    // first one found ends this array.
    const size_t to = text.find(']', from);
    const auto block = WriteDictionaryBlock({u"", {{u"de", entries}}});
    // Both brackets are replaced along with what they hold: with from at 100 and to at 180, that
    // is 81 characters. If the key is not spelled exactly as above, from is npos and replace
    // throws std::out_of_range. The new block has a German list and no other, so btnEn can only
    // lead back to the originals.
    text.replace(from, to + 1 - from, "\"ResourcesBin\": [\"" + EncodeBase64(block) + "\"]");
    return text;
}

struct RouteCase {
    const char* name;
    std::u16string entries;  // the "de" list
    std::vector<const char*> clicks;
    const char* button1;  // the marked "Close" (automatic route)
    const char* manual;   // sTextManualF("Close") (manual route)

    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

class Form9RouteTest : public ::testing::TestWithParam<RouteCase> {};

// Both routes decide by the same entry: the first whose original part matches.
TEST_P(Form9RouteTest, BothRoutesFollowTheFirstMatchingEntry) {
    const auto& c = GetParam();
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"en"));
    // Made from JSON text, since the dictionary is exchanged in the text before the form reads it.
    TForm9 form(TJsonDescription(DescriptionWithGerman(c.entries), "Form9.json"));
    for (const char* name : c.clicks) {
        ButtonNamed(form, name)->Click();
    }
    // Button1 got its text from the switch itself, while sTextManualF looks the word up now; each
    // row expects the same answer from both.
    EXPECT_EQ(U8(form.Button1->Text()), c.button1);
    EXPECT_EQ(U8(form.sTextManualF(u"Close")), c.manual);
}

// An entry is split at its first equals sign, so Close=a=b turns Close into a=b. Close= matches
// but has no translation: the original stays, and the later Close=Zu is not tried. =Foo has an
// empty original and is passed over in both directions, so on the way back Foo becomes Close and
// not an empty text.
const RouteCase kRouteCases[] = {
    {"UnfinishedFirstEntry", u"Close=\r\nClose=Zu\r\n", {"btnDe"}, "Close", "Close"},
    {"UnfinishedFirstEntryAndBack",
     u"Close=\r\nClose=Zu\r\n",
     {"btnDe", "btnEn"},
     "Close",
     "Close"},
    {"EmptyOriginalMatchesNothing", u"=Foo\r\nClose=Foo\r\n", {"btnDe"}, "Foo", "Foo"},
    {"EmptyOriginalMatchesNothingOnTheWayBack",
     u"=Foo\r\nClose=Foo\r\n",
     {"btnDe", "btnEn"},
     "Close",
     "Close"},
    {"OriginalEndsAtTheFirstEquals", u"Close=a=b\r\n", {"btnDe"}, "a=b", "a=b"},
};

INSTANTIATE_TEST_SUITE_P(Dictionaries, Form9RouteTest, ::testing::ValuesIn(kRouteCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct TwoWindowsCase {
    const char* name;
    bool releaseFirst;                // which of the two German windows goes
    std::vector<const char*> clicks;  // then, on the one left
    const Texts* shown;

    friend void PrintTo(const TwoWindowsCase& c, std::ostream* os) { *os << c.name; }
};

class Form9TwoWindowsTest : public ::testing::TestWithParam<TwoWindowsCase> {};

// The language in force is shared by all windows; when its window goes, the texts that remain
// are restored through it first, so the next switch starts from the originals.
TEST_P(Form9TwoWindowsTest, TheWindowLeftSwitchesCleanly) {
    const auto& c = GetParam();
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    auto first = std::make_unique<TForm9>(Form9CompiledImage());
    auto second = std::make_unique<TForm9>(Form9CompiledImage());
    // Looked at after the second window has started, to show that its start did not disturb the
    // texts of the first.
    ASSERT_EQ(Shown(*first), kGerman);
    (c.releaseFirst ? first : second).reset();
    // The second window's list is the one in force: it goes only with the second window.
    EXPECT_EQ(TTranslationState::Current().IndexInForce() == nullptr, !c.releaseFirst);
    // reset() left one pointer null, so this picks the window that survived.
    TForm9& left = first ? *first : *second;
    for (const char* name : c.clicks) {
        ButtonNamed(left, name)->Click();
    }
    EXPECT_EQ(Shown(left), *c.shown);
}

// Both orders are needed: releasing the second window takes the list in force with it, releasing
// the first leaves that list working for the other window.
const TwoWindowsCase kTwoWindowsCases[] = {
    {"SecondGoesThenEn", false, {"btnEn"}, &kEnglish},
    {"SecondGoesThenFr", false, {"btnFr"}, &kFrench},
    {"FirstGoesThenEn", true, {"btnEn"}, &kEnglish},
    {"FirstGoesThenZn", true, {"btnZn"}, &kChinese},
};

INSTANTIATE_TEST_SUITE_P(Sequences, Form9TwoWindowsTest, ::testing::ValuesIn(kTwoWindowsCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Form9Test, ManualLookupFallsBackToTheOriginal) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    TForm9 form(Form9CompiledImage());
    EXPECT_EQ(U8(form.sTextManualF(u"Close")), "Schließen");
    // The lookup tells upper from lower case: close is not Close, so it comes back unchanged, like
    // a text with no entry.
    EXPECT_EQ(form.sTextManualF(u"close"), u"close");
    EXPECT_EQ(form.sTextManualF(u"This text can't be translated"),
              u"This text can't be translated");
    // The manual route reads the current language's list, whatever the language in force.
    form.Lang1->SetLang(u"ZN");
    EXPECT_EQ(U8(form.sTextManualF(u"Close")), "最重要");
    // There is no list for es, so even a word that the other lists translate comes back as it is.
    form.Lang1->SetLang(u"es");
    EXPECT_EQ(form.sTextManualF(u"Close"), u"Close");
}

TEST(Form9Test, BothRoutesReadANewDictionaryAlsoAfterReadingTheOldOne) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    TForm9 form(Form9CompiledImage());
    // The old dictionary is read once on purpose: anything remembered from it would show up in the
    // lookups after the exchange.
    ASSERT_EQ(U8(form.sTextManualF(u"This text is translated manual")),
              "Dieser Text wird manuell übersetzt");
    SetResourcesBin(
        *form.Lang1,
        WriteDictionaryBlock(
            {u"", {{u"de", u"Close=Zu\r\nThis text is translated manual=Von Hand\r\n"}}}));
    // The window follows the new dictionary without a click: Schließen becomes Zu. Label1 has no
    // entry in the new list, so it returns to its original and does not keep the old German.
    EXPECT_EQ(form.Button1->Text(), u"Zu");
    EXPECT_EQ(form.Label1->Text(), u"This text will be translated");
    EXPECT_EQ(form.sTextManualF(u"This text is translated manual"), u"Von Hand");
    EXPECT_EQ(form.sTextManualF(u"Switch Language"), u"Switch Language");
}

TEST(Form9Test, LayoutIsTheStoredOne) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"en"));
    TForm9 form(Form9CompiledImage());
    EXPECT_EQ(form.Name(), "Form9");
    EXPECT_EQ(form.ClientWidth(), 302);
    EXPECT_EQ(form.ClientHeight(), 236);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
    EXPECT_EQ(form.FormFactor(), (TFormFactor{320, 480, {"Desktop", "iPhone", "iPad"}}));

    struct Expected {
        const char* name;
        const char* className;
        TBounds bounds;
        int tabOrder;
    };
    // The rows are in the order of the form's component list, which the loop relies on. A tab
    // order of -1 marks a control that takes no part in tabbing. Lang1 is no TControl, so its
    // empty bounds and its -1 are placeholders that are not compared.
    const Expected expected[] = {
        {"Label1", "TLabel", {8, 72, 249, 17}, -1},
        {"btnEn", "TButton", {8, 192, 41, 22}, 6},
        {"btnDe", "TButton", {56, 192, 41, 22}, 5},
        {"btnFr", "TButton", {104, 192, 41, 22}, 4},
        {"Text1", "TText", {8, 104, 249, 25}, -1},
        {"Button1", "TButton", {8, 32, 80, 22}, 8},
        {"Label2", "TLabel", {8, 168, 249, 17}, -1},
        {"btnZn", "TButton", {152, 192, 41, 22}, 3},
        {"Lang1", "TLang", {}, -1},
        {"Text2", "TText", {8, 128, 249, 25}, -1},
    };
    // Fatal on a mismatch, because the loop below indexes the component list by the length of the
    // table.
    ASSERT_EQ(form.Components().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TComponent& component = *form.Components()[i];
        EXPECT_EQ(component.Name(), expected[i].name);
        EXPECT_EQ(component.ClassName(), expected[i].className);
        if (const auto* control = dynamic_cast<const TControl*>(&component)) {
            EXPECT_EQ(control->Bounds(), expected[i].bounds) << expected[i].name;
            EXPECT_EQ(control->TabOrder(), expected[i].tabOrder) << expected[i].name;
        }
    }
    // The form's named members must point at the very objects in its component list, not at equal
    // ones.
    EXPECT_EQ(form.Components()[0].get(), form.Label1);
    EXPECT_EQ(form.Components()[8].get(), form.Lang1);
    EXPECT_TRUE(form.Label1->AutoTranslate());
    EXPECT_TRUE(form.Button1->AutoTranslate());
    EXPECT_FALSE(form.btnEn->AutoTranslate());
    EXPECT_FALSE(form.Button1->OnClick);
    EXPECT_TRUE(form.Lang1->AutoSelect());
}

TEST(Form9Test, ReleasingTheWindowLeavesNoTranslationStateBehind) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    // Counting from what is registered already keeps the test independent of what ran earlier in
    // the process.
    const size_t before = TTranslationState::Current().RegisteredCount();
    {
        TForm9 form(Form9CompiledImage());
        EXPECT_NE(TTranslationState::Current().IndexInForce(), nullptr);
        // Each label and button, marked or not, is known to the translation state.
        const auto controls =
            std::count_if(form.Components().begin(), form.Components().end(),
                          [](const auto& c) { return dynamic_cast<TTextControl*>(c.get()); });
        // Without this, a form with no text controls would pass the next check by comparing
        // nothing.
        EXPECT_GT(controls, 0);
        EXPECT_EQ(TTranslationState::Current().RegisteredCount(),
                  before + static_cast<size_t>(controls));
    }
    // The form was destroyed at the brace above, so both its list and its controls must have left
    // the shared state.
    EXPECT_EQ(TTranslationState::Current().IndexInForce(), nullptr);
    EXPECT_EQ(TTranslationState::Current().RegisteredCount(), before);
}

}  // namespace
