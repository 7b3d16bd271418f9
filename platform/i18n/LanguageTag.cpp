#include "i18n/LanguageTag.h"

namespace {

template <class Char>
bool IsLetter(Char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <class Char>
bool IsLetterOrDigit(Char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

template <class Char>
bool IsTag(std::basic_string_view<Char> code) {
    if (code.size() > kMaxLanguageTagLength) {
        return false;
    }
    size_t i = 0;
    while (i < code.size() && IsLetter(code[i])) {
        ++i;
    }
    if (i < 2 || i > 3) {
        return false;
    }
    // Parts after "_" or "-", then at most one "@" part; none of them empty.
    bool modifier = false;
    while (i < code.size()) {
        const Char separator = code[i++];
        if (separator == '@' && !modifier) {
            modifier = true;
        } else if (modifier || (separator != '_' && separator != '-')) {
            return false;
        }
        const size_t start = i;
        while (i < code.size() && IsLetterOrDigit(code[i])) {
            ++i;
        }
        if (i == start) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsLanguageTag(std::string_view code) { return IsTag(code); }

bool IsLanguageTag(std::u16string_view code) { return IsTag(code); }
