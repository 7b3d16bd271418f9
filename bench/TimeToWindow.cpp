// time_to_window TITLE COMMAND...: starts COMMAND, returns as soon as a top-level window titled
// TITLE is mapped, then ends COMMAND and prints its peak resident memory in KiB. Timed by
// hyperfine, this is the start-up time to a window on screen, with no polling interval in it.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
    // Listen before the command starts, so its window cannot be mapped unseen.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && HasTitle(display, event.xmap.window, argv[1])) {
            break;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
