#include "qt/QtPresentation.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/WindowIcon.h"
#include "qt/ErrorReport.h"

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Qt reports a failed platform plugin with warnings, then aborts through qFatal. While the
// QApplication is being built, the first warning is kept (it names the cause, "could not connect
// to display"; later ones are consequences) and a fatal message ends the process with one line
// and status 1.
std::string g_firstStartupWarning;
std::string g_programName;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& message) {
    if (type != QtFatalMsg) {
        if (g_firstStartupWarning.empty()) {
            g_firstStartupWarning = message.toStdString();
        }
        return;
    }
    const std::string reason = g_firstStartupWarning.empty()
                                   ? message.section('\n', 0, 0).toStdString()
                                   : g_firstStartupWarning;
    std::cerr << g_programName << ": cannot open the window: " << reason << std::endl;
    std::_Exit(1);
}

// A display whose socket accepts but never answers would keep the program waiting for ever: the
// wait for its first answer is bounded, then the program says so in one line.
constexpr unsigned kDisplayAnswerSeconds = 15;
std::string g_noAnswerLine;

void NoAnswerHandler(int /*signal*/) {
    // Only async-signal-safe calls here.
    const ssize_t written = write(STDERR_FILENO, g_noAnswerLine.data(), g_noAnswerLine.size());
    (void)written;
    _exit(1);
}

// While the loop runs, Qt ends the process with exit(1) when the display goes away (logout, a
// restarted X server, a compositor that died). It says so in its own words first; those become
// the program's one line naming the display it lost. Other messages go on as Qt writes them.
QtMessageHandler g_qtMessageHandler = nullptr;
std::string g_lostDisplayLine;

void RunMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("The X11 connection broke") ||
        message.startsWith("The Wayland connection broke")) {
        std::cerr << g_lostDisplayLine << std::endl;
        return;
    }
    g_qtMessageHandler(type, context, message);
}

// SIGTERM, SIGINT and SIGHUP end the program as closing its window does: the handler writes the
// signal's number into a pipe, and the event loop reads it. A loop that does not run yet, or is
// held up (fontconfig reading for ever inside the first drawing, say), would never read it: so
// the handler also sets an alarm, and a program that has not ended kEndGraceSeconds later is
// ended by the signal, as any program is (status 128+n). A second end signal does that at once.
constexpr unsigned kEndGraceSeconds = 3;
int g_signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_endSignal = 0;

// Only async-signal-safe calls in these handlers.
void EndBySignal(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
}

void GraceOver(int /*signal*/) { EndBySignal(g_endSignal); }

void EndHandler(int signal) {
    if (g_endSignal != 0) {
        EndBySignal(signal);
        return;
    }
    g_endSignal = signal;
    struct sigaction grace {};
    grace.sa_handler = &GraceOver;
    sigaction(SIGALRM, &grace, nullptr);
    alarm(kEndGraceSeconds);
    const char number = static_cast<char>(signal);
    const ssize_t written = write(g_signalPipe[1], &number, 1);
    (void)written;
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
    return "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or " +
           std::string(hasXvfbRun ? "" : "install the xvfb package and ") +
           "run it headless with " + command;
}

std::string MissingDisplayReason(std::string_view platforms, bool x11, bool wayland,
                                 const std::string& hint) {
    if (platforms.empty()) {
        return x11 || wayland ? std::string() : "no display: " + hint;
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
    return (onlyWayland ? "no Wayland display: " : "no display: ") + hint;
}

std::string MissingDisplayReason(const TInvocation& invocation) {
    const std::string platforms = Env("QT_QPA_PLATFORM");
    const bool x11 = !Env("DISPLAY").empty();
    const bool wayland = !Env("WAYLAND_DISPLAY").empty();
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

TEventLoopApplication::TEventLoopApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TEventLoopApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportHandlerError(e, activeWindow());
    }
    return false;
}

TQtPresentation::TQtPresentation(const TInvocation& invocation)
    : m_programPath(invocation.path.empty() ? invocation.name : invocation.path) {
    if (const std::string reason = MissingDisplayReason(invocation); !reason.empty()) {
        throw std::runtime_error(reason);
    }
    g_programName = invocation.name;
    m_argv[0] = m_programPath.data();
    QCoreApplication::setApplicationName("langswitch");
    QCoreApplication::setApplicationVersion(LANGSWITCH_VERSION);

    const std::string display =
        Env("WAYLAND_DISPLAY").empty() ? Env("DISPLAY") : Env("WAYLAND_DISPLAY");
    g_noAnswerLine = g_programName + ": cannot open the window: the display " + display +
                     " did not answer within " + std::to_string(kDisplayAnswerSeconds) + " s\n";
    struct sigaction noAnswer {};
    noAnswer.sa_handler = &NoAnswerHandler;
    struct sigaction previousAlarm {};
    sigaction(SIGALRM, &noAnswer, &previousAlarm);
    alarm(kDisplayAnswerSeconds);
    const QtMessageHandler previous = qInstallMessageHandler(&StartupMessageHandler);
    m_app = std::make_unique<TEventLoopApplication>(m_argc, m_argv);
    alarm(0);
    sigaction(SIGALRM, &previousAlarm, nullptr);

    const std::string platform = QGuiApplication::platformName().toStdString();
    g_lostDisplayLine = g_programName + ": lost the display " +
                        (platform == "xcb" ? Env("DISPLAY") : display) +
                        " (the X server or compositor went away)";
    g_qtMessageHandler = previous;
    qInstallMessageHandler(&RunMessageHandler);
    // The main window's close ends the loop, not the last window (an error box may outlive it).
    QApplication::setQuitOnLastWindowClosed(false);
    // So that a Wayland compositor and a task bar match the window with its desktop entry, and
    // so its installed icon. Under X the window carries its own icon too: the compiled-in
    // pixels, with no theme lookup and no image decoder at start-up.
    QGuiApplication::setDesktopFileName(LANGSWITCH_DESKTOP_ID);
    QIcon icon;
    for (const TIconImage& image : WindowIconImages()) {
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.pixels),
                                                 image.size, image.size, qsizetype{4} * image.size,
                                                 QImage::Format_ARGB32_Premultiplied)));
    }
    QApplication::setWindowIcon(icon);
    InstallEndSignals();
}

void TQtPresentation::InstallEndSignals() {
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot create a pipe for signals");
    }
    m_signals = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_signals.get(), &QSocketNotifier::activated, [this] {
        char number = 0;
        while (read(g_signalPipe[0], &number, 1) == 1) {
        }
        // As the window's close: the loop quits and the window is released.
        if (m_mainView) {
            m_mainView->Window()->close();
        } else {
            QCoreApplication::quit();
        }
    });
    struct sigaction end {};
    end.sa_handler = &EndHandler;
    end.sa_flags = SA_RESTART;
    sigemptyset(&end.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &end, nullptr);
    }
}

TQtPresentation::~TQtPresentation() {
    m_mainView.reset();
    m_signals.reset();
    m_app.reset();
}

void TQtPresentation::ShowMainForm(TForm& form) {
    m_mainView = std::make_unique<TFormView>(form);
    m_mainView->Window()->OnClosed = [] { QCoreApplication::quit(); };
    m_mainView->Show();
}

int TQtPresentation::RunEventLoop() { return QApplication::exec(); }

std::unique_ptr<IPresentation> CreatePresentation(const TInvocation& invocation) {
    return std::make_unique<TQtPresentation>(invocation);
}
