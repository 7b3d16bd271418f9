#include "dict/core/EndSignals.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace dict {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What an end signal's handler reads: slots of plain values that it can walk without a lock or an
// allocation, changed only while the end signals are held, so the handler never sees half a
// change. An empty slot is T{}.
template <class T>
class TSignalList {
public:
    void Keep(T value) {
        for (size_t i = 0; i < m_size; ++i) {
            if (m_slots[i] == T{}) {
                m_slots[i] = value;
                return;
            }
        }
        const size_t size = m_size == 0 ? 16 : 2 * m_size;
        T* grown = new T[size]();
        std::copy(m_slots, m_slots + m_size, grown);
        grown[m_size] = value;
        delete[] m_slots;
        m_slots = grown;
        m_size = size;
    }
    // The slot that held `value`, emptied; nullptr-like T{} when none did.
    template <class Same>
    T Forget(Same&& same) {
        for (size_t i = 0; i < m_size; ++i) {
            if (m_slots[i] != T{} && same(m_slots[i])) {
                return std::exchange(m_slots[i], T{});
            }
        }
        return T{};
    }
    template <class Each>
    void ForEach(Each&& each) const {
        for (size_t i = 0; i < m_size; ++i) {
            if (m_slots[i] != T{}) {
                each(m_slots[i]);
            }
        }
    }

private:
    T* m_slots{nullptr};
    size_t m_size{0};
};

// Never destroyed: a signal may come while the process ends.
TSignalList<char*>& AsideFiles() {
    static auto* list = new TSignalList<char*>;
    return *list;
}
TSignalList<char*>& Folders() {
    static auto* list = new TSignalList<char*>;
    return *list;
}
TSignalList<pid_t>& Children() {
    static auto* list = new TSignalList<pid_t>;
    return *list;
}

// Removes `name` in the folder `at` and, when it is a folder, all it holds (never following a
// link), with the calls a signal handler may make. The tool's private folders are a few levels
// deep (the paths of the sources it copies); deeper ones are left.
void RemoveTreeAt(int at, const char* name, int depth) {
    if (unlinkat(at, name, 0) == 0 || (errno != EISDIR && errno != EPERM) || depth > 64) {
        return;
    }
    const int fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // Entries removed while the folder is read may move the others: read it again from its
    // start until a pass removes nothing.
    for (bool removed = true; removed;) {
        removed = false;
        lseek(fd, 0, SEEK_SET);
        char entries[2048];
        for (ssize_t got; (got = getdents64(fd, entries, sizeof entries)) > 0;) {
            for (ssize_t offset = 0; offset < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries + offset);
                offset += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                    RemoveTreeAt(fd, entry->d_name, depth + 1);
                    removed = true;
                }
            }
        }
    }
    close(fd);
    unlinkat(at, name, AT_REMOVEDIR);
}

void CleanUpAndEnd(int signal) {
    const int saved = errno;
    // The tools first, so that none writes into what is removed next.
    Children().ForEach([](pid_t child) {
        kill(-child, SIGKILL);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    });
    Folders().ForEach([](const char* path) { RemoveTreeAt(AT_FDCWD, path, 0); });
    AsideFiles().ForEach([](const char* path) { unlink(path); });
    errno = saved;
    // The handler was reset and the signal is not held in it (SA_RESETHAND, SA_NODEFER): it now
    // ends the tool as it would have.
    raise(signal);
}

void KeepPath(TSignalList<char*>& list, const std::string& path) {
    CleanUpOnEndSignals();
    list.Keep(strdup(path.c_str()));
}

void ForgetPath(TSignalList<char*>& list, const std::string& path) {
    std::free(list.Forget([&path](const char* kept) { return path == kept; }));
}

}  // namespace

void CleanUpOnEndSignals() {
    static const bool installed = [] {
        for (const int signal : kEndSignals) {
            struct sigaction before {};
            sigaction(signal, nullptr, &before);
            if (before.sa_handler == SIG_IGN) {
                continue;  // as nohup or the shell left it
            }
            struct sigaction action {};
            action.sa_handler = CleanUpAndEnd;
            sigemptyset(&action.sa_mask);
            action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
            sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

TEndSignalsHeld::TEndSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndSignals) {
        sigaddset(&set, signal);
    }
    pthread_sigmask(SIG_BLOCK, &set, &m_before);
}

TEndSignalsHeld::~TEndSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

void KeepAside(const std::string& path) { KeepPath(AsideFiles(), path); }
void ForgetAside(const std::string& path) { ForgetPath(AsideFiles(), path); }
void KeepFolder(const std::string& path) { KeepPath(Folders(), path); }
void ForgetFolder(const std::string& path) { ForgetPath(Folders(), path); }

void KeepChild(pid_t child) {
    CleanUpOnEndSignals();
    Children().Keep(child);
}

void ForgetChild(pid_t child) {
    Children().Forget([child](pid_t kept) { return kept == child; });
}

}  // namespace dict
