// Reads a translator's PO file with gettext's own reader (libgettextpo). It is GPL-3.0-or-later,
// so this is linked into the dictionary tool only, never into the program.
#pragma once

#include <string>
#include <vector>

#include "dict/core/PoFiles.h"

// The translated messages of a PO file whose bytes are `bytes`, read from `path`, which LINGUAS
// names `language`; each passes `check` (when given) as it is read. Throws FileError, naming the
// file and the place, for a file that is not valid PO, whose header's Language is no language tag
// or is another language, that holds a fuzzy message, a plural message or a message with a
// context, none of which the dictionary can take, or that holds what gettext's reader would read
// otherwise than the file says: a NUL written as an escape, which would cut the text there, a
// second domain, whose messages would be left out, a charset whose escape sequences it cannot
// read. Obsolete messages are skipped.
TPoCatalog ReadPoCatalog(const std::string& path, const std::string& bytes,
                         const std::string& language, TCatalogCheck* check = nullptr);
// The same, reading the file at `path`.
TPoCatalog ReadPoCatalog(const std::string& path, const std::string& language);

// The catalogs of the languages that `dir`/LINGUAS names (one or more per line, "#" starts a
// comment), each read from `dir`/LANGUAGE.po as ReadPoCatalog reads it and checked against
// `originals` as it is read. The files are opened within the folder (TFolder). Throws FileError,
// at its line, for an entry that is not a language tag (IsLanguageTag): only a tag becomes a name.
std::vector<TPoCatalog> ReadPoDirectory(const std::string& dir,
                                        const std::vector<std::u16string>& originals);
