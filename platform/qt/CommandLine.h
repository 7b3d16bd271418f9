// The program's command line, read before the display is touched: --help and --version are
// answered there, a wrong option is refused with the usage, and Qt's own options (-platform,
// -display, -style, ...) pass on to Qt as they were given.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/Invocation.h"
#include "app/Presentation.h"
#include "app/Program.h"

namespace platform::qt {

// What the command line chose of what the display check must know, and what Qt is to read.
struct TQtCommandLine {
    std::string platform;  // -platform's value: overrides QT_QPA_PLATFORM, as in Qt
    std::string display;   // -display's value: the X display, instead of DISPLAY
    // Qt's options as Qt reads them ("-name" then its value, each its own argument), whichever
    // way they were typed (-name=value, --name value, ...).
    std::vector<std::string> qtArguments;
};

// Reads `invocation.arguments`. Answers -h/--help, -v/--version and --styles (status 0, the text
// for stdout) and bad usage: an unknown option, a missing value, an argument (status 2, one line
// naming it and the usage). Throws std::runtime_error ("cannot open the window: ...") for a file
// named by a Qt option (-stylesheet, -qwindowicon) that is not a regular file of at most
// kMaxOptionFileBytes, before Qt reads it.
std::variant<TQtCommandLine, app::TCommandLineAnswer> ReadCommandLine(
    const app::TInvocation& invocation, const app::TProgram& program);

}  // namespace platform::qt
