#include "app/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

TInvocation TInvocation::FromArguments(int argc, char** argv, const std::string& programName) {
    TInvocation invocation;
    if (argc > 0 && argv != nullptr && argv[0] != nullptr) {
        invocation.path = argv[0];
        for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
            invocation.arguments.emplace_back(argv[i]);
        }
    }
    const size_t slash = invocation.path.find_last_of('/');
    invocation.name =
        slash == std::string::npos ? invocation.path : invocation.path.substr(slash + 1);
    if (invocation.name.empty()) {
        invocation.name = programName;
    }
    return invocation;
}

TApplication::~TApplication() { Release(); }

void TApplication::Release() {
    // Widgets point at components, so the presentation goes first.
    m_presentation.reset();
    m_forms.clear();
}

void TApplication::ReportStartupFailure(const std::string& what) const {
    std::cerr << m_invocation.name << ": " << what << std::endl;
}

void TApplication::Initialize(int argc, char** argv, TProgram program) {
    // A closed descriptor 1 or 2 would otherwise be taken by the display connection, and an error
    // line would then be written into it. open() takes the lowest free descriptor.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            open("/dev/null", O_RDWR);
        }
    }
    m_program = std::move(program);
    m_invocation = TInvocation::FromArguments(argc, argv, m_program.name);
    try {
        m_presentation = m_factory(m_invocation, m_program);
    } catch (const CommandLineAnswer& answer) {
        m_answer = answer;
    } catch (const std::exception& e) {
        m_startupFailure = e.what();
    }
}

int TApplication::Run() {
    if (m_answer) {
        (m_answer->Status() == 0 ? std::cout : std::cerr) << m_answer->Text() << std::flush;
        return m_answer->Status();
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
        m_presentation->ShowMainForm(*m_forms.front());
    } catch (const std::exception& e) {
        ReportStartupFailure(std::string("cannot open the window: ") + e.what());
        Release();
        return 1;
    }
    const int status = m_presentation->RunEventLoop();
    Release();
    return status;
}
