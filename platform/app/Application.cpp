#include "app/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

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
    } catch (const std::bad_alloc&) {
        m_startupFailure = "cannot open the window: out of memory";
    } catch (const std::exception& e) {
        m_startupFailure = e.what();
    }
}

int TApplication::Run() {
    if (m_answer) {
        if (m_answer->Status() != 0) {
            std::cerr << m_answer->Text() << std::flush;
            return m_answer->Status();
        }
        // Help that cannot be written (a full disk, a closed pipe) is a failure, as GNU tools
        // take it.
        errno = 0;
        std::cout << m_answer->Text() << std::flush;
        const int error = errno;
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            ReportStartupFailure(std::string("cannot write the output: ") +
                                 (error != 0 ? std::strerror(error) : "write error"));
            return 1;
        }
        return 0;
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
    } catch (const std::bad_alloc&) {
        ReportStartupFailure("cannot open the window: out of memory");
        Release();
        return 1;
    } catch (const std::exception& e) {
        ReportStartupFailure(std::string("cannot open the window: ") + e.what());
        Release();
        return 1;
    }
    const int status = m_presentation->RunEventLoop();
    Release();
    return status;
}
