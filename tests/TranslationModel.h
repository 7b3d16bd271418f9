// A plain model of automatic translation, the oracle of the tests and of the translation fuzz
// target: a marked text is restored through the list in force, then translated by the new one,
// the first matching entry deciding each way; an entry without an original part, or with an
// empty translation, changes nothing, and an empty text stays empty.
#pragma once

#include <string>
#include <vector>

namespace model {

using Lines = std::vector<std::u16string>;  // "original=translation" entry lines

// `text` back to its original through `entries`.
inline std::u16string Restore(const std::u16string& text, const Lines& entries) {
    for (const auto& line : entries) {
        const size_t eq = line.find(u'=');
        if (!text.empty() && eq != std::u16string::npos && eq > 0 && line.substr(eq + 1) == text) {
            return line.substr(0, eq);
        }
    }
    return text;
}

// `text` translated by `entries`.
inline std::u16string Translate(const std::u16string& text, const Lines& entries) {
    for (const auto& line : entries) {
        const size_t eq = line.find(u'=');
        if (!text.empty() && eq != std::u16string::npos && eq > 0 && line.substr(0, eq) == text) {
            const std::u16string translation = line.substr(eq + 1);
            return translation.empty() ? text : translation;
        }
    }
    return text;
}

// What a switch from the list `from` to the list `to` (nullptr: none in force) makes of `text`.
inline std::u16string Switched(const std::u16string& text, const Lines* from, const Lines* to) {
    std::u16string result = from == nullptr ? text : Restore(text, *from);
    return to == nullptr ? result : Translate(result, *to);
}

}  // namespace model
