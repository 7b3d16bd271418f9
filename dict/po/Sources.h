// The window's texts as its sources have them: the description's marked texts, and the literal
// texts that the code passes to the window's own lookup (kManualLookup), which gettext's xgettext
// finds in the files that the PO folder's POTFILES.in lists, as every gettext project lists them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "dict/core/Files.h"
#include "dict/core/PoFiles.h"

namespace dict {

// Whether the POTFILES.in entry `name` is a window description, whose marked texts the tool
// reads itself, rather than code for xgettext: its name ends in ".json".
bool IsDescriptionEntry(const std::string& name);

// The window descriptions that the PO folder's POTFILES.in lists, as paths from the top of the
// source tree, in its order; none without a POTFILES.in. Throws FileError, at its line, for an
// entry that is no relative path inside the tree, as SourceTexts does.
std::vector<std::string> ListedDescriptions(const TFolder& folder);

// The texts of the program's descriptions `files`, in their order, and of the code listed in the
// PO folder's POTFILES.in (its entries but the descriptions), each once, with the places they are
// used named from the top of the source tree (the folder above the PO folder). The tool reads
// each listed file itself, beneath the top of the tree, and hands xgettext only copies in a
// folder of its own. Throws FileError, at its line, for a POTFILES.in entry that is no relative
// path inside the tree, starts with "-" or holds a control character; UnreadableFileError, at its
// line, for one that names no regular file of the tree (a FIFO, a device, a link out of the
// tree, a missing or too large file); ToolError when xgettext is missing or fails, or what it
// wrote is no template.
std::vector<TSourceText> SourceTexts(const TFolder& folder,
                                     std::span<const TDescriptionFile> files);

// `path` as named from the top of the source tree above the PO folder `dir`.
std::string FromTop(const std::string& path, const std::string& dir);

}  // namespace dict
