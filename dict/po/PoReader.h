// Reads a translator's PO file with gettext's own reader (libgettextpo). It is GPL-3.0-or-later,
// so this is linked into the dictionary tool only, never into the program.
#pragma once

#include <string>
#include <vector>

#include "dict/core/PoFiles.h"

// The translated messages of the PO file at `path`, which LINGUAS names `language`. Throws
// FileError, naming the file and the place, for a file that is not valid PO or cannot be read,
// whose header's Language is no language tag or is another language, or that holds a fuzzy message,
// a plural message or a message with a context, none of which the dictionary can take. Obsolete
// messages are skipped.
TPoCatalog ReadPoCatalog(const std::string& path, const std::string& language);

// The catalogs of the languages that `dir`/LINGUAS names (one or more per line, "#" starts a
// comment), each read from `dir`/LANGUAGE.po as ReadPoCatalog reads it. Throws FileError, at
// its line, for an entry that is not a language tag (IsLanguageTag): only a tag becomes a name.
std::vector<TPoCatalog> ReadPoDirectory(const std::string& dir);
