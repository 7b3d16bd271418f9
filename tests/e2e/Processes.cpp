/*
 * Starts the servers and programs of the end-to-end tests as child processes and gives the tests
 * the addresses at which to reach them. TChild does the fork, the exec and the reaping, and the
 * server classes that hold one stop their server through its destructor. Xvfb and dbus-daemon
 * report readiness by a line on fd 3, which ReadLine waits for; weston is ready when its socket
 * file exists. TDelayedDisplay has no child but a thread that relays one connection. An
 * environment is made by BaseEnvironment first and then amended, since UseWayland extends only
 * sanitizer options already in it.
 */
#include "Processes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Accessibility.h"

namespace {

// Exit codes are 0 or more and signal numbers positive, so one int tells the two ends apart: exit
// 1 gives 1, death by SIGKILL gives -9.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw); }

}  // namespace

TChild::TChild(const std::vector<std::string>& argv, const Environment& env, int* outputFd,
               const std::string& stderrPath, Stdio stdio, const std::vector<int>& ignored) {
    int pipeFds[2] = {-1, -1};
    if (outputFd != nullptr && pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // The argument and environment arrays are built before the fork: another thread of the tests
    // may hold the allocator's lock at that moment, and in the child it would never be released.
    // envp points into these strings, so the vector must not change once envp is filled.
    std::vector<std::string> envStrings;
    envStrings.reserve(env.size());
    for (const auto& [name, value] : env) {
        envStrings.push_back(name + "=" + value);
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    m_pid = fork();
    if (m_pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (m_pid == 0) {
        // The child leads a process group whose id is its pid, so the destructor's kill(-m_pid)
        // also reaches what the child has started.
        setpgid(0, 0);
        // An ignored signal stays ignored across exec, while a handler would be reset.
        for (const int signal : ignored) {
            ::signal(signal, SIG_IGN);
        }
        // Ends with the test, however the test ends (an abort skips the destructor).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (outputFd != nullptr) {
            // The pipe's own descriptors close on exec; the copy made here does not, so the new
            // program finds it open as fd 3.
            dup2(pipeFds[1], 3);
        }
        if (stdio == Stdio::Closed) {
            close(0);
            close(1);
            close(2);
        } else {
            if (!stderrPath.empty()) {
                const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(err, 2);
            }
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
        }
        // Only what the child is given: nothing this process happens to have open.
        close_range(outputFd != nullptr ? 4 : 3, ~0U, 0);
        // The program is looked up in the PATH of this process, not in the one in envp. If exec
        // fails, _exit ends the copy without running the tests' exit handlers or flushing their
        // buffered output a second time.
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    if (outputFd != nullptr) {
        // With this end left open, the reader would see no end of file when the child dies, and
        // ReadLine would wait out its whole timeout.
        close(pipeFds[1]);
        *outputFd = pipeFds[0];
    }
}

Environment BaseEnvironment(const std::filesystem::path& runtimeDir) {
    Environment env{{"PATH", "/usr/bin:/bin"},
                    {"HOME", runtimeDir.string()},
                    {"XDG_RUNTIME_DIR", runtimeDir.string()}};
    AddSanitizerOptions(env);
    return env;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ShareAccessibilityBus(const TSessionBus& bus, Environment& env) {
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.Address();
    // Must come before InitAccessibility, which takes the address from this process's environment.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    InitAccessibility();
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
}

void UseWayland(const TWeston& compositor, Environment& env) {
    env["WAYLAND_DISPLAY"] = compositor.Socket();
    env["QT_QPA_PLATFORM"] = "wayland";
    // Qt's Wayland client starts Mesa's EGL, which loads a driver and unloads it, and the
    // sanitizers' runtime keeps a block of that load (tests/lsan.supp). Only a full unwinding
    // names Mesa in its stack: the fast one ends in the driver that is gone by the report.
    if (const auto asan = env.find("ASAN_OPTIONS"); asan != env.end()) {
        asan->second += ":fast_unwind_on_malloc=0";
    }
}

void AddSanitizerOptions(Environment& env) {
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            env[name] = value;
        }
    }
}

// Goes to the one process, unlike the destructor's signals, which go to its group.
void TChild::Signal(int signal) const { kill(m_pid, signal); }

TChild::~TChild() {
    // A status means the process is already reaped, and its pid may by now belong to another.
    if (m_pid <= 0 || m_status) {
        return;
    }
    kill(-m_pid, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(5))) {
        kill(-m_pid, SIGKILL);
        int raw = 0;
        waitpid(m_pid, &raw, 0);
    }
}

std::optional<int> TChild::WaitForExit(std::chrono::milliseconds timeout) {
    // waitpid hands out a status once, so later calls answer from the stored one.
    if (m_status) {
        return m_status;
    }
    // The condition is tried before the clock is read, so a timeout of 0 ms still checks once.
    // After a timeout m_status stays empty and the call can be repeated.
    WaitFor(
        [this] {
            int raw = 0;
            if (waitpid(m_pid, &raw, WNOHANG) == m_pid) {
                m_status = StatusOf(raw);
            }
            return m_status.has_value();
        },
        timeout);
    return m_status;
}

std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waits in slices of 50 ms, so that the deadline is checked even when nothing arrives.
        if (poll(&p, 1, 50) <= 0) {
            continue;
        }
        char c = 0;
        // One byte at a time, so nothing after the newline is taken from the descriptor. End of
        // file gives std::nullopt at once, and a line without its newline is dropped.
        if (read(fd, &c, 1) != 1) {
            return std::nullopt;
        }
        if (c == '\n') {
            return line;
        }
        line.push_back(c);
    }
    return std::nullopt;
}

TXvfb::TXvfb(int depth) {
    int fd = -1;
    // -displayfd picks a free display and writes its number to fd 3 once the server is ready.
    m_server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                              "640x480x" + std::to_string(depth), "-nolisten",
                                              "tcp", "-noreset"},
                     Environment{{"PATH", "/usr/bin:/bin"}}, &fd);
    const auto number = ReadLine(fd, std::chrono::seconds(20));
    close(fd);
    if (!number) {
        throw std::runtime_error("Xvfb did not start");
    }
    m_display = ":" + *number;
}

void TXvfb::Kill(int signal) {
    m_server->Signal(signal);
    // Reaping here stores the status, so the destructor has nothing left to stop.
    m_server->WaitForExit(std::chrono::seconds(10));
}

// Shared by the test's thread and the carrier. The listener and the path are set before the
// carrier starts; the flags change while both run, hence atomic.
struct TDelayedDisplay::TState {
    int listener{-1};
    std::string serverSocket;
    std::atomic<bool> connected{false};
    std::atomic<bool> released{false};
    std::atomic<bool> over{false};
    std::thread carrier;
};

TDelayedDisplay::TDelayedDisplay(const std::string& server) : m_state(new TState) {
    // ":5" becomes "/tmp/.X11-unix/X5"; everything after the colon is kept, so `server` must carry
    // no screen number.
    m_state->serverSocket = "/tmp/.X11-unix/X" + server.substr(server.find(':') + 1);
    m_state->listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    for (int number = 100; number < 200 && m_display.empty(); ++number) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(6000 + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(m_state->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(m_state->listener, 4) == 0) {
            m_display = "127.0.0.1:" + std::to_string(number);
        }
    }
    if (m_display.empty()) {
        throw std::runtime_error("no free port for a display");
    }
    m_state->carrier = std::thread([state = m_state] {
        // Blocks until a client connects or the destructor shuts the listener down, which makes it
        // fail. Only one connection is taken.
        const int client = accept4(state->listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        state->connected = true;
        // What the client sends meanwhile waits in the socket's buffer and is relayed after the
        // release.
        while (!state->released && !state->over) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const int upstream = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", state->serverSocket.c_str());
        if (connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            char buffer[65536];
            pollfd both[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
            while (!state->over && poll(both, 2, 50) >= 0) {
                for (int i = 0; i < 2; ++i) {
                    if ((both[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                        continue;
                    }
                    // Each side's bytes go to the other, both[1 - i]. An end of file, an error or
                    // a short write on either side ends the relay for both.
                    const ssize_t got = read(both[i].fd, buffer, sizeof buffer);
                    if (got <= 0 ||
                        write(both[1 - i].fd, buffer, static_cast<size_t>(got)) != got) {
                        state->over = true;
                    }
                }
            }
        }
        close(upstream);
        close(client);
    });
}

TDelayedDisplay::~TDelayedDisplay() {
    // The order matters: the flag ends the carrier's loops, the shutdown wakes a blocked accept4,
    // and only after the join may the listener be closed and the state freed, as the carrier uses
    // both.
    m_state->over = true;
    shutdown(m_state->listener, SHUT_RDWR);
    m_state->carrier.join();
    close(m_state->listener);
    delete m_state;
}

bool TDelayedDisplay::Connected() const { return m_state->connected; }

void TDelayedDisplay::Release() { m_state->released = true; }

TWeston::TWeston(const std::string& runtimeDir)
    : m_socket("langswitch-wayland-" + std::to_string(getpid())) {
    m_server.emplace(std::vector<std::string>{"weston", "--backend=headless-backend.so",
                                              "--socket=" + m_socket, "--idle-time=0"},
                     Environment{{"PATH", "/usr/bin:/bin"}, {"XDG_RUNTIME_DIR", runtimeDir}},
                     nullptr, runtimeDir + "/weston.log");
    const std::string socket = runtimeDir + "/" + m_socket;
    // If this times out, the throw still destroys m_server, which stops weston.
    if (!WaitFor([&] { return access(socket.c_str(), F_OK) == 0; }, std::chrono::seconds(20))) {
        throw std::runtime_error("weston did not start");
    }
}

TSessionBus::TSessionBus(const Environment& env) {
    int fd = -1;
    // --nofork keeps the daemon in the process TChild started, so that m_daemon's destructor stops
    // the daemon itself.
    m_daemon.emplace(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=3"}, env,
        &fd);
    const auto address = ReadLine(fd, std::chrono::seconds(20));
    close(fd);
    if (!address) {
        throw std::runtime_error("dbus-daemon did not start");
    }
    m_address = *address;
}
