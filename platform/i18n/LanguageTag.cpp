/*
 * Checks the shape of language codes, decides their writing direction and swaps one Chinese code
 * between two spellings. The narrow and UTF-16 checks share one template, so both accept the same
 * tags. The direction test does no shape check: it lowers the code, lets the first script part it
 * knows decide, and otherwise goes by the language.
 */
#include "i18n/LanguageTag.h"

#include <string>

namespace platform::i18n {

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
    // The count stops at the first non-letter, so "de1" passes here with i = 2 and fails in the
    // loop, where "1" is no separator.
    if (i < 2 || i > 3) {
        return false;
    }
    // Parts after "_" or "-", then at most one "@" part; none of them empty.
    bool modifier = false;
    while (i < code.size()) {
        const Char separator = code[i++];
        // Once a modifier has begun, any further separator fails, so "sr@latin_RS" is refused.
        if (separator == '@' && !modifier) {
            modifier = true;
        } else if (modifier || (separator != '_' && separator != '-')) {
            return false;
        }
        const size_t start = i;
        while (i < code.size() && IsLetterOrDigit(code[i])) {
            ++i;
        }
        // Nothing followed the separator: for "de_", start and i are both 3.
        if (i == start) {
            return false;
        }
    }
    return true;
}

// Lower-case ASCII of `text`, which is ASCII when it is a tag.
std::string Lowered(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        out.push_back(static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c & 0x7F));
    }
    return out;
}

}  // namespace

bool IsRightToLeft(std::u16string_view code) {
    static constexpr std::string_view kRightToLeftScripts[] = {
        "arab", "hebr", "thaa", "syrc", "nkoo", "adlm", "rohg", "arabic", "hebrew"};
    static constexpr std::string_view kLeftToRightScripts[] = {"latn", "cyrl", "latin", "cyrillic"};
    static constexpr std::string_view kRightToLeftLanguages[] = {
        "ar", "he", "iw", "fa", "ur", "ps", "sd", "ug", "yi", "ji", "dv", "ckb", "syr", "nqo"};
    const std::string tag = Lowered(code);
    const size_t end = tag.find_first_of("_-@");
    const std::string_view language = std::string_view(tag).substr(0, end);
    for (size_t at = end; at != std::string::npos;) {
        const size_t next = tag.find_first_of("_-@", at + 1);
        // For the last part next is npos, and substr cuts the huge count to what is left. In
        // "ar_Latn" the part "latn" returns false before the language "ar" is looked at.
        const std::string_view part = std::string_view(tag).substr(at + 1, next - at - 1);
        for (const auto script : kRightToLeftScripts) {
            if (part == script) {
                return true;
            }
        }
        for (const auto script : kLeftToRightScripts) {
            if (part == script) {
                return false;
            }
        }
        at = next;
    }
    for (const auto rtl : kRightToLeftLanguages) {
        if (language == rtl) {
            return true;
        }
    }
    return false;
}

bool IsLanguageTag(std::string_view code) { return IsTag(code); }

bool IsLanguageTag(std::u16string_view code) { return IsTag(code); }

namespace {
constexpr std::u16string_view kDictionaryChinese = u"zn";
constexpr std::u16string_view kChineseInChina = u"zh_CN";
}  // namespace

std::u16string StandardLanguageCode(std::u16string_view code) {
    // The match is exact and case-sensitive: "zh" and "zh_cn" come back unchanged.
    return code == kDictionaryChinese ? std::u16string(kChineseInChina) : std::u16string(code);
}

std::u16string DictionaryLanguageCode(std::u16string_view standard) {
    return standard == kChineseInChina ? std::u16string(kDictionaryChinese)
                                       : std::u16string(standard);
}

}  // namespace platform::i18n
