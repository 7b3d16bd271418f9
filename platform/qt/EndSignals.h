// SIGTERM, SIGINT and SIGHUP end the program as closing its window does, at any moment from the
// start of main on.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace platform::qt {

// While it lives, each of the signals makes the event loop call `end` (which closes the window,
// say). The handler only writes the signal's number into a pipe that the loop reads: a signal
// that comes while the program starts waits there until the loop runs. A loop that does not run
// yet, or is held up (fontconfig reading for ever inside the first drawing, say), would never
// read it: so the handler also sets an alarm, and a program that has not ended kGraceSeconds
// later is ended by the signal, as any program is (status 128+n). A second end signal does that
// at once. A signal that was ignored when the program started (nohup) stays ignored. Only one
// lives at a time.
class TEndSignals {
public:
    static constexpr unsigned kGraceSeconds = 3;

    // Catches the signals from now on; the loop reads them once Connect is called.
    TEndSignals();
    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;
    // The signals end the program by their default action again.
    ~TEndSignals();

    // Throws std::runtime_error when the pipe could not be made.
    void CheckMade() const;
    // Once the application object exists: the loop calls `end` for a signal, one that came
    // before included.
    void Connect(std::function<void()> end);
    // Whether an end signal has come.
    static bool Pending();
    // Sets the grace alarm again when an end signal has come: for the one who took SIGALRM
    // meanwhile (the display's answer deadline) and gave it back.
    static void RearmGrace();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace platform::qt
