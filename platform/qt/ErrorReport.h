// How an error raised by an event handler reaches the user: a message box over the window and
// one line on stderr. The event loop then goes on.
#pragma once

#include <exception>

class QWidget;

namespace platform::qt {

void ReportHandlerError(const std::exception& error, QWidget* window);

}  // namespace platform::qt
