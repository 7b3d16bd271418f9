#include "qt/QtMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/Messages.h"
#include "qt/ErrorReport.h"
#include "qt/StartupGuard.h"

namespace platform::qt {

namespace {

// Qt says that it could not start a thread (the D-Bus connection's, say) in a warning, and then
// waits for that thread for ever: while the program starts, that ends it.
void EndOnThreadFailure(const QString& message) {
    static const QString kThreadFailure = QStringLiteral("QThread::start: Thread creation error");
    if (TStartupGuard::Active() && message.startsWith(kThreadFailure)) {
        TStartupGuard::Fail(i18n::Tr("no thread can be started") +
                            message.mid(kThreadFailure.size()).toStdString());
    }
}

// The line for Qt's reason for not starting: in the user's language where it is one we know (the
// X display that does not answer), Qt's own English words inside our sentence otherwise.
std::string StartFailureLine(const std::string& reason) {
    constexpr std::string_view kNoDisplay = "could not connect to display ";
    if (reason.starts_with(kNoDisplay)) {
        return i18n::TrFormat("cannot open the window: cannot connect to the X display %1$s",
                              {reason.substr(kNoDisplay.size())});
    }
    // TRANSLATORS: %s is Qt's own reason, in English, which the program cannot translate.
    return i18n::TrFormat("cannot open the window: %s", {reason});
}

// What the handlers need, which Qt calls with no context of ours.
struct THeldMessage {
    QtMsgType type;
    QString message;
    // What the message's context held, which it only points at.
    QByteArray file;
    QByteArray function;
    QByteArray category;
    int line;
};

struct TMessages {
    std::string programName;
    std::string firstStartupWarning;
    std::string display;
    std::vector<THeldMessage> held;
    QtMessageHandler previous{nullptr};
} g_messages;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    EndOnThreadFailure(message);
    if (type != QtFatalMsg) {
        if (g_messages.firstStartupWarning.empty()) {
            g_messages.firstStartupWarning = message.toStdString();
        }
        g_messages.held.push_back(
            {type, message, context.file, context.function, context.category, context.line});
        return;
    }
    const std::string reason = g_messages.firstStartupWarning.empty()
                                   ? message.section('\n', 0, 0).toStdString()
                                   : g_messages.firstStartupWarning;
    WriteErrorLine(g_messages.programName, StartFailureLine(reason));
    std::_Exit(1);
}

void RunMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    EndOnThreadFailure(message);
    if (message.startsWith("The X11 connection broke") ||
        message.startsWith("The Wayland connection broke")) {
        // Translated only now: a run that keeps its display never looks the message up.
        WriteErrorLine(g_messages.programName,
                       i18n::TrFormat("lost the display %s (the X server or compositor went away)",
                                      {g_messages.display}));
        return;
    }
    g_messages.previous(type, context, message);
}

}  // namespace

TStartupMessages::TStartupMessages(std::string programName) {
    g_messages.programName = std::move(programName);
    g_messages.previous = qInstallMessageHandler(&StartupMessageHandler);
}

TStartupMessages::~TStartupMessages() {
    qInstallMessageHandler(g_messages.previous);
    for (const THeldMessage& held : std::exchange(g_messages.held, {})) {
        const QMessageLogContext context(
            held.file.isNull() ? nullptr : held.file.constData(), held.line,
            held.function.isNull() ? nullptr : held.function.constData(),
            held.category.isNull() ? nullptr : held.category.constData());
        g_messages.previous(held.type, context, held.message);
    }
}

void InstallRunMessages(std::string programName, std::string display) {
    g_messages.programName = std::move(programName);
    g_messages.display = std::move(display);
    g_messages.previous = qInstallMessageHandler(&RunMessageHandler);
}

}  // namespace platform::qt
