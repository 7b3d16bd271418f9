// Qt's messages as the program's own lines on stderr: held back while the program starts, then
// passed on, the loss of the display told in the program's words.
#pragma once

#include <string>

namespace platform::qt {

// While it lives (the QApplication is being built): Qt reports a failed platform plugin with
// warnings, then aborts through qFatal. Its messages are held back: a fatal message ends the
// process with one line, "PROGRAM: cannot open the window: CAUSE", the cause being the first
// warning (it names the cause, "could not connect to display"; later ones are consequences),
// and status 1. When the application object is made, the messages held back go out as Qt wrote
// them (an unknown -style, say), in order.
class TStartupMessages {
public:
    explicit TStartupMessages(std::string programName);
    TStartupMessages(const TStartupMessages&) = delete;
    TStartupMessages& operator=(const TStartupMessages&) = delete;
    ~TStartupMessages();
};

// From then on: Qt ends the process with exit(1) when the display goes away (logout, a restarted
// X server, a compositor that died), saying so in its own words first; those become one line of
// `programName` that names `display`. Other messages go on as Qt writes them.
void InstallRunMessages(std::string programName, std::string display);

}  // namespace platform::qt
