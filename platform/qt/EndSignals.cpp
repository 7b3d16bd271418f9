#include "qt/EndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace platform::qt {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What the handlers share with the loop: a signal handler can reach nothing else.
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_endSignal = 0;

// Only async-signal-safe calls in the handlers.
void EndBySignal(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
}

void GraceOver(int /*signal*/) { EndBySignal(g_endSignal); }

void ArmGrace() {
    struct sigaction grace {};
    grace.sa_handler = &GraceOver;
    sigaction(SIGALRM, &grace, nullptr);
    alarm(TEndSignals::kGraceSeconds);
}

void EndHandler(int signal) {
    if (g_endSignal != 0) {
        EndBySignal(signal);
        return;
    }
    g_endSignal = signal;
    ArmGrace();
    const char number = static_cast<char>(signal);
    const ssize_t written = write(g_pipe[1], &number, 1);
    (void)written;
}

}  // namespace

TEndSignals::TEndSignals() {
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;  // Connect says so, once it is known whether descriptors ran short
    }
    struct sigaction handler {};
    handler.sa_handler = &EndHandler;
    handler.sa_flags = SA_RESTART;
    sigemptyset(&handler.sa_mask);
    for (const int signal : kSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        // As nohup or a shell left it: the user asked for this signal to pass the program by.
        if (before.sa_handler != SIG_IGN) {
            sigaction(signal, &handler, nullptr);
        }
    }
}

void TEndSignals::CheckMade() const {
    if (g_pipe[0] < 0) {
        throw std::runtime_error("cannot create a pipe for signals");
    }
}

void TEndSignals::Connect(std::function<void()> end) {
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [end = std::move(end)] {
        char number = 0;
        while (read(g_pipe[0], &number, 1) == 1) {
        }
        end();
    });
}

bool TEndSignals::Pending() { return g_endSignal != 0; }

void TEndSignals::RearmGrace() {
    if (g_endSignal != 0) {
        ArmGrace();
    }
}

TEndSignals::~TEndSignals() {
    for (const int signal : kSignals) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        if (now.sa_handler == &EndHandler) {
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            sigaction(signal, &byDefault, nullptr);
        }
    }
    m_notifier.reset();
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace platform::qt
