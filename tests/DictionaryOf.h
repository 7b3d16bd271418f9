// Dictionaries written as their texts, as a description's block stores them: the originals, one
// a line, and per language its code and its "original=translation" lines.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "i18n/Dictionary.h"
#include "i18n/LanguageIndex.h"

struct TDictionaryTexts {
    std::u16string originals;
    std::vector<std::pair<std::u16string, std::u16string>> languages;  // code, entry lines
};

inline platform::i18n::TDictionary DictionaryOf(const TDictionaryTexts& texts) {
    std::vector<platform::i18n::TDictionary::TLanguage> languages;
    for (const auto& [code, entries] : texts.languages) {
        languages.push_back({code, std::make_shared<platform::i18n::TLanguageIndex>(entries)});
    }
    return {texts.originals, std::move(languages)};
}

// The texts of `dictionary`, to compare as a whole.
inline std::vector<std::u16string> TextsOf(const platform::i18n::TDictionary& dictionary) {
    std::vector<std::u16string> texts{std::u16string(dictionary.Originals())};
    for (const auto& language : dictionary.Languages()) {
        texts.push_back(language.code);
        texts.emplace_back(language.index->Entries());
    }
    return texts;
}
