// How the dictionary tool reads and rewrites files. The files it reads come from contributors and
// their tools: only regular files are read, without blocking, and never more of them than fits
// what they are. A file is only ever replaced whole: written aside under a name of the tool's own,
// then renamed over it, so that no planted link or file is written through and a failure leaves
// every file as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dict/core/FileError.h"

// What a file is for, in messages ("a window description"), and the most it may hold. The limits
// are far above any real file of the kind (the README says why each is what it is) and keep a
// wrong or hostile file from taking the machine's memory.
struct TFileKind {
    const char* name;
    size_t maxBytes;
};
inline constexpr TFileKind kDescriptionFile{"a window description", size_t{16} << 20};
inline constexpr TFileKind kPoFile{"a PO file", size_t{8} << 20};
inline constexpr TFileKind kLinguasFile{"a LINGUAS file", size_t{64} << 10};

// The bytes of the file at `path`, links followed. Throws UnreadableFileError, naming `path`, for a
// file that cannot be opened, that is not a regular file (a directory, FIFO, socket or device:
// it is opened without blocking and checked before anything is read), or that holds more than
// kind.maxBytes.
std::string ReadRegularFile(const std::string& path, const TFileKind& kind);

// Throws UnreadableFileError when `path`, its links resolved, does not lie inside the folder `dir`.
void CheckInsideFolder(const std::string& path, const std::string& dir);

// What becomes of a target that is a symbolic link: the file it points to is rewritten and the
// link stays (a description the user named through a link), or the link itself is replaced by
// the file (what the tool makes in a folder: nothing it writes goes through a link found there).
enum class LinkTarget { Follow, Replace };

// Files replaced together. Each is written aside in its target's folder under a fresh name
// (mkstemp), synced, and given the mode of the file it replaces (a new file: 0666 less the
// umask) and, where the user may, its owner and group; only when every one is written are they
// renamed over their targets, and then the folders are synced. What is still aside when the
// set goes without Commit (a failure) is removed.
class TFileReplacement {
public:
    TFileReplacement() = default;
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;
    ~TFileReplacement();

    // Writes `text` aside for `target`. Throws UnwritableFileError, naming `target`, for a target
    // that is read-only or not a regular file, and when the text cannot be written aside.
    void Stage(const std::string& target, std::string_view text, LinkTarget links);
    // Renames every staged file over its target. Throws UnwritableFileError naming the target whose
    // rename failed; the targets renamed before it stay replaced.
    void Commit();

private:
    struct TStaged {
        std::string target;  // the path given
        std::string file;    // the file replaced: the target with its links resolved
        std::string aside;
    };
    std::vector<TStaged> m_staged;
};
