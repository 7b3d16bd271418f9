/*
 * Shows the program's window with real Qt widgets and drives it by mouse and keyboard, then reads
 * the outcome back from the widgets rather than the components. Start builds the locale service,
 * the form and the view in that order, each resting on the one before, and TearDown lets them go
 * in reverse. Tests reach a widget by the name of its component, through the view, and compare
 * what it shows with the shared texts of the language expected. The last tests switch no language:
 * they lay out every language's texts in the widgets' own font and check glyphs and room.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>

#include "Form9Texts.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "qt/FormView.h"
#include "qt/Widgets.h"
#include "src/Form9.h"
#include "src/Form9Compiled.h"

using namespace platform::text;
using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::qt;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Texts = TForm9Texts;

// The real window on screen (offscreen platform), started in a given system language.
class Form9Window : public ::testing::Test {
protected:
    // Comes first in a test: until it has run, the form and the view are null. It waits for the
    // window to be exposed, so that events are sent to a window that is really up.
    void Start(const std::u16string& locale) {
        m_locale = std::make_unique<TScopedLocaleService>(std::make_unique<TFixedLocale>(locale));
        m_form = std::make_unique<TForm9>(Form9CompiledImage());
        m_view = std::make_unique<TFormView>(*m_form);
        m_view->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view->Window()));
    }

    void TearDown() override {
        m_view.reset();  // widgets before the components they show
        m_form.reset();
        m_locale.reset();
    }

    // The widget that shows the component `name` (widgets carry no names of their own).
    template <class W = QWidget>
    W* Widget(const char* name) const {
        const TComponent* component = m_form->FindComponent(name);
        // An unknown component, one without a widget and a widget of another class than W all end
        // as nullptr, and the check below reports them by name.
        W* widget = component == nullptr ? nullptr : qobject_cast<W*>(m_view->WidgetOf(*component));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The name of the component that `widget` shows; "" for none.
    std::string NameOf(const QWidget* widget) const {
        // The reverse of Widget: the view maps components to widgets, so each component is asked
        // in turn.
        for (const auto& component : m_form->Components()) {
            if (m_view->WidgetOf(*component) == widget) {
                return component->Name();
            }
        }
        return "";
    }

    // QTest presses and releases at the widget's centre and delivers both before it returns, so
    // the new texts can be read at once.
    void Click(const char* button) { QTest::mouseClick(Widget(button), Qt::LeftButton); }

    // What the widgets show, not what the components hold.
    Texts Shown() const {
        const auto text = [this](const char* name) {
            QWidget* widget = Widget(name);
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                return label->text().toStdString();
            }
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                return button->text().toStdString();
            }
            // What is neither a label nor a button is taken to be the widget of a TText.
            return dynamic_cast<TTextWidget*>(widget)->Text().toStdString();
        };
        return {text("Label1"), text("Button1"), text("Label2"), text("Text1"), text("Text2")};
    }

    static QString AccessibleName(QWidget* widget) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        // The marker keeps a widget without an accessible interface apart from one whose name is
        // empty.
        return iface == nullptr ? QString("<none>") : iface->text(QAccessible::Name);
    }

    // Each text widget, with the text it must show.
    std::vector<std::pair<QWidget*, QString>> TextWidgets(const Texts& t) const {
        const auto q = [](const std::string& s) { return QString::fromStdString(s); };
        // The last four captions do not come from t, as they are the same in each language.
        return {{Widget("Label1"), q(t.label1)}, {Widget("Button1"), q(t.button1)},
                {Widget("Label2"), q(t.label2)}, {Widget("Text1"), q(t.text1)},
                {Widget("Text2"), q(t.text2)},   {Widget("btnEn"), "en"},
                {Widget("btnDe"), "de"},         {Widget("btnFr"), "fr"},
                {Widget("btnZn"), "zn"}};
    }

    void ExpectFixedParts() const {
        EXPECT_EQ(Widget<QPushButton>("btnEn")->text(), "en");
        EXPECT_EQ(Widget<QPushButton>("btnDe")->text(), "de");
        EXPECT_EQ(Widget<QPushButton>("btnFr")->text(), "fr");
        EXPECT_EQ(Widget<QPushButton>("btnZn")->text(), "zn");
        EXPECT_EQ(m_view->Window()->windowTitle(), "Form9");
        EXPECT_TRUE(m_view->Window()->isVisible());
    }

    // Declared in the order they are built, so plain member destruction would also release the
    // view first and the locale service last.
    std::unique_ptr<TScopedLocaleService> m_locale;
    std::unique_ptr<TForm9> m_form;
    std::unique_ptr<TFormView> m_view;
};

struct Scenario {
    const char* name;
    std::u16string locale;
    std::vector<const char*> clicks;
    const Texts* shown;

    friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class Form9Scenario : public Form9Window, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Form9Scenario, ShowsTheTextsOfTheLanguageReached) {
    Start(GetParam().locale);
    // Widgets are made once; a switch changes their texts in place.
    const QList<QWidget*> widgets = m_view->Window()->findChildren<QWidget*>();
    for (const char* button : GetParam().clicks) {
        Click(button);
    }
    EXPECT_EQ(Shown(), *GetParam().shown);
    ExpectFixedParts();
    // Compares pointers and their order, so a widget that was replaced by an identical new one
    // would fail.
    EXPECT_EQ(m_view->Window()->findChildren<QWidget*>(), widgets);
    // Every text is exposed to screen readers with its current wording.
    for (const auto& [widget, text] : TextWidgets(*GetParam().shown)) {
        // Read after the clicks: a name fixed when the widget was made would still have the
        // wording of the start language.
        EXPECT_EQ(AccessibleName(widget), text) << NameOf(widget);
    }
}

// Fewer rows than the component tests have, as these are about the way from a click to the widget.
// Rows without clicks check the first display alone.
const Scenario kScenarios[] = {
    {"StartGerman", u"de", {}, &kGerman},
    {"StartFrench", u"fr", {}, &kFrench},
    {"StartChineseSystemIsEnglish", u"zh", {}, &kEnglish},
    {"StartEnglish", u"en", {}, &kEnglish},
    {"DeThenFr", u"en", {"btnDe", "btnFr"}, &kFrench},
    {"FrTwice", u"en", {"btnFr", "btnFr"}, &kFrench},
    {"ZnThenEn", u"de", {"btnZn", "btnEn"}, &kEnglish},
    {"Zn", u"fr", {"btnZn"}, &kChinese},
    {"CloseChangesNothing", u"de", {"Button1"}, &kGerman},
};

INSTANTIATE_TEST_SUITE_P(Languages, Form9Scenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Form9Window, HasTheStoredGeometry) {
    Start(u"en");
    EXPECT_EQ(m_view->Window()->size(), QSize(302, 236));
    EXPECT_EQ(Widget("Label1")->geometry(), QRect(8, 72, 249, 17));
    EXPECT_EQ(Widget("Button1")->geometry(), QRect(8, 32, 80, 22));
    EXPECT_EQ(Widget("Text2")->geometry(), QRect(8, 128, 249, 25));
    EXPECT_EQ(Widget("btnZn")->geometry(), QRect(152, 192, 41, 22));
}

TEST_F(Form9Window, KeyboardMovesThroughTheButtonsInTabOrderAndPressesThem) {
    Start(u"en");
    // Qt gives keyboard focus to widgets of the active window only, so the Tab walk cannot start
    // before this.
    QApplication::setActiveWindow(m_view->Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view->Window()));
    // The window opens with the focus on the first of the tab order, not the first created.
    std::vector<std::string> order;
    // Six rounds for five buttons: the sixth shows that Tab wraps round to btnZn. The stored tab
    // orders 3, 4, 5, 6 and 8 give btnZn, btnFr, btnDe, btnEn and Button1; the gap at 7 does not
    // matter. Each round notes the focus before it presses Tab, so the first entry is where the
    // window opened.
    for (int i = 0; i < 6; ++i) {
        QWidget* focused = QApplication::focusWidget();
        order.push_back(focused == nullptr ? "<none>" : NameOf(focused));
        QTest::keyClick(focused == nullptr ? m_view->Window() : focused, Qt::Key_Tab);
    }
    EXPECT_THAT(order, ElementsAre("btnZn", "btnFr", "btnDe", "btnEn", "Button1", "btnZn"));

    for (const char* name : {"Label1", "Label2", "Text1", "Text2"}) {
        EXPECT_EQ(Widget(name)->focusPolicy(), Qt::NoFocus) << name;
    }

    Widget("btnFr")->setFocus(Qt::TabFocusReason);
    // Each key is followed by another language than the one shown, so a key that did nothing would
    // leave the old texts and fail.
    QTest::keyClick(Widget("btnFr"), Qt::Key_Space);
    EXPECT_EQ(Shown(), kFrench);
    Widget("btnDe")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Widget("btnDe"), Qt::Key_Return);
    EXPECT_EQ(Shown(), kGerman);
    Widget("btnZn")->setFocus(Qt::TabFocusReason);
    // The keypad's Enter, as a keyboard sends it.
    QTest::keyClick(Widget("btnZn"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Shown(), kChinese);
    // Return with a modifier held is no press.
    Widget("btnEn")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Widget("btnEn"), Qt::Key_Return, Qt::ControlModifier);
    // Still Chinese: had Ctrl+Return counted as a press, btnEn would have made the window English.
    EXPECT_EQ(Shown(), kChinese);
}

TEST_F(Form9Window, TextObjectsAreStaticTextForScreenReaders) {
    Start(u"de");
    for (const char* name : {"Text1", "Text2"}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Widget(name));
        ASSERT_NE(iface, nullptr) << name;
        EXPECT_EQ(iface->role(), QAccessible::StaticText) << name;
    }
}

TEST_F(Form9Window, AHandlerThatThrowsIsReportedAndTheWindowGoesOn) {
    Start(u"en");
    // Replaces the button's own handler, so this click switches no language.
    m_form->btnEn->OnClick = [](TObject&) { throw std::runtime_error("the handler failed"); };
    ::testing::internal::CaptureStderr();
    Click("btnEn");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("error in an event handler: the handler failed\n"));

    QMessageBox* report = nullptr;
    // The report is a window of its own, not a child of the form's window, so it is looked for
    // among the top-level widgets. It is still visible although Click has returned, which means
    // that the report does not hold up the event that caused it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "errorReport" && widget->isVisible()) {
            report = qobject_cast<QMessageBox*>(widget);
        }
    }
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->text(), "the handler failed");
    report->close();

    // Another button still has its own handler; that it works shows the exception did not stop
    // event handling.
    Click("btnFr");
    EXPECT_EQ(Shown(), kFrench);
    EXPECT_TRUE(m_view->Window()->isVisible());
}

const Texts* const kAllLanguages[] = {&kEnglish, &kGerman, &kFrench, &kChinese};

// `text` laid out on one line in `font`, with whatever fallback fonts it takes.
struct LaidOut {
    QSizeF size;
    QList<QGlyphRun> runs;
};

// No line width is set, so the text is not wrapped and the natural width is that of the whole
// text. There is one glyph run for each stretch in one font, so fallback fonts appear as runs of
// their own.
LaidOut Layout(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return {QSizeF(line.naturalTextWidth(), line.height()), layout.glyphRuns()};
}

TEST_F(Form9Window, EveryCharacterOfEveryLanguageHasAGlyph) {
    Start(u"en");
    for (const Texts* texts : kAllLanguages) {
        for (const auto& [widget, text] : TextWidgets(*texts)) {
            // The view must leave the fonts of its widgets alone, or texts would be measured in
            // another font than the window's.
            EXPECT_EQ(widget->font(), m_view->Window()->font());
            for (const QGlyphRun& run : Layout(text, widget->font()).runs) {
                for (const quint32 glyph : run.glyphIndexes()) {
                    // Glyph index 0 is the font's missing-glyph box: the character was found
                    // neither in the font nor in a fallback.
                    EXPECT_NE(glyph, 0u) << text.toStdString() << " has a character without a "
                                         << "glyph in " << run.rawFont().familyName().toStdString();
                }
            }
        }
    }
}

TEST_F(Form9Window, EveryTextOfEveryLanguageFitsItsControl) {
    Start(u"en");
    for (const Texts* texts : kAllLanguages) {
        for (const auto& [widget, text] : TextWidgets(*texts)) {
            QRect room = widget->contentsRect();
            // A button's frame takes up part of its rectangle, so the style is asked for the area
            // left for the label. The option carries the text being measured, not the one now on
            // the button.
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text;
                room =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            }
            const QSizeF needed = Layout(text, widget->font()).size;
            // An exact fit passes. Both sides are in the widget's logical pixels.
            EXPECT_LE(needed.width(), room.width())
                << text.toStdString() << " in " << NameOf(widget);
            EXPECT_LE(needed.height(), room.height())
                << text.toStdString() << " in " << NameOf(widget);
        }
    }
}

}  // namespace
