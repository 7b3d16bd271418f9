// Whether a window can be opened in this environment, and what to tell the user when not: the
// variables Qt itself reads to choose and reach a display, PATH for the hint, and a bound on
// the wait for a display that never answers.
#pragma once

#include <signal.h>

#include <string>
#include <string_view>

#include "app/Invocation.h"
#include "qt/CommandLine.h"

namespace platform::qt {

// The value of the environment variable `name`; empty when it is not set.
std::string EnvironmentValue(const char* name);

// The X display to use: -display's value, or DISPLAY's; empty when neither is given.
std::string X11Display(const TQtCommandLine& commandLine);

// Why no window can be opened in this environment with the command line's -platform and
// -display, or an empty string when one may be.
std::string MissingDisplayReason(const app::TInvocation& invocation,
                                 const TQtCommandLine& commandLine);
// The same from the values of QT_QPA_PLATFORM (a list "wayland;xcb" is tried in order, the
// first usable entry wins), whether DISPLAY and WAYLAND_DISPLAY are set, and the hint to give.
std::string MissingDisplayReason(std::string_view platforms, bool x11, bool wayland,
                                 const std::string& hint);

// What to do without a display, for a program invoked as `programPath`: the xvfb-run command
// that works as typed where the program was started, and how to get xvfb-run when `hasXvfbRun`
// is false.
std::string HeadlessHint(std::string_view programPath, bool hasXvfbRun);

// Whether an executable `command` is found in the directories of `path` (a PATH value).
bool IsOnPath(std::string_view command, std::string_view path);

enum class TDisplayKind { kX11, kWayland };

// While it lives, a start that does not finish within kDisplayAnswerSeconds ends the process with
// one line and status 1, instead of a wait for ever. The line says which waited: it asks
// `display` itself (the display does not answer, or it does and Qt is what is busy, as when it
// reads a file that never ends), or says that it could not ask (a display named by a host name).
// Only one lives at a time.
class TDisplayAnswerDeadline {
public:
    static constexpr unsigned kDisplayAnswerSeconds = 15;

    TDisplayAnswerDeadline(const std::string& programName, const std::string& display,
                           TDisplayKind kind);
    TDisplayAnswerDeadline(const TDisplayAnswerDeadline&) = delete;
    TDisplayAnswerDeadline& operator=(const TDisplayAnswerDeadline&) = delete;
    ~TDisplayAnswerDeadline();

private:
    struct sigaction m_previous {};
};

}  // namespace platform::qt
