// The program's presentation over Qt Widgets: the QApplication, the main window and the event
// loop, and the checks that turn a missing display into one clear line instead of an abort.
#pragma once

#include <QApplication>
#include <memory>

#include "Application.h"
#include "FormView.h"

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
    TQtPresentation();
    ~TQtPresentation() override;

    void ShowMainForm(TForm& form) override;
    int RunEventLoop() override;

private:
    std::unique_ptr<TEventLoopApplication> m_app;
    std::unique_ptr<TFormView> m_mainView;
};

// Why no window can be opened in this environment, or an empty string when one may be. Only
// looks at the variables Qt itself reads to choose and reach a display.
std::string MissingDisplayReason();
