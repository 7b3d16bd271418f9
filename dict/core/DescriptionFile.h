// A window description as the dictionary tool sees it: the file's bytes, the dictionary that
// its translation component stores and where it stands, and the texts of its controls.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/DictionaryBlock.h"
#include "dict/core/FileError.h"
#include "forms/AnyForm.h"
#include "forms/Control.h"
#include "forms/FormClass.h"
#include "text/TextPosition.h"

namespace dict {

// The dictionary as lines: the originals, and per language its code and its entry lines
// ("original=translation"), as the program splits the block's texts.
struct TDictionaryLines {
    struct TLanguage {
        std::u16string code;
        std::vector<std::u16string> lines;

        bool operator==(const TLanguage&) const = default;
        // The translation part of the first entry for `original`, as the program's lookups take
        // it; nullopt when no entry has it. One look through the lines: to look up many, use
        // TFirstEntries.
        std::optional<std::u16string> TranslationOf(const std::u16string& original) const;
    };
    std::vector<std::u16string> originals;
    std::vector<TLanguage> languages;

    bool operator==(const TDictionaryLines&) const = default;

    static TDictionaryLines FromBlock(const platform::compiler::TBlockTexts& block);
    // Every line followed by CR LF, as the program stores them.
    platform::compiler::TBlockTexts ToBlock() const;
};

// The first entry of each original among one language's entry lines, found in one pass, so that
// looking up every original costs as much as the lines do, not originals times lines.
class TFirstEntries {
public:
    // `lines` must outlive the index.
    explicit TFirstEntries(const std::vector<std::u16string>& lines);
    // As TDictionaryLines::TLanguage::TranslationOf.
    std::optional<std::u16string_view> TranslationOf(std::u16string_view original) const;

private:
    std::unordered_map<std::u16string_view, std::u16string_view> m_first;
};

// A control of the description and the text it stores and shows.
struct TControlText {
    std::string name;
    std::string className;
    std::u16string text;
    bool marked{false};  // its text follows the language in force (AutoTranslate on)
    int width{0};
    int height{0};
    platform::text::TTextPosition where;  // of its Text value
    // The control as the program loads it, with every stored property: what a measure of its
    // text takes (its form is held by the file).
    const platform::forms::TControl* control{nullptr};
};

// Whether a description must have a translation component: the program's first does, since it
// holds the dictionary the others are compared with; another window may have none, and is
// translated by the dictionary in force.
enum class TDictionaryUse { Required, Optional };

struct TDescriptionFile {
    std::string path;
    std::string text;  // the whole file
    std::string formName;
    bool holdsDictionary{false};  // it has a translation component; the fields below are its
    std::string langName;         // the translation component's name
    platform::compiler::TBlockTexts block;
    TDictionaryLines model;
    platform::text::TTextPosition binWhere;  // of the dictionary's value
    size_t binBegin{0};                      // its bytes in `text`: [binBegin, binEnd)
    size_t binEnd{0};
    std::vector<TControlText> controls;
    std::shared_ptr<const platform::forms::TAnyForm> form;  // as read, never run

    // The description `text` of the file `path`. Throws FileError when it is not a description, has
    // no translation component where `use` requires one, or more than one (the tool keeps one
    // dictionary per description), or its dictionary block is damaged.
    // A description of a class among `formClasses` (a program's) is read as that program's build
    // compiles it, and refused where the build would refuse it, at the same line.
    static TDescriptionFile Parse(
        std::string path, std::string text,
        std::span<const platform::forms::TFormClass* const> formClasses = {},
        TDictionaryUse use = TDictionaryUse::Required);

    // The file's text with `block` as the dictionary's value, laid out as the value is now (the
    // same indentation, and base64 lines as long as its longest, 76 characters where it has
    // none); every other byte stays. The text as it is for a description without a dictionary.
    std::string TextWith(const platform::compiler::TBlockTexts& block) const;
    // "path:line:column" of a position in the file.
    std::string Place(platform::text::TTextPosition where) const;
};

}  // namespace dict
