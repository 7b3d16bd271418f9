// A window description as the dictionary tool sees it: the file's bytes, the dictionary that
// its translation component stores (ResourcesBin) and where it stands, and the texts of its
// labels, buttons and text objects.
#pragma once

#include <optional>
#include <string>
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
        // it; nullopt when no entry has it.
        std::optional<std::u16string> TranslationOf(const std::u16string& original) const;
    };
    std::vector<std::u16string> originals;
    std::vector<Language> languages;

    bool operator==(const TDictionaryModel&) const = default;

    static TDictionaryModel FromBlock(const TDictionaryBlock& block);
    // Every line followed by CR LF, as the program stores them.
    TDictionaryBlock ToBlock() const;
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

    // Throws FileError when the file cannot be read (ReadRegularFile), is not a description, or
    // its dictionary block is damaged.
    static TDescriptionFile Read(const std::string& path);
    static TDescriptionFile Parse(std::string path, std::string text);

    // The file's text with `block` as the ResourcesBin value, laid out as the value is now (the
    // same indentation and the same length of base64 lines); every other byte stays.
    std::string TextWith(const TDictionaryBlock& block) const;
    // "path:line:column" of a position in the file.
    std::string Place(TTextPosition where) const;
};
