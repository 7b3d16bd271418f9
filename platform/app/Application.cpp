#include "app/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "i18n/LocaleFolders.h"
#include "i18n/LocaleService.h"
#include "i18n/Messages.h"

namespace platform::app {

using i18n::Tr;
using i18n::TrFormat;

TApplication::~TApplication() { Release(); }

void TApplication::Release() {
    // Widgets point at components, so the presentation goes first.
    m_presentation.reset();
    // The last made first: a later form may point at an earlier one, never the other way.
    while (!m_forms.empty()) {
        m_forms.back()->SetDisplay(nullptr);
        m_forms.pop_back();
    }
}

void TApplication::ReportStartupFailure(const std::string& what) const {
    const std::string line = m_invocation.name + ": " + what + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void TApplication::Initialize(int argc, char** argv, TProgram program,
                              const TPresentationFactory& presentation) {
    // A closed descriptor 1 or 2 would otherwise be taken by the display connection, and an error
    // line would then be written into it. open() takes the lowest free descriptor.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            open("/dev/null", O_RDWR);
        }
    }
    m_program = std::move(program);
    m_invocation = TInvocation::FromArguments(argc, argv, m_program.name);
    // The program's messages speak the language the window starts in, where they have it.
    i18n::UseMessageCatalog(m_program.name.c_str(), i18n::LocaleFolderOfThisProgram(),
                            i18n::TPlatformServices::Current().LocaleService());
    try {
        TStartup startup = presentation(m_invocation, m_program);
        if (auto* answer = std::get_if<TCommandLineAnswer>(&startup)) {
            m_answer = std::move(*answer);
        } else {
            m_presentation = std::move(std::get<std::unique_ptr<IPresentation>>(startup));
        }
    } catch (const std::bad_alloc&) {
        m_startupFailure = Tr("cannot open the window: out of memory");
    } catch (const std::exception& e) {
        m_startupFailure = e.what();
    }
}

int TApplication::Answer() const {
    if (m_answer->status != 0) {
        std::fputs(m_answer->text.c_str(), stderr);
        return m_answer->status;
    }
    // Help that cannot be written (a full disk, a closed pipe) is a failure, as GNU tools take
    // it.
    errno = 0;
    std::fwrite(m_answer->text.data(), 1, m_answer->text.size(), stdout);
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;  // of the write, which the buffer may have put off until the flush
    if (!flushed || std::ferror(stdout) != 0) {
        ReportStartupFailure(TrFormat("cannot write the output: %s",
                                      {error != 0 ? std::strerror(error) : Tr("write error")}));
        return 1;
    }
    return 0;
}

int TApplication::Run() {
    if (m_answer) {
        return Answer();
    }
    if (!m_presentation && m_startupFailure.empty()) {
        m_startupFailure = "Run() called before Initialize()";
    }
    if (!m_startupFailure.empty()) {
        ReportStartupFailure(m_startupFailure);
        return 1;
    }
    try {
        for (auto& create : m_pending) {
            m_forms.push_back(create());
        }
        m_pending.clear();
        if (m_forms.empty()) {
            ReportStartupFailure("no form to show");
            return 1;
        }
        for (const auto& form : m_forms) {
            form->SetDisplay(&m_presentation->Display());
        }
        m_presentation->ShowMainForm(*m_forms.front());
        // A form that its OnCreate showed, before it had a display, is shown now.
        for (size_t i = 1; i < m_forms.size(); ++i) {
            if (m_forms[i]->Visible()) {
                m_forms[i]->Show();
            }
        }
    } catch (const std::bad_alloc&) {
        ReportStartupFailure(Tr("cannot open the window: out of memory"));
        Release();
        return 1;
    } catch (const std::exception& e) {
        ReportStartupFailure(TrFormat("cannot open the window: %s", {e.what()}));
        Release();
        return 1;
    }
    const int status = m_presentation->RunEventLoop();
    Release();
    return status;
}

}  // namespace platform::app
