// The presentation over Qt Widgets: the QApplication, the main window and the event loop.
#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "qt/EndSignals.h"
#include "qt/FormView.h"
#include "qt/StartupGuard.h"

// The fewest bits of colour a screen must have for Qt to draw the window.
inline constexpr int kLeastScreenDepth = 15;

// A QApplication whose event dispatch catches what an event handler throws, reports it, and goes
// on with the next event.
class TEventLoopApplication : public QApplication {
public:
    TEventLoopApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

class TQtPresentation : public IPresentation {
public:
    // Throws std::runtime_error, with a message for the user, when there is no display to use.
    TQtPresentation(const TInvocation& invocation, const TProgram& program);
    ~TQtPresentation() override;

    void ShowMainForm(TForm& form) override;
    int RunEventLoop() override;

private:
    // From the start of main until the window is shown.
    std::unique_ptr<TStartupGuard> m_guard;
    // First, so that an end signal is caught from the start.
    std::unique_ptr<TEndSignals> m_endSignals;
    // QApplication keeps argc and argv for its whole life, and takes its own options out.
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc{0};
    std::unique_ptr<TEventLoopApplication> m_app;
    std::unique_ptr<TFormView> m_mainView;
};
