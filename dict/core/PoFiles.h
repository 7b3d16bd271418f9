// The dictionary as translators keep it: a PO template, one PO file per language and a LINGUAS
// file; the texts of the window's sources that the template is made of; and the way back from the
// messages of those files to the dictionary's entry lists.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dict/core/DescriptionFile.h"

namespace dict {

// The PO language of a dictionary code: "zn" (the window's code for Chinese, which no locale
// names) is "zh_CN"; any other code is itself.
std::string PoLanguageOf(const std::u16string& code);
// The dictionary code of a PO language: the reverse.
std::u16string CodeOfPoLanguage(const std::string& language);

// What the tool says of a language code that is no language tag (IsLanguageTag): no file may
// be named after it.
std::string MalformedCodeMessage(const std::string& code);

// The POT and the PO files name the project and carry the bug address in their headers.
inline constexpr const char* kProject = "langswitch";
inline constexpr const char* kBugAddress = "langswitch@example.org";
// The window's own lookup of a text, whose literal arguments in the code are texts to translate.
inline constexpr const char* kManualLookup = "sTextManualF";
// The template's name in a PO folder, and the list of the code's files that use kManualLookup.
inline constexpr const char* kTemplateName = "langswitch.pot";
inline constexpr const char* kSourceListName = "POTFILES.in";

// A PO file's header as its translator left it: the comments above it and its fields, in order,
// in UTF-8. The tool owns three fields and writes them itself (kOwnedFields); the others are the
// translators' and their tools'.
struct TPoHeader {
    std::vector<std::string> comments;  // each comment line without its "#" and the space after
    std::vector<std::pair<std::string, std::string>> fields;

    bool operator==(const TPoHeader&) const = default;
    // The field's value; empty when there is none.
    std::string Field(const std::string& name) const;
    // Replaces the field's value, or adds the field at the end.
    void SetField(const std::string& name, const std::string& value);
};
inline constexpr const char* kOwnedFields[] = {"Project-Id-Version", "POT-Creation-Date",
                                               "Content-Type"};

// A text of the window's sources (the description's marked texts, the code's manual lookups):
// where each use of it is ("res/Form9.json:23") and what a translator should know of it
// ("Label1: TLabel, 249 px wide").
struct TSourceText {
    std::u16string text;
    std::vector<std::string> references;
    std::vector<std::string> comments;
};

// The marked texts of `file`, in the order of its controls, each once, referenced under `name`
// (the description's path from the top of the source tree) and the line of its Text.
std::vector<TSourceText> MarkedTexts(const TDescriptionFile& file, const std::string& name);
// `first`, then the texts of `second` it lacks; a text in both gets the references and comments
// of both.
std::vector<TSourceText> Joined(std::vector<TSourceText> first,
                                const std::vector<TSourceText>& second);

struct TPoFile {
    std::string name;  // "langswitch.pot", "de.po", ..., "LINGUAS"
    std::string text;
};

// The PO template of `texts`, created at `date` ("YYYY-MM-DD HH:MM+0000"). Throws FileError at
// `where` for a text that holds a NUL, which a PO file cannot carry.
std::string PotText(const std::vector<TSourceText>& texts, const std::string& date,
                    const std::string& where);

// The date a template made now is created at: SOURCE_DATE_EPOCH when it is set (a reproducible
// build), else the time now, as "YYYY-MM-DD HH:MM+0000". `previous`, the date of the template
// that is there, when that template holds the same messages: a template changes only when its
// messages do. `lookup` reads the environment.
std::string CreationDate(const std::string& previous, bool sameMessages);

// What the files of a PO folder held before an export, so that it keeps what translators wrote.
struct TPoFolderBefore {
    std::vector<std::pair<std::string, TPoHeader>> headers;  // by PO language
    std::string potDate;                                     // empty without a template
    std::vector<std::u16string> potOriginals;
};

// The files for `file`'s dictionary: the template of `texts` (the dictionary's originals, with the
// references and comments the sources give them), and for each language its messages in the order
// of the originals, under the header its file had (`before`, with the fields the tool owns
// written anew) or a new one. Each name is a plain file name. Throws FileError for a language
// code that is not a language tag (IsLanguageTag), which would otherwise become part of a path,
// for two languages that would share a file, and for a text that holds a NUL, which a PO file
// cannot carry.
std::vector<TPoFile> ExportPo(const TDescriptionFile& file, const std::vector<TSourceText>& texts,
                              const TPoFolderBefore& before = {});
// The same with the description's own marked texts for what the sources say.
std::vector<TPoFile> ExportPo(const TDescriptionFile& file);

// `header` with the fields the tool owns (the project, its bug address, the date and the
// charset) set as the template has them.
TPoHeader WithOwnedFields(TPoHeader header, const std::string& date);
// The header as a PO file writes it: its comments, then `msgid ""` and `msgstr ""` with a line
// for each field.
std::string HeaderText(const TPoHeader& header);

// One message of a PO file: translated, untranslated (an empty msgstr) or fuzzy (its msgstr is
// left out, as msgfmt leaves it out).
struct TPoMessage {
    std::string msgid;
    std::string msgstr;
    bool fuzzy{false};
    size_t line{0};  // of its msgstr in the file; 0 where it is not known
};

// A PO file read back: its language (from LINGUAS), its header and its messages, in order.
struct TPoCatalog {
    std::string path;
    std::string language;
    std::vector<TPoMessage> messages;
    TPoHeader header;

    // Messages translated, fuzzy, and untranslated (msgfmt --statistics counts them so).
    size_t Translated() const;
    size_t Fuzzy() const;
    size_t Untranslated() const;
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

// `file`'s dictionary with `originals` (the template's, in its order) and the translations of
// `catalogs`: in each catalog's language, the first entry of each original takes its message's
// translation in place (it goes when the message is missing, fuzzy, or emptied while the entry
// had a translation); a translated original without an entry gets one after the entry of the
// original before it; the entries of an original that the sources no longer have go; every other
// line stays where it is. So the dictionary's own export reads back to the same dictionary.
// Languages without a catalog keep their lines; a catalog of a new language adds one at the end.
// Throws FileError for a message that is not UTF-8, whose msgid is not an original, or given
// twice.
TDictionaryLines Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs,
                       const std::vector<std::u16string>& originals);
// The same with the dictionary's own originals.
TDictionaryLines Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs);

// The codes of `model`'s languages that no catalog is for (LINGUAS leaves them out).
std::vector<std::u16string> UnnamedLanguages(const TDictionaryLines& model,
                                             const std::vector<TPoCatalog>& catalogs);

// What `catalogs` and the template's `originals` (read from the folder whose LINGUAS is
// `linguas` and whose template is `pot`) and `file`'s dictionary say differently, one line each
// ("path: what"); empty when they agree.
std::vector<std::string> Differences(const TDescriptionFile& file,
                                     const std::vector<TPoCatalog>& catalogs,
                                     const std::vector<std::u16string>& originals,
                                     const std::string& linguas, const std::string& pot);

}  // namespace dict
