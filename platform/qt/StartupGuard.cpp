#include "qt/StartupGuard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <new>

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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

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
    g_outOfMemoryLine = programName + ": cannot open the window: out of memory\n";
    g_previousNewHandler = std::set_new_handler(&OnNoMemory);
    if (kSanitized) {
        return;
    }
    for (const int signal : kFatalSignals) {
        g_signalLines[signal] = programName + ": cannot open the window: it was stopped by SIG" +
                                sigabbrev_np(signal) +
                                " while starting (short of memory or of another resource)\n";
        struct sigaction handler {};
        handler.sa_handler = &OnFatalSignal;
        sigemptyset(&handler.sa_mask);
        sigaction(signal, &handler, &g_previous[signal]);
    }
}

TStartupGuard::~TStartupGuard() {
    g_active = false;
    std::set_new_handler(g_previousNewHandler);
    if (kSanitized) {
        return;
    }
    for (const int signal : kFatalSignals) {
        sigaction(signal, &g_previous[signal], nullptr);
    }
}

void TStartupGuard::OutOfMemory() {
    Say(g_outOfMemoryLine);
    _exit(1);
}

bool TStartupGuard::Active() { return g_active; }

void TStartupGuard::Fail(const std::string& why) {
    Say(g_programName + ": cannot open the window: " + why + "\n");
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
    return "cannot open the window: it needs " + std::to_string(kNeededDescriptors) +
           " free file descriptors, and " + std::to_string(most - open) + " of the " +
           std::to_string(most) + " it may open are free (raise the limit: ulimit -n)";
}

}  // namespace platform::qt
