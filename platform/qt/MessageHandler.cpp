/*
 * Replaces Qt's message handler in two phases that share g_messages. While a TStartupMessages
 * lives, non-fatal messages are swallowed, the first non-empty one being kept as the reason a
 * fatal message prints. After InstallRunMessages, a broken display connection becomes one prepared
 * line and the rest goes to the previous handler. Both phases save that handler in the same field,
 * so the first must end before the second begins.
 */
#include "qt/MessageHandler.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>

namespace {

// What the handlers need, which Qt calls with no context of ours.
struct TMessages {
    std::string programName;
    std::string firstStartupWarning;
    std::string lostDisplayLine;
    QtMessageHandler previous{nullptr};
} g_messages;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& message) {
    if (type != QtFatalMsg) {
        if (g_messages.firstStartupWarning.empty()) {
            g_messages.firstStartupWarning = message.toStdString();
        }
        return;
    }
    // With nothing kept, the fatal text's own first line serves: "a\nb" gives "a".
    const std::string reason = g_messages.firstStartupWarning.empty()
                                   ? message.section('\n', 0, 0).toStdString()
                                   : g_messages.firstStartupWarning;
    std::cerr << g_messages.programName << ": cannot open the window: " << reason << std::endl;
    // Runs no destructors or atexit handlers; if this returned, Qt would abort instead of ending
    // with status 1.
    std::_Exit(1);
}

void RunMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("The X11 connection broke") ||
        message.startsWith("The Wayland connection broke")) {
        std::cerr << g_messages.lostDisplayLine << std::endl;
        return;
    }
    g_messages.previous(type, context, message);
}

}  // namespace

TStartupMessages::TStartupMessages(std::string programName) {
    g_messages.programName = std::move(programName);
    g_messages.previous = qInstallMessageHandler(&StartupMessageHandler);
}

TStartupMessages::~TStartupMessages() { qInstallMessageHandler(g_messages.previous); }

void InstallRunMessages(std::string lostDisplayLine) {
    g_messages.lostDisplayLine = std::move(lostDisplayLine);
    g_messages.previous = qInstallMessageHandler(&RunMessageHandler);
}
