// The presentation over Qt Widgets: the QApplication, the forms' windows and the event loop.
#pragma once

#include <QApplication>
#include <QIcon>
#include <memory>
#include <string>
#include <vector>

#include "app/Presentation.h"
#include "qt/CommandLine.h"
#include "qt/EndSignals.h"
#include "qt/FormWindows.h"
#include "qt/StartupGuard.h"

namespace platform::qt {

// The fewest bits of colour a screen must have for Qt to draw the window.
inline constexpr int kLeastScreenDepth = 15;

// A QApplication whose event dispatch catches what an event handler throws, reports it, and goes
// on with the next event.
class TEventLoopApplication : public QApplication {
public:
    TEventLoopApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

class TQtPresentation : public app::IPresentation {
public:
    // Takes the guard and the end signals that were made at the start. Throws
    // std::runtime_error, with a message for the user, when there is no display to use.
    TQtPresentation(const app::TInvocation& invocation, const app::TProgram& program,
                    const TQtCommandLine& commandLine, std::unique_ptr<TStartupGuard> guard,
                    std::unique_ptr<TEndSignals> endSignals);
    ~TQtPresentation() override;

    void ShowMainForm(forms::TForm& form) override;
    forms::IFormDisplay& Display() override { return *m_windows; }
    int RunEventLoop() override;

private:
    // The steps of the start, in order.
    void CheckTheStartCanGoOn(const app::TInvocation& invocation,
                              const TQtCommandLine& commandLine) const;
    void KeepQtsArguments(const TQtCommandLine& commandLine);
    void StartQt(const app::TInvocation& invocation, const app::TProgram& program,
                 const TQtCommandLine& commandLine);
    void EndOnEndSignals();

    // From the start of main until the window is shown.
    std::unique_ptr<TStartupGuard> m_guard;
    // First, so that an end signal is caught from the start.
    std::unique_ptr<TEndSignals> m_endSignals;
    // QApplication keeps argc and argv for its whole life, and takes its own options out.
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc{0};
    std::unique_ptr<TEventLoopApplication> m_app;
    QIcon m_icon;  // the program's
    std::unique_ptr<TFormWindows> m_windows;
};

// The presentation for `program` started as `invocation`, or the answer to its command line:
// what main hands the application object.
app::TStartup CreatePresentation(const app::TInvocation& invocation, const app::TProgram& program);

}  // namespace platform::qt
