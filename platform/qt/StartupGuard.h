// What ends a start-up that cannot finish with the program's one line, instead of a crash: memory
// that runs out, libraries that stop the process when they lack a resource, and too few file
// descriptors for Qt and GLib.
#pragma once

#include <string>

namespace platform::qt {

// While it lives (from the start of main until the window is shown): an allocation that fails
// ends the process with "PROGRAM: cannot open the window: out of memory" and status 1, through
// std::set_new_handler, at the point of failure, before any stack is unwound. Qt is not
// exception-safe: a std::bad_alloc that unwinds through half-built widgets crashes in their
// destructors, so it must never unwind. A library that stops the process itself (GLib aborts when
// it cannot allocate or make a pipe; a toolkit may fault on memory it failed to get) ends it
// with one line naming the signal and status 1 too, on a stack of its own, so a stack that ran
// out (a small `ulimit -s`) ends so as well. A build with the sanitizers keeps their own
// reports of such signals. Only one lives at a time.
class TStartupGuard {
public:
    // Whether the process runs under AddressSanitizer, however the build asked for it: its
    // allocator and signal handlers are its own, and the guard leaves them be.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kUnderSanitizers = true;
#else
    static constexpr bool kUnderSanitizers = false;
#endif
#else
    static constexpr bool kUnderSanitizers = false;
#endif

    explicit TStartupGuard(const std::string& programName);
    TStartupGuard(const TStartupGuard&) = delete;
    TStartupGuard& operator=(const TStartupGuard&) = delete;
    // The process's defaults again: from the window on, what a handler throws is reported and
    // the loop goes on.
    ~TStartupGuard();

    // Ends the process with the out-of-memory line and status 1, destroying nothing: for a
    // std::bad_alloc that Qt's containers throw, caught where half-built widgets are owned.
    [[noreturn]] static void OutOfMemory();
    // Whether one lives: the program is still starting.
    static bool Active();
    // Ends the process with "PROGRAM: cannot open the window: WHY" and status 1, destroying
    // nothing: for a shortage that Qt only tells in a warning and then waits on for ever (a
    // thread it could not start).
    [[noreturn]] static void Fail(const std::string& why);
};

// The fewest descriptors the window needs free at start: X or Wayland, the accessibility and
// session buses, GLib's wake-up pipes and event descriptors, fontconfig's files, with room left.
inline constexpr int kNeededDescriptors = 32;

// Why the window cannot be opened with the file descriptors the process may still open (fewer
// than kNeededDescriptors free under RLIMIT_NOFILE); empty when it can.
std::string DescriptorShortage();

}  // namespace platform::qt
