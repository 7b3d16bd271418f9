#include "qt/DisplayCheck.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "i18n/Messages.h"

namespace platform::qt {

using app::TInvocation;

namespace {

// How the deadline's handler asks the display whether it answers: the address of its socket and
// the first message of its protocol, to which a display that works replies at once.
struct TDisplayProbe {
    sockaddr_storage address{};
    socklen_t addressSize{0};  // 0: a display the handler cannot reach by itself
    unsigned char hello[12]{};
};

// What the deadline writes, made before: the handler may only write it. The display did not
// answer; it answers, so Qt itself is what has not finished; or the handler could not ask.
struct TDeadlineLines {
    std::string silent;
    std::string busy;
    std::string unknown;
};
TDeadlineLines g_deadlineLines;
TDisplayProbe g_probe;

constexpr int kProbeMilliseconds = 2000;

// Whether the display of `g_probe` replies to its first message within kProbeMilliseconds; only
// async-signal-safe calls.
enum class TAnswer { kSilent, kAnswers, kUnknown };
TAnswer ProbeDisplay() {
    if (g_probe.addressSize == 0) {
        return TAnswer::kUnknown;
    }
    const int fd = socket(g_probe.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return TAnswer::kUnknown;
    }
    TAnswer answer = TAnswer::kSilent;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&g_probe.address), g_probe.addressSize) !=
            0 ||
        send(fd, g_probe.hello, sizeof g_probe.hello, MSG_NOSIGNAL) !=
            static_cast<ssize_t>(sizeof g_probe.hello)) {
        answer = TAnswer::kUnknown;
    } else {
        pollfd reply{fd, POLLIN, 0};
        char byte = 0;
        if (poll(&reply, 1, kProbeMilliseconds) == 1 && recv(fd, &byte, 1, 0) == 1) {
            answer = TAnswer::kAnswers;
        }
    }
    close(fd);
    return answer;
}

void NoAnswerHandler(int /*signal*/) {
    const int saved = errno;
    const TAnswer answer = ProbeDisplay();
    const std::string& line = answer == TAnswer::kSilent    ? g_deadlineLines.silent
                              : answer == TAnswer::kAnswers ? g_deadlineLines.busy
                                                            : g_deadlineLines.unknown;
    const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    (void)written;
    errno = saved;
    _exit(1);
}

void PutPath(TDisplayProbe& probe, const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        return;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    std::memcpy(&probe.address, &address, sizeof address);
    probe.addressSize = sizeof address;
}

// The probe of an X display ":N", "unix:N" or "IPV4:N" (a screen ".S" after it): the socket X
// servers listen on, and a connection request with no authorisation, to which an X server
// replies at once (accepted or refused; either is an answer). Other forms (a host name, which
// only a name lookup could reach) are left to kUnknown.
TDisplayProbe X11Probe(const std::string& display) {
    TDisplayProbe probe;
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return probe;
    }
    const std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.size() > 4 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        return probe;
    }
    if (host.empty() || host == "unix") {
        PutPath(probe, "/tmp/.X11-unix/X" + number);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(6000 + std::stoi(number)));
        if (inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(),
                      &address.sin_addr) != 1) {
            return probe;
        }
        std::memcpy(&probe.address, &address, sizeof address);
        probe.addressSize = sizeof address;
    }
    // Byte order 'l' (little-endian), protocol 11.0, no authorisation name or data.
    const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(probe.hello, request, sizeof request);
    return probe;
}

// The probe of a Wayland display (a name in XDG_RUNTIME_DIR, or a path): wl_display.sync, to which
// a compositor replies with its callback's done event.
TDisplayProbe WaylandProbe(const std::string& display) {
    TDisplayProbe probe;
    const std::string runtime = EnvironmentValue("XDG_RUNTIME_DIR");
    if (display.front() == '/') {
        PutPath(probe, display);
    } else if (!runtime.empty()) {
        PutPath(probe, runtime + "/" + display);
    }
    // Object 1 (the display), opcode 0 (sync), 12 bytes, the new callback's id 2; in the
    // machine's byte order, as the protocol is.
    const std::uint32_t request[3] = {1, 12u << 16, 2};
    std::memcpy(probe.hello, request, sizeof request);
    return probe;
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
                                               const std::string& display, TDisplayKind kind) {
    const std::string seconds = std::to_string(kDisplayAnswerSeconds);
    g_deadlineLines = {
        programName + ": " +
            i18n::TrFormat("cannot open the window: the display %s did not answer within %s s",
                           {display, seconds}) +
            "\n",
        programName + ": " +
            i18n::TrFormat("cannot open the window: Qt was still starting after %1$s s, though "
                           "the display %2$s answers (a file it reads at start may never end, "
                           "as a FIFO or a device does)",
                           {seconds, display}) +
            "\n",
        programName + ": " +
            i18n::TrFormat("cannot open the window: it was still starting after %1$s s, waiting "
                           "for Qt or for the display %2$s",
                           {seconds, display}) +
            "\n",
    };
    g_probe = display.empty()                  ? TDisplayProbe{}
              : kind == TDisplayKind::kWayland ? WaylandProbe(display)
                                               : X11Probe(display);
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
