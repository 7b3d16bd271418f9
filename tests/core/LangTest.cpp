#include <gtest/gtest.h>

#include "Controls.h"
#include "Lang.h"
#include "TestSupport.h"
#include "Translation.h"

namespace {

// A small dictionary that shows where the rules differ from a plain table lookup.
std::unique_ptr<TLang> FixtureLang() {
    auto lang = std::make_unique<TLang>();
    lang->SetResourcesBin(WriteDictionaryBlock({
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
    ScopedLocaleService m_noLocale{nullptr};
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
    EXPECT_EQ(TTranslationState::Current().Dictionary(), nullptr);
}

TEST_F(LangTest, ACodeTheDictionaryLacksChangesNothingButLang) {
    auto hello = Marked(u"Hello");
    m_lang->SetLang(u"de");
    const auto* inForce = TTranslationState::Current().Dictionary();

    for (const std::u16string code : {u"es", u"EN", u"En", u""}) {
        m_lang->SetLang(code);
        EXPECT_EQ(m_lang->Lang(), code);
        EXPECT_EQ(hello->Text(), u"Hallo") << U8(code);
        EXPECT_EQ(TTranslationState::Current().Dictionary(), inForce) << U8(code);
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
    EXPECT_EQ(TTranslationState::Current().Dictionary(), nullptr);

    m_lang->Loaded();  // no locale service: the recorded code counts
    EXPECT_EQ(hello->Text(), u"Hallo");
}

TEST_F(LangTest, LoadedTakesTheLocaleServicesLanguage) {
    struct Case {
        std::u16string locale;
        bool autoSelect;
        const char16_t* text;
    };
    for (const Case& c : {Case{u"fr", true, u"Bonjour"}, Case{u"ja", true, u"Hello"},
                          Case{u"fr", false, u"Hallo"}}) {
        ScopedLocaleService locale(std::make_unique<TFixedLocale>(c.locale));
        auto lang = FixtureLang();
        auto hello = Marked(u"Hello");
        lang->SetAutoSelect(c.autoSelect);
        lang->BeginLoading();
        lang->SetLang(u"de");
        lang->Loaded();
        EXPECT_EQ(hello->Text(), c.text) << U8(c.locale) << " " << c.autoSelect;
    }
}

TEST_F(LangTest, FirstDisplayTranslatesLateControlsOnce) {
    m_lang->SetLang(u"fr");
    auto late = Marked(u"Hello");
    EXPECT_EQ(late->Text(), u"Hello");
    late->ApplyStyle();
    EXPECT_EQ(late->Text(), u"Bonjour");
    // "Hallo" is an original in the "fr" list; a second styling must not translate again.
    late->SetText(u"Hallo");
    late->ApplyStyle();
    EXPECT_EQ(late->Text(), u"Hallo");
}

TEST_F(LangTest, DestroyingTheComponentDropsItsDictionary) {
    auto hello = Marked(u"Hello");
    m_lang->SetLang(u"de");
    ASSERT_NE(TTranslationState::Current().Dictionary(), nullptr);
    m_lang.reset();
    EXPECT_EQ(TTranslationState::Current().Dictionary(), nullptr);
    hello->ApplyStyle();  // must not touch the freed lists
    EXPECT_EQ(hello->Text(), u"Hallo");
}

TEST_F(LangTest, ANewDictionaryReplacesTheOneInForceCleanly) {
    auto hello = Marked(u"Hello");
    m_lang->SetLang(u"de");
    m_lang->SetResourcesBin(WriteDictionaryBlock({u"", {{u"de", u"Hello=Moin\r\n"}}}));
    EXPECT_EQ(hello->Text(), u"Moin");
    m_lang->SetLang(u"en");
    EXPECT_EQ(hello->Text(), u"Hello");
}

}  // namespace
