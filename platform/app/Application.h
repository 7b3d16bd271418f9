// The application object: records the forms to create, creates them when it runs, gives them
// the presentation's display, shows the first as the main window and runs the presentation's
// event loop until that window closes. The others are shown by the program's code.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Invocation.h"
#include "app/Presentation.h"
#include "app/Program.h"
#include "forms/Form.h"
#include "forms/FormSource.h"

namespace platform::app {

class TApplication {
public:
    TApplication() = default;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Prepares the presentation that `presentation` makes for `program`, which `main` was given
    // `argc` and `argv` for; the presentation reads the arguments. Standard input, output and
    // error that are closed are first opened on /dev/null, so that no later file lands on them.
    // A failure is reported on stderr and makes Run return 1; a command line that the factory
    // answers makes Run print the answer and return its status, creating no form.
    void Initialize(int argc, char** argv, TProgram program,
                    const TPresentationFactory& presentation);

    const TInvocation& Invocation() const { return m_invocation; }
    const TProgram& Program() const { return m_program; }

    // Records that a form of class T is to be made of `source` (T(source)) into `reference` when
    // Run starts; `source` must outlive Run.
    template <class T>
    void CreateForm(T*& reference, const forms::IFormSource& source) {
        m_pending.push_back([&reference, &source] {
            auto form = std::make_unique<T>(source);
            reference = form.get();
            return std::unique_ptr<forms::TForm>(std::move(form));
        });
    }
    // A temporary would be gone before Run.
    template <class T>
    void CreateForm(T*& reference, const forms::IFormSource&& source) = delete;

    // Creates the recorded forms in order, shows the first as the main window and runs the
    // event loop; the forms are released, in reverse order, when it ends. Returns the exit status:
    // 0 after the main window closed, 1 when start-up failed (reported as one line on stderr).
    int Run();

    forms::TForm* MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }

private:
    void ReportStartupFailure(const std::string& what) const;
    int Answer() const;
    void Release();

    TProgram m_program;
    TInvocation m_invocation;
    std::unique_ptr<IPresentation> m_presentation;
    std::vector<std::function<std::unique_ptr<forms::TForm>()>> m_pending;
    std::vector<std::unique_ptr<forms::TForm>> m_forms;
    std::string m_startupFailure;
    std::optional<TCommandLineAnswer> m_answer;
};

// The program's application object; it lives until the process ends.
extern TApplication& Application;

}  // namespace platform::app
