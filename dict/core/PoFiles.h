// The dictionary as translators keep it: a PO template, one PO file per language and a LINGUAS
// file, and the way back from the messages of those files to the dictionary's entry lists.
#pragma once

#include <string>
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
// plain file name: throws TDictError for a language code that is not a language tag
// (IsLanguageTag), which would otherwise become part of a path.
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

// `file`'s dictionary with the translations of `catalogs`: each catalog's language gets one entry
// per original that has a non-empty translation, in the order of the originals, followed by its
// lines that no message can stand for (lines that are not entries of an original). Languages
// without a catalog stay as they are; a catalog of a new language adds one at the end. Throws
// TDictError for a message whose msgid is not an original, or one given twice.
TDictionaryModel Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs);
