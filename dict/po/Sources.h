// The window's texts as its sources have them: the description's marked texts, and the literal
// texts that the code passes to the window's own lookup (kManualLookup), which gettext's xgettext
// finds in the files that the PO folder's POTFILES.in lists, as every gettext project lists them.
#pragma once

#include <string>
#include <vector>

#include "dict/core/PoFiles.h"

namespace dict {

// The texts of `file` and of the code for the PO folder `dir`, the description's first, each once,
// with the places they are used named from the top of the source tree (the folder above `dir`).
// Throws FileError for a POTFILES.in entry that is no relative path inside the tree, and when
// xgettext is missing or fails.
std::vector<TSourceText> SourceTexts(const std::string& dir, const TDescriptionFile& file);

// `path` as named from the top of the source tree above the PO folder `dir`.
std::string FromTop(const std::string& path, const std::string& dir);

}  // namespace dict
