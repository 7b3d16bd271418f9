#include "QtPresentation.h"

#include <QWidget>
#include <cerrno>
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
    std::cerr << program_invocation_short_name << ": cannot open the window: " << reason
              << std::endl;
    std::_Exit(1);
}

int g_argc = 1;
char* g_argv[] = {program_invocation_name, nullptr};

}  // namespace

std::string MissingDisplayReason() {
    const std::string platform = Env("QT_QPA_PLATFORM");
    const bool x11 = !Env("DISPLAY").empty();
    const bool wayland = !Env("WAYLAND_DISPLAY").empty();
    const std::string hint =
        "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with "
        "xvfb-run langswitch";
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

TQtPresentation::TQtPresentation() {
    if (const std::string reason = MissingDisplayReason(); !reason.empty()) {
        throw std::runtime_error(reason);
    }
    QCoreApplication::setApplicationName("langswitch");
    QCoreApplication::setApplicationVersion(LANGSWITCH_VERSION);
    const QtMessageHandler previous = qInstallMessageHandler(&StartupMessageHandler);
    m_app = std::make_unique<TEventLoopApplication>(g_argc, g_argv);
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

std::unique_ptr<IPresentation> CreatePresentation() { return std::make_unique<TQtPresentation>(); }
