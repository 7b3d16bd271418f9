// The application object: records the forms to create, creates them when it runs, shows the
// first as the main window and runs the presentation's event loop until that window closes.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "forms/Form.h"

// How the program was started, from main's arguments.
struct TInvocation {
    // argv[0] as the program was invoked: a path as typed, or a bare name found on PATH; empty
    // when the system passed none.
    std::string path;
    // The last component of `path`; `programName` when `path` is empty.
    std::string name;
    // argv[1] onwards, as given.
    std::vector<std::string> arguments;

    static TInvocation FromArguments(int argc, char** argv, const std::string& programName);
};

// Thrown by a presentation factory when the command line is answered without a window: help
// or the version (status 0, `text` for stdout), or bad usage (status 2, `text` for stderr). Run
// then prints `text` and returns `status`; no form is created.
class CommandLineAnswer : public std::exception {
public:
    CommandLineAnswer(int status, std::string text) : m_status(status), m_text(std::move(text)) {}
    int Status() const { return m_status; }
    const std::string& Text() const { return m_text; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    int m_status;
    std::string m_text;
};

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
std::unique_ptr<IPresentation> CreatePresentation(const TInvocation& invocation,
                                                  const TProgram& program);

class TApplication {
public:
    using PresentationFactory = std::function<std::unique_ptr<IPresentation>(
        const TInvocation& invocation, const TProgram& program)>;

    explicit TApplication(PresentationFactory factory) : m_factory(std::move(factory)) {}
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Prepares the presentation for `program`, which `main` was given `argc` and `argv` for;
    // the presentation reads the arguments. Standard input, output and error that are
    // closed are first opened on /dev/null, so that no later file lands on them. A failure is
    // reported on stderr and makes Run return 1.
    void Initialize(int argc, char** argv, TProgram program);

    const TInvocation& Invocation() const { return m_invocation; }
    const TProgram& Program() const { return m_program; }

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
    TProgram m_program;
    TInvocation m_invocation;
    std::unique_ptr<IPresentation> m_presentation;
    std::vector<std::function<std::unique_ptr<TForm>()>> m_pending;
    std::vector<std::unique_ptr<TForm>> m_forms;
    std::string m_startupFailure;
    std::optional<CommandLineAnswer> m_answer;
};

// The program's application object, over the presentation it links; it lives until the process
// ends.
extern TApplication& Application;
