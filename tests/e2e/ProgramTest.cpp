// The built program in a real X server, read and driven from outside: over X for the window and
// clicks, over AT-SPI for what it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Accessibility.h"
#include "Form9Texts.h"
#include "Processes.h"
#include "XClient.h"

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The environment the program gets: only what the test sets, plus the sanitizers' options.
Environment BaseEnvironment(const std::filesystem::path& runtimeDir) {
    Environment env{{"PATH", "/usr/bin:/bin"},
                    {"HOME", runtimeDir.string()},
                    {"XDG_RUNTIME_DIR", runtimeDir.string()}};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            env[name] = value;
        }
    }
    return env;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            std::filesystem::temp_directory_path() / ("langswitch-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
    }

    void TearDown() override {
        m_program.reset();
        m_x.reset();
        m_bus.reset();
        m_xvfb.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Starts Xvfb, a session bus with accessibility, and the program with `locale` added to its
    // environment; waits for its window.
    void Start(const Environment& locale) {
        m_xvfb.emplace();
        Environment env = BaseEnvironment(m_dir);
        env["DISPLAY"] = m_xvfb->Display();
        m_bus.emplace(env);
        env["DBUS_SESSION_BUS_ADDRESS"] = m_bus->Address();
        // This process reads the program's accessibility tree over the same bus.
        setenv("DBUS_SESSION_BUS_ADDRESS", m_bus->Address().c_str(), 1);
        setenv("DISPLAY", m_xvfb->Display().c_str(), 1);
        InitAccessibility();

        // Qt exposes its tree when a screen reader is running; here nobody starts one.
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
        env.insert(locale.begin(), locale.end());
        m_program.emplace(std::vector<std::string>{LANGSWITCH_EXECUTABLE}, env, nullptr,
                          (m_dir / "stderr").string());
        m_x.emplace(m_xvfb->Display());
        ASSERT_TRUE(WaitFor([&] { return (m_window = m_x->FindWindow("Form9")).has_value(); }, 20s))
            << "no window \"Form9\" appeared; stderr: " << ReadFile(m_dir / "stderr");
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

    std::filesystem::path m_dir;
    std::optional<TXvfb> m_xvfb;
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
};

INSTANTIATE_TEST_SUITE_P(Locales, StartLanguageTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, FocusStartsOnZnAndTabFollowsTheTabOrder) {
    Start({{"LANG", "en_US.UTF-8"}});
    ExpectShown(kEnglish);
    m_x->Focus(*m_window);
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            const std::string before = order.back();
            m_x->PressTab();
            WaitFor([&] { return FocusedName("langswitch") != before; }, 10s);
        } else {
            WaitFor([&] { return !FocusedName("langswitch").empty(); }, 10s);
        }
        order.push_back(FocusedName("langswitch"));
    }
    EXPECT_THAT(order, ElementsAre("zn", "fr", "de", "en", "Close", "zn"));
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

struct NoWindowCase {
    const char* name;
    Environment env;
    const char* message;

    friend void PrintTo(const NoWindowCase& c, std::ostream* os) { *os << c.name; }
};

class NoWindowTest : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(NoWindowTest, SaysWhyInOneLineAndExitsOne) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("langswitch-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Environment env = BaseEnvironment(dir);
    for (const auto& [name, value] : GetParam().env) {
        env[name] = value;
    }
    TChild program({LANGSWITCH_EXECUTABLE}, env, nullptr, (dir / "stderr").string());
    EXPECT_EQ(program.WaitForExit(20s), 1);
    const std::string err = ReadFile(dir / "stderr");
    EXPECT_THAT(err, HasSubstr(GetParam().message));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    std::filesystem::remove_all(dir);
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
    {"UnreachableDisplay",
     {{"DISPLAY", ":254"}},
     "langswitch: cannot open the window: could not connect to display :254\n"},
};

INSTANTIATE_TEST_SUITE_P(Environments, NoWindowTest, ::testing::ValuesIn(kNoWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
