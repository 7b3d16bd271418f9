// A program of two windows (tests/example), in a real X server and on Wayland, driven as a
// screen reader's user drives it: the second window shown, switched from either window, closed
// while the program goes on, shown modally over the main window until its OK button, and the
// main window closed with the second open.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Accessibility.h"
#include "Processes.h"
#include "TempFolder.h"
#include "XClient.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kApplication = "two-windows";

using Languages = std::multimap<std::string, std::string>;

// What the two windows' labels show and are read in, and the buttons' own languages, with the
// second window made (shown, or hidden since: a hidden window's tree stays, marked so) or not.
Languages Told(const std::string& main, const std::string& second, const std::string& language,
               bool secondMade) {
    Languages told{{main, language}, {"de", "de"},  {"fr", "fr"},
                   {"Open", "en"},   {"Ask", "en"}, {"No answer yet", "en"}};
    if (secondMade) {
        told.insert(
            {{second, language}, {"he", "he"}, {"en", "en"}, {"OK", "en"}, {"Close", "en"}});
    }
    return told;
}

class TwoWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_temp = std::make_unique<TTempFolder>("langswitch-two-windows");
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

    // The program in German, under Xvfb or weston, with a session bus that accessibility runs on.
    void Start(bool wayland) {
        Environment env = BaseEnvironment(m_dir);
        if (wayland) {
            m_weston.emplace(m_dir.string());
            UseWayland(*m_weston, env);
        } else {
            m_xvfb.emplace();
            env["DISPLAY"] = m_xvfb->Display();
        }
        m_bus.emplace(env);
        ShareAccessibilityBus(*m_bus, env);
        env["LANG"] = "de_DE.UTF-8";
        m_program.emplace(std::vector<std::string>{TWO_WINDOWS_EXECUTABLE}, env, nullptr,
                          (m_dir / "stderr").string());
        if (!wayland) {
            m_x.emplace(m_xvfb->Display());
            ASSERT_TRUE(
                WaitFor([&] { return (m_main = m_x->FindWindow("Main")).has_value(); }, 60s))
                << ReadFile(m_dir / "stderr");
        }
    }

    void ExpectTold(const Languages& wanted) {
        Languages seen;
        const bool told = WaitFor(
            [&] {
                seen = TextLanguages(kApplication);
                return seen == wanted;
            },
            20s);
        std::string said;
        for (const auto& [name, language] : seen) {
            said += "\n  " + name + ": " + language;
        }
        EXPECT_TRUE(told) << "told:" << said;
    }
    void Press(const std::string& button) {
        ASSERT_TRUE(PressButton(kApplication, button)) << "no button " << button;
    }
    bool SecondMapped() const { return m_x->FindWindow("Second").has_value(); }

    std::unique_ptr<TTempFolder> m_temp;  // m_dir, made for each test
    std::filesystem::path m_dir;
    std::optional<TXvfb> m_xvfb;
    std::optional<TWeston> m_weston;
    std::optional<TSessionBus> m_bus;
    std::optional<TChild> m_program;
    std::optional<TXClient> m_x;
    std::optional<unsigned long> m_main;
};

TEST_F(TwoWindowsTest, BothWindowsFollowEverySwitchAndTheSecondClosesModallyOrAlone) {
    Start(false);
    // The second window is made only when the program shows it.
    ExpectTold(Told("Hallo", "", "de", false));
    EXPECT_FALSE(SecondMapped());
    Press("Open");
    ASSERT_TRUE(WaitFor([&] { return SecondMapped(); }, 20s));
    EXPECT_EQ(m_x->TransientFor(*m_x->FindWindow("Second")), std::nullopt);  // not modal
    // Its own window, with the program's icon in every size as the main window has it.
    EXPECT_NE(*m_x->FindWindow("Second"), *m_main);
    EXPECT_FALSE(m_x->IconImages(*m_main).empty());
    EXPECT_EQ(m_x->IconImages(*m_x->FindWindow("Second")), m_x->IconImages(*m_main));
    ExpectTold(Told("Hallo", "Willkommen im zweiten Fenster", "de", true));
    Press("fr");  // the main window's switch
    ExpectTold(Told("Bonjour", "Bienvenue dans la deuxième fenêtre", "fr", true));
    Press("he");  // the second window's own
    ExpectTold(Told("שלום", "ברוכים הבאים", "he", true));
    Press("en");
    ExpectTold(Told("Hello", "Welcome to the second window", "en", true));

    // Closed by its code, it goes; the program goes on, and the hidden window follows a switch.
    Press("Close");
    ASSERT_TRUE(WaitFor([&] { return !SecondMapped(); }, 20s));
    EXPECT_FALSE(m_program->WaitForExit(0ms).has_value());
    Press("de");
    ExpectTold(Told("Hallo", "Willkommen im zweiten Fenster", "de", true));

    // Asked modally: over the main window, until its OK gives the answer 1.
    Press("Ask");
    ASSERT_TRUE(WaitFor([&] { return SecondMapped(); }, 20s));
    EXPECT_EQ(m_x->TransientFor(*m_x->FindWindow("Second")), m_main);
    Press("he");  // the second's: the switch reaches the main window below
    ExpectTold(Told("שלום", "ברוכים הבאים", "he", true));
    // The main window's button takes no press while the second is modal: were it taken, its
    // switch would come before the OK's press, and the window would end in French.
    Press("fr");
    Press("OK");
    ASSERT_TRUE(WaitFor([&] { return !SecondMapped(); }, 20s));
    Languages answered = Told("שלום", "ברוכים הבאים", "he", true);
    answered.erase("No answer yet");
    answered.insert({"Answer: 1", "en"});
    ExpectTold(answered);

    // The main window closed with the second open ends the program well.
    Press("Open");
    ASSERT_TRUE(WaitFor([&] { return SecondMapped(); }, 20s));
    m_x->RequestClose(*m_main);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

// The end signal closes the main window while the second is modal over it: the modal loop ends
// with the program's.
TEST_F(TwoWindowsTest, AnEndSignalWhileTheSecondIsModalEndsTheProgramWell) {
    Start(false);
    ExpectTold(Told("Hallo", "", "de", false));
    Press("Ask");
    ASSERT_TRUE(WaitFor([&] { return SecondMapped(); }, 20s));
    m_program->Signal(SIGTERM);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

TEST_F(TwoWindowsTest, OnWaylandTheSecondWindowFollowsASwitchFromEither) {
    Start(true);
    ExpectTold(Told("Hallo", "", "de", false));
    Press("Open");
    ExpectTold(Told("Hallo", "Willkommen im zweiten Fenster", "de", true));
    Press("fr");
    ExpectTold(Told("Bonjour", "Bienvenue dans la deuxième fenêtre", "fr", true));
    Press("he");
    ExpectTold(Told("שלום", "ברוכים הבאים", "he", true));
    // weston's headless compositor offers no close button: SIGTERM closes as it would.
    m_program->Signal(SIGTERM);
    EXPECT_EQ(m_program->WaitForExit(20s), 0) << ReadFile(m_dir / "stderr");
}

}  // namespace
