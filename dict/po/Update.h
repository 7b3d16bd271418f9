// What `langswitch-dict update` makes of a PO folder: the template written anew from the window's
// sources, and each PO file that LINGUAS names merged with it by gettext's msgmerge.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dict/core/DescriptionFile.h"
#include "dict/core/Files.h"
#include "dict/core/PoFiles.h"

namespace dict {

// The template of the sources of the program whose descriptions are `descriptions`
// (SourceTexts) and, for each language of the folder's LINGUAS, its PO file merged with it
// (msgmerge --previous: a changed text comes back fuzzy with its earlier translation, a new one
// untranslated), in UTF-8, its header kept but for the fields the tool owns. msgmerge and msgconv
// work on copies; what they write is read back and must be a PO file of the language that holds
// every message of the template. Throws FileError for a file of the folder that cannot be read as
// ReadPoCatalog reads it, and ToolError for a tool that fails or writes what it must not.
std::vector<TPoFile> UpdatedFiles(const TFolder& folder,
                                  std::span<const TDescriptionFile> descriptions);

// How a template's originals fall behind the window's sources (SourceTexts): the first text
// the sources have that the template lacks, or the template has that the sources no longer
// use, or, with the same texts, that the order differs. Where the texts are used is no part of
// it: a text that moved needs no update.
struct TTemplateLag {
    enum class TKind { Missing, Gone, Reordered };
    TKind kind;
    std::u16string text;  // empty for Reordered
};
// The lag of `templateOriginals` behind the sources of `files`, none when they agree. Throws as
// SourceTexts does.
std::optional<TTemplateLag> TemplateLag(const TFolder& folder,
                                        std::span<const TDescriptionFile> files,
                                        const std::vector<std::u16string>& templateOriginals);

}  // namespace dict
