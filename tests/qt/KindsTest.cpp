// What every control kind that shows a text does, shipped or added (CheckBoxKind.h): one row per
// kind. Its text follows a switch of language, and a screen reader reads it with the role of the
// kind and the language the text is written in; a language written right to left mirrors it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <functional>

#include "CheckBoxKind.h"
#include "DictionaryOf.h"
#include "forms/AnyForm.h"
#include "forms/Button.h"
#include "forms/ComponentClasses.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"
#include "qt/FormView.h"

using namespace platform::forms;
using namespace platform::qt;

namespace {

struct TKindCase {
    const char* kind;
    QAccessible::Role role;
    // Whether the kind's text follows the dictionary by itself (a text control, marked); the
    // others' texts are their window's code's to translate.
    bool marked;

    friend void PrintTo(const TKindCase& c, std::ostream* os) { *os << c.kind; }
};

const TKindCase kKinds[] = {
    {TLabel::kClassName, QAccessible::StaticText, true},
    {TButton::kClassName, QAccessible::Button, true},
    {TText::kClassName, QAccessible::StaticText, false},
    {TCheckBox::kClassName, QAccessible::CheckBox, true},
};

const std::u16string kHebrewHello = u"\u05E9\u05DC\u05D5\u05DD";

void SetShownText(TComponent& component, const std::u16string& text) {
    if (auto* control = dynamic_cast<TTextControl*>(&component)) {
        control->SetText(text);
    } else {
        static_cast<TText&>(component).SetText(text);
    }
}

class KindsTest : public ::testing::TestWithParam<TKindCase> {
protected:
    static void SetUpTestSuite() { AddCheckBoxKind(); }

    void SetUp() override {
        const TComponentClasses& classes = TComponentClasses::Current();
        const auto found = classes.Find(GetParam().kind);
        ASSERT_TRUE(found.has_value()) << GetParam().kind << " is in no registry";
        std::unique_ptr<TComponent> control = classes.Classes()[*found].Create();
        m_control = control.get();
        auto& placed = static_cast<TControl&>(*control);
        placed.SetPosition(kLeft, 10);
        placed.SetSize(kWidth, 24);
        SetShownText(*control, u"Hello");
        auto lang = std::make_unique<TLang>();
        lang->SetAutoSelect(false);
        lang->SetDictionary(
            DictionaryOf({u"", {{u"de", u"Hello=Hallo\r\n"}, {u"he", u"Hello=" + kHebrewHello}}}));
        m_lang = lang.get();
        std::vector<std::unique_ptr<TComponent>> components;
        components.push_back(std::move(control));
        components.push_back(std::move(lang));
        const std::vector<const TFieldBinding*> fields(components.size(), nullptr);
        m_form.Adopt("Kinds", {u"Kinds", 0, 0, kWindowWidth, 60, {}, {}}, std::move(components),
                     fields);
        m_form.FinishLoading();
        m_view = std::make_unique<TFormView>(m_form);
        m_view->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view->Window()));
    }
    void TearDown() override { m_view.reset(); }

    // Switches as a window's code does: the language, then its own texts.
    void Switch(const std::u16string& code, const std::u16string& translated) {
        m_lang->SetLang(code);
        if (!GetParam().marked) {
            SetShownText(*m_control, translated);
        }
        QCoreApplication::processEvents();
    }

    // What a screen reader is told: the name, and the language of the text.
    std::pair<QString, QString> ReadOut() const {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(Widget());
        if (told == nullptr || told->textInterface() == nullptr) {
            return {};
        }
        int start = 0;
        int end = 0;
        return {told->text(QAccessible::Name), told->textInterface()->attributes(0, &start, &end)};
    }
    QWidget* Widget() const { return m_view->WidgetOf(*m_control); }

    static constexpr int kLeft = 10;
    static constexpr int kWidth = 120;
    static constexpr int kWindowWidth = 200;
    TAnyForm m_form;
    TComponent* m_control{nullptr};
    TLang* m_lang{nullptr};
    std::unique_ptr<TFormView> m_view;
};

TEST_P(KindsTest, ItsTextFollowsEverySwitchAndIsReadInItsLanguageAndDirection) {
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(Widget());
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), GetParam().role);
    using Told = std::pair<QString, QString>;
    EXPECT_EQ(ReadOut(), Told("Hello", "language:en;"));

    Switch(u"de", u"Hallo");
    EXPECT_EQ(ReadOut(), Told("Hallo", "language:de;"));
    EXPECT_EQ(Widget()->layoutDirection(), Qt::LeftToRight);

    Switch(u"he", kHebrewHello);
    EXPECT_EQ(ReadOut(), Told(QString::fromStdU16String(kHebrewHello), "language:he;"));
    EXPECT_EQ(Widget()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(Widget()->x(), kWindowWidth - kLeft - kWidth);  // mirrored

    Switch(u"en", u"Hello");
    EXPECT_EQ(ReadOut(), Told("Hello", "language:en;"));
    EXPECT_EQ(Widget()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(Widget()->x(), kLeft);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindsTest, ::testing::ValuesIn(kKinds),
                         [](const auto& row) { return std::string(row.param.kind); });

}  // namespace
