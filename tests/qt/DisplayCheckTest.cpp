/*
 * Checks what a program says when it has no usable display, and when a display or Qt keeps it
 * waiting at start. The hint and platform checks are tables of inputs and exact expected texts,
 * run as parameterized tests. The path search works on real files and changes the process's
 * current directory for a while. The deadline test forks a child for each case, raises the alarm
 * there at once and compares what the child wrote to standard error.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "DisplaySocket.h"
#include "TempFolder.h"
#include "qt/DisplayCheck.h"

using namespace platform::qt;

namespace {

struct HintCase {
    const char* name;
    const char* programPath;
    bool hasXvfbRun;
    const char* hint;

    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // the struct's raw bytes.
    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

class HeadlessHintTest : public ::testing::TestWithParam<HintCase> {};

// The command in the hint must work when pasted into a shell where the program was started.
TEST_P(HeadlessHintTest, NamesACommandThatWorksAsTyped) {
    EXPECT_EQ(HeadlessHint(GetParam().programPath, GetParam().hasXvfbRun), GetParam().hint);
}

// Plain paths stay unquoted; one with a space or shell characters goes in single quotes. An
// apostrophe cannot stand inside those, so it's becomes it'\''s: close the quote, add an escaped
// apostrophe, open it again.
const HintCase kHintCases[] = {
    {"FoundOnPath", "langswitch", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "langswitch"},
    {"BuildTree", "build/app/src/langswitch", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "build/app/src/langswitch"},
    {"NoXvfbRun", "/usr/bin/langswitch", false,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or install the xvfb package and run it "
     "headless with xvfb-run /usr/bin/langswitch"},
    {"PathWithSpaceAndQuote", "/home/a b/it's/langswitch", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "'/home/a b/it'\\''s/langswitch'"},
    {"PathWithShellCharacters", "./$(rm -rf ~)", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "'./$(rm -rf ~)'"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within the suite, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Invocations, HeadlessHintTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(IsOnPathTest, FindsExecutablesOnlyInTheListedDirectories) {
    const TTempFolder temp("langswitch-is-on-path");
    const std::filesystem::path& dir = temp.Path();
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "tool") << "#!/bin/sh\n";
    std::ofstream(dir / "bin" / "data") << "";
    // Only tool gets the execute bit. The file data exists too, so its check below fails for its
    // permissions and not for a missing file.
    std::filesystem::permissions(dir / "bin" / "tool", std::filesystem::perms::owner_all);
    const std::string bin = (dir / "bin").string();

    EXPECT_TRUE(IsOnPath("tool", "/nonexistent:" + bin));
    EXPECT_FALSE(IsOnPath("data", bin));  // not executable
    EXPECT_FALSE(IsOnPath("tool", "/nonexistent"));
    // The current directory is not yet bin, so the empty entry finds nothing; the same call
    // succeeds after the change of directory below.
    EXPECT_FALSE(IsOnPath("tool", ""));
    // An empty entry, at the start, inside or at the end, is the current directory, as the
    // shell takes it.
    const std::filesystem::path before = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back at the end. The checks
    // between are EXPECT, not ASSERT, so that a failure still reaches that line.
    std::filesystem::current_path(bin);
    EXPECT_TRUE(IsOnPath("tool", ""));
    EXPECT_TRUE(IsOnPath("tool", ":/nonexistent"));
    EXPECT_TRUE(IsOnPath("tool", "/nonexistent::/other"));
    EXPECT_TRUE(IsOnPath("tool", "/nonexistent:"));
    // The counterpart to the checks above: even from inside bin, a list without an empty entry
    // does not find the tool.
    EXPECT_FALSE(IsOnPath("tool", "/nonexistent"));
    std::filesystem::current_path(before);
}

}  // namespace

namespace {

// One value of the platform variable together with the displays that exist. An empty reason means
// that the start may go ahead.
struct PlatformCase {
    const char* name;
    const char* platforms;  // QT_QPA_PLATFORM
    bool x11;
    bool wayland;
    const char* reason;

    friend void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }
};

class MissingDisplayTest : public ::testing::TestWithParam<PlatformCase> {};

// A list of platforms is tried in order, and the first usable one wins, as Qt does.
TEST_P(MissingDisplayTest, FollowsQtsPlatformList) {
    const auto& c = GetParam();
    EXPECT_EQ(MissingDisplayReason(c.platforms, c.x11, c.wayland, "HINT"), c.reason);
}

// With "wayland;xcb" and only X11 present, the first entry fails and the second is usable, so the
// reason is empty. When no entry is usable, the text says "no Wayland display" if the list names
// only Wayland platforms, and "no display" once xcb is among them. An empty string means the
// default choice, but ";;" is a list without a usable entry and is refused even with both displays
// present.
const PlatformCase kPlatformCases[] = {
    {"DefaultWithX", "", true, false, ""},
    {"DefaultWithWayland", "", false, true, ""},
    {"DefaultWithNeither", "", false, false, "no display: HINT"},
    {"XcbWithoutX", "xcb", false, true, "no display: HINT"},
    {"WaylandWithoutWayland", "wayland", true, false, "no Wayland display: HINT"},
    {"WaylandEglWithoutWayland", "wayland-egl", true, false, "no Wayland display: HINT"},
    {"WaylandThenXcbWithX", "wayland;xcb", true, false, ""},
    {"XcbThenWaylandWithWayland", "xcb;wayland", false, true, ""},
    {"ListWithNeither", "wayland;xcb", false, false, "no display: HINT"},
    {"OptionsDoNotCount", "xcb:nograb", true, false, ""},
    {"XcbWithOptionsWithoutX", "xcb:nograb", false, true, "no display: HINT"},
    {"WaylandWithOptionsWithoutWayland", "wayland:decorations=none", true, false,
     "no Wayland display: HINT"},
    {"WaylandWithOptions", "wayland:decorations=none", false, true, ""},
    {"OffscreenNeedsNoDisplay", "offscreen", false, false, ""},
    {"EmptyEntries", ";;", true, true, "no display: HINT"},
    // Each order of the two, with each display and with both and neither.
    {"WaylandThenXcbWithBoth", "wayland;xcb", true, true, ""},
    {"WaylandThenXcbWithWayland", "wayland;xcb", false, true, ""},
    {"XcbThenWaylandWithBoth", "xcb;wayland", true, true, ""},
    {"XcbThenWaylandWithX", "xcb;wayland", true, false, ""},
    {"XcbThenWaylandWithNeither", "xcb;wayland", false, false, "no display: HINT"},
    {"WaylandTwiceWithoutWayland", "wayland-egl;wayland", true, false, "no Wayland display: HINT"},
    {"OptionsInAList", "wayland:x=1;xcb:nograb", true, false, ""},
    {"OptionsInAListWithNeither", "wayland:x=1;xcb:nograb", false, false, "no display: HINT"},
    // A platform this check does not know needs no display it can tell: Qt tries it, and says
    // in its own words when it cannot load it.
    {"UnknownPlatform", "vnc", false, false, ""},
    {"UnknownAfterXcbWithoutX", "xcb;minimal", false, false, ""},
    {"UnknownBeforeWayland", "eglfs;wayland", false, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Platforms, MissingDisplayTest, ::testing::ValuesIn(kPlatformCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What a start that the deadline ends says, in a child whose alarm comes at once.
std::string DeadlineLine(const std::string& display, TDisplayKind kind,
                         const TDisplaySocket* answer) {
    int err[2];
    EXPECT_EQ(pipe(err), 0);
    const pid_t child = fork();
    if (child == 0) {
        // Standard error is redirected before the deadline exists, so that its line lands in the
        // pipe.
        dup2(err[1], STDERR_FILENO);
        const TDisplayAnswerDeadline deadline("langswitch", display, kind);
        // Raising the signal by hand spares the test the 15 s wait. The deadline should end the
        // child with status 1; _exit(0) is reached only if it did not, and the status check below
        // then fails. _exit also skips the exit handlers inherited from the test program.
        raise(SIGALRM);
        _exit(0);
    }
    // While the parent held its own copy of the write end, the read loop below would not see the
    // end of the pipe.
    close(err[1]);
    // The answer comes before the reading, because the loop below lasts until the child is gone.
    // With a null answer the display stays silent.
    if (answer != nullptr) {
        answer->Answer();
    }
    std::string said;
    char buffer[512];
    // One read may return only part of the line, so pieces are gathered until read gives 0 at the
    // end of the pipe, or an error.
    for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<size_t>(got));
    }
    close(err[0]);
    int status = 0;
    // Collects the child, so no zombie is left, and gives the exit status for the check.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
    return said;
}

// The deadline asks the display itself, so its line tells a display that does not answer from a
// start that Qt has not finished.
TEST(DisplayAnswerDeadlineTest, SaysWhetherTheDisplayOrQtIsWhatWaits) {
    const std::string busy =
        "langswitch: cannot open the window: Qt was still starting after 15 "
        "s, though the display %s answers (a file it reads at start may "
        "never end, as a FIFO or a device does)\n";
    // Takes the line by value, since replace changes it in place and busy is used again. For a
    // display ":7", the two characters "%s" become ":7".
    const auto with = [](std::string line, const std::string& display) {
        return line.replace(line.find("%s"), 2, display);
    };
    const TDisplaySocket x11;
    ASSERT_FALSE(x11.Display().empty()) << "no free port for a display";
    // Both calls use the same socket and differ only in whether it answers, so the answer alone
    // decides which line is said.
    EXPECT_EQ(DeadlineLine(x11.Display(), TDisplayKind::kX11, &x11), with(busy, x11.Display()));
    EXPECT_EQ(DeadlineLine(x11.Display(), TDisplayKind::kX11, nullptr),
              "langswitch: cannot open the window: the display " + x11.Display() +
                  " did not answer within 15 s\n");
    const TTempFolder temp("langswitch-deadline");
    const std::filesystem::path& folder = temp.Path();
    {
        const TDisplaySocket wayland(folder / "wayland-0");
        ASSERT_FALSE(wayland.Display().empty());
        EXPECT_EQ(DeadlineLine(wayland.Display(), TDisplayKind::kWayland, &wayland),
                  with(busy, wayland.Display()));
    }
    // A host name only a name lookup could reach.
    EXPECT_EQ(DeadlineLine("display.invalid:0", TDisplayKind::kX11, nullptr),
              "langswitch: cannot open the window: it was still starting after 15 s, waiting for "
              "Qt or for the display display.invalid:0\n");
}

}  // namespace
