// What shows forms on screen and dispatches their events (the Qt presentation in the program, a
// stand-in in tests), and what a presentation's factory may answer instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "app/Invocation.h"
#include "app/Program.h"
#include "forms/Form.h"
#include "forms/FormDisplay.h"

namespace platform::app {

class IPresentation {
public:
    virtual ~IPresentation() = default;
    // Shows `form` as the main window.
    virtual void ShowMainForm(forms::TForm& form) = 0;
    // Where every form, the main one too, is shown, hidden, closed and shown modally from then
    // on.
    virtual forms::IFormDisplay& Display() = 0;
    // Dispatches events until the main window is closed; returns the process's exit status.
    virtual int RunEventLoop() = 0;
};

// A command line answered without a window: help or the version (status 0, `text` for stdout),
// or bad usage (status 2, `text` for stderr).
struct TCommandLineAnswer {
    int status{0};
    std::string text;
};

// What a presentation's factory makes of the invocation: the presentation, or the answer.
using TStartup = std::variant<std::unique_ptr<IPresentation>, TCommandLineAnswer>;
// Throws std::runtime_error, with a message for the user, when no presentation can be had (no
// display, for one).
using TPresentationFactory =
    std::function<TStartup(const TInvocation& invocation, const TProgram& program)>;

}  // namespace platform::app
