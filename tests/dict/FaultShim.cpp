// Preloaded into the dictionary tool by its tests (LD_PRELOAD) to make the file system fail or
// stop where the tests want it to, as a disk does, or as a step that another program acts in:
//   LANGSWITCH_FAULT_RENAME=N:ERRNO   the Nth rename (1 = the first) fails with ERRNO (EIO,
//                                     EPERM, ...)
//   LANGSWITCH_FAULT_NO_EXCHANGE=1    no two names can be exchanged (EINVAL), as on a file system
//                                     that cannot; such a try is no rename for the count above
//   LANGSWITCH_FAULT_MARK=PATH        is made at the first fsync: the test then
//                                     knows the tool is in the middle of writing
//   LANGSWITCH_FAULT_WAIT=PATH        the first fsync, once MARK is made, waits until PATH exists:
//                                     the test makes it when it has done what it does meanwhile
//   LANGSWITCH_FAULT_LOCKED=PATH      is made when the tool has taken its first lock (flock), or
//                                     its Nth with LANGSWITCH_FAULT_LOCKS=N
//   LANGSWITCH_FAULT_HOLD=PATH        that lock, once LOCKED is made, is held until PATH exists:
//                                     the test starts a second run meanwhile
// So a test orders the steps of two runs by what each has reached, never by how long one takes.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

int g_renames = 0;

// Whether this process is the tool: the gettext tools it runs inherit the preload, and must run
// as they always do.
bool InTheTool() {
    static const bool tool = std::strcmp(program_invocation_short_name, "langswitch-dict") == 0;
    return tool;
}

// Whether this rename is the one to fail; sets errno when it is.
bool FailThisRename() {
    const char* fault = std::getenv("LANGSWITCH_FAULT_RENAME");
    if (fault == nullptr || !InTheTool()) {
        return false;
    }
    ++g_renames;
    char* rest = nullptr;
    const long which = std::strtol(fault, &rest, 10);
    if (which != g_renames || rest == nullptr || *rest != ':') {
        return false;
    }
    const char* name = rest + 1;
    const struct {
        const char* name;
        int value;
    } kErrors[] = {{"EIO", EIO}, {"EPERM", EPERM}, {"ENOSPC", ENOSPC}, {"EACCES", EACCES}};
    errno = EIO;
    for (const auto& error : kErrors) {
        if (std::strcmp(name, error.name) == 0) {
            errno = error.value;
        }
    }
    return true;
}

// Makes the file `path`.
void Make(const char* path) {
    const int made = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (made >= 0) {
        close(made);
    }
}

// Waits until the file `path` exists: the test's word to go on.
void AwaitFile(const char* path) {
    timespec pause{0, 5000000};
    while (access(path, F_OK) != 0) {
        nanosleep(&pause, nullptr);
    }
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int renameat2(int oldDir, const char* from, int newDir, const char* to,
                         unsigned int flags) {
    if ((flags & RENAME_EXCHANGE) != 0 && std::getenv("LANGSWITCH_FAULT_NO_EXCHANGE") != nullptr &&
        InTheTool()) {
        errno = EINVAL;
        return -1;
    }
    if (FailThisRename()) {
        return -1;
    }
    static const auto next =
        Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return next(oldDir, from, newDir, to, flags);
}

extern "C" int rename(const char* from, const char* to) {
    if (FailThisRename()) {
        return -1;
    }
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

extern "C" int fsync(int fd) {
    if (const char* mark = std::getenv("LANGSWITCH_FAULT_MARK"); mark != nullptr && InTheTool()) {
        static bool marked = false;
        if (!marked) {
            marked = true;
            Make(mark);
            if (const char* wait = std::getenv("LANGSWITCH_FAULT_WAIT")) {
                AwaitFile(wait);
            }
        }
    }
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int flock(int fd, int operation) {
    static const auto next = Next<int (*)(int, int)>("flock");
    const int result = next(fd, operation);
    static long locks = 0;
    const char* which = std::getenv("LANGSWITCH_FAULT_LOCKS");
    if (result == 0 && (operation & LOCK_EX) != 0 && InTheTool() &&
        ++locks == (which == nullptr ? 1 : std::strtol(which, nullptr, 10))) {
        if (const char* mark = std::getenv("LANGSWITCH_FAULT_LOCKED")) {
            Make(mark);
            if (const char* hold = std::getenv("LANGSWITCH_FAULT_HOLD")) {
                AwaitFile(hold);
            }
        }
    }
    return result;
}
