#include "dict/core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include "dict/core/EndSignals.h"
#include "i18n/Messages.h"

namespace dict {

using platform::i18n::Tr;
using platform::i18n::TrFormat;

namespace {

std::string Reason(int error) { return std::strerror(error); }

// What a file that is no regular file is, for messages.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return Tr("a directory");
    }
    if (S_ISFIFO(mode)) {
        return Tr("a FIFO");
    }
    if (S_ISSOCK(mode)) {
        return Tr("a socket");
    }
    if (S_ISCHR(mode)) {
        return Tr("a character device");
    }
    if (S_ISBLK(mode)) {
        return Tr("a block device");
    }
    return Tr("no regular file");
}

// Closes a descriptor when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : m_fd(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    // The descriptor, which the caller now closes.
    int Release() { return std::exchange(m_fd, -1); }
    // Closes now; the error of close(), 0 when none.
    int Close() {
        const int result = close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// What a new file gets: 0666 less the process's umask, as any file the user makes.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// What the tool says of a file that another program changed while the tool worked on it.
std::string ChangedMeanwhile() {
    return Tr(
        "was changed by another program while the tool worked on it, so nothing was "
        "written: run the command again");
}

// Locks `fd` (flock, exclusive), waiting until `deadline` while another run of the tool holds
// it, and saying once on stderr that it waits (`told`). False on a file system without locks.
// Throws UnwritableFileError, naming `path`, when the deadline passes.
bool LockWaiting(int fd, const std::string& path, std::chrono::steady_clock::time_point deadline,
                 int waitSeconds, bool& told) {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw UnwritableFileError(
                path, TrFormat("is still being changed by another run of the tool after %s s, so "
                               "it is left as it is",
                               {std::to_string(waitSeconds)}));
        }
        if (!told) {
            const std::string line =
                "langswitch-dict: " +
                TrFormat("waiting for %s, which another run of the tool is changing", {path}) +
                "\n";
            std::fputs(line.c_str(), stderr);
            told = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The error of a file that cannot be made in `folder`, in words that say it is the folder.
std::string CannotMakeFileIn(const std::filesystem::path& folder, int error) {
    if (error == EACCES || error == EPERM || error == EROFS) {
        return TrFormat("cannot be written: no file can be made in its folder %s (%s)",
                        {folder.empty() ? std::string(".") : folder.string(), Reason(error)});
    }
    return TrFormat("cannot be written: %s", {Reason(error)});
}

// Gives the file open as `fd` the extended attributes of the file at `from` (POSIX ACLs are
// some). Security labels are the system's to give; the others must all be kept.
void CopyExtendedAttributes(const std::string& from, int fd, const std::string& target,
                            bool sameOwner) {
    const ssize_t size = listxattr(from.c_str(), nullptr, 0);
    if (size <= 0) {
        return;  // none, or a file system without them
    }
    std::string names(static_cast<size_t>(size), '\0');
    const ssize_t got = listxattr(from.c_str(), names.data(), names.size());
    names.resize(got < 0 ? 0 : static_cast<size_t>(got));
    for (size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        const bool acl = name.starts_with("system.posix_acl_");
        if (name.starts_with("security.") || (acl && !sameOwner)) {
            // An ACL names the owning group's entry by the file's group: with another group it
            // would give that group what the old one had.
            continue;
        }
        const ssize_t length = getxattr(from.c_str(), name.c_str(), nullptr, 0);
        std::string value(length < 0 ? 0 : static_cast<size_t>(length), '\0');
        if (length < 0 || getxattr(from.c_str(), name.c_str(), value.data(), value.size()) < 0 ||
            fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            const std::string reason = Reason(errno);
            throw UnwritableFileError(
                target, TrFormat("cannot be written: its extended attribute %s cannot be kept (%s)",
                                 {name, reason}));
        }
    }
}

}  // namespace

std::string ReadRegularFile(const std::string& path, const TFileKind& kind) {
    // Without blocking, so that a FIFO in place of the file cannot hold the tool; checked on the
    // descriptor, so that what is checked is what is read.
    TDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        throw UnreadableFileError(path, TrFormat("cannot be read: %s", {Reason(errno)}));
    }
    return ReadRegularFile(fd.Get(), path, kind);
}

std::string ReadRegularFile(int fd, const std::string& path, const TFileKind& kind) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        throw UnreadableFileError(path, TrFormat("cannot be read: %s", {Reason(errno)}));
    }
    if (!S_ISREG(status.st_mode)) {
        throw UnreadableFileError(path, TrFormat("is %1$s, but %2$s must be a regular file",
                                                 {KindOf(status.st_mode), Tr(kind.name)}));
    }
    const auto tooLarge = [&](const std::string& size) {
        return UnreadableFileError(path,
                                   TrFormat("is %s bytes, more than %s may hold (%s)",
                                            {size, Tr(kind.name), std::to_string(kind.maxBytes)}));
    };
    if (static_cast<unsigned long long>(status.st_size) > kind.maxBytes) {
        throw tooLarge(std::to_string(status.st_size));
    }
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    size_t have = 0;
    for (;;) {
        // One byte more than the limit allows tells a file that grew while it was read.
        if (have == bytes.size()) {
            bytes.resize(std::min(kind.maxBytes + 1, std::max<size_t>(2 * have, 4096)));
        }
        const ssize_t got =
            pread(fd, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw UnreadableFileError(path, TrFormat("cannot be read: %s", {Reason(errno)}));
        }
        if (got == 0) {
            break;
        }
        have += static_cast<size_t>(got);
        if (have > kind.maxBytes) {
            throw tooLarge(TrFormat("over %s", {std::to_string(kind.maxBytes)}));
        }
    }
    bytes.resize(have);
    return bytes;
}

TFolder::TFolder(std::string path) : m_path(std::move(path)) {
    if (m_path.empty()) {
        throw UnreadableFileError("\"\"", Tr("is no folder: a folder's name is empty"));
    }
    m_fd = open(m_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        throw UnreadableFileError(m_path, TrFormat("cannot be read: %s", {Reason(errno)}));
    }
}

TFolder::TFolder(const TFolder& from, const char* relative, std::string path)
    : m_path(std::move(path)) {
    m_fd = openat(from.m_fd, relative, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        throw UnreadableFileError(m_path, TrFormat("cannot be read: %s", {Reason(errno)}));
    }
}

TFolder::~TFolder() {
    close(m_fd);
    if (m_lock >= 0) {
        close(m_lock);
    }
}

std::string TFolder::PathOf(std::string_view name) const {
    return m_path + (m_path.ends_with('/') ? "" : "/") + std::string(name);
}

bool TFolder::Has(std::string_view name) const {
    struct stat status {};
    return fstatat(m_fd, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string TFolder::LinkOutOf(const std::string& name) const {
    // The first part of the name that is a link, and what it says as it is now: for the message
    // only.
    for (size_t end = name.find('/');; end = name.find('/', end + 1)) {
        const std::string part = name.substr(0, end);
        std::string to(4096, '\0');
        const ssize_t length = readlinkat(m_fd, part.c_str(), to.data(), to.size());
        if (length > 0) {
            to.resize(static_cast<size_t>(length));
            return end == std::string::npos
                       ? TrFormat("is a link to %s, outside %s", {to, m_path})
                       : TrFormat("lies beneath %1$s, a link to %2$s, outside %3$s",
                                  {part, to, m_path});
        }
        if (end == std::string::npos) {
            return TrFormat("is a link, outside %s", {m_path});
        }
    }
}

bool TFolder::IsLink(std::string_view name) const {
    struct stat status {};
    return fstatat(m_fd, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(status.st_mode);
}

int TFolder::OpenBeneath(const std::string& name) const {
    // Resolved beneath the folder in the open itself: a link that leads out (an absolute one,
    // or one through "..") is refused however it got there.
    open_how how{};
    how.flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    int fd = static_cast<int>(syscall(SYS_openat2, m_fd, name.c_str(), &how, sizeof how));
    if (fd < 0 && errno == ENOSYS) {
        // A kernel before 5.6: no link is followed at all.
        fd = openat(m_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0 && errno == ELOOP) {
            throw UnreadableFileError(PathOf(name),
                                      Tr("is a link, which this system cannot follow safely"));
        }
    }
    return fd;
}

int TFolder::OpenFile(std::string_view name, const std::string& path) const {
    const std::string plain(name);
    const int fd = OpenBeneath(plain);
    if (fd < 0 && errno == EXDEV) {
        throw UnreadableFileError(path, LinkOutOf(plain));
    }
    if (fd < 0) {
        throw UnreadableFileError(path, TrFormat("cannot be read: %s", {Reason(errno)}));
    }
    return fd;
}

std::string TFolder::Read(std::string_view name, const TFileKind& kind) const {
    return Read(name, PathOf(name), kind);
}

std::string TFolder::Read(std::string_view name, const std::string& path,
                          const TFileKind& kind) const {
    const std::string plain(name);
    const TDescriptor file(OpenFile(plain, path));
    TSeen seen{plain, true, true, {}, ReadRegularFile(file.Get(), path, kind), &kind};
    fstat(file.Get(), &seen.status);
    m_seen.push_back(seen);
    return seen.bytes;
}

void TFolder::Watch(std::string_view name) const {
    TSeen seen{std::string(name), false, false, {}, {}, nullptr};
    if (!m_locked) {
        seen.exists = fstatat(m_fd, seen.name.c_str(), &seen.status, AT_SYMLINK_NOFOLLOW) == 0;
    } else if (const auto at = std::find_if(m_atLock.begin(), m_atLock.end(),
                                            [&](const TSeen& entry) { return entry.name == name; });
               at != m_atLock.end()) {
        seen = *at;
    }
    m_seen.push_back(seen);
}

bool TFolder::Same(const TSeen& seen) const {
    struct stat now {};
    if (seen.read) {
        const int fd = OpenBeneath(seen.name);
        if (fd < 0) {
            return false;
        }
        const TDescriptor file(fd);
        if (fstat(file.Get(), &now) != 0 || now.st_dev != seen.status.st_dev ||
            now.st_ino != seen.status.st_ino) {
            return false;
        }
        try {
            return ReadRegularFile(file.Get(), PathOf(seen.name), *seen.kind) == seen.bytes;
        } catch (const UnreadableFileError&) {
            return false;
        }
    }
    const bool exists = fstatat(m_fd, seen.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists != seen.exists) {
        return false;
    }
    // Any write or rename changes the status time, which no program can set back.
    return !exists || (now.st_dev == seen.status.st_dev && now.st_ino == seen.status.st_ino &&
                       now.st_size == seen.status.st_size &&
                       now.st_mtim.tv_sec == seen.status.st_mtim.tv_sec &&
                       now.st_mtim.tv_nsec == seen.status.st_mtim.tv_nsec &&
                       now.st_ctim.tv_sec == seen.status.st_ctim.tv_sec &&
                       now.st_ctim.tv_nsec == seen.status.st_ctim.tv_nsec);
}

void TFolder::CheckUnchanged() const {
    for (const TSeen& seen : m_seen) {
        if (!Same(seen)) {
            throw UnwritableFileError(PathOf(seen.name), ChangedMeanwhile());
        }
    }
}

void TFolder::Lock(int waitSeconds) const {
    if (m_lock >= 0) {
        return;
    }
    TDescriptor fd(openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        throw UnreadableFileError(m_path, TrFormat("cannot be read: %s", {Reason(errno)}));
    }
    bool told = false;
    LockWaiting(fd.Get(), m_path,
                std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds), waitSeconds,
                told);
    // The entries as they stand now that no other run of the tool changes them.
    if (DIR* entries = fdopendir(dup(fd.Get())); entries != nullptr) {
        while (const dirent* entry = readdir(entries)) {
            TSeen seen{entry->d_name, true, false, {}, {}, nullptr};
            if (seen.name != "." && seen.name != ".." &&
                fstatat(m_fd, entry->d_name, &seen.status, AT_SYMLINK_NOFOLLOW) == 0) {
                m_atLock.push_back(std::move(seen));
            }
        }
        closedir(entries);
    }
    m_locked = true;
    m_lock = fd.Release();
}

TLockedFile::TLockedFile(std::string path, const TFileKind& kind, int waitSeconds)
    : m_path(std::move(path)), m_kind(kind) {
    LockAndRead(
        [this] {
            const int fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) {
                throw UnreadableFileError(m_path, TrFormat("cannot be read: %s", {Reason(errno)}));
            }
            return fd;
        },
        waitSeconds);
}

TLockedFile::TLockedFile(const TFolder& beneath, std::string_view name, std::string path,
                         const TFileKind& kind, int waitSeconds)
    : m_path(std::move(path)), m_kind(kind) {
    LockAndRead([&] { return beneath.OpenFile(name, m_path); }, waitSeconds);
}

void TLockedFile::LockAndRead(const std::function<int()>& open, int waitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    bool told = false;
    for (;;) {
        TDescriptor fd(open());
        struct stat held {};
        if (fstat(fd.Get(), &held) != 0) {
            throw UnreadableFileError(m_path, TrFormat("cannot be read: %s", {Reason(errno)}));
        }
        if (!S_ISREG(held.st_mode)) {
            throw UnreadableFileError(m_path, TrFormat("is %1$s, but %2$s must be a regular file",
                                                       {KindOf(held.st_mode), Tr(m_kind.name)}));
        }
        if (!LockWaiting(fd.Get(), m_path, deadline, waitSeconds, told)) {
            // A file system without locks (some network ones): CheckUnchanged still keeps a
            // change made meanwhile from being overwritten.
            held = {};
        }
        // Locked; but the run that held the lock may have replaced the file meanwhile, and the
        // lock is on the file that was there.
        struct stat now {};
        if (stat(m_path.c_str(), &now) == 0 && fstat(fd.Get(), &held) == 0 &&
            (now.st_dev != held.st_dev || now.st_ino != held.st_ino)) {
            continue;
        }
        m_bytes = ReadRegularFile(fd.Get(), m_path, m_kind);
        m_device = held.st_dev;
        m_inode = held.st_ino;
        m_fd = fd.Release();  // kept open, and the lock with it
        break;
    }
}

TLockedFile::~TLockedFile() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

void TLockedFile::CheckUnchanged() const {
    const auto changed = [this] { throw UnwritableFileError(m_path, ChangedMeanwhile()); };
    struct stat now {};
    if (stat(m_path.c_str(), &now) != 0 || now.st_dev != m_device || now.st_ino != m_inode) {
        changed();
    }
    if (ReadRegularFile(m_fd, m_path, m_kind) != m_bytes) {
        changed();
    }
}

std::string FolderName(std::string_view name) {
    std::string normal = name.starts_with('/') ? "/" : "";
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            normal += (normal.empty() || normal == "/" ? "" : "/") + std::string(part);
        }
        start = end + 1;
    }
    return normal.empty() ? "." : normal;
}

std::string FolderAbove(const std::string& dir) {
    const std::string folder = FolderName(dir);
    const std::filesystem::path path(folder);
    // A last part that is no name has no parent in its spelling.
    if (folder == "." || folder == "/") {
        return folder == "." ? ".." : folder;
    }
    if (path.filename() == "..") {
        return folder + "/..";
    }
    const std::string above = path.parent_path().string();
    return above.empty() ? "." : above;
}

std::string PathFrom(const std::string& top, const std::string& name) {
    return top == "." ? name : top + (top.ends_with('/') ? "" : "/") + name;
}

std::vector<std::string> MissingFolders(const std::string& dir) {
    std::vector<std::string> missing;
    std::error_code error;
    for (std::filesystem::path folder = std::filesystem::path(dir).lexically_normal();
         !folder.empty() && !std::filesystem::exists(folder, error) && !error;
         folder = folder.parent_path()) {
        missing.insert(missing.begin(), folder.string());
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return missing;
}

TFileReplacement::~TFileReplacement() {
    for (const auto& staged : m_staged) {
        if (!staged.aside.empty()) {
            const TEndSignalsHeld held;
            unlink(staged.aside.c_str());
            ForgetAside(staged.aside);
        }
    }
}

namespace {

// Whether `target` is a regular file to replace (a link followed, or taken as a name to
// replace, by `links`), its status in `original`; throws UnwritableFileError for a target the
// tool leaves as it is.
bool IsReplaceableFile(const std::string& target, TLinkTarget links, struct stat& original) {
    const bool existed = (links == TLinkTarget::Follow ? stat(target.c_str(), &original)
                                                       : lstat(target.c_str(), &original)) == 0 &&
                         !S_ISLNK(original.st_mode);
    if (!existed) {
        return false;
    }
    if (!S_ISREG(original.st_mode)) {
        throw UnwritableFileError(
            target, TrFormat("is %s, not a file the tool writes", {KindOf(original.st_mode)}));
    }
    // Root may write anything: the mode says what the owner meant.
    if ((original.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) {
        throw UnwritableFileError(target, Tr("is read-only, so it is left as it is"));
    }
    if (original.st_nlink > 1) {
        throw UnwritableFileError(
            target, TrFormat("has %s names (hard links), and a new file in its place would "
                             "leave the others with the old text, so it is left as it is: "
                             "work on a copy, or remove its other names",
                             {std::to_string(original.st_nlink)}));
    }
    return true;
}

// A new file beside `file`, its name in `aside`, known to the end signals' handler as soon as
// it exists.
TDescriptor MakeAside(const std::string& target, const std::filesystem::path& file,
                      std::string& aside) {
    aside = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    int made = -1;
    {
        const TEndSignalsHeld held;
        CleanUpOnEndSignals();
        made = mkostemp(aside.data(), O_CLOEXEC);
        if (made >= 0) {
            KeepAside(aside);
        }
    }
    if (made < 0) {
        throw UnwritableFileError(target, CannotMakeFileIn(file.parent_path(), errno));
    }
    return TDescriptor(made);
}

[[noreturn]] void FailToWrite(const std::string& target, int error) {
    throw UnwritableFileError(target, TrFormat("cannot be written: %s", {Reason(error)}));
}

void WriteAll(int fd, std::string_view text, const std::string& target) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            FailToWrite(target, errno);
        }
        done += static_cast<size_t>(wrote);
    }
}

// The new file takes what the file it replaces had (`original`, where it existed): its mode, its
// owner and group where this process may give them, and its extended attributes.
void KeepOwnerAndMode(int fd, bool existed, const struct stat& original, const std::string& file,
                      const std::string& target) {
    mode_t mode = existed ? original.st_mode & 07777 : NewFileMode();
    bool sameOwner = true;
    if (existed && (original.st_uid != geteuid() || original.st_gid != getegid()) &&
        fchown(fd, original.st_uid, original.st_gid) != 0) {
        sameOwner = false;
        if (fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0) {
            // Another group would get what the original's group had: the file stays the owner's.
            mode &= ~static_cast<mode_t>(S_IRWXG | S_IRWXO);
        }
    }
    if (fchmod(fd, mode) != 0) {
        FailToWrite(target, errno);
    }
    if (existed) {
        CopyExtendedAttributes(file, fd, target, sameOwner);
    }
}

}  // namespace

void TFileReplacement::Stage(const std::string& target, std::string_view text, TLinkTarget links) {
    TStaged staged{target, target, {}, false, false};
    struct stat original {};
    staged.existed = IsReplaceableFile(target, links, original);
    if (staged.existed && links == TLinkTarget::Follow) {
        staged.file = std::filesystem::canonical(target).string();
    }
    // A link in place of a file the tool makes is replaced as a file would be.
    struct stat name {};
    staged.occupied =
        staged.existed || (links == TLinkTarget::Replace && lstat(target.c_str(), &name) == 0);
    TDescriptor fd = MakeAside(target, staged.file, staged.aside);
    m_staged.push_back(staged);

    WriteAll(fd.Get(), text, target);
    KeepOwnerAndMode(fd.Get(), staged.existed, original, staged.file, target);
    if (fsync(fd.Get()) != 0) {
        FailToWrite(target, errno);
    }
    if (const int error = fd.Close(); error != 0) {
        FailToWrite(target, error);
    }
}

void TFileReplacement::Commit(const std::function<void()>& check) {
    const TEndSignalsHeld held;
    if (check) {
        check();
    }
    // How each target was replaced, so that a later failure can undo it: exchanged with the
    // file aside (the old file is then aside), made where there was none, or replaced for good
    // (a file system that cannot exchange two names).
    enum class TDone { Exchanged, Made, Replaced };
    std::vector<TDone> done;
    for (auto& staged : m_staged) {
        const char* from = staged.aside.c_str();
        const char* to = staged.file.c_str();
        int result = renameat2(AT_FDCWD, from, AT_FDCWD, to,
                               staged.occupied ? RENAME_EXCHANGE : RENAME_NOREPLACE);
        TDone how = staged.occupied ? TDone::Exchanged : TDone::Made;
        if (result != 0 && errno == EINVAL) {
            result = rename(from, to);
            how = staged.occupied ? TDone::Replaced : TDone::Made;
        }
        if (result == 0) {
            done.push_back(how);
            continue;
        }
        const int error = errno;
        std::string kept;  // the targets that stay replaced
        for (size_t i = done.size(); i-- > 0;) {
            const TStaged& back = m_staged[i];
            const bool undone =
                done[i] == TDone::Exchanged
                    ? renameat2(AT_FDCWD, back.aside.c_str(), AT_FDCWD, back.file.c_str(),
                                RENAME_EXCHANGE) == 0
                    : done[i] == TDone::Made && rename(back.file.c_str(), back.aside.c_str()) == 0;
            if (!undone) {
                kept += (kept.empty() ? "" : ", ") + back.target;
            }
        }
        std::string what = TrFormat("cannot be replaced: %s", {Reason(error)});
        if (!kept.empty()) {
            what += TrFormat("; %s had been replaced already and could not be put back", {kept});
        } else if (!done.empty()) {
            what += Tr("; the files replaced before it were put back as they were");
        }
        throw UnwritableFileError(staged.target, what);
    }
    std::set<std::string> folders;
    for (size_t i = 0; i < m_staged.size(); ++i) {
        auto& staged = m_staged[i];
        if (done[i] == TDone::Exchanged) {
            unlink(staged.aside.c_str());  // the old file, or the link that was there
        }
        ForgetAside(staged.aside);
        staged.aside.clear();
        const std::string folder = std::filesystem::path(staged.file).parent_path().string();
        folders.insert(folder.empty() ? "." : folder);
    }
    // The renames last only once the folders are on disk too.
    for (const auto& folder : folders) {
        TDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.Get() >= 0) {
            fsync(fd.Get());
        }
    }
}

}  // namespace dict
