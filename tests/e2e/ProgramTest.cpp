// The built program in a real X server, read and driven from outside: over X for the window and
// clicks, over AT-SPI for what it shows.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "Accessibility.h"
#include "CatalogMaker.h"
#include "DisplaySocket.h"
#include "Form9Texts.h"
#include "Processes.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "XClient.h"

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_temp = std::make_unique<TTempFolder>("langswitch-e2e");
        m_dir = m_temp->Path();
    }

    void TearDown() override {
        m_program.reset();
        m_x.reset();
        m_bus.reset();
        m_xvfb.reset();
        m_weston.reset();
        m_temp.reset();
    }

    // Starts Xvfb, a session bus with accessibility, and the program with `locale` added to its
    // environment; waits for its window.
    void Start(const Environment& locale, Stdio stdio = Stdio::DevNull,
               const std::vector<std::string>& wrapper = {}) {
        m_xvfb.emplace();
        Environment env = BaseEnvironment(m_dir);
        env["DISPLAY"] = m_xvfb->Display();
        m_bus.emplace(env);
        setenv("DISPLAY", m_xvfb->Display().c_str(), 1);
        ShareAccessibilityBus(*m_bus, env);
        for (const auto& [name, value] : locale) {
            env[name] = value;
        }
        std::vector<std::string> command = wrapper;
        command.push_back(m_executable);
        command.insert(command.end(), m_arguments.begin(), m_arguments.end());
        m_program.emplace(command, env, nullptr, (m_dir / "stderr").string(), stdio);
        m_x.emplace(m_xvfb->Display());
        ASSERT_TRUE(WaitFor([&] { return (m_window = m_x->FindWindow("Form9")).has_value(); }, 60s))
            << "no window \"Form9\" appeared; stderr: " << ReadFile(m_dir / "stderr");
    }

    // Starts a headless Wayland compositor, a session bus and the program on Wayland alone (no
    // DISPLAY), with `locale` added to its environment.
    void StartOnWayland(const Environment& locale) {
        m_weston.emplace(m_dir.string());
        Environment env = BaseEnvironment(m_dir);
        UseWayland(*m_weston, env);
        m_bus.emplace(env);
        ShareAccessibilityBus(*m_bus, env);
        for (const auto& [name, value] : locale) {
            env[name] = value;
        }
        m_program.emplace(std::vector<std::string>{LANGSWITCH_EXECUTABLE}, env, nullptr,
                          (m_dir / "stderr").string());
    }

    // Waits until the program's accessibility tree shows every text of `texts`.
    void ExpectShown(const TForm9Texts& expected) {
        const std::vector<std::string> texts = expected.All();
        std::multiset<std::string> names;
        const bool shown = WaitFor(
            [&] {
                names = AccessibleNames("langswitch");
                for (const auto& text : texts) {
                    if (!names.contains(text)) {
                        return false;
                    }
                }
                return true;
            },
            20s);
        std::string seen;
        for (const auto& name : names) {
            seen += "\n  " + name;
        }
        EXPECT_TRUE(shown) << "the window shows:" << seen;
        for (const char* button : {"en", "de", "fr", "zn"}) {
            EXPECT_TRUE(names.contains(button)) << button << "; the window shows:" << seen;
        }
    }

    std::string m_executable{LANGSWITCH_EXECUTABLE};
    std::vector<std::string> m_arguments;  // the program's, for Start
    std::unique_ptr<TTempFolder> m_temp;   // m_dir, made for each test
    std::filesystem::path m_dir;
    std::optional<TXvfb> m_xvfb;
    std::optional<TWeston> m_weston;
    std::optional<TSessionBus> m_bus;
    std::optional<TChild> m_program;
    std::optional<TXClient> m_x;
    std::optional<unsigned long> m_window;
};

TEST_F(ProgramTest, GermanSystemShowsGermanInA302By236Window) {
    Start({{"LANG", "de_DE.UTF-8"}});
    const TWindowGeometry g = m_x->Geometry(*m_window);
    EXPECT_EQ(g.width, 302);
    EXPECT_EQ(g.height, 236);
    ExpectShown(kGerman);
}

struct StartCase {
    const char* name;
    Environment locale;
    const TForm9Texts* shown;

    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class StartLanguageTest : public ProgramTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguageTest, StartsInTheFirstOfTheUsersLanguagesThatTheWindowHas) {
    Start(GetParam().locale);
    ExpectShown(*GetParam().shown);
}

const StartCase kStartCases[] = {
    {"CLocale", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, &kEnglish},
    {"ChineseSystem", {{"LANG", "zh_CN.UTF-8"}}, &kEnglish},
    {"LanguageListWalksToFrench", {{"LANGUAGE", "xx:fr"}, {"LANG", "en_US.UTF-8"}}, &kFrench},
    {"CUtf8WithLanguage", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, &kGerman},
    {"EnglishFirst", {{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, &kEnglish},
    // Qt's own fallback list: there is no Wayland display here, so X it is.
    {"WaylandThenXcb", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"LANG", "de_DE.UTF-8"}}, &kGerman},
};

INSTANTIATE_TEST_SUITE_P(Locales, StartLanguageTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProgramTest, FocusStartsOnZnAndTabFollowsTheTabOrder) {
    Start({{"LANG", "en_US.UTF-8"}});
    ExpectShown(kEnglish);
    m_x->Focus(*m_window);
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            const std::string before = order.back();
            m_x->Press(TXClient::Key::Tab);
            WaitFor([&] { return FocusedName("langswitch") != before; }, 10s);
        } else {
            WaitFor([&] { return !FocusedName("langswitch").empty(); }, 10s);
        }
        order.push_back(FocusedName("langswitch"));
    }
    EXPECT_THAT(order, ElementsAre("zn", "fr", "de", "en", "Close", "zn"));
}

// As a keyboard sends it: the keypad's Enter comes with the keypad modifier.
TEST_F(ProgramTest, KeypadEnterPressesTheFocusedButton) {
    Start({{"LANG", "en_US.UTF-8"}});
    ExpectShown(kEnglish);
    m_x->Focus(*m_window);
    ASSERT_TRUE(WaitFor([&] { return FocusedName("langswitch") == "zn"; }, 10s));
    m_x->Press(TXClient::Key::KeypadEnter);
    ExpectShown(kChinese);
}

TEST_F(ProgramTest, ClickOnFrTurnsTheWindowFrench) {
    Start({{"LANG", "de_DE.UTF-8"}});
    ExpectShown(kGerman);
    m_x->Click(*m_window, 104 + 20, 192 + 11);  // the middle of the "fr" button
    ExpectShown(kFrench);
}

TEST_F(ProgramTest, ACloseRequestEndsTheProgramWithStatusZero) {
    Start({{"LANG", "fr_FR.UTF-8"}});
    ExpectShown(kFrench);
    m_x->RequestClose(*m_window);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

// As `cmake --install` puts it on a machine (here into a DESTDIR).
TEST_F(ProgramTest, TheInstalledProgramStartsInGermanShowsItsIconAndCloses) {
    m_executable = LANGSWITCH_INSTALLED_EXECUTABLE;
    Start({{"LANG", "de_DE.UTF-8"}});
    ExpectShown(kGerman);
    // Window managers and task bars take the icon in these sizes.
    EXPECT_THAT(m_x->IconImages(*m_window),
                ElementsAre("16x16", "24x24", "32x32", "48x48", "64x64"));
    m_x->RequestClose(*m_window);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

// A screen reader is told the language of each text, and again after each switch: the language
// in force for a translated text, English for one that stayed in the original, and its own for
// each language button, which its description names in that language.
TEST_F(ProgramTest, AScreenReaderIsToldTheLanguageOfEveryText) {
    Start({{"LANG", "fr_FR.UTF-8"}});
    ExpectShown(kFrench);
    using Languages = std::multimap<std::string, std::string>;
    const auto expected = [](const TForm9Texts& texts, const std::string& language) {
        return Languages{{texts.label1, language},
                         {texts.button1, language},
                         {texts.label2, language},
                         {texts.text1, language},
                         {"This text can't be translated", "en"},
                         {"en", "en"},
                         {"de", "de"},
                         {"fr", "fr"},
                         {"zn", "zh"}};
    };
    const auto languagesAre = [&](const Languages& wanted) {
        Languages seen;
        const bool told = WaitFor(
            [&] {
                seen = TextLanguages("langswitch");
                return seen == wanted;
            },
            20s);
        std::string said;
        for (const auto& [name, language] : seen) {
            said += "\n  " + name + ": " + language;
        }
        EXPECT_TRUE(told) << "told:" << said;
    };
    languagesAre(expected(kFrench, "fr"));
    EXPECT_EQ(ButtonDescriptions("langswitch"),
              (std::map<std::string, std::string>{{kFrench.button1, ""},
                                                  {"en", "English"},
                                                  {"de", "Deutsch"},
                                                  {"fr", "Français"},
                                                  {"zn", "中文"}}));
    ASSERT_TRUE(PressButton("langswitch", "zn"));
    ExpectShown(kChinese);
    languagesAre(expected(kChinese, "zh-cn"));
    ASSERT_TRUE(PressButton("langswitch", "de"));
    ExpectShown(kGerman);
    languagesAre(expected(kGerman, "de"));
    ASSERT_TRUE(PressButton("langswitch", "en"));
    ExpectShown(kEnglish);
    languagesAre(expected(kEnglish, "en"));
    m_x->RequestClose(*m_window);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

// Where a screen reader is told each text is, character by character: at the left of its
// control, and under Qt's -reverse at the right of its mirrored control, as the pixels are.
class TextPlaceTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TextPlaceTest, AScreenReaderIsToldWhereEachTextStarts) {
    const bool reversed = GetParam();
    if (reversed) {
        m_arguments = {"-reverse"};
    }
    Start({{"LANG", "C.UTF-8"}});
    ExpectShown(kEnglish);
    std::vector<TTextPlace> places;
    ASSERT_TRUE(WaitFor(
        [&] {
            places = TextPlaces("langswitch");
            return places.size() >= 9;
        },
        20s));
    for (const TTextPlace& place : places) {
        SCOPED_TRACE(place.name);
        if (place.button) {
            // A caption is centred.
            EXPECT_NEAR(place.textX - place.x,
                        place.x + place.width - place.textX - place.textWidth, 3);
        } else if (reversed) {
            EXPECT_NEAR(place.textX + place.textWidth, place.x + place.width, 3);
        } else {
            EXPECT_NEAR(place.textX, place.x, 3);
        }
    }
    m_x->RequestClose(*m_window);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

INSTANTIATE_TEST_SUITE_P(Directions, TextPlaceTest, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "Reversed" : "LeftToRight"; });

// A screen reader reads the window as a person does, top to bottom and along a line from the
// left: "Close" first, though the description makes it sixth.
TEST_F(ProgramTest, AScreenReaderReadsTheWindowTopToBottom) {
    Start({{"LANG", "C.UTF-8"}});
    ExpectShown(kEnglish);
    const std::vector<std::string> reading{kEnglish.button1,
                                           kEnglish.label1,
                                           kEnglish.text1,
                                           "This text can't be translated",
                                           kEnglish.label2,
                                           "en",
                                           "de",
                                           "fr",
                                           "zn"};
    std::vector<std::string> read;
    const bool walked = WaitFor(
        [&] {
            read = AccessibleNamesInOrder("langswitch");
            return read.size() >= reading.size() &&
                   std::equal(reading.rbegin(), reading.rend(), read.rbegin());
        },
        20s);
    std::string said;
    for (const auto& name : read) {
        said += "\n  " + name;
    }
    EXPECT_TRUE(walked) << "read:" << said;
    m_x->RequestClose(*m_window);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

TEST_F(ProgramTest, OnWaylandAScreenReadersPressOfFrTurnsTheWindowFrench) {
    StartOnWayland({{"LANG", "de_DE.UTF-8"}});
    ExpectShown(kGerman);
    EXPECT_TRUE(PressButton("langswitch", "fr"));
    ExpectShown(kFrench);
    // weston's headless compositor offers a test no way to close a window: the end is a SIGTERM,
    // which closes it as its close button would.
    m_program->Signal(SIGTERM);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

TEST_F(ProgramTest, ClosedStandardDescriptorsDoNotDisturbTheWindow) {
    Start({{"LANG", "de_DE.UTF-8"}}, Stdio::Closed);
    ExpectShown(kGerman);
    m_x->Click(*m_window, 104 + 20, 192 + 11);
    ExpectShown(kFrench);
    m_x->RequestClose(*m_window);
    EXPECT_EQ(m_program->WaitForExit(20s), 0);
}

// Start-up, a click on every language button and the close, under valgrind's memcheck: no
// definite or indirect leak and no error in the program's own code. What Qt, fontconfig and xcb
// do in their own frames is suppressed (tests/e2e/valgrind.supp).
TEST_F(ProgramTest, MemcheckFindsNothingOfOurOwn) {
#ifdef LANGSWITCH_SANITIZED
    GTEST_SKIP() << "the sanitizers' build checks memory itself";
#endif
    const std::string log = (m_dir / "memcheck").string();
    Start({{"LANG", "de_DE.UTF-8"}}, Stdio::DevNull,
          {"valgrind", "--tool=memcheck", "--leak-check=full",
           "--show-leak-kinds=definite,indirect", "--errors-for-leak-kinds=definite,indirect",
           "--error-exitcode=99", "--num-callers=40", "--gen-suppressions=all",
           std::string("--suppressions=") + LANGSWITCH_SOURCE_DIR + "/tests/e2e/valgrind.supp",
           "--log-file=" + log});
    ExpectShown(kGerman);
    for (const int x : {28, 76, 124, 172}) {  // en, de, fr, zn
        m_x->Click(*m_window, x, 203);
    }
    ExpectShown(kChinese);
    m_x->RequestClose(*m_window);
    EXPECT_EQ(m_program->WaitForExit(120s), 0) << ReadFile(log);
    EXPECT_THAT(ReadFile(log), HasSubstr("ERROR SUMMARY: 0 errors"));
}

struct SignalCase {
    const char* name;
    int signal;

    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

const SignalCase kEndSignals[] = {{"Term", SIGTERM}, {"Int", SIGINT}, {"Hup", SIGHUP}};

class EndSignalTest : public ProgramTest, public ::testing::WithParamInterface<SignalCase> {};

// As closing the window: the loop quits, the window is released, status 0, nothing said.
TEST_P(EndSignalTest, EndsTheProgramAsClosingTheWindowDoes) {
    Start({{"LANG", "de_DE.UTF-8"}});
    ExpectShown(kGerman);
    m_program->Signal(GetParam().signal);
    EXPECT_EQ(m_program->WaitForExit(20s), 0);
    EXPECT_EQ(ReadFile(m_dir / "stderr"), "");
}

TEST_P(EndSignalTest, EndsTheProgramOnWaylandAsClosingTheWindowDoes) {
    StartOnWayland({{"LANG", "de_DE.UTF-8"}});
    ExpectShown(kGerman);
    m_program->Signal(GetParam().signal);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

// A fontconfig configuration that includes a FIFO no one writes: reading the fonts, at the first
// drawing inside the event loop, holds the loop for ever. (The program refuses a FONTCONFIG_FILE
// that is itself no regular file; what it includes only fontconfig reads.)
std::string FontsThatHoldTheLoop(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    mkfifo((dir / "fonts.fifo").c_str(), 0600);
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <include>" << (dir / "fonts.fifo").string()
        << "</include>\n  <include>/etc/fonts/fonts.conf</include>\n</fontconfig>\n";
    return (dir / "fonts.conf").string();
}

// The signal still ends the program while the loop is held up, as it ends any.
TEST_P(EndSignalTest, EndsTheProgramWhileTheLoopIsHeldUp) {
    Start({{"LANG", "de_DE.UTF-8"}, {"FONTCONFIG_FILE", FontsThatHoldTheLoop(m_dir)}});
    m_program->Signal(GetParam().signal);
    EXPECT_EQ(m_program->WaitForExit(20s), -GetParam().signal) << ReadFile(m_dir / "stderr");
}

// A second signal ends the program at once, without the first one's grace, while the loop is
// held up.
TEST_P(EndSignalTest, ASecondSignalEndsTheProgramAtOnce) {
    Start({{"LANG", "de_DE.UTF-8"}, {"FONTCONFIG_FILE", FontsThatHoldTheLoop(m_dir)}});
    m_program->Signal(GetParam().signal);
    std::this_thread::sleep_for(300ms);
    m_program->Signal(GetParam().signal);
    // Well before the grace of TEndSignals::kGraceSeconds (3 s) that the first one began.
    EXPECT_EQ(m_program->WaitForExit(1500ms), -GetParam().signal) << ReadFile(m_dir / "stderr");
}

// Before the window is up there is nothing to close, and the signal ends the program at once or
// as soon as the loop reads it, however early it comes.
TEST_P(EndSignalTest, EndsTheProgramBeforeTheWindowIsUp) {
    m_xvfb.emplace();
    Environment env = BaseEnvironment(m_dir);
    env["DISPLAY"] = m_xvfb->Display();
    env["LANG"] = "de_DE.UTF-8";
    for (const auto delay : {0ms, 5ms, 20ms, 60ms, 150ms}) {
        TChild program({LANGSWITCH_EXECUTABLE}, env, nullptr, (m_dir / "stderr").string());
        std::this_thread::sleep_for(delay);
        program.Signal(GetParam().signal);
        const std::optional<int> status = program.WaitForExit(20s);
        ASSERT_TRUE(status.has_value())
            << "still running after a signal " << delay.count() << " ms after the start";
        EXPECT_THAT(*status, ::testing::AnyOf(0, -GetParam().signal)) << delay.count() << " ms";
    }
}

// After main begins and before the window is up, as a signal later does: status 0 and nothing
// said. The display holds the program's connection while the signal comes.
TEST_P(EndSignalTest, EndsTheProgramAsAWindowsCloseWhileItConnects) {
    m_xvfb.emplace();
    const TXClient x(m_xvfb->Display());
    x.WatchMappings();
    TDelayedDisplay display(m_xvfb->Display());
    Environment env = BaseEnvironment(m_dir);
    env["DISPLAY"] = display.Display();
    env["LANG"] = "de_DE.UTF-8";
    TChild program({LANGSWITCH_EXECUTABLE}, env, nullptr, (m_dir / "stderr").string());
    ASSERT_TRUE(WaitFor([&] { return display.Connected(); }, 20s));
    program.Signal(GetParam().signal);
    display.Release();
    EXPECT_EQ(program.WaitForExit(20s), 0);
    EXPECT_EQ(ReadFile(m_dir / "stderr"), "");
    EXPECT_EQ(x.Mapped(), 0) << "a window came up and went";
}

// As nohup leaves it: a signal ignored when the program starts stays ignored.
TEST_P(EndSignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
    m_xvfb.emplace();
    Environment env = BaseEnvironment(m_dir);
    env["DISPLAY"] = m_xvfb->Display();
    TChild program({LANGSWITCH_EXECUTABLE}, env, nullptr, (m_dir / "stderr").string(),
                   Stdio::DevNull, {GetParam().signal});
    TXClient x(m_xvfb->Display());
    ASSERT_TRUE(WaitFor([&] { return x.FindWindow("Form9").has_value(); }, 60s));
    program.Signal(GetParam().signal);
    EXPECT_EQ(program.WaitForExit(1s), std::nullopt) << "ended by an ignored signal";
    const int other = GetParam().signal == SIGTERM ? SIGINT : SIGTERM;
    program.Signal(other);
    EXPECT_EQ(program.WaitForExit(20s), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest, ::testing::ValuesIn(kEndSignals),
                         [](const auto& row) { return std::string(row.param.name); });

const SignalCase kServerDeaths[] = {{"Terminated", SIGTERM}, {"Killed", SIGKILL}};

class LostDisplayTest : public ProgramTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(LostDisplayTest, EndsWithOneLineAndStatusOne) {
    Start({{"LANG", "de_DE.UTF-8"}});
    ExpectShown(kGerman);
    m_x.reset();  // this process's own connection to the server must not end it too
    const std::string display = m_xvfb->Display();
    m_xvfb->Kill(GetParam().signal);
    EXPECT_EQ(m_program->WaitForExit(20s), 1);  // not a death by a signal
    // In the language the window showed, told after Qt set the message locale again.
    EXPECT_EQ(ReadFile(m_dir / "stderr"), "langswitch: die Anzeige " + display +
                                              " ist verloren (der X-Server oder Compositor ist "
                                              "fort)\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, LostDisplayTest, ::testing::ValuesIn(kServerDeaths),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SilentDisplayTest, IsGivenUpOnWithOneLineAndStatusOne) {
    const TDisplaySocket silent;  // never answered
    ASSERT_FALSE(silent.Display().empty()) << "no free port for a display";
    const TTempFolder temp("langswitch-e2e");
    const std::filesystem::path& dir = temp.Path();
    Environment env = BaseEnvironment(dir);
    env["DISPLAY"] = silent.Display();
    TChild program({LANGSWITCH_EXECUTABLE}, env, nullptr, (dir / "stderr").string());
    EXPECT_EQ(program.WaitForExit(60s), 1);
    EXPECT_EQ(ReadFile(dir / "stderr"), "langswitch: cannot open the window: the display " +
                                            silent.Display() + " did not answer within 15 s\n");
}

struct NoWindowCase {
    const char* name;
    Environment env;
    const char* message;

    friend void PrintTo(const NoWindowCase& c, std::ostream* os) { *os << c.name; }
};

class NoWindowTest : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(NoWindowTest, SaysWhyInOneLineAndExitsOne) {
    const TTempFolder temp("langswitch-e2e");
    const std::filesystem::path& dir = temp.Path();
    Environment env = BaseEnvironment(dir);
    for (const auto& [name, value] : GetParam().env) {
        env[name] = value;
    }
    TChild program({LANGSWITCH_EXECUTABLE}, env, nullptr, (dir / "stderr").string());
    EXPECT_EQ(program.WaitForExit(20s), 1);
    const std::string err = ReadFile(dir / "stderr");
    EXPECT_THAT(err, HasSubstr(GetParam().message));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

const NoWindowCase kNoWindowCases[] = {
    // The hint names the program by the path it was started with, so it works as typed.
    {"NoDisplayAtAll",
     {},
     "langswitch: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless "
     "with xvfb-run " LANGSWITCH_EXECUTABLE "\n"},
    {"NoDisplayAndNoXvfbRun",
     {{"PATH", "/nonexistent"}},
     "langswitch: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or install the xvfb "
     "package and run it headless with xvfb-run " LANGSWITCH_EXECUTABLE "\n"},
    {"NoDisplayForAnyPlatformOfTheList",
     {{"QT_QPA_PLATFORM", "wayland;xcb"}},
     "langswitch: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless "
     "with xvfb-run " LANGSWITCH_EXECUTABLE "\n"},
    {"UnreachableDisplay",
     {{"DISPLAY", ":254"}},
     "langswitch: cannot open the window: cannot connect to the X display :254\n"},
};

INSTANTIATE_TEST_SUITE_P(Environments, NoWindowTest, ::testing::ValuesIn(kNoWindowCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What the program must be given to start, or the resources it lacks: a file for Qt that would
// never end or would hold it, too few file descriptors, a screen Qt cannot draw on. Each ends it
// with its one line, as the last of stderr (Qt's own lines may come before), and status 1; never
// by a signal.
struct StartFailureCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> wrapper;  // prlimit, for a resource limit; env, for a variable
    int depth;                         // of the X screen
    const char* line;                  // the last line of stderr, $DIR for the test's folder

    friend void PrintTo(const StartFailureCase& c, std::ostream* os) { *os << c.name; }
};

class StartFailureTest : public ::testing::TestWithParam<StartFailureCase> {};

// `line` as a regular expression that matches it, but for each "{N}", which matches a number.
std::string Escaped(const std::string& line) {
    std::string pattern;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (line.compare(i, 3, "{N}") == 0) {
            pattern += "[0-9]+";
            i += 2;
        } else if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
            pattern += std::string("\\") + c;
        } else {
            pattern += c;
        }
    }
    return pattern;
}

TEST_P(StartFailureTest, EndsWithItsOneLineAndStatusOne) {
    const StartFailureCase& c = GetParam();
#ifdef LANGSWITCH_SANITIZED
    if (c.wrapper.size() > 1 && (c.wrapper[1] == "--nofile=4" || c.wrapper[1] == "--nofile=5")) {
        GTEST_SKIP() << "the sanitizers' own runtime needs descriptors of its own";
    }
    if (c.wrapper.size() > 1 && c.wrapper[1].starts_with("--stack=")) {
        GTEST_SKIP() << "the sanitizers report a fault of their own, and need more stack";
    }
#endif
    const TTempFolder temp("langswitch-e2e-start");
    const std::filesystem::path& dir = temp.Path();
    mkfifo((dir / "fifo").c_str(), 0600);
    std::ofstream(dir / "large.qss").close();
    std::filesystem::resize_file(dir / "large.qss", (std::uintmax_t{16} << 20) + 1);
    // Files that libraries find through the environment, each a FIFO.
    for (const char* fifo : {"config/QtProject/qtlogging.ini", "cursors/default/index.theme"}) {
        std::filesystem::create_directories((dir / fifo).parent_path());
        mkfifo((dir / fifo).c_str(), 0600);
    }
    TXvfb xvfb(c.depth);
    Environment env = BaseEnvironment(dir);
    env["DISPLAY"] = xvfb.Display();
    std::vector<std::string> command = c.wrapper;
    command.push_back(LANGSWITCH_EXECUTABLE);
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    for (std::string& argument : command) {
        for (size_t at; (at = argument.find("$DIR")) != std::string::npos;) {
            argument.replace(at, 4, dir.string());
        }
    }
    TChild program(command, env, nullptr, (dir / "stderr").string());
    EXPECT_EQ(program.WaitForExit(30s), 1);
    std::string err = ReadFile(dir / "stderr");
    std::string line = c.line;
    for (size_t at; (at = line.find("$DIR")) != std::string::npos;) {
        line.replace(at, 4, dir.string());
    }
    const size_t last = err.find_last_of('\n', err.size() >= 2 ? err.size() - 2 : 0);
    // "{N}" stands for a count that depends on what the test process leaves open.
    EXPECT_THAT(err.substr(last == std::string::npos ? 0 : last + 1),
                ::testing::MatchesRegex(Escaped(line) + "\n"))
        << err;
}

const StartFailureCase kStartFailureCases[] = {
    // A stack limit smaller than the libraries' parsers need (fontconfig's faults at 96 KiB):
    // the fault is the stack's own end, and the line is written from a stack of its own.
    {"StackTooSmall",
     {},
     {"prlimit", "--stack=98304"},
     24,
     "langswitch: cannot open the window: it was stopped by SIGSEGV while starting (short of "
     "memory or of another resource)"},
    {"LoggingRulesThatNeverEnd",
     {},
     {"env", "QT_LOGGING_CONF=/dev/zero"},
     24,
     "langswitch: cannot open the window: /dev/zero (named by QT_LOGGING_CONF) is a character "
     "device, but a configuration file must be a regular file"},
    {"LoggingRulesThatBlock",
     {},
     {"env", "XDG_CONFIG_HOME=$DIR/config"},
     24,
     "langswitch: cannot open the window: $DIR/config/QtProject/qtlogging.ini (named by "
     "XDG_CONFIG_HOME) is a FIFO, but a configuration file must be a regular file"},
    {"FontConfigurationThatIsAFolder",
     {},
     {"env", "FONTCONFIG_FILE=$DIR"},
     24,
     "langswitch: cannot open the window: $DIR (named by FONTCONFIG_FILE) is a directory, but a "
     "configuration file must be a regular file"},
    {"CursorThemeThatBlocks",
     {},
     {"env", "XCURSOR_PATH=/nonexistent:$DIR/cursors"},
     24,
     "langswitch: cannot open the window: $DIR/cursors/default/index.theme (named by "
     "XCURSOR_PATH) is a FIFO, but a configuration file must be a regular file"},
    {"StyleSheetThatNeverEnds",
     {"-stylesheet", "/dev/zero"},
     {},
     24,
     "langswitch: cannot open the window: /dev/zero (-stylesheet) is a character device, but a "
     "style sheet must be a regular file"},
    {"StyleSheetThatBlocks",
     {"-stylesheet", "$DIR/fifo"},
     {},
     24,
     "langswitch: cannot open the window: $DIR/fifo (-stylesheet) is a FIFO, but a style sheet "
     "must be a regular file"},
    {"StyleSheetTooLarge",
     {"-stylesheet", "$DIR/large.qss"},
     {},
     24,
     "langswitch: cannot open the window: $DIR/large.qss (-stylesheet) is 16777217 bytes, more "
     "than a style sheet may hold here (16777216)"},
    {"IconThatIsAFolder",
     {"-qwindowicon=$DIR"},
     {},
     24,
     "langswitch: cannot open the window: $DIR (-qwindowicon) is a directory, but an icon must be "
     "a regular file"},
    {"MissingStyleSheet",
     {"--stylesheet", "$DIR/none.qss"},
     {},
     24,
     "langswitch: cannot open the window: $DIR/none.qss (-stylesheet) cannot be read: No such "
     "file or directory"},
    {"FourDescriptors",
     {},
     {"prlimit", "--nofile=4"},
     24,
     "langswitch: cannot open the window: it needs 32 free file descriptors, and {N} of the 4 it "
     "may open are free (raise the limit: ulimit -n)"},
    {"FiveDescriptors",
     {},
     {"prlimit", "--nofile=5"},
     24,
     "langswitch: cannot open the window: it needs 32 free file descriptors, and {N} of the 5 it "
     "may open are free (raise the limit: ulimit -n)"},
    {"EightDescriptors",
     {},
     {"prlimit", "--nofile=8"},
     24,
     "langswitch: cannot open the window: it needs 32 free file descriptors, and {N} of the 8 it "
     "may open are free (raise the limit: ulimit -n)"},
    {"ThirtyFourDescriptors",
     {},
     {"prlimit", "--nofile=34"},
     24,
     "langswitch: cannot open the window: it needs 32 free file descriptors, and {N} of the 34 it "
     "may open are free (raise the limit: ulimit -n)"},
    {"EightBitScreen",
     {},
     {},
     8,
     "langswitch: cannot open the window: the screen has 8-bit colour, and the window needs 15 "
     "bits or more"},
};

INSTANTIATE_TEST_SUITE_P(Starts, StartFailureTest, ::testing::ValuesIn(kStartFailureCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Under limits of its address space from too small to load Qt up to enough: every start either
// opens the window or ends with its one line and status 1, never by a signal (Qt and GLib crash
// or abort when memory runs out under them).
TEST(MemoryLimitTest, EveryStartOpensTheWindowOrSaysWhyNot) {
#ifdef LANGSWITCH_SANITIZED
    GTEST_SKIP() << "the sanitizers need far more address space than any limit here";
#endif
    const TTempFolder temp("langswitch-e2e-memory");
    const std::filesystem::path& dir = temp.Path();
    TXvfb xvfb;
    Environment env = BaseEnvironment(dir);
    env["DISPLAY"] = xvfb.Display();
    TXClient x(xvfb.Display());
    int windows = 0;
    // Below about 80 MB the system cannot even load the program (status 127, before main).
    for (int megabytes = 80; megabytes <= 140; megabytes += 3) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        TChild program(
            {"prlimit", "--as=" + std::to_string(megabytes << 20), LANGSWITCH_EXECUTABLE}, env,
            nullptr, (dir / "stderr").string());
        std::optional<int> status;
        const bool window = WaitFor(
            [&] {
                status = program.WaitForExit(0ms);
                return status.has_value() || x.FindWindow("Form9").has_value();
            },
            30s);
        ASSERT_TRUE(window) << "neither a window nor an end";
        if (!status) {
            // The start is what this looks at; the window is done with.
            ++windows;
            program.Signal(SIGKILL);
            program.WaitForExit(20s);
            continue;
        }
        EXPECT_EQ(status, 1) << ReadFile(dir / "stderr");
        EXPECT_THAT(ReadFile(dir / "stderr"), HasSubstr("langswitch: cannot open the window: "));
    }
    EXPECT_GT(windows, 0) << "no limit was high enough for the window";
}

// Qt's own warnings at start-up reach stderr as Qt writes them.
TEST_F(ProgramTest, QtsWarningsAtStartUpReachStderr) {
    m_executable = LANGSWITCH_EXECUTABLE;
    m_xvfb.emplace();
    Environment env = BaseEnvironment(m_dir);
    env["DISPLAY"] = m_xvfb->Display();
    TChild program({LANGSWITCH_EXECUTABLE, "-style", "Nonesuch"}, env, nullptr,
                   (m_dir / "stderr").string());
    TXClient x(m_xvfb->Display());
    ASSERT_TRUE(WaitFor([&] { return x.FindWindow("Form9").has_value(); }, 60s));
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(20s), 0);
    EXPECT_THAT(
        ReadFile(m_dir / "stderr"),
        HasSubstr("QApplication: invalid style override 'Nonesuch' passed, ignoring it.\n"));
}

}  // namespace

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* out;  // the start of stdout
    const char* err;  // all of stderr
};

const char* const kUsage = "; usage: langswitch [OPTION]... (langswitch --help lists them)\n";

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// With DISPLAY naming a server that is not there, so that an answer that touched the display
// would be "could not connect" and status 1.
TEST_P(CommandLineTest, IsAnsweredWithoutTheDisplay) {
    const TTempFolder temp("langswitch-e2e-args");
    const std::filesystem::path& dir = temp.Path();
    setenv("DISPLAY", ":254", 1);
    setenv("LANGUAGE", "en", 1);  // whatever the locale of the tests' run: the English answers
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    std::vector<std::string> command{LANGSWITCH_EXECUTABLE};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const TToolRun run = RunProgram(command, dir);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.out.substr(0, std::string_view(GetParam().out).size()), GetParam().out)
        << run.out;
    EXPECT_EQ(run.err, GetParam().err);
}

const std::string kHelpStart = "Usage: langswitch [OPTION]...\n";
const std::string kVersion = std::string("langswitch ") + LANGSWITCH_VERSION + "\n";
const std::string kUnknown = std::string("langswitch: unknown option \"--bogus\"") + kUsage;
const std::string kUnknownWithValue =
    std::string("langswitch: unknown option \"--bogus=1\"") + kUsage;
const std::string kClustered = std::string("langswitch: unknown option \"-hv\"") + kUsage;
const std::string kNoValue =
    std::string("langswitch: the option \"-platform\" needs a value") + kUsage;
const std::string kArgument = std::string("langswitch: unexpected argument \"file.txt\"") + kUsage;

const CommandLineCase kCommandLineCases[] = {
    {"Help", {"--help"}, 0, kHelpStart.c_str(), ""},
    {"ShortHelp", {"-h"}, 0, kHelpStart.c_str(), ""},
    {"HelpAmongQtOptions", {"-style", "Fusion", "--help"}, 0, kHelpStart.c_str(), ""},
    {"Version", {"--version"}, 0, kVersion.c_str(), ""},
    {"ShortVersion", {"-v"}, 0, kVersion.c_str(), ""},
    {"UnknownOption", {"--bogus"}, 2, "", kUnknown.c_str()},
    // Named as typed, value and all.
    {"UnknownOptionWithAValue", {"--bogus=1"}, 2, "", kUnknownWithValue.c_str()},
    {"ShortOptionsAreNotClustered", {"-hv"}, 2, "", kClustered.c_str()},
    {"QtOptionWithoutItsValue", {"-platform"}, 2, "", kNoValue.c_str()},
    {"Argument", {"file.txt"}, 2, "", kArgument.c_str()},
    {"Styles", {"--styles"}, 0, "Windows\nFusion\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCommandLineCases),
                         [](const auto& row) { return std::string(row.param.name); });

// `variables` ("NAME=value" each) and the sanitizers' options of this process, as the
// environment of a program run from a clean one.
std::vector<std::string> CleanEnvironment(std::vector<std::string> variables) {
    Environment sanitizers;
    AddSanitizerOptions(sanitizers);
    for (const auto& [name, value] : sanitizers) {
        variables.push_back(name + "=" + value);
    }
    return variables;
}

struct MessagesCase {
    const char* name;
    std::vector<std::string> environment;
    const char* helpStart;

    friend void PrintTo(const MessagesCase& c, std::ostream* os) { *os << c.name; }
};

const char* const kGermanHelp = "Aufruf: langswitch [OPTION]…\n";
const char* const kFrenchHelp = "Utilisation : langswitch [OPTION]…\n";
const char* const kEnglishHelp = "Usage: langswitch [OPTION]...\n";

class MessagesTest : public ::testing::TestWithParam<MessagesCase> {};

// The program's own messages take the language the window starts in, where they have it, by
// the same rules; English otherwise. (This machine has none of these locales installed.)
TEST_P(MessagesTest, HelpSpeaksTheUsersLanguage) {
    const TTempFolder temp("langswitch-e2e-messages");
    const std::filesystem::path& dir = temp.Path();
    std::vector<std::string> environment = CleanEnvironment({"PATH=/usr/bin:/bin", "DISPLAY=:254"});
    environment.insert(environment.end(), GetParam().environment.begin(),
                       GetParam().environment.end());
    const TToolRun run = RunProgram({LANGSWITCH_EXECUTABLE, "--help"}, dir, &environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, StartsWith(GetParam().helpStart));
    EXPECT_EQ(run.err, "");
}

const MessagesCase kMessagesCases[] = {
    {"LanguageList", {"LANG=en_US.UTF-8", "LANGUAGE=de"}, kGermanHelp},
    {"LocaleNotInstalled", {"LANG=de_DE.UTF-8"}, kGermanHelp},
    {"MessageLocale", {"LANG=en_US.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"}, kFrenchHelp},
    {"ChineseOfTaiwan", {"LC_ALL=zh_TW.UTF-8"}, "用法：langswitch [选项]...\n"},
    {"FirstThatHasACatalog", {"LANG=en_US.UTF-8", "LANGUAGE=pt_BR:fr:de"}, kFrenchHelp},
    {"EnglishFirst", {"LANG=de_DE.UTF-8", "LANGUAGE=en:de"}, kEnglishHelp},
    {"CLocale", {"LC_ALL=C", "LANGUAGE=de"}, kEnglishHelp},
    {"NoLocale", {"LANGUAGE=de"}, kEnglishHelp},
    {"NoCatalog", {"LANG=pt_BR.UTF-8"}, kEnglishHelp},
};

INSTANTIATE_TEST_SUITE_P(Environments, MessagesTest, ::testing::ValuesIn(kMessagesCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Refusals and the no-display line, each in the user's language; placeholders filled in.
TEST(TranslatedErrorsTest, AreOneLineInTheUsersLanguage) {
    const TTempFolder temp("langswitch-e2e-errors");
    const std::filesystem::path& dir = temp.Path();
    std::vector<std::string> german =
        CleanEnvironment({"PATH=/usr/bin:/bin", "DISPLAY=:254", "LANG=de_DE.UTF-8"});
    const TToolRun refused = RunProgram({LANGSWITCH_EXECUTABLE, "--bogus"}, dir, &german);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "langswitch: unbekannte Option „--bogus“; Aufruf: langswitch [OPTION]… "
              "(langswitch --help listet sie auf)\n");
    std::vector<std::string> french = CleanEnvironment({"PATH=/usr/bin:/bin", "LANG=fr_FR.UTF-8"});
    const TToolRun noDisplay = RunProgram({LANGSWITCH_EXECUTABLE}, dir, &french);
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_THAT(noDisplay.err, StartsWith("langswitch: pas d’affichage : définissez DISPLAY (X11) "
                                          "ou WAYLAND_DISPLAY (Wayland), ou "));
    EXPECT_THAT(noDisplay.err, HasSubstr("xvfb-run " LANGSWITCH_EXECUTABLE));
    // Qt's reason for not starting, where the program knows it, in the user's language too.
    const TToolRun unreachable = RunProgram({LANGSWITCH_EXECUTABLE}, dir, &german);
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_EQ(unreachable.err,
              "langswitch: das Fenster kann nicht geöffnet werden: keine "
              "Verbindung zur X-Anzeige :254\n");
}

// Installed, the program finds its catalogs in /usr/share/locale beside /usr/bin.
TEST(MessageCatalogFileTest, TheInstalledProgramSpeaksGerman) {
    const TTempFolder temp("langswitch-e2e-installed");
    const std::filesystem::path& dir = temp.Path();
    std::vector<std::string> environment =
        CleanEnvironment({"PATH=/usr/bin:/bin", "LANG=de_DE.UTF-8"});
    const TToolRun run = RunProgram({LANGSWITCH_INSTALLED_EXECUTABLE, "--help"}, dir, &environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, StartsWith(kGermanHelp));
}

// The program finds its catalogs beside it (PREFIX/share/locale for PREFIX/bin); one that is
// missing, damaged or no file at all leaves the English messages, never a crash.
TEST(MessageCatalogFileTest, AMissingOrDamagedCatalogLeavesEnglish) {
    const TTempFolder temp("langswitch-e2e-catalog");
    const std::filesystem::path& prefix = temp.Path();
    std::filesystem::create_directories(prefix / "bin");
    const auto program = prefix / "bin" / "langswitch";
    std::filesystem::copy_file(LANGSWITCH_EXECUTABLE, program);
    const auto folder = prefix / "share/locale/de/LC_MESSAGES";
    const auto catalog = folder / "langswitch.mo";
    const std::string good =
        ReadFile(std::filesystem::path(LANGSWITCH_LOCALE_FOLDER) / "de/LC_MESSAGES/langswitch.mo");
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* helpStart;
    };
    const auto write = [&](const std::string& bytes) {
        std::filesystem::create_directories(folder);
        std::ofstream(catalog, std::ios::binary | std::ios::trunc) << bytes;
    };
    // The good catalog's messages with another rule for plural forms.
    const auto withPlural = [&](const std::string& rule) {
        TCatalogMessages messages = CatalogMessages(good);
        std::string& header = messages[""];
        const size_t line = header.find("Plural-Forms: ");
        header.replace(line, header.find('\n', line) - line, "Plural-Forms: " + rule);
        return MakeCatalog(messages);
    };
    const Case cases[] = {
        {"Sound", [&] { write(good); }, kGermanHelp},
        {"Missing", [&] { std::filesystem::remove_all(prefix / "share"); }, kEnglishHelp},
        {"Empty", [&] { write(""); }, kEnglishHelp},
        {"HeaderOnly", [&] { write(good.substr(0, 28)); }, kEnglishHelp},
        {"Half", [&] { write(good.substr(0, good.size() / 2)); }, kEnglishHelp},
        {"LastByteCut", [&] { write(good.substr(0, good.size() - 1)); }, kEnglishHelp},
        // Sound, with zeros after it up to the largest catalog taken, and one byte more.
        {"LargestTaken",
         [&] {
             write(good);
             std::filesystem::resize_file(catalog, 4 << 20);
         },
         kGermanHelp},
        {"OverLarge",
         [&] {
             write(good);
             std::filesystem::resize_file(catalog, (4 << 20) + 1);
         },
         kEnglishHelp},
        // Within its bytes, but a search for a message it lacks would never end.
        {"HashTableFull",
         [&] {
             std::string full = good;
             const std::uint32_t one = 1;
             for (std::uint32_t slot = 0; slot < catalog_maker::Get(good, 20); ++slot) {
                 std::memcpy(full.data() + catalog_maker::Get(good, 24) + 4 * size_t{slot}, &one,
                             4);
             }
             write(full);
         },
         kEnglishHelp},
        // Plural forms on which gettext would divide by zero or run out of stack.
        {"PluralDividesByZero", [&] { write(withPlural("nplurals=2; plural=n/0;")); },
         kEnglishHelp},
        {"PluralTooDeep",
         [&] {
             std::string sum;
             for (int i = 0; i < 1 << 20; ++i) {
                 sum += "n+";
             }
             write(withPlural("nplurals=2; plural=" + sum + "n;"));
         },
         kEnglishHelp},
        {"PluralOfItsOwn", [&] { write(withPlural("nplurals=2; plural=n>1;")); }, kGermanHelp},
        {"AFolder",
         [&] {
             std::filesystem::remove_all(prefix / "share");
             std::filesystem::create_directories(catalog);
         },
         kEnglishHelp},
        {"EndlessDevice",
         [&] {
             std::filesystem::remove_all(prefix / "share");
             std::filesystem::create_directories(folder);
             std::filesystem::create_symlink("/dev/zero", catalog);
         },
         kEnglishHelp},
    };
    std::vector<std::string> environment =
        CleanEnvironment({"PATH=/usr/bin:/bin", "LANG=de_DE.UTF-8"});
    for (const Case& c : cases) {
        c.make();
        const TToolRun run = RunProgram({program.string(), "--help"}, prefix, &environment);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_THAT(run.out, StartsWith(c.helpStart)) << c.name;
    }
}

// Help that cannot be written is a failure, said on stderr in the user's language, the
// system's reason too (glibc's own translation, in UTF-8 whatever LC_CTYPE is, found by the
// locale's full name: its Chinese is zh_CN's).
TEST(CommandLineOutputTest, AFullDiskIsAnError) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"LANG=C.UTF-8"}, "langswitch: cannot write the output: No space left on device\n"},
        {{"LANG=C.UTF-8", "LANGUAGE=de"},
         "langswitch: die Ausgabe kann nicht geschrieben werden: Auf dem Gerät ist kein "
         "Speicherplatz mehr verfügbar\n"},
        {{"LANG=zh_CN.UTF-8"}, "langswitch: 无法写入输出：设备上没有空间\n"},
        {{"LC_ALL=fr_FR.UTF-8"},
         "langswitch: impossible d’écrire la sortie : Aucun espace disponible sur le "
         "périphérique\n"},
    };
    for (const auto& [environment, line] : cases) {
        for (const char* option : {"--help", "--version", "--styles"}) {
            int err[2];
            ASSERT_EQ(pipe(err), 0);
            std::vector<char*> envp;
            for (const char* variable : environment) {
                envp.push_back(const_cast<char*>(variable));
            }
            envp.push_back(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                const int full = open("/dev/full", O_WRONLY);
                dup2(full, STDOUT_FILENO);
                dup2(err[1], STDERR_FILENO);
                char* const argv[] = {const_cast<char*>(LANGSWITCH_EXECUTABLE),
                                      const_cast<char*>(option), nullptr};
                execve(LANGSWITCH_EXECUTABLE, argv, envp.data());
                _exit(127);
            }
            close(err[1]);
            std::string said;
            char buffer[256];
            for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;) {
                said.append(buffer, static_cast<size_t>(got));
            }
            close(err[0]);
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << option;
            EXPECT_EQ(said, line) << option << " under " << environment.back();
        }
    }
}

// Qt's own options reach Qt: -display is the display both the check and Qt use, and -platform
// chooses a platform that needs none, however the option is typed.
TEST(QtOptionsTest, ReachQt) {
    const TTempFolder temp("langswitch-e2e-qt");
    const std::filesystem::path& dir = temp.Path();
    Environment env = BaseEnvironment(dir);
    {
        TChild program({LANGSWITCH_EXECUTABLE, "-display", ":254"}, env, nullptr,
                       (dir / "stderr").string());
        EXPECT_EQ(program.WaitForExit(20s), 1);
        EXPECT_EQ(ReadFile(dir / "stderr"),
                  "langswitch: cannot open the window: cannot connect to the X display :254\n");
    }
    env["DISPLAY"] = ":254";
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"-platform", "offscreen", "-style", "Fusion"},
          {"-platform=offscreen"},
          {"--platform", "offscreen"},
          {"--platform=offscreen"}}) {
        std::vector<std::string> command{LANGSWITCH_EXECUTABLE};
        command.insert(command.end(), options.begin(), options.end());
        TChild program(command, env, nullptr, (dir / "stderr").string());
        // Still running with its window, which would have failed on :254: then ended as a user
        // ends it.
        EXPECT_EQ(program.WaitForExit(3s), std::nullopt) << options[0] << ReadFile(dir / "stderr");
        program.Signal(SIGTERM);
        EXPECT_EQ(program.WaitForExit(20s), 0) << options[0];
    }
}

}  // namespace
