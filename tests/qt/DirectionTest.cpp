// A language written right to left lays the window out mirrored while it is in force: each
// control at the same distance from the right edge as it had from the left, its text aligned
// to the right; and back when a language written left to right comes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <memory>
#include <vector>

#include "DictionaryOf.h"
#include "forms/AnyForm.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "i18n/LocaleService.h"
#include "qt/Accessible.h"
#include "qt/FormView.h"

using namespace platform::forms;
using namespace platform::i18n;
using namespace platform::qt;

namespace {

class DirectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::unique_ptr<TComponent>> components;
        for (const TBounds& bounds : kBounds) {
            auto label = std::make_unique<TLabel>();
            label->SetText(u"Hello");
            label->SetPosition(bounds.x, bounds.y);
            label->SetSize(bounds.width, bounds.height);
            m_labels.push_back(label.get());
            components.push_back(std::move(label));
        }
        auto lang = std::make_unique<TLang>();
        lang->SetAutoSelect(false);
        lang->SetDictionary(DictionaryOf(
            {u"", {{u"de", u"Hello=Hallo\r\n"}, {u"he", u"Hello=\u05E9\u05DC\u05D5\u05DD\r\n"}}}));
        m_lang = lang.get();
        components.push_back(std::move(lang));
        const std::vector<const TFieldBinding*> fields(components.size(), nullptr);
        m_form.Adopt("Directions", {u"Directions", 0, 0, 200, 100, {}, {}}, std::move(components),
                     fields);
        m_form.FinishLoading();
        m_view = std::make_unique<TFormView>(m_form);
        m_view->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view->Window()));
    }
    void TearDown() override { m_view.reset(); }

    // Where each label's widget is, and whether its text is aligned to the right.
    std::vector<QRect> Places() const {
        std::vector<QRect> places;
        for (const TLabel* label : m_labels) {
            places.push_back(m_view->WidgetOf(*label)->geometry());
        }
        return places;
    }
    bool AlignedRight() const {
        for (const TLabel* label : m_labels) {
            const auto* widget = static_cast<const QLabel*>(m_view->WidgetOf(*label));
            if (!(QStyle::visualAlignment(widget->layoutDirection(), widget->alignment()) &
                  Qt::AlignRight)) {
                return false;
            }
        }
        return true;
    }

    static constexpr TBounds kBounds[] = {{10, 10, 80, 20}, {100, 40, 50, 20}, {0, 70, 200, 20}};
    const std::vector<QRect> kLeftToRight{{10, 10, 80, 20}, {100, 40, 50, 20}, {0, 70, 200, 20}};
    // x' = width - x - w
    const std::vector<QRect> kRightToLeft{{110, 10, 80, 20}, {50, 40, 50, 20}, {0, 70, 200, 20}};

    TScopedLocaleService m_noLocale{nullptr};
    TAnyForm m_form;
    std::vector<TLabel*> m_labels;
    TLang* m_lang{nullptr};
    std::unique_ptr<TFormView> m_view;
};

TEST_F(DirectionTest, ARightToLeftLanguageMirrorsTheWindowWhileItIsInForce) {
    EXPECT_EQ(Places(), kLeftToRight);
    m_lang->SetLang(u"he");
    EXPECT_EQ(Places(), kRightToLeft);
    EXPECT_TRUE(AlignedRight());
    EXPECT_EQ(m_view->Window()->layoutDirection(), Qt::RightToLeft);
    m_lang->SetLang(u"de");  // from one dictionary to another
    EXPECT_EQ(Places(), kLeftToRight);
    EXPECT_FALSE(AlignedRight());
    m_lang->SetLang(u"HE");
    EXPECT_EQ(Places(), kRightToLeft);
    m_lang->SetLang(u"en");  // to no dictionary at all
    EXPECT_EQ(Places(), kLeftToRight);
    EXPECT_EQ(m_view->Window()->layoutDirection(), QApplication::layoutDirection());
}

// Under Qt's -reverse (the application's direction right to left, as a user's right-to-left
// desktop may set it too) a left-to-right language leaves the window as the application has it.
TEST_F(DirectionTest, ALeftToRightLanguageLeavesTheApplicationsDirection) {
    struct TReversed {
        TReversed() { QApplication::setLayoutDirection(Qt::RightToLeft); }
        ~TReversed() { QApplication::setLayoutDirection(Qt::LeftToRight); }
    } reversed;
    m_lang->SetLang(u"he");
    m_lang->SetLang(u"de");
    EXPECT_EQ(m_view->Window()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(Places(), kRightToLeft);
    m_lang->SetLang(u"en");
    EXPECT_EQ(m_view->Window()->layoutDirection(), Qt::RightToLeft);
}

// A code the dictionary does not hold changes nothing, the direction included.
TEST_F(DirectionTest, ALanguageTheDictionaryLacksChangesNothing) {
    m_lang->SetLang(u"he");
    m_lang->SetLang(u"ar");
    EXPECT_EQ(Places(), kRightToLeft);
    m_lang->SetLang(u"en");
    m_lang->SetLang(u"ar");
    EXPECT_EQ(Places(), kLeftToRight);
}

// What assistive technology reads of a label: its text's language over the whole text, and no
// range at all for an offset past it.
TEST_F(DirectionTest, ALabelTellsTheLanguageOfItsTextOverItsWholeLength) {
    QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(m_view->WidgetOf(*m_labels[0]));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->textInterface(), nullptr);
    const auto attributes = [&](int offset) {
        int start = 7;
        int end = 7;
        const QString said = label->textInterface()->attributes(offset, &start, &end);
        return said + " " + QString::number(start) + "-" + QString::number(end);
    };
    EXPECT_EQ(attributes(0), "language:en; 0-5");  // "Hello", no dictionary in force
    m_lang->SetLang(u"he");
    EXPECT_EQ(label->text(QAccessible::Name).size(), 4);
    EXPECT_EQ(attributes(0), "language:he; 0-4");
    EXPECT_EQ(attributes(4), "language:he; 0-4");
    EXPECT_EQ(attributes(5), " -1--1");
    EXPECT_EQ(attributes(-1), " -1--1");
}

}  // namespace
