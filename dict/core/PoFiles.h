// The dictionary as translators keep it: a PO template, one PO file per language and a LINGUAS
// file, and the way back from the messages of those files to the dictionary's entry lists.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dict/core/DescriptionFile.h"

// The PO language of a dictionary code: "zn" (the window's code for Chinese, which no locale
// names) is "zh_CN"; any other code is itself.
std::string PoLanguageOf(const std::u16string& code);
// The dictionary code of a PO language: the reverse.
std::u16string CodeOfPoLanguage(const std::string& language);

// What the tool says of a language code that is no language tag (IsLanguageTag): no file may
// be named after it.
std::string MalformedCodeMessage(const std::string& code);

struct TPoFile {
    std::string name;  // "langswitch.pot", "de.po", ..., "LINGUAS"
    std::string text;
};

// The files for `file`'s dictionary: messages in the order of the originals, without msgctxt;
// the controls that show a text as references and their widths in a comment. Each name is a
// plain file name. Throws FileError for a language code that is not a language tag
// (IsLanguageTag), which would otherwise become part of a path, for two languages that would
// share a file, and for a text that holds a NUL, which a PO file cannot carry.
std::vector<TPoFile> ExportPo(const TDescriptionFile& file);

// One translated message of a PO file.
struct TPoMessage {
    std::string msgid;
    std::string msgstr;
};

// A PO file read back: its language (from LINGUAS) and its messages, in order.
struct TPoCatalog {
    std::string path;
    std::string language;
    std::vector<TPoMessage> messages;
};

// The checks each message of one catalog passes before the dictionary takes it, made as the
// catalog is read, so that a wrong file is refused at its first wrong message and no more of it
// is kept than the dictionary can take.
class TCatalogCheck {
public:
    // `originals` must outlive the check.
    explicit TCatalogCheck(const std::set<std::u16string>& originals) : m_originals(originals) {}
    // The message's msgid and msgstr. Throws FileError, naming `path`, for a message that is not
    // UTF-8, whose msgid is not an original, or that came before in this catalog.
    std::pair<std::u16string, std::u16string> Take(const std::string& path,
                                                   const TPoMessage& message);

private:
    const std::set<std::u16string>& m_originals;
    std::set<std::u16string> m_seen;
};

// `file`'s dictionary with the translations of `catalogs`: in each catalog's language, the
// first entry of each original takes its message's translation in place (it goes when the
// message is missing, or emptied while the entry had a translation); a translated original
// without an entry gets one after the entry of the original before it; every other line stays
// where it is. So the dictionary's own export reads back to the same dictionary. Languages
// without a catalog stay as they are; a catalog of a new language adds one at the end. Throws
// FileError for a message that is not UTF-8, whose msgid is not an original, or given twice.
TDictionaryModel Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs);

// The codes of `model`'s languages that no catalog is for (LINGUAS leaves them out).
std::vector<std::u16string> UnnamedLanguages(const TDictionaryModel& model,
                                             const std::vector<TPoCatalog>& catalogs);

// What `catalogs` (read from the folder whose LINGUAS is `linguas`) and `file`'s dictionary
// say differently, one line each ("path: what"); empty when they agree.
std::vector<std::string> Differences(const TDescriptionFile& file,
                                     const std::vector<TPoCatalog>& catalogs,
                                     const std::string& linguas);
