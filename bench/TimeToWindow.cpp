// time_to_window TITLE COMMAND...: starts COMMAND, returns as soon as a top-level window titled
// TITLE has been drawn into for the first time, then ends COMMAND and prints its peak resident
// memory in KiB. COMMAND is ended by SIGUSR1, which no program compared here handles: each ends
// at once, so that no program's way of closing down is counted as its start-up (under valgrind,
// which reports when the program ends by a signal, just the same). Timed by hyperfine, this is the
// start-up time to a painted window, with no polling interval in it. With TIME_TO_WINDOW_TRACE set,
// it also prints on stderr how long after the map the first drawing came.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool HasTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    const bool match =
        XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    XFree(name);
    return match;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: time_to_window TITLE COMMAND...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "time_to_window: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0) {
        std::fprintf(stderr, "time_to_window: the X server has no DAMAGE extension\n");
        return 1;
    }
    // Listen before the command starts, so that its window cannot be created or drawn unseen.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const bool trace = std::getenv("TIME_TO_WINDOW_TRACE") != nullptr;
    std::chrono::steady_clock::time_point mapped;
    for (;;) {
        // Waits for the next event, but no longer than the command lives.
        while (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            int status = 0;
            if (XPending(display) == 0 && waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "time_to_window: %s ended before its window was drawn\n",
                             argv[2]);
                return 1;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Every new top-level window is watched from its creation on; the title comes later.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && HasTitle(display, event.xmap.window, argv[1])) {
            mapped = std::chrono::steady_clock::now();
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (HasTitle(display, damage.drawable, argv[1])) {
                if (trace) {
                    std::fprintf(stderr, "first drawing %.2f ms after the map\n",
                                 std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - mapped)
                                     .count());
                }
                break;
            }
        }
    }
    kill(child, SIGUSR1);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
