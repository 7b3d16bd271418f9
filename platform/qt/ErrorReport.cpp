#include "qt/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "i18n/Messages.h"

namespace platform::qt {

void ReportHandlerError(const std::exception& error, QWidget* window) {
    std::cerr << QCoreApplication::applicationName().toStdString() << ": "
              << i18n::TrFormat("error in an event handler: %s", {error.what()}) << std::endl;
    // Not modal to the application, so the loop, and the window, go on.
    auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(),
                                QString::fromUtf8(error.what()), QMessageBox::Ok, window);
    box->setObjectName("errorReport");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace platform::qt
