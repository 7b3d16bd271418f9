// The one way the dictionary tool changes the user's files, whichever command does it: the
// description and the PO folder locked for the whole read-modify-write (so that two runs take
// turns), every file read beneath its folder and remembered as read, every target checked again
// just before it is replaced (what another program changed meanwhile is left as it is, and
// nothing is written), all files replaced or none (TFileReplacement), and on an end signal
// nothing left aside (EndSignals.h). A command adds only what it computes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dict/core/Files.h"

namespace dict {

class TTransaction {
public:
    // Whether the PO folder must be there, or is made (with the folders above it) when it is not.
    enum class TFolderUse { Existing, MadeWhenMissing };

    // Locks and reads the description at `description` (links followed), then opens the PO
    // folder `dir` (made first where `use` says) and locks it, waiting for another run of the
    // tool that holds either, as TLockedFile waits. Throws UnreadableFileError as TLockedFile and
    // TFolder do.
    TTransaction(const std::string& description, const std::string& dir, TFolderUse use);
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    // Without Commit: removes what is aside, and the folders it made.
    ~TTransaction();

    // The description as it was when locked.
    const TLockedFile& Description() const { return m_description; }
    // The PO folder; what is read through it is checked again at Commit.
    const TFolder& Folder() const { return *m_folder; }

    // Writes `text` aside for the description (rewritten where its links point).
    void ReplaceDescription(std::string_view text);
    // Writes `text` aside for the folder's file `name`, one plain name (a link in its place is
    // replaced, never written through). Throws FileError for a name that is not one.
    void ReplaceInFolder(const std::string& name, std::string_view text);
    // Checks that the description, every file read from the folder and every target are as they
    // were, then replaces every file written aside, all or none. Throws UnwritableFileError
    // naming a file that changed meanwhile (nothing is written), or as TFileReplacement::Commit.
    void Commit();

private:
    TLockedFile m_description;
    std::vector<std::string> m_madeFolders;  // outermost first
    std::unique_ptr<TFolder> m_folder;
    std::unique_ptr<TFileReplacement> m_replacement;
    bool m_committed{false};
};

}  // namespace dict
