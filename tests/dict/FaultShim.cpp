// Preloaded into the dictionary tool by its tests (LD_PRELOAD) to make the file system fail or
// stall where the tests want it to, as a disk or a slow network file system does:
//   LANGSWITCH_FAULT_RENAME=N:ERRNO   the Nth rename (1 = the first) fails with ERRNO (EIO,
//                                     EPERM, ...)
//   LANGSWITCH_FAULT_NO_EXCHANGE=1    no two names can be exchanged (EINVAL), as on a file system
//                                     that cannot; such a try is no rename for the count above
//   LANGSWITCH_FAULT_FSYNC_MS=MS      every fsync takes MS milliseconds longer
//   LANGSWITCH_FAULT_MARK=PATH        is made at the first fsync, before it waits: the test then
//                                     knows the tool is in the middle of writing
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

int g_renames = 0;

// Whether this rename is the one to fail; sets errno when it is.
bool FailThisRename() {
    const char* fault = std::getenv("LANGSWITCH_FAULT_RENAME");
    if (fault == nullptr) {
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

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int renameat2(int oldDir, const char* from, int newDir, const char* to,
                         unsigned int flags) {
    if ((flags & RENAME_EXCHANGE) != 0 && std::getenv("LANGSWITCH_FAULT_NO_EXCHANGE") != nullptr) {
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
    if (const char* mark = std::getenv("LANGSWITCH_FAULT_MARK")) {
        static bool marked = false;
        if (!marked) {
            marked = true;
            const int made = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (made >= 0) {
                close(made);
            }
        }
    }
    if (const char* delay = std::getenv("LANGSWITCH_FAULT_FSYNC_MS")) {
        const long ms = std::strtol(delay, nullptr, 10);
        timespec wait{ms / 1000, (ms % 1000) * 1000000};
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
        }
    }
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}
