/*
 * Drives TApplication from Initialize through CreateForm and Run without a real screen. Form
 * sources either build a window in code or throw, and a fake presentation notes what it is asked
 * to show. Its event loop is a callback supplied by the test, so checks on living windows are made
 * inside that callback and checks on the aftermath once Run has returned. The fixture keeps a
 * French locale in place and holds the list of main windows shown, which the presentation fills
 * through a pointer. Failures before the loop are checked as status 1 and a message on stderr.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DictionaryOf.h"
#include "FakeDisplay.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "app/Application.h"
#include "forms/DescriptionError.h"
#include "forms/FormClass.h"
#include "forms/FormSource.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "i18n/TranslationState.h"

using namespace platform::app;
using namespace platform::forms;
using namespace platform::i18n;

using ::testing::HasSubstr;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

namespace {

// A window of one label, marked, whose text the dictionary translates into French.
class TTestForm : public TForm {
public:
    static constexpr const char* kClassName = "TTestForm";
    static const TFormClass& Class() {
        static constexpr TFieldBinding kFields[] = {Field<&TTestForm::Label1>("Label1"),
                                                    Field<&TTestForm::Lang1>("Lang1")};
        // Static, because the caller gets a reference that outlives the call, and LoadInto passes
        // on pointers to the bindings.
        static constexpr TFormClass kClass(kClassName, kFields, std::span<const THandlerBinding>{});
        return kClass;
    }
    // Loading runs in the constructor's body, after the nullptr initialisers of the fields below.
    // Any earlier, those initialisers would wipe the pointers that loading sets.
    explicit TTestForm(const IFormSource& source) : TForm(Class()) { source.LoadInto(*this); }

    TLabel* Label1{nullptr};
    TLang* Lang1{nullptr};
};

// The window's components made in code, as a reader of descriptions would make them: "Hello",
// and a dictionary that has it in French.
class TTestFormSource final : public IFormSource {
public:
    void LoadInto(TForm& form) const override {
        auto label = std::make_unique<TLabel>();
        label->SetName("Label1");
        label->SetText(u"Hello");
        auto lang = std::make_unique<TLang>();
        lang->SetName("Lang1");
        lang->SetLang(u"en");
        lang->SetDictionary(DictionaryOf({u"Hello\r\n", {{u"fr", u"Hello=Bonjour\r\n"}}}));
        std::vector<std::unique_ptr<TComponent>> components;
        components.push_back(std::move(label));
        components.push_back(std::move(lang));
        // The bindings are listed in the order of the components: fields[0] is Label1, the first
        // pushed, and fields[1] is Lang1. A change to one order needs the same change to the
        // other.
        const auto fields = TTestForm::Class().Fields();
        TNotifyEvent onCreate;
        if (m_showAtCreation) {
            // The event passes its sender as a TObject; the cast down holds because this handler
            // is only ever attached to a form.
            onCreate = [](TObject& sender) { static_cast<TForm&>(sender).Show(); };
        }
        form.Adopt("Test", {u"Test", 0, 0, 200, 100, {}, std::move(onCreate)},
                   std::move(components), {&fields[0], &fields[1]});
        form.FinishLoading();
    }

    // A window whose OnCreate shows it.
    bool m_showAtCreation{false};
};

// A description that cannot be read.
class TBrokenSource final : public IFormSource {
public:
    void LoadInto(TForm& /*form*/) const override {
        // The position {1, 57} is what the last test expects to read back as "Test.json:1:57: "
        // before the reason.
        throw DescriptionError("Test.json", {1, 57}, "a component has no \"name\"");
    }
};

// Stands in for the event loop: records what it was asked to show and "runs" by calling back.
struct FakePresentation : IPresentation {
    // Not owned: it is the fixture's list. It has no initial value, so Factory sets it before the
    // presentation is handed over.
    std::vector<TForm*>* shown;
    std::function<int()> loop;
    TFakeDisplay display;

    // A main window is noted twice, in `shown` and by the display. A window shown with Show()
    // reaches the display alone, which is how the tests tell the two ways apart.
    void ShowMainForm(TForm& form) override {
        shown->push_back(&form);
        display.Show(form);
    }
    IFormDisplay& Display() override { return display; }
    int RunEventLoop() override { return loop(); }
};

class ApplicationTest : public ::testing::Test {
protected:
    static void Initialize(TApplication& app, const TPresentationFactory& factory) {
        // A writable array, since argv takes char* and a string literal does not convert to it.
        // The closing nullptr is not counted in argc, as for main.
        char program[] = "build/default/src/langswitch";
        char* argv[] = {program, nullptr};
        app.Initialize(1, argv, Program(), factory);
    }
    static TProgram Program() { return {"langswitch", "1.0", "org.example.Test", {}, ""}; }

    TPresentationFactory Factory(const std::function<int()>& loop) {
        // `loop` is copied into the factory, so the argument may be a temporary. What the test's
        // own lambda captured by reference must still be alive when Run calls it.
        return [this, loop](const TInvocation&, const TProgram&) -> TStartup {
            auto presentation = std::make_unique<FakePresentation>();
            presentation->shown = &m_shown;
            // Taken before the move below. Moving a unique_ptr leaves the object where it is, so
            // the address stays good until the presentation is destroyed.
            m_display = &presentation->display;
            presentation->loop = loop;
            return std::unique_ptr<IPresentation>(std::move(presentation));
        };
    }

    // As a fixture member it is set before the test body makes its TApplication and removed after
    // that is gone. "fr" is what turns "Hello" into "Bonjour".
    TScopedLocaleService m_locale{std::make_unique<TFixedLocale>(u"fr")};
    std::vector<TForm*> m_shown;
    IFormDisplay* m_display{nullptr};  // the presentation's, while it lives
    const TTestFormSource m_source{};
};

TEST_F(ApplicationTest, CreatesTheRecordedFormWhenItRunsAndShowsItAsMainWindow) {
    TTestForm* form = nullptr;
    bool windowWasShownDuringLoop = false;
    TApplication app;
    // Captured by reference because `form` is still null here; Run fills it before it calls the
    // loop.
    Initialize(app, Factory([&] {
                   windowWasShownDuringLoop = m_shown.size() == 1 && m_shown[0] == form;
                   // The window is created and has taken the system language before the loop
                   // starts.
                   EXPECT_EQ(U8(form->Label1->Text()), "Bonjour");
                   EXPECT_EQ(app.MainForm(), form);
                   return 0;
               }));
    app.CreateForm(form, m_source);
    EXPECT_EQ(form, nullptr);  // recorded only
    EXPECT_EQ(app.Run(), 0);
    // Without this flag, a loop that never ran would skip the expectations inside it and the test
    // would still pass.
    EXPECT_TRUE(windowWasShownDuringLoop);
    // The application released the window at the end.
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_EQ(TTranslationState::Current().IndexInForce(), nullptr);
}

TEST_F(ApplicationTest, EveryFormIsMadeAndGivenTheDisplayButOnlyTheFirstIsShown) {
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    TApplication app;
    Initialize(app, Factory([&] {
                   EXPECT_TRUE(first->Visible());
                   EXPECT_FALSE(second->Visible());
                   // The second is the code's to show, through the same display.
                   second->Show();
                   EXPECT_TRUE(second->Visible());
                   second->Close();
                   EXPECT_FALSE(second->Visible());
                   EXPECT_TRUE(first->Visible());
                   return 0;
               }));
    app.CreateForm(first, m_source);
    app.CreateForm(second, m_source);
    EXPECT_EQ(app.Run(), 0);
    // The second window was shown and closed through the display, so ShowMainForm saw only the
    // first.
    EXPECT_EQ(m_shown.size(), 1U);
}

TEST_F(ApplicationTest, AFormThatItsOnCreateShowedIsShownOnceItHasADisplay) {
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    TTestFormSource showing;
    showing.m_showAtCreation = true;
    std::vector<std::string> done;
    TApplication app;
    Initialize(app, Factory([&] {
                   EXPECT_TRUE(second->Visible());
                   // Copied while the loop runs, because the display belongs to the presentation
                   // and goes with it.
                   done = static_cast<TFakeDisplay&>(*m_display).done;
                   return 0;
               }));
    app.CreateForm(first, m_source);
    app.CreateForm(second, showing);
    EXPECT_EQ(app.Run(), 0);
    // The main window by Run, then the second through the display.
    EXPECT_EQ(done, (std::vector<std::string>{"show Test", "show Test"}));
}

TEST_F(ApplicationTest, NoPresentationIsOneLineOnStderrAndStatusOne) {
    TTestForm* form = nullptr;
    TApplication app;
    // Initialize calls the factory but lets no exception out: the failure is kept, and Run reports
    // it. That is why stderr is captured only around Run.
    Initialize(app, [](const TInvocation&, const TProgram&) -> TStartup {
        throw std::runtime_error("no display: run it under xvfb-run");
    });
    app.CreateForm(form, m_source);
    CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(err, "langswitch: no display: run it under xvfb-run\n");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    // With no presentation, the recorded window is not even made.
    EXPECT_EQ(form, nullptr);
}

struct InvocationCase {
    const char* name;
    std::vector<const char*> argv;
    const char* path;
    const char* programName;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const InvocationCase& c, std::ostream* os) { *os << c.name; }
};

class InvocationTest : public ::testing::TestWithParam<InvocationCase> {};

// The program names itself in its messages as it was invoked, and the presentation learns the
// path it was invoked by.
TEST_P(InvocationTest, TheProgramIsNamedAsItWasInvoked) {
    const auto& c = GetParam();
    // Copies, because argv needs writable text. The pointers are taken only once the vector is
    // complete, since growing it could move the strings.
    std::vector<std::string> storage(c.argv.begin(), c.argv.end());
    std::vector<char*> argv;
    for (auto& arg : storage) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    TInvocation seen;
    TApplication app;
    app.Initialize(static_cast<int>(storage.size()), argv.data(), {"langswitch", "1.0", "", {}, ""},
                   [&seen](const TInvocation& invocation, const TProgram&) -> TStartup {
                       seen = invocation;
                       throw std::runtime_error("no display");
                   });
    // Checked before Run, which holds because the factory has already been called within
    // Initialize.
    EXPECT_EQ(seen.path, c.path);
    EXPECT_EQ(seen.name, c.programName);
    CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(GetCapturedStderr(), std::string(c.programName) + ": no display\n");
}

// The name is what follows the last slash: "/opt/bin/ls-test" gives "ls-test". With argc 0 or an
// empty argv[0] the path stays empty and the name falls back to the program's own, "langswitch".
const InvocationCase kInvocationCases[] = {
    {"BuildTree",
     {"build/default/src/langswitch", "--ignored"},
     "build/default/src/langswitch",
     "langswitch"},
    {"FoundOnPath", {"langswitch"}, "langswitch", "langswitch"},
    {"Renamed", {"/opt/bin/ls-test"}, "/opt/bin/ls-test", "ls-test"},
    {"NoArguments", {}, "", "langswitch"},
    {"EmptyArgv0", {""}, "", "langswitch"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, InvocationTest, ::testing::ValuesIn(kInvocationCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ApplicationTest, ABrokenDescriptionIsOneLineOnStderrAndStatusOne) {
    TTestForm* form = nullptr;
    bool ran = false;
    TApplication app;
    Initialize(app, Factory([&] {
                   ran = true;
                   return 0;
               }));
    const TBrokenSource broken{};
    app.CreateForm(form, broken);
    CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    const std::string err = GetCapturedStderr();
    // Only the end of the line is compared, so the program name in front is left to
    // InvocationTest.
    EXPECT_THAT(err, HasSubstr("cannot open the window: Test.json:1:57: a component has "
                               "no \"name\"\n"));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(m_shown.empty());
}

}  // namespace
