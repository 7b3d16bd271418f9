// The program's presentation over Qt Widgets: the QApplication, the main window and the event
// loop, and the checks that turn a missing display into one clear line instead of an abort.
#pragma once

#include <QApplication>
#include <QSocketNotifier>
#include <memory>
#include <string>
#include <string_view>

#include "app/Application.h"
#include "qt/FormView.h"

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
    explicit TQtPresentation(const TInvocation& invocation);
    ~TQtPresentation() override;

    void ShowMainForm(TForm& form) override;
    int RunEventLoop() override;

private:
    void InstallEndSignals();

    // QApplication keeps argc and argv for its whole life; only the program's path is passed.
    std::string m_programPath;
    int m_argc{1};
    char* m_argv[2]{nullptr, nullptr};
    std::unique_ptr<TEventLoopApplication> m_app;
    std::unique_ptr<TFormView> m_mainView;
    std::unique_ptr<QSocketNotifier> m_signals;
};

// Why no window can be opened in this environment, or an empty string when one may be. Only
// looks at the variables Qt itself reads to choose and reach a display, and at PATH for the
// hint.
std::string MissingDisplayReason(const TInvocation& invocation);
// The same from the values of QT_QPA_PLATFORM (a list "wayland;xcb" is tried in order, the
// first usable entry wins), whether DISPLAY and WAYLAND_DISPLAY are set, and the hint to give.
std::string MissingDisplayReason(std::string_view platforms, bool x11, bool wayland,
                                 const std::string& hint);

// What to do without a display, for a program invoked as `programPath`: the xvfb-run command
// that works as typed where the program was started, and how to get xvfb-run when `hasXvfbRun`
// is false.
std::string HeadlessHint(std::string_view programPath, bool hasXvfbRun);

// Whether an executable `command` is found in the directories of `path` (a PATH value).
bool IsOnPath(std::string_view command, std::string_view path);
