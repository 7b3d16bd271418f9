// SIGTERM, SIGINT and SIGHUP end the program as closing its window does, at any moment.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

// While it lives, each of the signals makes the event loop call `end` (which closes the window,
// say). The handler only writes the signal's number into a pipe that the loop reads. A loop that
// does not run yet, or is held up (fontconfig reading for ever inside the first drawing, say),
// would never read it: so the handler also sets an alarm, and a program that has not ended
// kGraceSeconds later is ended by the signal, as any program is (status 128+n). A second end
// signal does that at once. Only one lives at a time.
class TEndSignals {
public:
    static constexpr unsigned kGraceSeconds = 3;

    explicit TEndSignals(std::function<void()> end);
    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;
    // The signals end the program by their default action again.
    ~TEndSignals();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
