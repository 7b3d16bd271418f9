// A program's two windows: the main one and a second, made when its code first shows it. Both
// follow a switch made through either window's translation component, each in its own window
// with its own title, icon and accessible tree; the second shown modally is modal over the main
// window, and a switch made inside it reaches the main window below.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "DictionaryOf.h"
#include "forms/AnyForm.h"
#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "qt/FormWindows.h"

using namespace platform::forms;
using namespace platform::qt;

namespace {

const std::u16string kHebrewHello = u"\u05E9\u05DC\u05D5\u05DD";

// The program's one dictionary, which each window's translation component carries.
platform::i18n::TDictionary ProgramDictionary() {
    return DictionaryOf({u"",
                         {{u"de", u"Hello=Hallo\r\nMore=Mehr\r\nOK=OK\r\n"},
                          {u"fr", u"Hello=Bonjour\r\nMore=Plus\r\nOK=D'accord\r\n"},
                          {u"he", u"Hello=" + kHebrewHello + u"\r\n"}}});
}

// A form of a marked label, a button giving `modalResult` and a translation component.
void Fill(TAnyForm& form, const char* name, const std::u16string& label,
          const std::u16string& button, int modalResult) {
    auto text = std::make_unique<TLabel>();
    text->SetName("Label1");
    text->SetText(label);
    text->SetPosition(10, 10);
    text->SetSize(120, 20);
    auto press = std::make_unique<TButton>();
    press->SetName("Button1");
    press->SetText(button);
    press->SetModalResult(modalResult);
    press->SetPosition(10, 40);
    press->SetSize(80, 24);
    auto lang = std::make_unique<TLang>();
    lang->SetName("Lang1");
    lang->SetAutoSelect(false);
    lang->SetDictionary(ProgramDictionary());
    std::vector<std::unique_ptr<TComponent>> components;
    components.push_back(std::move(text));
    components.push_back(std::move(press));
    components.push_back(std::move(lang));
    const std::vector<const TFieldBinding*> fields(components.size(), nullptr);
    const std::string title(name);
    form.Adopt(name, {std::u16string(title.begin(), title.end()), 0, 0, 200, 80, {}, {}},
               std::move(components), fields);
    form.FinishLoading();
}

template <class Kind>
Kind& Find(const TForm& form, const char* name) {
    return static_cast<Kind&>(*form.FindComponent(name));
}

QIcon AnIcon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return QIcon(QPixmap::fromImage(image));
}

class FormWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fill(m_main, "Main", u"Hello", u"More", kModalNone);
        Fill(m_second, "Second", u"Hello", u"OK", kModalOk);
        m_windows = std::make_unique<TFormWindows>(AnIcon(), [this] { ++m_mainClosed; });
        m_main.SetDisplay(m_windows.get());
        m_second.SetDisplay(m_windows.get());
        m_windows->MakeMain(m_main).Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_windows->Main()->Window()));
    }
    void TearDown() override {
        Find<TLang>(m_main, "Lang1").SetLang(u"en");
        m_windows.reset();
    }

    // What each window's label shows and what a screen reader is told of its language.
    QString Shown(const TForm& form) const {
        return static_cast<QLabel*>(m_windows->ViewOf(form)->WidgetOf(Find<TLabel>(form, "Label1")))
            ->text();
    }
    QString Language(const TForm& form) const {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(
            m_windows->ViewOf(form)->WidgetOf(Find<TLabel>(form, "Label1")));
        int start = 0;
        int end = 0;
        return told == nullptr || told->textInterface() == nullptr
                   ? QString()
                   : told->textInterface()->attributes(0, &start, &end);
    }
    QWidget* WindowOf(const TForm& form) const { return m_windows->ViewOf(form)->Window(); }

    TAnyForm m_main;
    TAnyForm m_second;
    int m_mainClosed{0};
    std::unique_ptr<TFormWindows> m_windows;
};

TEST_F(FormWindowsTest, TheSecondWindowIsMadeWhenFirstShownAndFollowsEverySwitchFromEither) {
    EXPECT_EQ(m_windows->ViewOf(m_second), nullptr);
    EXPECT_THROW(m_windows->MakeMain(m_second), std::logic_error);  // there is one main window
    EXPECT_EQ(m_windows->ViewOf(m_second), nullptr);
    // A switch while it has no window reaches its texts all the same.
    Find<TLang>(m_main, "Lang1").SetLang(u"de");
    m_second.Show();
    ASSERT_NE(m_windows->ViewOf(m_second), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(m_second)));
    EXPECT_TRUE(m_second.Visible());
    EXPECT_NE(WindowOf(m_second), WindowOf(m_main));
    EXPECT_EQ(WindowOf(m_second)->windowTitle(), "Second");
    EXPECT_EQ(WindowOf(m_main)->windowTitle(), "Main");
    EXPECT_FALSE(WindowOf(m_second)->windowIcon().isNull());
    EXPECT_EQ(Shown(m_second), "Hallo");

    struct TStep {
        TForm* through;
        const char16_t* code;
        QString text;
        QString language;
        Qt::LayoutDirection direction;
    };
    const TStep steps[] = {
        {&m_main, u"fr", "Bonjour", "language:fr;", Qt::LeftToRight},
        {&m_second, u"he", QString::fromStdU16String(kHebrewHello), "language:he;",
         Qt::RightToLeft},
        {&m_second, u"de", "Hallo", "language:de;", Qt::LeftToRight},
        {&m_main, u"en", "Hello", "language:en;", Qt::LeftToRight},
    };
    for (const TStep& step : steps) {
        Find<TLang>(*step.through, "Lang1").SetLang(step.code);
        QCoreApplication::processEvents();
        for (const TForm* form :
             {static_cast<const TForm*>(&m_main), static_cast<const TForm*>(&m_second)}) {
            SCOPED_TRACE(form->Name() + " after a switch to " +
                         QString::fromStdU16String(step.code).toStdString() + " through " +
                         step.through->Name());
            EXPECT_EQ(Shown(*form), step.text);
            EXPECT_EQ(Language(*form), step.language);
            EXPECT_EQ(WindowOf(*form)->layoutDirection(), step.direction);
        }
    }
}

TEST_F(FormWindowsTest, ClosingTheSecondHidesItAndClosingTheMainOneEndsTheProgram) {
    // Never shown, it is hidden already: no window is made to hide or close.
    m_second.Hide();
    m_second.Close();
    EXPECT_EQ(m_windows->ViewOf(m_second), nullptr);
    EXPECT_FALSE(m_second.Visible());
    m_second.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(m_second)));
    // As the window manager's close button.
    WindowOf(m_second)->close();
    EXPECT_FALSE(m_second.Visible());
    EXPECT_FALSE(WindowOf(m_second)->isVisible());
    EXPECT_EQ(m_mainClosed, 0);
    // Shown again, it is the same window.
    QWidget* before = WindowOf(m_second);
    m_second.Show();
    EXPECT_EQ(WindowOf(m_second), before);
    EXPECT_TRUE(m_second.Visible());
    m_second.Hide();
    EXPECT_FALSE(m_second.Visible());
    m_main.Close();
    EXPECT_EQ(m_mainClosed, 1);
    EXPECT_FALSE(m_main.Visible());
}

TEST_F(FormWindowsTest, AModalFormIsModalOverItsOpenerAndASwitchInsideItReachesTheWindowBelow) {
    WindowOf(m_main)->activateWindow();
    bool wasModal = false;
    QWindow* transientParent = nullptr;
    // The user's part, once the modal loop runs: a switch, then the OK button.
    QTimer::singleShot(0, [&] {
        wasModal = WindowOf(m_second)->isModal() && m_second.Visible();
        transientParent = WindowOf(m_second)->windowHandle()->transientParent();
        Find<TLang>(m_second, "Lang1").SetLang(u"fr");
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown(m_main), "Bonjour");
        EXPECT_EQ(Language(m_main), "language:fr;");
        static_cast<QAbstractButton*>(
            m_windows->ViewOf(m_second)->WidgetOf(Find<TButton>(m_second, "Button1")))
            ->click();
    });
    EXPECT_EQ(m_second.ShowModal(), kModalOk);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(transientParent, WindowOf(m_main)->windowHandle());
    EXPECT_FALSE(m_second.Visible());
    EXPECT_FALSE(WindowOf(m_second)->isModal());
    EXPECT_EQ(m_mainClosed, 0);
    EXPECT_EQ(Shown(m_second), "Bonjour");  // hidden, and still following

    // Closed by the window manager instead: Cancel.
    QTimer::singleShot(0, [&] { WindowOf(m_second)->close(); });
    EXPECT_EQ(m_second.ShowModal(), kModalCancel);
}

// A screen reader's press is answered before the press runs: a press that opens a form modally
// would otherwise hold the screen reader until the form closes.
TEST_F(FormWindowsTest, AScreenReadersPressOfAButtonThatShowsAFormModallyIsAnsweredFirst) {
    int result = kModalNone;
    Find<TButton>(m_main, "Button1").OnClick = [&](TObject&) {
        QTimer::singleShot(0, [&] {
            static_cast<QAbstractButton*>(
                m_windows->ViewOf(m_second)->WidgetOf(Find<TButton>(m_second, "Button1")))
                ->click();
        });
        result = m_second.ShowModal();
    };
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(
        m_windows->ViewOf(m_main)->WidgetOf(Find<TButton>(m_main, "Button1")));
    ASSERT_NE(told, nullptr);
    ASSERT_NE(told->actionInterface(), nullptr);
    told->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(result, kModalNone);
    EXPECT_FALSE(m_second.Visible());
    QCoreApplication::processEvents();
    EXPECT_EQ(result, kModalOk);
}

}  // namespace
