#include "qt/DisplayCheck.h"

#include <unistd.h>

#include <cstdlib>

#include "i18n/Messages.h"

namespace platform::qt {

using app::TInvocation;

namespace {

// The line the deadline writes: made before, since the handler may only write it.
std::string g_noAnswerLine;

void NoAnswerHandler(int /*signal*/) {
    // Only async-signal-safe calls here.
    const ssize_t written = write(STDERR_FILENO, g_noAnswerLine.data(), g_noAnswerLine.size());
    (void)written;
    _exit(1);
}

// `word` as a POSIX shell reads it back: unchanged when it holds no special character, else in
// single quotes.
std::string ShellQuoted(std::string_view word) {
    constexpr std::string_view kPlain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+:=@%,-";
    if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool IsOnPath(std::string_view command, std::string_view path) {
    for (;;) {
        const size_t colon = path.find(':');
        // An empty entry of PATH is the current directory.
        std::string directory(path.substr(0, colon));
        if (directory.empty()) {
            directory = ".";
        }
        if (access((directory + "/" + std::string(command)).c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        path.remove_prefix(colon + 1);
    }
}

std::string HeadlessHint(std::string_view programPath, bool hasXvfbRun) {
    // A bare name was found on PATH and is typed the same way; a path works from where it was
    // typed.
    const std::string command = "xvfb-run " + ShellQuoted(programPath);
    return i18n::Format(
        hasXvfbRun ? i18n::Tr("set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it "
                              "headless with %s")
                   : i18n::Tr("set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or install the "
                              "xvfb package and run it headless with %s"),
        {command});
}

std::string MissingDisplayReason(std::string_view platforms, bool x11, bool wayland,
                                 const std::string& hint) {
    if (platforms.empty()) {
        return x11 || wayland ? std::string() : i18n::TrFormat("no display: %s", {hint});
    }
    // A list "wayland;xcb": Qt tries each in turn, and the first usable one wins. Options after
    // ":" do not change which display a platform needs.
    bool onlyWayland = true;
    for (;;) {
        const size_t semicolon = platforms.find(';');
        const std::string_view entry = platforms.substr(0, semicolon);
        const std::string_view name = entry.substr(0, entry.find(':'));
        const bool isWayland = name.starts_with("wayland");
        if (isWayland ? wayland : name == "xcb" ? x11 : !name.empty()) {
            return {};
        }
        onlyWayland = onlyWayland && isWayland;
        if (semicolon == std::string_view::npos) {
            break;
        }
        platforms.remove_prefix(semicolon + 1);
    }
    return i18n::Format(
        onlyWayland ? i18n::Tr("no Wayland display: %s") : i18n::Tr("no display: %s"), {hint});
}

std::string X11Display(const TQtCommandLine& commandLine) {
    return commandLine.display.empty() ? EnvironmentValue("DISPLAY") : commandLine.display;
}

std::string MissingDisplayReason(const TInvocation& invocation, const TQtCommandLine& commandLine) {
    const std::string platforms =
        commandLine.platform.empty() ? EnvironmentValue("QT_QPA_PLATFORM") : commandLine.platform;
    const bool x11 = !X11Display(commandLine).empty();
    const bool wayland = !EnvironmentValue("WAYLAND_DISPLAY").empty();
    // The hint searches PATH: only worked out when there is no display to use.
    if (MissingDisplayReason(platforms, x11, wayland, {}).empty()) {
        return {};
    }
    const char* path = std::getenv("PATH");
    const std::string hint =
        HeadlessHint(invocation.path.empty() ? invocation.name : invocation.path,
                     IsOnPath("xvfb-run", path == nullptr ? "/usr/local/bin:/usr/bin:/bin" : path));
    return MissingDisplayReason(platforms, x11, wayland, hint);
}

TDisplayAnswerDeadline::TDisplayAnswerDeadline(const std::string& programName,
                                               const std::string& display) {
    g_noAnswerLine =
        programName + ": " +
        i18n::TrFormat("cannot open the window: the display %s did not answer within %s s",
                       {display, std::to_string(kDisplayAnswerSeconds)}) +
        "\n";
    struct sigaction noAnswer {};
    noAnswer.sa_handler = &NoAnswerHandler;
    sigaction(SIGALRM, &noAnswer, &m_previous);
    alarm(kDisplayAnswerSeconds);
}

TDisplayAnswerDeadline::~TDisplayAnswerDeadline() {
    alarm(0);
    sigaction(SIGALRM, &m_previous, nullptr);
}

}  // namespace platform::qt
