// A window description as the dictionary tool sees it: the file's bytes, the dictionary that
// its translation component stores (ResourcesBin) and where it stands, and the texts of its
// labels, buttons and text objects.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dict/core/FileError.h"
#include "i18n/DictionaryBlock.h"
#include "text/Json.h"

// The dictionary as lines: the originals, and per language its code and its entry lines
// ("original=translation"), as the program splits the block's texts.
struct TDictionaryModel {
    struct Language {
        std::u16string code;
        std::vector<std::u16string> lines;

        bool operator==(const Language&) const = default;
        // The translation part of the first entry for `original`, as the program's lookups take
        // it; nullopt when no entry has it. One look through the lines: to look up many, use
        // TFirstEntries.
        std::optional<std::u16string> TranslationOf(const std::u16string& original) const;
    };
    std::vector<std::u16string> originals;
    std::vector<Language> languages;

    bool operator==(const TDictionaryModel&) const = default;

    static TDictionaryModel FromBlock(const TDictionaryBlock& block);
    // Every line followed by CR LF, as the program stores them.
    TDictionaryBlock ToBlock() const;
};

// The first entry of each original among one language's entry lines, found in one pass, so that
// looking up every original costs as much as the lines do, not originals times lines.
class TFirstEntries {
public:
    // `lines` must outlive the index.
    explicit TFirstEntries(const std::vector<std::u16string>& lines);
    // As TDictionaryModel::Language::TranslationOf.
    std::optional<std::u16string_view> TranslationOf(std::u16string_view original) const;

private:
    std::unordered_map<std::u16string_view, std::u16string_view> m_first;
};

// A label, button or text object of the description and the text it stores.
struct TControlText {
    std::string name;
    std::string className;
    std::u16string text;
    bool marked{false};  // a label or button with AutoTranslate on
    int width{0};
    int height{0};
    TTextPosition where;  // of its Text value
};

struct TDescriptionFile {
    std::string path;
    std::string text;  // the whole file
    std::string formName;
    std::string langName;  // the translation component's name
    TDictionaryBlock block;
    TDictionaryModel model;
    TTextPosition binWhere;  // of the ResourcesBin value
    size_t binBegin{0};      // its bytes in `text`: [binBegin, binEnd)
    size_t binEnd{0};
    std::vector<TControlText> controls;

    // Throws FileError when the file cannot be read (ReadRegularFile), is not a description, has
    // no translation component or more than one (the tool keeps one dictionary per
    // description), or its dictionary block is damaged.
    static TDescriptionFile Read(const std::string& path);
    static TDescriptionFile Parse(std::string path, std::string text);

    // The file's text with `block` as the ResourcesBin value, laid out as the value is now (the
    // same indentation, and base64 lines as long as its longest, 76 characters where it has
    // none); every other byte stays.
    std::string TextWith(const TDictionaryBlock& block) const;
    // "path:line:column" of a position in the file.
    std::string Place(TTextPosition where) const;
};
