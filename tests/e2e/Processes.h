// Child processes for the end-to-end tests: the X server, a session bus, and the program itself.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Environment = std::map<std::string, std::string>;

// Adds to `env` the sanitizers' options of this process, so that a program built with them
// reports as the tests' own build asks.
void AddSanitizerOptions(Environment& env);

// The environment a program under test gets: only what the test sets, plus the sanitizers'
// options.
Environment BaseEnvironment(const std::filesystem::path& runtimeDir);

// The whole of a file (a child's stderr, for a message); empty when there is none.
std::string ReadFile(const std::filesystem::path& path);

// What a child's standard descriptors are: /dev/null for input and output (stderr may go to a
// file), or all three closed.
enum class Stdio { DevNull, Closed };

// A started process; stopped (SIGTERM, then SIGKILL) and reaped when it goes out of scope.
class TChild {
public:
    // Starts `argv` with exactly `env`. If `outputFd` is not null, the child's fd 3 is the write
    // end of a pipe whose read end is returned there. stderr goes to `stderrPath` if given. The
    // signals `ignored` are ignored when it starts, as nohup leaves SIGHUP.
    TChild(const std::vector<std::string>& argv, const Environment& env, int* outputFd = nullptr,
           const std::string& stderrPath = {}, Stdio stdio = Stdio::DevNull,
           const std::vector<int>& ignored = {});
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    ~TChild();

    pid_t Pid() const { return m_pid; }
    // Sends `signal` to the process.
    void Signal(int signal) const;
    // The exit status once the process has exited within `timeout`; -signal when killed by a
    // signal; std::nullopt when it is still running.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t m_pid{-1};
    std::optional<int> m_status;
};

// Reads from `fd` until a newline or `timeout`; the line without its newline.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout);

// An Xvfb server on a free display, for the life of the object, its screen of `depth` bits.
class TXvfb {
public:
    explicit TXvfb(int depth = 24);
    const std::string& Display() const { return m_display; }
    // Ends the server with `signal`, as a logout or a crash of the X server would, and waits for
    // it to be gone.
    void Kill(int signal);

private:
    std::string m_display;
    std::optional<TChild> m_server;
};

// A display that answers only when the test lets it: it takes the program's connection (on TCP,
// as "127.0.0.1:N") and holds it until Release(), then carries it to and from `server`'s, so
// that the program can be caught in the middle of connecting, before its window.
class TDelayedDisplay {
public:
    explicit TDelayedDisplay(const std::string& server);
    TDelayedDisplay(const TDelayedDisplay&) = delete;
    TDelayedDisplay& operator=(const TDelayedDisplay&) = delete;
    ~TDelayedDisplay();

    const std::string& Display() const { return m_display; }
    // Whether a client has connected and waits.
    bool Connected() const;
    void Release();

private:
    struct TState;
    std::string m_display;
    TState* m_state;
};

// A headless Wayland compositor (weston) with a socket of its own in `runtimeDir`, for the life
// of the object.
class TWeston {
public:
    explicit TWeston(const std::string& runtimeDir);
    // The WAYLAND_DISPLAY of the compositor.
    const std::string& Socket() const { return m_socket; }

private:
    std::string m_socket;
    std::optional<TChild> m_server;
};

// A private D-Bus session bus (accessibility runs over it), for the life of the object.
class TSessionBus {
public:
    explicit TSessionBus(const Environment& env);
    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
    std::optional<TChild> m_daemon;
};

// Points the program's environment `env` and this process at `bus`, over which this process then
// reads the program's accessibility tree, and has Qt expose its tree though no screen reader runs.
void ShareAccessibilityBus(const TSessionBus& bus, Environment& env);

// What a program's environment `env` takes to run on `compositor` alone, as a Wayland client.
void UseWayland(const TWeston& compositor, Environment& env);

// Polls `condition` every 20 ms until it holds or `timeout` passes; returns whether it held.
template <class F>
bool WaitFor(F condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        struct timespec pause {
            0, 20'000'000
        };
        nanosleep(&pause, nullptr);
    }
}
