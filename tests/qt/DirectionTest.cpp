// A language written right to left lays the window out mirrored while it is in force: each
// control at the same distance from the right edge as it had from the left, its text aligned
// to the right; and back when a language written left to right comes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <memory>
#include <vector>

#include "DictionaryOf.h"
#include "forms/AnyForm.h"
#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"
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
        // A text object and a button, wide enough that their texts' sides tell the alignment.
        auto text = std::make_unique<TText>();
        text->SetText(u"Hello");
        text->SetPosition(0, 40);
        text->SetSize(90, 20);
        m_text = text.get();
        components.push_back(std::move(text));
        auto button = std::make_unique<TButton>();
        button->SetText(u"Hi");
        button->SetPosition(0, 0);
        button->SetSize(60, 10);
        m_button = button.get();
        components.push_back(std::move(button));
        auto lang = std::make_unique<TLang>();
        lang->SetAutoSelect(false);
        lang->SetDictionary(DictionaryOf({u"",
                                          {{u"de", u"Hello=Hallo\r\n"},
                                           {u"he", u"Hello=\u05E9\u05DC\u05D5\u05DD\r\n"},
                                           {u"ar", u"Hello=\u0645\u0631\u062D\u0628\u0627\r\n"}}}));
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

    // Where each text is drawn, read from the window's pixels: the gap between its ink and the
    // left and the right edge of its control, in the order label, label, label, text object,
    // button.
    struct TInk {
        int x;      // the control's place in the window
        int left;   // gap to the left edge
        int right;  // gap to the right edge
        // The same gaps as a screen reader's characters tell them (their rectangles' union).
        int toldLeft;
        int toldRight;
    };
    std::vector<TInk> Inks() const {
        std::vector<const TComponent*> shown(m_labels.begin(), m_labels.end());
        shown.push_back(m_text);
        shown.push_back(m_button);
        const QImage image = m_view->Window()->grab().toImage();
        std::vector<TInk> inks;
        for (const TComponent* component : shown) {
            const QRect box = m_view->WidgetOf(*component)->geometry();
            // The text is dark on a light face; a button's frame and shading are lighter, and its
            // outermost rows are its frame.
            int first = box.right() + 1;
            int last = box.left() - 1;
            for (int y = box.top() + 2; y < box.bottom() - 1; ++y) {
                for (int x = box.left() + 2; x <= box.right() - 2; ++x) {
                    if (qGray(image.pixel(x, y)) < 96) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
                }
            }
            QAccessibleInterface* told =
                QAccessible::queryAccessibleInterface(m_view->WidgetOf(*component));
            QRect characters;
            for (int i = 0; i < told->textInterface()->characterCount(); ++i) {
                characters |= told->textInterface()->characterRect(i);
            }
            characters.moveTopLeft(m_view->Window()->mapFromGlobal(characters.topLeft()));
            inks.push_back({box.x(), first - box.left(), box.right() - last,
                            characters.left() - box.left(), box.right() - characters.right()});
        }
        return inks;
    }

    static constexpr TBounds kBounds[] = {{10, 10, 80, 20}, {100, 40, 50, 20}, {0, 70, 200, 20}};
    const std::vector<QRect> kLeftToRight{{10, 10, 80, 20}, {100, 40, 50, 20}, {0, 70, 200, 20}};
    // x' = width - x - w
    const std::vector<QRect> kRightToLeft{{110, 10, 80, 20}, {50, 40, 50, 20}, {0, 70, 200, 20}};

    TScopedLocaleService m_noLocale{nullptr};
    TAnyForm m_form;
    std::vector<TLabel*> m_labels;
    TText* m_text{nullptr};
    TButton* m_button{nullptr};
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

// Every text starts at the side its window's direction starts from, as a person sees it in the
// pixels: labels and text objects at the left of their boxes left to right, at the right right
// to left, under a language's direction and under the application's (Qt's -reverse) alike; a
// button's caption centred either way.
TEST_F(DirectionTest, EveryTextStartsAtTheSideOfItsWindowsDirection) {
    struct TCase {
        const char* name;
        Qt::LayoutDirection application;
        const char16_t* language;
        bool rightToLeft;
    };
    const TCase cases[] = {
        {"en", Qt::LeftToRight, u"en", false},
        {"he", Qt::LeftToRight, u"he", true},
        {"he, then de", Qt::LeftToRight, u"de", false},
        {"ar", Qt::LeftToRight, u"ar", true},
        {"-reverse, en", Qt::RightToLeft, u"en", true},
        {"-reverse, he", Qt::RightToLeft, u"he", true},
        {"-reverse, de", Qt::RightToLeft, u"de", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The application's direction as Qt's -reverse sets it: before the window is made.
        m_view.reset();
        QApplication::setLayoutDirection(c.application);
        m_view = std::make_unique<TFormView>(m_form);
        m_view->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view->Window()));
        m_lang->SetLang(u"he");
        m_lang->SetLang(c.language);
        QApplication::processEvents();
        const std::vector<TInk> inks = Inks();
        ASSERT_EQ(inks.size(), 5U);
        for (size_t i = 0; i + 1 < inks.size(); ++i) {
            SCOPED_TRACE(i);
            const TInk& ink = inks[i];
            ASSERT_GE(ink.left, 0);
            ASSERT_GE(ink.right, 0);
            if (c.rightToLeft) {
                EXPECT_LE(ink.right, 3);
                EXPECT_GT(ink.left, ink.right);
            } else {
                EXPECT_LE(ink.left, 3);
                EXPECT_GT(ink.right, ink.left);
            }
        }
        for (const TInk& ink : inks) {
            // What a screen reader is told is where the pixels are, to a glyph's side bearing and
            // the faint edge of its antialiasing.
            EXPECT_NEAR(ink.toldLeft, ink.left, 3);
            EXPECT_NEAR(ink.toldRight, ink.right, 3);
        }
        EXPECT_EQ(inks[3].x, c.rightToLeft ? 110 : 0);  // the text object's box, mirrored
        EXPECT_EQ(inks[4].x, c.rightToLeft ? 140 : 0);  // the button's
        EXPECT_LE(std::abs(inks[4].left - inks[4].right), 2);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// A screen reader walks the window's controls as a person reads them, top to bottom and along a
// line from the side the direction starts from, not in the order the description made them;
// the same under a right-to-left language, which mirrors the places and the reading alike.
TEST_F(DirectionTest, AScreenReaderWalksTheControlsInReadingOrder) {
    const auto walked = [&] {
        std::vector<QWidget*> order;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_view->Window());
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            EXPECT_EQ(window->indexOfChild(child), i);
            order.push_back(static_cast<QWidget*>(child->object()));
        }
        EXPECT_EQ(window->child(window->childCount()), nullptr);
        return order;
    };
    // Made in the order label, label, label, text object, button.
    const std::vector<QWidget*> reading{m_view->WidgetOf(*m_button), m_view->WidgetOf(*m_labels[0]),
                                        m_view->WidgetOf(*m_text), m_view->WidgetOf(*m_labels[1]),
                                        m_view->WidgetOf(*m_labels[2])};
    EXPECT_EQ(walked(), reading);
    m_lang->SetLang(u"he");
    EXPECT_EQ(walked(), reading);
    // A control the window gains is read in its place, and one it loses no more.
    auto* late = new QLabel(QStringLiteral("late"), m_view->Window());
    late->setGeometry(0, 95, 10, 5);
    EXPECT_EQ(walked().back(), late);
    delete late;
    EXPECT_EQ(walked(), reading);
}

// A code the dictionary does not hold changes nothing, the direction included.
TEST_F(DirectionTest, ALanguageTheDictionaryLacksChangesNothing) {
    m_lang->SetLang(u"he");
    m_lang->SetLang(u"fa");
    EXPECT_EQ(Places(), kRightToLeft);
    m_lang->SetLang(u"en");
    m_lang->SetLang(u"fa");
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
    EXPECT_EQ(attributes(0), "language:en; 0-5");  // "Hello", no language in force
    m_lang->SetLang(u"he");
    EXPECT_EQ(label->text(QAccessible::Name).size(), 4);
    EXPECT_EQ(attributes(0), "language:he; 0-4");
    EXPECT_EQ(attributes(4), "language:he; 0-4");
    EXPECT_EQ(attributes(5), " -1--1");
    EXPECT_EQ(attributes(-1), " -1--1");
}

}  // namespace
