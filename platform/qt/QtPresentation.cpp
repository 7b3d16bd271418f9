#include "QtPresentation.h"

#include <unistd.h>

#include <QWidget>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "ErrorReport.h"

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

std::string MissingDisplayReason(const TInvocation& invocation) {
    const std::string platform = Env("QT_QPA_PLATFORM");
    const bool x11 = !Env("DISPLAY").empty();
    const bool wayland = !Env("WAYLAND_DISPLAY").empty();
    const char* path = std::getenv("PATH");
    const std::string hint =
        HeadlessHint(invocation.path.empty() ? invocation.name : invocation.path,
                     IsOnPath("xvfb-run", path == nullptr ? "/usr/local/bin:/usr/bin:/bin" : path));
    if ((platform.empty() && !x11 && !wayland) || (platform.starts_with("xcb") && !x11)) {
        return "no display: " + hint;
    }
    if (platform.starts_with("wayland") && !wayland) {
        return "no Wayland display: " + hint;
    }
    return {};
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
    const QtMessageHandler previous = qInstallMessageHandler(&StartupMessageHandler);
    m_app = std::make_unique<TEventLoopApplication>(m_argc, m_argv);
    qInstallMessageHandler(previous);
    // The main window's close ends the loop, not the last window (an error box may outlive it).
    QApplication::setQuitOnLastWindowClosed(false);
}

TQtPresentation::~TQtPresentation() {
    m_mainView.reset();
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
