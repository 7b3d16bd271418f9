// The application object: records the forms to create, creates them when it runs, shows the
// first as the main window and runs the presentation's event loop until that window closes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Form.h"

// What shows forms on screen and dispatches their events (the Qt presentation in the program,
// a stand-in in tests).
class IPresentation {
public:
    virtual ~IPresentation() = default;
    // Shows `form` as the main window.
    virtual void ShowMainForm(TForm& form) = 0;
    // Dispatches events until the main window is closed; returns the process's exit status.
    virtual int RunEventLoop() = 0;
};

// Defined by the presentation the executable links. Throws std::runtime_error, with a message
// for the user, when no presentation can be had (no display, for one).
std::unique_ptr<IPresentation> CreatePresentation();

class TApplication {
public:
    using PresentationFactory = std::function<std::unique_ptr<IPresentation>()>;

    explicit TApplication(PresentationFactory factory) : m_factory(std::move(factory)) {}
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Prepares the presentation. A failure is reported on stderr and makes Run return 1.
    void Initialize();

    // Records that a form of class T is to be created into `reference` when Run starts.
    template <class T>
    void CreateForm(T*& reference) {
        m_pending.push_back([&reference] {
            auto form = std::make_unique<T>();
            reference = form.get();
            return std::unique_ptr<TForm>(std::move(form));
        });
    }

    // Creates the recorded forms in order, shows the first as the main window and runs the
    // event loop. Returns the exit status: 0 after the main window closed, 1 when start-up
    // failed (reported as one line on stderr).
    int Run();

    TForm* MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }

private:
    void ReportStartupFailure(const std::string& what) const;
    void Release();

    PresentationFactory m_factory;
    std::unique_ptr<IPresentation> m_presentation;
    std::vector<std::function<std::unique_ptr<TForm>()>> m_pending;
    std::vector<std::unique_ptr<TForm>> m_forms;
    std::string m_startupFailure;
};

// The program's application object, over the presentation it links.
extern TApplication Application;
