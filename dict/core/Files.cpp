#include "dict/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// What a file that is no regular file is, for messages.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    return "no regular file";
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

}  // namespace

std::string ReadRegularFile(const std::string& path, const TFileKind& kind) {
    // Without blocking, so that a FIFO in place of the file cannot hold the tool; checked on the
    // descriptor, so that what is checked is what is read.
    TDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        throw UnreadableFileError(path, "cannot be read: " + Reason(errno));
    }
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0) {
        throw UnreadableFileError(path, "cannot be read: " + Reason(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw UnreadableFileError(path, "is " + KindOf(status.st_mode) + ", not " + kind.name);
    }
    const auto tooLarge = [&](const std::string& size) {
        return UnreadableFileError(path, "is " + size + " bytes, more than " + kind.name +
                                             " may hold (" + std::to_string(kind.maxBytes) + ")");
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
        const ssize_t got = read(fd.Get(), bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw UnreadableFileError(path, "cannot be read: " + Reason(errno));
        }
        if (got == 0) {
            break;
        }
        have += static_cast<size_t>(got);
        if (have > kind.maxBytes) {
            throw tooLarge("over " + std::to_string(kind.maxBytes));
        }
    }
    bytes.resize(have);
    return bytes;
}

void CheckInsideFolder(const std::string& path, const std::string& dir) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) {
        return;  // reading it says what is wrong
    }
    const std::filesystem::path folder = std::filesystem::canonical(dir, error);
    const std::filesystem::path relative = file.lexically_relative(folder);
    if (error || relative.empty() || *relative.begin() == "..") {
        throw UnreadableFileError(path, "is a link to " + file.string() + ", outside " + dir);
    }
}

TFileReplacement::~TFileReplacement() {
    for (const auto& staged : m_staged) {
        if (!staged.aside.empty()) {
            unlink(staged.aside.c_str());
        }
    }
}

void TFileReplacement::Stage(const std::string& target, std::string_view text, LinkTarget links) {
    TStaged staged{target, target, {}};
    struct stat original {};
    const bool exists = (links == LinkTarget::Follow ? stat(target.c_str(), &original)
                                                     : lstat(target.c_str(), &original)) == 0 &&
                        !S_ISLNK(original.st_mode);
    if (exists) {
        if (!S_ISREG(original.st_mode)) {
            throw UnwritableFileError(
                target, "is " + KindOf(original.st_mode) + ", not a file the tool writes");
        }
        // Root may write anything: the mode says what the owner meant.
        if ((original.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) {
            throw UnwritableFileError(target, "is read-only, so it is left as it is");
        }
        if (links == LinkTarget::Follow) {
            staged.file = std::filesystem::canonical(target).string();
        }
    }
    const std::filesystem::path file(staged.file);
    std::string aside =
        (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    TDescriptor fd(mkostemp(aside.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        throw UnwritableFileError(target, "cannot be written: " + Reason(errno));
    }
    staged.aside = aside;
    m_staged.push_back(staged);

    const auto fail = [&target](int error) {
        throw UnwritableFileError(target, "cannot be written: " + Reason(error));
    };
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd.Get(), text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            fail(errno);
        }
        done += static_cast<size_t>(wrote);
    }
    mode_t mode = exists ? original.st_mode & 07777 : NewFileMode();
    if (exists && (original.st_uid != geteuid() || original.st_gid != getegid()) &&
        fchown(fd.Get(), original.st_uid, original.st_gid) != 0 &&
        fchown(fd.Get(), static_cast<uid_t>(-1), original.st_gid) != 0) {
        // Another group would get what the original's group had: the file stays the owner's.
        mode &= ~static_cast<mode_t>(S_IRWXG | S_IRWXO);
    }
    if (fchmod(fd.Get(), mode) != 0 || fsync(fd.Get()) != 0) {
        fail(errno);
    }
    if (const int error = fd.Close(); error != 0) {
        fail(error);
    }
}

void TFileReplacement::Commit() {
    std::set<std::string> folders;
    for (auto& staged : m_staged) {
        if (rename(staged.aside.c_str(), staged.file.c_str()) != 0) {
            throw UnwritableFileError(staged.target, "cannot be replaced: " + Reason(errno));
        }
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
