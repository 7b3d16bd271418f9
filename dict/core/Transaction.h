// The one way the dictionary tool changes the user's files, whichever command does it: the
// descriptions and the PO folder locked for the whole read-modify-write (so that two runs take
// turns), every file read beneath its folder and remembered as read, every target checked again
// just before it is replaced (what another program changed meanwhile is left as it is, and
// nothing is written), all files replaced or none (TFileReplacement), and on an end signal
// nothing left aside (EndSignals.h). A command adds only what it computes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dict/core/Files.h"

namespace dict {

// A window description a command works on: a path the user gave (links followed), or a path
// from the top of the source tree that the PO folder's POTFILES.in lists, read beneath the top.
struct TDescriptionName {
    std::string path;     // from the folder the tool runs in; what messages name
    std::string fromTop;  // as POTFILES.in lists it; empty for a path the user gave
};

// `names` without those that name a file named before (through a link, or spelt another way),
// in their order: a file read twice would be counted twice, and locked twice, wait for itself.
std::vector<TDescriptionName> Distinct(const std::vector<TDescriptionName>& names);

// The bytes of the description `name`, read as its kind is (a listed one beneath `top`, the top
// of the source tree). Throws UnreadableFileError as ReadRegularFile and TFolder::Read do.
std::string ReadDescription(const TDescriptionName& name, const TFolder& top);

class TTransaction {
public:
    // Whether the PO folder must be there, or is made (with the folders above it) when it is not.
    enum class TFolderUse { Existing, MadeWhenMissing };
    // The descriptions a command works on, given the PO folder (not locked yet).
    using TDescriptionsOf = std::function<std::vector<TDescriptionName>(const TFolder& folder)>;

    // Opens the PO folder `dir` (made first where `use` says), asks `descriptionsOf` for the
    // descriptions, locks and reads each of them, then locks the folder, waiting for another run
    // of the tool that holds any, as TLockedFile waits. Throws UnreadableFileError as TLockedFile
    // and TFolder do.
    TTransaction(const std::string& dir, TFolderUse use, const TDescriptionsOf& descriptionsOf);
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    // Without Commit: removes what is aside, and the folders it made.
    ~TTransaction();

    // The descriptions as they were when locked, in the order `descriptionsOf` gave them, each
    // file once (Distinct).
    const std::vector<std::unique_ptr<TLockedFile>>& Descriptions() const { return m_descriptions; }
    // The PO folder; what is read through it is checked again at Commit.
    const TFolder& Folder() const { return *m_folder; }

    // Writes `text` aside for the description Descriptions()[index] (rewritten where its links
    // point).
    void ReplaceDescription(size_t index, std::string_view text);
    // Writes `text` aside for the folder's file `name`, one plain name (a link in its place is
    // replaced, never written through). Throws FileError for a name that is not one.
    void ReplaceInFolder(const std::string& name, std::string_view text);
    // Checks that the descriptions, every file read from the folder and every target are as they
    // were, then replaces every file written aside, all or none. Throws UnwritableFileError
    // naming a file that changed meanwhile (nothing is written), or as TFileReplacement::Commit.
    void Commit();

private:
    std::vector<std::string> m_madeFolders;  // outermost first
    std::unique_ptr<TFolder> m_folder;
    std::vector<std::unique_ptr<TLockedFile>> m_descriptions;
    std::unique_ptr<TFileReplacement> m_replacement;
    bool m_committed{false};
};

}  // namespace dict
