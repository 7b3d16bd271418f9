// What `langswitch-dict update` makes of a PO folder: the template written anew from the window's
// sources, and each PO file that LINGUAS names merged with it by gettext's msgmerge.
#pragma once

#include <vector>

#include "dict/core/DescriptionFile.h"
#include "dict/core/Files.h"
#include "dict/core/PoFiles.h"

namespace dict {

// The template of `file`'s sources (SourceTexts) and, for each language of the folder's LINGUAS,
// its PO file merged with it (msgmerge --previous: a changed text comes back fuzzy with its
// earlier translation, a new one untranslated), in UTF-8, its header kept but for the fields the
// tool owns. msgmerge and msgconv work on copies; what they write is read back and must be a PO
// file of the language that holds every message of the template. Throws FileError for a file of
// the folder that cannot be read as ReadPoCatalog reads it, and ToolError for a tool that fails
// or writes what it must not.
std::vector<TPoFile> UpdatedFiles(const TFolder& folder, const TDescriptionFile& file);

}  // namespace dict
