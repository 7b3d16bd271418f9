// Reads a translator's PO file with gettext's own reader (libgettextpo). It is GPL-3.0-or-later,
// so this is linked into the dictionary tool only, never into the program.
#pragma once

#include <string>
#include <vector>

#include "dict/core/Files.h"
#include "dict/core/PoFiles.h"

namespace dict {

// The header and messages of a PO file whose bytes are `bytes`, read from `path`, which LINGUAS
// names `language`, converted to UTF-8 from the charset it declares; each message passes `check`
// (when given) as it is read. Throws FileError, naming the file and the place, for a file that is
// not valid PO, whose header's Language is no language tag or is another language, that holds a
// plural message or a message with a context, neither of which the dictionary can take, or that
// holds what gettext's reader would read otherwise than the file says: a NUL written as an
// escape, which would cut the text there, a second domain, whose messages would be left out, a
// charset whose escape sequences it cannot read. Obsolete messages are skipped; fuzzy ones are
// kept as such.
TPoCatalog ReadPoCatalog(const std::string& path, const std::string& bytes,
                         const std::string& language, TCatalogCheck* check = nullptr);
// The same, reading the file at `path`.
TPoCatalog ReadPoCatalog(const std::string& path, const std::string& language);

// The template of the PO folder (its langswitch.pot): its messages in order, and when it
// was made. Throws FileError as ReadPoCatalog does, and for a file that is no template (a
// translated message).
struct TPotTemplate {
    std::string path;
    std::vector<std::u16string> originals;
    std::string creationDate;
};
TPotTemplate ReadPot(const TFolder& folder);

// The texts that xgettext found in the code, from the template it wrote at `path`: each with
// the places it is used and the comments for translators written next to it.
std::vector<TSourceText> ReadSourceTexts(const std::string& path);

// The PO files in `dir` ("CODE.po") whose language LINGUAS does not name, as paths.
std::vector<std::string> PoFilesLeftOut(const std::string& dir,
                                        const std::vector<TPoCatalog>& catalogs);

// The languages that the folder's LINGUAS names (one or more per line, "#" starts a comment), in
// order. Throws FileError, at its line, for an entry that is not a language tag (IsLanguageTag):
// only a tag becomes a name; for one named twice, and for none at all.
std::vector<std::string> ReadLinguas(const TFolder& folder);
// The bytes of the folder's PO file of `language`, read as TFolder reads files.
std::string ReadPoFile(const TFolder& folder, const std::string& language);

// The catalogs of the languages that the folder's LINGUAS names (one or more per line, "#" starts a
// comment), each read from the folder's LANGUAGE.po as ReadPoCatalog reads it and checked against
// `originals` as it is read. The files are opened within the folder (TFolder). Throws FileError,
// at its line, for an entry that is not a language tag (IsLanguageTag): only a tag becomes a name.
std::vector<TPoCatalog> ReadPoDirectory(const TFolder& folder,
                                        const std::vector<std::u16string>& originals);

}  // namespace dict
