/*
 * Builds TForm9 under a chosen locale service and checks its texts, its stored layout and the
 * shared translation state it leaves behind. The language is picked while the form is constructed,
 * so each test installs the service before it creates the form; being declared first, the service
 * also outlives the form. Start and click cases are table rows that end in a comparison of five
 * texts with the set expected for one language. Texts that must stay the same are checked
 * separately, after each click too.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Form9Texts.h"
#include "Main.h"
#include "TestSupport.h"

namespace {

using Texts = TForm9Texts;

// The five values are matched by position, so their order must be that of the members of
// TForm9Texts.
Texts Shown(const TForm9& form) {
    return {U8(form.Label1->Text()), U8(form.Button1->Text()), U8(form.Label2->Text()),
            U8(form.Text1->Text()), U8(form.Text2->Text())};
}

// What never changes, whatever the language.
void ExpectFixedTexts(const TForm9& form) {
    // These captions are not among the five texts of Shown, so a switch that translated a language
    // button would go unnoticed without this check.
    EXPECT_EQ(form.btnEn->Text(), u"en");
    EXPECT_EQ(form.btnDe->Text(), u"de");
    EXPECT_EQ(form.btnFr->Text(), u"fr");
    EXPECT_EQ(form.btnZn->Text(), u"zn");
    EXPECT_EQ(form.Caption(), u"Form9");
}

struct StartCase {
    const char* name;
    // No service and an empty code are different cases: without a service the form keeps its
    // stored German texts, while a service that answers with an empty code leads to English.
    std::optional<std::u16string> locale;  // nullopt: the platform has no locale service
    const Texts* shown;

    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class Form9StartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(Form9StartTest, StartsInTheSystemLanguageWhereTheDictionaryHasIt) {
    const auto& c = GetParam();
    ScopedLocaleService locale(c.locale ? std::make_unique<TFixedLocale>(*c.locale) : nullptr);
    TForm9 form;
    EXPECT_EQ(Shown(form), *c.shown);
    ExpectFixedTexts(form);
}

// A "zh" system starts in English although Chinese texts exist; the click cases below reach them
// through btnZn from that same start.
const StartCase kStartCases[] = {
    {"German", u"de", &kGerman},
    {"French", u"fr", &kFrench},
    {"ChineseSystemIsNotInTheDictionary", u"zh", &kEnglish},
    {"Japanese", u"ja", &kEnglish},
    {"English", u"en", &kEnglish},
    {"EmptyCodeFromABrokenService", u"", &kEnglish},
    {"NoLocaleServiceKeepsTheStoredGerman", std::nullopt, &kGerman},
};

INSTANTIATE_TEST_SUITE_P(Locales, Form9StartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    std::u16string locale;
    // Clicked in order on one form, so each switch starts from the texts the one before it left.
    std::vector<const char*> clicks;  // button names
    const Texts* shown;

    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

TButton* ButtonNamed(TForm9& form, std::string_view name) {
    // Gives null both for a name that is not found and for a component that is not a button; the
    // caller must check before clicking.
    return dynamic_cast<TButton*>(form.FindComponent(name));
}

class Form9ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Form9ClickTest, ButtonsSwitchEveryText) {
    const auto& c = GetParam();
    ScopedLocaleService locale(std::make_unique<TFixedLocale>(c.locale));
    TForm9 form;
    for (const char* name : c.clicks) {
        TButton* button = ButtonNamed(form, name);
        ASSERT_NE(button, nullptr) << name;
        // A button without a handler would make the click do nothing and could let a row pass
        // unnoticed. Button1 is exempt because it has no handler in this form.
        ASSERT_TRUE(button->OnClick || std::string_view(name) == "Button1") << name;
        button->Click();
        // Checked inside the loop because `shown` describes the texts after the last click and
        // says nothing of the languages passed on the way.
        EXPECT_EQ(form.Text2->Text(), u"This text can't be translated") << "after " << name;
        ExpectFixedTexts(form);
    }
    EXPECT_EQ(Shown(form), *c.shown);
}

// Apart from the row that clicks Button1, the first click leads away from the starting language,
// so an ignored click shows. "FrTwice" then switches from French into French, where the texts on
// show are already translations and not originals.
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form9Test, ManualLookupFallsBackToTheOriginal) {
    ScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    TForm9 form;
    EXPECT_EQ(U8(form.sTextManualF(u"Close")), "Schließen");
    // The lookup is case-sensitive: "close" has no entry and comes back unchanged, although
    // "Close" has one.
    EXPECT_EQ(form.sTextManualF(u"close"), u"close");
    EXPECT_EQ(form.sTextManualF(u"This text can't be translated"),
              u"This text can't be translated");
    // The manual route reads the current language's list, whatever the dictionary in force.
    form.Lang1->SetLang(u"ZN");
    EXPECT_EQ(U8(form.sTextManualF(u"Close")), "最重要");
    // "Close" has no translation under this language, so the original returns. Getting the Chinese
    // text here would mean that the lookup still used the previous language.
    form.Lang1->SetLang(u"es");
    EXPECT_EQ(form.sTextManualF(u"Close"), u"Close");
}

TEST(Form9Test, LayoutIsTheStoredOne) {
    ScopedLocaleService locale(std::make_unique<TFixedLocale>(u"en"));
    TForm9 form;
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
        // For Lang1, which is not a control, the bounds and tab order in the table are
        // placeholders and are not compared.
        int tabOrder;
    };
    // The rows follow the order of Components(), since they are matched by index and not looked up
    // by name. Inserting a component shifts those after it, and the fixed indices 0 and 8 used
    // below with them.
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
    // Must stop the test on a mismatch: the loop indexes Components() by the table's size and
    // would run past the end of a shorter list.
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
    // The form's fields and its component list must refer to the same objects, so pointers are
    // compared here, not names.
    EXPECT_EQ(form.Components()[0].get(), form.Label1);
    EXPECT_EQ(form.Components()[8].get(), form.Lang1);
    EXPECT_TRUE(form.Label1->AutoTranslate());
    EXPECT_TRUE(form.Button1->AutoTranslate());
    EXPECT_FALSE(form.btnEn->AutoTranslate());
    EXPECT_FALSE(form.Button1->OnClick);
    EXPECT_TRUE(form.Lang1->AutoSelect());
}

TEST(Form9Test, ReleasingTheWindowLeavesNoTranslationStateBehind) {
    ScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    // The state is shared beyond this form, so the counts are taken relative to what was
    // registered before it existed.
    const size_t before = TTranslationState::Current().RegisteredCount();
    {
        // The inner block destroys the form before the last two checks, which look at what its
        // destruction undid: the dictionary is no longer in force and the seven registrations are
        // gone.
        TForm9 form;
        EXPECT_NE(TTranslationState::Current().Dictionary(), nullptr);
        EXPECT_EQ(TTranslationState::Current().RegisteredCount(), before + 7);
    }
    EXPECT_EQ(TTranslationState::Current().Dictionary(), nullptr);
    EXPECT_EQ(TTranslationState::Current().RegisteredCount(), before);
}

}  // namespace
