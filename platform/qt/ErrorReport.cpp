/*
 * Reports an exception first as one line on stderr, then in a message box that is opened without
 * waiting for an answer.
 */
#include "qt/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <string>

#include "i18n/Messages.h"

namespace platform::qt {

void WriteErrorLine(std::string_view program, std::string_view line) {
    std::string text;
    // The 3 is for ": " and the newline: "app" and "failed" make 3 + 6 + 3 = 12 bytes.
    text.reserve(program.size() + line.size() + 3);
    text.append(program).append(": ").append(line).append("\n");
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void ReportHandlerError(const std::exception& error, QWidget* window) {
    WriteErrorLine(QCoreApplication::applicationName().toStdString(),
                   i18n::TrFormat("error in an event handler: %s", {error.what()}));
    // Not modal to the application, so the loop, and the window, go on.
    auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(),
                                QString::fromUtf8(error.what()), QMessageBox::Ok, window);
    box->setObjectName("errorReport");
    // Nothing here keeps the pointer: the box deletes itself once closed, or goes with its parent
    // `window`.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace platform::qt
