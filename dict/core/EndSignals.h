// What SIGINT, SIGTERM and SIGHUP leave behind when they end the dictionary tool: nothing. The
// tool keeps a list of what it has made outside the user's files (files written aside, its
// private folders, the gettext tools it runs); an end signal ends the tools and waits for them,
// removes the rest, and then ends the tool as it would have (status 128 + the signal's number).
// A signal that was ignored when the tool started (nohup) stays ignored.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace dict {

// Catches the end signals from now on (once; later calls do nothing).
void CleanUpOnEndSignals();

// The end signals held for one scope: what it changes is never cut in half by one.
class TEndSignalsHeld {
public:
    TEndSignalsHeld();
    TEndSignalsHeld(const TEndSignalsHeld&) = delete;
    TEndSignalsHeld& operator=(const TEndSignalsHeld&) = delete;
    ~TEndSignalsHeld();

    // The signal mask from before the scope: what a child of the tool starts with.
    const sigset_t& Before() const { return m_before; }

private:
    sigset_t m_before{};
};

// A file written aside (removed), a private folder (removed with all it holds) and a child's
// process group (ended with SIGKILL and waited for), known to the end signals until forgotten.
// Each must be called with the end signals held, so that a signal sees all or nothing of a
// change; each catches the signals first.
void KeepAside(const std::string& path);
void ForgetAside(const std::string& path);
void KeepFolder(const std::string& path);
void ForgetFolder(const std::string& path);
void KeepChild(pid_t child);
void ForgetChild(pid_t child);

}  // namespace dict
