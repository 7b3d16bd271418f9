#include "qt/StartupGuard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "i18n/Messages.h"

namespace platform::qt {

namespace {

// The program's lines, made before they are needed: a handler may only write them.
std::string g_programName;
std::string g_outOfMemoryLine;
bool g_active = false;
std::string g_signalLines[NSIG];
std::new_handler g_previousNewHandler = nullptr;

constexpr int kFatalSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP};
struct sigaction g_previous[NSIG];
// Where the handler runs when the fault is the stack's own end (a stack limit too small for the
// libraries' parsers): the faulting stack has no room for it. Untouched pages cost no memory.
alignas(16) char g_signalStack[64 * 1024];
stack_t g_previousStack{};

void Say(const std::string& line) {
    const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    (void)written;
}

void OnNoMemory() { TStartupGuard::OutOfMemory(); }

void OnFatalSignal(int signal) {
    Say(g_signalLines[signal]);
    _exit(1);
}

}  // namespace

TStartupGuard::TStartupGuard(const std::string& programName) {
    g_active = true;
    g_programName = programName;
    // Worked out now: none can be made when they are said.
    g_outOfMemoryLine =
        programName + ": " + i18n::Tr("cannot open the window: out of memory") + "\n";
    g_previousNewHandler = std::set_new_handler(&OnNoMemory);
    if (TStartupGuard::kUnderSanitizers) {
        return;
    }
    for (const int signal : kFatalSignals) {
        g_signalLines[signal] = programName + ": " +
                                i18n::TrFormat(
                                    "cannot open the window: it was stopped by SIG%s while "
                                    "starting (short of memory or of another resource)",
                                    {sigabbrev_np(signal)}) +
                                "\n";
        struct sigaction handler {};
        handler.sa_handler = &OnFatalSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_ONSTACK;
        sigaction(signal, &handler, &g_previous[signal]);
    }
    stack_t stack{};
    stack.ss_sp = g_signalStack;
    stack.ss_size = sizeof g_signalStack;
    sigaltstack(&stack, &g_previousStack);
}

TStartupGuard::~TStartupGuard() {
    g_active = false;
    std::set_new_handler(g_previousNewHandler);
    if (TStartupGuard::kUnderSanitizers) {
        return;
    }
    for (const int signal : kFatalSignals) {
        sigaction(signal, &g_previous[signal], nullptr);
    }
    sigaltstack(&g_previousStack, nullptr);
}

void TStartupGuard::OutOfMemory() {
    Say(g_outOfMemoryLine);
    _exit(1);
}

bool TStartupGuard::Active() { return g_active; }

void TStartupGuard::Fail(const std::string& why) {
    Say(g_programName + ": " + i18n::TrFormat("cannot open the window: %s", {why}) + "\n");
    _exit(1);
}

std::string DescriptorShortage() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= 1024) {
        return {};  // far more than the window needs; not worth counting
    }
    const int most = static_cast<int>(limit.rlim_cur);
    int open = 0;
    for (int fd = 0; fd < most; ++fd) {
        open += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    }
    if (most - open >= kNeededDescriptors) {
        return {};
    }
    return i18n::TrFormat(
        "cannot open the window: it needs %s free file descriptors, and "
        "%s of the %s it may open are free (raise the limit: ulimit -n)",
        {std::to_string(kNeededDescriptors), std::to_string(most - open), std::to_string(most)});
}

}  // namespace platform::qt
