// How an error raised by an event handler reaches the user: a message box over the window and
// one line on stderr. The event loop then goes on.
#pragma once

#include <exception>
#include <string_view>

class QWidget;

namespace platform::qt {

void ReportHandlerError(const std::exception& error, QWidget* window);

// "PROGRAM: `line`" and a newline on stderr, at once. Through stdio, not iostreams: the program
// then never sets up libstdc++'s streams and their locale, which its start would pay for.
void WriteErrorLine(std::string_view program, std::string_view line);

}  // namespace platform::qt
