// How the dictionary tool reads and rewrites files. The files it reads come from contributors and
// their tools: only regular files are read, without blocking, and never more of them than fits
// what they are. A file is only ever replaced whole: written aside under a name of the tool's own,
// then renamed over it, so that no planted link or file is written through and a failure leaves
// every file as it was.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dict/core/FileError.h"
#include "i18n/MessageMark.h"

namespace dict {

// What a file is for, in messages ("a window description", translated where it is said), and
// the most it may hold. The limits
// are far above any real file of the kind (the README says why each is what it is) and keep a
// wrong or hostile file from taking the machine's memory.
struct TFileKind {
    const char* name;
    size_t maxBytes;
};
inline constexpr TFileKind kDescriptionFile{platform::i18n::N_("a window description"),
                                            size_t{16} << 20};
inline constexpr TFileKind kPoFile{platform::i18n::N_("a PO file"), size_t{8} << 20};
inline constexpr TFileKind kLinguasFile{platform::i18n::N_("a LINGUAS file"), size_t{64} << 10};
// A file of the code that POTFILES.in lists, which the tool copies for xgettext.
inline constexpr TFileKind kSourceFile{platform::i18n::N_("a source file"), size_t{16} << 20};

// The bytes of the file at `path`, links followed. Throws UnreadableFileError, naming `path`, for a
// file that cannot be opened, that is not a regular file (a directory, FIFO, socket or device:
// it is opened without blocking and checked before anything is read), or that holds more than
// kind.maxBytes.
std::string ReadRegularFile(const std::string& path, const TFileKind& kind);
// The same from a descriptor opened already; `path` names it in messages.
std::string ReadRegularFile(int fd, const std::string& path, const TFileKind& kind);

// How long a run of the tool waits for another that holds a file or folder locked.
inline constexpr int kLockWaitSeconds = 30;

// A folder of contributors' files (the translators' PO folder, the source tree), opened once:
// every file in it is opened relative to that one descriptor, and a link in it is followed only
// while it stays beneath the folder, in the same step that opens the file. So a link swapped in
// between a check and the open cannot take the tool outside. The folder remembers what it read
// and what it saw of the names it was asked to watch, so that a change made meanwhile by another
// program is found before anything is written (CheckUnchanged).
class TFolder {
public:
    // Throws UnreadableFileError for a path that is empty, cannot be opened or is no folder.
    explicit TFolder(std::string path);
    // The folder `relative` to `from` ("..": the one above it), named `path` in messages.
    TFolder(const TFolder& from, const char* relative, std::string path);
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;
    ~TFolder();

    const std::string& Path() const { return m_path; }
    // "path/name", for messages.
    std::string PathOf(std::string_view name) const;
    // Whether `name` is there (a file, a folder, a link, ...).
    bool Has(std::string_view name) const;
    // Whether `name` is a symbolic link.
    bool IsLink(std::string_view name) const;
    // The bytes of the file `name` (a relative path beneath the folder), as ReadRegularFile reads
    // them, remembered with the file's identity. Throws UnreadableFileError for a link that
    // leads outside the folder, besides what ReadRegularFile refuses.
    std::string Read(std::string_view name, const TFileKind& kind) const;
    // The same, named `path` in messages (a path from the folder the tool runs in).
    std::string Read(std::string_view name, const std::string& path, const TFileKind& kind) const;
    // A descriptor of the file `name` beneath the folder, opened as Read opens it, which the
    // caller closes; `path` names it in messages. Throws UnreadableFileError as Read does.
    int OpenFile(std::string_view name, const std::string& path) const;
    // Remembers what `name` is (missing, or a file or link as it stands), for CheckUnchanged: as it
    // stood when Lock took the lock, so that a change since then is seen; as it stands now in a
    // folder not locked.
    void Watch(std::string_view name) const;
    // Throws UnwritableFileError, naming the first, for a file read or watched that is no longer
    // what it was: written, replaced, made or removed meanwhile.
    void CheckUnchanged() const;
    // Holds the folder locked (flock, exclusive) until it is destroyed, as TLockedFile holds a
    // file: so that two of the tool's runs on one folder take turns. Remembers how each of the
    // folder's entries stands once it holds the lock.
    void Lock(int waitSeconds = kLockWaitSeconds) const;

private:
    // What the folder knows of one name: the bytes read from it, or how it stood.
    struct TSeen {
        std::string name;
        bool exists{false};
        bool read{false};  // `bytes` are what Read returned
        struct stat status {};
        std::string bytes;
        const TFileKind* kind{nullptr};
    };
    int OpenBeneath(const std::string& name) const;
    // Why `name` leads out of the folder, in words.
    std::string LinkOutOf(const std::string& name) const;
    bool Same(const TSeen& seen) const;

    std::string m_path;
    int m_fd{-1};
    mutable int m_lock{-1};
    mutable std::vector<TSeen> m_seen;
    mutable std::vector<TSeen> m_atLock;  // the entries as they stood when locked
    mutable bool m_locked{false};
};

// A file that the tool reads, changes and replaces, held locked (flock, exclusive) from the read
// to the replacement, so that two of the tool's runs on one file take turns instead of both
// replacing it with what each read. A run that finds the file locked says so once on stderr and
// waits, at most `wait` seconds.
class TLockedFile {
public:
    // Opens `path` (links followed) and locks it. Throws UnreadableFileError as ReadRegularFile
    // does, and for a lock that stays held longer than `wait` seconds.
    TLockedFile(std::string path, const TFileKind& kind, int waitSeconds = kLockWaitSeconds);
    // The file `name` beneath the folder `beneath`, opened as TFolder::Read opens it, and named
    // `path` in messages (a path from the folder the tool runs in).
    TLockedFile(const TFolder& beneath, std::string_view name, std::string path,
                const TFileKind& kind, int waitSeconds = kLockWaitSeconds);
    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;
    ~TLockedFile();

    const std::string& Path() const { return m_path; }
    // The bytes as they were when locked.
    const std::string& Bytes() const { return m_bytes; }
    // Throws UnwritableFileError when the file is no longer what was read: replaced or changed by
    // a program that does not take the lock (an editor saving it), so that its change is never
    // overwritten with an older text.
    void CheckUnchanged() const;

private:
    // Opens the file with `open`, locks and reads it, again while the file locked was replaced
    // meanwhile.
    void LockAndRead(const std::function<int()>& open, int waitSeconds);

    std::string m_path;
    TFileKind m_kind;
    int m_fd{-1};
    dev_t m_device{};
    ino_t m_inode{};
    std::string m_bytes;
};

// What becomes of a target that is a symbolic link: the file it points to is rewritten and the
// link stays (a description the user named through a link), or the link itself is replaced by
// the file (what the tool makes in a folder: nothing it writes goes through a link found there).
enum class TLinkTarget { Follow, Replace };

// Files replaced together, all or none. Each is written aside in its target's folder under a
// fresh name (mkstemp), synced, and given the mode, extended attributes (ACLs among them) and,
// where the user may, the owner and group of the file it replaces (a new file: 0666 less the
// umask). Only when every one is written are they renamed over their targets; when one rename
// fails, the targets replaced before it get their old files back. Files aside are removed when
// the set goes without Commit, and when SIGINT, SIGTERM or SIGHUP ends the tool meanwhile.
class TFileReplacement {
public:
    TFileReplacement() = default;
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;
    ~TFileReplacement();

    // Writes `text` aside for `target`. Throws UnwritableFileError, naming `target`, for a target
    // that is read-only, not a regular file or one of several names of a file (hard links, which
    // a replacement would part), and when the text cannot be written aside.
    void Stage(const std::string& target, std::string_view text, TLinkTarget links);
    // Runs `check` (which may throw, and nothing is replaced), then renames every staged file
    // over its target, the end signals held meanwhile. Throws UnwritableFileError naming the
    // target whose rename failed, and saying whether the targets replaced before it were put
    // back (they are, wherever the file system allows).
    void Commit(const std::function<void()>& check = {});

private:
    struct TStaged {
        std::string target;  // the path given
        std::string file;    // the file replaced: the target with its links resolved
        std::string aside;
        bool existed{false};   // a regular file, whose mode and owner the new one takes
        bool occupied{false};  // the name is taken (by a file or by a link)
    };
    std::vector<TStaged> m_staged;
};

// `name`, a folder's name as the user typed it, without what names the same folder another way:
// repeated slashes, "." parts, a trailing "/" (as shell completion types it). "." for what is
// left empty.
std::string FolderName(std::string_view name);

// The folder above the folder `dir` (above a PO folder, the top of its source tree) as a path
// from the folder the tool runs in: "." above "po", "x" above "x/po", "../.." above "..".
std::string FolderAbove(const std::string& dir);
// `name`, a path from the folder `top`, as a path from the folder the tool runs in.
std::string PathFrom(const std::string& top, const std::string& name);

// The folders that create_directories would make for `dir`, outermost first: what a failed
// export removes again.
std::vector<std::string> MissingFolders(const std::string& dir);

}  // namespace dict
