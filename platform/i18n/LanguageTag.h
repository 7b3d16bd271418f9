// Language tags: the shape of a language code wherever one becomes part of a name (a PO file,
// a LINGUAS entry, a desktop entry's translation), so that no code can name a path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "i18n/MessageMark.h"

namespace platform::i18n {

// The longest tag accepted, in characters.
inline constexpr size_t kMaxLanguageTagLength = 32;

// The rule in words, for messages (a NUL-terminated text, translated where it is used).
inline constexpr std::string_view kLanguageTagRule =
    N_("a language code is two or three letters, then optionally \"_\" or \"-\" and a "
       "territory or script, and \"@\" and a modifier, in ASCII letters and digits only, at "
       "most 32 characters (de, pt_BR, sr@latin)");

// Whether `code` is a language tag as gettext and the locale service know one: two or three
// ASCII letters, any number of "_" or "-" parts of ASCII letters and digits, optionally "@" and
// a modifier of ASCII letters and digits, at most kMaxLanguageTagLength characters in all. So a
// tag never holds "/", "." or anything outside ASCII, and is never empty.
bool IsLanguageTag(std::string_view code);
bool IsLanguageTag(std::u16string_view code);

// Whether texts of the language `code` (a language tag, letter case not significant) are
// written right to left: a script subpart ("_Arab", "-Hebr", "@arabic", ... or "_Latn",
// "@latin", ...) decides; without one, the language's usual script does (Arabic, Hebrew,
// Persian, Urdu, Pashto, Sindhi, Uyghur, Yiddish, Divehi, Central Kurdish, Syriac, N'Ko, by
// their ISO 639 codes). The tag travels with the dictionary into the compiled window, where a
// PO file's header does not.
bool IsRightToLeft(std::u16string_view code);

// The window's dictionaries call Chinese "zn", as they have since the first one; to gettext,
// screen readers and everyone else it is Chinese as written in China, "zh_CN". The standard
// code that `code` stands for, and back, the dictionaries' code for a standard one: any other
// code is itself either way.
std::u16string StandardLanguageCode(std::u16string_view code);
std::u16string DictionaryLanguageCode(std::u16string_view standard);

}  // namespace platform::i18n
